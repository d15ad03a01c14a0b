/*
 * Loads sheet rows into typed work tables and imports them as employees' master data or as monthly
 * pay items and deductions. fill_work_table stores a sheet only when its cells fit;
 * import_personal and import_royalty then read the work table, collect the errors of a row into
 * one text, and either write the row in a transaction of its own or reject it with that text.
 * Results adds the accepted or rejected row. Code lists and the tax-id lookup are read into memory
 * before the first row is decided, so a run judges its rows by the codes as they stood then.
 */
#include "service/eji_import.h"

#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "app/workstation.h"
#include "core/helpers.h"
#include "core/text.h"
#include "employees/numbering.h"
#include "forms/navigation.h"
#include "forms/unfit_values.h"
#include "platform/store/batched_run.h"
#include "platform/store/cursor.h"
#include "platform/store/errors.h"
#include "platform/store/layout.h"
#include "schema/widths.h"
#include "service/master_imports.h"
#include "setup/month_lock.h"

namespace dax::service {

namespace store = platform::store;
using forms::leading_number;
using store::C;
using store::D;
using store::N;
using store::Value;

// ------------------------------------------------------------------ work tables

namespace {

// The order matters: fill_work_table puts sheet column n into field n, so this list is also the
// layout that the workbook has to follow. A field added in the middle shifts the columns after it.
std::vector<store::FieldDef> personal_fields() {
    return {C("spazon", 10), C("dnev", 32), C("dnev1", 30), C("dnev2", 30), C("lnev", 32),
            C("lnev1", 30), C("lnev2", 30), C("enev", 30), C("enev1", 30),
            // wide enough for the sex written out ("férfi"), which the import reads by its
            // first letter
            C("neme", 10), C("titul", 7), C("anev", 32), C("anev1", 30), C("taj", 10),
            C("adosz", 10), C("szhely", 30), D("szido"), C("cskod", 1), D("belep"), C("tipus", 15),
            C("oepjog", 4), C("allamp", 2), C("allampe", 3), C("berkod", 2), C("fogjel1", 1),
            C("alkmin", 2), C("fh", 6), N("nap", 5), C("gyhely", 6), D("besdat1"), D("fjeldat1"),
            C("airsz", 10), C("avaros", 30), C("autca", 30), C("kozter", 20), C("hazsz", 11),
            D("datum"), C("feorsz", 4), N("ekhotip", 1), C("azon", 15)};
}

std::vector<store::FieldDef> royalty_fields() {
    return {C("evho", 10), C("spazon", 10), C("adosz", 10), C("khely", 7),  C("bizt", 1),
            C("nyktg", 3), N("nyugtip", 5), C("kod1", 3),   N("ft1", 10),   C("kod2", 3),
            N("ft2", 10),  C("kod3", 3),    N("ft3", 10),   C("levkod", 3), N("levmer", 10),
            C("azon", 15), C("dnev", 50)};
}

std::vector<store::FieldDef> result_head() {
    // The name holds a row's family and first name whole (32 + 1 + 30 characters).
    return {C("jel", 4), D("datum"), C("spazon", 10), C("adosz", 10), C("azon", 15), C("tnev", 63)};
}

} // namespace

// The result tables share their head; the accepted ones end in mgj, the rejected ones in h1 and
// h2, which take the two halves of split_error. A code that is not tested here gets the rejected
// layout. The index on the first five characters of tnev gives the row order of the written
// workbooks.
store::TableDef eji_table(std::string_view ws, std::string_view code) {
    const std::string name = app::work_table_name(ws, code);
    if (code == k_eja) return {name, personal_fields(), {}};
    if (code == k_ejb) return {name, royalty_fields(), {}};
    std::vector<store::FieldDef> f = result_head();
    if (code == k_ejrs || code == k_ejrj) {
        f.push_back(C("mgj", 2));
    } else {
        f.push_back(C("h1", 200));
        f.push_back(C("h2", 200));
    }
    return {name, std::move(f), {{"tnev", "LEFT(tnev,5)"}}};
}

void crea1(store::Database& env, std::string_view ws) {
    for (const char* code : {k_eja, k_ejb, k_ejrs, k_ejhs, k_ejrj, k_ejhj})
        env.create_work_table(eji_table(ws, code));
}

// ------------------------------------------------------------------ small rules

FileNameTest x_fnell(std::string_view path) {
    // The name is cut after the last slash of either kind, so a Windows path works too:
    // C:\be\adat_1.xls gives the name adat_1 and the bad character "_".
    std::string name(path);
    const std::size_t slash = name.find_last_of("/\\");
    if (slash != std::string::npos) name.erase(0, slash + 1);
    name = text::replace_all(text::replace_all(name, ".xls", ""), ".XLS", "");
    return {name, bad_name_characters(name)};
}

// Works on code points, so an accented letter is returned whole: "május_1" gives "á_". An empty
// name gives an empty answer, so a caller that needs a name has to test for that itself.
std::string bad_name_characters(std::string_view name) {
    std::string bad;
    for (char32_t c : text::code_points(name)) {
        const bool ok =
            (c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z');
        if (!ok) text::append_utf8(bad, c);
    }
    return bad;
}

// The first part ends after the last ";" within 200 characters, so that an error word is not cut
// in two: with that ";" as character 195, the first part has 195 characters and the second starts
// with the next word. The second part takes at most 200 characters and drops what goes beyond.
// `cut` counts bytes and is used on the same bytes of `t`, so accented letters do not disturb it.
std::pair<std::string, std::string> split_error(std::string_view t) {
    constexpr std::size_t k_h = 200;
    if (text::width(t) <= k_h) return {std::string(t), {}};
    const std::string head = text::left(t, k_h);
    const std::size_t cut = head.rfind(';');
    // Without a ";" in the first 200 characters the text is cut at 200.
    const std::size_t at = cut == std::string::npos ? head.size() : cut + 1;
    return {head.substr(0, at), text::left(std::string_view(t).substr(at), k_h)};
}

// Gives the month before: "201705" becomes "201704", "2017.10" becomes "201709" and "201701"
// becomes "201612".
std::string elevho1(std::string_view period) {
    const std::string p = text::replace_all(period, ".", "");
    const std::string year = text::left(p, 4);
    const int month = static_cast<int>(leading_number(text::substr(p, 4, 2)).int_part());
    if (month <= 1) return std::to_string(std::atoi(year.c_str()) - 1) + "12";
    const std::string m = std::to_string(month - 1);
    return year + (m.size() < 2 ? "0" + m : m);
}

// Padded to seven characters because personal_errors pads the row's title to seven before
// comparing. A longer title added here would need both widths and the titul column raised.
const std::vector<std::string>& accepted_titles() {
    static const std::vector<std::string> t = [] {
        std::vector<std::string> out;
        for (const char* s : {"Dr.", "Dr.Dr.", "Dr.Pr.", "Id.", "Id.Dr.", "Ifj.", "Ifj.Dr.", "Özv.",
                              "Özv.Dr.", "Prof.", "Pr.Dr."})
            out.push_back(text::pad_right(s, 7));
        return out;
    }();
    return t;
}

// ------------------------------------------------------------------ reading

namespace {

// The value a cell gives a work-table field; none when the field cannot hold it.
std::optional<Value> cell_value(const platform::sheet::Cell& cell, const store::FieldDef& f) {
    using platform::sheet::cell_text;
    // Blank text fits each of the three kinds: as empty text, as 0 or as an empty date. nullopt is
    // kept for content that the field cannot hold; the width of text is counted in characters
    // after its trailing blanks are cut.
    switch (f.type) {
    case store::FieldType::Char: {
        const std::string t = text::trim_right(cell_text(cell));
        if (static_cast<int>(text::width(t)) > f.width) return std::nullopt;
        return Value(t);
    }
    case store::FieldType::Numeric: {
        Decimal d;
        if (const auto* n = std::get_if<Decimal>(&cell)) {
            d = *n;
        } else {
            const std::string t = text::trim(cell_text(cell));
            if (!t.empty() && !Decimal::try_parse(t, d)) return std::nullopt;
        }
        // A number wider than its field is named, not refused by the store halfway.
        if (!store::detail::fits(f, d.round(f.decimals))) return std::nullopt;
        return Value(d);
    }
    case store::FieldType::Date: {
        if (const auto* d = std::get_if<Date>(&cell)) return Value(*d);
        const std::string t = text::trim(cell_text(cell));
        if (t.empty()) return Value(Date());
        const std::optional<Date> d = Date::parse(t);
        if (!d) return std::nullopt;
        return Value(*d);
    }
    default:
        return std::nullopt;
    }
}

} // namespace

// The whole sheet is tried before the table is touched: one unfit cell leaves the work table as it
// was, and the full list goes back for the user. Rows are counted from 0 here and from 1 in the
// message. The first row has no special treatment, so headings would be read as data, and columns
// beyond the last field are ignored.
std::vector<std::string> fill_work_table(store::Database& env, const std::string& table,
                                         const platform::sheet::Sheet& sheet,
                                         bool drop_empty_royalty) {
    store::Cursor w = env.cursor(table);
    const std::vector<store::FieldDef>& fields = w.def().fields;
    std::vector<std::string> unfit;
    std::vector<std::map<std::string, Value>> rows;
    for (std::size_t r = 0; r < sheet.rows.size(); ++r) {
        std::map<std::string, Value> row;
        for (std::size_t c = 0; c < fields.size(); ++c) {
            const platform::sheet::Cell& cell = sheet.at(r, c);
            if (auto v = cell_value(cell, fields[c]))
                row[fields[c].name] = std::move(*v);
            else
                unfit.push_back(std::to_string(r + 1) + ". sor, " + fields[c].name + " (" +
                                std::to_string(fields[c].width) +
                                " fér el): " + platform::sheet::cell_text(cell));
        }
        // The flag has to be tested first: the personal table has no evho, and row["evho"] would
        // add one to the map.
        if (drop_empty_royalty && text::is_blank(std::get<std::string>(row["evho"])) &&
            text::is_blank(std::get<std::string>(row["adosz"])))
            continue;
        rows.push_back(std::move(row));
    }
    if (!unfit.empty()) return unfit;
    // Emptying and filling are one transaction, so a failure while appending brings back the
    // previous rows.
    store::Transaction tx(env);
    env.zap(table);
    for (const auto& row : rows)
        w.append(row);
    tx.commit();
    return {};
}

// ------------------------------------------------------------------ shared by both imports

namespace {

std::string firm_key(std::string_view cazon) {
    return text::pad_right(cazon, schema::k_cazon_width);
}

// The codes of a code table as far as a column of `width` characters compares them: a longer
// code that begins with the value matches too.
std::unordered_set<std::string> code_prefixes(store::Database& db, const char* table, int width,
                                              std::string_view cazon = {}) {
    // With width 2 the code "HUN" is kept as "HU", and a one-letter code gets a blank behind it.
    // is_code shapes the value in the same way, so both have to be given the same width. An empty
    // `cazon` reads the whole table, another one only the codes of that firm.
    std::unordered_set<std::string> out;
    const auto rows = cazon.empty() ? db.select(table, "kod")
                                    : db.select(table, "kod", {"cazon = ?1", {firm_key(cazon)}});
    for (const store::SqlRow& r : rows)
        out.insert(text::left(text::pad_right(r.text(0), width), width));
    return out;
}

bool is_code(const std::unordered_set<std::string>& codes, std::string_view value, int width) {
    return codes.count(text::left(text::pad_right(value, width), width)) > 0;
}

// The numeric values of a code table's codes (paying places, pay items, deductions).
std::set<std::int64_t> code_values(store::Database& db, const char* table,
                                   std::string_view cazon = {}) {
    // Codes are kept as numbers, so "05" and "5" count as the same one; value_of has to be used on
    // the value looked up.
    std::set<std::int64_t> out;
    const auto rows = cazon.empty() ? db.select(table, "kod")
                                    : db.select(table, "kod", {"cazon = ?1", {firm_key(cazon)}});
    for (const store::SqlRow& r : rows)
        out.insert(leading_number(text::trim(r.text(0))).int_part());
    return out;
}

std::int64_t value_of(std::string_view s) {
    return leading_number(text::trim(s)).int_part();
}

// The firm's employees by the first ten characters of their tax id, the first in tax-id order
// where several share one. `whole`: only the ids of ten characters (blank after them).
std::unordered_map<std::string, std::string>
employees_by_tax_id(store::Database& db, std::string_view cazon, bool whole = false) {
    // emplace keeps the first employee of an id, and the order by adosz decides which one that is.
    // With `whole` an id that has a character after the tenth is left out; import_personal asks
    // for this, import_royalty takes such ids too.
    std::unordered_map<std::string, std::string> out;
    store::Selection s("SUBSTR(azon, 1, 3) = ?1", {firm_key(cazon)});
    s.order = "adosz";
    for (const store::SqlRow& r : db.select("fotorzs", "azon, adosz", s)) {
        const std::string id = text::pad_right(r.text(1), schema::k_adosz_width);
        if (whole && !text::is_blank(text::substr(id, 10))) continue;
        out.emplace(text::left(id, 10), r.text(0));
    }
    return out;
}

// The key that tkieg, potlek and levonas rows begin with: the employee key padded to its full
// width, then the month as yyyymm. Without the padding a shorter employee key would put the month
// in the wrong place.
std::string month_key(std::string_view azon, std::string_view evho) {
    return text::pad_right(azon, schema::k_azon_width) + std::string(evho);
}

bool in_range(const Date& d) {
    return !d.empty() && d >= Date(1990, 1, 1) && d <= Date(2019, 12, 31);
}

// The result rows of one import, added as each source row is decided.
class Results {
public:
    // Keeps a reference to `run`, which must outlive the object, and opens both result tables once
    // for the whole import. The transaction is the caller's: a result row added inside one that is
    // rolled back goes with it.
    Results(store::Database& env, const EjiRun& run, const char* jel, const char* accepted,
            const char* rejected)
        : run_(run), jel_(jel), ok_(env.cursor(app::work_table_name(run.workstation, accepted))),
          bad_(env.cursor(app::work_table_name(run.workstation, rejected))) {}

    void accept(std::string_view spazon, std::string_view adosz, std::string_view azon,
                std::string_view tnev) {
        ok_.append({{"jel", std::string(jel_)},
                    {"datum", run_.tested},
                    {"spazon", std::string(spazon)},
                    {"adosz", std::string(adosz)},
                    {"azon", std::string(azon)},
                    {"tnev", std::string(tnev)},
                    {"mgj", std::string("OK")}});
    }
    void reject(std::string_view spazon, std::string_view adosz, std::string_view row_azon,
                std::string_view tnev, std::string_view errors) {
        // Below, row_azon is padded to 15 characters and its last 12 are kept, which drops the
        // firm's three characters from a full employee key. accept() stores what it is given, so
        // its caller has to pass the person number alone.
        const auto [h1, h2] = split_error(errors);
        bad_.append({{"jel", std::string(jel_)},
                     {"datum", run_.tested},
                     {"spazon", std::string(spazon)},
                     {"adosz", std::string(adosz)},
                     {"azon", text::right(text::pad_right(row_azon, 15), 12)},
                     {"tnev", std::string(tnev)},
                     {"h1", h1},
                     {"h2", h2}});
    }

private:
    const EjiRun& run_;
    const char* jel_;
    store::Cursor ok_, bad_;
};

// The rows of a work table as values by field name, read once.
std::vector<std::map<std::string, Value>> work_rows(store::Cursor& w) {
    std::vector<std::map<std::string, Value>> out;
    const auto& fields = w.def().fields;
    for (w.go_top(); !w.eof(); w.skip()) {
        std::map<std::string, Value> row;
        for (const store::FieldDef& f : fields)
            row[f.name] = w.get(f.name);
        out.push_back(std::move(row));
    }
    return out;
}

// Refers to a row's map without copying it, so the map has to live longer. A missing field, or one
// of another type, reads as empty text, 0 or an empty date and raises nothing: a misspelt column
// name shows up only as a blank value.
struct RowView {
    const std::map<std::string, Value>& v;
    std::string str(const char* f) const {
        const auto it = v.find(f);
        if (it == v.end()) return {};
        const auto* s = std::get_if<std::string>(&it->second);
        return s ? *s : std::string();
    }
    std::string trimmed(const char* f) const { return text::trim_right(str(f)); }
    Decimal num(const char* f) const {
        const auto it = v.find(f);
        const auto* d = it == v.end() ? nullptr : std::get_if<Decimal>(&it->second);
        return d ? *d : Decimal();
    }
    Date date(const char* f) const {
        const auto it = v.find(f);
        const auto* d = it == v.end() ? nullptr : std::get_if<Date>(&it->second);
        return d ? *d : Date();
    }
};

// The latest occupation row of an employee (record number), if any.
std::optional<std::int64_t> latest_tfeor(store::Cursor& tfeor, std::string_view azon) {
    // Walks the employee's rows in the current order of `tfeor` and keeps the last one, so the
    // caller must have set the azon order. The padding keeps a key from matching a longer one that
    // begins alike. The loop leaves the cursor past that row, so the caller has to go() to the
    // returned record before writing.
    const std::string key = text::pad_right(azon, schema::k_azon_width);
    std::optional<std::int64_t> last;
    for (bool at = tfeor.seek(key); at && !tfeor.eof() && text::starts_with(tfeor.str("azon"), key);
         tfeor.skip())
        last = tfeor.recno();
    return last;
}

// import_royalty writes with replace right after this call, so it relies on `tkieg` standing on
// the month's row whether that was found or appended. datum takes the year and month of run.today,
// for example 201706, or the payroll month when that date is empty.
void add_tkieg_when_missing(store::Cursor& tkieg, std::string_view azon, const EjiRun& run) {
    const std::string key = month_key(azon, run.evho);
    if (tkieg.seek_exact(key)) return;
    const std::string datum =
        run.today.empty() ? std::string(run.evho) : text::left(run.today.dtos(), 6);
    tkieg.append({{"azon", key}, {"ekhomax", Decimal(1)}, {"datum", datum}});
}

} // namespace

// ------------------------------------------------------------------ personal data

namespace {

// The columns that the personal import writes into a text field, with the field.
struct Target {
    const char* column;
    const char* table;
    const char* field;
};
// personal_errors measures the columns against the stored fields with this list. Two names differ:
// berkod goes to berkod1 and hazsz to hazszam. A text column newly written by import_personal
// belongs here too, or its length is not checked before the writing starts.
const std::vector<Target>& personal_targets() {
    static const std::vector<Target> t = {
        {"spazon", "fotorzs", "spazon"},  {"dnev", "fotorzs", "dnev"},
        {"dnev1", "fotorzs", "dnev1"},    {"dnev2", "fotorzs", "dnev2"},
        {"titul", "fotorzs", "titul"},    {"anev", "fotorzs", "anev"},
        {"anev1", "fotorzs", "anev1"},    {"taj", "fotorzs", "taj"},
        {"szhely", "fotorzs", "szhely"},  {"tipus", "fotorzs", "tipus"},
        {"berkod", "fotorzs", "berkod1"}, {"fogjel1", "fotorzs", "fogjel1"},
        {"alkmin", "fotorzs", "alkmin"},  {"fh", "fotorzs", "fh"},
        {"gyhely", "fotorzs", "gyhely"},  {"airsz", "fotorzs", "airsz"},
        {"avaros", "fotorzs", "avaros"},  {"autca", "fotorzs", "autca"},
        {"kozter", "fotorzs", "kozter"},  {"hazsz", "fotorzs", "hazszam"},
        {"lnev", "tstb", "lnev"},         {"lnev1", "tstb", "lnev1"},
        {"lnev2", "tstb", "lnev2"},       {"enev", "tstb", "enev"},
        {"enev1", "tstb", "enev1"},       {"cskod", "tstb", "cskod"},
        {"oepjog", "tstb", "oepjog"},     {"allamp", "tstb", "allamp"},
        {"allampe", "tstb", "allampe"},   {"feorsz", "tfeor", "feorsz"},
    };
    return t;
}

std::string full_name(const RowView& r) {
    const std::string titul = text::trim(r.str("titul"));
    return (titul.empty() ? std::string() : titul + " ") + r.trimmed("dnev") + " " +
           r.trimmed("dnev1") + " " + r.trimmed("dnev2");
}

// What the personal checks compare with, read once per run.
struct PersonalCodes {
    // The widths given below are the ones that personal_errors passes to is_code, and have to be
    // changed in both places. gyhely and fizhkod are read for the firm alone, the others without
    // regard to it.
    std::unordered_set<std::string> oepo, apeho, alkmin, oepb, cskod, fogjel, berszkod, gyhely;
    std::set<std::int64_t> fizhkod;

    PersonalCodes(store::Database& db, std::string_view cazon)
        : oepo(code_prefixes(db, "oepo", 2)), apeho(code_prefixes(db, "apeho", 3)),
          alkmin(code_prefixes(db, "alkmin", 2)), oepb(code_prefixes(db, "oepb", 4)),
          cskod(code_prefixes(db, "cskod", 1)), fogjel(code_prefixes(db, "fogjel", 1)),
          berszkod(code_prefixes(db, "berszkod", 2)), gyhely(code_prefixes(db, "gyhely", 6, cazon)),
          fizhkod(code_values(db, "fizhkod", cazon)) {}
};

// Refuses a number that is zero, has fewer than nine characters or fails core::taj_digit. The
// length is tested first, so taj_digit is given nine characters or more.
bool taj_refused(std::string_view taj) {
    const std::string t = text::trim(taj);
    return leading_number(t).is_zero() || text::width(t) < 9 || !core::taj_digit(t);
}

// The default values `defa1` for the blank columns of a row (nap: for 0).
void defa1(std::map<std::string, Value>& row) {
    // personal_errors sees the row with these values filled in, so a default that is absent from
    // its code table gets the row rejected. std::get needs each field named here to be present
    // with its own type, as it is in a row read from the personal work table.
    for (const auto& [field, value] :
         std::vector<std::pair<const char*, const char*>>{{"tipus", "ALAP"},
                                                          {"oepjog", "1202"},
                                                          {"allamp", "HU"},
                                                          {"allampe", "HUN"},
                                                          {"berkod", "11"},
                                                          {"fogjel1", "E"},
                                                          {"alkmin", "41"},
                                                          {"fh", "2"},
                                                          {"gyhely", "5420"}})
        if (text::is_blank(std::get<std::string>(row[field]))) row[field] = std::string(value);
    if (std::get<Decimal>(row["nap"]).is_zero()) row["nap"] = Decimal(30);
}

// Goes through the checks without stopping at the first failure, so the user gets the full list
// for a row at once. An empty result means that the row is accepted. Each entry ends in ";"
// because split_error cuts there.
std::string personal_errors(const RowView& r, const PersonalCodes& k, store::Database& db) {
    std::string e;
    auto word = [&e](bool fails, const char* w) {
        if (fails) e += w;
    };
    const std::string adosz = r.str("adosz");
    word(text::is_blank(r.str("spazon")), "Azon;");
    // A blank id passes here (the birth date refuses it next); a marked or non-digit one fails:
    // the import finds its employee by the id, which a mark does not name.
    const core::TaxId id = core::tax_id(adosz);
    word(id != core::TaxId::Valid && id != core::TaxId::Blank, "Adószám;");
    word(taj_refused(r.str("taj")), "TAJ;");
    // Characters two to six of the tax id count the days from 1 January 1867: 36524 there means 1
    // January 1967, and szido has to be that very day.
    const Date born =
        Date(1867, 1, 1)
            .add_days(static_cast<long>(
                leading_number(text::substr(text::pad_right(adosz, 10), 1, 5)).int_part()));
    word(r.date("szido") != born, "Szül.idő;");
    word(!is_code(k.oepo, r.str("allamp"), 2), "Államp(OEP);");
    word(!is_code(k.apeho, r.str("allampe"), 3), "Államp(NAV);");
    word(!is_code(k.alkmin, r.str("alkmin"), 2), "Alkmin;");
    word(!is_code(k.oepb, r.str("oepjog"), 4), "Bizt.jogc;");
    const std::string titul = r.trimmed("titul");
    // A blank title is allowed. Another one has to equal a listed title letter for letter: "Dr."
    // passes, "dr." does not.
    bool title_ok = text::is_blank(titul);
    for (const std::string& t : accepted_titles())
        title_ok = title_ok || text::pad_right(titul, 7) == t;
    word(!title_ok, "Titul;");
    word(text::is_blank(r.str("dnev")), "D.neve;");
    word(text::is_blank(r.str("dnev1")), "D.neve1;");
    word(text::is_blank(r.str("lnev")), "Sz.neve;");
    word(text::is_blank(r.str("lnev1")), "Sz.neve1;");
    word(text::is_blank(r.str("neme")), "Neme;");
    word(text::is_blank(r.str("anev")), "A.neve;");
    word(text::is_blank(r.str("anev1")), "A.neve1;");
    word(text::is_blank(r.str("szhely")), "Szhely;");
    const Decimal nap = r.num("nap");
    word(nap > Decimal(31) || nap < Decimal(0), "F.nap;");
    word(!is_code(k.cskod, r.str("cskod"), 1), "Cs.áll;");
    word(!is_code(k.fogjel, r.str("fogjel1"), 1), "Fogl.jell;");
    word(!in_range(r.date("belep")), "Belép;");
    word(!is_code(k.berszkod, r.str("berkod"), 2), "Számf.kód;");
    // Compared by value, unlike the codes around it: "02" in the sheet matches the firm's code 2.
    word(!k.fizhkod.count(value_of(r.str("fh"))), "Fiz.h;");
    word(!is_code(k.gyhely, r.str("gyhely"), 6), "Gyhely;");
    word(!in_range(r.date("besdat1")), "Besdat;");
    word(!in_range(r.date("fjeldat1")), "Fjeldat;");
    word(text::is_blank(r.str("avaros")), "Város;");
    word(text::is_blank(r.str("autca")), "Utca;");
    word(text::is_blank(r.str("kozter")), "Közter;");
    word(!in_range(r.date("datum")), "Feord;");
    word(text::is_blank(r.str("feorsz")), "FEOR;");
    // A value that its stored field cannot hold is named rather than cut.
    for (const Target& t : personal_targets())
        if (forms::unfit_value(db.def(t.table), t.field, 0, r.trimmed(t.column)))
            e += std::string(t.column) + "(" +
                 std::to_string(db.def(t.table).field(t.field)->width) + " fér el);";
    // The joined name is measured as well, since parts that fit one by one can be too long
    // together.
    const int tnev_width = db.def("fotorzs").field("tnev")->width;
    if (static_cast<int>(text::width(text::trim_right(full_name(r)))) > tnev_width)
        e += "tnev(" + std::to_string(tnev_width) + " fér el);";
    return e;
}

// The person numbers of the firm in use, by value, so that a number given by hand is passed
// over.
std::unordered_set<std::int64_t> numbers_of_firm(store::Database& db, std::string_view cazon) {
    // Holds numbers and not keys, so a number counts as taken however many zeros or blanks stand
    // before it.
    std::unordered_set<std::int64_t> used;
    for (const store::SqlRow& r :
         db.select("fotorzs", "azon", {"SUBSTR(azon, 1, 3) = ?1", {firm_key(cazon)}}))
        used.insert(leading_number(employees::person_of(r.text(0))).int_part());
    return used;
}

// `ujaz1`: the firm's counter raised (passing over numbers in use, the key or a number of the
// same value as the employee form's clash test has it) and stored; the new key. A firm that
// numbers by hand (counter 0) gets the first free number from 1 upwards and keeps its counter
// at 0, so that it stays numbered by hand and no later automatic number meets one typed in.
std::string ujaz1(store::Cursor& ceg, store::Cursor& fotorzs, std::string_view cazon,
                  std::unordered_set<std::int64_t>& used) {
    // The counter is read from the row that `ceg` stands on, so the caller must have found the
    // firm first. With counter 0 and the numbers 1, 2 and 4 taken, the first call gives 3 and the
    // next one 5, because `used` remembers the 3.
    const std::int64_t before = ceg.num("azonmx").int_part();
    std::int64_t counter = before;
    std::string azon;
    do {
        counter = employees::next_counter(counter);
        azon = employees::employee_key(cazon, employees::person_number(counter));
    } while (used.count(counter) || fotorzs.seek_exact(azon));
    // `used` lives in memory and is not undone with a rolled-back row, so such a number is not
    // given out again in the same run.
    used.insert(counter);
    if (before != 0) ceg.replace("azonmx", Decimal(counter));
    return azon;
}

} // namespace

// Works in two passes. The first fills the defaults into the work table and commits them, whatever
// becomes of the rows. The second decides row by row: check, find or number the employee, write
// the master, further, occupation and monthly records, and add the result row. A tax id already
// known updates that employee, an unknown one makes a new employee.
EjiOutcome import_personal(store::Database& env, const EjiRun& run, const EjiProgress& progress) {
    EjiOutcome out;
    store::Cursor work = env.cursor(app::work_table_name(run.workstation, k_eja));
    const PersonalCodes codes(env, run.cazon);
    // The employee of a row is the one whose tax id is the row's ten characters and a blank.
    auto by_tax_id = employees_by_tax_id(env, run.cazon, true);
    auto used = numbers_of_firm(env, run.cazon);
    Results results(env, run, "SZEM", k_ejrs, k_ejhs);
    store::Cursor fotorzs = env.cursor("fotorzs");
    fotorzs.set_order("azon");
    store::Cursor tstb = env.cursor("tstb");
    tstb.set_order("azon");
    store::Cursor tfeor = env.cursor("tfeor");
    tfeor.set_order("azon");
    store::Cursor tkieg = env.cursor("tkieg");
    tkieg.set_order("azon");
    store::Cursor ceg = env.cursor("ceg");
    ceg.set_order("cazon");

    std::vector<std::map<std::string, Value>> rows;
    store::Transaction defaults(env);
    for (work.go_top(); !work.eof(); work.skip()) {
        std::map<std::string, Value> row;
        for (const store::FieldDef& f : work.def().fields)
            row[f.name] = work.get(f.name);
        defa1(row);
        // The defaults stand in the work table too, as the review and the checks saw them.
        for (const char* f : {"tipus", "oepjog", "allamp", "allampe", "berkod", "fogjel1", "alkmin",
                              "fh", "gyhely", "nap"})
            if (row[f] != work.get(f)) work.replace(f, row[f]);
        rows.push_back(std::move(row));
    }
    defaults.commit();

    // Each row stands whole or not at all; the batches are committed as the run goes.
    store::BatchedRun batch(env);
    long done = 0;
    for (const auto& values : rows)
        batch.unit([&] {
            if (progress) progress(++done, static_cast<long>(rows.size()));
            const RowView r{values};
            const std::string adosz = r.str("adosz");
            const std::string shown_name = r.trimmed("dnev") + " " + r.trimmed("dnev1");
            std::string errors = personal_errors(r, codes, env);
            if (!errors.empty()) {
                results.reject(r.str("spazon"), adosz, r.str("azon"), shown_name, errors);
                ++out.rejected;
                return;
            }
            std::string azon;
            try {
                // Lives inside the try block: an exception rolls the row back on leaving the
                // block, before a handler adds the rejection, so the rejection itself is kept.
                store::Transaction tx(env);
                const std::string id10 = text::left(text::pad_right(adosz, 10), 10);
                const auto found = by_tax_id.find(id10);
                // Has to be tested before found->second is read, as the month test below does: for
                // a new employee `found` is the end iterator.
                const bool is_new = found == by_tax_id.end();
                // The working month's settings row that the row adds is a payroll write: a
                // closed month refuses the row before anything of it, its number too, is written.
                if (is_new || !tkieg.seek_exact(month_key(found->second, run.evho)))
                    setup::guard_month_write(env, run.cazon, run.evho);
                if (is_new) {
                    if (!ceg.seek_exact(firm_key(run.cazon)))
                        throw store::StoreError("A(z) " + text::trim(run.cazon) +
                                                " cég adatai hiányoznak.");
                    azon = ujaz1(ceg, fotorzs, run.cazon, used);
                    // The id is stored with a blank behind its ten characters, the form that
                    // employees_by_tax_id accepts as whole, so that a later run finds this
                    // employee.
                    fotorzs.append({{"azon", azon},
                                    {"cazon", run.cazon},
                                    {"adosz", id10 + " "},
                                    {"spazon", r.str("spazon")}});
                    tstb.append({{"azon", azon}});
                    tfeor.append(
                        {{"azon", azon}, {"feorsz", r.str("feorsz")}, {"datum", r.date("datum")}});
                } else {
                    azon = found->second;
                }
                add_tkieg_when_missing(tkieg, azon, run);
                // A missing master row ends the whole run: a plain StoreError is not caught by the
                // handlers below and goes on to the caller, as the missing firm above does.
                if (!fotorzs.seek_exact(azon))
                    throw store::StoreError("Nincs ilyen dolgozó: " + azon);
                const std::string titul = r.trimmed("titul");
                // Only the first letter counts: "nő" and "N" give 2 below, another text such as
                // "férfi" gives 1. A blank cell has been refused by personal_errors.
                const std::string neme = text::upper(text::left(text::trim_left(r.str("neme")), 1));
                // The fields of a known employee are overwritten too, blank cells included: an
                // empty dnev2 in the sheet empties the stored one.
                for (const auto& [field, value] : std::vector<std::pair<const char*, Value>>{
                         {"titul", titul},
                         {"dnev", r.str("dnev")},
                         {"dnev1", r.str("dnev1")},
                         {"dnev2", r.str("dnev2")},
                         {"neme", Decimal(neme == "N" ? 2 : 1)},
                         {"anev", r.str("anev")},
                         {"anev1", r.str("anev1")},
                         {"taj", text::trim(r.str("taj"))},
                         {"szhely", r.str("szhely")},
                         {"szido", r.date("szido")},
                         {"belep", r.date("belep")},
                         {"tipus", r.str("tipus")},
                         {"berkod1", r.str("berkod")},
                         {"fogjel1", r.str("fogjel1")},
                         {"alkmin", r.str("alkmin")},
                         {"fh", r.str("fh")},
                         {"nap", r.num("nap")},
                         {"gyhely", r.str("gyhely")},
                         {"besdat1", r.date("besdat1")},
                         {"fjeldat1", r.date("fjeldat1")},
                         {"airsz", r.str("airsz")},
                         {"avaros", r.str("avaros")},
                         {"autca", r.str("autca")},
                         {"kozter", r.str("kozter")},
                         {"hazszam", r.str("hazsz")},
                         {"spazon", r.str("spazon")},
                         // Made from the name fields, which keep every letter: cut to their own.
                         {"tnev", text::left(full_name(r), schema::k_fotorzs_tnev_width)},
                         {"nevind", core::nevind(r.str("dnev"), r.str("dnev1"), r.str("dnev2"),
                                                 schema::k_fotorzs_nevind_width)}})
                    fotorzs.replace(field, value);
                if (tstb.seek_exact(azon))
                    for (const char* f : {"lnev", "lnev1", "lnev2", "enev", "enev1", "cskod",
                                          "oepjog", "allamp", "allampe"})
                        tstb.replace(f, r.str(f));
                // For a new employee this is the row appended above. For a known one the last
                // occupation row is overwritten and no further row is added, so its earlier code
                // and date are not kept.
                if (const auto last = latest_tfeor(tfeor, azon)) {
                    tfeor.go(*last);
                    tfeor.replace("feorsz", r.str("feorsz"));
                    tfeor.replace("datum", r.date("datum"));
                }
                // Added inside the transaction, so the accepted row and the employee's data stand
                // or fall together.
                results.accept(r.str("spazon"), adosz, employees::person_of(azon), shown_name);
                tx.commit();
                // Done only after the commit: a second sheet row with this id then updates the new
                // employee, while one that was rolled back is not found by later rows.
                if (is_new) by_tax_id.emplace(id10, azon);
                ++out.accepted;
            } catch (const store::FieldError& e) {
                results.reject(r.str("spazon"), adosz, r.str("azon"), shown_name, e.what());
                ++out.rejected;
            } catch (const setup::MonthLockedError& e) {
                results.reject(r.str("spazon"), adosz, r.str("azon"), shown_name, e.what());
                ++out.rejected;
            }
        });
    batch.finish();
    return out;
}

// ------------------------------------------------------------------ royalty data

namespace {

struct RoyaltyCodes {
    std::unordered_set<std::string> khely;
    std::set<std::int64_t> berkod, levkod;
    std::map<std::int64_t, std::string> item_names;
    std::unordered_set<std::string> with_occupation; // employees having a `tfeor` row

    RoyaltyCodes(store::Database& db, std::string_view cazon)
        : khely(code_prefixes(db, "khelykod", 7, cazon)), berkod(code_values(db, "berkod")),
          levkod(code_values(db, "levkod")) {
        for (const store::SqlRow& r : db.select("berkod", "kod, megn"))
            item_names.emplace(value_of(r.text(0)), text::trim_right(r.text(1)));
        for (const store::SqlRow& r :
             db.select("tfeor", "azon", {"SUBSTR(azon, 1, 3) = ?1", {firm_key(cazon)}}))
            with_occupation.insert(text::left(r.text(0), schema::k_azon_width));
    }
};

// Makes the three-character code of the deduction: 12 becomes "121", 5 becomes " 51" with a blank
// in front, and a code above 99, such as 215, stays as it is. import_royalty stores the value of
// the result in levkod and its first two characters in kod.
std::string deduction_key(std::string_view levkod) {
    const std::int64_t n = value_of(levkod);
    if (n > 99) return text::left(text::pad_right(text::trim(levkod), 3), 3);
    return text::pad_left(std::to_string(n) + "1", 3);
}

// True when the employee's pay of a month of the working year is marked calculated.
bool calculated(std::string_view szamfejt, std::string_view evho, std::string_view month) {
    // The mark of month m is character m of szamfejt, counted from 1: with evho 201705 the month
    // 201703 reads the third one. The string is used for the working year alone, so December of
    // the year before gives false.
    if (text::left(month, 4) != text::left(evho, 4)) return false;
    const int m = std::atoi(std::string(text::substr(month, 4, 2)).c_str());
    return m >= 1 && m <= 12 && text::substr(szamfejt, m - 1, 1) == "I";
}

std::string month_text(std::string_view evho) {
    return text::left(evho, 4) + "." + text::substr(evho, 4, 2);
}

} // namespace

// Employees are not created here: a tax id that is not found rejects the row. Pay items and the
// deduction are booked to the month before the sheet's evho, while the tkieg settings go to the
// working month of the run, so one row can write to two different months.
EjiOutcome import_royalty(store::Database& env, const EjiRun& run, const EjiProgress& progress) {
    EjiOutcome out;
    store::Cursor work = env.cursor(app::work_table_name(run.workstation, k_ejb));
    const std::vector<std::map<std::string, Value>> rows = work_rows(work);
    const RoyaltyCodes codes(env, run.cazon);
    const auto by_tax_id = employees_by_tax_id(env, run.cazon);
    Results results(env, run, "JOGD", k_ejrj, k_ejhj);
    store::Cursor fotorzs = env.cursor("fotorzs");
    fotorzs.set_order("azon");
    store::Cursor tfeor = env.cursor("tfeor");
    tfeor.set_order("azon");
    store::Cursor tkieg = env.cursor("tkieg");
    tkieg.set_order("azon");
    store::Cursor potlek = env.cursor("potlek");
    potlek.set_order("azon");
    store::Cursor levonas = env.cursor("levonas");
    levonas.set_order("azon");

    // Each row stands whole or not at all; the batches are committed as the run goes.
    store::BatchedRun batch(env);
    long done = 0;
    for (const auto& values : rows)
        batch.unit([&] {
            if (progress) progress(++done, static_cast<long>(rows.size()));
            const RowView r{values};
            const std::string adosz = r.str("adosz");
            std::string e;
            auto word = [&e](bool fails, const char* w) {
                if (fails) e += w;
            };
            // Dots and blanks are left out before counting, so "2017.05" and "201705" both pass
            // with six characters.
            const std::string period =
                text::replace_all(text::replace_all(r.str("evho"), ".", ""), " ", "");
            word(text::width(period) < 6, "Tárgyidő;");
            const core::TaxId id = core::tax_id(adosz);
            // "x y" is the name shown in the rejected row when no employee is found; the results
            // are ordered by name, so these rows lie together.
            std::string azon, tnev = "x y";
            if (id != core::TaxId::Valid && id != core::TaxId::Blank) {
                e += "Adószám;";
            } else {
                const auto found = by_tax_id.find(text::left(text::pad_right(adosz, 10), 10));
                if (found == by_tax_id.end()) {
                    e += "Törzs pártlan;";
                } else {
                    azon = found->second;
                    if (fotorzs.seek_exact(azon)) tnev = text::trim_right(fotorzs.str("tnev"));
                }
            }
            word(!is_code(codes.khely, r.str("khely"), 7), "khely;");
            word(value_of(r.str("nyktg")) > 50, "Nyktg;");
            // Each of the three pairs is optional: a blank code passes here and is passed over in
            // the booking loop.
            for (const char* k : {"kod1", "kod2", "kod3"})
                word(!text::is_blank(r.str(k)) && !codes.berkod.count(value_of(r.str(k))),
                     "Pótl.kód;");
            if (text::is_blank(r.str("levkod"))) {
                e += "lev.kód;";
            } else {
                // A code of three digits is checked by its first two: 215 passes when 21 is a
                // known deduction.
                word(!codes.levkod.count(value_of(text::left(r.str("levkod"), 2))), "Lev.kód;");
                word(r.num("levmer") <= Decimal(0), "Lev.Ft;");
            }
            // Without an employee the row has been refused already, so the occupation is tested
            // only for one that was found. A row that gets past here has a tfeor record for khely
            // to be written into.
            word(!azon.empty() && !codes.with_occupation.count(text::pad_right(azon, 15)),
                 "FEOR hiány;");
            if (!e.empty()) {
                results.reject(r.str("spazon"), adosz, r.str("azon"), tnev, e);
                ++out.rejected;
                return;
            }

            // Derived from the sheet's month and not from run.evho: a row of 201705 is booked to
            // 201704.
            const std::string booking = elevho1(r.str("evho"));
            try {
                store::Transaction tx(env);
                // Pay items and the deduction go to the booking month, the settings to the
                // working month: neither may be a closed month.
                setup::guard_month_write(env, run.cazon, booking);
                setup::guard_month_write(env, run.cazon, run.evho);
                add_tkieg_when_missing(tkieg, azon, run);
                const Decimal nyktg = leading_number(text::trim(r.str("nyktg")));
                // A value not above 0 is stored as 10; the check above has refused those over 50.
                tkieg.replace("nyktg", nyktg > Decimal(0) ? nyktg : Decimal(10));
                // Stored one higher than in the sheet: 0 becomes 1, 4 becomes 5.
                tkieg.replace("nyugtip", r.num("nyugtip") + Decimal(1));
                tkieg.replace("ekhomax", Decimal(1));
                const std::string bizt = text::trim(r.str("bizt"));
                tkieg.replace("bizt", Decimal(bizt == "N" || bizt.empty() ? 4 : 1));
                if (const auto last = latest_tfeor(tfeor, azon)) {
                    tfeor.go(*last);
                    tfeor.replace("khely", r.str("khely"));
                }
                const std::string key = month_key(azon, booking);
                // The third pair is booked like the first two: it passed the same check.
                for (const auto& [k, ft] :
                     {std::pair{"kod1", "ft1"}, {"kod2", "ft2"}, {"kod3", "ft3"}}) {
                    if (text::is_blank(r.str(k))) continue;
                    const std::int64_t n = value_of(r.str(k));
                    // The code is rebuilt from its number and aligned to the right, so "5" and
                    // "05" in the sheet lead to the same potlek row.
                    const std::string kod =
                        text::pad_left(std::to_string(n), schema::k_berkod_width);
                    if (!potlek.seek(key + kod))
                        potlek.append({{"azon", key}, {"kod", kod}, {"ejiaut", std::string("I")}});
                    const auto name = codes.item_names.find(n);
                    potlek.replace("megn",
                                   name == codes.item_names.end() ? std::string() : name->second);
                    // The amount is replaced and not added to, so importing the same month again
                    // does not double a pay item; the deduction below is treated alike.
                    potlek.replace("ft", r.num(ft));
                    potlek.replace("ejiaut", "I");
                }
                const std::string dkey = deduction_key(r.str("levkod"));
                if (!levonas.seek_exact(key + dkey))
                    levonas.append({{"azon", key},
                                    {"levkod", Decimal(value_of(dkey))},
                                    {"kod", text::left(dkey, 2)}});
                levonas.replace("levmer", r.num("levmer"));
                results.accept(r.str("spazon"), adosz, "", tnev);
                tx.commit();
                ++out.accepted;
                const std::string marks = fotorzs.seek_exact(azon) ? fotorzs.str("szamfejt") : "";
                // The row is committed by now, so this is only a notice. The set holds one entry
                // when the booking month and the working month are the same, which keeps the
                // notice from appearing twice.
                for (const std::string& m : std::set<std::string>{booking, run.evho})
                    if (calculated(marks, run.evho, m))
                        out.recalculate.push_back(text::trim(azon) + " " + tnev + ": a " +
                                                  month_text(m) +
                                                  " hónap már számfejtett, számfejtse újra!");
            } catch (const store::StoreError& err) {
                // A closed month, or a value its field cannot hold: nothing of the row stays.
                results.reject(r.str("spazon"), adosz, r.str("azon"), tnev, err.what());
                // Catching StoreError lets the run go on with the next row, whereas
                // import_personal goes on only after a field error or a closed month.
                ++out.rejected;
            }
        });
    batch.finish();
    return out;
}

} // namespace dax::service
