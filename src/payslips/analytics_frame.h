#pragma once
// What the month-range analytics share: the two month choosers "Hónap tól-ig" bounded by the
// months of the working year that hold pay records, the walk of the firm's pay records from the
// first month to the last with the records each one needs, the rows gathered in memory by key
// and written as the work table in one go, and the print and spreadsheet copy of that table.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/text.h"
#include "engine/employer_charges.h"
#include "engine/record_values.h"
#include "payslips/monthly_list.h"
#include "payslips/monthly_list_form.h"
#include "platform/store/cursor.h"
#include "platform/store/database.h"
#include "platform/store/table_def.h"
#include "platform/store/value.h"

namespace dax::payslips {

// What stays the same for every pay record of a run: the range, the firm and its lines, the
// yearly constants and the working date.
struct AnalyticsRun {
    std::string mxtol, mxig; // "201703"
    engine::RecordValues ceg, kkonst;
    FirmLines firm;
    Date today;
};

// The run's constant part for the firm `cazon`.
AnalyticsRun analytics_run(platform::store::Database& db, std::string_view cazon, std::string mxtol,
                           std::string mxig, Date today);

// One pay record of the walk with the records positioned for it; a record that is missing reads
// as blank (found() false): 0 amounts, blank names.
struct PayRecord {
    engine::RecordValues ber, fotorzs, havi, tkieg;
    std::vector<engine::InsuredAbsence> absences; // read only where koppny can apply
    // The names of the record's paying place, cost place and collection place (blank when the
    // code is not in its table).
    std::string fh_name, khely_name, gyhely_name;

    std::string azon() const; // the employee key, 15 characters
    std::string nevind() const { return fotorzs.str("nevind"); }
    // The employee name of a work-table row: trimmed title and family name together, a blank,
    // the trimmed first name, a blank, the second first name; blank for a missing employee.
    std::string name() const;
};

// The fields of the month's settings `havi` that the analytics read: a pay record's `havi`
// holds only these, and asking it for another is a program fault, never a blank value; its
// `tkieg` holds those of engine::k_tkieg_fields.
inline const std::vector<std::string_view> k_havi_fields = {"nemfiz4", "nemfiz3", "nemfiz10",
                                                            "jut25", "jut95"};

// The month rows of one table (`havi`, `tkieg`) for every pay record of a range of several
// months, read in one walk of the firm's rows instead of a seek per pay record. They stand for
// the seeks only while nothing has changed the file since they were read (FileWatch): once a
// renewed read transaction may see another workstation's commit, or this environment wrote, a
// run seeks again.
class MonthRows {
public:
    // The rows of `c` (in an order whose key begins with the 21-character month key, reading
    // its listed fields) of the firm `firm` (3 characters) from `mxtol` to `mxig`, by their key
    // without trailing blanks; of rows with one key the first in record order, as a seek finds.
    MonthRows(platform::store::Cursor& c, const std::string& firm, const std::string& mxtol,
              const std::string& mxig);
    // The row of the key as an exact seek takes it (blank when none).
    const engine::RecordValues& find(std::string_view key) const;

private:
    std::unordered_map<std::string, engine::RecordValues, core::text::ViewHash, std::equal_to<>>
        rows_;
    engine::RecordValues blank_;
};

// Whether rows read in an earlier read transaction still hold: nothing was written through the
// environment and no other connection committed since it was made.
class FileWatch {
public:
    explicit FileWatch(platform::store::Database& db);
    bool unchanged() const;

private:
    platform::store::Database& db_;
    std::int64_t others_;
    std::uint64_t generation_;
};

// Which records the walk positions besides the employee and the code names, and which fields
// of the pay record `ber` the run reads besides those the walk reads itself (the key, the place
// codes, `alkmin`): a pay record's `ber` then holds only those, and asking it for another is a
// program fault, never a blank value. No list: every field (a wide row decoded whole).
struct WalkNeeds {
    WalkNeeds(bool havi = false, bool tkieg = false, bool absences = false,
              std::vector<std::string_view> ber = {})
        : havi(havi), tkieg(tkieg), absences(absences), ber(std::move(ber)) {}
    bool havi, tkieg, absences;
    std::vector<std::string_view> ber;
};

// The lists joined in order, each field once.
std::vector<std::string_view>
field_list(std::initializer_list<std::vector<std::string_view>> lists);

// The firm's pay records whose month lies from `run.mxtol` to `run.mxig`, in the order `datum`
// (storage order within a month), each with the records of `needs`; `progress` gets each
// record's 21-character key. Returns the number of records walked.
long walk_pay_records(platform::store::Database& db, std::string_view cazon,
                      const AnalyticsRun& run, WalkNeeds needs,
                      const std::function<void(const PayRecord&)>& each,
                      const std::function<void(const std::string&, long)>& progress = {});

// The rows of a work table while a run gathers them. A row is found by its key fields as they
// stand in the table (each value blank-filled or cut to its column's width); adding to a
// numeric field rounds the sum to the field's decimals, as storing it would.
class WorkRows {
public:
    using Row = std::vector<platform::store::Value>;
    using Key = std::vector<std::pair<std::string, std::string>>; // field, value

    explicit WorkRows(platform::store::TableDef def);

    // The row of `key`; a new row gets the key's values and `created` true.
    Row& row(const Key& key, bool& created);
    // A row of its own, with the key's values.
    Row& append(const Key& key);

    void set(Row& r, std::string_view field, const platform::store::Value& v) const;
    void add(Row& r, std::string_view field, Decimal amount) const;
    Decimal num(const Row& r, std::string_view field) const;
    std::string str(const Row& r, std::string_view field) const;

    std::size_t size() const { return rows_.size(); }
    // Every row, in the order made.
    template <class F> void each(F f) {
        for (Row& r : rows_)
            f(r);
    }
    const platform::store::TableDef& def() const { return def_; }
    // Creates the work table anew and writes every row, in one transaction.
    void write(platform::store::Database& db) const;

private:
    std::size_t index(std::string_view field) const;
    std::string key_text(const Key& key) const;
    Row blank_row(const Key& key) const;
    platform::store::TableDef def_;
    std::unordered_map<std::string, std::size_t, core::text::ViewHash, std::equal_to<>> fields_;
    std::unordered_map<std::string, std::size_t> by_key_; // the rows stay in their order
    std::vector<Row> rows_;
};

// A whole run: the work table of `rows` made anew, the walk adding each pay record by
// `accumulate`, and the gathered rows written in one transaction.
using Accumulate = std::function<void(const PayRecord&, const AnalyticsRun&, WorkRows&)>;
void build_analytics(platform::store::Database& db, std::string_view cazon, const AnalyticsRun& run,
                     WalkNeeds needs, WorkRows& rows, const Accumulate& accumulate,
                     const std::function<void(const std::string&, long)>& progress = {});

// Fills the firm's lines and the range that every analytics row carries, under the names the
// tables share (`cegnev`, `tol`, `ig`, `irsz`, `varos`, `utca`, `adoig`, `torzs`).
void write_firm_lines(const WorkRows& rows, WorkRows::Row& r, const AnalyticsRun& run);

// The twelve deduction slots of a pay record: those whose code written as three characters
// begins "99" (the net-pay transfers), and all the others.
struct DeductionSplit {
    Decimal lev_99, other;
};
DeductionSplit split_deductions(const engine::RecordValues& ber);
// The fields split_deductions reads: `levkod0`..`levkod11` and `levert0`..`levert11`.
const std::vector<std::string_view>& deduction_fields();

// The grouping choice of the analytics: cost place, collection place, paying place.
enum class Grouping { CostPlace = 1, CollectionPlace = 2, PayingPlace = 3 };
// The group code of the pay record and its name by the choice.
std::pair<std::string, std::string> group_code(const PayRecord& p, Grouping g);

// The frame of the five forms: the choosers "tolho" and "igho", the progress label, "Inform."
// (`c_info`), "Excelbe" (`exbe`) and "Kilép" (`c_exit`).
class AnalyticsForm : public MonthlyListForm {
public:
    explicit AnalyticsForm(const forms::AppContext& app);

    forms::Value value(const std::string& box) const override;
    bool edit(const std::string& box, const forms::Value& v, platform::prompt::Ui& ui) override;
    forms::BoxState state(const std::string& box) const override;
    void press(const std::string& button, platform::prompt::Ui& ui) override;

    const MonthSpinner& from() const { return month_; }
    const MonthSpinner& to() const { return to_; }
    bool running() const { return running_; }

protected:
    void begin(platform::prompt::Ui& ui) override;

    // The form's own part of a run.
    virtual std::string table_code() const = 0; // "F2"
    virtual WalkNeeds needs() const = 0;
    // The empty rows of the form's work table.
    virtual WorkRows rows(const std::string& name) const = 0;
    virtual void accumulate(const PayRecord& p, const AnalyticsRun& run, WorkRows& rows) = 0;
    // The report and the order it reads the table in.
    virtual std::string report() const = 0;
    virtual std::string report_order() const = 0;

    // The frame's layout: "Hónap tól-ig" with its two choosers, the form's own boxes, the
    // progress label and the buttons.
    static forms::Form frame_layout(const char* form, const char* caption, const char* rights,
                                    const std::vector<forms::Box>& own = {});

private:
    void run(platform::prompt::Ui& ui);

    MonthSpinner to_;
    bool running_ = false;
};

// The grouping choice "Költségnemre" (1, the default), "Gyűjtőhelyre" (2) and a third, in the
// box "valaszt"; with `layouts` also the report layouts "FH,KTGN/folyamatos" (0, preselected)
// and "FH,KTGN/új lap" (1) in the box "kimenet".
class GroupedAnalyticsForm : public AnalyticsForm {
public:
    GroupedAnalyticsForm(const forms::AppContext& app, std::string third, bool layouts = false)
        : AnalyticsForm(app), third_(std::move(third)), layouts_(layouts) {}
    forms::Value value(const std::string& box) const override;
    bool edit(const std::string& box, const forms::Value& v, platform::prompt::Ui& ui) override;
    std::vector<forms::Choice> choices(const std::string& box) const override;
    int grouping() const { return grouping_; }
    int output() const { return output_; }

protected:
    // The frame's layout with the grouping choice (and the report layouts when the form has
    // them).
    forms::Form grouped_layout(const char* form, const char* caption, const char* rights) const;

private:
    std::string third_;
    bool layouts_;
    int grouping_ = 1;
    int output_ = 0;
};

} // namespace dax::payslips
