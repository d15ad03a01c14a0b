#pragma once
// The form `ertesit` ("Dolgozó értesitése"): a written notice of the base wage to each employee of
// the range in the insurance relation "20", or only to those whose base wage took effect on the
// wage-change date given; the work table `ERT` printed with the report `ertesit1`.
#include <cstdint>
#include <string>
#include <vector>

#include "core/date.h"
#include "employees/range_form.h"

namespace dax::certificates {

// Builds `ERT` under `name` (created anew, tag `rmez`) over the employees `recnos`: notice date
// `datum`, wage-change date `change` (empty: every qualifying employee). Returns the rows.
int build_pay_rise_notices(platform::store::Database& db, const std::string& name,
                           const std::string& cazon, const std::vector<std::int64_t>& recnos,
                           Date datum, Date change,
                           const std::function<void(const std::string&, long, long)>& progress);

class PayRiseNoticeForm : public employees::RangeForm {
public:
    static constexpr const char* k_form = "ertesit";
    explicit PayRiseNoticeForm(const forms::AppContext& app) : RangeForm(app) {}

    forms::Form layout() const override;
    // Besides the range: the wage-change date "bmdat".
    forms::Value value(const std::string& box) const override;
    bool edit(const std::string& box, const forms::Value& v, platform::prompt::Ui& ui) override;

protected:
    bool start(platform::prompt::Ui& ui) override;
    std::string range_message() const override { return "Hibás választás(dolgozó)."; }
    // "Inform.": builds the notices and prints them.
    void output(platform::prompt::Ui& ui) override;

private:
    Date change_;
};

} // namespace dax::certificates
