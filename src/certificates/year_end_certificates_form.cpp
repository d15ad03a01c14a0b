#include "certificates/year_end_certificates_form.h"

#include "app/workstation.h"
#include "certificates/contribution_certificate.h"
#include "certificates/year_end_certificates.h"
#include "forms/values.h"
#include "platform/report/row_source.h"

namespace dax::certificates {

namespace store = platform::store;
using forms::Value;

namespace {

bool edit_date(Date& into, const Value& v) {
    if (const auto* d = std::get_if<Date>(&v)) into = *d;
    return true;
}

} // namespace

forms::Form YearEndCertificatesForm::layout() const {
    employees::RangeLayout how;
    how.buttons = {forms::Button::of("c_keres"), forms::Button::of("c_megs"),
                   forms::Button::of("c_ok"), forms::Button::of("c_info"),
                   forms::Button::of("c_exit")};
    forms::Form f = range_layout(k_form, "Igazolások 2017-re", how);
    f.pages[0]
        .add(forms::TextBox("evho", "Hónap:", 6).readonly())
        .add(forms::OptionGroup("mod", "").in_a_row())
        .add(forms::DateBox("datum", "Igazolás kiállításának dátuma:"));
    return f;
}

void YearEndCertificatesForm::create_tables() {
    const std::string& ws = app().workstation;
    env().create_work_table(ekho_certificate_table(app::work_table_name(ws, "I07")));
    env().create_work_table(
        contribution_certificate_table(app::work_table_name(ws, "I3"), I3Variant::YearEnd));
}

bool YearEndCertificatesForm::start(platform::prompt::Ui& ui) {
    RangeForm::start(ui);
    datum_ = Date::today();
    create_tables();
    return true;
}

Value YearEndCertificatesForm::value(const std::string& box) const {
    if (box == "mod") return std::string(ekho_ ? "EKHO" : "JAR");
    if (box == "evho") return evho();
    if (box == "datum") return datum_;
    return RangeForm::value(box);
}

bool YearEndCertificatesForm::edit(const std::string& box, const Value& v,
                                   platform::prompt::Ui& ui) {
    if (box == "mod") {
        ekho_ = forms::text_of(v) == "EKHO";
        return true;
    }
    if (box == "datum") return edit_date(datum_, v);
    return RangeForm::edit(box, v, ui);
}

std::vector<forms::Choice> YearEndCertificatesForm::choices(const std::string& box) const {
    if (box == "mod") return {{"JAR", "Járulék igazolás"}, {"EKHO", "EKHO-s jövedelem"}};
    return RangeForm::choices(box);
}

forms::BoxState YearEndCertificatesForm::state(const std::string& name) const {
    forms::BoxState s;
    if (name == "c_info") s.enabled = printable_;
    return s;
}

void YearEndCertificatesForm::build(platform::prompt::Ui& ui) {
    // Both work tables start empty, whether the range passes or not.
    create_tables();
    if (!range_ready(ui)) return;
    printable_ = false;
    const std::string& ws = app().workstation;
    const auto progress = [this, &ui](const std::string& s, long done, long total) {
        show_progress(ui, s, done, total);
    };
    const int rows = ekho_ ? build_ekho_certificates(env(), app::work_table_name(ws, "I07"),
                                                     cazon(), range_walk(), datum_, progress)
                           : build_year_end_contributions(env(), app::work_table_name(ws, "I3"),
                                                          cazon(), range_walk(), datum_, progress);
    if (rows == 0) {
        ui.message("KÖZLEMÉNY", k_no_data);
        return;
    }
    printable_ = true;
}

void YearEndCertificatesForm::output(platform::prompt::Ui& ui) {
    const std::string name = app::work_table_name(app().workstation, ekho_ ? "I07" : "I3");
    if (!env().has_work_table(name)) return;
    store::Cursor w = env().cursor(name);
    w.set_order("rmez");
    platform::report::CursorSource rows(w);
    print_report(ui, ekho_ ? "ig07b" : "mu3ig", rows);
}

forms::Form EkhoCertificateForm::layout() const {
    forms::Form f = range_layout(k_form, "EKHO-s jövedelem igazolás");
    f.pages[0].add(forms::DateBox("datum", "Igazolás kiállításának dátuma:"));
    return f.not_frame_closable();
}

bool EkhoCertificateForm::start(platform::prompt::Ui& ui) {
    RangeForm::start(ui);
    datum_ = Date::today();
    env().create_work_table(ekho_certificate_table(app::work_table_name(app().workstation, "I07")));
    return true;
}

Value EkhoCertificateForm::value(const std::string& box) const {
    if (box == "datum") return datum_;
    return RangeForm::value(box);
}

bool EkhoCertificateForm::edit(const std::string& box, const Value& v, platform::prompt::Ui& ui) {
    if (box == "datum") return edit_date(datum_, v);
    return RangeForm::edit(box, v, ui);
}

void EkhoCertificateForm::output(platform::prompt::Ui& ui) {
    if (!range_ready(ui)) return;
    const std::string name = app::work_table_name(app().workstation, "I07");
    env().create_work_table(ekho_certificate_table(name));
    const int rows =
        build_ekho_certificates(env(), name, cazon(), range_walk(), datum_,
                                [this, &ui](const std::string& s, long done, long total) {
                                    show_progress(ui, s, done, total);
                                });
    if (rows == 0) {
        ui.message("KÖZLEMÉNY", k_no_data);
        return;
    }
    auto work = app::okfil(env(), ui, app().workstation, app().workdir, "I07");
    if (!work.ok) return;
    work.table->set_order("rmez");
    platform::report::CursorSource source(*work.table);
    print_report(ui, "ekhoig", source);
}

} // namespace dax::certificates
