#pragma once
// The firm ABC of the accounting fixture with what the ledger posting reads: yearly constants,
// posting rules, pay-item parameters, pay records with their tax rows, casual periods and
// company taxes; and the posting work table read back by line code and cost centre.
#include <map>
#include <string>

#include "accounting/posting_builder.h"
#include "accounting_fixture.h"
#include "app/workstation.h"

namespace dax::accounting::testing {

struct FdLine {
    std::string honap, megn2, megn3, megn4, tfk, kfk, gyhely, qubi;
    bool mpy = false;
    long ft = 0;
};

class PostingData : public AccountingData {
protected:
    PostingData() {
        set("kkonst", "k19", Decimal::parse("0.22"));
        set("kkonst", "k20", Decimal(13));
        set("kkonst", "k22", Decimal(127500));
    }

    // A rule of `flds` (code 3), `fldjog` or `fldlev`.
    void rule(const std::string& table, const std::string& cazon, const std::string& code,
              const std::string& tfk, const std::string& kfk, bool split = false,
              const std::string& megn = "") {
        add(table, {{"cazon", cazon},
                    {table == "flds" ? "sorsz" : "kod", code},
                    {"megn", megn.empty() ? "Név " + code : megn},
                    {"tfk", tfk},
                    {"kfk", kfk},
                    {"khbont", split}});
    }
    // The parameters of pay item `kod`: record number = code.
    void item(int kod, const Fields& flags) {
        store::Cursor m = db_->cursor("matrix");
        while (m.reccount() < kod)
            m.append_blank();
        m.go(kod);
        for (const auto& [f, v] : flags)
            m.replace(f, v);
    }
    // A pay record of `month` ("201705") with its own tax row.
    void pay(const std::string& number, const std::string& month, const Fields& fields,
             const Fields& havi = {}) {
        const std::string k = key(number);
        {
            store::Cursor f = db_->cursor("fotorzs");
            f.set_order("azon");
            if (!f.seek_exact(k)) add_employee(number, "Dolgozó", number);
        }
        Fields b = {{"azon", k + month}};
        b.insert(b.end(), fields.begin(), fields.end());
        add("ber", b);
        Fields h = {{"azon", k + month}, {"torthavi", std::string(" ")}};
        h.insert(h.end(), havi.begin(), havi.end());
        add("havi", h);
    }

    PostingResult build(const std::string& from, const std::string& to, bool summarised = false,
                        bool by_place = false, const std::string& rule_firm = "   ") {
        PostingRun r;
        r.workstation = "GEP1";
        r.cazon = "ABC";
        r.mxtol = from;
        r.mxig = to;
        r.rule_firm = rule_firm;
        r.summarised = summarised;
        r.by_collection_place = by_place;
        r.today = Date(2017, 5, 15);
        return build_postings(*db_, r);
    }

    // The rows of a work table by trimmed line code, "/" and the trimmed cost centre; a one-month
    // table's rows also under the month first ("05:010/").
    std::map<std::string, FdLine> fd(const std::string& code = "FD") {
        std::map<std::string, FdLine> out;
        store::Cursor c = db_->cursor(app::work_table_name("GEP1", code));
        const bool qubi = c.def().field("qubi") != nullptr;
        for (c.go_top(); !c.eof(); c.skip()) {
            FdLine l{c.str("honap"),
                     text::trim(c.str("megn2")),
                     text::trim(c.str("megn3")),
                     text::trim(c.str("megn4")),
                     text::trim(c.str("tfk")),
                     text::trim(c.str("kfk")),
                     text::trim(c.str("gyhely")),
                     qubi ? text::trim(c.str("qubi")) : std::string(),
                     c.logical("mpy"),
                     static_cast<long>(c.num("ft").to_int())};
            const std::string k = text::trim(c.str("rm2")) + "/" + text::trim(c.str("khely"));
            out[k] = l;
            if (!text::is_blank(l.honap)) out[l.honap + ":" + k] = l;
        }
        return out;
    }
};

} // namespace dax::accounting::testing
