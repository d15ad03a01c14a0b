#pragma once
// Copy and paste of an employee through the clipboard of the workstation: seven work tables
// "c_" + code + workstation id with the layouts of their source tables, rewritten by every cut
// and kept until the next one (also across firms and runs of the program).
//
// The master form's "Kivág" calls cut1() for the employee shown; its "Másol", right after it has
// made the new employee's blank master, further-data and month records, calls paste1() and
// writes what it returns into those records and its row buffers (apply_paste() does the same
// on stored rows).
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/prompt/ui.h"
#include "platform/store/database.h"
#include "platform/store/value.h"

namespace dax::employees {

// The clipboard table of a source table ("fotorzs" -> "c_ft" + id, ...).
std::string clipboard_table(std::string_view source, std::string_view workstation);
// The source tables in the order of the clipboard.
const std::vector<std::string>& clipboard_sources();
// At most this many dependants, qualifications and single-parent periods are carried.
inline constexpr int k_clipboard_rows = 5;

// Copies the employee `azon` to the clipboard: the master record, the further data, the
// earliest month record, the earliest occupation row and the first five dependants,
// qualifications and single-parent periods; then shows the notice of what was cut.
// One transaction. False when the employee does not exist.
bool cut1(platform::store::Database& db, std::string_view workstation, std::string_view azon,
          platform::prompt::Ui& ui);

using FieldValues = std::map<std::string, platform::store::Value, std::less<>>;

// What a paste writes: the fields to set in the new master, further-data and month records, and
// the rows to add (each with `azon` = the new key).
struct PasteData {
    FieldValues fotorzs, tstb, tkieg;
    std::optional<FieldValues> tfeor;
    std::vector<FieldValues> eltart, hrtud, egyedul;
};

// The clipboard for the new employee `new_key` in the working month `evho` ("201705"):
// "Nincs adat a vágólapon" when nothing was cut, then the question whether to take it; nullopt
// when there is nothing or the answer is no. Every field of the clipboard is taken that the
// target table has, except those that must be the new employee's own: the key, the leaving date,
// leaving mark and way of leaving, the calculated-month marks and the firm code of the master
// record, the registration number of the further data, and the month record's month, which is
// the working month.
std::optional<PasteData> paste1(platform::store::Database& db, std::string_view workstation,
                                std::string_view new_key, std::string_view evho,
                                platform::prompt::Ui& ui);

// Writes a paste into the stored new employee: the fields into the rows of `fotorzs` and `tstb`
// keyed `new_key` and of `tkieg` keyed `new_key` + `evho`, and appends the rows. Runs in the
// caller's transaction.
void apply_paste(platform::store::Database& db, std::string_view new_key, std::string_view evho,
                 const PasteData& data);

} // namespace dax::employees
