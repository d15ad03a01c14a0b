#pragma once
// A data directory of one firm in May 2017 with the delivered absence codes, holiday table,
// yearly constants, deduction kinds and ways of leaving, the workstation GEP1 on the firm, and
// helpers that add employees, their pay records, tax items and deductions as the payroll leaves
// them.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "core/helpers.h"
#include "core/text.h"
#include "forms/context.h"
#include "platform/prompt/scripted_ui.h"
#include "platform/store/cursor.h"
#include "platform/store/database.h"
#include "schema/delivered.h"
#include "schema/widths.h"
#include "support/logged_in.h"
#include "support/numbered_employee.h"
#include "support/temp_dir.h"

namespace dax::certificates::testing {

namespace store = platform::store;
using Fields = std::map<std::string, store::Value>;

inline constexpr const char* k_firm = "001";

class CertificateData : public ::testing::Test {
public:
    CertificateData() {
        db_ = dax::testing::open_new_data_dir(app_, data_.path(), work_.path());
        schema::load_delivered(*db_, {"tvok", "szabad", "kkonst", "levkod", "emod"},
                               schema::delivered_dir());
        add("hvez", {{"gep", std::string("GEP1")},
                     {"cazon", std::string(k_firm)},
                     {"cegnev", std::string("Próba Kft.")},
                     {"today", Date(2017, 5, 10)},
                     {"evho", std::string("201705")},
                     {"emax", Date(2017, 12, 31)}});
        add("ceg", {{"cazon", std::string(k_firm)},
                    {"nev", std::string("Próba Kft.")},
                    {"irsz", std::string("1111")},
                    {"varos", std::string("Budapest")},
                    {"utca", std::string("Fő")},
                    {"ktjell", std::string("utca")},
                    {"hazsz", std::string("1.")},
                    {"adoig", std::string("12345676243")},
                    {"torzs", std::string("123456789")},
                    {"ugyint", std::string("Nagy Éva")},
                    {"tel", std::string("1-234-5678")}});
    }

    std::int64_t add(const std::string& table, const Fields& fields) {
        store::Cursor c = db_->cursor(table);
        c.append(fields);
        return c.recno();
    }

    // An employee of the firm as the master form stores one under automatic numbering: the key
    // from the firm's counter, the name key, the leaver mark following the leaving date.
    std::string employee(const std::string& dnev, const std::string& dnev1, Fields more = {}) {
        Fields f = {{"dnev", dnev},
                    {"dnev1", dnev1},
                    {"tnev", dnev + " " + dnev1},
                    {"nevind", core::nevind(dnev, dnev1, "", schema::k_fotorzs_nevind_width)},
                    {"szido", Date(1980, 3, 15)},
                    {"szhely", std::string("Szeged")},
                    {"belep", Date(2015, 2, 1)},
                    {"alkmin", std::string("20")},
                    {"berkod1", std::string("11")},
                    {"adosz", std::string("8123456789")}};
        for (auto& [k, v] : more)
            f[k] = v;
        const auto it = f.find("kilepdat");
        const bool leaver = it != f.end() && !std::get<Date>(it->second).empty();
        f["szn"] = std::string(leaver ? "K" : "");
        return dax::testing::add_numbered_employee(*db_, k_firm, {f.begin(), f.end()});
    }

    static std::string month(const std::string& azon, int m) {
        return azon + "2017" + text::two_digits(m);
    }
    // A month's pay record.
    void pay(const std::string& azon, int m, Fields more = {}) {
        more["azon"] = month(azon, m);
        add("ber", more);
    }
    // A month's tax items: the payroll's own row (kind blank) or another kind.
    void tax(const std::string& azon, int m, Fields more = {}, const std::string& torthavi = "") {
        more["azon"] = month(azon, m);
        more["torthavi"] = torthavi;
        add("havi", more);
    }
    // A scheduled deduction of a month.
    void deduction(const std::string& azon, int m, int levkod, Fields more = {}) {
        more["azon"] = month(azon, m);
        more["levkod"] = Decimal(levkod);
        add("levonas", more);
    }

    dax::testing::TempDir data_{"dax17w"};
    dax::testing::TempDir work_{"work"};
    forms::AppContext app_;
    std::unique_ptr<store::Database> db_;
    platform::prompt::ScriptedUi ui_;
};

} // namespace dax::certificates::testing
