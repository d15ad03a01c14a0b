/*
 * Three small dialogs around monthly entry: the work schedule calendar, the months of severance
 * pay and the euro rates. The schedule and rate dialogs read the database for their cells and
 * write edits straight to it, while the severance dialog changes a row buffer it was handed. They
 * can be opened from the entry form, which passes its own data, or by name, where a wrapper
 * supplies the environment, the working date and the right check. The wrappers depend on the order
 * of their base classes, since the dialogs hold references to what the earlier bases own.
 */
#include "payroll/entry_dialogs.h"

#include "core/text.h"
#include "forms/values.h"
#include "payroll/entry_form.h"
#include "schema/widths.h"
#include "timedata/work_schedules.h"
#include "timedata/work_schedules_form.h"

namespace dax::payroll {

namespace store = platform::store;
using forms::Value;
using platform::prompt::Ui;

namespace {

// The day of a day column ("ora01" .. "ora31"), 0 for the other columns.
int day_of(const std::string& column) {
    // "ora07" gives 7. The length test alone is not enough, because "elter" also has five
    // characters.
    if (column.size() != 5 || column.compare(0, 3, "ora") != 0) return 0;
    return std::atoi(column.c_str() + 3);
}

} // namespace

// ---------------------------------------------------------------- rog3

WorkScheduleDialog::WorkScheduleDialog(store::Database& db, std::string tipus, std::string azon,
                                       std::string tnev, int year, Date today)
    : db_(db), tipus_(text::pad_right(text::trim(tipus), schema::k_tipus_width)),
      azon_(std::move(azon)), tnev_(std::move(tnev)), year_(year), today_(today) {}

forms::Form WorkScheduleDialog::layout() const {
    std::vector<forms::GridColumn> cols = timedata::schedule_month_columns("Elter");
    forms::Page p;
    p.add(forms::TextBox("tipus", "Munkarend", schema::k_tipus_width).readonly())
        .add(forms::TextBox("tnev", "Név", 30).readonly())
        .add(forms::TextBox("azon", "Azonosító", schema::k_azon_width).readonly())
        .add(forms::Grid{"naptar", std::move(cols)}.shown_whole())
        .add(forms::Button::own(
            "ellenor",
            "Aktuális havi beosztás szerinti munkanapok, munkaórák összesítésse, ellenőrzés"))
        .add(forms::Button::own("kilep", "Kilép"));
    return forms::Form(k_form, "Munkarend").page(std::move(p)).as_dialog();
}

Value WorkScheduleDialog::value(const std::string& box) const {
    if (box == "tipus") {
        store::Cursor h = db_.cursor("napfej");
        h.set_order("tipus");
        // The type is shown when it has a header record; an unknown one leaves the box empty,
        // though the calendar below still uses it.
        return h.seek_exact(tipus_) ? text::trim(h.str("tipus")) : std::string();
    }
    if (box == "tnev") return text::trim(tnev_);
    if (box == "azon") return text::trim(azon_);
    return std::string();
}

int WorkScheduleDialog::grid_rows(const std::string& grid) const {
    // Twelve rows whether or not the month records exist; `grid_value` fills in for a missing one.
    return grid == "naptar" ? 12 : 0;
}

Value WorkScheduleDialog::grid_value(const std::string& grid, int row,
                                     const std::string& column) const {
    if (grid != "naptar" || row < 0 || row >= 12) return std::string();
    store::Cursor n = db_.cursor("naptar");
    n.set_order("tipus");
    // Row 0 is January, so row 2 looks up the type followed by "03". A month without a record
    // shows its number and blank cells.
    if (!n.seek_exact(tipus_ + text::two_digits(row + 1)))
        return column == "ho" ? Value(text::two_digits(row + 1)) : Value(std::string());
    if (column == "ho") return n.str("ho");
    if (column == "elter") return n.logical("elter");
    const Decimal v = n.num(column);
    // A day without hours shows no figure.
    if (v.is_zero() && day_of(column) > 0) return std::string();
    return v;
}

bool WorkScheduleDialog::grid_editable(const std::string& grid, int,
                                       const std::string& column) const {
    if (grid != "naptar" || column == "ho") return false;
    // The hours of an official type are locked, but its "elter" mark can still be set.
    return column == "elter" || !timedata::is_official_type(tipus_);
}

bool WorkScheduleDialog::grid_edit(const std::string& grid, int row, const std::string& column,
                                   const Value& v, Ui& ui) {
    if (!grid_editable(grid, row, column) || row < 0 || row >= 12) return false;
    const std::string ho = text::two_digits(row + 1);
    if (column == "elter") {
        store::Cursor n = db_.cursor("naptar");
        n.set_order("tipus");
        // The mark is set on an existing month record; for a month without one the edit is
        // refused.
        if (!n.seek_exact(tipus_ + ho)) return false;
        n.replace("elter", forms::bool_of(v));
        return true;
    }
    Value number = v;
    if (!std::holds_alternative<Decimal>(v)) {
        const auto n = forms::number_of(v);
        // Text that is not a number is refused, while a blank entry passes and is stored as zero,
        // which the grid then shows as an empty cell.
        if (!n && !text::is_blank(forms::text_of(v))) return false;
        number = n.value_or(Decimal(0));
    }
    return timedata::store_schedule_cell(db_, ui, tipus_, ho, column, number);
}

forms::CellStyle WorkScheduleDialog::grid_style(const std::string& grid, int row,
                                                const std::string& column) const {
    const int day = day_of(column);
    if (grid != "naptar" || day < 1 || row < 0 || row >= 12 || year_ < 1) return {};
    // The grid has 31 day columns in every row, so the days past a month's end are left plain; a
    // Date is made only for real days.
    if (day > days_in_month(year_, row + 1)) return {};
    const int dow = dowx(Date(year_, row + 1, day));
    if (dow == 7) return {{}, forms::colours::saturday, false};
    if (dow == 1) return {{}, forms::colours::sunday, false};
    return {};
}

void WorkScheduleDialog::press(const std::string& button, Ui& ui) {
    if (button == "ellenor") {
        // The month checked is that of the working date, not of the selected row. Without a
        // working date the button does nothing.
        if (!today_.empty()) timedata::check_schedule_month(db_, ui, tipus_, today_.month());
        return;
    }
    if (button == "kilep") {
        request_close();
        return;
    }
    forms::FormModel::press(button, ui);
}

// ---------------------------------------------------------------- rog1

SeveranceMonthsDialog::SeveranceMonthsDialog(forms::RowBuffer& havi) : havi_(havi) {}

forms::Form SeveranceMonthsDialog::layout() const {
    forms::Page p;
    p.add(forms::SpinBox("vegho", "Összes hónap száma", 0, 12))
        .add(forms::SpinBox("kovho", "Következő évre átvitt hónapok", 0, 12));
    return forms::Form(k_form, "Végkielégités hónapjai")
        .page(std::move(p))
        .with_buttons({forms::Button::own("ok", "Ok")})
        .as_dialog();
}

// Finds the employee's own tax-item record, the one with a blank `torthavi`, or gives -1. It is
// looked up anew at each call, so no row number is kept that a change of the buffer could make
// stale.
int SeveranceMonthsDialog::own_row() const {
    const auto r = havi_.find(
        [](const forms::RowBuffer& b, int i) { return text::is_blank(b.str(i, "torthavi")); });
    return r ? *r : -1;
}

Value SeveranceMonthsDialog::value(const std::string& box) const {
    const int r = own_row();
    // Without an own record both boxes show 0, and `edit` refuses input.
    if ((box != "vegho" && box != "kovho") || r < 0) return Decimal(0);
    return havi_.num(r, box);
}

bool SeveranceMonthsDialog::edit(const std::string& box, const Value& v, Ui&) {
    const int r = own_row();
    if ((box != "vegho" && box != "kovho") || r < 0) return false;
    const auto n = forms::number_of(v);
    // Whole months from 0 to 12, the same range as the spin boxes; 2.5 or 13 is refused and the
    // old value stays.
    if (!n || !n->is_integer() || *n < Decimal(0) || *n > Decimal(12)) return false;
    // Changes the buffer and not the table; storing is left to the owner of the buffer.
    havi_.set(r, box, *n);
    return true;
}

void SeveranceMonthsDialog::press(const std::string& button, Ui& ui) {
    if (button == "ok") {
        // Nothing is left to save here, since each accepted edit is already in the buffer.
        request_close();
        return;
    }
    forms::FormModel::press(button, ui);
}

// ---------------------------------------------------------------- arfkr

EuroRateDialog::EuroRateDialog(store::Database& db) : db_(db), code_("???") {
    store::Cursor m = db_.cursor("matrix");
    for (m.go_top(); !m.eof(); m.skip())
        if (m.str("alg1").find("arf15.arf") != std::string::npos) {
            code_ = std::to_string(m.recno());
            break;
        }
}

forms::Form EuroRateDialog::layout() const {
    forms::Page p;
    p.notice("Tisztelt Felhasználónk!\n"
             "A németországi kötelező minimálbér miatt\n"
             "ki kell tölteni az előző hónap 15. napján\n"
             "érvényes EUR-HUF árfolyamot!\n"
             "A dolgozó elszámolt óráját meg kell adni\n"
             "a következő pótlék kódon:")
        .add(forms::TextBox("kod", "", 3).readonly())
        .add(forms::Grid{
            "arf15",
            {{"evho", "Év,hó", 7}, {"arf", "Árfolyam", 8, forms::BoxKind::Number, 2, true}}});
    return forms::Form(k_form, "EUR árf. 15.napon").page(std::move(p)).as_dialog();
}

Value EuroRateDialog::value(const std::string& box) const {
    return box == "kod" ? code_ : std::string();
}

int EuroRateDialog::grid_rows(const std::string& grid) const {
    return grid == "arf15" ? static_cast<int>(db_.cursor("arf15").count()) : 0;
}

namespace {

// The n-th row of arf15 in record order, made current; false past the end.
bool rate_row(store::Cursor& c, int row) {
    // Starts from the top each time, so the row number needs no remembered position. A negative
    // row skips nothing and is turned down by the return.
    c.go_top();
    for (int i = 0; i < row && !c.eof(); ++i)
        c.skip();
    return row >= 0 && !c.eof();
}

} // namespace

Value EuroRateDialog::grid_value(const std::string& grid, int row,
                                 const std::string& column) const {
    store::Cursor c = db_.cursor("arf15");
    if (grid != "arf15" || !rate_row(c, row)) return std::string();
    if (column == "evho") {
        const std::string ev = text::trim(c.str("evho"));
        // "201703" is shown as "2017.03"; a value of another length is shown as stored.
        return ev.size() == 6 ? ev.substr(0, 4) + "." + ev.substr(4, 2) : ev;
    }
    return c.num("arf");
}

bool EuroRateDialog::grid_editable(const std::string& grid, int, const std::string& column) const {
    return grid == "arf15" && column == "arf";
}

bool EuroRateDialog::grid_edit(const std::string& grid, int row, const std::string& column,
                               const Value& v, Ui&) {
    if (!grid_editable(grid, row, column)) return false;
    const auto n = forms::number_of(v);
    // A third decimal is refused rather than rounded: 312.456 differs from its rounded value
    // 312.46.
    if (!n || *n < Decimal(0) || *n > Decimal::parse("999.99") || n->round(2) != *n) return false;
    store::Cursor c = db_.cursor("arf15");
    if (!rate_row(c, row)) return false;
    c.replace("arf", *n); // written at once
    return true;
}

// ---------------------------------------------------------------- opened by name

namespace {

// The environment of a dialog opened on its own and the workstation's working date.
struct OwnEnv {
    explicit OwnEnv(const forms::AppContext& app) : env(app.open_env()) {
        store::Cursor h = env->cursor("hvez");
        h.set_order("gep");
        // The key is padded to the stored width for the exact seek. A workstation without a record
        // leaves the date empty, which the schedule wrapper allows for.
        if (h.seek_exact(text::pad_right(app.workstation, schema::k_gep_width)))
            today = h.date("today");
    }
    std::unique_ptr<store::Database> env;
    Date today;
};

// Each checks the entry form's right, as the form that opens it would.

// The empty buffer of tax-item records that a severance dialog on its own works on.
struct SeveranceOnItsOwn : OwnEnv, forms::RowBuffer, SeveranceMonthsDialog {
    // The bases are built in the order written: the environment, then the buffer made from it,
    // then the dialog that refers to the buffer. Another order would use `env` before it exists.
    // The cast hands over this object's own buffer part, which lives as long as the dialog.
    explicit SeveranceOnItsOwn(const forms::AppContext& a)
        : OwnEnv(a), forms::RowBuffer(forms::RowBuffer::keyed(*env, "havi", "azon")),
          SeveranceMonthsDialog(static_cast<forms::RowBuffer&>(*this)), app(a) {}
    // The right asked for is that of the entry form, so opening a dialog by name does not go
    // around it.
    bool open(Ui& ui) override { return app.may_open("ROG", ui); }
    const forms::AppContext& app;
};

// Shows the "ALAP" type with no employee. The year comes from the working date, or from the
// application's `fo_aktev` when there is none; `today` can be read here because its base is
// already built.
struct ScheduleOnItsOwn : OwnEnv, WorkScheduleDialog {
    explicit ScheduleOnItsOwn(const forms::AppContext& a)
        : OwnEnv(a), WorkScheduleDialog(*env, "ALAP", "", "",
                                        today.empty() ? a.fo_aktev : today.year(), today),
          app(a) {}
    bool open(Ui& ui) override { return app.may_open("ROG", ui); }
    const forms::AppContext& app;
};

// The environment base comes first, because the rate dialog's constructor already reads `matrix`
// through it.
struct RatesOnItsOwn : OwnEnv, EuroRateDialog {
    explicit RatesOnItsOwn(const forms::AppContext& a) : OwnEnv(a), EuroRateDialog(*env), app(a) {}
    bool open(Ui& ui) override { return app.may_open("ROG", ui); }
    const forms::AppContext& app;
};

} // namespace

// Runs one of the three dialogs on the entry form's own data. False means that no runner is set or
// the name is not one of them, and nothing was opened.
bool EntryForm::open_dialog(const std::string& form, Ui& ui) {
    if (!run_dialog_) return false;
    std::unique_ptr<forms::FormModel> d;
    if (form == WorkScheduleDialog::k_form) {
        const std::string ev = text::trim(evho());
        // The colours of the calendar follow the month being entered: "201703" gives 2017. If the
        // month has fewer than four characters, the working date's year is used.
        const int year = ev.size() >= 4 ? std::atoi(ev.substr(0, 4).c_str()) : today().year();
        // Without a current employee an empty record stands in, so type and name come out blank.
        const Record f = fotorzs_ && !fotorzs_->eof() ? Record::of(*fotorzs_) : Record();
        d = std::make_unique<WorkScheduleDialog>(env(), f.str("tipus"), employee_, f.str("tnev"),
                                                 year, today());
    } else if (form == SeveranceMonthsDialog::k_form) {
        // The dialog gets the form's live buffer, so its edits are seen there at once and wait
        // with the month's other changes.
        d = std::make_unique<SeveranceMonthsDialog>(buffers_.at("havi"));
    } else if (form == EuroRateDialog::k_form) {
        d = std::make_unique<EuroRateDialog>(env());
    } else {
        return false;
    }
    run_dialog_(*d, ui);
    return true;
}

// Opens a dialog without the entry form; another name gives null. The wrappers keep a reference to
// `app`, which must therefore outlive the returned dialog.
std::unique_ptr<forms::FormModel> open_entry_dialog(const forms::AppContext& app,
                                                    std::string_view form) {
    if (form == WorkScheduleDialog::k_form) return std::make_unique<ScheduleOnItsOwn>(app);
    if (form == SeveranceMonthsDialog::k_form) return std::make_unique<SeveranceOnItsOwn>(app);
    if (form == EuroRateDialog::k_form) return std::make_unique<RatesOnItsOwn>(app);
    return nullptr;
}

} // namespace dax::payroll
