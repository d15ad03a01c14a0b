// The certificate of income from simplified employment driven through its model: the orders and
// the range picked in the worker list, the sums of a worker's periods, the namesake rule, the
// periods of another place left out, and the messages of a half range.
#include <gtest/gtest.h>

#include <algorithm>

#include "casual/casual_fixture.h"
#include "casual/income_certificate_form.h"
#include "casual/list_range.h"
#include "core/text.h"

namespace dax::casual {
namespace {

namespace store = platform::store;

// One worker, Anna Kiss, is there from the start; tests add further workers and periods as they
// need them. Workers are handled by the identifier that add_worker returns.
class IncomeCertificate : public testing::CasualData {
protected:
    IncomeCertificate() {
        kiss_ = add_worker("Kiss", "Anna",
                           {{"szido", Date(1990, 1, 2)},
                            {"feorsz", std::string("9111")},
                            {"fh", std::string("01")},
                            {"adosz", std::string("8000012340")},
                            {"utca", std::string("Király")},
                            {"kozter", std::string("utca")},
                            {"hazsz", std::string("5.")}});
    }
    // Paying place 01 is the default. The caller's fields are put after it, so an fh given in
    // `more` takes its place, as the period at place 05 relies on.
    std::int64_t period(const std::string& azon, Date tol, Date ig, Fields more) {
        Fields f = {{"fh", std::string("01")}};
        f.insert(f.end(), more.begin(), more.end());
        return add_period(azon, tol, ig, "06", f);
    }
    std::unique_ptr<IncomeCertificateForm> open() {
        auto f = std::make_unique<IncomeCertificateForm>(app_);
        auto host = std::make_unique<forms::ScriptedLstHost>();
        host_ = host.get();
        f->set_report_host(std::move(host));
        f->set_reports_dir(std::filesystem::path(DAX_SOURCE_DIR) / "reports");
        EXPECT_TRUE(f->open(ui_));
        return f;
    }
    // The row of the worker list that shows `azon`.
    int row_of(IncomeCertificateForm& f, const std::string& azon) {
        // Rows are looked up by identifier because the list's order changes with the chosen sort;
        // -1 means the worker is not shown.
        for (int r = 0; r < f.grid_rows(IncomeCertificateForm::k_workers); ++r)
            if (f.grid_value(IncomeCertificateForm::k_workers, r, "azon") == forms::Value(azon))
                return r;
        return -1;
    }
    // The first pick sets the lower bound of the range and the second the upper one. Picking the
    // same worker twice makes a range of one.
    void pick(IncomeCertificateForm& f, const std::string& from, const std::string& to) {
        f.grid_select(IncomeCertificateForm::k_workers, row_of(f, from), ui_);
        f.grid_select(IncomeCertificateForm::k_workers, row_of(f, to), ui_);
    }
    // One cursor for each row of the printed table, in the order of rmez1. A cursor stands on one
    // record at a time, so the walking cursor cannot be handed out itself; each copy is placed on
    // its record by number.
    std::vector<store::Cursor> certificates() {
        std::vector<store::Cursor> out;
        store::Cursor c = db_->cursor("WGEP1EA");
        c.set_order("rmez1");
        for (c.go_top(); !c.eof(); c.skip()) {
            out.push_back(db_->cursor("WGEP1EA"));
            out.back().go(c.recno());
        }
        return out;
    }
    std::string kiss_;
    forms::ScriptedLstHost* host_ = nullptr;
};

// Anna's three periods must become one certificate: 300 + 200 in cash and 400 gross for the
// transfer make 900, and 3 + 3 days make 6. The dates run from the earliest start to the latest
// end, although the April period is added last.
TEST_F(IncomeCertificate, TheSumsOfAWorkersPeriods) {
    period(kiss_, Date(2017, 3, 1), Date(2017, 3, 3),
           {{"kifiz", Decimal(300)},
            {"oszjar", Decimal(300)},
            {"lednap", Decimal(3)},
            {"ktjegy", Decimal(1000)}});
    period(kiss_, Date(2017, 5, 10), Date(2017, 5, 12),
           {{"kifiz", Decimal(200)},
            {"oszjar", Decimal(200)},
            {"lednap", Decimal(3)},
            {"ktjegy", Decimal(1000)}});
    // Paid by transfer: its gross pay counts as the cash ones' does.
    period(kiss_, Date(2017, 4, 3), Date(2017, 4, 3),
           {{"utal", Decimal(380)}, {"oszjar", Decimal(400)}});
    const std::string nagy = add_worker("Nagy", "Béla", {{"feorsz", std::string("4111")}});
    period(nagy, Date(2017, 3, 6), Date(2017, 3, 7),
           {{"kifiz", Decimal(50)}, {"lednap", Decimal(2)}});
    // The same occupation code as Anna's, but with kozepfok set. The three workers cover the three
    // ways szaknap is decided: 0 for a 9 alone, all days for another occupation, all days for a 9
    // with secondary school.
    const std::string szabo =
        add_worker("Szabó", "Éva", {{"feorsz", std::string("9111")}, {"kozepfok", true}});
    period(szabo, Date(2017, 3, 6), Date(2017, 3, 6), {{"lednap", Decimal(1)}});
    add_worker("Tóth", "Ede"); // no period: no certificate
    // The upper bound needs no period of its own; she closes the range and gets no certificate, so
    // three remain.
    const std::string last = add_worker("Zala", "Zoé");
    auto f = open();
    ASSERT_TRUE(f->edit("datum", Date(2017, 6, 30), ui_));
    pick(*f, kiss_, last);
    // The choice for the print dialog is queued first, because pressing c_info opens the dialog
    // and runs it to the end.
    host_->press("preview");
    f->press("c_info", ui_);
    EXPECT_TRUE(ui_.messages().empty()) << ui_.last_text();
    ASSERT_EQ(host_->opened(), std::vector<std::string>{"efogi"});
    const auto c = certificates();
    ASSERT_EQ(c.size(), 3u);
    EXPECT_EQ(c[0].num("kifiz"), Decimal(900));
    EXPECT_EQ(c[0].date("tol"), Date(2017, 3, 1));
    EXPECT_EQ(c[0].date("ig"), Date(2017, 5, 12));
    EXPECT_EQ(c[0].num("lednap"), Decimal(6));
    EXPECT_EQ(c[0].num("szaknap"), Decimal(0)) << "an occupation of 9 without secondary school";
    EXPECT_EQ(c[0].num("ktjegy"), Decimal(2000));
    EXPECT_EQ(c[0].date("datum"), Date(2017, 6, 30));
    EXPECT_EQ(text::trim(c[0].str("kozter1")), "Király utca 5.");
    EXPECT_EQ(text::trim(c[0].str("cegnev")), "Próba Kft.");
    EXPECT_EQ(c[1].num("szaknap"), Decimal(2)) << "another occupation";
    EXPECT_EQ(c[2].num("szaknap"), Decimal(1)) << "secondary school needed";
    // The sort key is built from the start of the name in capitals, the identifier and the date of
    // birth, so namesakes still have different keys.
    EXPECT_EQ(text::trim(c[0].str("rmez1")), "KISSA" + text::trim(kiss_) + "1990.01.02");

    // The range and the date stay as they were; form 2 changes which report is opened.
    ASSERT_TRUE(f->edit("forma", std::string("2"), ui_));
    host_->press("preview");
    f->press("c_info", ui_);
    EXPECT_EQ(host_->opened().back(), "efogib");
}

TEST_F(IncomeCertificate, OneWorkerAsBothBoundsTakesHisNamesakesOfHisBirthDay) {
    // The three others differ from the picked worker in one point each: only the identifier, the
    // day of birth, or a longer given name. Only the one with another birthday must drop out.
    const std::string twin = add_worker("Kiss", "Anna", {{"szido", Date(1990, 1, 2)}});
    const std::string other = add_worker("Kiss", "Anna", {{"szido", Date(1970, 9, 9)}});
    const std::string longer = add_worker("Kiss", "Annamária", {{"szido", Date(1990, 1, 2)}});
    // All four get a period, since a worker without one has no certificate and would be missing
    // for the wrong reason.
    for (const std::string& w : {kiss_, twin, other, longer})
        period(w, Date(2017, 3, 1), Date(2017, 3, 2), {{"kifiz", Decimal(100)}});
    auto f = open();
    pick(*f, kiss_, kiss_);
    host_->press("preview");
    f->press("c_info", ui_);
    std::vector<std::string> got;
    for (const auto& c : certificates())
        got.push_back(text::trim(c.str("azon")));
    // Sorted by identifier, so that the check is about who is included and not about the printing
    // order.
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got,
              (std::vector<std::string>{text::trim(kiss_), text::trim(twin), text::trim(longer)}))
        << "every name key that begins with the picked one, born that day";
}

TEST_F(IncomeCertificate, PayingPlaceOrderLeavesAnotherPlacesPeriodOut) {
    period(kiss_, Date(2017, 3, 1), Date(2017, 3, 2),
           {{"kifiz", Decimal(100)}, {"oszjar", Decimal(100)}});
    period(kiss_, Date(2017, 3, 6), Date(2017, 3, 7),
           {{"kifiz", Decimal(900)}, {"oszjar", Decimal(900)}, {"fh", std::string("05")}});
    auto f = open();
    // The order is set before the picking, because it decides what the bounds mean: here they take
    // the paying place, and tol becomes 01 instead of a name.
    ASSERT_TRUE(f->edit("rend", std::string("3"), ui_));
    pick(*f, kiss_, kiss_);
    EXPECT_EQ(f->value("tol"), forms::Value(std::string("01")));
    host_->press("preview");
    f->press("c_info", ui_);
    const auto c = certificates();
    // The worker's period at place 05 falls outside the range 01 to 01, so 100 is certified and
    // not 1000. The key now begins with the place, filled to seven characters.
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(c[0].num("kifiz"), Decimal(100));
    EXPECT_TRUE(text::starts_with(c[0].str("rmez1"), "01     KISSA"));
}

TEST_F(IncomeCertificate, AHalfRangeAndAnEmptyOne) {
    period(kiss_, Date(2017, 3, 1), Date(2017, 3, 2), {{"kifiz", Decimal(100)}});
    const std::string nagy = add_worker("Nagy", "Béla");
    auto f = open();
    // A single pick leaves the upper bound open. The missing bound and the reversed range are
    // reported together in one message, and no report is opened.
    f->grid_select(IncomeCertificateForm::k_workers, row_of(*f, kiss_), ui_);
    f->press("c_info", ui_);
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{std::string("HIBA: ") + k_no_range + "\n" +
                                                       k_reversed_range});
    EXPECT_TRUE(host_->opened().empty());

    // A worker without periods alone: an empty table is printed.
    f->press("c_megs", ui_);
    // The c_megs before this drops the half range, so these two picks count as a new lower and
    // upper bound.
    pick(*f, nagy, nagy);
    ui_.clear();
    host_->press("preview");
    f->press("c_info", ui_);
    EXPECT_TRUE(ui_.messages().empty()) << ui_.last_text();
    // Finding nobody is not an error: the report is opened once, over a table with no rows.
    EXPECT_EQ(host_->opened(), std::vector<std::string>{"efogi"});
    EXPECT_TRUE(certificates().empty());
}

} // namespace
} // namespace dax::casual
