#pragma once
// The form `export` ("Adatexport excelbe"): the employees' master data, a set of code tables and
// the pay-item parameters as workbooks, one per table, into a folder the user chooses, for
// another system to take over. Only the firms the user may choose are exported. `export1`
// writes the empty table of an older layout of the employee export.
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "forms/context.h"
#include "forms/working_form.h"
#include "platform/store/database.h"
#include "platform/store/table_def.h"

namespace dax::cards {

// The firms whose rows go out; nullopt: every firm.
using ExportFirms = std::optional<std::set<std::string>>;
// The firms the user may choose (`jogc`); the administrator every firm.
ExportFirms export_firms(platform::store::Database& db, const std::string& user);

// One column of the employee export.
struct EmployeeColumn {
    std::string name;
    platform::store::FieldType type;
    int width;
};
// The 70 columns of the employee export, in order.
const std::vector<EmployeeColumn>& employee_export_columns();
// The 65 of the older layout (`wfotorzs`).
std::vector<platform::store::FieldDef> older_employee_fields();

using ExportProgress = std::function<void(const std::string& text, long done, long total)>;

// The employee export: a row per employee of the firms, in record order, to `target`.
void export_employees(platform::store::Database& db, const ExportFirms& firms,
                      const std::filesystem::path& target, const ExportProgress& progress = {});
// A code table's `kod` and `megn` (with `cazon` in front for the firms' place tables, `kod1` and
// `kod2` empty after them for `apeho`).
void export_code_table(platform::store::Database& db, const std::string& table,
                       const ExportFirms& firms, const std::filesystem::path& target,
                       const ExportProgress& progress = {});

class MasterDataExportForm : public forms::WorkingForm {
public:
    static constexpr const char* k_form = "export";

    explicit MasterDataExportForm(const forms::AppContext& app);

    forms::Form layout() const override;
    // "mappa" (the folder), "inf" (the progress), one check box per export ("x_" + workbook).
    forms::Value value(const std::string& box) const override;
    bool edit(const std::string& box, const forms::Value& v, platform::prompt::Ui& ui) override;
    forms::BoxState state(const std::string& name) const override;
    // "export" chooses the folder, "c_ok" exports the ticked tables.
    void press(const std::string& button, platform::prompt::Ui& ui) override;

    // The workbooks in the order of the boxes.
    static const std::vector<std::string>& workbooks();

protected:
    bool start(platform::prompt::Ui& ui) override;

private:
    void choose_folder(platform::prompt::Ui& ui);
    void run(platform::prompt::Ui& ui);

    std::string folder_;
    std::set<std::string> ticked_;
    std::string progress_;
    bool ok_shown_ = true;
    bool folder_chosen_ = false;
};

// `export1`: the empty table `wfotorzs.dbf` of the older layout in the data directory, after
// the tool's rights check; a failure is told titled "HIBA".
class OlderEmployeeTable {
public:
    static constexpr const char* k_form = "export1";
    explicit OlderEmployeeTable(const forms::AppContext& app) : app_(app) {}
    void run(platform::prompt::Ui& ui);

private:
    const forms::AppContext& app_;
};

} // namespace dax::cards
