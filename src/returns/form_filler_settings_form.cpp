#include "returns/form_filler_settings_form.h"

#include <system_error>

#include "core/text.h"
#include "returns/import_file.h"
#include "schema/widths.h"

namespace dax::returns {

namespace fs = std::filesystem;

FormFillerSettingsForm::FormFillerSettingsForm(const forms::AppContext& app, FormFillerConfig cfg)
    : WorkingForm(app, false), cfg_(std::move(cfg)) {}

forms::Form FormFillerSettingsForm::layout() const {
    forms::Page p;
    p.add(forms::TextBox("abevprog", "", 60).readonly());
    p.add(forms::TextBox("abevbat", "", 60).readonly());
    p.add(forms::TextBox("abevadat", "", 60).readonly());
    p.add(forms::Button::own("inditas", "Inditás helye",
                             "Alapértelmezett telepítéskor (XP-nél) \\program files\\abevjava"));
    p.add(forms::Button::own("import", "Import helye",
                             "Alapértelmezett telepítéskor (XP-nél) \\Documents and "
                             "Settings\\tulajdonos neve\\abevjava\\import"));
    return forms::Form(k_form, "ABEV beállitások")
        .page(std::move(p))
        .with_buttons({forms::Button::of("c_exit")})
        .as_dialog();
}

forms::Value FormFillerSettingsForm::value(const std::string& box) const {
    if (opened_ && (box == "abevprog" || box == "abevbat" || box == "abevadat")) {
        hvez().go(hvez().recno());
        return hvez().str(box);
    }
    return std::string();
}

bool FormFillerSettingsForm::result() const {
    if (!opened_) return false;
    hvez().go(hvez().recno());
    return settings_complete(FormFillerSettings::of(hvez()), cfg_);
}

bool FormFillerSettingsForm::store(const char* field, const std::string& value,
                                   platform::prompt::Ui& ui) {
    if (text::width(value) > static_cast<std::size_t>(schema::k_path_width)) {
        ui.message("HIBA", "Az útvonal túl hosszú a beállításhoz (legfeljebb " +
                               std::to_string(schema::k_path_width) + " karakter): " + value);
        return false;
    }
    hvez().replace(field, value);
    return true;
}

void FormFillerSettingsForm::press(const std::string& button, platform::prompt::Ui& ui) {
    if (button == "inditas")
        start_place(ui);
    else if (button == "import")
        import_place(ui);
    else
        WorkingForm::press(button, ui);
}

void FormFillerSettingsForm::start_place(platform::prompt::Ui& ui) {
    hvez().go(hvez().recno());
    if (start_file_present(FormFillerSettings::of(hvez()), cfg_)) return;
    const std::string& name = cfg_.start_name;
    const fs::path default_start = cfg_.default_folder / name;
    std::error_code ec;
    if (fs::is_regular_file(default_start, ec)) {
        if (store("abevprog", quoted_setting(cfg_.default_folder.string()), ui))
            hvez().replace("abevbat", quoted_setting(name));
        return;
    }
    ui.message("KÖZLEMÉNY", default_start.string() +
                                "\nA fenti (alapértelmezett) helyen nem található az inditó "
                                "fájl.\nA továbbiakban tallózással megkereshető.");
    const auto chosen = ui.choose_open_file("Kérem keresse meg az " + name + " fájlt!",
                                            {{name, name}}, cfg_.default_folder.string());
    const std::string path = chosen.value_or(std::string());
    std::string refusal;
    if (text::width(path) < text::width(name))
        refusal = "Ön nem találta meg az " + name + " fájlt.";
    else if (text::upper(text::right(path, text::width(name))) != text::upper(name))
        refusal = "Ön nem találta meg a " + name + " fájlt.";
    if (!refusal.empty()) {
        ui.message("HIBA", refusal);
        ui.message("HIBA", "Ön nem választotta ki az " + name + " fájlt.");
        return;
    }
    // The folder in the case chosen: paths are case-sensitive here.
    std::string folder = path.substr(0, path.size() - name.size());
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    if (store("abevprog", quoted_setting(folder), ui))
        hvez().replace("abevbat", quoted_setting(name));
}

void FormFillerSettingsForm::import_place(platform::prompt::Ui& ui) {
    hvez().go(hvez().recno());
    const std::string stored = hvez().str("abevadat");
    const std::string current = unquoted(stored);
    std::error_code ec;
    bool browse = true;
    if (!current.empty() && text::upper(text::right(current, 6)) == "IMPORT" &&
        fs::is_directory(current, ec))
        browse = ui.ask("KÖNYVTÁR(MAPPA) VÁLTOZTATÁS", text::trim_right(stored) +
                                                           "\nA fenti könyvtár létezik.\n"
                                                           "Változtatni szeretné?");
    if (browse && !browse_import(ui))
        ui.message("HIBA", "Ön nem választotta ki az adatok import könyvtárát");
}

bool FormFillerSettingsForm::browse_import(platform::prompt::Ui& ui) {
    ui.message("TALLÓZÁS", "Keresse meg az adatok IMPORT könyvtárát(mappáját)!\n"
                           "Alapértelmezés szerint(XP)\n"
                           "\\Documents ad Settings\\Tulajdonos neve\\Abevjava\\Import");
    const auto chosen = ui.choose_folder("Keresse meg az adatok IMPORT könyvtárát(mappáját)!",
                                         expand_home("~").string());
    std::string path = chosen.value_or(std::string());
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    if (path.empty() || text::upper(text::right(path + "/", 7)) != "IMPORT/") {
        ui.message("HIBA", "Ön nem találta meg az import könyvtárat.");
        return false;
    }
    return store("abevadat", quoted_setting(path), ui);
}

} // namespace dax::returns
