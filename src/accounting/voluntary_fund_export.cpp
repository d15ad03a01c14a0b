/*
 * Collects a month's voluntary pension fund dues from the pay records and writes them as
 * fixed-width records to a file on the drive folder. The funds ticked in the grid decide whose
 * members are taken. build() fills two work tables in one transaction, `OE` with the fields of the
 * file and `OL` with fuller rows for printing, then makes the file from `OE` and checks it by
 * reading it back. inform() prints `OL`, which press() allows only after a build.
 */
#include "accounting/voluntary_fund_export.h"

#include <fstream>
#include <iterator>

#include "accounting/bank_form.h"
#include "accounting/people.h"
#include "accounting/report_context.h"
#include "app/workstation.h"
#include "core/codepage.h"
#include "core/text.h"
#include "forms/values.h"
#include "platform/report/row_source.h"
#include "platform/sheet/replace_file.h"
#include "platform/store/cursor.h"
#include "schema/widths.h"

namespace dax::accounting {

namespace store = platform::store;
using forms::Value;

namespace {

// Counts CR LF pairs, the ending build() puts after each record, so a complete file gives its
// record count. A last record cut off before its ending is not counted, and a file that cannot be
// opened gives 0.
long lines_of(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string s{std::istreambuf_iterator<char>(in), {}};
    long n = 0;
    for (std::size_t p = s.find("\r\n"); p != std::string::npos; p = s.find("\r\n", p + 2))
        ++n;
    return n;
}

// Takes the month as six digits: "201703" gives 1 March 2017. Text that is too short or not
// numeric throws.
Date first_of(const std::string& evho) {
    return Date(std::stoi(evho.substr(0, 4)), std::stoi(evho.substr(4, 2)), 1);
}

} // namespace

// Tells whether a pay code is assigned to the given group and row in `berkod`. The code is padded
// to three characters to match the key; a code without a record gives false.
bool tjut10(store::Database& env, int code, int group, int row) {
    store::Cursor k = env.cursor("berkod");
    k.set_order("kod");
    if (!k.seek_exact(text::pad_left(std::to_string(code), 3))) return false;
    return k.num("tj_csop") == Decimal(group) && k.num("tj_max") == Decimal(row);
}

VoluntaryFundExportForm::VoluntaryFundExportForm(const forms::AppContext& app)
    : WorkingForm(app), drive_a_(drive_a_folder()), read_back_(lines_of) {}

// The extension is the last digit of the year and the month: "12345678-2-42" with "201703" gives
// "12345678.703". The same month ten years apart gives the same name.
std::string VoluntaryFundExportForm::file_name(const std::string& adoig, const std::string& evho) {
    return text::left(adoig, 8) + "." + evho.substr(3, 1) + evho.substr(4, 2);
}

forms::Form VoluntaryFundExportForm::layout() const {
    forms::Page p("");
    p.add(forms::TextBox("evho", "Hónap", 6).readonly())
        .add(forms::Label("status", ""))
        .add(forms::Grid{"op",
                         {{"mpaz", "Azonositó", 4},
                          {"nev", "Név", 40},
                          {"valaszt", "Valaszt", 6, forms::BoxKind::Check, 0, true}}});
    return forms::Form(k_form, "Önkéntes nyugdijpénztári adatok exportja")
        .with_rights("OPEX")
        .page(std::move(p))
        .with_context()
        .with_buttons({forms::Button::of("c_ok"), forms::Button::of("c_info"),
                       forms::Button::of("c_megs"), forms::Button::of("c_sum"),
                       forms::Button::of("c_exit")});
}

bool VoluntaryFundExportForm::start(platform::prompt::Ui&) {
    funds_.clear();
    return true;
}

Value VoluntaryFundExportForm::value(const std::string& box) const {
    if (box == "evho") return evho();
    if (box == "status") return status_;
    return std::string();
}

// The head boxes take no input; the fund ticks arrive through grid_edit() instead.
bool VoluntaryFundExportForm::edit(const std::string&, const Value&, platform::prompt::Ui&) {
    return false;
}

forms::BoxState VoluntaryFundExportForm::state(const std::string& box) const {
    forms::BoxState s;
    if (box == "c_info") s.enabled = built_;
    return s;
}

int VoluntaryFundExportForm::grid_rows(const std::string& grid) const {
    return grid == "op" ? funds_.rows(env()) : 0;
}

Value VoluntaryFundExportForm::grid_value(const std::string& grid, int row,
                                          const std::string& column) const {
    return grid == "op" ? funds_.value(env(), row, column) : Value(std::string());
}

bool VoluntaryFundExportForm::grid_edit(const std::string& grid, int row, const std::string& column,
                                        const Value& v, platform::prompt::Ui&) {
    return grid == "op" && funds_.edit(env(), row, column, v);
}

void VoluntaryFundExportForm::press(const std::string& button, platform::prompt::Ui& ui) {
    if (button == "c_ok") {
        build(ui);
    } else if (button == "c_info") {
        if (built_) inform(ui);
    } else if (button == "c_megs" || button == "c_sum") {
        // The two buttons share one call: `c_sum` passes true for all the funds, `c_megs` false.
        funds_.tick_all(env(), button == "c_sum");
    } else {
        WorkingForm::press(button, ui);
    }
}

void VoluntaryFundExportForm::build(platform::prompt::Ui& ui) {
    // Cleared first, so that a build broken off by an exception leaves the print button off.
    built_ = false;
    const std::string ho = evho();
    const std::string firm = cazon();
    const Date first = first_of(ho);
    // The upper limit comes from the working date, and from the processed month only when that
    // date is empty.
    const Date last = homax(today().empty() ? first : today());
    const std::string ws = app().workstation;
    const std::string oe = app::work_table_name(ws, "OE");
    const std::string ol = app::work_table_name(ws, "OL");
    // The field order and widths are the record layout of the file, since the writing loop below
    // follows this definition; the widths add up to 131. `ur1` to `ur4` are never filled and only
    // keep the other fields in their places.
    env().create_work_table({oe,
                             {store::C("ur1", 1), store::C("adosz", 10), store::C("ur2", 2),
                              store::C("evho", 4), store::C("ur3", 5), store::N("d_ft", 8),
                              store::N("m_ft", 8), store::C("ur4", 63), store::C("dnev", 30)},
                             {}});
    // The index puts the rows in order of fund, then of name regardless of case; inform() prints
    // in this order.
    env().create_work_table(
        {ol,
         {store::C("mpaz", 4), store::C("nev", 40), store::C("azon", 21),
          store::C("dnev", 32).cut(), store::N("d_ft", 9), store::N("m_ft", 9),
          store::C("adosz", 11), store::C("evho", 4), store::C("cegnev", 40).cut(),
          store::C("irsz", 4), store::C("varos", 20).cut(), store::C("utca", 25).cut(),
          store::C("adoig", 11), store::C("torzs", 9).cut()},
         {{"mpaz", "mpaz+UPPER(dnev)"}}});
    store::Cursor ceg = env().cursor("ceg");
    ceg.set_order("cazon");
    ceg.seek_exact(firm);
    store::Cursor ber = env().cursor("ber");
    ber.set_order("datum");
    store::Cursor opd = env().cursor("opd");
    opd.set_order("azon");
    store::Cursor op = env().cursor("op");
    op.set_order("mpaz");
    store::Cursor f = env().cursor("fotorzs");
    f.set_order("azon");
    store::Cursor matrix = env().cursor("matrix");
    store::Cursor woe = env().cursor(oe);
    store::Cursor wol = env().cursor(ol);
    // The year without its century, then the month: "201703" becomes "1703".
    const std::string evho4 = ho.substr(2, 4);
    {
        store::Transaction tx(env());
        const std::string prefix = firm + ho;
        // In this order the records of one firm and month lie together, so the walk ends at the
        // first key that differs.
        for (ber.seek(prefix); !ber.eof() && ber.key() == prefix; ber.skip()) {
            status_ = ber.str("azon");
            const std::string person = text::left(ber.str("azon"), schema::k_azon_width);
            if (!opd.seek_exact(person)) continue;
            // The membership must overlap the period, and an empty end date means it is still
            // open. For "201703" one that ended on 28 February 2017 is left out, while one that
            // ended on 1 March still counts.
            if (opd.date("tol") > last) continue;
            if (!opd.date("ig").empty() && opd.date("ig") < first) continue;
            if (!op.seek_exact(opd.str("mpaz")) || !funds_.ticked(op.str("mpaz"))) continue;
            Decimal d_ft(0), m_ft(0);
            // A pay record has fourteen pairs of code and amount, numbered 0 to 13, and a zero
            // code marks an unused pair. The two tests below are independent, so one amount can go
            // into both sums.
            for (int s = 0; s <= 13; ++s) {
                const std::string n = std::to_string(s);
                const Decimal code = ber.num("bkod" + n);
                if (code == Decimal(0)) continue;
                // The raw value is the number times the scale, so the division gives the plain
                // integer. It then serves as the position in `matrix`, whose record order must
                // therefore follow the pay codes.
                const int c = static_cast<int>(code.trunc().raw() / Decimal::k_scale);
                matrix.go(c);
                if (!matrix.eof() && matrix.logical("anypenzd")) d_ft += ber.num("berft" + n);
                if (tjut10(env(), c, 1, 3)) m_ft += ber.num("berft" + n);
            }
            f.seek_exact(person);
            const std::string name = employee_name(f);
            wol.append_blank();
            wol.replace("mpaz", op.str("mpaz"));
            wol.replace("nev", op.str("nev"));
            wol.replace("azon", ber.str("azon"));
            wol.replace("dnev", name);
            wol.replace("d_ft", d_ft);
            wol.replace("m_ft", m_ft);
            wol.replace("adosz", f.str("adosz"));
            wol.replace("evho", evho4);
            wol.replace("cegnev", ceg.str("nev"));
            wol.replace("irsz", ceg.str("irsz"));
            wol.replace("varos", ceg.str("varos"));
            wol.replace("utca", firm_street(ceg));
            wol.replace("adoig", ceg.str("adoig"));
            wol.replace("torzs", ceg.str("torzs"));
            // Written next to the print row in the same transaction, so the file and the list
            // cover the same pay records.
            woe.append_blank();
            woe.replace("adosz", f.str("adosz"));
            woe.replace("evho", evho4);
            woe.replace("d_ft", d_ft);
            woe.replace("m_ft", m_ft);
            // The fund's record holds the name in 30 characters.
            woe.replace("dnev", text::left(name, 30));
        }
        tx.commit();
    }
    status_.clear();
    // Set before the file is made, so the list can be printed even if the user declines the file
    // or writing it fails.
    built_ = true;
    const long count = woe.count();
    if (count == 0) {
        ui.message("KÖZLEMÉNY", "EXPORT adat nem volt");
        return;
    }
    const std::string name = file_name(ceg.str("adoig"), ho);
    // The records as the file holds them: the name in code page 852.
    std::string bytes;
    // The whole content is put together in memory before the drive is touched, so a value that
    // cannot be written stops the run with no file begun. The cursor still stands on the faulty
    // record, which lets the message name the employee.
    try {
        for (woe.go_top(); !woe.eof(); woe.skip()) {
            std::string rec;
            for (const auto& fd : woe.def().fields) {
                if (fd.type == store::FieldType::Numeric) {
                    // Amounts go out as whole numbers, the fraction dropped without rounding and
                    // the text aligned right in the field: 1500 fills the last four of eight
                    // characters.
                    rec += text::pad_left(woe.num(fd.name).trunc().str(),
                                          static_cast<std::size_t>(fd.width));
                    continue;
                }
                // A line break in a name would split the fund's record in two.
                const std::string s = woe.str(fd.name);
                if (text::has_control(s)) {
                    ui.message("HIBA",
                               "A(z) " + text::trim(woe.str("adosz")) +
                                   " adóazonosítójú dolgozó: a(z) \"" + fd.name +
                                   "\" mező vezérlőkaraktert (pl. sortörést) tartalmaz: \"" +
                                   text::shown_controls(text::trim_right(s)) + "\"");
                    return;
                }
                rec += s;
            }
            bytes += core::to_codepage(rec, core::CodePage::Cp852) + "\r\n";
        }
    } catch (const core::CodePageError& e) {
        ui.message("HIBA", "A(z) " + text::trim(woe.str("adosz")) +
                               " adóazonosítójú dolgozó neve nem írható a fájlba: " + e.what());
        return;
    }
    if (!ui.ask("KÖZLEMÉNY", name +
                                 " fájl rekordszáma:" + text::pad_left(std::to_string(count), 5) +
                                 "\nHelyezze a cég floppyját az A meghajtóba!\nRendben van?"))
        return;
    const std::filesystem::path target = drive_a_ / name;
    try {
        platform::sheet::ReplaceFile file(target);
        std::ofstream out(file.temporary(), std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes what is still buffered, so a full disk may show only here. The stream is
        // therefore tested after the close, and a failure skips the commit.
        out.close();
        if (!out) throw std::runtime_error(target.string());
        file.commit();
    } catch (const std::exception&) {
        ui.message("HIBA", "A felirás sikertelen volt.");
        return;
    }
    // The file counts as written only if its line endings match the record count. Otherwise it is
    // removed, so no partial file stays on the drive; the error code keeps a failed removal from
    // throwing before the message is shown.
    if (read_back_(target) == count) {
        ui.message("KÖZLEMÉNY", "A felirás sikeres volt");
    } else {
        std::error_code ec;
        std::filesystem::remove(target, ec);
        ui.message("HIBA", "A felirás sikertelen volt.");
    }
}

void VoluntaryFundExportForm::inform(platform::prompt::Ui& ui) {
    auto work = app::okfil(env(), ui, app().workstation, app().workdir, "OL");
    // Without a usable work table or a print host nothing is printed.
    if (!work.ok || !host_) return;
    work.table->set_order("mpaz");
    platform::report::CursorSource rows(*work.table);
    const forms::ReportContext ctx =
        report_context(host_.get(), reports_dir_, cazon(), hvez().str("cegnev"), evho());
    forms::lst(ui, "opls", rows, ctx);
}

} // namespace dax::accounting
