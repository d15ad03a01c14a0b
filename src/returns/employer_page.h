#pragma once
// The employer page 1708A of the monthly return (`k08a`, caption "K08A"): the firm's own taxes
// and contributions of the month, the vocational training contribution base and the de minimis
// amount in euros, computed once when the form opens and written as "m1708a.imp" in the return
// folder.
#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/decimal.h"
#include "forms/form.h"
#include "forms/working_form.h"
#include "platform/prompt/ui.h"
#include "platform/store/database.h"
#include "returns/import_file.h"

namespace dax::returns {

inline constexpr const char* k_employer_file = "m1708a.imp";

// The page record `W<ws>mk01`, kept in memory: nothing else reads it.
struct EmployerPage {
    std::map<std::string, Decimal> amounts; // egyes, bkjut, ..., mksu, szakal, szakcs, megveu
    std::string bevall, demix, kicsi, nonp;
    Decimal amount(const std::string& field) const;
};

// The spread fields with the year's months in forints and the working month's thousands.
struct SpreadRow {
    std::array<Decimal, 12> ft{};
    Decimal fts;
    std::array<Decimal, 12> eft{};
    Decimal efts;
};

struct EmployerPageRequest {
    std::string cazon, evho; // the workstation's firm and working month
    bool helyes = false;     // the run's correction tick
    std::string casual_only = " ";
    std::filesystem::path folder; // the return folder
    // The EUR rate prompt: its answer as text (" " when closed without a rate).
    std::function<std::string(platform::prompt::Ui&)> ask_rate;
};

struct EmployerPageResult {
    EmployerPage page;
    std::map<std::string, SpreadRow> spread;
    ReturnLines lines = return_lines(ReturnForm::EmployerPage);
    std::filesystem::path file; // empty: not written
};

// Steps 2 and 3: the month pass and the year-to-date spreading.
EmployerPage employer_page(platform::store::Database& db, const EmployerPageRequest& rq,
                           platform::prompt::Ui& ui,
                           std::map<std::string, SpreadRow>* spread = nullptr);
// The file's lines: the header lines and the page's fields through the map `mksora`.
ReturnLines employer_page_lines(platform::store::Database& db, const EmployerPageRequest& rq,
                                const EmployerPage& page);
// The whole: computed, written to the return folder; the path or "" when not written.
EmployerPageResult write_employer_page(platform::store::Database& db, const EmployerPageRequest& rq,
                                       platform::prompt::Ui& ui);

// The modal form that computes and writes the page on opening and waits for "Kilép".
class EmployerPageForm : public forms::WorkingForm {
public:
    static constexpr const char* k_form = "k08a";

    EmployerPageForm(const forms::AppContext& app, bool helyes, std::string casual_only);
    void set_rate_prompt(std::function<std::string(platform::prompt::Ui&)> p) {
        ask_rate_ = std::move(p);
    }
    void set_folder(std::filesystem::path f) { folder_ = std::move(f); }

    forms::Form layout() const override;
    forms::Value value(const std::string& box) const override;
    bool edit(const std::string&, const forms::Value&, platform::prompt::Ui&) override {
        return false;
    }
    const std::filesystem::path& file() const { return file_; }

protected:
    bool start(platform::prompt::Ui& ui) override;

private:
    bool helyes_;
    std::string casual_only_;
    std::function<std::string(platform::prompt::Ui&)> ask_rate_;
    std::filesystem::path folder_;
    std::filesystem::path file_;
    std::string label_;
};

} // namespace dax::returns
