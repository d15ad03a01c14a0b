#pragma once
// The payslips and the certificate of the casual-worker register: the texts of a period's
// supplements and deduction (`x_potsz`, `x_levsz`, also used by the import and the pay sheet),
// the worker's address line (`x_lakc`), the simple and the detailed payslip of one period or of
// every period of its month (`lista1`, `lista2` over `W<ws>BJE`, `W<ws>BJ2`), and the certificate
// that sums the periods inside a date range (`lista4` over `W<ws>IGZ`).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/date.h"
#include "forms/report_output.h"
#include "platform/prompt/ui.h"
#include "platform/store/cursor.h"
#include "platform/store/database.h"

namespace dax::casual {

// The name that slips, lists and certificates print for a kind ("01" to "07"); a kind whose
// number is 0 (a blank one) is named as "06".
std::string kind_name(std::string_view kod);

// The texts built from the current period's three slots, without separators.
std::string x_potsz(const platform::store::Cursor& eber);
std::string x_levsz(const platform::store::Cursor& eber);
// The current worker's address line.
std::string x_lakc(const platform::store::Cursor& alkt);

// Creates the register's empty work tables `W<ws>BJE`, `W<ws>BJ2` and `W<ws>IGZ`.
void create_payslip_tables(platform::store::Database& env, std::string_view workstation);

// The layout of the detailed payslip lines `W<ws>BJ2` under another name.
platform::store::TableDef detailed_payslip_table(platform::store::Database& env,
                                                 const std::string& name);
// Detailed payslip lines of one firm's periods, with what every line reads alike (the firm, the
// constants) read once.
class DetailedPayslipLines {
public:
    DetailedPayslipLines(platform::store::Database& env, std::string_view cazon);
    // The line of the period on which `eber` stands, of the worker on whom `alkt` stands.
    std::map<std::string, platform::store::Value> line(const platform::store::Cursor& eber,
                                                       const platform::store::Cursor& alkt,
                                                       Date datum) const;

private:
    struct Shared;
    platform::store::Database& env_;
    std::shared_ptr<const Shared> shared_;
};

// 1 "Teljes havi": every period of the worker that starts in the month of the period; 2
// "Aktuális": the period alone.
enum class PayslipScope { WholeMonth = 1, Current = 2 };

// Fills `W<ws>BJE` (simple) or `W<ws>BJ2` (detailed) for the period `recno` of `eber`; returns
// the lines written.
long build_payslips(platform::store::Database& env, std::string_view workstation,
                    std::int64_t recno, PayslipScope scope, bool detailed, Date datum);
// The import's payslips: `W<ws>BJ2` made anew with one detailed line per period, in the order
// given, without the pension fund's columns; a kind outside "01"-"07" is named by its code.
long build_import_payslips(platform::store::Database& env, std::string_view workstation,
                           const std::vector<std::int64_t>& periods, Date datum);
// Fills `W<ws>IGZ` from the worker's periods that lie wholly within the range; returns 1 when a
// line was written, else 0.
long build_certificate(platform::store::Database& env, std::string_view workstation,
                       std::string_view azon, Date from, Date to, Date datum);

// `lista1` / `lista2` / `lista4`: builds the table and prints it ("efogt", "efogt1", "efogt2")
// through `okfil` and the report dialog; an empty table gives "Nincs értékelhető adat".
void print_payslips(platform::store::Database& env, platform::prompt::Ui& ui,
                    std::string_view workstation, const std::string& workdir, std::int64_t recno,
                    PayslipScope scope, bool detailed, Date datum, const forms::ReportContext& ctx);
// "Tól-ig kitöltés." titled "HIBA" when one bound is empty or the start lies after the end.
void print_certificate(platform::store::Database& env, platform::prompt::Ui& ui,
                       std::string_view workstation, const std::string& workdir,
                       std::string_view azon, Date from, Date to, Date datum,
                       const forms::ReportContext& ctx);

} // namespace dax::casual
