/*
 * Defines the check-list table of the registration returns and fills it one row at a time. The
 * caller creates the table from the definition, takes the export time once into RegistrationCheck,
 * and passes that with each line to add_check_line.
 */
#include "returns/registration_check_list.h"

#include <ctime>

#include "core/date.h"
#include "core/text.h"
#include "schema/widths.h"

namespace dax::returns {

namespace store = platform::store;

store::TableDef registration_check_list(std::string name, int rmez_width) {
    using store::C;
    return {std::move(name),
            {C("rmez", rmez_width), C("cazon", schema::k_cazon_width), C("taj", 9),
             C("dnev", 32).cut(), C("evho", schema::k_evho_width), C("megn", 50), C("adat1", 10),
             C("cegnev", 40).cut(), C("dtim", 20), C("fejcim", 60)},
            {{"rmez", "rmez+LEFT(megn,3)"}}};
}

std::string export_time_text() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r fills the caller's own structure, so no static buffer is shared between threads.
    localtime_r(&now, &local);
    char clock[16];
    std::strftime(clock, sizeof clock, "%H:%M:%S", &local);
    return Date::today().str() + "/" + clock;
}

void add_check_line(store::Cursor& list, const RegistrationCheck& export_run,
                    const CheckLine& line) {
    // The new row becomes the current one, and the replacements below fill it.
    list.append_blank();
    list.replace("rmez", line.rmez);
    list.replace("cazon", export_run.cazon);
    list.replace("taj", line.taj);
    // The list shows the beginning of a long name or value; the file holds them whole.
    list.replace("dnev", text::left(line.dnev, 32));
    list.replace("evho", export_run.evho);
    // The lengths cut here repeat the column widths of the definition above (32, 50, 10, 40);
    // change them together.
    list.replace("megn", text::left(line.megn, 50));
    list.replace("adat1", text::left(line.adat1, 10));
    list.replace("cegnev", text::left(export_run.cegnev, 40));
    list.replace("dtim", export_run.dtim);
    list.replace("fejcim", export_run.fejcim);
}

} // namespace dax::returns
