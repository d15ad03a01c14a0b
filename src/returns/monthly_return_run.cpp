/*
 * Produces the month's import files person by person, and reads ticket lines back from them.
 * run_monthly_return() checks its preconditions, empties the folder, resets the lists and passes
 * each selected person to munka1() or munka2(), which share one MonthlyRun. Afterwards the error
 * list decides whether import lists are written. The work tables carry the workstation in their
 * names, and the form finds the results there under the same names.
 */
#include "returns/monthly_return_run.h"

#include <algorithm>
#include <set>

#include "app/workstation.h"
#include "core/codepage.h"
#include "core/text.h"
#include "engine/periods.h"
#include "platform/sheet/delimited_reader.h"
#include "platform/sheet/text_file.h"
#include "platform/store/batched_run.h"
#include "returns/return_lists.h"

namespace dax::returns {

namespace fs = std::filesystem;
namespace store = platform::store;

namespace {

constexpr std::size_t k_azon = 15;

// The field codes of the public-charge ticket lines.
const std::set<std::string> k_ticket_codes = {"17052", "17053", "21980", "22620", "22625", "22631",
                                              "22637", "22643", "22649", "22655", "22661", "22667",
                                              "22673", "22679", "22685", "22691", "22697"};

// ww holds the message text of up to 100 characters. The index on rmez is the order in which the
// form prints the list.
store::TableDef error_list_table(std::string name) {
    return {std::move(name),
            {store::C("rmez", 5), store::C("datum", 6), store::C("ww", 100)},
            {{"rmez", "rmez"}}};
}

store::TableDef ticket_table(std::string name) {
    return {std::move(name), {store::C("ww", 50)}, {}};
}

std::string name(std::string_view ws, std::string_view code) {
    return app::work_table_name(ws, code);
}

// Whether one of the firm's employee records with the tax number has a pay record of the month.
bool paid_as_employee(store::Database& db, const std::string& cazon, std::string_view adosz,
                      const std::string& evho) {
    const std::string tax = text::trim(adosz);
    // An empty number has to stop here, or it would match the employee records that have no tax
    // number and the worker could be dropped because of someone else's pay.
    if (tax.empty()) return false;
    store::Cursor f = db.cursor("fotorzs");
    f.set_order("adosz");
    store::Cursor ber = db.cursor("ber");
    ber.set_order("azon");
    for (f.seek(tax); !f.eof() && text::trim(f.str("adosz")) == tax; f.skip()) {
        if (!text::starts_with(f.str("azon"), cazon)) continue;
        // The key needs the azon padded to its full 15 characters so that the month starts at the
        // right position. A shorter, unpadded azon would shift it and the exact seek would miss.
        if (ber.seek_exact(text::pad_right(text::left(f.str("azon"), k_azon), k_azon) + evho))
            return true;
    }
    return false;
}

// Reads the whole number after the first equals sign: "17052=12500" gives 12500 and "17052=-300"
// gives -300. At most ten characters are looked at, sign included, and reading ends at the first
// non-digit. No equals sign or no digit gives 0.
long long ticket_amount(std::string_view line) {
    const auto eq = line.find('=');
    if (eq == std::string_view::npos) return 0;
    const std::string_view v = line.substr(eq + 1, 10);
    std::size_t i = 0;
    bool minus = false;
    if (i < v.size() && (v[i] == '-' || v[i] == '+')) minus = v[i++] == '-';
    long long n = 0;
    bool digits = false;
    for (; i < v.size() && v[i] >= '0' && v[i] <= '9'; ++i) {
        n = n * 10 + (v[i] - '0');
        digits = true;
    }
    return digits ? (minus ? -n : n) : 0;
}

} // namespace

bool return_month_known(const std::string& evho, platform::prompt::Ui& ui) {
    // Without a working month the return would name no period and its pay records none.
    if (engine::YearMonth::parse_evho(text::trim(evho))) return true;
    ui.message("HIBA", "Hibás tárgyhónap: \"" + text::trim(evho) + "\"");
    return false;
}

// Creates the ticket table in addition to the run lists. The run itself resets only the lists,
// while read_back_tickets() creates the ticket table anew.
void create_monthly_work_tables(store::Database& db, std::string_view ws) {
    db.create_work_table(ticket_table(name(ws, "ZEL")));
    reset_run_lists(db, ws);
}

void reset_run_lists(store::Database& db, std::string_view ws) {
    db.create_work_table(error_list_table(name(ws, "MGJ")));
    db.create_work_table(file_list_table(file_list_name(ws)));
    db.create_work_table(check_list_table(check_list_name(ws)));
}

std::vector<std::pair<fs::path, long>> write_import_lists(store::Database& db, std::string_view ws,
                                                          const fs::path& folder, bool split) {
    std::vector<std::string> paths;
    store::Cursor files = db.cursor(file_list_name(ws));
    files.set_order("fnev");
    for (files.go_top(); !files.eof(); files.skip())
        paths.push_back(text::trim(files.str("fnev")));
    const long n = static_cast<long>(paths.size());
    std::vector<std::pair<fs::path, long>> out;
    // commit() comes before the path is added, so the result names only lists that were written to
    // the end.
    auto write = [&](const fs::path& p, long from, long count) {
        platform::sheet::TextFile f(p);
        for (long i = from; i < from + count; ++i)
            f.line(paths[i]);
        f.commit();
        out.emplace_back(p, count);
    };
    if (split && n > k_split_above) {
        // The last list takes the remainder of the division: with n = 3k + 2 the lists get k, k
        // and k + 2 names, and none is lost.
        const long third = n / 3;
        write(folder / "IMPLIS_1.TXT", 0, third);
        write(folder / "IMPLIS_2.TXT", third, third);
        write(folder / "IMPLIS_3.TXT", 2 * third, n - 2 * third);
    } else {
        write(folder / "IMPLISTA.TXT", 0, n);
    }
    return out;
}

// elozoev1() has to run first, because the lines after it copy what it found. The run keeps a
// plain pointer to year, which must outlive it; the pointer is null when the previous year is not
// available.
void open_previous_year(PreviousYear& year, MonthlyRun& run, const fs::path& data_dir,
                        platform::prompt::Ui& ui) {
    year.elozoev1(data_dir, run.cazon, ui);
    run.elozdir = year.elozdir();
    run.previous = year.available() ? &year : nullptr;
    run.previous_forras = year.forras_by_employee();
}

MonthlyReturnOutcome run_monthly_return(store::Database& db, const MonthlyReturnRequest& rq,
                                        platform::prompt::Ui& ui) {
    MonthlyReturnOutcome out;
    if (!return_month_known(rq.evho, ui)) return out;
    MonthlyRun run(db, rq.ws, rq.cazon, rq.evho, rq.helyes);
    run.folder = rq.folder;
    run.again.insert(rq.again.begin(), rq.again.end());
    // The checks up to the folder clearing return with ran still false. They stand before it so
    // that a refused run does not delete the files of an earlier one.
    if (text::trim(run.firm.adoig).size() < 10) {
        ui.message("HIBA", k_bad_firm_tax_number);
        return out;
    }
    if (!require_maps(db, {"mksor", "mksora"}, ui)) return out;
    const std::string mm = rq.evho.substr(4, 2);
    // The previous year is consulted in January and April only, and before any person is
    // processed, since it fills fields of the shared run.
    if ((mm == "01" || mm == "04") && rq.previous_year) rq.previous_year(run, ui);
    try {
        clear_return_folder(rq.folder);
    } catch (const ImportFileError& e) {
        ui.message("HIBA", e.what());
        return out;
    }
    out.ran = true;
    reset_run_lists(db, rq.ws);
    // The cursors are opened after the reset, so they belong to the newly created tables and not
    // to the ones before.
    run.errors.emplace(db.cursor(name(rq.ws, "MGJ")));
    run.files.emplace(db.cursor(file_list_name(rq.ws)));
    run.checks.emplace(db.cursor(check_list_name(rq.ws)));
    auto progress = [&](const std::string& who) {
        if (rq.progress) rq.progress(who);
    };

    {
        // The lists are work tables of this workstation: one transaction a batch keeps the run
        // from committing each of their rows on its own.
        store::BatchedRun batch(db);
        for (const std::string& azon : rq.employees) {
            progress(text::trim(azon));
            // Every person is written in a transaction of their own inside the batch, committed
            // once munka1() has returned.
            batch.unit([&] {
                store::Transaction person(db);
                munka1(run, azon, ui);
                person.commit();
            });
        }
        for (const std::string& azon : rq.workers) {
            progress(text::trim(azon));
            const engine::RecordValues w = engine::RecordValues::seek(db, "alkt", "azon", azon);
            // A casual worker who also has a pay record this month as an employee of the firm is
            // left out, as is one whose record is not found.
            if (!w.found() || paid_as_employee(db, rq.cazon, w.str("adosz"), rq.evho)) continue;
            batch.unit([&] {
                store::Transaction person(db);
                munka2(run, azon, ui);
                person.commit();
            });
        }
        batch.finish();
    }
    progress("");
    out.mtszn = run.mtszn;
    out.mtsze = run.mtsze;
    // The mark is "X" when the run counted casual workers and no employees: 0 and 3 give "X",
    // while 2 and 3 or 0 and 0 give a blank.
    out.casual_only = run.mtszn == 0 && run.mtsze > 0 ? "X" : " ";
    out.files = run.files->count();

    if (!run.left_out.empty()) {
        std::string text = "A lapok helyeire nem fért, a fájlba nem került:";
        for (const auto& l : run.left_out)
            text += "\n" + l;
        ui.message("FIGYELEM", text);
    }
    // A single row in the error list ends the run before the import lists are written. Items in
    // left_out only cause a warning and do not count as errors.
    if (run.errors->count() > 0) {
        out.errors = true;
        ui.message("HIBA", k_error_list_made);
        return out;
    }
    if (out.files == 0) ui.message("KÖZLEMÉNY", std::string(k_files_written) + "0");
    const auto lists = write_import_lists(db, rq.ws, rq.folder, rq.split);
    std::string summary = std::string(k_files_written) + std::to_string(out.files) + "\n";
    for (const auto& [path, count] : lists) {
        out.lists.push_back(path);
        summary += "Az adatok jegyzéke:\n" + path.string();
        if (lists.size() > 1) summary += "   Fájlok száma=" + std::to_string(count);
        summary += "\n";
    }
    ui.message("KÖZLEMÉNY", summary);
    return out;
}

TicketReadBack read_back_tickets(store::Database& db, std::string_view ws, const fs::path& folder) {
    TicketReadBack out;
    const std::string table = name(ws, "ZEL");
    db.create_work_table(ticket_table(table));
    store::Cursor zel = db.cursor(table);
    store::Transaction tx(db);
    for (const fs::path& file : return_files(folder)) {
        // The extension is compared in upper case, so "a.imp" is read too, while the TXT import
        // lists in the same folder are passed over.
        if (text::upper(file.extension().string()) != ".IMP") continue;
        // The lines as the form filler reads them (ISO-8859-2, CR LF).
        for (const auto& line : platform::sheet::read_text_lines(file, core::CodePage::Iso8859_2)) {
            // A faulty line is reported with its file and number and then skipped, so it adds
            // nothing to the total and does not stop the reading.
            if (!line.faults.empty()) {
                out.unreadable.push_back("A(z) " + file.string() + " fájl " +
                                         std::to_string(line.number) +
                                         ". sora: " + line.faults.front().why.what);
                continue;
            }
            // The line is cut to the width of the ww field first, so the stored row, the displayed
            // line and the summed amount all come from the same text.
            const std::string kept = text::left(line.fields.front(), 50);
            if (!k_ticket_codes.count(text::left(kept, 5))) continue;
            zel.append({{"ww", kept}});
            out.lines.push_back(kept);
            out.total += ticket_amount(kept);
        }
    }
    tx.commit();
    return out;
}

} // namespace dax::returns
