#include <gtest/gtest.h>

#include <fstream>

#include "platform/report/definition.h"
#include "support/temp_dir.h"

namespace dax::platform::report {
namespace {

TEST(Definition, TheRunMessageListLoads) {
    Definition def = load_report(default_reports_dir(), "mgj.frx");
    EXPECT_EQ(def.name, "mgj");
    ASSERT_TRUE(def.detail && def.page_header && def.page_footer);
    ASSERT_EQ(def.detail->items.size(), 2u);
    EXPECT_EQ(def.detail->items[1].font.family, "DejaVu Sans Mono");
    EXPECT_EQ(def.detail->items[1].expr->text(), "ww");
    // Lines of 100 characters stay whole in the plain-text output.
    EXPECT_GE(def.detail->items[1].box.w / def.grid.column, 100.0);
}

TEST(Definition, AListExpandsToTheStandardBands) {
    Definition def = parse_definition(R"(<report title="Lista" size="8">
  <list>
    <group expr="kod"/>
    <column heading="Név" width="50" expr="nev"/>
    <column heading="Bruttó|bér" width="25" expr="ft" format="ft" total="sum"/>
  </list>
</report>)",
                                      "lista.xml");
    EXPECT_EQ(def.name, "lista");
    ASSERT_TRUE(def.page_header && def.detail && def.summary && def.page_footer);
    ASSERT_EQ(def.groups.size(), 1u);
    EXPECT_TRUE(def.groups[0].header && def.groups[0].footer);
    // One total per group level and one for the list.
    ASSERT_EQ(def.totals.size(), 2u);
    EXPECT_EQ(def.totals[0].reset, Total::Reset::Group);
    EXPECT_EQ(def.totals[1].reset, Total::Reset::Report);
    // Two heading lines; the second column starts after the first and the gap.
    int headings = 0;
    for (const Item& it : def.page_header->items)
        if (it.kind == Item::Kind::Text) {
            ++headings;
            if (it.text == "bér") {
                EXPECT_DOUBLE_EQ(it.box.x, 52);
                EXPECT_EQ(it.align, Align::Right);
                EXPECT_TRUE(it.font.bold);
            }
        }
    EXPECT_EQ(headings, 3);
    EXPECT_DOUBLE_EQ(def.detail->height, 3.5); // 8 pt rows
    EXPECT_DOUBLE_EQ(def.grid.line, 3.5);
}

// The first line of a list's page header: the firm, the title and the period side by side,
// the title's box centred; a long title gets a wider box and the other two share the rest.
TEST(Definition, AListsTitleBoxIsCentredAndCanBeWidened) {
    struct Case {
        const char* list;
        double firm_w, title_w;
    };
    const Case cases[] = {
        {"<list>", 57, 76}, // A4 portrait: 190 mm, the title 40 % of it
        {"<list titlewidth=\"90\">", 50, 90},
        {"<list titlewidth=\"190\">", 0, 190},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        const Definition def = parse_definition(std::string("<report title=\"Lista\">") + c.list +
                                                    "<column heading=\"A\" width=\"10\" "
                                                    "expr=\"a\"/></list></report>",
                                                "lista.xml");
        ASSERT_TRUE(def.page_header);
        const auto& items = def.page_header->items;
        ASSERT_GE(items.size(), 3u);
        EXPECT_EQ(items[1].expr->text(), "_title");
        EXPECT_DOUBLE_EQ(items[0].box.x, 0);
        EXPECT_DOUBLE_EQ(items[0].box.w, c.firm_w);
        EXPECT_DOUBLE_EQ(items[1].box.x, c.firm_w);
        EXPECT_DOUBLE_EQ(items[1].box.w, c.title_w);
        EXPECT_DOUBLE_EQ(items[2].box.x, c.firm_w + c.title_w);
        EXPECT_DOUBLE_EQ(items[2].box.w, c.firm_w);
    }
}

TEST(Definition, BandsWrittenBesideAListReplaceItsOwn) {
    Definition def = parse_definition(R"(<report>
  <pagefooter height="5"><text>Saját lábléc</text></pagefooter>
  <list><column heading="A" width="10" expr="a"/></list>
</report>)",
                                      "sajat.xml");
    ASSERT_TRUE(def.page_footer);
    ASSERT_EQ(def.page_footer->items.size(), 1u);
    EXPECT_EQ(def.page_footer->items[0].text, "Saját lábléc");
    EXPECT_FALSE(def.summary); // no column has a total
}

TEST(Definition, PageAndMargins) {
    Definition def = parse_definition(
        R"(<report page="A4" orientation="landscape" margins="5 6 7 8"><detail height="4"/></report>)",
        "fekvo.xml");
    EXPECT_DOUBLE_EQ(def.setup.width, 297);
    EXPECT_DOUBLE_EQ(def.setup.height, 210);
    EXPECT_DOUBLE_EQ(def.setup.margin_top, 5);
    EXPECT_DOUBLE_EQ(def.setup.margin_left, 8);
    EXPECT_DOUBLE_EQ(def.setup.printable_width(), 297 - 14);
}

TEST(Definition, ABadDefinitionNamesTheFileTheElementAndTheLine) {
    struct Case {
        const char* body; // the lines after "<report>", which is line 1
        const char* where;
        const char* what;
    };
    const Case cases[] = {
        {"<detail><field expr=\"ft +\"/></detail>", "<field> (2. sor)", "Hibás kifejezés"},
        {"<detail><field/></detail>", "<field> (2. sor)", "hiányzik a expr"},
        {"<detail><text x=\"abc\">x</text></detail>", "<text> (2. sor)", "nem nemnegatív szám"},
        {"<detail><text widht=\"5\">x</text></detail>", "<text> (2. sor)",
         "ismeretlen jellemző: widht"},
        {"<detail><circle/></detail>", "<circle> (2. sor)", "ismeretlen elem"},
        {"<detail><text x=\"150\" w=\"50\">x</text></detail>", "<text> (2. sor)", "kilóg"},
        {"<detail/>\n<detail/>", "<detail> (3. sor)", "kétszer"},
        {"<detail/>\n<total name=\"t\" expr=\"ft\" reset=\"nincs\"/>", "<total> (3. sor)", "reset"},
        {"<list>\n<column heading=\"A\" width=\"150\" expr=\"a\"/>\n"
         "<column heading=\"B\" width=\"50\" expr=\"b\"/></list>",
         "<list> (2. sor)", "az oszlopok 202 mm szélesek, a lapon 190 mm fér el"},
        {"<list><column heading=\"A\" expr=\"a\"/></list>", "<column> (2. sor)", "width"},
        {"<list titlewidth=\"191\"><column heading=\"A\" width=\"10\" expr=\"a\"/></list>",
         "<list> (2. sor)", "a titlewidth 0-nál nagyobb és legfeljebb 190 mm lehet"},
        {"<list titlewidth=\"0\"><column heading=\"A\" width=\"10\" expr=\"a\"/></list>",
         "<list> (2. sor)", "titlewidth"},
        {"<pageheader/>", "<report> (1. sor)", "nincs <detail>"},
        {"<detail><field expr=\"a\" align=\"middle\"/></detail>", "<field> (2. sor)", "align"},
        {"<detail>", "proba.xml (", "nem olvasható XML"},
    };
    for (const Case& c : cases) {
        std::string xml = std::string("<report>\n") + c.body + "\n</report>";
        try {
            parse_definition(xml, "proba.xml");
            ADD_FAILURE() << "accepted: " << c.body;
        } catch (const ReportError& e) {
            std::string m = e.what();
            EXPECT_EQ(m.rfind("Hibás jelentés: proba.xml", 0), 0u) << m;
            EXPECT_NE(m.find(c.where), std::string::npos) << m;
            EXPECT_NE(m.find(c.what), std::string::npos) << m;
        }
    }
}

TEST(Definition, AMissingFileIsAClearError) {
    testing::TempDir dir;
    try {
        load_report(dir.path(), "nincsilyen");
        FAIL();
    } catch (const ReportError& e) {
        EXPECT_NE(std::string(e.what()).find("nincsilyen.xml"), std::string::npos);
    }
}

TEST(Definition, PicturesAreFoundBesideTheDefinition) {
    testing::TempDir dir;
    std::ofstream(dir.path() / "kep.xml")
        << R"(<report><title><picture w="30" h="10" file="logo.png"/></title><detail/></report>)";
    Definition def = load_definition(dir.path() / "kep.xml");
    ASSERT_TRUE(def.title_band);
    EXPECT_EQ(def.title_band->items[0].text, (dir.path() / "logo.png").string());
    EXPECT_DOUBLE_EQ(def.title_band->height, 10);
}

} // namespace
} // namespace dax::platform::report
