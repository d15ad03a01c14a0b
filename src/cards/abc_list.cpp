/*
 * Builds the employee list and three exports, following one pattern: rows are collected in memory
 * inside a ReadingRun block, and the work table is written from them after that block has ended.
 * The list stops at the work table, while the exports go on to copy theirs into an xlsx file, two
 * of them after the user has seen it in a browse window. Keys tie the tables together: a firm code
 * padded to its full width begins an employee key, and an employee key begins the key of a pay
 * record. The prefix comparisons throughout rely on that layout.
 */
#include "cards/abc_list.h"

#include <map>
#include <set>
#include <utility>

#include "app/firm_rights.h"
#include "app/workstation.h"
#include "certificates/leaver_papers.h"
#include "core/text.h"
#include "employees/dependants_list.h"
#include "forms/work_table_browse.h"
#include "platform/sheet/table_copy.h"
#include "platform/store/cursor.h"
#include "schema/widths.h"

namespace dax::cards {

namespace store = platform::store;
using certificates::WorkRow;

namespace {

using store::C;
using store::D;
using store::L;
using store::N;

std::string date_text(Date d) {
    return d.empty() ? std::string() : d.str();
}

// The padding makes a prefix comparison cover the whole firm field. Without it the keys of firm 12
// would also begin with the code of firm 1.
std::string firm_key(const std::string& cazon) {
    return text::pad_right(cazon, schema::k_cazon_width);
}

// Places are keyed by firm and code together, so the same code in another firm is not taken; a
// code that is not found gives an empty name.
std::string place_name(store::Cursor& places, const std::string& cazon, const std::string& kod) {
    return certificates::seek_row(places, "kod", firm_key(cazon) + kod) ? places.str("megn") : "";
}

std::string fogjel_text(const std::string& code) {
    const std::string c = text::trim(code);
    if (c == "T") return "Teljes";
    if (c == "R") return "Rész";
    if (c == "N") return "Nyugdíjas";
    // A blank code ends here too, as does any letter other than the three above.
    return "Egyéb";
}

// The row's value of a chosen column as the list shows it: a text at its width, the sex code as
// its digit.
std::string column_text(const store::TableDef& def, const WorkRow& row, const std::string& field) {
    // A field can be missing from the row, for instance when the employee has no tfeor record. It
    // then counts as zero or as blanks at full width, which keeps a second column in its place on
    // the printed line.
    const auto it = row.find(field);
    for (const store::FieldDef& f : def.fields) {
        if (f.name != field) continue;
        if (f.type == store::FieldType::Numeric) {
            const Decimal n = it == row.end() ? Decimal(0) : std::get<Decimal>(it->second);
            return std::to_string(n.int_part());
        }
        // std::get throws when the row holds another type, so a text column of the list must be
        // put into the row as a string. That is why dates go in through date_text.
        const std::string s = it == row.end() ? std::string() : std::get<std::string>(it->second);
        return text::pad_right(s, static_cast<std::size_t>(f.width));
    }
    return {};
}

int field_width(const store::TableDef& def, const std::string& field) {
    for (const store::FieldDef& f : def.fields)
        if (f.name == field) return f.width;
    // A name the table does not have gives 0; column_text returns an empty text for the same name.
    return 0;
}

// The firms whose pay records the user's exports may read; nullopt: every firm.
std::optional<std::set<std::string>> readable_firms(store::Database& db, const std::string& user) {
    // nullopt and an empty set mean opposite things to readable: the first lets every firm
    // through, the second none. A restricted user with no choosable firm must therefore get the
    // empty set.
    if (!app::jogc_rights(db, user).restricted) return std::nullopt;
    std::set<std::string> out;
    for (const app::FirmChoice& f : app::choosable_firms(db, user))
        out.insert(firm_key(f.cazon));
    return out;
}

bool readable(const std::optional<std::set<std::string>>& firms, const std::string& azon) {
    return !firms || firms->count(text::left(azon, schema::k_cazon_width)) > 0;
}

struct Person {
    std::string tnev;
    Date belep;
};

// The firm's employees by key: their name and entry date for the exports' rows.
std::map<std::string, Person> firm_people(store::Database& db, const std::string& cazon) {
    std::map<std::string, Person> out;
    store::Cursor f = db.cursor("fotorzs");
    f.read_fields({"azon", "tnev", "belep"});
    const std::string key = firm_key(cazon);
    f.set_order("azon");
    // The order keeps the firm's employees together, so the walk starts at the firm's key and ends
    // at the first record that no longer begins with it. A firm without employees gives an empty
    // map.
    for (f.seek(key); !f.eof() && text::starts_with(f.str("azon"), key); f.skip())
        out[f.str("azon")] = {f.str("tnev"), f.date("belep")};
    return out;
}

void copy_out(store::Database& db, const std::string& table, const std::filesystem::path& file) {
    // No order is set on this cursor; an export that needs its rows sorted has to open its own, as
    // export_shared_taj does.
    store::Cursor c = db.cursor(table);
    platform::sheet::copy_to_xlsx(c, file);
}

} // namespace

store::TableDef abc_choice_table(std::string name) {
    return {std::move(name), {C("mez", 10), L("valaszt")}, {}};
}

store::TableDef abc_list_table(std::string name) {
    return {std::move(name),
            {C("dnev", 50).cut(),
             C("alkmin", 2),
             C("l_neve", 50),
             C("a_neve", 50),
             C("tajszam", 9),
             C("adoszam", 11),
             C("szigszam", 11),
             C("sz_helye", 20),
             C("azonosito", 15),
             C("sz_ideje", 10),
             C("belep_dat", 10),
             C("kilep_dat", 10),
             C("bes_ber", 10),
             C("bes_dat1", 10),
             C("ktg_nem", 7),
             C("feorsz", 4),
             C("beoszt", 50),
             C("airsz", 4),
             C("avaros", 30).cut(),
             C("autca", 40).cut(),
             C("mvhely", 50),
             N("neme", 1),
             C("fogjel", 10),
             C("hetiido", 3),
             C("gyhely", schema::k_gyhely_width),
             C("isk_kod", 2),
             C("isk_ev", 4),
             C("bank", 26),
             C("mszerle", 10),
             C("meid", 10),
             C("telefon", 30),
             C("rmez1", schema::k_gyhely_width),
             C("rmezmegn", 20),
             C("rmez2", 10),
             C("adat1", 120),
             C("fej1", 120),
             C("cegnev", 40).cut(),
             C("cegcim", 50).cut()},
            {{"rmez1", "rmez1+rmez2"}}};
}

int build_abc_list(store::Database& db, const AbcListRun& run) {
    const store::TableDef def = abc_list_table(run.table);
    // Gathered in memory so that the cursors and the reading run are closed at the end of the
    // block, before the work table is written.
    std::vector<WorkRow> rows;
    {
        store::ReadingRun reading(db);
        // Serves as the starting copy for each employee's row, so the firm is looked up once. When
        // the firm is not found, both fields simply stay out of the rows.
        WorkRow firm;
        store::Cursor ceg = db.cursor("ceg");
        if (certificates::seek_row(ceg, "cazon", firm_key(run.cazon))) {
            firm["cegnev"] = ceg.str("nev");
            firm["cegcim"] = employees::joined({ceg.str("irsz"), ceg.str("varos"), ceg.str("utca"),
                                                ceg.str("ktjell"), ceg.str("hazsz")});
        }
        store::Cursor f = db.cursor("fotorzs");
        store::Cursor tfeor = db.cursor("tfeor");
        store::Cursor tstb = db.cursor("tstb");
        store::Cursor tkieg = db.cursor("tkieg");
        store::Cursor gyhely = db.cursor("gyhely");
        store::Cursor fizhkod = db.cursor("fizhkod");
        for (std::int64_t recno : run.employees) {
            f.go(recno);
            // A record number that leads to the end of the table is passed over, so the list can
            // hold fewer rows than run.employees has entries.
            if (f.eof()) continue;
            run.progress(text::trim(f.str("dnev")) + " " + text::trim(f.str("dnev1")));
            const std::string azon = f.str("azon");
            WorkRow row = firm;
            row["dnev"] = certificates::printed_name(f);
            row["alkmin"] = f.str("alkmin");
            row["a_neve"] = employees::joined({f.str("anev"), f.str("anev1"), f.str("anev2")});
            row["tajszam"] = f.str("taj");
            row["adoszam"] = f.str("adosz");
            row["szigszam"] = f.str("szigsz");
            row["sz_helye"] = f.str("szhely");
            row["azonosito"] = text::right(azon, schema::k_person_width);
            row["sz_ideje"] = date_text(f.date("szido"));
            row["belep_dat"] = date_text(f.date("belep"));
            row["kilep_dat"] = date_text(f.date("kilepdat"));
            // The amount becomes text, so it is padded on the left to line up: 350000.75 loses its
            // fraction and is stored as four blanks and 350000.
            row["bes_ber"] = text::pad_left(std::to_string(f.num("besber1").int_part()), 10);
            row["bes_dat1"] = date_text(f.date("besdat1"));
            row["airsz"] = f.str("airsz");
            row["avaros"] = f.str("avaros");
            row["autca"] = employees::joined({f.str("autca"), f.str("kozter"), f.str("hazszam"),
                                              f.str("emelet"), f.str("ajto")});
            row["neme"] = f.num("neme");
            row["fogjel"] = fogjel_text(f.str("fogjel1"));
            row["gyhely"] = f.str("gyhely");
            row["bank"] = f.str("bank");
            row["telefon"] = f.str("telefon");
            row["rmez2"] = text::left(f.str("nevind"), 10);
            // The fields below stay out of the row when go_latest finds no record for the
            // employee; the row itself is still listed.
            if (employees::go_latest(tfeor, azon)) {
                row["ktg_nem"] = tfeor.str("khely");
                row["feorsz"] = tfeor.str("feorsz");
                row["beoszt"] = tfeor.str("beoszt");
                row["mvhely"] = tfeor.str("mvhely");
            }
            if (employees::go_latest(tstb, azon)) {
                row["l_neve"] =
                    employees::joined({tstb.str("lnev"), tstb.str("lnev1"), tstb.str("lnev2")});
                row["isk_kod"] = tstb.str("liskod");
                const Decimal year = tstb.num("liskevn");
                // A zero year means no year is recorded and is shown as empty text instead of a
                // printed 0.
                row["isk_ev"] = year.is_zero() ? std::string() : std::to_string(year.int_part());
                row["mszerle"] = date_text(tstb.date("mszerle"));
                row["meid"] = date_text(tstb.date("meid"));
            }
            const bool kieg = employees::go_latest(tkieg, azon);
            // Unlike the fields above, this one is filled even without a tkieg record: the hours
            // then read as 0, padded to three characters, as 40 becomes one blank and 40.
            row["hetiido"] =
                text::pad_left(std::to_string(kieg ? tkieg.num("hetiido").int_part() : 0), 3);
            // rmez1 leads the index expression of the table, so rows sort by place and, within a
            // place, by the first ten characters of nevind in rmez2. Without grouping rmez1 is not
            // set and rmez2 alone decides.
            if (run.grouping == AbcGrouping::PayingPlace) {
                row["rmez1"] = f.str("fh");
                row["rmezmegn"] = place_name(fizhkod, run.cazon, f.str("fh"));
            } else if (run.grouping == AbcGrouping::CollectionPlace) {
                row["rmez1"] = f.str("gyhely");
                row["rmezmegn"] = place_name(gyhely, run.cazon, f.str("gyhely"));
            }
            // Data and heading are built side by side so that they line up in print. With tajszam
            // and telefon ticked, tajszam is padded to its width of 9 in both texts and one blank
            // follows, so the phone number and its title both begin at the eleventh character.
            if (!run.ticked.empty() && run.ticked.size() <= 2) {
                std::string adat, fej;
                for (const std::string& name : run.ticked) {
                    // The table's field names are in lower case, so the ticked name is lowered for
                    // the lookup, while the heading keeps its own spelling.
                    const std::string field = text::lower(text::trim(name));
                    // An empty adat marks the first column. This works because column_text returns
                    // at least one character for a field of the table, even when the value is
                    // blank.
                    if (!adat.empty()) {
                        adat += ' ';
                        fej += ' ';
                        fej += text::trim(name);
                    } else {
                        fej = text::pad_right(text::trim(name),
                                              static_cast<std::size_t>(field_width(def, field)));
                    }
                    adat += column_text(def, row, field);
                }
                row["adat1"] = adat;
                row["fej1"] = fej;
            }
            rows.push_back(std::move(row));
            // Renewed once the row is finished, so the reads that make up one employee's row fall
            // between two renewals.
            reading.renew();
        }
    }
    const int written = certificates::write_work_table(db, def, rows);
    run.progress("");
    return written;
}

// Walks the pay records of the readable firms and writes a row for each filled slot whose pay code
// is measured in hours. One pay record can give up to fourteen rows. Names come from people, code
// names from items and the hours from potlek.
long export_hour_items(store::Database& db, const AbcExport& ex, platform::prompt::Ui& ui) {
    const std::string name = app::work_table_name(ex.workstation, "BRK");
    // The hours and amounts take the widths of the fields they come from, so that none fails
    // to fit.
    const store::TableDef def{name,
                              {C("dnev", 40).cut(), C("evho", 6), D("belep"), N("ledora", 8, 2),
                               C("potlek", 20), N("ora", 14, 2), N("ft", 12)},
                              {}};
    std::vector<WorkRow> rows;
    {
        store::ReadingRun reading(db);
        const auto firms = readable_firms(db, ex.user);
        const auto people = firm_people(db, ex.cazon);
        struct Item {
            bool hours = false;
            std::string megn;
        };
        std::map<std::string, Item> items;
        {
            store::Cursor k = db.cursor("berkod");
            for (k.go_top(); !k.eof(); k.skip()) {
                const std::string me = text::upper(text::trim_left(k.str("me")));
                // The unit text decides: " ora" becomes "ORA" and marks the code as hours, while
                // "Ft" does not. The accented letter is tested as well because both spellings
                // count. If a code occurs twice, emplace keeps the first.
                items.emplace(
                    k.str("kod"),
                    Item{text::starts_with(me, "Ó") || text::starts_with(me, "O"), k.str("megn")});
            }
        }
        store::Cursor potlek = db.cursor("potlek");
        potlek.set_order("azon");
        potlek.read_fields({"azon", "kod", "ft"});
        store::Cursor ber = db.cursor("ber");
        std::vector<std::string_view> fields = {"azon", "ledora"};
        std::vector<std::string> slot_names;
        for (int i = 0; i <= 13; ++i) {
            slot_names.push_back("bkod" + std::to_string(i));
            slot_names.push_back("berft" + std::to_string(i));
        }
        // fields holds views into the strings of slot_names, so they are taken after that vector
        // has stopped growing. A push_back that moved the strings would leave earlier views
        // dangling.
        for (const std::string& s : slot_names)
            fields.push_back(s);
        ber.read_fields(fields);
        // Positions are looked up once, before the loop, because every readable record is read in
        // up to 28 slot fields and a search by name would be repeated each time.
        const int p_azon = ber.position("azon"), p_ledora = ber.position("ledora");
        // Names were pushed in pairs, code first and amount second: slot 3 takes elements 6 and 7,
        // bkod3 and berft3.
        std::vector<std::pair<int, int>> slots;
        for (int i = 0; i <= 13; ++i)
            slots.emplace_back(ber.position(slot_names[2 * i]),
                               ber.position(slot_names[2 * i + 1]));
        long read = 0;
        const long total = static_cast<long>(ber.reccount());
        for (ber.go_top(); !ber.eof(); ber.skip()) {
            // Reported once in 500 records, so record 500 of 12000 shows as "  500/12000" and the
            // records between cost no screen update.
            if (++read % 500 == 0)
                ex.progress(text::pad_left(std::to_string(read), 5) + "/" +
                            text::pad_left(std::to_string(total), 5));
            const std::string azon = ber.str(p_azon);
            if (!readable(firms, azon)) continue;
            // The pay record's key is longer than an employee's, since the period follows; the
            // front part finds the person and the end of it becomes evho below.
            const auto person = people.find(text::left(azon, schema::k_azon_width));
            for (const auto& [p_kod, p_ft] : slots) {
                const Decimal kod = ber.num(p_kod);
                if (kod.is_zero()) continue;
                // berkod is keyed by text, so the number must take the same three-character form
                // with leading blanks: code 7 is looked up as two blanks and 7.
                const std::string code = text::pad_left(std::to_string(kod.int_part()), 3);
                const auto item = items.find(code);
                if (item == items.end() || !item->second.hours) continue;
                WorkRow row;
                // A record whose person is not in the map still gives a row, with name and entry
                // date left out.
                if (person != people.end()) {
                    row["dnev"] = person->second.tnev;
                    row["belep"] = person->second.belep;
                }
                row["evho"] = text::right(azon, schema::k_evho_width);
                row["ledora"] = ber.num(p_ledora);
                row["potlek"] = item->second.megn;
                const std::string key = azon + code;
                // The found record is compared with the full key, so a hit on a different item
                // cannot supply the hours. Note the crossing of names: potlek's ft goes into ora,
                // while the slot's own amount goes into ft. Without a match ora is not set.
                if (potlek.seek(key) &&
                    text::starts_with(potlek.str("azon") + potlek.str("kod"), key))
                    row["ora"] = potlek.num("ft");
                row["ft"] = ber.num(p_ft);
                rows.push_back(std::move(row));
            }
            reading.renew();
        }
    }
    const long written = certificates::write_work_table(db, def, rows);
    copy_out(db, name, ex.dir / "berek.xlsx");
    ex.progress("");
    ui.message("KÖZLEMÉNY", "Tételszám=" + std::to_string(written) +
                                "\nA fájl neve berek.xlsx és az aktuális könyvtárban található.");
    return written;
}

// Goes through the employees of all readable firms, not just ex.cazon, and joins each to his pay
// records by key. The file is written after the browse window has returned true.
long export_gross_pay(store::Database& db, const AbcExport& ex, platform::prompt::Ui& ui) {
    const std::string name = app::work_table_name(ex.workstation, "BBR");
    const store::TableDef def{name, {C("tnev", 35), D("belep"), N("bber", 12)}, {}};
    std::vector<WorkRow> rows;
    {
        store::ReadingRun reading(db);
        const auto firms = readable_firms(db, ex.user);
        store::Cursor f = db.cursor("fotorzs");
        f.read_fields({"azon", "tnev", "belep"});
        f.set_order("azon");
        store::Cursor ber = db.cursor("ber");
        ber.read_fields({"azon", "bber"});
        ber.set_order("azon");
        for (f.go_top(); !f.eof(); f.skip()) {
            const std::string azon = f.str("azon");
            if (!readable(firms, azon)) continue;
            // The seek uses the employee's key alone and lands on his first pay record; the walk
            // goes on while the front of the key stays the same. Three pay records give three
            // rows, and an employee without any gives none.
            for (bool found = ber.seek(azon);
                 found && !ber.eof() && text::left(ber.str("azon"), schema::k_azon_width) == azon;
                 ber.skip())
                rows.push_back({{"tnev", f.str("tnev")},
                                {"belep", f.date("belep")},
                                {"bber", ber.num("bber")}});
            reading.renew();
        }
    }
    const long written = certificates::write_work_table(db, def, rows);
    // When this returns false no file is made, yet the row count is returned all the same, so the
    // result does not tell the caller whether bber.xlsx was written.
    if (!forms::browse_work_table(db, name, "Bruttó bérek", ui)) return written;
    copy_out(db, name, ex.dir / "bber.xlsx");
    return written;
}

// Groups the firm's persons by kind and number, keeps the groups with two or more members, and
// lays the members out side by side, five to a row.
long export_shared_taj(store::Database& db, const AbcExport& ex, platform::prompt::Ui& ui) {
    const std::string name = app::work_table_name(ex.workstation, "ABX");
    std::vector<store::FieldDef> fields = {C("taj", 9), C("tipus", 1), N("idx", 5)};
    // Five sets of four columns, suffixed 1 to 5. The number must agree with the step of five used
    // when the rows are filled, as a sixth suffix would name a field the table lacks.
    for (int g = 1; g <= 5; ++g) {
        const std::string n = std::to_string(g);
        fields.push_back(C("azon" + n, schema::k_azon_width));
        fields.push_back(C("tnev" + n, 35));
        fields.push_back(D("belep" + n));
        fields.push_back(D("kilep" + n));
    }
    const store::TableDef def{name, std::move(fields), {{"tiptaj", "tipus+taj"}}};
    struct Member {
        std::string azon, tnev;
        Date belep, kilep;
    };
    // Kind and number in the order the persons come: casual workers, then employees by key.
    std::map<std::pair<std::string, std::string>, std::vector<Member>> groups;
    {
        store::ReadingRun reading(db);
        const std::string key = firm_key(ex.cazon);
        store::Cursor a = db.cursor("alkt");
        a.read_fields({"azon", "tnev", "taj"});
        a.set_order("azon");
        for (a.seek(key); !a.eof() && text::starts_with(a.str("azon"), key); a.skip()) {
            ex.progress(text::trim(a.str("tnev")));
            // The kind is part of the group key, so a casual worker and an employee with the same
            // number are not put together. The dates stay empty, as none are read from alkt.
            groups[{"A", a.str("taj")}].push_back({a.str("azon"), a.str("tnev"), {}, {}});
        }
        store::Cursor f = db.cursor("fotorzs");
        f.read_fields({"azon", "tnev", "taj", "belep", "kilepdat"});
        f.set_order("azon");
        for (f.seek(key); !f.eof() && text::starts_with(f.str("azon"), key); f.skip()) {
            ex.progress(text::trim(f.str("tnev")));
            groups[{"F", f.str("taj")}].push_back(
                {f.str("azon"), f.str("tnev"), f.date("belep"), f.date("kilepdat")});
        }
    }
    std::vector<WorkRow> rows;
    for (const auto& [kind_taj, members] : groups) {
        if (members.size() < 2) continue;
        // A larger group runs over several rows with the same kind and number. Seven members give
        // a row with idx 5 and one with idx 2; the sixth member stands in azon1 of the second row.
        for (std::size_t first = 0; first < members.size(); first += 5) {
            WorkRow row = {{"tipus", kind_taj.first}, {"taj", kind_taj.second}};
            const std::size_t n = std::min<std::size_t>(5, members.size() - first);
            // idx counts the members in this row, not in the whole group.
            row["idx"] = Decimal(static_cast<std::int64_t>(n));
            for (std::size_t i = 0; i < n; ++i) {
                const Member& m = members[first + i];
                const std::string g = std::to_string(i + 1);
                row["azon" + g] = m.azon;
                row["tnev" + g] = m.tnev;
                row["belep" + g] = m.belep;
                row["kilep" + g] = m.kilep;
            }
            rows.push_back(std::move(row));
        }
    }
    const long written = certificates::write_work_table(db, def, rows);
    ex.progress("");
    if (!forms::browse_work_table(db, name, "Azonos TAJ számok", ui)) return written;
    {
        store::Cursor c = db.cursor(name);
        // Sorted by kind and then number, so the rows of one group stay next to each other in the
        // file. This order is the reason copy_out is not used here.
        c.set_order("tiptaj");
        platform::sheet::copy_to_xlsx(c, ex.dir / "duptaj.xlsx");
    }
    return written;
}

} // namespace dax::cards
