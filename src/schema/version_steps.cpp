/*
 * Carries a data directory over to the 2017 tables and rules. run_version_steps calls the one-off
 * steps in a fixed order. Most of those shown open a transaction of their own, so a failure leaves
 * the earlier steps committed. fmodi writes the version stamp only after they all return, so a
 * broken run starts again from the first step, and each step must bear being repeated. force_rates
 * and complete_delivered_lists stand outside that sequence: fmodi calls them at every start, and
 * both look before they write. The steps share kkonst, whose field modxx holds one-letter marks of
 * work already done.
 */
#include "schema/version_steps.h"

#include <algorithm>
#include <map>
#include <set>

#include "core/text.h"
#include "platform/store/cursor.h"
#include "schema/data_dir_cleanup.h"
#include "schema/delivered.h"
#include "schema/widths.h"
#include "schema/yearly_tax_records.h"

namespace dax::schema {

namespace store = platform::store;

namespace {

// Years are compared as text, which orders them correctly because they have four digits. A blank
// sorts before any digit, so the trims that test with < also take rows without a year.
constexpr const char* k_year = "2017";
constexpr const char* k_public_employment = "23";

// Marks deleted every visible row that `old` accepts; true when it marked any.
template <class Pred> bool delete_where(store::Cursor& c, Pred old) {
    // The rows are only marked here. A caller that wants them out of the table packs it
    // afterwards, inside its own transaction.
    bool any = false;
    for (c.go_top(); !c.eof(); c.skip())
        if (old(c)) {
            c.del();
            any = true;
        }
    return any;
}

// Stands in kkonst.modxx once the delivered lists are complete; convert_absence_bases keeps its
// own mark 'a' in the same field, so a new mark needs another letter.
constexpr char k_lists_marker = 'd';

// The titles of the short occupation list first delivered that were wrong. The right title is
// the one data/feor.tsv now delivers; 9210 is no FEOR-08 code at all.
struct WrongTitle {
    const char* kod;
    const char* megn;
};
constexpr WrongTitle k_wrong_feor_titles[] = {
    {"4111", "Általános irodai adminisztrátor"},
    {"4112", "Titkár(nő)"},
    {"5117", "Pénztáros, jegypénztáros"},
    {"8416", "Tehergépkocsi-vezető"},
    {"8417", "Személygépkocsi-vezető"},
    {"9112", "Irodai, szállodai takarító"},
    {"9210", "Egyszerű mezőgazdasági foglalkozású"},
};

// True when a row of any table with an occupation code holds `kod`.
bool occupation_in_use(store::Database& db, const std::string& kod) {
    // The catalogue says which tables should have the field, but the file is asked as well: a
    // table or column it lacks cannot be queried.
    for (const auto& t : db.catalogue().tables()) {
        if (!t.field("feorsz") || !db.has_table(t.name) || !db.def(t.name).field("feorsz"))
            continue;
        if (db.count(t.name, {"feorsz = ?1", {db.sql_value(t.name, "feorsz", kod)}}) > 0)
            return true;
    }
    return false;
}

// A wrong title still as delivered gets the delivered one; the row of a code that does not
// exist goes, unless the clerk has given it weekly hours or an employee holds the code.
void correct_feor_titles(store::Database& db, const std::filesystem::path& delivered) {
    // The delivered titles by trimmed code, so that the comparison below does not depend on
    // padding.
    std::map<std::string, std::string> right;
    for (const auto& row : read_delivered(db.def("feor"), delivered / "feor.tsv")) {
        std::string kod, megn;
        for (const auto& [field, value] : row) {
            if (field == "kod") kod = text::trim(std::get<std::string>(value));
            if (field == "megn") megn = std::get<std::string>(value);
        }
        right[kod] = megn;
    }
    auto c = db.cursor("feor");
    for (c.go_top(); !c.eof(); c.skip()) {
        const std::string kod = text::trim(c.str("kod"));
        for (const auto& w : k_wrong_feor_titles) {
            if (kod != w.kod || text::trim(c.str("megn")) != w.megn) continue;
            // The delivered list decides which way a row goes. 4111 is found there and gets its
            // title; a code absent from the list falls to the delete branch. Taking one of these
            // codes out of feor.tsv would therefore also remove its row where it has no weekly
            // hours and no employee.
            if (auto it = right.find(kod); it != right.end())
                c.replace("megn", it->second);
            else if (c.num("hetiido") == Decimal(0) && !occupation_in_use(db, kod))
                c.del();
        }
    }
}

} // namespace

// Runs at every start, so it compares first and opens a transaction only when a rate differs. With
// no constants row there is nothing to set.
void force_rates(store::Database& db) {
    const Decimal k19 = Decimal::parse("0.22"), k18 = Decimal::parse("0.11");
    auto k = db.cursor("kkonst");
    k.go_top();
    if (k.eof() || (k.num("k19") == k19 && k.num("k18") == k18)) return;
    store::Transaction tx(db);
    k.replace("k19", k19);
    k.replace("k18", k18);
    tx.commit();
}

// Keeps December 2016 and everything later, then makes sure that each month of 2017 has a row.
// With 201611, 201612 and 201701 in the table, the first goes, the other two stay, and blank rows
// are appended for 201702 to 201712.
void trim_arf15(store::Database& db) {
    store::Transaction tx(db);
    auto c = db.cursor("arf15");
    delete_where(c, [](const store::Cursor& r) { return r.str("evho") < "201612"; });
    db.pack("arf15");
    // Collected after the pack, so only the remaining rows count as present; a month already there
    // keeps its figures and gets no second row.
    std::set<std::string> months;
    for (c.go_top(); !c.eof(); c.skip())
        months.insert(c.str("evho"));
    for (int m = 1; m <= 12; ++m) {
        const std::string evho = std::string(k_year) + (m < 10 ? "0" : "") + std::to_string(m);
        if (months.count(evho)) continue;
        c.append_blank();
        c.replace("evho", evho);
    }
    tx.commit();
}

// The test is "not 2017", so a later year is marked as well as an earlier one. There is no pack:
// the rows stay in the table as deleted ones.
void mark_old_szabi(store::Database& db) {
    store::Transaction tx(db);
    auto c = db.cursor("szabi");
    delete_where(c, [](const store::Cursor& r) { return r.str("ev") != k_year; });
    tx.commit();
}

void set_public_employment_start(store::Database& db) {
    store::Transaction tx(db);
    auto f = db.cursor("fotorzs");
    auto t = db.cursor("tstb");
    // seek_exact below looks up the whole employee key, so the order on azon has to be set before
    // the loop.
    t.set_order("azon");
    for (f.go_top(); !f.eof(); f.skip()) {
        if (text::trim(f.str("alkmin")) != k_public_employment) continue;
        // A start typed by the clerk stays: only a blank one is filled.
        if (t.seek_exact(f.str("azon")) && t.date("kftol").empty())
            t.replace("kftol", f.date("belep"));
    }
    tx.commit();
}

void trim_cado(store::Database& db) {
    store::Transaction tx(db);
    auto c = db.cursor("cado");
    delete_where(c, [](const store::Cursor& r) { return text::left(r.str("evho"), 4) < k_year; });
    db.pack("cado");
    tx.commit();
}

// The year is the four characters that follow the employee key in azon.
void trim_csktaj(store::Database& db) {
    store::Transaction tx(db);
    auto c = db.cursor("csktaj");
    delete_where(c, [](const store::Cursor& r) {
        return text::substr(r.str("azon"), k_azon_width, 4) < k_year;
    });
    db.pack("csktaj");
    db.reindex("csktaj");
    tx.commit();
}

// Both the code and the name must be blank; a firm with either one stays. The pack and reindex are
// spared when no row was marked.
void drop_blank_firms(store::Database& db) {
    store::Transaction tx(db);
    auto c = db.cursor("ceg");
    if (delete_where(c, [](const store::Cursor& r) {
            return text::is_blank(r.str("cazon")) && text::is_blank(r.str("nev"));
        })) {
        db.pack("ceg");
        db.reindex("ceg");
    }
    tx.commit();
}

void set_holidays(store::Database& db) {
    store::Transaction tx(db);
    auto k = db.cursor("kkonst");
    for (k.go_top(); !k.eof(); k.skip())
        k.replace("unnep", k_unnep_2017);
    tx.commit();
}

// Guarded by the mark 'a' in modxx, because a second run would set to zero whatever had been
// stored in tvx07 to tvx17 since the first.
void convert_absence_bases(store::Database& db) {
    auto k = db.cursor("kkonst");
    k.go_top();
    if (k.eof() || k.str("modxx").find('a') != std::string::npos) return;
    store::Transaction tx(db);
    auto a = db.cursor("atlag");
    for (a.go_top(); !a.eof(); a.skip()) {
        for (const char* f : {"vasterv", "vasteny"})
            a.replace(f, text::left(a.str(f), 6));
        for (int m = 7; m <= 17; ++m)
            a.replace((m < 10 ? "tvx0" : "tvx") + std::to_string(m), Decimal(0));
    }
    // The mark replaces the first character and the rest is kept, so the lists' mark survives: "
    // d" becomes "ad". Mark and conversion share one transaction, so neither is stored without the
    // other.
    k.replace("modxx", "a" + text::substr(k.str("modxx"), 1));
    tx.commit();
}

void complete_delivered_lists(store::Database& db, const std::filesystem::path& delivered,
                              const std::vector<std::string>& created) {
    if (!db.def("kkonst").field("modxx")) return;
    auto k = db.cursor("kkonst");
    // Moves the cursor to the top on each call, so after it k stands on the constants row, or at
    // the end when there is none.
    auto done = [&k] {
        k.go_top();
        return !k.eof() && k.str("modxx").find(k_lists_marker) != std::string::npos;
    };
    // Read first, so that a start with the lists complete takes no write lock.
    if (done()) return;
    store::Transaction tx(db);
    if (done()) return; // another workstation completed them meanwhile
    const std::string modxx = k.eof() ? std::string() : k.str("modxx");
    auto loaded_now = [&created](const char* table) {
        return std::find(created.begin(), created.end(), table) != created.end();
    };
    // A table created in this start was filled from the delivered file a moment ago and needs no
    // completing. Titles are corrected before rows are added, as the key for adding is the code
    // alone and takes no account of the title.
    if (!loaded_now("feor")) {
        correct_feor_titles(db, delivered);
        add_missing_delivered(
            db, "feor", [](const FieldText& f) { return f("kod"); }, delivered);
    }
    // A code serving several settlements has a row for each; a settlement imported with a
    // further part after a comma is the same settlement.
    if (!loaded_now("oepir"))
        add_missing_delivered(
            db, "oepir",
            [](const FieldText& f) {
                // Without a comma find gives npos and the whole name is taken. "Name, part" and
                // "NAME" under one code give the same key.
                const std::string megn = f("megn");
                return f("kod") + "\t" + text::upper(text::trim(megn.substr(0, megn.find(','))));
            },
            delivered);
    // Position 1 onwards: the first is the absence conversion's.
    if (!k.eof()) {
        // Padded to the full field width so that a short or empty value has blanks to search. An
        // empty field becomes " d", and one that holds "a" becomes "ad".
        std::string marked = text::pad_right(
            modxx, static_cast<std::size_t>(db.def("kkonst").field("modxx")->width));
        const auto free = marked.find(' ', 1);
        if (free != std::string::npos) {
            marked[free] = k_lists_marker;
            k.replace("modxx", marked);
        }
    }
    tx.commit();
}

// Rewrites place codes in the employee and month rows to the exact form of the firm's code table,
// leading blanks included. If the table holds "  12" and an employee "12", both trim to "12" and
// the employee's field becomes "  12". A code that the table lacks is left alone.
void mend_place_codes(store::Database& db) {
    struct Use {
        const char* table;
        const char* field;
        const char* codes;
    };
    static constexpr Use k_uses[] = {{"fotorzs", "fh", "fizhkod"},
                                     {"fotorzs", "gyhely", "gyhely"},
                                     {"ber", "fh", "fizhkod"},
                                     {"ber", "gyhely", "gyhely"}};
    store::Transaction tx(db);
    for (const Use& u : k_uses) {
        // Per firm: the code without its blanks to the code as the table holds it.
        std::map<std::string, std::string> held;
        // emplace keeps the first entry, so of two codes in a firm that differ only in blanks the
        // earlier row sets the form.
        auto codes = db.cursor(u.codes);
        for (codes.go_top(); !codes.eof(); codes.skip())
            held.emplace(codes.str("cazon") + "|" + text::trim(codes.str("kod")),
                         text::trim_right(codes.str("kod")));
        if (held.empty()) continue;
        auto c = db.cursor(u.table);
        for (c.go_top(); !c.eof(); c.skip()) {
            const std::string stored = c.str(u.field);
            if (text::is_blank(stored)) continue;
            const auto it =
                held.find(text::left(c.str("azon"), k_cazon_width) + "|" + text::trim(stored));
            if (it != held.end() && text::trim_right(stored) != it->second)
                c.replace(u.field, it->second);
        }
    }
    tx.commit();
}

// Only rows with a blank torthavi are touched, and the comparison spares writing those that
// already agree.
void set_own_tax(store::Database& db) {
    store::Transaction tx(db);
    auto h = db.cursor("havi");
    for (h.go_top(); !h.eof(); h.skip())
        if (text::is_blank(h.str("torthavi")) && h.num("h_ado1") != h.num("h_ado"))
            h.replace("h_ado1", h.num("h_ado"));
    tx.commit();
}

// Gives each rule table one general rule, with blank cazon, per numeric code. It works table by
// table: a single general row already present leaves that table untouched, which is why it can be
// called both after table creation and among the version steps.
void add_general_item_rules(store::Database& db) {
    struct Rules {
        const char* rules;
        const char* codes;
    };
    static constexpr Rules k_rules[] = {{"fldjog", "berkod"}, {"fldlev", "levkod"}};
    store::Transaction tx(db);
    for (const Rules& t : k_rules) {
        auto r = db.cursor(t.rules);
        bool general = false;
        for (r.go_top(); !r.eof() && !general; r.skip())
            general = text::is_blank(r.str("cazon"));
        if (general) continue;
        const auto width = static_cast<std::size_t>(db.def(t.rules).field("kod")->width);
        std::set<std::string> done;
        auto c = db.cursor(t.codes);
        for (c.go_top(); !c.eof(); c.skip()) {
            const std::string kod = text::trim(c.str("kod"));
            // A blank or zero code is no code (the code tables clear such rows away).
            if (kod.empty() || !std::all_of(kod.begin(), kod.end(), [](unsigned char ch) {
                    return ch >= '0' && ch <= '9';
                }))
                continue;
            // Goes through the number to bring the spellings of a code to one right-aligned form:
            // "07" and "7" both become 7 padded to the field width, and the set lets only the
            // first of them add a rule.
            const int n = std::stoi(kod);
            if (n == 0) continue;
            const std::string code = text::pad_left(std::to_string(n), width);
            if (!done.insert(code).second) continue;
            r.append({{"cazon", std::string(k_cazon_width, ' ')},
                      {"kod", code},
                      {"megn", text::trim_right(c.str("megn"))}});
        }
    }
    tx.commit();
}

// Turns digit kinds into letters in the master rows, the month rows and the code list, all in one
// transaction. No letter is itself a key of the map, so converted rows pass through a repeated run
// unchanged.
void convert_employment_kinds(store::Database& db, const std::filesystem::path& delivered) {
    // Earlier versions' digits and the letters that the rules know them by: assignments and
    // simplified employment have no working time; public employment is full time.
    static const std::map<std::string, std::string> k_letter = {{"1", "T"}, {"2", "R"}, {"3", "E"},
                                                                {"4", "E"}, {"5", "T"}, {"6", "V"}};
    // The insurance code that public employment took from its kind, for a row that has none.
    constexpr const char* k_public_kind = "5";
    store::Transaction tx(db);
    std::map<std::string, std::string> master_alkmin;
    auto f = db.cursor("fotorzs");
    for (f.go_top(); !f.eof(); f.skip()) {
        const std::string kind = text::trim(f.str("fogjel1"));
        // Has to be settled together with the conversion: kinds 1 and 5 both become "T", after
        // which public employment can no longer be told from assignment.
        if (kind == k_public_kind && text::is_blank(f.str("alkmin")))
            f.replace("alkmin", k_public_employment);
        if (const auto it = k_letter.find(kind); it != k_letter.end())
            f.replace("fogjel1", it->second);
        // Recorded after the fill above, for the month rows to consult.
        master_alkmin[f.str("azon")] = text::trim(f.str("alkmin"));
    }
    auto b = db.cursor("ber");
    for (b.go_top(); !b.eof(); b.skip()) {
        const std::string kind = text::trim(b.str("fogjel1"));
        const auto it = k_letter.find(kind);
        if (it == k_letter.end()) continue;
        // A month row is filled only when its own code is blank and its employee's master row has
        // none either. An employee without a master row reads as an empty string here and so
        // counts as having none.
        if (kind == k_public_kind && text::is_blank(b.str("alkmin")) &&
            master_alkmin[text::left(b.str("azon"), k_azon_width)].empty())
            b.replace("alkmin", k_public_employment);
        b.replace("fogjel1", it->second);
    }
    // The digit rows leave the list before the delivered rows are added by code, so the form
    // offers the letters that the data now holds.
    auto k = db.cursor("fogjel");
    delete_where(k,
                 [](const store::Cursor& c) { return k_letter.count(text::trim(c.str("kod"))); });
    add_missing_delivered(
        db, "fogjel", [](const FieldText& t) { return t("kod"); }, delivered);
    tx.commit();
}

// Must be called with the database open exclusively and the columns complete, as fmodi does, since
// the steps pack tables and write fields by name.
void run_version_steps(store::Database& db, const std::filesystem::path& data_dir,
                       const std::filesystem::path& delivered) {
    dbft10(db, data_dir);
    fmodia(db);
    trim_arf15(db);
    mark_old_szabi(db);
    set_public_employment_start(db);
    trim_cado(db);
    trim_csktaj(db);
    drop_blank_firms(db);
    set_holidays(db);
    convert_absence_bases(db);
    mend_place_codes(db);
    set_own_tax(db);
    convert_employment_kinds(db, delivered);
    add_general_item_rules(db);
}

} // namespace dax::schema
