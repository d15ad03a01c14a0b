/*
 * Takes the user through one task per opening: a pressed task button is remembered in chosen_, OK
 * hands it to run(), and run() ends by setting done_, after which the form has little left but its
 * exit. Each of the three task methods asks a question first, then calls the service functions and
 * turns exceptions into an error report. They show their state through status1_ and status2_,
 * which value() reads. Reorganising and the employee move work inside run_alone(), the leavers'
 * task on env().
 */
#include "service/reorganisation_form.h"

#include <cstdio>

#include "forms/error_report.h"
#include "service/employee_move.h"
#include "service/reorganisation.h"

namespace dax::service {

namespace {

// These are the button names of layout() and also the values chosen_ can take. A new task needs an
// entry here, a button there and a branch in run(), whose last else takes whatever is not named
// before it.
constexpr const char* k_tasks[] = {"ujraszerv", "kilepok", "csere"};

constexpr const char* k_move_question = "Ez a program az adatbázis minden azonositójában\n"
                                        "lecseréli a betűket számokra,és a cégek jelében\n"
                                        "az ékezetes karaktereket,egyéb jeleket.\n"
                                        "Ha Önnek ezek a dolgok rendben vannak,akkor NE INDITSA\n"
                                        "el a programot!, ha mégis kell,akkor legalább\n"
                                        "két példányban mentsen előtte!\n"
                                        "MÁR MENTETT, ÉS INDITANI KELL?";

} // namespace

ReorganisationForm::ReorganisationForm(const forms::AppContext& app, std::string source,
                                       std::string target)
    : WorkingForm(app, false), source_(std::move(source)), target_(std::move(target)) {}

forms::Form ReorganisationForm::layout() const {
    forms::Page p;
    p.add(forms::Button::own("ujraszerv", "Újraszervezés"));
    p.add(forms::Button::own("kilepok", "Kilépő dolgozók a névsor végére"));
    p.add(forms::Button::own("csere", "Dolgozó azonositó csere"));
    p.add(forms::Button::own("wkdir", "Munka könyvtár"));
    p.add(forms::TextBox("wkdirtxt", "", 50));
    p.add(forms::Label("status1", ""));
    p.add(forms::Label("status2", ""));
    return forms::Form(k_form, "Adatok újraszervezése")
        .page(std::move(p))
        .with_buttons({forms::Button::of("c_ok"), forms::Button::of("c_exit")})
        .without_frame_buttons();
}

bool ReorganisationForm::start(platform::prompt::Ui&) {
    work_dir_ = work_dir_shown(app().data_dir);
    return true;
}

forms::Value ReorganisationForm::value(const std::string& box) const {
    if (box == "wkdirtxt") return work_dir_;
    if (box == "status1") return status1_;
    if (box == "status2") return status2_;
    return std::string();
}

// Before a choice all the task buttons show and OK is hidden. With "csere" chosen the other two go
// and OK appears. Boxes not named here keep the default BoxState.
forms::BoxState ReorganisationForm::state(const std::string& box) const {
    forms::BoxState s;
    if (done_) {
        s.visible = box == "status1" || box == "c_exit";
        return s;
    }
    if (box == "c_ok") s.visible = !chosen_.empty();
    for (const char* t : k_tasks)
        if (box == t) s.visible = chosen_.empty() || chosen_ == box;
    return s;
}

void ReorganisationForm::press(const std::string& button, platform::prompt::Ui& ui) {
    if (done_ && button != "c_exit") return;
    for (const char* t : k_tasks)
        if (button == t) {
            // The first choice stands: a later press of another task button changes nothing.
            if (chosen_.empty()) chosen_ = button;
            return;
        }
    if (button == "c_ok") {
        if (!chosen_.empty()) run(ui);
        return;
    }
    if (button == "wkdir") {
        const auto folder = ui.choose_folder("");
        if (!folder || folder->empty()) return;
        try {
            // If the write throws, the assignment does not happen and the box goes on showing the
            // former folder.
            work_dir_ = write_work_dir(app().data_dir, *folder);
        } catch (const std::exception& e) {
            forms::report_error(e, k_form, "Munka könyvtár", ui);
        }
        return;
    }
    WorkingForm::press(button, ui);
}

// Needs a chosen task, which press() checks: an empty chosen_ would end in move(). The task
// methods return normally after a "no" or a reported error, so done_ is set then too and another
// try needs a new opening.
void ReorganisationForm::run(platform::prompt::Ui& ui) {
    if (chosen_ == "ujraszerv")
        reorganise(ui);
    else if (chosen_ == "kilepok")
        leavers(ui);
    else
        move(ui);
    done_ = true;
}

void ReorganisationForm::reorganise(platform::prompt::Ui& ui) {
    if (!ui.ask("Kimentette 2 pld.ban az állományt?", "Indulhat?")) return;
    const long total = static_cast<long>(reorganised_tables().size());
    long at = 0;
    bool all = false;
    try {
        run_alone([&](platform::store::Database& db) {
            // The qualifier is needed, since the member function of the same name hides the
            // namespace's one here.
            all = service::reorganise(
                db,
                [&](const std::string& table) {
                    status1_ = table;
                    ui.progress(table, ++at, total);
                },
                [&](const std::exception& e, const std::string& table) {
                    // An error that comes with a table name is reported here, apart from the catch
                    // below, which covers what leaves run_alone().
                    forms::report_error(e, k_form, table, ui);
                });
        });
    } catch (const std::exception& e) {
        // Another environment holds the data directory: the store's own message, nothing done.
        forms::report_error(e, k_form, "Újraszervezés", ui);
        return;
    }
    ui.progress("", total, total);
    // Without full success status1_ keeps the name of the last table begun.
    if (all) status1_ = " * * OK * * ";
}

void ReorganisationForm::leavers(platform::prompt::Ui& ui) {
    if (!ui.ask("Most csak egyedül legyen a hálózatban!", "Indulhat?")) return;
    try {
        mark_leavers(env(), [&](const std::string& name) { status1_ = name; });
    } catch (const std::exception& e) {
        forms::report_error(e, k_form, "Kilépő dolgozók a névsor végére", ui);
        return;
    }
    status1_ = " * * V é g e * *";
}

void ReorganisationForm::move(platform::prompt::Ui& ui) {
    if (!ui.ask("FIGYELEM!!!!", k_move_question)) return;
    // Stays empty when the move gives no result, and then no OK is shown.
    std::optional<long> moved;
    try {
        // Every environment of the data directory closed: the keys change under every form.
        run_alone([&](platform::store::Database& db) {
            MoveStatus status;
            status.table = [&](const std::string& table) { status1_ = table; };
            status.employee = [&](std::int64_t recno, std::int64_t count) {
                char line[32];
                // Record 12 of 340 gives "   12/  340". Longer numbers widen the text, and
                // snprintf cuts it at the buffer's end.
                std::snprintf(line, sizeof line, "%5lld/%5lld", static_cast<long long>(recno),
                              static_cast<long long>(count));
                status2_ = line;
                ui.progress(line, static_cast<long>(recno), static_cast<long>(count));
            };
            moved = move_employees(db, source_, target_, status);
        });
    } catch (const std::exception& e) {
        ui.progress("", 0, 0);
        forms::report_error(e, k_form, "Dolgozó azonositó csere", ui);
        return;
    }
    ui.progress("", 0, 0);
    if (moved) status1_ = " * * OK * *";
}

} // namespace dax::service
