#include "app/startup.h"

#include "app/workstation.h"
#include "core/text.h"
#include "platform/store/cursor.h"
#include "schema/catalogue.h"
#include "schema/widths.h"

namespace dax::app {

namespace store = platform::store;

bool start_dir_allowed(const std::filesystem::path& dir) {
    return dir.string().find("17") != std::string::npos;
}

std::string read_firm_name(const std::filesystem::path& database_file,
                           const std::string& workstation) {
    std::error_code ec;
    if (!std::filesystem::exists(database_file, ec)) return " ";
    try {
        // Only a look: nothing is created or written (start-up may yet refuse the folder), and
        // a file another workstation holds shows no name rather than a wait.
        store::OpenOptions o;
        o.database = database_file;
        o.read_only = true;
        o.busy_timeout_ms = 250;
        auto db = store::Database::open(schema::catalogue(), o);
        if (!db->has_table("hvez")) return " ";
        auto hvez = db->cursor("hvez");
        hvez.set_order("gep");
        if (!hvez.seek_exact(text::pad_right(workstation, schema::k_gep_width))) return " ";
        std::string name = text::trim_right(hvez.str("cegnev"));
        return name.empty() ? " " : name;
    } catch (const std::exception&) {
        // An unreadable file is reported by the upgrade step, which opens it for real.
        return " ";
    }
}

bool prepare(forms::AppContext& ctx, const std::filesystem::path& start_dir,
             const std::filesystem::path& home, platform::prompt::Ui& ui) {
    ctx.fo_aktev = 2017;
    ctx.fo_pth = start_dir.string();
    ctx.data_dir = start_dir;
    ctx.workstation = xw();
    ctx.fo_cegn = read_firm_name(ctx.database_file(), ctx.workstation);
    if (!start_dir_allowed(start_dir)) {
        ui.message("HIBA", "A program ebben a könyvtárban nem futhat.");
        return false;
    }
    ctx.fo_frm = forms::QuickButtons{};
    ctx.fo_top = forms::k_fo_top;
    ctx.fo_left = forms::k_fo_left;
    try {
        ctx.workdir = daxdir(start_dir, home);
    } catch (const std::exception& e) {
        ui.message("HIBA", e.what());
        return false;
    }
    return true;
}

bool upgrade_and_login(forms::AppContext& ctx, const StartupSteps& steps,
                       platform::prompt::Ui& ui) {
    try {
        if (steps.upgrade && !steps.upgrade(ctx, ui)) return false;
        if (steps.login && !steps.login(ctx, ui)) return false;
    } catch (const std::exception& e) {
        ui.message("HIBA", std::string("A program nem indítható.\n") + e.what());
        return false;
    }
    return true;
}

void end_program(const forms::AppContext& ctx) {
    if (ctx.workdir.empty()) return;
    try {
        ctx.open_env()->compact_work();
    } catch (const std::exception&) {
        // The program ends anyway: the next end tries again.
    }
}

} // namespace dax::app
