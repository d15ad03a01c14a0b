/*
 * Builds one tax-return certificate per person and lets a form build and print them.
 * `build_tax_returns` groups the firm's employee records by tax number, and for each chosen record
 * a `Gathering` sums the whole group's yearly and monthly amounts into a `TaxReturnPerson`. The
 * people are collected in memory first and written to the work table in one transaction
 * afterwards. `TaxReturnCertificateForm` starts the build over the chosen range, remembers whether
 * it succeeded, and prints the table in `rmez` order.
 */
#include "certificates/tax_return_certificate.h"

#include <map>
#include <set>

#include "app/workstation.h"
#include "certificates/leaver_papers.h"
#include "certificates/tax_return_rows.h"
#include "core/text.h"
#include "forms/values.h"
#include "platform/report/row_source.h"
#include "schema/widths.h"
#include "schema/yearly_tax_records.h"

namespace dax::certificates {

namespace store = platform::store;
using forms::Value;

namespace {

// Indexed from 0, so month `m` is at `m - 1`; the caller checks that it lies between 1 and 12.
const char* const k_months[] = {"Január",     "Február", "Március",  "Április",
                                "Május",      "Június",  "Július",   "Augusztus",
                                "Szeptember", "Október", "November", "December"};

// The `eves` amounts the certificate reads.
constexpr const char* k_eves_amounts[] = {"eletjar", "privliz", "kivont",   "kivontj", "arfbrjd",
                                          "oszt10d", "oszt27d", "privliza", "kivonta", "hozott"};

std::string t(const std::string& s) {
    return text::trim(s);
}

// The firm's records by tax number, each group in tax-number order; a record without a tax
// number is nobody's group.
std::map<std::string, std::vector<std::string>> tax_number_groups(store::Database& db,
                                                                  const std::string& firm) {
    // `firm` must come padded to its full width, or the prefix test would let in firms whose
    // longer key merely begins the same way.
    std::map<std::string, std::vector<std::string>> groups;
    store::Cursor f = db.cursor("fotorzs");
    f.set_order("adosz");
    f.read_fields({"azon", "adosz"});
    for (f.go_top(); !f.eof(); f.skip()) {
        const std::string azon = f.str("azon");
        if (!text::starts_with(azon, firm)) continue;
        const std::string adosz = text::trim_right(f.str("adosz"));
        if (!adosz.empty()) groups[adosz].push_back(azon);
    }
    return groups;
}

// Reads what one person's certificate is made of.
class Gathering {
public:
    // Opens its cursors and reads the firm's data once for the whole run; `person` is then called
    // for one person after another. The orders set here are what its key seeks and walks rely on.
    Gathering(store::Database& db, const std::string& cazon, bool by_key, Date datum)
        : db_(db), cazon_(cazon), by_key_(by_key), datum_(datum), ber_(db.cursor("ber")),
          havi_(db.cursor("havi")), eves_(db.cursor("eves")), tstb_(db.cursor("tstb")),
          mpd_(db.cursor("mpd")), mp_(db.cursor("mp")), sums_(db.def("havi")) {
        ber_.set_order("azon");
        ber_.read_fields(
            {"azon", "eg11alap", "tbalap", "tb2ft", "tb3ft", "ny8ft", "ny2ft", "ny6ft"});
        havi_.set_order("azon");
        tstb_.set_order("azon");
        mpd_.set_order("azon");
        mp_.set_order("mpaz");
        store::Cursor ceg = db.cursor("ceg");
        if (seek_row(ceg, "cazon", cazon))
            for (const char* n : {"irsz", "varos", "utca", "hazsz", "ktjell", "adoig"})
                firm_[n] = ceg.str(n);
        firm_["cegnev"] = ceg.eof() ? std::string() : ceg.str("nev");
        store::Cursor k = db.cursor("kkonst");
        k.go_top();
        k24_ = k.eof() ? Decimal(0) : k.num("k24");
    }

    // The person of the record `f` (its group `records`, the record itself among them): his
    // certificate, or nothing when the skip test passes him over.
    std::optional<TaxReturnPerson> person(const store::Cursor& f,
                                          const std::vector<std::string>& records) {
        // The sums are shared by all calls, so without the reset a person would inherit the
        // amounts of the one before.
        sums_.reset();
        std::map<std::string, AllowanceMonth> months;
        for (const std::string& azon : records)
            add_record(azon, months);

        const std::string azon = f.str("azon");
        TaxReturnPerson p;
        p.k24 = k24_;
        p.alkmin = text::trim(f.str("alkmin"));
        // Sums and months come from the whole group, but this yearly record and the identity data
        // below come from the record `f` alone.
        const bool has_eves = schema::seek_eves(eves_, azon, f.str("adosz"));
        if (has_eves)
            for (const char* n : k_eves_amounts)
                p.eves[n] = eves_.num(n);
        auto e = [&p](const char* n) {
            const auto it = p.eves.find(n);
            return it == p.eves.end() ? Decimal(0) : it->second;
        };
        Decimal test = e("eletjar") + e("privliz") + e("kivont");
        for (const char* n :
             {"h_ado", "ber", "rokked", "oszt27", "oszt10eu", "cskedv", "nincsado", "maoment",
              "kettosm", "kettosh", "osztelo", "oszt20", "enov", "enovktg"})
            test += sums_[n];
        // A person whose tested amounts add up to zero gets no certificate, unless his `alkmin` is
        // "20", which keeps him even with nothing to show.
        if (text::trim(f.str("alkmin")) != "20" && test.is_zero()) return std::nullopt;

        p.sums = sums_;
        // The map is sorted by its two-character key, so "01" to "12" come in calendar order and
        // the total row "13" follows them.
        for (auto& [ho, m] : months)
            p.months.push_back(m);
        auto& h = p.header;
        // Has to come first: the assignment replaces the whole header, and the person's own fields
        // are then added to the firm's.
        h = firm_;
        h["jelleg"] = Decimal(text::trim(f.str("fogjel1")) == "E" ? 2 : 1);
        h["hozott"] = std::string(has_eves && eves_.num("hozott") == Decimal(1) ? "I" : "N");
        // Without a membership row neither `mpaz` nor `mpmegn` is put in the header; with one
        // whose fund is not in `mp`, just the name is left out.
        if (seek_row(mpd_, "azon", azon)) {
            h["mpaz"] = mpd_.str("mpaz");
            if (seek_row(mp_, "mpaz", mpd_.str("mpaz"))) h["mpmegn"] = mp_.str("nev");
        }
        // The left trim removes the blank that an empty `titul` leaves in front; blanks left by
        // empty parts further on remain.
        h["dnev"] = text::trim_left(t(f.str("titul")) + " " + t(f.str("dnev")) + " " +
                                    t(f.str("dnev1")) + " " + t(f.str("dnev2")));
        h["anev"] = three_names(f.str("anev"), f.str("anev1"), f.str("anev2"));
        const bool has_tstb = seek_row(tstb_, "azon", azon);
        if (has_tstb) {
            h["lnev"] = three_names(tstb_.str("lnev"), tstb_.str("lnev1"), tstb_.str("lnev2"));
            const std::string allampe = tstb_.str("allampe");
            // The code HUN is replaced by the printed word, and other codes go through as stored.
            h["allamp"] = t(allampe) == "HUN" ? std::string("MAGYAR") : allampe;
        }
        // `rmez` is the key the output is sorted by. Without key order it starts with five
        // characters of `nevind`, and the employee key behind them sets the order among equal
        // beginnings.
        h["rmez"] = by_key_ ? azon : text::left(f.str("nevind"), 5) + azon;
        for (const char* n : {"airsz", "avaros", "szhely", "adosz"})
            h[n] = f.str(n);
        h["szido"] = f.date("szido");
        h["autca"] = t(f.str("autca")) + " " + t(f.str("kozter")) + " " + t(f.str("hazszam"));
        const std::string mgj = has_eves ? eves_.str("mgj") : std::string();
        h["mgj"] = text::is_blank(mgj) ? std::string(22, ' ') + "\r\n" : mgj;
        h["datum"] = datum_;
        // Summed unrounded over the pay records of the whole group and rounded once here.
        h["EHO27A"] = sums_.eho27a.round();
        return p;
    }

private:
    // One record of the person: every `havi` row into the sums, the months of its pay records
    // into the allowance rows (own tax items only).
    void add_record(const std::string& azon, std::map<std::string, AllowanceMonth>& months) {
        // Padded to the full key width so that the prefix test cannot match an employee whose
        // longer key starts with this one.
        const std::string key = text::pad_right(azon, schema::k_azon_width);
        std::map<std::string, Decimal> allowance; // month key → nemfiz4 + nemfiz3 + nemfiz10
        // This walk must finish before the one over `ber`, which looks up the allowances collected
        // here. Rows with a filled `torthavi` count in the yearly sums but not in the monthly
        // allowance.
        for (bool f = havi_.seek(key);
             f && !havi_.eof() && text::starts_with(havi_.str("azon"), key); havi_.skip()) {
            sums_.add(havi_);
            if (text::is_blank(havi_.str("torthavi")))
                allowance[havi_.str("azon")] =
                    havi_.num("nemfiz4") + havi_.num("nemfiz3") + havi_.num("nemfiz10");
        }
        // Month rows arise from pay records, so a month that has just `havi` rows gets none.
        for (bool f = ber_.seek(key); f && !ber_.eof() && text::starts_with(ber_.str("azon"), key);
             ber_.skip()) {
            sums_.eho27a += ber_.num("eg11alap");
            const std::string month_key = ber_.str("azon");
            const std::string ho = text::right(text::trim_right(month_key), 2);
            const auto own = allowance.find(month_key);
            const Decimal c = own == allowance.end() ? Decimal(0) : own->second;
            const Decimal d = ber_.num("tb2ft") + ber_.num("tb3ft") + ber_.num("ny8ft") +
                              ber_.num("ny2ft") + ber_.num("ny6ft");
            const int m = std::atoi(ho.c_str());
            // The record is added twice, to its own month and to the total "13". Two months with
            // `c` 10 and `d` 20 give 30 each in `oszb` and 60 in the total. Records of one group
            // that share a month add to the same row.
            for (const std::string& row : {ho, std::string("13")}) {
                AllowanceMonth& a = months[row];
                // An empty `ho` means the row was just created by the lookup, so its key and
                // caption are set once. The leading zero stays: "03. Március".
                if (a.ho.empty()) {
                    a.ho = row;
                    a.hoszv = row == "13"         ? std::string("13. Összesen")
                              : m >= 1 && m <= 12 ? row + ". " + k_months[m - 1]
                                                  : row + ". ";
                }
                a.osza += ber_.num("tbalap");
                a.oszc += c;
                a.oszd += d;
                a.oszb += c + d;
            }
        }
    }

    store::Database& db_;
    std::string cazon_;
    bool by_key_;
    Date datum_;
    store::Cursor ber_, havi_, eves_, tstb_, mpd_, mp_;
    YearlySums sums_;
    std::map<std::string, store::Value> firm_;
    Decimal k24_;
};

} // namespace

int build_tax_returns(store::Database& db, const std::string& name, const std::string& cazon,
                      const std::vector<std::int64_t>& recnos, bool by_key, Date datum,
                      const std::function<void(const std::string&, long, long)>& progress) {
    db.create_work_table(tax_return_table(name));
    const std::string firm = text::pad_right(cazon, schema::k_cazon_width);
    std::vector<TaxReturnPerson> people;
    {
        // The inner block ends this reading run and closes the gathering cursors before the
        // transaction below begins.
        store::ReadingRun reading(db);
        const auto groups = tax_number_groups(db, firm);
        Gathering gather(db, firm, by_key, datum);
        // The records already gathered under another record of their tax number: kept for this
        // run alone, so two runs never clear or set each other's marks.
        std::set<std::string> gathered;
        store::Cursor f = db.cursor("fotorzs");
        long done = 0;
        for (std::int64_t rec : recnos) {
            f.go(rec);
            // Counted before the skip below, so progress keeps step with the number of chosen
            // records even when several belong to one person.
            ++done;
            const std::string azon = f.str("azon");
            // The first chosen record of a tax number supplies the person's name and address. The
            // group itself comes from all records of the firm, so amounts of records outside the
            // chosen ones are included too.
            if (gathered.count(azon)) continue;
            progress(text::trim(f.str("dnev")), done, static_cast<long>(recnos.size()));
            const std::string adosz = text::trim_right(f.str("adosz"));
            // A record without a tax number is gathered by itself and is not merged with others
            // that lack one.
            const auto g = adosz.empty() ? groups.end() : groups.find(adosz);
            const std::vector<std::string> records =
                g == groups.end() ? std::vector<std::string>{azon} : g->second;
            // Marked whether or not a certificate results, so a person passed over by the skip
            // test is not tried again under another record of his.
            gathered.insert(records.begin(), records.end());
            if (auto p = gather.person(f, records)) people.push_back(std::move(*p));
            reading.renew([&] {
                progress(text::trim(f.str("dnev")), done, static_cast<long>(recnos.size()));
            });
        }
    }
    store::Transaction tx(db);
    store::Cursor m30 = db.cursor(name);
    for (const TaxReturnPerson& p : people)
        lay_out_tax_return(m30, p);
    tx.commit();
    progress("", 0, 0);
    return static_cast<int>(people.size());
}

forms::Form TaxReturnCertificateForm::layout() const {
    forms::Form f =
        range_layout(k_form, "17M30 Igazolás a 2017. évi személyi jövedelemadó bevalláshoz",
                     build_and_print_buttons());
    f.pages[0].add(issue_date_box("Dátum:")).add(forms::ComboBox("kimenet", "", 12));
    return f;
}

std::string TaxReturnCertificateForm::work_table() const {
    return app::work_table_name(app().workstation, "M30");
}

// The box `kimenet` is handled here, while the other boxes go to `RangeForm`; `edit`, `choices`
// and `state` divide the work the same way.
Value TaxReturnCertificateForm::value(const std::string& box) const {
    if (box == "kimenet") return std::string(envelope_ ? "Boritékos" : "Normál");
    return RangeForm::value(box);
}

bool TaxReturnCertificateForm::edit(const std::string& box, const Value& v,
                                    platform::prompt::Ui& ui) {
    if (box == "kimenet") {
        // Any text other than this exact word selects the normal output, so the words in `value`
        // and `choices` have to match it.
        envelope_ = forms::text_of(v) == "Boritékos";
        return true;
    }
    return RangeForm::edit(box, v, ui);
}

std::vector<forms::Choice> TaxReturnCertificateForm::choices(const std::string& box) const {
    if (box == "kimenet") return {{"Normál", "Normál"}, {"Boritékos", "Boritékos"}};
    return RangeForm::choices(box);
}

forms::BoxState TaxReturnCertificateForm::state(const std::string& name) const {
    if (name != "kimenet") return RangeForm::state(name);
    forms::BoxState s;
    // The output kind can be chosen once a build has succeeded, and is locked again when a new one
    // starts.
    s.enabled = inform_ready_;
    return s;
}

void TaxReturnCertificateForm::build(platform::prompt::Ui& ui) {
    if (!range_.check(ui, range_message())) return;
    // Cleared after the range check, so a rejected range leaves an earlier result printable. From
    // here on an empty order or an exception during the build leaves the flag off, and a half-made
    // result is not printed.
    inform_ready_ = false;
    if (range_.ordx().empty()) return;
    build_tax_returns(env(), work_table(), cazon(), range_walk(), range_.ordx() == "AZON", datum_,
                      progress_to(ui));
    inform_ready_ = true;
}

void TaxReturnCertificateForm::output(platform::prompt::Ui& ui) {
    // The flag alone is not enough, because the work table may be gone since the build.
    if (!inform_ready_ || !env().has_work_table(work_table())) return;
    store::Cursor m30 = env().cursor(work_table());
    m30.set_order("rmez");
    platform::report::CursorSource rows(m30);
    // The same rows serve both kinds of output; just the report layout differs.
    print_report(ui, envelope_ ? "m30b" : "m30", rows);
}

} // namespace dax::certificates
