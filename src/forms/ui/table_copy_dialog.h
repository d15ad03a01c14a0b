#pragma once
// The widgets of the copy dialog; the behaviour is the model's (common/exbe.h).
#include <QDialog>

#include "forms/table_copy.h"
#include "platform/prompt/ui/qt_ui.h"

class QLineEdit;
class QPushButton;
class QToolButton;

namespace dax::forms::ui {

class TableCopyDialog : public QDialog {
    Q_OBJECT
public:
    explicit TableCopyDialog(TableCopy& model, QWidget* parent = nullptr);

    QToolButton* folder_button() const { return folder_; }
    QLineEdit* file_box() const { return file_; }
    QPushButton* ok_button() const { return ok_; }
    QPushButton* exit_button() const { return exit_; }

public slots:
    // "Kilép", Esc and the window's close box: the dialog closes, nothing else happens.
    void reject() override;

private:
    void after_event();

    TableCopy& model_;
    platform::prompt::QtUi ui_;
    QToolButton* folder_ = nullptr;
    QLineEdit* file_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* exit_ = nullptr;
};

// `exbe`: the modal copy dialog over `parent` for the work table and kind of the request.
void exbe(platform::store::Database& env, TableCopyRequest request, QWidget* parent);

} // namespace dax::forms::ui
