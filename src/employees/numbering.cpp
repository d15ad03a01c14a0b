#include "employees/numbering.h"

#include <chrono>

#include "core/text.h"
#include "forms/navigation.h"
#include "platform/store/cursor.h"
#include "platform/store/errors.h"
#include "schema/widths.h"

namespace dax::employees {

namespace store = platform::store;

std::string employee_key(std::string_view cazon, std::string_view number) {
    return text::pad_right(cazon, schema::k_cazon_width) +
           text::pad_right(text::trim(number), schema::k_person_width);
}

std::string person_of(std::string_view azon) {
    return text::trim(text::substr(azon, schema::k_cazon_width, schema::k_person_width));
}

std::int64_t next_counter(std::int64_t counter) {
    return counter < 0 ? counter + 2 : counter + 1;
}

std::string person_number(std::int64_t counter) {
    std::string digits = std::to_string(counter);
    if (digits.size() < 6) digits.insert(0, 6 - digits.size(), '0');
    return text::pad_right(digits, schema::k_person_width);
}

TypedNumber clean_typed_number(std::string_view typed, std::string_view cazon) {
    TypedNumber t;
    std::string rest = text::trim(typed);
    const std::string firm = text::trim(cazon);
    if (!firm.empty() && text::starts_with(text::upper(rest), text::upper(firm))) {
        rest = text::trim(rest.substr(firm.size()));
        t.prefix_removed = true;
    }
    for (char c : rest) {
        if (c >= '0' && c <= '9')
            t.number += c;
        else
            t.bad_character = true;
    }
    if (t.number.size() > static_cast<std::size_t>(schema::k_person_width)) {
        t.number.resize(schema::k_person_width);
        t.too_long = true;
    }
    return t;
}

std::optional<NumberClash> number_clash(store::Database& db, std::string_view cazon,
                                        std::string_view number) {
    const std::string firm = text::pad_right(cazon, schema::k_cazon_width);
    store::Cursor f = db.cursor("fotorzs");
    f.set_order("azon");
    if (f.seek_exact(employee_key(cazon, number))) return NumberClash{true, {}};
    const Decimal wanted = forms::leading_number(number);
    for (bool at = f.seek(firm); at && !f.eof() && text::starts_with(f.str("azon"), firm);
         f.skip()) {
        const std::string other = person_of(f.str("azon"));
        if (forms::leading_number(other) == wanted) return NumberClash{false, other};
    }
    return std::nullopt;
}

std::string temporary_key(store::Database& db, std::string_view cazon) {
    using namespace std::chrono;
    auto n =
        duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count() % 100'000'000;
    store::Cursor f = db.cursor("fotorzs");
    f.set_order("azon");
    for (;;) {
        std::string digits = std::to_string(n);
        digits.insert(0, 8 - digits.size(), '0');
        std::string key = employee_key(cazon, digits);
        if (!f.seek_exact(key)) return key;
        n = (n + 1) % 100'000'000;
    }
}

std::string give_number(store::Database& db, std::string_view cazon) {
    const std::string firm = text::pad_right(cazon, schema::k_cazon_width);
    // Raised and read back in one transaction, which holds the write lock from its start: no
    // other workstation's number falls between.
    store::Transaction tx(db);
    store::Selection of_firm("cazon = ?1", {firm});
    of_firm.limit = 1;
    if (db.update("ceg", "azonmx = CASE WHEN azonmx < 0 THEN azonmx + 2 ELSE azonmx + 1 END",
                  of_firm) == 0)
        throw store::StoreError("A(z) " + text::trim(cazon) + " cég adatai hiányoznak.");
    const auto rows = db.select("ceg", "azonmx", of_firm);
    tx.commit();
    return employee_key(cazon, person_number(rows.front().integer(0)));
}

const std::vector<std::string>& rewritten_tables() {
    static const std::vector<std::string> k = {"tstb",  "tkieg",   "tfeor",  "eltart",
                                               "hrtud", "egyedul", "fotorzs"};
    return k;
}

void rewrite_key(store::Database& db, std::string_view temporary, std::string_view final_key) {
    const std::string from = text::pad_right(temporary, schema::k_azon_width);
    const std::string to = text::pad_right(final_key, schema::k_azon_width);
    for (const auto& t : rewritten_tables()) {
        if (!db.has_table(t)) continue;
        db.update(t, "azon = ?1 || SUBSTR(azon, 16)", {"SUBSTR(azon, 1, 15) = ?2", {to, from}});
    }
}

std::optional<Occupation> current_occupation(store::Database& db, std::string_view azon) {
    const std::string key = text::pad_right(azon, schema::k_azon_width);
    store::Cursor t = db.cursor("tfeor");
    t.set_order("azon");
    std::optional<Occupation> last;
    for (bool at = t.seek(key); at && !t.eof() && text::starts_with(t.str("azon"), key); t.skip())
        last = Occupation{t.date("datum"),
                          text::trim_right(t.str("feorsz")),
                          text::trim_right(t.str("beskat")),
                          text::trim_right(t.str("khely")),
                          text::trim_right(t.str("beoszt")),
                          text::trim_right(t.str("mvhely"))};
    return last;
}

} // namespace dax::employees
