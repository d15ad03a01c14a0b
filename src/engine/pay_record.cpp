/*
 * Creates the month's `ber` records and lists them for a firm. Both jobs rest on fixed-width keys:
 * month_key builds the one stored in azon, and the firm listing pads its own prefix for the tag
 * datum.
 */
#include "engine/pay_record.h"

#include "core/text.h"
#include "platform/store/cursor.h"
#include "schema/widths.h"

namespace dax::engine {

namespace store = platform::store;

std::string month_key(std::string_view azon, std::string_view evho) {
    // The padding keeps the year-month at a fixed place: a 2-character code gets 13 blanks before
    // "201702".
    return text::pad_right(azon, schema::k_azon_width) + std::string(evho);
}

std::optional<std::int64_t> create_pay_record(store::Database& db, const NewPayRecord& r) {
    const std::string key = month_key(r.azon, r.evho);
    store::Cursor ber = db.cursor("ber");
    ber.set_order("azon");
    // Checked before the transaction starts, so a duplicate leaves without appending a blank row.
    if (ber.seek_exact(key)) return std::nullopt;
    const bool casual = text::trim(r.fogjel1) == "E";
    store::Transaction tx(db);
    ber.append_blank();
    ber.replace("azon", key);
    ber.replace("feorsz", r.feorsz);
    ber.replace("khely", r.khely);
    ber.replace("beskat", r.beskat);
    ber.replace("berkod1", r.berkod1);
    ber.replace("fogjel1", r.fogjel1);
    ber.replace("gyhely", r.gyhely);
    ber.replace("fh", r.fh);
    ber.replace("alkmin", r.alkmin);
    ber.replace("nap", r.nap);
    ber.replace("besber1", r.besber1);
    ber.replace("napiora", casual ? Decimal() : r.napiora);
    ber.replace("lednap", casual ? Decimal() : r.lednap);
    ber.replace("ledora", casual ? Decimal() : r.ledora);
    ber.replace("fizunn", casual ? Decimal() : r.fizunn);
    // Taken while the cursor still stands on the appended row.
    const std::int64_t recno = ber.recno();
    tx.commit();
    return recno;
}

std::vector<std::string> firm_month_pay_records(store::Database& db, std::string_view cazon,
                                                std::string_view evho) {
    std::vector<std::string> keys;
    store::Cursor ber = db.cursor("ber");
    ber.set_order("datum");
    const std::string prefix = text::pad_right(cazon, schema::k_cazon_width) + std::string(evho);
    // The tag keeps equal keys together, so the first different key ends the list; a firm without
    // records gets an empty one.
    for (ber.seek(prefix); !ber.eof() && ber.key() == prefix; ber.skip())
        keys.push_back(ber.str("azon"));
    return keys;
}

} // namespace dax::engine
