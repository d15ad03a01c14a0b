#pragma once
// The administrator logged in, as the login leaves the context: the session user is set and the
// rights check is installed, so that every working form passes it.
#include "app/rights.h"
#include "forms/context.h"

namespace dax::testing {

inline void log_in_administrator(forms::AppContext& ctx) {
    ctx.session_user = std::string(app::k_administrator);
    app::install_rights_check(ctx);
}

} // namespace dax::testing
