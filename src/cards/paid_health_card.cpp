/*
 * Turns one year's pay records into the rows of the card and writes them as one work table. The
 * run walks the pay records of each employee, adds the amounts to an in-memory row found by tax id
 * and month, and recomputes from the row's sums what rests on the whole month. Employees sharing a
 * tax id therefore meet in the same rows. Nothing reaches the work table until all employees have
 * been read.
 */
#include "cards/paid_health_card.h"

#include "cards/card_records.h"
#include "cards/wage_card.h"
#include "core/text.h"
#include "engine/employer_charges.h"
#include "payslips/analytics_frame.h"
#include "platform/store/cursor.h"
#include "schema/widths.h"
#include "setup/tax_rates.h"

namespace dax::cards {

namespace store = platform::store;
using engine::RecordValues;

store::TableDef paid_health_card_table(const std::string& name) {
    using store::C;
    using store::N;
    std::vector<store::FieldDef> f = {
        C("cegnev", 40).cut(), C("cegcim", 50).cut(), C("adoig", 11), C("torzs", 9).cut(),
        C("adosz", 11),        C("dnev", 32).cut(),   C("rmez", 20),  C("honap", 2)};
    for (const char* n : {"dbalap", "dbjar", "dhalap", "dhjar", "euszol", "sjar"})
        f.push_back(N(n, 12));
    f.push_back(C("honev", 20));
    // Both tags end in the month, so the rows of one person follow each other in month order.
    return {name, f, {{"adosz", "adosz+honap"}, {"rmez", "rmez+honap"}}};
}

long build_paid_health_cards(store::Database& db, const PaidHealthRun& run, const std::string& name,
                             const std::vector<std::int64_t>& employees,
                             const std::function<void(const std::string&)>& progress) {
    namespace rates = setup::rates;
    payslips::WorkRows rows(paid_health_card_table(name));
    const std::string year = std::to_string(run.year);
    const payslips::FirmLines& ceg = run.firm;
    std::string cegcim;
    for (const std::string& part : {ceg.irsz, ceg.varos, ceg.utca, ceg.ktjell, ceg.hazsz}) {
        // Blank address parts are left out together with their separator, so the joined address
        // has no double spaces.
        if (text::is_blank(part)) continue;
        if (!cegcim.empty()) cegcim += " ";
        cegcim += text::trim(part);
    }
    long cards = 0;
    {
        store::ReadingRun reading(db);
        store::Cursor f = db.cursor("fotorzs");
        store::Cursor ber = db.cursor("ber");
        ber.set_order("azon");
        store::Cursor tkieg = db.cursor("tkieg");
        tkieg.set_order("azon");
        std::vector<std::string_view> tkieg_fields = engine::k_tkieg_fields;
        tkieg_fields.push_back("azon");
        tkieg.read_fields(tkieg_fields);
        // Month n of the official calendar is its record n.
        std::vector<std::string> honev(13);
        store::Cursor naptar = db.cursor("naptar");
        // Slots 1 to 12 are indexed by the month itself and slot 0 stays empty; a month without a
        // calendar record keeps an empty name.
        for (int m = 1; m <= 12; ++m) {
            naptar.go(m);
            if (!naptar.eof()) honev[static_cast<std::size_t>(m)] = naptar.str("honap");
        }
        for (const std::int64_t recno : employees) {
            f.go(recno);
            if (f.eof()) continue;
            const std::string azon = text::pad_right(f.str("azon"), schema::k_azon_width);
            // The prefix test rejects a seek that lands on another employee's key. The count below
            // covers pay records of any year, as the year is tested only inside the loop.
            if (!ber.seek(azon) || !ber.key().starts_with(azon)) continue;
            ++cards;
            const RecordValues fotorzs = RecordValues::read(f);
            const std::string dnev =
                text::trim(f.str("dnev")) + " " + text::trim(f.str("dnev1")) + " " + f.str("dnev2");
            if (progress) progress(dnev);
            const std::string adosz = text::trim(f.str("adosz"));
            // A person without a tax id is kept apart by his employee key.
            const std::string rmez =
                text::left(text::pad_right(f.str("nevind"), 5), 5) + (adosz.empty() ? azon : adosz);
            // Keyed by month; if two records fall in the same month, the later one read replaces
            // the earlier.
            std::map<int, RecordValues> settings;
            each_of_employee(tkieg, azon, [&] {
                if (const int m = card_month(tkieg, year))
                    settings[m] = RecordValues::read_listed(tkieg);
            });
            for (; !ber.eof() && ber.key().starts_with(azon); ber.skip()) {
                const std::string key = ber.str("azon");
                // The key holds the year at positions 15 to 18 and the month at 19 and 20, so a
                // shorter key has no complete month.
                if (key.size() < 21 || key.compare(15, 4, year) != 0) continue;
                const std::string honap = key.substr(19, 2);
                const RecordValues b = RecordValues::read(ber);
                payslips::WorkRows::Key k = {{"adosz", adosz}, {"honap", honap}};
                // Without this extra key part, all people with no tax id would be merged into one
                // row per month.
                if (adosz.empty()) k.push_back({"rmez", rmez});
                bool created = false;
                payslips::WorkRows::Row& r = rows.row(k, created);
                // The heading fields are set once, so for a shared tax id the first employee read
                // gives the name and `rmez`.
                if (created) {
                    rows.set(r, "cegnev", ceg.cegnev);
                    rows.set(r, "cegcim", cegcim);
                    rows.set(r, "adoig", ceg.adoig);
                    rows.set(r, "torzs", ceg.torzs);
                    rows.set(r, "dnev", payslips::person_name(f));
                    rows.set(r, "rmez", rmez);
                    rows.set(r, "honev", honev[static_cast<std::size_t>(std::stoi(honap))]);
                }
                // The month's own settings give the insurance kind of its fixed contribution.
                const RecordValues* own = month_settings(settings, std::stoi(honap));
                const RecordValues t = own ? *own : RecordValues();
                // Stays zero when the month's insurance kind does not carry the fixed
                // contribution.
                Decimal euszol;
                if (engine::koppny_applies(b.str("alkmin")))
                    euszol = engine::koppny(b, fotorzs, t, engine::insured_absences(db, key));
                const Decimal ekho = b.num("ekhoalap");
                rows.add(r, "dbalap", b.num("tb3alap") + ekho);
                rows.add(r, "dbjar",
                         b.num("tb2ft") + b.num("tb3ft") +
                             (ekho * rates::k_ekho_health_share).round());
                rows.add(r, "dhalap", b.num("e04alap"));
                // Set from the summed base, not added, so a month with two pay records is rounded
                // once: at 14 %, bases of 103 and 103 give 206 and 28.84, so 29, where separate
                // rounding would give 14 + 14 = 28.
                rows.set(r, "dhjar", (rows.num(r, "dhalap") * rates::k_eho_individual).round());
                rows.add(r, "euszol", euszol);
                // Must follow the three amounts above, because it totals the row as it stands
                // after this pay record.
                rows.set(r, "sjar",
                         rows.num(r, "dbjar") + rows.num(r, "dhjar") + rows.num(r, "euszol"));
            }
            reading.renew();
        }
    }
    // The reading run and its cursors end with the block above, before the write begins.
    rows.write(db);
    return cards;
}

} // namespace dax::cards
