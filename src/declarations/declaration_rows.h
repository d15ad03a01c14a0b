#pragma once
// The rows of the declaration work tables: one per employee, the firm's and the employee's data
// that the printed declaration is pre-filled with, cut to the widths of the layout; and the
// rules that pass an employee over.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/store/cursor.h"
#include "platform/store/database.h"
#include "platform/store/table_def.h"

namespace dax::declarations {

// The field lists of the work tables. Base serves the personal-allowance, entrepreneur's and
// fringe-benefit declarations and `BNY`; the others are named by their work tables.
enum class Layout {
    Base,
    Costs,         // ANY
    FirstMarriage, // CNY of the first-marriage declaration
    Leave,         // GYN, GYS
    PensionFund,   // MPANY: the base and the social security number
    FamilyAllowance,
    ChildBenefit, // CSNY
    Untaxed,      // BGNY
    Ny29,         // JANY1
    Information,  // TAJ
    OldFamily,    // CE
};

// Which employees of the range get a row.
enum class Selection {
    All,
    NotForeignTaxed, // not those whose latest `tkieg.adolev` is 3
    NotAlkmin41,     // not those whose `fotorzs.alkmin` is "41"
    EmployerSettles, // only those whose `tstb.forras` is 1
};

// The work table `name` with the fields of `layout`, indexed on `rmez` (tag `rmez`).
platform::store::TableDef declaration_table(std::string name, Layout layout);

// Title against the family name, then the given names: "dr.Kiss Anna".
std::string employee_name(const platform::store::Cursor& fotorzs);
// The first five letters of the name key and the employee key: the printing order.
std::string sort_key(const platform::store::Cursor& fotorzs);

// The reading cursors a walk needs, opened once.
class DeclarationReader {
public:
    DeclarationReader(platform::store::Database& db, const std::string& cazon);
    // Whether the employee on `fotorzs` gets a row under `rule`.
    bool selected(const platform::store::Cursor& fotorzs, Selection rule);
    // The row of `layout` for the employee on `fotorzs` (not the dependants of the family
    // allowance's layout).
    std::map<std::string, platform::store::Value> row(const platform::store::Cursor& fotorzs,
                                                      Layout layout);
    const platform::store::Cursor& firm() const { return ceg_; }

private:
    bool seek_tstb(const std::string& azon);
    platform::store::Cursor ceg_, tkieg_, tstb_;
};

// The walk of a run: for each employee of `recnos` (records of `fotorzs`, in the range's order)
// `progress` gets his label text, and the selected ones get a row of `layout` appended to the
// work table `table`, all in one transaction. Returns the rows written.
using RunProgress = std::function<void(const std::string& label, long done, long total)>;
int write_declarations(platform::store::Database& db, const std::string& table,
                       const std::string& cazon, const std::vector<std::int64_t>& recnos,
                       Layout layout, Selection selection, const RunProgress& progress);

// Whether the employee's latest month of `tkieg` is taxed as a foreigner (`adolev` 3).
bool taxed_as_foreigner(platform::store::Cursor& tkieg, const std::string& azon);

} // namespace dax::declarations
