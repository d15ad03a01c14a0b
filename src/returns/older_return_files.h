#pragma once
// `a0501`, `a0502` and `a0403`: the import files of three earlier employer returns (the monthly
// "0501", the quarterly "0502" and "0403"). A caller adds forint amounts into the rows of a work
// table one pay row at a time; the thousand-forint totals of each tax kind are fixed; then every
// row's months are rounded to thousands with the carry and one line per filled cell is written.
// No form or menu item calls them; the tools run the last two steps over the last caller's table.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "core/decimal.h"
#include "forms/context.h"
#include "forms/form.h"
#include "forms/working_form.h"
#include "platform/prompt/ui.h"
#include "platform/store/database.h"
#include "platform/store/table_def.h"

namespace dax::returns {

enum class OlderReturn { R0501, R0502, R0403 };

// "0501", "0502", "0403": the return id, the work table's code and the file's name.
std::string_view older_return_id(OlderReturn r);
// "W" + workstation + the id, rows addressed by record number.
platform::store::TableDef older_return_table(OlderReturn r, std::string_view workstation);

// One call of a writer. Mode "W" reads the pay row's `fogjel1` and month; mode "S" the month
// written by `a0501` (`mig`, 1 to 12) and the period's last month of `a0502` (`mxig`, "201705").
struct OlderReturnCall {
    std::string aptev; // "C" create, "W" add, "X" fix a tax kind's totals, "S" round and write
    int aphs = 0;      // row whose month receives the amount (0: none)
    int apha = 0;      // row whose month and total receive it (0: none)
    Decimal apft;      // forints
    std::string panem; // tax kind of mode "X": "124" or "125"
    std::string fogjel1;
    int month = 0;
    int mig = 0;
    std::string mxig;
};

// Where a writer works: the environment with the workstation's work tables, the workstation and
// the working directory that takes the file.
struct OlderReturnPlace {
    platform::store::Database& env;
    std::string workstation;
    std::filesystem::path workdir;
};

// The writers; each returns true. A row number beyond `a0501`'s table in mode "W" is a caller
// error (std::out_of_range); a number outside the row map of `a0502` or `a0403` adds nothing.
// Mode "S" throws ImportFileError when the file cannot be written.
bool a0501(const OlderReturnPlace& at, const OlderReturnCall& call);
bool a0502(const OlderReturnPlace& at, const OlderReturnCall& call);
bool a0403(const OlderReturnPlace& at, const OlderReturnCall& call);
bool older_return(OlderReturn r, const OlderReturnPlace& at, const OlderReturnCall& call);

// The tool of a writer: opened, it fixes the totals of "124" and "125" and writes the file over
// the work table its last caller filled, with the working month as `mig` and `mxig`; without
// that table it gives the notice of an empty list. It shows no window of its own.
class OlderReturnTool : public forms::WorkingForm {
public:
    OlderReturnTool(const forms::AppContext& app, OlderReturn r)
        : WorkingForm(app, false), return_(r) {}
    // "a0501", "a0502", "a0403".
    static std::string form_name(OlderReturn r);
    static std::string caption(OlderReturn r);

    forms::Form layout() const override;
    forms::Value value(const std::string&) const override { return std::string(); }
    bool edit(const std::string&, const forms::Value&, platform::prompt::Ui&) override {
        return false;
    }

protected:
    // Runs the writer's last steps; false: nothing stays open.
    bool start(platform::prompt::Ui& ui) override;

private:
    OlderReturn return_;
};

} // namespace dax::returns
