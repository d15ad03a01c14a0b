#include "platform/store/cursor.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "core/text.h"
#include "store_fixture.h"

namespace dax::platform::store {
namespace {

using testing::add;
using testing::StoreDir;

std::vector<std::string> walk(Cursor& c, std::string_view field) {
    std::vector<std::string> out;
    for (c.go_top(); !c.eof(); c.skip())
        out.push_back(text::trim_right(c.str(field)));
    return out;
}

std::vector<std::string> walk_back(Cursor& c, std::string_view field) {
    std::vector<std::string> out;
    for (c.go_bottom(); !c.bof(); c.skip(-1)) {
        out.push_back(text::trim_right(c.str(field)));
        if (out.size() > 100) break;
    }
    return out;
}

class CursorTest : public ::testing::Test {
protected:
    StoreDir dir;
    std::unique_ptr<Database> db = dir.open();
};

TEST_F(CursorTest, PrefixSeekOnBlankPaddedKeys) {
    auto emp = db->cursor("fotorzs");
    for (const char* azon : {"001000000000001", "001000000000002", "002000000000001", "0011"})
        add(emp, {{"azon", azon}});
    auto month = db->cursor("havi");
    for (const char* azon : {"001000000000002201701", "001000000000001201702",
                             "001000000000001201701", "002000000000001201612"})
        add(month, {{"azon", azon}});
    auto codes = db->cursor("kodok");
    add(codes, {{"cazon", "AB"}, {"kod", "1"}});

    struct Case {
        const char* table;
        const char* tag;
        const char* value;
        const char* found; // the key found, nullptr when nothing is
    };
    const Case cases[] = {
        {"fotorzs", "azon", "001", "001000000000001"},
        {"fotorzs", "azon", "002", "002000000000001"},
        {"fotorzs", "azon", "001000000000002", "001000000000002"},
        {"fotorzs", "azon", "0011", "0011           "},
        {"fotorzs", "azon", "0011 ", "0011           "}, // the blanks of the padding match
        {"fotorzs", "azon", "003", nullptr},
        {"fotorzs", "azon", "0010000000000011", nullptr}, // longer than the key
        // The month key: the 15-character person key finds the person's first month.
        {"havi", "azon", "001000000000001", "001000000000001201701"},
        {"havi", "azon", "001000000000002", "001000000000002201701"},
        {"havi", "azon", "0010000000000012017", "001000000000001201701"},
        {"havi", "azon", "001000000000001201702", "001000000000001201702"},
        {"havi", "azon", "001000000000003", nullptr},
        {"havi", "azon", "002", "002000000000001201612"},
        // Joined keys keep the padding of the first field.
        {"kodok", "kod", "AB 1", "AB 1   "},
        {"kodok", "kod", "AB1", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.table) + " " + c.value);
        auto cur = db->cursor(c.table);
        cur.set_order(c.tag);
        bool hit = cur.seek(c.value);
        EXPECT_EQ(hit, c.found != nullptr);
        EXPECT_EQ(cur.found(), hit);
        EXPECT_EQ(cur.eof(), !hit);
        if (c.found) {
            EXPECT_EQ(cur.key(), c.found);
        }
    }
}

TEST_F(CursorTest, SkipAfterPrefixSeekWalksTheMonthsOfOnePerson) {
    auto month = db->cursor("havi");
    for (const char* azon : {"001000000000002201701", "001000000000001201703",
                             "001000000000001201701", "001000000000001201702"})
        add(month, {{"azon", azon}});
    month.set_order("azon");
    ASSERT_TRUE(month.seek("001000000000001"));
    std::vector<std::string> months;
    while (!month.eof() && text::starts_with(month.str("azon"), "001000000000001")) {
        months.push_back(month.str("azon").substr(15));
        month.skip();
    }
    EXPECT_EQ(months, (std::vector<std::string>{"201701", "201702", "201703"}));
}

TEST_F(CursorTest, JoinedKeysOrderByTheirPaddedFields) {
    auto codes = db->cursor("kodok");
    // Unpadded, "AB"+"A" would sort before "A"+"Z"; padded, "A  Z" comes first.
    add(codes, {{"cazon", "AB"}, {"kod", "A"}, {"megn", "AB A"}});
    add(codes, {{"cazon", "A"}, {"kod", "Z"}, {"megn", "A Z"}});
    add(codes, {{"cazon", "B"}, {"kod", ""}, {"megn", "B"}});
    add(codes, {{"cazon", "A"}, {"kod", "B"}, {"megn", "A B"}});
    add(codes, {{"cazon", "A"}, {"kod", "B"}, {"megn", "A B 2"}}); // equal keys: record order
    codes.set_order("kod");
    const std::vector<std::string> order{"A B", "A B 2", "A Z", "AB A", "B"};
    EXPECT_EQ(walk(codes, "megn"), order);
    EXPECT_EQ(walk_back(codes, "megn"), std::vector<std::string>(order.rbegin(), order.rend()));

    // Numbers in a key through STR: right-aligned, so they order as numbers.
    auto parts = db->cursor("levbont");
    const int rows[][2] = {{12, 1}, {5, 10}, {100, 1}, {5, 2}, {12, 0}};
    for (const auto& r : rows)
        add(parts, {{"azon", "001000000000001201701"}, {"levkod", r[0]}, {"sor", r[1]}});
    parts.set_order("azon");
    std::vector<std::string> got;
    for (parts.go_top(); !parts.eof(); parts.skip())
        got.push_back(parts.num("levkod").str() + "/" + parts.num("sor").str());
    EXPECT_EQ(got, (std::vector<std::string>{"5/2", "5/10", "12/0", "12/1", "100/1"}));
    ASSERT_TRUE(parts.seek("001000000000001201701 12"));
    EXPECT_EQ(parts.key(), "001000000000001201701 12 0");
}

TEST_F(CursorTest, AccentedCapitalsSortInCodePage1250Order) {
    auto emp = db->cursor("fotorzs");
    for (const char* nev :
         {"Üveges", "Űrhajós", "ödön", "Őszi", "Zoltán", "Oláh", "Ujhelyi", "Ádám", "Olga"})
        add(emp, {{"nev", nev}});
    emp.set_order("nev");
    // G < O < U < Z < Á (0xC1) < Ő (0xD5) < Ö (0xD6) < Ű (0xDB) < Ü (0xDC)
    EXPECT_EQ(walk(emp, "nev"),
              (std::vector<std::string>{"Olga", "Oláh", "Ujhelyi", "Zoltán", "Ádám", "Őszi", "ödön",
                                        "Űrhajós", "Üveges"}));
    ASSERT_TRUE(emp.seek("ÖD"));
    EXPECT_EQ(text::trim_right(emp.key()), "ÖDÖN");
    EXPECT_FALSE(emp.seek("ŐD"));

    // The C columns compare in the same byte order in plain SQL (lower-case ö is 0xF6).
    auto rows = db->query("SELECT nev FROM fotorzs WHERE nev > ? ORDER BY nev",
                          {db->sql_value("fotorzs", "nev", std::string("Ő"))});
    std::vector<std::string> names;
    for (const auto& r : rows)
        names.push_back(text::trim_right(r.text(0)));
    EXPECT_EQ(names, (std::vector<std::string>{"Őszi", "Űrhajós", "Üveges", "ödön"}));
}

TEST_F(CursorTest, ExactSeekStaysExact) {
    auto users = db->cursor("jog");
    add(users, {{"usern", "RENDSZERGAZDA2"}});
    users.set_order("usern");
    EXPECT_FALSE(users.seek_exact("RENDSZERGAZDA"));
    EXPECT_TRUE(users.eof());
    EXPECT_TRUE(users.seek("RENDSZERGAZDA")); // the prefix seek does find it
    EXPECT_TRUE(users.seek_exact("RENDSZERGAZDA2"));
    EXPECT_TRUE(users.seek_exact("RENDSZERGAZDA2      ")); // trailing blanks are ignored

    // The key is the name as written: another letter case is another user.
    add(users, {{"usern", "rendszergazda"}});
    EXPECT_FALSE(users.seek_exact("RENDSZERGAZDA"));
    ASSERT_TRUE(users.seek_exact("rendszergazda"));
    EXPECT_EQ(users.recno(), 2);
    // A user's name followed by the form: only the whole key finds the row.
    add(users, {{"usern", "KATI"}, {"ablak", "CKRB"}});
    EXPECT_TRUE(users.seek_exact(std::string("KATI") + std::string(16, ' ') + "CKRB"));
    EXPECT_FALSE(users.seek_exact(std::string("KATI") + std::string(16, ' ') + "CKR"));
    EXPECT_FALSE(users.seek_exact(std::string("KATIK") + std::string(15, ' ') + "CKRB"));
}

TEST_F(CursorTest, DeletedRowsAreHiddenFromMovementSeekAndCount) {
    auto emp = db->cursor("fotorzs");
    for (const char* azon : {"001000000000001", "001000000000002", "001000000000003"})
        add(emp, {{"azon", azon}});
    emp.go(2);
    emp.del();
    EXPECT_TRUE(emp.deleted());
    EXPECT_EQ(emp.recno(), 2); // stays current until the pointer moves

    EXPECT_EQ(walk(emp, "azon"), (std::vector<std::string>{"001000000000001", "001000000000003"}));
    emp.set_order("azon");
    EXPECT_EQ(walk_back(emp, "azon"),
              (std::vector<std::string>{"001000000000003", "001000000000001"}));
    EXPECT_FALSE(emp.seek("001000000000002"));
    EXPECT_FALSE(emp.seek_exact("001000000000002"));
    EXPECT_EQ(emp.count(), 2);
    EXPECT_EQ(emp.reccount(), 3);

    emp.go(2); // going by number reaches a deleted row, as GO does
    EXPECT_FALSE(emp.eof());
    EXPECT_TRUE(emp.deleted());
    emp.recall();
    EXPECT_TRUE(emp.seek("001000000000002"));
    EXPECT_EQ(emp.count(), 3);
}

TEST_F(CursorTest, FilterHidesRowsFromEveryMovement) {
    auto month = db->cursor("havi");
    const std::pair<const char*, int> rows[] = {{"001000000000001201701", 50},
                                                {"001000000000001201702", 150},
                                                {"001000000000002201701", 300},
                                                {"001000000000002201702", 20}};
    for (const auto& [azon, ft] : rows)
        add(month, {{"azon", azon}, {"ft", ft}});
    month.set_order("azon");
    month.set_filter([](const Cursor& c) { return c.num("ft") > Decimal(100); });
    EXPECT_EQ(walk(month, "azon"),
              (std::vector<std::string>{"001000000000001201702", "001000000000002201701"}));
    EXPECT_EQ(month.count(), 2);
    ASSERT_TRUE(month.seek("001000000000001"));
    EXPECT_EQ(month.str("azon"), "001000000000001201702");
    EXPECT_FALSE(month.seek("0010000000000012017011")); // beyond the key
    month.go_top();
    month.skip(-1);
    EXPECT_TRUE(month.bof());
    EXPECT_EQ(month.str("azon"), "001000000000001201702");
    month.set_filter(nullptr);
    EXPECT_EQ(month.count(), 4);
}

TEST_F(CursorTest, MovementAtTheEnds) {
    auto emp = db->cursor("fotorzs");
    EXPECT_TRUE(emp.eof());
    EXPECT_TRUE(emp.bof());
    add(emp, {{"azon", "A"}});
    add(emp, {{"azon", "B"}});
    emp.go_bottom();
    emp.skip();
    EXPECT_TRUE(emp.eof());
    EXPECT_EQ(emp.recno(), 3); // one past the last
    EXPECT_EQ(emp.str("azon"), std::string(15, ' '));
    EXPECT_EQ(emp.num("ber"), Decimal(0));
    emp.skip(-1); // from the end back onto the last row
    EXPECT_EQ(text::trim_right(emp.str("azon")), "B");
    emp.skip(-5);
    EXPECT_TRUE(emp.bof());
    EXPECT_EQ(emp.recno(), 1);
    emp.skip(2);
    EXPECT_TRUE(emp.eof());
    emp.go(7);
    EXPECT_TRUE(emp.eof());
}

TEST_F(CursorTest, ValuesAreCheckedAgainstTheField) {
    auto m = db->cursor("levbont");
    m.append_blank();
    struct Case {
        const char* value; // szl is N(4, 1)
        const char* stored;
    };
    // The width counts the sign, the digits and the point: 99.9 is the largest value.
    const Case cases[] = {
        {"99.9", "99.9"},   {"2.25", "2.3"},  {"-2.25", "-2.3"},  {"-9.9", "-9.9"},
        {"0.05", "0.1"},    {"-0.5", "-0.5"}, {"99.94", "99.9"},  {"100", nullptr},
        {"99.95", nullptr}, {"-10", nullptr}, {"-99.9", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        if (c.stored) {
            m.replace("szl", Decimal::parse(c.value));
            EXPECT_EQ(m.num("szl"), Decimal::parse(c.stored));
            auto again = db->cursor("levbont");
            EXPECT_EQ(again.num("szl"), Decimal::parse(c.stored));
        } else {
            try {
                m.replace("szl", Decimal::parse(c.value));
                ADD_FAILURE() << "no error";
            } catch (const FieldError& e) {
                std::string what = e.what();
                EXPECT_NE(what.find("levbont"), std::string::npos) << what;
                EXPECT_NE(what.find("szl"), std::string::npos) << what;
                EXPECT_NE(what.find(c.value), std::string::npos) << what;
            }
        }
    }
    EXPECT_THROW(m.replace("levkod", "12"), FieldError);
    EXPECT_THROW(m.replace("azon", Decimal(1)), FieldError);
    EXPECT_THROW(m.replace("nincs", Decimal(1)), StoreError);
    EXPECT_THROW(db->sql_number("levbont", "levkod", Decimal(1000)), FieldError);

    // C values are padded to the width (counted in characters).
    m.replace("azon", "őű");
    EXPECT_EQ(m.str("azon"), "őű" + std::string(19, ' '));

    auto emp = db->cursor("havi");
    emp.append_blank();
    EXPECT_TRUE(emp.date("datum").empty());
    emp.replace("datum", Date(2017, 3, 15));
    EXPECT_EQ(db->query("SELECT datum FROM havi")[0].text(0), "20170315");
}

TEST_F(CursorTest, ValuesThatWouldNotReadBackAreRefused) {
    auto month = db->cursor("havi");
    month.append({{"azon", "A"}, {"datum", Date(9999, 12, 31)}});
    auto refused = [&](const char* field, const Value& v) {
        try {
            month.replace(field, v);
        } catch (const FieldError& e) {
            return std::string(e.what());
        }
        return std::string("(no error)");
    };
    // A date past 9999.12.31 would be stored with nine digits.
    EXPECT_NE(refused("datum", Date(9999, 12, 31).add_days(1)).find("havi"), std::string::npos);
    // Text that is not UTF-8 would collate as some other text and could not be sought.
    for (const char* bad : {"\xC1\x81", "A\x80", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xC3"})
        EXPECT_NE(refused("azon", std::string(bad)).find("UTF-8"), std::string::npos) << bad;
    // A number whose rounding overflows the decimal type fits no field.
    const Decimal largest = Decimal::from_raw(std::numeric_limits<std::int64_t>::max());
    EXPECT_NE(refused("ft", largest).find("ft"), std::string::npos);
    EXPECT_EQ(month.date("datum"), Date(9999, 12, 31));
    EXPECT_EQ(text::trim_right(month.str("azon")), "A");
    month.replace("azon", "Őrség");
    EXPECT_EQ(month.reccount(), 1);
}

// A text longer than its field is refused by every way into a row, naming table, field, width
// and value, and the row keeps what it held; blanks at its end are no loss and are cut.
TEST_F(CursorTest, TextsLongerThanTheirFieldAreRefusedByEveryPath) {
    db->create_work_table({"W01T", {C("kod", 5), N("n", 3), C("nev", 3).cut()}, {}});
    struct Case {
        std::string value;
        const char* stored; // nullptr: refused
    };
    const Case cases[] = {
        {"ABCDE", "ABCDE"},      {"ABCDEFG", nullptr},
        {"ÁRVÍZ", "ÁRVÍZ"},      {"ÁRVÍZŰ", nullptr},
        {"AB   ", "AB   "},      {"ABCDE      ", "ABCDE"},
        {"ABCDE    F", nullptr}, {"AB" + std::string(5000, ' ') + "X", nullptr},
    };
    enum Path { Replace, ReplaceNew, AppendMap, AppendRow, Count };
    for (const Case& c : cases) {
        for (int path = 0; path < Count; ++path) {
            SCOPED_TRACE(c.value.substr(0, 12) + " path " + std::to_string(path));
            auto t = db->cursor("W01T");
            t.append({{"kod", std::string("OLD")}});
            const long rows = t.reccount();
            auto write = [&] {
                switch (path) {
                case Replace:
                    t.replace("kod", c.value);
                    break;
                case ReplaceNew: {
                    // The row appended inside an edit keeps its values until written.
                    Transaction tx(*db);
                    t.append_blank();
                    t.replace("n", Decimal(1));
                    t.replace("kod", c.value);
                    tx.commit();
                    break;
                }
                case AppendMap:
                    t.append({{"kod", c.value}});
                    break;
                case AppendRow: {
                    NewRow r(t);
                    r.set(r.position("kod"), c.value);
                    t.append(r);
                    break;
                }
                }
            };
            if (c.stored) {
                write();
                EXPECT_EQ(t.str("kod"), c.stored);
                continue;
            }
            try {
                write();
                ADD_FAILURE() << "stored as " << t.str("kod");
            } catch (const FieldError& e) {
                const std::string what = e.what();
                for (const char* part : {"W01T", "kod", "szélesség 5"})
                    EXPECT_NE(what.find(part), std::string::npos) << what;
                EXPECT_NE(what.find(text::left(c.value, 8)), std::string::npos) << what;
            }
            EXPECT_EQ(t.reccount(), rows) << "nothing added";
            t.go_bottom();
            EXPECT_EQ(t.str("kod"), "OLD  ");
        }
    }
    // A list's column declared to cut takes the text's beginning, by every path too.
    auto t = db->cursor("W01T");
    t.append({{"nev", std::string("Árvíztűrő")}});
    EXPECT_EQ(t.str("nev"), "Árv");
    t.replace("nev", std::string("ABCDEFG"));
    EXPECT_EQ(t.str("nev"), "ABC");
    NewRow r(t);
    r.set(r.position("nev"), std::string("XYZW"));
    t.append(r);
    EXPECT_EQ(t.str("nev"), "XYZ");
}

TEST_F(CursorTest, NegativeFractionsKeyAsStrWritesThem) {
    db->create_work_table({"W01K", {N("ertek", 4, 2), C("nev", 5)}, {{"ertek", "ertek"}}});
    auto c = db->cursor("W01K");
    for (const char* v : {"-0.50", "0.25", "-0.25", "1.00", "-0.99"})
        c.append({{"ertek", Decimal::parse(v)}, {"nev", v}});
    c.set_order("ertek");
    std::vector<std::string> keys;
    for (c.go_top(); !c.eof(); c.skip())
        keys.push_back(c.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"-.25", "-.50", "-.99", "0.25", "1.00"}));
    ASSERT_TRUE(c.seek("-.5"));
    EXPECT_EQ(c.num("ertek"), Decimal::parse("-0.5"));
    ASSERT_TRUE(c.seek_exact("-.25"));
    EXPECT_EQ(text::trim_right(c.str("nev")), "-0.25");
}

TEST_F(CursorTest, NumbersBeyondTheDecimalTypeAreFieldErrors) {
    // The widths the decimal type holds (12 integer digits) and the first ones it does not.
    Catalogue cat;
    EXPECT_NO_THROW(cat.add({"jo", {N("a", 12), N("b", 15, 2), N("c", 19, 6)}, {}}));
    for (const FieldDef& f : {N("x", 13), N("x", 16, 2), N("x", 18)}) {
        SCOPED_TRACE(f.width);
        EXPECT_THROW(cat.add({"rossz" + std::to_string(f.width), {f}, {}}), std::logic_error);
        EXPECT_THROW(db->create_work_table({"W01X", {f}, {}}), StoreError);
    }
    // A value written by another program that the decimal type cannot hold: the cursor opens
    // and moves; reading that field names table, field and record.
    auto month = db->cursor("havi");
    month.append({{"azon", "A"}});
    month.append({{"azon", "B"}});
    db->exec("UPDATE havi SET ft = ?1 WHERE _recno = 2",
             {std::numeric_limits<std::int64_t>::max()});
    auto c = db->cursor("havi");
    c.set_order("azon");
    c.go_bottom();
    EXPECT_EQ(text::trim_right(c.str("azon")), "B");
    try {
        c.num("ft");
        ADD_FAILURE() << "no error";
    } catch (const FieldError& e) {
        EXPECT_EQ(std::string(e.what()), "A(z) havi tábla 2. rekordjának ft mezőjében tárolt "
                                         "szám túl nagy, a program nem tudja beolvasni.");
    }
    c.replace("ft", Decimal(5)); // a value written over it reads again
    EXPECT_EQ(c.num("ft"), Decimal(5));
}

TEST_F(CursorTest, TwoCursorsOnOneRowSeeEachOthersWrites) {
    auto a = db->cursor("fotorzs");
    add(a, {{"azon", "001000000000001"}});
    auto b = db->cursor("fotorzs");
    a.replace("nev", "Kiss Éva");
    EXPECT_EQ(text::trim_right(b.str("nev")), "Kiss Éva");
    db->exec("UPDATE fotorzs SET ber = ?", {db->sql_number("fotorzs", "ber", Decimal(250000))});
    EXPECT_EQ(db->changes(), 1);
    EXPECT_EQ(a.num("ber"), Decimal(250000));
}

// A reader of a few fields of a wide table: every row gives what a reader of every field sees,
// in a walk whose rows differ in length (the walk reuses their buffers), a field left out of the
// list is still read right, and a write keeps the fields the cursor never read.
TEST_F(CursorTest, ReadingSomeFieldsGivesWhatReadingEveryFieldGives) {
    auto w = db->cursor("szeles");
    const std::vector<std::string> texts = {"Őszi munka", "x", "", "Ügyelet", "árvíztűrő"};
    {
        Transaction tx(*db);
        for (int i = 0; i < 40; ++i) {
            auto row = testing::wide_row(i);
            row["azon"] = "001" + std::to_string(100000000000 + (i * 7) % 40) + "201701";
            row["c3"] = texts[static_cast<std::size_t>(i) % texts.size()];
            w.append(row);
        }
        tx.commit();
    }
    auto all = db->cursor("szeles");
    all.set_order("azon");
    auto some = db->cursor("szeles");
    some.set_order("azon");
    some.read_fields({"azon", "c3", "n4"});
    int rows = 0;
    for (all.go_top(), some.go_top(); !all.eof(); all.skip(), some.skip(), ++rows) {
        ASSERT_FALSE(some.eof());
        EXPECT_EQ(some.recno(), all.recno());
        EXPECT_EQ(some.key(), all.key());
        EXPECT_EQ(some.str("azon"), all.str("azon"));
        EXPECT_EQ(some.str("c3"), all.str("c3"));
        EXPECT_EQ(text::width(some.str("c3")), 10u);
        EXPECT_EQ(some.num(some.position("n4")), all.num("n4"));
    }
    EXPECT_TRUE(some.eof());
    EXPECT_EQ(rows, 40);

    ASSERT_TRUE(some.seek("001100000000017"));
    ASSERT_TRUE(all.seek("001100000000017"));
    EXPECT_EQ(some.num("n7"), all.num("n7")); // not in the list
    EXPECT_EQ(some.values(), all.values());
    some.skip();
    all.go(some.recno());
    std::vector<Value> before = all.values();
    some.replace("n4", Decimal(5));
    all.go(some.recno());
    EXPECT_EQ(all.num("n4"), Decimal(5));
    before[static_cast<std::size_t>(all.position("n4"))] = Decimal(5);
    EXPECT_EQ(all.values(), before) << "the fields never read are kept";

    EXPECT_THROW(some.read_fields({"azon", "nincs"}), StoreError);
}

// Appends inside an edit count their record numbers on from the first one read; every other
// change of the file in between (plain SQL, a rolled-back level, a new edit after another
// workstation's append) sends the count back to the file, so no number is given twice or
// skipped.
TEST_F(CursorTest, AppendsInAnEditNumberOnWithoutGivingANumberTwice) {
    auto c = db->cursor("havi");
    auto recnos = [&] {
        std::vector<std::int64_t> out;
        auto r = db->cursor("havi");
        for (r.go_top(); !r.eof(); r.skip())
            out.push_back(r.recno());
        return out;
    };
    {
        Transaction tx(*db);
        c.append({{"azon", Value(std::string("a"))}});
        c.append({{"azon", Value(std::string("b"))}});
        EXPECT_EQ(c.recno(), 2);
        db->exec("INSERT INTO havi (azon) VALUES ('sql')");
        c.append({{"azon", Value(std::string("c"))}});
        EXPECT_EQ(c.recno(), 4);
        {
            Transaction inner(*db);
            c.append({{"azon", Value(std::string("dropped"))}});
            c.append({{"azon", Value(std::string("dropped"))}});
        } // rolled back
        c.append({{"azon", Value(std::string("d"))}});
        EXPECT_EQ(c.recno(), 5);
        tx.commit();
    }
    auto other = dir.open();
    other->cursor("havi").append({{"azon", Value(std::string("e"))}});
    {
        Transaction tx(*db);
        NewRow row(c);
        row.set("azon", std::string("f"));
        c.append(row);
        EXPECT_EQ(c.recno(), 7);
        tx.commit();
    }
    EXPECT_EQ(recnos(), (std::vector<std::int64_t>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(c.reccount(), 7);
}

// A new row converts its values when they are set: one that does not fit is refused there and
// the row keeps what it held; the row serves many appends, and a row made before the table's
// layout changed is appended by its fields' names.
TEST_F(CursorTest, NewRowsCarryTheirValuesIntoEveryAppend) {
    auto c = db->cursor("fotorzs");
    NewRow row(c);
    row.set("azon", std::string("001000000000001"));
    row.set("ber", Decimal(250000));
    EXPECT_THROW(row.set("ber", Decimal::parse("12345678901")), FieldError);
    EXPECT_THROW(row.set("nev", Decimal(1)), FieldError);
    EXPECT_THROW(row.set("nincs", Decimal(1)), StoreError);
    EXPECT_FALSE(row.has("nincs"));
    c.append(row);
    row.set("azon", std::string("001000000000002"));
    row.set(row.position("nev"), std::string("Kiss Éva"));
    c.append(row);
    EXPECT_EQ(text::trim_right(c.str("nev")), "Kiss Éva");
    EXPECT_EQ(c.num("ber"), Decimal(250000));
    c.go(1);
    EXPECT_EQ(c.num("ber"), Decimal(250000));
    EXPECT_EQ(c.str("nev"), std::string(30, ' '));

    db->add_column("fotorzs", N("uj", 3));
    row.set("azon", std::string("001000000000003"));
    c.append(row);
    EXPECT_EQ(c.recno(), 3);
    EXPECT_EQ(text::trim_right(c.str("nev")), "Kiss Éva");
    EXPECT_EQ(c.num("uj"), Decimal(0));
}

// An append with values fills the buffers of rows appended before: a field that the values do
// not name is blank, whichever cursor of the table appended before and whether that append was
// refused; a refused append leaves the cursor on its row and appends nothing.
TEST_F(CursorTest, AppendsWithValuesKeepNothingOfTheRowsBefore) {
    for (const bool in_edit : {true, false}) {
        SCOPED_TRACE(in_edit);
        db->exec("DELETE FROM fotorzs");
        auto a = db->cursor("fotorzs");
        auto b = db->cursor("fotorzs");
        std::optional<Transaction> tx;
        if (in_edit) tx.emplace(*db);
        a.append({{"azon", std::string("1")},
                  {"nev", std::string("Kiss Éva Katalin Erzsébet")},
                  {"ber", Decimal(250000)}});
        b.append({{"azon", std::string("2")}, {"nev", std::string("Nagy")}});
        a.append({{"azon", std::string("3")}});
        EXPECT_THROW(
            a.append({{"azon", std::string("4")}, {"ber", Decimal(7)}, {"nev", Decimal(1)}}),
            FieldError);
        EXPECT_EQ(text::trim_right(a.str("azon")), "3");
        EXPECT_EQ(a.num("ber"), Decimal(0));
        try {
            b.append(
                {{"azon", std::string("5")}, {"nev", std::string("Szabó")}, {"nincs", Decimal(1)}});
            ADD_FAILURE() << "no error";
        } catch (const StoreError& e) {
            EXPECT_EQ(std::string(e.what()), "A(z) fotorzs táblának nincs nincs mezője.");
        }
        EXPECT_EQ(text::trim_right(b.str("nev")), "Nagy");
        a.append({{"AZON", std::string("6")}});
        EXPECT_EQ(a.num("ber"), Decimal(0));
        b.append_blank();
        EXPECT_EQ(b.str("nev"), std::string(30, ' '));
        if (tx) tx->commit();

        std::vector<std::string> rows;
        auto c = db->cursor("fotorzs");
        for (c.go_top(); !c.eof(); c.skip())
            rows.push_back(text::trim_right(c.str("azon")) + "|" + text::trim_right(c.str("nev")) +
                           "|" + c.num("ber").str());
        EXPECT_EQ(rows, (std::vector<std::string>{"1|Kiss Éva Katalin Erzsébet|250000", "2|Nagy|0",
                                                  "3||0", "6||0", "||0"}));
    }
}

// After another cursor's write a movement reads only the row it lands on; should it fail, the
// row it stands on is still read afresh, never as it was before the write.
TEST_F(CursorTest, AMovementAfterAWriteElsewhereLandsOnFreshRows) {
    auto a = db->cursor("fotorzs");
    add(a, {{"azon", "001000000000001"}, {"nev", "Kiss"}});
    add(a, {{"azon", "001000000000002"}, {"nev", "Nagy"}});
    auto b = db->cursor("fotorzs");
    b.set_order("azon");
    ASSERT_TRUE(b.seek("001000000000001"));
    a.go(1);
    a.replace("nev", "Kovács");
    auto plain = db->cursor("fotorzs"); // record-number order: a seek is refused
    plain.go(2);
    a.go(2);
    a.replace("nev", "Tóth");
    EXPECT_THROW(plain.seek("001"), StoreError);
    EXPECT_EQ(text::trim_right(plain.str("nev")), "Tóth");
    ASSERT_TRUE(b.seek("001000000000001"));
    EXPECT_EQ(text::trim_right(b.str("nev")), "Kovács");
    EXPECT_FALSE(b.seek("999"));
    EXPECT_EQ(b.recno(), 3) << "one past the last row";
    a.append_blank();
    EXPECT_EQ(b.recno(), 4);
}

// A walk of many batches lands on every visible row once, in the order's key and record number,
// both ways and by longer skips; runs of equal keys and deleted rows straddle the batches.
TEST_F(CursorTest, LongWalksCrossTheirBatchesInKeyAndRecordOrder) {
    auto c = db->cursor("havi");
    constexpr int rows = 5'000;
    {
        Transaction tx(*db);
        for (int i = 0; i < rows; ++i) {
            std::string k = std::to_string((i * 37 % rows) / 7);
            c.append({{"azon", std::string(6 - k.size(), '0') + k}, {"ft", Decimal(i)}});
        }
        tx.commit();
    }
    db->exec("UPDATE havi SET _del=1 WHERE _recno % 11 = 0");
    std::vector<std::int64_t> want;
    for (const auto& r : db->query("SELECT _recno FROM havi WHERE _del=0 ORDER BY azon,_recno"))
        want.push_back(r.integer(0));
    ASSERT_GT(want.size(), 4'000u);
    c.set_order("azon");
    std::vector<std::int64_t> got;
    for (c.go_top(); !c.eof(); c.skip())
        got.push_back(c.recno());
    EXPECT_EQ(got, want);
    got.clear();
    for (c.go_bottom(); !c.bof(); c.skip(-1))
        got.push_back(c.recno());
    EXPECT_EQ(got, std::vector<std::int64_t>(want.rbegin(), want.rend()));
    got.clear();
    for (c.go_top(); !c.eof(); c.skip(3))
        got.push_back(c.recno());
    std::vector<std::int64_t> every_third;
    for (std::size_t i = 0; i < want.size(); i += 3)
        every_third.push_back(want[i]);
    EXPECT_EQ(got, every_third);
    // Each row read with its own values, not those of a row before it in the batch.
    for (c.go_top(); !c.eof(); c.skip())
        ASSERT_EQ(c.num("ft"), Decimal(c.recno() - 1)) << c.recno();
}

} // namespace
} // namespace dax::platform::store
