#pragma once
// One-off takeovers of a client's staff into an empty data directory: `rux1` imports the
// employee list that was prepared from the client's spreadsheet as rux.dbf in the data
// directory, `rux2` gives every employee a default monthly supplementary record. Neither has a
// window or a menu entry; both run on the store opened exclusively.
#include <filesystem>
#include <string>

#include "forms/working_form.h"
#include "platform/store/database.h"
#include "platform/store/dbf/dbf.h"

namespace dax::service {

// The installation setting that names the client's firm code, and its value when unset.
inline constexpr const char* k_client_code_setting = "rux_client_code";
inline constexpr const char* k_client_code_default = "RUX";

// rux1's conditions: the file rux.dbf is in the data directory (its path), the first firm of
// `ceg` in stored order is `client`, and `fotorzs` has no row at all, deleted ones included.
std::optional<std::filesystem::path> client_import_file(platform::store::Database& db,
                                                        const std::filesystem::path& data_dir,
                                                        std::string_view client);

// Empties `tstb`, `khelykod`, `gyhely` and `tfeor` and fills the employees of the first firm
// from the staff table (its first row is the sheet's heading), numbering them from 1; the
// firm's counter ends on the last number. One transaction on an exclusively opened store;
// returns the employees written. A text that its field cannot hold, or an entry date that is
// no date, is a StoreError naming it, and nothing is written.
int import_client_staff(platform::store::Database& exclusive_db,
                        const platform::store::dbf::Table& rux);

// rux2's condition: the data directory's only firm is `client`.
bool default_supplements_allowed(platform::store::Database& db, std::string_view client);

// Empties `tkieg` and gives every employee one row keyed on the month "200607". One
// transaction on an exclusively opened store; returns the rows written.
int add_default_supplements(platform::store::Database& exclusive_db);

// The two programs as the tool list starts them: the rights check of their names, the
// conditions, then the work; they say nothing unless something fails.
class ClientStaffImport : public forms::WorkingForm {
public:
    static constexpr const char* k_form = "rux1";
    ClientStaffImport(const forms::AppContext& app, std::string client);
    forms::Form layout() const override;
    forms::Value value(const std::string&) const override { return std::string(); }
    bool edit(const std::string&, const forms::Value&, platform::prompt::Ui&) override {
        return false;
    }
    // True when it imported.
    bool run(platform::prompt::Ui& ui);

private:
    std::string client_;
};

class DefaultSupplements : public forms::WorkingForm {
public:
    static constexpr const char* k_form = "rux2";
    DefaultSupplements(const forms::AppContext& app, std::string client);
    forms::Form layout() const override;
    forms::Value value(const std::string&) const override { return std::string(); }
    bool edit(const std::string&, const forms::Value&, platform::prompt::Ui&) override {
        return false;
    }
    bool run(platform::prompt::Ui& ui);

private:
    std::string client_;
};

} // namespace dax::service
