#pragma once
// Writing a file whole or not at all: the content goes to a temporary file in the target's
// folder, and commit() renames it over the target. Until then an older file of the same name
// is untouched; when the writer fails or gives up, the temporary file is removed.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace dax::platform::sheet {

class ReplaceFile {
public:
    // Creates the temporary file (empty, owner-only until commit). Throws SheetError when the
    // folder cannot take it.
    explicit ReplaceFile(std::filesystem::path target);
    ~ReplaceFile();
    ReplaceFile(const ReplaceFile&) = delete;
    ReplaceFile& operator=(const ReplaceFile&) = delete;

    const std::filesystem::path& target() const { return target_; }
    // Where the content is to be written.
    const std::filesystem::path& temporary() const { return temporary_; }
    // Gives the file the permissions of a newly created one, flushes it to the disk and puts it
    // in the target's place, replacing an older file; the folder is flushed after the rename.
    // Throws SheetError when the flush or the rename fails.
    void commit();

    // A temporary file is named "." + the target's name + "." + six letters or digits; a
    // program killed while writing leaves it behind. The target's name for such a name.
    static std::optional<std::string> target_of_temporary(std::string_view file_name);

private:
    std::filesystem::path target_;
    std::filesystem::path temporary_;
    bool done_ = false;
};

} // namespace dax::platform::sheet
