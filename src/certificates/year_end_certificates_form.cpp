/*
 * Drives two range forms that fill work tables named after the workstation with certificate rows
 * and print them in the order rmez. The first form works in two steps: build fills I07 or I3,
 * whichever ekho_ selects, and output later opens the table of the mode then set. The second form
 * does both steps in output, for I07 only. In both, start creates the tables, and a run that
 * leaves no rows ends with a message instead of a report.
 */
#include "certificates/year_end_certificates_form.h"

#include "app/workstation.h"
#include "certificates/contribution_certificate.h"
#include "certificates/year_end_certificates.h"
#include "forms/values.h"
#include "platform/report/row_source.h"

namespace dax::certificates {

namespace store = platform::store;
using forms::Value;

forms::Form YearEndCertificatesForm::layout() const {
    forms::Form f = range_layout(k_form, "Igazolások 2017-re", build_and_print_buttons());
    f.pages[0]
        .add(forms::TextBox("evho", "Hónap:", 6).readonly())
        .add(forms::OptionGroup("mod", "").in_a_row())
        .add(issue_date_box("Igazolás kiállításának dátuma:"));
    return f;
}

// Creates I07 and I3 together whatever the mode is, so after start output finds a table for either
// setting of mod.
void YearEndCertificatesForm::create_tables() {
    const std::string& ws = app().workstation;
    env().create_work_table(ekho_certificate_table(app::work_table_name(ws, "I07")));
    env().create_work_table(
        contribution_certificate_table(app::work_table_name(ws, "I3"), I3Variant::YearEnd));
}

bool YearEndCertificatesForm::start(platform::prompt::Ui& ui) {
    RangeForm::start(ui);
    create_tables();
    return true;
}

Value YearEndCertificatesForm::value(const std::string& box) const {
    if (box == "mod") return std::string(ekho_ ? "EKHO" : "JAR");
    if (box == "evho") return evho();
    return RangeForm::value(box);
}

bool YearEndCertificatesForm::edit(const std::string& box, const Value& v,
                                   platform::prompt::Ui& ui) {
    if (box == "mod") {
        // Every text other than "EKHO" selects the contribution certificates, so ekho_ alone
        // decides which builder, table and report are used.
        ekho_ = forms::text_of(v) == "EKHO";
        return true;
    }
    return RangeForm::edit(box, v, ui);
}

std::vector<forms::Choice> YearEndCertificatesForm::choices(const std::string& box) const {
    if (box == "mod") return {{"JAR", "Járulék igazolás"}, {"EKHO", "EKHO-s jövedelem"}};
    return RangeForm::choices(box);
}

void YearEndCertificatesForm::build(platform::prompt::Ui& ui) {
    // Both work tables start empty, whether the range passes or not.
    create_tables();
    if (!range_ready(ui)) return;
    // Cleared before the run and set again only after rows were counted, so a run without data
    // leaves it false.
    inform_ready_ = false;
    const std::string& ws = app().workstation;
    const auto progress = progress_to(ui);
    // Only the table of the chosen mode is filled; the other stays as empty as create_tables left
    // it.
    const int rows = ekho_ ? build_ekho_certificates(env(), app::work_table_name(ws, "I07"),
                                                     cazon(), range_walk(), datum_, progress)
                           : build_year_end_contributions(env(), app::work_table_name(ws, "I3"),
                                                          cazon(), range_walk(), datum_, progress);
    if (rows == 0) {
        ui.message("KÖZLEMÉNY", k_no_data);
        return;
    }
    inform_ready_ = true;
}

void YearEndCertificatesForm::output(platform::prompt::Ui& ui) {
    const std::string name = app::work_table_name(app().workstation, ekho_ ? "I07" : "I3");
    if (!env().has_work_table(name)) return;
    store::Cursor w = env().cursor(name);
    // The order is set before the cursor is handed to the report source, so the rows are read in
    // that order.
    w.set_order("rmez");
    platform::report::CursorSource rows(w);
    print_report(ui, ekho_ ? "ig07b" : "mu3ig", rows);
}

forms::Form EkhoCertificateForm::layout() const {
    forms::Form f = range_layout(k_form, "EKHO-s jövedelem igazolás");
    f.pages[0].add(issue_date_box("Igazolás kiállításának dátuma:"));
    return f.not_frame_closable();
}

bool EkhoCertificateForm::start(platform::prompt::Ui& ui) {
    RangeForm::start(ui);
    env().create_work_table(ekho_certificate_table(app::work_table_name(app().workstation, "I07")));
    return true;
}

void EkhoCertificateForm::output(platform::prompt::Ui& ui) {
    if (!range_ready(ui)) return;
    const std::string name = app::work_table_name(app().workstation, "I07");
    // The table is created anew on each press, so the rows of an earlier range do not mix with
    // this one.
    env().create_work_table(ekho_certificate_table(name));
    const int rows =
        build_ekho_certificates(env(), name, cazon(), range_walk(), datum_, progress_to(ui));
    if (rows == 0) {
        ui.message("KÖZLEMÉNY", k_no_data);
        return;
    }
    // The table is opened only after the build has returned rows, and work.ok is tested before
    // work.table is dereferenced.
    auto work = app::okfil(env(), ui, app().workstation, app().workdir, "I07");
    if (!work.ok) return;
    work.table->set_order("rmez");
    platform::report::CursorSource source(*work.table);
    print_report(ui, "ekhoig", source);
}

} // namespace dax::certificates
