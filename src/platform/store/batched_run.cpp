#include "platform/store/batched_run.h"

namespace dax::platform::store {

BatchedRun::BatchedRun(Database& db, std::chrono::milliseconds period)
    : db_(db), period_(period), exceptions_(std::uncaught_exceptions()) {
    open();
}

BatchedRun::~BatchedRun() {
    if (std::uncaught_exceptions() > exceptions_)
        keep_done();
    else if (open_)
        db_.rollback();
}

void BatchedRun::open() {
    db_.begin();
    open_ = true;
    started_ = std::chrono::steady_clock::now();
}

void BatchedRun::commit_batch(bool reopen) {
    if (open_) {
        try {
            db_.commit();
        } catch (...) {
            // A busy or failed COMMIT leaves the batch open: it goes as a whole.
            if (db_.in_transaction()) db_.rollback();
            open_ = false;
            units_ = 0;
            throw;
        }
        open_ = false;
    }
    const int stored = units_;
    units_ = 0;
    if (on_commit && stored > 0) on_commit(stored);
    if (reopen) open();
}

void BatchedRun::keep_done() noexcept {
    try {
        commit_batch(false);
    } catch (...) {
        // The failure that stopped the unit took the batch with it: nothing was reported done.
    }
}

void BatchedRun::unit_done() {
    ++units_;
    // After a flush the unit was stored on its own.
    if (!open_ || std::chrono::steady_clock::now() - started_ >= period_) commit_batch(true);
}

void BatchedRun::flush() {
    commit_batch(false);
}

void BatchedRun::finish() {
    commit_batch(false);
}

} // namespace dax::platform::store
