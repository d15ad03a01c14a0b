// The payslip form: its range, month and pay day, its outputs, its copy of the workstation row,
// and the second layout with its overtime ticks.
#include <gtest/gtest.h>

#include "monthly_lists_fixture.h"
#include "payslips/payslip_builder.h"
#include "payslips/payslip_form.h"

namespace dax::payslips {
namespace {

namespace store = platform::store;

class PayslipFormTest : public MonthlyListsData {
protected:
    std::unique_ptr<PayslipForm> open_form() {
        auto f = std::make_unique<PayslipForm>(app_);
        auto host = std::make_unique<forms::ScriptedLstHost>();
        host->press("preview");
        hosts_.push_back(host.get());
        f->set_report_host(std::move(host));
        f->set_reports_dir(std::filesystem::path(DAX_SOURCE_DIR) / "reports");
        f->set_text_copy(
            [this](store::Database&, forms::TableCopyRequest r, platform::prompt::Ui&) {
                copied_.push_back(r.table + " " + r.kind);
            });
        f->set_dialog_runner([this](forms::FormModel& d, platform::prompt::Ui& ui) {
            if (dialog_script_) dialog_script_(static_cast<SecondPayslipDialog&>(d), ui);
        });
        EXPECT_TRUE(f->open(ui_));
        return f;
    }
    // The employees of the payslip table, in its order.
    std::vector<std::string> printed() {
        std::vector<std::string> out;
        for (const std::string& r : table("WGEP1BJ", "azon", {"azon"}))
            if (out.empty() || out.back() != r) out.push_back(r);
        return out;
    }
    std::string stored_hvez(const char* field) {
        store::Cursor h = db_->cursor("hvez");
        h.go_top();
        const store::Value v = h.get(field);
        if (const auto* d = std::get_if<Date>(&v)) return d->str();
        return text::trim_right(std::get<std::string>(v));
    }
    int row_of(PayslipForm& f, const std::string& azon) {
        for (int i = 0; i < f.grid_rows("dolgozok"); ++i)
            if (std::get<std::string>(f.grid_value("dolgozok", i, "azon")) == azon) return i;
        return -1;
    }
    std::function<void(SecondPayslipDialog&, platform::prompt::Ui&)> dialog_script_;
};

TEST_F(PayslipFormTest, TheSameNameAsBothBoundsTakesLongerNamesBeginningWithIt) {
    const std::string kiss = employee("1", "Kiss");
    const std::string longer = employee("2", "Kissanna");
    const std::string other = employee("3", "Kovács");
    for (const std::string& a : {kiss, longer, other})
        pay(a, 5, {{"berido", Decimal(1000)}});
    auto f = open_form();
    f->press("c_info", ui_);
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{"HIBA: Hibás választás."});
    const int row = row_of(*f, kiss);
    f->grid_select("dolgozok", row, ui_);
    f->grid_select("dolgozok", row, ui_);
    f->press("c_info", ui_);
    EXPECT_EQ(printed(), (std::vector<std::string>{kiss + "201705", longer + "201705"}));
    EXPECT_EQ(host().opened(), std::vector<std::string>{"bjegy"});
}

TEST_F(PayslipFormTest, MonthBoundsAndPayDayChooseTheRecordPrinted) {
    const std::string kiss = employee("1", "Kiss");
    pay(kiss, 3, {{"berido", Decimal(1000)}, {"nap", Decimal(10)}});
    pay(kiss, 5, {{"berido", Decimal(1000)}, {"nap", Decimal(10)}});
    auto f = open_form();
    EXPECT_EQ(f->month().low(), 3);
    EXPECT_EQ(f->month().high(), 5);
    EXPECT_EQ(f->month().value(), 5);
    f->edit("rend", std::string("AZON"), ui_);
    f->grid_select("dolgozok", 0, ui_);
    f->grid_select("dolgozok", 0, ui_);
    f->edit("honap", Decimal(4), ui_);
    f->press("c_info", ui_);
    EXPECT_TRUE(printed().empty());
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{"MEGJEGYZÉS: Nincs értékelhető adat"});
    f->edit("honap", Decimal(3), ui_);
    f->edit("fiznap", Decimal(15), ui_);
    f->press("c_info", ui_);
    EXPECT_TRUE(printed().empty());
    f->edit("fiznap", Decimal(10), ui_);
    f->press("c_info", ui_);
    EXPECT_EQ(printed(), std::vector<std::string>{kiss + "201703"});
    EXPECT_EQ(text::trim(table("WGEP1BJ", "azon", {"ordx"}).front()), "AZON");
}

TEST_F(PayslipFormTest, ThePrintedMonthStaysInTheFormsCopyOfTheWorkstationRow) {
    store::Cursor h = db_->cursor("hvez");
    h.go_top();
    h.replace("evho", std::string("201703"));
    h.replace("today", Date(2017, 3, 15));
    const std::string kiss = employee("1", "Kiss");
    pay(kiss, 3, {{"berido", Decimal(1000)}});
    pay(kiss, 4, {{"berido", Decimal(2000)}});
    {
        auto f = open_form();
        f->grid_select("dolgozok", 0, ui_);
        f->grid_select("dolgozok", 0, ui_);
        f->edit("honap", Decimal(4), ui_);
        f->press("c_info", ui_);
        EXPECT_EQ(printed(), std::vector<std::string>{kiss + "201704"});
        EXPECT_EQ(f->context().today, "2017.04.30");
        EXPECT_EQ(f->copy_evho(), "201704");
        // The second layout prints the month last printed.
        dialog_script_ = [&](SecondPayslipDialog& d, platform::prompt::Ui& ui) {
            EXPECT_EQ(d.run(ui), 1);
        };
        f->press("egyedi", ui_);
        EXPECT_EQ(table("WGEP1BJK", "azon", {"azon"}), std::vector<std::string>{kiss + "201704"});
        EXPECT_EQ(stored_hvez("tol"), "");
    }
    EXPECT_EQ(stored_hvez("evho"), "201703");
    EXPECT_EQ(stored_hvez("today"), "2017.03.15");
}

TEST_F(PayslipFormTest, TextAndCharacterPrinterOutputs) {
    const std::string kiss = employee("1", "Kiss");
    pay(kiss, 5, {{"berido", Decimal(1000)}});
    auto f = open_form();
    f->grid_select("dolgozok", 0, ui_);
    f->grid_select("dolgozok", 0, ui_);
    f->set_output(PayslipForm::Text);
    f->press("c_info", ui_);
    EXPECT_EQ(copied_, std::vector<std::string>{"WGEP1BJ REP"});
    f->set_output(PayslipForm::CharPrinter);
    f->press("c_info", ui_);
    EXPECT_TRUE(std::filesystem::exists(work_.path() / "bjx.dbf"));
    EXPECT_TRUE(std::filesystem::exists(work_.path() / "bjx.prn"));
    EXPECT_TRUE(ui_.messages().empty());
    f->set_output(PayslipForm::Envelope);
    f->press("c_info", ui_);
    EXPECT_EQ(host().opened(), std::vector<std::string>{"bjegyb"});
}

TEST_F(PayslipFormTest, SecondLayoutRowsPerAbsenceAndOvertimeTicksThatStay) {
    pay_item("101", "Túlóra");
    pay_item("102", "Hétvégi pótlék");
    add("tvok", {{"kod", std::string("SZ")}, {"megn", std::string("Szabadság")}});
    const std::string kiss = employee("1", "Kiss");
    const std::string m = kiss + "201705";
    for (int d : {2, 10, 20})
        add("tavol", {{"azon", m},
                      {"kod", std::string("SZ")},
                      {"tol", Date(2017, 5, d)},
                      {"ig", Date(2017, 5, d)},
                      {"nap", Decimal(1)}});
    add("potlek", {{"azon", m}, {"kod", std::string("101")}, {"ft", Decimal(5000)}});
    add("potlek", {{"azon", m}, {"kod", std::string("102")}, {"ft", Decimal(700)}});
    pay(kiss, 5,
        {{"berido", Decimal(100000)},
         {"bkod0", Decimal(101)},
         {"berft0", Decimal(5000)},
         {"bkod1", Decimal(102)},
         {"berft1", Decimal(700)},
         {"kifiz", Decimal(90000)}});
    auto f = open_form();
    f->grid_select("dolgozok", 0, ui_);
    f->grid_select("dolgozok", 0, ui_);
    dialog_script_ = [&](SecondPayslipDialog& d, platform::prompt::Ui& ui) {
        ASSERT_EQ(d.grid_rows("tulorak"), 2);
        d.grid_edit("tulorak", 0, "tulo", true, ui); // 101
        d.grid_edit("tulorak", 0, "hetv", true, ui);
        d.grid_edit("tulorak", 1, "hetv", true, ui); // 102
        EXPECT_EQ(d.run(ui), 3);
    };
    f->press("egyedi", ui_);
    EXPECT_EQ(table("WGEP1BJK", "azon", {"tolig", "tulo", "hetv", "brkif", "kifiz"}),
              (std::vector<std::string>{"2017.05.02-2017.05.02|5000|5700|100000|90000",
                                        "2017.05.10-2017.05.10|5000|5700|100000|90000",
                                        "2017.05.20-2017.05.20|5000|5700|100000|90000"}));

    pay_item("103", "Éjszakai");
    dialog_script_ = [&](SecondPayslipDialog& d, platform::prompt::Ui&) {
        ASSERT_EQ(d.grid_rows("tulorak"), 3);
        EXPECT_EQ(d.grid_value("tulorak", 0, "tulo"), forms::Value(true));
        EXPECT_EQ(d.grid_value("tulorak", 1, "tulo"), forms::Value(false));
        EXPECT_EQ(d.grid_value("tulorak", 1, "hetv"), forms::Value(true));
        EXPECT_EQ(d.grid_value("tulorak", 2, "tulo"), forms::Value(false));
        EXPECT_EQ(d.grid_value("tulorak", 2, "hetv"), forms::Value(false));
    };
    f->press("egyedi", ui_);
}

} // namespace
} // namespace dax::payslips
