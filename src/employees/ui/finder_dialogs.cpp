#include "employees/ui/finder_dialogs.h"

#include "forms/ui/form_view.h"

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

namespace dax::employees::ui {

namespace {

// While the postcode finder is open it takes every key and stands over the other windows as a
// modal dialog does. It is not one, because a window blocked by a modal dialog drops its keys:
// the digits a clerk types after the first, before the window manager has given the finder the
// focus, would be lost. Keys meant for another window go on into the search box; Escape closes
// the finder wherever it is typed; clicks elsewhere do nothing.
class FinderKeys : public QObject {
public:
    FinderKeys(QDialog& finder, QLineEdit* search) : finder_(finder), search_(search) {
        qApp->installEventFilter(this);
    }
    ~FinderKeys() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w) return false;
        const bool inside = w->window() == &finder_;
        switch (event->type()) {
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Escape) {
                finder_.reject();
                return true;
            }
            if (inside) return false;
            if (search_) {
                QKeyEvent copy(QEvent::KeyPress, key->key(), key->modifiers(), key->text(),
                               key->isAutoRepeat(), static_cast<ushort>(key->count()));
                QCoreApplication::sendEvent(search_, &copy);
            }
            return true;
        }
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
            return !inside;
        default:
            return false;
        }
    }

private:
    QDialog& finder_;
    QLineEdit* search_;
};

} // namespace

void run_employee_finder(EmployeeFinder& kerd, platform::prompt::Ui& ui) {
    forms::ui::FormView view(kerd, ui);
    view.exec();
}

void install_postcode_finder(const forms::AppContext& app, platform::prompt::Ui& ui) {
    forms::ui::set_postcode_finder([&app, &ui](const std::string& typed, QWidget* parent) {
        // The finder opens the postcode table itself.
        auto env = app.open_env();
        PostcodeFinder kerir(env->cursor("oepir"));
        kerir.type(typed);
        forms::ui::FormView view(kerir, ui, parent);
        view.setWindowModality(Qt::NonModal);
        // The search box has the focus with the first keystroke in it; the next ones go on
        // after it, not over it.
        auto* search = qobject_cast<QLineEdit*>(view.widget("keres"));
        auto to_end = [search] {
            search->deselect();
            search->end(false);
        };
        if (search) {
            search->setFocus(Qt::OtherFocusReason);
            to_end();
        }
        FinderKeys keys(view, search);
        // The list goes to the row found at every keystroke, typed there or passed on to it.
        if (search)
            QObject::connect(search, &QLineEdit::textEdited, &view,
                             [&kerir, &view](const QString& t) {
                                 kerir.type(t.toStdString());
                                 view.refresh();
                             });
        QEventLoop loop;
        QObject::connect(&view, &QDialog::finished, &loop, &QEventLoop::quit);
        view.show();
        view.raise();
        view.activateWindow();
        if (search) QTimer::singleShot(0, search, to_end);
        loop.exec();
        forms::ui::PostcodeAnswer answer;
        if (kerir.result())
            answer.chosen = std::pair{kerir.result()->kod, kerir.result()->varos};
        else
            answer.typed = search ? search->text().toStdString() : typed;
        return answer;
    });
}

} // namespace dax::employees::ui
