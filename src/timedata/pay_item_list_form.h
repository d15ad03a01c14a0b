/*
 * Declares a form that joins a tick list of items with an employee range and passes both to the
 * list builder. `start` fills `items_` and opens `range_`, and the other methods count on both.
 * The grid methods read and change them by row number, and `press` then acts on the result.
 */
#pragma once
// The list of entered pay items `potlis` ("Rögzített kifizetési jogcímek listázása") with the
// benefit-in-kind check. The item ticks are this form's own, so that two workstations listing
// at once do not change each other's choice.
#include <set>
#include <string>
#include <vector>

#include "employees/employee_range.h"
#include "timedata/list_form.h"

namespace dax::timedata {

class PayItemListForm : public ListForm {
public:
    static constexpr const char* k_form = "potlis";
    // These are the page numbers that `page_changed` receives; they must match the page order in
    // `layout`.
    static constexpr int k_items_page = 0;
    static constexpr int k_employees_page = 1;

    explicit PayItemListForm(const forms::AppContext& app);
    void set_finder(employees::FindEmployee f) { finder_ = std::move(f); }

    forms::Form layout() const override;
    forms::Value value(const std::string& box) const override;
    bool edit(const std::string& box, const forms::Value& v, platform::prompt::Ui& ui) override;
    forms::BoxState state(const std::string& box) const override;
    std::vector<forms::Choice> choices(const std::string& box) const override;
    int grid_rows(const std::string& grid) const override;
    forms::Value grid_value(const std::string& grid, int row,
                            const std::string& column) const override;
    forms::CellStyle grid_style(const std::string& grid, int row,
                                const std::string& column) const override;
    int grid_current(const std::string& grid) const override;
    void grid_select(const std::string& grid, int row, platform::prompt::Ui& ui) override;
    bool grid_edit(const std::string& grid, int row, const std::string& column,
                   const forms::Value& v, platform::prompt::Ui& ui) override;
    void page_changed(int page, platform::prompt::Ui& ui) override;
    void press(const std::string& button, platform::prompt::Ui& ui) override;

    const std::set<int>& ticked() const { return ticked_; }
    const employees::EmployeeRange& range() const { return range_; }

protected:
    bool start(platform::prompt::Ui& ui) override;

private:
    struct Item {
        int kod;
        std::string megn;
    };
    void inform(platform::prompt::Ui& ui);
    void check_eho10(platform::prompt::Ui& ui);

    employees::EmployeeRange range_;
    employees::FindEmployee finder_;
    std::vector<Item> items_;
    // Holds item codes, not row numbers of `items_`.
    std::set<int> ticked_;
    // A row of `items_`; it is also 0 when the list is empty.
    int item_cur_ = 0;
    int page_ = k_items_page;
    // "1" sorts by `kod`, "2" by `gyhely`, "3" by `abc`; `edit` lets no other value in.
    std::string order_ = "1";
    // True from the search button until a code is entered; the box `keres` is visible only
    // meanwhile.
    bool searching_ = false;
};

} // namespace dax::timedata
