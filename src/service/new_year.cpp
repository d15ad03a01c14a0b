#include "service/new_year.h"

#include <system_error>
#include <vector>

#include "core/text.h"
#include "platform/os/trash.h"
#include "platform/store/cursor.h"
#include "platform/store/snapshot.h"
#include "returns/import_file.h"
#include "schema/widths.h"
#include "setup/firm_deletion.h"

namespace dax::service {

namespace fs = std::filesystem;
namespace store = platform::store;

namespace {

constexpr const char* k_database = "dax.db";
constexpr const char* k_last_month = "201712";
const Date k_year_start(2018, 1, 1);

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

void set_calendar(store::Database& db) {
    store::Cursor n = db.cursor("naptar");
    std::vector<std::string> hours;
    for (int d = 1; d <= 31; ++d)
        hours.push_back((d < 10 ? "ora0" : "ora") + std::to_string(d));
    for (n.go_top(); !n.eof(); n.skip()) {
        const std::string head = type_head(n.str("tipus"));
        if (head == "VALL" || head == "VÁLL") {
            n.replace("mnap", 30);
            n.replace("unnep", 0);
            n.replace("orak", 174);
            continue;
        }
        int ho = 0;
        try {
            ho = std::stoi(text::trim(n.str("ho")));
        } catch (const std::exception&) {
        }
        if (ho < 1 || ho > 12)
            throw store::StoreError("A naptár " + std::to_string(n.recno()) +
                                    ". sorának hónapja hibás: " + text::trim(n.str("ho")));
        const CalendarMonth& m = calendar_2018()[static_cast<std::size_t>(ho - 1)];
        n.replace("mnap", m.mnap);
        n.replace("unnep", m.unnep);
        n.replace("orak", m.mnap * 8);
        if (head != "ALAP" && head != "UJMT")
            for (const std::string& h : hours)
                n.replace(h, 0);
    }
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

const std::array<CalendarMonth, 12>& calendar_2018() {
    // September to November by the weekdays of 2018 (20, 23 and 22) less their holidays; the
    // moved rest days of the year stay within their months.
    static const std::array<CalendarMonth, 12> months = {{{22, 1},
                                                          {20, 0},
                                                          {20, 2},
                                                          {20, 1},
                                                          {21, 2},
                                                          {21, 0},
                                                          {22, 0},
                                                          {22, 1},
                                                          {20, 0},
                                                          {22, 1},
                                                          {21, 1},
                                                          {19, 2}}};
    return months;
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
    std::vector<std::string> packed;
    for (const setup::FirmKeyedTable& t : setup::firm_keyed_tables(db)) {
        if (!t.by_azon || gone.empty()) continue;
        delete_keyed(db, t.name, gone);
        packed.push_back(t.name);
    }
    for (const std::string& t : packed)
        db.pack(t);
    if (gone.empty()) db.pack("fotorzs");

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
        ui.message("A PROGRAM NEM INDÍTHATÓ!", "A dax18.exe(még) nincs az aktuális könyvtárban");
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
        status("jpg");
        for (const fs::directory_entry& e : fs::directory_iterator(data_dir)) {
            if (!e.is_regular_file()) continue;
            if (text::lower(e.path().extension().string()) != ".jpg") continue;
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
                                folder.string() + "  könyvtárból");
    return true;
}

} // namespace dax::service
