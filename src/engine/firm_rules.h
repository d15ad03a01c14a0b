#pragma once
// Calculation rules of a few client firms, recognised by the first eight digits of the firm's
// tax number. For every other firm each rule gives nothing and the calculation goes on as usual.
#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "core/decimal.h"
#include "timedata/pay_items.h"

namespace dax::engine {

// The firm of the sick-leave pay and the euro contributions on item 100.
bool item100_firm(std::string_view adoig);
// The five firms of the euro contributions of item 54 and of item 161.
bool item54_firm(std::string_view adoig);
// The firm whose payslip prints none of the absence and wage-rate header items (its whole
// tax number), and the firm whose payslip captions its standby wage "Időbér".
bool short_payslip_header_firm(std::string_view adoig);
// The firm whose yearly wage card counts its worked hours from the listed pay items instead of
// the pay record's worked days and hours (the same firm as the short payslip header).
bool hours_from_items_firm(std::string_view adoig);
bool standby_as_time_wage_firm(std::string_view adoig);

// Sick-leave pay from item 100: item / working days x sick-leave days x 0.70, the last item-100
// row of the month winning; nullopt outside the firm or without the item.
std::optional<Decimal> valkoris2(std::string_view adoig,
                                 const std::vector<timedata::PayItemRow>& items, Decimal mnap,
                                 Decimal betszab);

// Contributions deducted in euros: the amount of the month's item 54 (the last row winning);
// nullopt outside the five firms or without the item.
std::optional<Decimal> alufe54(std::string_view adoig,
                               const std::vector<timedata::PayItemRow>& items);

// Contributions deducted in euros on item 100: 14 % (employment kind "N") or 18.5 % of the item
// prorated to the worked, holiday and paid-absence days.
std::optional<Decimal> valkoris(std::string_view adoig,
                                const std::vector<timedata::PayItemRow>& items, Decimal mnap,
                                Decimal lednap, Decimal szabnap, Decimal etvfiz,
                                std::string_view fogjel1);

// Item 161 as 2.5 % of the wages, with its fringe-benefit parts.
struct Item161Inputs {
    std::array<int, 14> bkod{};
    std::array<Decimal, 14> berft{}; // the slot amounts as stored (whole forints)
    int bkodmax = -1;
    Decimal berido, mozber, bszber, berszab, berfizun, bertvtav; // wage parts
    Decimal eho27a, eho10a;                                      // the record's EHO bases
    std::optional<timedata::PayItemRow> first_row;               // the month's first item-161 row
    Decimal k22;
};
struct Item161 {
    int slot = -1;          // the slot that takes the amount
    Decimal amount;         // A
    Decimal eho27, eho10;   // the item row's new parts
    Decimal eho27a, eho10a; // the record's new EHO bases
    Decimal jut25_add;      // what the tax row's `jut25` grows by
};
std::optional<Item161> alufe(std::string_view adoig, const Item161Inputs& in);

} // namespace dax::engine
