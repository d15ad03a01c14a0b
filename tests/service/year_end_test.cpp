// A firm's whole year on the delivered payroll's data directory, January to December, as the
// clerk's work makes it: employees numbered automatically and calculated month by month, one of
// them leaving in October, casual workers of the firm's own counter with their work periods, a work
// number of the add-on. Then the year's end: the backup, the new year, and the backup restored into
// a new folder. Every row that the backup and the new year carry over is counted there by table.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include "casual/workers.h"
#include "certificates/leaving_form.h"
#include "core/text.h"
#include "forms/report_output.h"
#include "interop/independent_reader.h"
#include "payroll/auto_calculation.h"
#include "payroll/entry_form.h"
#include "platform/prompt/scripted_ui.h"
#include "schema/delivered.h"
#include "service/backup_forms.h"
#include "support/addon_files.h"
#include "support/database_rows.h"
#include "support/delivered_payroll.h"

namespace dax::service {
namespace {

namespace fs = std::filesystem;
namespace store = platform::store;

std::string file_bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class YearEnd : public testing::DeliveredPayroll {
protected:
    YearEnd() {
        schema::load_delivered(*db_, {"ekod"}, schema::delivered_dir());
        for (const auto& [dnev, adosz, wage] :
             std::vector<std::tuple<std::string, std::string, int>>{{"Kiss", "8123456789", 250000},
                                                                    {"Nagy", "8234567890", 310000},
                                                                    {"Tóth", "8345678901", 190000}})
            employees_.push_back(employee(dnev, adosz, {{"besber1", Decimal(wage)}}));
        add("eltart", {{"azon", employees_[2]},
                       {"dadosz", std::string("8412345678")},
                       {"csnev", std::string("Tóth")},
                       {"utnev1", std::string("Péter")},
                       {"szido", Date(2012, 4, 2)},
                       {"kod", Decimal(1)},
                       {"jog", Decimal(1)}});
        // The casual workers of the firm's own counter: the first numbered like the first
        // employee.
        for (const char* name : {"Alkalmi", "Idény", "Napszám"}) {
            store::Transaction tx(*db_);
            const std::string azon = casual::give_worker_number(*db_, k_firm);
            add("alkt", {{"azon", azon},
                         {"dnev", std::string(name)},
                         {"tnev", std::string(name)},
                         {"nevind", text::upper(name)},
                         {"alkmin", std::string("90")}});
            tx.commit();
            casuals_.push_back(azon);
        }
        testing::place_addon_files(data_.path(), k_firm, "201701");
        std::ofstream(program_) << "#!/bin/sh\n";
    }

    // January on the entry form, employee after employee, with the settings of the first month.
    void first_month() {
        for (const std::string& azon : employees_)
            calculate(azon, [&](payroll::EntryForm& f) {
                insured(40)(f);
                if (azon != employees_[2]) return;
                forms::RowBuffer& t = f.buffer("tkieg");
                t.set(t.first(), "eltart", Decimal(1));
                t.set(t.first(), "keltart", Decimal(1));
            });
    }
    // A month by the automatic calculation, which takes the employees paid the month before.
    int automatic_month() {
        payroll::AutoCalculation aut(app_, "QT5396");
        EXPECT_TRUE(aut.open(ui_));
        ui_.answer(true).answer(true);
        aut.press("b_start", ui_);
        return aut.counts().calculated;
    }
    void leaves(const std::string& azon, Date day) {
        certificates::LeavingForm f(app_);
        f.set_report_host(std::make_unique<forms::ScriptedLstHost>());
        f.set_reports_dir(fs::path(DAX_SOURCE_DIR) / "reports");
        ASSERT_TRUE(f.open(ui_));
        bool picked = false;
        for (int r = 0; r < f.grid_rows("dolgozok") && !picked; ++r)
            if (std::get<std::string>(f.grid_value("dolgozok", r, "azon")) == azon) {
                f.grid_select("dolgozok", r, ui_);
                picked = true;
            }
        ASSERT_TRUE(picked);
        f.press("kilepes", ui_);
        ASSERT_TRUE(f.edit("kilepdat", day, ui_));
        ASSERT_TRUE(f.edit("kilepmod", std::string("1"), ui_));
        f.press("c_ok", ui_);
    }
    // Every title and text the run showed or asked, for a failure's message.
    std::string said() const {
        std::string out;
        for (const auto& e : ui_.log())
            out += e.title + ": " + e.text + "\n";
        return out;
    }
    // Each casual worker's day of work in the month.
    void casual_days(int month) {
        for (std::size_t i = 0; i < casuals_.size(); ++i)
            add("eber", {{"azon", casuals_[i]},
                         {"tol", Date(2017, month, 10 + static_cast<int>(i))},
                         {"ig", Date(2017, month, 10 + static_cast<int>(i))},
                         {"kod", std::string("06")},
                         {"napiber", Decimal(9000)}});
    }

    fs::path root_ = data_.path().parent_path();
    fs::path next_ = root_ / "dax18w";
    fs::path program_ = root_ / "dax18";
    std::vector<std::string> employees_, casuals_;
};

TEST_F(YearEnd, TheBackupAndTheNewYearCarryOverEveryRow) {
    for (int month = 1; month <= 12; ++month) {
        SCOPED_TRACE(month);
        ui_.clear();
        working_month(month);
        if (month == 1)
            first_month();
        else
            EXPECT_EQ(automatic_month(), month <= 10 ? 3 : 2) << said();
        casual_days(month);
        if (month == 6) testing::add_work_number(app_, "200", "Tetőcsere");
        if (month == 10) leaves(employees_[2], Date(2017, 10, 31));
    }
    const std::string leaver = employees_[2];
    ASSERT_EQ(db_->count("fotorzs", {"kilepdat<>''"}), 1);
    ASSERT_EQ(db_->count("eltart"), 1);
    ASSERT_EQ(db_->count("eber"), 36);
    ASSERT_EQ(db_->count("ber"), 3 * 10 + 2 * 2);
    // The casual worker numbered like an employee.
    ASSERT_EQ(casuals_[0], employees_[0]);

    // The year's end on the backup form: the backup, then the new year.
    const testing::TempDir target{"pendrive"};
    {
        BackupForm f(
            app_, [] { return Date(2017, 12, 31); }, program_);
        ASSERT_TRUE(f.open(ui_));
        ui_.answer_file(target.path().string());
        f.press("tomorit", ui_);
        ASSERT_EQ(ui_.last_title(), "ELKÉSZÜLT") << ui_.last_text();
        f.press("nyitas", ui_);
        ASSERT_EQ(ui_.last_title(), "KÖZLEMÉNY") << ui_.last_text();
    }
    db_.reset();
    const auto year = testing::database_rows(data_.path() / "dax.db");
    std::map<std::string, std::string> files;
    for (const char* f : {"m_hvez.dbf", "msz.dbf", "msz.cdx"})
        files[f] = file_bytes(data_.path() / f);

    // The backup restored into a new folder holds every row and every file as saved.
    const fs::path restored = root_ / "dax17r";
    fs::create_directories(restored);
    ASSERT_TRUE(interop::unpack_zip(target.path() / "DAX20171231.zip", restored).ok);
    EXPECT_EQ(testing::database_rows(restored / "dax.db"), year);
    for (const auto& [f, bytes] : files) {
        EXPECT_EQ(file_bytes(restored / f), bytes) << f;
        EXPECT_EQ(file_bytes(next_ / f), bytes) << f;
    }

    // The new year, counted by table against what it carries over from the year.
    auto open = [&](const fs::path& folder) {
        store::OpenOptions o;
        o.database = folder / "dax.db";
        o.read_only = true;
        return store::Database::open(schema::catalogue(), o);
    };
    auto old_year = open(restored);
    auto new_year = open(next_);
    const std::set<std::string> emptied = {"tavol", "szabi", "utad", "cado", "akilep",
                                           "ber",   "eber",  "havi", "hvez"};
    const std::set<std::string> pruned = {"eltart",  "mpd",    "tfeor", "tstb",
                                          "levonas", "potlek", "tkieg", "fotorzs"};
    const std::string leaver_rows = "SUBSTR(azon,1,15)=?1";
    const auto next_rows = testing::database_rows(next_ / "dax.db");
    for (const auto& [table, count] : testing::live_counts(*old_year)) {
        SCOPED_TRACE(table);
        std::int64_t kept = count;
        if (emptied.count(table)) {
            kept = 0;
        } else if (pruned.count(table)) {
            kept -= old_year->count(table, {leaver_rows, {leaver}});
            if (table == "levonas")
                kept -= old_year->count(table, {"SUBSTR(azon,1,15)<>?1 AND SUBSTR(azon,16,6)<?2",
                                                {leaver, std::string("201712")}});
            if (table == "potlek" || table == "tkieg")
                kept -= old_year->count(table, {"SUBSTR(azon,1,15)<>?1 AND SUBSTR(azon,16,6)<>?2",
                                                {leaver, std::string("201712")}});
        } else if (table != "kkonst" && table != "naptar") {
            // Carried over as it was, row for row.
            EXPECT_EQ(next_rows.at(table), year.at(table));
        }
        EXPECT_EQ(new_year->count(table), kept);
    }
    // What the year's work left in the tables that the new year starts from.
    EXPECT_EQ(new_year->count("alkt"), 3);
    EXPECT_EQ(new_year->count("fotorzs"), 2);
    EXPECT_EQ(new_year->count("tkieg"), 2);
    EXPECT_EQ(new_year->count("eltart"), 0);
    EXPECT_EQ(new_year->count("naptar"), old_year->count("naptar"));
}

} // namespace
} // namespace dax::service
