/*
 * Lists recorded HR changes as batches of one firm and one recording date, then applies the ticked
 * batches to the payroll tables and logs the outcome. hr_batches counts the change rows per batch
 * and fills the batch work table; hr_transfer takes the ticked batches back, reads the change
 * table again and picks the rows by the same firm and date pair. A row is first compared with what
 * the payroll holds, then logged, and written only if it passed. Both steps share change_table and
 * of_kind, so they agree on which rows belong to a kind.
 */
#include "service/hr_takeover.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "app/workstation.h"
#include "core/text.h"
#include "schema/widths.h"

namespace dax::service {

namespace store = platform::store;

namespace {

// Compared with the trimmed `tipus` of a `hrtud` row, so the spelling must match the stored text
// exactly, accents included.
constexpr std::string_view k_school = "ISK.VÉGZETTSÉG";
constexpr std::string_view k_qualification = "SZAKKÉPESITÉS";

// The two education kinds share `hrtud` through the default branch, so reading this table is not
// enough to pick a kind; of_kind has to test each row as well.
const char* change_table(HrKind kind) {
    switch (kind) {
    case HrKind::jog:
        return "hrjog";
    case HrKind::mkor:
        return "hrmkor";
    case HrKind::besb:
        return "hrbesb";
    default:
        return "hrtud";
    }
}

// Whether a change row belongs to the kind: the education rows of other types that the
// employee form keeps in `hrtud` belong to none.
bool of_kind(const store::Cursor& c, HrKind kind) {
    if (kind == HrKind::iskola) return text::trim(c.str("tipus")) == k_school;
    if (kind == HrKind::szakkep) return text::trim(c.str("tipus")) == k_qualification;
    return true;
}

// Cuts or pads to the firm code's width, so that a short code and the start of a person key
// compare equal: with three characters "QO" becomes "QO ", and a key starting with "QOV" gives
// "QOV".
std::string firm_of(std::string_view azon) {
    return text::pad_right(text::left(azon, schema::k_cazon_width), schema::k_cazon_width);
}

// STR(n, width): rounded to a whole number, right-aligned.
std::string str_n(Decimal n, std::size_t width) {
    return text::pad_left(n.round(0).str(0), width);
}

// VAL() of a year text: its leading digits, 0 for none.
int year_value(std::string_view ev) {
    // "2015/16" gives 2015; a text that begins with a letter, or a blank one, gives 0 and so
    // counts as older than any real year.
    const std::string t = text::trim(ev);
    int v = 0;
    for (char ch : t) {
        if (ch < '0' || ch > '9') break;
        v = v * 10 + (ch - '0');
    }
    return v;
}

// The employee's latest qualification: the first of his rows with the highest year.
struct Qualification {
    bool any = false;
    std::string szkkod;
    int szkev = 0;
    std::string text() const {
        // The year is right-aligned in six places, so 2012 follows the code after two blanks.
        // Without a qualification the log shows a single blank.
        return any ? szkkod + text::pad_left(std::to_string(szkev), 6) : std::string(" ");
    }
};

Qualification latest_qualification(store::Cursor& szakkep, const std::string& azon) {
    Qualification q;
    // Relies on the caller having set the order `azon`: the rows of one employee then stand
    // together and the loop may stop at the first other key.
    for (szakkep.seek(azon); !szakkep.eof() && szakkep.str("azon") == azon; szakkep.skip()) {
        const int ev = static_cast<int>(szakkep.num("szkev").to_int());
        // Only a strictly higher year replaces the choice, so with 2005, 2012, 2012 the second row
        // is kept. The test of `any` lets the first row in whatever its year.
        if (!q.any || ev > q.szkev) q = {true, szakkep.str("szkkod"), ev};
    }
    return q;
}

// Puts the firm filter back when the transfer ends, however it ends.
class FilterBack {
public:
    // Keeps a reference to the cursor but its own copy of the firm code, as the destructor needs
    // both at the end of the scope. The cursor must outlive this object.
    FilterBack(store::Cursor& c, std::string_view cazon) : c_(c), cazon_(cazon) {
        c_.set_filter(nullptr);
    }
    ~FilterBack() { filter_on_firm(c_, cazon_); }
    FilterBack(const FilterBack&) = delete;
    FilterBack& operator=(const FilterBack&) = delete;

private:
    store::Cursor& c_;
    std::string cazon_;
};

} // namespace

std::string hr_batch_table(std::string_view workstation) {
    return app::work_table_name(workstation, "WX1");
}

std::string hr_log_table(std::string_view workstation) {
    return app::work_table_name(workstation, "LXX");
}

void filter_on_firm(store::Cursor& fotorzs, std::string_view cazon) {
    const std::string firm = firm_of(cazon);
    // The firm code is captured by value because the cursor keeps the filter after this function
    // has returned.
    fotorzs.set_filter([firm](const store::Cursor& c) { return firm_of(c.str("azon")) == firm; });
}

std::vector<HrBatch> hr_batches(store::Database& db, std::string_view workstation, HrKind kind,
                                int year, const std::vector<std::string>& firms) {
    // Serves as both the permission test and the name lookup: a firm gets in only if it is in
    // `firms` and has a row in `ceg`. If a code occurs twice, the name of the first row stays.
    std::map<std::string, std::string> names; // the firms of `ceg` that may be listed
    {
        std::set<std::string> allowed;
        for (const std::string& f : firms)
            allowed.insert(firm_of(text::trim(f)));
        store::Cursor ceg = db.cursor("ceg");
        for (ceg.go_top(); !ceg.eof(); ceg.skip()) {
            const std::string code = firm_of(ceg.str("cazon"));
            if (allowed.count(code) && !names.count(code)) names[code] = text::trim(ceg.str("nev"));
        }
    }
    // Keyed by firm and date serial, so the map both groups the rows and gives the listing its
    // order. Three rows of one firm recorded on one day become a single batch with `tetelszam` 3.
    std::map<std::pair<std::string, long>, HrBatch> found;
    store::Cursor c = db.cursor(change_table(kind));
    for (c.go_top(); !c.eof(); c.skip()) {
        if (!of_kind(c, kind)) continue;
        const Date rdat = c.date("rdat");
        // A row without a recording date can belong to no batch and is left out before its year is
        // asked for.
        if (rdat.empty() || rdat.year() != year) continue;
        const std::string code = firm_of(c.str("azon"));
        const auto name = names.find(code);
        if (name == names.end()) continue;
        // Creates the batch with a count of 0 at its first row; later rows set the same texts
        // again and only raise the count.
        HrBatch& b = found[{code, rdat.serial()}];
        b.cazon = code;
        b.nev = name->second;
        b.rdat = rdat;
        ++b.tetelszam;
    }
    std::vector<HrBatch> out;
    for (auto& [key, b] : found)
        out.push_back(std::move(b));

    db.create_work_table({hr_batch_table(workstation),
                          {store::C("cazon", schema::k_cazon_width), store::C("nev", 40),
                           store::D("rdat"), store::N("tetelszam", 10), store::L("valaszt")},
                          {}});
    // Rows are appended in the order of the returned vector, so batch i is record i + 1. The
    // form's grid_edit finds the record by this rule.
    store::Cursor w = db.cursor(hr_batch_table(workstation));
    store::Transaction tx(db);
    for (const HrBatch& b : out)
        w.append({{"cazon", b.cazon},
                  {"nev", b.nev},
                  {"rdat", b.rdat},
                  {"tetelszam", Decimal(b.tetelszam)},
                  {"valaszt", false}});
    tx.commit();
    return out;
}

Date latest_payroll_date(store::Database& db, std::string_view azon) {
    const std::string key = text::pad_right(azon, schema::k_azon_width);
    Date latest;
    store::Cursor t = db.cursor("tfeor");
    t.set_order("azon");
    // All occupation rows of the employee are compared, so the result does not depend on the order
    // of their dates.
    for (t.seek(key); !t.eof() && t.str("azon") == key; t.skip())
        latest = std::max(latest, t.date("datum"));
    store::Cursor b = db.cursor("ber");
    b.set_order("azon");
    // The key in `ber` is the person key followed by the month, so only its first part is
    // compared; comparing the whole key would end the loop at once.
    for (b.seek(key); !b.eof() && text::left(b.str("azon"), schema::k_azon_width) == key;
         b.skip()) {
        const std::string evho = text::substr(b.str("azon"), schema::k_azon_width, 6);
        // A tail "201703" becomes 1 March 2017 and counts as 31 March 2017. A tail that does not
        // read as a month is passed over.
        const auto first = Date::from_dtos(evho + "01");
        if (first && !first->empty()) latest = std::max(latest, homax(*first));
    }
    return latest;
}

long hr_transfer(store::Database& db, std::string_view workstation, HrKind kind,
                 const std::vector<HrBatch>& batches, store::Cursor& fotorzs,
                 std::string_view cazon, platform::prompt::Ui& ui) {
    // The log is created before the ticks are looked at, so a call without ticked batches still
    // leaves a new, empty log.
    const std::string log_name = hr_log_table(workstation);
    // The log's texts keep their whole width: an employee's name and the values logged are
    // never cut (only the position, as the log shows it).
    db.create_work_table(
        {log_name,
         {store::C("cazon", schema::k_cazon_width), store::C("cegnev", 40), store::C("fejcim", 50),
          store::C("azon", schema::k_azon_width), store::C("dnev", 35), store::D("datum"),
          store::C("mgj", 200), store::L("jel")},
         {{"cazon", "cazon+UPPER(LEFT(dnev,5))"}}});

    // Holds the same firm and date pair that formed the batches. The count and name in a batch
    // play no part here; the change rows are read afresh.
    std::set<std::pair<std::string, long>> ticked;
    for (const HrBatch& b : batches)
        if (b.valaszt) ticked.insert({firm_of(b.cazon), b.rdat.serial()});
    if (ticked.empty()) return 0;

    // Comes after the early return, so the filter is touched only when there is work. Standing
    // before the transaction, it is destroyed after it, also when an exception leaves the
    // function.
    FilterBack filter_back(fotorzs, cazon);
    fotorzs.set_order("azon");
    store::Cursor tstb = db.cursor("tstb");
    tstb.set_order("azon");
    store::Cursor ceg = db.cursor("ceg");
    ceg.set_order("cazon");
    store::Cursor szakkep = db.cursor("szakkep");
    szakkep.set_order("azon");
    store::Cursor tfeor = db.cursor("tfeor");
    store::Cursor log = db.cursor(log_name);
    store::Cursor c = db.cursor(change_table(kind));
    const long total = static_cast<long>(c.reccount());

    long rows = 0;
    store::Transaction tx(db);
    for (c.go_top(); !c.eof(); c.skip()) {
        if (!of_kind(c, kind)) continue;
        const std::string azon = c.str("azon");
        const std::string firm = firm_of(azon);
        if (!ticked.count({firm, c.date("rdat").serial()})) continue;
        ui.progress(text::trim(azon), static_cast<long>(c.recno()), total);

        // These seeks also place the cursors for the old values shown in the log and for the
        // replaces further down, so nothing may move them in between.
        const bool found = fotorzs.seek_exact(azon);
        const bool has_tstb = tstb.seek_exact(azon);
        ceg.seek_exact(firm);
        const bool education = kind == HrKind::iskola || kind == HrKind::szakkep;
        // Education rows are logged under their recording date and compared by year; the other
        // kinds carry a date of their own in `datum`.
        const Date datum = education ? c.date("rdat") : c.date("datum");

        std::string fejcim, mgj;
        bool problem = false;
        switch (kind) {
        // No date is compared for this kind: the change is applied whenever the employee is found.
        // The value in brackets is the one held before the change.
        case HrKind::jog:
            fejcim = "Alkalmazás minősége változás";
            mgj = c.str("alkmin") + " " + text::trim(c.str("megn")) + " (" + fotorzs.str("alkmin") +
                  ")" + " Msz.lejár:" + c.date("mszerle").str();
            break;
        case HrKind::mkor: {
            fejcim = "FEOR,munkakör,ktgnem változás";
            const Date latest = latest_payroll_date(db, azon);
            mgj = c.str("feor") + " " + text::left(text::trim_right(c.str("beoszt")), 30) + " " +
                  c.str("khely") + "(" + latest.str() + ")";
            // With pay calculated up to March 2017 the latest date is at least 31 March, so a
            // change dated 15 March is refused. An employee with no payroll date at all passes.
            problem = !latest.empty() && latest >= datum;
            break;
        }
        case HrKind::besb:
            fejcim = "Besorolási bér változás";
            mgj = c.str("berkod") + " " + text::trim(c.str("megn")) + str_n(c.num("besber"), 10) +
                  "(" + fotorzs.date("besdat1").str() + str_n(fotorzs.num("besber1"), 10) + ")";
            // An equal date is refused too. As an applied row sets `besdat1`, a later row of the
            // same run for this employee must carry a newer date than the one just written.
            problem = !fotorzs.date("besdat1").empty() && fotorzs.date("besdat1") >= datum;
            break;
        case HrKind::iskola:
            fejcim = "Iskolai végzettség változás";
            mgj = c.str("liskod") + " " + text::trim(c.str("megn")) + " " + c.str("ev") + "(" +
                  tstb.str("liskod") + " " + str_n(tstb.num("liskevn"), 4) + ")";
            // An equal year is refused: 2012 on record stops "2012" and lets "2013" through.
            problem = tstb.num("liskevn") >= Decimal(year_value(c.str("ev")));
            break;
        case HrKind::szakkep: {
            fejcim = "Szakképzettség változás";
            const Qualification q = latest_qualification(szakkep, azon);
            mgj = c.str("szkkod") + " " + text::trim(c.str("megn")) + " " + c.str("ev") + "(" +
                  q.text() + ")";
            // Unlike the school level, an equal year passes, because a qualification is added as a
            // further row and replaces nothing.
            problem = q.any && q.szkev > year_value(c.str("ev"));
            break;
        }
        }
        // A missing employee takes precedence over the date mark, so a line carries at most one of
        // the two texts.
        if (!found)
            mgj = text::trim_right(mgj) + k_no_employee;
        else if (problem)
            mgj = text::trim_right(mgj) + k_date_problem;

        // Refused rows are logged as well, so the returned count is that of the lines logged, not
        // of the changes applied.
        log.append({{"cazon", firm},
                    {"cegnev", ceg.found() ? ceg.str("nev") : std::string()},
                    {"fejcim", fejcim},
                    {"azon", azon},
                    {"dnev", found ? fotorzs.str("tnev") : std::string()},
                    {"datum", datum},
                    {"mgj", mgj}});
        ++rows;
        if (!found || problem) continue;

        switch (kind) {
        case HrKind::jog:
            fotorzs.replace("alkmin", c.get("alkmin"));
            // A replace writes to the record the cursor stands on, so the `tstb` part depends on
            // the seek having found one.
            if (has_tstb) tstb.replace("mszerle", c.get("mszerle"));
            break;
        case HrKind::mkor:
            // Job changes are added as a new dated row and the earlier ones stay, whereas the
            // grade wage below overwrites the fields of the employee's record.
            tfeor.append({{"azon", azon},
                          {"datum", c.get("datum")},
                          {"feorsz", c.get("feor")},
                          {"beoszt", c.get("beoszt")},
                          {"khely", c.get("khely")}});
            break;
        case HrKind::besb:
            fotorzs.replace("berkod1", c.get("berkod"));
            fotorzs.replace("besdat1", c.get("datum"));
            fotorzs.replace("besber1", c.get("besber"));
            break;
        case HrKind::iskola:
            if (has_tstb) {
                tstb.replace("liskod", c.get("liskod"));
                tstb.replace("liskevn", Decimal(year_value(c.str("ev"))));
            }
            break;
        case HrKind::szakkep:
            szakkep.append({{"azon", azon},
                            {"szkkod", c.get("szkkod")},
                            {"szkev", Decimal(year_value(c.str("ev")))}});
            break;
        }
    }
    tx.commit();
    ui.progress("", total, total);
    return rows;
}

} // namespace dax::service
