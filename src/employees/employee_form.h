#pragma once
// The employee master form `utkr` ("Dolgozók törzsadatai"): the firm's employees on nine pages,
// new employees with their person numbers, changes and deletions held in buffers until OK, the
// monthly pay items and the e-mail import.
#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "employees/employee_mode.h"
#include "employees/finders.h"
#include "employees/pay_items.h"
#include "forms/report_output.h"
#include "forms/row_buffer.h"
#include "forms/working_form.h"

namespace dax::employees {

class EmployeeForm : public forms::WorkingForm {
public:
    static constexpr const char* k_form = "utkr";
    // The pages, 0-based as the view counts them.
    enum Page {
        Alap,
        Lakcim,
        Feor,
        Kedvezmenyek,
        Vegzettsegek,
        Nyugdijpenztar,
        AdoTb,
        Szerzodes,
        HaviJarandosagok,
        k_pages
    };

    explicit EmployeeForm(const forms::AppContext& app);

    // How the search button runs the employee finder (the program's runs it as a modal dialog).
    void set_finder(std::function<void(EmployeeFinder&, platform::prompt::Ui&)> run) {
        finder_ = std::move(run);
    }
    // The step after a new employee is stored (the holiday account), given the stored key.
    void set_after_new(
        std::function<void(platform::store::Database&, const std::string&, platform::prompt::Ui&)>
            step) {
        after_new_ = std::move(step);
    }

    // Where the contract-expiry list goes (the program's report dialog, a test's script).
    void set_report_host(std::unique_ptr<forms::LstHost> host) { host_ = std::move(host); }
    void set_reports_dir(std::filesystem::path dir) { reports_dir_ = std::move(dir); }

    forms::Form layout() const override;
    forms::Value value(const std::string& box) const override;
    bool edit(const std::string& box, const forms::Value& v, platform::prompt::Ui& ui) override;
    forms::BoxState state(const std::string& box) const override;
    std::vector<forms::Choice> choices(const std::string& box) const override;

    int grid_rows(const std::string& grid) const override;
    // The employee list: the current employee red and bold, leavers teal, employees calculated
    // in the working month on pale yellow.
    forms::CellStyle grid_style(const std::string& grid, int row,
                                const std::string& column) const override;
    forms::Value grid_value(const std::string& grid, int row,
                            const std::string& column) const override;
    // A right click on the modify button offers the e-mail import ("emailbe").
    std::vector<forms::MenuEntry> context_menu(const std::string& name) const override;
    void context_menu_chosen(const std::string& name, const std::string& entry,
                             platform::prompt::Ui& ui) override;
    int grid_current(const std::string& grid) const override;
    void grid_select(const std::string& grid, int row, platform::prompt::Ui& ui) override;
    bool grid_edit(const std::string& grid, int row, const std::string& column,
                   const forms::Value& v, platform::prompt::Ui& ui) override;

    int current_page() const override { return page_; }
    // A locked form, a pay entry or an open number box keeps the page shown.
    bool page_enabled(int page) const override {
        return page == page_ ||
               !(entry_.locked || entry_.pay_entry || entry_.mode == EmployeeMode::NumberBox);
    }
    void page_changed(int page, platform::prompt::Ui& ui) override;
    void press(const std::string& button, platform::prompt::Ui& ui) override;

    EmployeeMode mode() const { return entry_.mode; }
    // " " browsing, "B" entering, "M" modifying, "T" a deletion waiting for OK.
    char mtr() const { return mtr_letter(entry_.mode); }
    // Whether the mode allows the action now: a waiting pay-item entry holds them all.
    bool can(EmployeeAction a) const { return !entry_.pay_entry && employees::can(entry_.mode, a); }
    // The key of the employee shown (15 characters); empty when the firm has none.
    const std::string& shown_key() const { return key_; }
    const std::string& autoaz() const { return entry_.autoaz; }
    const PayItems& pay_items() const { return pay_; }
    // Whether the box of a page takes input now.
    bool editable(int page) const { return entry_.editable[static_cast<std::size_t>(page)]; }
    // The contract page's list of picture files and its chosen line (-1: none).
    const std::vector<std::string>& pictures() const { return pictures_; }
    int picture() const { return picture_; }

protected:
    bool start(platform::prompt::Ui& ui) override;
    void moved(platform::prompt::Ui& ui) override;

private:
    // The table row that a page's boxes edit.
    int row_of(const std::string& table) const;
    forms::Value field(const std::string& table, const std::string& name) const;
    void put(const std::string& table, const std::string& name, forms::Value v);
    forms::RowBuffer& buf(const std::string& table) { return buffers_.at(table); }
    const forms::RowBuffer& buf(const std::string& table) const { return buffers_.at(table); }

    void reload_list();
    void show(platform::prompt::Ui* ui = nullptr);
    void browse();
    void lock();
    bool employee_shown() const;
    bool stored_employee() const;
    std::int64_t azonmx();
    std::vector<int> feor_order() const;
    std::vector<int> hrtud_rows() const;
    void cache_choices();

    bool edit_field(const std::string& table, const std::string& name, const forms::Value& v,
                    platform::prompt::Ui& ui);
    void rebuild_names();
    bool number_box(const std::string& typed, platform::prompt::Ui& ui);
    void create_employee(const std::string& key, bool automatic);

    void new_pressed(platform::prompt::Ui& ui);
    void modify_pressed();
    void delete_pressed(platform::prompt::Ui& ui);
    void delete_employee(platform::prompt::Ui& ui);
    bool ok(platform::prompt::Ui& ui);
    bool validate(platform::prompt::Ui& ui);
    void cancel();
    void find(platform::prompt::Ui& ui);
    void ensure_tstb();
    std::string full_name() const;
    bool follows_tax_id() const;

    void cut(platform::prompt::Ui& ui);
    void paste_pressed(platform::prompt::Ui& ui);
    void paste_into_new(platform::prompt::Ui& ui);

    void open_pictures(const std::string& extension, platform::prompt::Ui& ui);
    void drop_picture(platform::prompt::Ui& ui);
    void delete_picture(platform::prompt::Ui& ui);
    void refresh_foto();
    void contract(platform::prompt::Ui& ui);
    void expiry_list(platform::prompt::Ui& ui);
    void fund_step(int fund_row, bool from_end_date, platform::prompt::Ui& ui);

    void pay_new(platform::prompt::Ui& ui);
    void pay_code_chosen(int code, platform::prompt::Ui& ui);
    void pay_value(Decimal ft);
    void pay_normal();
    void pay_delete(platform::prompt::Ui& ui);

    mutable std::optional<platform::store::Cursor> fotorzs_; // the firm's employees by name
    std::vector<std::int64_t> list_;
    std::map<std::string, forms::RowBuffer> buffers_;
    std::map<std::string, int> page_of_;
    std::map<std::string, std::vector<forms::Choice>> choices_;
    std::set<std::string> code_boxes_;
    // Of each box over a code table: the code as the list shows it (trimmed) to the code as the
    // table holds it, which is what the box stores, so that keys and seeks find it.
    std::map<std::string, std::map<std::string, std::string>> table_codes_;

    std::string cazon_;
    std::string key_;
    std::int64_t aktrc_ = 0;
    // Which columns of the occupation grid take typing: none, the new row's, every one.
    enum class FeorEdit { None, NewRow, All };
    // What an entry, a change or a deletion holds until OK or cancel: browse() drops it whole.
    struct Entry {
        EmployeeMode mode = EmployeeMode::Browse;
        std::string autoaz;  // the temporary key of an automatically numbered new employee
        bool locked = false; // the other pages wait
        std::array<bool, k_pages> editable{};
        std::string number_typed;
        bool idoszer_on = false;
        bool delete_pending = false;
        FeorEdit feor_edit = FeorEdit::None;
        bool paste = false;     // the new employee is filled from the clipboard once it exists
        bool pay_entry = false; // page 9: an entry or deletion waits for OK
    } entry_;
    bool szakkep_ = true;
    Date feordat_;
    int page_ = 0;
    int feor_row_ = -1;  // buffer index of the selected occupation row
    int hrtud_row_ = -1; // buffer index of the selected education row

    std::vector<std::string> pictures_;
    int picture_ = -1;
    std::unique_ptr<forms::LstHost> host_;
    std::filesystem::path reports_dir_ = platform::report::default_reports_dir();

    PayItems pay_;
    bool pay_code_open_ = false, pay_value_open_ = false;
    int pay_code_ = 0;
    Decimal pay_ft_;
    bool pay_name_shown_ = false;
    int pay_row_ = -1;

    std::function<void(EmployeeFinder&, platform::prompt::Ui&)> finder_;
    std::function<void(platform::store::Database&, const std::string&, platform::prompt::Ui&)>
        after_new_;
};

} // namespace dax::employees
