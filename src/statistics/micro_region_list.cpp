/*
 * Builds a detail and a summary work table in a single pass over the month's pay records. A record
 * is joined by key seeks to its person, its month settings and the name of its code; where a
 * lookup finds nothing the text stays blank and the record still counts. Both tables are gathered
 * in memory while reading and written afterwards under one commit, so the counts and the persons
 * listed come from the same pass.
 */
#include "statistics/micro_region_list.h"

#include "core/text.h"
#include "schema/widths.h"

namespace dax::statistics {

namespace store = platform::store;
using store::C;
using store::N;

namespace {

// The tag orders by code and then by `abc`, the first five characters of `nevind`, so the persons
// under one code stand in name order.
const store::TableDef& detail_table() {
    static const store::TableDef def{"KS2",
                                     {C("cegnev", 40).cut(), C("evho", 6), C("azon", 15),
                                      C("tnev", 40), C("abc", 5), C("kod", 4), C("megn", 30),
                                      N("fo", 5)},
                                     {{"kod", "kod+abc"}}};
    return def;
}

const store::TableDef& summary_table() {
    static const store::TableDef def{
        "KS1",
        {C("cegnev", 40).cut(), C("evho", 6), C("kod", 4), C("megn", 30), N("fo", 5)},
        {{"kod", "kod"}}};
    return def;
}

} // namespace

MicroRegionForm::MicroRegionForm(const forms::AppContext& app)
    : ListForm(app, k_form, k_caption, "KISLS",
               cards::ListOptions()
                   .single_month()
                   .summary_or_detail("Összesitő", "Analitika")
                   .prepared_table(detail_table())
                   .prepared_table(summary_table())
                   .without_spreadsheet()) {}

bool MicroRegionForm::build(platform::prompt::Ui& ui) {
    payslips::WorkRows detail(named(detail_table())), summary(named(summary_table()));
    const std::string cegnev = firm().cegnev;
    const std::string month = from_key();
    {
        store::ReadingRun reading(env());
        store::Cursor b = env().cursor("ber");
        b.read_fields({"azon"});
        store::Cursor f = env().cursor("fotorzs");
        f.read_fields({"azon", "tnev", "nevind"});
        f.set_order("azon");
        store::Cursor tk = env().cursor("tkieg");
        tk.read_fields({"azon", "kiskod"});
        tk.set_order("azon");
        store::Cursor k = env().cursor("kister");
        k.set_order("kod");
        each_pay_record(b, month, [&] {
            const std::string key = b.str("azon");
            show_progress(ui, text::trim_right(key));
            // Two key lengths are in play: `fotorzs` is sought by the leading part that names the
            // person, `tkieg` by the whole key of the pay record.
            const std::string azon = text::left(key, schema::k_azon_width);
            const bool person = f.seek_exact(azon);
            const std::string kod = tk.seek_exact(key) ? tk.str("kiskod") : std::string();
            const std::string megn =
                !text::is_blank(kod) && k.seek_exact(kod) ? k.str("megn") : std::string();
            payslips::WorkRows::Row& r = detail.append({});
            detail.set(r, "cegnev", cegnev);
            detail.set(r, "evho", month);
            detail.set(r, "azon", azon);
            detail.set(r, "tnev", person ? f.str("tnev") : std::string());
            detail.set(r, "abc", person ? text::left(f.str("nevind"), 5) : std::string());
            detail.set(r, "kod", kod);
            detail.set(r, "megn", megn);
            detail.set(r, "fo", Decimal(1));
            bool created = false;
            // Finds the row of this code or starts one. Records without a code gather under the
            // blank code, so the counts of all summary rows add up to the number of detail rows:
            // codes A, A and blank give three detail rows and the counts 2 and 1.
            payslips::WorkRows::Row& s = summary.row({{"kod", kod}}, created);
            // The name depends on the code alone, so setting it with the first record of a code is
            // enough.
            if (created) {
                summary.set(s, "cegnev", cegnev);
                summary.set(s, "evho", month);
                summary.set(s, "megn", megn);
            }
            summary.add(s, "fo", Decimal(1));
            reading.renew();
        });
    }
    store::Transaction tx(env());
    write_work_table(detail);
    write_work_table(summary);
    tx.commit();
    return true;
}

} // namespace dax::statistics
