#pragma once
// The rows of one person's 17M30 certificate in the work table `M30` (one record per printed
// row): sections I to IV, each row with its number, its texts and up to four amount columns,
// every row carrying the firm's and the person's header data. The 17M30 run gathers what a
// person's rows are made of; this file lays them out.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/decimal.h"
#include "platform/store/cursor.h"
#include "platform/store/table_def.h"

namespace dax::certificates {

// The person's yearly sums `s_<field>`: every numeric field of `havi` summed over the rows read,
// every character field the value of the last row read; and `S_EHO27A`, the total of
// `ber.eg11alap`. A field `havi` does not hold reads as 0 or empty.
class YearlySums {
public:
    YearlySums() = default;
    explicit YearlySums(const platform::store::TableDef& havi);
    void reset();
    // Adds one `havi` row (positions as the definition given to the constructor).
    void add(const platform::store::Cursor& havi);
    Decimal operator[](std::string_view field) const;
    std::string text(std::string_view field) const;
    Decimal eho27a;

private:
    std::map<std::string, std::size_t, std::less<>> numbers_at_, texts_at_;
    std::vector<int> number_positions_, text_positions_; // in the rows of `havi`
    std::vector<Decimal> numbers_;
    std::vector<std::string> texts_;
};

// One line of the monthly family-allowance rows (`M3A`): "01" to "12", "13" for the total.
struct AllowanceMonth {
    std::string ho;
    std::string hoszv;
    Decimal osza, oszb, oszc, oszd;
};

// What one certificate is laid out from.
struct TaxReturnPerson {
    // Fields 1 to 25, `datum` and `EHO27A` of `M30`: the same on every row of the certificate.
    std::map<std::string, platform::store::Value> header;
    YearlySums sums;
    // The person's `eves` amounts (empty: no `eves` row, every amount 0).
    std::map<std::string, Decimal, std::less<>> eves;
    Decimal k24; // kkonst.k24: the income share of foreign service, in per cent
    // The record's insurance relation (`fotorzs.alkmin`): an employer's relation puts the
    // difference of the tax withheld and the tax due on row 653, any other on row 654.
    std::string alkmin;
    std::vector<AllowanceMonth> months; // in month order, the total last; empty: no section IV
};

// The work table `M30`, tag `rmez` on rmez + rm1 + rm2.
platform::store::TableDef tax_return_table(std::string name);

// An amount as the certificate prints it: rounded to the forint, right-aligned in `width`,
// asterisks filling the width when it does not fit.
std::string amount_text(Decimal v, int width = 10);

// `m30`: appends the person's rows to `m30`.
void lay_out_tax_return(platform::store::Cursor& m30, const TaxReturnPerson& p);

} // namespace dax::certificates
