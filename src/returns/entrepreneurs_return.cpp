// The run of the entrepreneurs' return 1758: the firm checked, the map checked, the return
// folder cleared, every ticked person collected over the firms of the firm tax number into one
// file, then the count of the files.
#include "returns/entrepreneurs_return.h"

#include <algorithm>

#include "app/firm_rights.h"
#include "app/workstation.h"
#include "core/text.h"
#include "platform/store/batched_run.h"
#include "returns/monthly_return.h"
#include "returns/monthly_return_run.h"

namespace dax::returns {

namespace store = platform::store;
using engine::RecordValues;

namespace {

// Length of the person key. In ber the working month follows directly after it, and its first 3
// characters are the firm code.
constexpr std::size_t k_azon = 15;

} // namespace

// Compares the exact text, so the code has to be trimmed first, as collect_entrepreneur does.
bool entrepreneurs_relation(std::string_view alkmin) {
    for (std::string_view c : {"21", "22", "26", "36", "38", "40"})
        if (alkmin == c) return true;
    return false;
}

std::string no_firm_right_text(std::string_view cazon) {
    return "Nincs jogosultsága a(z) " + std::string(cazon) + " cég adataihoz";
}

std::string entrepreneur_name(const RecordValues& f) {
    // The outer trim removes the separators left at the end when the given names are empty.
    return text::trim(text::trim(f.str("dnev")) + " " + text::trim(f.str("dnev1")) + " " +
                      text::trim(f.str("dnev2")));
}

// Loads what stays constant for all persons of the run. The month must be six digits, as "202403",
// which gives 1 March 2024 as xd1; std::stoi throws on other text, so run_entrepreneurs_return
// checks the month before constructing this.
EntrepreneursRun::EntrepreneursRun(store::Database& d, std::string workstation,
                                   std::string firm_code, std::string month, bool correction)
    : db(d), ws(std::move(workstation)), cazon(std::move(firm_code)), evho(std::move(month)),
      helyes(correction) {
    xd1 = Date(std::stoi(evho.substr(0, 4)), std::stoi(evho.substr(4, 2)), 1);
    last = homax(xd1);
    mbevtol = xd1.dtos();
    mbevig = last.dtos();
    const RecordValues ceg = RecordValues::seek(db, "ceg", "cazon", cazon);
    firm = {ceg.str("adoig"), ceg.str("adosz"), ceg.str("nev")};
    store::Cursor k = db.cursor("kkonst");
    k.go_top();
    kkonst = RecordValues::read(k);
    store::Cursor t = db.cursor("tvok");
    // Maps each absence code to its tbkod for page1758_02. If a code occurs twice, the later row
    // wins.
    for (t.go_top(); !t.eof(); t.skip())
        tbkod[text::trim(t.str("kod"))] = text::trim(t.str("tbkod"));
    map = FieldCodeMap(db, k_entrepreneurs_map);
}

// Looks up each firm once per run and keeps the result under its 3-character code, because the
// same few firms recur for many persons.
const RecordValues& EntrepreneursRun::firm_of(std::string_view azon) {
    const std::string code = text::left(azon, 3);
    auto it = firms_.find(code);
    if (it == firms_.end())
        it = firms_.emplace(code, RecordValues::seek(db, "ceg", "cazon", code)).first;
    return it->second;
}

// Builds one person's file in two passes: first all personal records under the tax number are
// gathered and checked for access, then their pay records of the month fill the pages. Nothing is
// added to the pages until the access check has passed for every record.
void collect_entrepreneur(EntrepreneursRun& run, std::string_view azon, platform::prompt::Ui& ui) {
    const RecordValues person = RecordValues::seek(run.db, "fotorzs", "azon", azon);
    if (!person.found()) return;
    const std::string adosz = text::trim(person.str("adosz"));
    if (adosz.empty()) {
        error_row(*run.errors, run.evho, person, k_no_tax_number);
        return;
    }
    // The run object is reused for all persons, so rows left here would end up in the next
    // person's file. The empty file name also tells write_entrepreneur_file that nothing was
    // collected.
    run.fnev.clear();
    run.pages.clear();

    // Every record of the tax number under a firm of the same firm tax number; a firm the user
    // may not choose keeps the whole person back, so no return leaves with part of the data.
    std::vector<RecordValues> records;
    bool refused = false;
    store::Cursor f = run.db.cursor("fotorzs");
    f.set_order("adosz");
    for (f.seek(adosz); !f.eof() && text::trim(f.str("adosz")) == adosz; f.skip()) {
        const RecordValues rec = RecordValues::read(f);
        if (run.firm_of(rec.str("azon")).str("adoig") != run.firm.adoig) continue;
        const std::string code = text::trim(text::left(rec.str("azon"), 3));
        if (run.readable && !run.readable->count(code)) {
            error_row(*run.errors, run.evho, rec, no_firm_right_text(code));
            // The loop goes on after a refusal, so each record under a firm the user may not
            // choose gets its own error row.
            refused = true;
            continue;
        }
        records.push_back(rec);
    }
    if (refused) return;

    const int year = run.xd1.year(), month = run.xd1.month();
    store::Cursor ber = run.db.cursor("ber");
    ber.set_order("azon");
    for (const RecordValues& rec : records) {
        // Padded to the full key length so that the prefix test below matches this person only and
        // the month starts at a fixed position.
        const std::string padded = text::pad_right(text::left(rec.str("azon"), k_azon), k_azon);
        if (!ber.seek(padded)) continue;
        EntrepreneurMonth m;
        m.adosz = adosz;
        m.fotorzs = rec;
        m.ceg = run.firm_of(padded);
        m.tstb = RecordValues::seek(run.db, "tstb", "azon", text::trim(padded));
        const Date belep = rec.date("belep"), kilep = rec.date("kilepdat");
        for (; !ber.eof() && text::starts_with(ber.str("azon"), padded); ber.skip()) {
            const std::string key = ber.str("azon");
            // What follows the person key must equal the working month exactly.
            if (key.substr(k_azon) != run.evho) continue;
            m.ber = RecordValues::read(ber);
            m.alkmin = text::trim(m.ber.str("alkmin"));
            if (!entrepreneurs_relation(m.alkmin)) continue;
            m.tkieg = RecordValues::seek(run.db, "tkieg", "azon", key);
            m.nystat = pension_status(m.tkieg.num("nyugtip"));
            if (const auto error =
                    occupation_error(m.ber, m.tkieg.num("hetiido"), Decimal(36), month)) {
                // Only this pay record is left out; the person's other records still go into the
                // file.
                error_row(*run.errors, run.evho, rec, *error);
                continue;
            }
            // A start or exit inside the working month narrows the period. Someone who joined on
            // 10 March gets 10 March as tol for that month; someone who joined in February gets
            // the first of March.
            m.tol =
                !belep.empty() && belep.year() == year && belep.month() == month ? belep : run.xd1;
            m.ig =
                !kilep.empty() && kilep.year() == year && kilep.month() == month ? kilep : run.last;
            // The monthly record's key is the pay key with one blank appended.
            m.havi = RecordValues::seek(run.db, "havi", "azon", key + " ");
            // Claimed only once a pay record has passed all the checks, so a person without a
            // usable record never takes a file name.
            run.fnev = run.names.claim(person_file_name(rec.str("nevind"), rec.date("szido")),
                                       adosz, rec.date("szido"));
            page1758_01(run, m, ui);
            page1758_02(run, m);
        }
    }
    write_entrepreneur_file(run, person, ui);
}

void write_entrepreneur_file(EntrepreneursRun& run, const RecordValues& person,
                             platform::prompt::Ui& ui) {
    // No pay record qualified, so there is nothing to write and no message is shown.
    if (run.fnev.empty()) return;
    const std::string adosz = text::trim(person.str("adosz"));
    ReturnLines lines = return_lines(ReturnForm::Entrepreneur, run.fnev);
    lines.add("23299=" + text::trim(run.firm.adoig), "23299");
    const std::string own = text::trim(run.firm.adosz);
    // The person's own tax number stands in when the firm record has none.
    lines.add("23314=" + (own.empty() ? adosz : own), "23314");
    const CheckListContext ctx{run.cazon, run.evho, run.firm.nev};
    const CheckListPerson who{person.str("nevind"), adosz, entrepreneur_name(person)};
    // Passed to both exports, so that the exported fields are also entered in the check list under
    // this person.
    const CheckRow check = [&](const FieldCode& code, const std::string& shown) {
        lstapp1(*run.checks, ctx, who, code, shown);
    };
    // Both pages are gathered in memory before anything is written. An error in either one reports
    // the person and returns, so no half-filled file is written and the run continues with the
    // next person.
    try {
        export_page(run.pages.p01, run.pages.rule01, run.map, lines, check);
        export_page(run.pages.p02, run.pages.rule02, run.map, lines, check);
    } catch (const ImportFileError& e) {
        ui.message("HIBA", "A(z) " + run.fnev + ".IMP fájl nem készült el (" + who.dnev + ").\n" +
                               e.what());
        return;
    }
    write_listed_file(lines, run.folder, run.fnev, who.dnev, *run.files, ui);
}

bool entrepreneurs_firm_tax_number_ok(std::string_view adoig, platform::prompt::Ui& ui) {
    // Checks the length after trimming, not whether the characters are digits.
    if (text::trim(adoig).size() >= 10) return true;
    ui.message("HIBA", k_bad_firm_tax_number);
    return false;
}

// Each check that fails returns with ran still false, so the caller can tell a refused run from
// one that produced no files.
EntrepreneursOutcome run_entrepreneurs_return(store::Database& db, const EntrepreneursRequest& rq,
                                              platform::prompt::Ui& ui) {
    EntrepreneursOutcome out;
    if (!return_month_known(rq.evho, ui)) return out;
    EntrepreneursRun run(db, rq.ws, rq.cazon, rq.evho, rq.helyes);
    if (!entrepreneurs_firm_tax_number_ok(run.firm.adoig, ui)) return out;
    if (!begin_return_run(db, {k_entrepreneurs_map}, rq.folder, ui)) return out;
    out.ran = true;
    run.folder = rq.folder;
    Decimal no_rate;
    // The run keeps a pointer, so no_rate has to live as long as the run. When the caller passes
    // its own rate, an answer given during this run stays available to it afterwards.
    run.rate = rq.rate ? rq.rate : &no_rate;
    run.ask_rate = rq.ask_rate;
    const app::FirmRights rights = app::jogc_rights(db, rq.user);
    // For an unrestricted user readable stays unset, and collect_entrepreneur then skips the
    // access test altogether.
    if (rights.restricted) {
        run.readable.emplace();
        for (const auto& c : app::choosable_firms(db, rq.user))
            run.readable->insert(c.cazon);
        // The workstation's own firm was chosen by this user.
        run.readable->insert(text::trim(rq.cazon));
    }
    // The work lists are reset before their cursors are opened, since the counts at the end are
    // taken from these lists.
    reset_run_lists(db, rq.ws);
    run.errors.emplace(db.cursor(app::work_table_name(rq.ws, "MGJ")));
    run.files.emplace(db.cursor(file_list_name(rq.ws)));
    run.checks.emplace(db.cursor(check_list_name(rq.ws)));
    {
        store::BatchedRun batch(db);
        for (const std::string& azon : rq.persons) {
            if (rq.progress) rq.progress(text::trim(azon));
            batch.unit([&] {
                // One transaction for each person. The early returns in collect_entrepreneur still
                // reach the commit, so the error rows they wrote are kept.
                store::Transaction person(db);
                collect_entrepreneur(run, azon, ui);
                person.commit();
            });
        }
        // Finished before the counts are read and the closing message is shown.
        batch.finish();
    }
    if (rq.progress) rq.progress("");
    out.files = run.files->count();
    out.errors = run.errors->count() > 0;
    std::string text;
    if (out.errors) text = std::string(k_entrepreneurs_errors_made) + "\n";
    text += std::string(k_files_written) + std::to_string(out.files) + "\n";
    ui.message("KÖZLEMÉNY", text);
    return out;
}

} // namespace dax::returns
