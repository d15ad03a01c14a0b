#include "platform/prompt/ui/qt_ui.h"

#include <algorithm>

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QInputDialog>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QSpacerItem>
#include <QStyle>
#include <QTableWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace dax::platform::prompt {

QString qstr(const std::string& s) {
    return QString::fromUtf8(s.data(), static_cast<int>(s.size()));
}
std::string sstr(const QString& s) {
    return s.toUtf8().toStdString();
}

namespace {
QString filter_text(const std::vector<FileFilter>& filters) {
    QStringList parts;
    for (const auto& f : filters)
        parts << qstr(f.caption) + " (" + qstr(f.pattern) + ")";
    return parts.join(";;");
}
// A message box is as wide as the window manager needs for its whole title (the program's
// name follows the title there), with room for the title bar's buttons.
void fit_title(QMessageBox& box) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid) return;
    QFont bold = box.font();
    bold.setBold(true);
    QString shown = box.windowTitle();
    if (!QGuiApplication::applicationDisplayName().isEmpty())
        shown += QString::fromUtf8(" — ") + QGuiApplication::applicationDisplayName();
    const int buttons = box.style()->pixelMetric(QStyle::PM_TitleBarHeight) * 4;
    const int width = QFontMetrics(bold).horizontalAdvance(shown) + buttons;
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

} // namespace

void QtUi::message(const std::string& title, const std::string& text) {
    QMessageBox box(QMessageBox::NoIcon, qstr(title), qstr(text), QMessageBox::Ok, parent_);
    fit_title(box);
    box.exec();
}

namespace {

bool yes_no(QWidget* parent, const std::string& title, const std::string& text,
            QMessageBox::StandardButton default_button) {
    QMessageBox box(QMessageBox::Question, qstr(title), qstr(text),
                    QMessageBox::Yes | QMessageBox::No, parent);
    box.setDefaultButton(default_button);
    box.setEscapeButton(QMessageBox::No);
    box.button(QMessageBox::Yes)->setText("Igen");
    box.button(QMessageBox::No)->setText("Nem");
    fit_title(box);
    return box.exec() == QMessageBox::Yes;
}

} // namespace

bool QtUi::ask(const std::string& title, const std::string& text) {
    return yes_no(parent_, title, text, QMessageBox::No);
}

bool QtUi::ask_yes_default(const std::string& title, const std::string& text) {
    return yes_no(parent_, title, text, QMessageBox::Yes);
}

Answer QtUi::ask_three(const std::string& title, const std::string& text) {
    QMessageBox box(QMessageBox::Critical, qstr(title), qstr(text),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent_);
    box.setDefaultButton(QMessageBox::Cancel);
    box.setEscapeButton(QMessageBox::Cancel);
    box.button(QMessageBox::Yes)->setText("Igen");
    box.button(QMessageBox::No)->setText("Nem");
    box.button(QMessageBox::Cancel)->setText("Mégsem");
    fit_title(box);
    const int r = box.exec();
    return r == QMessageBox::Yes ? Answer::Yes : r == QMessageBox::No ? Answer::No : Answer::Cancel;
}

std::optional<std::string> QtUi::input(const std::string& title, const std::string& prompt,
                                       const std::string& initial, bool password) {
    bool ok = false;
    QString v = QInputDialog::getText(parent_, qstr(title), qstr(prompt),
                                      password ? QLineEdit::Password : QLineEdit::Normal,
                                      qstr(initial), &ok);
    if (!ok) return std::nullopt;
    return sstr(v);
}

std::optional<std::string> QtUi::choose_open_file(const std::string& title,
                                                  const std::vector<FileFilter>& filters,
                                                  const std::string& start_dir) {
    QString f =
        QFileDialog::getOpenFileName(parent_, qstr(title), qstr(start_dir), filter_text(filters));
    if (f.isEmpty()) return std::nullopt;
    return sstr(f);
}

std::optional<std::string> QtUi::choose_save_file(const std::string& title,
                                                  const std::vector<FileFilter>& filters,
                                                  const std::string& start_path) {
    QString f =
        QFileDialog::getSaveFileName(parent_, qstr(title), qstr(start_path), filter_text(filters),
                                     nullptr, QFileDialog::DontConfirmOverwrite);
    if (f.isEmpty()) return std::nullopt;
    return sstr(f);
}

std::optional<std::string> QtUi::choose_folder(const std::string& title,
                                               const std::string& start_dir) {
    QString f = QFileDialog::getExistingDirectory(parent_, qstr(title), qstr(start_dir));
    if (f.isEmpty()) return std::nullopt;
    return sstr(f);
}

void QtUi::open_url(const std::string& url) {
    QDesktopServices::openUrl(QUrl(QString::fromStdString(url)));
}

void QtUi::progress(const std::string& caption, long done, long total) {
    if (total <= 0) {
        delete progress_;
        progress_ = nullptr;
        return;
    }
    if (!progress_) {
        progress_ =
            new QProgressDialog(qstr(caption), QString(), 0, static_cast<int>(total), parent_);
        progress_->setWindowModality(Qt::WindowModal);
        progress_->setMinimumDuration(300);
    }
    progress_->setLabelText(qstr(caption));
    progress_->setMaximum(static_cast<int>(total));
    progress_->setValue(static_cast<int>(done));
    QApplication::processEvents();
}

void QtUi::browse(const std::string& title, BrowseTable& table) {
    QDialog dialog(parent_);
    dialog.setWindowTitle(qstr(title));
    dialog.setModal(true);
    auto* grid = new QTableWidget(static_cast<int>(table.rows.size()),
                                  static_cast<int>(table.columns.size()), &dialog);
    QStringList headings;
    for (const auto& c : table.columns)
        headings << qstr(c.name);
    grid->setHorizontalHeaderLabels(headings);
    const QFontMetrics metrics(grid->font());
    for (int c = 0; c < grid->columnCount(); ++c)
        grid->setColumnWidth(
            c, metrics.horizontalAdvance(QLatin1Char('0')) *
                       std::max(std::min(table.columns[static_cast<std::size_t>(c)].width, 40),
                                static_cast<int>(
                                    table.columns[static_cast<std::size_t>(c)].name.size())) +
                   12);
    for (int r = 0; r < grid->rowCount(); ++r)
        for (int c = 0; c < grid->columnCount(); ++c)
            grid->setItem(
                r, c,
                new QTableWidgetItem(
                    qstr(table.rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)])));
    if (table.read_only) grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    if (table.deletable) {
        // A deleted row is hidden; closing the window reports it deleted.
        QPushButton* del = buttons->addButton(qstr("Töröl"), QDialogButtonBox::ActionRole);
        QObject::connect(del, &QPushButton::clicked, grid, [grid] {
            if (grid->currentRow() >= 0) grid->setRowHidden(grid->currentRow(), true);
        });
    }
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(grid);
    layout->addWidget(buttons);
    dialog.resize(900, 500);
    dialog.exec();
    if (table.deletable) {
        table.deleted.assign(table.rows.size(), false);
        for (int r = 0; r < grid->rowCount(); ++r)
            table.deleted[static_cast<std::size_t>(r)] = grid->isRowHidden(r);
    }
    if (table.read_only) return;
    // An edit still open in a cell counts as typed.
    if (QWidget* editor = grid->focusWidget()) editor->clearFocus();
    grid->setCurrentItem(nullptr);
    for (int r = 0; r < grid->rowCount(); ++r)
        for (int c = 0; c < grid->columnCount(); ++c)
            if (const QTableWidgetItem* item = grid->item(r, c))
                table.rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] =
                    sstr(item->text());
}

} // namespace dax::platform::prompt
