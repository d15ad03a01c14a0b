// Every export that posts by cost centre (or collection place, or work number) posts each amount
// of the month once: a record without a cost centre under a split line, a line that does not
// split beside one that does, and a split deduction line. The files are read back as the
// accounting package gets them; what no rule gives accounts is listed and told.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "accounting/posting_exports.h"
#include "accounting/posting_form.h"
#include "core/text.h"
#include "forms/table_copy.h"
#include "interop/independent_reader.h"
#include "platform/store/dbf/dbf.h"
#include "posting_fixture.h"
#include "support/report_outputs.h"
#include "support/temp_dir.h"

namespace dax::accounting {
namespace {

using testing::PostingData;
namespace store = platform::store;
using Strings = std::vector<std::string>;

enum class File { PostingText, LibraText, OtherSheet, SapSheet, TravoSheet };

struct Case {
    const char* name;
    int feladas;
    int option = 0; // the layout of the individual exports
    File file = File::PostingText;
    bool net_pay = true; // the layouts that book the deductions by their lines leave it out
};
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

std::string bytes_of(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

Strings crlf_lines(const std::string& s) {
    Strings out;
    std::size_t at = 0;
    for (std::size_t e; (e = s.find("\r\n", at)) != std::string::npos; at = e + 2)
        out.push_back(s.substr(at, e - at));
    return out;
}

Decimal number(const std::string& s) {
    Decimal d;
    EXPECT_TRUE(Decimal::try_parse(text::trim(s), d)) << s;
    return d;
}

// A workbook's first sheet as openpyxl reads it: the header row's names and the rows' cells.
struct Sheet {
    Strings header;
    std::vector<Strings> rows;
    std::string cell(std::size_t row, const std::string& column) const {
        const auto at = std::find(header.begin(), header.end(), column);
        EXPECT_NE(at, header.end()) << column;
        return at == header.end() ? std::string()
                                  : rows[row][static_cast<std::size_t>(at - header.begin())];
    }
};
Sheet read_sheet(const std::filesystem::path& file) {
    const interop::ReaderOutput out = interop::read_xlsx(file);
    Sheet s;
    bool first = true;
    for (const std::string& line : out.lines) {
        if (text::starts_with(line, "sheet ")) continue;
        Strings cells;
        for (std::string c : text::split(line, '\t')) {
            // s"text" and n123.0|format: the text without its quotes, the number alone.
            if (text::starts_with(c, "s\""))
                c = c.substr(2, c.size() - 3);
            else if (text::starts_with(c, "n"))
                c = c.substr(1, c.find('|') - 1);
            else if (c == "-")
                c.clear();
            cells.push_back(c);
        }
        if (first)
            s.header = cells;
        else
            s.rows.push_back(cells);
        first = false;
    }
    return s;
}

class SplitPostingsTest : public PostingData, public ::testing::WithParamInterface<Case> {
protected:
    // Debit and credit posted by the file, read back from it.
    std::pair<Decimal, Decimal> posted(File kind, const std::filesystem::path& file) {
        Decimal debit, credit;
        switch (kind) {
        case File::PostingText:
            for (const std::string& l : crlf_lines(bytes_of(file))) {
                const Strings f = text::split(l, '\t');
                EXPECT_EQ(f.size(), 28u) << l;
                if (f.size() != 28u) continue;
                debit += number(f[7]);
                credit += number(f[15]);
            }
            break;
        case File::LibraText:
            // biz1 7, biz2 10, szv 40, four accounts of 9: the debit amount in 18 from 93.
            for (const std::string& l : crlf_lines(bytes_of(file))) {
                debit += number(l.substr(93, 18));
                credit += number(l.substr(93, 18));
            }
            break;
        case File::OtherSheet: {
            const Sheet s = read_sheet(file);
            for (std::size_t i = 0; i < s.rows.size(); ++i) {
                debit += number(s.cell(i, "q"));
                credit += number(s.cell(i, "r"));
            }
            break;
        }
        case File::SapSheet:
        case File::TravoSheet: {
            const Sheet s = read_sheet(file);
            for (std::size_t i = 0; i < s.rows.size(); ++i) {
                const std::string key = s.cell(i, "dt_ct");
                EXPECT_TRUE(key == "40" || key == "50" || key == "34") << key;
                (key == "40" ? debit : credit) += number(s.cell(i, "amount"));
            }
            break;
        }
        }
        return {debit, credit};
    }
};

TEST_P(SplitPostingsTest, EveryAmountOfTheMonthIsPostedOnceOrListed) {
    const Case c = GetParam();
    set_firm("feladas", Decimal(c.feladas));
    // The firm's own rules: the wages, the health contribution and the tax split by cost
    // centre, the employer's fund payments and the net pay not; the health contribution has
    // no accounts.
    rule("flds", "ABC", "010", "5411", "4711", true);
    rule("flds", "ABC", "060", "", "", true);
    rule("flds", "ABC", "115", "4711", "4621", true);
    rule("flds", "ABC", "265", "5421", "4712");
    rule("flds", "ABC", "199", "4711", "3841");
    if (c.feladas == 2) {
        store::dbf::write(app_.data_dir / "mszfej.dbf",
                          {store::C("azon", 29), store::N("a_ft", 12)}, {});
        store::dbf::write(app_.data_dir / "msztet.dbf",
                          {store::C("azon", 29), store::C("kod", 3), store::N("a_ft", 12)}, {});
    }
    add("khelykod", {{"cazon", std::string("ABC")}, {"kod", std::string("K1")}});
    // One employee with a cost centre and a collection place, one with neither.
    pay("1", "201705",
        {{"khely", std::string("K1")},
         {"gyhely", std::string("G1")},
         {"berido", Decimal(200000)},
         {"tb3ft", Decimal(4000)},
         {"jovado", Decimal(30000)},
         {"kimft", Decimal(10000)},
         {"kifiz", Decimal(166000)}});
    pay("2", "201705",
        {{"berido", Decimal(100000)},
         {"tb3ft", Decimal(2000)},
         {"jovado", Decimal(15000)},
         {"kimft", Decimal(5000)},
         {"kifiz", Decimal(83000)}});

    PostingForm form(app_);
    std::vector<std::string> copied;
    dax::testing::script_outputs(form, copied);
    dax::testing::TempDir out{"ki"};
    std::vector<std::filesystem::path> files;
    form.set_copy_dialog(
        [&](store::Database& env, forms::TableCopyRequest r, platform::prompt::Ui&) {
            forms::TableCopy copy(env, r);
            platform::prompt::ScriptedUi clerk;
            clerk.answer_file(out.path().string());
            copy.choose_folder(clerk);
            copy.set_file_name("feladas" + std::to_string(files.size()));
            copy.ok(clerk);
            ASSERT_TRUE(copy.written()) << ::testing::PrintToString(clerk.messages());
            files.push_back(*copy.written());
        });
    form.set_dialog_runner([&](forms::FormModel& dialog, platform::prompt::Ui& ui) {
        ASSERT_TRUE(dialog.open(ui));
        dialog.edit("opcio", std::to_string(c.option), ui);
        dialog.press("ok", ui);
        dialog.press(c.file == File::LibraText ? "txt" : "teteles", ui);
    });
    ASSERT_TRUE(form.open(ui_));
    form.press("c_info", ui_);
    ui_.clear();
    form.press("c_exp", ui_);
    if (c.feladas == 3) form.edit("atvez", std::string("T1"), ui_);

    ASSERT_EQ(files.size(), 1u);
    // Wages 300 000, tax 45 000, fund payments 15 000, net pay 249 000.
    const Decimal month(300000 + 45000 + 15000 + (c.net_pay ? 249000 : 0));
    const auto [debit, credit] = posted(c.file, files[0]);
    EXPECT_EQ(debit.str(0), month.str(0));
    EXPECT_EQ(credit.str(0), month.str(0));

    // The health contribution of both, 6 000, goes nowhere: listed under its name, and told.
    const Strings remarks = column("WGEP1MGJ", "ww");
    Decimal listed;
    for (const std::string& l : remarks) {
        EXPECT_NE(l.find("Dolg.tól levont 4% egbizt."), std::string::npos) << l;
        const auto at = l.find("Ft=") + 3;
        listed += number(l.substr(at, l.find(' ', at) - at));
    }
    EXPECT_EQ(listed.str(0), "6000") << ::testing::PrintToString(remarks);
    EXPECT_EQ(ui_.last_title(), k_unposted_title);
    EXPECT_EQ(ui_.last_text(), unposted_text(static_cast<long>(remarks.size())));
}

INSTANTIATE_TEST_SUITE_P(
    SplittingExports, SplitPostingsTest,
    ::testing::Values(Case{"ByCostTypeSplit", 1}, Case{"WorkNumber", 2}, Case{"TransferAccount", 3},
                      Case{"CollectionPlace", 5}, Case{"Libra", 4, 1, File::LibraText, false},
                      Case{"OtherSheet", 4, 2, File::OtherSheet, false},
                      Case{"Sap", 4, 3, File::SapSheet}, Case{"Travo", 4, 4, File::TravoSheet}),
    [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

} // namespace
} // namespace dax::accounting
