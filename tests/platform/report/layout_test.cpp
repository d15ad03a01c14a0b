#include <gtest/gtest.h>

#include "platform/report/layout.h"
#include "platform/report/list_fixture.h"
#include "platform/report/text_output.h"

namespace dax::platform::report {
namespace {

// The texts of a page, in the order they were placed.
std::vector<std::string> texts(const Page& page) {
    std::vector<std::string> out;
    for (const Element& e : page.elements)
        if (const auto* t = std::get_if<TextBox>(&e)) out.push_back(t->text);
    return out;
}

Document lay_out(std::string_view xml, MemorySource& rows) {
    expr::MapScope ctx = testing::firm_context();
    return layout(parse_definition(xml, "proba.xml"), rows, ctx);
}

TEST(Layout, AThreePageListAsText) {
    MemorySource rows = testing::three_page_rows();
    expr::MapScope ctx = testing::firm_context();
    Document doc = layout(testing::three_page_list(), rows, ctx);
    ASSERT_EQ(doc.page_count(), 3);
    // Group A's total no longer fits on the first page; the grand total has a page of its own.
    const std::string header = "001 Minta Kft.                             Próbalista              "
                               "                      2017.03\n"
                               "\n"
                               "Név                           Összeg\n"
                               "------------------------------------\n";
    const std::string footer = "2017.03.15                                                      "
                               "                    ";
    EXPECT_EQ(render_text(doc), header +
                                    "\n"
                                    "Csoport: A\n"
                                    "Árvíztűrő 0                1 234 567\n"
                                    "Árvíztűrő 1                2 469 134\n"
                                    "Árvíztűrő 2                3 703 701\n"
                                    "Árvíztűrő 3                4 938 268\n"
                                    "Árvíztűrő 4                6 172 835\n"
                                    "Árvíztűrő 5                7 407 402\n"
                                    "\n" +
                                    footer + "1. oldal / 3\n\f" + header +
                                    "                     ---------------\n"
                                    "Összesen:                 25 925 907\n"
                                    "\n"
                                    "Csoport: B\n"
                                    "Ődön 0                        -1 234\n"
                                    "Ődön 1                        -1 234\n"
                                    "Ődön 2                        -1 234\n"
                                    "Ődön 3                        -1 234\n"
                                    "Ődön 4                        -1 234\n"
                                    "\n" +
                                    footer + "2. oldal / 3\n\f" + header +
                                    "                     ---------------\n"
                                    "Összesen:                     -6 170\n"
                                    "                     ---------------\n"
                                    "Mindösszesen:             25 919 737\n"
                                    "\n\n\n\n\n" +
                                    footer + "3. oldal / 3\n\f");

    // A page range of the text output.
    std::string last = render_text(doc, {3, 0});
    EXPECT_EQ(last.rfind(header, 0), 0u);
    EXPECT_NE(last.find("3. oldal / 3"), std::string::npos);
    EXPECT_EQ(last.find("2. oldal"), std::string::npos);
}

TEST(Layout, AnEmptySourcePrintsNothing) {
    MemorySource rows({"kod", "nev", "ft"});
    expr::MapScope ctx = testing::firm_context();
    Document doc = layout(testing::three_page_list(), rows, ctx);
    EXPECT_TRUE(doc.empty());
    EXPECT_EQ(render_text(doc), "");
}

TEST(Layout, AmountsAndPictures) {
    struct Case {
        const char* format;
        Decimal value;
        const char* shown;
    } const cases[] = {
        {"ft", Decimal(1234567), "1 234 567"},
        {"ft", Decimal(-1234), "-1 234"},
        {"ft", Decimal(0), "0"},
        {"ft", Decimal::parse("999.5"), "1 000"},
        {"ft", Decimal::parse("12.4"), "12"},
        {"ft", Decimal(123456789012LL), "123 456 789 012"},
        {"9 999.99", Decimal::parse("1234.5"), "1 234,50"},
        {"@Z 999 999", Decimal(0), ""},
        {"", Decimal::parse("12.5"), "12.5"},
    };
    for (const Case& c : cases) {
        MemorySource rows({"ft"});
        rows.add({c.value});
        std::string xml = std::string(R"(<report><detail><field expr="ft" format=")") + c.format +
                          R"("/></detail></report>)";
        Document doc = lay_out(xml, rows);
        ASSERT_EQ(doc.page_count(), 1);
        const auto& box = std::get<TextBox>(doc.pages[0].elements[0]);
        EXPECT_EQ(box.text, c.shown) << c.format << " " << c.value.str();
        EXPECT_EQ(box.align, Align::Right); // numbers go right unless told otherwise
    }
}

TEST(Layout, PageTotalsPageNumbersAndPageCount) {
    // 3 rows a page: 10 rows make 4 pages.
    MemorySource rows({"ft"});
    for (int i = 1; i <= 10; ++i)
        rows.add({Decimal(i)});
    Document doc = lay_out(R"x(<report margins="10 10 265 10">
  <pageheader height="4"><field expr="STR(_pageno, 1) + '/' + STR(_pages, 1)"/></pageheader>
  <detail height="4"><field expr="STR(_rowno, 2) + ':' + STR(lapon, 3) + STR(mind, 3)"/></detail>
  <pagefooter height="4"><field expr="lapon"/></pagefooter>
  <total name="lapon" expr="ft" reset="page"/>
  <total name="mind" expr="ft"/>
</report>)x",
                           rows);
    ASSERT_EQ(doc.page_count(), 4);
    EXPECT_EQ(texts(doc.pages[0]),
              (std::vector<std::string>{"1/4", " 1:  1  1", " 2:  3  3", " 3:  6  6", "6"}));
    EXPECT_EQ(texts(doc.pages[1]),
              (std::vector<std::string>{"2/4", " 4:  4 10", " 5:  9 15", " 6: 15 21", "15"}));
    EXPECT_EQ(texts(doc.pages[3]), (std::vector<std::string>{"4/4", "10: 10 55", "10"}));
}

TEST(Layout, GroupsOnNewPagesFootersSeeTheirLastRowAndCounts) {
    MemorySource rows({"kod", "nev"});
    rows.add({std::string("A"), std::string("a1")})
        .add({std::string("A"), std::string("a2")})
        .add({std::string("B"), std::string("b1")});
    Document doc = lay_out(R"x(<report>
  <title height="4"><text>Cím</text></title>
  <group name="g" expr="kod" newpage="1">
    <header height="4"><field expr="'[' + kod"/></header>
    <footer height="4"><field expr="nev + ']' + STR(db, 1)"/></footer>
  </group>
  <detail height="4"><field expr="nev"/></detail>
  <summary height="4"><field expr="STR(osszes, 1)"/></summary>
  <total name="db" calc="count" reset="g"/>
  <total name="osszes" calc="count"/>
</report>)x",
                           rows);
    ASSERT_EQ(doc.page_count(), 2);
    EXPECT_EQ(texts(doc.pages[0]), (std::vector<std::string>{"Cím", "[A", "a1", "a2", "a2]2"}));
    EXPECT_EQ(texts(doc.pages[1]), (std::vector<std::string>{"[B", "b1", "b1]1", "3"}));
}

TEST(Layout, AGroupHeaderStaysWithItsFirstRow) {
    // Room for 4 bands of 4 mm: header A, a1, a2, then header B would be left alone.
    MemorySource rows({"kod", "nev"});
    rows.add({std::string("A"), std::string("a1")})
        .add({std::string("A"), std::string("a2")})
        .add({std::string("B"), std::string("b1")});
    Document doc = lay_out(R"(<report margins="10 10 271 10">
  <group expr="kod"><header height="4"><field expr="kod"/></header></group>
  <detail height="4"><field expr="nev"/></detail>
</report>)",
                           rows);
    ASSERT_EQ(doc.page_count(), 2);
    EXPECT_EQ(texts(doc.pages[0]), (std::vector<std::string>{"A", "a1", "a2"}));
    EXPECT_EQ(texts(doc.pages[1]), (std::vector<std::string>{"B", "b1"}));
}

TEST(Layout, FieldsByAliasAndErrorsNameTheItem) {
    MemorySource rows({"nev"}, "wmgj");
    rows.add({std::string("x  ")});
    Document doc =
        lay_out(R"(<report><detail><field expr="wmgj.nev + '|'"/></detail></report>)", rows);
    EXPECT_EQ(texts(doc.pages[0]), (std::vector<std::string>{"x  |"}));

    try {
        lay_out("<report>\n<detail>\n<field expr=\"nincs + 1\"/></detail></report>", rows);
        FAIL();
    } catch (const ReportError& e) {
        std::string m = e.what();
        EXPECT_NE(m.find("proba.xml, <field> (3. sor)"), std::string::npos) << m;
        EXPECT_NE(m.find("nincs"), std::string::npos) << m;
    }
}

TEST(TextOutput, BoxesAndVerticalLines) {
    Document doc;
    doc.grid = {2, 4};
    Page& p = doc.pages.emplace_back();
    p.elements.push_back(Frame{{10, 10, 12, 12}, 0.2}); // 6 columns, 3 lines
    p.elements.push_back(Line{30, 10, 30, 18, 0.2});    // column 10, lines 0 to 2
    p.elements.push_back(TextBox{{12, 14, 8, 4}, "ab", {}, Align::Center});
    EXPECT_EQ(render_text(doc), "+----+    |\n"
                                "| ab |    |\n"
                                "+----+    |\n\f");
}

} // namespace
} // namespace dax::platform::report
