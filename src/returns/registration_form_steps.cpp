/*
 * Holds the steps that both registration forms call: check and open the date range, find the
 * return folder, show the check list, write the file with its check rows, and hand the file to the
 * form filler. An ImportFileError raised by the folder or file step ends here as a "HIBA" message
 * and comes back as nullopt or false, so a caller only has to stop. Other exceptions pass through
 * to the caller.
 */
#include "returns/registration_form_steps.h"

#include "app/workstation.h"
#include "employees/dependants_list.h"
#include "platform/report/row_source.h"

namespace dax::returns {

namespace store = platform::store;

namespace {

// The check list of both returns.
constexpr const char* k_check_report = "t1041";

} // namespace

// Equal dates pass, so a range of one day is valid.
bool range_is_valid(Date from, Date to) {
    return !from.empty() && !to.empty() && from <= to;
}

void open_range(store::Cursor& hvez, const std::string& evho, Date today) {
    hvez.replace("tol", "");
    hvez.replace("ig", "");
    hvez.replace("ordx", "");
    hvez.replace("wd1", employees::month_start(evho));
    hvez.replace("wd2", today);
}

std::optional<std::filesystem::path> registration_folder(platform::prompt::Ui& ui) {
    try {
        return return_folder();
    } catch (const ImportFileError& e) {
        ui.message("HIBA", e.what());
        return std::nullopt;
    }
}

void show_check_list(store::Database& env, const forms::AppContext& app, forms::ReportContext ctx,
                     bool quiet, platform::prompt::Ui& ui) {
    const std::string name = app::work_table_name(app.workstation, "L41");
    // The test for the table comes before the cursor, so a quiet call opens nothing that is not
    // there. Without `quiet` the decision is left to okfil.
    if (quiet && (!env.has_work_table(name) || env.cursor(name).count() == 0)) return;
    auto work = app::okfil(env, ui, app.workstation, app.workdir, "L41");
    if (!work.ok) return;
    work.table->set_order("rmez");
    platform::report::CursorSource rows(*work.table);
    forms::lst(ui, k_check_report, rows, ctx);
}

void hand_over_file(const std::string& form_code,
                    const std::optional<std::filesystem::path>& folder,
                    const std::function<void(FormFillerHandover&)>& setup, store::Cursor& hvez,
                    bool first, platform::prompt::Ui& ui) {
    // A folder from the caller wins; only without one is registration_folder asked, and it has
    // then told its own failure, so the return below adds no message.
    const auto dir = folder ? folder : registration_folder(ui);
    if (!dir) return;
    FormFillerHandover h(single_file_copy(form_code), *dir);
    if (setup) setup(h);
    if (first)
        h.first_button(hvez, ui);
    else
        h.second_button(hvez, ui);
}

bool write_registration_file(store::Database& env, const ReturnLines& lines,
                             const std::vector<CheckLine>& checks,
                             const std::filesystem::path& file, const RegistrationCheck& run,
                             const std::string& check_list, platform::prompt::Ui& ui) {
    try {
        store::Transaction tx(env);
        // The file goes first: when it cannot be written, the exception leaves before any check
        // row is added and before the commit.
        write_return_file(lines, file, run.cegnev);
        store::Cursor list = env.cursor(check_list);
        for (const auto& c : checks)
            add_check_line(list, run, c);
        tx.commit();
        return true;
    } catch (const ImportFileError& e) {
        ui.message("HIBA", e.what());
        return false;
    }
}

} // namespace dax::returns
