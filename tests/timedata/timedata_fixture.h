/*
 * Gives each test its own database: the constructor creates the file in a temporary directory,
 * makes the tables and loads the delivered rows, and the helpers then append schedule months and
 * absences through short-lived cursors. Tests read the result back through the same open database,
 * so the code under test and the checks share one state. Nothing carries over between tests, since
 * the test framework builds a new fixture object for each one.
 */
#pragma once
// A new data directory with the delivered calendar, absence codes and yearly constants, for the
// time-data counters and the calculation's tests.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "core/text.h"
#include "platform/prompt/scripted_ui.h"
#include "platform/store/cursor.h"
#include "platform/store/database.h"
#include "schema/catalogue.h"
#include "schema/delivered.h"
#include "setup/calendar.h"
#include "support/temp_dir.h"
#include "timedata/schedule_month.h"

namespace dax::timedata::testing {

namespace store = platform::store;

class TimeData : public ::testing::Test {
protected:
    TimeData() {
        store::OpenOptions o;
        o.database = data_.path() / "dax.db";
        o.create = true;
        db_ = store::Database::open(schema::catalogue(), o);
        auto created = db_->create_missing_tables();
        // The tables must exist before rows can be loaded into them, so this follows
        // create_missing_tables.
        schema::load_delivered(*db_,
                               {"naptar", "napfej", "tvok", "kkonst", "matrix", "berkod", "priore",
                                "levkod", "alkmin", "feor", "fogjel"},
                               schema::delivered_dir());
        store::Cursor k = db_->cursor("kkonst");
        unnep_ = k.str("unnep");
    }

    ScheduleMonth alap(int month) { return schedule_month(*db_, "ALAP", month); }

    // A schedule month of type `tipus` with the given day hours (hours and minutes), 0 elsewhere.
    void add_schedule(const std::string& tipus, int month, const std::map<int, std::string>& hours,
                      bool elter = false) {
        store::Cursor n = db_->cursor("naptar");
        n.append_blank();
        n.replace("tipus", tipus);
        // The month is stored as two digits, so 3 becomes "03"; lookups by type and month build
        // their key the same way.
        n.replace("ho", (month < 10 ? "0" : "") + std::to_string(month));
        n.replace("elter", elter);
        for (const auto& [day, h] : hours)
            n.replace(setup::ora_field(day), Decimal::parse(h));
    }

    void add_absence(const std::string& azon, const std::string& kod, Date tol, Date ig) {
        store::Cursor t = db_->cursor("tavol");
        t.append_blank();
        t.replace("azon", azon);
        t.replace("kod", kod);
        t.replace("tol", tol);
        t.replace("ig", ig);
    }

    // Declared before db_ and so destroyed after it: the database is closed before its directory
    // goes away.
    dax::testing::TempDir data_{"dax17w"};
    std::unique_ptr<store::Database> db_;
    platform::prompt::ScriptedUi ui_;
    std::string unnep_;
};

} // namespace dax::timedata::testing
