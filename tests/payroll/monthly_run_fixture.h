#pragma once
// A data directory whose firm can be calculated: the delivered code tables and yearly constants,
// one firm that numbers its employees automatically, the workstation's context row, and
// employees with a pay record, settings and pay items in a month, for the tests of the monthly
// runs.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/text.h"
#include "employees/numbering.h"
#include "engine/pay_record.h"
#include "forms/context.h"
#include "payroll_fixture.h"
#include "platform/prompt/scripted_ui.h"
#include "platform/store/cursor.h"
#include "platform/store/database.h"
#include "schema/delivered.h"
#include "support/logged_in.h"
#include "support/numbered_employee.h"
#include "support/temp_dir.h"
#include "timedata/pay_items.h"
#include "timedata/schedule_month.h"

namespace dax::payroll::testing {

namespace store = platform::store;

class MonthlyRun : public PayrollFirm {
protected:
    static constexpr const char* k_firm = "ABC";

    MonthlyRun() {
        db_ = dax::testing::open_new_data_dir(app_, data_.path(), work_.path());
        schema::load_delivered(*db_,
                               {"naptar", "napfej", "tvok", "kkonst", "matrix", "berkod", "priore",
                                "levkod", "alkmin", "feor", "fogjel"},
                               schema::delivered_dir());
        add_workstation_and_firm();
        set_constant("hokozi", "95");
        set_today(Date(2017, 3, 31));
    }

    // The key of the n-th employee the firm's automatic numbering gives ("ABC000001      ").
    static std::string key(int n) {
        return employees::employee_key(k_firm, employees::person_number(n));
    }

    // The next employee of the automatic numbering (the n-th) with a monthly wage and a month's
    // pay record, settings and one pay item.
    std::string add_employee(int n, Decimal besber1 = Decimal(300000),
                             const std::string& evho = "201702") {
        const std::string azon =
            dax::testing::add_numbered_employee(*db_, k_firm,
                                                {{"dnev", "Dolgozó"},
                                                 {"dnev1", "Egy" + std::to_string(n)},
                                                 {"tnev", "Dolgozó Egy" + std::to_string(n)},
                                                 {"belep", Date(2015, 1, 5)},
                                                 {"tipus", "ALAP"},
                                                 {"berkod1", "11"},
                                                 {"fogjel1", "T"},
                                                 {"alkmin", "20"},
                                                 {"besber1", besber1}});
        EXPECT_EQ(azon, key(n)) << "employees are added in the order of their numbers";
        add_month(azon, evho, besber1);
        return azon;
    }
    std::string add_month(const std::string& azon, const std::string& evho, Decimal besber1) {
        engine::NewPayRecord r;
        r.azon = azon;
        r.evho = evho;
        r.berkod1 = "11";
        r.fogjel1 = "T";
        r.alkmin = "20";
        r.khely = "01";
        r.besber1 = besber1;
        r.napiora = Decimal(8);
        const auto s = timedata::schedule_month(*db_, "ALAP", std::stoi(evho.substr(4)));
        r.lednap = s.mnap;
        r.ledora = s.orak;
        engine::create_pay_record(*db_, r);
        const std::string k = engine::month_key(azon, evho);
        dax::testing::append_row(*db_, "tkieg", {{"azon", k}, {"hetiido", 40}, {"bizt", 1}});
        dax::testing::append_row(*db_, "havi", {{"azon", k}});
        return k;
    }
    std::int64_t add_item(const std::string& month_key, int kod, Decimal ft) {
        return dax::testing::append_row(
            *db_, "potlek",
            {{"azon", month_key}, {"kod", timedata::pay_item_code(kod)}, {"ft", ft}});
    }

    std::string szamfejt(const std::string& azon) {
        store::Cursor f = db_->cursor("fotorzs");
        f.set_order("azon");
        EXPECT_TRUE(f.seek_exact(azon));
        return f.str("szamfejt");
    }
    bool has_row(const std::string& table, const std::string& tag, const std::string& k) {
        store::Cursor c = db_->cursor(table);
        c.set_order(tag);
        return c.seek_exact(k);
    }
    // Rows of `table` whose `azon` begins with `prefix`.
    int rows(const std::string& table, const std::string& prefix) {
        int n = 0;
        store::Cursor c = db_->cursor(table);
        for (c.go_top(); !c.eof(); c.skip())
            if (text::starts_with(c.str("azon"), prefix)) ++n;
        return n;
    }
    Decimal field(const std::string& table, const std::string& tag, const std::string& k,
                  const char* f) {
        store::Cursor c = db_->cursor(table);
        c.set_order(tag);
        EXPECT_TRUE(c.seek_exact(k)) << table << " " << k;
        return c.eof() ? Decimal() : c.num(f);
    }
};

} // namespace dax::payroll::testing
