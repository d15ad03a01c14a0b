/*
 * Prepares one work table and fills it for the current firm, working date and month, passing names
 * on as progress; the row count is dropped, so an empty checklist also returns true.
 */
#include "statistics/szocho_checklist_form.h"

#include "statistics/szocho_allowance_checklist.h"

namespace dax::statistics {

SzochoChecklistForm::SzochoChecklistForm(const forms::AppContext& app)
    : ListForm(app, k_form, k_caption, "SZOCLS",
               cards::ListOptions().prepared_table(szocho_checklist_table("SZL"))) {}

bool SzochoChecklistForm::build(platform::prompt::Ui& ui) {
    build_szocho_checklist(env(), work_table("SZL"), cazon(), today(), evho(),
                           [&](const std::string& name) { show_progress(ui, name); });
    return true;
}

} // namespace dax::statistics
