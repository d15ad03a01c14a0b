#pragma once
// The absence entry form `tavr` ("Távollétek rögzitése"): the absences of the firm's employees
// for the months of the year that have no pay record yet, counted by the date picker, checked
// against the leave limits and each other, held back and stored together by "Ok".
#include <optional>
#include <string>
#include <vector>

#include "core/decimal.h"
#include "employees/dependants_list.h"
#include "forms/row_buffer.h"
#include "forms/working_form.h"

namespace dax::timedata {

class AbsenceEntryForm : public forms::WorkingForm {
public:
    static constexpr const char* k_form = "tavr";
    enum class Mode { Browse, New, Modify, Delete };

    explicit AbsenceEntryForm(const forms::AppContext& app);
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

    // A date chosen with the date picker in the "Tól" or "Ig" cell of an absence row; after
    // "Ig" the row's days and hours are counted. False when the row is not under work.
    bool date_picked(int row, const std::string& column, Date d, platform::prompt::Ui& ui);

    Mode mode() const { return mode_; }
    const std::string& employee() const { return key_; }
    const forms::RowBuffer& rows() const { return *buffer_; }
    // The row under work (index into rows()), -1 for none.
    int work_row() const;
    bool code_list_visible() const { return codes_visible_; }

protected:
    bool start(platform::prompt::Ui& ui) override;

private:
    struct Code {
        std::string kod, megn;
    };
    void make_current(platform::prompt::Ui& ui);
    void browse();
    bool row_calculated(int i) const;
    bool refuse_calculated_row(int i, platform::prompt::Ui& ui) const;
    void ok(platform::prompt::Ui& ui);
    bool consistent(platform::prompt::Ui& ui) const;
    bool store(platform::prompt::Ui& ui);
    void count(int i, platform::prompt::Ui& ui);
    bool editing() const { return mode_ == Mode::New || mode_ == Mode::Modify; }

    employees::FirmEmployees list_;
    employees::FindEmployee finder_;
    std::optional<forms::RowBuffer> buffer_;
    std::vector<Code> codes_;
    std::string key_;
    Decimal hetiido_;
    std::string unnep_;
    Mode mode_ = Mode::Browse;
    std::int64_t work_id_ = 0; // the row under work's id, 0 for none
    int cur_ = -1;
    bool codes_visible_ = false;
};

} // namespace dax::timedata
