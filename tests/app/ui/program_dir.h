#pragma once
// A data directory as start-up leaves it (the delivered tables loaded), with the firm "TST"
// chosen on this workstation, in May 2017 as the firm choice sets the working date and month, so
// that firm-bound forms get as far as their own checks.
#include <filesystem>
#include <string>

#include "app/startup.h"
#include "forms/context.h"
#include "platform/prompt/ui.h"
#include "platform/store/cursor.h"
#include "schema/delivered.h"
#include "schema/upgrade.h"

namespace dax::testing {

inline bool prepare_with_firm(forms::AppContext& ctx, const std::filesystem::path& data,
                              const std::filesystem::path& home, platform::prompt::Ui& ui,
                              const std::string& hvez_user = {}) {
    if (!app::prepare(ctx, data, home, ui)) return false;
    if (!schema::fmodi(ctx.database_file(), schema::delivered_dir(), ui)) return false;
    auto env = ctx.open_env();
    auto h = env->cursor("hvez");
    h.set_order("gep");
    if (!h.seek_exact(ctx.workstation)) {
        h.append_blank();
        h.replace("gep", ctx.workstation);
    }
    h.replace("cazon", "TST");
    h.replace("today", Date(2017, 5, 15));
    h.replace("evho", "201705");
    h.replace("usern", hvez_user);
    return true;
}

} // namespace dax::testing
