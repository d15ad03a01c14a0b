/*
 * Builds the import file of one of three returns in steps picked by a mode letter, with a work
 * table as the only thing carried from one call to the next. Creating lays out numbered rows with
 * their field codes, adding sums forints into month columns and totals, fixing turns a tax kind's
 * totals into thousands, and the last step rounds the months and writes the coded cells. Nothing
 * enforces that order, so callers must keep it: the last step reads the fixed totals, and fixing
 * reads the sums. The tool at the end runs just the fixing and writing steps over a table already
 * filled.
 */
#include "returns/older_return_files.h"

#include <array>
#include <map>
#include <stdexcept>
#include <vector>

#include "app/workstation.h"
#include "core/text.h"
#include "core/thousands.h"
#include "returns/import_file.h"

namespace dax::returns {

namespace store = platform::store;
using store::C;
using store::N;

namespace {

// Twelve months plus two further columns. The code tables below fill the first twelve, so `kod13`
// and `kod14` stay 0 and no line is written for them.
constexpr int k_columns = 14;

// A row that carries field codes: its number, tax kind and the code of each month column.
struct CodedRow {
    // The row's record number in the work table, counted from 1.
    int row;
    const char* anem;
    // Index 0 belongs to column `kod01`. A code of 0 means that the cell has no field in the file.
    std::array<int, k_columns> kod;
};

std::array<int, k_columns> every_month(int code) {
    std::array<int, k_columns> k{};
    for (int m = 0; m < 12; ++m)
        k[static_cast<std::size_t>(m)] = code;
    return k;
}
// The codes repeat by the month's place in its quarter. With 33, 34, 35, May has index 4, 4 % 3 is
// 1, and it gets 34, as do February, August and November.
std::array<int, k_columns> quarter_months(int first, int second, int third) {
    std::array<int, k_columns> k{};
    for (int m = 0; m < 12; ++m)
        k[static_cast<std::size_t>(m)] = m % 3 == 0 ? first : m % 3 == 1 ? second : third;
    return k;
}
// Takes codes from January on; columns past the end of the list stay 0. The list may hold at most
// `k_columns` codes, as the index is not checked.
std::array<int, k_columns> months(std::initializer_list<int> codes) {
    std::array<int, k_columns> k{};
    std::size_t i = 0;
    for (int c : codes)
        k[i++] = c;
    return k;
}
// Consecutive codes: `running(743)` gives 743 to January and 754 to December.
std::array<int, k_columns> running(int first) {
    std::array<int, k_columns> k{};
    for (int m = 0; m < 12; ++m)
        k[static_cast<std::size_t>(m)] = first + m;
    return k;
}

// The tables are static, so the row pointers that `create` keeps remain valid. Each listed row has
// a nonzero code in all twelve months; the writing step relies on this when it judges a whole row
// by a single code column.
const std::vector<CodedRow>& coded_rows(OlderReturn r) {
    static const std::vector<CodedRow> r0501 = {
        {2, "", every_month(30)},     {3, "", every_month(375)},    {11, "", every_month(38)},
        {25, "", every_month(50)},    {26, "", every_month(85)},    {34, "125", every_month(57)},
        {36, "125", every_month(60)}, {38, "125", every_month(62)}, {39, "125", every_month(63)},
        {41, "125", every_month(65)}, {43, "124", every_month(67)}, {45, "124", every_month(69)},
        {46, "124", every_month(70)}, {47, "", every_month(71)},    {49, "", every_month(72)},
        {50, "", every_month(149)},   {51, "", every_month(150)},   {52, "", every_month(73)},
        {53, "", every_month(74)},
    };
    static const std::vector<CodedRow> r0502 = {
        {2, "", quarter_months(33, 34, 35)},        {8, "", quarter_months(57, 58, 59)},
        {11, "", quarter_months(69, 70, 71)},       {25, "", quarter_months(109, 110, 111)},
        {26, "", quarter_months(121, 122, 115)},    {33, "125", quarter_months(149, 150, 151)},
        {35, "125", quarter_months(157, 158, 159)}, {37, "125", quarter_months(165, 166, 167)},
        {38, "125", quarter_months(169, 170, 171)}, {40, "125", quarter_months(177, 178, 179)},
        {42, "124", quarter_months(185, 186, 187)}, {44, "124", quarter_months(193, 194, 195)},
        {45, "124", quarter_months(9, 15, 113)},    {46, "", quarter_months(199, 200, 201)},
        {48, "", quarter_months(205, 206, 207)},    {49, "", quarter_months(211, 212, 213)},
        {50, "", quarter_months(717, 718, 719)},    {51, "", quarter_months(230, 231, 232)},
        {52, "", quarter_months(217, 218, 219)},
    };
    // The codes as the return's form gives them, irregular ones included.
    static const std::vector<CodedRow> r0403 = {
        {2, "", months({43, 56, 70, 84, 98, 112, 126, 140, 154, 168, 196, 182})},
        {3, "", months({44, 57, 71, 85, 99, 113, 127, 141, 155, 169, 197, 183})},
        {5, "", months({48, 59, 73, 87, 101, 115, 129, 143, 157, 171, 199, 185})},
        {24, "", months({236, 242, 255, 268, 281, 294, 333, 307, 320, 346, 359, 372})},
        {25, "", months({237, 243, 256, 269, 282, 295, 334, 308, 321, 347, 360, 373})},
        {32, "125", months({230, 247, 260, 273, 286, 600, 338, 312, 325, 351, 364, 400})},
        {33, "125", months({231, 248, 261, 274, 287, 300, 339, 313, 326, 352, 365, 378})},
        {34, "125", running(743)},
        {35, "125", running(730)},
        {36, "125", running(716)},
        {38, "124", running(425)},
        {39, "124", running(438)},
        {40, "124", running(464)},
        {41, "", running(451)},
        {43, "", running(490)},
    };
    switch (r) {
    case OlderReturn::R0501:
        return r0501;
    case OlderReturn::R0502:
        return r0502;
    default:
        return r0403;
    }
}

// Must be at least the highest coded row and the highest target in the row maps, since `add` goes
// to rows by number.
int row_count(OlderReturn r) {
    return r == OlderReturn::R0403 ? 50 : 60;
}

// The caller's row number as the writer's table numbers it; 0 for none.
int translated_row(OlderReturn r, int n) {
    // Callers number rows as "0501" does, and the other two returns shift them. Caller's row 45,
    // for example, stays 45 in "0501", becomes 44 in "0502" and 40 in "0403", a row of kind "124"
    // in each.
    static const std::map<int, int> to_0502 = {{2, 2},   {3, 8},   {11, 11}, {25, 25}, {26, 26},
                                               {34, 33}, {36, 35}, {38, 37}, {39, 38}, {41, 40},
                                               {42, 41}, {43, 42}, {45, 44}, {46, 45}, {47, 46},
                                               {49, 48}, {50, 49}, {51, 50}, {52, 51}, {53, 52}};
    static const std::map<int, int> to_0403 = {{2, 2},   {3, 3},   {5, 5},   {24, 24}, {25, 25},
                                               {33, 32}, {35, 33}, {37, 34}, {38, 35}, {40, 36},
                                               {42, 38}, {44, 39}, {45, 40}, {46, 41}, {48, 43}};
    if (n == 0) return 0;
    if (r == OlderReturn::R0501) {
        // "0501" has no map to filter the number, so it is checked here before it is used as a
        // record number.
        if (n < 0 || n > row_count(r))
            throw std::out_of_range("a0501: row " + std::to_string(n) + " is beyond the table");
        return n;
    }
    const auto& map = r == OlderReturn::R0502 ? to_0502 : to_0403;
    const auto it = map.find(n);
    // A row with no counterpart in this return becomes 0, which `add` treats as no row.
    return it == map.end() ? 0 : it->second;
}

std::string col(const char* prefix, int m) {
    return prefix + text::two_digits(m);
}

std::string table_name(OlderReturn r, const OlderReturnPlace& at) {
    return app::work_table_name(at.workstation, older_return_id(r));
}

// Uncoded rows are created too, because the position of a row is its number. They can hold amounts
// but yield no line in the file.
void create(OlderReturn r, const OlderReturnPlace& at) {
    const store::TableDef def = older_return_table(r, at.workstation);
    at.env.create_work_table(def);
    store::Cursor w = at.env.cursor(def.name);
    store::Transaction tx(at.env);
    std::map<int, const CodedRow*> coded;
    for (const CodedRow& c : coded_rows(r))
        coded.emplace(c.row, &c);
    // Rows are appended in ascending order into the new table so that record number n is row n;
    // another order would send amounts to the wrong rows.
    for (int n = 1; n <= row_count(r); ++n) {
        std::map<std::string, store::Value> values;
        if (const auto it = coded.find(n); it != coded.end()) {
            values.emplace("anem", std::string(it->second->anem));
            for (int m = 1; m <= k_columns; ++m)
                values.emplace(col("kod", m), Decimal(it->second->kod[m - 1]));
        }
        w.append(values);
    }
    tx.commit();
}

void add(OlderReturn r, const OlderReturnPlace& at, const OlderReturnCall& call) {
    // An entrepreneur's pay row belongs to no employer return.
    if (text::trim(call.fogjel1) == "V") return;
    if (call.month < 1 || call.month > 12)
        throw std::out_of_range("a" + std::string(older_return_id(r)) + ": month " +
                                std::to_string(call.month));
    // Both numbers are translated before the table is opened, so a refused number leaves neither
    // row changed.
    const int hs = translated_row(r, call.aphs);
    const int ha = translated_row(r, call.apha);
    if (hs == 0 && ha == 0) return;
    store::Cursor w = at.env.cursor(table_name(r, at));
    const std::string ft = col("ft", call.month);
    store::Transaction tx(at.env);
    if (hs != 0) {
        w.go(hs);
        w.replace(ft, w.num(ft) + call.apft);
    }
    if (ha != 0) {
        w.go(ha);
        w.replace(ft, w.num(ft) + call.apft);
        // The total grows through `apha` alone. An amount given just by `aphs` enters the month
        // but not the sum that `fix_kind` later turns into thousands.
        w.replace("fts", w.num("fts") + call.apft);
    }
    tx.commit();
}

// Works out `efts` for the rows of one tax kind from their forint totals. The forint columns are
// not touched, so the step can be repeated after more amounts have been added.
void fix_kind(OlderReturn r, const OlderReturnPlace& at, const std::string& panem) {
    store::Cursor w = at.env.cursor(table_name(r, at));
    std::vector<std::int64_t> rows;
    std::vector<Decimal> totals;
    for (w.go_top(); !w.eof(); w.skip())
        if (text::trim(w.str("anem")) == panem) {
            rows.push_back(w.recno());
            totals.push_back(w.num("fts"));
        }
    // The totals of the kind go in together rather than row by row, and the results are taken back
    // by position, so `rows` and `totals` must stay in the same order.
    const std::vector<Decimal> efts = core::kind_year_thousands(totals);
    store::Transaction tx(at.env);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        w.go(rows[i]);
        w.replace("efts", efts[i]);
    }
    tx.commit();
}

// Rounds the stored forints and writes the file. "0501" writes one month, "0502" the quarter of
// its period, and "0403" runs over all columns.
void round_and_write(OlderReturn r, const OlderReturnPlace& at, const OlderReturnCall& call) {
    int last = 12;
    int written_from = 1, written_to = k_columns;
    if (r == OlderReturn::R0501) {
        if (call.mig < 1 || call.mig > 12)
            throw std::out_of_range("a0501: month " + std::to_string(call.mig));
        written_from = written_to = call.mig;
    } else if (r == OlderReturn::R0502) {
        // For "201706" this takes "06" and gives 6. A period that is not six characters long gives
        // 0 and is refused below.
        const int m = call.mxig.size() == 6 ? std::stoi(call.mxig.substr(4, 2)) : 0;
        if (m < 1 || m > 12) throw std::out_of_range("a0502: period " + call.mxig);
        last = m;
        // Integer division finds the first month of the quarter: for 6, (6 - 1) / 3 * 3 + 1 is 4,
        // so months 4 to 6 are written.
        written_from = (m - 1) / 3 * 3 + 1;
        written_to = written_from + 2;
    }
    store::Cursor w = at.env.cursor(table_name(r, at));
    const std::string id(older_return_id(r));
    ReturnLines lines(id, "0", {}, id + " betöltés");
    {
        store::Transaction tx(at.env);
        for (w.go_top(); !w.eof(); w.skip()) {
            std::vector<Decimal> ft;
            for (int m = 1; m <= last; ++m)
                ft.push_back(w.num(col("ft", m)));
            // The months are rounded as one series from January, even when a single one is
            // written, because the carry passes between them.
            std::vector<Decimal> eft = core::monthly_thousands(ft);
            // A row of a tax kind books the difference to its fixed total backwards.
            if (!text::trim(w.str("anem")).empty()) core::push_back(eft, w.num("efts"));
            // Stored before the code test, so rows that are left out of the file also get their
            // rounded months.
            for (int m = 1; m <= last; ++m)
                w.replace(col("eft", m), eft[static_cast<std::size_t>(m - 1)]);
            // A row without a code for the written month (0501), or without its first code,
            // is not written.
            const int skip_code = r == OlderReturn::R0501 ? written_from : 1;
            if (w.num(col("kod", skip_code)).is_zero()) continue;
            for (int m = written_from; m <= written_to; ++m) {
                const Decimal e = w.num(col("eft", m));
                const Decimal code = w.num(col("kod", m));
                // Empty cells give no line; the code test also stops columns 13 and 14 of "0403".
                if (e.is_zero() || code.is_zero()) continue;
                lines.field(static_cast<long>(code.to_int()), std::nullopt, e.str(0));
            }
        }
        tx.commit();
    }
    // The file is written after the commit, so if writing fails the rounded values remain in the
    // table.
    write_return_file(lines, at.workdir / (id + ".imp"), id);
}

} // namespace

std::string_view older_return_id(OlderReturn r) {
    switch (r) {
    case OlderReturn::R0501:
        return "0501";
    case OlderReturn::R0502:
        return "0502";
    default:
        return "0403";
    }
}

store::TableDef older_return_table(OlderReturn r, std::string_view workstation) {
    std::vector<store::FieldDef> f = {C("anem", 3)};
    // All code columns come first, then all forint columns. The prefix is compared as a
    // `string_view` because comparing the bare pointers would not compare the text.
    for (const char* prefix : {"kod", "ft"}) {
        for (int m = 1; m <= k_columns; ++m)
            f.push_back(N(col(prefix, m), std::string_view(prefix) == "kod" ? 5 : 10));
    }
    f.push_back(N("fts", 10));
    for (int m = 1; m <= k_columns; ++m)
        f.push_back(N(col("eft", m), 10));
    f.push_back(N("efts", 10));
    store::TableDef def{app::work_table_name(workstation, older_return_id(r)), std::move(f), {}};
    // Needed because `add` and `fix_kind` reach rows by record number.
    def.by_recno = true;
    return def;
}

// A mode letter other than these four does nothing and still returns true.
bool older_return(OlderReturn r, const OlderReturnPlace& at, const OlderReturnCall& call) {
    if (call.aptev == "C")
        create(r, at);
    else if (call.aptev == "W")
        add(r, at, call);
    else if (call.aptev == "X")
        fix_kind(r, at, text::trim(call.panem));
    else if (call.aptev == "S")
        round_and_write(r, at, call);
    return true;
}

bool a0501(const OlderReturnPlace& at, const OlderReturnCall& call) {
    return older_return(OlderReturn::R0501, at, call);
}
bool a0502(const OlderReturnPlace& at, const OlderReturnCall& call) {
    return older_return(OlderReturn::R0502, at, call);
}
bool a0403(const OlderReturnPlace& at, const OlderReturnCall& call) {
    return older_return(OlderReturn::R0403, at, call);
}

// --- the tools -------------------------------------------------------------------------------

std::string OlderReturnTool::form_name(OlderReturn r) {
    return "a" + std::string(older_return_id(r));
}

std::string OlderReturnTool::caption(OlderReturn r) {
    return std::string(older_return_id(r)) + " bevallás import állománya";
}

forms::Form OlderReturnTool::layout() const {
    return forms::Form(form_name(return_), caption(return_));
}

bool OlderReturnTool::start(platform::prompt::Ui& ui) {
    const std::string id(older_return_id(return_));
    auto work = app::okfil(env(), ui, app().workstation, app().workdir, id);
    if (!work.ok) return false;
    // Lets go of the table handle from the check; each step below opens its own cursor.
    work.table.reset();
    const OlderReturnPlace at{env(), app().workstation, app().workdir};
    const std::string ho = evho();
    OlderReturnCall call;
    call.mxig = ho;
    call.mig = ho.size() == 6 ? std::stoi(ho.substr(4, 2)) : 0;
    try {
        // Both kinds must be fixed before mode "S", which adjusts their months to `efts`.
        for (const char* kind : {"124", "125"}) {
            call.aptev = "X";
            call.panem = kind;
            older_return(return_, at, call);
        }
        call.aptev = "S";
        older_return(return_, at, call);
    } catch (const ImportFileError& e) {
        ui.message("HIBA", e.what());
    }
    return false;
}

} // namespace dax::returns
