/*
 * Completes the ticked rows of a selection table from the firm, the employee records and the
 * registration state, then turns those rows into return lines and check entries.
 * fill_insured_persons writes its results into the selection rows themselves, in one transaction,
 * and insured_persons_file later reads the same rows, so the filling has to come first. Both walk
 * the whole table and pass over rows where `valaszt` is not set. Persons are matched by firm and
 * TAJ number, and a source without a matching row leaves its fields in the selection as they were.
 */
#include "returns/insured_persons_return.h"

#include "core/text.h"
#include "returns/page_export.h"
#include "schema/widths.h"

namespace dax::returns {

namespace store = platform::store;

namespace {

const Date k_flag_before{2007, 1, 1};

// The firm's employee of the TAJ number, positioned; false when the firm has none.
bool seek_by_taj(store::Cursor& fotorzs, const std::string& firm, const std::string& taj) {
    fotorzs.set_order("taj");
    // The loop compares this key with the stored text for equality, so a shorter number is padded
    // to nine characters first. Several rows may share the number; the walk goes on until one has
    // an `azon` beginning with the firm's key.
    const std::string key = text::pad_right(taj, 9);
    for (fotorzs.seek_exact(key); !fotorzs.eof() && fotorzs.str("taj") == key; fotorzs.skip())
        if (text::starts_with(fotorzs.str("azon"), firm)) return true;
    // The cursor now stands on no row of this person, so callers may read it only after a true
    // result.
    return false;
}

void copy_firm(const store::Cursor& ceg, store::Cursor& row) {
    for (const char* f : {"adoig", "nev", "irsz", "varos", "utca", "ktjell", "hazsz", "epulet",
                          "lepcso", "email", "alair"})
        row.replace(f, ceg.str(f));
    // The firm's tax number gets a name of its own because `adosz` in the selection belongs to the
    // person.
    row.replace("cadosz", ceg.str("adosz"));
    // Floor and door share one field: "3" and "12" become "3 12".
    row.replace("emajto", text::trim(ceg.str("emelet")) + " " + ceg.str("ajto"));
    row.replace("helyseg", ceg.str("varos"));
}

void copy_person(store::Database& db, const store::Cursor& f, store::Cursor& row) {
    row.replace("adosz", f.str("adosz"));
    row.replace("dnev", text::trim_right(f.str("titul")) + f.str("dnev"));
    for (const char* n : {"dnev1", "dnev2", "anev", "anev1", "anev2", "szhely"})
        row.replace(n, f.str(n));
    row.replace("szido", f.date("szido"));
    store::Cursor tstb = db.cursor("tstb");
    tstb.set_order("azon");
    // Without a `tstb` row the person keeps the data copied so far; the birth name and `allamp`
    // stay untouched.
    if (!tstb.seek_exact(f.str("azon"))) return;
    // A man without a birth name of his own was born under his present name.
    const bool own_name = text::is_blank(tstb.str("lnev")) && f.num("neme").to_int() == 1;
    // The choice is made once for all three name parts: a man with a blank `lnev` gets his present
    // name throughout, whatever `lnev1` and `lnev2` hold. For anyone else a blank birth name is
    // copied as blank.
    row.replace("lnev", own_name ? f.str("dnev") : tstb.str("lnev"));
    row.replace("lnev1", own_name ? f.str("dnev1") : tstb.str("lnev1"));
    row.replace("lnev2", own_name ? f.str("dnev2") : tstb.str("lnev2"));
    row.replace("allamp", tstb.str("allamp"));
}

void copy_record(const store::Cursor& rec, store::Cursor& row) {
    for (const char* side : {"a", "b"})
        for (const char* item : {"bkezd", "bveg", "bkod", "feor", "hetiido", "szunkezd", "szunveg",
                                 "hataly", "ellkod", "ellkezd", "ellveg"}) {
            // Side and item join to the field name, "a" + "bkezd" giving "abkezd"; the
            // registration record and the selection must therefore use the same names.
            const std::string f = std::string(side) + item;
            row.replace(f, rec.get(f));
        }
    row.replace("feor93", rec.str("feor93"));
    row.replace("x3206", rec.str("x3206"));
    // A leaver reports only the end of the relationship on side B.
    if (!row.date("bbveg").empty()) {
        // This blanks the selection's copy; the registration record keeps its values.
        row.replace("bbkezd", Date());
        for (const char* f : {"bbkod", "bfeor", "bhetiido"})
            row.replace(f, "");
    }
    // This test must follow the blanking above. A leaver's side-B start is empty by now and so
    // does not reach the limit, which keeps the flag; a start of 2007-01-01 or later clears it.
    if (row.date("bbkezd") >= k_flag_before) row.replace("x3206", "");
}

// A lower-case "u" counts too. The sheet count in the file head and the writing of the extra lines
// both use this test and so agree.
bool is_new(const store::Cursor& row) {
    return text::upper(text::trim(row.str("bejel"))) == "U";
}

// A new person's extra lines: identity, then the qualifications or their absence.
void new_person_lines(store::Database& db, const std::string& firm, const std::string& taj, long k,
                      ReturnLines& lines) {
    store::Cursor f = db.cursor("fotorzs");
    const bool found = seek_by_taj(f, firm, taj);
    // With no employee row each value is empty text, and the person is then treated as one without
    // qualifications.
    const auto value = [&](const char* field) { return found ? f.str(field) : std::string(); };
    lines.field(3652, k, value("adosz"));
    lines.field(3654, k, value("taj"));
    lines.field(3655, k, value("dnev"));
    lines.field(3656, k, value("dnev1"));
    if (!text::is_blank(value("dnev2"))) lines.field(3657, k, value("dnev2"));

    int written = 0;
    if (found) {
        store::Cursor hrtud = db.cursor("hrtud");
        hrtud.set_order("azon");
        const std::string azon = f.str("azon");
        // The limit of four matches the rows of k_qualification_codes, which `written` indexes; a
        // fifth qualification is left out.
        for (hrtud.seek_exact(azon); !hrtud.eof() && hrtud.str("azon") == azon && written < 4;
             hrtud.skip(), ++written) {
            const long* codes = k_qualification_codes[written];
            lines.field(codes[0], k, text::trim(hrtud.str("megn")));
            lines.field(codes[1], k, text::trim(hrtud.str("nev")));
            lines.field(codes[2], k, text::trim(hrtud.str("oksz")));
        }
    }
    // A new person without any qualification gets the fixed sentence on code 3743, the name field
    // of the first qualification.
    if (written == 0) lines.field(k_qualification_codes[0][0], k, k_no_qualification);
}

} // namespace

void fill_insured_persons(store::Database& db, const std::string& cazon, Date aszd,
                          store::Cursor& selection) {
    const std::string firm = text::pad_right(cazon, schema::k_cazon_width);
    store::Cursor ceg = db.cursor("ceg");
    ceg.set_order("cazon");
    ceg.seek_exact(firm);
    store::Cursor oepex = db.cursor("oepex");
    oepex.set_order("taj");
    store::Cursor fotorzs = db.cursor("fotorzs");
    store::Transaction tx(db);
    for (selection.go_top(); !selection.eof(); selection.skip()) {
        if (!selection.logical("valaszt")) continue;
        copy_firm(ceg, selection);
        selection.replace("aszd", aszd);
        selection.replace("szkhelyk", "1");
        const std::string taj = text::trim(selection.str("taj"));
        // The two lookups are independent: a person without an employee row still gets the
        // registration data, and the other way round.
        if (seek_by_taj(fotorzs, firm, taj)) copy_person(db, fotorzs, selection);
        if (oepex.seek_exact(firm + text::pad_right(taj, 9))) copy_record(oepex, selection);
    }
    tx.commit();
}

InsuredPersonsFile insured_persons_file(store::Database& db, const std::string& cazon,
                                        store::Cursor& selection, const FieldCodeMap& map) {
    const std::string firm = text::pad_right(cazon, schema::k_cazon_width);
    selection.set_order("taj");
    // The head of the file states the totals, so the rows are counted before any line is written.
    // Three ticked persons, one of them new, give 3 for the first sheet and 1 for the second.
    long persons = 0, new_persons = 0;
    for (selection.go_top(); !selection.eof(); selection.skip())
        if (selection.logical("valaszt")) {
            ++persons;
            if (is_new(selection)) ++new_persons;
        }
    // Every new person fills one sheet of qualifications, with or without any.
    InsuredPersonsFile out{ReturnLines("17T1041", "1",
                                       {"$d_lap1=13.pótlap," + std::to_string(persons),
                                        "$d_lap2=13-01.pótlap," + std::to_string(new_persons)},
                                       std::nullopt),
                           {}};
    const PageRule plain;
    const auto& def = selection.def();
    long k = 0;
    for (selection.go_top(); !selection.eof(); selection.skip()) {
        if (!selection.logical("valaszt")) continue;
        ++k;
        // The number is stored before the fields are read, so that a mapped `lapszam` already
        // shows this person's position.
        selection.replace("lapszam", std::to_string(k));
        const std::string taj = text::trim(selection.str("taj"));
        for (const auto& f : def.fields) {
            const std::string key = text::upper(f.name);
            const std::string value = value_text(selection, f, plain, key);
            if (value.empty()) continue;
            const FieldCode* code = map.find(key);
            // A code of one digit is no field of the form.
            if (!code || code->code < 10) continue;
            const bool header = code->jel == "C";
            // Header values come from the first ticked row alone; later rows are not compared with
            // it.
            if (header && k > 1) continue;
            out.lines.field(code->code, header ? std::nullopt : std::optional<long>(k), value, key);
            // A code without a `megn` text still produces its line in the file but no row in the
            // check list.
            if (code->megn.empty()) continue;
            const std::string shown =
                f.type == store::FieldType::Date ? selection.date(f.name).str() : value;
            // The row starts with a sort key of name key and TAJ number, so persons with the same
            // five letters stay apart.
            out.checks.push_back({text::left(selection.str("nevind"), 5) + selection.str("taj"),
                                  taj, selection.str("dxy"), code->megn, shown});
        }
        if (is_new(selection)) new_person_lines(db, firm, taj, k, out.lines);
    }
    return out;
}

} // namespace dax::returns
