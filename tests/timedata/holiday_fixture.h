#pragma once
// The time-data directory with the leave table, a firm, and a previous year's directory beside
// it, for the holiday account's tests.
#include <filesystem>
#include <optional>
#include <vector>

#include "forms/context.h"
#include "schema/delivered.h"
#include "support/logged_in.h"
#include "timedata/holiday_account.h"
#include "timedata_fixture.h"

namespace dax::timedata::testing {

inline constexpr const char* k_firm = "001";

class Holiday : public TimeData {
protected:
    Holiday() {
        schema::load_delivered(*db_, {"szabad"}, schema::delivered_dir());
        store::Cursor ceg = db_->cursor("ceg");
        ceg.append_blank();
        ceg.replace("cazon", k_firm);
        ceg.replace("nev", "Próba Kft.");
        ceg.replace("irsz", "1111");
        ceg.replace("varos", "Budapest");
        ceg.replace("utca", "Fő");
        ceg.replace("ktjell", "utca");
        ceg.replace("hazsz", "1");
        store::Cursor k = db_->cursor("kkonst");
        k.go_top();
        k.replace("k11", 3);
    }

    // An employee of the firm; `person` becomes the 12-character person number.
    std::string employee(const std::string& person, Date szido, Date belep = Date(2010, 1, 1),
                         const std::string& alkmin = "20", Date kilepdat = {}) {
        const std::string azon = text::pad_right(std::string(k_firm) + person, 15);
        store::Cursor f = db_->cursor("fotorzs");
        f.append_blank();
        f.replace("azon", azon);
        f.replace("dnev", "Kovács");
        f.replace("dnev1", "Anna " + person);
        f.replace("tnev", "Kovács Anna " + person);
        f.replace("nevind", "KOVACS ANNA " + person);
        f.replace("szido", szido);
        f.replace("belep", belep);
        f.replace("kilepdat", kilepdat);
        f.replace("alkmin", alkmin);
        return azon;
    }

    // An absence row in the month of its start.
    void absence(store::Database& db, const std::string& azon, const std::string& kod, Date tol,
                 Date ig) {
        store::Cursor t = db.cursor("tavol");
        t.append_blank();
        t.replace("azon", azon + std::to_string(tol.year() * 100 + tol.month()));
        t.replace("kod", kod);
        t.replace("tol", tol);
        t.replace("ig", ig);
        t.replace("nap", static_cast<int>(ig - tol + 1));
    }
    void absence(const std::string& azon, const std::string& kod, Date tol, Date ig) {
        absence(*db_, azon, kod, tol, ig);
    }

    // The previous year's directory ../dax16w with its pay table.
    store::Database& previous() {
        if (!prev_) {
            std::filesystem::create_directories(prev_dir_);
            store::OpenOptions o;
            o.database = prev_dir_ / "dax.db";
            o.create = true;
            prev_ = store::Database::open(schema::catalogue(), o);
            prev_->create_missing_tables();
        }
        return *prev_;
    }

    // The years as the program reads them: the previous one through the earlier-year reader,
    // opened afresh so that it sees what the test wrote.
    HolidayYears years(bool with_previous = true) {
        store::EarlierYear* prev = nullptr;
        if (with_previous) {
            earlier_.push_back(
                std::make_unique<store::EarlierYear>(schema::catalogue(), data_.path(), 2016));
            if (earlier_.back()->available()) prev = earlier_.back().get();
        }
        return {*db_, prev, 2017, Date(2017, 5, 10)};
    }

    std::optional<HolidayAccount> account(const std::string& azon) {
        store::Cursor s = db_->cursor("szabi");
        s.set_order("azon");
        if (!s.seek_exact(azon + "2017")) return std::nullopt;
        return HolidayAccount::read(s);
    }

    bool run(const std::string& azon, HolidayMode mode = HolidayMode::Full) {
        HolidayProgram p(years());
        return p.run(azon, mode, ui_);
    }

    std::filesystem::path prev_dir_ = data_.path().parent_path() / "dax16w";
    std::unique_ptr<store::Database> prev_;
    std::vector<std::unique_ptr<store::EarlierYear>> earlier_;
};

// The holiday forms' setting: the program context and the workstation's row on the firm.
class HolidayForms : public Holiday {
protected:
    HolidayForms() {
        app_.data_dir = data_.path();
        app_.workstation = "GEP1";
        app_.workdir = work_.path().string() + "/";
        dax::testing::log_in_administrator(app_);
        store::Cursor h = db_->cursor("hvez");
        h.append_blank();
        h.replace("gep", app_.workstation);
        h.replace("cazon", k_firm);
        h.replace("cegnev", "Próba Kft.");
        h.replace("today", Date(2017, 5, 10));
        h.replace("evho", "201705");
        h.replace("emax", Date(2017, 12, 31));
    }
    // A month record of the employee with its holiday and study-leave days.
    void month(const std::string& azon, int m, int szabnap, int tanszab = 0,
               const std::string& khely = "", int napiora = 8) {
        store::Cursor b = db_->cursor("ber");
        b.append_blank();
        b.replace("azon", azon + "2017" + (m < 10 ? "0" : "") + std::to_string(m));
        b.replace("szabnap", szabnap);
        b.replace("tanszab", tanszab);
        b.replace("khely", khely);
        b.replace("napiora", napiora);
    }
    void set(const std::string& table, const std::string& azon, const std::string& field,
             const store::Value& v) {
        store::Cursor c = db_->cursor(table);
        c.set_order("azon");
        ASSERT_TRUE(c.seek(azon)) << table << " " << azon;
        c.replace(field, v);
    }

    dax::testing::TempDir work_{"work"};
    forms::AppContext app_;
};

} // namespace dax::timedata::testing
