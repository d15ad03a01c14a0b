#pragma once
// The fixed rows of the list of taxes and fund dues to transfer: one per tax kind of the tax
// authority, with its caption as the list stores it and the authority's collection account.
#include <array>

namespace dax::accounting {

struct TransferRow {
    const char* sor;  // row code, "000" and the tax kind
    const char* megn; // the name padded to 36 characters, " (adónem:", the kind and ")"
    const char* szla; // collection account
};
// In row-code order.
extern const std::array<TransferRow, 36> k_transfer_rows;

} // namespace dax::accounting
