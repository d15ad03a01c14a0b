#pragma once
// The holiday summary `k4l` and the holiday scheduling list `k4te` ("Szabadság lista"): the
// firm's holiday accounts of the working year with the days taken month by month, grouped by
// employment kind, cost place, paying or collection place or not at all, into the work tables
// W<xw>K4L and W<xw>k4te, printed and copied to a spreadsheet.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "forms/report_output.h"
#include "forms/table_copy.h"
#include "forms/working_form.h"

namespace dax::timedata {

inline constexpr const char* k_summary_codes = "%15%20%21%23%30%40%46%47%71%72%83%93";
inline constexpr const char* k_scheduling_codes = "%15%20%21%23%30%40%47%71%72%83%93";

// The scheduling of one account's remaining days, for an entrant of the working year.
struct Scheduling {
    Decimal age_part; // csa, csk and km
    Decimal am, marc;
};
// xnap = 31 December of the working year − the entry date (the entry day not counted); the age
// part = `koszab` / 365 × xnap rounded; an entrant from 26 September on takes at most one day of
// the basic part in the year and the rest until 31 March.
Scheduling schedule_entrant(Date belep, Date year_end, Decimal koszab, Decimal megvan);

class HolidayListForm : public forms::WorkingForm {
public:
    static constexpr const char* k_form = "k4l";
    using CopyDialog = std::function<void(platform::store::Database& env, forms::TableCopyRequest,
                                          platform::prompt::Ui&)>;

    enum class Kind { Summary, Scheduling };
    enum class Grouping { None, EmploymentKind, CostPlace, PayingPlace, CollectionPlace };

    explicit HolidayListForm(const forms::AppContext& app, Kind kind = Kind::Summary)
        : WorkingForm(app), kind_(kind) {}
    void set_report_host(std::unique_ptr<forms::LstHost> host) { host_ = std::move(host); }
    void set_reports_dir(std::filesystem::path dir) { reports_dir_ = std::move(dir); }
    void set_copy_dialog(CopyDialog d) { copy_dialog_ = std::move(d); }

    forms::Form layout() const override;
    forms::Value value(const std::string& box) const override;
    bool edit(const std::string& box, const forms::Value& v, platform::prompt::Ui& ui) override;
    forms::BoxState state(const std::string& box) const override;
    std::vector<forms::Choice> choices(const std::string& box) const override;
    int grid_rows(const std::string& grid) const override;
    forms::Value grid_value(const std::string& grid, int row,
                            const std::string& column) const override;
    bool grid_edit(const std::string& grid, int row, const std::string& column,
                   const forms::Value& v, platform::prompt::Ui& ui) override;
    // "osszes" ticks every row of the shown grid, "c_megs" unticks them, "c_info" makes and
    // prints the list, "exbe" copies it.
    void press(const std::string& button, platform::prompt::Ui& ui) override;

    void set_grouping(Grouping g) { grouping_ = g; }
    // Ticks the row of `kod` in the grid of the grouping.
    void tick(Grouping g, const std::string& kod, bool on = true);
    // Builds the work table; returns its rows.
    long build(platform::prompt::Ui& ui);
    void inform(platform::prompt::Ui& ui);
    std::string table_name() const;

protected:
    bool start(platform::prompt::Ui& ui) override;

private:
    struct Choice {
        std::string kod, megn;
        bool jel = false;
    };
    std::vector<Choice>* shown();
    const std::vector<Choice>* shown() const;
    std::vector<Choice>& grid_of(Grouping g);

    Kind kind_;
    Grouping grouping_ = Grouping::None;
    std::vector<Choice> cost_places_, kinds_, paying_places_, collection_places_;
    std::unique_ptr<forms::LstHost> host_;
    std::filesystem::path reports_dir_ = platform::report::default_reports_dir();
    CopyDialog copy_dialog_;
    bool listed_ = false;
    std::string running_key_;
};

// The scheduling list: the same screen under the summary's right.
class HolidaySchedulingForm : public HolidayListForm {
public:
    static constexpr const char* k_form = "k4te";
    explicit HolidaySchedulingForm(const forms::AppContext& app)
        : HolidayListForm(app, Kind::Scheduling) {}
};

} // namespace dax::timedata
