/*
 * Supplies the monthly lists with their data: the record numbers of a month's pay records, the
 * header of each row, the firm's lines, the range test and the ticks of code lists. A list
 * typically collects the record numbers, moves its own cursor to each, lets HeaderReader look up
 * the employee and the places, and tests that employee against the ListRange. HeaderReader keeps
 * its cursors between reads, so the employee it hands out changes with the next read. CodeTicks
 * holds its rows in memory and writes nothing back to the code table.
 */
#include "payslips/monthly_list.h"

#include <algorithm>

#include "core/codepage.h"
#include "core/text.h"
#include "employees/dependants_list.h"
#include "schema/widths.h"

namespace dax::payslips {

namespace store = platform::store;

std::vector<std::int64_t> month_pay_records(store::Database& db, std::string_view cazon,
                                            std::string_view month_key) {
    std::vector<std::int64_t> out;
    if (month_key.empty()) return out;
    // Padded to the full code width, because it is both the start of the seek key and compared
    // with a fixed-width cut of each record's key.
    const std::string firm = text::pad_right(cazon, schema::k_cazon_width);
    store::Cursor b = db.cursor("ber");
    b.set_order("datum");
    b.seek(firm + std::string(month_key));
    for (; !b.eof(); b.skip()) {
        const std::string azon = b.str("azon");
        // The key holds the firm code at its start and the month right after the employee part. In
        // this order a firm's month stands together, so the first record that differs in either
        // ends the walk.
        if (text::left(azon, schema::k_cazon_width) != firm ||
            text::substr(azon, schema::k_azon_width, schema::k_evho_width) != month_key)
            break;
        out.push_back(b.recno());
    }
    return out;
}

ListRange ListRange::of(const store::Cursor& hvez) {
    // Without a context row the range stays blank, which passes() treats as open.
    if (hvez.eof()) return {};
    return {hvez.str("tol"), hvez.str("ig"), hvez.str("ordx")};
}

bool ListRange::open_range() const {
    return text::is_blank(tol) && text::is_blank(ig) && text::is_blank(ordx);
}

bool ListRange::passes(const store::Cursor& fotorzs) const {
    if (open_range()) return true;
    const bool by_name = text::trim(ordx) == "DNEV";
    const std::size_t width = by_name ? 31 : schema::k_azon_width;
    const std::string key =
        by_name ? fotorzs.str("szn") + fotorzs.str("nevind") : fotorzs.str("azon");
    // Both ends and the employee's key are brought to the same width before comparing, so a short
    // end counts as filled up with blanks. Both ends belong to the range.
    auto cut = [width](std::string_view s) { return text::pad_right(text::left(s, width), width); };
    const std::string k = cut(key);
    return core::compare_cp1250(k, cut(tol)) >= 0 && core::compare_cp1250(k, cut(ig)) <= 0;
}

std::string ListRange::text() const {
    const std::string first = text::trim(tol);
    return (first.empty() ? std::string(" ") : first + "-") + text::trim_right(ig);
}

std::string person_name(const store::Cursor& f) {
    // No blank is put between title and family name, and the one before the second first name
    // stays even when that is empty: "Dr.", "Kiss", "Anna" and nothing give "Dr.Kiss Anna ".
    return text::trim(f.str("titul")) + text::trim(f.str("dnev")) + " " +
           text::trim(f.str("dnev1")) + " " + text::trim_right(f.str("dnev2"));
}

std::string FirmLines::street() const {
    return text::trim(utca) + " " + text::trim(ktjell) + " " + text::trim(hazsz);
}

FirmLines firm_lines(store::Database& db, std::string_view cazon) {
    FirmLines out;
    store::Cursor c = db.cursor("ceg");
    c.set_order("cazon");
    // An unknown firm gives blank lines, not an error, so a list can still be built.
    if (!c.seek_exact(text::pad_right(cazon, schema::k_cazon_width))) return out;
    out.cegnev = c.str("nev");
    out.irsz = c.str("irsz");
    out.varos = c.str("varos");
    out.utca = c.str("utca");
    out.ktjell = c.str("ktjell");
    out.hazsz = c.str("hazsz");
    out.adoig = c.str("adoig");
    out.torzs = c.str("torzs");
    return out;
}

std::string firm_code_name(store::Database& db, std::string_view table, std::string_view cazon,
                           std::string_view code) {
    store::Cursor c = db.cursor(table);
    c.set_order("kod");
    // The firm code is joined as it was passed, without padding: for a table keyed by firm it must
    // come at full width, and for one keyed by the code alone it must be empty.
    const std::string key = std::string(cazon) + std::string(code);
    return c.seek_exact(key) ? text::trim_right(c.str("megn")) : std::string();
}

HeaderReader::HeaderReader(store::Database& db, std::string_view cazon)
    : firm_(text::pad_right(cazon, schema::k_cazon_width)), f_(db.cursor("fotorzs")),
      fj_(db.cursor("fogjel")), kh_(db.cursor("khelykod")), gy_(db.cursor("gyhely")) {
    // The orders are set once here; read() relies on them and only seeks.
    f_.set_order("azon");
    fj_.set_order("kod");
    kh_.set_order("kod");
    gy_.set_order("kod");
}

RecordHeader HeaderReader::read(const store::Cursor& ber) {
    RecordHeader h;
    // The pay record's key is longer than the employee's, as the month follows it; only the
    // employee part finds the row in `fotorzs`. It is kept in the header even when no employee is
    // found.
    const std::string azon = text::left(ber.str("azon"), schema::k_azon_width);
    h.azon = azon;
    if (f_.seek_exact(azon)) {
        h.adosz = f_.str("adosz");
        h.dnev = person_name(f_);
        h.nevind = f_.str("nevind");
    }
    h.gyhely = ber.str("gyhely");
    h.khely = ber.str("khely");
    h.fogjel1 = ber.str("fogjel1");
    auto name = [](store::Cursor& c, const std::string& key) {
        return c.seek_exact(key) ? text::trim_right(c.str("megn")) : std::string();
    };
    h.gyhmegn = name(gy_, firm_ + h.gyhely);
    h.khmegn = name(kh_, firm_ + h.khely);
    // A blank code is not looked up at all, so its name stays blank whatever the table holds.
    h.fogmegn = text::is_blank(h.fogjel1) ? std::string() : name(fj_, h.fogjel1);
    return h;
}

void write_header(store::Cursor& w, const RecordHeader& h) {
    w.replace("azon", h.azon);
    w.replace("adosz", h.adosz);
    w.replace("dnev", h.dnev);
    w.replace("nevind", h.nevind);
    w.replace("gyhely", h.gyhely);
    w.replace("gyhmegn", h.gyhmegn);
    w.replace("khely", h.khely);
    w.replace("khmegn", h.khmegn);
    w.replace("fogjel1", h.fogjel1);
    w.replace("fogmegn", h.fogmegn);
}

void CodeTicks::assign(std::vector<Row> rows) {
    rows_ = std::move(rows);
    // The current row is -1 only for an empty list; a refill starts again at the first row and
    // drops the earlier ticks with the old rows.
    current_ = rows_.empty() ? -1 : 0;
}

void CodeTicks::load(store::Database& db, std::string_view table,
                     std::optional<std::string> cazon) {
    std::vector<Row> rows;
    store::Cursor c = db.cursor(table);
    c.set_order("kod");
    for (c.go_top(); !c.eof(); c.skip()) {
        if (cazon && c.str("cazon") != text::pad_right(*cazon, schema::k_cazon_width)) continue;
        rows.push_back({c.str("kod"), text::trim_right(c.str("megn")), false});
    }
    assign(std::move(rows));
}

void CodeTicks::select(int i) {
    if (i >= 0 && i < rows()) current_ = i;
}

void CodeTicks::tick(int i, bool on) {
    // A row outside the list is ignored, so a stale index from the grid does no harm to the
    // vector.
    if (i >= 0 && i < rows()) rows_[static_cast<std::size_t>(i)].ticked = on;
}

void CodeTicks::all(bool on) {
    for (Row& r : rows_)
        r.ticked = on;
}

bool CodeTicks::any() const {
    return std::any_of(rows_.begin(), rows_.end(), [](const Row& r) { return r.ticked; });
}

bool CodeTicks::ticked(std::string_view kod) const {
    return std::any_of(rows_.begin(), rows_.end(),
                       [&](const Row& r) { return r.ticked && r.kod == kod; });
}

forms::Value CodeTicks::value(int row, const std::string& column) const {
    if (row < 0 || row >= rows()) return std::string();
    const Row& r = rows_[static_cast<std::size_t>(row)];
    if (column == "jel") return r.ticked;
    if (column == "megn") return r.megn;
    // Any column other than "jel" and "megn" yields the code.
    return r.kod;
}

} // namespace dax::payslips
