#pragma once
// The yearly tax-settlement record (`eves`) of the employee on a form, held as a pending change
// until the form stores or drops it, and what the two yearly forms share: the look of a
// leaver's name and the wording of a refused store.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "forms/row_buffer.h"
#include "platform/store/database.h"

namespace dax::certificates {

// The name boxes of an employee with a leaving date: dark cyan (red 64, green 128, blue 128).
inline constexpr const char* k_leaver_name = "#408080";

// "HIBA" text of a store that another workstation's change or lock refused.
std::string refusal_text(const forms::RowBuffer::Outcome& out);

// Runs `writes` in one transaction of `db`, committed only when it stored everything; a lock
// held past the retry time is the refusal Busy.
forms::RowBuffer::Outcome store_together(platform::store::Database& db,
                                         const std::function<forms::RowBuffer::Outcome()>& writes);

// The refusal of a row added here whose key another workstation has stored meanwhile.
forms::RowBuffer::Outcome taken_meanwhile(std::string table);

class YearlyRecord {
public:
    explicit YearlyRecord(platform::store::Database& db);

    // Reads the employee's row (schema::seek_eves); pending changes are lost.
    void read(std::string_view azon, std::string_view adosz);
    // The row exists, stored or added here.
    bool found() const { return index_ >= 0; }
    bool is_new() const;
    bool pending() const { return buffer_.has_pending(); }

    // Blank (the field's empty value) when there is no row.
    forms::Value get(std::string_view field) const;
    // Only once the row exists (create()); false otherwise.
    bool set(std::string_view field, forms::Value v);
    // Adds the row when there is none, as a pending change: firm code, tax id, "Magyar", and
    // the employee key when `with_azon` (a row without a tax id always takes the key, or no
    // later lookup could find it).
    void create(bool with_azon);

    // Writes the pending change inside the caller's transaction. An added row is refused as
    // changed when another workstation has created the employee's row meanwhile.
    forms::RowBuffer::Outcome write(platform::store::Database& db);
    // After the transaction: reads the row again.
    void reload() { read(azon_, adosz_); }
    void drop() { reload(); }

private:
    platform::store::Database& db_;
    forms::RowBuffer buffer_;
    std::string azon_, adosz_;
    int index_ = -1;
};

} // namespace dax::certificates
