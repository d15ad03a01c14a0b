#pragma once
// The certificates' tools that no menu opens, reached by their names: the bench form `test` that
// shows the reference period of the jobseeker certificate for a leaving date, and `taprl1`, which
// makes the sick-pay data sheet of a chosen card.
#include <cstdint>
#include <string>
#include <vector>

#include "forms/working_form.h"

namespace dax::certificates {

class ReferencePeriodForm : public forms::WorkingForm {
public:
    static constexpr const char* k_form = "test";

    explicit ReferencePeriodForm(const forms::AppContext& app);

    forms::Form layout() const override;
    forms::Value value(const std::string& box) const override;
    bool edit(const std::string& box, const forms::Value& v, platform::prompt::Ui& ui) override;
    // Both dates are picked from the calendar whatever the workstation's switch says.
    forms::DatePicking date_picking() const override;
    // "torol" clears both dates, "szamol" shows the period of the leaving date.
    void press(const std::string& button, platform::prompt::Ui& ui) override;

private:
    Date belep_, kilep_;
    std::string tol_, ig_;
};

class SickPaySheetForm : public forms::WorkingForm {
public:
    static constexpr const char* k_form = "taprl1";

    explicit SickPaySheetForm(const forms::AppContext& app);

    forms::Form layout() const override;
    forms::Value value(const std::string& box) const override;
    bool edit(const std::string&, const forms::Value&, platform::prompt::Ui&) override {
        return false;
    }
    int grid_rows(const std::string& grid) const override;
    forms::Value grid_value(const std::string& grid, int row,
                            const std::string& column) const override;
    int grid_current(const std::string& grid) const override;
    void grid_select(const std::string& grid, int row, platform::prompt::Ui& ui) override;
    // "c_ok" makes the sheet of the chosen card.
    void press(const std::string& button, platform::prompt::Ui& ui) override;

protected:
    bool start(platform::prompt::Ui& ui) override;

private:
    void build(platform::prompt::Ui& ui);

    std::vector<std::int64_t> cards_; // record numbers of `tapkar`
    int chosen_ = -1;
};

} // namespace dax::certificates
