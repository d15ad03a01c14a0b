// The step display's list in the generic view: its rows, its one button and the window box that
// does not close it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include "engine/step_display.h"
#include "forms/ui/form_view.h"
#include "platform/prompt/scripted_ui.h"

namespace {

using namespace dax;

TEST(StepDisplayView, RowsAndOnlyOkCloses) {
    engine::Dsp model({{"Bruttó bér", Decimal(230000)}, {"Járulékalap", Decimal(229999)}},
                      "TB. LÉPÉSENKÉNT");
    platform::prompt::ScriptedUi ui;
    forms::ui::FormView view(model, ui);
    EXPECT_EQ(view.windowTitle().toStdString(), "TB. LÉPÉSENKÉNT");
    auto* value = qobject_cast<QLineEdit*>(view.widget("value2"));
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->text().toStdString(), "    229 999.00");
    EXPECT_EQ(view.widget("value3"), nullptr);
    view.show();
    view.reject();
    EXPECT_TRUE(view.isVisible());
    qobject_cast<QPushButton*>(view.widget("ok"))->click();
    EXPECT_TRUE(model.close_requested());
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    EXPECT_FALSE(view.isVisible());
}

} // namespace
