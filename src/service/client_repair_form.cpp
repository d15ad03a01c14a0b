/*
 * Fills gaps in this year's employee records from last year's tables and shows what it could not
 * carry over. The form makes its log table when it starts; the OK button opens the earlier year
 * and hands it to the repair, and the info button previews the log. The repair walks the employees
 * once and, for each, handles the personal row, then the occupation row, then a supplementary row
 * per pay month. The later steps depend on the pay months gathered in the middle, so their order
 * matters. All writes share one transaction.
 */
#include "service/client_repair_form.h"

#include <memory>

#include "app/workstation.h"
#include "core/text.h"
#include "platform/report/row_source.h"
#include "platform/store/cursor.h"
#include "schema/catalogue.h"
#include "schema/widths.h"

namespace dax::service {

namespace store = platform::store;

namespace {

constexpr const char* k_client_name = "Quvin";

// The form calls this at each start, the repair only when the table is absent. Pressing OK twice
// in one session therefore adds to the same log.
void create_log(store::Database& db, std::string_view workstation) {
    db.create_work_table({repair_log_table(workstation),
                          {store::C("cegnev", 40), store::C("datum", 6), store::C("ww", 100)},
                          {}});
}

// Every field of last year's row that this year's table also has, but the key fields.
void copy_fields(const store::EarlierCursor& from, store::Cursor& to,
                 std::initializer_list<std::string_view> keys) {
    // The walk follows this year's definition, so a field dropped since last year is ignored and a
    // field new this year keeps what the append gave it. The cursor must already stand on the row
    // to fill.
    for (const store::FieldDef& f : to.def().fields) {
        bool key = false;
        for (std::string_view k : keys)
            key = key || f.name == k;
        if (!key && from.has_field(f.name)) to.replace(f.name, from.get(f.name));
    }
}

} // namespace

std::string repair_log_table(std::string_view workstation) {
    return app::work_table_name(workstation, "MGJ");
}

long repair_from_earlier_year(store::Database& db, store::EarlierYear& last,
                              std::string_view workstation, Date today, platform::prompt::Ui& ui) {
    if (!db.has_work_table(repair_log_table(workstation))) create_log(db, workstation);
    store::EarlierCursor tstb1 = last.cursor("tstb");
    tstb1.set_order("azon");
    store::EarlierCursor tkieg1 = last.cursor("tkieg");
    tkieg1.set_order("azon");

    store::Cursor f = db.cursor("fotorzs");
    store::Cursor tstb = db.cursor("tstb");
    // The seeks below look keys up in the current order, so each cursor needs its order set before
    // the loop.
    tstb.set_order("azon");
    store::Cursor tfeor = db.cursor("tfeor");
    tfeor.set_order("azon");
    store::Cursor ber = db.cursor("ber");
    ber.set_order("azon");
    store::Cursor tkieg = db.cursor("tkieg");
    tkieg.set_order("azon");
    store::Cursor feor = db.cursor("feor");
    feor.set_order("kod");
    store::Cursor log = db.cursor(repair_log_table(workstation));
    // The log keeps year and month only: 15 March 2017 is written as "201703".
    const std::string datum = today.dtos().substr(0, 6);
    const int ber_azon = ber.position("azon");
    const int ber_feorsz = ber.position("feorsz");
    const int ber_khely = ber.position("khely");
    const long total = static_cast<long>(f.reccount());

    long logged = 0;
    store::Transaction tx(db);
    for (f.go_top(); !f.eof(); f.skip()) {
        const std::string azon = f.str("azon");
        ui.progress(text::trim(azon), static_cast<long>(f.recno()), total);
        // Looked up before anything is appended, because both branches below need to know whether
        // this year's row was there. An employee without last year's row is logged even when this
        // year's exists.
        const bool this_year = tstb.seek_exact(azon);
        if (!tstb1.seek_exact(azon)) {
            log.append({{"cegnev", std::string(k_client_name)},
                        {"datum", datum},
                        {"ww", azon + " " + f.str("tnev") + " Nincs előző év"}});
            ++logged;
            if (!this_year)
                tstb.append({{"azon", azon},
                             {"allamp", std::string("HU")},
                             {"allampe", std::string("HUN")}});
        } else if (!this_year) {
            // The append comes first, as copy_fields writes into the row the cursor stands on.
            tstb.append({{"azon", azon}});
            copy_fields(tstb1, tstb, {"azon"});
        }

        // The person's pay records of the year, in month order.
        std::vector<std::string> months;
        std::string feorsz, khely;
        // The seek uses the employee part alone and the loop stops at the first key of someone
        // else. Since the months come in ascending order, feorsz and khely end up holding the
        // values of the latest one.
        for (ber.seek(azon); !ber.eof() && text::left(ber.str(ber_azon), schema::k_azon_width) ==
                                               text::pad_right(azon, schema::k_azon_width);
             ber.skip()) {
            months.push_back(ber.str(ber_azon));
            feorsz = ber.str(ber_feorsz);
            khely = ber.str(ber_khely);
        }
        // Without a pay record there is no month to supplement and no occupation code to take
        // over, so only the personal row is dealt with.
        if (months.empty()) continue;
        const std::string& latest = months.back();
        // The month part of the latest key plus "01" makes a date: "201703" becomes 1 March 2017.
        // A month that is no date leaves an empty date in the occupation row.
        const auto first_day = Date::from_dtos(
            text::substr(latest, schema::k_azon_width, schema::k_evho_width) + "01");
        // One occupation row of whatever date is enough to skip this step. The name comes from the
        // code list and stays blank when the code is not in it.
        if (!tfeor.seek_exact(azon)) {
            const std::string beoszt =
                feor.seek_exact(feorsz) ? text::trim(feor.str("megn")) : std::string();
            tfeor.append({{"azon", azon},
                          {"datum", first_day.value_or(Date())},
                          {"feorsz", feorsz},
                          {"khely", khely},
                          {"beoszt", text::left(beoszt, 50)}});
            // The occupation's name is longer than the position holds: said, not cut unseen.
            if (text::width(beoszt) > 50) {
                log.append({{"cegnev", std::string(k_client_name)},
                            {"datum", datum},
                            {"ww", azon + " " + f.str("tnev") +
                                       " Munkakör rövidítve: " + text::trim(feorsz)}});
                ++logged;
            }
        }

        // The seek names no month, so a single row of last year serves as the pattern for all the
        // missing months of this employee.
        const bool last_month = tkieg1.seek(azon);
        for (const std::string& key : months) {
            // A month that has its record is left untouched, which also makes the repair
            // repeatable: a second run finds the rows the first one added.
            if (tkieg.seek_exact(key)) continue;
            tkieg.append({{"azon", key}});
            if (last_month) {
                // The date field is left out with the key, since last year's row carries its own
                // month there.
                copy_fields(tkieg1, tkieg, {"azon", "datum"});
            } else {
                tkieg.replace("munjark", true);
                tkieg.replace("bizt", Decimal(1));
                tkieg.replace("kell4", true);
            }
            // The month's own, as every path that writes these records keeps it.
            tkieg.replace("datum", text::substr(key, schema::k_azon_width, schema::k_evho_width));
        }
    }
    tx.commit();
    ui.progress("", total, total);
    return logged;
}

ClientRepairForm::ClientRepairForm(const forms::AppContext& app, std::filesystem::path folder)
    : ListForm(app), previous_year_(std::move(folder)) {}

forms::Form ClientRepairForm::layout() const {
    forms::Button info = forms::Button::of("c_info");
    info.caption = "Inform";
    return forms::Form(k_form, "Quvin javitás 2017")
        .page(forms::Page(""))
        .with_context()
        .with_buttons({forms::Button::of("c_ok"), info, forms::Button::of("c_exit")});
}

bool ClientRepairForm::start(platform::prompt::Ui&) {
    create_log(env(), app().workstation);
    return true;
}

void ClientRepairForm::press(const std::string& button, platform::prompt::Ui& ui) {
    if (button == "c_ok") {
        // Last year's tables are opened anew for each press, so a folder that was missing can be
        // supplied and the button pressed again without reopening the form.
        store::EarlierYear last(schema::catalogue(), store::EarlierYear::Folder{previous_year_},
                                2016);
        if (!last.available()) {
            ui.message(store::EarlierYear::k_missing_title, last.missing_text());
            return;
        }
        logged_ = repair_from_earlier_year(env(), last, app().workstation, Date::today(), ui);
        return;
    }
    if (button == "c_info") {
        const std::string table = repair_log_table(app().workstation);
        // No table or no rows means there is nothing to preview, and the button does nothing.
        if (!env().has_work_table(table)) return;
        store::Cursor w = env().cursor(table);
        if (w.count() == 0) return;
        w.go_top();
        platform::report::CursorSource rows(w);
        preview("mgj", rows, ui);
        return;
    }
    ListForm::press(button, ui);
}

} // namespace dax::service
