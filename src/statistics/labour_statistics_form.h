#pragma once
// The two labour statistics forms: `mstat`, the statistics office's labour report by month with
// its summary over the range, and `mstkieg`, the staff statistics for the notes to the annual
// accounts as one row over the range. Both have a first page "Összesitett jelentés" with the
// month range and an analytics page "Analitika" that lists the persons behind the figures of the
// ticked items, or the figures of one person.
#include <string>
#include <vector>

#include "cards/list_form.h"
#include "employees/dependants_list.h"
#include "statistics/labour_report.h"

namespace dax::statistics {

class LabourStatisticsForm : public cards::ListForm {
public:
    LabourStatisticsForm(const forms::AppContext& app, LabourVariant variant);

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
    void press(const std::string& button, platform::prompt::Ui& ui) override;
    int current_page() const override { return page_; }
    bool page_enabled(int page) const override { return page == 0 || analytics_; }
    void page_changed(int page, platform::prompt::Ui& ui) override;

    void set_person_finder(employees::FindEmployee f) { person_finder_ = std::move(f); }

    LabourVariant variant() const { return variant_; }
    bool analytics_enabled() const { return analytics_; }
    bool drop_down_shown() const { return drop_down_; }
    // "Összesitve" (0) or "Konkrét dolgozóra" (1).
    int selection() const { return selection_; }
    const std::string& person_key() const { return person_key_; }

protected:
    void begin(platform::prompt::Ui& ui) override;
    bool build(platform::prompt::Ui& ui) override;
    Output output() const override;
    void after_build(platform::prompt::Ui& ui) override;

private:
    LabourRunSettings settings() const;
    void load_items();
    void analytics_print(platform::prompt::Ui& ui);
    void find_person(platform::prompt::Ui& ui);
    void leave_results();

    struct ItemRow {
        std::int64_t recno = 0;
        std::string kulcs, megn1, megn2;
        bool valaszt = false;
    };

    LabourVariant variant_;
    employees::FindEmployee person_finder_;
    std::vector<ItemRow> items_;
    int page_ = 0;
    bool analytics_ = false;
    bool drop_down_ = false;
    bool industry_ = true;
    int order_ = 0;     // "Dolgozók" (0: megn1) or "Bér,órák" (1: megn2)
    int selection_ = 0; // "Összesitve" or "Konkrét dolgozóra"
    std::string person_key_, person_name_;
    int run_from_ = 0, run_to_ = 0;
};

// `mstat` "Munkaügyi statisztikák".
class LabourReportForm : public LabourStatisticsForm {
public:
    static constexpr const char* k_form = "mstat";
    explicit LabourReportForm(const forms::AppContext& app)
        : LabourStatisticsForm(app, LabourVariant::Report) {}
};

// `mstkieg` "Statisztika a KIEG.melléklethez".
class AnnualNotesStatisticsForm : public LabourStatisticsForm {
public:
    static constexpr const char* k_form = "mstkieg";
    explicit AnnualNotesStatisticsForm(const forms::AppContext& app)
        : LabourStatisticsForm(app, LabourVariant::Notes) {}
};

} // namespace dax::statistics
