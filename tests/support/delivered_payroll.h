#pragma once
// A firm's payroll on a new data directory as an installation delivers it: the delivered code
// tables, pay-item parameters, calendar and yearly constants, the workstation GEP1 on the firm
// ABC with a cost place, employees numbered by the firm's counter with their occupation row,
// and the month made and calculated on the entry form as the clerk does it.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/text.h"
#include "forms/context.h"
#include "payroll/entry_form.h"
#include "platform/prompt/scripted_ui.h"
#include "platform/store/cursor.h"
#include "platform/store/database.h"
#include "schema/delivered.h"
#include "support/logged_in.h"
#include "support/numbered_employee.h"
#include "support/temp_dir.h"

namespace dax::testing {

class DeliveredPayroll : public ::testing::Test {
protected:
    using Fields = std::vector<std::pair<std::string, platform::store::Value>>;
    static constexpr const char* k_firm = "ABC";

    DeliveredPayroll() {
        db_ = open_new_data_dir(app_, data_.path(), work_.path());
        schema::load_delivered(*db_,
                               {"naptar", "napfej", "tvok", "kkonst", "matrix", "berkod", "priore",
                                "levkod", "alkmin", "feor", "fogjel", "berszkod", "emod", "szabad"},
                               schema::delivered_dir());
        add("hvez", {{"gep", std::string("GEP1")},
                     {"usern", std::string("RENDSZERGAZDA")},
                     {"cazon", std::string(k_firm)},
                     {"cegnev", std::string("Próba Kft.")}});
        add("ceg", {{"cazon", std::string(k_firm)},
                    {"nev", std::string("Próba Kft.")},
                    {"irsz", std::string("1111")},
                    {"varos", std::string("Budapest")},
                    {"utca", std::string("Fő utca 1.")},
                    {"adoig", std::string("12345676243")},
                    {"torzs", std::string("1234567890")},
                    {"bank", std::string("117730161111111100000000")},
                    {"bankvaz", std::string("A12345678")},
                    {"banktip", Decimal(1)}});
        add("khelykod", {{"cazon", std::string(k_firm)}, {"kod", std::string("K1")}});
        working_month(3);
    }

    std::int64_t add(const std::string& table, const Fields& fields) {
        return append_row(*db_, table, fields);
    }

    // The workstation's month of 2017, on its last day.
    void working_month(int month) {
        platform::store::Cursor h = db_->cursor("hvez");
        h.go_top();
        h.replace("today", homax(Date(2017, month, 1)));
        h.replace("evho", "2017" + text::two_digits(month));
    }
    static std::string key(const std::string& azon, int month) {
        return azon + "2017" + text::two_digits(month);
    }

    // The code of the delivered employment kind of that name, as the employee form's list
    // offers it; blank when the list has no such kind.
    std::string kind(const std::string& megn) {
        platform::store::Cursor k = db_->cursor("fogjel");
        for (k.go_top(); !k.eof(); k.skip())
            if (text::trim(k.str("megn")) == megn) return text::trim(k.str("kod"));
        return {};
    }

    // A full-time employee on the standard schedule with a monthly wage, entered at the start of
    // 2015, with an occupation row on the cost place K1; `more` adds or overrides master fields.
    std::string employee(const std::string& dnev, const std::string& adosz, const Fields& more) {
        std::map<std::string, platform::store::Value> f = {{"dnev", dnev},
                                                           {"dnev1", std::string("Anna")},
                                                           {"tnev", dnev + " Anna"},
                                                           {"nevind", text::upper(dnev) + "ANNA"},
                                                           {"adosz", adosz},
                                                           {"szido", Date(1980, 1, 2)},
                                                           {"neme", Decimal(2)},
                                                           {"belep", Date(2015, 1, 5)},
                                                           {"tipus", std::string("ALAP")},
                                                           {"berkod1", std::string("11")},
                                                           {"fogjel1", std::string("T")},
                                                           {"alkmin", std::string("20")},
                                                           {"besber1", Decimal(200000)}};
        for (const auto& [name, v] : more)
            f[name] = v;
        const std::string azon = add_numbered_employee(*db_, k_firm, {f.begin(), f.end()});
        add("tfeor",
            {{"azon", azon}, {"feorsz", std::string("4121")}, {"khely", std::string("K1")}});
        return azon;
    }

    // The entry form on the employee.
    std::unique_ptr<payroll::EntryForm> entry_form(const std::string& azon) {
        auto f = std::make_unique<payroll::EntryForm>(app_);
        EXPECT_TRUE(f->open(ui_)) << ::testing::PrintToString(ui_.messages());
        for (int guard = 0; f->employee() != azon && guard < 100; ++guard)
            f->press("c_kovetk", ui_);
        EXPECT_EQ(f->employee(), azon);
        return f;
    }
    // "Belép" on page 1 for the working month, then what the clerk fills in, then Ok.
    void new_month(payroll::EntryForm& f,
                   const std::function<void(payroll::EntryForm&)>& fill = {}) {
        f.press("c_belep", ui_);
        if (fill) fill(f);
        f.press("c_ok", ui_);
        ASSERT_TRUE(f.has_pay_record()) << ::testing::PrintToString(ui_.messages());
    }
    // The month made (when missing) and calculated on the entry form.
    void calculate(const std::string& azon,
                   const std::function<void(payroll::EntryForm&)>& fill = {}) {
        auto f = entry_form(azon);
        if (!f->has_pay_record()) new_month(*f, fill);
        ASSERT_TRUE(f->calculate(ui_)) << ::testing::PrintToString(ui_.messages());
    }
    // The insured employee's settings of the first month: 4 % and 3 % health and the
    // labour-market contribution; no weekly hours unless given.
    static std::function<void(payroll::EntryForm&)> insured(int hetiido = 0) {
        return [hetiido](payroll::EntryForm& f) {
            forms::RowBuffer& t = f.buffer("tkieg");
            t.set(t.first(), "hetiido", Decimal(hetiido));
            t.set(t.first(), "bizt", Decimal(1));
            t.set(t.first(), "kell4", true);
            t.set(t.first(), "munjark", true);
        };
    }

    // A field of a row found by its key on the table's tag `azon`.
    platform::store::Value field(const std::string& table, const std::string& azon,
                                 const std::string& name) {
        platform::store::Cursor c = db_->cursor(table);
        c.set_order("azon");
        EXPECT_TRUE(c.seek_exact(azon)) << table << " " << azon;
        return c.eof() ? platform::store::Value() : c.get(name);
    }
    Decimal amount(const std::string& table, const std::string& azon, const std::string& name) {
        const platform::store::Value v = field(table, azon, name);
        const auto* d = std::get_if<Decimal>(&v);
        return d ? *d : Decimal();
    }

    TempDir data_{"dax17w"};
    TempDir work_{"work"};
    forms::AppContext app_;
    std::unique_ptr<platform::store::Database> db_;
    platform::prompt::ScriptedUi ui_;
};

} // namespace dax::testing
