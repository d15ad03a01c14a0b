/*
 * Builds pay change notices for the employees of a chosen range and prints them. The form keeps
 * the issue date and an optional change date; output passes both, with the record numbers from
 * range_walk, to build_pay_rise_notices. That function reads the firm and the employees, fills the
 * workstation's ERT table and returns the number of rows. output then opens the table again and
 * lays out the report over it.
 */
#include "certificates/pay_rise_notice_form.h"

#include <map>

#include "app/workstation.h"
#include "certificates/leaver_papers.h"
#include "core/helpers.h"
#include "core/text.h"
#include "employees/dependants_list.h"
#include "forms/values.h"
#include "platform/report/row_source.h"
#include "schema/widths.h"

namespace dax::certificates {

namespace store = platform::store;
using forms::Value;

namespace {

store::TableDef notice_table(std::string name) {
    using store::C;
    using store::D;
    using store::N;
    // rmez is 20 wide to hold what put_person writes: five letters of the name key and the 15
    // characters of the employee key.
    return {std::move(name),
            {C("cegnev", 40).cut(), C("cegcim", 40).cut(), C("torzs", 10).cut(),
             C("adoig", schema::k_adoig_width), C("dnev", 32).cut(), C("anev", 32).cut(),
             C("adosz", schema::k_adosz_width), C("lakcim", 60), D("belep"), D("datum"),
             C("varos", 25).cut(), C("beoszt", 60), C("rmez", 20), C("betuvel", 100),
             C("miben", 10), N("besber1", 10), D("besdat1")},
            {{"rmez", "rmez"}}};
}

} // namespace

int build_pay_rise_notices(store::Database& db, const std::string& name, const std::string& cazon,
                           const std::vector<std::int64_t>& recnos, Date datum, Date change,
                           const std::function<void(const std::string&, long, long)>& progress) {
    std::vector<WorkRow> rows;
    {
        store::ReadingRun reading(db);
        WorkRow firm;
        store::Cursor ceg = db.cursor("ceg");
        // The firm's key is padded to its stored width because seek_row looks for an exact match.
        // Without a firm row the firm's columns are absent from the notices, while datum is still
        // set.
        if (seek_row(ceg, "cazon", text::pad_right(cazon, schema::k_cazon_width))) {
            firm["cegnev"] = ceg.str("nev");
            firm["cegcim"] = employees::joined(
                {ceg.str("irsz"), ceg.str("varos"), ceg.str("utca"), ceg.str("hazsz")});
            firm["torzs"] = ceg.str("torzs");
            firm["adoig"] = ceg.str("adoig");
            firm["varos"] = ceg.str("varos");
        }
        firm["datum"] = datum;
        store::Cursor f = db.cursor("fotorzs");
        store::Cursor tfeor = db.cursor("tfeor");
        long done = 0;
        for (std::int64_t rec : recnos) {
            f.go(rec);
            // Progress is reported before the two tests below, so it counts employees looked at
            // and not notices made. With three record numbers and one of them skipped, it still
            // runs from 1 to 3 while two rows are built.
            progress(text::trim(f.str("dnev")), ++done, static_cast<long>(recnos.size()));
            if (text::trim(f.str("alkmin")) != "20") continue;
            // An empty change date lets every besdat1 through; otherwise only an equal date
            // passes, not a later one.
            if (!change.empty() && f.date("besdat1") != change) continue;
            // Each notice starts as a copy of the firm's columns, so the person's values never
            // carry over to the next row.
            auto row = firm;
            put_person(row, f, tfeor);
            const Decimal wage = f.num("besber1");
            row["betuvel"] = core::betu(wage);
            row["miben"] = std::string(text::trim(f.str("berkod1")) == "11" ? "Ft/hó" : "Ft/óra");
            row["besber1"] = wage;
            row["besdat1"] = f.date("besdat1");
            rows.push_back(std::move(row));
            reading.renew();
        }
    }
    // The block above has closed the reading run and its cursors before this write opens its own
    // transaction.
    const int written = write_work_table(db, notice_table(name), rows);
    progress("", 0, 0);
    return written;
}

forms::Form PayRiseNoticeForm::layout() const {
    forms::Form f = range_layout(k_form, "Dolgozó értesitése");
    f.pages[0]
        .add(issue_date_box("Értesítés elkészítésének dátuma:"))
        .add(forms::DateBox("bmdat", "Bérmódosítás dátuma:"));
    return f.not_frame_closable().without_frame_buttons();
}

bool PayRiseNoticeForm::start(platform::prompt::Ui& ui) {
    RangeForm::start(ui);
    datum_ = today();
    change_ = Date();
    return true;
}

Value PayRiseNoticeForm::value(const std::string& box) const {
    if (box == "bmdat") return change_;
    return RangeForm::value(box);
}

bool PayRiseNoticeForm::edit(const std::string& box, const Value& v, platform::prompt::Ui& ui) {
    if (box == "bmdat") {
        // A value that is not a date leaves change_ as it was, though the box still counts as
        // handled.
        if (const auto* d = std::get_if<Date>(&v)) change_ = *d;
        return true;
    }
    return RangeForm::edit(box, v, ui);
}

void PayRiseNoticeForm::output(platform::prompt::Ui& ui) {
    if (!range_ready(ui)) return;
    inform_ready_ = false;
    const std::string& ws = app().workstation;
    try {
        build_pay_rise_notices(env(), app::work_table_name(ws, "ERT"), cazon(), range_walk(),
                               datum_, change_, progress_to(ui));
    } catch (...) {
        // The flag is set back on the failing path too, before the exception goes on, so a broken
        // build does not leave it false.
        inform_ready_ = true;
        throw;
    }
    inform_ready_ = true;
    auto work = app::okfil(env(), ui, ws, app().workdir, "ERT");
    if (!work.ok) return;
    // The notices print in rmez order, by the start of the name key and then by employee key, not
    // in the order they were built.
    work.table->set_order("rmez");
    platform::report::CursorSource rows(*work.table);
    print_report(ui, "ertesit1", rows);
}

} // namespace dax::certificates
