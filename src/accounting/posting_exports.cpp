/*
 * Turns the posting work table of a workstation (`FD`) into a text table (`FTX`) for another
 * bookkeeping program, with an error list (`MGJ`) of amounts that lack an account.
 * `export_postings` goes row by row with the accounts the rows carry, rewrites `FD` to what was
 * posted and also fills a dBase file for an outside program. `export_collected` leaves `FD` alone
 * and writes the sums that `collect_postings` makes with freshly read rules. Both store their work
 * tables in one transaction and return a copy request naming `FTX`. `SplitRests`, fed completely
 * before it is asked, gives what cost-centre rows leave of a total.
 */
#include "accounting/posting_exports.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "accounting/posting_builder.h"
#include "accounting/posting_collection.h"
#include "app/workstation.h"
#include "core/text.h"
#include "platform/sheet/text_file.h"
#include "platform/store/cursor.h"
#include "platform/store/dbf/dbf.h"

namespace dax::accounting {

namespace store = platform::store;
using platform::sheet::fixed_number;

namespace {

// A row of the posting work table as an export reads it.
struct FdRow {
    // The record number leads back to the same record of `FD` when the export deletes or rewrites
    // it.
    std::int64_t recno = 0;
    std::string honap, rm1, rm2, megn2, megn3, tfk, kfk, khely, gyhely, tolig;
    Decimal ft;
    bool marked = false;  // "*": left out by the split export
    bool carried = false; // took the accounts of its total row
    // The split export posts the earnings or employer charges total itself: what its
    // cost-centre rows leave (`split`), or the whole of a line that does not split.
    bool total = false, split = false;
    // Set for a row that has both accounts, a nonzero amount and no mark; it decides both whether
    // a text row is written and whether the record stays in `FD`.
    bool exported = false;
};

bool blank(const std::string& s) {
    return text::is_blank(s);
}

// One account is not enough: a row with only a debit or only a credit account counts as having
// none and is not exported.
bool has_accounts(const FdRow& r) {
    return !blank(r.tfk) && !blank(r.kfk);
}

std::vector<FdRow> read_rows(store::Database& db, const std::string& name) {
    std::vector<FdRow> out;
    store::Cursor c = db.cursor(name);
    // The order matters to `split_by_centre`, which finds a total only if it was read before its
    // cost-centre rows.
    c.set_order("r1");
    for (c.go_top(); !c.eof(); c.skip()) {
        FdRow r;
        r.recno = c.recno();
        r.honap = c.str("honap");
        r.rm1 = c.str("rm1");
        r.rm2 = c.str("rm2");
        r.megn2 = c.str("megn2");
        r.megn3 = c.str("megn3");
        r.tfk = c.str("tfk");
        r.kfk = c.str("kfk");
        r.khely = c.str("khely");
        r.gyhely = c.str("gyhely");
        r.tolig = c.str("tolig");
        r.ft = c.num("ft");
        out.push_back(std::move(r));
    }
    return out;
}

// `fel5gy`: earnings and employer charges are posted by cost centre with the accounts of their
// total row, and the total itself for what its cost-centre rows leave (the records without a
// cost centre, a line that does not split); deductions as totals only; the groups not to be
// posted are left out.
void split_by_centre(std::vector<FdRow>& rows, bool summarised) {
    // The pointers lead into `rows`, so the vector must not grow or be reordered while this map is
    // in use. The key takes `rm2` as read, while `rests` takes it trimmed.
    std::map<std::string, const FdRow*> totals;
    SplitRests rests(summarised);
    for (FdRow& r : rows) {
        const std::string rm2 = text::trim_right(r.rm2);
        if (blank(r.khely)) {
            totals[r.honap + r.rm1 + r.rm2] = &r;
            rests.total(r.honap, r.rm1, rm2, r.ft);
        }
        // Marked rows are neither exported nor given accounts. The "19D" header is marked only
        // while both its accounts are blank.
        if (text::starts_with(r.rm2, "01J") ||
            (text::starts_with(r.rm2, "19D") && blank(r.tfk) && blank(r.kfk))) {
            r.marked = true;
        } else if (!blank(r.khely) && blank(r.tfk) && blank(r.kfk) && !r.ft.is_zero() &&
                   r.rm1 != "02") {
            // Any amount that is not zero: a negative correction of a cost centre is posted
            // like a positive one, never dropped while its total is left out.
            auto it = totals.find(r.honap + r.rm1 + r.rm2);
            // A total without both accounts passes nothing on; its cost-centre rows then stay
            // without accounts and are not counted as split off.
            if (it != totals.end() && has_accounts(*it->second)) {
                r.tfk = it->second->tfk;
                r.kfk = it->second->kfk;
                r.carried = true;
                // Only rows that took the accounts are counted here, because the total is reduced
                // by what is posted elsewhere. An amount left without accounts must not lower it.
                rests.centre(r.honap, r.rm1, rm2, r.ft);
            }
        }
    }
    // A second pass is needed: a total comes before its cost-centre rows, so its rest is known
    // only after all rows were read. With a total of 100 and centres of 60 and 30, the total posts
    // 10.
    for (FdRow& r : rows) {
        // Deductions skip this step and keep their full amount, with `total` and `split` left
        // false.
        if (r.marked || !blank(r.khely) || !has_accounts(r) || r.rm1 == "02") continue;
        const std::string rm2 = text::trim_right(r.rm2);
        r.total = true;
        r.split = rests.has_centres(r.honap, r.rm1, rm2);
        // The rest can be zero when the centres take up the whole amount. The total is then not
        // exported, but it is not listed as an error either, since it has accounts.
        if (r.split) r.ft = rests.rest(r.honap, r.rm1, rm2, r.ft);
    }
}

std::string amount_text(Decimal ft, int width, int decimals) {
    return fixed_number(ft, static_cast<std::size_t>(width), decimals);
}

std::string description(const std::string& m_tolig) {
    return text::trim(m_tolig) + ". havi bérfeladás";
}

// The 28 columns of the posting text; the exports that post sums carry longer names and
// accounts.
store::TableDef plain_table(const std::string& name, int name_width = 30, int account_width = 6) {
    using store::C;
    // All columns are character fields, so amounts arrive as formatted text. Six leading columns,
    // three blocks of seven and the closing `atvezetesi` make the 28.
    std::vector<store::FieldDef> f = {
        C("sorszam", 5),   C("datum", 8),     C("megnevezes", name_width),
        C("bizonylat", 4), C("arfolyam", 13), C("irany", 6)};
    for (int n = 1; n <= 3; ++n) {
        const std::string s = std::to_string(n);
        f.push_back(C("szla" + s, account_width));
        for (const char* a : {"sumtart", "sumtkov", "sumdevt", "sumtdevk"})
            f.push_back(C(a + s, 13));
        f.push_back(C("masodl" + s, account_width));
        f.push_back(C("gyujtokod" + s, account_width));
    }
    f.push_back(C("atvezetesi", account_width));
    return {name, f, {}};
}

// Gives eight characters in either case, the width of `datum`: 9 May 2017 becomes "17.05.09", and
// an empty date becomes eight blanks.
std::string short_date(const Date& today) {
    return today.empty()
               ? std::string(8, ' ')
               : text::two_digits(today.year() % 100) + "." + text::two_digits(today.month()) +
                     "." + text::two_digits(today.day());
}

// One row of the posting text: its number, the date, the name, both accounts and the amount on
// the debit of the first and the credit of the second, the other amounts zero.
std::map<std::string, store::Value> text_row(long n, const std::string& yymmdd,
                                             const std::string& megnevezes,
                                             const std::string& szla1, const std::string& szla2,
                                             const std::string& amount) {
    const std::string zero = amount_text(Decimal(), 13, 2);
    std::map<std::string, store::Value> v = {{"sorszam", amount_text(Decimal(n), 5, 0)},
                                             {"datum", yymmdd},
                                             {"megnevezes", megnevezes},
                                             {"arfolyam", amount_text(Decimal(1), 13, 2)},
                                             {"irany", std::string("ft/dev")},
                                             {"szla1", szla1},
                                             {"szla2", szla2},
                                             {"sumtart1", amount},
                                             {"sumtkov2", amount}};
    // The unused amount columns must hold a formatted zero rather than stay unset. `sumtart1` and
    // `sumtkov2` are not in this list because they carry the amount.
    for (const char* z : {"sumtkov1", "sumdevt1", "sumtdevk1", "sumtart2", "sumdevt2", "sumtdevk2",
                          "sumtart3", "sumtkov3", "sumdevt3", "sumtdevk3"})
        v[z] = zero;
    return v;
}

store::TableDef rlb_table(const std::string& name, bool fixed_file) {
    using store::C;
    using store::N;
    // The short layout has just the accounts, the document number and the amount; the fixed one is
    // chosen by `feladas` 6 in `export_postings`.
    if (!fixed_file) return {name, {C("tfk", 8), C("kfk", 8), C("bizonylat", 16), N("ft", 12)}, {}};
    return {name,
            {C("sorszam", 7), C("datum", 8), C("bizonylat", 16), C("mgj", 40), C("msz", 8),
             C("ktgh", 8), C("tfk", 8), C("kfk", 8), N("ft", 12), C("dnem", 3), C("devert", 12),
             C("arf", 12), C("munkalt", 40)},
            {}};
}

} // namespace

// Each workstation has its own file: workstation "A1" gives "QELA1DB3.dbf" in the work directory.
std::filesystem::path posting_table_file(const std::string& workdir,
                                         const std::string& workstation) {
    return std::filesystem::path(workdir) / ("QEL" + workstation + "DB3.dbf");
}

// An empty `rows` still writes a table with its fields, which `export_postings` uses to clear the
// file at its start.
void write_posting_table(const std::filesystem::path& file,
                         const std::vector<OutsidePosting>& rows) {
    using store::C;
    using store::D;
    using store::N;
    const std::vector<store::FieldDef> fields = {C("cazon", 3), N("ts", 10), D("kdat"),
                                                 C("ge", 50),   C("tk", 1),  C("fk", 10),
                                                 N("ft", 14, 2)};
    // The firm code, the name and the account are cut to their field widths here; `tk` is passed
    // on uncut, so callers must give a single character.
    std::vector<std::vector<store::Value>> values;
    for (const OutsidePosting& r : rows)
        values.push_back({text::left(r.cazon, 3), Decimal(r.ts), r.kdat, text::left(r.ge, 50), r.tk,
                          text::left(r.fk, 10), r.ft});
    store::dbf::write(file, fields, values);
}

std::vector<std::size_t> unposted_rows(const std::vector<WorkRowView>& rows, bool summarised) {
    // Index of the line totals by month, section and line code, so that a detail row can look up
    // the line it belongs to. `emplace` keeps the first row if a key occurs twice.
    std::map<std::tuple<std::string, std::string, std::string>, std::size_t> lines;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (blank(rows[i].khely) && rows[i].rm2.size() <= 3)
            lines.emplace(std::make_tuple(rows[i].honap, rows[i].rm1, rows[i].rm2), i);
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const WorkRowView& r = rows[i];
        // Cost-centre rows are not listed themselves: the amount is reported once, through the row
        // without a cost centre.
        if (r.ft.is_zero() || r.posted || r.accounts || !blank(r.khely)) continue;
        if (group_header_line(r.rm2) || text::starts_with(r.rm2, k_unbooked_group)) continue;
        if (r.rm2.size() > 3) {
            const std::string line = r.rm2.substr(0, 3);
            // The wage line "010" includes its item rows only in a summarised table. Otherwise an
            // item such as "010123" stands on its own and is listed whenever it has no accounts.
            const bool wages = line == "010";
            const bool holds_details =
                line == "190" || line == "020" || line == "030" || (summarised && wages);
            const auto it = lines.find(std::make_tuple(r.honap, r.rm1, line));
            // The line's own total carries the amount, or is listed itself; a split wage line
            // posts the base wages only.
            if (holds_details && it != lines.end()) {
                // Avoids listing an amount twice or listing one that was posted. Summarised item
                // "010123" is skipped when line "010" was posted whole, but listed when "010" was
                // split, because the split took the items out of the line's rest.
                const WorkRowView& l = rows[it->second];
                if ((l.posted && !(wages && l.split)) || !l.accounts) continue;
            }
        }
        // The result holds positions in `rows`, in their order, so a caller can use them on any
        // list built in parallel.
        out.push_back(i);
    }
    return out;
}

namespace {

// The separator keeps the three parts apart. `rm2` must be trimmed alike by all callers, or the
// rows of a total and its centres get different keys.
std::string split_key(const std::string& honap, const std::string& rm1, const std::string& rm2) {
    return honap + "|" + rm1 + "|" + rm2;
}

} // namespace

void SplitRests::centre(const std::string& honap, const std::string& rm1, const std::string& rm2,
                        Decimal ft) {
    // Several rows of one centre or of different centres add up under the same key; only their sum
    // is needed for the rest.
    centres_[split_key(honap, rm1, rm2)] += ft;
}

void SplitRests::total(const std::string& honap, const std::string& rm1, const std::string& rm2,
                       Decimal ft) {
    // Keeps only item rows such as "010123", not the line "010" itself. This relies on a trimmed
    // `rm2`: "010" padded with blanks would be longer than three characters and be taken for an
    // item.
    if (rm1 == "01" && rm2.size() > 3 && text::starts_with(rm2, "010"))
        wage_items_[split_key(honap, rm1, "")] += ft;
}

bool SplitRests::has_centres(const std::string& honap, const std::string& rm1,
                             const std::string& rm2) const {
    // Tests for the presence of centre rows, not for their sum: centres of 50 and -50 still make
    // the line a split one.
    return centres_.count(split_key(honap, rm1, rm2)) > 0;
}

Decimal SplitRests::rest(const std::string& honap, const std::string& rm1, const std::string& rm2,
                         Decimal ft) const {
    // Without centre rows the amount passes through unchanged, so the call is harmless for a line
    // that does not split.
    if (const auto it = centres_.find(split_key(honap, rm1, rm2)); it != centres_.end())
        ft -= it->second;
    // A summarised wage line also holds its items, which are posted or listed by their own rows.
    // With a line of 500, centres of 300 and items of 80, the rest is 120.
    if (summarised_ && rm1 == "01" && rm2 == "010")
        if (const auto it = wage_items_.find(split_key(honap, rm1, "")); it != wage_items_.end())
            ft -= it->second;
    return ft;
}

std::string unposted_text(long lines) {
    return "Kontir hiányában " + std::to_string(lines) +
           " tétel nem került a feladásba.\nA tételeket a HIBA gomb listázza.";
}

void tell_unposted(platform::prompt::Ui& ui, long lines) {
    // With nothing left out there is no message at all.
    if (lines > 0) ui.message(k_unposted_title, unposted_text(lines));
}

std::string missing_account_line(const std::string& megn2, const std::string& khely, Decimal ft,
                                 const std::string& rm1, const MissingAccountText& form) {
    // The parts follow in fixed order, and blank ones are dropped with their labels. Code "123",
    // centre "12" and 1500 give " Kód=123 Ktgh=12      Ft=1500" after the name, the centre being
    // padded to seven characters.
    std::string line = text::trim(megn2);
    if (form.blank_after_name) line += " ";
    if (!blank(form.kod)) line += " Kód=" + form.kod;
    if (!blank(khely)) line += " Ktgh=" + text::pad_right(khely, 7);
    line += " Ft=" + ft.str(0);
    // Any section other than "01" and "02" gets the text of the employer charges.
    if (form.section)
        line += rm1 == "01"   ? " * Járandóságok *"
                : rm1 == "02" ? " * Levonások *"
                              : " *Munk.terh.kif. *";
    line += form.trailing_blank ? " Hiányzó kontir! " : " Hiányzó kontir!";
    return line;
}

ExportResult export_postings(store::Database& db, const ExportContext& ctx, ExportKind kind,
                             platform::prompt::Ui& ui) {
    ExportResult result;
    const std::string fd = app::work_table_name(ctx.workstation, "FD");
    const std::string mgj = app::work_table_name(ctx.workstation, "MGJ");
    const std::string ftx = app::work_table_name(ctx.workstation, "FTX");
    const std::filesystem::path qel = posting_table_file(ctx.workdir, ctx.workstation);

    const store::TableDef errors{mgj, {store::C("datum", 6), store::C("ww", 100)}, {}};
    // Cleared before anything else, so that a run that stops for want of postings leaves no rows
    // of an earlier run in the outside file.
    write_posting_table(qel, {});
    if (!db.has_work_table(fd)) {
        // The normal path creates the error list inside its transaction, which is not reached from
        // here.
        db.create_work_table(errors);
        ui.message(k_no_postings_title, k_no_postings);
        return result;
    }
    result.ran = true;
    const bool plain = kind != ExportKind::Rlb;
    const bool rvf = kind == ExportKind::Rlb && ctx.feladas == 6;

    // From here on the work is done in memory; `FD` is not touched until the transaction.
    std::vector<FdRow> rows = read_rows(db, fd);
    // Must come before the views are built, because it changes accounts and amounts, and both the
    // export test and the error list depend on them.
    if (kind == ExportKind::ByCentre) split_by_centre(rows, ctx.summarised);
    std::vector<WorkRowView> views;
    for (FdRow& r : rows) {
        r.exported = has_accounts(r) && !r.ft.is_zero() && !r.marked;
        // One view per row in the same order: the positions returned by `unposted_rows` are used
        // below on `views` and `rows` alike.
        views.push_back({r.honap, r.rm1, text::trim_right(r.rm2), r.khely, r.ft, has_accounts(r),
                         r.exported, r.split});
    }
    std::vector<std::string> remarks;
    for (std::size_t i : unposted_rows(views, ctx.summarised)) {
        const FdRow& r = rows[i];
        if (views[i].rm2.size() <= 3) {
            remarks.push_back(missing_account_line(r.megn2, r.khely, r.ft, r.rm1));
            continue;
        }
        // A detail row: the item's name (the line's, when the item has no rule) and its code.
        MissingAccountText form;
        // The code is what follows the three characters of the line: "010123" gives "123".
        form.kod = text::trim(views[i].rm2.substr(3));
        remarks.push_back(
            missing_account_line(blank(r.megn3) ? r.megn2 : r.megn3, r.khely, r.ft, r.rm1, form));
    }

    const Date& today = ctx.today;
    const std::string yymmdd = short_date(today);
    const std::string bizonylat = today.empty() ? std::string()
                                                : "BÉR" + text::two_digits(today.month()) + "/" +
                                                      std::to_string(today.year());
    std::vector<OutsidePosting> outside;
    {
        // The deletions in `FD`, the error list and the text table are stored together, or not at
        // all if something throws before the commit.
        store::Transaction tx(db);
        db.create_work_table(errors);
        db.create_work_table(plain ? plain_table(ftx) : rlb_table(ftx, rvf));
        store::Cursor m = db.cursor(mgj);
        for (const std::string& line : remarks)
            m.append({{"datum", ctx.evho}, {"ww", text::left(line, 100)}});
        store::Cursor w = db.cursor(fd);
        store::Cursor out = db.cursor(ftx);
        long n = 0;
        for (const FdRow& r : rows) {
            w.go(r.recno);
            if (!r.exported) {
                // Rows that were not exported leave the work table, including the ones just listed
                // in `MGJ`.
                w.del();
                continue;
            }
            if (r.carried) {
                // Writes the accounts taken from the total into the record, so that `FD` shows
                // what the text row carries.
                w.replace("tfk", r.tfk);
                w.replace("kfk", r.kfk);
            }
            // The table keeps what was posted: a split total holds what its centres left.
            if (r.split) w.replace("ft", r.ft);
            // Numbers the exported rows without gaps; the same number ties the two outside rows to
            // their text row.
            ++n;
            if (plain) {
                // Cut to the six characters of the account columns in this layout; the outside
                // table below gets the trimmed account with up to ten.
                const std::string szla1 = text::left(text::trim(r.tfk), 6);
                const std::string szla2 = text::left(text::trim(r.kfk), 6);
                std::map<std::string, store::Value> v =
                    text_row(n, yymmdd, text::left(description(ctx.m_tolig), 30), szla1, szla2,
                             amount_text(r.ft, 13, 2));
                // A total is no cost centre's amount: its first record's centre is not named.
                if (kind == ExportKind::ByCentre && !r.total &&
                    (text::starts_with(szla1, "5") || text::starts_with(szla2, "5")))
                    v["gyujtokod3"] = text::left(r.gyhely, 6);
                out.append(v);
                // Seven characters mean a single month such as "2017.05", which is read as year
                // 2017 and month 5. A range such as "2017.01-2017.03" is longer, and its rows go
                // into the text table only.
                if (text::trim(r.tolig).size() == 7) {
                    const std::string t = text::trim(r.tolig);
                    const Date kdat =
                        homax(Date(std::stoi(t.substr(0, 4)), std::stoi(t.substr(5, 2)), 1));
                    const std::string ge = text::trim_right(r.megn2);
                    // Each posting gives two outside rows with the same number, date and amount:
                    // "T" with the debit account and "K" with the credit account.
                    outside.push_back({ctx.cazon, n, kdat, ge, "T", text::trim(r.tfk), r.ft});
                    outside.push_back({ctx.cazon, n, kdat, ge, "K", text::trim(r.kfk), r.ft});
                }
            } else if (rvf) {
                out.append({{"sorszam", amount_text(Decimal(n), 7, 0)},
                            {"datum", today.empty() ? std::string() : today.dtos()},
                            {"bizonylat", bizonylat},
                            {"mgj", text::left(description(ctx.m_tolig), 40)},
                            {"tfk", text::left(text::trim(r.tfk), 8)},
                            {"kfk", text::left(text::trim(r.kfk), 8)},
                            {"ft", r.ft},
                            {"devert", std::string(8, ' ') + "0.00"},
                            {"arf", std::string(6, ' ') + "0.0000"},
                            {"munkalt", text::left(ctx.cegnev, 40)}});
            } else {
                // The short layout has no row number or date; the document number, blank without a
                // working date, is the only reference to the month.
                out.append({{"tfk", text::left(text::trim(r.tfk), 8)},
                            {"kfk", text::left(text::trim(r.kfk), 8)},
                            {"bizonylat", bizonylat},
                            {"ft", r.ft}});
            }
        }
        result.exported = n;
        // The outside program's table is written whole before the work tables are stored: a
        // name it cannot hold in its code page leaves the work tables as they were.
        write_posting_table(qel, outside);
        tx.commit();
    }
    result.remarks = static_cast<long>(remarks.size());
    result.outside_rows = static_cast<long>(outside.size());
    result.request = forms::TableCopyRequest{ftx, plain ? "TXT" : "RLB", ctx.feladas, {}};
    return result;
}

CollectedExportResult export_collected(store::Database& db, const ExportContext& ctx,
                                       const std::string& rule_firm, CollectedExport kind,
                                       const std::string& atvez, platform::prompt::Ui& ui) {
    CollectedExportResult result;
    const std::string fd = app::work_table_name(ctx.workstation, "FD");
    const std::string mgj = app::work_table_name(ctx.workstation, "MGJ");
    const std::string ftx = app::work_table_name(ctx.workstation, "FTX");
    if (!db.has_work_table(fd)) {
        ui.message(k_no_postings_title, k_no_postings);
        return result;
    }
    const bool transfer = kind == CollectedExport::TransferAccount;
    const std::string account = text::trim(atvez);
    // Checked before any table is created, so the previous text table and error list remain. `ran`
    // stays false, and `transfer_missing` tells this case from missing postings.
    if (transfer && account.empty()) {
        ui.message("HIBA", "Átvezetési számla megadása kötelező!");
        result.transfer_missing = true;
        return result;
    }
    result.ran = true;
    const bool by_number = kind == CollectedExport::WorkNumber;
    CollectionRules how;
    how.by_work_number = by_number;
    // Must agree with how `FD` was built: it decides whether the wage items are taken out of a
    // split wage line.
    how.summarised = ctx.summarised;
    // Done before the transaction, since it only reads. The rules come from `rule_firm` as stored
    // now, so the result can differ from the accounts shown in `FD`.
    const Collection c = collect_postings(db, fd, rule_firm, how);
    const std::string yymmdd = short_date(ctx.today);
    {
        store::Transaction tx(db);
        db.create_work_table({mgj, {store::C("datum", 6), store::C("ww", 100)}, {}});
        // Wider than the row-by-row layout: names of 40 and accounts of 8 characters.
        db.create_work_table(plain_table(ftx, 40, 8));
        store::Cursor m = db.cursor(mgj);
        for (const std::string& line : c.remarks)
            m.append({{"datum", ctx.evho}, {"ww", text::left(line, 100)}});
        store::Cursor out = db.cursor(ftx);
        long n = 0;
        for (const CollectedSum& s : c.sums) {
            const std::string szla1 = text::left(s.tfk, 8), szla2 = text::left(s.kfk, 8);
            // Accounts beginning with "5" decide which of the collecting columns are filled below.
            const bool debit5 = text::starts_with(s.tfk, "5"),
                       credit5 = text::starts_with(s.kfk, "5");
            // Collection-place sums are written without decimals, the other kinds with two; the
            // width is 13 either way.
            std::map<std::string, store::Value> v =
                text_row(++n, yymmdd, s.megn, szla1, szla2,
                         kind == CollectedExport::CollectionPlace ? amount_text(s.ft, 13, 0)
                                                                  : amount_text(s.ft, 13, 2));
            // The work number comes first, then the credit account, then the debit account.
            // Without a work number, debit "511" and credit "541" give "541"; with no account in
            // "5" the column is empty.
            if (by_number) {
                v["gyujtokod1"] = !s.msz.empty() ? text::left(s.msz, 8)
                                  : credit5      ? szla2
                                  : debit5       ? szla1
                                                 : std::string();
            } else if (transfer) {
                // The cost centre is named for every sum, but the transfer account only where one
                // of the accounts begins with "5".
                v["masodl1"] = text::left(s.khely, 8);
                v["gyujtokod1"] = credit5 ? szla2 : debit5 ? szla1 : std::string();
                if (debit5 || credit5) v["atvezetesi"] = text::left(account, 8);
            } else if (debit5 || credit5) {
                v["gyujtokod1"] = text::left(s.khely, 8);
            }
            out.append(v);
        }
        tx.commit();
        result.exported = n;
    }
    // Counts the remarks of the collection walk, which decides by its own rules what is missing;
    // `unposted_rows` plays no part here.
    result.remarks = static_cast<long>(c.remarks.size());
    result.request = forms::TableCopyRequest{ftx, "TXT", ctx.feladas, {}};
    return result;
}

} // namespace dax::accounting
