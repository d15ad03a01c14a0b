// What the benchmarks share: a temporary data directory with its database, the fixture firm
// "AAA", the keys of its employees and months, and the rows most fixtures give each employee.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <unistd.h>

#include "engine/pay_record.h"
#include "platform/store/cursor.h"
#include "platform/store/database.h"
#include "schema/catalogue.h"
#include "timedata/pay_items.h"

namespace dax::bench {

namespace store = platform::store;
using Row = std::map<std::string, store::Value>;

inline constexpr int k_employees = 1'000;

// The fixture firm's i-th employee (from 0): "AAA" and twelve digits.
inline std::string azon(int i) {
    std::string n = std::to_string(i + 1);
    return "AAA" + std::string(12 - n.size(), '0') + n;
}

// The year-month of month m of 2017: "201703".
inline std::string month(int m) {
    return std::string("2017") + (m < 10 ? "0" : "") + std::to_string(m);
}

// The key of the i-th employee's month m of 2017.
inline std::string month_key(int i, int m) {
    return azon(i) + month(m);
}

// A new folder under the temporary directory, named "<name>-XXXXXX".
inline std::filesystem::path temp_dir(const std::string& name) {
    std::string tmpl = (std::filesystem::temp_directory_path() / (name + "-XXXXXX")).string();
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("no temporary folder");
    return tmpl;
}

// A temporary data directory whose database dax.db is created with the catalogue's tables
// (with a work file of that name in the same folder where one is given); the folder goes with
// everything in it at the end.
struct DataDir {
    std::filesystem::path dir;
    std::unique_ptr<store::Database> db;

    explicit DataDir(const std::string& work_file = "",
                     const store::Catalogue& catalogue = schema::catalogue(),
                     const std::string& name = "dax17bench")
        : dir(temp_dir(name)) {
        store::OpenOptions o;
        o.database = dir / "dax.db";
        if (!work_file.empty()) o.work_file = dir / work_file;
        o.create = true;
        db = store::Database::open(catalogue, o);
        db->create_missing_tables();
    }
    ~DataDir() {
        db.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    DataDir(const DataDir&) = delete;
    DataDir& operator=(const DataDir&) = delete;
};

// The firm "AAA" with its tax number, and the given fields besides.
inline void add_firm(store::Database& db, Row fields = {}) {
    fields["cazon"] = std::string("AAA");
    fields["adoig"] = std::string("12345676242");
    db.cursor("ceg").append(fields);
}

// The firm's cost places "K0".."K<n-1>".
inline void add_cost_places(store::Database& db, int n) {
    store::Cursor k = db.cursor("khelykod");
    for (int c = 0; c < n; ++c)
        k.append({{"cazon", std::string("AAA")},
                  {"kod", "K" + std::to_string(c)},
                  {"megn", "Költséghely " + std::to_string(c)}});
}

// The firm's company taxes of every month of 2017: one `cado` row of code "003" a month.
inline void add_company_taxes(store::Database& db) {
    store::Cursor c = db.cursor("cado");
    for (int m = 1; m <= 12; ++m)
        c.append({{"cazon", std::string("AAA")},
                  {"evho", month(m)},
                  {"kod", std::string("003")},
                  {"ftja", Decimal(15000)},
                  {"ftegb10", Decimal(14000)}});
}

// The master row of the i-th employee, in since 2010: the caller adds its own fields.
inline Row employee(int i) {
    return {{"azon", azon(i)}, {"dnev", std::string("Dolgozó")}, {"belep", Date(2010, 1, 1)}};
}

// The i-th employee's pay record of the month: a monthly wage of 200 000 + 100 i forints,
// 20 days and 160 hours of 8.
inline engine::NewPayRecord pay_record(int i, const std::string& evho) {
    engine::NewPayRecord r;
    r.azon = azon(i);
    r.evho = evho;
    r.berkod1 = "11";
    r.fogjel1 = "1";
    r.alkmin = "20";
    r.besber1 = Decimal(200000 + i * 100);
    r.napiora = Decimal(8);
    r.lednap = Decimal(20);
    r.ledora = Decimal(160);
    return r;
}

// Pay items 7, 12 and 30 of an employee-month, each of 5 000 forints and its code.
inline void add_pay_items(store::Cursor& potlek, const std::string& key) {
    for (int kod : {7, 12, 30}) {
        potlek.append_blank();
        potlek.replace("azon", key);
        potlek.replace("kod", timedata::pay_item_code(kod));
        potlek.replace("ft", Decimal(5000 + kod));
    }
}

} // namespace dax::bench
