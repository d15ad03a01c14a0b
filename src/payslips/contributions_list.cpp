/*
 * Fills a work table with one row per pay record of a month and prints it by paying place. The
 * form holds the month, the pay day and the output choice; pressing `c_info` checks the month,
 * runs build_contributions and then prints the table just built. The builder and the print call
 * meet only through the table suffix "JA" and the tag `fh`, so these must stay the same in both
 * places.
 */
#include "payslips/contributions_list.h"

#include "app/workstation.h"
#include "core/text.h"
#include "schema/widths.h"

namespace dax::payslips {

namespace store = platform::store;
using forms::Value;

std::string contributions_table(std::string_view workstation) {
    return app::work_table_name(workstation, "JA");
}

// Returns the number of rows written, which can be lower than the number of pay records when a pay
// day is given.
long build_contributions(store::Database& db, std::string_view workstation, std::string_view cazon,
                         std::string_view month_key, int pay_day, platform::prompt::Ui& ui) {
    using store::C;
    using store::N;
    const std::string name = contributions_table(workstation);
    // The tag `fh` sorts by paying place and then by `nevind`, which is why `nevind` is stored
    // beside the printed name.
    db.create_work_table(
        {name,
         {C("fh", 6),           C("megn", 20),         C("fogjel1", 1),       C("dnev", 32).cut(),
          C("azon", 21),        C("nevind", 30).cut(), N("nap", 2),           N("brutto", 8),
          N("szja", 8),         N("nydij", 8),         N("ny6ft", 8),         N("tb3ft", 8),
          N("munjar", 8),       N("kifiz", 8),         C("cegnev", 40).cut(), C("irsz", 4),
          C("varos", 20).cut(), C("utca", 20).cut(),   C("adoig", 11),        C("torzs", 9).cut()},
         {{"fh", "fh+nevind"}}});
    const std::string firm = text::pad_right(cazon, schema::k_cazon_width);
    const FirmLines ceg = firm_lines(db, cazon);
    store::Cursor b = db.cursor("ber");
    store::Cursor f = db.cursor("fotorzs");
    f.set_order("azon");
    store::Cursor fh = db.cursor("fizhkod");
    fh.set_order("kod");
    store::Cursor w = db.cursor(name);
    const std::vector<std::int64_t> records = month_pay_records(db, cazon, month_key);
    long rows = 0, done = 0;
    store::Transaction tx(db);
    for (std::int64_t rec : records) {
        b.go(rec);
        // Reported before the pay-day filter, so the counter reaches the full number of records
        // even when many are skipped.
        ui.progress(text::trim_right(b.str("azon")), ++done, static_cast<long>(records.size()));
        // Pay day 0 means no filter; any other value keeps only records with that `nap`.
        if (pay_day != 0 && b.num("nap") != Decimal(pay_day)) continue;
        const bool has_place = fh.seek_exact(firm + b.str("fh"));
        // The pay record's key is longer than the employee's, so only its leading k_azon_width
        // characters are looked up.
        const bool has_employee = f.seek_exact(text::left(b.str("azon"), schema::k_azon_width));
        w.append_blank();
        w.replace("fh", b.str("fh"));
        // A paying place or employee that is not found leaves its fields unfilled, but the row is
        // still written, so its amounts stay in the list.
        if (has_place) w.replace("megn", fh.str("megn"));
        w.replace("fogjel1", b.str("fogjel1"));
        if (has_employee) {
            w.replace("dnev", person_name(f));
            w.replace("nevind", f.str("nevind"));
        }
        w.replace("azon", b.str("azon"));
        w.replace("nap", b.num("nap"));
        // Several printed columns join two fields of the pay record: `bber` 200000 and `bszber`
        // 15000 give `brutto` 215000. `szja`, `nydij` and `tb3ft` are sums of the same kind.
        w.replace("brutto", b.num("bber") + b.num("bszber"));
        w.replace("szja", b.num("jovado") + b.num("kado"));
        w.replace("nydij", b.num("ny2ft") + b.num("ny8ft"));
        w.replace("ny6ft", b.num("ny6ft"));
        w.replace("tb3ft", b.num("tb3ft") + b.num("tb2ft"));
        w.replace("munjar", b.num("munjar"));
        w.replace("kifiz", b.num("kifiz"));
        // The firm's data is repeated on every row, so the report can take its heading from
        // whichever row it stands on.
        w.replace("cegnev", ceg.cegnev);
        w.replace("irsz", ceg.irsz);
        w.replace("varos", ceg.varos);
        w.replace("utca", ceg.street());
        w.replace("adoig", ceg.adoig);
        w.replace("torzs", ceg.torzs);
        ++rows;
    }
    tx.commit();
    ui.progress("", 0, 0);
    return rows;
}

ContributionsForm::ContributionsForm(const forms::AppContext& app) : MonthlyListForm(app, false) {}

forms::Form ContributionsForm::layout() const {
    return forms::Form(k_form, k_caption)
        .with_rights("JARUL")
        .page(forms::Page()
                  .add(month_box())
                  .add(pay_day_box())
                  .add(forms::ComboBox("kimenet", "", 25))
                  .add(progress_box()))
        .with_buttons({forms::Button::of("c_info"), forms::Button::of("c_exit")})
        .with_context();
}

Value ContributionsForm::value(const std::string& box) const {
    if (box == "kimenet") return std::to_string(output_);
    return MonthlyListForm::value(box);
}

bool ContributionsForm::edit(const std::string& box, const Value& v, platform::prompt::Ui& ui) {
    if (box == "kimenet") {
        const auto* s = std::get_if<std::string>(&v);
        // Only "0" and "1" change the choice; any other value leaves it as it was, and the edit
        // still returns true.
        if (s && (*s == "0" || *s == "1")) output_ = std::stoi(*s);
        return true;
    }
    return MonthlyListForm::edit(box, v, ui);
}

std::vector<forms::Choice> ContributionsForm::choices(const std::string& box) const {
    if (box == "kimenet") return {{"0", "Fizetési hely/folyamatos"}, {"1", "Fizetési hely/új lap"}};
    return MonthlyListForm::choices(box);
}

void ContributionsForm::press(const std::string& button, platform::prompt::Ui& ui) {
    if (button != "c_info") {
        MonthlyListForm::press(button, ui);
        return;
    }
    // Without a month there is no key to select pay records by, so nothing is built or printed.
    if (month_.value() == 0) {
        ui.message("HIBA", "Nincs kiválasztott hónap.");
        return;
    }
    build_contributions(env(), app().workstation, cazon(), month_.key(), pay_day_, ui);
    // Both layouts read the same table in the same order; choice 0 takes `jarul1` and choice 1
    // takes `jarul2`.
    print(ui, "JA", "fh", output_ == 0 ? "jarul1" : "jarul2");
}

} // namespace dax::payslips
