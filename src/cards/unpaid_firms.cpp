/*
 * Shows which firms lack pay records in a range of months, and counts the pay records by firm and
 * month. The list probes `ber` for each permitted firm and month, while the headcount walks all of
 * `ber` and adds up. Both start from `firms()`, fill rows in memory and write the work table once
 * the reading run is closed. `build` leaves the names of the excluded firms in `left_out_` for
 * `after_build`, so the two have to run in that order.
 */
#include "cards/unpaid_firms.h"

#include <algorithm>
#include <cstdlib>
#include <map>

#include "app/firm_rights.h"
#include "core/text.h"
#include "schema/widths.h"

namespace dax::cards {

namespace store = platform::store;
using forms::Value;
using store::C;
using store::N;

namespace {
constexpr const char* k_left_out_heading =
    "A felhasználó által nem választható, ki nem listázott cégek:";
}

UnpaidFirmsForm::UnpaidFirmsForm(const forms::AppContext& app)
    : ListForm(app, k_form, k_caption, "SZAMFELL",
               ListOptions()
                   .free_month_range("Hibás választás(tól,ig).")
                   .without_firm_strip()
                   .without_spreadsheet()) {}

forms::Form UnpaidFirmsForm::layout() const {
    forms::Form f = ListForm::layout();
    auto& items = f.pages.front().items;
    const auto evho = std::find_if(items.begin(), items.end(), [](const forms::Item& i) {
        return i.kind == forms::Item::BoxItem && i.box.name == "evho";
    });
    // Brings `evho` to the front and keeps the order of the rest: A, B, evho, C becomes evho, A,
    // B, C.
    if (evho != items.end()) std::rotate(items.begin(), evho, evho + 1);
    return f;
}

std::vector<forms::Box> UnpaidFirmsForm::own_boxes() const {
    return {forms::TextBox("evho", "", 6).readonly(), forms::OptionGroup("sorrend", "")};
}

std::vector<forms::Button> UnpaidFirmsForm::own_buttons() const {
    return {forms::Button::own("letszam", k_headcount_button)};
}

Value UnpaidFirmsForm::value(const std::string& box) const {
    if (box == "evho") return evho();
    if (box == "sorrend") return std::string(by_month_ ? "2" : "1");
    return ListForm::value(box);
}

bool UnpaidFirmsForm::edit(const std::string& box, const Value& v, platform::prompt::Ui& ui) {
    if (box == "sorrend") {
        const auto* s = std::get_if<std::string>(&v);
        // Anything but the text "2", a value of another type included, means order by firm.
        by_month_ = s && *s == "2";
        return true;
    }
    if (box == "evho") return false;
    return ListForm::edit(box, v, ui);
}

std::vector<forms::Choice> UnpaidFirmsForm::choices(const std::string& box) const {
    if (box == "sorrend") return {{"1", "Cég  sorrend"}, {"2", "Dátum sorrend"}};
    return ListForm::choices(box);
}

forms::BoxState UnpaidFirmsForm::state(const std::string& box) const {
    forms::BoxState s = ListForm::state(box);
    if (box == "evho") s.read_only = true;
    // The headcount button is off while a run is going; `headcount` checks the same again.
    if (box == "letszam") s.enabled = !running();
    return s;
}

void UnpaidFirmsForm::press(const std::string& button, platform::prompt::Ui& ui) {
    if (button == "letszam") {
        headcount(ui);
        return;
    }
    ListForm::press(button, ui);
}

// Months 1 to 3 of 2024 give "2024.01-2024.03", which is just the 15 characters of the column
// `tolig`.
std::string UnpaidFirmsForm::tolig() const {
    return year() + "." + text::two_digits(from_month()) + "-" + year() + "." +
           text::two_digits(to_month());
}

UnpaidFirmsForm::Firms UnpaidFirmsForm::firms() const {
    Firms out;
    out.restricted = app::jogc_rights(env(), app().session_user).restricted;
    // Padded to the stored width, since the codes are compared with `cazon` as the tables hold it.
    for (const app::FirmChoice& c : app::choosable_firms(env(), app().session_user))
        out.allowed.insert(text::pad_right(c.cazon, schema::k_cazon_width));
    store::Cursor ceg = env().cursor("ceg");
    ceg.read_fields({"cazon", "nev"});
    ceg.set_order("cazon");
    for (ceg.go_top(); !ceg.eof(); ceg.skip())
        if (!out.allowed.count(ceg.str("cazon")))
            out.left_out.push_back(text::trim(ceg.str("cazon")) + " " + text::trim(ceg.str("nev")));
    return out;
}

bool UnpaidFirmsForm::build(platform::prompt::Ui& ui) {
    payslips::WorkRows rows(
        named({"SZE", {C("tolig", 15), C("mez1", 50), C("mez2", 36)}, {{"mez1", "mez1"}}}));
    const Firms allowed = firms();
    left_out_ = allowed.left_out;
    const std::string range = tolig();
    {
        store::ReadingRun reading(env());
        store::Cursor ceg = env().cursor("ceg");
        ceg.read_fields({"cazon", "nev"});
        ceg.set_order("cazon");
        store::Cursor b = env().cursor("ber");
        b.read_fields({"azon"});
        b.set_order("datum");
        for (ceg.go_top(); !ceg.eof(); ceg.skip()) {
            const std::string code = ceg.str("cazon");
            if (!allowed.allowed.count(code)) continue;
            show_progress(ui, text::trim(code));
            const std::string nev = text::trim(ceg.str("nev"));
            // Stays null until the first month without a record, so a firm with no gap gets no
            // row. The pointer is used only within this firm, and no other row is appended while
            // it is in use.
            payslips::WorkRows::Row* firm_row = nullptr;
            for (int m = from_month(); m <= to_month(); ++m) {
                // One record of the firm in the month is enough for the month not to be listed.
                if (b.seek(code + month_key(m))) continue;
                if (by_month_) {
                    // `mez1` is the index, so a text such as "2024.03 012 Name" sorts by month
                    // first and by firm inside it.
                    payslips::WorkRows::Row& r = rows.append({});
                    rows.set(r, "tolig", range);
                    rows.set(r, "mez1",
                             year() + "." + text::two_digits(m) + " " + code + " " + nev);
                    continue;
                }
                if (!firm_row) {
                    firm_row = &rows.append({});
                    rows.set(*firm_row, "tolig", range);
                    rows.set(*firm_row, "mez1", code + "     " + nev);
                }
                // Each missing month adds three characters: " 02", then " 02 05". Twelve months
                // fill the 36 characters of `mez2` exactly.
                rows.set(*firm_row, "mez2",
                         text::trim_right(rows.str(*firm_row, "mez2")) + " " + text::two_digits(m));
            }
            reading.renew();
        }
    }
    write_work_table(rows);
    return true;
}

void UnpaidFirmsForm::after_build(platform::prompt::Ui& ui) {
    print(ui, output());
    message_list(ui, k_left_out_heading, left_out_);
}

void UnpaidFirmsForm::headcount(platform::prompt::Ui& ui) {
    if (running()) return;
    const Firms allowed = firms();
    store::TableDef def{"BK", {C("cazon", 3), C("cegnev", 40).cut()}, {{"cazon", "cazon"}}};
    for (int m = 1; m <= 12; ++m)
        def.fields.push_back(N("fo_" + text::two_digits(m), 6));
    def.fields.push_back(N("ossz", 10));
    payslips::WorkRows rows(named(def));
    {
        store::ReadingRun reading(env());
        std::map<std::string, std::string> names;
        store::Cursor ceg = env().cursor("ceg");
        ceg.read_fields({"cazon", "nev"});
        // The names are read up front, so the pass over `ber` needs no lookup in `ceg`; the first
        // of equal codes wins.
        for (ceg.go_top(); !ceg.eof(); ceg.skip())
            names.emplace(ceg.str("cazon"), ceg.str("nev"));
        store::Cursor b = env().cursor("ber");
        b.read_fields({"azon"});
        b.set_order("datum");
        long done = 0;
        for (b.go_top(); !b.eof(); b.skip()) {
            const std::string key = b.str("azon");
            const std::string code = text::left(key, schema::k_cazon_width);
            // For a user without a restriction the records of every firm are counted, whatever
            // `allowed` holds.
            if (allowed.restricted && !allowed.allowed.count(code)) continue;
            if (++done % 500 == 0) show_progress(ui, counter(done, 0));
            bool created = false;
            // Finds the row of the firm or creates it; the name is set just once, at creation, and
            // stays empty for a code unknown to `ceg`.
            payslips::WorkRows::Row& r = rows.row({{"cazon", code}}, created);
            if (created) {
                const auto n = names.find(code);
                rows.set(r, "cegnev", n == names.end() ? std::string() : n->second);
            }
            const std::string tail = text::trim_right(key);
            // The month is the last two digits: a key ending in "202403" gives 3. Keys that yield
            // no month from 1 to 12 are not counted, though their firm's row is there already.
            const int m = tail.size() >= 2 ? std::atoi(tail.substr(tail.size() - 2).c_str()) : 0;
            if (m >= 1 && m <= 12) {
                rows.add(r, "fo_" + text::two_digits(m), Decimal(1));
                rows.add(r, "ossz", Decimal(1));
            }
            reading.renew();
        }
    }
    show_progress(ui, "");
    write_work_table(rows);
    message_list(ui, k_left_out_heading, allowed.left_out);
    spreadsheet(ui, "BK");
}

} // namespace dax::cards
