#pragma once
// A new data directory with one firm, its yearly constants, the standard calendar, employees and
// the workstation's context row, for the tests of the monthly entry.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/text.h"
#include "forms/context.h"
#include "forms/row_buffer.h"
#include "platform/prompt/scripted_ui.h"
#include "platform/store/cursor.h"
#include "platform/store/database.h"
#include "schema/catalogue.h"
#include "support/logged_in.h"
#include "support/temp_dir.h"
#include "timedata/schedule_month.h"

namespace dax::payroll::testing {

namespace store = platform::store;

inline constexpr const char* k_holidays_2017 =
    "%170101%170315%170414%170417%170501%170605%170820%171023%171101%171225%171226";

// The data directory of the payroll tests with the setters they share: the workstation's
// context row, the firm and the yearly constants.
class PayrollFirm : public ::testing::Test {
protected:
    // The workstation's context row and the firm ABC.
    void add_workstation_and_firm() {
        dax::testing::append_row(*db_, "hvez", {{"gep", app_.workstation}, {"cazon", "ABC"}});
        dax::testing::append_row(
            *db_, "ceg", {{"cazon", "ABC"}, {"nev", "Próba Kft."}, {"adoig", "11111111242"}});
    }
    // The workstation's day and working month (that of the day unless given).
    void set_today(Date d, std::string evho = {}) {
        store::Cursor h = db_->cursor("hvez");
        h.go_top();
        h.replace("today", d);
        h.replace("evho", evho.empty() ? std::to_string(d.year() * 100 + d.month()) : evho);
    }
    void set_firm(const char* field, const store::Value& v) {
        store::Cursor c = db_->cursor("ceg");
        c.go_top();
        c.replace(field, v);
    }
    void set_constant(const char* field, const store::Value& v) {
        store::Cursor c = db_->cursor("kkonst");
        c.go_top();
        c.replace(field, v);
    }

    dax::testing::TempDir data_{"dax17w"};
    dax::testing::TempDir work_{"work"};
    forms::AppContext app_;
    std::unique_ptr<store::Database> db_;
    platform::prompt::ScriptedUi ui_;
};

class PayrollData : public PayrollFirm {
protected:
    PayrollData() {
        app_.data_dir = data_.path();
        app_.workstation = "GEP1";
        app_.workdir = work_.path().string() + "/";
        dax::testing::log_in_administrator(app_);
        store::OpenOptions o;
        o.database = app_.database_file();
        o.create = true;
        db_ = store::Database::open(schema::catalogue(), o);
        db_->create_missing_tables();
        store::Transaction tx(*db_);
        add_workstation_and_firm();
        store::Cursor k = db_->cursor("kkonst");
        k.append_blank();
        k.replace("unnep", k_holidays_2017);
        k.replace("hokozi", "95");
        set_today(Date(2017, 3, 31));
        for (int y : {2017})
            for (int m = 1; m <= 12; ++m)
                add_standard_month(*db_, "ALAP", y, m, k_holidays_2017);
        tx.commit();
    }

    // The standard schedule's month: 8 hours on weekdays that are no public holidays.
    static void add_standard_month(store::Database& db, const std::string& tipus, int year,
                                   int month, const std::string& holidays) {
        store::Transaction tx(db);
        store::Cursor n = db.cursor("naptar");
        n.append_blank();
        n.replace("tipus", tipus);
        n.replace("ho", (month < 10 ? "0" : "") + std::to_string(month));
        int days = 0, hol = 0;
        for (Date d(year, month, 1); d.month() == month; d = d.add_days(1)) {
            const bool holiday = timedata::is_public_holiday(d, holidays);
            const bool work = timedata::is_weekday(d) && !holiday;
            if (holiday && timedata::is_weekday(d)) ++hol;
            if (work) ++days;
            const std::string f =
                std::string(d.day() < 10 ? "ora0" : "ora") + std::to_string(d.day());
            n.replace(f, Decimal(work ? 8 : 0));
        }
        n.replace("mnap", days);
        n.replace("orak", days * 8);
        n.replace("unnep", hol);
        tx.commit();
    }

    static std::string key(const std::string& n) { return text::pad_right("ABC" + n, 15); }

    std::string add_employee(const std::string& n, const std::string& name,
                             Date belep = Date(2015, 1, 5)) {
        store::Cursor c = db_->cursor("fotorzs");
        c.append_blank();
        c.replace("azon", key(n));
        c.replace("dnev", name);
        c.replace("tnev", name);
        c.replace("nevind", text::upper(name));
        c.replace("belep", belep);
        c.replace("tipus", "ALAP");
        c.replace("berkod1", "11");
        c.replace("alkmin", "20");
        c.replace("besber1", 300000);
        return key(n);
    }
    void set_employee(const std::string& azon, const char* field, const store::Value& v) {
        store::Cursor c = db_->cursor("fotorzs");
        c.set_order("azon");
        ASSERT_TRUE(c.seek_exact(azon));
        c.replace(field, v);
    }
    std::int64_t add_row(const std::string& table,
                         std::initializer_list<std::pair<const char*, store::Value>> values) {
        store::Cursor c = db_->cursor(table);
        c.append_blank();
        for (const auto& [f, v] : values)
            c.replace(f, v);
        return c.recno();
    }
    // The held month gets what the checks before a save ask for: a cost type, an employment
    // kind, weekly hours and an insurance status.
    static void pass_month_checks(forms::RowBuffer& ber, forms::RowBuffer& tkieg) {
        ber.set(ber.first(), "khely", std::string("K1"));
        ber.set(ber.first(), "fogjel1", std::string("T"));
        tkieg.set(tkieg.first(), "hetiido", Decimal(40));
        tkieg.set(tkieg.first(), "bizt", Decimal(1));
    }
    long count(const std::string& table) { return static_cast<long>(db_->cursor(table).count()); }
    // The row of `table` on tag `tag` with exactly `key`; fails the test when missing.
    store::Cursor row(const std::string& table, const std::string& tag, const std::string& k) {
        store::Cursor c = db_->cursor(table);
        c.set_order(tag);
        EXPECT_TRUE(c.seek_exact(k)) << table << " " << k;
        return c;
    }
};

} // namespace dax::payroll::testing
