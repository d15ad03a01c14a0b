#pragma once
// What the operating system tells of this machine and its user.
#include <filesystem>
#include <string>

namespace dax::platform::os {

// The network identification of the machine: its name, "#", and the logged-in user's name.
// Either part may be empty.
std::string network_identification();
std::string machine_name();
std::string user_name();
std::filesystem::path home_dir();
std::filesystem::path current_dir();

// Creates a folder (and its parents) readable only by its owner when it does not exist.
// Returns false when it does not exist and cannot be created.
bool ensure_private_dir(const std::filesystem::path& dir);
// The same, and a folder of this user that exists already is made readable only by its owner
// too (a folder of another owner is left as it is).
bool ensure_owner_only_dir(const std::filesystem::path& dir);

} // namespace dax::platform::os
