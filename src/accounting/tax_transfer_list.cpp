/*
 * Adds up the taxes and fund dues a firm has to transfer, one line per code with twelve monthly
 * amounts, and offers them as a printed list, a PDF by mail or a spreadsheet. The form collects
 * the months, the owner's tax identifier and the owner switch, and build() turns them into a
 * request. build_transfer_list() runs a Transfers object over the source tables in a set order and
 * writes its lines to the workstation's "UTA" work table. Printing and mailing rebuild that table
 * first, whereas the spreadsheet copies what the last successful build left. Lines must exist
 * before amounts are added to them, since an amount without a line is dropped.
 */
#include "accounting/tax_transfer_list.h"

#include <algorithm>
#include <map>
#include <optional>
#include <span>

#include "accounting/public_charges.h"
#include "accounting/report_context.h"
#include "accounting/tax_transfer_rows.h"
#include "accounting/voluntary_fund_export.h"
#include "app/workstation.h"
#include "core/helpers.h"
#include "core/text.h"
#include "core/thousands.h"
#include "forms/values.h"
#include "payroll/entry_animations.h"
#include "platform/report/definition.h"
#include "platform/report/layout.h"
#include "platform/report/row_source.h"
#include "platform/store/cursor.h"
#include "schema/widths.h"

namespace dax::accounting {

namespace store = platform::store;
using engine::RecordValues;
using forms::Value;

namespace {

// The rate for the work periods' share of row "000100"; pay records bring their share already
// worked out in `szakkep`.
const Decimal k_p015 = Decimal::parse("0.015");

constexpr const char* k_mail_subject = "Utalandó adók/tagdijak";

// One row of the list: code, name, account and the amounts in forints, with `month[0]` for
// January.
struct Line {
    std::string sor, megn, szla;
    std::array<Decimal, 12> month{};
};

// The fund rows "000261" to "000282" are the private pension funds.
bool private_fund_row(const std::string& sor) {
    // A text comparison, which follows the numbers as long as the codes have six digits: "000270"
    // passes, "000283" does not.
    return sor >= "000261" && sor <= "000282";
}

// A voluntary fund membership of a person.
struct Membership {
    std::string mpaz;
    // First and last day of the membership; an empty `ig` means that it has not ended.
    Date tol, ig;
};

// Collects the amounts of one request in memory. The constructor lays down the fixed rows, the
// public passes add to them, and fold_quarter() comes last because it moves amounts that the
// passes have already summed. The object keeps a reference to the request, which must outlive it.
class Transfers {
public:
    // Members are initialised in the order of their declaration: `run_` has to come before `ig_`
    // and `szakkep_`, since the one copies its end month and the other calls folded_firm(), which
    // reads the firm's record in `run_`.
    Transfers(store::Database& db, const TransferRequest& req)
        : db_(db), req_(req), run_(charge_run(db, req.cazon, req.year, req.end_month, req.today)),
          tol_(req.year + text::two_digits(req.start_month)), ig_(run_.end_ym),
          szakkep_(folded_firm() ? req.end_month % 3 == 0 : true), mp_(db.cursor("mp")),
          op_(db.cursor("op")), opd_(db.cursor("opd")), matrix_(db.cursor("matrix")) {
        mp_.set_order("mpaz");
        op_.set_order("mpaz");
        opd_.set_order("azon");
        // A code that occurs twice keeps the name and account of its first entry, as line()
        // returns an existing row unchanged.
        for (const TransferRow& r : k_transfer_rows)
            line(r.sor, r.megn, r.szla);
        if (req.progress) {
            // The total counts the whole `ber` table, while the walk reports only this firm's
            // records up to the end month, so the progress can finish well below the total.
            const long total = static_cast<long>(db.cursor("ber").reccount());
            run_.progress = [&req, total](long done) { req.progress(done, total); };
        }
    }

    bool folded_firm() const {
        const std::string adoig = run_.ceg.str("adoig");
        // Looks at the ninth character: "12345678342" has '3' at index 8 and counts as folded. A
        // shorter number does not.
        return adoig.size() >= 9 && adoig[8] == '3';
    }

    // Creates a "500" row for every code that occurs in `eakot` between the start and the end
    // month, without amounts. It has to run before company_and_other_taxes(), which adds the
    // amounts and would lose those whose row is absent.
    void other_tax_rows() {
        store::Cursor e = db_.cursor("eakot");
        e.set_order("evho");
        for (e.seek(run_.cazon + req_.year); !e.eof(); e.skip()) {
            if (e.str("cazon") != run_.cazon || e.str("evho") > ig_) break;
            // The seek starts at the year, not at the start month, so earlier months are passed
            // over here.
            if (e.str("evho") < tol_) continue;
            const std::string kod = text::trim(e.str("kod"));
            // The name is brought to 36 characters so that the codes line up. With the text around
            // the code this makes 46, which leaves 14 for the code in the 60-wide `megn` field.
            line("500" + kod,
                 text::pad_right(text::left(e.str("megn"), 36), 36) + " (adónem:" + kod + ")",
                 e.str("szla"));
        }
    }

    void pay_records() {
        walk_pay_records(db_, run_, [&](const PayRecordCharges& p) {
            // With an owner's identifier the records are split: `own` keeps the owner's records
            // alone, otherwise everybody else's. With a blank identifier nobody is left out.
            if (!text::is_blank(req_.owner_adosz)) {
                const bool owner =
                    text::trim(p.fotorzs->str("adosz")) == text::trim(req_.owner_adosz);
                // Leaves the callback for this record only; the walk goes on with the next one.
                if (owner != req_.own) return;
            }
            pay_record(p);
            voluntary_funds(p);
        });
    }

    void work_periods() {
        walk_work_periods(db_, run_, [&](const WorkPeriod& w) { work_period(w); });
    }

    // Adds the firm's own taxes from `cado` to three fixed rows, then the `eakot` amounts to the
    // "500" rows. The bounds are the same as in other_tax_rows(), so each code met here already
    // has its row.
    void company_and_other_taxes() {
        store::Cursor c = db_.cursor("cado");
        c.set_order("evho");
        for (c.seek(run_.cazon + req_.year); !c.eof(); c.skip()) {
            if (c.str("cazon") != run_.cazon || c.str("evho") > ig_) break;
            if (c.str("evho") < tol_) continue;
            const int m = month_of(c.str("evho"));
            add("000013", c.num("ftegb") + c.num("ftegb10"), m);
            add("000001", c.num("ftja"), m);
            add("000035", c.num("ftszja"), m);
        }
        store::Cursor e = db_.cursor("eakot");
        e.set_order("evho");
        for (e.seek(run_.cazon + req_.year); !e.eof(); e.skip()) {
            if (e.str("cazon") != run_.cazon || e.str("evho") > ig_) break;
            if (e.str("evho") < tol_) continue;
            add("500" + text::trim(e.str("kod")), e.num("ft"), month_of(e.str("evho")));
        }
    }

    // Row "000100" of a firm paying the contribution by quarters: the quarter's three months
    // together in its last month.
    void fold_quarter() {
        if (!folded_firm() || req_.end_month % 3 != 0 || req_.end_month < 3) return;
        // The row has to be among the fixed rows, as find() gives null for an unknown code.
        auto& m = find("000100")->month;
        const std::size_t e = static_cast<std::size_t>(req_.end_month - 1);
        // For end month 6, `e` is 5: June takes April, May and June together, and the next line
        // clears April and May so that nothing is counted twice.
        m[e] += m[e - 1] + m[e - 2];
        m[e - 1] = m[e - 2] = Decimal(0);
    }

    std::vector<Line>& lines() { return lines_; }
    const std::vector<UnplacedDue>& unplaced() const { return unplaced_; }

private:
    // "201705" gives 5. A text that is too short gives 0, which add() ignores.
    static int month_of(const std::string& evho) {
        return evho.size() >= 6 ? std::stoi(evho.substr(4, 2)) : 0;
    }
    // The pointer refers into `lines_` and is good only until line() appends another row.
    Line* find(const std::string& sor) {
        auto it = index_.find(sor);
        return it == index_.end() ? nullptr : &lines_[it->second];
    }
    Line& line(const std::string& sor, std::string megn, std::string szla) {
        if (Line* l = find(sor)) return *l;
        // The index stores positions rather than pointers, because the vector may move its
        // elements when it grows.
        index_.emplace(sor, lines_.size());
        lines_.push_back({sor, std::move(megn), std::move(szla), {}});
        return lines_.back();
    }
    // `utadx`: an amount whose row code is not in the list is lost.
    void add(const std::string& sor, Decimal ft, int month) {
        // Months outside 1 to 12 are ignored, which keeps the array index below between 0 and 11.
        if (month < 1 || month > 12) return;
        if (Line* l = find(sor)) l->month[static_cast<std::size_t>(month - 1)] += ft;
    }

    // The dues to the private pension fund `mpaz` on the fund's row; those of a fund that is
    // not in the fund table or whose tax-kind code has no row are kept for the notice.
    void private_fund(const std::string& mpaz, Decimal ft, int month) {
        if (text::is_blank(mpaz)) return;
        if (!mp_.seek_exact(text::pad_right(mpaz, schema::k_mpaz_width)) ||
            text::is_blank(mp_.str("mpaz"))) {
            unplaced(text::trim(mpaz) + " (nincs a pénztárak között)", ft);
            return;
        }
        // A tax-kind code "261" becomes row "000261". It must lie in the private fund range and
        // also have a row; otherwise the due goes to the notice instead of being dropped by add().
        const std::string sor = "000" + text::trim(mp_.str("anemkod"));
        if (private_fund_row(sor) && find(sor))
            add(sor, ft, month);
        else
            unplaced(text::trim(mp_.str("mpaz")) + " " + text::trim(mp_.str("nev")) +
                         " (adónem: " + text::trim(mp_.str("anemkod")) + ")",
                     ft);
    }
    void unplaced(const std::string& what, Decimal ft) {
        if (ft.is_zero()) return;
        // Dues are merged by their text, so two records of 1000 and 500 for the same fund appear
        // in the notice once, with 1500.
        auto it = std::find_if(unplaced_.begin(), unplaced_.end(),
                               [&](const UnplacedDue& d) { return d.what == what; });
        if (it == unplaced_.end()) it = unplaced_.insert(unplaced_.end(), {what, Decimal()});
        it->ft += ft;
    }

    // Spreads one pay record over the rows. For an entrepreneur, income tax goes to "000001",
    // pension to "000060" and health to "000020"; for the others they go to "000035", "000058" and
    // "000084". A branch that does not apply adds zero.
    void pay_record(const PayRecordCharges& p) {
        const bool vall = p.entrepreneur();
        const Decimal k19 = run_.kkonst.num("k19");
        const int ekhotip = static_cast<int>(p.tkieg.num("ekhotip").to_int());
        const Decimal ekhoalap = p.num("ekhoalap");
        const Decimal zero;
        const int m = p.month;
        add("000001",
            charge(p.havi_num("jut25"), k_rate_15) + charge(p.havi_num("jut95"), k_rate_15) +
                (vall ? p.num("jovado") + p.havi_num("k_ado") : zero),
            m);
        // Each product is rounded before the sum. Two bases of 3 at 14 per cent give 0 + 0,
        // whereas rounding their total of 0.84 would give 1, so the bases must not be added up
        // first.
        add("000013",
            charge(p.num("e04alap"), k_rate_14) + charge(p.num("eg11alap"), k19) +
                charge(p.num("eho27a"), k19) + charge(p.havi_num("jut95"), k19) +
                charge(p.num("eho10a"), k_rate_14) + charge(p.num("eho27b"), k_rate_0944),
            m);
        add("000020", vall ? p.health() : zero, m);
        // Arrears raise the tax and refunds lower it, so a record with large refunds can reduce
        // the row's monthly sum.
        add("000035",
            vall ? zero
                 : p.num("jovado") + p.adjustments.arrears - p.adjustments.refunds +
                       p.havi_num("k_ado") + p.havi_num("vegado"),
            m);
        add("000049", p.fado, m);
        add("000058", vall ? zero : p.pension(), m);
        add("000059", early_retirement(p, run_), m);
        add("000060", charge(p.num("ny15alap"), k_rate_15) + (vall ? p.pension() : zero), m);
        add("000067", p.koppny, m);
        add("000084", vall ? zero : p.health(), m);
        // The 20 per cent part does not depend on `ekhotip`, the next two rows do. A base of
        // 100000 gives 20000 here, and then 11100 for type 4 or 15000 for types 2 and 3; other
        // types add nothing more.
        add("000086", charge(ekhoalap, k_rate_20), m);
        add("000087", ekhotip == 4 ? charge(ekhoalap, k_rate_111) : zero, m);
        add("000088", ekhotip == 2 || ekhotip == 3 ? charge(ekhoalap, k_rate_15) : zero, m);
        // For a folded firm the row stays empty unless the end month closes a quarter; other firms
        // get it every month.
        if (szakkep_) add("000100", p.szakkep, m);
        private_fund(p.havi.str("mpaz"),
                     p.num("kidft") + p.num("kimft") + p.num("ny6ft") + p.num("kimgyf"), m);
    }

    // The counterpart of pay_record() for casual workers. Most amounts are taken as stored; only
    // the contribution on `ny33alap` is calculated and rounded here.
    void work_period(const WorkPeriod& w) {
        const int m = w.month;
        const Decimal zero;
        add("000035", w.num("jovado"), m);
        // A positive `ktjegy` takes the place of `esz27`, so the social contribution is left out
        // for that period.
        add("000049", w.num("ktjegy") > zero ? zero : w.num("esz27"), m);
        add("000058", w.pension(), m);
        add("000084", entrepreneur(w.alkt->str("alkmin")) ? zero : w.health(), m);
        const std::string mpaz = w.alkt->str("mpaz");
        // `ktjegy` is listed only for workers without a private pension fund.
        add("000091", text::is_blank(mpaz) ? w.num("ktjegy") : zero, m);
        if (szakkep_) add("000100", charge(w.num("ny33alap"), k_p015), m);
        private_fund(mpaz, w.num("ny6ft"), m);
    }

    // `uponk`: the dues to the person's voluntary fund of the month.
    void voluntary_funds(const PayRecordCharges& p) {
        const std::string person = text::left(p.azon21, schema::k_azon_width);
        auto it = memberships_.find(person);
        if (it == memberships_.end()) {
            std::vector<Membership> ms;
            // The index is ordered by person, so the memberships stand together and the loop ends
            // at the next person. People without any are cached with an empty list.
            for (opd_.seek(person); !opd_.eof() && opd_.str("azon") == person; opd_.skip())
                ms.push_back({opd_.str("mpaz"), opd_.date("tol"), opd_.date("ig")});
            it = memberships_.emplace(person, std::move(ms)).first;
        }
        const Date first(std::stoi(run_.year), p.month, 1);
        const Date last = homax(first);
        const Membership* fund = nullptr;
        // The first membership in index order that covers part of the month is used, even if
        // others do too. For May 2017 an end date of 1 May still qualifies, 30 April does not.
        for (const Membership& ms : it->second)
            if (ms.tol <= last && (ms.ig.empty() || ms.ig >= first)) {
                fund = &ms;
                break;
            }
        if (!fund) return;
        Decimal ft;
        // A pay record has fourteen item slots, `bkod0` to `bkod13`, with the amounts in `berft0`
        // to `berft13`. A code of 0 marks an empty slot.
        for (int n = 0; n < 14; ++n) {
            const int kod = static_cast<int>(p.num("bkod" + std::to_string(n)).to_int());
            if (kod == 0) continue;
            const Decimal amount = p.num("berft" + std::to_string(n));
            const ItemFlags f = flags(kod);
            if (f.payment) ft += amount;
            if (f.benefit) ft += amount;
        }
        const std::string sor = "60" + fund->mpaz;
        // Fund rows are made when the first member turns up, even if the amount is zero. A fund
        // missing from `op` still gets its row, with blank name and account, so the amount is
        // kept.
        if (!find(sor)) {
            const bool found = op_.seek_exact(fund->mpaz);
            line(sor, found ? op_.str("nev") : std::string(),
                 found ? op_.str("bank") : std::string());
        }
        add(sor, ft, p.month);
    }

    struct ItemFlags {
        bool payment = false, benefit = false;
    };
    // Whether a pay item is the employee's voluntary fund payment, and whether it is the
    // tax-favoured benefit of group 1, row 9; each code read once a run.
    ItemFlags flags(int kod) {
        auto it = flags_.find(kod);
        if (it != flags_.end()) return it->second;
        ItemFlags f;
        if (kod > 0) {
            // The item code serves as the record number in `matrix`, hence the test for a positive
            // code before and for the end of the table after the move.
            matrix_.go(kod);
            f.payment = !matrix_.eof() && matrix_.logical("anypenzd");
        }
        f.benefit = tjut10(db_, kod, 1, 9);
        return flags_.emplace(kod, f).first->second;
    }

    store::Database& db_;
    const TransferRequest& req_;
    ChargeRun run_;
    // The first and last year-month as "yyyymm", both included.
    std::string tol_, ig_;
    // Whether row "000100" receives amounts in this run.
    bool szakkep_;
    std::vector<Line> lines_;
    // Row code to position in `lines_`.
    std::map<std::string, std::size_t> index_;
    std::vector<UnplacedDue> unplaced_;
    store::Cursor mp_, op_, opd_, matrix_;
    // Caches by person and by item code, filled on first use, so a year's walk does not read the
    // same records every month.
    std::map<std::string, std::vector<Membership>> memberships_;
    std::map<int, ItemFlags> flags_;
};

// Describes the work table. `ft` and `eft` hold the end month's amount in forints and in
// thousands; the numbered fields hold the single months. The names must match the keys that
// build_transfer_list() fills in, and the `sor` index lets the outputs read by row code whatever
// the order of creation.
store::TableDef uta_table(const std::string& name) {
    std::vector<store::FieldDef> f = {store::C("cegnev", schema::k_cegnev_width).cut(),
                                      store::C("adoig", schema::k_adoig_width),
                                      store::C("tolig", 21),
                                      store::C("mgj", 40),
                                      store::C("sor", 6),
                                      store::C("megn", 60),
                                      store::C("szla", 30),
                                      store::N("ft", 14, 2),
                                      store::N("eft", 14, 2),
                                      store::D("datum")};
    for (int m = 1; m <= 12; ++m)
        f.push_back(store::N("ft" + text::two_digits(m), 10));
    f.push_back(store::N("fts", 10));
    for (int m = 1; m <= 12; ++m)
        f.push_back(store::N("eft" + text::two_digits(m), 10));
    f.push_back(store::N("efts", 10));
    return {name, std::move(f), {{"sor", "sor"}}};
}

// Year "2017" with months 1 and 5 gives "2017.01-2017.05".
std::string tolig(const std::string& year, int start, int end) {
    return year + "." + text::two_digits(start) + "-" + year + "." + text::two_digits(end);
}

} // namespace

// Runs the passes, then writes one record per row, including rows whose amounts are all zero. The
// order matters: rows for other taxes first, amounts next, the quarter's folding after the last
// amount.
TransferResult build_transfer_list(store::Database& db, const TransferRequest& req) {
    Transfers t(db, req);
    t.other_tax_rows();
    t.pay_records();
    // The owner's own list leaves out casual workers and the firm's taxes. `own` without an
    // identifier has no effect, just as in pay_records().
    if (!(req.own && !text::is_blank(req.owner_adosz))) {
        t.work_periods();
        t.company_and_other_taxes();
    }
    t.fold_quarter();

    const RecordValues ceg =
        RecordValues::seek(db, "ceg", "cazon", text::pad_right(req.cazon, schema::k_cazon_width));
    const std::string range = tolig(req.year, req.start_month, req.end_month);
    const std::string remark = text::is_blank(req.owner_adosz) ? std::string() : req.remark;
    // The limit keeps `e - 1` a valid index in the lines below.
    const std::size_t e = static_cast<std::size_t>(std::clamp(req.end_month, 1, 12));
    const std::string name = app::work_table_name(req.workstation, "UTA");
    TransferResult result;
    // The new table and its rows are committed together at the end; an exception before that
    // leaves without the commit.
    store::Transaction tx(db);
    db.create_work_table(uta_table(name));
    store::Cursor w = db.cursor(name);
    for (const Line& l : t.lines()) {
        // `utad3`: the monthly pass alone, then the end month's amounts.
        const std::vector<Decimal> figures =
            core::monthly_thousands(std::span<const Decimal>(l.month.data(), e));
        std::map<std::string, store::Value> v = {{"cegnev", ceg.str("nev")},
                                                 {"adoig", ceg.str("adoig")},
                                                 {"tolig", range},
                                                 {"mgj", remark},
                                                 {"sor", l.sor},
                                                 {"megn", l.megn},
                                                 {"szla", l.szla},
                                                 {"ft", l.month[e - 1]},
                                                 {"eft", figures[e - 1]},
                                                 {"datum", req.datum}};
        for (std::size_t m = 0; m < 12; ++m) {
            v["ft" + text::two_digits(static_cast<int>(m) + 1)] = l.month[m];
            v["eft" + text::two_digits(static_cast<int>(m) + 1)] = m < e ? figures[m] : Decimal(0);
        }
        w.append(v);
        ++result.rows;
    }
    tx.commit();
    result.unplaced = t.unplaced();
    return result;
}

// An empty result tells the caller that there is nothing to show. Amounts are printed without
// decimals.
std::string unplaced_notice(const std::vector<UnplacedDue>& dues) {
    if (dues.empty()) return std::string();
    std::string text = "Ezek a magánnyugdíjpénztári tagdíjak nem szerepelnek a listán, mert "
                       "a pénztár adónemkódjához nincs sor:";
    for (const UnplacedDue& d : dues)
        text += "\n" + d.what + ": " + d.ft.str(0) + " Ft";
    return text;
}

// --- the form ------------------------------------------------------------------------------

TaxTransferForm::TaxTransferForm(const forms::AppContext& app) : WorkingForm(app) {}

// The box and button names here are the keys that value(), edit(), state() and press() compare, so
// a renamed box has to be changed there too.
forms::Form TaxTransferForm::layout() const {
    forms::Page p("");
    p.add(forms::DateBox("wd1", "Kiállitás dátuma:"))
        .add(forms::NumBox("honap1", "Hónap", 2).readonly())
        .add(forms::NumBox("honap", "", 2))
        .add(forms::TextBox("adosz",
                            "Az egyéni vállalkozó adóazonosító jele:", schema::k_adosz_width))
        .add(forms::CheckBox("sajat", "Az utalandó adók listájára az egyéni vállalkozó"))
        .add(forms::Label("sajat2", "saját befizetendő adói kerüljenek"))
        .add(forms::Label("status", ""));
    p.floating_pictures(payroll::k_flowers);
    return forms::Form(k_form, "Utalandó adók/magánnyudgijpénztári tagdijak")
        .with_rights("UTAD")
        .page(std::move(p))
        .with_context()
        .with_buttons({forms::Button::of("c_info"), forms::Button::of("exbe"),
                       forms::Button::own("email", forms::with_hot_key("Email", 'm'),
                                          "Email küldése automatikusan,működéséhez beállitások "
                                          "szükségesek.Jobb egérgomb-->excelbe"),
                       forms::Button::of("c_exit")});
}

// Sets the month limits from the three sources and offers the tax identifier in the firm's record
// as the default, which the user may overwrite.
bool TaxTransferForm::start(platform::prompt::Ui&) {
    const std::string year = evho().substr(0, 4);
    const MonthRange r = month_range({pay_record_months(env(), cazon(), year),
                                      work_period_months(env(), cazon(), year),
                                      company_tax_months(env(), cazon(), year)},
                                     today());
    start_ = r.start;
    last_ = r.last;
    end_ = r.end;
    const RecordValues ceg = RecordValues::seek(env(), "ceg", "cazon", cazon());
    adosz_ = ceg.str("adosz");
    return true;
}

Value TaxTransferForm::value(const std::string& box) const {
    if (box == "wd1") return hvez().date("wd1");
    if (box == "honap1") return Decimal(start_);
    if (box == "honap") return Decimal(end_);
    if (box == "adosz") return adosz_;
    if (box == "sajat") return own_;
    if (box == "sajat2") return std::string("saját befizetendő adói kerüljenek");
    if (box == "status") return status_;
    if (payroll::is_animation_picture(box)) return payroll::animation_picture_file(box);
    return std::string();
}

// Takes over a changed box and returns false to refuse it. A refused month or identifier leaves
// the previous value in place.
bool TaxTransferForm::edit(const std::string& box, const Value& v, platform::prompt::Ui& ui) {
    if (box == "wd1") {
        const Date* d = std::get_if<Date>(&v);
        hvez().replace("wd1", d ? *d : Date());
        return true;
    }
    if (box == "honap") {
        const auto n = forms::number_of(v);
        // Anything that is not a whole number becomes -1, which lies below every start month and
        // is refused. If no source has data, `last_` is 0 and no month is accepted.
        const int m = n && n->is_integer() ? static_cast<int>(n->int_part()) : -1;
        if (m < start_ || m > last_) {
            ui.message("HIBA", "Hibás választás.");
            return false;
        }
        end_ = m;
        return true;
    }
    if (box == "adosz") {
        const std::string id = text::trim(forms::text_of(v));
        if (core::tax_id(id) == core::TaxId::Wrong) {
            ui.message("HIBA", "CDV probléma.");
            move_focus("adosz");
            return false;
        }
        adosz_ = id;
        return true;
    }
    if (box == "sajat") {
        const bool* b = std::get_if<bool>(&v);
        const bool on = b && *b;
        // The owner's list needs an identifier to pick out the owner, so the switch falls back to
        // off without one.
        if (on && text::is_blank(adosz_)) {
            ui.message("HIBA", "Az egyéni vállalkozó adóazonositójának kitöltése kötelező.");
            own_ = false;
            return false;
        }
        own_ = on;
        return true;
    }
    return false;
}

forms::BoxState TaxTransferForm::state(const std::string& box) const {
    forms::BoxState s;
    // The spreadsheet button appears only after a successful build, because it copies the table
    // that the build leaves behind.
    if (box == "exbe") s.visible = built_;
    if (box == "honap1") s.read_only = true;
    if (payroll::is_animation_picture(box)) s.visible = false;
    return s;
}

// Handles the three buttons of this form and leaves the others, such as the exit, to the base
// class.
void TaxTransferForm::press(const std::string& button, platform::prompt::Ui& ui) {
    if (button == "c_info")
        list(ui);
    else if (button == "exbe" && built_)
        spreadsheet(ui);
    else if (button == "email")
        mail(ui);
    else
        WorkingForm::press(button, ui);
}

std::string TaxTransferForm::range_text() const {
    const std::string year = evho().substr(0, 4);
    return tolig(year, start_, end_);
}

bool TaxTransferForm::build(platform::prompt::Ui& ui) {
    // `end_` is 0 when none of the sources has a record for the year.
    if (end_ == 0 || end_ < start_) {
        ui.message("HIBA", "Hibás választás.");
        return false;
    }
    TransferRequest req;
    req.workstation = app().workstation;
    req.cazon = cazon();
    req.year = evho().substr(0, 4);
    req.start_month = start_;
    req.end_month = end_;
    req.today = today();
    req.datum = hvez().date("wd1");
    req.owner_adosz = adosz_;
    req.own = own_;
    if (!text::is_blank(adosz_)) {
        const RecordValues ceg = RecordValues::seek(env(), "ceg", "cazon", cazon());
        // The remark names the firm by default. For the owner's list it is replaced by the
        // employee's name, provided the identifier is found among the employees and `tstb` has a
        // row for that person.
        req.remark = ceg.str("nev") + " *céges";
        if (own_) {
            // The owner among the firm's employees, by the tax identifier.
            store::Cursor f = env().cursor("fotorzs");
            f.set_order("azon");
            store::Cursor t = env().cursor("tstb");
            t.set_order("azon");
            // The first three characters of `azon` are the firm's code, so the loop ends at the
            // next firm's employees.
            for (f.seek(cazon()); !f.eof() && f.str("azon").substr(0, 3) == cazon(); f.skip()) {
                if (text::trim(f.str("adosz")) != adosz_) continue;
                if (t.seek_exact(f.str("azon"))) req.remark = text::trim(f.str("tnev")) + " *saját";
                break;
            }
        }
    }
    // The counters are padded to five places, "   12/  340", so the text keeps its width up to
    // 99999.
    req.progress = [this, &ui](long done, long total) {
        status_ = text::pad_left(std::to_string(done), 5) + "/" +
                  text::pad_left(std::to_string(total), 5);
        ui.progress(status_, done, total);
    };
    // Cleared before the work starts, so that a failed build also withdraws the spreadsheet
    // button.
    built_ = false;
    TransferResult r;
    try {
        r = build_transfer_list(env(), req);
    } catch (const std::exception& e) {
        // Clears the progress display on the failure path too. The exception ends here as a
        // message, and list() and mail() stop on the false result.
        ui.progress("", 0, 0);
        ui.message("HIBA", e.what());
        return false;
    }
    ui.progress("", 0, 0);
    built_ = true;
    // The notice only informs: the list is complete apart from these dues, and the build still
    // counts as successful.
    if (const std::string notice = unplaced_notice(r.unplaced); !notice.empty())
        ui.message("FIGYELEM", notice);
    return true;
}

// Rebuilds the table on every press, so the print follows the months and the owner switch as they
// stand now.
void TaxTransferForm::list(platform::prompt::Ui& ui) {
    if (!build(ui)) return;
    auto work = app::okfil(env(), ui, app().workstation, app().workdir, "UTA");
    if (!work.ok || !host_) return;
    work.table->set_order("sor");
    platform::report::CursorSource rows(*work.table);
    forms::ReportContext ctx =
        report_context(host_.get(), reports_dir_, cazon(), hvez().str("cegnev"),
                       evho().substr(0, 4) + text::two_digits(end_));
    // Replaces the single month set by report_context() with the whole range that the list covers.
    ctx.period = range_text();
    forms::lst(ui, k_form, rows, ctx);
}

// Copies the table of the last build without rebuilding, so a month changed since then is not
// reflected. Without a copy dialog nothing happens.
void TaxTransferForm::spreadsheet(platform::prompt::Ui& ui) {
    if (copy_dialog_)
        copy_dialog_(
            env(),
            forms::TableCopyRequest{app::work_table_name(app().workstation, "UTA"), "XLS", 0, {}},
            ui);
}

// Builds the list, then checks the address and the mail settings before any PDF is made. Each
// failed step returns false.
bool TaxTransferForm::mail(platform::prompt::Ui& ui) {
    if (!build(ui)) return false;
    const RecordValues ceg = RecordValues::seek(env(), "ceg", "cazon", cazon());
    const std::string address = text::trim(ceg.str("email"));
    if (address.empty()) {
        ui.message("KÖZLEMÉNY",
                   text::trim(ceg.str("nev")) + "\nnincs email cime,nem küldünk semmit.");
        return false;
    }
    if (!platform::mail::valid_address(address)) {
        ui.message("HIBA", text::trim(ceg.str("nev")) + "\nHibás email cím: " + address +
                               "\nEgy címet kell megadni, egy sorban.");
        return false;
    }
    const auto settings =
        forms::mail_settings(env(), app().workdir, static_cast<bool>(write_pdf_), ui);
    if (!settings) return false;
    const std::string range = range_text();
    // The dots are taken out of the range for the file name: "2017.01-2017.05" gives
    // "utalando_adok_201701-201705.pdf".
    const forms::PdfMail m{address, std::string(k_mail_subject) + " " + range, k_mail_subject,
                           "utalando_adok_" + text::replace_all(range, ".", "") + ".pdf",
                           "Az utalandó adók listája nem készíthető el:"};
    // Lays the report out from a fresh cursor on the work table, without a list host. The lambda
    // refers to local variables of mail(), so it must not be kept beyond this call.
    auto layout = [&] {
        store::Cursor c = env().cursor(app::work_table_name(app().workstation, "UTA"));
        c.set_order("sor");
        platform::report::CursorSource rows(c);
        forms::ReportContext ctx =
            report_context(nullptr, reports_dir_, cazon(), hvez().str("cegnev"), evho());
        ctx.period = range;
        forms::ContextScope scope(ctx);
        return platform::report::layout(platform::report::load_report(reports_dir_, k_form), rows,
                                        scope);
    };
    if (!forms::send_pdf(*settings, write_pdf_, send_, m, layout, ui)) return false;
    // The flower animation runs only after send_pdf() has reported success.
    animate(payroll::virag1());
    return true;
}

} // namespace dax::accounting
