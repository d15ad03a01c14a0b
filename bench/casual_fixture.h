// The casual-worker benchmarks' firm: "AAA" on workstation GEP1 in March 2017, with 1 000
// workers, each with two work periods of March, as the register stores them.
#pragma once

#include <filesystem>
#include <string>

#include "app/rights.h"
#include "bench_fixture.h"
#include "casual/workers.h"
#include "forms/context.h"

namespace dax::bench {

struct CasualFirm {
    DataDir data{"WGEP1.db"};
    forms::AppContext app;

    // `worker` and `period` are fields every worker and every period gets besides their own.
    explicit CasualFirm(const Row& worker = {}, const Row& period = {}) {
        std::filesystem::create_directories(data.dir / "work");
        app.data_dir = data.dir;
        app.workstation = "GEP1";
        app.workdir = (data.dir / "work").string() + "/";
        app.session_user = std::string(app::k_administrator);
        app::install_rights_check(app);
        store::Database& db = *data.db;
        add_firm(db);
        store::Transaction tx(db);
        db.cursor("hvez").append({{"gep", std::string("GEP1")},
                                  {"cazon", std::string("AAA")},
                                  {"today", Date(2017, 3, 15)},
                                  {"evho", std::string("201703")}});
        store::Cursor a = db.cursor("alkt");
        store::Cursor e = db.cursor("eber");
        for (int i = 0; i < k_employees; ++i) {
            const std::string key = casual::worker_key("AAA", i + 1);
            const std::string dnev = "Dolgozó" + std::to_string(i);
            Row w = worker;
            w["azon"] = key;
            w["dnev"] = dnev;
            w["dnev1"] = std::string("Anna");
            w["tnev"] = casual::worker_tnev(dnev, "Anna", "");
            w["nevind"] = casual::worker_nevind(dnev, "Anna");
            a.append(w);
            for (int d : {1, 10}) {
                Row p = period;
                p["azon"] = key;
                p["tol"] = Date(2017, 3, d);
                p["ig"] = Date(2017, 3, d + 1);
                p["kod"] = std::string("06");
                p["lednap"] = Decimal(2);
                e.append(p);
            }
        }
        tx.commit();
    }
};

} // namespace dax::bench
