// Buffered rows of a table: stored all at once, refused as a whole when another workstation
// changed, took or holds the data, and dropped on request; written inside a form's own
// transaction by the forms that hold one.
#include <gtest/gtest.h>

#include "core/text.h"
#include "forms/row_buffer.h"
#include "platform/store/cursor.h"
#include "platform/store/database.h"
#include "platform/store/errors.h"
#include "schema/catalogue.h"
#include "support/temp_dir.h"

namespace dax::forms {
namespace {

namespace store = platform::store;

class Buffer : public ::testing::Test {
protected:
    Buffer() {
        db_ = open(true);
        db_->create_missing_tables();
        for (auto [kod, megn] : {std::pair{"01", "Táppénz"}, {"03", "Szabadság"}}) {
            store::Cursor c = db_->cursor("tvok");
            c.append_blank();
            c.replace("kod", kod);
            c.replace("megn", megn);
        }
    }
    std::unique_ptr<store::Database> open(bool create = false, int busy_ms = 10'000) {
        store::OpenOptions o;
        o.database = dir_.path() / "dax.db";
        o.create = create;
        o.busy_timeout_ms = busy_ms;
        return store::Database::open(schema::catalogue(), o);
    }
    std::vector<std::string> codes() {
        std::vector<std::string> out;
        store::Cursor c = db_->cursor("tvok");
        c.set_order("kod");
        for (c.go_top(); !c.eof(); c.skip())
            out.push_back(text::trim(c.str("kod")) + " " + text::trim(c.str("megn")));
        return out;
    }

    testing::TempDir dir_;
    std::unique_ptr<store::Database> db_;
};

TEST_F(Buffer, AddedEditedAndDeletedRowsAreStoredTogetherOrDroppedTogether) {
    RowBuffer b(*db_, "tvok", "kod", {}, {"kod"});
    EXPECT_EQ(b.append({{"kod", std::string("02")}, {"megn", std::string("Betegszabadság")}}), 1);
    b.set(0, "megn", std::string("Táppénz (új)"));
    b.remove(2);
    EXPECT_EQ(codes(), (std::vector<std::string>{"01 Táppénz", "03 Szabadság"}));
    b.drop();
    EXPECT_FALSE(b.has_pending());
    EXPECT_EQ(b.size(), 2);

    b.append({{"kod", std::string("02")}, {"megn", std::string("Betegszabadság")}});
    b.set(0, "megn", std::string("Táppénz (új)"));
    b.remove(2);
    ASSERT_TRUE(RowBuffer::store(*db_, {&b}).stored());
    EXPECT_EQ(codes(), (std::vector<std::string>{"01 Táppénz (új)", "02 Betegszabadság"}));
    EXPECT_FALSE(b.has_pending());
}

TEST_F(Buffer, ACodeDeletedAndAddedAgainInOneEditIsStored) {
    RowBuffer b(*db_, "tvok", "kod", {}, {"kod"});
    b.remove(1);
    b.append({{"kod", std::string("03")}, {"megn", std::string("Rendes szabadság")}});
    ASSERT_TRUE(RowBuffer::store(*db_, {&b}).stored());
    EXPECT_EQ(codes(), (std::vector<std::string>{"01 Táppénz", "03 Rendes szabadság"}));
}

TEST_F(Buffer, AnotherWorkstationsChangeRefusesTheWholeStoreAndKeepsItPending) {
    struct Case {
        const char* name;
        std::function<void(store::Database&)> other;
        RowBuffer::Refusal refusal;
        bool gone = false;
    } cases[] = {
        {"changed",
         [](store::Database& o) {
             store::Cursor c = o.cursor("tvok");
             c.go(1);
             c.replace("megn", "Másik gépen");
         },
         RowBuffer::Refusal::Changed},
        {"deleted",
         [](store::Database& o) {
             store::Cursor c = o.cursor("tvok");
             c.go(1);
             c.del();
         },
         RowBuffer::Refusal::Changed, true},
        {"same code added",
         [](store::Database& o) {
             store::Cursor c = o.cursor("tvok");
             c.append_blank();
             c.replace("kod", "02");
         },
         RowBuffer::Refusal::Duplicate},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        db_->exec("DELETE FROM tvok");
        for (const char* kod : {"01", "03"}) {
            store::Cursor t = db_->cursor("tvok");
            t.append_blank();
            t.replace("kod", kod);
        }
        RowBuffer b(*db_, "tvok", "kod", {}, {"kod"});
        b.set(0, "megn", std::string("Itt"));
        b.set(1, "megn", std::string("Itt is"));
        b.append({{"kod", std::string("02")}});
        auto other = open();
        c.other(*other);
        const auto before = codes();
        const auto out = RowBuffer::store(*db_, {&b});
        EXPECT_EQ(out.refusal, c.refusal);
        EXPECT_EQ(out.gone, c.gone);
        EXPECT_EQ(codes(), before);
        EXPECT_TRUE(b.has_pending());
        EXPECT_EQ(b.size(), 3);
    }
}

TEST_F(Buffer, DataHeldByAnotherWorkstationIsAnsweredAsBusy) {
    auto mine = open(false, 50);
    RowBuffer b(*mine, "tvok", "kod", {}, {"kod"});
    b.set(0, "megn", std::string("Itt"));
    store::Transaction holding(*db_);
    store::Cursor c = db_->cursor("tvok");
    c.go(2);
    c.replace("megn", "Foglalva");
    const auto out = RowBuffer::store(*mine, {&b});
    EXPECT_EQ(out.refusal, RowBuffer::Refusal::Busy);
    EXPECT_TRUE(b.row(0).edited());
}

// The rows of one key (an employee's), written inside the caller's transaction.
class Keyed : public Buffer {
protected:
    Keyed() {
        for (auto [azon, megn] : {std::pair{"A1", "első"}, {"A2", "más"}, {"A1", "második"}}) {
            store::Cursor c = db_->cursor("hrtud");
            c.append_blank();
            c.replace("azon", azon);
            c.replace("megn", megn);
        }
    }
    std::vector<std::string> rows(std::string_view key) {
        std::vector<std::string> out;
        store::Cursor c = db_->cursor("hrtud");
        for (c.go_top(); !c.eof(); c.skip())
            if (text::starts_with(c.str("azon"), key)) out.push_back(text::trim(c.str("megn")));
        return out;
    }
};

TEST_F(Keyed, ReadsOnlyTheKeysRowsAndAfterTheWriteHoldsWhatWasWritten) {
    RowBuffer b = RowBuffer::keyed(*db_, "hrtud", "azon");
    EXPECT_EQ(b.size(), 0);
    b.load("A1");
    ASSERT_EQ(b.size(), 2);
    const std::int64_t second = b.row(1).id;
    b.remove(0);
    const int added = b.append({{"azon", std::string("A1")}, {"megn", std::string("új")}});
    b.set(*b.index_of(second), "megn", std::string("javított"));
    {
        store::Transaction tx(*db_);
        ASSERT_TRUE(b.write().stored());
        tx.commit();
    }
    EXPECT_TRUE(b.has_pending()); // until the caller settles the committed write
    const std::int64_t stored_as = b.row(added).stored_as;
    b.settle();
    EXPECT_FALSE(b.has_pending());
    EXPECT_EQ(rows("A1"), (std::vector<std::string>{"javított", "új"}));
    EXPECT_EQ(rows("A2"), (std::vector<std::string>{"más"}));
    ASSERT_EQ(b.size(), 2);
    EXPECT_EQ(b.row(1).recno, stored_as);
    EXPECT_EQ(b.index_of(stored_as), 1);
    EXPECT_EQ(b.str(1, "megn"), text::pad_right("új", 30));
}

TEST_F(Keyed, ARowChangedElsewhereIsRefusedButThisWorkstationsOwnRewriteIsNot) {
    struct Case {
        const char* name;
        bool told;  // the buffer is told of this workstation's own rewrite of the stored key
        bool other; // another workstation changed the second row meanwhile
        RowBuffer::Refusal refusal;
    } cases[] = {
        {"own rewrite told", true, false, RowBuffer::Refusal::None},
        {"own rewrite not told", false, false, RowBuffer::Refusal::Changed},
        {"another's change", true, true, RowBuffer::Refusal::Changed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        store::Cursor first = db_->cursor("hrtud");
        first.go(1);
        first.replace("azon", "A1");
        RowBuffer b = RowBuffer::keyed(*db_, "hrtud", "azon");
        b.load("A1");
        b.set(0, "azon", std::string("B1"));
        b.set(1, "megn", std::string("itt"));
        if (c.other) {
            auto other = open();
            store::Cursor o = other->cursor("hrtud");
            o.go(b.row(1).recno);
            o.replace("megn", "máshol");
        }
        store::Transaction tx(*db_);
        // The stored keys moved by this workstation itself, as a renumbering does.
        first.go(1);
        first.replace("azon", "B1");
        if (c.told) b.rebase(0, "azon", std::string("B1"));
        const auto out = b.write();
        EXPECT_EQ(out.refusal, c.refusal);
        EXPECT_FALSE(out.gone);
        if (c.other) {
            EXPECT_EQ(text::trim(std::get<std::string>(out.row.at("megn"))), "itt");
        }
    }
}

TEST_F(Buffer, ValuesAreKeptAsTheTableWouldStoreThem) {
    RowBuffer b(*db_, "tvok", "kod");
    const int i = b.append({{"kod", std::string("04")}, {"megn", std::string("Szabadság   ")}});
    EXPECT_EQ(b.str(i, "megn"), text::pad_right("Szabadság", 20));
    // A text longer than its field is refused as the store refuses it, and nothing changes.
    const std::string long_name = "Betegszabadság (gyermek ápolása)";
    for (auto write : {+[](RowBuffer&b, const std::string&v) { b.set(0, "megn", v); },
                       +[](RowBuffer&b, const std::string&v) {
                           b.append({{"kod", std::string("05")}, {"megn", v}});
                       }}) {
        try {
            write(b, long_name);
            ADD_FAILURE();
        } catch (const store::FieldError& e) {
            EXPECT_NE(std::string(e.what()).find("tvok tábla megn mezőjében (szélesség 20"),
                      std::string::npos)
                << e.what();
            EXPECT_NE(std::string(e.what()).find(long_name), std::string::npos) << e.what();
        }
    }
    EXPECT_EQ(b.size(), 3);
    EXPECT_EQ(b.str(0, "megn"), text::pad_right("Táppénz", 20));
    EXPECT_EQ(b.str(99, "megn"), std::string(b.def().field("megn")->width, ' '));
    EXPECT_THROW(b.get(0, "nincs"), store::StoreError);
    b.remove(0);
    EXPECT_EQ(b.first(), 1);
    b.restore(0);
    EXPECT_EQ(b.first(), 0);
    EXPECT_FALSE(b.row(0).pending());
    // A number whose rounding overflows is refused with the field named, as a number too wide.
    try {
        b.set(0, "berbe", Decimal::from_raw(INT64_MAX));
        ADD_FAILURE();
    } catch (const store::FieldError& e) {
        EXPECT_NE(std::string(e.what()).find("tvok tábla berbe mezőjében (szélesség 1"),
                  std::string::npos)
            << e.what();
    }
    EXPECT_EQ(b.num(0, "berbe"), Decimal(0));
}

} // namespace
} // namespace dax::forms
