/*
 * Turns the pay record of one employee and month into the rows of a printed payslip in a work
 * table. A PayslipRun holds the open cursors and the code tables already looked up, so one run can
 * serve many employees; bjegy seeks the employee's records through it, computes the fields that
 * repeat on every row and hands the header, earnings and deduction lines to a Placer. The Placer
 * arranges them in rows, which are then appended one by one. The order of the calls to it decides
 * the printed order. The work table has to be created before a run is opened on it.
 */
#include "payslips/payslip_builder.h"

#include <algorithm>
#include <array>
#include <map>
#include <numeric>
#include <optional>
#include <stdexcept>
#include <vector>

#include "app/workstation.h"
#include "core/helpers.h"
#include "core/number_text.h"
#include "core/text.h"
#include "engine/employer_charges.h"
#include "engine/firm_rules.h"
#include "engine/szocho_by_kind.h"
#include "payslips/monthly_list.h"
#include "platform/store/cursor.h"
#include "schema/widths.h"
#include "setup/tax_rates.h"

namespace dax::payslips {

namespace store = platform::store;
using store::Value;

std::string payslip_table(std::string_view workstation) {
    return app::work_table_name(workstation, "BJ");
}

store::TableDef payslip_table_def(std::string name, PayslipTableKind kind) {
    using store::C;
    using store::L;
    using store::M;
    using store::N;
    // The two kinds differ in the width of ccim, in the places of bj26, bj12, t_ny33tip and mezg,
    // and in bgny33a, which the entry form alone has. Positions therefore cannot be shared between
    // them; the run looks them up by name in the table it is given.
    const bool entry = kind == PayslipTableKind::EntryForm;
    std::vector<store::FieldDef> f = {
        C("azon", 21),        C("fh", 6),      C("gyhely", 6), C("dnev", 32).cut(),
        C("bf1", 27),         N("bf2", 12, 2), C("bf3", 1),    C("jf1", 27),
        N("jf2", 12, 2),      C("jf3", 1),     C("b1", 27),    N("b2", 10),
        C("b3", 1),           C("j1", 27),     N("j2", 10),    C("j3", 1),
        C("lab", 80),         C("fhmegn", 20), C("cnev", 40),  C("ccim", entry ? 40 : 45).cut(),
        C("torzs", 10).cut(), N("bj33", 10),   N("bj33k", 10)};
    if (entry) f.push_back(N("bj26", 12));
    for (const char* n : {"bj11", "bj10"})
        f.push_back(N(n, 10));
    if (!entry) f.push_back(N("bj12", 10));
    f.push_back(N("bj5", 10));
    f.push_back(N("tegj", 10));
    f.push_back(C("cimlet", 60));
    f.push_back(N("utal", 10));
    if (entry) f.push_back(N("bj12", 10));
    for (const char* n :
         {"start15", "start25", "start27", "bj15", "ekho20", "munjar", "bjkork", "kifiz"})
        f.push_back(N(n, 10));
    for (store::FieldDef x : {C("adoig", 11), C("adosz", 11), C("airsz", 4), C("avaros", 25).cut(),
                              C("autca", 25).cut(), N("t_ny33al", 10)})
        f.push_back(std::move(x));
    if (entry) f.push_back(N("bgny33a", 12));
    f.push_back(N("tb3alap", 10));
    f.push_back(N("tbalap", 10));
    if (!entry) f.push_back(N("bj26", 12));
    f.push_back(C("bank", 26));
    if (!entry) f.push_back(N("t_ny33tip", 10));
    for (const char* n : {"csjalap", "nemfiz4", "nemfiz3", "nemfiz10", "maxkedv"})
        f.push_back(N(n, 10));
    if (entry) f.push_back(N("t_ny33tip", 10));
    for (const char* n : {"t_ny33al1", "rehab", "kozfog", "reszmun", "k_hid", "megvalt"})
        f.push_back(N(n, 10));
    if (!entry) f.push_back(N("mezg", 10));
    for (const char* n : {"k_zetl", "u_p180", "u_pegy", "u_oreg", "u_tart", "u_gyes"})
        f.push_back(N(n, 10));
    if (entry) f.push_back(N("mezg", 10));
    for (const char* n : {"u_szab", "u_kuta", "u_dokt", "alap12"})
        f.push_back(N(n, 10));
    for (store::FieldDef x :
         {C("mpnev", 40), C("gyhmegn", 20), C("ordx", 8), C("nevind", 30).cut(), C("mgj", 60),
          M("malap"), M("dalap"), M("mj"), M("eho"), N("szeves", 10), N("szkivett", 10),
          N("szkivo", 10, 2), N("beteves", 10), N("betkiv", 10), C("bjsz1", 50), C("bjsz2", 50),
          C("bjsz3", 50), L("bjtilt1"), M("akiva")})
        f.push_back(std::move(x));
    // The index called dnev sorts by nevind, not by the printed name. The fh index ends in azon,
    // so that two employees of one place with the same nevind keep their rows apart instead of
    // mixing them.
    return {std::move(name),
            std::move(f),
            {{"azon", "azon"},
             {"dnev", "nevind"},
             {"fh", "fh+nevind+azon"},
             {"gyhely", "gyhely+nevind"}}};
}

void create_payslip_table(store::Database& db, const std::string& name, PayslipTableKind kind) {
    db.create_work_table(payslip_table_def(name, kind));
}

// The cursor must stand on the firm's row. The three middle parts are trimmed, irsz and hazsz go
// in as stored, and the separating blanks are written whether or not a part is empty.
std::string payslip_firm_address(const store::Cursor& ceg) {
    return ceg.str("irsz") + " " + text::trim(ceg.str("varos")) + " " +
           text::trim(ceg.str("utca")) + " " + text::trim(ceg.str("ktjell")) + " " +
           ceg.str("hazsz");
}

// Joins the street parts of the employee's master row; the cursor must stand on that row, so bjegy
// calls this after testing for eof.
std::string payslip_street(const store::Cursor& f) {
    return core::ut_ca({f.str("autca"), f.str("kozter"), f.str("hazszam"), f.str("epulet"),
                        f.str("emelet"), f.str("ajto")});
}

// Rounds to whole units and right-aligns in eleven columns, so amounts line up under captions of
// equal length. A text of six characters gets five blanks in front.
std::string memo_amount(Decimal amount) {
    const std::string grouped = core::number_text(amount, 0);
    // A memo has no columns to keep: an amount wider than the picture pushes its line on
    // rather than losing its first digits or its sign.
    return text::width(grouped) < 11 ? text::pad_left(grouped, 11) : grouped;
}

namespace {

// The rates are taken from setup::rates and change there. The percentages in the memo captions
// further down, such as 22 % or 9.44 %, are fixed text and do not follow them.
const Decimal k_eho_payer = setup::rates::k_eho_payer;
const Decimal k_eho_individual = setup::rates::k_eho_individual;
const Decimal k_eho944 = setup::rates::k_eho_leaving;
const Decimal k_ekho20 = setup::rates::k_ekho_payer;
const Decimal k_maxkedv = setup::rates::k_szja;

// Raises the first character and leaves the rest as it is; an empty text comes back unchanged,
// before a first character is asked for.
std::string upper_first(const std::string& s) {
    if (s.empty()) return s;
    const std::string first = text::substr(s, 0, 1);
    return text::upper(first) + text::substr(s, 1);
}

// A line of the payslip: kind '1' a header item, '6' an earnings, '7' a deduction line.
struct Line {
    // The kind decides which half of a row the line may take, and total puts a "*" beside the
    // amount in b3 or j3. Header lines have no such mark, so total has no effect on kind '1'.
    char kind;
    std::string caption;
    Decimal amount;
    bool total = false;
};

// The rows of one employee as they are placed; the fields every row carries are written when
// the rows reach the table.
struct Row {
    // An empty caption means that the place is free, so a line with an amount needs a caption that
    // is not empty. A row holds either header items (bf1, jf1) or an earning and a deduction (b1,
    // j1), not a mixture of the two.
    std::string bf1, jf1, b1, j1;
    Decimal bf2, jf2, b2, j2;
    bool first_mark = false, b_total = false, j_total = false;
    Decimal utal;
};

// The fields every row of an employee carries, set once for all the employee's rows.
constexpr std::string_view k_common_fields[] = {
    "azon",      "fh",      "gyhely", "dnev",     "fhmegn",  "cnev",     "ccim",      "torzs",
    "bj33",      "bj33k",   "bj11",   "bj10",     "bj12",    "bj5",      "cimlet",    "start15",
    "start25",   "start27", "ekho20", "bjkork",   "kifiz",   "adoig",    "adosz",     "airsz",
    "avaros",    "autca",   "nevind", "t_ny33al", "tb3alap", "tbalap",   "t_ny33tip", "csjalap",
    "t_ny33al1", "alap12",  "bank",   "nemfiz4",  "nemfiz3", "nemfiz10", "maxkedv",   "rehab",
    "kozfog",    "reszmun", "k_hid",  "megvalt",  "mezg",    "k_zetl",   "u_p180",    "u_pegy",
    "u_oreg",    "u_tart",  "u_gyes", "u_szab",   "u_kuta",  "u_dokt",   "mpnev",     "gyhmegn",
    "ordx",      "malap",   "dalap",  "mj",       "eho",     "szeves",   "szkivett",  "szkivo",
    "beteves",   "betkiv",  "bjsz1",  "bjsz2",    "bjsz3",   "bjtilt1",  "akiva"};
// A table field that is in neither this list nor k_line_fields keeps the value of the blank row,
// as tegj and bj15 do. A new field that should be filled for the whole employee has to be added to
// the list first.
constexpr std::size_t k_common_count = std::size(k_common_fields);

// Runs at compile time, so a misspelt field name reaches the throw and stops the build instead of
// failing while payslips are made.
consteval std::size_t common_slot(std::string_view field) {
    for (std::size_t i = 0; i < k_common_count; ++i)
        if (k_common_fields[i] == field) return i;
    throw std::logic_error("not a field every payslip row carries");
}

// The employee's values of those fields; a field left empty keeps its blank.
using CommonValues = std::array<std::optional<Value>, k_common_count>;

// One of those fields with the name of the field it is taken from.
struct CommonFrom {
    std::size_t slot;
    const char* field;
};

// For fields that have the same name in the payslip and in the table they come from; the slot and
// the source name then cannot drift apart.
consteval CommonFrom from(const char* field) {
    return {common_slot(field), field};
}

// The fields each row of the payslip fills for itself.
constexpr std::string_view k_line_fields[] = {"utal", "bf1", "bf2", "bf3", "jf1", "jf2",
                                              "b1",   "b2",  "b3",  "j1",  "j2",  "j3"};

// Fills rows from the top, each line taking the first place that suits its kind. The caller places
// header items first, then earnings, then deductions, and this keeps the header rows above the
// others.
class Placer {
public:
    // Keeps a reference to the caller's variable, not a copy, so that variable must outlive the
    // Placer. Each row takes the value it has when the row is appended; a later change reaches the
    // rows appended after it and leaves the earlier ones alone.
    explicit Placer(const Decimal& utal) : utal_(utal) {}

    // `bjegyx`
    void place(const Line& l) {
        // Zero amounts make no line, which lets the caller pass every field of the pay record
        // without testing it.
        if (l.amount.is_zero()) return;
        // 27 is the width of bf1, jf1, b1 and j1 in the table; longer captions lose their end
        // here.
        const std::string caption = text::left(l.caption, 27);
        if (l.kind == '1') {
            // Header items run from left to right and then down: of three items the first goes
            // into bf1 and the second into jf1 of one row, the third into bf1 of the next. Rows
            // that already hold an earning or a deduction are passed over.
            for (Row& r : rows_) {
                if (!r.b1.empty() || !r.j1.empty()) continue;
                if (r.bf1.empty()) {
                    r.bf1 = caption;
                    r.bf2 = l.amount;
                    return;
                }
                if (r.jf1.empty()) {
                    r.jf1 = caption;
                    r.jf2 = l.amount;
                    return;
                }
            }
            Row& r = append();
            r.bf1 = caption;
            r.bf2 = l.amount;
            return;
        }
        const bool earning = l.kind == '6';
        Row* target = nullptr;
        // Earnings and deductions each fill their own column from the top and so come to share
        // rows. Five earnings followed by seven deductions take seven rows: five with both sides
        // filled and two with a deduction alone.
        for (Row& r : rows_)
            if ((earning ? r.b1 : r.j1).empty() && r.bf1.empty() && r.jf1.empty()) {
                target = &r;
                break;
            }
        if (!target) target = &append();
        if (earning) {
            target->b1 = caption;
            // b2 and j2 have no decimals in the table, so these amounts are rounded here, while
            // the header amounts keep theirs for the two decimals of bf2 and jf2.
            target->b2 = l.amount.round(0);
            target->b_total = l.total;
            // The employee's first earnings row gets the mark that is later written to bf3;
            // marked_ keeps the following ones from getting it.
            if (!marked_) {
                target->first_mark = true;
                marked_ = true;
            }
        } else {
            target->j1 = caption;
            target->j2 = l.amount.round(0);
            target->j_total = l.total;
        }
    }
    // `bjegyu`
    Row& append() {
        // The reference returned is good until the next append, since growing the vector may move
        // its rows.
        rows_.push_back(Row{});
        rows_.back().utal = utal_;
        return rows_.back();
    }
    std::vector<Row>& rows() { return rows_; }

private:
    const Decimal& utal_;
    std::vector<Row> rows_;
    bool marked_ = false;
};

// One used pay item slot of the pay record. The matrix cache below stores the same type but fills
// in nothing except the flags of the last line.
struct SlotItem {
    std::string kod; // three characters, right-aligned
    Decimal amount;
    std::string megn, me;
    bool has_name = false, jegyzekre = false;
    bool bberplus = false, oszjarplus = false, amaoment = false, evas = false, ktgbol = false;
};

// The code tables a payslip looks its slots up in, each code read once per run.
class SlotCodes {
public:
    // Only berkod gets an order, because it is searched by code; matrix is reached by record
    // number.
    explicit SlotCodes(store::Database& db) : bk_(db.cursor("berkod")), mx_(db.cursor("matrix")) {
        bk_.set_order("kod");
        bk_.read_fields({"megn", "me", "jegyzekre"});
        mx_.read_fields({"bberplus", "oszjarplus", "amaoment", "evas", "ktgbol"});
    }
    struct Code {
        bool found = false;
        std::string megn, me; // me as stored
        bool jegyzekre = false;
    };
    // berkod's row of the code, as seek_exact finds it.
    const Code& code(const std::string& kod) {
        // A code that is not in berkod is kept too, with found false, so it is not searched again.
        // The reference returned stays valid when more codes are added, as a std::map does not
        // move its elements.
        auto it = codes_.find(kod);
        if (it != codes_.end()) return it->second;
        Code c;
        if (bk_.seek_exact(kod)) {
            c.found = true;
            c.megn = bk_.str("megn");
            c.me = bk_.str("me");
            c.jegyzekre = bk_.logical("jegyzekre");
        }
        return codes_.emplace(kod, std::move(c)).first->second;
    }
    // The matrix row of the pay item (numbered by its code), nullptr when there is none.
    const SlotItem* matrix(std::int64_t code) {
        auto it = matrix_.find(code);
        if (it == matrix_.end()) {
            SlotItem m;
            // The code itself is the record number, and a number with no record shows as eof. That
            // answer is stored as well, as the false half of the pair, and later calls return
            // nullptr without reading the table.
            mx_.go(code);
            const bool found = !mx_.eof();
            if (found) {
                m.bberplus = mx_.logical("bberplus");
                m.oszjarplus = mx_.logical("oszjarplus");
                m.amaoment = mx_.logical("amaoment");
                m.evas = mx_.logical("evas");
                m.ktgbol = mx_.logical("ktgbol");
            }
            it = matrix_.emplace(code, std::make_pair(found, m)).first;
        }
        return it->second.first ? &it->second.second : nullptr;
    }

private:
    store::Cursor bk_, mx_;
    std::map<std::string, Code> codes_;
    std::map<std::int64_t, std::pair<bool, SlotItem>> matrix_;
};

std::vector<SlotItem> slot_items(SlotCodes& codes, const store::Cursor& ber) {
    static const std::vector<std::string> k_codes = [] {
        std::vector<std::string> v;
        for (int s = 0; s <= 13; ++s)
            v.push_back("bkod" + std::to_string(s));
        return v;
    }();
    static const std::vector<std::string> k_amounts = [] {
        std::vector<std::string> v;
        for (int s = 0; s <= 13; ++s)
            v.push_back("berft" + std::to_string(s));
        return v;
    }();
    // The items come out in slot order. A code that stands in two slots gives two items, each with
    // its own amount, because nothing is merged here.
    std::vector<SlotItem> out;
    for (std::size_t s = 0; s < k_codes.size(); ++s) {
        const Decimal code = ber.num(k_codes[s]);
        if (code.is_zero()) continue;
        SlotItem it;
        // This copies a whole SlotItem and must come first: done later, it would blank the code,
        // amount and name set below. Without a matrix row the flags stay false, and the item gets
        // no earnings line.
        if (const SlotItem* m = codes.matrix(code.to_int())) it = *m;
        it.kod = text::pad_left(code.str(0), schema::k_berkod_width);
        it.amount = ber.num(k_amounts[s]);
        const SlotCodes::Code& c = codes.code(it.kod);
        if (c.found) {
            it.has_name = true;
            it.megn = c.megn;
            // Trimmed here so that the comparison of me with "U" in bjegy does not depend on
            // padding.
            it.me = text::trim(c.me);
            it.jegyzekre = c.jegyzekre;
        }
        out.push_back(std::move(it));
    }
    return out;
}

std::string banknote_text(store::Cursor& c, const std::string& azon21) {
    c.seek(azon21);
    // The key is compared again after the seek, so a record of another employee or month gives an
    // empty text and not foreign counts.
    if (c.eof() || c.str("azon") != azon21) return "";
    std::string out;
    for (const store::FieldDef& f : c.def().fields) {
        // The fields to print are found by their name: numeric, beginning with C, and not
        // beginning with CAZON. What follows the C is the label, so a field C500 holding 2 would
        // give "500/2;". Zero counts are left out.
        const std::string u = text::upper(f.name);
        if (u.empty() || u[0] != 'C' || text::starts_with(u, "CAZON")) continue;
        if (f.type != store::FieldType::Numeric) continue;
        const Decimal n = c.num(f.name);
        if (n.is_zero()) continue;
        out += f.name.substr(1) + "/" + n.str(0) + ";";
    }
    // 60 is the width of the cimlet field.
    return text::left(out, 60);
}

// What the leave counters read, opened once per run.
struct LeaveReaders {
    // The fotorzs cursor here serves the stand-alone leave_counters; bjegy passes its own cursor
    // of the master instead.
    explicit LeaveReaders(store::Database& db)
        : szabi(db.cursor("szabi")), fotorzs(db.cursor("fotorzs")), tvok(db.cursor("tvok")),
          tavol(db.cursor("tavol")) {
        szabi.set_order("azon");
        szabi.read_fields({"alapszab", "szkorr", "csszab", "csszab1", "gyszab", "beszab", "muszab",
                           "egszab", "koszab", "atszab", "taszab", "poszab"});
        fotorzs.set_order("azon");
        fotorzs.read_fields({"kilepdat", "nydijd"});
        tvok.set_order("kod");
        tvok.read_fields({"szabi"});
        tavol.set_order("azon");
        tavol.read_fields({"azon", "tol", "ig", "kod", "nap", "ora"});
    }
    // Whether the absence code counts as leave (seek_exact's answer, asked once per code).
    bool counts(const std::string& kod) {
        // A code missing from tvok is stored as false, so absences with an unknown code do not
        // count as leave.
        auto it = leave_codes.find(kod);
        if (it == leave_codes.end())
            it = leave_codes.emplace(kod, tvok.seek_exact(kod) && tvok.logical("szabi")).first;
        return it->second;
    }
    store::Cursor szabi, fotorzs, tvok, tavol;
    std::map<std::string, bool> leave_codes;
};

// `master`: a cursor of fotorzs on the employee's row (at eof() when there is none).
LeaveCounters leave_counters(LeaveReaders& r, std::string_view azon, std::string_view evho,
                             const Date& today, bool leaving_day_counts,
                             const store::Cursor& master) {
    LeaveCounters out;
    const std::string key = text::pad_right(azon, schema::k_azon_width);
    store::Cursor& s = r.szabi;
    // The leave record is found by employee and year: "201703" asks for "2017". When there is none
    // the entitlement stays zero. Note the signs in the sum: csszab and csszab1 are taken off, the
    // other ten parts are added.
    s.seek(key + text::left(evho, 4));
    if (!s.eof() && text::starts_with(s.key(), key + text::left(evho, 4)))
        out.entitlement = s.num("alapszab") + s.num("szkorr") - s.num("csszab") - s.num("csszab1") +
                          s.num("gyszab") + s.num("beszab") + s.num("muszab") + s.num("egszab") +
                          s.num("koszab") + s.num("atszab") + s.num("taszab") + s.num("poszab");
    // Without a master row both dates stay empty, and the two tests that use them below are then
    // skipped.
    const Date kilep = master.eof() ? Date() : master.date("kilepdat");
    const Date nydijd = master.eof() ? Date() : master.date("nydijd");
    // The month to print, 3 for "201703". The last two characters of evho must be digits, or stoi
    // throws.
    const int printed = std::stoi(std::string(text::right(evho, 2)));
    store::Cursor& t = r.tavol;
    for (t.seek(key); !t.eof() && text::starts_with(t.str("azon"), key); t.skip()) {
        // Decides by the dates whether an absence counts, and then takes it whole. With today in
        // 2017 and March printed, one from 2 April 2017 is left out, one from 27 December 2016 to
        // 3 January 2017 counts with all its days, and one that ended in 2016 is left out. An
        // empty ig counts as not yet ended.
        const Date tol = t.date("tol"), ig = t.date("ig");
        if (tol.year() > today.year()) continue;
        if (tol.year() == today.year() && tol.month() > printed) continue;
        if (!ig.empty() && ig.year() < today.year()) continue;
        // An absence that begins after the leaving date is dropped; one that begins on that very
        // day stays if the caller asks for it, as bjegy does.
        if (!kilep.empty() && (tol > kilep || (!leaving_day_counts && tol == kilep))) continue;
        if (!nydijd.empty() && tol < nydijd) continue;
        if (!r.counts(t.str("kod"))) continue;
        out.days += t.num("nap");
        out.hours += t.num("ora");
    }
    return out;
}

// What the sick-leave counters read, opened once per run.
struct SickReaders {
    // Both tables are read in azon order, because the counters walk all the records of an employee
    // from the first key on.
    explicit SickReaders(store::Database& db) : havi(db.cursor("havi")), ber(db.cursor("ber")) {
        havi.set_order("azon");
        havi.read_fields({"azon", "torthavi", "betszab"});
        ber.set_order("azon");
        ber.read_fields({"azon", "betszab"});
    }
    store::Cursor havi, ber;
};

// Starts from 15 days, less those in havi records whose torthavi is filled. For somebody who
// entered this year the 15 days are first scaled to the rest of the year, and the smaller figure
// is allowed. Entry on 1 July leaves 184 days, 15 * 184 / 365 = 7.56, rounded to 8; with 3 earlier
// days the rest is 12 and 8 is allowed, with 10 earlier days the rest is 5 and 5 is allowed.
SickLeaveCounters sick_leave_counters(SickReaders& r, std::string_view azon, const Date& entry,
                                      const Date& today) {
    const std::string key = text::pad_right(azon, schema::k_azon_width);
    Decimal previous;
    store::Cursor& h = r.havi;
    for (h.seek(key); !h.eof() && text::starts_with(h.str("azon"), key); h.skip())
        if (!text::is_blank(h.str("torthavi"))) previous += h.num("betszab");
    SickLeaveCounters out;
    const Decimal rest = Decimal(15) - previous;
    if (!entry.empty() && entry.year() == today.year()) {
        // The added 1 counts the day of entry itself, so entry on 31 December gives one day.
        const long days = Date(today.year(), 12, 31) - entry + 1;
        Decimal p = (Decimal(15) * Decimal(static_cast<int>(days)) / Decimal(365)).round(0);
        if (p < Decimal(0)) p = Decimal(0);
        out.allowed = p < rest ? p : rest;
    } else {
        out.allowed = rest;
    }
    // More days from earlier employers than the year allows leave nothing, never a debt.
    if (out.allowed < Decimal(0)) out.allowed = Decimal(0);
    store::Cursor& b = r.ber;
    for (b.seek(key); !b.eof() && text::starts_with(b.str("azon"), key); b.skip())
        out.taken += b.num("betszab");
    return out;
}

// Builds one line per amount, each ended by a carriage return and line feed. An amount that rounds
// to zero leaves out its whole line, caption included, so an employee without such items gets an
// empty memo.
std::string memo(std::initializer_list<std::pair<const char*, Decimal>> lines) {
    std::string out;
    for (const auto& [caption, amount] : lines)
        if (!amount.round(0).is_zero()) out += std::string(caption) + memo_amount(amount) + "\r\n";
    return out;
}

} // namespace

LeaveCounters leave_counters(store::Database& db, std::string_view azon, std::string_view evho,
                             const Date& today, bool leaving_day_counts) {
    // Opens its own cursors for a single question and finds the master row itself; a run that
    // makes many payslips reuses its open readers instead.
    LeaveReaders r(db);
    r.fotorzs.seek(text::pad_right(azon, schema::k_azon_width));
    return leave_counters(r, azon, evho, today, leaving_day_counts, r.fotorzs);
}

SickLeaveCounters sick_leave_counters(store::Database& db, std::string_view azon, const Date& entry,
                                      const Date& today) {
    // Like the leave counters above, opens readers for this one call; the caller supplies the
    // entry date, and an empty one means no scaling.
    SickReaders r(db);
    return sick_leave_counters(r, azon, entry, today);
}

// The firm's fields a payslip prints or asks, read once per firm.
struct PayslipFirm {
    // With found false the other members keep their defaults, so an unknown firm has blank texts
    // and every switch off.
    bool found = false, kiva = false, bjszabi = false, bjbetsz = false, bjtilt1 = false;
    std::string adoig, nev, address, torzs;
};

// Everything a run shares between employees: one cursor per table, the caches and the positions in
// the work table. Each payslip moves the cursors, so none of them can be expected to stand where
// an earlier call left it.
struct PayslipRun::Readers {
    Readers(store::Database& db, std::string table)
        : db(db), table(std::move(table)), ber(db.cursor("ber")), ceg(db.cursor("ceg")),
          havi(db.cursor("havi")), mp(db.cursor("mp")), fot(db.cursor("fotorzs")),
          tstb(db.cursor("tstb")), atl(db.cursor("atlag")), tk(db.cursor("tkieg")),
          levonas(db.cursor("levonas")), cimlet(db.cursor("cimlet")), potlek(db.cursor("potlek")),
          work(db.cursor(this->table)), slots(db), leave(db), sick(db), blank(work) {
        ber.set_order("azon");
        ceg.set_order("cazon");
        havi.set_order("azon");
        havi.read_fields({"azon", "torthavi", "mpaz", "jut95", "nemfiz4", "nemfiz3", "nemfiz10",
                          "rokked", "cskedv", "onkedn", "onkede", "dktg"});
        mp.set_order("mpaz");
        fot.set_order("azon");
        tstb.set_order("azon");
        tstb.read_fields({"azon", "bjsz1", "bjsz2", "bjsz3"});
        atl.set_order("azon");
        atl.read_fields({"azon", "negyatl"});
        tk.set_order("azon");
        levonas.set_order("azon");
        cimlet.set_order("azon");
        potlek.set_order("azon");
        potlek.read_fields({"azon", "kod", "megn", "ft", "ora"});
        store::Cursor kk = db.cursor("kkonst");
        // One record of kkonst supplies the constants for the whole run; k19 and k20 are also kept
        // apart because bjegy multiplies with them directly.
        kk.go_top();
        k19 = kk.num("k19");
        k20 = kk.num("k20");
        kkonst = engine::RecordValues::read(kk);
        store::Cursor lk = db.cursor("levkod");
        lk.set_order("kod");
        lk.read_fields({"kod", "megn"});
        // Read in kod order and kept so, because bjegy prints the deduction lines in the order of
        // this list.
        for (lk.go_top(); !lk.eof(); lk.skip())
            deduction_codes.emplace_back(lk.str("kod"), lk.str("megn"));
        std::array<std::size_t, k_common_count> by_name;
        // Numbers the slots from 0 up and then sorts those numbers by field name; k_common_fields
        // itself keeps its order, which common_slot relies on.
        std::iota(by_name.begin(), by_name.end(), std::size_t{0});
        std::sort(by_name.begin(), by_name.end(), [](std::size_t a, std::size_t b) {
            return k_common_fields[a] < k_common_fields[b];
        });
        for (const std::size_t slot : by_name)
            if (blank.has(k_common_fields[slot]))
                common_at.emplace_back(slot, blank.position(k_common_fields[slot]));
        for (std::size_t i = 0; i < std::size(k_line_fields); ++i)
            line_at[i] = blank.has(k_line_fields[i]) ? blank.position(k_line_fields[i]) : -1;
    }

    const PayslipFirm& firm(const std::string& cazon) {
        // Firms that are not found are stored as well. The reference returned stays good for the
        // whole run, since the map only grows.
        auto it = firms.find(cazon);
        if (it != firms.end()) return it->second;
        PayslipFirm f;
        ceg.seek(cazon);
        if (!ceg.eof()) {
            f.found = true;
            f.kiva = ceg.logical("kiva");
            f.bjszabi = ceg.logical("bjszabi");
            f.bjbetsz = ceg.logical("bjbetsz");
            f.bjtilt1 = ceg.logical("bjtilt1");
            f.adoig = ceg.str("adoig");
            f.nev = ceg.str("nev");
            f.address = payslip_firm_address(ceg);
            f.torzs = ceg.str("torzs");
        }
        return firms.emplace(cazon, std::move(f)).first->second;
    }
    // firm_code_name, each code asked once.
    const std::string& code_name(const char* table, const std::string& cazon,
                                 const std::string& code) {
        // The table name is part of the key, because a collection place and a paying place of one
        // firm may have the same code.
        const std::string key = std::string(table) + "|" + cazon + code;
        auto it = code_names.find(key);
        if (it == code_names.end())
            it = code_names.emplace(key, firm_code_name(db, table, cazon, code)).first;
        return it->second;
    }
    const std::string& fund_name(const std::string& mpaz) {
        // A fund that is not in mp gives an empty name, which is stored like any other.
        auto it = fund_names.find(mpaz);
        if (it == fund_names.end())
            it =
                fund_names.emplace(mpaz, mp.seek_exact(mpaz) ? mp.str("nev") : std::string()).first;
        return it->second;
    }
    // The deduction code's description as seek_exact finds it in `levkod`.
    const std::string* deduction_code(const std::string& code) const {
        // Trailing blanks are ignored on both sides. The pointer leads into deduction_codes, which
        // is filled in the constructor and not changed afterwards.
        const std::string want = text::trim_right(code);
        for (const auto& [kod, megn] : deduction_codes)
            if (text::trim_right(kod) == want) return &megn;
        return nullptr;
    }

    // The order of these members matters, since they are initialised in it: the parameter table is
    // moved into the member first, work is then opened with this->table, and blank is made from
    // work. Moving one of them up would use something not yet set or already moved from.
    store::Database& db;
    std::string table;
    store::Cursor ber, ceg, havi, mp, fot, tstb, atl, tk, levonas, cimlet, potlek, work;
    SlotCodes slots;
    LeaveReaders leave;
    SickReaders sick;
    store::NewRow blank; // a blank row of the payslip table
    // The common fields the table has with their positions, in the order of their names (the
    // order in which a value that does not fit is reported), and the lines' own fields (-1 for
    // one the table lacks).
    std::vector<std::pair<std::size_t, int>> common_at;
    std::array<int, std::size(k_line_fields)> line_at{};
    Decimal k19, k20;
    engine::RecordValues kkonst;
    std::vector<std::pair<std::string, std::string>> deduction_codes; // kod, megn in kod order
    std::map<std::string, PayslipFirm> firms;
    std::map<std::string, std::string> code_names, fund_names;
};

// Codes, firms and names are remembered for the life of the run. A change to those tables after
// their first use is not seen until a new run is opened.
PayslipRun::PayslipRun(store::Database& db, std::string table)
    : readers_(std::make_unique<Readers>(db, std::move(table))) {}

// Defined here because unique_ptr needs the complete type Readers to destroy it, and that type is
// known in this file alone.
PayslipRun::~PayslipRun() = default;

// For a single payslip. Every call opens all the cursors and reads the code tables anew, so a loop
// over employees should keep one PayslipRun and call the other overload.
int bjegy(store::Database& db, const std::string& table, const PayslipMonth& m) {
    PayslipRun run(db, table);
    return bjegy(run, m);
}

// Returns the number of rows appended, or 0 without writing when the employee has no pay record
// for the month. It opens no transaction and deletes nothing: a second call for the same employee
// and month appends the rows once more.
int bjegy(PayslipRun& run, const PayslipMonth& m) {
    PayslipRun::Readers& r = *run.readers_;
    store::Database& db = r.db;
    const std::string azon = text::pad_right(m.azon, schema::k_azon_width);
    // The employee code padded to its full width and then the month, which is how the monthly
    // tables are searched. Without the padding a short code would run into the month and miss.
    const std::string azon21 = azon + m.evho;
    store::Cursor& ber = r.ber;
    ber.seek(azon21);
    if (!ber.found() || ber.eof() || ber.str("azon") != azon21) return 0;
    const std::string cazon = text::left(azon21, schema::k_cazon_width);

    const PayslipFirm& ceg = r.firm(cazon);
    const bool kiva = ceg.found && ceg.kiva;
    const std::string adoig = ceg.found ? text::trim(ceg.adoig) : std::string();
    const bool short_header = engine::short_payslip_header_firm(adoig);
    store::Cursor& havi = r.havi;
    // The added blank aims at the record whose torthavi is blank. The seek may still land on a
    // neighbour, so has_havi tests key and torthavi again before a field is used.
    havi.seek(azon21 + " ");
    const bool has_havi =
        !havi.eof() && havi.str("azon") == azon21 && text::is_blank(havi.str("torthavi"));
    // Without a havi record each field reads as zero, and zero lines drop out in the Placer and in
    // memo, so the code below needs no branches for it.
    auto hv = [&](const char* f) { return has_havi ? havi.num(f) : Decimal(); };
    std::string mpnev;
    if (has_havi && !text::is_blank(havi.str("mpaz"))) mpnev = r.fund_name(havi.str("mpaz"));
    store::Cursor& fot = r.fot;
    fot.seek(azon);
    store::Cursor& tstb = r.tstb;
    tstb.seek(azon);
    const bool has_tstb = !tstb.eof() && tstb.str("azon") == azon;
    store::Cursor& atl = r.atl;
    // A miss leaves the average at zero, and its header line is then not printed.
    atl.seek(azon);
    const Decimal negyatl =
        !atl.eof() && text::starts_with(atl.str("azon"), azon) ? atl.num("negyatl") : Decimal();
    store::Cursor& tk = r.tk;
    tk.seek(azon21);
    const bool has_tk = !tk.eof() && tk.str("azon") == azon21;
    auto tkv = [&](const char* f) { return has_tk ? tk.num(f) : Decimal(); };
    std::string bank;
    if (r.levonas.seek_exact(azon21 + "991")) bank = r.levonas.str("levbank");
    const std::string gyhmegn = r.code_name("gyhely", cazon, ber.str("gyhely"));
    const std::string fhmegn = r.code_name("fizhkod", cazon, ber.str("fh"));
    const std::string cimlet = banknote_text(r.cimlet, azon21);
    const Decimal k19 = r.k19, k20 = r.k20;

    // Leave and sick-leave counters, unless the master's insurance relation is a member's.
    LeaveCounters leave;
    SickLeaveCounters sick;
    const std::string alkmin_master = fot.eof() ? std::string() : fot.str("alkmin");
    if (!(alkmin_master > "20" && alkmin_master < "42")) {
        // Two different codes are asked: the master's alkmin decides above, the month's own alkmin
        // here, both compared as text. When a test fails the counters stay at zero and are written
        // as such.
        const bool employee_month = ber.str("alkmin") < "21";
        if (ceg.found && ceg.bjszabi && employee_month)
            leave = leave_counters(r.leave, azon, m.evho, m.today, true, fot);
        if (ceg.found && ceg.bjbetsz && employee_month)
            sick =
                sick_leave_counters(r.sick, azon, fot.eof() ? Date() : fot.date("belep"), m.today);
    }

    // The social contribution tax by kind, as every reader of the month takes it, from the
    // rows read above.
    const engine::RecordValues ber_row = engine::RecordValues::read(ber);
    const engine::RecordValues fot_row = engine::RecordValues::read(fot);
    // The plain seek may have left tk on a record that belongs to somebody else. The exact search
    // is repeated before the values are read, so that the tax calculation gets what an exact
    // search gives.
    if (!has_tk) tk.seek_exact(azon21);
    const engine::RecordValues tk_row = engine::RecordValues::read(tk);
    const engine::SzochoRecord szocho =
        engine::SzochoRecord::read(ber_row, fot_row, tk_row, r.kkonst);
    // One tax kind of the month by its code; all the calls share the szocho record read above.
    auto kind = [&](const char* code) { return engine::kedv12(code, szocho); };
    const Decimal tbalap = ber.num("tbalap");
    // Stays zero when beskat is blank. Otherwise the base is tbalap for a kiva firm and ny33alap
    // for others, and k20 is a percentage: at 10 a base of 200000 would give 20000.
    Decimal bjkork;
    if (!text::is_blank(ber.str("beskat")))
        bjkork = ((kiva ? tbalap : ber.num("ny33alap")) * k20 / Decimal(100)).round(0);

    CommonValues common;
    common[common_slot("azon")] = azon21;
    common[common_slot("fh")] = ber.str("fh");
    common[common_slot("gyhely")] = ber.str("gyhely");
    common[common_slot("dnev")] = fot.eof() ? std::string() : person_name(fot);
    common[common_slot("fhmegn")] = fhmegn;
    common[common_slot("cnev")] = ceg.nev;
    common[common_slot("ccim")] = ceg.address;
    common[common_slot("torzs")] = ceg.torzs;
    const Decimal bj33 = kind("FADO");
    // k19 is a plain factor here, not a percentage as k20 is above: at 0.2 a base of 100000 would
    // give 20000.
    const Decimal bj33k = (ber.num("t_ny33al") * k19).round(0);
    // The three bases are added before the multiplication, so there is one rounding and not three.
    const Decimal bj11 = ((ber.num("eg11alap") + ber.num("eho27a") + hv("jut95")) * k19).round(0);
    const Decimal bj10 = (ber.num("eho10a") * k_eho_payer).round(0);
    const Decimal bj12 = (ber.num("eho27b") * k_eho944).round(0);
    // The absences are read from the database only if the month's alkmin calls for them; otherwise
    // an empty list is passed and the query is spared.
    const Decimal bj5 = engine::koppny(ber_row, fot_row, tk_row,
                                       engine::koppny_applies(text::trim(ber.str("alkmin")))
                                           ? engine::insured_absences(db, azon21)
                                           : std::vector<engine::InsuredAbsence>{});
    // An ekhotip of 0 or 1 gives zero, and so does a missing tkieg record.
    const Decimal ekho20 =
        tkv("ekhotip") > Decimal(1) ? (ber.num("ekhoalap") * k_ekho20).round(0) : Decimal();
    common[common_slot("bj33")] = bj33;
    common[common_slot("bj33k")] = bj33k;
    common[common_slot("bj11")] = bj11;
    common[common_slot("bj10")] = bj10;
    common[common_slot("bj12")] = bj12;
    common[common_slot("bj5")] = bj5;
    common[common_slot("cimlet")] = cimlet;
    const Decimal start15 = kind("ST17"), start25 = kind("ST07"), start27 = kind("ST27");
    common[common_slot("start15")] = start15;
    common[common_slot("start25")] = start25;
    common[common_slot("start27")] = start27;
    common[common_slot("ekho20")] = ekho20;
    common[common_slot("bjkork")] = bjkork;
    common[common_slot("kifiz")] = ber.num("kifiz");
    common[common_slot("adoig")] = ceg.adoig;
    // Without a master row these slots stay unset, and the row keeps its blanks for them.
    if (!fot.eof()) {
        common[common_slot("adosz")] = fot.str("adosz");
        common[common_slot("airsz")] = fot.str("airsz");
        common[common_slot("avaros")] = fot.str("avaros");
        common[common_slot("autca")] = payslip_street(fot);
        common[common_slot("nevind")] = fot.str("nevind");
    }
    static constexpr CommonFrom k_from_ber[] = {
        from("t_ny33al"), from("tb3alap"),   from("tbalap"), from("t_ny33tip"),
        from("csjalap"),  from("t_ny33al1"), from("alap12")};
    for (const CommonFrom& f : k_from_ber)
        common[f.slot] = ber.num(f.field);
    common[common_slot("bank")] = bank;
    static constexpr CommonFrom k_from_havi[] = {from("nemfiz4"), from("nemfiz3"),
                                                 from("nemfiz10")};
    for (const CommonFrom& f : k_from_havi)
        common[f.slot] = hv(f.field);
    const Decimal maxkedv = (ber.num("csjalap") * k_maxkedv).round(0);
    common[common_slot("maxkedv")] = maxkedv;
    static constexpr std::pair<CommonFrom, const char*> k_allowances[] = {
        {from("rehab"), "REHA"},  {from("kozfog"), "KOZF"},  {from("reszmun"), "RESZ"},
        {from("k_hid"), "KHID"},  {from("megvalt"), "MEGV"}, {from("mezg"), "MEZG"},
        {from("k_zetl"), "F9SZ"}, {from("u_p180"), "P180"},  {from("u_pegy"), "PEGY"},
        {from("u_oreg"), "OREG"}, {from("u_tart"), "TART"},  {from("u_gyes"), "GYES"},
        {from("u_szab"), "SZAB"}, {from("u_kuta"), "KUTA"},  {from("u_dokt"), "DOKT"}};
    // Stored without their sign, both for the fields of the table and for the memo lines below.
    for (const auto& [to, code] : k_allowances)
        common[to.slot] = kind(code).abs();
    // Good only for slots that already hold a Decimal, so it has to come after the loop above; an
    // unset slot must not be asked for.
    auto allowance = [&](std::size_t slot) { return std::get<Decimal>(*common[slot]); };
    common[common_slot("mpnev")] = mpnev;
    common[common_slot("gyhmegn")] = gyhmegn;
    // GYHE is written out as GYHELY; every other ordx goes in as the caller gave it.
    const std::string ordx = text::trim(m.ordx) == "GYHE" ? "GYHELY" : m.ordx;
    common[common_slot("ordx")] = ordx;
    common[common_slot("malap")] = std::string();
    // The captions are padded to one length so that the amounts stand under each other. Lines
    // whose amount rounds to zero are left out, which is why an employee without family allowance
    // gets a shorter memo.
    common[common_slot("dalap")] =
        memo({{"Nyugdij és MP.tagdij  ", tbalap},
              {"Egészségbizt. j.alap  ", ber.num("tb3alap")},
              {"Családi j.kedv.alapja ", ber.num("csjalap")},
              {"Érvényesíthető kedv:  ", ber.num("csjalap").is_zero() ? Decimal() : maxkedv},
              {"Érvényesített 4%-os k.", hv("nemfiz4")},
              {"              3%-os k.", hv("nemfiz3")},
              {"             10%-os k.", hv("nemfiz10")}});
    common[common_slot("mj")] = memo({{"14 %-os egészségügyi hozzájár. ", bj10},
                                      {"22 %-os egészségügyi hozzájár. ", bj11},
                                      {"Kilépés miatti +EHO  (9.44 %)  ", bj12},
                                      {"Egészségügyi szolgáltatási jár.", bj5},
                                      {"20 %-os egységes közt.visel.hj.", ekho20},
                                      {"Korkedvezmény biztositási jár. ", bjkork}});
    // For a kiva firm alap12 is passed as zero, so its line disappears from the memo, while the
    // alap12 field of the row keeps the value.
    common[common_slot("eho")] =
        memo({{"Kedv.nélküli adóalap       ", ber.num("t_ny33al")},
              {"Kedvezmények nélküli adó   ", bj33k},
              {"Kedvezmény adóalapja       ", kiva ? Decimal() : ber.num("alap12")},
              {"START k.17% kedvezmény.    ", start15},
              {"START k.7% kedvezmény.     ", start25},
              {"START k.22% kedvezmény.     ", start27},
              {"Rehab.kártya kedvezmény.   ", allowance(common_slot("rehab"))},
              {"Megváltozott mk.vállalk.   ", allowance(common_slot("megvalt"))},
              {"Közfoglalkozt.kedvezmény.  ", allowance(common_slot("kozfog"))},
              {"Részmunkaidős kedvezmény.  ", allowance(common_slot("reszmun"))},
              {"Mezőgazdasági foglalk.     ", allowance(common_slot("mezg"))},
              {"Szakképz.nem igény.ked.    ", allowance(common_slot("k_zetl"))},
              {"25 év alatti pk.bizt<=180  ", allowance(common_slot("u_p180"))},
              {"25 év alatti pályak.kedv   ", allowance(common_slot("u_pegy"))},
              {"55 év feletti mv.kedvezmény", allowance(common_slot("u_oreg"))},
              {"Tartósan álláskereső kedv. ", allowance(common_slot("u_tart"))},
              {"GYES,GYED,GYET után kedv.  ", allowance(common_slot("u_gyes"))},
              {"Szabad vállalkozás         ", allowance(common_slot("u_szab"))},
              {"Kutató fejlesztő           ", allowance(common_slot("u_kuta"))},
              {"Doktori képzésben          ", allowance(common_slot("u_dokt"))},
              {"Fizetendő adó              ", bj33}});
    common[common_slot("szeves")] = leave.entitlement;
    common[common_slot("szkivett")] = leave.days;
    common[common_slot("szkivo")] = leave.hours;
    common[common_slot("beteves")] = sick.allowed;
    common[common_slot("betkiv")] = sick.taken;
    if (has_tstb)
        for (const CommonFrom& f : {from("bjsz1"), from("bjsz2"), from("bjsz3")})
            common[f.slot] = tstb.str(f.field);
    common[common_slot("bjtilt1")] = ceg.found && ceg.bjtilt1;
    common[common_slot("akiva")] =
        std::string(kiva ? "A vállalkozás a munkabérek utáni adófizetési kötelezettségét a KIVA "
                           "törvény szerint teljesíti!"
                         : "");

    // Declared before the Placer, which keeps a reference to it. It is zero while the header is
    // placed and gets its value in the first loop over the slots.
    Decimal utal;
    Placer placer(utal);
    // Places a header item. Those flagged with dagger are left out for the firms that
    // short_payslip_header_firm names; the rest are printed for every firm.
    auto head = [&](const char* caption, Decimal v, bool dagger = false) {
        if (dagger && short_header) return;
        placer.place({'1', caption, v});
    };
    head("Besorolási bér............:", ber.num("besber1"), true);
    head("Négy negyedéves átlag.....:", negyatl, true);
    head("Távolléti dij.............:", ber.num("tvdij"), true);
    head("Ledolgozott nap...........:", ber.num("lednap"));
    head("Ledolgozott óra...........:", ber.num("ledora"));
    head("Fizetett ünnep............:", ber.num("fizunn"));
    head("Szabadság napjai..........:", ber.num("szabnap"));
    head("Munkáltatói Mp.tagdij kieg:", ber.num("kimft"));
    head("Betegnapok száma..........:", ber.num("betegnap"), true);
    head("Betegszabadság napjai.....:", ber.num("betszab"), true);
    head("Tanulmányi szabadság......:", ber.num("tanszab"), true);
    head("Törvényes távollét........:", ber.num("etvfiz"), true);
    head("Törvényes távollét........:", ber.num("t_etvfiz"), true);
    head("Nem fizetett törv.táv.lét.:", ber.num("etvnfiz"), true);
    head("Igazolatlan távollét......:", ber.num("iglantv"), true);
    head("Teljesitménybéres óra.....:", ber.num("telora"), true);
    head("Teljesitménybéres túlóra..:", ber.num("teltuo"), true);
    head("Allás idő óra.............:", ber.num("alloora"), true);
    head("Allás idő tulóra..........:", ber.num("allotuo"), true);
    head("EUR-ban levont járulék....:", ber.num("eujar"), true);

    const std::vector<SlotItem> slots = slot_items(r.slots, ber);
    // Tells whether a code occurs in the pay record itself; the supplements below need it. Both
    // sides are compared as text in the three-character form.
    auto in_slots = [&](const std::string& kod) {
        for (const SlotItem& s : slots)
            if (s.kod == kod) return true;
        return false;
    };
    {
        store::Cursor& p = r.potlek;
        for (p.seek(azon21); !p.eof() && p.str("azon") == azon21; p.skip()) {
            const SlotCodes::Code& bk = r.slots.code(p.str("kod"));
            if (!bk.found || !bk.jegyzekre) continue;
            // Equal hours and amount mark an entry that is shown by its own text, whether or not
            // its code is in a slot. Other entries are shown only when their code is also in one
            // of the month's slots.
            if (p.num("ora") == p.num("ft")) {
                // The name in the width the payslip's own tables give it, then the entry's text.
                const std::string name = text::pad_right(text::left(bk.megn, 20), 20);
                // The name takes 20 of the 27 caption columns, which leaves 7 for the entry's text
                // and "MH". A text of up to five characters keeps the whole ending; a longer one
                // pushes it out.
                placer.place(
                    {'1', upper_first(name) + text::trim(p.str("megn")) + "MH", p.num("ft")});
            } else if (in_slots(p.str("kod"))) {
                placer.place(
                    {'1', upper_first(text::trim(bk.megn)) + "(" + text::trim(bk.me) + ")" + "...:",
                     p.num("ft")});
            }
        }
    }
    head("Súlyos fogy.kedvezménye...:", hv("rokked"));
    head("Családi kedvezmény összege:", hv("cskedv"));
    head("Önkéntes kedvezmény összege:", hv("onkedn") + hv("onkede"));
    head("Nyilatkozat szerinti ktg.%:", tkv("nyktg"));
    head("Első házasság kedvezménye.:", tkv("htft"));

    // Places an earnings line without adding it up; the total is kept separately in earnings,
    // because several of these lines are already part of bber.
    auto earn = [&](const std::string& caption, Decimal v, bool total = false) {
        placer.place({'6', caption, v, total});
    };
    earn("Időbér", ber.num("berido"));
    earn("Teljesítménybér", ber.num("berdb"));
    earn(engine::standby_as_time_wage_firm(adoig) ? "Időbér" : "Allás idő bére", ber.num("alloft"));
    earn("Allás idő túlóra bére", ber.num("allotft"));
    earn("Mozgóbér", ber.num("mozber"));
    earn("Szabadság bére", ber.num("berszab"));
    earn("Tanulmányi szab.bére", ber.num("bertan"));
    earn("Fizetett ünnep bére", ber.num("berfizun"));
    earn("Törvényes távollét bére", ber.num("bertvtav"));
    auto slot_caption = [](const SlotItem& s) { return s.kod + " " + s.megn + " "; };
    for (const SlotItem& s : slots) {
        // Taken before the line is placed, so a row appended for this slot already carries the
        // amount. If several slots qualify, the last one's amount stays.
        if (s.jegyzekre && s.me == "U") utal = s.amount;
        if (s.bberplus) earn(slot_caption(s), s.amount);
    }
    // The total starts from bber and not from the lines above it, so the bberplus items just
    // listed are not added again. With bber 300000, bszber 20000 and one oszjarplus item of 15000
    // it comes to 335000.
    Decimal earnings = ber.num("bber");
    earn("Bruttó bér", ber.num("bber"));
    earn("Betegszabadság bére", ber.num("bszber"));
    earnings += ber.num("bszber");
    for (const SlotItem& s : slots) {
        if ((!s.bberplus && s.oszjarplus) || (s.amaoment && !s.evas)) {
            earn(slot_caption(s), s.amount);
            earnings += s.amount;
        }
        // Such an item gets a line for information, but this branch adds nothing to the total.
        if (s.ktgbol && !s.oszjarplus) earn(slot_caption(s), s.amount);
    }
    earn("Összesen:", earnings, true);

    Decimal deductions;
    // Adds to the total even when no line is placed, so the sum can hold an amount that the
    // payslip does not list.
    auto deduct = [&](const std::string& caption, Decimal v, bool placed = true) {
        if (placed) placer.place({'7', caption, v});
        deductions += v;
    };
    deduct("10% nyugdijjárulék", ber.num("ny8ft"));
    // The months are compared as text, which works because year and month have a fixed width:
    // "201703" gets the caption with 8+2.
    deduct(std::string(m.evho > "209911" ? "10" : "8+2") + "% nyugdijjárulék", ber.num("ny2ft"));
    deduct("10% magánnyugdíjp.tagdij", ber.num("ny6ft"));
    // The rate is printed with one decimal and padded to four characters, so 8 shows as "8.0 " and
    // the caption keeps its length.
    deduct(text::pad_right(hv("dktg").round(1).str(1), 4) + "% kiegészitő tagdij. ",
           ber.num("kidft"));
    deduct("4.0% természetbeni eg.b.", ber.num("tb3ft"));
    deduct("3.0% pénzbeli eg.bizt.", ber.num("tb2ft"));
    deduct("Jövedelemadó", ber.num("jovado"));
    deduct("Külön adózó jöved.adója", ber.num("kado"));
    deduct("Szakszervezeti tagdij", ber.num("szaksz"));
    deduct("Munkaerő-piaci járulék", ber.num("munjar"));
    deduct("Munkaerő-piaci járulék", ber.num("valljar"));
    const int ekhotip = static_cast<int>(tkv("ekhotip").to_int());
    // Types 2 and 3 print 15%, type 4 prints 11.1%. For any other type there is no line, but
    // ekhoft still goes into the total.
    deduct(ekhotip == 4 ? "Egységes közt.hj. 11.1%" : "Egységes közt.hj. 15%", ber.num("ekhoft"),
           ekhotip >= 2 && ekhotip <= 4);
    deduct("Egyéni EHO 14%", (ber.num("e04alap") * k_eho_individual).round(0));
    // `levona`: the month's deduction slots summed by their two-character deduction code; a
    // code missing from the code table makes no line and is not counted.
    {
        std::map<std::string, Decimal> sums;
        for (int s = 0; s <= 11; ++s) {
            const Decimal rc = ber.num("levkod" + std::to_string(s));
            // The first two of three digits are the deduction code: 991 gives "99", and 51 is
            // padded to " 51" and gives " 5". Slots such as 511 and 512 therefore add up under
            // "51".
            const std::string code = text::left(text::pad_left(rc.str(0), 3), 2);
            if (rc.is_zero() || !r.deduction_code(code)) continue;
            sums[code] += ber.num("levert" + std::to_string(s));
        }
        // Walks the code table and not the sums, so the lines follow its order. Slots that cancel
        // out, such as 500 and -500, leave no line.
        for (const auto& [kod, megn] : r.deduction_codes) {
            auto it = sums.find(kod);
            if (it == sums.end() || it->second.is_zero()) continue;
            deduct(kod + " " + megn + "  ", it->second);
        }
    }
    // Placed directly and not through deduct, which would add the total to itself; the rounding
    // and the amount to pay below are no deductions and stay out of the sum for the same reason.
    placer.place({'7', "Összes levonás", deductions, true});
    placer.place({'7', "Kerekités", ber.num("kerek")});
    placer.place({'7', "Kifizetendö összeg", ber.num("kifiz")});

    store::Cursor& w = r.work;
    // An employee without lines normally adds no row. If the table is still empty one blank row is
    // made, so that the fields common to all rows are written at least once.
    if (placer.rows().empty() && w.reccount() == 0) placer.append();
    // The fields every row carries, of those the table has, converted once; then each row's
    // own: one INSERT a row.
    store::NewRow row = r.blank;
    for (const auto& [slot, position] : r.common_at)
        if (common[slot]) row.set(position, *common[slot]);
    const auto& at = r.line_at;
    // Asked before the first append, so a table that lacks a line field fails without a part of
    // the payslip in it.
    for (std::size_t i = 0; i < at.size(); ++i)
        if (at[i] < 0) row.position(k_line_fields[i]); // the table's error for the missing field
    for (const Row& line : placer.rows()) {
        // The numbers follow the order of k_line_fields, 0 being utal and 11 being j3, so the two
        // must be changed together. All twelve are set for every line, empty ones too, because row
        // is reused and would otherwise repeat the previous line.
        row.set(at[0], line.utal);
        row.set(at[1], line.bf1);
        row.set(at[2], line.bf2);
        row.set(at[3], std::string(line.first_mark ? "*" : ""));
        row.set(at[4], line.jf1);
        row.set(at[5], line.jf2);
        row.set(at[6], line.b1);
        row.set(at[7], line.b2);
        row.set(at[8], std::string(line.b_total ? "*" : ""));
        row.set(at[9], line.j1);
        row.set(at[10], line.j2);
        row.set(at[11], std::string(line.j_total ? "*" : ""));
        w.append(row);
    }
    return static_cast<int>(placer.rows().size());
}

} // namespace dax::payslips
