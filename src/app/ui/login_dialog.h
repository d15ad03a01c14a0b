#pragma once
// The login dialog's widgets: the user list "Név" and the password box "Jelszó". There is no OK
// button: the password is checked when the focus leaves its box (Tab, Enter or a click).
#include <QDialog>

#include "app/login.h"
#include "platform/prompt/ui.h"

class QComboBox;
class QLineEdit;

namespace dax::app::ui {

class LoginDialog : public QDialog {
    Q_OBJECT
public:
    // The model must have been opened.
    LoginDialog(Login& model, platform::prompt::Ui& ui, QWidget* parent = nullptr);

    QComboBox* names() const { return names_; }
    QLineEdit* password() const { return password_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void check();
    void focus_later(QWidget* w);

    Login& model_;
    platform::prompt::Ui& ui_;
    QComboBox* names_ = nullptr;
    QLineEdit* password_ = nullptr;
    bool checking_ = false;
};

// Runs the dialog modally; the model tells the result.
void run_login_dialog(Login& model, platform::prompt::Ui& ui, QWidget* parent = nullptr);

} // namespace dax::app::ui
