#include "app/ui/login_dialog.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include "platform/prompt/ui/qt_ui.h"

namespace dax::app::ui {

using platform::prompt::qstr;
using platform::prompt::sstr;

LoginDialog::LoginDialog(Login& model, platform::prompt::Ui& ui, QWidget* parent)
    : QDialog(parent), model_(model), ui_(ui) {
    setObjectName("login");
    setWindowTitle(qstr(Login::k_caption));
    setModal(true);

    names_ = new QComboBox(this);
    names_->setObjectName("nev");
    for (const std::string& n : model_.names())
        names_->addItem(qstr(n));
    names_->setCurrentIndex(model_.current());

    password_ = new QLineEdit(this);
    password_->setObjectName("jelszo");
    password_->setEchoMode(QLineEdit::Password);
    password_->setMaxLength(k_password_max);
    password_->installEventFilter(this);

    auto* form = new QFormLayout(this);
    form->addRow(new QLabel("Név", this), names_);
    form->addRow(new QLabel("Jelszó", this), password_);

    connect(names_, &QComboBox::activated, this, [this](int i) {
        model_.choose(i);
        names_->setCurrentIndex(model_.current());
        focus_later(password_);
    });
    password_->setFocus();
}

void LoginDialog::focus_later(QWidget* w) {
    // Not while Qt is still moving the focus of the event being handled.
    QTimer::singleShot(0, w, [w] { w->setFocus(Qt::OtherFocusReason); });
}

void LoginDialog::check() {
    if (checking_ || model_.finished()) return;
    checking_ = true;
    // The box lets go of the password as soon as the model has it; the model wipes its copy.
    QString text = password_->text();
    password_->clear();
    std::string typed = sstr(text);
    text.fill(QChar(u'\0'));
    text.clear();
    const Login::Outcome outcome = model_.leave_password(typed, ui_);
    wipe_password(typed);
    checking_ = false;
    switch (outcome) {
    case Login::Outcome::Blank:
        focus_later(names_);
        break;
    case Login::Outcome::Wrong:
        password_->clear();
        focus_later(password_);
        break;
    case Login::Outcome::Finished:
        done(model_.logged_in() ? QDialog::Accepted : QDialog::Rejected);
        break;
    }
}

bool LoginDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == password_) {
        switch (event->type()) {
        case QEvent::FocusIn:
            password_->clear();
            break;
        case QEvent::FocusOut: {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            // A message box or another window takes the focus for a moment: no leaving.
            if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) check();
            break;
        }
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                check();
                return true;
            }
            break;
        }
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void run_login_dialog(Login& model, platform::prompt::Ui& ui, QWidget* parent) {
    LoginDialog dialog(model, ui, parent);
    dialog.exec();
}

} // namespace dax::app::ui
