#pragma once
// The quarterly average wages `atlsz` ("Dolgozók bérátlagai"): for each employee of the firm the
// average wage of the quarter before the working month, without the personal base wage, kept
// with the three quarters before it and their mean in the employee's averages row of `atlag`;
// edited or cleared by hand and listed as report `atlsz`.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/date.h"
#include "core/decimal.h"
#include "platform/store/earlier_year.h"
#include "timedata/employee_grid_form.h"
#include "timedata/firm_employees.h"

namespace dax::timedata {

struct Quarter {
    int year = 0;
    int q = 0; // 1 .. 4
};

// The quarter that ended before working month 1, 4, 7 or 10 of `year`; nullopt for other months.
std::optional<Quarter> quarter_before(int year, int month);
// "natlag1" .. "natlag4".
std::string quarter_field(int q);

// The average of one employee over the quarter from a year's pay records, pre-entered pay items,
// pay-item parameters and pay-item codes (cursors of this year or of an earlier one).
template <class C>
Decimal quarter_average(C& ber, C& potlek, C& matrix, C& berkod, const std::string& azon,
                        Quarter q);

// The mean of the averages row after a computation of quarter `computed` (the one before the
// working month of `reference`): an employee who entered less than 365 days before `reference`
// takes the mean of the quarters passed since the entry, from the entry's quarter to the one
// computed (0 when the entry lies after it); anyone else the mean of the four. Rounded to 2
// decimals.
Decimal four_quarter_mean(const std::array<Decimal, 4>& natlag, Date belep, Date reference,
                          int computed);
// The mean after a quarter field was edited: a recent entrant takes the field of the quarter
// before the working month's quarter, anyone else the mean of the four.
Decimal edited_mean(const std::array<Decimal, 4>& natlag, Date belep, Date reference);

// One employee to compute, from the employee records of the year read.
struct QuarterEmployee {
    std::string azon;
    std::string name;
    Date belep;
};

// Computes and stores the quarter for each employee, each averages row stored at once; the
// number of rows stored.
template <class C>
int compute_quarter(platform::store::Database& db, C& ber, C& potlek, C& matrix, C& berkod,
                    const std::vector<QuarterEmployee>& employees, Quarter q, Date reference,
                    platform::prompt::Ui& ui);

class QuarterlyAveragesForm : public EmployeeGridForm {
public:
    static constexpr const char* k_form = "atlsz";

    explicit QuarterlyAveragesForm(const forms::AppContext& app);
    ~QuarterlyAveragesForm() override;

    forms::Form layout() const override;
    forms::Value value(const std::string& box) const override;
    bool edit(const std::string& box, const forms::Value& v, platform::prompt::Ui& ui) override;
    forms::BoxState state(const std::string& box) const override;
    void press(const std::string& button, platform::prompt::Ui& ui) override;

    void compute(platform::prompt::Ui& ui);
    void modify();
    void clear();
    void ok(platform::prompt::Ui& ui);
    void cancel();
    void inform(platform::prompt::Ui& ui);

    bool editing() const { return editing_; }
    std::string list_table() const;

protected:
    bool start(platform::prompt::Ui& ui) override;

private:
    void read_row() override;
    bool locked() const override { return editing_; }
    Date reference() const;

    bool editing_ = false;
    bool listed_ = false;
    std::array<Decimal, 4> natlag_{};
    Decimal negyatl_;
    std::string progress_;
    std::optional<platform::store::EarlierYear> previous_;
};

} // namespace dax::timedata
