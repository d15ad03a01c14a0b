#pragma once
// The form `m30` ("17M30 Igazolás a 2017. évi személyi jövedelemadó bevalláshoz"): for a range
// of the firm's employees, one employer's certificate per tax number, every record of the firm
// with that number summed into it (rows of previous employers and the year-end correction
// included), laid out into the work table "W" + id + "M30" and printed with `m30` or, in
// envelopes, `m30b`.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/date.h"
#include "employees/range_form.h"
#include "platform/store/database.h"

namespace dax::certificates {

// The 17M30 run over the employees `recnos` (record numbers of `fotorzs`, in the range's order):
// the certificates go into a new work table `name`, each person once, on the first of his
// records that the walk meets; a person's other records, inside the range or not, count into
// his sums. An employee without a tax number is a person of his own. `by_key`: the
// certificates follow each other in key order. Returns the certificates laid out.
int build_tax_returns(platform::store::Database& db, const std::string& name,
                      const std::string& cazon, const std::vector<std::int64_t>& recnos,
                      bool by_key, Date datum,
                      const std::function<void(const std::string&, long, long)>& progress);

class TaxReturnCertificateForm : public employees::RangeForm {
public:
    static constexpr const char* k_form = "m30";
    explicit TaxReturnCertificateForm(const forms::AppContext& app) : RangeForm(app) {
        inform_ready_ = false;
    }

    forms::Form layout() const override;
    // Besides the range: "kimenet" ("Normál" or "Boritékos").
    forms::Value value(const std::string& box) const override;
    bool edit(const std::string& box, const forms::Value& v, platform::prompt::Ui& ui) override;
    std::vector<forms::Choice> choices(const std::string& box) const override;
    // "Inform." and the output choice wait for a finished run.
    forms::BoxState state(const std::string& name) const override;

protected:
    // "Ok": the run.
    void build(platform::prompt::Ui& ui) override;
    // "Inform.": prints the certificates of the last run.
    void output(platform::prompt::Ui& ui) override;

private:
    std::string work_table() const;

    bool envelope_ = false;
};

} // namespace dax::certificates
