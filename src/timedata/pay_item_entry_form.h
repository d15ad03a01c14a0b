#pragma once
// The pay-item pre-entry form `potr` ("Járandóságok rögzitése"): the pay items of the working
// month of each employee of the firm, in a working copy proposed from the previous month and
// written back by "Ok" in one transaction.
#include <cstdint>
#include <string>
#include <vector>

#include "core/date.h"
#include "core/decimal.h"
#include "employees/dependants_list.h"
#include "forms/working_form.h"

namespace dax::timedata {

// True when the employee's `szamfejt` holds "I" at the position of month `evho` ("201703").
bool month_marked_calculated(std::string_view szamfejt, std::string_view evho);

class PayItemEntryForm : public forms::WorkingForm {
public:
    static constexpr const char* k_form = "potr";

    struct CopyRow {
        int kod = 0;
        std::string megn;
        Decimal ft, ora, nap;
        Date mikor, tol, ig;
        bool jel = false;       // read from storage
        std::int64_t recno = 0; // the stored row it was read from
    };
    enum class Entry { None, Code, Value };

    explicit PayItemEntryForm(const forms::AppContext& app);
    void set_finder(employees::FindEmployee f) { finder_ = std::move(f); }

    forms::Form layout() const override;
    forms::Value value(const std::string& box) const override;
    bool edit(const std::string& box, const forms::Value& v, platform::prompt::Ui& ui) override;
    forms::BoxState state(const std::string& box) const override;
    int grid_rows(const std::string& grid) const override;
    forms::Value grid_value(const std::string& grid, int row,
                            const std::string& column) const override;
    forms::CellStyle grid_style(const std::string& grid, int row,
                                const std::string& column) const override;
    int grid_current(const std::string& grid) const override;
    void grid_select(const std::string& grid, int row, platform::prompt::Ui& ui) override;
    bool grid_edit(const std::string& grid, int row, const std::string& column,
                   const forms::Value& v, platform::prompt::Ui& ui) override;
    void press(const std::string& button, platform::prompt::Ui& ui) override;

    const std::vector<CopyRow>& copy() const { return copy_; }
    const std::string& employee() const { return key_; }
    bool calculated() const { return calculated_; }
    Entry entry() const { return entry_; }

protected:
    bool start(platform::prompt::Ui& ui) override;
    void moved(platform::prompt::Ui& ui) override;

private:
    struct Item {
        int kod;
        std::string megn;
    };
    void olvas();
    void elozobol();
    bool refuse_calculated(platform::prompt::Ui& ui) const;
    void value_left(Decimal v);
    void ok();
    void normal();
    std::string item_name(int kod) const;

    employees::FirmEmployees list_;
    employees::FindEmployee finder_;
    std::vector<Item> items_;
    std::vector<CopyRow> copy_;
    int cur_ = -1;
    std::string key_;
    bool calculated_ = false;
    Entry entry_ = Entry::None;
    int code_box_ = 0;
    int adding_ = 0; // the item being added
    Decimal value_box_;
    bool nav_enabled_ = true;
};

} // namespace dax::timedata
