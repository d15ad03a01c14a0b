/*
 * Two forms for getting data out of the data directory: one copies or packs it to a chosen folder
 * and opens the next year, the other mails it packed to the developers or removes the sending
 * script. The forms choose the folder or settings and leave the work to functions they call.
 * Exceptions from that work are caught and reported, so the form stays open. What the user sees
 * follows from a status text, from whether the next year is opened, and from whether the script
 * exists.
 */
#include "service/backup_forms.h"

#include <system_error>

#include "forms/error_report.h"
#include "platform/os/trash.h"
#include "service/new_year.h"

namespace dax::service {

namespace fs = std::filesystem;

// The clock is called only when a packed backup is made, so the date is that of the button press,
// not of the form's opening.
BackupForm::BackupForm(const forms::AppContext& app, std::function<Date()> clock,
                       fs::path next_program)
    : WorkingForm(app, false), clock_(std::move(clock)), next_program_(std::move(next_program)) {}

forms::Form BackupForm::layout() const {
    forms::Page p;
    p.add(forms::Button::own("masol", forms::with_hot_key("Másik könyvtárba/pendrájvra", 'M')));
    p.add(forms::Button::own("tomorit", "Adat tömörités"));
    p.add(forms::Button::own("nyitas", "2018. év nyitása"));
    // The label is empty here; its text comes from `value`, which returns `status_`.
    p.add(forms::Label("status", ""));
    return forms::Form(k_form, "Adatok mentése")
        .page(std::move(p))
        .with_buttons({forms::Button::of("c_exit")});
}

forms::Value BackupForm::value(const std::string& box) const {
    return box == "status" ? status_ : std::string();
}

// The year-opening button disappears once the next year's folder counts as opened.
forms::BoxState BackupForm::state(const std::string& box) const {
    forms::BoxState s;
    if (box == "nyitas") s.visible = !year_opened_;
    return s;
}

// Whether the year is opened is read from the next year's folder at each start, not remembered
// between runs.
bool BackupForm::start(platform::prompt::Ui&) {
    year_opened_ = next_year_opened(next_year_folder(app().data_dir));
    return true;
}

// The callback writes the progress text into `status_` while the work runs. After an exception the
// text is blanked, the error reported and the form left open, with the button as it was.
void BackupForm::open_year(platform::prompt::Ui& ui) {
    bool opened = false;
    try {
        opened = open_next_year(env(), app().data_dir, next_program_, ui,
                                [&](const std::string& s) { status_ = s; });
    } catch (const std::exception& e) {
        status_ = " ";
        forms::report_error(e, k_form, "2018. év nyitása", ui);
        return;
    }
    // Read from the folder again instead of being taken from `opened`, because a call that returns
    // false may still leave a folder that counts as opened. Only a true result closes the form.
    year_opened_ = next_year_opened(next_year_folder(app().data_dir));
    if (opened) request_close();
}

void BackupForm::press(const std::string& button, platform::prompt::Ui& ui) {
    if (button == "masol") {
        const auto folder = ui.choose_folder("");
        // Cancelling the choice ends the copy without a word, while the packed backup below
        // answers it with a message.
        if (!folder || folder->empty()) return;
        status_ = k_database_entry;
        try {
            copy_to_folder(env(), app().data_dir, *folder, ui);
        } catch (const std::exception& e) {
            forms::report_error(e, k_form, "Másik könyvtárba/pendrájvra", ui);
        }
        // Stands after the try block, so the status is blanked after a failed copy as well as
        // after a completed one.
        status_ = " ";
        return;
    }
    if (button == "nyitas") {
        open_year(ui);
        return;
    }
    if (button == "tomorit") {
        const auto folder = ui.choose_folder("Válasszon adathordozót/mappát a mentéshez!");
        if (!folder || folder->empty()) {
            ui.message("ÉRVÉNYTELEN", "Ön nem választott mappát a mentéshez");
            return;
        }
        try {
            zip_backup(env(), app().data_dir, *folder, clock_(), ui);
        } catch (const std::exception& e) {
            forms::report_error(e, k_form, "Adat tömörités", ui);
        }
        return;
    }
    // Buttons not handled above, such as the exit button, go to the base class.
    WorkingForm::press(button, ui);
}

// The recipient and the sending function are given by the caller and are only passed on when the
// user starts a sending.
SendForm::SendForm(const forms::AppContext& app, std::string to, forms::MailSend send)
    : WorkingForm(app, false), to_(std::move(to)), send_(std::move(send)) {}

forms::Form SendForm::layout() const {
    // These texts are shared by both pages, so a change here shows on each. `condition1` is
    // numbered on the first page and stands without a number on the second.
    const char* opening1 =
        "Ha Önnek SOS megoldhatatlan problémája van az állománnyal,akkor lehetősége van";
    const char* opening2 = "a fejlesztőknek elküldeni a tömöritett adatokat email mellékletként.";
    const char* condition1 =
        "A gépe csatlakozzon az internethez és legyen telepitve levelező rendszer.";
    const char* last1 = "A feladatot a ment15.vbs nevű script program végzi.";
    const char* last2 = "Ha azt akarja,hogy az adatai véletlenül sem kerüljenek elküldésre,akkor";
    const char* last3 =
        "ezt a programot törölje le,vagy nyomja meg a kommuikáló program törlése gombot!";
    forms::Page live("Windows Live Mail");
    live.notice(opening1)
        .notice(opening2)
        .notice("Ehhez három feltételnek kell teljesülni:")
        .notice(std::string("1. ") + condition1)
        .notice("2. Ismerje a levelezőszolgáltatója SMTP szerverének nevét (pl. "
                "mail.szolgaltato.hu).")
        .notice("3. Ismerje a gépe alapértelmezett email címét (pl. iroda@szolgaltato.hu).")
        .notice("Megjegyzés: Azok az email cimek,melyeket privát levelezéshez használunk,")
        .notice("pl. gmail,freemail stb,itt nem alkalmazhatók.")
        .notice(last1)
        .notice(last2)
        .notice(last3);
    forms::Page outlook("Outlook Express XP");
    outlook.group("Fontos!")
        .notice("A küldés gomb megnyomása után a program  becsomagolja és fájlmellékletként")
        .notice("frissiti az adatokat.")
        .notice("A levelező rendszerben a beilleszés gombra,majd a küldésre kell kattintani!")
        .notice("A csomag elküldése után kiléphet a programból!")
        .notice(opening1)
        .notice(opening2)
        .notice(condition1)
        .notice(last1)
        .notice(last2)
        .notice(last3);
    return forms::Form(k_form, "Tömöritett adatok küldése ")
        .page(std::move(live))
        .page(std::move(outlook))
        .with_buttons({forms::Button::own("kuld", "SOS küldés inditása"),
                       forms::Button::own("torol", "Kommunikáló program törlése."),
                       forms::Button::of("c_exit")});
}

// The file is looked up at each call, so both buttons disappear once the script is gone. With the
// error code, a failing lookup counts as absent and does not throw.
bool SendForm::script_present() const {
    std::error_code ec;
    return fs::exists(app().data_dir / k_send_script, ec);
}

forms::BoxState SendForm::state(const std::string& box) const {
    forms::BoxState s;
    if (box == "kuld" || box == "torol") s.visible = script_present();
    return s;
}

void SendForm::press(const std::string& button, platform::prompt::Ui& ui) {
    // The script is tested again at the press, since it may have gone after the button was shown;
    // the press then falls through to the base class.
    if (button == "kuld" && script_present()) {
        const auto settings = forms::mail_settings(env(), app().workdir, true, ui);
        // Without mail settings nothing is packed or sent.
        if (!settings) return;
        try {
            send_to_developers(env(), app().data_dir, *settings, send_, to_, ui);
        } catch (const std::exception& e) {
            forms::report_error(e, k_form, "SOS küldés inditása", ui);
        }
        return;
    }
    if (button == "torol" && script_present()) {
        if (!ui.ask("TÖRLÉS", "Törölni szeretné a kommunikációs programot?")) return;
        try {
            // The script goes to the trash and is not erased outright; if the move fails, the
            // error is reported and the form stays open.
            platform::os::move_to_trash(app().data_dir / k_send_script);
        } catch (const std::exception& e) {
            forms::report_error(e, k_form, "Kommunikáló program törlése.", ui);
        }
        return;
    }
    WorkingForm::press(button, ui);
}

} // namespace dax::service
