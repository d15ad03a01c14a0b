#pragma once
// The employment contract of the master form's contract page: the template `munkasz.odt` (or
// `munkasz.docx`) of the data directory filled with the employee's data into `munszwk.odt`
// (`.docx`) beside it, then opened in the word processor set for this workstation.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/date.h"
#include "core/decimal.h"
#include "platform/docs/template_filler.h"
#include "platform/os/run_program.h"
#include "platform/prompt/ui.h"
#include "platform/store/database.h"

namespace dax::employees {

// The fields the contract is made of.
struct ContractSource {
    // the firm
    std::string nev, irsz, varos, utca, hazsz, thaz, adoig;
    // the employee
    std::string tnev, szhely, anev, anev1, anev2, adosz, taj, airsz, avaros;
    std::string autca, kozter, hazszam, epulet, emelet, ajto;
    std::string fogjel1, alkmin, berkod1;
    Date szido, belep;
    Decimal besber1;
    // tstb
    Date probaido, mszerle;
    // the latest month record's weekly hours; nullopt when the employee has none
    std::optional<int> hetiido;
    // the latest occupation row; nullopt when the employee has none
    std::optional<std::string> beoszt, mvhely;
};

// The placeholders with their values, in the order they are filled: "#01" to "#17" for
// employment quality "23" (public employment), "#01" to "#13", "#19", "#14" to "#18" for the
// others; the search text of some placeholders carries a fixed number of points.
std::vector<platform::docs::Replacement> contract_fills(const ContractSource& s);

// Reads the source of the contract of employee `azon` of firm `cazon`.
ContractSource contract_source(platform::store::Database& db, std::string_view cazon,
                               std::string_view azon);

// The font of the filled values.
platform::docs::TextStyle contract_style();

using ProgramStarter = std::function<platform::os::ProgramResult(
    const std::filesystem::path& program, const std::vector<std::string>& args)>;

// The installation's word processor (`word_processor` of the installation settings).
std::string default_word_processor();

struct ContractPlace {
    std::filesystem::path data_dir;
    std::string workstation;     // whose `hvez.winwdr` holds the word processor
    std::string default_program; // the installation's word processor
    ProgramStarter start;        // empty: platform::os::start_program
};

// The word processor of this workstation: `hvez.winwdr` when it is a program; else the
// installation's default, stored there; else the user is told and picks the program (stored
// when it is one). nullopt when there is none (the user has been told).
std::optional<std::filesystem::path>
word_processor(platform::store::Database& db, const ContractPlace& place, platform::prompt::Ui& ui);

// "Munkaszerződés": the word processor, the template, the filled document, the word processor
// started on it. Returns the document made, nullopt when none was made.
std::optional<std::filesystem::path> munkaszerzodes(platform::store::Database& db,
                                                    const ContractPlace& place,
                                                    std::string_view cazon, std::string_view azon,
                                                    platform::prompt::Ui& ui);

} // namespace dax::employees
