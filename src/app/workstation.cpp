/*
 * Derives the workstation id and prepares the folders and work tables that carry it. The id goes
 * into work table names through work_table_name; okfil joins such a name to the working directory
 * and opens the table for printing. The remaining helpers recognise a busy store and restore the
 * current directory.
 */
#include "app/workstation.h"

#include <fstream>
#include <sstream>

#include "platform/os/machine.h"

namespace dax::app {

namespace store = platform::store;

std::string xw(std::string_view identification) {
    std::string kept;
    for (char c : identification) {
        // GEP-04#anna has five kept characters at the mark and gives GEP04; PC1#anna has three, so
        // the mark is merely dropped and the result is PC1anna.
        if (c == '#' && kept.size() > 3) break;
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) kept += c;
    }
    return kept.empty() ? "01" : kept;
}

std::string xw() {
    return xw(platform::os::network_identification());
}

namespace {
std::string with_slash(std::string p) {
    if (p.empty() || p.back() != '/') p += '/';
    return p;
}
} // namespace

std::string daxdir(const std::filesystem::path& data_dir, const std::filesystem::path& home) {
    std::string dir;
    std::ifstream in(data_dir / "wkdir.ini", std::ios::binary);
    if (in) {
        std::stringstream ss;
        ss << in.rdbuf();
        dir = ss.str();
        while (!dir.empty() && (dir.back() == '\n' || dir.back() == '\r' || dir.back() == ' '))
            dir.pop_back();
    }
    // Tested after the trimming, so a file holding nothing but line ends also falls back to the
    // home folder.
    if (dir.empty()) dir = (home / "daxwk").string();
    dir = with_slash(dir);
    if (!platform::os::ensure_owner_only_dir(dir))
        throw WorkDirError("A munkakönyvtár nem hozható létre: " + dir);
    return dir;
}

std::string work_table_name(std::string_view workstation, std::string_view code) {
    return "W" + std::string(workstation) + std::string(code);
}

OkfilResult okfil(store::Database& env, platform::prompt::Ui& ui, std::string_view workstation,
                  const std::string& workdir, std::string_view code) {
    OkfilResult r;
    r.filx = work_table_name(workstation, code);
    r.filu = workdir + r.filx;
    if (!env.has_work_table(r.filx)) {
        ui.message("MEGJEGYZÉS", "Nincs értékelhető adat");
        return r;
    }
    // Opened before the count, so an empty table goes back open with ok still false.
    r.table.emplace(env.cursor(r.filx));
    if (r.table->reccount() == 0) {
        ui.message("MEGJEGYZÉS", "Nincs értékelhető adat");
        return r;
    }
    r.table->go_top();
    r.ok = true;
    return r;
}

bool h_nete1(const std::exception& error, platform::prompt::Ui& ui) {
    if (dynamic_cast<const store::BusyError*>(&error)) {
        ui.message("HIBA", "Ez program egy munkahelyről,vagy egy pld.ban inditható!");
        return true;
    }
    return false;
}

CurrentDirGuard::CurrentDirGuard() : saved_(std::filesystem::current_path()) {}

CurrentDirGuard::~CurrentDirGuard() {
    // The error_code form does not throw on a failed change; a throw from a destructor would end
    // the program.
    std::error_code ec;
    std::filesystem::current_path(saved_, ec);
}

std::string dosdir(const std::filesystem::path& home) {
    std::string dir = with_slash((home / "mpad").string());
    platform::os::ensure_private_dir(dir);
    return dir;
}

} // namespace dax::app
