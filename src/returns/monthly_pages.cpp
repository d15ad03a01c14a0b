/*
 * Keeps the pages of one person's return as tables in memory and turns them into the coded lines
 * of the form. MonthlyPages pairs each table with a rule that says how its rows are numbered and
 * which zeros are printed or fields left out. Page builders find or append rows and set fields by
 * name, and PageRow brings each value to the width or decimals of its field. export_page then
 * walks the rows in key order and looks up the form code of each field. The tables live on from
 * person to person, so they have to be cleared before the next one is built.
 */
#include "returns/monthly_pages.h"

#include <algorithm>
#include <set>
#include <stdexcept>
#include <utility>

#include "core/text.h"

namespace dax::returns {

namespace store = platform::store;
using store::C;
using store::D;
using store::FieldDef;
using store::N;

namespace {

std::string two(int n) {
    return text::two_digits(n);
}

// 7 in four digits gives "0007"; a number already longer comes back whole. The size is compared
// first because the subtraction would otherwise wrap round to a huge length.
std::string zero_padded(long n, int digits) {
    std::string s = std::to_string(n);
    return std::string(s.size() < static_cast<std::size_t>(digits) ? digits - s.size() : 0, '0') +
           s;
}

// Appends numeric fields of one width, 12 unless told otherwise. The order of the names is kept,
// and it is also the order in which export_page writes them.
void amounts(std::vector<FieldDef>& f, std::initializer_list<const char*> names, int width = 12) {
    for (const char* n : names)
        f.push_back(N(n, width));
}

// The row head of pages 07 to 12; `kjfkod` stands on pages 09 to 12 only.
std::vector<FieldDef> row_head(bool kjfkod) {
    // adosz, alkmin and jogsor form the row key of these pages. Their widths of 11, 2 and 3 have
    // to agree with page_key, or find would no longer meet the rows.
    std::vector<FieldDef> f = {C("adosz", 11),  C("nystat", 2), C("alkmin", 2),
                               C("jogkezd", 6), C("jogsor", 3), C("t_r", 1)};
    if (kjfkod) f.push_back(C("kjfkod", 2));
    f.push_back(C("dnev", 32));
    return f;
}

// A name here is used twice: builders set the field by it, and export_page looks for its code
// under "03_" and the name in capitals. A name changed here alone throws in position() when a
// builder sets it, and a name without a code is left out of the file.
std::vector<FieldDef> page03_fields() {
    std::vector<FieldDef> f = {C("adosz", 11), C("titul", 5),   C("dnev", 32),  C("dnev1", 20),
                               C("taj", 9),    C("lnev", 32),   C("lnev1", 20), C("anev", 32),
                               C("anev1", 20), C("szhely", 25), C("szido", 8)};
    amounts(f, {"berd", "rktga", "rktgb", "rktgc", "masbd", "nembd", "nemoktd", "nemokta",
                "nemoktb", "nemoktc"});
    f.push_back(N("megoszta", 1));
    amounts(f,
            {"enova",    "enovb", "enovc",  "kettosa", "kettosb", "kettosc", "kettosha", "kettoshb",
             "kettoshc", "ael2b", "ael3b",  "kivontb", "kivontd", "kivonte", "arfb",     "arfc",
             "arfd",     "arfe",  "szaksz", "nyszolg", "maoment", "osallat", "osegyeb"});
    f.push_back(C("kulfbizt", 2));
    f.push_back(C("kulfill", 1));
    f.push_back(N("mutev", 12));
    f.push_back(N("aelok", 10));
    f.push_back(C("mpaz", 4));
    for (int m = 1; m <= 12; ++m)
        f.push_back(C("aho" + two(m), 2));
    for (int m = 1; m <= 12; ++m)
        f.push_back(C("bho" + two(m), 1));
    for (FieldDef x :
         {N("neme", 1), C("allamp", 3), C("osig", 7), C("csgig", 8), C("regsz", 10), C("bevtol", 8),
          C("bevig", 8), C("helyes", 1), C("terhel", 1), C("cegn1", 40), C("adoig1", 11)})
        f.push_back(x);
    amounts(f, {"eg11alap", "szl11", "e04alap", "e04ft"});
    f.push_back(N("kulsza", 1));
    amounts(f, {"kulszb", "kulszc", "egyebb", "egyebc", "sumber"});
    f.push_back(N("vanft", 10));
    amounts(f, {"bersup", "osztb", "osztd", "oszte", "osztelo", "oszteado"});
    for (FieldDef x : {C("fofog", 40), C("fofogaig", 11), N("cskedv", 12), C("figykedv", 1)})
        f.push_back(x);
    amounts(f, {"ertpb", "ertpc", "ertpd", "ertpe", "szocalap", "szocado", "szoca46"});
    f.push_back(C("forras", 1));
    f.push_back(C("forras1", 1));
    amounts(f, {"arving", "arvagy", "arvingo", "privlizb", "pivlizc", "privlizd", "privlize"});
    f.push_back(C("kulfog", 1));
    amounts(f, {"szerzoi", "szerktg"});
    f.push_back(C("hoszt", 1));
    f.push_back(N("elsoh", 12));
    for (FieldDef x :
         {C("ehkmod", 1), C("ehtsadosz", 11), C("ehtsnev", 40), C("ehdat", 4), C("cskedoszt", 1),
          C("htsadosz", 11), C("htsnev", 40), N("eltft", 12), N("htft", 12)})
        f.push_back(x);
    return f;
}

std::vector<FieldDef> page04_fields() {
    std::vector<FieldDef> f = {C("dadosz", 11)};
    // The slots are numbered with one digit, "adosz1" to "adosz5", as wk04 composes them. Pages 08
    // and 13 use two digits, so the names are not built alike.
    for (int s = 1; s <= 5; ++s) {
        const std::string n = std::to_string(s);
        for (FieldDef x : {C("adosz" + n, 11), C("sznev" + n, 45), C("kod" + n, 1), C("jog" + n, 1),
                           C("vdat" + n, 8)})
            f.push_back(x);
    }
    return f;
}

std::vector<FieldDef> page07_fields() {
    auto f = row_head(false);
    amounts(f, {"x491a", "x492a", "x499b", "x500a", "x505b", "x506b", "x508b"});
    return f;
}

std::vector<FieldDef> page08_fields() {
    auto f = row_head(false);
    for (FieldDef x :
         {D("tol"), D("ig"), D("mtol"), D("mig"), C("feor", 4), D("ftol"), D("fig"), D("sztol"),
          D("szig"), N("rhetiido", 2), D("rtol"), D("rig"), N("thetiido", 2), D("ttol"), D("tig"),
          N("mintora", 10), D("minttol"), D("mintig")})
        f.push_back(x);
    // Twelve absence slots, "ekod01" to "ekod12". page08_kept runs over the same twelve, so the
    // two bounds have to change together.
    for (int s = 1; s <= 12; ++s) {
        f.push_back(C("ekod" + two(s), 2));
        f.push_back(D("etol" + two(s)));
        f.push_back(D("eig" + two(s)));
    }
    for (FieldDef x : {C("kkod", 5), D("jvveg"), D("gdtol"), D("gdig"), D("gytol"), D("gyig"),
                       N("egora", 5), C("szoli", 1)})
        f.push_back(x);
    return f;
}

std::vector<FieldDef> page09_fields() {
    auto f = row_head(true);
    for (FieldDef x : {D("tol"), D("ig"), C("csjigen", 1)})
        f.push_back(x);
    amounts(f,
            {"tbalap", "tb3al1", "ntbalap", "njevvr", "tbal_jvvr", "jevvr", "ntbal_jvvr", "ny8ft"});
    f.push_back(C("ny8ok", 1));
    amounts(f, {"gyed", "gyny8ft"});
    f.push_back(C("gyny8ok", 1));
    amounts(f, {"tb3alap", "tb3ft"});
    f.push_back(C("tb3ok", 1));
    amounts(f, {"tb3amp"});
    f.push_back(C("tb3ampok", 1));
    amounts(f, {"tb2ft"});
    f.push_back(C("tb2ok", 1));
    amounts(f, {"ny5alap", "ny5ft", "ny15alap", "ny15ft", "mvalap", "mvjar"});
    f.push_back(C("mvok", 1));
    amounts(f, {"valljar", "munalap", "vjalap", "nemfiz10", "nemfiz4", "nemfiz3", "csjalap",
                "csjosz", "tarsasft", "csjoszt", "korkalap", "korkft"});
    for (FieldDef x : {C("tbkif", 1), C("nystatd", 2), C("alkmind", 2), C("jogkezdd", 6),
                       C("jogsord", 3), D("told"), D("igd"), C("csjigend", 1)})
        f.push_back(x);
    amounts(f, {"csjoszd", "csjalapd", "nemfiz10d", "ny8ftd"});
    return f;
}

// Does not use row_head: the key fields here end in d, so the table is given a key list of its own
// in the MonthlyPages constructor.
std::vector<FieldDef> page091_fields() {
    std::vector<FieldDef> f = {C("adoszd", 11), C("dnev", 32),    C("tbkif", 1),   C("nystatd", 2),
                               C("alkmind", 2), C("jogkezdd", 6), C("jogsord", 3), D("told"),
                               D("igd"),        C("csjigend", 1)};
    amounts(f, {"gyed", "csjoszd", "csjalapd", "nemfiz10d", "ny8ftd"});
    return f;
}

std::vector<FieldDef> page10_fields() {
    auto f = row_head(true);
    f.push_back(D("tol"));
    f.push_back(D("ig"));
    amounts(f, {"ekhoalap", "ekho20", "ekho15", "h11_4", "a11_2", "j04_2", "t04_2", "t11_3", "ek15",
                "egtalap", "egtszl", "h11_4a"});
    f.push_back(C("ekhomax", 1));
    return f;
}

std::vector<FieldDef> page11_fields() {
    auto f = row_head(true);
    for (FieldDef x : {C("stk", 1), C("kx1", 1), C("kx2", 1), D("ktol"), D("kig"), D("ntol"),
                       D("nig"), D("tol"), D("ig"), D("stol"), D("sig")})
        f.push_back(x);
    amounts(f, {"t_ny33al",  "mza",   "start00a",  "st27", "start15a", "st17",   "start25a",
                "st07",      "mnado", "tny27",     "st10", "st20",     "tst027", "tstx",
                "alap12_31", "t_st1", "t_ny33aln", "mzx",  "elvi",     "hbal1",  "hbad1",
                "hbal2",     "hbad2", "hbad3",     "mzz",  "nado",     "m27ad"});
    return f;
}

std::vector<FieldDef> page12_fields() {
    auto f = row_head(true);
    for (FieldDef x : {C("jogcim", 2), D("tol"), D("ig"), D("tol12"), D("ig12")})
        f.push_back(x);
    amounts(f, {"m673a", "m673c", "m674a", "m674c", "m675a", "m675c", "m677a", "m677c", "m678a",
                "m678c", "m679a", "m679c", "m680a", "m681a", "m681c", "m682a", "m682c"});
    return f;
}

std::vector<FieldDef> page13_fields() {
    std::vector<FieldDef> f = {C("adosz", 11), C("nystat", 2),  C("alkmin", 2),
                               C("taj", 9),    C("jogkezd", 6), C("jogsor", 3),
                               C("t_r", 1),    C("dnev", 32),   C("kulfbizt", 1)};
    // The sixteen slots are laid out field by field, not slot by slot, so the file carries all the
    // kinds first, then all the first days. The number must agree with k_slots in wk13, which
    // would otherwise set a field that does not exist and make position() throw.
    for (int s = 1; s <= 16; ++s)
        f.push_back(C("kod" + two(s), 2));
    for (int s = 1; s <= 16; ++s)
        f.push_back(D("tol" + two(s)));
    for (int s = 1; s <= 16; ++s)
        f.push_back(D("ig" + two(s)));
    for (const char* n : {"kif", "kozt", "nap"})
        for (int s = 1; s <= 16; ++s)
            f.push_back(N(n + two(s), 10));
    f.push_back(C("anemk", 3));
    for (int s = 1; s <= 16; ++s)
        f.push_back(C("kf" + two(s), 1));
    return f;
}

// The widths add up to 16 characters, the text that page_key composes. Key fields must be of type
// Char, because PageRow::key reads them as strings.
const std::vector<std::string> k_relation_key = {"adosz", "alkmin", "jogsor"};

bool is_one_of(std::string_view v, std::initializer_list<std::string_view> set) {
    return std::find(set.begin(), set.end(), v) != set.end();
}

} // namespace

// --- rows and tables ---

PageRow::PageRow(const PageTable& table, std::int64_t recno) : table_(&table), recno_(recno) {
    // The values stand in the same order as the table's fields, one for each, so a position found
    // by name serves both lists. They start blank, and an unset field reads as zero, empty text or
    // an empty date.
    values_.reserve(table.fields().size());
    for (const auto& f : table.fields())
        values_.push_back(store::blank_value(f));
}

std::size_t PageRow::at(std::string_view field) const {
    return table_->position(field);
}

// std::get throws when the field holds another type, so asking for a text field as a number fails
// at once and does not pass as 0.
Decimal PageRow::num(std::string_view field) const {
    return std::get<Decimal>(values_[at(field)]);
}

std::string PageRow::str(std::string_view field) const {
    // Stored text is padded to the field width. Without the trim a blank field would come back as
    // spaces, and the empty() tests of wk13 and page08_kept would never hold.
    return text::trim_right(std::get<std::string>(values_[at(field)]));
}

Date PageRow::date(std::string_view field) const {
    return std::get<Date>(values_[at(field)]);
}

void PageRow::set(std::string_view field, store::Value v) {
    const std::size_t i = at(field);
    const FieldDef& f = table_->fields()[i];
    switch (f.type) {
    case store::FieldType::Char:
        // Longer text is cut and shorter text padded: "5" in a field of width 2 is kept as "5 ".
        // The fixed width is what lets key() simply join its parts.
        values_[i] = text::pad_right(text::left(std::get<std::string>(v), f.width), f.width);
        return;
    case store::FieldType::Numeric:
        // Rounds to the decimals of the field. The width is not checked here, so a number too
        // large for it is stored as it is.
        values_[i] = std::get<Decimal>(v).round(f.decimals);
        return;
    default:
        values_[i] = std::move(v);
    }
}

// Joins the stored values with their padding, not the trimmed ones from str(). An adosz of ten
// digits thus still fills eleven places, and the parts after it stay aligned with page_key.
std::string PageRow::key() const {
    std::string k;
    for (const auto& f : table_->key_fields())
        k += std::get<std::string>(values_[at(f)]);
    return k;
}

PageTable::PageTable(std::string name, std::vector<FieldDef> fields, std::vector<std::string> key)
    : name_(std::move(name)), fields_(std::move(fields)), key_(std::move(key)) {
    // Maps each name to its place once, so that setting a field by name need not search the list.
    // If a name came twice, emplace would keep the first place.
    for (std::size_t i = 0; i < fields_.size(); ++i)
        positions_.emplace(fields_[i].name, i);
}

// An unknown name is a mistake in a builder or a rule, so it throws with the page and field in the
// message and is not ignored.
std::size_t PageTable::position(std::string_view field) const {
    const auto it = positions_.find(std::string(field));
    if (it == positions_.end())
        throw std::logic_error("A(z) " + name_ + " lapnak nincs " + std::string(field) + " mezője");
    return it->second;
}

// Trailing blanks are dropped on both sides, so it does not matter whether the caller pads the key
// to full width. The first match in order of creation is returned, or null, and the caller then
// appends.
PageRow* PageTable::find(std::string_view key) {
    const std::string wanted = text::trim_right(key);
    for (auto& r : rows_)
        if (text::trim_right(r.key()) == wanted) return &r;
    return nullptr;
}

PageRow& PageTable::append() {
    // The record number counts from 1 in order of creation and does not change when the rows are
    // sorted. Pages with RowIndex::Record print this number.
    rows_.push_back(PageRow(*this, static_cast<std::int64_t>(rows_.size()) + 1));
    return rows_.back();
}

// The rows themselves stay where they are; pointers to them are sorted. Rows with equal keys keep
// their order of creation, and so do all rows of a table without a key. wk04 depends on that when
// it takes the last one as the row just appended.
std::vector<const PageRow*> PageTable::ordered() const {
    std::vector<const PageRow*> out;
    for (const auto& r : rows_)
        out.push_back(&r);
    if (!key_.empty())
        std::stable_sort(out.begin(), out.end(),
                         [](const PageRow* a, const PageRow* b) { return a->key() < b->key(); });
    return out;
}

// Reuses the const version for the sorting. Casting const away is allowed because the rows belong
// to this table, which is not const here.
std::vector<PageRow*> PageTable::ordered() {
    std::vector<PageRow*> out;
    for (const PageRow* r : std::as_const(*this).ordered())
        out.push_back(const_cast<PageRow*>(r));
    return out;
}

// For "1234567890", "41" and "001" the result is "1234567890 41001". The blank after the tenth
// digit matters, since the rows keep adosz in eleven places.
std::string page_key(std::string_view adosz, std::string_view alkmin, std::string_view jogsor) {
    return text::pad_right(adosz, 11) + text::pad_right(alkmin, 2) + text::pad_right(jogsor, 3);
}

// --- export ---

long export_page(const PageTable& page, const MonthlyPageRule& rule, const FieldCodeMap& map,
                 ReturnLines& lines, const CheckRow& check) {
    long written = 0;
    const auto& fields = page.fields();
    for (const PageRow* row : page.ordered()) {
        // A row that is not selected does not use up a number. If the second of three rows drops
        // out, Running numbers the others 1 and 2, while Record would leave them the numbers they
        // were created with.
        if (rule.select && !rule.select(*row)) continue;
        ++written;
        std::optional<long> index;
        if (rule.index == RowIndex::Record) index = static_cast<long>(row->recno());
        if (rule.index == RowIndex::Running) index = written;
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const FieldDef& f = fields[i];
            // Runs before keep_zero is asked, so a field left out stays out even where the other
            // rule would print its zero.
            if (rule.leave_out && rule.leave_out(*row, f.name)) continue;
            // The code map is keyed by page prefix and name in capitals, so etol01 of page 08 is
            // looked up as "08_ETOL01".
            const std::string key = rule.prefix + text::upper(f.name);
            const bool keep = rule.keep_zero && rule.keep_zero(*row, f.name);
            std::string value = field_text(row->value(i), f, rule.dates, keep, key);
            // The rule may replace the finished text, so the test for emptiness has to come after
            // it: a value it turns into nothing is then not written.
            if (rule.shown) value = rule.shown(*row, f.name, std::move(value));
            if (value.empty()) continue;
            const FieldCode* code = map.find(key);
            // A code of one digit is no field of the form.
            if (!code || code->code < 10) continue;
            // Some codes take no row number even on a numbered page; the rule picks them out. On a
            // page with RowIndex::None there is no number to add, and the rule is not asked.
            const bool plain = !index || (rule.unindexed && rule.unindexed(*code));
            // With index_digits of 4, code 1234 in row 3 is written as "1234[0003]=". With 0
            // digits the line is left to lines.field.
            if (!plain && rule.index_digits > 0)
                lines.add(std::to_string(code->code) + "[" +
                              zero_padded(*index, rule.index_digits) + "]=" + value,
                          key);
            else
                lines.field(code->code, plain ? std::nullopt : index, value, key);
            // The check list gets the stored value, not the text from rule.shown. This sits after
            // all the continue tests, so it lists just the fields that also went into the file.
            if (check) check(*code, shown_text(row->value(i), f));
        }
    }
    // The instance count is raised only for a second row and beyond, and it counts the rows
    // written, not those in the table. Page 03 has an empty page name and is left out of this.
    if (written > 1 && !rule.page.empty()) lines.raise_instances(rule.page, written);
    return written;
}

// Names the zeros that must be printed because a related amount is there. With enovb at 5000 and
// enovc at 0, both enova and enovc may show 0; once enovc has an amount, a zero enova is dropped.
bool page03_keeps_zero(const PageRow& r, std::string_view f) {
    const Decimal zero;
    if (f == "ael2b" || f == "ael3b") return true;
    if (f == "rktga") return r.num("rktgb") > zero && r.num("rktgc") > zero;
    if (f == "nemokta" || f == "nemoktc")
        return r.num("nemoktb") > zero && r.num("nemoktc").is_zero();
    if (f == "enova" || f == "enovc") return r.num("enovb") > zero && r.num("enovc").is_zero();
    if (f == "egyebc") return r.num("egyebb") > zero && r.num("egyebc").is_zero();
    if (is_one_of(f, {"osztd", "oszte", "osztelo", "oszteado"})) return r.num("osztb") > zero;
    return false;
}

// tarsasft goes out for alkmin "30" alone. The rest of this group needs an amount in nemfiz4,
// nemfiz3 or nemfiz10: with 4000 in nemfiz4 all of them are considered, and with all three at 0
// none is.
bool page09_leaves_out(const PageRow& r, std::string_view f) {
    if (f == "tarsasft" && r.str("alkmin") != "30") return true;
    const bool unpaid = !(r.num("nemfiz4") + r.num("nemfiz3") + r.num("nemfiz10")).is_zero();
    return !unpaid && is_one_of(f, {"tarsasft", "csjalap", "csjalapd", "csjosz", "csjoszt",
                                    "csjoszd", "nemfiz4", "nemfiz3", "nemfiz10", "nemfiz10d"});
}

// Whether a zero is printed depends on alkmin, in three cases: the group 34, 35, 37 and 39, then
// 53, then all others. Each prints zeros by default and lists its exceptions, so a field newly
// added to the page will show its zero unless it is named here.
bool page09_keeps_zero(const PageRow& r, std::string_view f) {
    const std::string alkmin = r.str("alkmin");
    const std::string nystat = r.str("nystat");
    const Decimal zero;
    if (is_one_of(alkmin, {"34", "35", "37", "39"}))
        return !is_one_of(f, {"ntbal_jvvr", "ny5ft", "gyed", "gyny8ft", "korkalap", "korkft"});
    if (alkmin == "53") {
        if (is_one_of(f, {"korkalap", "korkft", "ny15alap", "ny15ft", "gyed", "gyny8ft", "jevvr"}))
            return false;
        // Under alkmin "53" nystat decides between the two bases. Other than "7" keeps the zero of
        // tbal_jvvr; "7" keeps that of ntbal_jvvr instead, provided tbal_jvvr is not above 0. So
        // no more than one of the two zeros is kept.
        if (f == "tbal_jvvr") return nystat != "7";
        if (f == "ntbal_jvvr") return !(r.num("tbal_jvvr") > zero || nystat != "7");
        return true;
    }
    if (is_one_of(f, {"mvalap", "mvjar", "jevvr", "ny5ft", "korkalap", "korkft", "ny15alap",
                      "ny15ft", "ntbal_jvvr"}))
        return false;
    // With a fee in gyed and nothing in tbal_jvvr, a zero contribution is left blank. With no fee,
    // or with a base beside it, the zero is printed.
    if (f == "ny8ft" || f == "ny8ftd")
        return !(r.num("gyed") > zero && r.num("tbal_jvvr").is_zero());
    // The zero of this base is dropped when ntbal_jvvr holds an amount, so the row does not show
    // an empty base beside the filled one.
    if (f == "tbal_jvvr") return !(r.num("ntbal_jvvr") > zero);
    return true;
}

// A row of page 08 goes out if it has mintora, a feor or at least one absence code. Rows with
// dates alone stay in the table, and because the page is numbered with Running they leave no gap
// in the file.
bool page08_kept(const PageRow& r) {
    if (!r.num("mintora").is_zero() || !r.str("feor").empty()) return true;
    for (int s = 1; s <= 12; ++s)
        if (!r.str("ekod" + two(s)).empty()) return true;
    return false;
}

// --- the pages of a file ---

MonthlyPages::MonthlyPages(std::string_view ws) {
    const std::string w = "W" + std::string(ws);
    auto add = [&](std::string code, std::vector<FieldDef> fields, std::vector<std::string> key,
                   MonthlyPageRule rule) {
        // The table is held by pointer because its rows point back to it. Its address must not
        // change when pages_ grows or the whole object is moved.
        auto t = std::make_unique<PageTable>(w + "mk" + code, std::move(fields), std::move(key));
        pages_.push_back({std::move(code), std::move(t), std::move(rule)});
    };
    // Sets the three parts that each page gives; the rest stays at the defaults of MonthlyPageRule
    // until it is set by hand below. export_page tests the optional functions before calling them,
    // so a page may go without.
    auto rule = [](std::string prefix, std::string page, RowIndex index) {
        MonthlyPageRule r;
        r.prefix = std::move(prefix);
        r.page = std::move(page);
        r.index = index;
        return r;
    };
    MonthlyPageRule r03 = rule("03_", "", RowIndex::None);
    r03.keep_zero = page03_keeps_zero;
    add("03", page03_fields(), {"adosz"}, std::move(r03));
    // Has no key on purpose: wk04 fills the last row five dependants at a time, and sorting the
    // rows could put another one last.
    add("04", page04_fields(), {}, rule("04_", "04-01", RowIndex::Record));
    add("07", page07_fields(), k_relation_key, rule("07_", "07", RowIndex::None));
    MonthlyPageRule r08 = rule("08_", "08", RowIndex::Running);
    r08.select = page08_kept;
    // A casual worker's relation stands under "00" in the table, so that it sorts first; the
    // form knows it as "20".
    r08.shown = [](const PageRow&, std::string_view f, std::string v) {
        return f == "alkmin" && v == "00" ? std::string("20") : v;
    };
    add("08", page08_fields(), k_relation_key, std::move(r08));
    MonthlyPageRule r09 = rule("09_", "09", RowIndex::Running);
    r09.keep_zero = page09_keeps_zero;
    r09.leave_out = page09_leaves_out;
    add("09", page09_fields(), k_relation_key, std::move(r09));
    add("091", page091_fields(), {"adoszd", "alkmind", "jogsord"},
        rule("091_", "091", RowIndex::Record));
    add("10", page10_fields(), k_relation_key, rule("10_", "10", RowIndex::Record));
    MonthlyPageRule r11 = rule("11_", "11", RowIndex::Record);
    r11.keep_zero = page11_keeps_zero;
    add("11", page11_fields(), k_relation_key, std::move(r11));
    MonthlyPageRule r12 = rule("12_", "12", RowIndex::Record);
    r12.keep_zero = page12_keeps_zero;
    add("12", page12_fields(), k_relation_key, std::move(r12));
    // Keyed by adosz alone, so a person has one row with sixteen slots, and wk13 finds it again
    // for each further period. Only a kif whose kozt is above 0 shows its zero.
    MonthlyPageRule r13 = rule("13_", "13", RowIndex::Running);
    r13.dates = DateForm::Md;
    r13.keep_zero = page13_keeps_zero;
    add("13", page13_fields(), {"adosz"}, std::move(r13));
}

// An unknown code throws. The page lists in exported_pages, the clear calls and the builders must
// therefore use exactly the codes added in the constructor.
const MonthlyPage& MonthlyPages::page(std::string_view code) const {
    for (const auto& p : pages_)
        if (p.code == code) return p;
    throw std::logic_error("Nincs " + std::string(code) + " lap");
}

// Goes through the const lookup so that there is one search and one error. The cast is allowed
// because this object itself is not const.
PageTable& MonthlyPages::operator[](std::string_view code) {
    return *const_cast<MonthlyPage&>(std::as_const(*this).page(code)).table;
}

MonthlyPageRule& MonthlyPages::rule(std::string_view code) {
    return const_cast<MonthlyPage&>(std::as_const(*this).page(code)).rule;
}

// Empties the rows of the pages named and leaves the others alone. Record numbers are taken from
// the row count, so they start again from 1 afterwards.
void MonthlyPages::clear(const std::vector<std::string>& codes) {
    for (const auto& c : codes)
        (*this)[c].clear();
}

// The order here is the order of the pages in the file; page 10 follows 12. For kind 'A' the flag
// is not looked at, as page 13 is in that list already.
std::vector<std::string> exported_pages(char kind, bool page13) {
    if (kind == 'A') return {"03", "08", "09", "091", "12", "13"};
    std::vector<std::string> p = {"03", "04", "07", "08", "09", "091", "11", "12", "10"};
    if (page13) p.push_back("13");
    return p;
}

} // namespace dax::returns
