#include "service/new_year.h"

#include <system_error>
#include <vector>

#include "core/text.h"
#include "platform/os/trash.h"
#include "platform/store/cursor.h"
#include "platform/store/snapshot.h"
#include "returns/import_file.h"
#include "schema/widths.h"
#include "setup/calendar.h"

namespace dax::service {

namespace fs = std::filesystem;
namespace store = platform::store;

namespace {

constexpr const char* k_database = "dax.db";
constexpr const char* k_last_month = "201712";
constexpr int k_next_year = 2018;
const Date k_year_start(k_next_year, 1, 1);

// The person tables that lose a leaver's rows. The casual workers' tables are not among them:
// their workers are numbered by a counter of their own and may share an employee's number.
constexpr const char* k_person_tables[] = {"eltart",  "mpd",    "tfeor", "tstb",
                                           "levonas", "potlek", "tkieg", "tavol"};

// The tables emptied for the new year.
constexpr const char* k_emptied[] = {"tavol", "szabi", "utad", "cado", "akilep",
                                     "ber",   "eber",  "havi", "hvez"};

// Marks deleted the rows of `table` whose person key is one of `keys`, a few hundred keys per
// statement.
void delete_keyed(store::Database& db, const std::string& table,
                  const std::vector<std::string>& keys) {
    constexpr std::size_t k_batch = 500;
    for (std::size_t at = 0; at < keys.size(); at += k_batch) {
        std::string where = "SUBSTR(azon,1,15) IN (";
        std::vector<store::SqlValue> params;
        for (std::size_t i = at; i < keys.size() && i < at + k_batch; ++i) {
            where += params.empty() ? "?" : ",?";
            params.emplace_back(keys[i]);
        }
        where += ")";
        db.mark_deleted(table, {where, std::move(params)});
    }
}

// The first four characters of a schedule type, letters as typed.
std::string type_head(const std::string& tipus) {
    return text::left(tipus, 4);
}

// Every schedule's days laid out anew on the weekdays of the new year: a copy of the old year's
// days would put working hours on the new year's Saturdays. The standard schedules work 8 hours
// a working day; the other schedules' day hours are the clerk's to set. The contractors'
// schedule keeps its own month of 30 days and 174 hours.
void set_calendar(store::Database& db) {
    store::Cursor n = db.cursor("naptar");
    for (n.go_top(); !n.eof(); n.skip()) {
        int ho = 0;
        try {
            ho = std::stoi(text::trim(n.str("ho")));
        } catch (const std::exception&) {
        }
        if (ho < 1 || ho > 12)
            throw store::StoreError("A naptár " + std::to_string(n.recno()) +
                                    ". sorának hónapja hibás: " + text::trim(n.str("ho")));
        const std::string head = type_head(n.str("tipus"));
        const bool contract = head == "VALL" || head == "VÁLL";
        const bool standard = contract || head == "ALAP" || head == "UJMT";
        const setup::DayPanel days =
            setup::DayPanel::of_weekdays(k_next_year, ho, Decimal(standard ? 8 : 0));
        days.write(n);
        for (int d = days.days() + 1; d <= 31; ++d) {
            n.replace(setup::ora_field(d), 0);
            n.replace(setup::jel_field(d), 0);
        }
        if (contract) {
            n.replace("mnap", 30);
            n.replace("unnep", 0);
            n.replace("orak", 174);
        } else if (!standard) {
            n.replace("orak", days.totals().mnap * Decimal(8));
        }
    }
}

// The files beside the database that the new year takes: the add-on's tables with their index
// and memo files, the scripts and the pictures; not the work tables (names beginning with x or
// w), the users' files and the trial files.
bool carried_file(const fs::path& file) {
    const std::string name = text::lower(file.filename().string());
    const std::string ext = text::lower(file.extension().string());
    const bool table_file = ext == ".dbf" || ext == ".cdx" || ext == ".fpt";
    if (!table_file && ext != ".vbs" && ext != ".jpg") return false;
    if (table_file && (name[0] == 'x' || name[0] == 'w')) return false;
    if (name.size() >= 8 && name.starts_with("dax") && name.substr(5, 3) == "usr" &&
        (name.size() == 8 || name[8] == '.'))
        return false;
    return !name.starts_with("proba");
}

} // namespace

fs::path next_year_program(const std::string& setting) {
    if (!text::is_blank(setting)) return returns::expand_home(text::trim(setting));
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return (ec ? fs::current_path(ec) : exe.parent_path()) / k_next_year_program_default;
}

fs::path next_year_folder(const fs::path& data_dir) {
    fs::path d = data_dir;
    if (!d.has_filename()) d = d.parent_path(); // a trailing "/"
    return d.parent_path() / k_next_year_folder;
}

bool next_year_opened(const fs::path& folder) {
    std::error_code ec;
    const fs::path file = folder / k_database;
    if (!fs::is_regular_file(file, ec)) return false;
    try {
        store::OpenOptions o;
        o.database = file;
        o.read_only = true;
        return store::Database::open(store::Catalogue(), o)->has_table("ber");
    } catch (const std::exception&) {
        // A file that is no database holds no year: the opening puts its own in its place.
        return false;
    }
}

void prune_for_next_year(store::Database& db, const NewYearStatus& status) {
    store::Transaction tx(db);
    // The employees: the employed kept, the others gone with everything under their key.
    std::vector<std::string> gone;
    {
        store::Cursor f = db.cursor("fotorzs");
        for (f.go_top(); !f.eof(); f.skip()) {
            status(f.str("azon"));
            const Date left = f.date("kilepdat");
            if (left.empty() || left.year() > 2017) {
                f.replace("szamfejt", std::string());
                f.replace("nydijd", k_year_start);
            } else {
                gone.push_back(f.str("azon"));
            }
        }
    }
    for (const char* t : k_person_tables)
        if (!gone.empty() && db.has_table(t)) delete_keyed(db, t, gone);
    delete_keyed(db, "fotorzs", gone);
    db.pack("fotorzs");
    for (const char* t : k_person_tables)
        if (db.has_table(t)) db.pack(t);

    status("levonas");
    db.mark_deleted("levonas", {"SUBSTR(azon,16,6)<?1", {std::string(k_last_month)}});
    db.pack("levonas");
    for (const char* t : {"potlek", "tkieg"}) {
        status(t);
        db.mark_deleted(t, {"SUBSTR(azon,16,6)<>?1", {std::string(k_last_month)}});
        db.pack(t);
    }
    for (const char* t : k_emptied)
        db.zap(t);

    if (!db.def("kkonst").field("unnep")) db.add_column("kkonst", store::C("unnep", 100));
    store::Cursor k = db.cursor("kkonst");
    if (!k.eof()) {
        k.replace("k27", 6900);
        k.replace("k22", 138000);
    }
    set_calendar(db);
    tx.commit();
    status("*OK*");
}

bool open_next_year(store::Database& db, const fs::path& data_dir, const fs::path& program,
                    platform::prompt::Ui& ui, const NewYearStatus& status) {
    std::error_code ec;
    if (!fs::is_regular_file(program, ec)) {
        ui.message("A PROGRAM NEM INDÍTHATÓ!", "A " + program.filename().string() +
                                                   "(még) nincs a(z) " +
                                                   program.parent_path().string() + " könyvtárban");
        return false;
    }
    const fs::path folder = next_year_folder(data_dir);
    if (fs::exists(folder, ec) && !fs::is_directory(folder, ec))
        platform::os::move_to_trash(folder);
    if (next_year_opened(folder)) {
        ui.message("HIBA",
                   "A 2018. év nyitása már megtörtént.\nA progrm ismételten nem futtatható.");
        return false;
    }
    const fs::path part = folder.parent_path() / (std::string(k_next_year_folder) + ".part");
    fs::remove_all(part, ec); // what a broken-off attempt left
    try {
        fs::create_directories(part);
        status("db");
        store::snapshot(db, part / k_database);
        status("dbf");
        for (const fs::directory_entry& e : fs::directory_iterator(data_dir)) {
            if (!e.is_regular_file() || !carried_file(e.path())) continue;
            fs::copy_file(e.path(), part / e.path().filename(),
                          fs::copy_options::overwrite_existing);
        }
        status(" ");
        {
            store::OpenOptions o;
            o.database = part / k_database;
            o.exclusive = true;
            auto next = store::Database::open(db.catalogue(), o);
            prune_for_next_year(*next, status);
        }
        if (fs::is_directory(folder, ec)) {
            // A folder made by hand beforehand: its files of the same names are replaced.
            for (const fs::directory_entry& e : fs::directory_iterator(part))
                fs::rename(e.path(), folder / e.path().filename());
            fs::remove_all(part);
        } else {
            fs::rename(part, folder);
        }
    } catch (...) {
        fs::remove_all(part, ec);
        throw;
    }
    ui.message("KÖZLEMÉNY", "A 2018. évi nyitás sikeres volt.\n"
                            "Készitse el a szükséges parancsikon(okat)\n"
                            "a " +
                                folder.string() +
                                "  könyvtárból\n"
                                "A 2018. évi naptárban csak a rögzített dátumú ünnepnapok "
                                "szerepelnek: a mozgó ünnepeket és az áthelyezett munkanapokat a "
                                "Munkaügyi naptár karbantartása képernyőn állítsa be!");
    return true;
}

} // namespace dax::service
