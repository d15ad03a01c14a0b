#pragma once
// The lists a return run keeps beside its files: the file list `W<ws>TXT` (one full path per
// file written, from which the import list is made) and the check list `W<ws>L08` (one row per
// written field whose map row has a label), and the person file names given out in a run.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "core/date.h"
#include "platform/store/cursor.h"
#include "platform/store/table_def.h"
#include "returns/field_codes.h"

namespace dax::returns {

// A path of the return folder is longer here than the 40 characters of the old list: the field
// is as wide as a path the form filler takes.
inline constexpr int k_file_list_width = 254;

platform::store::TableDef file_list_table(std::string name);  // `fnev`, tag `fnev`
platform::store::TableDef check_list_table(std::string name); // tag `rmez`
std::string file_list_name(std::string_view workstation);     // "W<ws>TXT"
std::string check_list_name(std::string_view workstation);    // "W<ws>L08"

// Appends the path unless the list holds it; false when it did. Throws ImportFileError when
// the path is wider than the list's field.
bool list_file(platform::store::Cursor& files, const std::filesystem::path& path);

struct CheckListContext {
    std::string cazon, evho, cegnev;
};
struct CheckListPerson {
    std::string nevind; // the name index, whose first five characters lead the sort key
    std::string adosz;
    std::string dnev;
};
// `lstapp1`: a check-list row for the field, when its map row has a label.
void lstapp1(platform::store::Cursor& list, const CheckListContext& ctx,
             const CheckListPerson& person, const FieldCode& code, const std::string& shown);

// The person file names of one run: a name already given to another tax number is not given
// again (the second file would overwrite the first person's return); that person gets an "XY"
// name instead.
class PersonFileNames {
public:
    std::string claim(const std::string& name, std::string_view adosz, Date szido);

private:
    std::map<std::string, std::string> owner_;
};

} // namespace dax::returns
