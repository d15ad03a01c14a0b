#pragma once
// `atvesz` "Speciális feladatok": the service staff's desk for rare, heavy tasks over the whole
// data directory. The imports and the casual-worker clean-up show from opening; the year
// clean-up, the further-record fill, the EKHO fix, the return-row check and the field-code map
// grid stay hidden until their service code is typed into the masked code box. The tools that
// no menu bar opens are listed here and opened through the form registry.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "forms/working_form.h"
#include "service/master_imports.h"

namespace dax::service {

// The installation's settings of the six codes (data/install.ini).
inline constexpr const char* k_map_code_setting = "atvesz_map_service_code";       // 6153
inline constexpr const char* k_paveru_code_setting = "atvesz_paveru_service_code"; // PAVÉRU
inline constexpr const char* k_year_code_setting = "atvesz_year_service_code";     // 5396
inline constexpr const char* k_check_code_setting = "atvesz_check_service_code";   // KORPA
inline constexpr const char* k_ekho_code_setting = "atvesz_ekho_service_code";     // QT5396
inline constexpr const char* k_firm_code_setting = "atvesz_firm_service_code";     // VBZ

// The codes in the order they are compared; an empty code reveals nothing.
struct ServiceCodes {
    std::string map, paveru, year, check, ekho, firm;
    static ServiceCodes installed();
};

// A tool of the list: its form name and caption.
struct Tool {
    std::string form;
    std::string caption;
};

class ServiceTasksForm : public forms::WorkingForm {
public:
    static constexpr const char* k_form = "atvesz";
    using ToolOpener = std::function<void(const std::string& form, platform::prompt::Ui&)>;

    ServiceTasksForm(const forms::AppContext& app, ServiceCodes codes, std::vector<Tool> tools = {},
                     ToolOpener open_tool = {});

    forms::Form layout() const override;
    forms::Value value(const std::string& box) const override;
    bool edit(const std::string& box, const forms::Value& v, platform::prompt::Ui& ui) override;
    forms::BoxState state(const std::string& box) const override;
    void press(const std::string& button, platform::prompt::Ui& ui) override;
    // The rights are checked when the form opens, not again when it becomes active.
    void activated(platform::prompt::Ui&) override {}

    int grid_rows(const std::string& grid) const override;
    forms::Value grid_value(const std::string& grid, int row,
                            const std::string& column) const override;
    int grid_current(const std::string& grid) const override;
    void grid_select(const std::string& grid, int row, platform::prompt::Ui& ui) override;
    bool grid_editable(const std::string& grid, int row, const std::string& column) const override;
    bool grid_edit(const std::string& grid, int row, const std::string& column,
                   const forms::Value& v, platform::prompt::Ui& ui) override;
    bool grid_key(const std::string& grid, int row, const std::string& column,
                  const std::string& key, platform::prompt::Ui& ui) override;

    // The casual-worker import's table in the working directory.
    std::string casual_table() const;

protected:
    bool start(platform::prompt::Ui& ui) override;

private:
    void compare_codes(const std::string& typed);
    void paveru(platform::prompt::Ui& ui);
    void year_cleanup(platform::prompt::Ui& ui);
    void ekho(platform::prompt::Ui& ui);
    void casual_cleanup(platform::prompt::Ui& ui);
    void return_row_check(platform::prompt::Ui& ui);
    void new_firm_import(platform::prompt::Ui& ui);
    void extending_import(platform::prompt::Ui& ui);
    void casual_import(platform::prompt::Ui& ui);
    void map_add();
    void map_delete(platform::prompt::Ui& ui);
    void reload_map();
    // The file chooser and the sheet's rows; false when none was chosen or nothing was read
    // (the user has been told).
    bool read_rows(platform::prompt::Ui& ui, const std::vector<ImportColumn>& columns,
                   std::size_t name_column, std::vector<ImportRow>& rows);
    // The start of the extending and the casual import: the firm code, the column question and
    // the sheet; a declined question or no sheet hides `button`.
    bool existing_firm_sheet(platform::prompt::Ui& ui, const std::vector<ImportColumn>& columns,
                             std::size_t name_column, bool& button, std::vector<ImportRow>& rows);
    // The casual import's sheet appended to its work table (false: a cell does not fit, and
    // nothing is appended), and the work table's review: its rows as the import takes them.
    bool add_to_casual_table(const std::vector<ImportRow>& sheet, platform::prompt::Ui& ui);
    std::optional<std::vector<ImportRow>> review_casual_table(platform::prompt::Ui& ui);
    // The closing question of a review.
    bool reviewed(platform::prompt::Ui& ui);
    // Tells the outcome of an import; true when it was written.
    bool told(const ImportOutcome& out, platform::prompt::Ui& ui);
    void hide_firm_fields();
    RowProgress row_progress(platform::prompt::Ui& ui);

    ServiceCodes codes_;
    std::vector<Tool> tools_;
    ToolOpener open_tool_;
    int tool_ = 0;

    std::string kod_, label_;
    std::string file_; // the sheet read last, named when its values are refused
    NewFirm firm_;
    bool map_ = false, paveru_ = false, year_ = true, check_ = false, ekho_ = false;
    bool new_firm_ = true, firm_fields_ = true, firm_code_ = true, extending_ = true;
    bool casual_ = true, code_box_ = true;
    std::vector<std::int64_t> map_rows_;
    int map_current_ = -1;
};

} // namespace dax::service
