#pragma once
// The firms a user may choose as the workstation's firm: every firm for the administrator and
// for a user without firm rights, only the enabled ones for a user restricted in `jogc`.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/database.h"

namespace dax::app {

struct FirmChoice {
    std::string cazon; // trimmed
    std::string nev;   // trimmed
};

struct FirmRights {
    // False: the user may choose every firm of `ceg` (`firms` is empty).
    bool restricted = false;
    // A restricted user's enabled firms, in code order.
    std::vector<FirmChoice> firms;
};

// Where the firm rights come from; the program's is jogc_rights.
using FirmRightsSource =
    std::function<FirmRights(platform::store::Database&, std::string_view user)>;

// The user's rows of `jogc` whose `jog` is true. The administrator, a user without rows and a
// data directory whose catalogue has no `jogc` are not restricted.
FirmRights jogc_rights(platform::store::Database& db, std::string_view user);

// The firms the user may choose, in name order: all of `ceg`, or the restricted user's enabled
// firms that exist in `ceg`.
std::vector<FirmChoice> choosable_firms(platform::store::Database& db, std::string_view user,
                                        const FirmRightsSource& rights = jogc_rights);

// After a login: when the workstation's chosen firm is one the new user may not choose, the
// workstation row loses its firm (code and name blank). True when it did.
bool recheck_workstation_firm(platform::store::Database& db, std::string_view workstation,
                              std::string_view user, const FirmRightsSource& rights = jogc_rights);

} // namespace dax::app
