#pragma once
// The two dialogs of the students' pay import: `iszimp1` ("Hallgató törzsadatok felvétele")
// enters a new student of the workstation's firm with the students' defaults and returns the
// new key; `iszimp2` ("Új import számfejtett/utalt adatokra") shows the rows of the import work
// table "W" + workstation + "HAV" for approval and returns how many were approved.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "forms/working_form.h"

namespace dax::service {

class StudentEntryDialog : public forms::WorkingForm {
public:
    static constexpr const char* k_form = "iszimp1";
    using Clock = std::function<Date()>;

    // `clock` gives the computer's date, whose month the student enters in. `opener`: the
    // tables of the form that opens the dialog, which it then reads and stores the student in
    // (within the opener's transaction when one is open); without it the dialog's own.
    explicit StudentEntryDialog(const forms::AppContext& app, Clock clock = Date::today,
                                platform::store::Database* opener = nullptr);

    forms::Form layout() const override;
    forms::Value value(const std::string& box) const override;
    bool edit(const std::string& box, const forms::Value& v, platform::prompt::Ui& ui) override;
    forms::BoxState state(const std::string& box) const override;
    std::vector<forms::Choice> choices(const std::string& box) const override;
    void press(const std::string& button, platform::prompt::Ui& ui) override;

    // The new student's key once stored, else empty.
    const std::string& result() const { return result_; }

    // The missing data that "Ok" lists, each name followed by a line end ("" when none).
    std::string missing() const;

private:
    void ok(platform::prompt::Ui& ui);
    void store_student();
    std::string text_of(const std::string& box) const;
    // Family name, first name and second first name, each trimmed, a blank between.
    std::string full_name() const;
    platform::store::Database& tables() const { return opener_ ? *opener_ : env(); }

    Clock clock_;
    platform::store::Database* opener_;
    std::string typed_;
    std::string key_;                            // the new student's key once started
    bool started_ = false;                       // the new rows are held until "Ok"
    std::map<std::string, forms::Value> values_; // "fotorzs.dnev", "tstb.lnev", ...
    std::string result_;
};

class ApprovalDialog : public forms::WorkingForm {
public:
    static constexpr const char* k_form = "iszimp2";
    static constexpr const char* k_grid = "hav";

    // Works on the work table `table` that its opener built (by default the workstation's
    // "HAV"), in the opener's tables when given; its thirteenth field is the approval mark
    // `valaszt`.
    ApprovalDialog(const forms::AppContext& app, std::string table = {},
                   platform::store::Database* opener = nullptr);

    forms::Form layout() const override;
    forms::Value value(const std::string&) const override { return std::string(); }
    bool edit(const std::string&, const forms::Value&, platform::prompt::Ui&) override {
        return false;
    }
    int grid_rows(const std::string& grid) const override;
    forms::Value grid_value(const std::string& grid, int row,
                            const std::string& column) const override;
    int grid_current(const std::string&) const override { return current_; }
    void grid_select(const std::string&, int row, platform::prompt::Ui&) override {
        current_ = row;
    }
    bool grid_edit(const std::string& grid, int row, const std::string& column,
                   const forms::Value& v, platform::prompt::Ui& ui) override;
    void press(const std::string& button, platform::prompt::Ui& ui) override;

    // The approved count as a 10-character right-aligned text, or empty.
    const std::string& result() const { return result_; }

protected:
    bool start(platform::prompt::Ui& ui) override;

private:
    void tick_all(bool on);
    platform::store::Database& tables() const { return opener_ ? *opener_ : env(); }

    std::string table_;
    platform::store::Database* opener_;
    std::vector<platform::store::FieldDef> fields_; // the first thirteen
    std::vector<std::int64_t> recnos_;
    std::vector<std::vector<platform::store::Value>> rows_;
    int current_ = 0;
    std::string result_;
};

} // namespace dax::service
