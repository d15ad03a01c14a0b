// The deduction and fund forms' view of the shared row buffer: rows by id, written in the
// form's transaction without overwriting another workstation's change.
#include <gtest/gtest.h>

#include "core/text.h"
#include "employees/id_rows.h"
#include "platform/store/cursor.h"
#include "platform/store/database.h"
#include "platform/store/errors.h"
#include "schema/catalogue.h"
#include "support/temp_dir.h"

namespace dax::employees {
namespace {

namespace store = platform::store;

class IdRows : public ::testing::Test {
protected:
    IdRows() {
        db_ = open(true);
        db_->create_missing_tables();
        for (const char* megn : {"első", "második"}) {
            store::Cursor c = db_->cursor("hrtud");
            c.append_blank();
            c.replace("azon", "A1");
            c.replace("megn", megn);
        }
    }
    std::unique_ptr<store::Database> open(bool create = false) {
        store::OpenOptions o;
        o.database = dir_.path() / "dax.db";
        o.create = create;
        return store::Database::open(schema::catalogue(), o);
    }
    std::string stored(std::int64_t recno) {
        store::Cursor c = db_->cursor("hrtud");
        c.go(recno);
        return text::trim(c.str("megn"));
    }

    testing::TempDir dir_;
    std::unique_ptr<store::Database> db_;
};

TEST_F(IdRows, NewRowsGetTheirRecordNumbersWhenWritten) {
    TableBuffer b(*db_, "hrtud");
    const auto id = b.append();
    EXPECT_LT(id, 0);
    b.set(id, "azon", std::string("A1"));
    b.set(id, "megn", std::string("harmadik"));
    b.del(1);
    EXPECT_EQ(b.rows("azon", "A1"), (std::vector<TableBuffer::Id>{2, id}));
    std::map<TableBuffer::Id, std::int64_t> as;
    {
        store::Transaction tx(*db_);
        as = b.write();
        tx.commit();
    }
    b.revert_all();
    ASSERT_EQ(as.count(id), 1u);
    EXPECT_TRUE(b.exists(as[id]));
    EXPECT_FALSE(b.exists(1));
    EXPECT_EQ(stored(as[id]), "harmadik");
    EXPECT_FALSE(b.pending());
}

TEST_F(IdRows, AnotherWorkstationsChangeAfterTheReadIsRefusedNotOverwritten) {
    struct Case {
        const char* name;
        std::int64_t recno;
        bool del;
        const char* message;
    } cases[] = {
        {"changed", 1, false, "A(z) hrtud tábla egy sorát közben más módosította."},
        {"deleted", 2, true, "A(z) hrtud tábla egy sorát közben más törölte."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TableBuffer b(*db_, "hrtud");
        b.set(c.recno, "megn", std::string("itt"));
        auto other = open();
        store::Cursor o = other->cursor("hrtud");
        o.go(c.recno);
        if (c.del)
            o.del();
        else
            o.replace("megn", "máshol");
        try {
            store::Transaction tx(*db_);
            b.write();
            ADD_FAILURE() << "written over another workstation's change";
        } catch (const store::StoreError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
        EXPECT_TRUE(b.pending());
        EXPECT_EQ(stored(c.recno), c.del ? "második" : "máshol");
    }
}

} // namespace
} // namespace dax::employees
