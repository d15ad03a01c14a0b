/*
 * Fills the work table `LAP` with a row for each employee of the range, from the `fotorzs` record
 * and the leave account `szabi`. `build` goes through the record numbers of the range, composes a
 * sort text in `rmez` that matches the chosen order, and gathers the rows in memory. The table is
 * written once the reading is over. The tag on `rmez` then gives the printing order.
 */
#include "cards/data_sheet.h"

#include "core/text.h"
#include "schema/widths.h"

namespace dax::cards {

namespace store = platform::store;
using store::C;
using store::D;
using store::N;

// Selects the `azon` order on the caller's cursor and moves it, so the caller must not rely on its
// earlier position. With `alapszab` 20, `szkorr` 1, `csszab` 2, `csszab1` 0 and `gyszab` 4 the
// result is 20 + 1 - 2 - 0 + 4 = 23 days.
Decimal entitled_leave(store::Cursor& szabi, std::string_view azon, std::string_view year) {
    szabi.set_order("azon");
    if (!szabi.seek_exact(text::pad_right(azon, schema::k_azon_width) + std::string(year)))
        return Decimal(0);
    Decimal days =
        szabi.num("alapszab") + szabi.num("szkorr") - szabi.num("csszab") - szabi.num("csszab1");
    for (const char* kind :
         {"gyszab", "beszab", "muszab", "egszab", "koszab", "atszab", "taszab", "poszab"})
        days += szabi.num(kind);
    return days;
}

DataSheetForm::DataSheetForm(const forms::AppContext& app)
    : ListForm(
          app, k_form, k_caption, "ADATLAP",
          ListOptions()
              .employee_range({Order::Name, Order::Key, Order::PayingPlace, Order::CollectionPlace})
              .without_spreadsheet()) {}

// An empty working date gives an empty text, which `build` then uses both for the leave lookup and
// for the year column.
std::string DataSheetForm::year() const {
    const Date t = today();
    return t.empty() ? std::string() : std::to_string(t.year());
}

bool DataSheetForm::build(platform::prompt::Ui& ui) {
    payslips::WorkRows rows(
        named({"LAP",
               {C("rmez", 50), C("azon", 12), C("dnev", 32).cut(), C("taj", 10), C("adosz", 11),
                N("szabad", 5), C("cegnev", 40).cut(), D("belep"), D("kilepdat"), C("ev", 4),
                C("irsz", 4), C("varos", 20).cut(), C("utca", 20).cut(), C("hazsz", 7),
                C("adoig", 11), C("torzs", 10).cut()},
               {{"rmez", "rmez"}}}));
    const payslips::FirmLines ceg = firm();
    const std::string ev = year();
    const Order order = employees::EmployeeRange::order_of(range().ordx());
    const std::vector<std::int64_t> employees = range_employees();
    {
        store::ReadingRun reading(env());
        store::Cursor f = env().cursor("fotorzs");
        store::Cursor sz = env().cursor("szabi");
        long done = 0;
        for (std::int64_t rec : employees) {
            f.go(rec);
            show_progress(ui,
                          text::trim_right(f.str("dnev")) + " " + text::trim_right(f.str("dnev1")),
                          ++done, static_cast<long>(employees.size()));
            const std::string azon = f.str("azon"), nevind = f.str("nevind");
            std::string rmez;
            // The place orders put the name second, so people of one place come out by name.
            // `azon` closes these keys to keep namesakes apart.
            switch (order) {
            case Order::Key:
                rmez = azon + nevind;
                break;
            case Order::PayingPlace:
                rmez = f.str("fh") + nevind + azon;
                break;
            case Order::CollectionPlace:
                rmez = f.str("gyhely") + nevind + azon;
                break;
            case Order::Name:
                rmez = nevind + azon;
                break;
            }
            payslips::WorkRows::Row& r = rows.append({});
            rows.set(r, "rmez", rmez);
            // `azon` begins with the firm's code; the sheet shows just the person's part after it.
            rows.set(r, "azon", text::substr(azon, schema::k_cazon_width, schema::k_person_width));
            rows.set(r, "dnev", payslips::person_name(f));
            rows.set(r, "taj", f.str("taj"));
            rows.set(r, "adosz", f.str("adosz"));
            // The column `szabad` has no decimals, so a sum such as 23.4 days is stored as 23.
            rows.set(r, "szabad", entitled_leave(sz, azon, ev).round(0));
            firm_columns(rows, r, ceg);
            rows.set(r, "belep", f.date("belep"));
            rows.set(r, "kilepdat", f.date("kilepdat"));
            rows.set(r, "ev", ev);
            // The sheet prints the house number apart.
            rows.set(r, "utca", text::trim(ceg.utca) + " " + text::trim(ceg.ktjell));
            rows.set(r, "hazsz", ceg.hazsz);
            reading.renew();
        }
    }
    // The block above ends the reading run and closes its cursors before this write starts.
    write_work_table(rows);
    return true;
}

} // namespace dax::cards
