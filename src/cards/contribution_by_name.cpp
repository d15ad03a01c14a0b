/*
 * Fills the work table of a one-month contribution list with one row per pay record. The firm's
 * address and the constants record are prepared once; then each pay record is joined with its
 * employee's master row and its `tkieg` row, the tax figures are worked out from these and the
 * constants, and the row is added in memory. The table is written after the reading block has
 * ended.
 */
#include "cards/contribution_by_name.h"

#include "core/text.h"
#include "engine/record_values.h"
#include "engine/szocho_by_kind.h"
#include "schema/widths.h"

namespace dax::cards {

namespace store = platform::store;
using engine::RecordValues;
using store::C;
using store::N;

ContributionByNameForm::ContributionByNameForm(const forms::AppContext& app)
    : ListForm(app, k_form, k_caption, "JARLIS",
               ListOptions().single_month().without_spreadsheet()) {}

bool ContributionByNameForm::build(platform::prompt::Ui& ui) {
    payslips::WorkRows rows(
        named({"JRLI",
               {C("dnev", 32).cut(), C("nevind", 32).cut(), C("azon", 15), C("cegnev", 40).cut(),
                C("tol", 6), C("cegcim", 50).cut(), C("adoig", 11), C("torzs", 9).cut(),
                N("ny33alap", 10), N("starta", 12), N("tbjar", 10), N("tb3alap", 10),
                N("tb3ft", 10), N("tbeni", 10), N("pbeli", 10), N("tb2ft", 10)},
               {{"nevind", "nevind"}}}));
    const payslips::FirmLines ceg = firm();
    std::string address;
    for (const std::string& part : {ceg.irsz, ceg.varos, ceg.utca, ceg.ktjell, ceg.hazsz}) {
        const std::string t = text::trim(part);
        // Empty parts are skipped, so there is one blank between the parts and none at either end.
        if (t.empty()) continue;
        if (!address.empty()) address += ' ';
        address += t;
    }
    const std::string month = from_key();
    {
        store::ReadingRun reading(env());
        store::Cursor k = env().cursor("kkonst");
        k.go_top();
        const RecordValues kkonst = RecordValues::read(k);
        store::Cursor b = env().cursor("ber");
        store::Cursor f = env().cursor("fotorzs");
        f.set_order("azon");
        store::Cursor tk = env().cursor("tkieg");
        tk.set_order("azon");
        each_pay_record(b, month, [&] {
            const std::string key = b.str("azon");
            show_progress(ui, text::trim_right(key));
            const std::string azon = text::left(key, schema::k_azon_width);
            // A missing master row does not drop the record: the two name columns stay empty and
            // the amounts are still listed.
            const bool person = f.seek_exact(azon);
            // `tkieg` is sought by the whole month key, the master row by the employee part alone.
            tk.seek_exact(key);
            const RecordValues ber = RecordValues::read(b);
            const engine::SzochoRecord szocho = engine::SzochoRecord::read(
                ber, RecordValues::read(f), RecordValues::read(tk), kkonst);
            payslips::WorkRows::Row& r = rows.append({});
            rows.set(r, "dnev", person ? payslips::person_name(f) : std::string());
            rows.set(r, "nevind", person ? f.str("nevind") : std::string());
            rows.set(r, "azon", azon);
            firm_columns(rows, r, ceg);
            rows.set(r, "tol", month);
            rows.set(r, "cegcim", address);
            rows.set(r, "ny33alap", b.num("t_ny33al"));
            // This figure and the next come from the same `szocho` record and differ only in the
            // code passed.
            rows.set(r, "starta", engine::kedv12("ADMX", szocho));
            rows.set(r, "tbjar", engine::kedv12("FADO", szocho));
            rows.set(r, "tb3alap", b.num("tb3alap"));
            rows.set(r, "tb3ft", b.num("tb3ft"));
            rows.set(r, "tbeni", Decimal(0));
            rows.set(r, "pbeli", Decimal(0));
            rows.set(r, "tb2ft", b.num("tb2ft"));
            reading.renew();
        });
    }
    write_work_table(rows);
    return true;
}

} // namespace dax::cards
