#pragma once
// The modal dialog "Egyéni főkönyvi EXPORT feladatok" of the posting form: the individual
// posting layouts (Libra text, other spreadsheet, SAP, TRAVO) run over the posting work table,
// their error list and account summary printed, their rows shown for editing and copied out.
#include <functional>
#include <string>

#include "accounting/individual_exports.h"
#include "forms/form.h"
#include "forms/report_output.h"
#include "forms/table_copy.h"

namespace dax::accounting {

class IndividualExportsForm : public forms::FormModel {
public:
    static constexpr const char* k_form = "fld1";
    enum Option { Libra = 1, Other = 2, Sap = 3, Travo = 4 };

    using CopyDialog = std::function<void(platform::store::Database& env, forms::TableCopyRequest,
                                          platform::prompt::Ui&)>;

    // `client`: the firm that always takes the TRAVO layout.
    IndividualExportsForm(platform::store::Database& env, IndividualContext ctx, bool client,
                          forms::ReportContext reports, CopyDialog copy);

    forms::Form layout() const override;
    bool open(platform::prompt::Ui& ui) override;
    forms::Value value(const std::string& box) const override;
    bool edit(const std::string& box, const forms::Value& v, platform::prompt::Ui& ui) override;
    std::vector<forms::Choice> choices(const std::string& box) const override;
    forms::BoxState state(const std::string& box) const override;
    void press(const std::string& button, platform::prompt::Ui& ui) override;

    int option() const { return option_; }
    const LayoutResult& last() const { return last_; }

private:
    void run(platform::prompt::Ui& ui);
    void print(const std::string& table, const std::string& report, platform::prompt::Ui& ui);
    void copy(const std::string& table, const std::string& kind, platform::prompt::Ui& ui);
    std::string work(const std::string& code) const;

    platform::store::Database& env_;
    IndividualContext ctx_;
    bool client_;
    forms::ReportContext reports_;
    CopyDialog copy_;
    int option_ = Libra;
    LayoutResult last_;
    bool errors_ = false, summary_ = false, detail_ = false, summary_copy_ = false, text_ = false;
};

} // namespace dax::accounting
