#include "service/reorganisation_form.h"

#include "forms/error_report.h"
#include "service/reorganisation.h"

namespace dax::service {

namespace {

constexpr const char* k_tasks[] = {"ujraszerv", "kilepok"};

} // namespace

ReorganisationForm::ReorganisationForm(const forms::AppContext& app) : WorkingForm(app, false) {}

forms::Form ReorganisationForm::layout() const {
    forms::Page p;
    p.add(forms::Button::own("ujraszerv", "Újraszervezés"));
    p.add(forms::Button::own("kilepok", "Kilépő dolgozók a névsor végére"));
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
            work_dir_ = write_work_dir(app().data_dir, *folder);
        } catch (const std::exception& e) {
            forms::report_error(e, k_form, "Munka könyvtár", ui);
        }
        return;
    }
    WorkingForm::press(button, ui);
}

void ReorganisationForm::run(platform::prompt::Ui& ui) {
    if (chosen_ == "ujraszerv")
        reorganise(ui);
    else
        leavers(ui);
    done_ = true;
}

void ReorganisationForm::reorganise(platform::prompt::Ui& ui) {
    if (!ui.ask("Kimentette 2 pld.ban az állományt?", "Indulhat?")) return;
    const long total = static_cast<long>(reorganised_tables().size());
    long at = 0;
    bool all = false;
    try {
        run_alone([&](platform::store::Database& db) {
            all = service::reorganise(
                db,
                [&](const std::string& table) {
                    status1_ = table;
                    ui.progress(table, ++at, total);
                },
                [&](const std::exception& e, const std::string& table) {
                    forms::report_error(e, k_form, table, ui);
                });
        });
    } catch (const std::exception& e) {
        // Another environment holds the data directory: the store's own message, nothing done.
        forms::report_error(e, k_form, "Újraszervezés", ui);
        return;
    }
    ui.progress("", total, total);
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

} // namespace dax::service
