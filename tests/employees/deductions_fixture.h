/*
 * Gives each test its own database in a temporary directory, with an administrator logged in and a
 * hvez row for workstation GEP1. The constructor sets the paths, logs in, opens the database,
 * creates the tables and then writes the context row, since a cursor needs its table to exist. The
 * helpers append rows through short-lived cursors and tie them together by text keys: key() names
 * an employee, and month() extends that key for deductions, their parts and pay records. A derived
 * fixture can add its own rows in its constructor, because this one has already run.
 */
#pragma once
// A new data directory with one firm, its employees, deduction codes and the workstation's
// context row, for the tests of the deduction and fund forms.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/text.h"
#include "forms/context.h"
#include "platform/prompt/scripted_ui.h"
#include "platform/store/cursor.h"
#include "platform/store/database.h"
#include "schema/catalogue.h"
#include "support/logged_in.h"
#include "support/temp_dir.h"

namespace dax::employees::testing {

namespace store = platform::store;

class DeductionData : public ::testing::Test {
protected:
    explicit DeductionData(Date today = Date(2017, 3, 15)) {
        app_.data_dir = data_.path();
        app_.workstation = "GEP1";
        app_.workdir = work_.path().string() + "/";
        dax::testing::log_in_administrator(app_);
        store::OpenOptions o;
        o.database = app_.database_file();
        o.create = true;
        db_ = store::Database::open(schema::catalogue(), o);
        db_->create_missing_tables();
        store::Cursor h = db_->cursor("hvez");
        h.append_blank();
        h.replace("gep", app_.workstation);
        h.replace("cazon", "ABC");
        h.replace("today", today);
        // Multiplying by 100 leaves two digits for the month: the default date gives 2017 * 100 +
        // 3, stored as "201703".
        h.replace("evho", std::to_string(today.year() * 100 + today.month()));
    }

    // The employee key of person number `n` of firm `cazon`.
    static std::string key(const std::string& n, const std::string& cazon = "ABC") {
        // The firm code is not padded by itself, so pass all three characters. "ABC" and "000001"
        // make 9 characters, filled up to 15.
        return text::pad_right(cazon + n, 15);
    }
    // Expects the padded key from key(): 15 characters plus "201703" give 21, with the month at a
    // fixed position.
    static std::string month(const std::string& employee, const std::string& yyyymm) {
        return employee + yyyymm;
    }

    std::string add_employee(const std::string& n, const std::string& dnev,
                             const std::string& dnev1, const std::string& cazon = "ABC",
                             Date belep = Date(2016, 5, 2)) {
        store::Cursor c = db_->cursor("fotorzs");
        c.append_blank();
        c.replace("azon", key(n, cazon));
        c.replace("dnev", dnev);
        c.replace("dnev1", dnev1);
        c.replace("tnev", dnev + " " + dnev1);
        c.replace("nevind", text::upper(dnev + dnev1));
        c.replace("belep", belep);
        return key(n, cazon);
    }
    void add_code(int kod, const std::string& megn) {
        store::Cursor c = db_->cursor("levkod");
        c.append_blank();
        c.replace("kod", text::pad_left(std::to_string(kod), 2));
        c.replace("megn", megn);
    }
    std::int64_t add_deduction(const std::string& azon, int levkod, int levmer,
                               const std::string& levked = "") {
        store::Cursor c = db_->cursor("levonas");
        c.append_blank();
        c.replace("azon", azon);
        // The last digit of levkod is a running number within the code, so 51 gives " 5" and 121
        // gives "12", in the same padded form that add_code stores.
        c.replace("kod", text::pad_left(std::to_string(levkod / 10), 2));
        c.replace("levkod", levkod);
        c.replace("levmer", levmer);
        c.replace("levked", levked);
        return c.recno();
    }
    void add_part(const std::string& azon, int levkod, int sor, const std::string& megn,
                  Decimal terv = 0, Decimal szl = 0) {
        store::Cursor c = db_->cursor("levbont");
        c.append_blank();
        c.replace("azon", azon);
        c.replace("levkod", levkod);
        c.replace("sor", sor);
        c.replace("megn", megn);
        c.replace("terv", terv);
        c.replace("szl", szl);
    }
    // A pay record of the month, with deduction slot 0 when `levkod` is given.
    void add_pay_record(const std::string& azon, int levkod = 0, int levert = 0) {
        store::Cursor c = db_->cursor("ber");
        c.append_blank();
        c.replace("azon", azon);
        c.replace("levkod0", levkod);
        c.replace("levert0", levert);
    }

    long count(const std::string& table) { return static_cast<long>(db_->cursor(table).count()); }

    // The directories are declared before db_, so they are destroyed after it and the database is
    // released first.
    dax::testing::TempDir data_{"dax17w"};
    dax::testing::TempDir work_{"work"};
    forms::AppContext app_;
    std::unique_ptr<store::Database> db_;
    platform::prompt::ScriptedUi ui_;
};

} // namespace dax::employees::testing
