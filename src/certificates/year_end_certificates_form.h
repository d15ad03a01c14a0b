#pragma once
// The forms of the year-end certificates over a range of employees: `ig07` ("Igazolások
// 2017-re"), which builds in its mode "Járulék igazolás" the contribution certificates (`I3`,
// report `mu3ig`) and in "EKHO-s jövedelem" the EKHO income certificates (`I07`, report
// `ig07b`), and `ekhoig` ("EKHO-s jövedelem igazolás"), which builds the EKHO certificates and
// prints them at once with `ekhoig`.
#include <string>

#include "employees/range_form.h"

namespace dax::certificates {

inline constexpr const char* k_no_data =
    "Nincs a kiválasztott szempontok szerint értékelhető adat.";

class YearEndCertificatesForm : public employees::RangeForm {
public:
    static constexpr const char* k_form = "ig07";
    explicit YearEndCertificatesForm(const forms::AppContext& app) : RangeForm(app) {
        inform_ready_ = false;
    }

    forms::Form layout() const override;
    // Besides the range: the working month "evho" and "mod" ("JAR" or "EKHO").
    forms::Value value(const std::string& box) const override;
    bool edit(const std::string& box, const forms::Value& v, platform::prompt::Ui& ui) override;
    std::vector<forms::Choice> choices(const std::string& box) const override;

protected:
    bool start(platform::prompt::Ui& ui) override;
    void build(platform::prompt::Ui& ui) override;
    void output(platform::prompt::Ui& ui) override;

private:
    void create_tables();
    bool ekho_ = false;
};

class EkhoCertificateForm : public employees::RangeForm {
public:
    static constexpr const char* k_form = "ekhoig";
    explicit EkhoCertificateForm(const forms::AppContext& app) : RangeForm(app) {}

    forms::Form layout() const override;

protected:
    bool start(platform::prompt::Ui& ui) override;
    // "Inform.": builds the certificates and prints them.
    void output(platform::prompt::Ui& ui) override;
};

} // namespace dax::certificates
