#pragma once
// The list by tax settlement mode `adoelny` ("Lista az adóelszámolás módja szerint"): the firm's
// employees by the way their income tax of the previous year was settled, as the previous year's
// data directory recorded it (`tstb.forras`), in the work table `ADE`.
#include <array>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/prompt/ui.h"
#include "platform/store/database.h"
#include "platform/store/earlier_year.h"
#include "platform/store/table_def.h"

namespace dax::cards {

// The captions of the options 1 to 4; those of 1 and 2 are also the texts of their modes.
inline constexpr std::array<const char*, 4> k_settlement_options = {
    "Munkáltatói adóelszámolás", "Önadózó (1653-at készít)", "Jelöletlen", "Összes"};
inline constexpr const char* k_not_marked = "Nem jelölt.";

platform::store::TableDef tax_settlement_table(std::string name);

// The previous year's data, found once and kept while the form is open: the sibling directory,
// or else a folder the user chooses.
class PreviousYear {
public:
    PreviousYear(const platform::store::Catalogue& catalogue, std::filesystem::path data_dir,
                 int year)
        : catalogue_(catalogue), data_dir_(std::move(data_dir)), year_(year) {}

    // The previous year once found; otherwise looks for it, telling the user what it misses.
    // nullptr when there is none.
    platform::store::EarlierYear* find(platform::prompt::Ui& ui);

private:
    const platform::store::Catalogue& catalogue_;
    std::filesystem::path data_dir_;
    int year_; // the program year; the previous one is looked for
    std::optional<platform::store::EarlierYear> found_;
};

// Builds `ADE` for option 1, 2 or 3 (the employees of that mode) or 0 and 4 (all), the firm's
// employees in name order; returns its rows.
int build_tax_settlement_list(platform::store::Database& db, const std::string& table,
                              const std::string& cazon, int option,
                              platform::store::EarlierYear& previous);

} // namespace dax::cards
