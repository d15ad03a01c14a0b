/*
 * Turns the payslip table into two outputs for a character printer: a dBase copy of its rows, and
 * one byte stream holding the finished payslips. The stream is built by a control break: bjdos
 * walks the rows in `azon` order, opens a payslip when the key changes and closes the previous one
 * through finish. Text collects in a Stream, which also gathers the amounts too wide for their
 * columns. Only when the whole table has been read does bjdos either throw with the list of those
 * amounts or convert the text to code page 852.
 */
#include "payslips/char_printer.h"

#include <stdexcept>
#include <vector>

#include "core/codepage.h"
#include "core/text.h"
#include "platform/store/cursor.h"
#include "platform/store/dbf/dbf.h"
#include "schema/install_settings.h"

namespace dax::payslips {

namespace store = platform::store;

CharPrinterPaths CharPrinterPaths::of(const std::string& workdir) {
    const schema::InstallSettings s = schema::InstallSettings::installed();
    CharPrinterPaths p;
    p.folder = s.get("bjx_folder", workdir);
    p.printer = s.get("bjx_printer", (std::filesystem::path(workdir) / "bjx.prn").string());
    return p;
}

// The same `fields` list defines the columns of the copy and drives the reading of each row, so
// values stay in column order. If the two came from different lists, values could land under the
// wrong column.
void write_bjx(store::Database& db, const std::string& table, const std::filesystem::path& folder) {
    store::Cursor c = db.cursor(table);
    c.set_order("azon");
    const std::vector<store::FieldDef> fields = c.def().fields;
    store::dbf::WriteOptions o;
    o.code_page = core::CodePage::Cp852;
    o.memo_code_page = core::CodePage::Cp1250;
    store::dbf::Writer w(folder / "bjx.dbf", fields, o);
    for (c.go_top(); !c.eof(); c.skip()) {
        std::vector<store::Value> values;
        for (const store::FieldDef& f : fields)
            values.push_back(c.get(f.name));
        w.add(values);
    }
    w.finish();
}

namespace {

const std::string k_crlf = "\r\n";
// The literal is split because a hex escape takes in every hex digit that follows: written in one
// piece, the E would be read as part of the escape and not as a letter of its own. k_bold_off
// needs the split for its F as well.
const std::string k_bold_on = "\x1B"
                              "E";
const std::string k_bold_off = "\x1B"
                               "F";
const std::string k_wide_on = "\x0E\x1B\x0E";
const std::string k_condensed_off = "\x12";

// Takes a string and not a char because a box character is several bytes long in UTF-8. A count of
// zero or less gives an empty string.
std::string repeat(const char* s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

// One box is 1 + 27 + 1 + 10 + 1 = 40 columns, and two with a blank between them make 81. The
// title row in bjdos has the same width: 1 + 38 + 3 + 38 + 1.
std::string box_line(const char* left, const char* mid, const char* right) {
    const std::string one = std::string(left) + repeat("─", 27) + mid + repeat("─", 10) + right;
    return one + " " + one;
}

// An amount right-aligned in its room; one that does not fit is kept in `unfit` with its
// employee and left out, never cut to its last digits.
std::string fitted(const std::string& digits, std::size_t room, const std::string& who,
                   std::vector<std::string>& unfit) {
    if (text::width(digits) <= room) return text::pad_left(digits, room);
    unfit.push_back(who + ": " + digits + " (" + std::to_string(room) + " helyen nem fér el)");
    // The marks fill the whole room, so whatever follows on the line keeps its column. With room
    // 8, "12345678" is printed and "123456789" becomes eight marks.
    return std::string(room, '#');
}

// `who` has to be set before an amount is formatted, since a misfit is recorded under the name it
// holds at that moment.
class Stream {
public:
    void line(const std::string& s) { out_ += s + k_crlf; }
    void two_down(const std::string& s) {
        out_ += k_crlf;
        line(s);
    }
    void raw(const std::string& s) { out_ += s; }
    const std::string& text() const { return out_; }

    // A whole amount in 9 characters, blanks for 0.
    std::string body_amount(Decimal n) {
        // The zero test sees the amount before rounding, so 0.3 prints as a right-aligned 0 and
        // not as blanks.
        return n.is_zero() ? std::string(9, ' ') : fitted(n.round(0).str(0), 9, who, unfit);
    }
    // A header value with two decimals in 12 characters, blanks for 0.
    std::string header_value(Decimal n) {
        // The point and decimals take three of the 12 characters, so 999999999.99 is the largest
        // value that fits; a minus sign costs one more digit.
        return n.is_zero() ? std::string(12, ' ') : fitted(n.round(2).str(2), 12, who, unfit);
    }
    std::string charge_amount(Decimal n) { return fitted(n.round(0).str(0), 8, who, unfit); }

    std::string who; // the employee whose payslip is being written
    std::vector<std::string> unfit;

private:
    std::string out_;
};

// Values for the foot of a payslip, held apart from the cursor because finish runs when the cursor
// already stands on the next employee or past the end.
struct Closing {
    Decimal bj33, bj11, bj5;
    std::string mpnev;
};

void finish(Stream& s, const Closing& c) {
    s.line(box_line("└", "┴", "┘"));
    // The introductory sentence and its closing "fizetett." appear only if at least one charge is
    // not zero; within them, each zero charge is left out.
    if (c.bj33.is_zero() && c.bj11.is_zero() && c.bj5.is_zero()) {
    } else {
        s.two_down("Az Ön járandósága után munkáltatója ebben a hónapban ");
        auto charge = [&](Decimal n, const char* what) {
            if (!n.is_zero()) s.line(k_bold_on + s.charge_amount(n) + k_bold_off + what);
        };
        charge(c.bj33, " Ft szociális hozzájárulási adót");
        charge(c.bj5, " Ft egészségügyi szolgáltatási járulékot");
        charge(c.bj11, " Ft 22 %-os egészségügyi hozzájárulást");
        s.line("fizetett.");
    }
    if (!text::is_blank(c.mpnev)) s.line("A dolgozó a(z) " + text::trim(c.mpnev) + " tagja.");
}

} // namespace

std::string bjdos(store::Database& db, const std::string& table) {
    Stream s;
    store::Cursor c = db.cursor(table);
    c.set_order("azon");
    bool started = false, head = false;
    std::string previous;
    Closing closing;
    for (c.go_top(); !c.eof(); c.skip()) {
        const std::string azon = c.str("azon");
        // Rows of one payslip must follow one another, which the `azon` order ensures; a key that
        // came back later would open a second payslip.
        if (!started || azon != previous) {
            if (started) {
                // `closing` still holds the previous employee's last row here, as it is refreshed
                // only at the bottom of the loop.
                finish(s, closing);
                s.raw("\f");
            }
            started = true;
            previous = azon;
            s.who = text::trim(c.str("dnev")) + " (" + text::trim(azon) + ")";
            head = false;
            s.line("Cég neve:" + c.str("cnev"));
            s.line("Cime....:" + c.str("ccim"));
            s.line("Adószám.:" + c.str("adoig"));
            s.line("TB törzs:" + c.str("torzs"));
            s.two_down(std::string(50, ' ') + c.str("fh") + " " + c.str("fhmegn"));
            s.line(std::string(50, ' ') + c.str("gyhely") + " " + c.str("gyhmegn"));
            // The key ends in year and month: a tail of 202403 prints as "2024.03.havi
            // bérjegyzék".
            s.two_down(std::string(20, ' ') + k_bold_on + text::substr(azon, 15, 4) + "." +
                       text::right(text::trim_right(azon), 2) + ".havi bérjegyzék" + k_bold_off);
            s.two_down(k_wide_on + c.str("dnev") + k_condensed_off);
            s.two_down("Lakcim:" + text::trim(c.str("airsz")) + " " + text::trim(c.str("avaros")) +
                       " " + text::trim(c.str("autca")) + "      Adóazonositó:" + c.str("adosz"));
            s.two_down(" ");
        }
        if (!text::is_blank(c.str("bf1")) || !text::is_blank(c.str("jf1")))
            s.line(c.str("bf1") + s.header_value(c.num("bf2")) + "   " + c.str("jf1") +
                   s.header_value(c.num("jf2")));
        // The box heading waits for the first row with text in `b1` and is drawn once per payslip,
        // as `head` is reset at each key change.
        if (!text::is_blank(c.str("b1")) && !head) {
            s.line(box_line("┌", "─", "┐"));
            s.line("│" + text::pad_right("    J á r a n d ó s á g o k", 38) + "│ │" +
                   text::pad_right("        L e v o n á s o k", 38) + "│");
            s.line(box_line("├", "┬", "┤"));
            head = true;
        }
        // For the borders to meet box_line, `b1` and `j1` must fill 27 columns, and `b3` and `j3`
        // the one column left beside the 9-character amount.
        if (!text::is_blank(c.str("b1")) || !text::is_blank(c.str("j1")))
            s.line("│" + c.str("b1") + "│" + s.body_amount(c.num("b2")) + c.str("b3") + "│ │" +
                   c.str("j1") + "│" + s.body_amount(c.num("j2")) + c.str("j3") + "│");
        // Overwritten on every row, so the last row of a payslip decides its charges and its
        // `mpnev`.
        closing = {c.num("bj33"), c.num("bj11"), c.num("bj5"), c.str("mpnev")};
    }
    // No key change follows the last payslip, so it is closed here; an empty table skips this and
    // yields just a blank line and a form feed.
    if (started) finish(s, closing);
    s.line("  ");
    s.raw("\f");
    // Checked after the last row so that one message names every misfit; no stream is returned in
    // that case.
    if (!s.unfit.empty()) {
        std::string list;
        for (const std::string& u : s.unfit)
            list += "\n" + u;
        throw std::runtime_error("Az alábbi összegek nem férnek el a bérjegyzék helyén:" + list);
    }
    return core::to_codepage(s.text(), core::CodePage::Cp852);
}

} // namespace dax::payslips
