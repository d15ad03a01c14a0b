#pragma once
// A run over many employees that commits in batches: the run holds one transaction, each
// employee makes his own savepoint in it (a Transaction of his own, released when he is done and
// rolled back when he stops), and the batch is committed once it has run about 100 ms and at the
// end. A stopped employee leaves nothing, a crash leaves each employee wholly before or after,
// and no other workstation waits much longer than a batch for the write lock.
#include <chrono>
#include <exception>
#include <functional>

#include "platform/store/database.h"

namespace dax::platform::store {

inline constexpr std::chrono::milliseconds k_batch_period{100};

class BatchedRun {
public:
    // Opens the run's transaction (BusyError when another workstation holds the lock too long).
    explicit BatchedRun(Database& db, std::chrono::milliseconds period = k_batch_period);
    // Left by an exception (each unit having rolled back its own savepoint), the units done are
    // committed; left without finish() otherwise, the batch is rolled back: its units were never
    // reported as done.
    ~BatchedRun();
    BatchedRun(const BatchedRun&) = delete;
    BatchedRun& operator=(const BatchedRun&) = delete;

    // Runs one unit (which makes its own savepoint through a Transaction), then commits the
    // batch when it has run its period. When the unit throws, the units before it are committed
    // and the exception goes on. A failed commit rolls the batch back and throws; the units of
    // the batch are then not stored.
    template <class Unit> void unit(Unit&& u) {
        if (!open_) open();
        try {
            u();
        } catch (...) {
            keep_done();
            throw;
        }
        unit_done();
    }
    // After each unit run without unit(): commits the batch when it has run its period.
    void unit_done();
    // Commits the batch now and gives the write lock up until the next unit, before a question
    // that may keep the user long; what runs meanwhile is stored on its own.
    void flush();
    // Commits the last batch; after it the run holds no transaction.
    void finish();

    // Called after each commit with the number of units it stored.
    std::function<void(int)> on_commit;

private:
    void open();
    // Commits the open batch, if any, and reports the units done since the last report.
    void commit_batch(bool reopen);
    // Commits the units done when a unit failed, if the transaction still stands.
    void keep_done() noexcept;

    Database& db_;
    std::chrono::milliseconds period_;
    std::chrono::steady_clock::time_point started_;
    int units_ = 0;
    bool open_ = false;
    int exceptions_ = 0; // in flight when the run began
};

} // namespace dax::platform::store
