#include "returns/form_filler.h"

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "core/text.h"
#include "platform/os/file_sync.h"
#include "platform/os/trash.h"
#include "returns/import_file.h"
#include "schema/install_settings.h"

namespace dax::returns {

namespace fs = std::filesystem;
namespace store = platform::store;

namespace {

constexpr const char* k_notice = "KÖZLEMÉNY";

std::string join(const std::vector<std::string>& lines) {
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i)
        out += (i ? "\n" : "") + lines[i];
    return out;
}

bool is_folder(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_directory(path, ec);
}

bool has_extension(const fs::path& p, std::string_view ext) {
    return text::upper(p.extension().string()) == ext;
}

// The files of a folder whose extension is `ext` (capitals) in any letter case.
std::vector<fs::path> files_with(const fs::path& folder, std::string_view ext) {
    std::vector<fs::path> out;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && has_extension(it->path(), ext)) out.push_back(it->path());
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace

FormFillerConfig FormFillerConfig::installed() {
    const auto s = schema::InstallSettings::installed();
    return {s.get("form_filler_start", "abevjava_start"),
            expand_home(s.get("form_filler_folder", "~/abevjava"))};
}

std::string unquoted(std::string_view stored) {
    std::string s = text::trim(stored);
    if (!s.empty() && s.front() == '"') s.erase(0, 1);
    if (!s.empty() && s.back() == '"') s.pop_back();
    return s;
}

std::string quoted_setting(std::string_view path) {
    return "\"" + std::string(path) + "\"";
}

FormFillerSettings FormFillerSettings::of(const store::Cursor& hvez) {
    return {unquoted(hvez.str("abevprog")), unquoted(hvez.str("abevbat")),
            unquoted(hvez.str("abevadat"))};
}

bool start_file_present(const FormFillerSettings& s, const FormFillerConfig& cfg) {
    std::error_code ec;
    return !s.abevprog.empty() && fs::is_regular_file(fs::path(s.abevprog) / cfg.start_name, ec);
}

bool settings_complete(const FormFillerSettings& s, const FormFillerConfig& cfg) {
    return !s.abevadat.empty() && start_file_present(s, cfg);
}

std::vector<std::string> import_candidates(const FormFillerSettings& s) {
    return {s.abevadat, (expand_home("~/abevjava") / "import").string()};
}

std::string find_import_folder(const FormFillerSettings& s, platform::prompt::Ui& ui) {
    const auto candidates = import_candidates(s);
    std::string found;
    // The last one that exists wins, the stored setting included.
    for (const auto& c : candidates)
        if (is_folder(c)) found = c;
    if (found.empty()) ui.message("ITT NÉZTÜK,DE NEM TALÁLTUK", join(candidates));
    return found;
}

std::string incomplete_settings_notice() {
    return join({"Az Abevjava futtatási (és/vagy) import könyvtárainak helye",
                 "nincs meghatározva,vagy helytelen.",
                 "Ebben az esetben csak külső ikonból indithatja az abev programot,",
                 "és tallózással a DAXABEVX munkakönyvtárból kiveheti az adatokat.",
                 "Megóbálhatja újból kijelölni az ABEV program/adatok helyét",
                 "az ABEVJAVA beállitás menüpontban."});
}

std::string empty_import_folder_advice() {
    return join({"Akik új abev programot töltöttek le,észlelték,hogy a felkinált könyvtár üres "
                 "(nincs benne pl.m1608a.imp)",
                 "az oka az lehet,hogy az új program másik alapértelmezett könyvtárban keresi az "
                 "adatokat.",
                 "Persze nem tudni,hogy ki és mit állitott el a telepités során..",
                 "FONTOS! alul a fájl tipusnál IMP állományok kiválasztása kötelező!!!!(lehet hogy "
                 "ez a probléma!?",
                 "Teendő:  1. Az abev program névjegy menüjében meg kell nézni az import könyvtár "
                 "helyét.",
                 "                2. A DAXBÉR programban adatszolgáltatások/NAV-nak/abev program "
                 "beállitás menüben ellenőrizni.",
                 "                3. Eltérés esetén az utóbbi helyen kitallózni az abev java "
                 "szerinti beállitást.",
                 "Ha az előző dolgok rendben vannak,mégsincs adat,akkor a DAXABEVX könyvtárat kell "
                 "megnézni,mert",
                 "a DAXBER program ide teszi le a lehivott adatokat.(Némi gyakorlattal az abev "
                 "programból ezek is beemelhetők)"});
}

HandoverCopy monthly_return_copy() {
    HandoverCopy c;
    // The import list split in three parts goes with the whole one, so that the persons'
    // files are imported whichever list the run wrote.
    c.files = {"IMPLISTA.TXT", "IMPLIS_1.TXT", "IMPLIS_2.TXT", "IMPLIS_3.TXT", "m1708a.imp"};
    c.missing_text = "Nincs elkészitett IMPLISTA/M08A adatfájl.";
    c.clears_import = true;
    c.folders_notice = true;
    return c;
}

HandoverCopy entrepreneurs_return_copy() {
    HandoverCopy c;
    c.clears_import = true;
    c.fills_blank_start = true;
    return c;
}

HandoverCopy single_file_copy(std::string_view form_code) {
    HandoverCopy c;
    c.form_code = std::string(form_code);
    c.files = {std::string(form_code) + ".IMP"};
    return c;
}

std::vector<forms::Button> handover_buttons() {
    auto first = forms::Button::own("APEH1", "", "Adatok átadása az APEH programnak(7-es verzió)");
    first.picture = "abevj7.bmp";
    auto second = forms::Button::own("APEH2", "",
                                     "Adatok átadása az APEH programnak.2015.10.01-től a a "
                                     "módositott nyomtatványok,csak ezzel a verzióval érhetők el.");
    second.picture = "abevj8.bmp";
    return {first, second};
}

forms::Button empty_import_folder_button() {
    return forms::Button::own("Command1", "Az import könyvtár üres?");
}

FormFillerHandover::FormFillerHandover(HandoverCopy copy, fs::path return_folder,
                                       FormFillerConfig cfg)
    : copy_(std::move(copy)), return_folder_(std::move(return_folder)), cfg_(std::move(cfg)) {
    starter_ = [](const fs::path& program, const fs::path& folder) {
        return platform::os::run_program(program, {program.string()}, folder);
    };
}

std::vector<fs::path> FormFillerHandover::files_to_hand() const {
    if (copy_.files.empty()) return files_with(return_folder_, ".IMP");
    std::vector<fs::path> out;
    std::error_code ec;
    for (const auto& name : copy_.files)
        if (fs::is_regular_file(return_folder_ / name, ec)) out.push_back(return_folder_ / name);
    return out;
}

std::string FormFillerHandover::done_notice() const {
    if (copy_.form_code.empty())
        return join({"Az adatátadás megtörtént.", "A továbbiakban az AbevJava program",
                     "szabályait tartsa be!"});
    return join({"Az adatátadás megtörtént.", "A továbbiakban az AbevJava program",
                 "utasitásait kövesse!", "(Szerviz->,Importálás,fájlok tipusa->.IMP,",
                 "->Hozzáad gomb->,Nyomtatvány hozzáadása,",
                 "->" + copy_.form_code + " kiválasztása,->Importálás inditás gomb."});
}

bool FormFillerHandover::hand_over(const fs::path& import_folder, platform::prompt::Ui& ui) {
    const auto files = files_to_hand();
    if (files.empty()) {
        ui.message("HIBA", copy_.missing_text);
        return false;
    }
    if (!ui.ask("APEH", "Adat átadás indulhat?")) return false;
    std::error_code ec;
    if (!fs::is_directory(import_folder, ec)) {
        ui.message("HIBA", "Az import könyvtár nem található: " + import_folder.string());
        return false;
    }
    try {
        if (copy_.clears_import) {
            for (const auto* ext : {".IMP", ".TXT"})
                for (const auto& f : files_with(import_folder, ext))
                    platform::os::move_to_trash(f);
        }
    } catch (const platform::os::TrashError& e) {
        ui.message("HIBA", e.what());
        return false;
    }
    for (const auto& f : files) {
        fs::copy_file(f, import_folder / f.filename(), fs::copy_options::overwrite_existing, ec);
        if (!ec && !platform::os::sync_file(import_folder / f.filename()))
            ec = std::error_code(errno, std::generic_category());
        if (ec) {
            ui.message("HIBA", "A(z) " + f.string() + " fájl nem másolható a(z) " +
                                   import_folder.string() + " könyvtárba (" + ec.message() + ").");
            return false;
        }
    }
    platform::os::sync_folder(import_folder);
    return true;
}

void FormFillerHandover::start(const FormFillerSettings& s, platform::prompt::Ui& ui) {
    const std::string name = s.abevbat.empty() ? cfg_.start_name : s.abevbat;
    const fs::path folder(s.abevprog);
    // Only a file of the form filler's own folder is started: the stored name may not lead
    // elsewhere.
    const bool bare =
        !name.empty() && name.find('/') == std::string::npos && name != "." && name != "..";
    if (s.abevprog.empty() || !bare || !platform::os::is_executable(folder / name)) {
        ui.message("HIBA", "Az AbevJava program nem indítható: a(z) " + name +
                               " fájl nem található a(z) " + s.abevprog + " könyvtárban.");
        return;
    }
    const auto r = starter_(folder / name, folder);
    if (!r.started) ui.message("HIBA", "Az AbevJava program nem indítható: " + r.reason);
}

void FormFillerHandover::first_button(store::Cursor& hvez, platform::prompt::Ui& ui) {
    auto s = FormFillerSettings::of(hvez);
    if (!settings_complete(s, cfg_)) {
        const bool ok = settings_dialog_ && settings_dialog_(ui);
        hvez.go(hvez.recno());
        s = FormFillerSettings::of(hvez);
        if (!ok || !settings_complete(s, cfg_)) {
            ui.message(k_notice, incomplete_settings_notice());
            return;
        }
    }
    if (copy_.fills_blank_start && s.abevbat.empty()) {
        hvez.replace("abevbat", quoted_setting(cfg_.start_name));
        s.abevbat = cfg_.start_name;
    }
    if (!hand_over(s.abevadat, ui)) return;
    ui.message(k_notice, done_notice());
    start(s, ui);
}

void FormFillerHandover::second_button(store::Cursor& hvez, platform::prompt::Ui& ui) {
    hvez.go(hvez.recno());
    const auto s = FormFillerSettings::of(hvez);
    const std::string folder = find_import_folder(s, ui);
    if (folder.empty()) return;
    if (!hand_over(folder, ui)) return;
    if (copy_.folders_notice) {
        std::error_code ec;
        ui.message(k_notice, join({"Az Önök beállitása alapján az import fájlokat az alábbi",
                                   "helyre tettük le: " + folder, "Az adatátadás megtörtént.",
                                   "A továbbiakban az AbevJava program", "szabályait tartsa be!",
                                   "Az aktuális könyvtár=" + fs::current_path(ec).string()}));
    } else {
        ui.message(k_notice, done_notice());
    }
    start(s, ui);
}

bool press_handover(const std::string& button, HandoverCopy copy, const fs::path& folder,
                    const std::function<void(FormFillerHandover&)>& setup, store::Cursor& hvez,
                    platform::prompt::Ui& ui) {
    if (button != "APEH1" && button != "APEH2") return false;
    FormFillerHandover handover(std::move(copy), folder);
    if (setup) setup(handover);
    if (button == "APEH1")
        handover.first_button(hvez, ui);
    else
        handover.second_button(hvez, ui);
    return true;
}

} // namespace dax::returns
