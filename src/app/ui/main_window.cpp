#include "app/ui/main_window.h"

#include <algorithm>

#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include "platform/prompt/ui/qt_ui.h"

namespace dax::app::ui {

using platform::prompt::qstr;

namespace {
QString sv(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<int>(s.size()));
}
} // namespace

MainWindow::MainWindow(forms::AppContext& ctx, const FormRegistry& forms, platform::prompt::Ui& ui,
                       QWidget* parent)
    : QMainWindow(parent), ctx_(ctx), forms_(forms), ui_(ui) {
    setWindowTitle("Dax2017");
    // The main window has no close box: the program ends through "Vége". The window manager is
    // asked for a title bar with only the minimise and maximise boxes.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);

    fokep_ = new QWidget(this);
    fokep_->setObjectName("fokep");
    fokep_->setAutoFillBackground(true);
    setCentralWidget(fokep_);

    lab4_ = new QLabel(fokep_);
    lab4_->setObjectName("lab4");
    QFont f = lab4_->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    lab4_->setFont(f);
    lab4_->setAttribute(Qt::WA_TranslucentBackground);
    lab4_->move(20, 20);

    for (int n = 1; n <= 9; ++n) {
        auto* b = new QPushButton(fokep_);
        b->setObjectName(QString("gomb%1").arg(n));
        auto pos = quick_button_pos(n, ctx_.fo_top, ctx_.fo_left);
        // Never lower than the font needs: capitals with accents are not clipped.
        b->setGeometry(pos.left, pos.top, 320, std::max(20, b->sizeHint().height()));
        b->hide();
        connect(b, &QPushButton::clicked, this, [this, n] { click_quick_button(n); });
        buttons_[static_cast<std::size_t>(n - 1)] = b;
    }
    // The menu bar stays empty until the program defines the menu after the login.
    menuBar()->setNativeMenuBar(false);
}

void MainWindow::define_menu() {
    state_.define();
    lab4_->setText(qstr(ctx_.fo_cegn));
    lab4_->adjustSize();
    menuBar()->clear();
    const Menu& menu = main_menu();
    for (const Pad& pad : menu.pads) {
        QMenu* m = menuBar()->addMenu(sv(pad.caption));
        m->setObjectName(sv(pad.name));
        fill_popup(m, pad.popup);
    }
}

void MainWindow::fill_popup(QMenu* menu, std::string_view popup) {
    for (const Bar* bar : state_.bars(popup)) {
        if (!bar->submenu.empty()) {
            QMenu* sub = menu->addMenu(sv(bar->prompt));
            sub->setObjectName(sv(bar->submenu));
            fill_popup(sub, bar->submenu);
            continue;
        }
        QAction* a = menu->addAction(sv(bar->prompt));
        a->setObjectName(sv(bar->form));
        std::string p(popup);
        int number = bar->number;
        // Queued, so that the menu is not rebuilt while Qt is still inside its own action.
        connect(a, &QAction::triggered, this, [this, p, number] {
            QTimer::singleShot(0, this, [this, p, number] { choose(p, number); });
        });
    }
}

void MainWindow::choose(std::string_view popup, int bar) {
    auto form = state_.choose(popup, bar, ctx_.fo_frm);
    if (!form) return;
    show_quick_buttons();
    if (state_.emptied()) {
        // The pads stay with empty pop-ups while the form runs.
        for (QMenu* m : menuBar()->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly))
            m->clear();
    }
    open_form(*form);
}

void MainWindow::click_quick_button(int n) {
    if (auto form = quick_button_form(ctx_.fo_frm, n)) open_form(*form);
}

void MainWindow::show_quick_buttons() {
    for (int n = 1; n <= 9; ++n) {
        const QuickButton& qb = ctx_.fo_frm.button(n);
        QPushButton* b = quick_button(n);
        b->setText(qstr(qb.caption));
        b->setVisible(qb.visible);
    }
}

void MainWindow::open_form(const std::string& form) {
    OpenContext oc{ui_, [this] { QTimer::singleShot(0, this, [this] { define_menu(); }); }, &ctx_};
    try {
        forms_.open(form, oc);
    } catch (...) {
        // A form that fails to open must not leave the menu emptied: "Kilépés" stays reachable.
        define_menu();
        throw;
    }
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // A window manager that draws a close box anyway: it asks as "Vége" > "Kilépés" does.
    event->ignore();
    QTimer::singleShot(0, this, [this] { choose("vv_p", 1); });
}

} // namespace dax::app::ui
