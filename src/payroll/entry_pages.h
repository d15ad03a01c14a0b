#pragma once
// The month pages of the entry form `rog`: each page declares its controls and handles what the
// clerk does on it, over the buffers and the employee of the form it belongs to. The form hands
// every event to the page that owns the control.
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "forms/form.h"
#include "payroll/entry_form.h"

namespace dax::payroll {

class MonthPage {
public:
    explicit MonthPage(EntryForm& form) : f_(form) {}
    virtual ~MonthPage() = default;
    MonthPage(const MonthPage&) = delete;
    MonthPage& operator=(const MonthPage&) = delete;

    // Needs no open table.
    virtual forms::Page layout() const = 0;
    // The boxes, grids and buttons of the page.
    bool owns(const std::string& name) const;

    virtual forms::Value value(const std::string&) const { return std::string(); }
    virtual bool edit(const std::string&, const forms::Value&, platform::prompt::Ui&) {
        return false;
    }
    // Adds the page's own rules to what the form decided.
    virtual void state(const std::string&, forms::BoxState&) const {}
    virtual std::vector<forms::Choice> choices(const std::string&) const { return {}; }

    virtual int grid_rows(const std::string&) const { return 0; }
    virtual forms::Value grid_value(const std::string&, int, const std::string&) const {
        return std::string();
    }
    virtual int grid_current(const std::string&) const { return -1; }
    virtual forms::CellStyle grid_style(const std::string&, int, const std::string&) const {
        return {};
    }
    virtual void grid_select(const std::string&, int, platform::prompt::Ui&) {}
    virtual void grid_entered(const std::string&, int, const std::string&, platform::prompt::Ui&) {}
    virtual bool grid_edit(const std::string&, int, const std::string&, const forms::Value&,
                           platform::prompt::Ui&) {
        return false;
    }
    // A button of the page; the form's new and delete buttons come through enter() and remove().
    virtual void press(const std::string&, platform::prompt::Ui&) {}

    // The page came to the front (after the form's own checks of the month).
    virtual void opened(platform::prompt::Ui&) {}
    // The new button "Belép" on this page, once the month has its pay record.
    virtual void enter(platform::prompt::Ui&) {}
    // The delete button "Töröl" on this page.
    virtual void remove(platform::prompt::Ui&) {}
    // Another employee's month was read, or the form went back to browsing.
    virtual void reset() {}

protected:
    EntryForm& f_;

private:
    mutable std::optional<std::set<std::string>> names_;
};

std::unique_ptr<MonthPage> make_basic_page(EntryForm& f);
std::unique_ptr<MonthPage> make_absence_page(EntryForm& f);
std::unique_ptr<MonthPage> make_items_page(EntryForm& f);
std::unique_ptr<MonthPage> make_deductions_page(EntryForm& f);

} // namespace dax::payroll
