/*
 * Turns casual work periods into the lines of the 17T1042E return. `collect_periods` walks the
 * firm's workers and their periods and has `wk22` copy each fitting one, with the worker's data
 * and the place of work, into a row of the period table. `simplified_workers_file` later reads the
 * ticked rows of that table and gives each a sheet, turning columns into form fields through the
 * code map. The table's column names are the link between the two halves: one fills them, the
 * other looks them up.
 */
#include "returns/simplified_workers_return.h"

#include <optional>

#include "core/text.h"
#include "returns/page_export.h"
#include "schema/widths.h"

namespace dax::returns {

namespace store = platform::store;

namespace {

constexpr int k_days_of_week = 7;

// Before August the seasonal work of agriculture is what kind 04 means.
constexpr int k_seasonal_label_before = 8;
constexpr const char* k_seasonal_label = "04 Mg.idénymunka órák";

// The place of work from the period's paying place; why it stays blank, when it does.
std::optional<std::string> copy_place(store::Database& db, const std::string& firm,
                                      const std::string& fh, store::Cursor& row) {
    store::Cursor fizhkod = db.cursor("fizhkod");
    fizhkod.set_order("kod");
    // The paying place is looked up under the firm and the code as stored; the trimmed `kod`
    // serves only the messages.
    const std::string kod = text::trim(fh);
    if (!fizhkod.seek_exact(firm + fh))
        return kod.empty() ? std::string("nincs megadva kifizetőhely")
                           : "nincs " + kod + " kódú kifizetőhely";
    // One filled part is enough to count as an address; a record with all nine parts blank is
    // reported.
    bool any = false;
    for (const char* f : {"irsz", "varos", "utca", "hazsz", "epulet", "lepcso", "emelet", "ajto"}) {
        row.replace(f, fizhkod.str(f));
        any = any || !text::is_blank(fizhkod.str(f));
    }
    row.replace("ktjell", fizhkod.str("kozter"));
    any = any || !text::is_blank(fizhkod.str("kozter"));
    if (!any) return "a(z) " + kod + " kifizetőhelynek nincs címe";
    return std::nullopt;
}

// Appends one row for the period and passes on the reason for a missing place of work; the row
// stays in the table either way.
std::optional<std::string> wk22(store::Database& db, const std::string& firm,
                                const store::Cursor& alkt, const store::Cursor& eber,
                                store::Cursor& row) {
    row.append_blank();
    for (const char* f :
         {"adosz", "taj", "tnev", "dnev", "dnev1", "dnev2", "anev", "anev1", "anev2", "szhely"})
        row.replace(f, alkt.str(f));
    row.replace("nevind", text::left(alkt.str("nevind"), 5));
    row.replace("szido", alkt.date("szido"));
    // A man without a birth name of his own was born under his present name.
    const bool own_name = text::is_blank(alkt.str("lnev")) && alkt.num("neme").to_int() == 1;
    row.replace("lnev", alkt.str(own_name ? "dnev" : "lnev"));
    row.replace("lnev1", alkt.str(own_name ? "dnev1" : "lnev1"));
    row.replace("lnev2", alkt.str(own_name ? "dnev2" : "lnev2"));
    row.replace("kulfbizt", alkt.logical("kulfbizt") ? "X" : "");

    const std::string kod = text::trim(eber.str("kod"));
    const Date tol = eber.date("tol"), ig = eber.date("ig");
    row.replace("kod", kod);
    row.replace("tol", tol);
    row.replace("ig", ig);
    row.replace("tr", "U");
    row.replace("bejnap", eber.num("lednap"));
    // Kinds 05 and 06 mark the weekdays the period covers. The walk ends after seven days, so each
    // is marked at most once: a period of three days sets three marks and `hetiido` 3, one of ten
    // days sets seven and 7.
    if (kod == "05" || kod == "06") {
        int walked = 0;
        for (Date d = tol; walked < k_days_of_week && d <= ig; d = d.add_days(1)) {
            row.replace("n" + std::to_string(dowx(d)), "X");
            ++walked;
        }
        row.replace("hetiido", walked);
    }
    if (kod == "04") row.replace("kod4ora", eber.num("ledora"));
    return copy_place(db, firm, eber.str("fh"), row);
}

// The check list's form of a value: numbers are set right in ten characters, and dates are read
// again from the row instead of using the file's text.
std::string shown(const store::Cursor& row, const store::FieldDef& f, const std::string& value) {
    if (f.type == store::FieldType::Numeric) return text::pad_left(value, 10);
    if (f.type == store::FieldType::Date) return row.date(f.name).str();
    return value;
}

} // namespace

// Column names are also the keys of the code map, `dnev` becoming "22_DNEV", and column order is
// the order in which a sheet's fields are written. Renaming a column here loses its line unless
// the map follows.
store::TableDef period_table(std::string name) {
    using store::C;
    using store::D;
    using store::N;
    std::vector<store::FieldDef> f = {C("adosz", schema::k_adosz_width),
                                      C("taj", 9),
                                      C("tnev", 32),
                                      C("kod", 2),
                                      D("tol"),
                                      D("ig"),
                                      store::L("valaszt"),
                                      C("tr", 1)};
    for (const char* n :
         {"dnev", "dnev1", "dnev2", "lnev", "lnev1", "lnev2", "anev", "anev1", "anev2", "szhely"})
        f.push_back(C(n, 30));
    for (const store::FieldDef& d :
         {D("szido"), C("kulfbizt", 1), N("hetiido", 5), N("napiora", 5)})
        f.push_back(d);
    for (int d = 1; d <= k_days_of_week; ++d)
        f.push_back(C("n" + std::to_string(d), 1));
    // The place of work is as wide as the paying place's address, so that nothing is cut.
    for (const store::FieldDef& d :
         {N("kod4ora", 5), N("bejnap", 5), C("irsz", 4), C("varos", 30), C("utca", 50),
          C("ktjell", 20), C("hazsz", 10), C("epulet", 10), C("lepcso", 10), C("emelet", 10),
          C("ajto", 10), C("nevind", 5)})
        f.push_back(d);
    return {std::move(name), std::move(f), {{"nevind", "nevind+DTOS(tol)"}}};
}

int collect_periods(store::Database& db, const std::string& cazon, Date from, Date to,
                    store::Cursor& periods, const std::function<void(const std::string&)>& examined,
                    const std::function<void(const std::string&)>& no_place) {
    // Padded to full width, so that a short firm code cannot match the start of a longer one in
    // the prefix test below.
    const std::string firm = text::pad_right(cazon, schema::k_cazon_width);
    store::Cursor alkt = db.cursor("alkt");
    alkt.set_order("azon");
    store::Cursor eber = db.cursor("eber");
    eber.set_order("azon");
    int added = 0;
    store::Transaction tx(db);
    for (alkt.seek(firm); !alkt.eof() && text::starts_with(alkt.str("azon"), firm); alkt.skip()) {
        if (examined) examined(text::trim(alkt.str("tnev")));
        const std::string azon = alkt.str("azon");
        for (eber.seek(azon); !eber.eof() && eber.str("azon") == azon; eber.skip()) {
            // Both ends count as inside: with a range of 1 to 31 March, a period of 1 to 31 March
            // is taken and one of 30 March to 2 April is not. A period lacking either date is
            // passed over.
            const Date tol = eber.date("tol"), ig = eber.date("ig");
            // Only a period wholly inside the range, even when most of it lies there.
            if (tol.empty() || ig.empty() || tol < from || ig > to) continue;
            const auto blank = wk22(db, firm, alkt, eber, periods);
            if (blank && no_place)
                no_place(text::trim(alkt.str("tnev")) + " " + tol.str() + "-" + ig.str() + ": " +
                         *blank);
            ++added;
        }
    }
    tx.commit();
    return added;
}

SimplifiedWorkersFile simplified_workers_file(store::Database& db, const std::string& cazon,
                                              store::Cursor& periods, const FieldCodeMap& map,
                                              Date from) {
    const std::string firm = text::pad_right(cazon, schema::k_cazon_width);
    periods.set_order("nevind");
    // Counted in a pass of its own, because the heading with the number of sheets is needed before
    // the first line.
    long sheets = 0;
    for (periods.go_top(); !periods.eof(); periods.skip())
        sheets += periods.logical("valaszt") ? 1 : 0;
    SimplifiedWorkersFile out{
        ReturnLines("17T1042E", "1", {"$d_lap1=23Pótlap," + std::to_string(sheets)}, std::nullopt),
        {}};
    store::Cursor ceg = db.cursor("ceg");
    ceg.set_order("cazon");
    ceg.seek_exact(firm);
    out.lines.add("3497=" + text::trim(ceg.str("adoig")), "3497");
    if (!text::is_blank(ceg.str("adosz")))
        out.lines.add("3495=" + text::trim(ceg.str("adosz")), "3495");

    // A range starting in July still gets the seasonal label, one starting in August the map's
    // own; the label affects the check list, not the file.
    const bool seasonal = !from.empty() && from.month() < k_seasonal_label_before;
    const PageRule plain;
    const auto& def = periods.def();
    long k = 0;
    for (periods.go_top(); !periods.eof(); periods.skip()) {
        if (!periods.logical("valaszt")) continue;
        // Sheets are numbered over ticked rows alone: with the first and third of three ticked,
        // they become 1 and 2, in step with the count in the heading.
        ++k;
        for (const auto& f : def.fields) {
            const std::string key = "22_" + text::upper(f.name);
            const std::string value = value_text(periods, f, plain, key);
            // An empty value gives neither a line nor a check row.
            if (value.empty()) continue;
            const FieldCode* code = map.find(key);
            // A code of one digit is no field of the form.
            if (!code || code->code < 10) continue;
            out.lines.field(code->code, k, value, key);
            const std::string label =
                seasonal && key == "22_KOD4ORA" ? std::string(k_seasonal_label) : code->megn;
            // The key joins name, TAJ and start date, so that two periods of one worker differ in
            // it by their first day.
            out.checks.push_back({text::left(periods.str("nevind"), 5) + periods.str("taj") +
                                      periods.date("tol").str(),
                                  text::trim(periods.str("taj")), periods.str("tnev"),
                                  text::pad_left(std::to_string(code->tart), 3) + " " + label,
                                  shown(periods, f, value)});
        }
    }
    return out;
}

} // namespace dax::returns
