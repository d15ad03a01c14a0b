/*
 * Adds up one month's pay items, deductions and employer charges by cost centre and for the whole
 * firm, and writes the sums to a work table that the form prints. build_pay_deduction_summary
 * walks the month's ber, eber and cado records in turn and hands the amounts to Summary, which
 * collects them in memory by cost centre and line code. Only when all reading is done is the table
 * created and filled, in one transaction. The form supplies the firm, the month and the progress
 * display, then opens the table and prints it.
 */
#include "accounting/pay_deduction_summary.h"

#include <map>
#include <utility>
#include <vector>

#include "accounting/public_charges.h"
#include "accounting/report_context.h"
#include "app/workstation.h"
#include "core/text.h"
#include "engine/employer_charges.h"
#include "engine/record_values.h"
#include "engine/szocho_by_kind.h"
#include "forms/values.h"
#include "payslips/monthly_list.h"
#include "platform/report/row_source.h"
#include "platform/store/cursor.h"
#include "schema/widths.h"
#include "timedata/pay_items.h"

namespace dax::accounting {

namespace store = platform::store;
using engine::RecordValues;
using forms::Value;

namespace {

// 1.5 percent, applied to the bases of the vocational training lines L750 and L751.
const Decimal k_rate_0015 = Decimal::parse("0.015");

// A name table of codes: `table`'s `megn` by its `kod` (trailing blanks cut).
std::map<std::string, std::string> names_by_code(store::Database& db, const char* table) {
    // Codes are kept as read, without trimming, so a lookup has to pass a code of the same width.
    // If a code occurs twice, emplace keeps the first name.
    std::map<std::string, std::string> out;
    store::Cursor c = db.cursor(table);
    c.read_fields({"kod", "megn"});
    for (c.go_top(); !c.eof(); c.skip())
        out.emplace(c.str("kod"), text::trim_right(c.str("megn")));
    return out;
}

// An unknown code gives an empty name instead of an error, so its amount still reaches the list.
std::string name_of(const std::map<std::string, std::string>& names, const std::string& kod) {
    const auto it = names.find(kod);
    return it == names.end() ? std::string() : it->second;
}

// One row of the result: the texts are set by the first booking, and ft is the running sum.
struct Line {
    std::string khely, megn, kod, kodmegn;
    Decimal ft;
};

// The rows of `W<ws>JRL` by cost centre + line code, the order of its tag.
class Summary {
public:
    // Collects the cost centre names of this firm only. The comparison is exact, so cazon has to
    // come in padded to its field width, as the caller does.
    Summary(store::Database& db, const std::string& cazon) : cazon_(cazon) {
        store::Cursor k = db.cursor("khelykod");
        k.read_fields({"cazon", "kod", "megn"});
        for (k.go_top(); !k.eof(); k.skip())
            if (k.str("cazon") == cazon)
                places_.emplace(k.str("kod"), text::trim_right(k.str("megn")));
    }

    // Books an amount under its cost centre and again under the grand total. With code B010, 1000
    // for one centre and 500 for another leave lines of 1000 and 500 and a total line of 1500.
    // With with_place false only the total line grows.
    void add(const std::string& khely, const std::string& kod, const std::string& caption,
             Decimal ft, bool with_place = true) {
        if (with_place) {
            // Padded to full width so that the line code starts at the same position in each
            // centre's key; short and padded forms of one centre then meet in the same line.
            const std::string place = text::pad_right(khely, schema::k_khely_width);
            book(place, name_of(places_, place), kod, caption, ft);
        }
        book(k_total_khely, k_total_megn, kod, caption, ft);
    }
    const std::map<std::string, Line>& lines() const { return lines_; }

private:
    void book(const std::string& khely, const std::string& megn, const std::string& kod,
              const std::string& caption, Decimal ft) {
        // The first booking creates the line with its texts and a zero sum, and later ones only
        // add, so the first caption stays. A zero amount creates a line too.
        auto [it, created] = lines_.try_emplace(khely + kod);
        if (created) it->second = {khely, megn, kod, caption, Decimal()};
        it->second.ft += ft;
    }

    std::string cazon_;
    std::map<std::string, std::string> places_; // khelykod names of the firm
    std::map<std::string, Line> lines_;
};

struct Codes {
    std::map<std::string, std::string> berkod, levkod;
};

// Books one monthly pay record. fado, koppny and szakkep come in ready because they need data
// beyond this record. The fixed lines are booked even at zero, so each cost centre with a pay
// record shows the same set of them, while the numbered items and the EKHO variants appear only
// where they occur.
void pay_record(Summary& s, const Codes& codes, const RecordValues& b, const RecordValues& havi,
                const RecordValues& tkieg, Decimal fado, Decimal koppny, Decimal szakkep,
                const RecordValues& kkonst) {
    const std::string khely = b.str("khely");
    auto add = [&](const char* kod, const char* caption, Decimal ft) {
        s.add(khely, kod, caption, ft);
    };
    add("B010", "Időbér", b.num("berido"));
    add("B012", "Teljesitménybér", b.num("berdb"));
    add("B014", "Állásidő bére", b.num("alloft"));
    add("B016", "Állásidő túlóra bére", b.num("allotft"));
    add("B018", "Túlóra alapba sz.mozgób.", b.num("mozber"));
    add("B020", "Szabadság bére", b.num("berszab"));
    add("B030", "Fizetett ünnep bére", b.num("berfizun"));
    add("B040", "Tv-es távollét bére", b.num("bertvtav"));
    add("B060", "Betegszabadság bére", b.num("bszber"));
    // The record has fourteen pay item slots, 0 to 13. A slot without a positive code is unused;
    // one with a code is booked even if its amount is zero.
    for (int n = 0; n <= 13; ++n) {
        const Decimal kod = b.num("bkod" + std::to_string(n));
        if (kod <= Decimal()) continue;
        const std::string code = timedata::pay_item_code(static_cast<int>(kod.int_part()));
        // The J in front keeps the numbered items apart from the fixed B and L lines, whatever
        // their code.
        s.add(khely, "J" + code, name_of(codes.berkod, code), b.num("berft" + std::to_string(n)));
    }
    // Twelve deduction slots, 0 to 11. Unlike the pay items, a slot with a code but a zero amount
    // is left out.
    for (int n = 0; n <= 11; ++n) {
        const Decimal kod = b.num("levkod" + std::to_string(n));
        const Decimal ft = b.num("levert" + std::to_string(n));
        if (kod <= Decimal() || ft.is_zero()) continue;
        // A deduction number is its kind (two digits) followed by a sequence digit.
        const std::string kind = text::left(text::pad_left(std::to_string(kod.int_part()), 3), 2);
        // Number 123 has kind "12" and goes to line L012; 45 is padded to " 45", has kind " 4" and
        // goes to L004. Numbers 121 and 122 share a kind, so they add into one line. The name
        // lookup pads the trimmed kind with blanks instead of zeros, to the width of the levkod
        // code.
        s.add(khely, "L0" + text::replace_all(kind, " ", "0"),
              name_of(codes.levkod, text::pad_left(text::trim(kind), schema::k_levkod_width)), ft);
    }
    const Decimal k19 = kkonst.num("k19");
    const Decimal ekhoalap = b.num("ekhoalap");
    const int ekhotip = static_cast<int>(tkieg.num("ekhotip").int_part());
    add("L310", "Személyi jöv. adó", b.num("jovado"));
    add("L320", "Külön adózó jöved.a.", b.num("kado"));
    add("L330", "10% nyugdijjárulék", b.num("ny8ft"));
    add("L340", "10% magánnyp.tagdíj", b.num("ny6ft"));
    add("L350", "2+8% nyugdijjárulék", b.num("ny2ft"));
    add("L360", "Kiegészitő mp. tagdij", b.num("kidft"));
    add("L370", "4% természetb.egb.j", b.num("tb3ft"));
    add("L372", "3% pénzbeli egb.jár.", b.num("tb2ft"));
    add("L374", "14% egyéni EHO", charge(b.num("e04alap"), k_rate_14));
    add("L380", "Szakszervezeti tagdij", b.num("szaksz"));
    add("L390", "Munkavállalói munkarő-piaci j.", b.num("munjar"));
    add("L395", "Vállalkozói munkaerő-piaci j.", b.num("valljar"));
    add("L399", "Kerekítés (1,2Ft)", b.num("kerek"));
    add("L400", "***Kifizetendő***", b.num("kifiz"));
    add("L510", "Fizetendő SZOCHO", fado);
    add("L571", "Eü. szolg. járulék", koppny);
    // The two bases are charged one by one at the same rate and the results added.
    add("L553", "Dolg.rend.váll. szja.",
        charge(havi.num("jut25"), k_rate_15) + charge(havi.num("jut95"), k_rate_15));
    // Three bases are summed first and charged at the k19 rate; eho10a and eho27b follow at rates
    // of their own. jut95 counts here as well as in L553.
    add("L554", "Dolg.rendelt  EHO",
        charge(b.num("eg11alap") + b.num("eho27a") + havi.num("jut95"), k19) +
            charge(b.num("eho10a"), k_rate_14) + charge(b.num("eho27b"), k_rate_0944));
    add("L556", "15%-os nyugdij.jár", charge(b.num("ny15alap"), k_rate_15));
    // Due only where beskat is filled. k20 is a percentage, hence the division: a base of 200000
    // with a k20 of 13 would give 26000.
    add("L557", "Kork.bizt.járulék",
        text::is_blank(b.str("beskat"))
            ? Decimal()
            : (b.num("ny33alap") * kkonst.num("k20") / Decimal(100)).round());
    add("L575", "EKHO 20%", charge(ekhoalap, k_rate_20));
    // ekhotip selects at most one of the next three lines; with any other value only the 20
    // percent line above is booked.
    if (ekhotip == 4) add("L576", "EKHO 11.1%", charge(ekhoalap, k_rate_111));
    if (ekhotip == 3) add("L577", "EKHO 15% MP tag", charge(ekhoalap, k_rate_15));
    if (ekhotip == 2) add("L578", "EKHO 15%", charge(ekhoalap, k_rate_15));
    add("L600", "Munkált.mp.tagdij kieg.", b.num("kimft"));
    add("L750", "Szakképzési hozzájárul.", szakkep);
}

// Books one eber record under lines of its own, marked EF. Many of the codes directly follow the
// matching pay line, as B011 after B010 and L311 after L310, so the sorted list shows the two side
// by side.
void work_period(Summary& s, const store::Cursor& e, bool fund_member, Decimal k19) {
    const std::string khely = e.str("khely");
    auto add = [&](const char* kod, const char* caption, Decimal ft) {
        s.add(khely, kod, caption, ft);
    };
    const Decimal ny33alap = e.num("ny33alap");
    add("B011", "EF.Időbér", e.num("berido"));
    add("B021", "EF.Szabadság bére", e.num("berszab"));
    add("B061", "EF.Betegszabadság bére", e.num("bszber"));
    add("L09E", "EF.Teljes összegű banki utalás", e.num("utal"));
    add("L311", "EF.Személyi jöv. adó", e.num("jovado"));
    add("L331", "EF.10% nyugdijjárulék", e.num("ny8ft"));
    add("L341", "EF.8% nyugdijjárulék", e.num("ny6ft"));
    add("L351", "EF.2% nyugdijjárulék", e.num("ny2ft"));
    add("L371", "EF.4% természetb.egb.j", e.num("tb3ft"));
    add("L373", "EF.3% pénzbeli egb.jár.", e.num("tb2ft"));
    add("L391", "EF.Munkavállalói munkarő-piaci j.", e.num("munjar"));
    add("L396", "EF.Vállalkozói munkaerő-piaci j.", e.num("valljar"));
    add("L39E", "EF.Kerekítés (1,2Ft)", e.num("kerek"));
    add("L401", "EF.**Kifizetendő**", e.num("kifiz"));
    // L511 and L751 are both charged on ny33alap, the first at the month's k19 rate and the second
    // at the fixed 1.5 percent.
    add("L511", "EF.szociális hozzáj.adó", ny33alap.is_zero() ? Decimal() : charge(ny33alap, k19));
    add("L751", "EF.Szakképzési hj.", charge(ny33alap, k_rate_0015));
    // The ktjegy amount goes to exactly one of two lines. L752 needs both fund membership and a
    // period that ends in December; otherwise L753 takes it.
    if (fund_member && e.date("tol").month() == 12)
        add("L752", "EF.közt.jegy MP.tag", e.num("ktjegy"));
    else
        add("L753", "EF.kt.jegy Nem MP.tag", e.num("ktjegy"));
}

// Each row carries the month and the firm's heading next to its sum, so the report needs no second
// table. The tag sorts by cost centre and then line code, the order the form prints in.
store::TableDef jrl_table(const std::string& name) {
    // The names and the firm's lines are as wide as the tables they come from, so that nothing
    // is cut.
    return {name,
            {store::C("khely", schema::k_khely_width), store::C("megn", 30), store::C("kod", 4),
             store::C("kodmegn", 35), store::N("ft", 14, 2), store::C("evho", schema::k_evho_width),
             store::C("cegnev", schema::k_cegnev_width).cut(), store::C("irsz", 4),
             store::C("varos", 25).cut(), store::C("utca", 62).cut(),
             store::C("adoig", schema::k_adoig_width), store::C("torzs", 10).cut()},
            {{"khely", "khely+kod"}}};
}

} // namespace

// Returns the number of rows written. req.evho has to be a year and month such as 201703, which
// gives year 2017 and month 3; a month part that is no number makes stoi throw, and the form's run
// turns that into a message.
long build_pay_deduction_summary(store::Database& db, const PayDeductionRequest& req) {
    // Padded once here, because below it forms the fixed-width front of the search keys.
    const std::string cazon = text::pad_right(req.cazon, schema::k_cazon_width);
    const std::string year = text::left(req.evho, 4);
    const int month = std::stoi(req.evho.substr(4, 2));
    // Holds what is the same for the whole month, such as the constants in kkonst, so it is
    // fetched once before the walks.
    const ChargeRun run = charge_run(db, cazon, year, month, req.today);
    const Decimal k19 = run.kkonst.num("k19");
    Codes codes{names_by_code(db, "berkod"), names_by_code(db, "levkod")};
    Summary s(db, cazon);
    auto progress = [&](const std::string& what) {
        // The callback is optional, and calling an empty std::function would throw.
        if (req.progress) req.progress(what);
    };
    {
        // Covers the three walks and ends with this block, before the writing transaction is
        // opened.
        store::ReadingRun reading(db);
        store::Cursor b = db.cursor("ber");
        b.set_order("datum");
        store::Cursor f = db.cursor("fotorzs");
        f.set_order("azon");
        store::Cursor h = db.cursor("havi");
        h.set_order("azon");
        store::Cursor t = db.cursor("tkieg");
        t.set_order("azon");
        t.read_fields(engine::k_tkieg_fields);
        // Starts at the first record of the firm and month and stops at the first different key.
        // That is enough because the order keeps equal keys together.
        for (b.seek(cazon + req.evho); !b.eof(); b.skip()) {
            const std::string key = b.key();
            if (key != cazon + req.evho) break;
            const RecordValues ber = RecordValues::read(b);
            // The worker's key with the month part, padded to full width; its front part alone
            // finds the worker in fotorzs.
            const std::string azon21 = text::pad_right(ber.str("azon"), schema::k_month_azon_width);
            progress(text::trim_right(azon21));
            f.seek_exact(text::left(azon21, schema::k_azon_width));
            const RecordValues fotorzs = RecordValues::read(f);
            // The havi key is one character longer than azon21, and the added blank picks the
            // record whose last position is empty. Without such a record an empty RecordValues
            // goes on, so the pay record is still summed.
            const RecordValues havi =
                h.seek_exact(azon21 + " ") ? RecordValues::read(h) : RecordValues();
            const RecordValues tkieg =
                t.seek_exact(azon21) ? RecordValues::read_listed(t) : RecordValues();
            const Decimal fado =
                engine::kedv12("FADO", engine::SzochoRecord::read(ber, fotorzs, tkieg, run.kkonst));
            // The absences are looked up only for the kinds of employment that koppny_applies
            // accepts; for the others the line is zero.
            const Decimal koppny =
                engine::koppny_applies(text::trim(ber.str("alkmin")))
                    ? engine::koppny(ber, fotorzs, tkieg, engine::insured_absences(db, azon21))
                    : Decimal();
            // The base comes from fxmunal and is charged at 1.5 percent: a base of 100000 gives
            // 1500.
            const Decimal szakkep =
                charge(engine::fxmunal(2, engine::vocational_inputs(ber, run.ceg, fotorzs, tkieg,
                                                                    run.kkonst, req.today)),
                       k_rate_0015);
            pay_record(s, codes, ber, havi, tkieg, fado, koppny, szakkep, run.kkonst);
            reading.renew();
        }

        store::Cursor e = db.cursor("eber");
        e.set_order("evho");
        store::Cursor a = db.cursor("alkt");
        a.set_order("azon");
        for (e.seek(cazon + req.evho); !e.eof(); e.skip()) {
            if (e.key() != cazon + req.evho) break;
            a.seek_exact(e.str("azon"));
            progress(worker_name(RecordValues::read(a)));
            // A filled mpaz in the alkt record marks a fund member; a cursor at its end counts as
            // no member.
            work_period(s, e, !a.eof() && !text::is_blank(a.str("mpaz")), k19);
            reading.renew();
        }

        store::Cursor c = db.cursor("cado");
        c.set_order("evho");
        for (c.seek(cazon + req.evho); !c.eof(); c.skip()) {
            // Only the front of the key is compared, since in this order more may follow the firm
            // and month.
            if (text::left(c.key(), schema::k_cazon_width + schema::k_evho_width) !=
                cazon + req.evho)
                break;
            progress(text::trim_right(c.str("megn")));
            // A company tax has no cost centre: it adds into the grand total only.
            s.add("", "L550", "Magánsz.nem rend.%-os eghj.", c.num("ftegb") + c.num("ftegb10"),
                  false);
            s.add("", "L760", "Magánsz.nem rend.céges szja", c.num("ftja"), false);
        }
    }
    progress("");

    const payslips::FirmLines firm = payslips::firm_lines(db, cazon);
    const std::string name = app::work_table_name(req.workstation, "JRL");
    // Creating the table and filling it share one transaction, so a failure on the way is never
    // committed as a half-filled list.
    store::Transaction tx(db);
    db.create_work_table(jrl_table(name));
    {
        store::Cursor out = db.cursor(name);
        // The map is sorted by cost centre and line code, so the rows are written in the sequence
        // of the table's tag.
        for (const auto& [key, l] : s.lines())
            out.append({{"khely", l.khely},
                        {"megn", l.megn},
                        {"kod", l.kod},
                        {"kodmegn", l.kodmegn},
                        {"ft", l.ft},
                        {"evho", req.evho},
                        {"cegnev", firm.cegnev},
                        {"irsz", firm.irsz},
                        {"varos", firm.varos},
                        {"utca", firm.street()},
                        {"adoig", firm.adoig},
                        {"torzs", firm.torzs}});
    }
    tx.commit();
    return static_cast<long>(s.lines().size());
}

// --- the form ------------------------------------------------------------------------------

PayDeductionSummaryForm::PayDeductionSummaryForm(const forms::AppContext& app) : WorkingForm(app) {}

forms::Form PayDeductionSummaryForm::layout() const {
    forms::Page p("");
    p.add(forms::SpinBox("honap", "Hónap", 0, 12)).add(forms::Label("inf1", ""));
    return forms::Form(k_form, "Járandóságok és levonások összesitője")
        .with_rights("JARLE")
        .page(std::move(p))
        .with_context()
        .with_buttons({forms::Button::of("c_info"), forms::Button::of("c_exit")});
}

bool PayDeductionSummaryForm::start(platform::prompt::Ui&) {
    month_.load(env(), cazon(), evho(), today());
    return true;
}

Value PayDeductionSummaryForm::value(const std::string& box) const {
    if (box == "honap") return Decimal(month_.value());
    if (box == "inf1") return status_;
    return std::string();
}

bool PayDeductionSummaryForm::edit(const std::string& box, const Value& v, platform::prompt::Ui&) {
    if (box != "honap") return false;
    const auto n = forms::number_of(v);
    // Input that is no whole number, such as 3.5, is passed on as 0, which run treats as no month
    // chosen.
    month_.set(n && n->is_integer() ? static_cast<int>(n->int_part()) : 0);
    return true;
}

std::optional<forms::SpinBounds>
PayDeductionSummaryForm::spin_bounds(const std::string& box) const {
    if (box != "honap") return std::nullopt;
    // The limits in force come from month_; the 0 to 12 in layout is only the widest range.
    return forms::SpinBounds{month_.low(), month_.high()};
}

void PayDeductionSummaryForm::press(const std::string& button, platform::prompt::Ui& ui) {
    if (button == "c_info")
        run(ui);
    else
        WorkingForm::press(button, ui);
}

// Gives true once the table is built and opened, whether or not it was printed, and false after
// each case that ended early.
bool PayDeductionSummaryForm::run(platform::prompt::Ui& ui) {
    if (month_.value() == 0) {
        ui.message("HIBA", "Nincs kiválasztott hónap.");
        return false;
    }
    PayDeductionRequest req;
    req.workstation = app().workstation;
    req.cazon = cazon();
    req.evho = month_.key();
    req.today = today();
    // Keeps the text in status_ as well, so the inf1 label shows it. The callback refers to this
    // form and to ui, and lives no longer than req in this call.
    req.progress = [this, &ui](const std::string& what) {
        status_ = what;
        ui.progress(what, 0, 0);
    };
    try {
        build_pay_deduction_summary(env(), req);
    } catch (const std::exception& e) {
        // The build clears the progress text only when its walks succeed, so after an exception it
        // is done here before the message.
        status_.clear();
        ui.progress("", 0, 0);
        ui.message("HIBA", e.what());
        return false;
    }
    auto work = app::okfil(env(), ui, app().workstation, app().workdir, "JRL");
    if (!work.ok) return false;
    work.table->set_order("khely");
    // Without a report host the printing is skipped, but the work table is there all the same.
    if (host_) {
        platform::report::CursorSource rows(*work.table);
        forms::ReportContext ctx =
            report_context(host_.get(), reports_dir_, cazon(), hvez().str("cegnev"), req.evho);
        forms::lst(ui, "jarle", rows, ctx);
    }
    return true;
}

} // namespace dax::accounting
