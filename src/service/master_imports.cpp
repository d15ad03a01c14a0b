/*
 * Reads sheets of people into rows of text cells and turns them into database rows for a new firm,
 * for an existing firm or for a firm's casual workers. The three imports follow one path: open a
 * transaction and lock, gather the rows in a Plan while numbering people from the firm's counter,
 * then let finish store the plan and the counter together, or nothing. Cells are read by position,
 * so a column list and the import that reads it have to change together. A date cell that does not
 * parse becomes an empty date and does not stop the import.
 */
#include "service/master_imports.h"

#include <map>
#include <tuple>
#include <unordered_set>
#include <utility>

#include "casual/workers.h"
#include "core/helpers.h"
#include "core/text.h"
#include "employees/numbering.h"
#include "forms/navigation.h"
#include "platform/sheet/sheet_reader.h"
#include "platform/store/cursor.h"
#include "schema/widths.h"
#include "service/address_split.h"
#include "service/name_split.h"

namespace dax::service {

namespace store = platform::store;
using store::Value;

// ------------------------------------------------------------------ columns

const std::vector<ImportColumn>& new_firm_columns() {
    // The position in this list is the contract: import_new_firm takes c[0] as dnev and c[29] as
    // bank. A column put in or taken out in the middle shifts the indexes of all that follow it.
    static const std::vector<ImportColumn> c = {
        {"dnev", 50, "Dolgozó neve"},
        {"alkmin", 2, "Alkalmazás minősége"},
        {"lnev", 50, "Születési neve"},
        {"anev", 50, "Anyja neve"},
        {"taj", 9, "Taj száma"},
        {"adosz", 11, "Adóazonosító jele"},
        {"szigsz", 11, "személyigazolvány száma"},
        {"szhely", 20, "Születési helye"},
        {"azonosito", 15, "Azonosító"},
        {"szido", 10, "Születési ideje(EEEE.HH.NN)"},
        {"cskod", 12, "családi állapot"},
        {"belep", 10, "Belépés dátuma(EEEE.HH.NN)"},
        {"kilepdat", 10, "Kilépés dátuma(EEEE.HH.NN)"},
        {"hetiido", 3, "heti munkaidő"},
        {"orasz", 2, "órsszám"},
        {"fogjel", 10, "Foglalkoztatás jellege"},
        {"besber", 10, "Besorolási bér"},
        {"khely", 7, "Költséghely kódja"},
        {"feorsz", 4, "Feor száma(4)"},
        {"beoszt", 50, "Beosztása"},
        {"airsz", 4, "Lakóhely irányitó szám"},
        {"avaros", 30, "Város"},
        {"autca", 40, "Utca+házszám"},
        {"mvhely", 50, "Munkavégzés helye"},
        {"gyhely", 4, "Gyűjtőhely kódja"},
        {"isk_kod", 2, "Legmagasabb iskolai végzettség kódja"},
        {"isk_ev", 2, "Megszerzésének éve"},
        {"mszerle", 10, "Munkaszerződés lejártánek ideje"},
        {"telefon", 30, "telefonszám"},
        {"bank", 26, "Bankszámla száma(26)"},
    };
    return c;
}

const std::vector<ImportColumn>& extending_columns() {
    // import_extending reads these by position. The order parts from the new firm list at place 6,
    // so an index cannot be carried over from one import to the other: the bank account is c[29]
    // in both, but the telephone is c[28] there and c[44] here.
    static const std::vector<ImportColumn> c = {
        {"dnev", 50, "Dolgozó neve"},
        {"alkmin", 2, "Alkalmazás minősége"},
        {"lnev", 50, "Születési neve"},
        {"anev", 50, "Anyja neve"},
        {"taj", 11, "Taj száma(123-456-789)"},
        {"adosz", 11, "Adóazonosító jele"},
        {"szhely", 20, "Születési helye"},
        {"szido", 10, "Születési ideje(EEEE.HH.NN)"},
        {"cskod", 12, "családi állapot"},
        {"belep", 10, "Belépés dátuma(EEEE.HH.NN)"},
        {"hetiido", 10, "heti munkaidő"},
        {"gyhely", 4, "Gyűjtőhely kódja"},
        {"feorsz", 4, "Feor száma(4)"},
        {"besber", 10, "Besorolási bér"},
        {"beoszt", 50, "Beosztása"},
        {"fogjel", 10, "Foglalkoztatás jellege"},
        {"rokkant", 4, "Megváltozott munkaképességű(igen/nem)"},
        {"rokkig", 40, "Határozatot kiadó szerv(- ha nincs)"},
        {"rokkhat", 40, "Határozat száma"},
        {"rokmer", 10, "Mértéke"},
        {"rokkezd", 10, "Kezdete(EEEE.HH.NN)"},
        {"rehab", 20, "Rehabilitációs ellátás(igen/nem)"},
        {"rehabigsz", 20, "Igazolás száma"},
        {"rehabtol", 10, "Ellátás kezdete(EEEE.HH.NN)"},
        {"airsz", 4, "Lakóhely irányitó szám"},
        {"avaros", 30, "Város"},
        {"autca", 40, "Utca"},
        {"ajelleg", 20, "Közterület jellege"},
        {"hazsz", 11, "Házszám"},
        {"bank", 26, "Bankszámla száma(26)"},
        {"isk_kod", 20, "Legmagasabb iskolai végzettség"},
        {"isk_ev", 4, "Megszerzésének éve"},
        {"iskint", 70, "Iskola neve"},
        {"isokm", 30, "Bizonyítvány száma"},
        {"VAGYONOR", 4, "Vagyonőri képesítés(igen/nem)"},
        {"VEV", 4, "Megszerzésének éve"},
        {"VNEV", 70, "Képző intézmény"},
        {"VOKSZ", 30, "Bizonyítvány száma"},
        {"voigsz", 9, "Vagyonőri igazolvány száma"},
        {"vortol", 10, "Érvényes -tól"},
        {"vorig", 10, "Érvényes -ig"},
        {"neme", 1, "Neme(1 férfi, 2 nő)"},
        {"mvhely", 50, "Munkavégzés helye"},
        {"mszerle", 10, "Munkaszerződés lejárta"},
        {"telefon", 30, "telefonszám"},
        {"khely", 7, "Költséghely kódja"},
    };
    return c;
}

const std::vector<ImportColumn>& casual_columns() {
    // Here the name stands in column 1, after the identifier, while the other two lists have it in
    // column 0. read_import_sheet has to be given the matching name_column, because that cell
    // decides which rows are kept.
    static const std::vector<ImportColumn> c = {
        {"azon", 10, "Azonosító"},
        {"dnev", 50, "Dolgozó neve"},
        {"lnev", 50, "Születési neve"},
        {"anev", 50, "Anyja neve"},
        {"taj", 9, "Taj száma"},
        {"adosz", 11, "Adóazonosító jele"},
        {"szhely", 30, "Születési helye"},
        {"szido", 10, "Születési ideje(EEEE.HH.NN)"},
        {"vigsz", 10, "Vagyonőri igazolvány száma"},
        {"vigtol", 10, "Érvényes -tól"},
        {"vigig", 10, "Érvényes -ig"},
        {"ts", 10, "Jelölő"},
        {"lcim", 70, "Lakcím(irányitószám város, utca házszám)"},
        {"bank", 26, "Bankszámla száma(26)"},
    };
    return c;
}

// ------------------------------------------------------------------ reading

std::vector<ImportRow> read_import_sheet(const std::filesystem::path& file, std::size_t columns,
                                         std::size_t name_column) {
    // The result has exactly `columns` cells in each row, whatever the sheet holds, so the imports
    // can index them directly. name_column has to be less than columns, because it is an index
    // into such a row.
    const platform::sheet::Sheet sheet = platform::sheet::read_sheet(file);
    std::vector<ImportRow> rows;
    for (std::size_t r = 0; r < sheet.rows.size(); ++r) {
        ImportRow row(columns);
        for (std::size_t c = 0; c < columns; ++c)
            row[c] = text::trim_right(platform::sheet::cell_text(sheet.at(r, c)));
        // A row without a name is dropped, so a row can stand earlier in the result than in the
        // sheet. The imports count their row numbers on this result, from 1.
        if (text::is_blank(row[name_column])) continue;
        rows.push_back(std::move(row));
    }
    return rows;
}

// ------------------------------------------------------------------ checks

std::string new_firm_refusal(const NewFirm& f) {
    // The first objection found is returned, and an empty text means that there is none. ktjell
    // and hazsz are not tested and may stay blank.
    for (const std::string* v : {&f.cazon, &f.nev, &f.irsz, &f.varos, &f.utca})
        if (text::is_blank(*v)) return "A cég adatok kitöltendők.";
    const std::string code = text::trim(f.cazon);
    if (text::width(code) != 3) return "A cég azonositója 3 hosszú lehet.";
    // The test looks at single bytes after the change to capitals: "abc" passes, "AB1" is refused,
    // and so is "ÁBC", whose first letter is two UTF-8 bytes outside A to Z.
    for (char c : text::upper(code))
        if (c < 'A' || c > 'Z') return "A cég azonositója alfanum,ékezet nélüli legyen.";
    return {};
}

bool firm_exists(store::Database& db, std::string_view cazon) {
    // The code is padded to the width of the key field before it is compared. The case of its
    // letters is left as it came, whereas the imports turn the code into capitals.
    return db.count("ceg", {"cazon = ?1",
                            {text::pad_right(text::trim(cazon), schema::k_cazon_width)}}) > 0;
}

std::optional<Refusal> existing_firm_refusal(store::Database& db, std::string_view cazon) {
    // A blank code is handled first, so that it gets a message of its own instead of being looked
    // up. No value in the result means no objection.
    if (text::is_blank(cazon)) return Refusal{"HIBA", "A cég nevét töltse ki!"};
    if (!firm_exists(db, cazon))
        return Refusal{"NEM INDUL", text::trim(cazon) + " azonositó nincs a cégek között."};
    return std::nullopt;
}

std::string marital_code(std::string_view cskod) {
    // Only the beginning is compared, so "elvált, 2 gyermek" gives "T". Letter case counts, and an
    // empty cell or any other wording falls through to "N".
    for (const auto& [word, code] :
         {std::pair{"házas", "S"}, {"nős", "S"}, {"elvált", "T"}, {"özvegy", "Y"}})
        if (text::starts_with(cskod, word)) return code;
    return "N";
}

std::string wage_form(std::string_view besber) {
    // The size of the amount alone chooses the code: 9999 gives "19", 10000 gives "11".
    return forms::leading_number(besber) < Decimal(10000) ? "19" : "11";
}

std::string taj_of(std::string_view cell) {
    // Nine digits are enough, whatever stands between them: "123-456-789" and "123 456 789" both
    // give "123456789".
    std::string digits;
    for (char c : cell)
        if (c >= '0' && c <= '9') digits += c;
    if (digits.size() == 9) return digits;
    // Written with two separators: characters 1 to 3, 5 to 7 and the last three.
    const std::string t = text::trim(cell);
    // Reached when the cell does not hold exactly nine digits. "123-456-78X" has eight and gives
    // "123" + "456" + "78X", so the result can still contain other characters; the number is not
    // verified here.
    return text::substr(t, 0, 3) + text::substr(t, 4, 3) +
           (text::width(t) >= 3 ? text::right(t, 3) : t);
}

int weekly_hours(std::string_view hetiido) {
    // The cell is compared as a word, in any letter case. An empty cell or any other text gives
    // 20.
    return text::lower(text::trim(hetiido)) == "teljes" ? 40 : 20;
}

// ------------------------------------------------------------------ writing

namespace {

Date date_of(std::string_view cell) {
    // An unreadable cell ends as the empty Date, so callers get a value they can store and test
    // with empty().
    const std::optional<Date> d = Date::parse(text::trim(cell));
    return d ? *d : Date();
}

Decimal amount_of(std::string_view cell) {
    return forms::leading_number(text::trim(cell));
}

std::string month_key(std::string_view azon, std::string_view evho) {
    // azon is padded to its full width so that the month begins at the same place in every key.
    // The monthly rows (levonas, tkieg, potlek) use this key; fotorzs, tfeor, tstb and hrtud take
    // azon alone.
    return text::pad_right(azon, schema::k_azon_width) + std::string(evho);
}

// The rows one import writes, gathered first so that a value that does not fit is named before
// anything is written.
class Plan {
public:
    // The plan keeps a reference, so the database has to outlive it.
    explicit Plan(store::Database& db) : db_(db) {}

    using Fields = std::map<std::string, Value>;
    void add(std::size_t sheet_row, const char* table, Fields values) {
        // The table name is kept as a bare pointer: pass a literal, or a text that lives as long
        // as the plan.
        rows_.push_back({sheet_row, table, std::move(values)});
    }
    std::vector<forms::UnfitValue> unfit() const {
        std::vector<forms::UnfitValue> out;
        // Goes through the whole plan and gathers all misfits instead of stopping at the first.
        // Only texts are measured against the field definition; numbers, dates and logical values
        // pass without a test.
        for (const Row& r : rows_) {
            const store::TableDef& def = db_.def(r.table);
            for (const auto& [field, v] : r.values)
                if (const auto* s = std::get_if<std::string>(&v))
                    if (auto u = forms::unfit_value(def, field, r.sheet_row, *s))
                        out.push_back(std::move(*u));
        }
        return out;
    }
    void write() {
        // A cursor is opened when its table first occurs and is then used again for the later rows
        // of that table. Rows are appended in the order of add, which matters to import_new_firm,
        // where the firm comes before its people.
        std::map<std::string, store::Cursor> cursors;
        for (const Row& r : rows_) {
            auto it = cursors.find(r.table);
            if (it == cursors.end()) it = cursors.emplace(r.table, db_.cursor(r.table)).first;
            it->second.append(r.values);
        }
    }

private:
    struct Row {
        std::size_t sheet_row;
        const char* table;
        Fields values;
    };
    store::Database& db_;
    std::vector<Row> rows_;
};

void put_name(Plan::Fields& f, const char* nev, const char* nev1, const char* nev2,
              const NameParts& p) {
    f[nev] = p.nev;
    f[nev1] = p.nev1;
    f[nev2] = p.nev2;
}

// The employee's own name, his mother's name and the street address, as both employee imports
// write them into the master record.
void put_person(Plan::Fields& f, std::string_view dnev, std::string_view anev) {
    // The same text is stored twice: divided into title and name parts, and whole in tnev.
    const NameParts name = split_name(dnev, k_employee_name);
    put_name(f, "dnev", "dnev1", "dnev2", name);
    f["titul"] = name.titul;
    f["tnev"] = text::trim(dnev);
    // The key is made from the name fields, which keep every letter: cut to its own field.
    f["nevind"] = core::nevind(name.nev, name.nev1, name.nev2, schema::k_fotorzs_nevind_width);
    put_name(f, "anev", "anev1", "anev2", split_name(anev, k_parent_name));
}

void put_street(Plan::Fields& f, std::string_view autca) {
    // kozter and emelet are set only when the split finds them, so a value the caller has already
    // put there survives an empty one. autca and hazszam are overwritten in any case.
    const StreetParts s = split_street(autca);
    f["autca"] = s.autca;
    if (!s.kozter.empty()) f["kozter"] = s.kozter;
    f["hazszam"] = s.hazszam;
    if (!s.emelet.empty()) f["emelet"] = s.emelet;
}

void put_transfer(Plan& plan, std::size_t row, const std::string& azon, std::string_view evho,
                  std::string_view tnev, std::string_view bank) {
    // Without a bank account there is nothing to transfer to, and the person gets no levonas row.
    if (text::is_blank(bank)) return;
    plan.add(row, "levonas",
             {{"azon", month_key(azon, evho)},
              {"levkod", Decimal(991)},
              {"kod", std::string("99")},
              {"levked", text::trim(tnev)},
              {"levbank", text::trim(bank)},
              {"erv", true},
              {"levmod", std::string("B")},
              {"levhiv", std::string("Munkabér átutalás")}});
}

std::string birth_name(std::string_view lnev, std::string_view dnev) {
    // A person with no birth name in the sheet gets the present name instead, so that the birth
    // name fields are not left empty.
    return text::is_blank(lnev) ? text::trim(dnev) : text::trim(lnev);
}

void put_birth_name(Plan::Fields& f, std::string_view lnev) {
    put_name(f, "lnev", "lnev1", "lnev2", split_name(lnev, k_parent_name));
}

void set_counter(store::Database& db, std::string_view cazon, const char* field,
                 std::int64_t value) {
    // The field name becomes part of the SQL text, so it has to be a name fixed in the code, while
    // the value and the firm code are bound. An update changes an existing row and does not create
    // one: the firm has to be in ceg by now.
    db.update("ceg", std::string(field) + " = ?1",
              {"cazon = ?2",
               {db.sql_number("ceg", field, Decimal(value)),
                text::pad_right(cazon, schema::k_cazon_width)}});
}

std::int64_t counter_of(store::Database& db, std::string_view cazon, const char* field) {
    const auto rows =
        db.select("ceg", field, {"cazon = ?1", {text::pad_right(cazon, schema::k_cazon_width)}});
    // A firm that is not in the table counts from 0.
    if (rows.empty()) return 0;
    // The raw integer carries the decimals of the field as extra digits, which the loop takes off:
    // with 2 decimals 1200 becomes 12. The field has to exist in the definition of ceg, because
    // the pointer is followed at once.
    const int dec = db.def("ceg").field(field)->decimals;
    std::int64_t v = rows.front().integer(0);
    for (int i = 0; i < dec; ++i)
        v /= 10;
    return v;
}

// The person numbers in use in a firm, by value, so that hand-given numbers are passed over.
std::unordered_set<std::int64_t> numbers_in_use(store::Database& db, std::string_view cazon) {
    // The firm code is taken to be the first three characters of azon. Numbers are compared as
    // integers, so "012" and "12" would count as the same one.
    std::unordered_set<std::int64_t> used;
    const std::string firm = text::pad_right(cazon, schema::k_cazon_width);
    for (const store::SqlRow& r : db.select("fotorzs", "azon", {"SUBSTR(azon, 1, 3) = ?1", {firm}}))
        used.insert(forms::leading_number(employees::person_of(r.text(0))).int_part());
    return used;
}

// Writes the plan and the counter, or nothing when a value does not fit.
ImportOutcome finish(store::Database& db, store::Transaction& tx, Plan& plan, ImportOutcome out,
                     std::string_view cazon, const char* counter_field) {
    // The whole plan is tested before the first write. On a misfit written goes back to 0, but
    // out.counter keeps the number reached, although it was not stored.
    out.unfit = plan.unfit();
    if (!out.unfit.empty()) {
        out.written = 0;
        return out; // the transaction rolls back
    }
    plan.write();
    // Has to follow plan.write(): for a new firm the ceg row is itself part of the plan, and the
    // update can find it only once it is there. One commit covers both, so the people are not
    // stored without the counter that accounts for their numbers.
    set_counter(db, cazon, counter_field, out.counter);
    tx.commit();
    return out;
}

} // namespace

// Creates a firm together with its people in one transaction. The rows have to follow
// new_firm_columns, 30 cells each. Neither new_firm_refusal nor firm_exists is called here, so
// both have to be asked beforehand. If one text does not fit its field, the firm is not created
// either.
ImportOutcome import_new_firm(store::Database& db, const NewFirm& firm,
                              const std::vector<ImportRow>& rows, std::string_view evho,
                              const RowProgress& progress) {
    const std::string cazon = text::upper(text::trim(firm.cazon));
    store::Transaction tx(db);
    db.lock_for_write();
    Plan plan(db);
    // The firm goes in first, under row 0, which no person can have because their rows count from
    // 1. A misfit reported for row 0 therefore belongs to the firm's own data.
    plan.add(0, "ceg",
             {{"cazon", cazon},
              {"nev", text::trim(firm.nev)},
              {"irsz", text::trim(firm.irsz)},
              {"varos", text::trim(firm.varos)},
              {"utca", text::trim(firm.utca)},
              {"ktjell", text::trim(firm.ktjell)},
              {"hazsz", text::trim(firm.hazsz)},
              {"adotip", Decimal(1)},
              {"jogall", Decimal(1)},
              {"tv", true}});
    ImportOutcome out;
    // A new firm has no person numbers yet, so the count starts from 0 and there is none to pass
    // over, unlike in import_extending.
    std::int64_t counter = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const ImportRow& c = rows[i];
        const std::size_t row = i + 1;
        if (progress) progress(row, rows.size());
        counter = employees::next_counter(counter);
        const std::string azon = employees::employee_key(cazon, employees::person_number(counter));
        // Used twice below: a filled leaving date also sets szn to "K", an empty one leaves szn
        // empty.
        const Date kilepdat = date_of(c[12]);
        Plan::Fields f = {{"azon", azon},
                          {"cazon", cazon},
                          {"alkmin", c[1]},
                          {"taj", text::trim(c[4])},
                          {"adosz", text::trim(c[5])},
                          {"szigsz", text::trim(c[6])},
                          {"szhely", text::trim(c[7])},
                          {"szido", date_of(c[9])},
                          {"belep", date_of(c[11])},
                          {"kilepdat", kilepdat},
                          {"szn", std::string(kilepdat.empty() ? "" : "K")},
                          {"fogjel1", std::string(text::starts_with(c[15], "akt") ? "T" : "N")},
                          {"besber1", amount_of(c[16])},
                          {"berkod1", wage_form(c[16])},
                          {"airsz", text::trim(c[20])},
                          {"avaros", text::trim(c[21])},
                          {"gyhely", text::trim(c[24])},
                          {"telefon", text::trim(c[28])},
                          {"nap", Decimal(1)},
                          {"fh", std::string(" 1")},
                          {"tipus", std::string("ALAP")}};
        // These two fill further fields of the map, so they have to run before it is moved into
        // the plan; f is not to be used after that.
        put_person(f, c[0], c[3]);
        put_street(f, c[22]);
        plan.add(row, "fotorzs", std::move(f));
        put_transfer(plan, row, azon, evho, c[0], c[29]);
        // A row of the month, hence month_key; the tfeor and tstb rows that follow belong to the
        // person and take azon alone.
        plan.add(row, "tkieg",
                 {{"azon", month_key(azon, evho)},
                  {"datum", std::string(evho)},
                  {"kell4", true},
                  {"bizt", Decimal(1)},
                  {"ekhotip", Decimal(1)},
                  {"adotip", Decimal(1)},
                  {"munjark", true},
                  {"nyugtip", Decimal(1)},
                  {"hetiido", Decimal(weekly_hours(c[13]))}});
        plan.add(row, "tfeor",
                 {{"azon", azon},
                  {"mvhely", text::trim(c[23])},
                  {"feorsz", text::trim(c[18])},
                  {"beoszt", text::trim(c[19])},
                  {"khely", text::trim(c[17])}});
        Plan::Fields t = {{"azon", azon},
                          {"allamp", std::string("HU")},
                          {"allampe", std::string("HUN")},
                          {"cskod", marital_code(c[10])},
                          {"oepjog", std::string("1101")},
                          {"mszerle", date_of(c[27])}};
        put_birth_name(t, birth_name(c[2], c[0]));
        plan.add(row, "tstb", std::move(t));
        // Counts people, not database rows: one person brings four rows, or five with a bank
        // account.
        ++out.written;
    }
    out.counter = counter;
    return finish(db, tx, plan, std::move(out), cazon, "azonmx");
}

namespace {

struct SchoolLevel {
    std::string liskod, megn;
};
// The school level written in words, by its beginning as the sheet writes it.
SchoolLevel school_level(std::string_view words) {
    struct Prefix {
        const char* begins;
        const char* liskod;
    };
    static const Prefix levels[] = {
        {"8 ált.", "01"},
        {"szakmunkás", "02"},
        {"Érettségi", "06"},
        {"érettségi", "06"},
        {"technikus", "07"},
        {"tiszthelyettes", "07"},
        {"közgazdász technikus", "07"},
        {"főisk", "08"},
        {"Egyetem", "09"},
    };
    // The first matching beginning wins. Letter case counts, hence the two spellings of
    // "érettségi". "főiskola" gives "08" and keeps "főiskola" as its description; an empty cell or
    // an unlisted wording gives "00" and "nincs".
    for (const Prefix& p : levels)
        if (text::starts_with(words, p.begins)) return {p.liskod, text::trim(words)};
    return {"00", "nincs"};
}

bool is_igen(std::string_view cell) {
    // Blanks around the word do not matter, but letter case does: "igen " counts as yes, "Igen"
    // does not.
    return text::trim(cell) == "igen";
}

} // namespace

// Adds people to a firm that is already in ceg and goes on from its stored counter.
// existing_firm_refusal has to be asked beforehand: for an unknown firm the count would begin at 0
// and set_counter would have no row to update. The rows have to follow extending_columns.
ImportOutcome import_extending(store::Database& db, std::string_view cazon_in,
                               const std::vector<ImportRow>& rows, std::string_view evho,
                               const RowProgress& progress) {
    const std::string cazon = text::upper(text::trim(cazon_in));
    // Both days are fixed here and do not follow evho. The first goes to everybody as belep,
    // besdat1, fjeldat1 and the datum of tfeor, the second is the day of the potlek items.
    const Date entry(2017, 11, 1);
    const Date item_day(2017, 11, 30);
    store::Transaction tx(db);
    db.lock_for_write();
    // Read only after the write lock is taken, like the counter below, so that the numbers found
    // free are still free when the plan is written.
    std::unordered_set<std::int64_t> used = numbers_in_use(db, cazon);
    Plan plan(db);
    ImportOutcome out;
    std::int64_t counter = counter_of(db, cazon, "azonmx");
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const ImportRow& c = rows[i];
        const std::size_t row = i + 1;
        if (progress) progress(row, rows.size());
        // A number given by hand meanwhile is passed over, so that no two people share one.
        do
            counter = employees::next_counter(counter);
        while (used.count(counter));
        // From here on the number counts as taken for the rest of the sheet as well.
        used.insert(counter);
        const std::string azon = employees::employee_key(cazon, employees::person_number(counter));
        const std::string fogjel1 = text::starts_with(c[15], "akt") ? "T" : "N";
        // The bank account is stored in the person's record here and again in the levonas row made
        // by put_transfer; import_new_firm writes only the latter.
        Plan::Fields f = {{"azon", azon},
                          {"cazon", cazon},
                          {"alkmin", c[1]},
                          {"taj", taj_of(c[4])},
                          {"adosz", text::trim(c[5])},
                          {"szhely", text::trim(c[6])},
                          {"szido", date_of(c[7])},
                          {"gyhely", text::trim(c[11])},
                          {"besber1", amount_of(c[13])},
                          {"fogjel1", fogjel1},
                          {"airsz", text::trim(c[24])},
                          {"avaros", text::trim(c[25])},
                          {"kozter", text::trim(c[27])},
                          {"bank", text::trim(c[29])},
                          {"vigsz", text::trim(c[38])},
                          {"vigtol", date_of(c[39])},
                          {"vigig", date_of(c[40])},
                          {"neme", Decimal(text::trim(c[41]) == "1" ? 1 : 2)},
                          {"telefon", text::trim(c[44])},
                          {"belep", entry},
                          {"besdat1", entry},
                          {"fjeldat1", entry},
                          {"nap", Decimal(10)},
                          {"fh", std::string(" 1")},
                          {"tipus", std::string("ALAP")},
                          {"berkod1", std::string("11")}};
        put_person(f, c[0], c[3]);
        // The order matters twice. A kozter found in the street cell replaces the one from c[27],
        // while an empty one leaves it; and the hazszam set here is replaced just below, so that
        // assignment has to stay after this call.
        put_street(f, c[26]);
        // The house number has a column of its own.
        f["hazszam"] = text::trim(c[28]);
        plan.add(row, "fotorzs", std::move(f));
        put_transfer(plan, row, azon, evho, c[0], c[29]);
        const std::string month = month_key(azon, evho);
        // Everybody gets these three items for the month; they come from no column of the sheet.
        // The blank at the front of " 78" and " 14" is part of the code and keeps it three
        // characters long.
        for (const auto& [kod, megn, ft] : {std::tuple{"252", "Béren kivüli jutt.kp", 8300},
                                            {" 78", "Ajándék", 21600},
                                            {" 14", "bérpótlék", 10000}})
            plan.add(row, "potlek",
                     {{"azon", month},
                      {"kod", std::string(kod)},
                      {"megn", std::string(megn)},
                      {"ft", Decimal(ft)},
                      {"mikor", item_day}});
        // Worked out once and used twice, so that the hrtud row and the liskod of tstb agree. The
        // hrtud row is written even when the level is "nincs".
        const SchoolLevel level = school_level(c[30]);
        plan.add(row, "hrtud",
                 {{"azon", azon},
                  {"tipus", std::string("ISK.VÉGZETTSÉG")},
                  {"liskod", level.liskod},
                  {"megn", level.megn},
                  {"ev", text::trim(c[31])},
                  {"nev", text::trim(c[32])},
                  {"oksz", text::trim(c[33])}});
        // The second hrtud row depends on c[34] alone: without "igen" there, c[35] to c[37] are
        // not stored.
        if (is_igen(c[34]))
            plan.add(row, "hrtud",
                     {{"azon", azon},
                      {"tipus", std::string("SZAKKÉPESÍTÉS")},
                      {"szkkod", std::string("9999")},
                      {"megn", std::string("vagyonőr")},
                      {"ev", text::trim(c[35])},
                      {"nev", text::trim(c[36])},
                      {"oksz", text::trim(c[37])}});
        // fogjel1 is either "T" or "N", so this is true exactly when c[15] begins with "akt";
        // kell4 and munjark follow it together. In the same row nyugtip accepts any text beginning
        // with "igen", whereas is_igen wants the word alone.
        const bool insured = fogjel1 != "N";
        plan.add(row, "tkieg",
                 {{"azon", month},
                  {"datum", std::string(evho)},
                  {"kell4", insured},
                  {"munjark", insured},
                  {"hetiido", Decimal(40)},
                  {"bizt", Decimal(1)},
                  {"ekhotip", Decimal(1)},
                  {"adotip", Decimal(1)},
                  {"rokkant", is_igen(c[16])},
                  {"nyugtip", Decimal(text::starts_with(c[21], "igen") ? 5 : 1)}});
        plan.add(row, "tfeor",
                 {{"azon", azon},
                  {"datum", entry},
                  {"mvhely", text::trim(c[42])},
                  {"feorsz", text::trim(c[12])},
                  {"beoszt", text::trim(c[14])},
                  {"khely", std::string("5411")}});
        Plan::Fields t = {{"azon", azon},
                          {"allamp", std::string("HU")},
                          {"allampe", std::string("HUN")},
                          {"cskod", std::string("N")},
                          {"oepjog", std::string("1101")},
                          {"mszerle", date_of(c[43])},
                          {"liskod", level.liskod},
                          {"liskevn", amount_of(c[31]).trunc()}};
        // A "-" in c[17] means that there is no decision, and then fogysz, fogykezd, fogymer and
        // also rehabtol are left out of the row. An empty cell is not a "-": the four fields are
        // then set from whatever their cells hold.
        if (!text::starts_with(c[17], "-")) {
            // The issuer and the number of the decision, both kept whole.
            std::string fogysz = text::trim(c[17]);
            // The blank goes in only between two filled parts: "Hivatal" and "A-12" give "Hivatal
            // A-12", an empty issuer gives just "A-12".
            if (!text::is_blank(c[18])) fogysz += (fogysz.empty() ? "" : " ") + text::trim(c[18]);
            t["fogysz"] = fogysz;
            t["fogykezd"] = date_of(c[20]);
            t["fogymer"] = text::trim(c[19]);
            t["rehabtol"] = date_of(c[23]);
        }
        put_birth_name(t, birth_name(c[2], c[0]));
        plan.add(row, "tstb", std::move(t));
        ++out.written;
    }
    out.counter = counter;
    return finish(db, tx, plan, std::move(out), cazon, "azonmx");
}

// Adds casual workers to alkt, numbered by alkmvmx, a counter separate from the azonmx of the
// employees. A worker is recognised by his tax number, so a second import of the same sheet skips
// those who have one; rows without it cannot be recognised and are added again.
ImportOutcome import_casual(store::Database& db, std::string_view cazon_in,
                            const std::vector<ImportRow>& rows, const RowProgress& progress) {
    const std::string cazon = text::upper(text::trim(cazon_in));
    const std::string firm = text::pad_right(cazon, schema::k_cazon_width);
    store::Transaction tx(db);
    db.lock_for_write();
    // The keys are stored here without blanks at the right, so a new key is cut in the same way
    // before it is looked up. Tax numbers are trimmed at both ends on both sides of the
    // comparison.
    std::unordered_set<std::string> keys, tax_ids;
    for (const store::SqlRow& r :
         db.select("alkt", "azon, adosz", {"SUBSTR(azon, 1, 3) = ?1", {firm}})) {
        keys.insert(text::trim_right(r.text(0)));
        if (!text::is_blank(r.text(1))) tax_ids.insert(text::trim(r.text(1)));
    }
    Plan plan(db);
    ImportOutcome out;
    std::int64_t counter = counter_of(db, cazon, "alkmvmx");
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const ImportRow& c = rows[i];
        const std::size_t row = i + 1;
        if (progress) progress(row, rows.size());
        // Goes up before the test for a known worker: with the counter at 7 and a known worker in
        // the first row, 8 is lost and the second row tries 9.
        ++counter;
        // The insert below also catches a worker who stands twice in the sheet, and the second row
        // is skipped. An empty tax number is exempt; otherwise only the first person without one
        // would get in.
        const std::string adosz = text::trim(c[5]);
        // A worker the firm already has; his number is given to nobody.
        if (!adosz.empty() && !tax_ids.insert(adosz).second) continue;
        // A number given by hand meanwhile is passed over.
        std::string azon = text::trim_right(casual::worker_key(cazon, counter));
        // The counter itself moves on, not a copy: if the keys of 8 and 9 exist, a worker who
        // tries 8 gets 10, and the next row tries 11.
        while (keys.count(azon))
            azon = text::trim_right(casual::worker_key(cazon, ++counter));
        keys.insert(azon);
        const NameParts name = split_name(c[1], k_casual_name);
        // The whole address stands in one cell here, so it is taken apart into postcode, town,
        // street, type and house number, which the employee sheets give in several columns.
        const AddressParts address = parse_address(c[12]);
        // The literals in this map go to every worker alike, because the sheet has no columns for
        // them. The name key is made from the first two name parts only.
        Plan::Fields f = {{"azon", azon},
                          {"taj", text::trim(c[4])},
                          {"adosz", adosz},
                          {"szhely", text::trim(c[6])},
                          {"szido", date_of(c[7])},
                          {"vigsz", text::trim(c[8])},
                          {"vigtol", date_of(c[9])},
                          {"vigig", date_of(c[10])},
                          {"bank", text::trim(c[13])},
                          {"tnev", text::trim(c[1])},
                          {"allamp", std::string("HU")},
                          {"fh", std::string(" 1")},
                          {"nyugtip", Decimal(1)},
                          {"alkmin", std::string("90")},
                          {"neme", Decimal(1)},
                          {"khely", std::string("5411")},
                          {"gyhely", std::string("146")},
                          {"beoszt", std::string("Vagyonőr")},
                          {"feorsz", std::string("5254")},
                          {"kozepfok", true},
                          {"nevind", casual::worker_nevind(name.nev, name.nev1)},
                          {"irsz", address.irsz},
                          {"varos", text::trim(address.varos)},
                          {"utca", text::trim(address.utca)},
                          {"kozter", address.kozter},
                          {"hazsz", text::trim(address.hazszam)}};
        // The three names are split by three different rules. birth_name is not used here, so the
        // worker's present name does not stand in for an empty birth name.
        put_name(f, "dnev", "dnev1", "dnev2", name);
        put_name(f, "anev", "anev1", "anev2", split_name(c[3], k_casual_mother));
        put_name(f, "lnev", "lnev1", "lnev2", split_name(c[2], k_casual_birth));
        plan.add(row, "alkt", std::move(f));
        // Skipped workers are not counted, so written can be less than the number of rows.
        ++out.written;
    }
    // The last number reached, including those lost to skipped rows, so the next import goes on
    // above it.
    out.counter = counter;
    return finish(db, tx, plan, std::move(out), cazon, "alkmvmx");
}

} // namespace dax::service
