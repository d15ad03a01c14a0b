#include "payroll/month_store.h"

#include "forms/values.h"
#include "setup/month_lock.h"

namespace dax::payroll {

using forms::RowBuffer;

namespace {

// Every month key that the pending rows of a buffer touch, as stored and as held.
void guard_buffer(platform::store::Database& db, const RowBuffer& b) {
    const bool havi = b.table() == "havi";
    for (int i = 0; i < b.size(); ++i) {
        const RowBuffer::Row& r = b.row(i);
        if (!r.pending()) continue;
        const std::string kind = havi ? forms::text_of(b.get(i, "torthavi")) : std::string();
        setup::guard_month_row(db, b.table(), forms::text_of(b.get(i, "azon")), kind);
        if (!r.is_new()) {
            const std::string was = havi ? forms::text_of(b.read_value(i, "torthavi")) : "";
            setup::guard_month_row(db, b.table(), forms::text_of(b.read_value(i, "azon")), was);
        }
    }
}

std::string refusal_text(const RowBuffer::Outcome& out) {
    if (out.refusal == RowBuffer::Refusal::Busy) return out.detail;
    return "A(z) " + out.table + " tábla egy sorát közben más " +
           (out.gone ? "törölte." : "módosította.") + " A módosítások nem tárolódtak.";
}

} // namespace

bool store_month(platform::store::Database& db, const std::vector<RowBuffer*>& buffers,
                 platform::prompt::Ui& ui,
                 const std::function<void(platform::store::Database&)>& also) {
    RowBuffer::Outcome out;
    try {
        platform::store::Transaction tx(db);
        // The write lock first: the closing of the month cannot come between the check and
        // the write.
        db.lock_for_write();
        for (const RowBuffer* b : buffers)
            guard_buffer(db, *b);
        for (RowBuffer* b : buffers) {
            if (!b->has_pending()) continue;
            out = b->write(db);
            if (!out.stored()) {
                ui.message("HIBA", refusal_text(out));
                return false;
            }
        }
        if (also) also(db);
        tx.commit();
    } catch (const setup::MonthLockedError& e) {
        ui.message(setup::k_month_lock_title, e.what());
        return false;
    } catch (const platform::store::StoreError& e) {
        ui.message("HIBA", e.what());
        return false;
    }
    // Only now that everything is committed do the buffers take what was written: a step that
    // failed on the way leaves every change pending.
    for (RowBuffer* b : buffers)
        b->load();
    return true;
}

bool write_month(platform::store::Database& db, const std::vector<RowBuffer*>& buffers,
                 platform::prompt::Ui& ui) {
    try {
        for (const RowBuffer* b : buffers)
            guard_buffer(db, *b);
        for (RowBuffer* b : buffers) {
            if (!b->has_pending()) continue;
            const RowBuffer::Outcome out = b->write(db);
            if (out.stored()) continue;
            ui.message("HIBA", refusal_text(out));
            return false;
        }
    } catch (const setup::MonthLockedError& e) {
        ui.message(setup::k_month_lock_title, e.what());
        return false;
    }
    return true;
}

} // namespace dax::payroll
