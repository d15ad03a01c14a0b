/*
 * Covers the employment contract from its values to the opened document. contract_fills turns a
 * ContractSource into an ordered list of placeholders and values; munkaszerzodes reads the
 * employee from the database, finds a word processor, fills the template and starts the program.
 * The first tests check the values alone, the ones on the Contract fixture run the whole path with
 * a recorded start. The placeholders must match the delivered template character for character,
 * which has a test of its own.
 */
#include "employees/contract.h"

#include <gtest/gtest.h>

#include <map>

#include "employees/dependants_fixture.h"
#include "platform/docs/template_filler.h"
#include "schema/delivered.h"
#include "schema/upgrade.h"

namespace dax::employees {
namespace {

using testing::SatelliteData;
namespace store = platform::store;
namespace fs = std::filesystem;

// A placeholder is "#" and two digits, in many cases followed by filler that reserves its width.
// The first three characters identify it, so the tests can look values up as "#13".
std::map<std::string, std::string> by_placeholder(const ContractSource& s) {
    std::map<std::string, std::string> out;
    for (const auto& r : contract_fills(s))
        out[r.placeholder.substr(0, 3)] = r.value;
    return out;
}

// The least a contract needs. Tests add single fields, so a field left out here is one whose
// default is being checked. The city ends in a blank to show that it is trimmed.
ContractSource source() {
    ContractSource s;
    s.nev = "Próba Kft.";
    s.varos = "Pécs ";
    s.tnev = "Kovács Péter";
    s.belep = Date(2017, 5, 2);
    s.besber1 = Decimal(250000);
    return s;
}

// When hours are given they decide, not fogjel1: 36 is full time even with R, 35 is part time. One
// digit is padded to two places, " 8". The last two rows have no hours or zero: T then gives 40
// and full time, R gives 20 and part time.
TEST(ContractFills, WeeklyHoursAndWorkingTime) {
    struct Case {
        std::optional<int> hetiido;
        std::string fogjel1;
        std::string hours, working_time;
    } cases[] = {{36, "R", "36", "Teljes munkaidőben"},
                 {35, "T", "35", "Rész munkaidőben"},
                 {8, "T", " 8", "Rész munkaidőben"},
                 {std::nullopt, "T", "40", "Teljes munkaidőben"},
                 {0, "R", "20", "Rész munkaidőben"}};
    for (const auto& c : cases) {
        ContractSource s = source();
        s.hetiido = c.hetiido;
        s.fogjel1 = c.fogjel1;
        const auto v = by_placeholder(s);
        // -1 only labels the row without hours in a failure message.
        EXPECT_EQ(v.at("#13"), c.hours) << c.hetiido.value_or(-1);
        EXPECT_EQ(v.at("#12"), c.working_time) << c.hetiido.value_or(-1);
    }
}

TEST(ContractFills, MissingDataGetsItsStandIns) {
    ContractSource s = source();
    auto v = by_placeholder(s);
    // Missing data leaves visible question marks in the contract or a default wording, not an
    // empty place.
    EXPECT_EQ(v.at("#03"), "??????????");
    EXPECT_EQ(v.at("#14"), std::string(23, '?'));
    EXPECT_EQ(v.at("#17"), "a munkáltató központi telephelye");
    EXPECT_EQ(v.at("#15"), "250000,--");
    EXPECT_EQ(v.at("#11"), "HATÁROZATLAN");
    EXPECT_EQ(v.at("#19"), "-");
    EXPECT_EQ(v.at("#16"), "órabér");
    EXPECT_EQ(v.at("#18"), "Pécs,2017.05.02.");

    s.adoig = "12345678-2-02";
    // Blanks alone count as missing, so "#14" stays as question marks in the second half.
    s.beoszt = "  ";
    s.mvhely = "Budapest, raktár";
    s.mszerle = Date(2017, 12, 31);
    s.berkod1 = "11";
    // The wage is printed in whole forints, rounded: 161000.50 becomes 161001.
    s.besber1 = Decimal::parse("161000.50");
    v = by_placeholder(s);
    EXPECT_EQ(v.at("#03"), "Adószám:12345678-2-02");
    EXPECT_EQ(v.at("#14"), std::string(23, '?'));
    EXPECT_EQ(v.at("#17"), "Budapest, raktár");
    EXPECT_EQ(v.at("#11"), "HATÁROZOTT 2017.12.31");
    EXPECT_EQ(v.at("#16"), "havi bér");
    EXPECT_EQ(v.at("#15"), "161001,--");
    // thaz takes the place of the tax number in "#03" when both are filled in.
    s.thaz = "Cg.02-09-1";
    EXPECT_EQ(by_placeholder(s).at("#03"), "Cg.02-09-1");
}

// Each placeholder is reduced to its number and the count of bytes behind it, so "#01:43" is "#01"
// with 43 more. This pins the order and the widths together; a changed width would no longer be
// found in the template.
TEST(ContractFills, PlaceholderOrderAndPointsByEmploymentQuality) {
    auto order = [](const std::string& alkmin) {
        ContractSource s = source();
        s.alkmin = alkmin;
        s.probaido = Date(2017, 8, 1);
        std::vector<std::string> out;
        for (const auto& r : contract_fills(s))
            out.push_back(r.placeholder.substr(0, 3) + ":" +
                          std::to_string(r.placeholder.size() - 3));
        return out;
    };
    const std::vector<std::string> head = {"#01:43", "#02:38", "#03:25", "#04:34", "#05:32",
                                           "#06:47", "#07:29", "#08:29", "#09:31", "#10:0"};
    auto public_order = head, other_order = head;
    // With alkmin 23 the list ends at "#17". Otherwise it goes on to "#18", and "#19" stands
    // between "#13" and "#14".
    public_order.insert(public_order.end(),
                        {"#11:0", "#12:0", "#13:0", "#14:0", "#15:0", "#16:0", "#17:0"});
    other_order.insert(other_order.end(), {"#11:0", "#12:0", "#13:0", "#19:0", "#14:0", "#15:13",
                                           "#16:0", "#17:36", "#18:0"});
    EXPECT_EQ(order("23"), public_order);
    EXPECT_EQ(order("20"), other_order);

    ContractSource s = source();
    s.alkmin = "23";
    s.probaido = Date(2017, 8, 1);
    const auto v = by_placeholder(s);
    // The same number means something else by quality: with 23, "#11" is the end of probation and
    // "#16" the workplace, which is "#17" in the other contracts.
    EXPECT_EQ(v.at("#11"), "2017.08.01");
    EXPECT_EQ(v.at("#16"), "a munkáltató központi telephelye");
    EXPECT_EQ(v.at("#17"), "Pécs 2017.05.02.");
}

// Sets up an employee with a job title and a ContractPlace whose start function only records what
// it is given.
class Contract : public SatelliteData {
protected:
    Contract() {
        emp_ = add_employee("1", "Kovács", "Péter",
                            {{"szhely", std::string("Pécs")},
                             {"szido", Date(1980, 2, 3)},
                             {"belep", Date(2017, 5, 2)},
                             {"besber1", Decimal(250000)},
                             {"fogjel1", std::string("T")}});
        add("tfeor",
            {{"azon", emp_}, {"datum", Date(2017, 5, 2)}, {"beoszt", std::string("raktáros")}});
        place_.data_dir = data_.path();
        place_.workstation = "GEP1";
        place_.default_program = "/bin/true";
        // The lambda reads start_result_ when it is called, so a test can change the result after
        // the fixture is built.
        place_.start = [this](const fs::path& p, const std::vector<std::string>& args) {
            started_.push_back(p.string());
            started_.insert(started_.end(), args.begin(), args.end());
            return start_result_;
        };
    }
    // The word processor remembered for the workstation, or "" when none has been kept yet.
    std::string winwdr() {
        store::Cursor h = db_->cursor("hvez");
        h.go_top();
        return text::trim(h.str("winwdr"));
    }
    // Not part of the constructor because one test needs the template to be absent.
    void deliver_template() {
        fs::copy_file(schema::delivered_dir() / "munkasz.odt", data_.path() / "munkasz.odt");
    }

    std::string emp_;
    ContractPlace place_;
    std::vector<std::string> started_;
    platform::os::ProgramResult start_result_{true, {}, -1};
};

TEST_F(Contract, TheDeliveredTemplateIsFilledCompletelyAndOpened) {
    deliver_template();
    const auto out = munkaszerzodes(*db_, place_, "ABC", emp_, ui_);
    ASSERT_TRUE(out);
    EXPECT_EQ(*out, data_.path() / "munszwk.odt");
    EXPECT_TRUE(ui_.messages().empty()) << ui_.last_text();
    // The default program became this workstation's word processor.
    EXPECT_EQ(winwdr(), "/bin/true");
    // The recorder stores the program first and its arguments after it. The argument list itself
    // begins with the program, hence the path twice before the document.
    EXPECT_EQ(started_, (std::vector<std::string>{"/bin/true", "/bin/true", out->string()}));
    const std::string text = platform::docs::document_text(*out);
    // No "#" may remain: one left over would be a placeholder that got no value.
    EXPECT_EQ(text.find('#'), std::string::npos) << text;
    EXPECT_NE(text.find("Kovács Péter"), std::string::npos);
    EXPECT_NE(text.find("Pécs 1980.02.03"), std::string::npos);
    EXPECT_NE(text.find("250000,-- Ft"), std::string::npos);
    EXPECT_NE(text.find("raktáros"), std::string::npos);
    EXPECT_NE(text.find("Teljes munkaidőben"), std::string::npos);
    EXPECT_NE(platform::docs::read_member(*out, "content.xml").find("'Courier New'"),
              std::string::npos);
}

// Searches for the whole placeholder, filler included. source() leaves alkmin blank, so this is
// the longer list with "#18" and "#19".
TEST(ContractTemplate, EveryPlaceholderOfTheOtherQualitiesStandsInTheDeliveredTemplate) {
    const std::string text = platform::docs::document_text(schema::delivered_dir() / "munkasz.odt");
    for (const auto& r : contract_fills(source()))
        EXPECT_NE(text.find(r.placeholder), std::string::npos) << r.placeholder;
}

// Starts from an empty directory: fmodi has to put the template beside the new database.
TEST_F(Contract, ANewDataDirectoryGetsTheTemplate) {
    dax::testing::TempDir fresh("dax17new");
    ASSERT_TRUE(schema::fmodi(fresh.path() / "dax.db", schema::delivered_dir(), ui_));
    EXPECT_TRUE(fs::exists(fresh.path() / "munkasz.odt"));
}

TEST_F(Contract, MissingTemplateIsToldAndNothingIsMade) {
    EXPECT_FALSE(munkaszerzodes(*db_, place_, "ABC", emp_, ui_));
    EXPECT_EQ(ui_.messages(),
              std::vector<std::string>{"KÖZLEMÉNY: " + (data_.path() / "munkasz.odt").string() +
                                       "\nA program működéséhez a fenti fájl(ok) szükséges(ek)"});
    EXPECT_TRUE(started_.empty());
}

TEST_F(Contract, WithoutAWordProcessorTheUserPicksOneOrNothingIsMade) {
    deliver_template();
    // A path in the data directory where nothing exists, which forces the file dialog. The answer
    // without a value is the user cancelling it.
    place_.default_program = (data_.path() / "nincs").string();
    ui_.answer_file(std::nullopt);
    EXPECT_FALSE(munkaszerzodes(*db_, place_, "ABC", emp_, ui_));
    EXPECT_EQ(ui_.messages(), (std::vector<std::string>{
                                  "KÖZLEMÉNY: " + place_.default_program +
                                      "\nA fenti (alapértelmezett) helyen nem található a program."
                                      "\nA továbbiakban tallózással megkereshető.",
                                  "HIBA: Ön nem találta meg a WINWORD.EXE fájlt.",
                                  "HIBA: Ön nem választotta ki a winword.exe fájlt."}));
    // Neither the choice nor the document is stored, since the program is settled before the
    // template is filled.
    EXPECT_EQ(winwdr(), "");
    EXPECT_FALSE(fs::exists(data_.path() / "munszwk.odt"));

    // A file that is no program is refused as well; a program is kept for the workstation.
    ui_.clear();
    // The chosen file exists but cannot be run, and the same number of messages follows as after
    // cancelling.
    ui_.answer_file((data_.path() / "munkasz.odt").string());
    EXPECT_FALSE(munkaszerzodes(*db_, place_, "ABC", emp_, ui_));
    EXPECT_EQ(ui_.messages().size(), 3u);
    ui_.clear();
    ui_.answer_file(std::string("/bin/true"));
    EXPECT_TRUE(munkaszerzodes(*db_, place_, "ABC", emp_, ui_));
    EXPECT_EQ(winwdr(), "/bin/true");
}

// The failed start comes after the filling, so the path is still returned and the message tells
// the user where the finished contract is.
TEST_F(Contract, AWordProcessorThatDoesNotComeUpIsToldWithTheDocumentMade) {
    deliver_template();
    start_result_ = {false, "a program nem található", -1};
    const auto out = munkaszerzodes(*db_, place_, "ABC", emp_, ui_);
    ASSERT_TRUE(out);
    EXPECT_EQ(ui_.messages(),
              std::vector<std::string>{"HIBA: A szövegszerkesztő nem indult el: /bin/true\n"
                                       "a program nem található\nA kitöltött munkaszerződés: " +
                                       out->string()});
}

} // namespace
} // namespace dax::employees
