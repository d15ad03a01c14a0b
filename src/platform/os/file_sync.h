#pragma once
// Flushing to the disk what a later step relies on: a file's content before it is renamed into
// place, and a folder's list of names once a file has got its name there. Without it a power cut
// after the rename can leave the name over an empty file.
#include <filesystem>

namespace dax::platform::os {

// False (errno set) when the system refuses.
bool sync_file(const std::filesystem::path& file);
// A file system that cannot flush a folder (some network shares say so) counts as done.
bool sync_folder(const std::filesystem::path& folder);

} // namespace dax::platform::os
