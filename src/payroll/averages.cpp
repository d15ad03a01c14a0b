/*
 * Fills an employee's `atlag` rows month by month from stored pay records, and keeps the lock
 * marks and Sunday digits that belong to them. Both yearly collectors take the same path: open a
 * transaction, let AverageRows make sure the category rows exist, read the lock marks, zero the
 * unlocked columns, then run collect_month for each unlocked month. Zeroing has to come first
 * because amounts are added to what a column already holds. Recollecting wipes marks and rows in a
 * transaction of its own before it runs both collectors.
 */
#include "payroll/averages.h"

#include <algorithm>
#include <optional>

#include "core/text.h"
#include "platform/store/cursor.h"
#include "platform/store/dbf/dbf.h"
#include "platform/store/errors.h"
#include "schema/widths.h"
#include "timedata/pay_items.h"

namespace dax::payroll {

using platform::store::Cursor;
using platform::store::Database;
using platform::store::EarlierYear;
namespace dbf = platform::store::dbf;

namespace {
constexpr const char* k_time_sheet_item = "134";
}

// Columns 1 to 6 are months 7 to 12 of the year before, later ones start again at month 1. With
// year 2017, column 6 gives "2016.12" and column 7 gives "2017.01".
std::string average_column_heading(int year, int column) {
    const int y = column <= 6 ? year - 1 : year;
    const int m = column <= 6 ? column + 6 : column - 6;
    return std::to_string(y) + "." + (m < 10 ? "0" : "") + std::to_string(m);
}

std::string average_field(int column) {
    return (column < 10 ? "tvx0" : "tvx") + std::to_string(column);
}

namespace {

// An employee without a `fotorzs` row yields an empty string, which locked() reads as no column
// locked.
std::string lock_marks(Database& db, std::string_view azon) {
    Cursor f = db.cursor("fotorzs");
    f.set_order("azon");
    if (!f.seek_exact(azon)) return {};
    return f.str("tvvez");
}

// Columns count from 1, string positions from 0. A mark string shorter than the column means
// unlocked, so marks need not be padded before they are tested.
bool locked(const std::string& marks, int column) {
    return static_cast<int>(marks.size()) >= column && marks[column - 1] == 'N';
}

// The employee's category rows, made when missing; each positioned by its category.
struct AverageRows {
    Database& db;
    std::string azon;
    Cursor c;
    // Rows are created here, before any collecting, so a collector that finds no pay data still
    // leaves the full set behind. The sought key is the employee key followed directly by the
    // category text, so `azon` must come in at its full width.
    AverageRows(Database& d, std::string_view a) : db(d), azon(a), c(d.cursor("atlag")) {
        c.set_order("azon");
        for (const char* row : k_average_rows)
            if (!c.seek_exact(azon + row)) {
                c.append_blank();
                c.replace("azon", azon);
                c.replace("tvmez", row);
            }
    }
    // Moves the one shared cursor, so the returned reference stands on this row only until the
    // next call of at().
    Cursor& at(const char* row) {
        if (!c.seek_exact(azon + row))
            throw platform::store::StoreError("A(z) atlag tábla sora hiányzik: " +
                                              std::string(row));
        return c;
    }
    // Adds to the stored value, which lets several pay items of a month share one category.
    // Collecting a month twice without clear() in between would double it. A zero returns before
    // any seek or write.
    void add(const char* row, int column, Decimal v) {
        if (v.is_zero()) return;
        Cursor& r = at(row);
        r.replace(average_field(column), r.num(average_field(column)) + v);
    }
    void clear(int from, int to, const std::string& marks) {
        for (const char* row : k_average_rows) {
            Cursor& r = at(row);
            for (int k = from; k <= to; ++k)
                if (!locked(marks, k)) r.replace(average_field(k), Decimal(0));
        }
    }
    // Stores one digit per month at the column's position in two strings. Unlike add() it
    // overwrites, so these digits need no clearing before a new collection. Column 3 with 4
    // planned Sundays puts '4' at index 2.
    void sunday_digits(int column, int planned, int worked) {
        Cursor& r = at(k_sunday_row);
        auto put = [&](const char* field, int n) {
            std::string digits = r.str(field);
            // A short or empty string is filled with blanks up to 17 positions, so that the index
            // on the next line exists.
            digits.resize(k_average_columns, ' ');
            digits[column - 1] = static_cast<char>('0' + std::min(9, n));
            r.replace(field, digits);
        };
        put("vasterv", planned);
        put("vasteny", worked);
    }
};

// One year's tables that the collection reads: this year's environment or an earlier year's.
template <class C> struct YearTables { C ber, matrix, potlek, berkod, naptar; };

bool starts_with(std::string_view s, std::string_view p) {
    return s.substr(0, p.size()) == p;
}

// Collects one month into one column. The caller must have set the table orders with order(),
// zeroed the column and checked that it is not locked; none of that is tested here. The template
// parameter lets the same steps run on this year's cursors and on an earlier year's.
template <class C>
void collect_month(AverageRows& rows, YearTables<C>& t, const AverageEmployee& e,
                   const AverageSettings& s, int year, int month, int column) {
    const Date first(year, month, 1);
    const Date last = homax(first);
    int planned = 0, worked = 0;
    // An empty entry or leaving date sets no limit. A month wholly outside the employment skips
    // the count and stores 0 for both digits.
    const bool outside =
        (!e.belep.empty() && last < e.belep) || (!e.kilepdat.empty() && e.kilepdat < first);
    if (!outside) {
        Date from = first, to = last;
        // The count covers employed days only: someone who enters on the 15th has Sundays counted
        // from the 15th on.
        if (!e.belep.empty() && e.belep > first) from = e.belep;
        if (!e.kilepdat.empty() && e.kilepdat < last) to = e.kilepdat;
        const std::string ho = (month < 10 ? "0" : "") + std::to_string(month);
        // The calendar row is found by the padded `tipus` plus a two-digit month. Without such a
        // row the planned Sundays are still counted, while the worked ones stay 0.
        const bool calendar =
            t.naptar.seek_exact(text::pad_right(e.tipus, schema::k_tipus_width) + ho);
        for (Date d = from; d <= to; d = d.add_days(1)) {
            if (dowx(d) != 1) continue;
            ++planned;
            const std::string field =
                std::string(d.day() < 10 ? "ora0" : "ora") + std::to_string(d.day());
            if (calendar && t.naptar.num(field) > Decimal(0)) ++worked;
        }
    }
    rows.sunday_digits(column, planned, worked);

    const std::string key =
        e.azon + std::to_string(year) + (month < 10 ? "0" : "") + std::to_string(month);
    // Without a pay record the month ends here, with the Sunday digits already written and the
    // amounts left as they were cleared.
    if (!t.ber.seek_exact(key)) return;
    Decimal hours = t.ber.num("ledora"), performance = t.ber.num("berdb");
    const bool sheet_firm = is_time_sheet_firm(s.adoig);
    if (sheet_firm && text::trim(t.ber.str("berkod1")) == "31") {
        hours = t.ber.num("telora") + t.ber.num("alloora");
        performance = t.ber.num("berdb") + t.ber.num("alloft");
    }
    // These rows feed the same two categories as the `tvtulora` items below, which are skipped for
    // this firm so that nothing is counted from both sources. Several rows with the same key add
    // up.
    if (sheet_firm)
        for (const TimeSheetRow& r : s.time_sheet)
            if (r.azon == key && r.pkod == k_time_sheet_item) {
                rows.add("MÜSZ+ÉJSZ.Ó.", column, r.ido);
                rows.add("MÜSZ+ÉJSZ.P.", column, r.ft);
            }
    const std::int64_t items = t.matrix.reccount();
    for (int n = 0; n <= 13; ++n) {
        const std::int64_t code = t.ber.num("bkod" + std::to_string(n)).int_part();
        // The code doubles as the record number in `matrix`, so an empty slot or a number past the
        // last record is passed over before go() is called.
        if (code <= 0 || code > items) continue;
        const Decimal amount = t.ber.num("berft" + std::to_string(n));
        t.matrix.go(code);
        const std::string kod = timedata::pay_item_code(static_cast<int>(code));
        std::string unit;
        if (t.berkod.seek_exact(kod)) unit = text::upper(t.berkod.str("me"));
        // The unit decides whether the quantity counts as hours. With no `berkod` row the unit
        // stays empty, so only the amount is added.
        const bool by_hours =
            unit.find("Ó") != std::string::npos || unit.find('O') != std::string::npos;
        Decimal quantity;
        if (t.potlek.seek(key + kod)) quantity = t.potlek.num("ft");
        // The first flag that is set wins, so an item with several flags lands in one category
        // only. An item with none of the four is not added anywhere.
        if (t.matrix.logical("tvtulora")) {
            if (sheet_firm) continue;
            if (by_hours) rows.add("MÜSZ+ÉJSZ.Ó.", column, quantity);
            rows.add("MÜSZ+ÉJSZ.P.", column, amount);
        } else if (t.matrix.logical("atlag")) {
            if (by_hours) rows.add("KÉSZ+ÜGY.ÓRA", column, quantity);
            rows.add("KÉSZENLÉTI D", column, amount);
        } else if (t.matrix.logical("altalany")) {
            rows.add("ÁTALÁNY     ", column, amount);
        } else if (t.matrix.logical("vaspot")) {
            rows.add("VASÁRNAPI.P ", column, amount);
        }
    }
    rows.add("LEDOLGOZ.ÓRA", column, hours);
    rows.add("TELJESITMBÉR", column, performance);
}

// Must run before collect_month, whose seeks rely on these orders. `matrix` gets none because it
// is read by record number.
template <class C> void order(YearTables<C>& t) {
    t.ber.set_order("azon");
    t.potlek.set_order("azon");
    t.berkod.set_order("kod");
    t.naptar.set_order("tipus");
}

// A number of the add-on's table, whether the tool stored it as a number or as text.
Decimal number_in(const dbf::Table& t, const dbf::Row& row, std::string_view field) {
    const platform::store::Value& v = t.get(row, field);
    if (const auto* d = std::get_if<Decimal>(&v)) return *d;
    Decimal n;
    if (const auto* s = std::get_if<std::string>(&v))
        if (Decimal::try_parse(text::trim(*s), n)) return n;
    // Reached for text that does not parse as a number and for a value of any other kind.
    return Decimal(0);
}

} // namespace

bool is_time_sheet_firm(std::string_view adoig) {
    // Only the beginning is compared, so whatever follows the prefix in the tax number does not
    // matter.
    return starts_with(text::trim(adoig), k_time_sheet_firm);
}

std::vector<TimeSheetRow> read_time_sheet(const std::filesystem::path& data_dir) {
    std::vector<TimeSheetRow> rows;
    const auto file = dbf::find_table(data_dir, "mlap");
    if (!file) return rows;
    // The outside tool writes the Windows code page; its header may not say so.
    const dbf::Table t = dbf::read(*file, {{}, core::CodePage::Cp1250});
    for (const dbf::Row& r : t.rows) {
        if (r.deleted) continue;
        std::string pkod;
        const platform::store::Value& code = t.get(r, "pkod");
        // A code stored as a number is turned into its whole part as text, so a numeric 134 and
        // the text "134 " both compare equal to "134".
        if (const auto* d = std::get_if<Decimal>(&code))
            pkod = std::to_string(d->int_part());
        else
            pkod = text::trim(t.str(r, "pkod"));
        rows.push_back(
            {text::trim(t.str(r, "azon")), pkod, number_in(t, r, "ido"), number_in(t, r, "ft")});
    }
    return rows;
}

void collect_previous_year(Database& db, EarlierYear& prev, const AverageEmployee& e,
                           const AverageSettings& s) {
    platform::store::Transaction tx(db);
    AverageRows rows(db, e.azon);
    if (prev.available() && prev.has_table("ber")) {
        const std::string marks = lock_marks(db, e.azon);
        // Clearing happens only once the earlier year is known to be readable; otherwise columns 1
        // to 6 keep what they hold.
        rows.clear(1, 6, marks);
        YearTables<platform::store::EarlierCursor> t{prev.cursor("ber"), prev.cursor("matrix"),
                                                     prev.cursor("potlek"), prev.cursor("berkod"),
                                                     prev.cursor("naptar")};
        order(t);
        for (int month = 7; month <= 12; ++month)
            if (!locked(marks, month - 6))
                collect_month(rows, t, e, s, s.today.year() - 1, month, month - 6);
    }
    // Commits on both paths, so category rows made above are kept even when there was nothing to
    // collect.
    tx.commit();
}

void collect_current_year(Database& db, const AverageEmployee& e, const AverageSettings& s) {
    platform::store::Transaction tx(db);
    AverageRows rows(db, e.azon);
    const int m = s.today.month();
    if (m > 1) {
        const std::string marks = lock_marks(db, e.azon);
        // With a working date in May, m is 5: columns 7 to 10 are cleared and months 1 to 4
        // collected into them. In December the range ends at column 17.
        rows.clear(7, m + 5, marks);
        YearTables<Cursor> t{db.cursor("ber"), db.cursor("matrix"), db.cursor("potlek"),
                             db.cursor("berkod"), db.cursor("naptar")};
        order(t);
        for (int month = 1; month < m; ++month)
            if (!locked(marks, month + 6))
                collect_month(rows, t, e, s, s.today.year(), month, month + 6);
    }
    tx.commit();
}

bool average_column_locked(Database& db, std::string_view azon, int column) {
    return locked(lock_marks(db, azon), column);
}

// A column outside 1 to 17 or an unknown employee is ignored without an error. The marks are
// padded to 17 first, so locking column 9 can set index 8 even in an empty string.
void lock_average_column(Database& db, std::string_view azon, int column) {
    if (column < 1 || column > k_average_columns) return;
    Cursor f = db.cursor("fotorzs");
    f.set_order("azon");
    if (!f.seek_exact(azon)) return;
    std::string marks = f.str("tvvez");
    if (static_cast<int>(marks.size()) < k_average_columns) marks.resize(k_average_columns, ' ');
    marks[column - 1] = 'N';
    f.replace("tvvez", marks);
}

void recollect_averages(Database& db, EarlierYear& prev, const AverageEmployee& e,
                        const AverageSettings& s) {
    {
        // This transaction is committed before the collectors start, since they read the marks
        // again and must find none. If the earlier year is missing, columns 1 to 6 stay zero.
        platform::store::Transaction tx(db);
        Cursor f = db.cursor("fotorzs");
        f.set_order("azon");
        if (f.seek_exact(e.azon)) f.replace("tvvez", "");
        Cursor a = db.cursor("atlag");
        a.set_order("azon");
        // Walks the employee's rows in key order and stops at the first row of another employee,
        // so rows of any category are reset, not just the eight known ones.
        for (bool on = a.seek(e.azon); on && !a.eof() && starts_with(a.str("azon"), e.azon);
             a.skip()) {
            for (int k = 1; k <= k_average_columns; ++k)
                a.replace(average_field(k), Decimal(0));
            a.replace("vasterv", "");
            a.replace("vasteny", "");
        }
        tx.commit();
    }
    collect_previous_year(db, prev, e, s);
    collect_current_year(db, e, s);
}

std::vector<SundayRow> worked_sundays(Database& db, std::string_view azon, int year) {
    Cursor a = db.cursor("atlag");
    a.set_order("azon");
    std::string digits;
    if (a.seek_exact(std::string(azon) + k_sunday_row)) digits = a.str("vasteny");
    std::vector<SundayRow> rows;
    for (int k = 1; k <= k_average_columns; ++k) {
        // A missing position, a blank or any other non-digit reads as 0, so the grid has 17 rows
        // even without a Sunday row.
        const char c = k <= static_cast<int>(digits.size()) ? digits[k - 1] : ' ';
        rows.push_back({average_column_heading(year, k), c >= '0' && c <= '9' ? c - '0' : 0});
    }
    return rows;
}

// The position in `rows` decides the column, and `evho` is not looked at. The whole string is
// replaced, so pass every column in order; columns left off the end read back as 0.
void store_worked_sundays(Database& db, std::string_view azon, const std::vector<SundayRow>& rows) {
    Cursor a = db.cursor("atlag");
    a.set_order("azon");
    if (!a.seek_exact(std::string(azon) + k_sunday_row)) return;
    std::string digits;
    for (const SundayRow& r : rows)
        digits += static_cast<char>('0' + std::clamp(r.teny, 0, 9));
    a.replace("vasteny", digits);
}

} // namespace dax::payroll
