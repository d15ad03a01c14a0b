/*
 * Builds the table behind the second payslip layout and maintains the list of ticked overtime
 * items that feeds two of its sums. For one employee and month the builder collects figures from
 * the pay record, the firm, employee and fund tables and the tax engine into a single map of
 * fields, then writes that map once for each absence of the month, or once when there is none. The
 * work table has to be created before rows are added, and the ticks are read beforehand and handed
 * in. The builder opens no transaction of its own.
 */
#include "payslips/second_payslip.h"

#include <set>

#include "app/workstation.h"
#include "core/text.h"
#include "engine/employer_charges.h"
#include "engine/szocho_by_kind.h"
#include "payslips/monthly_list.h"
#include "payslips/payslip_builder.h"
#include "platform/store/cursor.h"
#include "schema/widths.h"
#include "setup/tax_rates.h"

namespace dax::payslips {

namespace store = platform::store;
using store::Value;

std::string second_payslip_table(std::string_view workstation) {
    return app::work_table_name(workstation, "BJK");
}

std::string overtime_ticks_table(std::string_view workstation) {
    return app::work_table_name(workstation, "BRK");
}

// The `azon` field is 21 wide because it holds the employee key followed by the six characters of
// the month. The `dnev` tag sorts by `nevind`, not by the name shown.
store::TableDef second_payslip_table_def(std::string name) {
    using store::C;
    using store::N;
    std::vector<store::FieldDef> f = {
        C("azon", 21),        C("fh", 2),        C("gyhely", 6),      C("dnev", 32).cut(),
        C("fhmegn", 20),      C("cnev", 40),     C("ccim", 40).cut(), C("torzs", 10).cut(),
        C("adoig", 11),       C("adosz", 11),    C("airsz", 4),       C("avaros", 25).cut(),
        C("autca", 25).cut(), C("mpnev", 40),    C("opnev", 40),      N("mpft", 8),
        N("opft", 8),         C("gyhmegn", 20),  C("ordx", 8),        C("nevind", 30).cut(),
        C("datum", 7),        C("tolig", 21),    N("bj33", 10),       N("bj11", 10),
        N("bj5", 10),         N("start15", 10),  N("start25", 10),    N("bj12", 10),
        N("tb3alap", 10),     N("ny33alap", 10), N("tbalap", 10),     C("kod", 3),
        C("megn", 20),        N("nap", 8),       N("ledora", 8),      N("tulo", 8),
        N("hetv", 8),         N("mnap", 8),      N("fiznap", 8),      N("lednap", 8),
        N("brkif", 8),        N("jovado", 8),    N("nyjar", 8),       N("munjar", 8),
        N("tb3ft", 8),        N("sumlev", 8),    N("kifiz", 8),       N("eves", 8),
        N("kivett", 8),       C("mgj", 60),      N("munalap", 10),    N("munkjar", 10)};
    return {std::move(name),
            std::move(f),
            {{"azon", "azon"},
             {"dnev", "nevind"},
             {"fh", "fh+nevind+azon"},
             {"gyhely", "gyhely+nevind"}}};
}

void create_second_payslip_table(store::Database& db, const std::string& name) {
    db.create_work_table(second_payslip_table_def(name));
}

void open_overtime_ticks(store::Database& db, const std::string& name) {
    using store::C;
    using store::L;
    // An existing table is kept, since the ticks in it are to outlive the dialog.
    if (!db.has_work_table(name))
        db.create_work_table(
            {name,
             {C("kod", schema::k_berkod_width), C("megn", 20), L("tulo"), L("hetv")},
             {{"kod", "kod"}}});
    store::Transaction tx(db);
    store::Cursor bk = db.cursor("berkod");
    bk.set_order("kod");
    store::Cursor t = db.cursor(name);
    t.set_order("kod");
    std::set<std::string> listed;
    // First pass: a row whose code is gone from `berkod` is deleted, and the codes of the others
    // are gathered for the second pass.
    for (t.go_top(); !t.eof(); t.skip()) {
        if (!bk.seek_exact(t.str("kod")))
            t.del();
        else
            listed.insert(t.str("kod"));
    }
    // Second pass: adds the codes not gathered above. Rows that were already there are left
    // untouched and so keep their ticks.
    for (bk.go_top(); !bk.eof(); bk.skip()) {
        if (listed.count(bk.str("kod"))) continue;
        t.append_blank();
        t.replace("kod", bk.str("kod"));
        t.replace("megn", text::left(bk.str("megn"), 20));
    }
    tx.commit();
}

std::map<std::string, OvertimeTicks> read_overtime_ticks(store::Database& db,
                                                         const std::string& name) {
    std::map<std::string, OvertimeTicks> out;
    // Without a tick table the map is empty, and both overtime sums then come out as zero.
    if (!db.has_work_table(name)) return out;
    store::Cursor t = db.cursor(name);
    for (t.go_top(); !t.eof(); t.skip())
        out[t.str("kod")] = {t.logical("tulo"), t.logical("hetv")};
    return out;
}

namespace {

// Two lookups: the employee's row in `members` gives the fund's key, and that key finds the name
// in `funds`. A miss at either step gives an empty name.
std::string fund_name(store::Database& db, const char* members, const char* funds,
                      const std::string& azon) {
    store::Cursor d = db.cursor(members);
    d.set_order("azon");
    if (!d.seek_exact(azon)) return "";
    store::Cursor f = db.cursor(funds);
    f.set_order("mpaz");
    return f.seek_exact(d.str("mpaz")) ? f.str("nev") : std::string();
}

} // namespace

int build_second_payslip(store::Database& db, const std::string& table, const SecondPayslipMonth& m,
                         const std::map<std::string, OvertimeTicks>& ticks) {
    // Padding puts the month at a fixed place in the key with which the pay, supplement and
    // absence tables are searched.
    const std::string azon = text::pad_right(m.azon, schema::k_azon_width);
    const std::string azon21 = azon + m.evho;
    store::Cursor ber = db.cursor("ber");
    ber.set_order("azon");
    if (!ber.seek_exact(azon21)) return 0;
    // The employee key begins with the firm's key, so its leading characters find the firm.
    const std::string cazon = text::left(azon21, schema::k_cazon_width);
    store::Cursor ceg = db.cursor("ceg");
    ceg.set_order("cazon");
    // A missing firm or employee is no error: their fields stay out of the map and so stay blank
    // in the row.
    const bool has_ceg = ceg.seek_exact(cazon);
    store::Cursor fot = db.cursor("fotorzs");
    fot.set_order("azon");
    const bool has_fot = fot.seek_exact(azon);
    store::Cursor kk = db.cursor("kkonst");
    kk.go_top();
    const Decimal k19 = kk.num("k19");

    std::map<std::string, Value> row;
    row["azon"] = azon21;
    row["fh"] = text::left(ber.str("fh"), 2);
    row["gyhely"] = ber.str("gyhely");
    row["fhmegn"] = firm_code_name(db, "fizhkod", cazon, ber.str("fh"));
    row["gyhmegn"] = firm_code_name(db, "gyhely", cazon, ber.str("gyhely"));
    if (has_ceg) {
        row["cnev"] = ceg.str("nev");
        row["ccim"] = text::left(payslip_firm_address(ceg), 40);
        row["torzs"] = ceg.str("torzs");
        row["adoig"] = ceg.str("adoig");
    }
    if (has_fot) {
        row["dnev"] = person_name(fot);
        row["nevind"] = fot.str("nevind");
        for (const char* f : {"adosz", "airsz", "avaros"})
            row[f] = fot.str(f);
        row["autca"] = payslip_street(fot);
    }
    row["mpnev"] = fund_name(db, "mpd", "mp", azon);
    row["opnev"] = fund_name(db, "opd", "op", azon);
    // The range calls this order GYHE, while the tag of this table is `gyhely`; other names pass
    // unchanged.
    row["ordx"] = text::trim(m.ordx) == "GYHE" ? std::string("GYHELY") : m.ordx;
    // "201703" is shown as "2017.03".
    row["datum"] = text::left(m.evho, 4) + "." + text::right(m.evho, 2);
    row["bj33"] = (ber.num("ny33alap") * k19).round(0);
    // The two bases are added before the rate is applied, so the amount is rounded once.
    row["bj11"] = ((ber.num("eg11alap") + ber.num("eho27a")) * k19).round(0);
    row["bj5"] = engine::koppny(db, azon21);
    // The START allowances as the month's tax by kind gives them, at this year's rates.
    const engine::SzochoRecord szocho = engine::SzochoRecord::read(db, azon21);
    row["start15"] = engine::kedv12("ST17", szocho);
    row["start25"] = engine::kedv12("ST07", szocho);
    row["bj12"] = (ber.num("eho27b") * setup::rates::k_eho_leaving).round(0);
    for (const char* f : {"tb3alap", "ny33alap", "tbalap", "ledora", "lednap", "jovado", "kifiz"})
        row[f] = ber.num(f);
    {
        store::Cursor cal = db.cursor("naptar");
        // The calendar is addressed by record number, one record per month: "201703" reads record
        // 3. A missing record counts as zero days.
        cal.go(std::stoi(std::string(text::right(m.evho, 2))));
        row["mnap"] = cal.eof() ? Decimal() : cal.num("mnap");
    }
    row["fiznap"] = ber.num("lednap") + ber.num("fizunn") + ber.num("szabnap") + ber.num("tanszab");
    // These amounts go into `brkif` without a test; the coded items are tested one by one in the
    // loop below.
    Decimal fixed;
    for (const char* f : {"berido", "berdb", "berfizun", "berszab", "bertan", "bertvtav", "bszber",
                          "alloft", "allotft", "mozber"})
        fixed += ber.num(f);
    Decimal paid, tulo, hetv;
    store::Cursor mx = db.cursor("matrix");
    store::Cursor p = db.cursor("potlek");
    p.set_order("azon");
    // The slots are numbered 0 to 13. A zero code is an empty slot and is passed over, so a gap
    // does not end the loop.
    for (int s = 0; s <= 13; ++s) {
        const Decimal code = ber.num("bkod" + std::to_string(s));
        if (code.is_zero()) continue;
        // The pay code is the record number in `matrix`, and the flag there decides whether the
        // amount counts into the earnings paid.
        mx.go(code.to_int());
        if (!mx.eof() && mx.logical("oszjarplus")) paid += ber.num("berft" + std::to_string(s));
        // Padded to the stored width, since the key of `potlek` and the map of ticks both hold the
        // code that way.
        const std::string kod = text::pad_left(code.str(0), schema::k_berkod_width);
        // The seek alone does not prove an exact match, so the key fields are compared again. Just
        // the first supplement record of the code is used; with none the amount is zero.
        const Decimal first = p.seek(azon21 + kod) && p.str("azon") == azon21 && p.str("kod") == kod
                                  ? p.num("ft")
                                  : Decimal();
        // An item can count into both sums, one or neither. Its share of the earnings paid has
        // been added by now, so leaving here does not affect that.
        auto t = ticks.find(kod);
        if (t == ticks.end()) continue;
        if (t->second.tulo) tulo += first;
        if (t->second.hetv) hetv += first;
    }
    row["brkif"] = fixed + paid;
    row["tulo"] = tulo;
    row["hetv"] = hetv;
    row["nyjar"] = ber.num("ny2ft") + ber.num("ny8ft") + ber.num("ny6ft");
    const std::string alkmin = text::trim(ber.str("alkmin"));
    // For these four codes `valljar` is left out of `munjar`: with amounts of 100 and 20, code
    // "21" gives 100 and a code outside the four gives 120.
    const bool member = alkmin == "21" || alkmin == "26" || alkmin == "36" || alkmin == "38";
    row["munjar"] = ber.num("munjar") + (member ? Decimal() : ber.num("valljar"));
    row["tb3ft"] = ber.num("tb3ft") + ber.num("tb2ft");
    // A deduction counts only when its slot, 0 to 11, has a code; an amount without one is
    // ignored.
    Decimal sumlev;
    for (int s = 0; s <= 11; ++s)
        if (!ber.num("levkod" + std::to_string(s)).is_zero())
            sumlev += ber.num("levert" + std::to_string(s));
    row["sumlev"] = sumlev;
    const LeaveCounters leave = leave_counters(db, azon, m.evho, m.today, false);
    row["eves"] = leave.entitlement;
    row["kivett"] = leave.days;
    const Decimal munalap = engine::fxmunal(db, cazon, azon21, 1, m.today);
    row["munalap"] = munalap;
    // Three per cent of the base, rounded to a whole number: 200000 gives 6000.
    row["munkjar"] = (munalap * Decimal::parse("0.03")).round(0);

    store::Cursor w = db.cursor(table);
    // Adds a row with the shared fields and leaves the cursor on it, so the absence fields written
    // next land in the same row.
    auto append = [&] {
        w.append_blank();
        for (const auto& [f, v] : row)
            w.replace(f, v);
    };
    append();
    int rows = 1;
    store::Cursor t = db.cursor("tavol");
    t.set_order("azon");
    store::Cursor codes = db.cursor("tvok");
    codes.set_order("kod");
    bool first = true;
    // The key order keeps the month's absences together; the loop ends at the first other key.
    for (t.seek(azon21); !t.eof() && t.str("azon") == azon21; t.skip()) {
        // The first absence uses the row already written and each further one adds its own: no
        // absence or one gives 1 row, three give 3.
        if (!first) {
            append();
            ++rows;
        }
        first = false;
        w.replace("kod", t.str("kod"));
        w.replace("megn", codes.seek_exact(t.str("kod")) ? codes.str("megn") : std::string());
        w.replace("tolig", t.date("tol").str() + "-" + t.date("ig").str());
        w.replace("nap", t.num("nap"));
    }
    return rows;
}

} // namespace dax::payslips
