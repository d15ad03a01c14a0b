/*
 * Fills the work tables of two year-end certificates, contributions and ekho, for a list of
 * employee records. Both builders work in two phases: a reading run walks the records and gathers
 * them in memory by person, then one transaction writes a row per person. Records with the same
 * tax number share a row, whose header comes from the first of them. People without amounts get no
 * row, and the number of rows kept is returned. Only the records listed are read, and each should
 * be listed once, since a repeated one would be summed twice.
 */
#include "certificates/year_end_certificates.h"

#include <map>

#include "certificates/contribution_certificate.h"
#include "certificates/leaver_papers.h"
#include "core/text.h"
#include "employees/dependants_list.h"
#include "schema/widths.h"

namespace dax::certificates {

namespace store = platform::store;

namespace {

// The row key of a person: his tax number, or his employee key when he has none.
std::string person_key(const store::Cursor& f) {
    // The # keeps an employee key from matching somebody's tax number. Without it, people with no
    // number would also all fall under the empty key and be merged into one.
    const std::string adosz = text::trim_right(f.str("adosz"));
    return adosz.empty() ? "#" + f.str("azon") : adosz;
}

// The pay records of an employee in month order, each with its own tax-item row and its
// supplementary settings (record numbers; 0: none).
struct PayMonth {
    std::int64_t ber = 0, havi = 0, tkieg = 0;
};

// Collects record numbers only, so the reading phase holds little in memory and the writing phase
// goes back to the rows by number. The cursors are opened once and serve every employee.
class MonthReader {
public:
    explicit MonthReader(store::Database& db)
        : ber_(db.cursor("ber")), havi_(db.cursor("havi")), tkieg_(db.cursor("tkieg")) {
        ber_.set_order("azon");
        ber_.read_fields({"azon"});
        havi_.read_fields({"azon", "torthavi"});
        tkieg_.read_fields({"azon"});
    }
    std::vector<PayMonth> months(const std::string& azon) {
        std::vector<PayMonth> out;
        // The key is padded to full width because rows are matched by prefix: an unpadded "12"
        // would also take in the rows of "123". An employee without pay records gives an empty
        // list.
        const std::string key = text::pad_right(azon, schema::k_azon_width);
        for (bool f = ber_.seek(key); f && !ber_.eof() && text::starts_with(ber_.str("azon"), key);
             ber_.skip()) {
            PayMonth m;
            m.ber = ber_.recno();
            if (seek_own_tax_items(havi_, ber_.str("azon"))) m.havi = havi_.recno();
            if (seek_row(tkieg_, "azon", ber_.str("azon"))) m.tkieg = tkieg_.recno();
            out.push_back(m);
        }
        return out;
    }

private:
    store::Cursor ber_, havi_, tkieg_;
};

} // namespace

store::TableDef ekho_certificate_table(std::string name) {
    using store::C;
    using store::D;
    using store::N;
    std::vector<store::FieldDef> f = {C("rmez", 20),
                                      C("cegnev", 40).cut(),
                                      C("cegcim", 60).cut(),
                                      C("adoig", schema::k_adoig_width),
                                      C("varos", 20).cut(),
                                      D("datum"),
                                      C("dnev", 32).cut(),
                                      C("dcim", 60),
                                      C("adosz", schema::k_adosz_width),
                                      C("feorsz", schema::k_feor_width),
                                      C("beoszt", 60),
                                      C("ekhomax", 1)};
    for (const char* n : {"szolal1", "szolal2", "szolal3", "szolal4", "szolals"})
        f.push_back(N(n, 12));
    // Makes the columns ekho1b to ekho3g. build_ekho_certificates puts the same names together
    // when it writes, so the two patterns have to change together.
    for (char g : {'1', '2', '3'})
        for (char x : {'b', 'c', 'd', 'e', 'f', 'g'})
            f.push_back(N(std::string("ekho") + g + x, 12));
    f.push_back(N("jogho", 5));
    return {std::move(name), std::move(f), {{"adosz", "adosz"}, {"rmez", "rmez"}}};
}

// b and e are enough to look at: add_ekho_month fills c only along with b, and d only along with
// e. A person whose months had a base but no ekhoft at all counts as having no data.
bool EkhoAmounts::has_data() const {
    Decimal s;
    for (int g = 0; g < 3; ++g)
        s += b[g] + e[g];
    return !s.is_zero();
}

void add_ekho_month(EkhoAmounts& a, const store::Cursor& ber, const store::Cursor* tkieg) {
    const Decimal base = ber.num("ekhoalap");
    // Leaving this early keeps a month without ekho from overwriting ekhomax or being counted in
    // jogho.
    if (base.is_zero()) return;
    // Each month with a base overwrites this, so the last one added decides; a month without
    // settings sets it back to "0".
    a.ekhomax = tkieg ? std::to_string(tkieg->num("ekhomax").int_part()) : std::string("0");
    const std::string code = text::trim(ber.str("alkmin"));
    // Code 20 goes to the first group and 41 to the third; any other code, an empty one included,
    // goes to the second.
    const int g = code == "20" ? 0 : code == "41" ? 2 : 1;
    if (g == 0) ++a.jogho;
    // The rate ekhoft / ekhoalap in per cent, compared without a division: 11.1 % months below
    // 11.2, 15 % months from 14 on, and between the two 15 % of the base is certified.
    const Decimal ft = ber.num("ekhoft");
    const Decimal r100 = ft * Decimal(100);
    // For a base of 100000 the limits are 1120000 and 1400000. ekhoft = 11100 gives 1110000 and
    // goes to d and e as it is; 13000 gives 1300000, so c gets 15000 instead of the 13000
    // withheld; 15000 gives 1500000 and goes to c unchanged.
    if (r100 < base * Decimal::parse("11.2")) {
        a.d[g] += base;
        a.e[g] += ft;
    } else if (r100 < base * Decimal(14)) {
        a.b[g] += base;
        a.c[g] += (base * Decimal::parse("0.15")).round();
    } else {
        a.b[g] += base;
        a.c[g] += ft;
    }
}

int build_year_end_contributions(store::Database& db, const std::string& name,
                                 const std::string& cazon, const std::vector<std::int64_t>& recnos,
                                 Date datum, const RunProgress& progress) {
    struct Person {
        std::map<std::string, store::Value> header;
        std::vector<PayMonth> months;
    };
    std::vector<Person> people;
    {
        store::ReadingRun reading(db);
        std::map<std::string, std::size_t> row_of;
        MonthReader reader(db);
        store::Cursor f = db.cursor("fotorzs");
        long done = 0;
        for (std::int64_t rec : recnos) {
            f.go(rec);
            progress(text::trim(f.str("dnev")), ++done, static_cast<long>(recnos.size()));
            // The map holds an index, not a pointer, because people may move in memory as it
            // grows. For a known person emplace changes nothing and returns the index stored
            // earlier.
            const auto [it, added] = row_of.emplace(person_key(f), people.size());
            if (added)
                people.push_back(
                    {contribution_header(db, cazon, f.str("azon"), datum, I3Variant::YearEnd), {}});
            auto months = reader.months(f.str("azon"));
            auto& into = people[it->second].months;
            // A person's later records add their months after the earlier ones, so the months are
            // in order within an employee but not across his records.
            into.insert(into.end(), months.begin(), months.end());
            reading.renew();
        }
    }
    store::Transaction tx(db);
    store::Cursor i3 = db.cursor(name);
    store::Cursor ber = db.cursor("ber");
    store::Cursor havi = db.cursor("havi");
    int left = 0;
    for (const Person& p : people) {
        // The row is appended before its months because add_pay_month works on the current row of
        // i3, and the check below reads the sums back from it.
        i3.append(p.header);
        for (const PayMonth& m : p.months) {
            ber.go(m.ber);
            if (m.havi) havi.go(m.havi);
            // A month without a tax-item row passes null; the cursor itself would still stand on
            // the row of an earlier month.
            add_pay_month(i3, ber, m.havi ? &havi : nullptr, I3Variant::YearEnd);
        }
        Decimal data;
        for (const char* n : {"vt85", "vt05", "vt40", "vt20", "ny33alap", "ny8ft", "ny6ft", "tb3ft",
                              "tb2ft", "e04ft"})
            data += i3.num(n);
        // Whether the person has data shows only after the months are summed, so an empty row is
        // removed again instead of being left out beforehand.
        if (data.is_zero())
            i3.del();
        else
            ++left;
    }
    tx.commit();
    progress("", 0, 0);
    return left;
}

int build_ekho_certificates(store::Database& db, const std::string& name, const std::string& cazon,
                            const std::vector<std::int64_t>& recnos, Date datum,
                            const RunProgress& progress) {
    struct Person {
        std::map<std::string, store::Value> header;
        EkhoAmounts amounts;
    };
    std::vector<Person> people;
    {
        store::ReadingRun reading(db);
        std::map<std::string, std::size_t> row_of;
        // The firm's fields are read once and copied into every person's header. If the firm is
        // not found, only the date is filled.
        std::map<std::string, store::Value> firm;
        store::Cursor ceg = db.cursor("ceg");
        if (seek_row(ceg, "cazon", text::pad_right(cazon, schema::k_cazon_width))) {
            firm["cegnev"] = ceg.str("nev");
            firm["cegcim"] = employees::joined({ceg.str("irsz"), ceg.str("varos"), ceg.str("utca"),
                                                ceg.str("ktjell"), ceg.str("hazsz")});
            firm["adoig"] = ceg.str("adoig");
            firm["varos"] = ceg.str("varos");
        }
        firm["datum"] = datum;
        store::Cursor f = db.cursor("fotorzs");
        store::Cursor ber = db.cursor("ber");
        ber.set_order("azon");
        ber.read_fields({"azon", "alkmin", "ekhoalap", "ekhoft"});
        store::Cursor tkieg = db.cursor("tkieg");
        tkieg.read_fields({"azon", "ekhomax"});
        store::Cursor tfeor = db.cursor("tfeor");
        long done = 0;
        for (std::int64_t rec : recnos) {
            f.go(rec);
            progress(text::trim(f.str("dnev")), ++done, static_cast<long>(recnos.size()));
            const std::string azon = f.str("azon");
            const auto [it, added] = row_of.emplace(person_key(f), people.size());
            if (added) {
                Person p{firm, {}};
                // Starting with up to five characters of nevind lets the rmez tag follow the
                // names, and azon tells apart people whose names begin alike.
                p.header["rmez"] = text::left(f.str("nevind"), 5) + azon;
                p.header["dnev"] = printed_name(f);
                p.header["dcim"] =
                    employees::joined({f.str("airsz"), f.str("avaros"), f.str("autca"),
                                       f.str("kozter"), f.str("hazszam")});
                p.header["adosz"] = f.str("adosz");
                // Without a tfeor row the two job fields are not set at all.
                if (employees::go_latest(tfeor, azon)) {
                    p.header["feorsz"] = tfeor.str("feorsz");
                    p.header["beoszt"] = tfeor.str("beoszt");
                }
                people.push_back(std::move(p));
            }
            EkhoAmounts& a = people[it->second].amounts;
            const std::string key = text::pad_right(azon, schema::k_azon_width);
            for (bool found = ber.seek(key);
                 found && !ber.eof() && text::starts_with(ber.str("azon"), key); ber.skip()) {
                // add_ekho_month would ignore this month too; skipping it here saves the search in
                // tkieg.
                if (ber.num("ekhoalap").is_zero()) continue;
                const bool settings = seek_row(tkieg, "azon", ber.str("azon"));
                add_ekho_month(a, ber, settings ? &tkieg : nullptr);
            }
            reading.renew();
        }
    }
    store::Transaction tx(db);
    store::Cursor w = db.cursor(name);
    int left = 0;
    for (const Person& p : people) {
        // The amounts are already complete in memory, so a person without data is passed over
        // before any row is written.
        if (!p.amounts.has_data()) continue;
        w.append(p.header);
        const EkhoAmounts& a = p.amounts;
        for (int g = 0; g < 3; ++g) {
            // Groups count from 0 in the amounts but from 1 in the column names: group 0 goes to
            // ekho1b to ekho1e.
            const std::string n = "ekho" + std::to_string(g + 1);
            w.replace(n + "b", a.b[g]);
            w.replace(n + "c", a.c[g]);
            w.replace(n + "d", a.d[g]);
            w.replace(n + "e", a.e[g]);
        }
        w.replace("ekhomax", a.ekhomax);
        w.replace("jogho", a.jogho);
        ++left;
    }
    tx.commit();
    progress("", 0, 0);
    return left;
}

} // namespace dax::certificates
