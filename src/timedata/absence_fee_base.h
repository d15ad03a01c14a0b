#pragma once
// The absence-fee base data of employees paid by performance: `tvgy` gathers from the pay
// records of this and the previous year the overtime, performance-wage and shift figures of each
// employee into the averages row of `atlag`, lets them be edited and lists them as report
// `tvgy`; `tvdij` is the bare form of the same data, with its month bounds only.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/date.h"
#include "core/decimal.h"
#include "platform/store/earlier_year.h"
#include "timedata/employee_grid_form.h"
#include "timedata/firm_employees.h"
#include "timedata/month_spinner.h"

namespace dax::timedata {

// The eight fields of the averages row the form shows, in the order of the form.
inline constexpr const char* k_fee_fields[] = {"tvtuo", "tvtuosz", "tvmupsz", "tvdb",
                                               "tvora", "tv01",    "tvtt",    "rbsz"};

// The supplement per cent by the overtime count: 0 up to 50, 3 up to 100, 5 above.
Decimal overtime_supplement(Decimal tvtuo);
// The shift supplement per cent by the number of shifts: "2" 7.5, "3" 15, "F" 20, else 0.
Decimal shift_supplement(std::string_view muszaksz);

// The gathered figures of one employee and year.
struct FeeFigures {
    Decimal tvtuo, tvtuosz, tvmupsz, tvdb, tvora, tv01, tvtt;
    bool empty() const;
};

// The figures of employee `azon` over the pay records of `year` (cursors `ber`, `potlek` and
// `tstb` of that year), with the item flags of this year's `matrix` and contract wage `besber1`.
template <class C>
FeeFigures gather_fee_figures(C& ber, C& potlek, C& tstb, platform::store::Cursor& matrix,
                              const std::string& azon, int year, Decimal besber1);

enum class FeeKind { CurrentAdd = 1, CurrentFull, PreviousFull, PreviousAndCurrentFull };

class AbsenceFeeBaseForm : public EmployeeGridForm {
public:
    static constexpr const char* k_form = "tvgy";
    static constexpr const char* k_no_folder = "??????";
    enum class Mode { Idle, Gathering, Modifying };

    explicit AbsenceFeeBaseForm(const forms::AppContext& app);
    ~AbsenceFeeBaseForm() override;

    forms::Form layout() const override;
    forms::Value value(const std::string& box) const override;
    bool edit(const std::string& box, const forms::Value& v, platform::prompt::Ui& ui) override;
    forms::BoxState state(const std::string& box) const override;
    std::vector<forms::Choice> choices(const std::string& box) const override;
    void press(const std::string& button, platform::prompt::Ui& ui) override;

    void gather(platform::prompt::Ui& ui); // "Ok" in gathering mode
    void choose_folder(platform::prompt::Ui& ui);
    void inform(platform::prompt::Ui& ui);

    Mode mode() const { return mode_; }
    const std::string& folder() const { return folder_; }
    std::string list_table() const;

protected:
    bool start(platform::prompt::Ui& ui) override;

private:
    void read_row() override;
    bool locked() const override { return mode_ != Mode::Idle; }
    bool store_row(platform::prompt::Ui& ui);
    int previous_year() const { return today().year() - 1; }
    bool gather_one(const std::string& azon, Date belep, Decimal besber1, int& stored);

    Mode mode_ = Mode::Idle;
    FeeKind kind_ = FeeKind::CurrentAdd;
    bool all_firms_ = true;
    bool listed_ = false;
    std::string folder_ = k_no_folder;
    std::array<Decimal, 8> fields_{};
    std::string progress_;
    std::optional<platform::store::EarlierYear> previous_;
};

// `tvdij` "Távolléti dij számitásához szükséges adatok": the context and rights of a working
// form, the month bounds of the firm's pay records of the working year, an empty grid and
// "Kilép".
class AbsenceFeeDataForm : public forms::WorkingForm {
public:
    static constexpr const char* k_form = "tvdij";
    explicit AbsenceFeeDataForm(const forms::AppContext& app) : WorkingForm(app) {}
    forms::Form layout() const override;
    forms::Value value(const std::string&) const override { return std::string(); }
    bool edit(const std::string&, const forms::Value&, platform::prompt::Ui&) override {
        return false;
    }
    const MonthSpinner& months() const { return months_; }

protected:
    bool start(platform::prompt::Ui& ui) override;

private:
    MonthSpinner months_;
};

} // namespace dax::timedata
