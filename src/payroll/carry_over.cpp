/*
 * Copies last month's deductions and pay items into the current month's buffer, and provides the
 * dialog for a deduction whose total has been reached. Both copies walk the earlier rows, pass
 * over deleted ones and codes the current month already has, and append the rest under the new
 * month's key. For a completed deduction the caller's callback decides whether the row is left
 * out. The dialog lets the clerk drop such a deduction or correct it until its figures pass the
 * check.
 */
#include "payroll/carry_over.h"

#include "core/helpers.h"
#include "core/text.h"
#include "engine/periods.h"
#include "forms/values.h"
#include "platform/store/cursor.h"
#include "timedata/pay_items.h"

namespace dax::payroll {

using forms::RowBuffer;
using forms::Value;

// The step back crosses the year: January 2024 gives December 2023. Text that does not parse as a
// month gives "".
std::string previous_evho(std::string_view evho) {
    const auto ym = engine::YearMonth::parse_evho(text::trim(evho));
    return ym ? ym->plus(-1).evho() : std::string();
}

namespace {

// 15 March 2024 becomes 202403, so months compare as plain numbers. An empty date becomes 0, below
// every real month.
int year_month_of(Date d) {
    return d.empty() ? 0 : d.year() * 100 + d.month();
}

// The kind is the code without its last digit, in at least two digits: 35 gives "03", 125 gives
// "12".
std::string kind_of(int levkod) {
    const int kind = levkod / 10;
    return (kind < 10 ? "0" : "") + std::to_string(kind);
}

// `v` must be of the field's own type, a number for `levkod` and text for `kod`, as the values are
// compared directly.
bool has_code(const RowBuffer& b, std::string_view field, const Value& v) {
    return b.find([&](const RowBuffer& r, int i) { return r.get(i, field) == v; }).has_value();
}

} // namespace

void carry_deductions(RowBuffer& prev, RowBuffer& cur, const CarryContext& c,
                      const std::function<bool(int)>& ask) {
    const int working = year_month_of(c.today);
    for (int i = 0; i < prev.size(); ++i) {
        if (prev.row(i).deleted) continue;
        // Whole months are compared, so a deduction dated 31 March is carried when the working
        // date is 1 March. An undated one counts as 0 and passes.
        if (year_month_of(prev.date(i, "levdat")) > working) continue;
        if (!prev.date(i, "hokozi").empty()) continue;
        const Decimal total = prev.num(i, "levosz"), done = prev.num(i, "leverv");
        // With `levosz` 50000 and `leverv` 50000 the callback is asked, and true leaves the row
        // out. A total of 0 means no limit here, so such a row is carried without asking.
        if (total > Decimal(0) && done > Decimal(0) && done >= total && ask(i)) continue;
        // The code and the fields below are read after the callback, so corrections it makes to
        // this row of `prev` are carried too.
        const Decimal levkod = prev.num(i, "levkod");
        // Keeps what the month already holds, so repeating the carry-over does not double a
        // deduction.
        if (has_code(cur, "levkod", Value(levkod))) continue;
        std::map<std::string, Value> values;
        for (const auto& f : prev.def().fields) {
            // The key and the code are set below; `levhav` and `havhatr` belong to the old month
            // and are not passed on.
            if (f.name == "azon" || f.name == "levkod" || f.name == "levhav" || f.name == "havhatr")
                continue;
            values[f.name] = prev.get(i, f.name);
        }
        const std::string kind = kind_of(static_cast<int>(levkod.int_part()));
        values["azon"] = c.azon + c.evho;
        values["levkod"] = levkod;
        // Replaces the copied `kod` with the one derived from `levkod`. Codes 990 to 999 give
        // "99", and for them the account comes from the context instead of the old row.
        values["kod"] = kind;
        if (kind == "99") values["levbank"] = c.bank;
        cur.append(values);
    }
}

void carry_pay_items(platform::store::Database& db, RowBuffer& prev, RowBuffer& cur,
                     const CarryContext& c) {
    platform::store::Cursor matrix = db.cursor("matrix");
    platform::store::Cursor berkod = db.cursor("berkod");
    berkod.set_order("kod");
    // A pay item's code is its record number in `matrix`, so the record count is also the highest
    // valid code. Inserting or reordering records there would change what the codes refer to.
    const std::int64_t items = matrix.reccount();
    const auto ym = engine::YearMonth::parse_evho(c.evho);
    // The start comes from `evho`, or from the working date if `evho` does not parse; the end
    // comes from the working date alone. The caller must therefore pass both for the same month.
    const Date first = ym ? ym->first_day() : homin(c.today);
    const Date last = homax(c.today);
    for (int i = 0; i < prev.size(); ++i) {
        if (prev.row(i).deleted) continue;
        const std::string kod = prev.str(i, "kod");
        int code = 0;
        try {
            // Blank or non-numeric text makes `stoi` throw, which skips the row instead of ending
            // the whole carry-over.
            code = std::stoi(text::trim(kod));
        } catch (const std::exception&) {
            continue;
        }
        // Must precede `go`, which positions by record number: with 80 records, codes 0 and 81 are
        // both passed over.
        if (code <= 0 || code > items) continue;
        matrix.go(code);
        if (matrix.logical("torol")) continue;
        if (has_code(cur, "kod", Value(kod))) continue;
        std::map<std::string, Value> values{
            {"azon", c.azon + c.evho},   {"kod", kod},
            {"ft", prev.get(i, "ft")},   {"ora", prev.get(i, "ora")},
            {"nap", prev.get(i, "nap")}, {"egyseg", prev.get(i, "egyseg")}};
        // The name is taken afresh from `berkod`, so a renamed item appears under its present
        // name; a code not found there gets an empty one.
        values["megn"] =
            berkod.seek_exact(timedata::pay_item_code(code)) ? berkod.str("megn") : std::string();
        // Old dates are never copied. An item gets the new month's range or its last day only if
        // its `matrix` record asks for them.
        if (matrix.logical("atolig")) {
            values["tol"] = first;
            values["ig"] = last;
        }
        if (matrix.logical("amikor")) values["mikor"] = last;
        cur.append(values);
    }
}

// ---------------------------------------------------------------- levplus1

namespace {
// Both `value` and `edit` go by this list: a deduction field added to the layout but not here
// would show empty and refuse every edit.
const char* const k_fields[] = {"levmer",  "levsz",   "levmin", "levosz", "leverv",
                                "levhatr", "levhav",  "levdat", "levjel", "levked",
                                "levcim",  "levkiad", "levhiv", "levbank"};
}

PlannedDeductionDialog::PlannedDeductionDialog(RowBuffer& prev, int row, std::string employee_name,
                                               std::string kind_name,
                                               std::function<bool(platform::prompt::Ui&)> store)
    : prev_(prev), row_(row), name_(std::move(employee_name)), kind_name_(std::move(kind_name)),
      store_(std::move(store)) {}

forms::Form PlannedDeductionDialog::layout() const {
    forms::Page p;
    p.add(forms::TextBox("nev", "Dolgozó", 35).readonly())
        .add(forms::TextBox("kod", "Levonás kód", 2).readonly())
        .add(forms::TextBox("kodnev", "Megnevezés", 20).readonly())
        .notice("A levonás eddig érvényesitett összege elérte\naz előirt teljes összeget.")
        .add(forms::NumBox("levmer", "Havi mértéke"))
        .add(forms::NumBox("levsz", "Levonás % ", 5, 1))
        .add(forms::NumBox("levmin", "Minimális összege"))
        .add(forms::NumBox("levosz", "Teljes összege"))
        .add(forms::NumBox("leverv", "Eddig érvényesitett összeg"))
        .add(forms::NumBox("levhatr", "Hátraléka"))
        .add(forms::NumBox("levhav", "Utoljára levont összeg"))
        .add(forms::DateBox("levdat", "Előjegyezés dátuma"))
        .add(forms::DateBox("levjel", "Utolsó levonás dátuma"))
        .add(forms::TextBox("levked", "Kedvezményezett neve", 40))
        .add(forms::TextBox("levcim", "Cime", 40))
        .add(forms::TextBox("levkiad", "Jogerős határozat kiadója", 40))
        .add(forms::TextBox("levhiv", "Hivatkozás", 50))
        .add(forms::TextBox("levbank", "Bankszámla száma", 26));
    // The button names must match those tested in `press`.
    return forms::Form(k_form, "Előjegyzett levonás")
        .page(p)
        .with_buttons({forms::Button::own("torol", "Program törölje"),
                       forms::Button::own("tovabb", "Javitva tovább mehet")})
        .as_dialog();
}

Value PlannedDeductionDialog::value(const std::string& box) const {
    if (box == "nev") return name_;
    if (box == "kod") return prev_.str(row_, "kod");
    if (box == "kodnev") return kind_name_;
    if (forms::is_one_of(k_fields, box)) return prev_.get(row_, box);
    return std::string();
}

// False means the input was refused and the row is unchanged. A percentage must be a number from 0
// to 100, both ends allowed. A doubtful account only brings a question, as the value has been set
// by then.
bool PlannedDeductionDialog::edit(const std::string& box, const Value& v,
                                  platform::prompt::Ui& ui) {
    if (!forms::is_one_of(k_fields, box)) return false;
    if (box == "levsz") {
        auto n = forms::number_of(v);
        if (!n || *n < Decimal(0) || *n > Decimal(100)) {
            ui.message("HIBA", "A levonás % 0 és 100 között adható meg.");
            return false;
        }
    }
    prev_.set(row_, box, v);
    if (box == "levbank") {
        const std::string acc = text::trim(forms::text_of(v));
        // Either answer keeps the account as typed.
        if (!acc.empty() && !core::banksze(acc)) ui.ask("HIBA", acc + "\nHibás bankszámla.");
    }
    return true;
}

// Gathers every problem into one text, a line each, and returns "" when there is none. An amount
// of 5000 together with 33 percent is refused, and so are both at zero.
std::string PlannedDeductionDialog::check(const RowBuffer& b, int row) {
    std::vector<std::string> lines;
    const Decimal levmer = b.num(row, "levmer"), levsz = b.num(row, "levsz");
    if (levmer.is_zero() && levsz.is_zero()) lines.push_back("Összeg,vagy % kitöltése kötelező");
    if (!levmer.is_zero() && levsz > Decimal(0)) lines.push_back("Vagy összeg,vagy % adható meg");
    const Decimal total = b.num(row, "levosz"), done = b.num(row, "leverv");
    // The same condition that makes `carry_deductions` ask. It clears when the total is raised
    // above the amount already deducted, or set to 0.
    if (total > Decimal(0) && done > Decimal(0) && done >= total) {
        lines.push_back("Az érvényesitett összeg meghaladta");
        lines.push_back("a teljes összeget.");
        lines.push_back("Javitsa,vagy nullázza a teljes összeget!");
    }
    std::string out;
    for (const auto& l : lines)
        out += (out.empty() ? "" : "\n") + l;
    return out;
}

void PlannedDeductionDialog::press(const std::string& button, platform::prompt::Ui& ui) {
    if (button == "torol") {
        // Dropping the deduction needs no valid figures, so neither the check nor the store
        // callback runs.
        skip_ = true;
        request_close();
        return;
    }
    if (button == "tovabb") {
        const std::string problems = check(prev_, row_);
        if (!problems.empty()) {
            ui.message("HIBA", problems);
            return;
        }
        // The callback is optional. If it returns false, the dialog stays open with the edits in
        // place.
        if (store_ && !store_(ui)) return;
        request_close();
        return;
    }
    forms::FormModel::press(button, ui);
}

} // namespace dax::payroll
