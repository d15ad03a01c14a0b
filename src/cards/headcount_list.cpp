/*
 * Turns the pay records of the chosen months into one row each, with the person, the collection
 * place and a count of 1 that can be summed. ListForm supplies the month range, the filters and
 * the record walk; this code looks up names and collects the rows. They are written in one
 * transaction after reading has ended.
 */
#include "cards/headcount_list.h"

#include "core/text.h"
#include "schema/widths.h"

namespace dax::cards {

namespace store = platform::store;
using store::C;
using store::N;

HeadcountForm::HeadcountForm(const forms::AppContext& app)
    : ListForm(
          app, k_form, k_caption, "LETSZ",
          ListOptions().month_range().code_range("gyhely").with_pay_day().without_spreadsheet()) {}

bool HeadcountForm::build(platform::prompt::Ui& ui) {
    // named() turns the code LT into this workstation's table name, which write_work_table expects
    // to find already set. The index puts the months of a place next to each other.
    payslips::WorkRows rows(
        named({"LT",
               {C("cegnev", 40).cut(), C("irsz", 4), C("varos", 20).cut(), C("utca", 20).cut(),
                C("adoig", 11), C("torzs", 10).cut(), C("tolig", 12), C("adosz", 10), C("azon", 15),
                C("dnev", 32).cut(), C("datum", 6), C("gyhely", 6), C("gymeg", 20), N("fo", 1)},
               {{"gyhely", "gyhely+datum"}}}));
    const payslips::FirmLines ceg = firm();
    const std::string firm_code = text::pad_right(cazon(), schema::k_cazon_width);
    {
        store::ReadingRun reading(env());
        store::Cursor b = env().cursor("ber");
        // azon is also read by each_pay_record and nap by pay_day_passes, so both must stay in
        // this list.
        b.read_fields({"azon", "nap", "gyhely"});
        store::Cursor f = env().cursor("fotorzs");
        f.read_fields({"azon", "adosz", "titul", "dnev", "dnev1", "dnev2"});
        f.set_order("azon");
        store::Cursor g = env().cursor("gyhely");
        g.read_fields({"cazon", "kod", "megn"});
        g.set_order("kod");
        for (int m = from_month(); m <= to_month(); ++m) {
            const std::string month = month_key(m);
            show_progress(ui, month);
            each_pay_record(b, month, [&] {
                // Returning here skips just this record; the walk then moves on to the next one.
                if (!pay_day_passes(b) || !codes().contains(b.str("gyhely"))) return;
                const std::string azon = text::left(b.str("azon"), schema::k_azon_width);
                // A pay record without a matching person or place still gets a row with those
                // texts empty, so the head is counted all the same.
                const bool person = f.seek_exact(azon);
                const bool place = g.seek_exact(firm_code + b.str("gyhely"));
                payslips::WorkRows::Row& r = rows.append({});
                firm_columns(rows, r, ceg);
                // Two six-character month keys side by side: January to March 2023 gives
                // "202301202303".
                rows.set(r, "tolig", from_key() + to_key());
                rows.set(r, "adosz", person ? f.str("adosz") : std::string());
                rows.set(r, "azon", azon);
                rows.set(r, "dnev", person ? payslips::person_name(f) : std::string());
                rows.set(r, "datum", month);
                rows.set(r, "gyhely", b.str("gyhely"));
                rows.set(r, "gymeg", place ? g.str("megn") : std::string());
                rows.set(r, "fo", Decimal(1));
                reading.renew();
            });
        }
    }
    write_work_table(rows);
    return true;
}

} // namespace dax::cards
