/*
 * Drives the form that records a firm's other taxes by month and checks what it stores, deletes,
 * lists and copies. An entry goes in steps: start, kind, amount, and the amount stores the record
 * in eakot without a further press. Tests either type through enter or write rows directly with
 * other, then compare the table as text through stored. Rows and settings written directly come
 * before open, so that the form starts from them.
 */
#include "accounting/other_taxes_form.h"

#include <gtest/gtest.h>

#include "core/text.h"
#include "support/firm_month.h"
#include "support/report_outputs.h"

namespace dax::accounting {
namespace {

namespace store = platform::store;

class OtherTaxesFormTest : public dax::testing::FirmMonthData {
protected:
    // The form takes a tax's name and account from these rows by its code, and the stored records
    // are expected to repeat them.
    OtherTaxesFormTest() {
        add("eutal", {{"kod", std::string("103")},
                      {"megn", std::string("Társasági adó")},
                      {"bank", std::string("10032000-06055912-00000000")}});
        add("eutal", {{"kod", std::string("199")},
                      {"megn", std::string("Késedelmi pótlék")},
                      {"bank", std::string("10032000-06056353-00000000")}});
    }
    // Replaces any earlier form, so host_ is taken again with it; a pointer kept from before
    // belongs to the previous form. Outputs are scripted before opening.
    void open() {
        form_ = std::make_unique<OtherTaxesForm>(app_);
        host_ = dax::testing::script_outputs(*form_, copied_);
        ASSERT_TRUE(form_->open(ui_));
    }
    // Plays one whole entry. When the kind is not accepted, as with an empty code, it stops there,
    // because the amount is not asked for.
    void enter(const std::string& kod, long amount) {
        form_->press("c_belep", ui_);
        form_->edit("kod", kod, ui_);
        if (!form_->kind_chosen()) return;
        form_->edit("osszeg", Decimal(amount), ui_);
    }
    // Bypasses the form, which makes it possible to add rows of another firm or month.
    void other(const std::string& cazon, const std::string& evho, const std::string& kod, long ft) {
        add("eakot", {{"cazon", cazon},
                      {"evho", evho},
                      {"kod", kod},
                      {"megn", std::string("adó ") + kod},
                      {"szla", std::string("számla")},
                      {"ft", Decimal(ft)}});
    }
    // Reads in the order of evho, so the result does not follow the order of entry: 103 comes
    // before 199 in May although it was typed later.
    std::vector<std::string> stored() {
        std::vector<std::string> out;
        store::Cursor c = db_->cursor("eakot");
        c.set_order("evho");
        for (c.go_top(); !c.eof(); c.skip())
            out.push_back(c.str("cazon") + " " + c.str("evho") + " " + c.str("kod") + " " +
                          text::trim(c.str("megn")) + " " + text::trim(c.str("szla")) + " " +
                          c.num("ft").str());
        return out;
    }

    std::unique_ptr<OtherTaxesForm> form_;
    // Not owned here; open sets it for the current form.
    forms::ScriptedLstHost* host_ = nullptr;
    std::vector<std::string> copied_;
};

TEST_F(OtherTaxesFormTest, ARecordGoesOntoTheChosenMonthOfTheWorkingYear) {
    open();
    // Without a choice the form stands on the working month, May. The choices count from zero, so
    // index 2 is March.
    EXPECT_EQ(form_->month(), 5);
    EXPECT_EQ(form_->choices("honap")[2].caption, "Március");
    // The boxes appear one after the other: the kind after c_belep, the amount once a kind is
    // chosen.
    EXPECT_FALSE(form_->state("kod").visible);
    form_->edit("honap", std::string("03"), ui_);
    form_->press("c_belep", ui_);
    EXPECT_TRUE(form_->state("kod").visible);
    EXPECT_FALSE(form_->state("osszeg").visible);
    form_->edit("kod", std::string("103"), ui_);
    EXPECT_TRUE(form_->state("osszeg").visible);
    EXPECT_EQ(std::get<std::string>(form_->value("adonem")),
              "Társasági adó  10032000-06055912-00000000");
    // Giving the amount ends the entry, so entering is false straight afterwards.
    form_->edit("osszeg", Decimal(250000), ui_);
    EXPECT_FALSE(form_->entering());
    EXPECT_EQ(stored(), std::vector<std::string>{
                            "ABC 201703 103 Társasági adó 10032000-06055912-00000000 250000"});
    // The same kind again in that month keeps the first amount, without a word.
    enter("103", 1000);
    form_->edit("honap", std::string("05"), ui_);
    enter("199", 1200);
    enter("103", 300);
    // Neither the repeated kind nor the accepted entries may have raised a message. The 1000 typed
    // for March is absent below, while the same kind in May is a separate record.
    EXPECT_TRUE(ui_.log().empty());
    EXPECT_EQ(stored(), (std::vector<std::string>{
                            "ABC 201703 103 Társasági adó 10032000-06055912-00000000 250000",
                            "ABC 201705 103 Társasági adó 10032000-06055912-00000000 300",
                            "ABC 201705 199 Késedelmi pótlék 10032000-06056353-00000000 1200"}));
    EXPECT_EQ(form_->rows().size(), 3u);
    EXPECT_FALSE(form_->highlighted(0));
    EXPECT_TRUE(form_->highlighted(1));
    // Only the working month's rows are drawn in red bold.
    for (int row : {0, 1, 2}) {
        // Row 0 is March and stays plain. Rows 1 and 2 belong to May and get the bold face and
        // colour.
        const forms::CellStyle st = form_->grid_style(OtherTaxesForm::k_grid, row, "ft");
        EXPECT_EQ(st.bold, row > 0) << row;
        EXPECT_EQ(st.foreground, row > 0 ? forms::colours::current : "") << row;
    }
}

TEST_F(OtherTaxesFormTest, ZeroAmountAndEmptyKindStoreNothing) {
    open();
    // A zero amount brings the message and closes the entry as well, so it has to be started
    // again.
    enter("103", 0);
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{"HIBA: Az összeg kitöltendő!"});
    // The amount box shows 0 whenever it is entered, so an untouched box brings the message.
    const forms::Form layout = form_->layout();
    ASSERT_NE(layout.find_box("osszeg"), nullptr);
    EXPECT_TRUE(layout.find_box("osszeg")->blank_on_entry);
    EXPECT_FALSE(form_->entering());
    // Clearing the log lets the later check prove that the empty kind is dropped without a
    // message.
    ui_.clear();
    enter("", 1000);
    EXPECT_FALSE(form_->entering());
    EXPECT_FALSE(form_->state("kod").visible);
    EXPECT_TRUE(ui_.log().empty());
    EXPECT_TRUE(stored().empty());
}

TEST_F(OtherTaxesFormTest, WithoutAWorkingMonthTheEntryDoesNotStart) {
    store::Cursor h = db_->cursor("hvez");
    h.go_top();
    // The month is blanked before the form opens, as the form takes it from this row.
    h.replace("evho", std::string());
    open();
    enter("103", 250000);
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{
                                  "HIBA: Hibás tárgyhónap: \"\"\n"
                                  "Az adót a tárgyhónap évének egy hónapjára lehet rögzíteni."});
    EXPECT_FALSE(form_->entering());
    EXPECT_TRUE(stored().empty());
}

TEST_F(OtherTaxesFormTest, DeleteAsksUnderTheKind) {
    other("ABC", "201703", "103", 100);
    other("ABC", "201705", "199", 200);
    open();
    // Index 1 is the second row, the May record of kind 199. Two answers are queued: the first
    // press is refused and keeps both rows, the second deletes.
    form_->grid_select("eakot", 1, ui_);
    ui_.answer(false).answer(true);
    form_->press("c_torol", ui_);
    EXPECT_EQ(stored().size(), 2u);
    form_->press("c_torol", ui_);
    // Entry 1 is the second question. Its title is the kind of the selected row, so the selection
    // survived the refusal.
    EXPECT_EQ(ui_.log()[1].title, "199");
    EXPECT_EQ(ui_.log()[1].text, "Törölhető?");
    EXPECT_EQ(stored(), std::vector<std::string>{"ABC 201703 103 adó 103 számla 100"});
}

TEST_F(OtherTaxesFormTest, ListAndCopyHoldEveryMonthOfThisFirmOnly) {
    open();
    // With no records there is a message and no report is opened.
    form_->press("c_info", ui_);
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{"MEGJEGYZÉS: Nincs értékelhető adat"});
    EXPECT_TRUE(host_->opened().empty());

    other("ABC", "201705", "199", 200);
    other("ABC", "201701", "103", 100);
    other("XYZ", "201702", "103", 999);
    // Opening again loads the new rows and gives a new host, on which the preview is scripted.
    open();
    ui_.clear();
    host_->press("preview");
    form_->press("c_info", ui_);
    EXPECT_EQ(host_->opened(), std::vector<std::string>{"eadokot"});
    ASSERT_EQ(host_->outputs().size(), 1u);
    EXPECT_EQ(host_->outputs()[0].pages, 1);
    std::vector<std::string> eak;
    store::Cursor w = db_->cursor("WGEP1EAK");
    for (w.go_top(); !w.eof(); w.skip())
        eak.push_back(w.str("rmez") + "|" + text::trim(w.str("cegnev")) + "|" + w.num("ft").str());
    // The rows come by month, not in the order added, and the other firm's 999 is missing. rmez
    // joins month and kind, as in 201701103.
    EXPECT_EQ(eak,
              (std::vector<std::string>{"201701103 |Próba Kft.|100", "201705199 |Próba Kft.|200"}));

    form_->press("exbe", ui_);
    EXPECT_EQ(copied_, std::vector<std::string>{"WGEP1CXL XLS"});
    std::vector<std::string> cxl;
    store::Cursor x = db_->cursor("WGEP1CXL");
    for (x.go_top(); !x.eof(); x.skip())
        cxl.push_back(x.str("rmez") + "|" + x.str("evho") + "|" + x.num("osszeg").str() + "|" +
                      x.num("szja").str() + "|" + text::trim(x.str("alap")));
    // In the copy rmez holds the kind alone, and the amount goes to osszeg, while szja stays 0 and
    // alap blank.
    EXPECT_EQ(cxl,
              (std::vector<std::string>{"103       |201701|100|0|", "199       |201705|200|0|"}));
    EXPECT_EQ(form_->rows().size(), 2u);
}

} // namespace
} // namespace dax::accounting
