/*
 * Gathers the employer page of the monthly return, turns it into coded lines and writes them to a
 * file. employer_page sums the pay records and the `cado` rows into amounts keyed by field name,
 * employer_page_lines looks up the code of each field and adds the firm's own data, and
 * write_employer_page runs the two in that order before writing. Most figures pass through a
 * year-to-date table of months, because the month's figure in thousands is worked out together
 * with the earlier months. The form at the end fills the request, starts the run and shows the
 * path of the finished file.
 */
#include "returns/employer_page.h"

#include <algorithm>

#include "core/text.h"
#include "core/thousands.h"
#include "engine/employer_charges.h"
#include "engine/record_values.h"
#include "engine/szocho_by_kind.h"
#include "returns/euro_rate_prompt.h"
#include "returns/field_codes.h"
#include "returns/firm_pay_records.h"
#include "returns/monthly_return.h"
#include "returns/monthly_return_run.h"

namespace dax::returns {

namespace store = platform::store;
using engine::RecordValues;

namespace {

// The page's fields in the order of the file.
const std::vector<std::string> k_page_fields = {
    "egyes", "bkjut",  "repi",   "maskif", "eho10", "eho27",  "mk08",  "mk09",  "mk10", "mk11",
    "mk12",  "bevall", "szakal", "szakcs", "mksu",  "megveu", "demix", "kicsi", "nonp"};
// These are read from members of EmployerPage and not from its amounts. A further name here also
// needs its branch in employer_page_lines, where the last branch takes whatever is left as nonp.
const std::vector<std::string> k_text_fields = {"bevall", "demix", "kicsi", "nonp"};

// The field of a firm-tax code, or "" for a code the page has no field for.
std::string code_field(const std::string& kod) {
    if (kod == "002") return "egyes";
    if (kod == "003") return "bkjut";
    if (kod == "005") return "repi";
    if (kod == "006") return "maskif";
    // The last two digits name the field: "008" gives "mk08" and "012" gives "mk12". The
    // comparison is on text, which works because the codes have leading zeros.
    if (kod >= "008" && kod <= "012") return "mk" + kod.substr(1);
    return {};
}

bool liable(const RecordValues& ceg) {
    // The ninth character of the tax number can rule the firm out; the length is tested first, so
    // a shorter number is not indexed past its end and does not rule it out.
    const std::string adoig = ceg.str("adoig");
    return ceg.logical("szakkep") && !ceg.logical("kiva") &&
           !(adoig.size() >= 9 && adoig[8] == '3');
}

bool no_vocational_base(const RecordValues& f, const RecordValues& b) {
    const std::string a = b.str("alkmin");
    return f.logical("ugyved") || a == "44" || a == "46" || a == "21" || a == "26" || a == "36" ||
           a == "38";
}

} // namespace

// A field nobody has added to reads as zero, and asking for it does not create an entry in the
// map.
Decimal EmployerPage::amount(const std::string& field) const {
    const auto it = amounts.find(field);
    return it == amounts.end() ? Decimal() : it->second;
}

EmployerPage employer_page(store::Database& db, const EmployerPageRequest& rq,
                           platform::prompt::Ui& ui, std::map<std::string, SpreadRow>* spread_out) {
    EmployerPage page;
    const RecordValues ceg = RecordValues::seek(db, "ceg", "cazon", rq.cazon);
    store::Cursor kc = db.cursor("kkonst");
    kc.go_top();
    const RecordValues kkonst = RecordValues::read(kc);
    const std::string year = rq.evho.substr(0, 4);
    // evho is year and month without a separator: "202403" gives "2024" and 3. stoi throws when
    // the month part is not a number.
    const int month = std::stoi(rq.evho.substr(4, 2));
    const bool is_liable = liable(ceg);
    // Declared outside the pass so that one answer serves all persons. While it is zero, the
    // question comes again at the next person with an allowance.
    Decimal rate;
    Decimal szakal, szakcs;

    // The month pass.
    pay_records(db, rq.cazon, year, month, month, [&](const PayRecord& r) {
        if (r.fotorzs.logical("kulfoldi") && r.havi.num("oszt27") > Decimal())
            page.amounts["mk08"] += percent_of(r.havi.num("oszt27"), "0.15");
        // The flags are set inside the pass, so a liable firm with no pay record in the month
        // keeps bevall, kicsi and nonp at their defaults.
        if (is_liable) {
            page.bevall = month == 12 ? "2" : "1";
            page.kicsi = ceg.logical("kicsi") ? "I" : "N";
            page.nonp = ceg.logical("nonp") ? "I" : "N";
            if (!no_vocational_base(r.fotorzs, r.ber)) {
                const auto in =
                    engine::vocational_inputs(r.ber, ceg, r.fotorzs, r.tkieg, kkonst, Date());
                szakal += r.ber.num("t_ny33al");
                // szakcs is the base less what fxmunal gives for this record, so it grows beside
                // szakal and needs the same exclusions.
                szakcs += r.ber.num("t_ny33al") - engine::fxmunal(2, in);
            }
        }
        const Decimal allowance =
            engine::kedv12("MEGV", engine::SzochoRecord::read(r.ber, r.fotorzs, r.tkieg, kkonst));
        if (allowance > Decimal()) {
            if (rate.is_zero() && rq.ask_rate) rate = euro_rate(rq.ask_rate(ui));
            if (rate.is_zero()) {
                // Without a rate the person's allowance is left out of megveu and the user is told
                // whose data is concerned; the run goes on.
                ui.message("FIGYELEM", "Ön nem adta meg a HUF/EUR árfolyamot\n" +
                                           r.fotorzs.str("tnev") +
                                           "\ndolgozó(vállalkozó) adatai hibásak lesznek\n"
                                           "Ezeket az adatokat javitsa kézzel,\nvagy adja át újra");
            } else {
                // Rounded for each person before adding: 100 000 at a rate of 390 gives 256.41,
                // and the page sums such rounded amounts.
                page.amounts["megveu"] += (allowance / rate).round(2);
            }
            // Judged by the sum so far, so once one allowance has been converted a later person
            // cannot turn the mark back to blank.
            page.demix = page.amount("megveu") > Decimal() ? "X" : " ";
        }
    });
    if (is_liable) {
        // The month pass has already added December, so both sums start again from zero; otherwise
        // December would count twice.
        if (month == 12) {
            // The December return reports the year's sums.
            szakal = szakcs = Decimal();
            pay_records(db, rq.cazon, year, 1, 12, [&](const PayRecord& r) {
                if (no_vocational_base(r.fotorzs, r.ber)) return;
                const auto in =
                    engine::vocational_inputs(r.ber, ceg, r.fotorzs, r.tkieg, kkonst, Date());
                szakal += r.ber.num("t_ny33al");
                szakcs += r.ber.num("t_ny33al") - engine::fxmunal(2, in);
            });
        }
        // Assigned for a liable firm even when the sum is zero.
        page.amounts["szakal"] = core::thousands(szakal);
        page.amounts["szakcs"] = core::thousands(szakcs);
    }

    // The year-to-date spreading of the carried fields.
    std::map<std::string, SpreadRow> spread;
    // Months run from 1 and the array from 0. fts collects the plain forint total beside the
    // months and is the source of the yearly figure.
    auto add = [&](const std::string& field, int m, Decimal amount) {
        SpreadRow& row = spread[field];
        row.ft[m - 1] += amount;
        row.fts += amount;
    };
    const Decimal k19 = kkonst.num("k19");
    // Runs from January up to the month of the return, as the figures in thousands need the
    // earlier months too.
    pay_records(db, rq.cazon, year, 1, month, [&](const PayRecord& r) {
        const auto& h = r.havi;
        const auto& b = r.ber;
        add("egyes", r.month, percent_of(h.num("jut95"), "0.15"));
        add("bkjut", r.month, percent_of(h.num("jut25"), "0.15"));
        add("eho10", r.month, percent_of(b.num("eho10a"), "0.14"));
        // The two bases charged at k19 are added first and rounded once: 100 000 and 50 000 at a
        // k19 of 0.13 give 19 500. The third base has its own rate and is added afterwards.
        add("eho27", r.month,
            ((b.num("eho27a") + h.num("jut95")) * k19).round() +
                percent_of(b.num("eho27b"), "0.0944"));
    });
    store::Cursor cado = db.cursor("cado");
    cado.set_order("evho");
    const std::string prefix = rq.cazon + year;
    for (cado.seek(prefix); !cado.eof() && text::starts_with(cado.key(), prefix); cado.skip()) {
        const std::string ym = cado.str("evho");
        const int m = std::stoi(ym.substr(4, 2));
        // Rows entered for months after the return's are passed over, so a return made again later
        // does not pick them up.
        if (m > month) continue;
        const std::string kod = text::trim(cado.str("kod"));
        // The health contributions are added before the code is looked at, so a row whose code has
        // no field of its own still counts in them.
        add("eho10", m, cado.num("ftegb10"));
        add("eho27", m, cado.num("ftegb"));
        const std::string field = code_field(kod);
        if (field.empty()) continue;
        if (kod >= "008") {
            add(field, m, cado.num("ftszja"));
            // mksu is the total of the withheld taxes, so each of these rows is counted twice on
            // purpose: in its own field and here.
            add("mksu", m, cado.num("ftszja"));
        } else {
            add(field, m, cado.num("ftja"));
        }
    }
    for (auto& [field, row] : spread) {
        // Months after the return's are cut off, so the figures are formed from the elapsed months
        // alone.
        const std::vector<Decimal> months(row.ft.begin(), row.ft.begin() + month);
        const std::vector<Decimal> figures = core::monthly_thousands(months);
        std::copy(figures.begin(), figures.end(), row.eft.begin());
        // Taken from the forint total and not from the months already in thousands, since those
        // need not add up to it. push_back is then given both the months and this total.
        row.efts = core::thousands(row.fts);
        core::push_back(std::span<Decimal>(row.eft.data(), month), row.efts);
        // Read after push_back, which receives the months as a writable span. The page gets the
        // figure of the return's own month, not the yearly one.
        page.amounts[field] = row.eft[month - 1];
    }
    // Without a code-008 row the foreign dividend tax still counts in thousands, as every
    // other field of the page does.
    if (!spread.count("mk08")) page.amounts["mk08"] = core::thousands(page.amount("mk08"));
    // Moved out last, because the test for "mk08" above still needs the map.
    if (spread_out) *spread_out = std::move(spread);
    return page;
}

ReturnLines employer_page_lines(store::Database& db, const EmployerPageRequest& rq,
                                const EmployerPage& page) {
    const RecordValues ceg = RecordValues::seek(db, "ceg", "cazon", rq.cazon);
    ReturnLines lines = return_lines(ReturnForm::EmployerPage);
    // Writes the line even when the value is empty; when_set is the variant that leaves a blank
    // field out.
    auto line = [&](const char* code, const std::string& value) {
        lines.add(std::string(code) + "=" + value, code);
    };
    auto when_set = [&](const char* code, const char* field) {
        const std::string v = ceg.str(field);
        if (!text::trim(v).empty()) line(code, v);
    };
    const std::string nev = ceg.str("nev");
    line("7559", ceg.str("adoig"));
    // A firm with an adosz of its own is reported by a name in two parts, any other under its
    // whole name in 7560.
    if (!text::trim(ceg.str("adosz")).empty()) {
        line("8965", ceg.str("adosz"));
        // Split at the first blank: "A B C" gives "A" in 14807 and "B C" in 14808. A name without
        // a blank fills 14807 and leaves out the second line.
        const auto blank = nev.find(' ');
        line("14807", blank == std::string::npos ? nev : nev.substr(0, blank));
        if (blank != std::string::npos) line("14808", text::trim_left(nev.substr(blank + 1)));
    } else {
        line("7560", nev);
    }
    line("7570", ceg.str("tel"));
    line("7571", ceg.str("ugyint"));
    // The seat and the mailing address are both filled from these same fields of the firm record,
    // under two sets of codes. The arrays go in pairs, so their order must match.
    const char* address[] = {"irsz", "varos", "utca"};
    const char* parts[] = {"ktjell", "hazsz", "epulet", "lepcso", "emelet", "ajto"};
    const char* seat[] = {"7561", "7562", "7563"};
    const char* seat_parts[] = {"7564", "7565", "7566", "7567", "7568", "7569"};
    const char* mail[] = {"9017", "9018", "9019"};
    const char* mail_parts[] = {"9020", "9021", "9022", "9023", "9024", "9025"};
    for (int i = 0; i < 3; ++i)
        line(seat[i], ceg.str(address[i]));
    for (int i = 0; i < 6; ++i)
        when_set(seat_parts[i], parts[i]);
    for (int i = 0; i < 3; ++i)
        line(mail[i], ceg.str(address[i]));
    for (int i = 0; i < 6; ++i)
        when_set(mail_parts[i], parts[i]);
    when_set("24009", "elljnev");
    when_set("24010", "elljado");
    when_set("24011", "elljig");
    const Date first(std::stoi(rq.evho.substr(0, 4)), std::stoi(rq.evho.substr(4, 2)), 1);
    line("7572", first.dtos());
    line("7573", homax(first).dtos());
    line("13098", rq.helyes ? "H" : "");
    line("24279", ceg.logical("kiva") ? "X" : "");
    line("23280", ceg.logical("tbj56a") ? "1" : "");
    // One character at most, and empty for a firm that is not liable.
    line("24487", liable(ceg) ? text::trim(ceg.num("kepez").str(0)).substr(0, 1) : "");

    const FieldCodeMap map(db, "mksora");
    for (const std::string& field : k_page_fields) {
        // Fields are looked up by prefix and capitals, so "egyes" becomes "01_EGYES". A field with
        // no entry, or with a code below 10, gives no line.
        const FieldCode* code = map.find("01_" + text::upper(field));
        if (!code || code->code < 10) continue;
        std::string value;
        if (std::find(k_text_fields.begin(), k_text_fields.end(), field) != k_text_fields.end()) {
            const std::string& t = field == "bevall"  ? page.bevall
                                   : field == "demix" ? page.demix
                                   : field == "kicsi" ? page.kicsi
                                                      : page.nonp;
            // The trim turns a blank demix into an empty text, and an empty value is not written.
            value = text::trim(t);
        } else {
            // The file takes whole numbers: a megveu of 256.41 is written as 256.
            const Decimal n = page.amount(field).round();
            // A zero is left out, except szakal, which is written as 0 when bevall is filled.
            if (!n.is_zero() || (field == "szakal" && !text::trim(page.bevall).empty()))
                value = n.str(0);
        }
        if (!value.empty()) lines.field(code->code, std::nullopt, value, field);
    }
    return lines;
}

EmployerPageResult write_employer_page(store::Database& db, const EmployerPageRequest& rq,
                                       platform::prompt::Ui& ui) {
    EmployerPageResult out;
    out.page = employer_page(db, rq, ui, &out.spread);
    out.lines = employer_page_lines(db, rq, out.page);
    const auto path = rq.folder / k_employer_file;
    const RecordValues ceg = RecordValues::seek(db, "ceg", "cazon", rq.cazon);
    // out.file stays empty when the file was not written, and the form takes that as the sign of
    // failure; the page and its lines are returned in either case.
    if (write_return_file(out.lines, path, ceg.str("nev"), ui)) out.file = path;
    return out;
}

// --- the form ---

EmployerPageForm::EmployerPageForm(const forms::AppContext& app, bool helyes,
                                   std::string casual_only)
    : WorkingForm(app), helyes_(helyes), casual_only_(std::move(casual_only)),
      folder_(return_folder()) {}

forms::Form EmployerPageForm::layout() const {
    forms::Page p;
    p.add(forms::Label("uzenet", ""));
    return forms::Form(k_form, "K08A")
        .with_rights("K08M")
        .page(std::move(p))
        .with_buttons({forms::Button::own("c_exit", "Kilép")})
        .as_dialog();
}

forms::Value EmployerPageForm::value(const std::string& box) const {
    if (box == "uzenet") return label_;
    return std::string();
}

bool EmployerPageForm::start(platform::prompt::Ui& ui) {
    // Tested before the request is built, because employer_page cuts evho into numbers without
    // checking it.
    if (!return_month_known(evho(), ui)) return false;
    EmployerPageRequest rq;
    rq.cazon = text::trim(cazon());
    rq.evho = evho();
    rq.helyes = helyes_;
    rq.casual_only = casual_only_;
    rq.folder = folder_;
    // This may be left unset: the rate then stays zero, and each person with an allowance brings
    // the warning.
    rq.ask_rate = ask_rate_;
    const auto result = write_employer_page(env(), rq, ui);
    file_ = result.file;
    // With no file the form still opens, and its label does not announce one.
    if (!file_.empty()) label_ = file_.string() + " elkészült.";
    return true;
}

} // namespace dax::returns
