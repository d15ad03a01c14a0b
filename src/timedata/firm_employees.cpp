/*
 * Reads a firm's employees into plain records and gives the averages tools their shared lookups:
 * finder row, cell style, firm heading and averages row. firm_employees() makes the list that
 * find_employee() later searches by record number, so both must work on the same `fotorzs` table.
 * The functions keep no state between calls; cursors are opened per call, except in
 * seek_averages_row(), which moves the caller's.
 */
#include "timedata/firm_employees.h"

#include "core/text.h"
#include "platform/store/cursor.h"
#include "schema/widths.h"

namespace dax::timedata {

namespace store = platform::store;

std::vector<FirmEmployee> firm_employees(store::Database& db, const std::string& cazon) {
    std::vector<FirmEmployee> out;
    // Padded to the full key width, so that a shorter firm key does not match the employees of a
    // firm whose key merely begins with it.
    const std::string firm = text::pad_right(cazon, schema::k_cazon_width);
    store::Cursor f = db.cursor("fotorzs");
    f.set_order("dnev");
    // The walk follows the name tag, so one firm's records lie scattered among the others and the
    // whole table is read.
    for (f.go_top(); !f.eof(); f.skip()) {
        const std::string azon = f.str("azon");
        if (!text::starts_with(azon, firm)) continue;
        FirmEmployee e;
        e.recno = f.recno();
        e.azon = azon;
        e.tnev = f.str("tnev");
        e.szamfejt = f.str("szamfejt");
        e.nevind = f.str("nevind");
        e.belep = f.date("belep");
        e.kilepdat = f.date("kilepdat");
        e.besber1 = f.num("besber1");
        e.dnev = text::trim(f.str("titul")) + text::trim(f.str("dnev")) + " " +
                 text::trim(f.str("dnev1")) + " " + text::trim(f.str("dnev2"));
        out.push_back(std::move(e));
    }
    return out;
}

int find_employee(store::Database& db, const employees::FindEmployee& finder,
                  const std::string& cazon, const std::vector<FirmEmployee>& people, int current,
                  platform::prompt::Ui& ui) {
    if (!finder) return current;
    store::Cursor f = db.cursor("fotorzs");
    f.set_order("dnev");
    // A cancelled or fruitless search leaves the grid where it was.
    if (!finder(f, cazon, ui) || f.eof()) return current;
    // The finder leaves its cursor on the chosen record; the record number links that to the row.
    // A record that is not in `people` also keeps the current row.
    for (std::size_t i = 0; i < people.size(); ++i)
        if (people[i].recno == f.recno()) return static_cast<int>(i);
    return current;
}

forms::CellStyle employee_style(const FirmEmployee& e, bool current, int month) {
    forms::CellStyle st;
    // The current row's colour takes precedence over the leaver's; the background below is set
    // independently of both.
    if (current) {
        st.foreground = forms::colours::current;
        st.bold = true;
    } else if (!e.kilepdat.empty()) {
        st.foreground = forms::colours::leaver;
    }
    const auto i = static_cast<std::size_t>(month - 1);
    // `szamfejt` has one character per month: month 3 tests index 2. Testing `month >= 1` first
    // matters, as month 0 would wrap `i` to a huge index.
    if (month >= 1 && i < e.szamfejt.size() && e.szamfejt[i] == 'I')
        st.background = forms::colours::calculated;
    return st;
}

FirmHeading firm_heading(store::Database& db, const std::string& cazon) {
    FirmHeading h;
    store::Cursor ceg = db.cursor("ceg");
    ceg.set_order("cazon");
    // An unknown firm gives a heading with both texts empty.
    if (!ceg.seek_exact(text::pad_right(cazon, schema::k_cazon_width))) return h;
    h.cegnev = ceg.str("nev");
    h.cegcim = text::trim(ceg.str("irsz")) + " " + text::trim(ceg.str("varos")) + " " +
               text::trim(ceg.str("utca")) + " " + text::trim(ceg.str("ktjell")) + " " +
               text::trim(ceg.str("hazsz"));
    return h;
}

bool seek_averages_row(store::Cursor& atlag, const std::string& azon) {
    atlag.set_order("azon");
    // The 12 blanks fill the rest of the key, so a row of the same employee with something in that
    // part does not match.
    return atlag.seek_exact(text::pad_right(azon, schema::k_azon_width) + std::string(12, ' '));
}

} // namespace dax::timedata
