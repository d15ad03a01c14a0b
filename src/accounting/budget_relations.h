#pragma once
// The budget-relations summary `hbe` ("Költségvetési kapcsolat"): what the firm's payroll owes
// the state budget from January to a chosen end month, on 31 fixed rows by tax kind, from the
// pay records, the casual workers' work periods and, on request, the company taxes; each row's
// end-month amount, month columns and year total in forints and, by the thousand-forint carry
// rounding, in thousands. Written to the work tables `W<ws>HS` (the summary), `W<ws>HB` (the
// end-month list, with the records behind each amount when asked), `W<ws>W1` (the links),
// `W<ws>HDA` (the names met) and `W<ws>MGJ` (the end month's detail lines).
#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/date.h"
#include "core/decimal.h"
#include "forms/report_output.h"
#include "forms/table_copy.h"
#include "forms/working_form.h"
#include "platform/store/database.h"

namespace dax::accounting {

struct BudgetRow {
    const char* sor;  // row code
    const char* megn; // caption
    const char* anem; // tax kind
    const char* sum1; // the total row it is also added into; "" for none
};
// The 31 rows in row-code order.
extern const std::array<BudgetRow, 31> k_budget_rows;

struct BudgetRequest {
    std::string workstation, cazon;
    std::string year; // "2017"
    int start_month = 1, end_month = 0;
    bool analytics = false;    // "Analitikával"
    bool company_taxes = true; // "Céges adókkal"
    Date today;                // the working date
    std::function<void(long done, long total)> progress;
};

// One summary row as the run leaves it.
struct BudgetLine {
    Decimal ft;                    // end-month amount
    std::array<Decimal, 12> month; // forints
    Decimal fts;
    std::array<Decimal, 12> emonth; // thousand forints
    Decimal efts;
};

// Builds the five work tables anew in one transaction; the summary rows in the order of
// k_budget_rows.
std::vector<BudgetLine> build_budget_relations(platform::store::Database& db,
                                               const BudgetRequest& request);

// The carry rounding of the summary: the year figures by tax kind (the total rows "0001" and
// "0007" apart: each takes the thousands of its own total), the monthly pass to the end month,
// then the push-back. Exposed for its tests.
void round_budget_lines(std::vector<BudgetLine>& lines, int end_month);

// Creates the five work tables empty, as the form does when it opens.
void create_budget_tables(platform::store::Database& db, const std::string& workstation);

class BudgetRelationsForm : public forms::WorkingForm {
public:
    static constexpr const char* k_form = "hbe";
    using CopyDialog = std::function<void(platform::store::Database& env, forms::TableCopyRequest,
                                          platform::prompt::Ui&)>;

    explicit BudgetRelationsForm(const forms::AppContext& app);
    void set_report_host(std::unique_ptr<forms::LstHost> host) { host_ = std::move(host); }
    void set_reports_dir(std::filesystem::path dir) { reports_dir_ = std::move(dir); }
    void set_copy_dialog(CopyDialog d) { copy_dialog_ = std::move(d); }

    forms::Form layout() const override;
    forms::Value value(const std::string& box) const override;
    bool edit(const std::string& box, const forms::Value& v, platform::prompt::Ui& ui) override;
    forms::BoxState state(const std::string& box) const override;
    std::vector<forms::Choice> choices(const std::string& box) const override;
    void press(const std::string& button, platform::prompt::Ui& ui) override;

    // The run button: false after "Hibás választás." when the end month cannot be run.
    bool run(platform::prompt::Ui& ui);
    // The list button and the spreadsheet button.
    void list(platform::prompt::Ui& ui);
    void spreadsheet(platform::prompt::Ui& ui);

    int start_month() const { return start_; }
    int last_month() const { return last_; }
    int end_month() const { return end_; }
    bool lists_shown() const { return shown_; }

protected:
    bool start(platform::prompt::Ui& ui) override;

private:
    int start_ = 1, last_ = 0, end_ = 0;
    bool analytics_ = false, company_taxes_ = true, shown_ = false;
    std::string list_ = "hbe";
    std::string status_;
    std::unique_ptr<forms::LstHost> host_;
    std::filesystem::path reports_dir_ = platform::report::default_reports_dir();
    CopyDialog copy_dialog_;
};

} // namespace dax::accounting
