/*
 * Supplies the hand-over with its desktop parts as callables, which use_desktop installs together.
 * The starter blocks its caller while a local event loop keeps the windows painted.
 */
#include "returns/ui/form_filler_desktop.h"

#include <QEventLoop>
#include <QThread>

#include "forms/ui/form_view.h"
#include "returns/euro_rate_prompt.h"
#include "returns/form_filler_settings_form.h"

namespace dax::returns::ui {

// The context is captured by reference, so it must outlive the returned callable.
FormFillerHandover::SettingsDialog settings_dialog(const forms::AppContext& app) {
    return [&app](platform::prompt::Ui& ui) {
        FormFillerSettingsForm form(app);
        if (!forms::ui::run_dialog(form, ui)) return false;
        return form.result();
    };
}

FormFillerHandover::Starter background_starter() {
    return [](const std::filesystem::path& program, const std::filesystem::path& folder) {
        platform::os::ProgramResult result;
        QEventLoop loop;
        QThread* worker = QThread::create(
            [&] { result = platform::os::run_program(program, {program.string()}, folder); });
        // Connected before the start, so that even a program that ends at once stops the loop.
        QObject::connect(worker, &QThread::finished, &loop, &QEventLoop::quit);
        worker->start();
        // The form filler may run for hours: the windows are drawn meanwhile, input waits.
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        // The worker writes into `result` on this stack, so it must have ended before the thread
        // object is deleted and the result returned.
        worker->wait();
        delete worker;
        return result;
    };
}

std::string ask_euro_rate(platform::prompt::Ui& ui) {
    EuroRatePrompt prompt(EuroRatePrompt::installed_site());
    forms::ui::run_dialog(prompt, ui);
    return prompt.result();
}

void use_desktop(FormFillerHandover& handover, const forms::AppContext& app) {
    handover.set_settings_dialog(settings_dialog(app));
    handover.set_starter(background_starter());
}

} // namespace dax::returns::ui
