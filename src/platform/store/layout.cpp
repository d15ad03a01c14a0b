/*
 * Derives from a table definition what the store needs to work with the table: checks on the
 * definition, the SQL that creates the table and its indexes, the statements for moving, seeking
 * and writing, and a text form of the definition that can be read back. build_info gathers the
 * ready statements and lookup tables in one TableInfo, which later adds statements for subsets of
 * the fields on demand. Values cross the border through two opposite paths: to_stored checks,
 * rounds and pads a value for writing, and read_value_into rebuilds it from a result column. Index
 * and query texts both take their key from compile_key and both carry _del=0, so they must change
 * together.
 */
#include "platform/store/layout.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <optional>
#include <sqlite3.h>

#include "core/text.h"

namespace dax::platform::store::detail {

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// After a hit at position 3 the next call tries position 4 with one comparison before it turns to
// the lookup table. The method is const but updates last_field.
int TableInfo::field_index(std::string_view name) const {
    const auto& fields = def->fields;
    // Rows are mostly filled field after field: the one after the last asked for comes first.
    const std::size_t next = static_cast<std::size_t>(last_field + 1);
    if (next < fields.size() && fields[next].name == name)
        return last_field = static_cast<int>(next);
    const int i = positions->find(name);
    // An unknown name gives a negative result and leaves the remembered position as it was.
    if (i >= 0) last_field = i;
    return i;
}

// An empty tag means record order, an unknown one gives nullptr. The pointer refers into this
// TableInfo and is good only as long as that lives.
const OrderSql* TableInfo::order(std::string_view tag) const {
    if (tag.empty()) return &by_recno;
    std::string want = lower(tag);
    for (const auto& o : tags)
        if (lower(o.name) == want) return &o;
    return nullptr;
}

namespace {

// Accepts "_a1" but neither "1a" nor an empty name. Callers that reserve the leading underscore
// test for it themselves.
bool plain_name(std::string_view s) {
    if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_')) return false;
    for (char c : s)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
    return true;
}

const char* type_word(FieldType t) {
    switch (t) {
    case FieldType::Char:
        return "karakteres";
    case FieldType::Numeric:
        return "numerikus";
    case FieldType::Date:
        return "dátum";
    case FieldType::Logical:
        return "logikai";
    case FieldType::Memo:
        return "memo";
    }
    return "";
}

// Gives 1 for zero and for a negative n. The result is not checked for overflow, so n has to stay
// within the powers of ten of 64 bits.
std::int64_t pow10(int n) {
    std::int64_t f = 1;
    while (n-- > 0)
        f *= 10;
    return f;
}

// raw / 10^n, truncated as the division is; the powers of the scale are divided by constants,
// which the compiler turns into multiplications: every stored number passes here.
std::int64_t div_pow10(std::int64_t raw, int n) {
    switch (n) {
    case 0:
        return raw;
    case 1:
        return raw / 10;
    case 2:
        return raw / 100;
    case 3:
        return raw / 1'000;
    case 4:
        return raw / 10'000;
    case 5:
        return raw / 100'000;
    case 6:
        return raw / 1'000'000;
    default:
        return raw / pow10(n);
    }
}

} // namespace

// Throws at the first fault found, going through the table name, the fields and then the tags.
void validate(const TableDef& def) {
    auto fail = [&](const std::string& why) {
        throw StoreError("A(z) " + def.name + " tábla nem hozható létre: " + why + ".");
    };
    if (!plain_name(def.name) || def.name[0] == '_') fail("hibás táblanév");
    if (def.fields.empty()) fail("nincs mezője");
    for (std::size_t i = 0; i < def.fields.size(); ++i) {
        const FieldDef& f = def.fields[i];
        // A leading underscore is refused so that no field can clash with _recno and _del, the
        // columns create_table_sql adds itself.
        if (!plain_name(f.name) || f.name[0] == '_') fail("hibás mezőnév: " + f.name);
        // SQLite compares column names without regard to case, so two fields that differ only in
        // case could not live in one table.
        for (std::size_t j = 0; j < i; ++j)
            if (lower(def.fields[j].name) == lower(f.name))
                fail("kétszer szereplő mező: " + f.name);
        switch (f.type) {
        case FieldType::Char:
            if (f.width < 1) fail("hibás szélesség: " + f.name);
            break;
        case FieldType::Numeric:
            // With decimals the width must leave room for the point and one whole digit: 2
            // decimals need a width of 4, as in "9.99", and a width of 3 is refused.
            if (f.width < 1 || f.decimals < 0 || f.decimals > Decimal::k_places ||
                (f.decimals > 0 && f.width < f.decimals + 2))
                fail("hibás szélesség vagy tizedes: " + f.name);
            // Every value that fits the width has to fit the Decimal too.
            if (numeric_too_wide(f))
                fail("a(z) " + f.name + " mező szélessége (" + std::to_string(f.width) +
                     ") nagyobb, mint amit a program számai tárolni tudnak");
            break;
        case FieldType::Date:
        case FieldType::Logical:
        case FieldType::Memo:
            break;
        default:
            fail("ismeretlen mezőtípus: " + f.name);
        }
    }
    for (std::size_t i = 0; i < def.tags.size(); ++i) {
        const TagDef& t = def.tags[i];
        if (!plain_name(t.name)) fail("hibás indexnév: " + t.name);
        for (std::size_t j = 0; j < i; ++j)
            if (lower(def.tags[j].name) == lower(t.name)) fail("kétszer szereplő index: " + t.name);
        // The result is dropped; the call is made for its exception, so a key that cannot be
        // parsed is reported before any SQL is built from it.
        compile_key(def, t);
    }
}

namespace {

// Builds the statements of one order, or of record order when tag is null. Result columns are
// _recno, _del, the key and then the fields of cols_tail, which has to begin with a comma when it
// is not empty. In the stepping queries ?1 is the key, ?2 the record number and ?3 the row limit.
OrderSql order_sql(const std::string& qname, const TableDef& def, const std::string& cols_tail,
                   const TagDef* tag) {
    OrderSql o;
    // The indexes are partial with the same condition, and SQLite uses a partial index only when
    // the query's WHERE implies it.
    std::string from = " FROM " + qname + " WHERE _del=0";
    if (!tag) {
        // NULL stands in the key's place, so fields begin at column 3 in this order as in the
        // tagged ones.
        std::string sel = "SELECT _recno,_del,NULL" + cols_tail;
        o.top = sel + from + " ORDER BY _recno LIMIT ?1";
        o.bottom = sel + from + " ORDER BY _recno DESC LIMIT ?1";
        o.after = sel + from + " AND _recno>?2 ORDER BY _recno LIMIT ?3";
        // Going backwards sorts descending, so the limit keeps the rows nearest to the starting
        // one, and they arrive nearest first.
        o.before = sel + from + " AND _recno<?2 ORDER BY _recno DESC LIMIT ?3";
        return o;
    }
    CompiledKey k = compile_key(def, *tag);
    o.name = tag->name;
    o.key = k.sql;
    o.width = k.width;
    const std::string& K = k.sql;
    std::string sel = "SELECT _recno,_del," + K + cols_tail;
    // The record number breaks ties between equal keys, which gives rows with the same key one
    // definite order in both directions.
    std::string asc = " ORDER BY " + K + ",_recno";
    std::string desc = " ORDER BY " + K + " DESC,_recno DESC";
    o.top = sel + from + asc + " LIMIT ?1";
    o.bottom = sel + from + desc + " LIMIT ?1";
    // A step is split in two: first the rows with the same key and a higher record number, then
    // those with a greater key. With rows A/5, A/9 and B/2, going on from A/5 finds A/9 here and
    // B/2 through the after query.
    o.after_same = sel + from + " AND " + K + "=?1 AND _recno>?2 ORDER BY _recno LIMIT ?3";
    o.before_same = sel + from + " AND " + K + "=?1 AND _recno<?2 ORDER BY _recno DESC LIMIT ?3";
    o.after = sel + from + " AND " + K + ">?1" + asc + " LIMIT ?3";
    o.before = sel + from + " AND " + K + "<?1" + desc + " LIMIT ?3";
    o.seek_from = sel + from + " AND " + K + ">=?1" + asc + " LIMIT ?2";
    o.seek_equal = sel + from + " AND " + K + "=?1 ORDER BY _recno LIMIT ?2";
    // Without the _del filter, so the key of a deleted record can be asked for too.
    o.key_of = "SELECT " + K + " FROM " + qname + " WHERE _recno=?1";
    return o;
}

} // namespace

// Statements that read only the given fields, built on first use and kept in the narrow cache. The
// parameter hides the member called positions. Its entries must be valid field indices, because
// they are used without a check.
std::shared_ptr<const NarrowRead> TableInfo::narrow_read(const std::vector<int>& positions) const {
    auto it = narrow.find(positions);
    if (it != narrow.end()) return it->second;
    auto n = std::make_shared<NarrowRead>();
    n->fields = positions;
    n->slot.assign(def->fields.size(), -1);
    std::string cols_tail;
    for (std::size_t k = 0; k < positions.size(); ++k) {
        const int p = positions[k];
        // Maps a field to its place in the narrow result: for positions {5,2} slot[5] is 0,
        // slot[2] is 1, and fields that are not read stay at -1.
        n->slot[static_cast<std::size_t>(p)] = static_cast<int>(k);
        cols_tail += "," + quote(def->fields[static_cast<std::size_t>(p)].name);
    }
    n->by_recno = order_sql(qname, *def, cols_tail, nullptr);
    for (const auto& t : def->tags)
        n->tags.push_back(order_sql(qname, *def, cols_tail, &t));
    return narrow.emplace(positions, std::move(n)).first->second;
}

// Later changes to def do not reach the result, which holds its own copy. The definition should
// have passed validate, since names and keys go straight into SQL here.
std::shared_ptr<const TableInfo> build_info(std::string schema, const TableDef& def) {
    auto info = std::make_shared<TableInfo>();
    info->schema = std::move(schema);
    info->qname = quote(info->schema) + "." + quote(def.name);
    info->def = std::make_shared<const TableDef>(def);
    info->meta = to_meta(def);
    info->positions = std::make_shared<const FieldPositions>(info->def);
    for (std::size_t i = 0; i < info->def->fields.size(); ++i) {
        const FieldDef& f = info->def->fields[i];
        info->blank_row.push_back(blank_value(f));
        // The blank goes through the same conversion as written values, so the stored form of an
        // empty field is defined in one place.
        info->blank_stored.push_back(to_stored(def, f, info->blank_row.back()));
    }
    const auto& fields = info->def->fields;
    info->by_name.resize(fields.size());
    for (std::size_t i = 0; i < fields.size(); ++i)
        info->by_name[i] = static_cast<int>(i);
    // by_name lists field indices in name order and name_rank is its inverse. For fields b, c, a
    // the first is {2,0,1} and the second {1,2,0}.
    std::sort(info->by_name.begin(), info->by_name.end(), [&](int a, int b) {
        return fields[static_cast<std::size_t>(a)].name < fields[static_cast<std::size_t>(b)].name;
    });
    info->name_rank.resize(fields.size());
    for (std::size_t r = 0; r < fields.size(); ++r)
        info->name_rank[static_cast<std::size_t>(info->by_name[r])] = static_cast<int>(r);
    std::string cols_tail;
    for (const auto& f : def.fields)
        cols_tail += "," + quote(f.name);
    info->by_recno = order_sql(info->qname, def, cols_tail, nullptr);
    for (const auto& t : def.tags)
        info->tags.push_back(order_sql(info->qname, def, cols_tail, &t));
    // Loads by record number alone, deleted rows included; the column layout is that of the
    // record-order queries.
    info->load =
        "SELECT _recno,_del,NULL" + cols_tail + " FROM " + info->qname + " WHERE _recno=?1";
    // SQLite picks the record number, and the column defaults from column_sql make the row a blank
    // one.
    info->insert_blank = "INSERT INTO " + info->qname + " DEFAULT VALUES";
    // ?1 is the record number and the fields start at ?2, so two fields give "?1,0,?2,?3"; a new
    // row is always live.
    std::string cols = "_recno,_del", params = "?1,0";
    for (std::size_t i = 0; i < def.fields.size(); ++i) {
        cols += "," + quote(def.fields[i].name);
        params += ",?" + std::to_string(i + 2);
    }
    info->insert_row = "INSERT INTO " + info->qname + " (" + cols + ") VALUES (" + params + ")";
    // One statement per field in definition order, so the field's index selects its update.
    for (const auto& f : def.fields)
        info->update.push_back("UPDATE " + info->qname + " SET " + quote(f.name) +
                               "=?1 WHERE _recno=?2");
    info->set_deleted = "UPDATE " + info->qname + " SET _del=?1 WHERE _recno=?2";
    info->count_visible = "SELECT count(*) FROM " + info->qname + " WHERE _del=0";
    // max over an empty table is NULL, which coalesce turns into 0. Deleted rows count here.
    info->last_recno = "SELECT coalesce(max(_recno),0) FROM " + info->qname;
    return info;
}

// The defaults have to agree with the stored form of blank_value, because insert_blank relies on
// them.
std::string column_sql(const FieldDef& f) {
    std::string q = quote(f.name);
    switch (f.type) {
    case FieldType::Char:
        return q + " TEXT COLLATE CP1250 NOT NULL DEFAULT '" + std::string(f.width, ' ') + "'";
    // Plain SQL cannot put into a typed column what its reader would take for another value:
    // a fraction or a text into a number, a date that the calendar lacks.
    case FieldType::Numeric:
        // A value such as 1.5 keeps the type real in an INTEGER column, which is why typeof is
        // tested and not just the declared type trusted.
        return q + " INTEGER NOT NULL DEFAULT 0 CHECK (typeof(" + q + ") = 'integer')";
    case FieldType::Logical:
        return q + " INTEGER NOT NULL DEFAULT 0 CHECK (" + q + " IN (0, 1))";
    case FieldType::Date:
        // The date is taken apart, converted and written back, and must come out unchanged:
        // 20240230 returns as 20240301 and is refused. For month 13 the conversion gives NULL, and
        // IS turns that into false, whereas "=" would give NULL, which a CHECK lets pass.
        return q + " TEXT NOT NULL DEFAULT '' CHECK (" + q + " = '' OR (" + q +
               " >= '00010101' AND strftime('%Y%m%d', julianday(substr(" + q +
               ", 1, 4) || '-' || substr(" + q + ", 5, 2) || '-' || substr(" + q + ", 7, 2))) IS " +
               q + "))";
    case FieldType::Memo:
        return q + " TEXT NOT NULL DEFAULT ''";
    }
    return q;
}

// The table name is a separate argument, so a definition can be created under a name other than
// its own. An INTEGER PRIMARY KEY is SQLite's rowid itself, so finding a record by _recno needs no
// further index.
std::string create_table_sql(const std::string& schema, const std::string& table,
                             const TableDef& def) {
    std::string sql = "CREATE TABLE " + quote(schema) + "." + quote(table) +
                      " (_recno INTEGER PRIMARY KEY, _del INTEGER NOT NULL DEFAULT 0";
    for (const auto& f : def.fields)
        sql += ", " + column_sql(f);
    return sql + ")";
}

std::string index_name(const TableDef& def, const TagDef& tag) {
    return def.name + "__" + tag.name;
}

// plain_name admits no "$", so a tag called "live" cannot produce this index name.
std::string live_index_name(const TableDef& def) {
    return def.name + "__live$";
}

// The schema stands before the index name only, since SQLite's syntax takes an unqualified table
// after ON and looks for it in that schema.
std::vector<std::string> create_index_sql(const std::string& schema, const TableDef& def) {
    // Record order over the live rows: skips and the ends never step over deleted runs.
    std::vector<std::string> out = {"CREATE INDEX " + quote(schema) + "." +
                                    quote(live_index_name(def)) + " ON " + quote(def.name) +
                                    " (_recno) WHERE _del=0"};
    for (const auto& t : def.tags)
        // On the live rows only: seeks and skips never step over runs of deleted rows, which
        // every movement query leaves out with _del=0 anyway.
        out.push_back("CREATE INDEX " + quote(schema) + "." + quote(index_name(def, t)) + " ON " +
                      quote(def.name) + " (" + compile_key(def, t).sql + ") WHERE _del=0");
    return out;
}

// One line per item with cells split by tabs: a numeric field ar of width 8 and 2 decimals has the
// cells field, ar, N, 8 and 2. The sixth cell "cut" appears just for fields that have cuts set.
// The format must stay readable by from_meta.
std::string to_meta(const TableDef& def) {
    std::string s = "name\t" + def.name + "\nby_recno\t" + (def.by_recno ? "1" : "0") + "\n";
    for (const auto& f : def.fields)
        s += "field\t" + f.name + "\t" + static_cast<char>(f.type) + "\t" +
             std::to_string(f.width) + "\t" + std::to_string(f.decimals) + (f.cuts ? "\tcut" : "") +
             "\n";
    for (const auto& t : def.tags)
        s += "tag\t" + t.name + "\t" + t.key + "\n";
    return s;
}

// Checks the form of the text and that a table name is present; whether widths and keys make sense
// is the business of validate. Empty lines are skipped and an unknown line is an error.
TableDef from_meta(std::string_view text) {
    auto fail = [] { throw StoreError("Sérült a tábla leírása az adatbázisban."); };
    auto to_int = [&](const std::string& s) {
        int v = 0;
        auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        // The number must use up the cell, so "12x", an empty cell and a value too large for int
        // all fail.
        if (ec != std::errc() || p != s.data() + s.size()) fail();
        return v;
    };
    TableDef def;
    for (const auto& line : text::split(text, '\n')) {
        if (line.empty()) continue;
        auto cells = text::split(line, '\t');
        if (cells[0] == "name" && cells.size() == 2) {
            def.name = cells[1];
        } else if (cells[0] == "by_recno" && cells.size() == 2) {
            def.by_recno = cells[1] == "1";
        } else if (cells[0] == "field" && (cells.size() == 5 || cells.size() == 6) &&
                   cells[2].size() == 1) {
            char t = cells[2][0];
            if (t != 'C' && t != 'N' && t != 'D' && t != 'L' && t != 'M') fail();
            if (cells.size() == 6 && cells[5] != "cut") fail();
            // The letter was checked above, which makes the cast to FieldType valid; the presence
            // of the sixth cell is the cuts flag.
            def.fields.push_back({cells[1], static_cast<FieldType>(t), to_int(cells[3]),
                                  to_int(cells[4]), cells.size() == 6});
        } else if (cells[0] == "tag" && cells.size() == 3) {
            def.tags.push_back({cells[1], cells[2]});
        } else {
            fail();
        }
    }
    if (def.name.empty()) fail();
    return def;
}

// Expects a value already rounded to the field's decimals, because the whole part is truncated:
// 9.996 would count as one whole digit although it is written as 10.00.
bool fits(const FieldDef& f, Decimal v) {
    // The length of v.str(f.decimals), counted without making the text.
    const std::int64_t raw = v.raw();
    // Negating the smallest 64-bit number overflows, so one is added before the sign change and
    // given back in unsigned arithmetic.
    std::uint64_t whole =
        raw < 0 ? static_cast<std::uint64_t>(-(raw + 1)) + 1 : static_cast<std::uint64_t>(raw);
    whole /= static_cast<std::uint64_t>(pow10(Decimal::k_places));
    int len = raw < 0 ? 1 : 0;
    int digits = 1;
    for (std::uint64_t w = whole; w >= 10; w /= 10)
        ++digits;
    len += digits;
    // For -0.50 with 2 decimals this counts 1 for the sign, 1 digit and 3 for the fraction, less
    // the dropped zero: 4 characters, as in "-.50".
    if (f.decimals > 0) {
        len += 1 + f.decimals;
        // xBase writes a fraction without its leading zero when the width asks for it: ".50".
        if (whole == 0) --len;
    }
    return len <= f.width;
}

} // namespace dax::platform::store::detail

namespace dax::platform::store {

namespace {
// Only builds the exception; the caller throws it. The text is shortened by characters, not bytes,
// so no letter is cut in half.
FieldError too_long(std::string_view table, const FieldDef& f, std::string_view value) {
    // A value of thousands of characters is named by its beginning.
    constexpr std::size_t k_shown = 60;
    const std::size_t chars = text::width(value);
    const std::string shown =
        chars > k_shown ? text::left(value, k_shown) + "..." : std::string(value);
    return FieldError("A(z) \"" + shown + "\" szöveg nem fér el a(z) " + std::string(table) +
                      " tábla " + f.name + " mezőjében (szélesség " + std::to_string(f.width) +
                      ", a szöveg " + std::to_string(chars) + " karakter).");
}
} // namespace

// Width is counted in characters. With width 3, "ab" becomes "ab " and "abc  " becomes "abc",
// while "abcd" throws unless the field has cuts set and then becomes "abc".
std::string padded_text(std::string_view table, const FieldDef& f, std::string_view s) {
    const auto w = static_cast<std::size_t>(f.width);
    const std::size_t n = text::width(s);
    if (n <= w) return text::pad_right(s, w);
    // Blanks past the width are no loss: a text read from a wider field comes padded.
    const std::string kept = text::left(s, w);
    if (!f.cuts && !text::is_blank(s.substr(kept.size()))) throw too_long(table, f, s);
    return kept;
}

} // namespace dax::platform::store

namespace dax::platform::store::detail {
namespace {

FieldError not_text(const TableDef& def, const FieldDef& f) {
    return FieldError("A(z) " + def.name + " tábla " + f.name +
                      " mezőjébe szánt szöveg nem érvényes UTF-8 szöveg (előbb át kell "
                      "alakítani).");
}

bool plain_ascii(std::string_view s) {
    for (const char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

// A C field's text padded to the width; plain ASCII, the most of what is stored, is counted by
// its bytes.
std::string padded(const TableDef& def, const FieldDef& f, const std::string& s) {
    const auto w = static_cast<std::size_t>(f.width);
    if (!plain_ascii(s)) {
        // Text that is not UTF-8 would collate and seek as some other text.
        if (!text::is_utf8(s)) throw not_text(def, f);
        return padded_text(def.name, f, s);
    }
    if (s.size() >= w) {
        // The search begins at byte w, which equals character w here because the text is ASCII. A
        // text of exactly w bytes has nothing to find and passes.
        if (!f.cuts && s.find_first_not_of(' ', w) != std::string::npos)
            throw too_long(def.name, f, s);
        return s.substr(0, w);
    }
    std::string out;
    out.reserve(w);
    out.append(s);
    out.append(w - s.size(), ' ');
    return out;
}
} // namespace

// Gives the SQL form of a value. When normal is not null it receives the value as a later read
// would return it, padded or rounded; it is written after the checks, so a refused value leaves it
// alone.
SqlValue to_stored(const TableDef& def, const FieldDef& f, const Value& v, Value* normal) {
    auto wrong = [&]() -> FieldError {
        return FieldError("Hibás típusú érték a(z) " + def.name + " tábla " + f.name +
                          " mezőjében: a mező " + type_word(f.type) + ".");
    };
    switch (f.type) {
    case FieldType::Char: {
        const auto* s = std::get_if<std::string>(&v);
        if (!s) throw wrong();
        std::string stored = padded(def, f, *s);
        if (normal) *normal = stored;
        return stored;
    }
    case FieldType::Memo: {
        const auto* s = std::get_if<std::string>(&v);
        if (!s) throw wrong();
        if (!text::is_utf8(*s)) throw not_text(def, f);
        if (normal) *normal = *s;
        return *s;
    }
    case FieldType::Numeric: {
        const auto* d = std::get_if<Decimal>(&v);
        if (!d) throw wrong();
        Decimal r;
        bool fit = false;
        try {
            // Rounding comes before the width check because it can add a digit: 9.996 at 2
            // decimals becomes 10.00.
            r = d->round(f.decimals);
            fit = fits(f, r);
        } catch (const DecimalOverflow&) {
            // Rounding the largest values overflows; they fit no field.
        }
        if (!fit)
            throw FieldError("A(z) " + d->str() + " érték nem fér el a(z) " + def.name + " tábla " +
                             f.name + " mezőjében (szélesség " + std::to_string(f.width) +
                             ", tizedes " + std::to_string(f.decimals) + ").");
        if (normal) *normal = r;
        // The inverse of stored_decimal: 12.34 in a field of 2 decimals is stored as 1234. The
        // value is already rounded, so the division leaves no remainder.
        return div_pow10(r.raw(), Decimal::k_places - f.decimals);
    }
    case FieldType::Date: {
        const auto* d = std::get_if<Date>(&v);
        if (!d) throw wrong();
        std::string stored = d->empty() ? std::string() : d->dtos();
        // A date after 9999.12.31 would need a ninth digit that no reader takes back.
        if (!stored.empty() && stored.size() != 8)
            throw FieldError("A(z) " + d->str() + " dátum nem tárolható a(z) " + def.name +
                             " tábla " + f.name + " mezőjében (9999.12.31 az utolsó).");
        if (normal) *normal = *d;
        return stored;
    }
    case FieldType::Logical: {
        const auto* b = std::get_if<bool>(&v);
        if (!b) throw wrong();
        if (normal) *normal = *b;
        return std::int64_t{*b ? 1 : 0};
    }
    }
    // Reached when the type is none of the known ones.
    throw wrong();
}

// Same outcome as to_stored, but the strings already held by out and normal are reused, which
// spares allocations when many rows are written.
void to_stored_into(const TableDef& def, const FieldDef& f, const Value& v, SqlValue& out,
                    Value& normal) {
    // Plain ASCII text, the most of what is stored, is padded in place.
    const auto* s = std::get_if<std::string>(&v);
    if (f.type != FieldType::Char || !s || !plain_ascii(*s)) {
        out = to_stored(def, f, v, &normal);
        return;
    }
    const auto w = static_cast<std::size_t>(f.width);
    // Tested before out is touched, so a text that is refused leaves both outputs as they were.
    if (s->size() > w && !f.cuts && s->find_first_not_of(' ', w) != std::string::npos)
        throw too_long(def.name, f, *s);
    std::string* o = std::get_if<std::string>(&out);
    if (!o) o = &out.emplace<std::string>();
    if (s->size() >= w) {
        o->assign(*s, 0, w);
    } else {
        o->assign(*s);
        o->append(w - s->size(), ' ');
    }
    if (auto* n = std::get_if<std::string>(&normal))
        *n = *o;
    else
        normal = *o;
}

namespace {
bool is_ascii(std::string_view s) {
    std::size_t i = 0;
    for (; i + 8 <= s.size(); i += 8) {
        std::uint64_t w;
        // memcpy reads eight bytes without any demand on alignment. The mask covers the top bit of
        // each byte, so byte order does not matter; the loop below takes the remaining bytes, at
        // most seven.
        std::memcpy(&w, s.data() + i, 8);
        if (w & 0x8080808080808080ULL) return false;
    }
    for (; i < s.size(); ++i)
        if (static_cast<unsigned char>(s[i]) & 0x80) return false;
    return true;
}

// A text field's stored bytes into `out`, reusing its buffer; C fields padded to their width.
void text_into(const FieldDef& f, const Stmt& stmt, int col, Value& out) {
    std::string* s = std::get_if<std::string>(&out);
    if (!s) s = &out.emplace<std::string>();
    // The text is fetched before its length: sqlite3_column_text may convert the value, and
    // sqlite3_column_bytes then reports the size of that UTF-8 form. A NULL column gives an empty
    // text, which for a C field is padded below.
    const unsigned char* t = sqlite3_column_text(stmt.get(), col);
    if (t)
        s->assign(reinterpret_cast<const char*>(t),
                  static_cast<std::size_t>(sqlite3_column_bytes(stmt.get(), col)));
    else
        s->clear();
    if (f.type != FieldType::Char) return;
    const auto width = static_cast<std::size_t>(f.width);
    // A stored text is padded already: only one holding a letter of several bytes can have
    // fewer characters than bytes, and that is rare.
    if (s->size() >= width && is_ascii(*s)) return;
    // Characters of a stored (valid UTF-8) text: the bytes that begin one.
    std::size_t chars = 0;
    for (char ch : *s)
        chars += (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
    // "őr" has 3 bytes but 2 characters, so a width of 5 adds 3 blanks. A longer text is left as
    // it is.
    if (chars < width) s->append(width - chars, ' ');
}
} // namespace

// The way back from to_stored; col is the column in the result, not the field's index. unreadable
// may be null and is set to true but not cleared, so one flag can serve a whole row if the caller
// resets it first.
void read_value_into(const FieldDef& f, const Stmt& stmt, int col, Value& out, bool* unreadable) {
    switch (f.type) {
    case FieldType::Char:
    case FieldType::Memo:
        text_into(f, stmt, col, out);
        return;
    case FieldType::Numeric: {
        std::optional<Decimal> d = stored_decimal(stmt.integer(col), f.decimals);
        if (!d) {
            if (unreadable) *unreadable = true;
            // A number out of range reads as zero, and the flag is what tells it from a real zero.
            out = Decimal();
            return;
        }
        out = *d;
        return;
    }
    case FieldType::Date: {
        const unsigned char* t = sqlite3_column_text(stmt.get(), col);
        const std::string_view text =
            t ? std::string_view(reinterpret_cast<const char*>(t),
                                 static_cast<std::size_t>(sqlite3_column_bytes(stmt.get(), col)))
              : std::string_view();
        auto d = Date::from_dtos(text);
        // A text that is no date reads as the empty date, without raising the flag.
        out = d ? *d : Date();
        return;
    }
    case FieldType::Logical:
        out = stmt.integer(col) != 0;
        return;
    }
    out = std::string();
}

Value read_value(const FieldDef& f, const Stmt& stmt, int col, bool* unreadable) {
    Value v;
    read_value_into(f, stmt, col, v, unreadable);
    return v;
}

} // namespace dax::platform::store::detail

namespace dax::platform::store {

// The value of a field nobody has filled in. It has the type to_stored expects for the field, and
// build_info converts it to make the blank stored row.
Value blank_value(const FieldDef& f) {
    switch (f.type) {
    case FieldType::Char:
        return std::string(f.width, ' ');
    case FieldType::Numeric:
        return Decimal();
    case FieldType::Date:
        return Date();
    case FieldType::Logical:
        return false;
    case FieldType::Memo:
        return std::string();
    }
    return std::string();
}

} // namespace dax::platform::store
