#pragma once
// The previous year's data that the monthly return of January and April needs: the folder found
// beside the data directory or picked by the clerk (`elozoev1`), the person's sums of that
// year's tax items (`hsuma1`) and the tax computed again from them (`jaado15`).
//
// The earlier year is read only, its folder never changed. What the settlement would write into
// it (the marks `szemelyia` and `adojoho`, and the results in `eves`, a new `eves` row included)
// is kept here for the form's life instead, keyed by firm and tax number; nothing else reads
// those back from the earlier year.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/record_values.h"
#include "platform/prompt/ui.h"
#include "platform/store/earlier_year.h"
#include "platform/store/table_def.h"
#include "returns/previous_year_tax.h"

namespace dax::returns {

inline constexpr const char* k_no_folder_chosen =
    "Ön nem választott mappát,kézzel kell kiegészitenie az adatokat!";
inline constexpr const char* k_unknown_folder = "A mappában ismeretlen állomány van.";

class PreviousYear {
public:
    // `program_year`: the working year (`fo_aktev`); the previous one is read.
    PreviousYear(const platform::store::Catalogue& catalogue, int program_year);

    int year() const { return year_; }

    // `elozoev1`: the sibling folder of `data_dir` when it holds a pay-record table, otherwise
    // the clerk's pick, checked for a pay record of the year. A folder other than the one open
    // replaces it. Sets `elozdir()`, empty when no previous year is at hand.
    void elozoev1(const std::filesystem::path& data_dir, std::string_view cazon,
                  platform::prompt::Ui& ui);
    const std::filesystem::path& elozdir() const { return elozdir_; }
    bool available() const { return !elozdir_.empty() && tables_ && tables_->available(); }
    platform::store::EarlierYear* tables() { return available() ? &*tables_ : nullptr; }

    // `tstb.forras` of the earlier year's employee records of the firm, by employee key.
    std::map<std::string, Decimal> forras_by_employee();

    // `hsuma1`: the sums over the tax-item rows of every record of the firm with the person's
    // tax number (a person without one: his own record). The first call declares the sums and
    // clears the `szemelyia` marks, once for the form's life.
    const PreviousYearSums& hsuma1(std::string_view azon, std::string_view adosz);
    const PreviousYearSums& sums() const { return sums_; }

    // The person's yearly record: the one computed here, or the earlier year's row; nullopt
    // when neither exists.
    std::optional<engine::RecordValues> eves(std::string_view azon, std::string_view adosz);
    // `jaado15`: the sums, the tax computed again and written into the person's yearly record
    // kept here (a record the earlier year lacks is made with "MAGYAR"). Returns the settlement,
    // whose consolidated income the caller keeps.
    PreviousYearTax jaado15(std::string_view azon, std::string_view adosz,
                            const SettlementYear& figures = settlement_2016());

    // The marks the sums left: `szemelyia` "*" on earlier employee records (by record number) and
    // `adojoho` 1 on tax-item rows (by record number).
    const std::set<std::int64_t>& szemelyia_marks() const { return szemelyia_; }
    const std::set<std::int64_t>& adojoho_marks() const { return adojoho_; }

private:
    bool open(const std::filesystem::path& dir, std::string_view cazon);
    bool holds_year();
    void close();
    std::string record_key(std::string_view azon, std::string_view adosz) const;

    const platform::store::Catalogue* catalogue_;
    int year_;
    std::filesystem::path elozdir_;
    std::optional<platform::store::EarlierYear> tables_;
    std::string cazon_;
    bool declared_ = false;
    PreviousYearSums sums_;
    std::set<std::int64_t> szemelyia_, adojoho_;
    std::map<std::string, engine::RecordValues> eves_;
};

} // namespace dax::returns
