/*
 * Moves the employees of one firm, QOV, into another, WUB, and checks what became of both. The
 * fixture gives QOV rows in several tables, so that each test can see which follow the employees,
 * which stay and which are emptied. Tests set the receiving firm's counter first, add employees,
 * call move_employees and then read the tables back. The later tests cover casual workers, a
 * failure in the middle, and the form that asks before it starts the move.
 */
#include "service/employee_move.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "casual/workers.h"
#include "core/text.h"
#include "employees/numbering.h"
#include "service/reorganisation_form.h"
#include "support/firm_month.h"

namespace dax::service {
namespace {

namespace store = platform::store;

std::string key(const char* firm, const char* number) {
    return employees::employee_key(firm, number);
}

class EmployeeMove : public testing::FirmMonthData {
protected:
    EmployeeMove() {
        add("ceg", {{"cazon", std::string("QOV")}, {"nev", std::string("Forrás Kft.")}});
        add("ceg", {{"cazon", std::string("WUB")}, {"nev", std::string("Cél Kft.")}});
        add("gyhely", {{"cazon", std::string("QOV")}, {"kod", std::string("01")}});
        add("jogc", {{"usern", std::string("KATI")}, {"cazon", std::string("QOV")}, {"jog", true}});
        add("hvez", {{"gep", std::string("GEP2")},
                     {"cazon", std::string("QOV")},
                     {"cegnev", std::string("Forrás Kft.")}});
    }
    void counter(std::int64_t n) {
        store::Cursor c = db_->cursor("ceg");
        c.set_order("cazon");
        ASSERT_TRUE(c.seek_exact("WUB"));
        c.replace("azonmx", Decimal(n));
    }
    std::int64_t counter_now() {
        return db_->select("ceg", "azonmx", {"cazon='WUB'"})[0].integer(0);
    }
    void employee(const std::string& azon) {
        add("fotorzs", {{"azon", azon}, {"dnev", std::string("Dolgozó")}});
        // The month can simply be appended because employee_key already pads the key to 15
        // characters: QOV1 is followed by eleven blanks and then 201705.
        add("levonas", {{"azon", azon + "201705"}, {"levkod", 12}});
    }
    std::vector<std::string> column(const std::string& table, const std::string& field) {
        std::vector<std::string> out;
        store::Cursor c = db_->cursor(table);
        for (c.go_top(); !c.eof(); c.skip())
            out.push_back(text::trim_right(c.str(field)));
        return out;
    }
    long firms(const char* cazon) { return db_->count("ceg", {"cazon=?1", {std::string(cazon)}}); }
};

TEST_F(EmployeeMove, NumbersFollowTheCounterInRecordOrderAndMonthKeysKeepTheirTails) {
    counter(120);
    employee(key("QOV", "7"));
    employee(key("ABC", "1"));
    employee(key("QOV", "000003"));
    employee(key("QOV", "2"));
    // The source numbers 7, 000003 and 2 become 121, 122 and 123: the order of the records counts,
    // not the old numbers. The ABC employee between them must be passed by without using up a
    // number.
    EXPECT_EQ(move_employees(*db_, "QOV", "WUB"), 3);
    EXPECT_EQ(column("fotorzs", "azon"),
              (std::vector<std::string>{"WUB000121", "ABC1", "WUB000122", "WUB000123"}));
    EXPECT_EQ(column("levonas", "azon"),
              (std::vector<std::string>{"WUB000121      201705", "ABC1           201705",
                                        "WUB000122      201705", "WUB000123      201705"}));
    EXPECT_EQ(counter_now(), 123);
    EXPECT_EQ(firms("QOV"), 0);
    // The firm's own rows follow it, but a user's right to it grants nothing on the receiving
    // firm; a workstation left on the firm loses its firm.
    EXPECT_EQ(column("gyhely", "cazon"), (std::vector<std::string>{"WUB"}));
    EXPECT_EQ(column("jogc", "cazon"), (std::vector<std::string>{"QOV"}));
    EXPECT_EQ(column("hvez", "cazon"), (std::vector<std::string>{"ABC", ""}));
}

TEST_F(EmployeeMove, ANumberTheTargetHoldsIsPassedOver) {
    // Number 1 is held in WUB, so the moved employee gets 2 whether the counter says 0 or -1, and
    // the counter is left at 2 both times.
    for (std::int64_t start : {0, -1}) {
        SCOPED_TRACE(start);
        db_->mark_deleted("fotorzs");
        employee(key("WUB", "000001"));
        employee(key("QOV", "000001"));
        counter(start);
        EXPECT_EQ(move_employees(*db_, "QOV", "WUB"), 1);
        EXPECT_EQ(column("fotorzs", "azon").back(), "WUB000002");
        EXPECT_EQ(counter_now(), 2);
        // The move took the QOV firm row away, and without it the second round would return no
        // result at all.
        add("ceg", {{"cazon", std::string("QOV")}, {"nev", std::string("Forrás Kft.")}});
    }
}

TEST_F(EmployeeMove, AFirmWithoutEmployeesLosesOnlyItsFirmRow) {
    counter(5);
    EXPECT_EQ(move_employees(*db_, "QOV", "WUB"), 0);
    EXPECT_EQ(firms("QOV"), 0);
    EXPECT_EQ(counter_now(), 5);
    EXPECT_EQ(column("gyhely", "cazon"), (std::vector<std::string>{"QOV"}));
    // Either firm missing (or not set): nothing changes.
    employee(key("QOV", "1"));
    // The three pairs are a source already gone, a target that does not exist and a source not
    // set. These return nullopt, which keeps them apart from the 0 of a move that ran and found no
    // employees.
    for (auto [from, to] :
         {std::pair{"QOV", "WUB"}, std::pair{"ABC", "NIN"}, std::pair{"", "WUB"}}) {
        EXPECT_EQ(move_employees(*db_, from, to), std::nullopt);
    }
    EXPECT_EQ(column("fotorzs", "azon"), (std::vector<std::string>{"QOV1"}));
    EXPECT_EQ(firms("WUB"), 1);
}

TEST_F(EmployeeMove, CasualWorkersStayWithTheirFirmsUnderTheirOwnNumbers) {
    counter(120);
    // Casual workers have a counter of their own, alkmvmx. With both at 120, WUB's casual worker
    // and the first moved employee each get 000121, and neither may disturb the other.
    db_->update("ceg", "alkmvmx=120", {"cazon='WUB'"});
    // Casual workers of both firms as the register numbers them, each with a work period and a
    // month row; the source firm's employees share their numbers.
    auto worker = [&](const char* cazon) {
        store::Transaction tx(*db_);
        const std::string azon = casual::give_worker_number(*db_, cazon);
        add("alkt", {{"azon", azon}, {"dnev", std::string("Alkalmi")}});
        add("eber", {{"azon", azon}, {"tol", Date(2017, 5, 2)}, {"ig", Date(2017, 5, 2)}});
        add("alkb", {{"azon", azon + "201705"}});
        tx.commit();
        return text::trim_right(azon);
    };
    const std::vector<std::string> casuals = {worker("QOV"), worker("QOV"), worker("QOV"),
                                              worker("WUB")};
    ASSERT_EQ(casuals,
              (std::vector<std::string>{"QOV000001", "QOV000002", "QOV000003", "WUB000121"}));
    add("estat", {{"cazon", std::string("QOV")}, {"let05", Decimal(4)}});
    add("ebinf", {{"cazon", std::string("QOV")}, {"sorsz", Decimal(1)}});
    for (const char* n : {"000001", "000002", "000003"})
        employee(key("QOV", n));

    EXPECT_EQ(move_employees(*db_, "QOV", "WUB"), 3);
    EXPECT_EQ(column("fotorzs", "azon"),
              (std::vector<std::string>{"WUB000121", "WUB000122", "WUB000123"}));
    for (const char* t : {"alkt", "eber"})
        EXPECT_EQ(column(t, "azon"), casuals) << t;
    const auto months = column("alkb", "azon");
    // Four different keys for four workers show that no month row was renamed onto another's.
    EXPECT_EQ(std::set<std::string>(months.begin(), months.end()).size(), 4u);
    EXPECT_EQ(months.front(), "QOV000001      201705");
    // The source firm stays for its casual workers, with their day quota and transfer log.
    EXPECT_EQ(firms("QOV"), 1);
    EXPECT_EQ(column("estat", "cazon"), (std::vector<std::string>{"QOV"}));
    EXPECT_EQ(column("ebinf", "cazon"), (std::vector<std::string>{"QOV"}));
    // The workstation keeps QOV here, because the firm row remains. It is emptied only when the
    // firm itself goes.
    EXPECT_EQ(column("hvez", "cazon"), (std::vector<std::string>{"ABC", "QOV"}));
    // Each firm's next casual worker gets a number nobody holds.
    for (const char* cazon : {"QOV", "WUB"}) {
        store::Transaction tx(*db_);
        const std::string next = text::trim_right(casual::give_worker_number(*db_, cazon));
        EXPECT_EQ(std::count(casuals.begin(), casuals.end(), next), 0) << next;
    }
}

TEST_F(EmployeeMove, AFailureHalfWayLeavesBothFirmsAsTheyWere) {
    counter(120);
    for (const char* n : {"1", "2", "3"})
        employee(key("QOV", n));
    MoveStatus status;
    int employees = 0;
    status.employee = [&](std::int64_t, std::int64_t) {
        // The error comes at the third report, when the move is already under way. Keys, month
        // rows, the counter and the firm rows must all read as before, so the move has to be one
        // transaction and the counter has to be part of it.
        if (++employees == 3) throw std::runtime_error("lemez megtelt");
    };
    EXPECT_THROW(move_employees(*db_, "QOV", "WUB", status), std::runtime_error);
    EXPECT_EQ(column("fotorzs", "azon"), (std::vector<std::string>{"QOV1", "QOV2", "QOV3"}));
    EXPECT_EQ(column("levonas", "azon").front(), "QOV1           201705");
    EXPECT_EQ(counter_now(), 120);
    EXPECT_EQ(firms("QOV"), 1);
    EXPECT_EQ(column("gyhely", "cazon"), (std::vector<std::string>{"QOV"}));
}

TEST_F(EmployeeMove, TheFormAsksFirstAndRunsAlone) {
    counter(0);
    employee(key("QOV", "1"));
    {
        ReorganisationForm f(app_, "QOV", "WUB");
        ASSERT_TRUE(f.open(ui_));
        f.press("csere", ui_);
        EXPECT_FALSE(f.state("ujraszerv").visible);
        // Answering no ends the form and leaves the employee under the old key.
        ui_.answer(false);
        f.press("c_ok", ui_);
        EXPECT_EQ(ui_.log().back().title, "FIGYELEM!!!!");
        EXPECT_EQ(text::split(ui_.log().back().text, '\n').size(), 7u);
        EXPECT_TRUE(f.done());
    }
    EXPECT_EQ(column("fotorzs", "azon"), (std::vector<std::string>{"QOV1"}));
    // The test gives up its own connection before the form runs the move, and opens a new one
    // afterwards to read the result. The block above has already ended the first form by then.
    db_.reset();
    ReorganisationForm f(app_, "QOV", "WUB");
    ASSERT_TRUE(f.open(ui_));
    f.press("csere", ui_);
    ui_.answer(true);
    f.press("c_ok", ui_);
    EXPECT_TRUE(ui_.messages().empty()) << ui_.messages().front();
    EXPECT_EQ(f.value("status1"), forms::Value(std::string(" * * OK * *")));
    db_ = app_.open_env();
    EXPECT_EQ(column("fotorzs", "azon"), (std::vector<std::string>{"WUB000001"}));
}

} // namespace
} // namespace dax::service
