#include "employees/ui/photo_view.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "employees/ui/dependants_view.h"

namespace dax::employees::ui {

namespace {

constexpr const char* k_mime = "application/x-dax-foto";

QString qs(const std::string& s) {
    return QString::fromStdString(s);
}

// The preview: pressed and moved, it is dragged.
class PreviewLabel : public QLabel {
public:
    std::function<void()> on_drag_start, on_drag_end;

protected:
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton) start_ = e->position().toPoint();
        QLabel::mousePressEvent(e);
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        if (!(e->buttons() & Qt::LeftButton) || pixmap().isNull() ||
            (e->position().toPoint() - start_).manhattanLength() <
                QApplication::startDragDistance())
            return;
        auto* drag = new QDrag(this);
        auto* mime = new QMimeData;
        mime->setData(k_mime, QByteArray("1"));
        drag->setMimeData(mime);
        drag->setPixmap(pixmap().scaled(80, 100, Qt::KeepAspectRatio));
        if (on_drag_start) on_drag_start();
        drag->exec(Qt::MoveAction);
        if (on_drag_end) on_drag_end();
    }

private:
    QPoint start_;
};

// The photo place: takes the dropped preview.
class PlaceLabel : public QLabel {
public:
    std::function<void()> on_drop;
    PlaceLabel() { setAcceptDrops(true); }

protected:
    void dragEnterEvent(QDragEnterEvent* e) override {
        if (e->mimeData()->hasFormat(k_mime)) e->acceptProposedAction();
    }
    void dragMoveEvent(QDragMoveEvent* e) override {
        if (e->mimeData()->hasFormat(k_mime)) e->acceptProposedAction();
    }
    void dropEvent(QDropEvent* e) override {
        if (!e->mimeData()->hasFormat(k_mime)) return;
        e->acceptProposedAction();
        if (on_drop) on_drop();
    }
};

} // namespace

PhotoFormView::PhotoFormView(std::unique_ptr<PhotoForm> model, platform::prompt::Ui& ui,
                             QWidget* parent)
    : QDialog(parent), model_(std::move(model)), ui_(ui) {
    setWindowTitle(qs(model_->layout().caption));
    setObjectName("foto");
    auto* top = new QVBoxLayout(this);

    auto* head = new QHBoxLayout;
    head->addWidget(new QLabel("Azonositó"));
    azon_ = new QLabel;
    head->addWidget(azon_);
    dnev_ = new QLabel;
    head->addWidget(dnev_);
    head->addStretch();
    firm_ = new QLabel;
    head->addWidget(firm_);
    top->addLayout(head);

    auto* body = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    auto* folder = new QPushButton("...");
    folder->setObjectName("mappa");
    folder->setToolTip("Fényképek könyvtárának megnyitása");
    connect(folder, &QPushButton::clicked, this,
            [this] { run([this] { model_->open_folder(ui_); }); });
    left->addWidget(folder);
    files_ = new QListWidget;
    files_->setObjectName("fajlok");
    files_->setMinimumWidth(260);
    connect(files_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!refreshing_) run([this, row] { model_->grid_select("fajlok", row, ui_); });
    });
    left->addWidget(files_);
    body->addLayout(left);

    auto* preview = new PreviewLabel;
    preview_ = preview;
    preview_->setFixedSize(200, 250);
    preview_->setAlignment(Qt::AlignCenter);
    preview_->setObjectName("preview");
    body->addWidget(preview_);

    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel("Fénykép helye"));
    auto* place = new PlaceLabel;
    place_ = place;
    place_->setFixedSize(200, 250);
    place_->setAlignment(Qt::AlignCenter);
    place_->setFrameShape(QFrame::Box);
    place_->setObjectName("hely");
    right->addWidget(place_);
    body->addLayout(right);
    top->addLayout(body);

    // While the preview is dragged the place is empty; a drop anywhere else shows it again.
    preview->on_drag_start = [this] { place_->clear(); };
    preview->on_drag_end = [this] { refresh(); };
    place->on_drop = [this] { run([this] { model_->drop(ui_); }); };

    auto* buttons = new QHBoxLayout;
    for (const auto& b : forms::sor_buttons()) {
        auto* p = new QPushButton(qs(b.caption));
        p->setObjectName(qs(b.name));
        const std::string name = b.name;
        connect(p, &QPushButton::clicked, this,
                [this, name] { run([this, name] { model_->press(name, ui_); }); });
        buttons->addWidget(p);
    }
    buttons->addStretch();
    for (const char* name : {"c_torol", "c_exit"}) {
        const auto b = forms::Button::of(name);
        auto* p = new QPushButton(qs(b.caption));
        p->setObjectName(name);
        const std::string n = name;
        connect(p, &QPushButton::clicked, this,
                [this, n] { run([this, n] { model_->press(n, ui_); }); });
        buttons->addWidget(p);
    }
    top->addLayout(buttons);
    refresh();
}

PhotoFormView::~PhotoFormView() = default;

void PhotoFormView::run(const std::function<void()>& step) {
    try {
        step();
    } catch (const std::exception& e) {
        ui_.message("HIBA", e.what());
    }
    refresh();
}

void PhotoFormView::show_picture(QLabel* label, const std::string& path) {
    QPixmap pm;
    if (!path.empty()) pm.load(qs(path));
    if (pm.isNull()) {
        label->clear();
        return;
    }
    label->setPixmap(pm.scaled(label->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void PhotoFormView::refresh() {
    refreshing_ = true;
    azon_->setText(qs(model_->azon()));
    dnev_->setText(qs(model_->dnev()));
    // A leaver's name stands in another colour.
    dnev_->setStyleSheet(model_->leaver() ? "color: teal;" : "");
    const auto cx = model_->context();
    firm_->setText(qs(cx.cazon + "  " + cx.cegnev));
    const auto& files = model_->files();
    if (files_->count() != static_cast<int>(files.size())) {
        files_->clear();
        for (const auto& f : files)
            files_->addItem(qs(f));
    }
    files_->setCurrentRow(model_->chosen());
    if (model_->chosen() >= 0)
        show_picture(preview_, files[static_cast<std::size_t>(model_->chosen())]);
    else
        preview_->clear();
    show_picture(place_, model_->photo());
    refreshing_ = false;
    if (model_->close_requested()) QTimer::singleShot(0, this, [this] { done(QDialog::Accepted); });
}

bool PhotoFormView::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) {
        if (activated_once_) run([this] { model_->activated(ui_); });
        activated_once_ = true;
    }
    return QDialog::event(e);
}

PhotoFormView* open_photo_form(forms::AppContext& app, platform::prompt::Ui& ui,
                               std::function<void()> on_closed) {
    auto model = std::make_unique<PhotoForm>(app);
    model->set_finder(find_employee);
    if (!model->open(ui)) {
        if (on_closed) on_closed();
        return nullptr;
    }
    auto* view = new PhotoFormView(std::move(model), ui);
    view->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(view, &QDialog::finished, view, [on_closed](int) {
        if (on_closed) on_closed();
    });
    view->show();
    return view;
}

} // namespace dax::employees::ui
