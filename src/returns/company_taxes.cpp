/*
 * Works out the taxes the payer bears on an amount, finds the limit of what the list can print,
 * carries a month's rows into the next one and fills the list table. The tax formula stands in
 * szamol2 alone, and the limit check calls it too, so the limit follows the rates. The carry-over
 * and the list both find their rows by a key prefix, the padded firm code followed by the
 * year-month.
 */
#include "returns/company_taxes.h"

#include <cstdlib>
#include <vector>

#include "core/date.h"
#include "core/number_text.h"
#include "core/text.h"
#include "forms/record_rows.h"
#include "platform/store/cursor.h"
#include "returns/company_tax_sheet.h"
#include "schema/widths.h"
#include "setup/tax_rates.h"

namespace dax::returns {

namespace store = platform::store;

namespace {

const Decimal k_gross_up = setup::rates::k_benefit_gross_up;
const Decimal k_tax_rate = setup::rates::k_szja;
const Decimal k_health_rate = setup::rates::k_eho_payer;

// The padding puts the month at a fixed place in the prefix; without it a short firm code would
// run straight into the year.
std::string firm_key(std::string_view cazon) {
    return text::pad_right(cazon, schema::k_cazon_width);
}

std::vector<std::int64_t> rows_of(store::Database& env, const std::string& prefix) {
    return forms::rows_with_prefix(env, "cado", "evho", prefix);
}

// Whether the list's row of an amount holds it and its taxes.
bool fits_sheet(std::string_view kod, Decimal ft, Decimal k19) {
    // Built on the first call and kept, since nothing but its column widths is read here.
    static const store::TableDef sheet = company_tax_sheet("");
    // Whole forints, a minus sign counted as one of the column's characters.
    auto fits = [](const char* field, Decimal v) {
        // The szja column is 10 wide: 9 999 999 999 fits, but downwards the sign takes one place
        // and -999 999 999 is the last that fits.
        return v.str(0).size() <= static_cast<std::size_t>(sheet.field(field)->width);
    };
    // Such a row has a single amount and no computed taxes, so one column decides.
    if (withheld_code(kod)) return fits("msz_szja", ft);
    const RowTaxes t = szamol2(kod, ft, k19, {});
    return fits("osszeg", ft) && fits("szja", t.ftja) && fits("egb_27", t.ftegb) &&
           fits("egb_10", t.ftegb10);
}

// Whole forints with a blank between thousands: "38 520 801 230".
std::string grouped(Decimal amount) {
    return core::number_text(amount, 0);
}

} // namespace

std::optional<std::string> amount_refusal(std::string_view kod, Decimal ft, Decimal k19) {
    if (fits_sheet(kod, ft, k19)) return std::nullopt;
    // The taxes grow with the amount: the bound is found by halving between a fitting amount
    // and one that cannot fit (13 digits never fit the amount's own column).
    const bool negative = ft < Decimal(0);
    // Zero fits every column, so the search starts from a valid lower end for both signs.
    std::int64_t fitting = 0, not_fitting = negative ? -1'000'000'000'000 : 1'000'000'000'000;
    // Each step keeps one end that fits and one that does not, until they are neighbours; from a
    // distance of 1 000 000 000 000 that takes about forty halvings. For a negative amount the
    // same arithmetic walks downwards, as mid lies between the two ends either way.
    while (std::abs(not_fitting - fitting) > 1) {
        const std::int64_t mid = fitting + (not_fitting - fitting) / 2;
        (fits_sheet(kod, Decimal(mid), k19) ? fitting : not_fitting) = mid;
    }
    return std::string("Összeg: ") + (negative ? "legalább " : "legfeljebb ") +
           grouped(Decimal(fitting)) + " adható meg (a cégadók listája ennél " +
           (negative ? "kisebbet" : "nagyobbat") + " nem tud kiírni).";
}

bool withheld_code(std::string_view kod) {
    // Text comparison gives the order of the numbers because the codes are three digits with
    // leading zeros. An empty code counts as not withheld.
    return kod > std::string_view("006");
}

RowTaxes szamol2(std::string_view kod, Decimal ft, Decimal k19, RowTaxes kept) {
    RowTaxes t = kept;
    t.ftja = (ft * k_gross_up * k_tax_rate).round(0);
    // One of the two health fields is written and the other stays as in `kept`; a caller with a
    // new row passes {} and gets zero there.
    if (kod == "003")
        t.ftegb10 = (ft * k_gross_up * k_health_rate).round(0);
    else
        t.ftegb = (ft * k_gross_up * k19).round(0);
    return t;
}

int bovit1(store::Database& env, std::string_view cazon, std::string_view evho, bool carry_over) {
    const std::optional<std::string> before = previous_evho(evho);
    if (!carry_over || !before) return 0;
    const std::string firm = firm_key(cazon);
    const std::string month = firm + std::string(evho);
    // Looked up before the transaction, so a month that already has rows does not ask for the
    // write lock.
    if (!rows_of(env, month).empty()) return 0;
    store::Transaction tx(env);
    // The write lock, then the month once more, so that two workstations opening the same
    // empty month do not both copy into it.
    env.exec("UPDATE \"cado\" SET cazon = cazon WHERE 1 = 0");
    if (!rows_of(env, month).empty()) return 0;
    // The record numbers are collected before the first append, so the copies cannot join the rows
    // being copied.
    const std::vector<std::int64_t> previous = rows_of(env, firm + *before);
    if (previous.empty()) return 0;
    store::Cursor from = env.cursor("cado");
    store::Cursor to = env.cursor("cado");
    for (std::int64_t rec : previous) {
        from.go(rec);
        to.append_blank();
        // evho is left out of the copied fields because it is the one that changes; it is set
        // below.
        for (const char* f : {"cazon", "kod", "megn", "ft", "ftja", "ftegb", "ftegb10", "ftszja"})
            to.replace(f, from.get(f));
        to.replace("evho", std::string(evho));
    }
    tx.commit();
    return static_cast<int>(previous.size());
}

bool carry_over_switch(store::Database& env) {
    store::Cursor k = env.cursor("kkonst");
    k.go_top();
    // Without a constants record the switch counts as off.
    return !k.eof() && k.logical("cado");
}

Decimal social_tax_rate(store::Database& env) {
    store::Cursor k = env.cursor("kkonst");
    k.go_top();
    // Without a constants record the rate is zero, and szamol2 then gives a zero ftegb.
    return k.eof() ? Decimal(0) : k.num("k19");
}

long fill_company_tax_sheet(store::Database& env, const std::string& name, std::string_view cazon,
                            std::optional<std::string_view> evho) {
    env.create_work_table(company_tax_sheet(name));
    const FirmHeader firm = firm_header(env, cazon);
    const std::vector<std::int64_t> rows =
        rows_of(env, firm_key(cazon) + (evho ? std::string(*evho) : std::string()));
    store::Cursor sheet = env.cursor(name);
    store::Cursor c = env.cursor("cado");
    store::Transaction tx(env);
    for (std::int64_t rec : rows) {
        c.go(rec);
        append_sheet_row(sheet, firm);
        // The sort key is the tax code, so the tag `rmez` puts the list in code order.
        sheet.replace("rmez", c.str("kod"));
        sheet.replace("evho", c.str("evho"));
        sheet.replace("kod", c.str("kod"));
        sheet.replace("megn", c.str("megn"));
        sheet.replace("osszeg", c.num("ft"));
        sheet.replace("szja", c.num("ftja"));
        sheet.replace("egb_27", c.num("ftegb"));
        sheet.replace("egb_10", c.num("ftegb10"));
        sheet.replace("msz_szja", c.num("ftszja"));
    }
    tx.commit();
    return static_cast<long>(rows.size());
}

} // namespace dax::returns
