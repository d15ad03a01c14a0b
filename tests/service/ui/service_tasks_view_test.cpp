// The special-tasks form in the generic view: the code box hides what is typed, and a task
// button shows once its code has been typed.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

#include "forms/ui/form_view.h"
#include "service/service_tasks_fixture.h"

namespace dax::service {
namespace {

using forms::ui::FormView;

class ServiceTasksView : public ServiceTasksData {};

TEST_F(ServiceTasksView, TheCodeBoxHidesTheCodeAndUncoversItsTask) {
    ServiceTasksForm model(app_, delivered());
    ASSERT_TRUE(model.open(ui_));
    FormView view(model, ui_);
    auto* code = qobject_cast<QLineEdit*>(view.widget("kod"));
    ASSERT_NE(code, nullptr);
    EXPECT_EQ(code->echoMode(), QLineEdit::Password);
    EXPECT_FALSE(view.widget("b_paveru")->isVisibleTo(&view));
    EXPECT_FALSE(view.widget("mksor")->isVisibleTo(&view));
    EXPECT_EQ(static_cast<QPushButton*>(view.widget("c_info"))->text().remove('&').toStdString(),
              "Egyszerűsített törlés");
    model.edit("kod", forms::Value(std::string("pavéru")), ui_);
    view.refresh();
    EXPECT_TRUE(view.widget("b_paveru")->isVisibleTo(&view));
    EXPECT_FALSE(view.widget("b_apeh")->isVisibleTo(&view));
}

} // namespace
} // namespace dax::service
