#pragma once
// The labour calendar form `krb4` ("Munkaügyi naptár karbantartása"): the schedule types with their
// twelve months, the day panel of a month that follows its own schedule, new and deleted types.
// Month rows are written at once; the names of the types wait for Ok.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "forms/working_form.h"
#include "setup/calendar.h"

namespace dax::setup {

class CalendarForm : public forms::WorkingForm {
public:
    static constexpr const char* k_form = "krb4";
    enum class Mode { Browse, NewType, Deletion, Search };

    explicit CalendarForm(const forms::AppContext& app);

    forms::Form layout() const override;
    forms::Value value(const std::string& box) const override;
    bool edit(const std::string& box, const forms::Value& v, platform::prompt::Ui& ui) override;
    forms::BoxState state(const std::string& box) const override;

    int grid_rows(const std::string& grid) const override;
    forms::Value grid_value(const std::string& grid, int row,
                            const std::string& column) const override;
    int grid_current(const std::string& grid) const override;
    void grid_select(const std::string& grid, int row, platform::prompt::Ui& ui) override;
    bool grid_edit(const std::string& grid, int row, const std::string& column,
                   const forms::Value& v, platform::prompt::Ui& ui) override;

    std::vector<forms::Choice> choices(const std::string& box) const override;

    forms::PanelCell panel_cell(const std::string& panel, int cell) const override;
    void panel_caption_clicked(const std::string& panel, int cell,
                               platform::prompt::Ui& ui) override;
    void panel_box_clicked(const std::string& panel, int cell, platform::prompt::Ui& ui) override;
    bool panel_edit(const std::string& panel, int cell, const forms::Value& v,
                    platform::prompt::Ui& ui) override;

    void press(const std::string& button, platform::prompt::Ui& ui) override;

    Mode mode() const { return mode_; }
    // The type shown (trimmed; the new code while a new type is being made).
    std::string current_type() const;
    // The month row shown in the panel, 1 .. 12 (0 when the type has no rows).
    int current_month() const;
    // The panel of the current month; visible only when that month's `elter` is set.
    const DayPanel& panel() const { return panel_; }
    bool panel_visible() const;

    // A click on a day number with the day kind chosen.
    void set_day_kind(int day, DayKind kind);
    // The day-kind choice over the panel ("Munkanap" at opening).
    DayKind chosen_kind() const { return chosen_kind_; }
    // A day's hours cell was left with a value: refused (with the message) unless it is hours
    // and minutes of a working day; it becomes the last hours value.
    bool set_day_hours(int day, Decimal hm, platform::prompt::Ui& ui);
    // A click on an editable hours cell puts the last hours value into it.
    void click_hours(int day);
    // The write button: the panel into its month row, at once.
    void write_panel(platform::prompt::Ui& ui);

protected:
    bool start(platform::prompt::Ui& ui) override;
    void moved(platform::prompt::Ui& ui) override;

private:
    int year() const;
    void name_official_months();
    void load_months();
    void lay_out_panel();
    void go_type(const std::string& code);
    void go_first();
    std::string stored_megn() const;

    void code_box_left(const std::string& typed, platform::prompt::Ui& ui);
    void ok(platform::prompt::Ui& ui);
    void cancel();
    void remove(platform::prompt::Ui& ui);
    bool named_by_employees(const std::string& code) const;

    mutable std::optional<platform::store::Cursor> napfej_; // tag tipus; the navigation moves it
    mutable std::optional<platform::store::Cursor> naptar_;
    std::vector<std::int64_t> months_; // record numbers of the type's month rows, in month order
    int month_ = 0;                    // index into months_
    DayPanel panel_;
    Decimal last_hours_;
    DayKind chosen_kind_ = DayKind::Work;

    Mode mode_ = Mode::Browse;
    bool code_box_shown_ = false;
    std::string code_box_;
    std::map<std::int64_t, std::string> pending_megn_; // by napfej record
    std::string new_code_, new_megn_;
};

} // namespace dax::setup
