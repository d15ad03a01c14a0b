/*
 * Keeps one registration record per firm and TAJ number up to date from employment events and
 * lists the persons concerned in a selection table. For each employee of the firm, collect_range
 * gathers the data, asks Registration::events for the events inside the range and passes them one
 * by one to felir1, which changes the record and then enters the person in the selection. The
 * order of entry and exit matters, because an entry empties side A and an exit fills it when it is
 * empty. Registration keeps a reference to the caller's selection cursor, which must outlive it.
 */
#include "returns/insured_registration.h"

#include "core/text.h"
#include "schema/widths.h"

namespace dax::returns {

namespace store = platform::store;

namespace {

// Relationships begun before this date are flagged on side A.
const Date k_flag_before{2007, 1, 1};
// Relationships begun up to this date carry the occupation code of the old classification.
const Date k_old_classification_until{2010, 12, 31};

std::string person_key(std::string_view azon) {
    return text::pad_right(azon, schema::k_azon_width);
}

// The last row of the person on a tag that begins with the person's key.
bool seek_last(store::Cursor& c, const std::string& azon) {
    const std::string key = person_key(azon);
    if (!c.seek(key)) return false;
    // The walk ends one row beyond the person's last one, so the record number is remembered on
    // the way and the cursor is set back to it.
    std::int64_t last = c.recno();
    for (; !c.eof() && text::starts_with(c.str("azon"), key); c.skip())
        last = c.recno();
    c.go(last);
    return true;
}

} // namespace

store::TableDef selection_table(std::string name) {
    using store::C;
    using store::D;
    std::vector<store::FieldDef> f = {C("taj", 9), C("dxy", 32), C("bejel", 1),
                                      store::L("valaszt")};
    // Each side gets the same fields under its own prefix, for instance "abkezd" and "bbkezd".
    // copy_record builds the same names to carry the values over from `oepex`, so a renamed field
    // must change in both places.
    for (const char* side : {"a", "b"}) {
        const std::string s = side;
        for (const store::FieldDef& d :
             {D(s + "bkezd"), D(s + "bveg"), C(s + "bkod", 4), C(s + "feor", schema::k_feor_width),
              C(s + "hetiido", 2), D(s + "szunkezd"), D(s + "szunveg"), D(s + "hataly"),
              C(s + "ellkod", 4), D(s + "ellkezd"), D(s + "ellveg")})
            f.push_back(d);
    }
    // The firm's fields are as wide as the firm record's, so that nothing is cut on the way to
    // the file.
    for (const store::FieldDef& d :
         {C("adoig", schema::k_adoig_width), C("cadosz", schema::k_adoig_width),
          C("nev", schema::k_cegnev_width), C("irsz", 4), C("varos", 30), C("utca", 50),
          C("ktjell", 20), C("hazsz", 10), C("epulet", 10), C("lepcso", 10), C("emajto", 11),
          C("email", 50), C("helyseg", 30), D("aszd"), C("szkhelyk", 1),
          C("adosz", schema::k_adosz_width), C("alair", 40), C("lapszam", 10),
          // the title with the surname
          C("dnev", 35), C("dnev1", 30), C("dnev2", 30), C("lnev", 30), C("lnev1", 30),
          C("lnev2", 30), C("anev", 30), C("anev1", 30), C("anev2", 30), C("x3206", 1),
          C("feor93", schema::k_feor_width), C("szhely", 30), C("szorsz", 30), D("szido"),
          C("allamp", 3), C("nevind", 5)})
        f.push_back(d);
    // The tag holds the TAJ number without the firm, so lookups in the selection use the
    // nine-character number alone, unlike those in `oepex`.
    return {std::move(name), std::move(f), {{"taj", "taj"}}};
}

// Without a second given name the result ends in a blank; collect_range trims it before listing
// the name.
std::string registration_name(const store::Cursor& person) {
    return text::trim_right(person.str("titul")) + text::trim(person.str("dnev")) + " " +
           text::trim(person.str("dnev1")) + " " + text::trim(person.str("dnev2"));
}

// A lookup that finds nothing is no error: the codes stay empty and the hours stay 0.
RegisteredPerson registered_person(store::Database& db, const store::Cursor& fotorzs,
                                   bool hours_fallback) {
    RegisteredPerson p;
    p.azon = fotorzs.str("azon");
    p.taj = text::trim(fotorzs.str("taj"));
    p.name = registration_name(fotorzs);
    p.nevind = text::left(fotorzs.str("nevind"), 5);
    p.belep = fotorzs.date("belep");
    p.kilepdat = fotorzs.date("kilepdat");

    store::Cursor tstb = db.cursor("tstb");
    tstb.set_order("azon");
    const bool has_tstb = tstb.seek_exact(person_key(p.azon));
    if (has_tstb) p.oepjog = text::trim(tstb.str("oepjog"));

    store::Cursor tfeor = db.cursor("tfeor");
    tfeor.set_order("azon");
    if (seek_last(tfeor, p.azon)) {
        p.mfeorsz = text::trim(tfeor.str("feorsz"));
        p.rfeorsz = text::trim(tfeor.str("rfeor"));
    }
    store::Cursor tkieg = db.cursor("tkieg");
    tkieg.set_order("azon");
    if (seek_last(tkieg, p.azon)) p.hetiido = tkieg.num("hetiido").to_int();
    // The fallback needs all its conditions: with code "1101", no hours in `tkieg` and 40 in
    // `tstb`, the result is 40; with another code it stays 0.
    if (hours_fallback && p.hetiido == 0 && p.oepjog == "1101" && has_tstb)
        p.hetiido = tstb.num("hetiido").to_int();
    return p;
}

Registration::Registration(store::Database& db, std::string cazon, store::Cursor& selection)
    : db_(db), cazon_(text::pad_right(cazon, schema::k_cazon_width)), oepex_(db.cursor("oepex")),
      tavol_(db.cursor("tavol")), tvok_(db.cursor("tvok")), selection_(selection) {
    oepex_.set_order("taj");
    tavol_.set_order("azon");
    tvok_.set_order("kod");
    // This changes the order of the caller's own cursor; enter_selection depends on it for its
    // lookup by number.
    selection_.set_order("taj");
}

bool Registration::seek(const std::string& taj) {
    // Firm and number are both padded to fixed widths, because the tag joins them without a
    // separator. A hit leaves the cursor on the record, which felir1 then changes.
    return oepex_.seek_exact(cazon_ + text::pad_right(taj, 9));
}

void Registration::felir1(const RegisteredPerson& p, const Event& e) {
    // A missing record is created with its key and name alone; the event below fills the rest. An
    // existing record keeps the name it was given first.
    if (!seek(p.taj)) {
        oepex_.append_blank();
        oepex_.replace("cazon", cazon_);
        oepex_.replace("taj", p.taj);
        oepex_.replace("dnev", p.name);
    }
    const std::string hours = std::to_string(p.hetiido);
    switch (e.kind) {
    case Event::Entry:
        oepex_.replace("bbkod", p.oepjog);
        oepex_.replace("bbkezd", p.belep);
        oepex_.replace("bhetiido", hours);
        oepex_.replace("bfeor", p.mfeorsz);
        oepex_.replace("bejel", "U");
        // An end date left from an earlier exit would make copy_record treat the person as a
        // leaver and blank the new start, code and hours.
        oepex_.replace("bbveg", Date());
        oepex_.replace("bhataly", Date());
        // The next exit or change fills side A afresh from the data of that day.
        for (const char* f : {"abkod", "ahetiido", "afeor", "x3206", "feor93"})
            oepex_.replace(f, "");
        oepex_.replace("abkezd", Date());
        break;
    case Event::Exit:
        oepex_.replace("bbveg", p.kilepdat);
        // A blank `abkod` marks side A as unfilled. If it is filled, the exit leaves side A as it
        // is and records only the end of the relationship.
        if (text::is_blank(oepex_.str("abkod"))) {
            oepex_.replace("abkod", p.oepjog);
            oepex_.replace("abkezd", p.belep);
            oepex_.replace("ahetiido", hours);
            // A start on 2006-12-31 gets the "X", one on 2007-01-01 does not.
            oepex_.replace("x3206", p.belep < k_flag_before ? "X" : "");
            if (p.belep <= k_old_classification_until) {
                oepex_.replace("afeor", p.rfeorsz);
                oepex_.replace("feor93", "");
            } else {
                oepex_.replace("feor93", p.mfeorsz);
                oepex_.replace("afeor", "");
            }
        }
        oepex_.replace("bejel", "V");
        oepex_.replace("bhataly", p.kilepdat);
        break;
    case Event::Suspension:
        oepex_.replace("bszunkezd", e.tol);
        // The end is written on the day it is reached. An absence from 3 to 20 March gives two
        // events: the first stores the start with an empty end, the second both dates. If the
        // range stops on 10 March, the end stays open.
        oepex_.replace("bszunveg", e.day == e.ig ? e.ig : Date());
        break;
    // Such an absence changes no field of the record, but the person still appears in the
    // selection.
    case Event::Other:
        break;
    }
    enter_selection(p);
}

// Reads the kind of notice from the current `oepex` row, so it must run while that cursor is on
// the person's record. A person already listed keeps the row with its tick; after several events
// the last kind stands.
void Registration::enter_selection(const RegisteredPerson& p) {
    if (!selection_.seek_exact(text::pad_right(p.taj, 9))) {
        selection_.append_blank();
        selection_.replace("taj", p.taj);
        selection_.replace("dxy", p.name);
        selection_.replace("nevind", p.nevind);
    }
    selection_.replace("bejel", oepex_.str("bejel"));
}

std::vector<Event> Registration::events(const RegisteredPerson& p, Date from, Date to) {
    std::vector<Event> out;
    // Both ends of the range count as inside, and an empty date does not.
    const auto inside = [&](Date d) { return !d.empty() && d >= from && d <= to; };
    // The days are walked in order: on one day the entry comes first.
    if (inside(p.belep) && (!inside(p.kilepdat) || p.belep <= p.kilepdat)) {
        out.push_back({Event::Entry, {}, {}, p.belep});
        if (inside(p.kilepdat)) out.push_back({Event::Exit, {}, {}, p.kilepdat});
    } else {
        // This branch also serves someone who left and came back: an exit on 5 March and an entry
        // on 20 March are applied in that order, so the entry's cleared end date is what remains.
        if (inside(p.kilepdat)) out.push_back({Event::Exit, {}, {}, p.kilepdat});
        if (inside(p.belep)) out.push_back({Event::Entry, {}, {}, p.belep});
    }

    const std::string key = person_key(p.azon);
    for (tavol_.seek(key); !tavol_.eof() && text::starts_with(tavol_.str("azon"), key);
         tavol_.skip()) {
        if (!tvok_.seek_exact(tavol_.str("kod"))) continue;
        const long oepell = tvok_.num("oepell").to_int();
        // Absence codes marked 0 or 1 give no event, 2 gives a suspension and other values give
        // Other.
        if (oepell == 0 || oepell == 1) continue;
        const Date tol = tavol_.date("tol"), ig = tavol_.date("ig");
        const Event::Kind kind = oepell == 2 ? Event::Suspension : Event::Other;
        if (inside(tol)) out.push_back({kind, tol, ig, tol});
        // A one-day absence has already been added by its start, and the comparison with `tol`
        // keeps it from being added twice. Absences follow the entry and exit in the list whatever
        // their dates; they write separate fields, so this does not affect the other events'
        // results.
        if (inside(ig) && ig != tol) out.push_back({kind, tol, ig, ig});
    }
    return out;
}

std::vector<std::string> collect_range(store::Database& db, const std::string& cazon, Date from,
                                       Date to, store::Cursor& selection) {
    std::vector<std::string> without_taj;
    const std::string firm = text::pad_right(cazon, schema::k_cazon_width);
    Registration reg(db, cazon, selection);
    store::Transaction tx(db);
    store::Cursor f = db.cursor("fotorzs");
    f.set_order("azon");
    for (f.seek(firm); !f.eof() && text::starts_with(f.str("azon"), firm); f.skip()) {
        const RegisteredPerson p = registered_person(db, f, true);
        const auto events = reg.events(p, from, to);
        // Tested before the TAJ number, so that a person without one is reported back only when
        // the range holds something to register.
        if (events.empty()) continue;
        // Persons without a TAJ number would share one record and mix their data.
        if (p.taj.empty()) {
            without_taj.push_back(text::trim(p.name));
            continue;
        }
        for (const auto& e : events)
            reg.felir1(p, e);
    }
    tx.commit();
    return without_taj;
}

void clear_registrations(store::Database& exclusive_db) {
    store::Transaction tx(exclusive_db);
    exclusive_db.zap("oepex");
    tx.commit();
}

} // namespace dax::returns
