#pragma once
// The firm's own taxes of the monthly return (`cado`): the nine codes of the employer page, the
// taxes the payer bears on an amount, the carry-over of the previous month into an empty month,
// and the list and spreadsheet tables.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/decimal.h"
#include "platform/store/database.h"

namespace dax::returns {

struct CompanyTaxCode {
    std::string_view kod;
    std::string_view text; // as the code list shows it
};
// In the order the code list offers them; "004" and "007" are not offered.
inline constexpr std::array<CompanyTaxCode, 9> k_company_tax_codes = {{
    {"002", "Egyes meghatározott juttatások után a kifizetőt terhelő adó"},
    {"003", "Béren kivüli juttatásokat terhelő adó"},
    {"005", "Reprezentáció,üzleti ajándék után fizetendő adó"},
    {"006", "Más, a kifizetőt terhelő adó"},
    {"008", "Külföldi illetőségű magánsz.osztalékából levont szja"},
    {"009", "Kamatjövedelmet terhelő adó"},
    {"010", "Fémkereskedelmi engedélyköteles anyag átruh.levont szja"},
    {"011", "Vadon gyűjtött ermék, termény értékesíétésre tek.levont szja"},
    {"012", "Társasházaknak kifizetett jövedelemből levont adó"},
}};

// A code above "006" takes the entered amount as tax withheld (`ftszja`); the others as the
// amount the payer's taxes are computed on (`ft`).
bool withheld_code(std::string_view kod);

struct RowTaxes {
    Decimal ftja, ftegb, ftegb10;
};
// `szamol2`: the income tax on the grossed-up `ft`, and the health contribution on it at the
// payer's fringe-benefit rate for code "003" (`ftegb10`) or at the social contribution tax rate
// `k19` for the other codes
// (`ftegb`); the other health field keeps its value. Each product is formed left to right and
// rounded once to whole forints, halves away from zero.
RowTaxes szamol2(std::string_view kod, Decimal ft, Decimal k19, RowTaxes kept);

// Why an entered amount cannot be taken: the amount or a tax on it would not fit its column of
// the company-tax list. The message names the box and the largest amount it takes (the
// smallest, for a negative amount); nullopt when everything fits.
std::optional<std::string> amount_refusal(std::string_view kod, Decimal ft, Decimal k19);

// `bovit1`: when the firm's month has no row and the switch is on, copies every row of the
// previous month as it stands (taxes included, not recomputed) into the month, in one
// transaction. Returns the rows copied; nothing is copied into a month that is no year-month.
int bovit1(platform::store::Database& env, std::string_view cazon, std::string_view evho,
           bool carry_over);

// The switch `kkonst.cado` and the rate `kkonst.k19`, read as they stand now.
bool carry_over_switch(platform::store::Database& env);
Decimal social_tax_rate(platform::store::Database& env);

// Builds the work table `name` anew with the company-tax sheet layout from the firm's rows of
// one month, or of every month when `evho` is nullopt, in month and code order. Returns the rows
// written.
long fill_company_tax_sheet(platform::store::Database& env, const std::string& name,
                            std::string_view cazon, std::optional<std::string_view> evho);

} // namespace dax::returns
