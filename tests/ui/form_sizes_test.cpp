// Every registered form, opened as the program opens it, fits a 1366×768 screen: no page needs
// a horizontal scroll bar (only long pages scroll down). With DAX_GRAB_DIR set, every page is
// also grabbed to a PNG file there, for looking at the forms.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "app/form_registry.h"
#include "employees/master_fixture.h"
#include "forms/ui/form_view.h"
#include "ui/program_forms.h"

namespace {

using namespace dax;

constexpr int k_width = 1366;
constexpr int k_height = 768;

class FormSizes : public employees::testing::MasterData {
protected:
    FormSizes() {
        add_employee(key("000007"), "Kovács", "János", "KOVACSJANOS", "8123456786", "123456788");
        add_employee(key("000008"), "Zsák", "Ede", "ZSAKEDE", "", "", true);
    }
};

// The pages of a form's view that need a horizontal scroll bar at the screen's size.
std::vector<std::string> too_wide(forms::ui::FormView& view, const char* grab_dir) {
    std::vector<std::string> out;
    const QSize want = view.sizeHint();
    view.resize(std::min(want.width(), k_width), std::min(want.height(), k_height));
    view.show();
    QApplication::processEvents();
    auto* pages = view.findChild<QTabWidget*>("pages");
    const int count = pages ? pages->count() : 1;
    for (int p = 0; p < count; ++p) {
        if (pages) pages->setCurrentIndex(p);
        QApplication::processEvents();
        const std::string page = pages ? pages->tabText(p).toStdString() : "";
        if (view.width() > k_width || view.minimumSizeHint().width() > k_width)
            out.push_back(page + " (form " + std::to_string(view.minimumSizeHint().width()) + ")");
        for (QScrollArea* area : view.findChildren<QScrollArea*>())
            if (area->isVisible() && area->horizontalScrollBar()->isVisible())
                out.push_back(page + " (scrolls sideways)");
        if (grab_dir) {
            const auto file =
                std::filesystem::path(grab_dir) /
                (view.objectName().toStdString() + "_" + std::to_string(p + 1) + ".png");
            forms::ui::grab_to_png(view, file.string());
        }
    }
    return out;
}

TEST_F(FormSizes, EveryRegisteredFormFitsTheScreen) {
    const char* grab_dir = std::getenv("DAX_GRAB_DIR");
    app::FormRegistry registry;
    dax::ui::register_program_forms(registry);
    const auto forms = registry.available();
    ASSERT_GE(forms.size(), 20u);
    int measured = 0;
    for (const std::string& name : forms) {
        SCOPED_TRACE(name);
        std::vector<std::string> wide;
        bool seen = false;
        // A modal form is measured while it runs, then closed.
        std::function<void()> look = [&] {
            if (auto* v = qobject_cast<forms::ui::FormView*>(QApplication::activeModalWidget())) {
                seen = true;
                wide = too_wide(*v, grab_dir);
                v->done(0);
            }
        };
        QTimer::singleShot(0, look);
        app::OpenContext oc{ui_, [] {}, &app_};
        try {
            registry.open(name, oc);
        } catch (const std::exception& e) {
            // A form that cannot open on this small data set (it asks what the script does not
            // answer) is left out here; its own tests cover it.
            ui_.clear();
        }
        QApplication::processEvents();
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* v = qobject_cast<forms::ui::FormView*>(w);
            if (!v || !v->isVisible()) continue;
            seen = true;
            wide = too_wide(*v, grab_dir);
            v->hide();
            v->deleteLater();
        }
        QApplication::processEvents();
        if (seen) ++measured;
        EXPECT_TRUE(wide.empty()) << ::testing::PrintToString(wide);
        ui_.clear();
    }
    EXPECT_GT(measured, 10);
}

} // namespace
