/*
 * Builds in the test database one firm with one employee and lets a test add the month's pay
 * record, its settings row, pay items and item parameters before running the calculation on them.
 * The constructor prepares the firm and the employee; a test then calls add_month, whose returned
 * key the setters for that month need. The setters open their own cursors on the shared database,
 * so changes are stored at once and the next calc reads them. The results come back both in the
 * CalcResult and in the tables, which dump turns into text for comparison.
 */
#pragma once
// A fixture firm and employee with the month's pay record, settings and items, for the
// calculation's tests.
#include <map>
#include <string>
#include <vector>

#include "engine/bersz.h"
#include "engine/pay_record.h"
#include "platform/expr/value.h"
#include "setup/pay_item_parameters.h"
#include "support/numbered_employee.h"
#include "timedata/pay_items.h"
#include "timedata/timedata_fixture.h"

namespace dax::engine::testing {

namespace store = platform::store;

// The tests derive from this class and so each starts with its own firm and employee, on top of
// the schedules and holidays of the time data fixture.
class Engine : public timedata::testing::TimeData {
protected:
    static constexpr const char* k_firm = "AAA";
    // The firm numbers its employees automatically: its first employee.
    static constexpr const char* k_azon = "AAA000001      ";

    Engine() {
        add_firm(k_firm, "12345676242");
        const std::string azon = dax::testing::add_numbered_employee(*db_, k_firm, {});
        // The other members look the employee up under k_azon, so a different number from the
        // automatic numbering would make them miss the row.
        EXPECT_EQ(azon, k_azon);
        set_master(azon, Date(2010, 1, 1), "ALAP");
    }

    void add_firm(const std::string& cazon, const std::string& adoig) {
        store::Cursor c = db_->cursor("ceg");
        c.append_blank();
        c.replace("cazon", cazon);
        c.replace("nev", "Próba Kft.");
        c.replace("adoig", adoig);
    }
    // Does no seek and writes to the record the cursor stands on when opened, so it suits a test
    // with the one firm of the constructor.
    void set_firm(const std::string& field, const store::Value& v) {
        store::Cursor c = db_->cursor("ceg");
        c.replace(field, v);
    }
    // Fills an existing employee's row and creates none. It also resets berkod1 and alkmin, so a
    // test that wants other values has to set them afterwards.
    void set_master(const std::string& azon, Date belep, const std::string& tipus) {
        store::Cursor f = db_->cursor("fotorzs");
        f.set_order("azon");
        f.seek_exact(azon);
        f.replace("dnev", "Kovács");
        f.replace("belep", belep);
        f.replace("tipus", tipus);
        f.replace("berkod1", "11");
        f.replace("alkmin", "20");
    }
    void set_employee(const std::string& field, const store::Value& v) {
        store::Cursor f = db_->cursor("fotorzs");
        f.set_order("azon");
        f.seek_exact(k_azon);
        f.replace(field, v);
    }
    // The month's pay record with the settings row (40 weekly hours).
    std::string add_month(const std::string& evho, const std::string& berkod1, Decimal besber1,
                          const std::map<std::string, Decimal>& counters = {}) {
        NewPayRecord r;
        r.azon = k_azon;
        r.evho = evho;
        r.berkod1 = berkod1;
        r.fogjel1 = "T";
        r.alkmin = "20";
        r.besber1 = besber1;
        r.napiora = Decimal(8);
        // evho is the year and month in six digits: "201702" gives "02", month 2.
        const int month = std::stoi(evho.substr(4));
        const auto s = timedata::schedule_month(*db_, "ALAP", month);
        // The month's days and hours come from the "ALAP" schedule, whatever schedule the employee
        // has.
        r.lednap = s.mnap;
        r.ledora = s.orak;
        create_pay_record(*db_, r);
        const std::string key = month_key(k_azon, evho);
        // The counters go in after the record is created, since set_ber seeks an existing row;
        // they override what the creation put there.
        for (const auto& [f, v] : counters)
            set_ber(key, f, v);
        store::Cursor t = db_->cursor("tkieg");
        t.append_blank();
        t.replace("azon", key);
        t.replace("hetiido", 40);
        t.replace("bizt", 1);
        return key;
    }
    void set_ber(const std::string& key, const std::string& field, const store::Value& v) {
        store::Cursor b = db_->cursor("ber");
        b.set_order("azon");
        b.seek_exact(key);
        b.replace(field, v);
    }
    void set_tkieg(const std::string& key, const std::string& field, const store::Value& v) {
        store::Cursor b = db_->cursor("tkieg");
        b.set_order("azon");
        b.seek_exact(key);
        b.replace(field, v);
    }
    void add_item(const std::string& key, int kod, Decimal ft, Decimal ora = {}) {
        store::Cursor p = db_->cursor("potlek");
        p.append_blank();
        p.replace("azon", key);
        p.replace("kod", timedata::pay_item_code(kod));
        p.replace("ft", ft);
        p.replace("ora", ora);
    }
    // Parameter record `code` with only the given flags set, and a formula when given.
    void set_matrix(int code, const std::vector<std::string>& flags, const std::string& alg1 = "",
                    const std::map<int, Decimal>& shares = {}) {
        store::Cursor m = db_->cursor("matrix");
        // The record number in matrix is the item code, so the record must already exist.
        m.go(code);
        const auto& fields = m.def().fields;
        // The fields from index 12 on are the flags. They are cleared first so that the ones
        // already set in the parameter table cannot change a test's result.
        for (std::size_t i = 12; i < fields.size(); ++i)
            m.replace(fields[i].name, false);
        for (const auto& f : flags)
            m.replace(f, true);
        m.replace("szl", alg1.empty() ? "-" : "+");
        m.replace("alg1", alg1);
        m.replace("alg2", "");
        // All nine shares are written, so one not given becomes zero instead of keeping its stored
        // value.
        for (int n = 1; n <= 9; ++n) {
            auto it = shares.find(n);
            m.replace("alapsz" + std::to_string(n), it == shares.end() ? Decimal() : it->second);
        }
    }

    CalcResult calc(const std::string& evho, Date today = {}) {
        CalcOptions o;
        o.today = today;
        o.ui = &ui_;
        // A fixed clock keeps the time of the run out of the comparison: with the real one, two
        // runs could store different values and their dumps would differ.
        o.clock = [] { return std::pair<Date, std::string>(Date(2017, 3, 1), "10:00:00"); };
        return bersz(*db_, k_firm, evho, k_azon, o);
    }
    // Throws when the field is missing or does not hold a Decimal, so a wrong name fails the test
    // instead of reading as zero.
    static Decimal num(const CalcResult& r, const std::string& f) {
        return std::get<Decimal>(r.ber.at(f));
    }

    // Every row of the tables a calculation writes, to compare before and after.
    std::vector<std::string> dump() {
        std::vector<std::string> rows;
        // A table the calculation writes but this list lacks would go unnoticed in the before and
        // after comparison. No order is set, so a row that changes its place also counts as a
        // difference.
        for (const char* t : {"ber", "havi", "cimlet", "potlek", "levonas", "szabi"}) {
            store::Cursor c = db_->cursor(t);
            for (c.go_top(); !c.eof(); c.skip()) {
                std::string line = t;
                for (const auto& f : c.def().fields)
                    line += "|" + platform::expr::display(c.get(f.name));
                rows.push_back(line);
            }
        }
        return rows;
    }
};

} // namespace dax::engine::testing
