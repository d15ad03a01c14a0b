/*
 * Collects a firm's payable casual periods of a month into payment lines, lets them be ticked, and
 * writes the ticked ones to a bank file with a log row in `ebinf`. The order of calls is `open`,
 * `gather`, the ticks, `write` and then `fill_list` for the printed list. `lines_` holds the
 * record numbers of the line table in name order, and `gathered_` keeps the stamp and amount each
 * period had when it was collected. `write` compares the periods with `gathered_` before it stamps
 * them, so a period changed in between stops the whole file.
 */
#include "casual/group_transfer.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "app/workstation.h"
#include "casual/register_payslips.h"
#include "core/text.h"
#include "payroll/bank_files.h"
#include "payroll/bank_logs.h"
#include "platform/store/cursor.h"
#include "schema/widths.h"

namespace dax::casual {

namespace store = platform::store;
using payroll::BankFileError;

namespace {

// Up to 15 lines with a bad account are listed one by one; from 16 on the message gives only their
// number.
constexpr int k_missing_listed = 15;

// Field names have two digits, so 7 gives "rc07" and 12 gives "rc12". The table definition,
// `gather` and `write` all take the names from here.
std::string slot(int n) {
    return std::string("rc") + (n < 10 ? "0" : "") + std::to_string(n);
}

store::TableDef lines_def(const std::string& name) {
    using store::C;
    using store::D;
    using store::L;
    using store::N;
    std::vector<store::FieldDef> f = {C("azon", schema::k_azon_width),
                                      C("dnev", 35).cut(),
                                      D("tol"),
                                      D("ig"),
                                      N("levhav", 10),
                                      C("levbank", 26),
                                      L("utal"),
                                      C("acim", 35),
                                      C("utalva", 16),
                                      C("levked", 35),
                                      C("levkoz", 20),
                                      D("ternap"),
                                      N("rcmx", 5)};
    // Each slot holds the record number of one `eber` period paid by the line; `rcmx` tells how
    // many are filled.
    for (int n = 1; n <= k_transfer_slots; ++n)
        f.push_back(N(slot(n), 6));
    // `azon` serves the search for a worker's monthly line in `gather`, `dnev` the order in which
    // `reload_lines` lists the names, whatever their case.
    return {name, std::move(f), {{"azon", "azon"}, {"dnev", "UPPER(dnev)"}}};
}

// `raw()` counts in units of 1 / `k_scale`, so the division brings it back to whole units; the
// fraction is cut, not rounded, and 12.7 gives 12.
int whole_number(Decimal d) {
    return static_cast<int>(d.trunc().raw() / Decimal::k_scale);
}

// A refusal of the writing inside its transaction: title and text of the box.
struct Refusal {
    std::string text;
};

} // namespace

GroupTransfer::GroupTransfer(store::Database& env, std::string workstation, std::string firm,
                             std::filesystem::path journal)
    : env_(env), ws_(std::move(workstation)), firm_(std::move(firm)), journal_(std::move(journal)) {
}

// Works on the same journal and the same log name, "ebinf", that `write` passes on, so the two
// have to change together.
void GroupTransfer::finish_interrupted(platform::prompt::Ui& ui) {
    payroll::finish_bank_files(env_, journal_, "ebinf", ui);
}

std::string GroupTransfer::lines_table() const {
    return app::work_table_name(ws_, "UUU");
}

std::string GroupTransfer::list_table() const {
    return app::work_table_name(ws_, "BB");
}

// Must run before the other steps, as it creates both work tables. It also resets the settings and
// forgets the lines, snapshots, file name and stamp of an earlier run.
void GroupTransfer::open(Date today) {
    env_.create_work_table(lines_def(lines_table()));
    env_.create_work_table(payroll::bank_list_table(list_table()));
    store::Cursor ceg = env_.cursor("ceg");
    ceg.set_order("cazon");
    ceg.seek_exact(firm_);
    settings = {};
    settings.bbank = payroll::shown_debit_account(ceg.str("bank"));
    settings.ternap = today;
    lines_.clear();
    gathered_.clear();
    filn_.clear();
    stamp_.clear();
}

// Record numbers are kept instead of a sorted cursor, so a line can be ticked or read by number
// whatever order a cursor has.
void GroupTransfer::reload_lines() {
    lines_.clear();
    store::Cursor w = env_.cursor(lines_table());
    w.set_order("dnev");
    for (w.go_top(); !w.eof(); w.skip())
        lines_.push_back(w.recno());
}

bool GroupTransfer::gather(platform::prompt::Ui& ui, Date working_date, const std::string& evho,
                           const std::string& order) {
    const std::string table = lines_table();
    // The table is emptied together with the three members that describe its content, so a
    // repeated gathering never mixes with the former one.
    env_.zap(table);
    gathered_.clear();
    lines_.clear();
    stamp_.clear();
    // The first six digits of the date select the month: 15 March 2024 gives "202403". `evho` is
    // used only for the text of the message.
    const std::string month = working_date.dtos().substr(0, 6);
    {
        store::Transaction tx(env_);
        store::Cursor w = env_.cursor(table);
        w.set_order("azon");
        store::Cursor a = env_.cursor("alkt");
        a.set_order(order);
        store::Cursor e = env_.cursor("eber");
        e.set_order("azon");
        e.read_fields({"azon", "tol", "ig", "utal", "utalva"});
        for (a.go_top(); !a.eof(); a.skip()) {
            const std::string azon = a.str("azon");
            if (!text::starts_with(azon, firm_)) continue;
            progress_ = text::trim(a.str("tnev"));
            // Stays unset for a worker without a payable period, so the address is made at most
            // once per worker and only when needed.
            std::optional<std::string> acim; // the address line, made at the worker's first line
            for (e.seek(azon); !e.eof() && e.str("azon") == azon; e.skip()) {
                const Decimal utal = e.num("utal");
                const Date tol = e.date("tol");
                const std::string utalva = e.str("utalva");
                // Only a positive amount with a start date in the working month counts; a period
                // that began in the month before is left out even if it ends in this one.
                if (utal <= Decimal(0) || tol.empty() || tol.dtos().substr(0, 6) != month) continue;
                // A filled `utalva` means the period was already sent, so it is taken again only
                // when resending is switched on.
                if (!settings.resend && !text::is_blank(utalva)) continue;
                if (!acim) acim = x_lakc(a);
                // In monthly mode the worker's existing line is looked up and added to; otherwise
                // `found` is false and each period opens its own line.
                const bool found = settings.monthly && w.seek_exact(azon);
                if (!found) {
                    w.append_blank();
                    w.replace("azon", azon);
                    w.replace("dnev", a.str("tnev"));
                    // A monthly line stands for several periods, so it shows dates derived from
                    // the month instead of those of its first period.
                    w.replace("tol", settings.monthly ? Date(tol.year(), tol.month(), 1) : tol);
                    w.replace("ig", settings.monthly ? homax(tol) : e.date("ig"));
                    w.replace("levhav", Decimal(0));
                    w.replace("levbank", a.str("bank"));
                    w.replace("utal", false);
                    w.replace("acim", *acim);
                    w.replace("levked", a.str("tnev"));
                    w.replace("levkoz", std::string(k_transfer_remittance));
                    w.replace("ternap", settings.ternap);
                    w.replace("rcmx", Decimal(0));
                }
                // Two periods of 12000 and 8000 give, in monthly mode, one line of 20000 with
                // `rcmx` 2 and their record numbers in `rc01` and `rc02`.
                w.replace("levhav", w.num("levhav") + utal);
                // A re-sent line shows its periods' latest earlier stamp.
                if (utalva > w.str("utalva")) w.replace("utalva", utalva);
                const int n = std::min(whole_number(w.num("rcmx")) + 1, k_transfer_slots);
                w.replace("rcmx", Decimal(n));
                w.replace(slot(n), Decimal(e.recno()));
                // The snapshot is taken per period, not per line, so that `write` can notice a
                // change in any single one.
                gathered_[e.recno()] = {utalva, utal};
            }
        }
        tx.commit();
    }
    progress_.clear();
    reload_lines();
    if (lines_.empty()) {
        ui.message("KÖZLEMÉNY", "Nincs " + evho.substr(0, 4) + "." + text::substr(evho, 4, 2) +
                                    " hónapra számfejtett,utalt adat");
        return false;
    }
    // False can also mean that an account is bad; the lines are then still loaded and can be
    // corrected.
    return check_accounts(ui);
}

bool GroupTransfer::check_accounts(platform::prompt::Ui& ui) {
    // A beneficiary account the layouts cannot take apart (not 16 or 24 digits) is as good as
    // a missing one: the bank would refuse the item.
    store::Cursor w = env_.cursor(lines_table());
    std::vector<std::int64_t> missing;
    for (std::int64_t r : lines_) {
        w.go(r);
        if (!payroll::account_blocks(w.str("levbank"))) missing.push_back(r);
    }
    if (missing.empty()) return true;
    if (missing.size() > static_cast<std::size_t>(k_missing_listed)) {
        ui.message("HIBA", "A lehivott sorokban levő kitöltetlen bankszámlák száma=" +
                               std::to_string(missing.size()) + "\nEllenőrizze és javitsa!");
        return false;
    }
    std::string text = "BANKSZÁMLA HIÁNYOS";
    for (std::int64_t r : missing) {
        w.go(r);
        text += "\n" + w.date("tol").str() + "-" + w.date("ig").str() + " " +
                text::pad_right(w.str("dnev"), 35) +
                text::pad_left(w.num("levhav").trunc().str(), 10);
    }
    ui.message("HIBA", text);
    return false;
}

void GroupTransfer::tick(std::int64_t line, bool on) {
    store::Cursor w = env_.cursor(lines_table());
    w.go(line);
    // A record number that no longer exists leaves the cursor at the end, and the tick is ignored.
    if (!w.eof()) w.replace("utal", on);
}

void GroupTransfer::tick_all() {
    // One transaction covers all the ticks, so either every line is ticked or none.
    store::Transaction tx(env_);
    store::Cursor w = env_.cursor(lines_table());
    for (std::int64_t r : lines_) {
        w.go(r);
        w.replace("utal", true);
    }
    tx.commit();
}

// First the lines, the firm's bank data and the user's answer are checked, each failure ending
// with false. Then the name and content are tried with provisional numbers, the folder is settled,
// and only after that does a transaction take the real numbers, recheck the periods, add the log
// row, stamp the periods and write the file.
bool GroupTransfer::write(platform::prompt::Ui& ui, const app::Stamp& now) {
    struct Line {
        std::string azon, dnev;
        std::vector<std::int64_t> periods;
    };
    std::vector<Line> ticked;
    payroll::BankFile file;
    Decimal total(0);
    {
        store::Cursor w = env_.cursor(lines_table());
        for (std::int64_t r : lines_) {
            w.go(r);
            if (!w.logical("utal")) continue;
            Line line{w.str("azon"), w.str("dnev"), {}};
            const int n = std::min(whole_number(w.num("rcmx")), k_transfer_slots);
            for (int s = 1; s <= n; ++s)
                line.periods.push_back(whole_number(w.num(slot(s))));
            ticked.push_back(std::move(line));
            // The GIRO item takes the address whole in its 35 places: as a split item's two
            // halves of 20 and 15.
            const std::string acim = text::pad_right(w.str("acim"), 35);
            // One item is added per ticked line, in step with `ticked`, which keeps the periods
            // behind it for the recheck and the stamping.
            file.items.push_back({w.str("azon"), w.str("dnev"), settings.bbank, w.str("levbank"),
                                  w.str("levkoz"), w.str("levked"), "*", text::substr(acim, 0, 20),
                                  text::substr(acim, 20, 15), w.num("levhav")});
            total += w.num("levhav");
        }
    }
    if (ticked.empty()) {
        ui.message("KÖZLEMÉNY", "Nincs(kijelölt) utalandó tétel.");
        return false;
    }
    store::Cursor ceg = env_.cursor("ceg");
    ceg.set_order("cazon");
    ceg.seek_exact(firm_);
    // The identifier goes into the file and its name, so a blank one is refused before the user is
    // asked anything.
    if (text::is_blank(ceg.str("bankvaz"))) {
        ui.message("HIBA", "Bank<==>Cég azonositó kitöltetlen");
        return false;
    }
    const std::string bankvaz = ceg.str("bankvaz");
    const std::string bankkod = ceg.str("bankkod");
    file.layout = payroll::bank_layout(whole_number(ceg.num("banktip")));
    // The BNP layout is the payroll's alone: a firm set to it pays its casual workers by GIRO.
    if (file.layout == payroll::BankLayout::Bnp) file.layout = payroll::BankLayout::Giro;
    file.firm_name = ceg.str("nev");
    file.bankvaz = bankvaz;
    file.codepage = settings.codepage;
    file.ternap = settings.ternap;
    const std::string count = std::to_string(ticked.size());
    // The question shows the number and sum of the ticked lines only; a no ends quietly, without a
    // message and with nothing written.
    if (!ui.ask("UTALHATÓ?",
                "Bankszámla   :" + settings.bbank + "\nTerhelési nap:" + settings.ternap.str() +
                    "\nTételszám    :" + count + "\nUt.összeg    :" + total.trunc().str()))
        return false;
    if (!payroll::account_blocks(settings.bbank)) {
        ui.message("HIBA", "Hibás bankszámla.");
        return false;
    }

    const Date today = now.date;
    // The date comes first as year, month and day, so stamps compare as text in order of time;
    // `gather` relies on that to keep a line's latest one.
    const std::string stamp = today.dtos() + now.time;
    // Declared outside the `try` so that the handler can name the file; it is still empty if the
    // trial run below fails.
    std::string name;
    try {
        // The name's parts and every record are checked before the folder is asked for; the
        // numbers are counted again inside the writing's transaction.
        (void)payroll::bank_file_name(file.layout, bankvaz, bankkod, today, 1, 1);
        // The sequence number 1 is only a filler for the trial run and is replaced once the real
        // one is known.
        file.log = {today, 1, settings.bbank, settings.ternap, "ELL", settings.kozl, 0};
        (void)payroll::bank_file_bytes(file);

        const std::string bankex = text::trim(ceg.str("bankex"));
        payroll::BankTargets targets;
        // A folder set for the firm is used without asking; the dialog opens only when the field
        // is blank.
        if (!bankex.empty()) {
            targets.folders.push_back(std::filesystem::path(bankex));
            // Joining with an empty part adds the closing separator to the folder's text.
            targets.shown_folder = (std::filesystem::path(bankex) / "").string();
        } else {
            const auto folder = ui.choose_folder("Csoportos utalás", {});
            if (!folder || folder->empty()) {
                ui.message("HIBA",
                           "Ön nem választott könyvtárat,vagy meghajtót\naz adat exporthoz.");
                return false;
            }
            targets.folders.push_back(std::filesystem::path(*folder));
            targets.shown_folder = (std::filesystem::path(*folder) / "").string();
        }

        store::Transaction tx(env_);
        // The numbers are taken in the same transaction that adds the log row carrying them, so a
        // number and its row are stored or dropped together.
        const payroll::BankFileNumbers numbers = payroll::bank_file_numbers(env_, firm_, today);
        name = payroll::bank_file_name(file.layout, bankvaz, bankkod, today, numbers.hosor,
                                       numbers.m_sor);
        filn_ = name;
        file.log.sorsz = numbers.m_sor;

        // Another workstation may have paid a period since the gathering: none is paid twice.
        store::Cursor e = env_.cursor("eber");
        for (const Line& line : ticked)
            for (std::int64_t p : line.periods) {
                e.go(p);
                const auto was = gathered_.find(p);
                // Four cases refuse the file: the record is gone, it has no snapshot, its stamp
                // differs, or its amount differs. The throw comes before the log row and the
                // stamps, and leaving the block drops the open transaction.
                if (e.eof() || was == gathered_.end() || e.str("utalva") != was->second.utalva ||
                    e.num("utal") != was->second.utal)
                    throw Refusal{text::trim(line.dnev) + " (" + text::trim(line.azon) +
                                  "): a dolgozó utalási adata a lehívás óta megváltozott (más "
                                  "munkahelyen utalták vagy újraszámfejtették).\nA fájl nem "
                                  "készült el; kérje le újra a csomagot!"};
            }

        store::Cursor log = env_.cursor("ebinf");
        log.append_blank();
        log.replace("cazon", firm_);
        log.replace("datum", today);
        log.replace("sorsz", Decimal(numbers.m_sor));
        log.replace("bank", settings.bbank);
        log.replace("tsz", Decimal(static_cast<long long>(ticked.size())));
        log.replace("ft", total);
        log.replace("ternap", settings.ternap);
        log.replace("utjog", std::string("ELL"));
        log.replace("kozl", settings.kozl);
        log.replace("ido", now.time);
        log.replace("filn", name);
        log.replace("dup", Decimal(0));
        for (const Line& line : ticked)
            for (std::int64_t p : line.periods) {
                e.go(p);
                // All periods of a file get the same stamp, including the several periods behind
                // one monthly line.
                e.replace("utalva", stamp);
            }
        // The bytes are built again because the log data now holds the real sequence number; those
        // of the trial run can't be used.
        const std::string bytes = payroll::bank_file_bytes(file);
        const payroll::BankLogEntry entry{"ebinf",
                                          payroll::bank_log_key(firm_, today, numbers.m_sor), name,
                                          0, text::trim(now.time)};
        // There is no commit in this function: `tx` is handed over along with the bytes and the
        // journal, so that the file and the database rows can be finished together.
        const std::string shown =
            payroll::write_logged_bank_file(bytes, entry, targets, true, journal_, tx, steps_);
        // The snapshots take over the new stamp. Without this, a second `write` of the same lines
        // would see its own stamp as a foreign change and refuse.
        for (const Line& line : ticked)
            for (std::int64_t p : line.periods)
                gathered_[p].utalva = stamp;
        stamp_ = stamp;
        ui.message("ELKÉSZÜLT", shown);
        return true;
    } catch (const Refusal& r) {
        // By the time a handler runs, the transaction object is already destroyed, so the message
        // box doesn't hold it open.
        ui.message("HIBA", r.text);
    } catch (const BankFileError& e) {
        ui.message("HIBA", payroll::bank_file_failure(name, e.what()));
    } catch (const store::StoreError& e) {
        ui.message("HIBA", e.what());
    }
    return false;
}

bool GroupTransfer::fill_list() {
    const std::string name = list_table();
    // Emptied before the test for lines, so a call without lines leaves no rows of an earlier list
    // behind.
    env_.zap(name);
    if (lines_.empty()) return false;
    store::Cursor log = env_.cursor("ebinf");
    log.set_order("cazon");
    std::int64_t last = 0;
    // The walk goes through all log rows of the firm and keeps the last one in the order `cazon`,
    // which supplies the log data for the list.
    for (log.seek(firm_); !log.eof() && text::starts_with(log.str("cazon"), firm_); log.skip())
        last = log.recno();
    // Without a log row the cursor is sent past the last record on purpose, so it stands on no
    // other firm's row.
    log.go(last > 0 ? last : log.reccount() + 1);
    store::Cursor ceg = env_.cursor("ceg");
    ceg.set_order("cazon");
    ceg.seek_exact(firm_);
    store::Cursor w = env_.cursor(lines_table());
    store::Cursor out = env_.cursor(name);
    store::Transaction tx(env_);
    int ttt = 0;
    for (std::int64_t r : lines_) {
        w.go(r);
        if (!w.logical("utal")) continue;
        // The running number grows only for ticked lines, so the list counts 1, 2, 3 without gaps.
        payroll::append_bank_list_line(out, ceg, log, "E.FOGL.", ++ttt);
        out.replace("bank", settings.bbank);
        out.replace("levbank", w.str("levbank"));
        out.replace("azon", w.str("azon"));
        out.replace("levked", w.str("levked"));
        out.replace("dnev", w.str("dnev"));
        out.replace("levhav", w.num("levhav"));
        // After a successful `write` each line shows the new stamp; before one it shows the
        // earlier stamp it was gathered with, or blank.
        out.replace("leval", stamp_.empty() ? w.str("utalva") : stamp_);
        out.replace("ternap", w.date("ternap"));
    }
    tx.commit();
    // False tells the caller that nothing was ticked and there is no list to print.
    return ttt > 0;
}

} // namespace dax::casual
