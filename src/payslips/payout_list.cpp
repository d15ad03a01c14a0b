/*
 * Picks a month's pay records by paying place, works out what each one has to pay and writes a row
 * for it to a work table, which the form then prints. Control starts in the form: clicks on the
 * grid fill from_ and to_, a button press checks them and calls the builder, and the printing and
 * the spreadsheet export work from the table it left. Month and firm handling come from
 * MonthlyListForm. The table has to exist before its cursor is opened, and the rows go in under
 * one transaction.
 */
#include "payslips/payout_list.h"

#include "app/workstation.h"
#include "core/codepage.h"
#include "core/text.h"
#include "schema/widths.h"

namespace dax::payslips {

namespace store = platform::store;
using forms::Value;

std::string payout_table(std::string_view workstation) {
    return app::work_table_name(workstation, "KIF");
}

long build_payout_list(store::Database& db, std::string_view workstation, std::string_view cazon,
                       std::string_view month_key, const Date& today, std::string_view from,
                       std::string_view to, platform::prompt::Ui& ui) {
    using store::C;
    using store::D;
    using store::N;
    const std::string name = payout_table(workstation);
    db.create_work_table({name,
                          {C("fh", 6), C("fhmeg", 20), C("nevind", 20).cut(), C("evho", 6),
                           C("cegnev", 40).cut(), C("cegcim", 50).cut(), D("datum"), C("azon", 15),
                           C("dnev", 32).cut(), C("megn", 20), N("kifiz", 10), C("megn1", 20),
                           C("megn2", 20), C("megn3", 20), N("ut1", 8), N("ut2", 8), N("ut3", 8)},
                          {{"fh", "fh+nevind"}}});
    const std::string firm = text::pad_right(cazon, schema::k_cazon_width);
    const FirmLines ceg = firm_lines(db, cazon);
    std::string cegcim;
    for (const std::string* part : {&ceg.irsz, &ceg.varos, &ceg.utca, &ceg.ktjell, &ceg.hazsz}) {
        const std::string t = text::trim(*part);
        // Empty parts are passed over, so those that remain are parted by exactly one blank:
        // "1000", "Town", "", "", "5" gives "1000 Town 5".
        if (t.empty()) continue;
        cegcim += (cegcim.empty() ? "" : " ") + t;
    }
    // Both ends and each record's code are padded to the same width, so that they compare by their
    // characters and not by their length. From "01" to "03" lets "02" through and drops "04"; both
    // ends belong to the range.
    const std::string lo = text::pad_right(from, schema::k_gyhely_width);
    const std::string hi = text::pad_right(to, schema::k_gyhely_width);
    store::Cursor b = db.cursor("ber");
    const long total = static_cast<long>(b.reccount());
    store::Cursor f = db.cursor("fotorzs");
    f.set_order("azon");
    store::Cursor fh = db.cursor("fizhkod");
    fh.set_order("kod");
    store::Cursor bk = db.cursor("berkod");
    bk.set_order("kod");
    store::Cursor w = db.cursor(name);
    const std::vector<std::int64_t> records = month_pay_records(db, cazon, month_key);
    long rows = 0, read = 0;
    store::Transaction tx(db);
    for (std::int64_t rec : records) {
        b.go(rec);
        ++read;
        ui.progress(text::pad_left(std::to_string(read), 5) + "/" +
                        text::pad_left(std::to_string(total), 5),
                    read, total);
        const std::string place = text::pad_right(b.str("fh"), schema::k_gyhely_width);
        if (core::compare_cp1250(place, lo) < 0 || core::compare_cp1250(place, hi) > 0) continue;
        // The first three listed items in slot order; further ones are neither shown nor
        // counted.
        std::vector<std::pair<std::string, Decimal>> items;
        for (int slot = 0; slot <= 13 && items.size() < 3; ++slot) {
            const Decimal code = b.num("bkod" + std::to_string(slot));
            if (code.is_zero()) continue;
            // The numeric code becomes the right-aligned text berkod is searched by, so 7 turns
            // into two blanks and a 7. An item has to be known, marked jegyzekre and have the unit
            // U, or its slot is passed over.
            const std::string kod = text::pad_left(code.str(0), schema::k_berkod_width);
            if (!bk.seek_exact(kod) || !bk.logical("jegyzekre") || text::trim(bk.str("me")) != "U")
                continue;
            items.emplace_back(bk.str("megn"), b.num("berft" + std::to_string(slot)));
        }
        // The items count in this test together with the net pay: kifiz 0 with an item of 5000
        // gives a row, kifiz -6000 with the same item gives none. The row carries kifiz and the
        // items separately, not this sum.
        Decimal sum = b.num("kifiz");
        for (const auto& it : items)
            sum += it.second;
        if (sum <= Decimal(0)) continue;
        // A missing employee or place does not drop the payment: the row is still written, with
        // the fields taken from that table left blank.
        const bool has_employee = f.seek_exact(text::left(b.str("azon"), schema::k_azon_width));
        const bool has_place = fh.seek_exact(firm + b.str("fh"));
        w.append_blank();
        w.replace("fh", b.str("fh"));
        if (has_place) w.replace("fhmeg", fh.str("megn"));
        if (has_employee) {
            w.replace("nevind", f.str("nevind"));
            w.replace("dnev", person_name(f));
        }
        w.replace("evho", std::string(month_key));
        w.replace("cegnev", ceg.cegnev);
        w.replace("cegcim", cegcim);
        w.replace("datum", today);
        w.replace("azon", text::left(b.str("azon"), schema::k_azon_width));
        w.replace("megn", std::string("Kifizetendő"));
        w.replace("kifiz", b.num("kifiz"));
        for (std::size_t i = 0; i < items.size(); ++i) {
            w.replace("megn" + std::to_string(i + 1), items[i].first);
            w.replace("ut" + std::to_string(i + 1), items[i].second);
        }
        ++rows;
    }
    tx.commit();
    ui.progress("", 0, 0);
    return rows;
}

PayoutListForm::PayoutListForm(const forms::AppContext& app) : MonthlyListForm(app, false) {}

forms::Form PayoutListForm::layout() const {
    forms::Grid places{k_places, {{"kod", "Kód", 6}, {"megn", "Megn", 30}}};
    return forms::Form(k_form, "Kifizetési jegyzék")
        .with_rights("KIFJEGY")
        .page(forms::Page()
                  .add(month_box())
                  .add(places)
                  .add(forms::TextBox("fhtol", "", 6).readonly())
                  .add(forms::TextBox("fhig", "", 6).readonly())
                  .add(progress_box()))
        .with_buttons({forms::Button::of("c_info"), forms::Button::of("c_megs"),
                       forms::Button::of("exbe"), forms::Button::of("c_exit")})
        .with_context();
}

void PayoutListForm::begin(platform::prompt::Ui&) {
    places_.load(env(), "fizhkod", cazon());
    add_code_grid(k_places, places_);
}

Value PayoutListForm::value(const std::string& box) const {
    if (box == "fhtol") return from_;
    if (box == "fhig") return to_;
    return MonthlyListForm::value(box);
}

void PayoutListForm::grid_select(const std::string& grid, int row, platform::prompt::Ui& ui) {
    if (grid != k_places || row < 0 || row >= places_.rows()) return;
    MonthlyListForm::grid_select(grid, row, ui);
    const std::string kod = places_.row(row).kod;
    // Clicks on 01, 05 and 03 give first 01 with an empty second box, then 01 to 05, then 03 with
    // an empty second box again.
    if (from_.empty()) {
        from_ = kod;
    } else if (to_.empty()) {
        to_ = kod;
    } else {
        to_.clear();
        from_ = kod;
    }
}

void PayoutListForm::press(const std::string& button, platform::prompt::Ui& ui) {
    if (button == "c_info") {
        if (!running_) run(ui);
    } else if (button == "c_megs") {
        from_.clear();
        to_.clear();
    } else if (button == "exbe") {
        spreadsheet(ui, "KIF");
    } else {
        MonthlyListForm::press(button, ui);
    }
}

void PayoutListForm::run(platform::prompt::Ui& ui) {
    if (month_.value() == 0) {
        ui.message("NEM INDITHATÓ", "Erre a cégre még nem volt számfejtés?!");
        return;
    }
    const std::string lo = text::pad_right(from_, schema::k_gyhely_width);
    const std::string hi = text::pad_right(to_, schema::k_gyhely_width);
    // Blank boxes need their own test, because two blank codes padded to the width compare equal
    // and would pass as a range. A range clicked backwards, 05 and then 01, is refused and not
    // swapped.
    if (text::is_blank(from_) || text::is_blank(to_) || core::compare_cp1250(lo, hi) > 0) {
        ui.message("HIBA", "Hibás választás.");
        return;
    }
    // While this is set, press ignores c_info, so the button cannot start a second build into the
    // same work table.
    running_ = true;
    build_payout_list(env(), app().workstation, cazon(), month_.key(), today(), from_, to_, ui);
    running_ = false;
    print(ui, "KIF", "fh", "kifjegy");
}

} // namespace dax::payslips
