/*
 * Turns a month's attendance worksheet into bookings for the working month. sheet_lines() copies
 * the rows into fixed-width text lines that remember cut and unreadable cells, and the form keeps
 * these lines between reading and booking. read_workbook() fills them and works out which letter
 * codes still lack a tie in tvok; tie() and untie() change the ties, and take_over() goes on once
 * no listed code is left. take_over_sheet() then finds the employee of a row by tax number, builds
 * absence runs and hours through SheetBooking, and collects reasons for rows turned down or cut.
 */
#include "timedata/attendance_sheet_import.h"

#include <algorithm>

#include "app/workstation.h"
#include "core/text.h"
#include "forms/values.h"
#include "platform/report/row_source.h"
#include "platform/sheet/delimited_reader.h"
#include "platform/sheet/sheet_reader.h"
#include "platform/store/batched_run.h"
#include "platform/store/cursor.h"
#include "schema/widths.h"
#include "setup/month_lock.h"
#include "timedata/schedule_month.h"

namespace dax::timedata {

namespace store = platform::store;
using forms::Value;
using platform::prompt::Ui;

namespace {

constexpr int k_widths_head[] = {40, 40, 20, 20, 20, 20, 20};

// Columns 0 to 6 take their width from the table, columns 7 to 37 are the 31 day cells at 10
// characters, and the columns after them get 20. The first test must stay in step with the length
// of the table.
int column_width(int i) {
    if (i < 7) return k_widths_head[i];
    if (i < k_sheet_first_day + 31) return 10;
    return 20;
}

// The columns that the take-over reads: name, area, unit, tax number and the day cells.
bool read_column(int c) {
    // A fault outside these columns neither stops a row nor reaches the error list, so a column
    // that the booking starts to read must be added here too. With the first day in column 7, the
    // last test covers columns 6 to 37.
    return c == 0 || c == 2 || c == 3 || (c >= k_sheet_tax_column && c < k_sheet_first_day + 31);
}

// Days count from 1: day 1 is column 7 and day 31 is column 37. The result refers into the line,
// so the line must outlive it.
const std::string& day_cell(const SheetLine& l, int day) {
    return l[static_cast<std::size_t>(k_sheet_first_day + day - 1)];
}

// A leading M in either case marks a worked day: absence_cell() leaves such a cell out, and
// SheetBooking::hours() counts it as 8 hours.
bool begins_with_m(const std::string& t) {
    return !t.empty() && (t[0] == 'M' || t[0] == 'm');
}

// A day cell that carries an absence code.
bool absence_cell(const std::string& cell) {
    const std::string t = text::trim_right(cell);
    // Codes and hours share the same cells and are told apart by numeric value: "SZ" has the value
    // 0 and passes, "6" does not. A plain "0" passes as well, and runs() drops it later unless a
    // tie carries that code.
    return !t.empty() && !begins_with_m(t) && val(t).is_zero();
}

// Brings two spellings of a firm name together for comparison: "Minta Kft." and "MINTA KFT" both
// become "MINTA KFT".
std::string without_points(std::string_view s) {
    return text::upper(text::replace_all(s, ".", ""));
}

// An unknown firm gives an empty string and no error, so the callers go on with a blank value.
std::string firm_field(store::Database& db, const std::string& cazon, const char* field) {
    store::Cursor ceg = db.cursor("ceg");
    ceg.set_order("cazon");
    return ceg.seek_exact(cazon) ? ceg.str(field) : std::string();
}

} // namespace

// Three groups stand end to end: 7 leading names, 31 days and 15 trailing names, 53 in all, which
// has to equal k_sheet_columns. Column 7 gives "N01", column 37 gives "N31" and column 38 the
// first trailing name. There is no range check, so the caller must pass 0 to 52.
std::string sheet_column_name(int column) {
    static const char* const head[] = {"NEV",       "BEOSZTAS",   "TERULET",   "SZERVEZETI",
                                       "AZONOSITO", "MEGJEGYZES", "ADOAZONOSI"};
    static const char* const tail[] = {
        "M",  "SZ", "AT",       "FN",      "TA",         "AP",      "RK",        "BE",
        "KO", "OK", "OSSZESEN", "SZKERET", "SZFELHASZN", "SZMARAD", "BEFELHASZN"};
    if (column < k_sheet_first_day) return head[column];
    if (column < k_sheet_first_day + 31)
        return "N" + text::two_digits(column - k_sheet_first_day + 1);
    return tail[column - k_sheet_first_day - 31];
}

// Title, heading and blank rows are kept too, because title_warnings() addresses the first three
// lines by index. Sorting out the employee rows is left to employee_row().
std::vector<SheetLine> sheet_lines(const platform::sheet::Sheet& sheet) {
    std::vector<SheetLine> out;
    out.reserve(sheet.rows.size());
    for (std::size_t r = 0; r < sheet.rows.size(); ++r) {
        SheetLine l;
        l.row = r + 1;
        for (int c = 0; c < k_sheet_columns; ++c) {
            const std::string cell =
                platform::sheet::cell_text(sheet.at(r, static_cast<std::size_t>(c)));
            // The check must see the cell as it was read: the text prepared for display below has
            // its control characters written out or its bytes repaired and would no longer show
            // the fault.
            auto unreadable = platform::sheet::text_fault(cell);
            // What cannot be taken is kept as it can be shown, for the error list.
            const std::string whole = !unreadable           ? cell
                                      : text::is_utf8(cell) ? text::shown_controls(cell)
                                                            : text::repair_utf8(cell);
            const auto width = static_cast<std::size_t>(column_width(c));
            // The sheet work table holds each column at its width: the cut is the import's own.
            l[static_cast<std::size_t>(c)] = text::left(whole, width);
            // One entry serves both kinds of fault. A cell that was merely cut has no value in its
            // unreadable part, and the later code tells the two apart by that. The whole text goes
            // into the entry, while the line holds the cut one.
            if (unreadable || text::width(whole) > width)
                l.faults.push_back({c, whole, std::move(unreadable)});
        }
        out.push_back(std::move(l));
    }
    return out;
}

namespace {

// A tax number cell with a value above zero makes an employee row. Titles, headings and blank rows
// fall out this way, without a fixed number of heading rows.
bool employee_row(const SheetLine& l) {
    return val(l[k_sheet_tax_column]) > Decimal(0);
}

// The first cell that the take-over reads and that cannot be taken.
const SheetCellFault* unreadable_cell(const SheetLine& l) {
    // sheet_lines() adds faults in column order, so the first match is the leftmost one. Entries
    // for cut cells are passed over. The pointer refers into the line's own fault list.
    for (const SheetCellFault& f : l.faults)
        if (f.unreadable && read_column(f.column)) return &f;
    return nullptr;
}

} // namespace

std::vector<std::string> unreadable_rows(const std::vector<SheetLine>& lines) {
    std::vector<std::string> out;
    // Rows that are no employee rows are not named, as they book nothing. A row with several
    // unreadable cells is named once, by the leftmost.
    for (const SheetLine& l : lines)
        if (const SheetCellFault* f = employee_row(l) ? unreadable_cell(l) : nullptr)
            out.push_back(std::to_string(l.row) + ". sor, " + sheet_column_name(f->column) +
                          " mező: " + f->unreadable->what);
    return out;
}

std::string title_warnings(const std::vector<SheetLine>& lines, const std::string& firm_name,
                           const std::string& evho) {
    // A sheet with fewer than three rows gives empty strings here instead of an access past the
    // end, and the comparisons below then work on blanks.
    auto a = [&](std::size_t row) { return row < lines.size() ? lines[row][0] : std::string(); };
    const std::string name = text::trim(text::substr(a(0), 9));
    const std::string year = text::substr(a(1), 4, 4);
    const std::string month = text::substr(a(2), 7, 2);
    // The name in the sheet has to begin with the firm's name, so further text after it is
    // accepted. An empty firm name therefore matches whatever the title says.
    std::string out;
    if (!text::starts_with(without_points(name), text::trim_right(without_points(firm_name))))
        out += "cégnév=" + name + " nem egyezik\n";
    // Year and month are joined into the form of evho, so "2024" and "03" are compared as
    // "202403".
    if (year + month != text::trim(evho))
        out += "Tárgyidő=" + year + "." + month + " nem egyezik\n";
    return out;
}

std::vector<std::string> incoming_codes(const std::vector<SheetLine>& lines) {
    std::vector<std::string> codes;
    for (const SheetLine& l : lines)
        for (int d = 1; d <= 31; ++d) {
            const std::string& cell = day_cell(l, d);
            if (text::is_blank(cell)) continue;
            std::string t = text::trim(cell);
            // Parentheses go before the text is cut to two characters: "(SZ)" gives "SZ", while
            // cutting first would leave "(S".
            t.erase(std::remove_if(t.begin(), t.end(), [](char c) { return c == '(' || c == ')'; }),
                    t.end());
            const std::string code = text::pad_right(text::left(t, 2), 2);
            // A cell that starts with a digit holds hours and no code. The padding above makes
            // sure that code[0] exists even when nothing was left between the parentheses.
            if (code[0] >= '0' && code[0] <= '9') continue;
            if (std::find(codes.begin(), codes.end(), code) == codes.end()) codes.push_back(code);
        }
    std::sort(codes.begin(), codes.end());
    return codes;
}

// fill_list() compares incoming codes with this list letter for letter, case included. An incoming
// code that is missing here does not appear in the form's list, and so it does not hold up
// take_over() either.
const std::vector<SheetCode>& known_sheet_codes() {
    static const std::vector<SheetCode> codes = {
        {"SZ", "Szabadság"},
        {"AT", "Áthozott szabadság"},
        {"FN", "Fizetés nélküli szabadság"},
        {"TA", "Tanulmányi szabadság"},
        {"AP", "Apasági szabadság"},
        {"RK", "Rendkívüli szabadság"},
        {"BE", "Betegszabadság"},
        {"IT", "Igazolatlan távollét"},
        {"Ko", "Konferencia"},
        {"Ok", "Oktatás/tanfolyam"},
    };
    return codes;
}

// ---------------------------------------------------------------- the take-over

namespace {

// Holds what stays the same for the whole take-over: the ties, the length of the month and its
// rest days, all read once in the constructor. db and m are references, so both must outlive the
// object.
struct SheetBooking {
    store::Database& db;
    const ImportMonth& m;
    std::string firm_prefix;
    std::vector<std::pair<std::string, AbsenceRun>> codes; // import code (4) -> code, name
    int days = 0;
    std::vector<bool> rest_day; // index day - 1: Saturday, Sunday or public holiday

    explicit SheetBooking(store::Database& d, const ImportMonth& month) : db(d), m(month) {
        firm_prefix = m.cazon;
        store::Cursor tv = db.cursor("tvok");
        tv.set_order("kod");
        // Rows come in kod order and runs() takes the first match, so when two absence codes carry
        // the same import code, the earlier kod wins. Import codes are padded to four characters
        // to equal the key built in runs(). The two empty braces are the dates, which are set for
        // each run.
        for (tv.go_top(); !tv.eof(); tv.skip())
            if (!text::is_blank(tv.str("dorkod")))
                codes.push_back({text::pad_right(tv.str("dorkod"), 4),
                                 {{}, {}, tv.str("kod"), tv.str("megn")}});
        days = days_in_month(m.year(), m.month());
        for (int d = 1; d <= days; ++d) {
            const Date day(m.year(), m.month(), d);
            rest_day.push_back(!is_weekday(day) || is_public_holiday(day, m.unnep));
        }
    }

    // The employee of the firm whose whole tax number is the cell's text.
    std::optional<std::int64_t> employee(store::Cursor& f, const std::string& cell) const {
        const std::string adosz = text::trim(cell);
        // A number longer than the field is refused and not cut, because a shortened number could
        // match somebody else's.
        if (adosz.empty() || text::width(adosz) > schema::k_adosz_width) return std::nullopt;
        const std::string key = text::pad_right(adosz, schema::k_adosz_width);
        // The cursor must be in adosz order, which puts equal tax numbers side by side; the walk
        // passes over records of other firms until one has this firm's prefix. It leaves the
        // cursor wherever it stopped, so the caller goes to the returned record by its number.
        for (bool on = f.seek_exact(key); on && !f.eof() && f.str("adosz") == key; f.skip())
            if (text::starts_with(f.str("azon"), firm_prefix)) return f.recno();
        return std::nullopt;
    }

    // day_runs() joins neighbouring absence days into runs, and the first four characters of a
    // run's text, padded, are looked up among the ties. counted ends up as the number of runs
    // returned.
    std::vector<AbsenceRun> runs(const SheetLine& l, int& counted) const {
        std::vector<std::string> cells;
        for (int d = 1; d <= 31; ++d)
            cells.push_back(text::trim_right(day_cell(l, d)));
        std::vector<AbsenceRun> out;
        counted = 0;
        for (const DayRun& r : day_runs(cells, days, absence_cell)) {
            const std::string key = text::pad_right(text::left(r.text, 4), 4);
            auto it = std::find_if(codes.begin(), codes.end(),
                                   [&](const auto& c) { return c.first == key; });
            // A run that no absence code stands for is not booked: an absence row without a
            // code would be counted nowhere.
            if (it == codes.end()) continue;
            AbsenceRun a = it->second;
            a.tol = Date(m.year(), m.month(), r.from);
            a.ig = Date(m.year(), m.month(), r.to);
            // Both ends count, so days 3 to 7 give 7 - 3 + 1 = 5. Rest days inside the run are
            // part of this figure.
            a.nap = r.to - r.from + 1;
            out.push_back(a);
            ++counted;
        }
        return out;
    }

    // Rest days add nothing, whatever their cell holds. On the other days an M cell adds 8, a
    // blank cell adds napiora, a positive number adds itself, and an absence code adds nothing.
    // With napiora 8, the cells "M", blank, "6" and "SZ" give 8 + 8 + 6 + 0 = 22.
    Decimal hours(const SheetLine& l, Decimal napiora) const {
        Decimal sum;
        for (int d = 1; d <= days; ++d) {
            if (rest_day[static_cast<std::size_t>(d - 1)]) continue;
            const std::string t = text::trim_right(day_cell(l, d));
            if (begins_with_m(t))
                sum += Decimal(8);
            else if (t.empty())
                sum += napiora;
            else if (const Decimal v = val(t); v > Decimal(0))
                sum += v;
        }
        return sum;
    }
};

} // namespace

TakeOverResult take_over_sheet(store::Database& db, const ImportMonth& m,
                               const std::vector<SheetLine>& lines) {
    TakeOverResult result;
    // The lock is tested before the first row is looked at, so a closed month throws with nothing
    // written.
    const setup::MonthLock lock = setup::month_lock(db, m.cazon);
    if (lock.locks(m.evho)) throw setup::MonthLockedError(lock.message());
    SheetBooking b(db, m);
    store::Cursor f = db.cursor("fotorzs");
    // SheetBooking::employee() seeks by tax number and relies on this order.
    f.set_order("adosz");
    store::Cursor ber = db.cursor("ber");
    ber.set_order("azon");
    store::BatchedRun batch(db);
    for (const SheetLine& l : lines) {
        const std::string& tax = l[k_sheet_tax_column];
        if (!employee_row(l)) continue;
        // An error entry does not mean that the row was left out: cut cells are entered here and
        // the row is booked all the same. One row can have several entries.
        auto error = [&](const std::string& why) {
            result.errors.push_back({l[0], l[2], l[3], tax, why});
        };
        // What the take-over reads of a row: checked before the row books anything.
        if (const SheetCellFault* f = unreadable_cell(l)) {
            // Inside this block f is the fault and hides the employee cursor of the same name.
            error(std::to_string(l.row) + ". sor, " + sheet_column_name(f->column) + ": " +
                  f->unreadable->brief);
            continue;
        }
        // Only cells that the booking reads are reported. A shortened MEGJEGYZES cell, column 5,
        // passes without a message.
        for (const SheetCellFault& fault : l.faults)
            if (read_column(fault.column))
                error(sheet_column_name(fault.column) + " vágva " +
                      std::to_string(column_width(fault.column)) + " karakterre");
        const auto recno = b.employee(f, tax);
        if (!recno) {
            error("Adószám törzspáratlan");
            continue;
        }
        // create_month_records() and unmark_calculated() are given this cursor and no other mark
        // of the employee, so it has to stand on the right record before the booking starts.
        f.go(*recno);
        const std::string azon = f.str("azon");
        const std::string key = azon + m.evho;
        // Carries the outcome out of the booking step, so that the error entry can be made after
        // that step has ended.
        bool empty = false;
        book_employee(db, m, [&] {
            int counted = 0;
            const std::vector<AbsenceRun> runs = b.runs(l, counted);
            const Decimal napiora = (latest_weekly_hours(db, azon) / Decimal(5)).round();
            const Decimal hours = b.hours(l, napiora);
            // The test stands before the first write, so a row turned down here leaves nothing
            // half booked. Blank working days already count as napiora: at 8 hours, a wholly blank
            // row with 20 working days has 160 hours and is booked.
            if (counted == 0 && hours.is_zero()) {
                empty = true;
                return false;
            }
            write_absence_runs(db, key, runs);
            // Weekly hours of zero become 8 a day for the month records, while hours() above
            // worked with the zero itself. The call has to precede the ber seek below, which would
            // otherwise miss a record created here.
            create_month_records(db, f, m, napiora.is_zero() ? Decimal(8) : napiora);
            if (ber.seek_exact(key)) ber.replace("ledora", hours);
            unmark_calculated(f, m.month());
            return true;
        });
        batch.unit_done();
        if (empty) {
            error("Nincs óra,nincs távol");
            continue;
        }
        ++result.counted;
    }
    batch.finish();
    return result;
}

// ---------------------------------------------------------------- the form

AttendanceSheetImportForm::AttendanceSheetImportForm(const forms::AppContext& app)
    : ListForm(app) {}

// print_errors() passes the same "HB" to okfil(), so the two places have to change together.
std::string AttendanceSheetImportForm::error_table() const {
    return app::work_table_name(app().workstation, "HB");
}

forms::Form AttendanceSheetImportForm::layout() const {
    forms::Page p("");
    p.add(forms::OptionGroup("fajta", "Fájltipus"))
        .add(forms::Button::own("olvas", "Idő adatok excelből"))
        .add(forms::Label("cim", "Kódok összerendelése"))
        .add(forms::Grid{"bejovo", {{"bejovo", "Bejövő(import) kódok", 32}}})
        .add(forms::Label("tvokcim", "Távollét okai (helyi adatbázis)"))
        .add(forms::Grid{"tvok",
                         {{"kod", "Kód", 4}, {"megn", "Megnevezés", 22}, {"dorkod", "Import", 6}}})
        .add(forms::Button::own("kodtorol", "Töröl", "Import kód törlése a helyi adatbázisból"));
    return forms::Form(k_form, "Idő adatok excelből")
        .page(std::move(p))
        .with_context()
        .with_rights("DORSUM")
        .with_buttons({forms::Button::of("c_ok"), forms::Button::own("hiba", "Hiba"),
                       forms::Button::of("c_exit")});
}

// rmez receives a copy of the area from take_over() and carries the index by which print_errors()
// orders the list.
void AttendanceSheetImportForm::create_error_table() {
    env().create_work_table(
        {error_table(),
         {store::C("cegnev", 40), store::C("adoig", 11), store::C("NEV", 40),
          store::C("TERULET", 20), store::C("SZERVEZETI", 20), store::C("ADOAZONOSI", 20),
          store::C("evho", 6), store::C("hibaok", 40), store::C("rmez", 20)},
         {{"rmez", "rmez"}}});
}

bool AttendanceSheetImportForm::start(Ui&) {
    create_error_table();
    load_codes();
    return true;
}

void AttendanceSheetImportForm::load_codes() {
    codes_.clear();
    store::Cursor tv = env().cursor("tvok");
    tv.set_order("kod");
    for (tv.go_top(); !tv.eof(); tv.skip())
        codes_.push_back({tv.recno(), tv.str("kod"), tv.str("megn"), tv.str("dorkod")});
    // A selection past the end of the reloaded table falls back to the first row. It stays -1 when
    // the table is empty.
    if (code_row_ >= static_cast<int>(codes_.size())) code_row_ = -1;
    if (code_row_ < 0 && !codes_.empty()) code_row_ = 0;
}

bool AttendanceSheetImportForm::import_code_taken(const std::string& code) const {
    // The padding keeps a one-letter code apart from longer ones: "A" becomes "A " and is not
    // taken by "AT".
    const std::string c = text::pad_right(code, 2);
    return std::any_of(codes_.begin(), codes_.end(),
                       [&](const Code& k) { return text::starts_with(k.dorkod, c); });
}

void AttendanceSheetImportForm::fill_list() {
    list_.clear();
    list_row_ = -1;
    // What remains here still needs a tie, and take_over() refuses to run until nothing remains.
    // An entry starts with its two-letter code, which tie() cuts out again.
    for (const std::string& code : incoming_) {
        if (import_code_taken(code)) continue;
        const std::string t = text::trim(code);
        for (const SheetCode& k : known_sheet_codes())
            if (t == k.kod) list_.push_back(t + " " + k.megn);
    }
}

Value AttendanceSheetImportForm::value(const std::string& box) const {
    if (box == "fajta") return std::string(xlsx_ ? "1" : "2");
    return std::string();
}

bool AttendanceSheetImportForm::edit(const std::string& box, const Value& v, Ui&) {
    if (box == "fajta") {
        // The choice sets the pattern of the file dialog; read_sheet() is given just the path. Any
        // answer other than "2" counts as XLSX.
        xlsx_ = forms::text_of(v) != "2";
        return true;
    }
    return false;
}

std::vector<forms::Choice> AttendanceSheetImportForm::choices(const std::string& box) const {
    if (box == "fajta") return {{"1", "XLSX fájltipus"}, {"2", "Egyéb XLS"}};
    return {};
}

forms::BoxState AttendanceSheetImportForm::state(const std::string& box) const {
    forms::BoxState s;
    if (box == "cim" || box == "bejovo" || box == "tvokcim" || box == "tvok" || box == "kodtorol")
        s.visible = mapping_;
    if (box == "hiba") s.visible = errors_shown_;
    return s;
}

int AttendanceSheetImportForm::grid_rows(const std::string& grid) const {
    if (grid == "bejovo") return static_cast<int>(list_.size());
    if (grid == "tvok") return static_cast<int>(codes_.size());
    return 0;
}

Value AttendanceSheetImportForm::grid_value(const std::string& grid, int row,
                                            const std::string& column) const {
    // A negative row turns into a very large unsigned number, so the size tests below reject it as
    // well.
    const auto r = static_cast<std::size_t>(row);
    if (grid == "bejovo" && r < list_.size()) return list_[r];
    if (grid == "tvok" && r < codes_.size()) {
        const Code& c = codes_[r];
        return column == "kod" ? c.kod : column == "megn" ? c.megn : c.dorkod;
    }
    return std::string();
}

int AttendanceSheetImportForm::grid_current(const std::string& grid) const {
    if (grid == "bejovo") return list_row_;
    if (grid == "tvok") return code_row_;
    return -1;
}

void AttendanceSheetImportForm::grid_select(const std::string& grid, int row, Ui& ui) {
    if (grid == "tvok" && row >= 0 && row < static_cast<int>(codes_.size())) code_row_ = row;
    // Selecting an incoming code is itself the command to tie it to the current absence row. The
    // user therefore picks the absence row first and the code second.
    if (grid == "bejovo") tie(row, ui);
}

void AttendanceSheetImportForm::press(const std::string& button, Ui& ui) {
    if (button == "olvas") return read_workbook(ui);
    if (button == "kodtorol") return untie(ui);
    if (button == "c_ok") return take_over(ui);
    if (button == "hiba") return print_errors(ui);
    ListForm::press(button, ui);
}

void AttendanceSheetImportForm::read_workbook(Ui& ui) {
    errors_shown_ = false;
    // This happens before the file is chosen, so a cancelled choice still hides the earlier error
    // list, while the lines read earlier stay in place.
    create_error_table();
    const std::vector<platform::prompt::FileFilter> filter = {
        xlsx_ ? platform::prompt::FileFilter{"Excel táblázat", "*.xlsx"}
              : platform::prompt::FileFilter{"Excel táblázat", "*.xls"}};
    const auto path = ui.choose_open_file("Idő adatok excelből", filter);
    if (!path || path->empty()) {
        ui.message("HIBA", "ÖN nem választott excel fájlt");
        return;
    }
    lines_.clear();
    std::string reason;
    try {
        lines_ = sheet_lines(platform::sheet::read_sheet(*path));
    } catch (const platform::sheet::SheetError& e) {
        lines_.clear();
        reason = std::string("\n") + e.what();
    }
    // An empty list stands for both a failed reading and a sheet without rows. The reason text is
    // filled in the first case alone.
    if (lines_.empty()) {
        ui.message("HIBA",
                   "Nem sikerült az adatátvét\nEllenőrizze a " + *path + " táblát!" + reason);
        return;
    }
    // Unreadable rows and title mismatches are announced and the reading goes on.
    // take_over_sheet() refuses the unreadable rows later, one by one.
    if (const auto bad = unreadable_rows(lines_); !bad.empty())
        ui.message("HIBA", platform::sheet::unreadable_notice(*path, bad));
    const std::string warnings =
        title_warnings(lines_, firm_field(env(), cazon(), "nev"), text::trim(evho()));
    if (!warnings.empty()) ui.message("HIBA", warnings);
    incoming_ = incoming_codes(lines_);
    mapping_ = true;
    // codes_ has to be fresh before fill_list(), which looks in it to leave out the codes already
    // tied.
    load_codes();
    fill_list();
    code_row_ = codes_.empty() ? -1 : 0;
}

void AttendanceSheetImportForm::tie(int entry, Ui& ui) {
    if (entry < 0 || entry >= static_cast<int>(list_.size())) return;
    const std::string item = list_[static_cast<std::size_t>(entry)];
    const std::string code = text::pad_right(text::left(item, 2), 2);
    // The ties are read again, so that the check below is made on the stored state and not on the
    // rows loaded earlier.
    load_codes();
    if (import_code_taken(code)) {
        ui.message("HIBA", "Már van ilyen import kód a helyi adabázisban");
        return;
    }
    if (codes_.empty()) {
        ui.message("KÖZLEMÉNY", "Jelölje ki a rácson az adatot a távollét okok között!");
        return;
    }
    // c refers into codes_, which load_codes() rebuilds further down, so it must not be used after
    // that call. Without a selection the first row is taken.
    const Code& c = codes_[static_cast<std::size_t>(code_row_ < 0 ? 0 : code_row_)];
    // An absence code holds one import code at a time; an existing tie has to be removed with
    // untie() first.
    if (!text::is_blank(c.dorkod)) {
        ui.message("HIBA", "A kijelölt adat(a rácson) már tartalmaz import kódot.");
        list_row_ = -1;
        return;
    }
    if (!ui.ask("RENDBEN?", "Az import kód=" + item + "\n" + c.kod + " " +
                                text::trim_right(c.megn) + " adathoz kapcsojam?"))
        return;
    store::Cursor tv = env().cursor("tvok");
    tv.go(c.recno);
    tv.replace("dorkod", code);
    // incoming_ holds its codes padded to two characters, and code was padded the same way above,
    // or the entry would not be found.
    incoming_.erase(std::remove(incoming_.begin(), incoming_.end(), code), incoming_.end());
    load_codes();
    code_row_ = codes_.empty() ? -1 : 0;
    fill_list();
}

void AttendanceSheetImportForm::untie(Ui& ui) {
    load_codes();
    if (code_row_ < 0 || code_row_ >= static_cast<int>(codes_.size())) return;
    const Code c = codes_[static_cast<std::size_t>(code_row_)];
    if (text::is_blank(c.dorkod)) return;
    if (!ui.ask("RENDBEN?", "Az import kód=" + text::trim_right(c.dorkod) + "\n" + c.kod + " " +
                                text::trim_right(c.megn) + " kapcsolat törölhető?"))
        return;
    const std::string code = text::pad_right(text::left(c.dorkod, 2), 2);
    // The freed code joins the incoming ones even if the sheet does not contain it. If it is a
    // known code and not tied elsewhere, fill_list() shows it and take_over() waits until it is
    // tied again.
    if (std::find(incoming_.begin(), incoming_.end(), code) == incoming_.end()) {
        incoming_.push_back(code);
        std::sort(incoming_.begin(), incoming_.end());
    }
    store::Cursor tv = env().cursor("tvok");
    tv.go(c.recno);
    tv.replace("dorkod", std::string());
    load_codes();
    fill_list();
}

void AttendanceSheetImportForm::take_over(Ui& ui) {
    if (!list_.empty()) {
        ui.message("HIBA", "A távollét okai nincsenek rendben.\n"
                           "A további feldolgozás addig nem lehetséges.\nPótolja!");
        return;
    }
    const ImportMonth m = import_month(env(), hvez());
    TakeOverResult r;
    try {
        // Both handlers return before the error table is written, so reasons gathered up to an
        // exception are not shown.
        r = take_over_sheet(env(), m, lines_);
    } catch (const setup::MonthLockedError& e) {
        ui.message(setup::k_month_lock_title, e.what());
        return;
    } catch (const store::StoreError& e) {
        ui.message("HIBA", e.what());
        return;
    }
    if (!r.errors.empty()) {
        const std::string cegnev = firm_field(env(), cazon(), "nev");
        const std::string adoig = firm_field(env(), cazon(), "adoig");
        store::Cursor w = env().cursor(error_table());
        for (const SheetErrorRow& e : r.errors)
            // The reason column keeps 40 characters; a line number of many digits may cut it.
            w.append({{"cegnev", cegnev},
                      {"adoig", adoig},
                      {"NEV", e.nev},
                      {"TERULET", e.terulet},
                      {"SZERVEZETI", e.szervezeti},
                      {"ADOAZONOSI", e.adoazonosi},
                      {"evho", m.evho},
                      {"hibaok", text::left(e.hibaok, 40)},
                      {"rmez", e.terulet}});
        errors_shown_ = true;
    }
    // The count includes rows that were booked with cut cells, so a row can be counted here and
    // stand in the error list too.
    ui.message("KÖZLEMÉNY", "Új tétel=" + std::to_string(r.counted));
}

void AttendanceSheetImportForm::print_errors(Ui& ui) {
    app::OkfilResult o = app::okfil(env(), ui, app().workstation, app().workdir, "HB");
    if (!o.ok || !o.table) return;
    o.table->set_order("rmez");
    o.table->go_top();
    // The report reads through the table that o holds, so o has to live until lst() returns.
    platform::report::CursorSource rows(*o.table);
    forms::lst(ui, "dorsum1", rows, report_context());
}

} // namespace dax::timedata
