/*
 * Finds and opens the earlier year's tables, sums a person's tax items from them and settles that
 * year's tax again, keeping the results in memory. elozoev1 has to succeed first: until it sets
 * elozdir_, available() is false and the readers give empty or zero results. jaado15 then drives
 * the rest, taking the sums from hsuma1 and the yearly record from eves, and stores the settled
 * record where the next eves call finds it. Marks and settled records belong to the open folder
 * and go when another one replaces it.
 */
#include "returns/previous_year.h"

#include "core/text.h"
#include "schema/yearly_tax_records.h"

namespace dax::returns {

namespace fs = std::filesystem;
namespace store = platform::store;

namespace {

// The first fifteen characters of a row key name the employee record; the next six are year and
// month, as in "201603", which makes 21 for the month key.
constexpr std::size_t k_azon = 15;
constexpr std::size_t k_month_azon = 21;

std::string as_text(const store::Value& v) {
    if (const auto* s = std::get_if<std::string>(&v)) return *s;
    if (const auto* d = std::get_if<Date>(&v)) return d->dtos();
    if (const auto* b = std::get_if<bool>(&v)) return *b ? "T" : "F";
    if (const auto* n = std::get_if<Decimal>(&v)) return n->str();
    return {};
}

// The incomes of a month whose tax the employer settles.
Decimal settled_income(const store::EarlierCursor& h) {
    // Used just for a comparison with zero, so a negative result marks a month as well as a
    // positive one.
    return h.num("ber") + h.num("prejut") + h.num("gyed") + h.num("tbjov") + h.num("munnelk") +
           h.num("tartkat") + h.num("deviza70") + h.num("rktg") - h.num("rked");
}

} // namespace

// The catalogue is held by pointer and must outlive this object.
PreviousYear::PreviousYear(const store::Catalogue& catalogue, int program_year)
    : catalogue_(&catalogue), year_(program_year - 1) {}

// The marks are record numbers of the open folder and mean nothing in another, so they are dropped
// together with its tables. The firm and the declared sums stay.
void PreviousYear::close() {
    tables_.reset();
    elozdir_.clear();
    szemelyia_.clear();
    adojoho_.clear();
    eves_.clear();
}

bool PreviousYear::open(const fs::path& dir, std::string_view cazon) {
    // Set before the early return, so that reopening the same folder for another firm still
    // switches the filter of hsuma1 and forras_by_employee. In that case the marks and settled
    // records are kept.
    cazon_ = std::string(cazon);
    if (tables_ && tables_->dir() == dir) return tables_->available();
    close();
    tables_.emplace(*catalogue_, store::EarlierYear::Folder{dir}, year_);
    return tables_->available();
}

bool PreviousYear::holds_year() {
    // A pay record's key ends in its year and month.
    const std::string yyyy = std::to_string(year_);
    // Needs open to have filled tables_. The scan stops at the first match but reads the whole
    // table when the year is absent.
    store::EarlierCursor ber = tables_->cursor("ber");
    for (ber.go_top(); !ber.eof(); ber.skip())
        if (text::substr(ber.str("azon"), k_azon, 4) == yyyy) return true;
    return false;
}

void PreviousYear::elozoev1(const fs::path& data_dir, std::string_view cazon,
                            platform::prompt::Ui& ui) {
    const fs::path sibling = store::earlier_year_dir(data_dir, year_);
    // The sibling folder is accepted once it has the pay table; the search for a record of the
    // year is made for a picked folder alone.
    if (open(sibling, cazon) && tables_->has_table("ber")) {
        elozdir_ = sibling;
        return;
    }
    // open does not touch elozdir_ when the folder is already open, so a value from an earlier
    // call has to be cleared here.
    elozdir_.clear();
    ui.message("FIGYELEM",
               (sibling / "").string() +
                   " feltételezett mappában nem találom az előző évi adatokat.\n"
                   "A következőkben tallózással megkeresheti,mely csak a program futás idejére "
                   "lesz érvényes.\n"
                   "Ha tavaly még nem használta a bér rendszert,akkor ne válasszon könyvtárat!\n"
                   "Ebben az esetben a januári adómegállapitás rendjét,illetve májusban a "
                   "munkáltatói adómegállapitást\n"
                   "kézzel kell kiegészitenie!");
    const auto chosen = ui.choose_folder(std::to_string(year_) + ". évi adatok mappája",
                                         data_dir.parent_path().string());
    if (!chosen || text::is_blank(*chosen)) {
        close();
        ui.message("KÖZLEMÉNY", k_no_folder_chosen);
        return;
    }
    const fs::path dir(*chosen);
    if (!open(dir, cazon) || !tables_->has_table("ber")) {
        close();
        ui.message("KÖZLEMÉNY", k_unknown_folder);
        return;
    }
    if (!holds_year()) {
        close();
        ui.message("HIBA", "Az állományban nem találom a " + std::to_string(year_) + " évet.");
        return;
    }
    // Set last, after the checks have passed, because available() takes a filled elozdir_ as the
    // sign of a usable year.
    elozdir_ = dir;
}

std::map<std::string, Decimal> PreviousYear::forras_by_employee() {
    std::map<std::string, Decimal> out;
    if (!available()) return out;
    store::EarlierCursor t = tables_->cursor("tstb");
    for (t.go_top(); !t.eof(); t.skip()) {
        const std::string azon = text::trim(t.str("azon"));
        // If two rows share a trimmed key, the later one wins.
        if (text::starts_with(azon, cazon_)) out[azon] = t.num("forras");
    }
    return out;
}

// The result refers to the one shared sums object, so the next call overwrites it. A caller that
// needs two persons' sums at once must copy the first.
const PreviousYearSums& PreviousYear::hsuma1(std::string_view azon, std::string_view adosz) {
    if (!declared_) {
        // "D": the sums over the fields of this year's tax-item table, the marks cleared.
        sums_ = PreviousYearSums(*catalogue_->find("havi"));
        szemelyia_.clear();
        declared_ = true;
    }
    // Reset before the availability test, so that without an earlier year the caller gets zeros
    // and not the previous person's sums.
    sums_.reset();
    if (!available()) return sums_;
    const std::string tax = text::trim(adosz);
    const std::string own = text::trim(text::left(azon, k_azon));
    store::EarlierCursor f = tables_->cursor("fotorzs");
    store::EarlierCursor h = tables_->cursor("havi");
    h.set_order("az15");
    store::EarlierCursor settings = tables_->cursor("tkieg");
    settings.set_order("azon");
    std::optional<std::int64_t> before;
    auto sum_record = [&](const std::string& key) {
        // Padding to the full fifteen characters makes the prefix match exact: without it a key
        // ending in "12" would also take in the rows of one ending in "123".
        const std::string prefix = text::pad_right(key, k_azon);
        for (h.seek(prefix); !h.eof() && text::starts_with(h.str("azon"), prefix); h.skip()) {
            // These conditions decide the adojoho mark alone. The row's figures are added to the
            // sums below whether or not it is marked.
            if (text::is_blank(h.str("torthavi")) && !settled_income(h).is_zero() &&
                settings.seek_exact(text::left(h.str("azon"), k_month_azon))) {
                const Decimal adolev = settings.num("adolev");
                if (adolev == Decimal(1) || adolev == Decimal(2)) adojoho_.insert(h.recno());
            }
            for (const auto& field : sums_.numeric_fields())
                sums_.add(field, h.num(field));
            // Overwritten row by row, so the last row in az15 order, of the last record summed,
            // decides the text.
            for (const auto& field : sums_.other_fields())
                sums_.keep(field, as_text(h.get(field)));
        }
    };
    // Marks records from the second one on, and the first along with it. Records 4, 9 and 12 give
    // marks 4 and 9, then 9 and 12; a single record leaves no mark.
    auto counted = [&](std::int64_t recno) {
        if (before) {
            szemelyia_.insert(*before);
            szemelyia_.insert(recno);
        }
        before = recno;
    };
    if (tax.empty()) {
        // Without a tax number only the person's own record is his: every blank one would match.
        f.set_order("azon");
        if (f.seek_exact(text::pad_right(own, k_azon))) sum_record(own);
        return sums_;
    }
    f.set_order("adosz");
    // The tax-number order keeps equal numbers together, so the loop may end at the first
    // different one. Records of other firms under the same number are passed over, neither counted
    // nor summed.
    for (f.seek(tax); !f.eof() && text::trim(f.str("adosz")) == tax; f.skip()) {
        const std::string key = text::trim(f.str("azon"));
        if (!text::starts_with(key, cazon_)) continue;
        counted(f.recno());
        sum_record(key);
    }
    return sums_;
}

std::string PreviousYear::record_key(std::string_view azon, std::string_view adosz) const {
    const std::string firm = text::left(azon, 3);
    if (!text::is_blank(adosz)) return firm + " " + text::trim(adosz);
    // Two blanks here against one above keep a key built from the employee record apart from one
    // built from a tax number.
    return firm + "  " + text::trim(text::left(azon, k_azon));
}

std::optional<engine::RecordValues> PreviousYear::eves(std::string_view azon,
                                                       std::string_view adosz) {
    // A record settled here takes precedence over the stored row, so callers see the new results
    // although the earlier year is unchanged.
    const auto kept = eves_.find(record_key(azon, adosz));
    if (kept != eves_.end()) return kept->second;
    if (!available()) return std::nullopt;
    store::EarlierCursor e = tables_->cursor("eves");
    if (!schema::seek_eves(e, azon, adosz)) return std::nullopt;
    engine::RecordValues r;
    for (const auto& f : catalogue_->find("eves")->fields)
        r.set(f.name, e.get(f.name));
    return r;
}

PreviousYearTax PreviousYear::jaado15(std::string_view azon, std::string_view adosz,
                                      const SettlementYear& figures) {
    // The reference stays valid through the eves call below, which does not touch the sums.
    const PreviousYearSums& s = hsuma1(azon, adosz);
    std::optional<engine::RecordValues> row = eves(azon, adosz);
    if (!row) {
        row.emplace();
        // Fields are blanked from the catalogue first, so the new record has a value for each of
        // them before the identifying ones are filled in.
        for (const auto& f : catalogue_->find("eves")->fields)
            row->set(f.name, store::blank_value(f));
        row->set("cazon", text::left(azon, 3));
        row->set("adosz", text::trim(adosz));
        row->set("azon", text::trim(text::left(azon, k_azon)));
        row->set("allamp", std::string("MAGYAR"));
    }
    // The qualifier is needed: inside the class the bare name would find this member and not the
    // free function that does the arithmetic.
    const PreviousYearTax tax = returns::jaado15(s, *row, figures);
    write_settlement(*row, tax);
    eves_[record_key(azon, adosz)] = std::move(*row);
    return tax;
}

} // namespace dax::returns
