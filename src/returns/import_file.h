#pragma once
// The return import file that the tax authority's form filler imports: `$` header lines, the
// return's own header fields, then one "code=value" or "code[n]=value" line per filled field.
// Lines are assembled in memory and written whole in ISO-8859-2, the code page the form filler
// reads, each ended by CR LF, the last too.
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/date.h"
#include "platform/prompt/ui.h"
#include "platform/store/cursor.h"

namespace dax::returns {

// The widest line the form filler takes.
inline constexpr std::size_t k_line_width = 100;

class ReturnLines {
public:
    // The `$` lines: the form identifier, the count line (its figure is appended on writing), the
    // declared page figure, the page lines ("$d_lap1=1708M-07,1") and "$info=" when given.
    ReturnLines(std::string_view form_id, std::string_view pages_declared,
                const std::vector<std::string>& page_lines, std::optional<std::string> info);

    // A line as it stands; `field` names what it holds, for a message about it.
    void add(std::string line, std::string field = {});
    // "code=value", or "code[index]=value" for an instance of a repeatable page.
    void field(long code, std::optional<long> index, std::string_view value,
               std::string field = {});
    // Replaces "-<page>,1" in the first line that holds it by "-<page>,<instances>"; false when
    // no line holds it.
    bool raise_instances(std::string_view page, long instances);

    struct Line {
        std::string text;
        std::string field;
    };
    const std::vector<Line>& lines() const { return lines_; }
    // The lines as written: the count filled in, trailing blanks removed.
    std::vector<std::string> finished() const;

private:
    std::vector<Line> lines_;
};

// The returns that write import files, each with its `$` lines.
enum class ReturnForm {
    MonthlyPerson,     // 1708M, one file per person (see monthly_return_header)
    EmployerPage,      // 1708A, "m1708a.imp"
    Entrepreneur,      // 1758, one file per person
    SmallBusinessTax,  // 17KIVA, "17KIVA01.IMP"
    InsuredPersons,    // 17T1041, "17T1041.IMP"
    SimplifiedWorkers, // 17T1042E, "17T1042E.IMP"
};
// The `$` lines of a return; `info` is the person file name of a per-person return (the others
// write their own or none).
ReturnLines return_lines(ReturnForm form, std::string_view info = {});

// A return file that could not be written; what() is fit to show titled "HIBA".
class ImportFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Writes the lines to `path` through a temporary file put in place at the end: an older file of
// the name stays until then. Throws ImportFileError naming `person` (the return's owner: a
// person or the firm), the field and the reason: a control character (a line break) in a value,
// a character ISO-8859-2 lacks, a line wider than the form filler takes, a folder that does not
// take the file. Nothing is written then.
void write_return_file(const ReturnLines& lines, const std::filesystem::path& path,
                       std::string_view person);
// The same, showing the error titled "HIBA"; false when no file was written.
bool write_return_file(const ReturnLines& lines, const std::filesystem::path& path,
                       std::string_view person, platform::prompt::Ui& ui);

// `export2`'s last steps: the file <folder>/<name>.IMP written and, once it stands, its path
// put into the file list `files` (once). A file that could not be written shows "HIBA" with the
// file and the reason and is not listed. False then.
bool write_listed_file(const ReturnLines& lines, const std::filesystem::path& folder,
                       std::string_view name, std::string_view person,
                       platform::store::Cursor& files, platform::prompt::Ui& ui);

// "~" or "~/..." with the home folder in place of "~"; any other path as it is.
std::filesystem::path expand_home(std::string_view path);

// `adodir`: the return folder of the installation setting `return_folder` (default
// ~/daxabevx/), created owner-only when missing.
std::filesystem::path return_folder();
std::filesystem::path return_folder(const std::string& setting);
// The files of `folder` whose name ends in ".imp" or ".txt" in any letter case.
std::vector<std::filesystem::path> return_files(const std::filesystem::path& folder);
// Every run of a return starts by removing them, and the temporary files of return files that a
// run killed while writing left (hidden, never listed); throws ImportFileError naming a file
// that stays.
void clear_return_folder(const std::filesystem::path& folder);
// The form a return file is of (its first line "$ny_azon=1708M" gives "1708M"); "" for a file
// of another layout, as the lists of a run are.
std::string return_file_form(const std::filesystem::path& file);
// The same clearing before a run of `form` in a folder that other returns share: this form's
// own files and the temporary files go at once; the files of other returns only when the clerk
// answers yes to "A mappában <n> db más bevallás fájlja van (<kinds>); törölhetők?" (titled
// "FIGYELEM"; the kinds are the forms, a file of no form by its name). On no they stay.
void clear_return_folder(const std::filesystem::path& folder, std::string_view form,
                         platform::prompt::Ui& ui);

// `nevind1`: the person file name from the name index and the birth date: at most ten capitals,
// any other character as "X", then the birth date as YYYYMMDD; a name index of fewer than two
// characters gives "XY", eight unique digits and the birth date.
std::string person_file_name(std::string_view nevind, Date szido);
// "XY", eight digits unique in this run of the program, and the birth date.
std::string unique_person_file_name(Date szido);

// The firm's fields of the monthly return's header.
struct ReturnFirm {
    std::string adoig; // ceg.adoig
    std::string adosz; // ceg.adosz, the personal tax identifier of a sole trader
    std::string nev;   // ceg.nev
};
// `fej1`: the 1708M header of a person's file `fnev` (its name without extension).
ReturnLines monthly_return_header(std::string_view fnev, const ReturnFirm& firm);

} // namespace dax::returns
