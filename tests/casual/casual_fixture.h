#pragma once
// The firm "ABC" of a new data directory with casual workers numbered by the firm's counter and
// their work periods, as the register stores them, and the rates of 2017.
#include <gtest/gtest.h>

#include <string>

#include "casual/workers.h"
#include "platform/store/cursor.h"
#include "support/firm_month.h"

namespace dax::casual::testing {

class CasualData : public dax::testing::FirmMonthData {
protected:
    explicit CasualData(const std::string& evho = "201703") : FirmMonthData(evho) {
        set_constant("k18", Decimal::parse("0.11"));
    }

    // A worker stored as the register stores one: the number from the counter, the names built.
    std::string add_worker(const std::string& dnev, const std::string& dnev1, Fields more = {},
                           const std::string& cazon = "ABC") {
        platform::store::Transaction tx(*db_);
        const std::string key = give_worker_number(*db_, cazon);
        Fields f = {{"azon", key},
                    {"dnev", dnev},
                    {"dnev1", dnev1},
                    {"tnev", worker_tnev(dnev, dnev1, "")},
                    {"nevind", worker_nevind(dnev, dnev1)},
                    {"nyugtip", Decimal(1)},
                    {"alkmin", std::string("90")}};
        f.insert(f.end(), more.begin(), more.end());
        add("alkt", f);
        tx.commit();
        return key;
    }

    // A saved period of the worker.
    std::int64_t add_period(const std::string& azon, Date tol, Date ig, const std::string& kod,
                            Fields more = {}) {
        Fields f = {{"azon", azon}, {"tol", tol}, {"ig", ig}, {"kod", kod}};
        f.insert(f.end(), more.begin(), more.end());
        return add("eber", f);
    }

    Decimal period(std::int64_t recno, const std::string& field) {
        return at("eber", recno).num(field);
    }
};

} // namespace dax::casual::testing
