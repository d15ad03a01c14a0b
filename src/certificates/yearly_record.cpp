/*
 * Holds one employee's row of eves in a row buffer, so edits stay pending until they are written
 * or read over. read remembers the two keys and sets index_, the row's place in the buffer or -1
 * for none, and the other methods work through it. create adds a row only where read found none.
 * write runs inside a transaction that the caller opens, normally through store_together, and
 * needs reload afterwards to show the stored state.
 */
#include "certificates/yearly_record.h"

#include "core/text.h"
#include "platform/store/errors.h"
#include "schema/widths.h"
#include "schema/yearly_tax_records.h"

namespace dax::certificates {

namespace store = platform::store;
using forms::RowBuffer;

std::string refusal_text(const RowBuffer::Outcome& out) {
    if (out.refusal == RowBuffer::Refusal::Busy)
        return "Az adatokat most egy másik munkahely foglalja.\nA változtatások nincsenek tárolva.";
    return "A dolgozó éves adatait közben egy másik munkahely módosította.\n"
           "A változtatások nincsenek tárolva, a friss adatok látszanak.";
}

RowBuffer::Outcome store_together(store::Database& db,
                                  const std::function<RowBuffer::Outcome()>& writes) {
    // The transaction object lives inside the try block, so it is already gone when the handler
    // runs. Exceptions other than BusyError go on to the caller.
    RowBuffer::Outcome out;
    try {
        store::Transaction tx(db);
        out = writes();
        if (out.stored()) tx.commit();
    } catch (const store::BusyError& e) {
        // Whatever the interrupted writes had reported is thrown away first, so the outcome
        // carries only the lock refusal.
        out = {};
        out.refusal = RowBuffer::Refusal::Busy;
        out.detail = e.what();
    }
    return out;
}

RowBuffer::Outcome taken_meanwhile(std::string table) {
    RowBuffer::Outcome out;
    out.refusal = RowBuffer::Refusal::Changed;
    out.table = std::move(table);
    return out;
}

namespace {

// The key of the tag `adosz` that every row of the employee's lookup begins with.
std::string lookup_prefix(std::string_view azon, std::string_view adosz) {
    // Both parts are filled to their full widths, so a short firm code cannot run into the tax
    // number that follows it in the key.
    return text::pad_right(text::left(azon, schema::k_cazon_width), schema::k_cazon_width) +
           text::pad_right(text::trim_right(adosz), schema::k_adosz_width);
}

} // namespace

YearlyRecord::YearlyRecord(store::Database& db)
    : db_(db), buffer_(RowBuffer::keyed(db, "eves", "adosz")) {}

void YearlyRecord::read(std::string_view azon, std::string_view adosz) {
    // reload passes views of these same members; each is copied into a new string before it is
    // assigned.
    azon_ = std::string(azon);
    adosz_ = std::string(adosz);
    index_ = -1;
    if (text::is_blank(azon_)) {
        buffer_.clear();
        return;
    }
    // The one lookup finds the row; the buffer holds it among the rows of its key.
    store::Cursor eves = db_.cursor("eves");
    const bool has = schema::seek_eves(eves, azon_, adosz_);
    const std::int64_t recno = has ? eves.recno() : 0;
    // Loaded even when no row was found, so that create can append to the buffer of this key.
    buffer_.load(lookup_prefix(azon_, adosz_));
    if (!has) return;
    // The record number picks the employee's own row where several share the key.
    if (const auto i = buffer_.index_of(recno)) index_ = *i;
}

bool YearlyRecord::is_new() const {
    return found() && buffer_.row(index_).is_new();
}

forms::Value YearlyRecord::get(std::string_view field) const {
    if (!found()) return store::blank_value(*buffer_.def().field(std::string(field)));
    return buffer_.get(index_, field);
}

bool YearlyRecord::set(std::string_view field, forms::Value v) {
    if (!found()) return false;
    buffer_.set(index_, field, std::move(v));
    return true;
}

void YearlyRecord::create(bool with_azon) {
    if (found() || text::is_blank(azon_)) return;
    std::map<std::string, forms::Value> row = {{"cazon", text::left(azon_, schema::k_cazon_width)},
                                               {"adosz", adosz_},
                                               {"allamp", std::string("Magyar")}};
    if (with_azon || text::is_blank(adosz_)) row["azon"] = azon_;
    const int i = buffer_.append(row);
    index_ = i;
    // The buffer keeps its rows in key order: find the added one again by its id.
    const std::int64_t id = buffer_.row(i).id;
    if (const auto at = buffer_.index_of(id)) index_ = *at;
}

RowBuffer::Outcome YearlyRecord::write(store::Database& db) {
    if (is_new()) {
        store::Cursor eves = db.cursor("eves");
        // Two workstations can both have found no row, so an added row is looked up once more just
        // before it is written.
        if (schema::seek_eves(eves, azon_, adosz_)) return taken_meanwhile("eves");
    }
    return buffer_.write(db);
}

} // namespace dax::certificates
