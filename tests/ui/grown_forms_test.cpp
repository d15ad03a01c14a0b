// Forms that show more than a page's first look, on a 1366×768 screen: the work schedule dialog
// shows its whole year, and the attendance-sheet import shows its code mapping without scrolling
// once a workbook is read.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>

#include "forms/ui/form_view.h"
#include "payroll/entry_dialogs.h"
#include "platform/sheet/xlsx_writer.h"
#include "timedata/attendance_sheet_import.h"
#include "timedata/forms_fixture.h"

namespace {

using namespace dax;
using forms::ui::FormView;

class GrownForms : public timedata::testing::FormData {
protected:
    // The view opened as the program opens it, at the size it asks for within the screen.
    static void open_as_the_program(FormView& view) {
        view.adjustSize();
        view.show();
        QApplication::processEvents();
    }
    static bool scrolls(FormView& view) {
        for (QScrollArea* area : view.findChildren<QScrollArea*>())
            if (area->isVisible() && (area->verticalScrollBar()->isVisible() ||
                                      area->horizontalScrollBar()->isVisible()))
                return true;
        return false;
    }
    std::string workbook() {
        const auto path = work_.path() / "jelenlet.xlsx";
        std::vector<platform::sheet::SheetColumn> cols(timedata::k_sheet_columns);
        cols[0].name = "Cégnév:   Próba Kft. Budapest";
        platform::sheet::XlsxWriter w(path, cols);
        const auto row = [](int at, platform::sheet::Cell c) {
            platform::sheet::Row r(timedata::k_sheet_columns);
            r[static_cast<std::size_t>(at)] = std::move(c);
            return r;
        };
        w.row(row(0, std::string("Év: 2017")));
        w.row(row(0, std::string("Hónap: 03")));
        w.row(row(7, std::string("Ko")));
        w.commit();
        return path.string();
    }
};

TEST_F(GrownForms, TheScheduleDialogShowsTheWholeYear) {
    payroll::WorkScheduleDialog model(*db_, "ALAP", "", "", 2017, Date(2017, 3, 15));
    FormView view(model, ui_);
    open_as_the_program(view);
    auto* grid = view.findChild<QTableView*>("naptar");
    ASSERT_NE(grid, nullptr);
    EXPECT_LE(view.width(), 1366);
    EXPECT_LE(view.height(), 768);
    if (const char* dir = std::getenv("DAX_GRAB_DIR"))
        forms::ui::grab_to_png(view, std::string(dir) + "/rog3_grown.png");
    // All twelve months in view, and most of the days (the rest scroll sideways in the grid).
    EXPECT_FALSE(grid->verticalScrollBar()->isVisible());
    EXPECT_LE(grid->rowViewportPosition(11) + grid->rowHeight(11), grid->viewport()->height());
    EXPECT_GE(grid->columnAt(grid->viewport()->width() - 1), 4 + 25);
    EXPECT_FALSE(scrolls(view));
}

TEST_F(GrownForms, TheSheetImportShowsItsCodeMappingWithoutScrolling) {
    timedata::AttendanceSheetImportForm model(app_);
    ASSERT_TRUE(model.open(ui_));
    FormView view(model, ui_);
    open_as_the_program(view);
    ui_.answer_file(workbook());
    auto* read = view.findChild<QPushButton*>("olvas");
    ASSERT_NE(read, nullptr);
    read->click();
    QApplication::processEvents();
    ASSERT_TRUE(model.mapping_visible());
    if (const char* dir = std::getenv("DAX_GRAB_DIR"))
        forms::ui::grab_to_png(view, std::string(dir) + "/dorsum_grown.png");
    EXPECT_LE(view.height(), 768);
    EXPECT_FALSE(scrolls(view));
}

// A page whose grids show only after a press, and then need more than the page first took.
class LaterGrids : public forms::FormModel {
public:
    forms::Form layout() const override {
        forms::Page p;
        p.add(forms::TextBox("nev", "Név", 20)).add(forms::Button::own("mutat", "Mutat"));
        for (const char* g : {"egy", "ketto", "harom"})
            p.add(forms::Grid{g, {{"kod", "Kód", 4}}});
        return forms::Form("later", "Később").page(std::move(p)).as_dialog();
    }
    forms::Value value(const std::string&) const override { return std::string(); }
    bool edit(const std::string&, const forms::Value&, platform::prompt::Ui&) override {
        return true;
    }
    forms::BoxState state(const std::string& box) const override {
        forms::BoxState s;
        if (box != "nev" && box != "mutat") s.visible = shown_;
        return s;
    }
    int grid_rows(const std::string&) const override { return 20; }
    void press(const std::string& button, platform::prompt::Ui& ui) override {
        if (button == "mutat") shown_ = true;
        FormModel::press(button, ui);
    }

private:
    bool shown_ = false;
};

TEST_F(GrownForms, AWindowGrowsWithinTheScreenForWhatAppears) {
    LaterGrids model;
    FormView view(model, ui_);
    open_as_the_program(view);
    const QSize first = view.size();
    EXPECT_FALSE(scrolls(view));
    view.findChild<QPushButton*>("mutat")->click();
    QApplication::processEvents();
    EXPECT_GT(view.height(), first.height());
    EXPECT_LE(view.frameGeometry().bottom(), 767);
    EXPECT_FALSE(scrolls(view));
    // Each grid at the height it asks for, not squeezed into the page's first size.
    for (const char* g : {"egy", "ketto", "harom"}) {
        auto* grid = view.findChild<QTableView*>(g);
        EXPECT_GE(grid->height(), grid->sizeHint().height()) << g;
    }
}

} // namespace
