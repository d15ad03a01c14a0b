/*
 * Puts the copy model into a modal Qt window: the widgets collect the input and the model decides
 * what follows. The folder and Ok buttons call the model and then after_event(), which reads back
 * whether it has closed and where the focus belongs. Leaving by the exit button, Escape or the
 * close box runs through reject(), which tells the model first.
 */
#include "forms/ui/table_copy_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace dax::forms::ui {

using platform::prompt::qstr;
using platform::prompt::sstr;

TableCopyDialog::TableCopyDialog(TableCopy& model, QWidget* parent)
    : QDialog(parent), model_(model), ui_(this) {
    setWindowTitle(qstr(model_.caption()));
    setModal(true);

    folder_ = new QToolButton(this);
    folder_->setObjectName("konyv");
    folder_->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    folder_->setIconSize(QSize(32, 32));

    auto* label = new QLabel(qstr("Fájlnév"), this);
    file_ = new QLineEdit(this);
    file_->setObjectName(TableCopy::k_file_box);
    file_->setMinimumWidth(260);
    label->setBuddy(file_);

    ok_ = new QPushButton(qstr("&Ok"), this);
    ok_->setObjectName("c_ok");
    ok_->setDefault(true);
    exit_ = new QPushButton(qstr("Kilé&p"), this);
    exit_->setObjectName("c_exit");
    // Without auto-default, Enter goes to Ok even while this button has the focus.
    exit_->setAutoDefault(false);

    auto* name_row = new QHBoxLayout;
    name_row->addWidget(folder_);
    name_row->addWidget(label);
    name_row->addWidget(file_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok_);
    buttons->addWidget(exit_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(name_row);
    layout->addLayout(buttons);

    connect(folder_, &QToolButton::clicked, this, [this] {
        model_.choose_folder(ui_);
        after_event();
    });
    connect(ok_, &QPushButton::clicked, this, [this] {
        // The typed name reaches the model only here, so it must go in before ok() runs.
        model_.set_file_name(sstr(file_->text()));
        model_.ok(ui_);
        after_event();
    });
    connect(exit_, &QPushButton::clicked, this, &TableCopyDialog::reject);
    folder_->setFocus();
}

void TableCopyDialog::reject() {
    model_.exit();
    QDialog::reject();
}

void TableCopyDialog::after_event() {
    if (model_.closed()) {
        // The base class is called directly, because this class's reject() would call exit() on a
        // model that has already closed.
        QDialog::reject();
        return;
    }
    if (model_.focus() == TableCopy::k_file_box) file_->setFocus();
}

void exbe(platform::store::Database& env, TableCopyRequest request, QWidget* parent) {
    TableCopy model(env, std::move(request));
    // The dialog keeps a reference to the model, so the model is declared first and destroyed
    // last.
    TableCopyDialog dialog(model, parent);
    dialog.exec();
}

} // namespace dax::forms::ui
