#pragma once
// `hrog` ("Más gépen számfejtett"): the finished results of an employee's month calculated
// elsewhere, typed into the month's pay record and own tax-item record as they are, with the pay
// items outside gross pay summed into the tax items their parameters name. A month entered here
// carries no calculation time; the form modifies and deletes only such months.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "forms/row_buffer.h"
#include "forms/working_form.h"

namespace dax::payroll {

inline constexpr int k_pay_item_slots = 14;
inline constexpr const char* k_too_many_items = "Legfeljebb 14 kifizetési jogcím rögzíthető.";

// The social contribution tax allowance kinds of the "Kedvezmény" page: code (three characters)
// and name.
struct AllowanceKind {
    const char* code;
    const char* name;
};
extern const AllowanceKind k_allowance_kinds[13];

class ExternalResults : public forms::WorkingForm {
public:
    static constexpr const char* k_form = "hrog";
    using Finder = std::function<void(platform::store::Cursor& fotorzs, const std::string& cazon,
                                      platform::prompt::Ui&)>;
    enum class Mode { Browse, Entry, Modify, Delete };

    explicit ExternalResults(const forms::AppContext& app);
    ~ExternalResults() override;
    void set_finder(Finder f) { finder_ = std::move(f); }

    forms::Form layout() const override;
    forms::Value value(const std::string& box) const override;
    bool edit(const std::string& box, const forms::Value& v, platform::prompt::Ui& ui) override;
    forms::BoxState state(const std::string& box) const override;
    std::vector<forms::Choice> choices(const std::string& box) const override;
    int grid_rows(const std::string& grid) const override;
    forms::Value grid_value(const std::string& grid, int row,
                            const std::string& column) const override;
    int grid_current(const std::string& grid) const override;
    forms::CellStyle grid_style(const std::string& grid, int row,
                                const std::string& column) const override;
    void grid_select(const std::string& grid, int row, platform::prompt::Ui& ui) override;
    int current_page() const override { return page_; }
    void page_changed(int page, platform::prompt::Ui& ui) override;
    void press(const std::string& button, platform::prompt::Ui& ui) override;

    Mode mode() const { return mode_; }
    const std::string& employee() const { return employee_; }
    // The shown month's key ("" none).
    std::string shown_month() const;
    struct Item {
        int kod = 0;
        std::string megn;
        Decimal ft;
    };
    const std::vector<Item>& items() const { return items_; }

    void belep(platform::prompt::Ui& ui);
    void modify(platform::prompt::Ui& ui);
    void remove(platform::prompt::Ui& ui);
    bool ok(platform::prompt::Ui& ui);
    void cancel();

protected:
    bool start(platform::prompt::Ui& ui) override;
    void moved(platform::prompt::Ui& ui) override;

private:
    void read_employee();
    void show(int ber_row);
    void potki();
    void potbe();
    bool calculated_elsewhere(const std::string& month_key) const; // a havi row with szamtim
    bool refuse_calculated(platform::prompt::Ui& ui, const char* not_here);
    bool editing() const { return mode_ == Mode::Entry || mode_ == Mode::Modify; }
    int havi_row() const;

    std::optional<platform::store::Cursor> fotorzs_;
    std::optional<forms::RowBuffer> ber_, havi_, tkieg_;
    std::string employee_;
    int shown_ = -1; // row of ber_
    Mode mode_ = Mode::Browse;
    int page_ = 0;
    std::vector<Item> items_;
    std::string item_code_; // the code chosen in the list
    std::string kind_;      // the allowance kind chosen, three characters
    std::vector<forms::Choice> pay_items_;
    Finder finder_;
};

} // namespace dax::payroll
