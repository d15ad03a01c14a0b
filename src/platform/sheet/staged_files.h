#pragma once
// Files that belong with rows of the database, as a bank file belongs with its log row: each is
// written under a temporary name beside its target and gets its name only once the rows are
// committed. A record in a journal folder names them while they are under way, so that what a
// program killed in between leaves is finished (rows committed) or removed (rows not committed)
// by the next opening of a writer of the same kind.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace dax::platform::sheet {

class StagedFiles {
public:
    // Writes the record into `journal`, then `bytes` under a temporary name beside each target
    // (as ReplaceFile names it), each flushed to the disk with its folder. `kind` names the
    // writer (letters and digits), `rows` says in the writer's own terms which rows the files go
    // with (one line). Throws SheetError naming the file; nothing of it stays then.
    StagedFiles(const std::filesystem::path& journal, std::string_view kind, std::string_view rows,
                std::vector<std::filesystem::path> targets, std::string_view bytes);
    // Before rows_committed(), the temporary files and the record are removed. After it the
    // record goes once every file stands; until then it stays for the next opening.
    ~StagedFiles();
    StagedFiles(const StagedFiles&) = delete;
    StagedFiles& operator=(const StagedFiles&) = delete;

    // The rows are committed: from now on the files are to stand, never to be removed.
    void rows_committed();
    // Renames every file into its place, replacing an older one, and flushes its folder.
    // Throws SheetError naming the file that could not be put in place.
    void put_in_place();

    const std::vector<std::filesystem::path>& targets() const { return targets_; }

private:
    std::filesystem::path record_;
    int record_fd_ = -1; // holds the record's lock while the writer is at work
    std::vector<std::filesystem::path> targets_;
    std::vector<std::filesystem::path> temporaries_;
    bool committed_ = false;
    bool placed_ = false;
};

// What finish_staged did with the records that killed writers left.
struct StagedOutcome {
    std::vector<std::filesystem::path> finished; // put in place now
    std::vector<std::filesystem::path> missing;  // rows committed, but neither file stands
};

// Finishes the records of `kind` in `journal` whose writers have ended: `committed(rows)` tells
// whether the rows of a record were committed; their files are put in place, those of rows
// that were not are removed, and the record goes. The record of a writer still at work (another
// workstation's) is left alone. Throws SheetError when a file cannot be renamed or removed (its
// record stays), and whatever `committed` throws.
StagedOutcome finish_staged(const std::filesystem::path& journal, std::string_view kind,
                            const std::function<bool(const std::string& rows)>& committed);

} // namespace dax::platform::sheet
