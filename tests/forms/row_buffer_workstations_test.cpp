// A row buffer written inside the caller's transaction while another workstation, a process of
// its own, commits a change of the same row: the later edit is refused, never stored over it.
#include <gtest/gtest.h>

#include "core/text.h"
#include "forms/row_buffer.h"
#include "platform/store/cursor.h"
#include "platform/store/database.h"
#include "schema/catalogue.h"
#include "support/second_workstation.h"
#include "support/temp_dir.h"

namespace dax::forms {
namespace {

namespace store = platform::store;
using dax::testing::Workstation;
using dax::testing::workstation_arg;

std::unique_ptr<store::Database> open(const std::string& file, bool create = false) {
    store::OpenOptions o;
    o.database = file;
    o.create = create;
    return store::Database::open(schema::catalogue(), o);
}

// The other workstation changes row 1 in an edit, says so, and commits a little later.
[[maybe_unused]] const int tasks = dax::testing::run_if_workstation({
    {"edit",
     [] {
         auto db = open(workstation_arg("DB"));
         store::Transaction tx(*db);
         store::Cursor c = db->cursor("tvok");
         c.go(1);
         c.replace("megn", "Másik gépen");
         dax::testing::signal_test('r');
         usleep(300'000);
         tx.commit();
         return 0;
     }},
});

TEST(RowBufferWorkstations, TheSecondOfTwoConflictingEditsIsRefusedAsChanged) {
    testing::TempDir dir;
    const std::string file = (dir.path() / "dax.db").string();
    auto db = open(file, true);
    db->create_missing_tables();
    db->cursor("tvok").append({{"kod", std::string("01")}, {"megn", std::string("Táppénz")}});

    RowBuffer b(*db, "tvok", "kod");
    b.set(0, "megn", std::string("Itt"));
    Workstation other("edit", {{"DB", file}});
    ASSERT_EQ(other.wait_signal(), 'r'); // its edit holds the changed row, not committed yet

    RowBuffer::Outcome out;
    {
        store::Transaction tx(*db); // waits for the other workstation's commit
        out = b.write();
        if (out.stored()) tx.commit();
    }
    EXPECT_EQ(other.finish(), 0);
    EXPECT_EQ(out.refusal, RowBuffer::Refusal::Changed);
    EXPECT_EQ(text::trim_right(db->cursor("tvok").str("megn")), "Másik gépen");
    EXPECT_TRUE(b.has_pending());
}

} // namespace
} // namespace dax::forms
