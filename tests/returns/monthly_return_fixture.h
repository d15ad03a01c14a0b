#pragma once
// A firm in March 2017 for the monthly return: employees numbered by the firm's counter, their
// month's pay record, tax row and settings row as the calculation leaves them, casual workers
// with their periods, the field-code maps and a return folder of the test's own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/text.h"
#include "import_file_reader.h"
#include "returns/monthly_return.h"
#include "returns/monthly_return_run.h"
#include "schema/catalogue.h"
#include "support/firm_month.h"
#include "support/numbered_employee.h"
#include "support/temp_dir.h"

namespace dax::returns::testing {

namespace store = platform::store;
using Fields = std::vector<std::pair<std::string, store::Value>>;

inline store::Value txt(const char* s) {
    return std::string(s);
}
inline store::Value num(long n) {
    return Decimal(n);
}

// A year's data directory of this program, made the way a new installation makes it.
inline std::unique_ptr<store::Database> make_year_dir(const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir);
    store::OpenOptions o;
    o.database = dir / "dax.db";
    o.create = true;
    auto db = store::Database::open(schema::catalogue(), o);
    db->create_missing_tables();
    return db;
}

// Every file of a folder with its bytes, to show that a folder was left as it was.
inline std::map<std::string, std::string> folder_bytes(const std::filesystem::path& dir) {
    std::map<std::string, std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        std::ifstream in(e.path(), std::ios::binary);
        out[e.path().filename().string()] =
            std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return out;
}

class MonthlyReturnData : public dax::testing::FirmMonthData {
protected:
    explicit MonthlyReturnData(const std::string& evho = "201703") : FirmMonthData(evho) {
        evho_ = evho;
        // One map row beyond the repair's makes the maps supplied.
        map_row("mksor", "03_ADOSZ", 10001);
        map_row("mksora", "01_EGYES", 20001);
    }

    void map_row(const std::string& map, const std::string& kod, long sorsz,
                 const std::string& megn = {}) {
        Fields f{{"kod", kod}, {"sorsz", Decimal(sorsz)}};
        if (!megn.empty()) f.emplace_back("megn", megn);
        add(map, f);
    }

    // An employee of the firm, numbered by its counter; its key (15 characters).
    std::string employee(const std::string& adosz, const std::string& dnev, Fields more = {}) {
        Fields f{{"adosz", adosz},
                 {"dnev", dnev},
                 {"dnev1", std::string("Anna")},
                 {"tnev", dnev + " Anna"},
                 {"nevind", text::upper(dnev) + "ANNA"},
                 {"szido", Date(1980, 1, 2)},
                 {"belep", Date(2015, 1, 1)}};
        f.insert(f.end(), more.begin(), more.end());
        store::Transaction tx(*db_);
        const std::string azon = dax::testing::add_numbered_employee(*db_, "ABC", f);
        tx.commit();
        return text::pad_right(azon, 15);
    }

    // The month's pay record, tax row and settings row; `ber` defaults to a full-time monthly
    // wage of 200 000 with its contributions.
    void pay(const std::string& azon, const std::string& evho, Fields ber = {}, Fields havi = {},
             Fields tkieg = {}) {
        store::Transaction tx(*db_);
        Fields b{{"azon", azon + evho},    {"fogjel1", txt("T")},     {"alkmin", txt("20")},
                 {"feorsz", txt("4111")},  {"bber", num(200000)},     {"tbalap", num(200000)},
                 {"tb3alap", num(200000)}, {"ny33alap", num(200000)}, {"ny8ft", num(20000)},
                 {"tb3ft", num(8000)},     {"tb2ft", num(6000)},      {"munjar", num(3000)}};
        override(b, ber);
        add("ber", b);
        Fields h{{"azon", azon + evho + " "}, {"ber", num(200000)}, {"h_ado", num(30000)}};
        override(h, havi);
        add("havi", h);
        Fields t{{"azon", azon + evho}, {"datum", evho}, {"nyugtip", num(1)}};
        override(t, tkieg);
        add("tkieg", t);
        tx.commit();
    }

    // A casual worker of the firm; its key.
    std::string worker(const std::string& number, const std::string& adosz,
                       const std::string& dnev) {
        const std::string azon = text::pad_right("ABC" + number, 15);
        add("alkt", {{"azon", azon},
                     {"adosz", adosz},
                     {"dnev", dnev},
                     {"dnev1", txt("Béla")},
                     {"tnev", store::Value(dnev + " Béla")},
                     {"nevind", store::Value(text::upper(dnev) + "BELA")},
                     {"szido", Date(1990, 5, 6)},
                     {"nyugtip", num(1)}});
        return azon;
    }
    void period(const std::string& worker, Date tol, Date ig, Fields more) {
        Fields f{{"azon", worker}, {"tol", tol}, {"ig", ig}, {"berido", num(10000)}};
        override(f, more);
        add("eber", f);
    }

    MonthlyReturnRequest request(std::vector<std::string> employees,
                                 std::vector<std::string> workers = {}) {
        MonthlyReturnRequest r;
        r.ws = "GEP1";
        r.cazon = "ABC";
        r.evho = evho_;
        r.folder = folder_.path();
        r.employees = std::move(employees);
        r.workers = std::move(workers);
        return r;
    }
    MonthlyReturnOutcome run(std::vector<std::string> employees,
                             std::vector<std::string> workers = {}) {
        return run_monthly_return(*db_, request(std::move(employees), std::move(workers)), ui_);
    }
    // A run's knowledge for calling the collection directly; its lists are the work tables.
    std::unique_ptr<MonthlyRun> collection() {
        create_monthly_work_tables(*db_, "GEP1");
        auto r = std::make_unique<MonthlyRun>(*db_, "GEP1", "ABC", evho_, false);
        r->folder = folder_.path();
        r->errors.emplace(db_->cursor("WGEP1MGJ"));
        r->files.emplace(db_->cursor("WGEP1TXT"));
        r->checks.emplace(db_->cursor("WGEP1L08"));
        return r;
    }
    // Collects the employee and gives the run for its page tables.
    MonthlyRun& collect(const std::string& azon) {
        run_ = collection();
        munka1(*run_, azon, ui_);
        return *run_;
    }
    const PageRow* row(const std::string& page, std::size_t i = 0) {
        auto rows = run_->pages[page].ordered();
        return i < rows.size() ? rows[i] : nullptr;
    }
    std::vector<std::string> error_lines() {
        std::vector<std::string> out;
        store::Cursor c = db_->cursor("WGEP1MGJ");
        for (c.go_top(); !c.eof(); c.skip())
            out.push_back(text::trim(c.str("ww")));
        return out;
    }
    std::vector<std::filesystem::path> imp_files() {
        std::vector<std::filesystem::path> out;
        for (const auto& f : return_files(folder_.path()))
            if (text::upper(f.extension().string()) == ".IMP") out.push_back(f);
        return out;
    }

    // The previous year's data directory beside this one, made on first use.
    std::filesystem::path sibling() const { return data_.path().parent_path() / "dax16w"; }
    store::Database& previous() {
        if (!prev_) prev_ = make_year_dir(sibling());
        return *prev_;
    }
    std::int64_t add_previous(const std::string& table, const Fields& f) {
        return dax::testing::append_row(previous(), table, f);
    }
    // An employee record of 2016 with a pay record of December.
    std::int64_t previous_employee(const std::string& azon, const std::string& adosz) {
        add_previous("ber", {{"azon", txt((azon + "201612").c_str())}});
        return add_previous("fotorzs", {{"azon", azon}, {"adosz", adosz}});
    }
    // A tax-item row of 2016 and its month's settings row.
    std::int64_t previous_row(const std::string& azon, const std::string& month,
                              const std::string& kind, long ber, long adolev = 1) {
        add_previous("tkieg", {{"azon", azon + "2016" + month}, {"adolev", num(adolev)}});
        return add_previous("havi", {{"azon", azon + "2016" + month},
                                     {"torthavi", kind},
                                     {"ber", num(ber)},
                                     {"h_ado", num(ber / 10)}});
    }

    std::string evho_;
    dax::testing::TempDir folder_{"daxabevx"};
    std::unique_ptr<store::Database> prev_;
    std::unique_ptr<MonthlyRun> run_; // the last collection's

private:
    static void override(Fields& base, const Fields& more) {
        for (const auto& [k, v] : more) {
            bool done = false;
            for (auto& [bk, bv] : base)
                if (bk == k) {
                    bv = v;
                    done = true;
                }
            if (!done) base.emplace_back(k, v);
        }
    }
};

} // namespace dax::returns::testing
