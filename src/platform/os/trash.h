#pragma once
// The desktop's trash (the freedesktop layout under $XDG_DATA_HOME/Trash, by default
// ~/.local/share/Trash): a file moved there keeps its restore information, so the file manager
// can put it back where it was.
#include <filesystem>
#include <stdexcept>

namespace dax::platform::os {

// A file that could not be moved to the trash; what() is fit to show the user.
class TrashError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The trash folder of this user ($XDG_DATA_HOME/Trash when XDG_DATA_HOME is an absolute path,
// else ~/.local/share/Trash).
std::filesystem::path trash_dir();

// Moves a file into the trash under its own name, or under "name.2", "name.3", ... when the
// trash already holds one of that name, and writes its restore information. A file on another
// file system is copied and then removed. Returns the file's path in the trash. Throws
// TrashError (nothing is removed then).
std::filesystem::path move_to_trash(const std::filesystem::path& file);

} // namespace dax::platform::os
