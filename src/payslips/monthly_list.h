#pragma once
// What the monthly lists share: the month chooser bounded by the months of the working year that
// hold pay records, the walk of a month's pay records, the employee range test of the lists, the
// name and firm lines of a row, and the per-workstation ticks of a code list.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/date.h"
#include "forms/form.h"
#include "platform/prompt/ui.h"
#include "platform/store/cursor.h"
#include "platform/store/database.h"
#include "timedata/month_spinner.h"

namespace dax::payslips {

using timedata::MonthSpinner;

// The firm's pay records of one month (key "201703") in the order of the tag `datum`.
std::vector<std::int64_t> month_pay_records(platform::store::Database& db, std::string_view cazon,
                                            std::string_view month_key);

// The range of a list as the workstation's context row holds it. All three blank lets every
// employee through; otherwise under "DNEV" the name key `szn`+`nevind` is compared with the
// first 31 characters of `tol` and `ig`, else `azon` with their first 15, as text over that
// width, so a range with only its first key lets nobody through.
struct ListRange {
    std::string tol, ig, ordx; // as stored

    static ListRange of(const platform::store::Cursor& hvez);
    bool open_range() const;
    bool passes(const platform::store::Cursor& fotorzs) const;
    // The range as a list prints it: the trimmed first key, "-" (a blank when there is no first
    // key) and the last key.
    std::string text() const;
};

// The person name of a list row: trimmed title and family name together, a blank, the trimmed
// first name, a blank, the second first name.
std::string person_name(const platform::store::Cursor& fotorzs);

// The firm's lines that every row of a list carries.
struct FirmLines {
    std::string cegnev, irsz, varos, utca, ktjell, hazsz, adoig, torzs;
    // trimmed `utca`, `ktjell` and `hazsz` joined by blanks
    std::string street() const;
};
FirmLines firm_lines(platform::store::Database& db, std::string_view cazon);

// The employee and the places of a pay record, as the rows of a list carry them: `fotorzs` by
// the first 15 characters of the record's key, `khelykod` and `gyhely` by firm code + code,
// `fogjel` by code; a look-up that finds nothing leaves its names blank.
struct RecordHeader {
    std::string azon, adosz, dnev, nevind, gyhely, gyhmegn, khely, khmegn, fogjel1, fogmegn;
};
// Writes the header's fields into the current row of a list table that holds them all.
void write_header(platform::store::Cursor& w, const RecordHeader& h);
class HeaderReader {
public:
    HeaderReader(platform::store::Database& db, std::string_view cazon);
    RecordHeader read(const platform::store::Cursor& ber);
    // The employee of the last read, positioned (eof() when missing).
    const platform::store::Cursor& employee() const { return f_; }

private:
    std::string firm_;
    platform::store::Cursor f_, fj_, kh_, gy_;
};

// The name of a code in a table keyed by the firm code and the code (`khelykod`, `gyhely`,
// `fizhkod`), or by the code alone (`fogjel`, `feor`); blank when missing.
std::string firm_code_name(platform::store::Database& db, std::string_view table,
                           std::string_view cazon, std::string_view code);

// The ticks of a code list ("Választás", "Kiválasztva"), held by the form of one workstation:
// two clerks listing at once never change each other's choice.
class CodeTicks {
public:
    struct Row {
        std::string kod, megn;
        bool ticked = false;
    };
    void assign(std::vector<Row> rows);
    // Every code of `table` in its `kod` order, the firm's only when `cazon` is given (the
    // table's `cazon` field); the stored `kod` as the row's code.
    void load(platform::store::Database& db, std::string_view table,
              std::optional<std::string> cazon = std::nullopt);

    int rows() const { return static_cast<int>(rows_.size()); }
    const Row& row(int i) const { return rows_[static_cast<std::size_t>(i)]; }
    int current() const { return current_; }
    void select(int i);
    void tick(int i, bool on);
    void all(bool on);
    bool any() const;
    bool ticked(std::string_view kod) const;
    // Goes to the first row whose trimmed code satisfies `match`; false (and to the first row)
    // when there is none.
    template <class F> bool go_to(F match) {
        for (int i = 0; i < rows(); ++i)
            if (match(rows_[static_cast<std::size_t>(i)].kod)) {
                current_ = i;
                return true;
            }
        current_ = rows_.empty() ? -1 : 0;
        return false;
    }
    // The grid's cells: "kod", "megn", "jel".
    forms::Value value(int row, const std::string& column) const;

private:
    std::vector<Row> rows_;
    int current_ = -1;
};

} // namespace dax::payslips
