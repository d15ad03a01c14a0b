#pragma once
// The form `ige07` ("Egyházi személyek járulék igazolása"): the year's contribution certificate
// of church persons, one row per tax number of the range in the work table "W" + id + "M3I",
// every employee of the firm with that tax number merged into it, with the contributions due on
// the supplementary bases of the pay records (`ber.t_tbal`, `ber.t_tb3al`); printed with
// `m3ige`.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "certificates/year_end_certificates.h"
#include "employees/range_form.h"

namespace dax::certificates {

// `jargyf1`: the contribution of kind `kind` ("NY8FT", "NY2FT", "NY6FT", "TB3FT", "TB2FT",
// "VALLJ", in any case; else 0) on the supplementary bases of the pay month `ber`; "TB2FT" reads
// the month's settings `tkieg` (nullptr: none, 0).
Decimal jargyf1(std::string_view kind, const platform::store::Cursor& ber,
                const platform::store::Cursor* tkieg);

// The work table `M3I`, tags `adosz` and `rmez`.
platform::store::TableDef church_certificate_table(std::string name);

// Builds `M3I` under `name` over the employees `recnos` (in the range's order); returns its rows.
int build_church_certificates(platform::store::Database& db, const std::string& name,
                              const std::string& cazon, const std::vector<std::int64_t>& recnos,
                              Date datum, const RunProgress& progress);

class ChurchCertificateForm : public employees::RangeForm {
public:
    static constexpr const char* k_form = "ige07";
    explicit ChurchCertificateForm(const forms::AppContext& app) : RangeForm(app) {
        inform_ready_ = false;
    }

    forms::Form layout() const override;
    // Besides the range: the working month "evho".
    forms::Value value(const std::string& box) const override;

protected:
    bool start(platform::prompt::Ui& ui) override;
    bool place_orders() const override { return true; }
    void build(platform::prompt::Ui& ui) override;
    void output(platform::prompt::Ui& ui) override;

private:
    std::string work_table() const;
};

} // namespace dax::certificates
