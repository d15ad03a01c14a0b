/*
 * Counts a month's pay records by health-insurance category and keeps the persons behind the
 * counts. health_categories assigns the codes of a record, and build walks the month's pay
 * records, appends a person row for each code and raises the counter of that code in the same
 * step. Both tables are filled in one run, whichever of them is to be printed, so the summary and
 * the detail list agree.
 */
#include "statistics/health_insurance_report.h"

#include "core/text.h"
#include "payslips/monthly_list.h"
#include "schema/widths.h"

namespace dax::statistics {

namespace store = platform::store;
using store::C;
using store::N;

namespace {

// The codes are three characters wide with a trailing blank, like the field rmez, and the
// comparison needs that blank. The last text serves "11 ", the one remaining code of
// health_categories.
std::string category_text(std::string_view rmez) {
    if (rmez == "05 ") return "Kifizetőhely létszám összesen";
    if (rmez == "06 ") return "Pénzbeli eg.bizt.járulékot fizet";
    if (rmez == "07 ") return "Csak baleseti táppénzre jogosultak";
    return "Bért, tb. ellátás nem kaptak";
}

} // namespace

// Earnings and contribution are judged separately, so a record gets one or two codes. With
// earnings of 200000, no contribution and kind "N" it gets "05 " and "07 "; with neither earnings
// nor contribution and another kind it gets "11 " alone. The headcounts of the categories
// therefore cannot be added up to a number of persons.
std::vector<std::string> health_categories(Decimal oszjar, Decimal cash_contribution,
                                           std::string_view fogjel1) {
    std::vector<std::string> out;
    if (oszjar > Decimal(0)) out.push_back("05 ");
    const std::string kind = text::trim(fogjel1);
    if (cash_contribution > Decimal(0))
        out.push_back("06 ");
    else if (kind == "N" || kind == "G")
        out.push_back("07 ");
    else
        out.push_back("11 ");
    return out;
}

HealthInsuranceReportForm::HealthInsuranceReportForm(const forms::AppContext& app)
    : ListForm(app, k_form, k_caption, "OEPST",
               cards::ListOptions().single_month().summary_or_detail("Összesitő ", "Analitika")) {}

bool HealthInsuranceReportForm::build(platform::prompt::Ui& ui) {
    // Both tables carry these columns, and the header lambda below fills them in both.
    const std::vector<store::FieldDef> firm_fields = {
        C("cegnev", 40).cut(), C("tol", 6),          C("adoig", 11),     C("torzs", 9).cut(),
        C("irsz", 4),          C("varos", 20).cut(), C("utca", 20).cut()};
    // The tag names rmez, which is appended to the fields further down; it sorts the persons by
    // category, then by name, then by key.
    store::TableDef list{"OESA",
                         {C("dnev", 32).cut(), C("nevind", 32).cut(), C("azon", 15)},
                         {{"rmez", "rmez+nevind+azon"}}};
    list.fields.insert(list.fields.end(), firm_fields.begin(), firm_fields.end());
    for (store::FieldDef f : {C("rmez", 3), C("rmezm", 70), C("fogjelm", 20), C("berszkodm", 20)})
        list.fields.push_back(f);
    store::TableDef sums{"OESS", firm_fields, {{"rmez", "rmez"}}};
    for (store::FieldDef f : {C("rmez", 3), C("rmezm", 70), N("fo", 8)})
        sums.fields.push_back(f);
    payslips::WorkRows persons(named(list)), counts(named(sums));

    const payslips::FirmLines ceg = firm();
    const std::string month = from_key();
    auto header = [&](payslips::WorkRows& rows, payslips::WorkRows::Row& r) {
        firm_columns(rows, r, ceg);
        rows.set(r, "tol", month);
    };
    {
        store::ReadingRun reading(env());
        store::Cursor b = env().cursor("ber");
        b.read_fields({"azon", "oszjar", "tb2ft", "fogjel1", "berkod1"});
        store::Cursor f = env().cursor("fotorzs");
        f.read_fields({"azon", "titul", "dnev", "dnev1", "dnev2", "nevind"});
        f.set_order("azon");
        store::Cursor h = env().cursor("havi");
        h.read_fields({"azon", "torthavi", "nemfiz3"});
        h.set_order("azon");
        store::Cursor fj = env().cursor("fogjel");
        fj.set_order("kod");
        store::Cursor bk = env().cursor("berszkod");
        bk.set_order("kod");
        each_pay_record(b, month, [&] {
            const std::string key = b.str("azon");
            show_progress(ui, text::trim_right(key));
            // A pay record without an employee master row is still listed and counted, with an
            // empty name, so that the headcount equals the number of detail rows.
            const bool person = f.seek_exact(text::left(key, schema::k_azon_width));
            // The month's own tax items: the row of the pay record's key with a blank kind.
            const Decimal nemfiz3 = h.seek_exact(key + " ") ? h.num("nemfiz3") : Decimal(0);
            // A blank code is not looked up, and an unknown one gives an empty text instead of
            // dropping the row. The wage code below is treated the same way.
            const std::string fogjelm =
                !text::is_blank(b.str("fogjel1")) && fj.seek_exact(b.str("fogjel1"))
                    ? fj.str("megn")
                    : std::string();
            const std::string berszkodm =
                !text::is_blank(b.str("berkod1")) && bk.seek_exact(b.str("berkod1"))
                    ? bk.str("megn")
                    : std::string();
            // The contribution is the sum of two sources, the pay record's tb2ft and the month's
            // nemfiz3, so a record with tb2ft 0 still falls under "06 " when nemfiz3 is positive.
            for (const std::string& rmez :
                 health_categories(b.num("oszjar"), b.num("tb2ft") + nemfiz3, b.str("fogjel1"))) {
                payslips::WorkRows::Row& r = persons.append({});
                persons.set(r, "dnev", person ? payslips::person_name(f) : std::string());
                persons.set(r, "nevind", person ? f.str("nevind") : std::string());
                persons.set(r, "azon", text::left(key, schema::k_azon_width));
                header(persons, r);
                persons.set(r, "rmez", rmez);
                persons.set(r, "rmezm", category_text(rmez));
                persons.set(r, "fogjelm", fogjelm);
                persons.set(r, "berszkodm", berszkodm);
                bool created = false;
                // Finds the category's row or makes it. The header and the text are set just once,
                // when it is made, and a category that no record falls into has no row at all.
                payslips::WorkRows::Row& s = counts.row({{"rmez", rmez}}, created);
                if (created) {
                    header(counts, s);
                    counts.set(s, "rmezm", category_text(rmez));
                }
                counts.add(s, "fo", Decimal(1));
            }
            reading.renew();
        });
    }
    // One transaction covers both tables, so a failure between the two writes does not leave a new
    // person list beside old counts.
    store::Transaction tx(env());
    write_work_table(persons);
    write_work_table(counts);
    tx.commit();
    return true;
}

} // namespace dax::statistics
