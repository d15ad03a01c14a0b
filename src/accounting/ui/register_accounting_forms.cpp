/*
 * Gives the registry one factory per accounting screen, the wage summary class getting three, each
 * under the identifier its form class supplies. A factory makes the form from the application
 * context and, before handing it over, plugs in the Qt pieces the form takes through setters: a
 * print host for each of them, and for some also a copy dialog, a table viewer, a dialog runner or
 * the PDF and mail functions. The form classes thus receive their windows from here through these
 * setters. No form keeps state in this code, because each factory call makes a new object.
 */
#include "accounting/ui/register_accounting_forms.h"

#include "accounting/bank_form.h"
#include "accounting/budget_relations.h"
#include "accounting/other_taxes_form.h"
#include "accounting/pay_deduction_summary.h"
#include "accounting/pension_fund_list.h"
#include "accounting/posting_form.h"
#include "accounting/tax_transfer_list.h"
#include "accounting/ui/table_viewer.h"
#include "accounting/voluntary_fund_export.h"
#include "accounting/wage_summary_form.h"
#include "app/ui/register_forms.h"
#include "forms/ui/form_view.h"
#include "forms/ui/report_output_dialog.h"
#include "forms/ui/table_copy_dialog.h"
#include "platform/report/ui/painter.h"

namespace dax::accounting::ui {

void register_accounting_forms(app::FormRegistry& registry) {
    using app::ui::working_form;
    // Each lambda returns a pointer to its own concrete form class, and working_form turns these
    // differing factories into what the registry takes. The form owns its print host, as the
    // unique pointer is moved into it.
    registry.add(OtherTaxesForm::k_form, working_form([](forms::AppContext& a) {
                     auto f = std::make_unique<OtherTaxesForm>(a);
                     f->set_report_host(std::make_unique<forms::ui::QtLstHost>());
                     // The request arrives by value and is moved on, so the form's copy is used up
                     // by one call. The form's prompt object stays unnamed because the dialog is
                     // given a null pointer as its last argument instead.
                     f->set_copy_dialog([](platform::store::Database& env,
                                           forms::TableCopyRequest request, platform::prompt::Ui&) {
                         forms::ui::exbe(env, std::move(request), nullptr);
                     });
                     return f;
                 }));
    registry.add(PostingForm::k_form, working_form([](forms::AppContext& a) {
                     auto f = std::make_unique<PostingForm>(a);
                     f->set_report_host(std::make_unique<forms::ui::QtLstHost>());
                     f->set_copy_dialog([](platform::store::Database& env,
                                           forms::TableCopyRequest request, platform::prompt::Ui&) {
                         forms::ui::exbe(env, std::move(request), nullptr);
                     });
                     // The dialog model is passed on by reference, so what the user enters lands
                     // in the posting form's own object, and the form's prompt object goes along
                     // with it.
                     f->set_dialog_runner([](forms::FormModel& dialog, platform::prompt::Ui& ui) {
                         forms::ui::run_dialog(dialog, ui);
                     });
                     return f;
                 }));
    using forms::AppContext;
    registry.add(BankForm::k_form, working_form([](AppContext& a) {
                     auto f = std::make_unique<BankForm>(a);
                     f->set_report_host(std::make_unique<forms::ui::QtLstHost>());
                     // The viewer's signature already fits the setter, so no lambda is needed. The
                     // call returns only when the user has closed the table window.
                     f->set_table_viewer(show_table);
                     return f;
                 }));
    registry.add(VoluntaryFundExportForm::k_form, working_form([](AppContext& a) {
                     auto f = std::make_unique<VoluntaryFundExportForm>(a);
                     f->set_report_host(std::make_unique<forms::ui::QtLstHost>());
                     return f;
                 }));
    registry.add(PensionFundListForm::k_form, working_form([](AppContext& a) {
                     auto f = std::make_unique<PensionFundListForm>(a);
                     f->set_report_host(std::make_unique<forms::ui::QtLstHost>());
                     return f;
                 }));
    registry.add(BudgetRelationsForm::k_form, working_form([](AppContext& a) {
                     auto f = std::make_unique<BudgetRelationsForm>(a);
                     f->set_report_host(std::make_unique<forms::ui::QtLstHost>());
                     f->set_copy_dialog([](platform::store::Database& env,
                                           forms::TableCopyRequest request, platform::prompt::Ui&) {
                         forms::ui::exbe(env, std::move(request), nullptr);
                     });
                     return f;
                 }));
    registry.add(
        TaxTransferForm::k_form, working_form([](AppContext& a) {
            auto f = std::make_unique<TaxTransferForm>(a);
            f->set_report_host(std::make_unique<forms::ui::QtLstHost>());
            f->set_copy_dialog(
                [](platform::store::Database& env, forms::TableCopyRequest request,
                   platform::prompt::Ui&) { forms::ui::exbe(env, std::move(request), nullptr); });
            // Both mail functions have to be given together, as the setter replaces the two at
            // once. The form starts with the same send function as its default but with no PDF
            // writer, so the writer can come only from here.
            f->set_mail(
                [](const platform::report::Document& doc, const std::filesystem::path& file) {
                    platform::report::ui::write_pdf(doc, file);
                },
                platform::mail::send);
            return f;
        }));
    registry.add(PayDeductionSummaryForm::k_form, working_form([](AppContext& a) {
                     auto f = std::make_unique<PayDeductionSummaryForm>(a);
                     f->set_report_host(std::make_unique<forms::ui::QtLstHost>());
                     return f;
                 }));
    // One form class serves three registry entries, told apart by the form identifier of the
    // kind's variant. The kind is captured by value because the factory may run after the loop has
    // ended, when a reference to the loop variable would no longer be valid.
    for (WageSummaryKind kind : {WageSummaryKind::CollectionPlace, WageSummaryKind::PayingPlace,
                                 WageSummaryKind::CostCentre})
        registry.add(wage_summary_variant(kind).form, working_form([kind](AppContext& a) {
                         auto f = std::make_unique<WageSummaryForm>(a, kind);
                         f->set_report_host(std::make_unique<forms::ui::QtLstHost>());
                         return f;
                     }));
}

} // namespace dax::accounting::ui
