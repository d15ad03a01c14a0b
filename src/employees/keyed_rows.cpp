#include "employees/keyed_rows.h"

#include "core/text.h"
#include "forms/values.h"
#include "platform/store/errors.h"

namespace dax::employees {

using forms::RowBuffer;

int append_keyed(RowBuffer& b, std::string_view key) {
    return b.append({{"azon", std::string(key)}});
}

void rekey(RowBuffer& b, std::string_view from, std::string_view to) {
    const auto moved = [&](const std::string& key) {
        return std::string(to) + key.substr(from.size());
    };
    for (int i = 0; i < b.size(); ++i) {
        const std::string key = b.str(i, "azon");
        if (text::starts_with(key, from)) b.set(i, "azon", moved(key));
        if (b.row(i).is_new()) continue;
        const std::string read = forms::text_of(b.read_value(i, "azon"));
        if (text::starts_with(read, from)) b.rebase(i, "azon", moved(read));
    }
}

void write_or_throw(RowBuffer& b) {
    // These buffers have no unique fields and write() itself reports no Busy (a held lock
    // throws BusyError from the cursor): a refusal here is always a changed or deleted row.
    const RowBuffer::Outcome out = b.write();
    if (out.stored()) return;
    throw platform::store::StoreError("A(z) " + b.table() + " tábla egy sorát közben más " +
                                      (out.gone ? "törölte." : "módosította."));
}

} // namespace dax::employees
