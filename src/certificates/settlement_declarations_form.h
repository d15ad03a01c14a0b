#pragma once
// The form `jaf` ("Jövedelemforrások,kedvezmények,járulékok"): the declarations an employee
// hands over for the employer's yearly tax assessment, one employee at a time, on seven pages:
// whether he asks for it (`tstb.forras`), the allowances and declarations of his yearly record
// (`eves`), his dependants' monthly entitlement codes (`eltart`, written at once) and the year's
// family allowance computed month by month. The `tstb` and `eves` edits are one held change
// that "Ok" stores once every page's checks pass.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "certificates/yearly_record.h"
#include "employees/dependants_list.h"
#include "forms/row_buffer.h"
#include "forms/working_form.h"

namespace dax::certificates {

inline constexpr const char* k_bad_tax_id = "Hibás adószám!";
inline constexpr const char* k_no_first_debtor = "Az elsö adós adata nincs kitöltve.";
inline constexpr const char* k_no_second_debtor = "A második adós adata nincs kitöltve.";
inline constexpr const char* k_no_third_debtor = "A harmadik adós adata nincs kitöltve.";
inline constexpr const char* k_contradiction = "Kitöltési ellentmondás.";
inline constexpr const char* k_no_assessment =
    "A dolgozónál nem jelölte be a munkáltatói adóelszámolást!";
inline constexpr const char* k_no_assessment_title = "HIBÁS JELÖLÉS?!";

// `aige`: a personal tax id that is marked ("X", "N") or passes its check digit.
bool aige(std::string_view adosz);

class SettlementDeclarationsForm : public forms::WorkingForm {
public:
    static constexpr const char* k_form = "jaf";
    enum Page { Kedvezmenyek, Eltartott, Penztar, Varandosag, Megosztas, Lakas, Osszeg };

    explicit SettlementDeclarationsForm(const forms::AppContext& app);
    void set_finder(employees::FindEmployee f) { finder_ = std::move(f); }

    // Boxes: "fotorzs.<field>" the employee, "tstb.forras", "eves.<field>" the yearly record,
    // "eltart.<field>" the current dependant, "honap01" to "honap12" the month rows.
    forms::Form layout() const override;
    forms::Value value(const std::string& box) const override;
    bool edit(const std::string& box, const forms::Value& v, platform::prompt::Ui& ui) override;
    forms::BoxState state(const std::string& box) const override;
    std::vector<forms::Choice> choices(const std::string& box) const override;
    int current_page() const override { return page_; }
    // The gate: no page but the first unless the employee asks for the employer's assessment.
    void page_changed(int page, platform::prompt::Ui& ui) override;
    // "c_modos", "c_ok", "c_megs", "mind1"; the record strip walks the dependants on their page.
    void press(const std::string& button, platform::prompt::Ui& ui) override;

    bool editing() const { return editing_; }
    const std::string& employee() const { return key_; }
    // The current dependant's row (-1: none).
    int dependant() const { return dep_; }
    int dependants() const { return static_cast<int>(deps_.size()); }
    bool amounts_shown() const { return amounts_shown_; }

protected:
    bool start(platform::prompt::Ui& ui) override;
    void moved(platform::prompt::Ui& ui) override;

private:
    void read();
    void modify();
    void ok(platform::prompt::Ui& ui);
    void cancel();
    // The checks of every page; false once one has told the user why.
    bool checks_pass(platform::prompt::Ui& ui) const;
    void brought_in(platform::prompt::Ui& ui);
    void compute(platform::prompt::Ui& ui);
    // Browse mode stores what a step computed at once; edit mode keeps it with the held change.
    bool store(platform::prompt::Ui& ui);
    void write_dependant(const std::vector<std::pair<std::string, forms::Value>>& values);
    int forras() const;
    bool leaver() const;

    employees::FirmEmployees list_;
    employees::FindEmployee finder_;
    std::string key_;
    std::optional<forms::RowBuffer> tstb_;
    std::optional<YearlyRecord> eves_;
    std::vector<std::int64_t> deps_;
    int dep_ = -1;
    std::array<std::string, 12> lines_;
    bool amounts_shown_ = false;
    bool editing_ = false;
    int page_ = Kedvezmenyek;
};

} // namespace dax::certificates
