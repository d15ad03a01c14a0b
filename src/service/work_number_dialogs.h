#pragma once
// The two dialogs of the work-number add-on, which keeps its own dBase tables in the data
// directory: `m_kerd` ("Dolgozó adatok"), the employee finder on the add-on's firm and month,
// and `m_kermsz` ("Érvényes munkaszámok"), which lists the firm's work numbers (`msz.dbf`),
// adds a new one and returns the one picked.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "forms/working_form.h"

namespace dax::service {

// The firm whose work numbers cannot be added from the dialog (an installation setting).
inline constexpr const char* k_no_adding_setting = "work_number_no_adding_firm";
inline constexpr const char* k_no_adding_default = "ZOH";

// The add-on's context row (`m_hvez.dbf`): the row of the workstation when the table has a
// `gep` field, else its first row; none without the file or a row.
struct AddonContext {
    std::string cazon; // three characters
    std::string evho;  // "201705"
};
std::optional<AddonContext> addon_context(const std::filesystem::path& data_dir,
                                          std::string_view workstation);

class AddonEmployeeFinder : public forms::WorkingForm {
public:
    static constexpr const char* k_form = "m_kerd";

    explicit AddonEmployeeFinder(const forms::AppContext& app);

    forms::Form layout() const override;
    forms::Value value(const std::string& box) const override;
    bool edit(const std::string& box, const forms::Value& v, platform::prompt::Ui& ui) override;
    int grid_rows(const std::string& grid) const override;
    forms::Value grid_value(const std::string& grid, int row,
                            const std::string& column) const override;
    forms::CellStyle grid_style(const std::string& grid, int row,
                                const std::string& column) const override;
    int grid_current(const std::string& grid) const override;
    void grid_select(const std::string& grid, int row, platform::prompt::Ui& ui) override;
    void grid_entered(const std::string& grid, int row, const std::string& column,
                      platform::prompt::Ui& ui) override;
    bool grid_key(const std::string& grid, int row, const std::string& column,
                  const std::string& key, platform::prompt::Ui& ui) override;

    // The seek of the search box holding `typed`; true when a row was found.
    bool type(const std::string& typed);
    // The key of the employee the finder is left on ("" when none).
    std::string chosen() const;

protected:
    bool start(platform::prompt::Ui& ui) override;

private:
    void reload();

    AddonContext context_;
    std::optional<platform::store::Cursor> fotorzs_;
    std::vector<std::int64_t> rows_;
    std::string typed_;
};

class WorkNumberForm : public forms::WorkingForm {
public:
    static constexpr const char* k_form = "m_kermsz";

    WorkNumberForm(const forms::AppContext& app, std::string no_adding_firm);

    forms::Form layout() const override;
    forms::Value value(const std::string& box) const override;
    bool edit(const std::string& box, const forms::Value& v, platform::prompt::Ui& ui) override;
    forms::BoxState state(const std::string& box) const override;
    int grid_rows(const std::string& grid) const override;
    forms::Value grid_value(const std::string& grid, int row,
                            const std::string& column) const override;
    int grid_current(const std::string&) const override { return current_; }
    void grid_select(const std::string& grid, int row, platform::prompt::Ui& ui) override;
    bool grid_key(const std::string& grid, int row, const std::string& column,
                  const std::string& key, platform::prompt::Ui& ui) override;
    void press(const std::string& button, platform::prompt::Ui& ui) override;

    // What the dialog returns: the work number picked, "" when it closed otherwise.
    const std::string& result() const { return result_; }
    bool adding() const { return adding_; }

protected:
    bool start(platform::prompt::Ui& ui) override;

private:
    struct Number {
        std::string msz, megn; // trimmed
    };
    void read_numbers();
    void search(const std::string& typed);
    void reset();
    void pick(int row);
    bool has_number(const std::string& msz) const;

    std::string no_adding_firm_;
    AddonContext context_;
    std::filesystem::path file_;
    std::vector<Number> numbers_; // the firm's, in the current order
    bool by_name_ = false;
    bool adding_ = false;
    int current_ = -1;
    std::string typed_, name_, result_;
};

} // namespace dax::service
