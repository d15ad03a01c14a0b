#include "forms/ui/form_view.h"

#include "forms/error_report.h"
#include "forms/hand_over.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <utility>

#include <QAbstractScrollArea>
#include <QAbstractTableModel>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPalette>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QScrollArea>
#include <QSpinBox>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QValidator>

#include "core/number_text.h"
#include "core/text.h"
#include "forms/ui/date_picker_dialog.h"

namespace dax::forms::ui {

namespace {

QString qs(const std::string& s) {
    return QString::fromUtf8(s.data(), static_cast<int>(s.size()));
}
std::string ss(const QString& s) {
    return s.toUtf8().toStdString();
}

// Box masks: "!" upper case, "9" a digit, anything else any character; a mask of one "!"
// turns the whole text to upper case.
class MaskValidator : public QValidator {
public:
    MaskValidator(QString mask, QObject* parent) : QValidator(parent), mask_(std::move(mask)) {}
    State validate(QString& input, int&) const override {
        const bool all_upper = mask_ == "!";
        for (int i = 0; i < input.size(); ++i) {
            const QChar rule = all_upper ? QChar('!') : i < mask_.size() ? mask_[i] : QChar('X');
            if (rule == '!')
                input[i] = input[i].toUpper();
            else if (rule == '9' && !input[i].isDigit() && input[i] != ' ')
                return Invalid;
        }
        return Acceptable;
    }

private:
    QString mask_;
};

// `forints`: an amount of forints, which shows no decimals when it is whole.
QString value_text(const Value& v, BoxKind kind, int decimals, bool forints = false) {
    if (const auto* s = std::get_if<std::string>(&v))
        return qs(kind == BoxKind::Memo ? *s : text::trim_right(*s));
    if (const auto* d = std::get_if<Decimal>(&v)) {
        // Only a number box or column groups: a code or a year in a text column stays as it is.
        if (kind != BoxKind::Number) return qs(d->str(decimals));
        return qs(forints ? core::amount_text(*d, decimals) : core::number_text(*d, decimals));
    }
    if (const auto* d = std::get_if<Date>(&v)) return qs(d->str());
    return QString();
}

bool value_true(const Value& v) {
    if (const auto* b = std::get_if<bool>(&v)) return *b;
    return false;
}

// The value of a typed text for a box or a column of that kind; nullopt when it is no value.
std::optional<Value> parse_value(const QString& t, BoxKind kind) {
    switch (kind) {
    case BoxKind::Number: {
        const auto d = core::parse_number_text(ss(t));
        if (!d) return std::nullopt;
        return Value(*d);
    }
    case BoxKind::Date: {
        auto d = Date::parse(ss(t));
        if (!d) return std::nullopt;
        return Value(*d);
    }
    default:
        return Value(ss(t));
    }
}

// Characters of a check box's caption beyond which it starts at the left edge of the page.
constexpr std::size_t k_long_check_caption = 40;
// Characters of a box's caption beyond which it wraps onto a second line.
constexpr std::size_t k_long_caption = 40;

int char_width(const QWidget* w) {
    return w->fontMetrics().horizontalAdvance('0');
}

// Where a button has no caption and its picture file is missing.
QString fallback_text(const Button& b) {
    if (b.name == "a_top") return QString::fromUtf8("|◀");
    if (b.name == "a_min" || b.name == "prev") return QString::fromUtf8("◀");
    if (b.name == "a_plus" || b.name == "next" || b.name == "b_start")
        return QString::fromUtf8("▶");
    if (b.name == "a_bott") return QString::fromUtf8("▶|");
    if (!b.tooltip.empty()) return qs(b.tooltip);
    return qs(b.name);
}

// Numbers typed with or without the blanks that group the thousands, with a decimal comma or
// point: at most `whole` digits before it and `decimals` after it.
class NumberValidator : public QValidator {
public:
    NumberValidator(int whole, int decimals, QObject* parent)
        : QValidator(parent), whole_(whole), decimals_(decimals) {}
    State validate(QString& input, int&) const override {
        QString plain = input;
        plain.remove(' ').remove(QChar(0x00A0));
        QString re = QString("-?\\d{0,%1}").arg(whole_);
        if (decimals_ > 0) re += QString("([.,]\\d{0,%1})?").arg(decimals_);
        return QRegularExpression("^" + re + "$").match(plain).hasMatch() ? Acceptable : Invalid;
    }

private:
    int whole_, decimals_;
};

// A line box for numbers of `width` characters with `decimals` places.
void set_number_input(QLineEdit* e, int width, int decimals) {
    e->setAlignment(Qt::AlignRight);
    const int whole = std::max(1, width - (decimals > 0 ? decimals + 1 : 0));
    e->setValidator(new NumberValidator(whole, decimals, e));
    // Room for the minus and the blanks between the groups of three.
    const int groups = (whole - 1) / 3;
    e->setMaxLength(width + 1 + groups);
    e->setFixedWidth(char_width(e) * (width + 2 + groups));
}

QColor colour_of(const std::string& c) {
    return c.empty() ? QColor() : QColor(qs(c));
}

// Every box that cannot be changed looks the same: the window's colour behind text in the
// normal text colour, whatever kind of box it is.
void show_read_only(QWidget* w, bool read_only) {
    QPalette p = QApplication::palette(w);
    if (read_only) {
        const QColor text = p.color(QPalette::Active, QPalette::Text);
        const QColor back = p.color(QPalette::Active, QPalette::Window);
        for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            p.setColor(group, QPalette::Base, back);
            p.setColor(group, QPalette::Button, back);
            p.setColor(group, QPalette::Text, text);
            p.setColor(group, QPalette::ButtonText, text);
            p.setColor(group, QPalette::WindowText, text);
        }
    }
    w->setPalette(p);
}

// A box's text in the model's colour (empty: the palette's own).
void show_text_colour(QWidget* w, const std::string& colour) {
    if (colour.empty()) return;
    QPalette p = w->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        for (auto role : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText})
            p.setColor(group, role, colour_of(colour));
    w->setPalette(p);
}

// Whether the focus is still in a box just left with Enter. A box that the model hid or
// disabled meanwhile has handed the focus to the next one already, and a model that sent the
// focus somewhere has put it there: the focus moves on from the box only when neither happened.
bool still_focused(const QWidget* box) {
    if (!box->isVisible() || !box->isEnabled()) return false;
    const QWidget* f = QApplication::focusWidget();
    return !f || f == box || box->isAncestorOf(f);
}

// The name grid_key() receives for a key: the character typed, or the key's name; empty for
// the keys that move about the grid or only modify others.
std::string key_name(const QKeyEvent& k) {
    const int key = k.key();
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return "F" + std::to_string(key - Qt::Key_F1 + 1);
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return "Enter";
    case Qt::Key_Delete:
        return "Delete";
    case Qt::Key_Insert:
        return "Insert";
    default:
        break;
    }
    if (k.modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return {};
    const QString t = k.text();
    if (t.isEmpty() || !t.at(0).isPrint()) return {};
    return ss(t);
}

// The class library's pictures as icons of the Qt style or of the desktop's icon theme.
QIcon standard_icon(const std::string& picture, const QStyle* style) {
    struct Pic {
        const char* file;
        const char* theme;
        QStyle::StandardPixmap standard;
    };
    static const Pic pics[] = {
        {"kilep.bmp", "application-exit", QStyle::SP_DialogCloseButton},
        {"inform.bmp", "dialog-information", QStyle::SP_MessageBoxInformation},
        {"info1.bmp", "dialog-information", QStyle::SP_MessageBoxInformation},
        {"megsem.bmp", "dialog-cancel", QStyle::SP_DialogCancelButton},
        {"rendben.bmp", "dialog-ok", QStyle::SP_DialogOkButton},
        {"happy1.bmp", "dialog-ok", QStyle::SP_DialogYesButton},
        {"sad1.bmp", "dialog-cancel", QStyle::SP_DialogNoButton},
        {"nem.bmp", "dialog-cancel", QStyle::SP_DialogNoButton},
        {"keres.bmp", "edit-find", QStyle::SP_FileDialogContentsView},
        {"find.bmp", "edit-find", QStyle::SP_FileDialogContentsView},
        {"torol.bmp", "edit-delete", QStyle::SP_TrashIcon},
        {"torol1.bmp", "edit-delete", QStyle::SP_TrashIcon},
        {"belep.bmp", "document-new", QStyle::SP_FileIcon},
        {"belep1.bmp", "document-new", QStyle::SP_FileIcon},
        {"modos.bmp", "document-edit", QStyle::SP_FileDialogDetailedView},
        {"modosit.bmp", "document-edit", QStyle::SP_FileDialogDetailedView},
        {"print.bmp", "document-print", QStyle::SP_ComputerIcon},
        {"preview.bmp", "document-print-preview", QStyle::SP_DesktopIcon},
        {"save.bmp", "document-save", QStyle::SP_DialogSaveButton},
        {"ex.bmp", "x-office-spreadsheet", QStyle::SP_FileDialogListView},
        {"import.bmp", "document-export", QStyle::SP_DialogSaveButton},
        {"uptop.bmp", "go-first", QStyle::SP_MediaSkipBackward},
        {"elso.bmp", "go-first", QStyle::SP_MediaSkipBackward},
        {"left.bmp", "go-previous", QStyle::SP_ArrowLeft},
        {"elozo.bmp", "go-previous", QStyle::SP_ArrowLeft},
        {"previous.bmp", "go-previous", QStyle::SP_ArrowLeft},
        {"right.bmp", "go-next", QStyle::SP_ArrowRight},
        {"kovetk.bmp", "go-next", QStyle::SP_ArrowRight},
        {"next.bmp", "go-next", QStyle::SP_ArrowRight},
        {"dnbottom.bmp", "go-last", QStyle::SP_MediaSkipForward},
        {"utolso.bmp", "go-last", QStyle::SP_MediaSkipForward},
        {"iclose.bmp", "window-close", QStyle::SP_TitleBarCloseButton},
        {"hlp.bmp", "help-contents", QStyle::SP_DialogHelpButton},
        {"lampa.bmp", "media-playback-start", QStyle::SP_MediaPlay},
        {"key.bmp", "system-lock-screen", QStyle::SP_DialogApplyButton},
        {"felho.bmp", "folder-cloud", QStyle::SP_DriveNetIcon},
        {"osszes.bmp", "view-list-details", QStyle::SP_FileDialogListView},
        {"sum.bmp", "view-list-details", QStyle::SP_FileDialogListView},
        {"viszont1.bmp", "application-exit", QStyle::SP_DialogCloseButton},
        {"viszont2.bmp", "system-shutdown", QStyle::SP_BrowserStop},
        {"konyv.bmp", "accessories-dictionary", QStyle::SP_FileDialogInfoView},
        {"eszkoz.bmp", "applications-system", QStyle::SP_ComputerIcon},
    };
    for (const auto& p : pics)
        if (picture == p.file) {
            const QIcon themed = QIcon::fromTheme(p.theme);
            return themed.isNull() ? style->standardIcon(p.standard) : themed;
        }
    return {};
}

bool is_picture_file(const QString& path) {
    const QString ext = QFileInfo(path).suffix().toLower();
    return ext == "bmp" || ext == "jpg" || ext == "jpeg" || ext == "png" || ext == "gif";
}

} // namespace

// A picture place: shows a picture file scaled to its size and takes a picture file dropped
// onto it.
class PictureBox : public QLabel {
public:
    PictureBox(std::function<void(const QString&)> dropped, QWidget* parent)
        : QLabel(parent), dropped_(std::move(dropped)) {
        setAcceptDrops(true);
        setAlignment(Qt::AlignCenter);
        setFrameShape(QFrame::StyledPanel);
    }
    void show_file(const QString& path) {
        if (path == shown_) return;
        shown_ = path;
        const QPixmap pic(path);
        if (pic.isNull()) {
            setPixmap(QPixmap());
            setText(QString());
        } else {
            setPixmap(pic.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
        }
    }
    const QString& shown() const { return shown_; }

protected:
    void dragEnterEvent(QDragEnterEvent* e) override {
        if (dropped_path(e->mimeData()).isEmpty()) return;
        e->acceptProposedAction();
    }
    void dropEvent(QDropEvent* e) override {
        const QString path = dropped_path(e->mimeData());
        if (path.isEmpty()) return;
        e->acceptProposedAction();
        dropped_(path);
    }
    void resizeEvent(QResizeEvent* e) override {
        QLabel::resizeEvent(e);
        const QString path = shown_;
        shown_.clear();
        show_file(path);
    }

private:
    static QString dropped_path(const QMimeData* m) {
        if (!m || !m->hasUrls() || m->urls().size() != 1) return {};
        const QString path = m->urls().front().toLocalFile();
        return is_picture_file(path) ? path : QString();
    }
    std::function<void(const QString&)> dropped_;
    QString shown_;
};

// The rows of one grid as the model gives them.
class GridAdapter : public QAbstractTableModel {
public:
    GridAdapter(FormView& view, Grid grid)
        : QAbstractTableModel(&view), view_(view), grid_(std::move(grid)) {}

    void reload() {
        beginResetModel();
        endResetModel();
    }
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : view_.model().grid_rows(grid_.name);
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(grid_.columns.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        const auto& col = grid_.columns.at(static_cast<std::size_t>(index.column()));
        const Value v = view_.model().grid_value(grid_.name, index.row(), col.name);
        if (col.kind == BoxKind::Check) {
            if (role == Qt::CheckStateRole) return value_true(v) ? Qt::Checked : Qt::Unchecked;
            if (role == Qt::DisplayRole || role == Qt::EditRole) return {};
        }
        if (role == Qt::ForegroundRole || role == Qt::BackgroundRole || role == Qt::FontRole) {
            const CellStyle st = view_.model().grid_style(grid_.name, index.row(), col.name);
            if (role == Qt::ForegroundRole && !st.foreground.empty())
                return QBrush(colour_of(st.foreground));
            if (role == Qt::BackgroundRole && !st.background.empty())
                return QBrush(colour_of(st.background));
            if (role == Qt::FontRole && (st.bold || st.struck)) {
                QFont f = view_.font();
                f.setBold(st.bold);
                f.setStrikeOut(st.struck);
                return f;
            }
            return {};
        }
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return value_text(v, col.kind, col.decimals, col.forints);
        if (role == Qt::TextAlignmentRole && col.kind == BoxKind::Number)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        if (role == Qt::ToolTipRole && !col.tooltip.empty()) return qs(col.tooltip);
        return {};
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        if (o == Qt::Horizontal && role == Qt::DisplayRole)
            return qs(grid_.columns.at(static_cast<std::size_t>(section)).heading);
        if (o == Qt::Horizontal && role == Qt::ToolTipRole) {
            const std::string& tip = grid_.columns.at(static_cast<std::size_t>(section)).tooltip;
            if (!tip.empty()) return qs(tip);
        }
        return QAbstractTableModel::headerData(section, o, role);
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        Qt::ItemFlags f = QAbstractTableModel::flags(index);
        const auto& col = grid_.columns.at(static_cast<std::size_t>(index.column()));
        if (col.editable && view_.model().grid_editable(grid_.name, index.row(), col.name))
            f |= col.kind == BoxKind::Check ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
        return f;
    }
    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        const auto& col = grid_.columns.at(static_cast<std::size_t>(index.column()));
        std::optional<Value> v;
        if (col.kind == BoxKind::Check && role == Qt::CheckStateRole)
            v = Value(value.toInt() == Qt::Checked);
        else if (col.kind != BoxKind::Check && role == Qt::EditRole)
            v = parse_value(value.toString(), col.kind);
        if (!v) return false;
        return view_.grid_edit(grid_.name, index.row(), index.column(), *v);
    }
    const Grid& grid() const { return grid_; }

private:
    FormView& view_;
    Grid grid_;
};

// A row that the model marks as current itself (bold) keeps its background colour, which
// carries a meaning (a calculated month), also while it is selected: the selection takes the
// row's own colours there, and the bold text marks it.
class KeptColourDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        const QVariant background = index.data(Qt::BackgroundRole);
        const QVariant font = index.data(Qt::FontRole);
        if (!(option->state & QStyle::State_Selected) || !background.canConvert<QBrush>() ||
            !font.canConvert<QFont>() || !font.value<QFont>().bold())
            return;
        option->palette.setBrush(QPalette::Highlight, background.value<QBrush>());
        const QVariant foreground = index.data(Qt::ForegroundRole);
        option->palette.setBrush(QPalette::HighlightedText, foreground.canConvert<QBrush>()
                                                                ? foreground.value<QBrush>()
                                                                : option->palette.text());
    }
};

// The editors of a grid's cells: a drop-down of the model's lines in a combo column, an empty
// box in a column blanked on entry, the usual line box elsewhere.
class CellDelegate : public KeptColourDelegate {
public:
    // Owned by the grid's view, so that it outlives the editors the view holds.
    CellDelegate(FormView& view, Grid grid, QObject* owner)
        : KeptColourDelegate(owner), view_(view), grid_(std::move(grid)) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        const GridColumn& col = column(index);
        if (col.kind != BoxKind::Combo)
            return QStyledItemDelegate::createEditor(parent, option, index);
        auto* c = new QComboBox(parent);
        c->setObjectName(qs(grid_.name + "_" + col.name));
        for (const Choice& ch : view_.model().grid_choices(grid_.name, index.row(), col.name)) {
            c->addItem(qs(ch.caption), qs(ch.value));
            if (!ch.tooltip.empty())
                c->setItemData(c->count() - 1, qs(ch.tooltip), Qt::ToolTipRole);
        }
        // A line picked is the cell's new value at once.
        connect(c, &QComboBox::activated, this, [this, c] {
            auto* self = const_cast<CellDelegate*>(this);
            emit self->commitData(c);
            emit self->closeEditor(c);
        });
        QTimer::singleShot(0, c, [c] { c->showPopup(); });
        return c;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        const GridColumn& col = column(index);
        if (auto* c = qobject_cast<QComboBox*>(editor); c && col.kind == BoxKind::Combo) {
            const QString now = index.data(Qt::EditRole).toString().trimmed();
            int at = -1;
            for (int i = 0; i < c->count(); ++i)
                if (c->itemData(i).toString().trimmed() == now) at = i;
            c->setCurrentIndex(at);
            return;
        }
        if (auto* e = qobject_cast<QLineEdit*>(editor); e && col.blank_on_entry) {
            e->clear();
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override {
        if (auto* c = qobject_cast<QComboBox*>(editor); c && column(index).kind == BoxKind::Combo) {
            if (c->currentIndex() >= 0) model->setData(index, c->currentData(), Qt::EditRole);
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    const GridColumn& column(const QModelIndex& index) const {
        return grid_.columns.at(static_cast<std::size_t>(index.column()));
    }
    FormView& view_;
    Grid grid_;
};

FormView::FormView(FormModel& model, platform::prompt::Ui& ui, QWidget* parent)
    : QDialog(parent), model_(model), ui_(ui), form_(model.layout()) {
    build();
}

FormView::FormView(std::unique_ptr<FormModel> model, platform::prompt::Ui& ui, QWidget* parent)
    : QDialog(parent), owned_(std::move(model)), model_(*owned_), ui_(ui), form_(model_.layout()) {
    build();
}

FormView::~FormView() {
    // Hidden while its members live: a cell editor still open hands its text over now, not
    // once the view is half destroyed.
    hide();
}

void FormView::build() {
    setObjectName(qs(form_.name));
    setWindowTitle(qs(form_.caption));
    if (form_.modal) {
        setModal(true);
    } else {
        // A working form is a window of its own beside the main window, not a dialog over it.
        setWindowFlags(form_.frame_buttons
                           ? Qt::Window
                           : Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        setModal(false);
    }
    connect(this, &QDialog::finished, this, [this] { emit closed(); });

    auto* layout = new QVBoxLayout(this);
    if (form_.context_strip) {
        auto* strip = new QHBoxLayout;
        const char* names[] = {"cx_today", "cx_cazon", "cx_cegnev"};
        const int widths[] = {10, 3, 50};
        for (int i = 0; i < 3; ++i) {
            auto* e = new QLineEdit(this);
            e->setObjectName(names[i]);
            e->setReadOnly(true);
            e->setFocusPolicy(Qt::NoFocus);
            e->setFixedWidth(char_width(e) * (widths[i] + 2));
            cx_[i] = e;
            strip->addWidget(e);
        }
        strip->addStretch();
        layout->addLayout(strip);
    }

    if (form_.pages.size() > 1) {
        pages_ = new QTabWidget(this);
        pages_->setObjectName("pages");
        for (const auto& p : form_.pages) {
            const int tab = pages_->addTab(with_floating_pictures(p, build_page(p)), qs(p.caption));
            if (!p.tooltip.empty()) pages_->setTabToolTip(tab, qs(p.tooltip));
        }
        connect(pages_, &QTabWidget::currentChanged, this, [this](int i) {
            if (!refreshing_ && !busy_) run([&] { model_.page_changed(i, ui_); });
        });
        layout->addWidget(pages_, 1);
    } else if (!form_.pages.empty()) {
        const Page& p = form_.pages.front();
        layout->addWidget(with_floating_pictures(p, build_page(p)), 1);
    }

    if (form_.navigation) {
        auto* strip = new QHBoxLayout;
        for (const auto& b : sor_buttons())
            strip->addWidget(make_button(b));
        strip->addStretch();
        layout->addLayout(strip);
    }
    if (!form_.buttons.empty()) {
        auto* row = new QHBoxLayout;
        // A button before "Kilép" keeps its room while hidden, so that one which shows later
        // (a list's "Excelbe") moves no other.
        const auto exit = std::find_if(form_.buttons.begin(), form_.buttons.end(),
                                       [](const Button& b) { return b.name == "c_exit"; });
        for (auto it = form_.buttons.begin(); it != form_.buttons.end(); ++it) {
            QPushButton* b = make_button(*it);
            if (it < exit) {
                QSizePolicy keep = b->sizePolicy();
                keep.setRetainSizeWhenHidden(true);
                b->setSizePolicy(keep);
            }
            row->addWidget(b);
        }
        row->addStretch();
        layout->addLayout(row);
    }
    refresh();
}

QWidget* FormView::build_page(const Page& page) {
    // A long page of boxes flows its groups into two columns, so that it fits a screen; the
    // items before its first group (a list, as a rule) stay across the whole width. A page that
    // asks for column breaks gets its columns where it asks, also under a grid.
    constexpr int k_long_page = 24;
    using It = std::vector<Item>::const_iterator;
    const It begin = page.items.begin(), end = page.items.end();
    It columns_from = end;
    std::vector<It> splits; // where each column after the first begins
    const It first_break =
        std::find_if(begin, end, [](const Item& i) { return i.kind == Item::ColumnBreak; });
    if (first_break != end) {
        columns_from = first_break;
        while (columns_from != begin && std::prev(columns_from)->kind == Item::BoxItem)
            --columns_from;
        for (It it = first_break; it != end; ++it)
            if (it->kind == Item::ColumnBreak) splits.push_back(it);
    } else {
        const It first_group =
            std::find_if(begin, end, [](const Item& i) { return i.kind == Item::GroupCaption; });
        int rows_after = 0;
        bool grid_after = false;
        for (It it = first_group; it != end; ++it) {
            if (it->kind == Item::BoxItem || it->kind == Item::GroupCaption) ++rows_after;
            if (it->kind == Item::GridItem) grid_after = true;
        }
        if (first_group != end && rows_after > k_long_page && !grid_after) {
            columns_from = first_group;
            // Split at the group caption nearest the middle.
            It split = first_group;
            int seen = 0, best = rows_after;
            for (It it = first_group; it != end; ++it) {
                if (it->kind == Item::GroupCaption && it != first_group &&
                    std::abs(rows_after - 2 * seen) < best) {
                    best = std::abs(rows_after - 2 * seen);
                    split = it;
                }
                if (it->kind == Item::BoxItem || it->kind == Item::GroupCaption) ++seen;
            }
            splits.push_back(split == first_group ? end : split);
        }
    }

    auto* w = new QWidget;
    if (columns_from == end) {
        auto* grid = new QGridLayout(w);
        add_items(w, grid, begin, end);
    } else {
        auto* outer = new QVBoxLayout(w);
        auto* top = new QGridLayout;
        outer->addLayout(top);
        add_items(w, top, begin, columns_from);
        auto* columns = new QHBoxLayout;
        outer->addLayout(columns, 1);
        It from = columns_from;
        splits.push_back(end);
        for (It to : splits) {
            if (from != columns_from) columns->addSpacing(char_width(w) * 2);
            auto* column = new QGridLayout;
            columns->addLayout(column, 1);
            add_items(w, column, from, to);
            from = to;
        }
    }
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(w);
    // As large as the page wants, up to most of the screen; beyond that it scrolls. A grid
    // wants all its columns.
    QSize want = w->sizeHint();
    for (const QTableView* view : w->findChildren<QTableView*>()) {
        int columns =
            view->verticalHeader()->isHidden() ? 0 : view->verticalHeader()->sizeHint().width();
        for (int c = 0; c < view->model()->columnCount(); ++c)
            columns += view->columnWidth(c);
        columns += view->frameWidth() * 2 + view->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        want.setWidth(std::max(want.width(), columns + char_width(w) * 2));
    }
    const QRect room = screen() ? screen()->availableGeometry() : QRect(0, 0, 1280, 1024);
    // Room for a vertical scroll bar too, so that a page which turns out taller than wanted
    // (wrapped texts grow when they get less width) never needs a horizontal one.
    const int bar = scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    scroll->setMinimumSize(std::min(want.width() + char_width(w) * 2 + bar, page_width(page, room)),
                           std::min(want.height(), room.height() * 3 / 4));
    return scroll;
}

int FormView::page_width(const Page& page, const QRect& room) const {
    // A page with a grid shown whole may take the screen's width, less the window's margins.
    const bool whole = std::any_of(page.items.begin(), page.items.end(), [](const Item& i) {
        return i.kind == Item::GridItem && i.grid.whole;
    });
    if (!whole) return room.width() * 9 / 10;
    const QMargins margins = layout() ? layout()->contentsMargins() : QMargins();
    return room.width() - margins.left() - margins.right();
}

void FormView::add_items(QWidget* w, QGridLayout* grid, std::vector<Item>::const_iterator first,
                         std::vector<Item>::const_iterator last) {
    grid->setColumnStretch(2, 1);
    int row = 0;
    QHBoxLayout* button_row = nullptr;
    for (auto it = first; it != last; ++it) {
        const Item& item = *it;
        if (item.kind != Item::ButtonItem) button_row = nullptr;
        switch (item.kind) {
        case Item::BoxItem: {
            auto b = std::make_unique<BoxBinding>();
            b->box = item.box;
            QWidget* box = make_box(*b);
            box->setParent(w);
            if (b->box.kind == BoxKind::Label || b->box.kind == BoxKind::Check) {
                // A check with a long caption takes the caption column too, so that the page
                // stays narrow enough for the screen.
                const bool long_check = b->box.kind == BoxKind::Check &&
                                        text::width(b->box.caption) > k_long_check_caption;
                const int column = b->box.kind == BoxKind::Check && !long_check ? 1 : 0;
                const int span = b->box.kind == BoxKind::Check ? (long_check ? 3 : 1) : 2;
                grid->addWidget(box, row, column, 1, span);
            } else {
                if (!b->box.caption.empty()) {
                    b->caption = new QLabel(qs(b->box.caption), w);
                    b->caption->setBuddy(box);
                    // A long caption wraps rather than widening the page.
                    if (text::width(b->box.caption) > k_long_caption) {
                        b->caption->setWordWrap(true);
                        b->caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                        b->caption->setMaximumWidth(char_width(w) * int(k_long_caption));
                        b->caption->setMinimumWidth(char_width(w) * int(k_long_caption) * 2 / 3);
                    }
                    // Beside a column of option buttons the caption stands at its first line,
                    // so that two groups one under the other read apart.
                    const bool column_of_options =
                        b->box.kind == BoxKind::Options && !b->box.side_by_side;
                    grid->addWidget(b->caption, row, 0,
                                    Qt::AlignRight |
                                        (column_of_options ? Qt::AlignTop : Qt::AlignVCenter));
                }
                const bool wide = b->box.width == 0 || b->box.kind == BoxKind::Memo;
                grid->addWidget(box, row, 1, 1, wide ? 2 : 1);
                if (b->box.kind == BoxKind::Memo) grid->setRowStretch(row, 1);
            }
            boxes_.push_back(std::move(b));
            ++row;
            break;
        }
        case Item::GridItem: {
            make_grid(item.grid, w);
            grid->addWidget(grids_.back().view, row, 0, 1, 3);
            grid->setRowStretch(row, 1);
            grids_.back().layout = grid;
            grids_.back().row = row;
            ++row;
            break;
        }
        case Item::ButtonItem: {
            if (!button_row) {
                button_row = new QHBoxLayout;
                grid->addLayout(button_row, row++, 0, 1, 3);
                button_row->addStretch();
            }
            // Keep the stretch last.
            button_row->insertWidget(button_row->count() - 1, make_button(item.button));
            break;
        }
        case Item::GroupCaption: {
            auto* l = new QLabel(qs(item.text), w);
            QFont f = l->font();
            f.setBold(true);
            l->setFont(f);
            grid->addWidget(l, row++, 0, 1, 3);
            break;
        }
        case Item::Notice: {
            auto* l = new QLabel(qs(item.text), w);
            l->setWordWrap(true);
            grid->addWidget(l, row++, 0, 1, 3);
            break;
        }
        case Item::PanelItem: {
            grid->addWidget(make_panel(item.panel, w), row++, 0, 1, 3, Qt::AlignLeft);
            break;
        }
        case Item::Picture: {
            if (!item.text.empty()) grid->addWidget(new QLabel(qs(item.text), w), row++, 0, 1, 3);
            const std::string name = item.box.name;
            auto* pic = new PictureBox(
                [this, name](const QString& path) {
                    if (busy_ || closing_) return;
                    run([&] { model_.edit(name, Value(ss(path)), ui_); });
                },
                w);
            pic->setObjectName(qs(name));
            const int width = char_width(w) * std::max(item.box.width, 10);
            pic->setFixedSize(width, width * 4 / 3);
            grid->addWidget(pic, row++, 0, 1, 3, Qt::AlignLeft);
            pictures_.push_back({name, pic});
            break;
        }
        case Item::ColumnBreak: // build_page has made the columns
            break;
        }
    }
    // Boxes stay at the top of the page unless a grid or a memo takes the room.
    bool stretches = false;
    for (int r = 0; r < row; ++r)
        stretches = stretches || grid->rowStretch(r) > 0;
    if (!stretches) grid->setRowStretch(row, 1);
}

QWidget* FormView::make_box(BoxBinding& b) {
    const Box& box = b.box;
    QWidget* w = nullptr;
    switch (box.kind) {
    case BoxKind::Text:
    case BoxKind::Password:
    case BoxKind::Postcode: {
        auto* e = new QLineEdit(this);
        const int len =
            !box.mask.empty() && box.mask != "!" ? static_cast<int>(box.mask.size()) : box.width;
        if (len > 0) e->setMaxLength(len);
        if (!box.mask.empty()) e->setValidator(new MaskValidator(qs(box.mask), e));
        if (box.kind == BoxKind::Password) e->setEchoMode(QLineEdit::Password);
        if (len > 0) e->setFixedWidth(char_width(e) * (len + 2));
        e->installEventFilter(this);
        w = e;
        break;
    }
    case BoxKind::Number: {
        auto* e = new QLineEdit(this);
        set_number_input(e, box.width > 0 ? box.width : 12, box.decimals);
        e->installEventFilter(this);
        w = e;
        break;
    }
    case BoxKind::Date: {
        auto* e = new QLineEdit(this);
        e->setInputMask("0000.00.00; ");
        e->setFixedWidth(char_width(e) * 12);
        e->installEventFilter(this);
        w = e;
        break;
    }
    case BoxKind::Check: {
        auto* c = new QCheckBox(qs(box.caption), this);
        connect(c, &QCheckBox::clicked, this, [this, &b](bool on) {
            if (refreshing_ || busy_) return;
            run([&] { hand_over_edit(model_, b.box, Value(on), ui_); });
        });
        w = c;
        break;
    }
    case BoxKind::Combo: {
        auto* c = new QComboBox(this);
        if (box.width > 0) c->setMinimumWidth(char_width(c) * (box.width + 4));
        connect(c, &QComboBox::activated, this, [this, &b](int i) {
            if (refreshing_ || busy_ || i < 0 || i >= static_cast<int>(b.choices.size())) return;
            const std::string v = b.choices[static_cast<std::size_t>(i)].value;
            run([&] { hand_over_edit(model_, b.box, Value(v), ui_); });
        });
        w = c;
        break;
    }
    case BoxKind::Memo: {
        auto* e = new QPlainTextEdit(this);
        e->setMinimumHeight(e->fontMetrics().lineSpacing() * 6);
        e->installEventFilter(this);
        w = e;
        break;
    }
    case BoxKind::Label: {
        auto* l = new QLabel(qs(box.caption), this);
        w = l;
        break;
    }
    case BoxKind::Spinner: {
        auto* s = new QSpinBox(this);
        s->setRange(box.low, box.high);
        // A typed number goes over when the box is left or Enter is pressed, a step at once.
        s->setKeyboardTracking(false);
        s->setAlignment(Qt::AlignRight);
        const int digits = static_cast<int>(
            std::max(std::to_string(box.high).size(), std::to_string(box.low).size()));
        s->setFixedWidth(char_width(s) * (std::max(box.width, digits) + 2) +
                         s->style()->pixelMetric(QStyle::PM_ScrollBarExtent) * 2);
        connect(s, &QSpinBox::valueChanged, this, [this, &b](int v) {
            if (refreshing_ || busy_ || closing_) return;
            run([&] { hand_over_edit(model_, b.box, Value(Decimal(v)), ui_); });
        });
        s->installEventFilter(this);
        w = s;
        break;
    }
    case BoxKind::Options: {
        auto* frame = new QWidget(this);
        QBoxLayout* row = box.side_by_side ? static_cast<QBoxLayout*>(new QHBoxLayout(frame))
                                           : static_cast<QBoxLayout*>(new QVBoxLayout(frame));
        // Half a line below a column of options parts it from what follows.
        row->setContentsMargins(0, 0, 0, box.side_by_side ? 0 : fontMetrics().height() / 2);
        b.options = new QButtonGroup(frame);
        b.options->setExclusive(true);
        connect(b.options, &QButtonGroup::idClicked, this, [this, &b](int i) {
            if (refreshing_ || busy_ || closing_ || i < 0 ||
                i >= static_cast<int>(b.choices.size()))
                return;
            const std::string v = b.choices[static_cast<std::size_t>(i)].value;
            Value given(v);
            if (b.numeric) given = Value(core::parse_number_text(v).value_or(Decimal()));
            run([&] { hand_over_edit(model_, b.box, given, ui_); });
        });
        w = frame;
        break;
    }
    }
    w->setObjectName(qs(box.name));
    if (!box.tooltip.empty()) w->setToolTip(qs(box.tooltip));
    if (box.kind == BoxKind::Combo) {
        // The mouse wheel changes a combo only when it has the focus.
        w->setFocusPolicy(Qt::StrongFocus);
        w->installEventFilter(this);
    }
    if (box.has_menu) add_context_menu(w, box.name);
    b.widget = w;
    return w;
}

QPushButton* FormView::make_button(const Button& button) {
    auto* b = new QPushButton(this);
    b->setObjectName(qs(button.name));
    b->setAutoDefault(false);
    // A picture named by its whole path (a delivered picture) is taken as it is.
    const QString picture = QFileInfo(qs(button.picture)).isAbsolute()
                                ? qs(button.picture)
                                : QCoreApplication::applicationDirPath() + "/" + qs(button.picture);
    QIcon icon;
    if (!button.picture.empty())
        icon = QFile::exists(picture) ? QIcon(picture) : standard_icon(button.picture, style());
    const bool has_picture = !icon.isNull();
    if (has_picture) b->setIcon(icon);
    if (!button.caption.empty())
        b->setText(qs(button.caption));
    else if (!has_picture)
        b->setText(fallback_text(button));
    if (!button.tooltip.empty()) b->setToolTip(qs(button.tooltip));
    if (button.has_menu) add_context_menu(b, button.name);
    const std::string name = button.name;
    connect(b, &QPushButton::clicked, this, [this, name, b] { press(name, b); });
    buttons_.push_back({button.name, b});
    return b;
}

bool FormView::browse_grid(const Grid& grid) const {
    // The read-only list that opens the form's first page: its rows are what the form browses.
    if (form_.pages.empty() || form_.pages.front().items.empty()) return false;
    const Item& first = form_.pages.front().items.front();
    if (first.kind != Item::GridItem || first.grid.name != grid.name) return false;
    return std::none_of(grid.columns.begin(), grid.columns.end(),
                        [](const GridColumn& c) { return c.editable; });
}

void FormView::make_grid(const Grid& grid, QWidget* parent) {
    auto* view = new QTableView(parent);
    view->setObjectName(qs(grid.name));
    auto* adapter = new GridAdapter(*this, grid);
    view->setModel(adapter);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed);
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().lineSpacing() + 6);
    // A column is as wide as its cells or its heading, whichever is wider.
    const QFontMetrics header = view->horizontalHeader()->fontMetrics();
    const int header_pad = view->style()->pixelMetric(QStyle::PM_HeaderMargin) * 2 +
                           view->style()->pixelMetric(QStyle::PM_HeaderMarkSize);
    for (std::size_t c = 0; c < grid.columns.size(); ++c) {
        int heading = 0;
        for (const QString& line : qs(grid.columns[c].heading).split('\n'))
            heading = std::max(heading, header.horizontalAdvance(line));
        view->setColumnWidth(
            static_cast<int>(c),
            std::max(char_width(view) * (grid.columns[c].width + 2), heading + header_pad));
    }
    view->horizontalHeader()->setStretchLastSection(true);
    if (grid.whole) {
        show_whole(view, grid);
    } else if (browse_grid(grid)) {
        // The list a form browses shows at least eight rows; the page scrolls when the screen
        // is smaller.
        const int rows = 8;
        view->setMinimumHeight(view->horizontalHeader()->sizeHint().height() +
                               view->verticalHeader()->defaultSectionSize() * rows +
                               view->frameWidth() * 2 +
                               view->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    }
    if (grid.has_menu) add_context_menu(view, grid.name);
    // A click, Enter or Space on the row that is already current picks it as well.
    view->viewport()->installEventFilter(this);
    view->installEventFilter(this);
    // The cells' editors, and the current row's kept colour.
    view->setItemDelegate(new CellDelegate(*this, grid, view));
    const std::string name = grid.name;
    connect(view->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this, grid](const QModelIndex& current, const QModelIndex& previous) {
                if (refreshing_ || busy_ || !current.isValid()) return;
                const std::string column =
                    grid.columns.at(static_cast<std::size_t>(current.column())).name;
                const bool new_row = !previous.isValid() || previous.row() != current.row();
                run([&] {
                    if (new_row) model_.grid_select(grid.name, current.row(), ui_);
                    model_.grid_entered(grid.name, current.row(), column, ui_);
                });
            });
    grids_.push_back({grid, view, adapter});
}

void FormView::show_whole(QTableView* view, const Grid& grid) {
    // Each column as wide as its heading or its widest cell, no wider; the grid asks for all its
    // rows and columns, and the page gives it what the screen allows.
    const QFontMetrics fm = view->fontMetrics();
    const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view);
    const int pad = (margin + 1) * 2;
    for (std::size_t c = 0; c < grid.columns.size(); ++c) {
        const GridColumn& col = grid.columns[c];
        const QString widest = col.kind == BoxKind::Number && col.decimals > 0
                                   ? QString(col.width - 1, '0') + '.'
                                   : QString(col.width, '0');
        const int heading =
            view->horizontalHeader()->fontMetrics().horizontalAdvance(qs(col.heading));
        view->setColumnWidth(static_cast<int>(c),
                             std::max(fm.horizontalAdvance(widest), heading) + pad);
    }
    view->horizontalHeader()->setStretchLastSection(false);
    view->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
}

QWidget* FormView::make_panel(const CellPanel& panel, QWidget* parent) {
    PanelBinding p;
    p.panel = panel;
    p.frame = new QWidget(parent);
    p.frame->setObjectName(qs(panel.name));
    auto* grid = new QGridLayout(p.frame);
    grid->setContentsMargins(0, 0, 0, 0);
    const int per_row = std::max(panel.per_row, 1);
    for (std::size_t c = 0; c < panel.headings.size() && c < std::size_t(per_row); ++c) {
        auto* h = new QLabel(qs(panel.headings[c]), p.frame);
        h->setAlignment(Qt::AlignCenter);
        grid->addWidget(h, 0, static_cast<int>(c));
    }
    const int top = panel.headings.empty() ? 0 : 1;
    for (int i = 0; i < panel.cells; ++i) {
        auto* cell = new QWidget(p.frame);
        // A hidden cell keeps its place, so the others stay under their headings.
        QSizePolicy keep = cell->sizePolicy();
        keep.setRetainSizeWhenHidden(true);
        cell->setSizePolicy(keep);
        auto* column = new QVBoxLayout(cell);
        column->setContentsMargins(2, 2, 2, 2);
        column->setSpacing(1);
        auto* caption = new QLabel(cell);
        caption->setObjectName(qs(panel.name + "_caption_" + std::to_string(i + 1)));
        caption->setAlignment(Qt::AlignCenter);
        caption->installEventFilter(this);
        auto* box = new QLineEdit(cell);
        box->setObjectName(qs(panel.name + "_" + std::to_string(i + 1)));
        if (panel.kind == BoxKind::Number) {
            set_number_input(box, panel.width, panel.decimals);
        } else {
            if (panel.width > 0) box->setMaxLength(panel.width);
            box->setFixedWidth(char_width(box) * (panel.width + 2));
        }
        box->installEventFilter(this);
        column->addWidget(caption);
        column->addWidget(box);
        grid->addWidget(cell, top + i / per_row, i % per_row);
        p.cells.push_back(cell);
        p.captions.push_back(caption);
        p.boxes.push_back(box);
    }
    panels_.push_back(std::move(p));
    return panels_.back().frame;
}

void FormView::show_panel(PanelBinding& p) {
    p.frame->setVisible(model_.state(p.panel.name).visible);
    for (int i = 0; i < p.panel.cells; ++i) {
        const auto at = static_cast<std::size_t>(i);
        const PanelCell c = model_.panel_cell(p.panel.name, i);
        p.cells[at]->setVisible(c.visible);
        QLabel* caption = p.captions[at];
        caption->setText(qs(c.caption));
        QPalette pal = QApplication::palette(caption);
        if (!c.colour.empty()) pal.setColor(QPalette::WindowText, colour_of(c.colour));
        caption->setPalette(pal);
        QLineEdit* box = p.boxes[at];
        box->setText(value_text(c.value, p.panel.kind, p.panel.decimals));
        box->setReadOnly(!c.editable);
        show_read_only(box, !c.editable);
    }
}

bool FormView::panel_event(QObject* watched, QEvent* event) {
    const auto type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::FocusOut && type != QEvent::KeyPress)
        return false;
    for (auto& p : panels_)
        for (int i = 0; i < p.panel.cells; ++i) {
            const auto at = static_cast<std::size_t>(i);
            QLineEdit* box = p.boxes[at];
            if (watched != p.captions[at] && watched != box) continue;
            if (busy_ || refreshing_ || closing_) return false;
            const std::string name = p.panel.name;
            if (watched == p.captions[at]) {
                if (type == QEvent::MouseButtonPress &&
                    static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
                    run([&] { model_.panel_caption_clicked(name, i, ui_); });
                return false;
            }
            if (box->isReadOnly()) return false;
            if (type == QEvent::MouseButtonPress) {
                if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
                    run([&] { model_.panel_box_clicked(name, i, ui_); });
                return false;
            }
            const auto leave_box = [&] {
                const std::optional<Value> v = parse_value(box->text(), p.panel.kind);
                bool ok = false;
                if (v)
                    run([&] { ok = hand_over_panel_edit(model_, p.panel, i, *v, ui_); });
                else
                    refresh();
                return ok;
            };
            if (type == QEvent::FocusOut) {
                const auto reason = static_cast<QFocusEvent*>(event)->reason();
                if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
                    leave_box();
                return false;
            }
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
            if (leave_box()) focusNextChild();
            return true;
        }
    return false;
}

void FormView::add_context_menu(QWidget* w, const std::string& name) {
    w->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(w, &QWidget::customContextMenuRequested, this,
            [this, w, name](const QPoint& at) { open_context_menu(name, w->mapToGlobal(at)); });
}

void FormView::open_context_menu(const std::string& name, const QPoint& global) {
    if (busy_ || closing_) return;
    const std::vector<MenuEntry> entries = model_.context_menu(name);
    if (entries.empty()) return;
    QMenu menu(this);
    menu.setObjectName("context_menu");
    for (const auto& e : entries)
        menu.addAction(qs(e.caption))->setData(qs(e.name));
    QAction* chosen = nullptr;
    connect(&menu, &QMenu::triggered, &menu, [&chosen](QAction* a) { chosen = a; });
    menu.exec(global);
    if (!chosen) return;
    const std::string entry = ss(chosen->data().toString());
    run([&] { model_.context_menu_chosen(name, entry, ui_); });
}

QWidget* FormView::widget(const std::string& name) const {
    for (const auto& b : boxes_)
        if (b->box.name == name) return b->widget;
    for (const auto& g : grids_)
        if (g.grid.name == name) return g.view;
    for (const auto& p : panels_)
        if (p.panel.name == name) return p.frame;
    for (const auto& b : buttons_)
        if (b.name == name) return b.button;
    for (const auto& p : pictures_)
        if (p.first == name) return p.second;
    const char* names[] = {"cx_today", "cx_cazon", "cx_cegnev"};
    for (int i = 0; i < 3; ++i)
        if (name == names[i]) return cx_[i];
    return nullptr;
}

void FormView::run(const std::function<void()>& event) {
    busy_ = true;
    try {
        event();
    } catch (const std::exception& e) {
        // The failed step is abandoned (its own transaction has rolled its writes back), the
        // error is reported every time, and the form stays usable.
        busy_ = false;
        report_error(e, form_.name, form_.caption, ui_);
        refresh();
        return;
    }
    busy_ = false;
    refresh();
}

QString FormView::current_text(const BoxBinding& b) const {
    if (auto* e = qobject_cast<QLineEdit*>(b.widget))
        return b.box.kind == BoxKind::Date ? e->displayText() : e->text();
    if (auto* e = qobject_cast<QPlainTextEdit*>(b.widget)) return e->toPlainText();
    return b.shown;
}

void FormView::show_value(BoxBinding& b) {
    const Value v = model_.value(b.box.name);
    switch (b.box.kind) {
    case BoxKind::Check:
        static_cast<QCheckBox*>(b.widget)->setChecked(value_true(v));
        return;
    case BoxKind::Label: {
        const QString t = value_text(v, BoxKind::Text, 0);
        static_cast<QLabel*>(b.widget)->setText(t.isEmpty() ? qs(b.box.caption) : t);
        return;
    }
    case BoxKind::Combo: {
        auto* c = static_cast<QComboBox*>(b.widget);
        auto choices = model_.choices(b.box.name);
        const bool same = choices.size() == b.choices.size() &&
                          std::equal(choices.begin(), choices.end(), b.choices.begin(),
                                     [](const Choice& x, const Choice& y) {
                                         return x.value == y.value && x.caption == y.caption &&
                                                x.tooltip == y.tooltip;
                                     });
        if (!same) {
            b.choices = std::move(choices);
            c->clear();
            for (const auto& ch : b.choices) {
                c->addItem(qs(ch.caption));
                if (!ch.tooltip.empty())
                    c->setItemData(c->count() - 1, qs(ch.tooltip), Qt::ToolTipRole);
            }
        }
        const std::string* s = std::get_if<std::string>(&v);
        int at = -1;
        for (std::size_t i = 0; s && i < b.choices.size(); ++i)
            if (text::trim_right(b.choices[i].value) == text::trim_right(*s))
                at = static_cast<int>(i);
        c->setCurrentIndex(at);
        return;
    }
    case BoxKind::Spinner: {
        auto* s = static_cast<QSpinBox*>(b.widget);
        if (const auto bounds = model_.spin_bounds(b.box.name))
            s->setRange(bounds->low, bounds->high);
        const Decimal* d = std::get_if<Decimal>(&v);
        s->setValue(d ? static_cast<int>(d->int_part()) : s->minimum());
        b.shown = s->text();
        return;
    }
    case BoxKind::Options: {
        auto choices = model_.choices(b.box.name);
        const bool same = choices.size() == b.choices.size() &&
                          std::equal(choices.begin(), choices.end(), b.choices.begin(),
                                     [](const Choice& x, const Choice& y) {
                                         return x.value == y.value && x.caption == y.caption;
                                     });
        if (!same) {
            for (QAbstractButton* old : b.options->buttons()) {
                b.options->removeButton(old);
                delete old;
            }
            b.choices = std::move(choices);
            for (std::size_t i = 0; i < b.choices.size(); ++i) {
                auto* r = new QRadioButton(qs(b.choices[i].caption), b.widget);
                r->setObjectName(qs(b.box.name + "_" + std::to_string(i + 1)));
                if (!b.choices[i].tooltip.empty()) r->setToolTip(qs(b.choices[i].tooltip));
                b.widget->layout()->addWidget(r);
                b.options->addButton(r, static_cast<int>(i));
            }
        }
        b.numeric = std::holds_alternative<Decimal>(v);
        const std::string now = b.numeric ? std::get<Decimal>(v).str()
                                : std::holds_alternative<std::string>(v)
                                    ? text::trim_right(std::get<std::string>(v))
                                    : std::string();
        // None is checked when the value is none of the choices.
        b.options->setExclusive(false);
        for (std::size_t i = 0; i < b.choices.size(); ++i) {
            const std::string& c = b.choices[i].value;
            bool on = text::trim_right(c) == now;
            if (b.numeric)
                if (const auto n = core::parse_number_text(c)) on = n->str() == now;
            b.options->button(static_cast<int>(i))->setChecked(on);
        }
        b.options->setExclusive(true);
        return;
    }
    case BoxKind::Memo: {
        auto* e = static_cast<QPlainTextEdit*>(b.widget);
        const QString t = value_text(v, b.box.kind, b.box.decimals);
        if (e->toPlainText() != t) e->setPlainText(t);
        b.shown = e->toPlainText();
        return;
    }
    default: {
        auto* e = static_cast<QLineEdit*>(b.widget);
        e->setText(value_text(v, b.box.kind, b.box.decimals, b.box.forints));
        b.shown = current_text(b);
        return;
    }
    }
}

void FormView::refresh() {
    refreshing_ = true;
    // Whether a box, grid or button hidden so far shows now.
    bool appeared = false;
    const auto show = [&appeared](QWidget* w, bool visible) {
        appeared = appeared || (visible && w->isHidden());
        w->setVisible(visible);
    };
    for (auto& bp : boxes_) {
        BoxBinding& b = *bp;
        const BoxState st = model_.state(b.box.name);
        const bool read_only = b.box.read_only || st.read_only;
        show(b.widget, st.visible);
        if (b.caption) b.caption->setVisible(st.visible);
        if (auto* e = qobject_cast<QLineEdit*>(b.widget)) {
            e->setEnabled(st.enabled);
            e->setReadOnly(read_only);
        } else if (auto* m = qobject_cast<QPlainTextEdit*>(b.widget)) {
            m->setEnabled(st.enabled);
            m->setReadOnly(read_only);
        } else if (auto* sp = qobject_cast<QSpinBox*>(b.widget)) {
            sp->setEnabled(st.enabled);
            sp->setReadOnly(read_only);
            sp->setButtonSymbols(read_only ? QAbstractSpinBox::NoButtons
                                           : QAbstractSpinBox::UpDownArrows);
        } else {
            b.widget->setEnabled(st.enabled && !read_only);
        }
        if (read_only != b.shown_read_only || st.colour != b.shown_colour) {
            if (b.box.kind != BoxKind::Label)
                show_read_only(b.widget, read_only);
            else
                b.widget->setPalette(QApplication::palette(b.widget));
            show_text_colour(b.widget, st.colour);
            b.shown_read_only = read_only;
            b.shown_colour = st.colour;
        }
        show_value(b);
    }
    // A hidden grid leaves its room to the grids shown beside it; where none is shown, the rows
    // keep their stretch, so that the boxes stay at the top.
    std::set<QGridLayout*> showing;
    std::vector<bool> shown;
    for (auto& g : grids_) {
        shown.push_back(model_.state(g.grid.name).visible);
        show(g.view, shown.back());
        if (shown.back()) showing.insert(g.layout);
    }
    for (std::size_t i = 0; i < grids_.size(); ++i) {
        QGridLayout* l = grids_[i].layout;
        const int stretch = shown[i] || !showing.count(l) ? 1 : 0;
        if (l && l->rowStretch(grids_[i].row) != stretch) l->setRowStretch(grids_[i].row, stretch);
    }
    for (auto& g : grids_) {
        // The current row may change; the current column stays.
        const int column = std::max(g.view->currentIndex().column(), 0);
        g.adapter->reload();
        const int current = model_.grid_current(g.grid.name);
        if (current >= 0 && current < g.adapter->rowCount()) {
            const QModelIndex at = g.adapter->index(current, column);
            g.view->selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect |
                                                              QItemSelectionModel::Rows);
            g.view->scrollTo(at);
        }
    }
    for (auto& p : panels_)
        show_panel(p);
    for (auto& b : buttons_) {
        const BoxState st = model_.state(b.name);
        show(b.button, st.visible);
        b.button->setEnabled(st.enabled && !st.read_only);
    }
    if (form_.context_strip) {
        const ContextStrip cx = model_.context();
        cx_[0]->setText(qs(cx.today));
        cx_[1]->setText(qs(cx.cazon));
        cx_[2]->setText(qs(cx.cegnev));
    }
    for (auto& [name, pic] : pictures_) {
        const BoxState st = model_.state(name);
        pic->setVisible(st.visible);
        const Value v = model_.value(name);
        const auto* path = std::get_if<std::string>(&v);
        static_cast<PictureBox*>(pic)->show_file(path ? qs(text::trim_right(*path)) : QString());
    }
    if (pages_) {
        const int p = model_.current_page();
        if (p >= 0 && p < pages_->count()) pages_->setCurrentIndex(p);
        // The page shown stays enabled, or its boxes would be too.
        for (int i = 0; i < pages_->count(); ++i)
            pages_->setTabEnabled(i, i == pages_->currentIndex() || model_.page_enabled(i));
    }
    if (auto steps = model_.take_animation(); !steps.empty()) start_animation(std::move(steps));
    show_animation_frame();
    if (appeared) grow_for_what_appeared();
    refreshing_ = false;
    move_focus(model_.take_focus());
    if (model_.close_requested() && !closing_) close_view();
}

void FormView::grow_for_what_appeared() {
    // A window on the screen grows, within the screen, by what its pages now lack; one that is
    // not shown yet opens at the size its pages ask for anyway.
    if (!isVisible() || !screen()) return;
    if (layout()) layout()->activate();
    int wider = 0, taller = 0;
    for (QScrollArea* area : findChildren<QScrollArea*>()) {
        if (!area->isVisible() || !area->widget()) continue;
        const QSize want = area->widget()->sizeHint();
        wider = std::max(wider, want.width() - area->viewport()->width());
        taller = std::max(taller, want.height() - area->viewport()->height());
    }
    if (wider <= 0 && taller <= 0) return;
    const QRect room = screen()->availableGeometry();
    const QSize frame = frameGeometry().size() - size();
    // Never smaller than it is.
    const QSize grown(
        std::max(width(), std::min(width() + wider, room.width() - frame.width())),
        std::max(height(), std::min(height() + taller, room.height() - frame.height())));
    if (grown == size()) return;
    resize(grown);
    // Kept on the screen: moved up and left as far as it now reaches over the edge.
    QRect at = frameGeometry();
    at.moveRight(std::min(at.right(), room.right()));
    at.moveBottom(std::min(at.bottom(), room.bottom()));
    move(at.topLeft());
}

namespace {

// The screen that shows the program's main window (the first top-level main window), else the
// widget's own.
QScreen* main_screen(const QWidget* w) {
    if (w->parentWidget()) return w->parentWidget()->window()->screen();
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->inherits("QMainWindow") && top->isVisible()) return top->screen();
    return w->screen();
}

} // namespace

void FormView::showEvent(QShowEvent* event) {
    if (!fitted_) {
        fitted_ = true;
        fit_to_screen();
    }
    QDialog::showEvent(event);
}

void FormView::fit_to_screen() {
    QScreen* s = main_screen(this);
    if (!s) return;
    const QRect room = s->availableGeometry();
    // What the window manager adds around the window: known once it has framed the window, else
    // a title bar and a border as the style draws them.
    QSize frame = frameGeometry().size() - size();
    const bool framed = frame.width() > 0 || frame.height() > 0;
    if (!framed) {
        const int border = style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
        frame = QSize(border * 2, style()->pixelMetric(QStyle::PM_TitleBarHeight) + border * 2 + 4);
    }
    const QSize most = room.size() - frame;
    if (layout()) layout()->activate();
    // Option groups and lists filled by the form's start make a page taller than it was when
    // built: each page asks again for what it now holds, up to three quarters of the screen.
    for (QScrollArea* area : findChildren<QScrollArea*>())
        if (area->widget())
            area->setMinimumHeight(
                std::max(area->minimumHeight(),
                         std::min(area->widget()->sizeHint().height(), room.height() * 3 / 4)));
    if (layout()) layout()->activate();
    // Pages that would make the window taller than the screen give up room and scroll.
    const int over = minimumSizeHint().height() - most.height();
    if (over > 0)
        for (QScrollArea* area : findChildren<QScrollArea*>())
            area->setMinimumHeight(
                std::max(area->minimumHeight() - over, fontMetrics().lineSpacing() * 4));
    setMaximumSize(most);
    if (layout()) layout()->activate();
    const QSize want = sizeHint();
    resize(std::min(std::max(want.width(), minimumWidth()), most.width()),
           std::min(std::max(want.height(), minimumHeight()), most.height()));
    // Whole on the screen: the frame's corner no further left or up than the screen's, its far
    // corner no further right or down.
    QPoint at = pos();
    at.setX(std::clamp(at.x(), room.left(), room.right() + 1 - width() - frame.width()));
    at.setY(std::clamp(at.y(), room.top(), room.bottom() + 1 - height() - frame.height()));
    if (framed) {
        move(at);
        return;
    }
    // A window not framed yet puts its own corner where it is moved, its title bar above that:
    // it goes below the frame as the style guesses it, and is put right once the window
    // manager has framed it.
    const int side = frame.width() / 2;
    move(at + QPoint(side, frame.height() - side));
    settling_ = true;
    QTimer::singleShot(300, this, [this] { settle_on_screen(); });
}

void FormView::settle_on_screen() {
    if (!settling_ || !isVisible()) return;
    const QRect f = frameGeometry();
    if (f.size() == size()) return; // not framed yet
    settling_ = false;
    QScreen* s = main_screen(this);
    if (!s) return;
    const QRect room = s->availableGeometry();
    QPoint at = f.topLeft();
    at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() + 1 - f.width())));
    at.setY(std::clamp(at.y(), room.top(), std::max(room.top(), room.bottom() + 1 - f.height())));
    if (at != f.topLeft()) move(at);
}

void FormView::move_focus(const FocusTarget& to) {
    if (to.name.empty()) return;
    QWidget* w = widget(to.name);
    if (!w) return;
    if (auto* grid = qobject_cast<QTableView*>(w)) {
        int column = 0;
        for (const auto& g : grids_)
            if (g.view == grid)
                for (std::size_t c = 0; c < g.grid.columns.size(); ++c)
                    if (g.grid.columns[c].name == to.column) column = static_cast<int>(c);
        const int row = to.row >= 0 ? to.row : std::max(grid->currentIndex().row(), 0);
        if (row < grid->model()->rowCount()) {
            refreshing_ = true;
            grid->selectionModel()->setCurrentIndex(grid->model()->index(row, column),
                                                    QItemSelectionModel::NoUpdate);
            refreshing_ = false;
        }
    }
    // The page that holds it comes forward.
    if (pages_)
        for (int i = 0; i < pages_->count(); ++i)
            if (pages_->widget(i)->isAncestorOf(w) && pages_->currentIndex() != i) {
                refreshing_ = true;
                pages_->setCurrentIndex(i);
                refreshing_ = false;
            }
    // Later: the event that moved it may still hand the focus on (Enter goes to the next box).
    focus_target_ = w;
    w->setFocus(Qt::OtherFocusReason);
    QTimer::singleShot(0, w, [this, w] {
        if (focus_target_ == w) w->setFocus(Qt::OtherFocusReason);
        focus_target_ = nullptr;
    });
}

void FormView::close_view() {
    closing_ = true;
    // Later: the event that asked may still be running in this view.
    QTimer::singleShot(0, this, [this] { done(QDialog::Accepted); });
}

void FormView::reject() {
    if (!form_.frame_closable && !closing_) return;
    closing_ = true;
    QDialog::reject();
}

void FormView::keyPressEvent(QKeyEvent* event) {
    // Escape closes no form; only c_exit or the frame's close box do.
    if (event->key() == Qt::Key_Escape) {
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

FormView::BoxBinding* FormView::binding_of(QObject* widget) {
    for (auto& b : boxes_)
        if (b->widget == widget) return b.get();
    return nullptr;
}

bool FormView::leave(BoxBinding& b) {
    if (busy_ || refreshing_ || closing_) return true;
    drop_click_on_ = nullptr;
    const QString now = current_text(b);
    // A box blanked on entry hands over what is left once, even the 0 or blank it showed.
    const bool blanked = std::exchange(b.blanked, false);
    if (now == b.shown && !blanked && !b.box.hand_over_always) return true;
    const std::optional<Value> v = parse_value(now, b.box.kind);
    bool ok = false;
    if (v)
        run([&] { ok = hand_over_edit(model_, b.box, *v, ui_); });
    else
        refresh();
    if (!ok) {
        // The value() of the model is back in the box; the focus stays there.
        // A mouse press on a button took the focus: that button's click is not an event.
        if (QApplication::mouseButtons() != Qt::NoButton)
            drop_click_on_ = qobject_cast<QPushButton*>(QApplication::focusWidget());
        QWidget* w = b.widget;
        QTimer::singleShot(0, w, [w] { w->setFocus(); });
    }
    return ok;
}

bool FormView::commit_focused() {
    QWidget* f = QApplication::focusWidget();
    for (auto& b : boxes_)
        if (f && (b->widget == f || b->widget->isAncestorOf(f))) return leave(*b);
    return true;
}

void FormView::press(const std::string& button, QPushButton* from) {
    if (from && from == drop_click_on_) {
        drop_click_on_ = nullptr;
        return;
    }
    if (busy_ || closing_) return;
    if (!commit_focused()) return;
    run([&] { model_.press(button, ui_); });
}

bool FormView::pick_date(BoxBinding& b) {
    const DatePicking p = model_.date_picking();
    if (!p.enabled) return false;
    const auto shown = Date::parse(ss(current_text(b)));
    const Date passed = shown.value_or(Date());
    const Date picked = forms::ui::datum(passed, p.working_date, p.holidays, this);
    if (picked != passed) {
        static_cast<QLineEdit*>(b.widget)->setText(qs(picked.str()));
        leave(b);
    }
    return true;
}

bool FormView::pick_grid_date(GridBinding& g, const QModelIndex& at) {
    const auto& col = g.grid.columns.at(static_cast<std::size_t>(at.column()));
    if (col.kind != BoxKind::Date || !col.editable || model_.state(g.grid.name).read_only)
        return false;
    const DatePicking p = model_.date_picking();
    if (!p.enabled) return false;
    // The row becomes current first, as a click on it makes it.
    if (g.view->currentIndex().row() != at.row())
        g.view->selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect |
                                                          QItemSelectionModel::Rows);
    const Value shown = model_.grid_value(g.grid.name, at.row(), col.name);
    const Date* d = std::get_if<Date>(&shown);
    const Date passed = d ? *d : Date();
    const Date picked = forms::ui::datum(passed, p.working_date, p.holidays, this);
    if (picked != passed) {
        const std::string grid = g.grid.name;
        const int row = at.row(), column = at.column();
        grid_edit(grid, row, column, Value(picked));
    }
    return true;
}

bool FormView::grid_edit(const std::string& grid, int row, int column, const Value& v) {
    if (busy_ || refreshing_) return false;
    const Grid* g = nullptr;
    for (const auto& gb : grids_)
        if (gb.grid.name == grid) g = &gb.grid;
    if (!g) return false;
    bool ok = false;
    busy_ = true;
    try {
        ok = hand_over_grid_edit(model_, *g, row, g->columns.at(static_cast<std::size_t>(column)),
                                 v, ui_);
    } catch (const std::exception& e) {
        // Reported here as run() reports a step: an exception must not cross Qt's event
        // handling (setData, the editor's commit) up to the shell.
        ok = false;
        busy_ = false;
        report_error(e, form_.name, form_.caption, ui_);
    }
    busy_ = false;
    // Later: the grid is still inside its editor's commit.
    QTimer::singleShot(0, this, [this] { refresh(); });
    return ok;
}

bool FormView::event(QEvent* event) {
    if (settling_ && (event->type() == QEvent::Move || event->type() == QEvent::WindowActivate))
        settle_on_screen();
    if (event->type() == QEvent::WindowActivate) {
        // The first activation follows open(), which has checked already; a message box of
        // the check itself gives the focus back while busy.
        if (activated_once_ && !busy_ && !refreshing_ && !closing_ && !model_.close_requested())
            run([&] { model_.activated(ui_); });
        activated_once_ = true;
    }
    return QDialog::event(event);
}

FormView::GridBinding* FormView::grid_of(QObject* watched) {
    for (auto& g : grids_)
        if (g.view == watched || g.view->viewport() == watched) return &g;
    return nullptr;
}

bool FormView::grid_event(GridBinding& g, QEvent* event) {
    if (busy_ || refreshing_ || closing_) return false;
    const int current = g.view->currentIndex().isValid() ? g.view->currentIndex().row() : -1;
    const auto pick = [&](int row) {
        if (row < 0) return;
        const std::string name = g.grid.name;
        run([&] { model_.grid_select(name, row, ui_); });
    };
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        // Armed only when the press is on the current row: a press on another row changes the
        // current row, which picks it by itself.
        const auto* m = static_cast<QMouseEvent*>(event);
        const QModelIndex at = g.view->indexAt(m->position().toPoint());
        // An editable date cell opens the date picker, as a date box does.
        if (at.isValid() && m->button() == Qt::LeftButton && pick_grid_date(g, at)) return true;
        pressed_current_ =
            m->button() == Qt::LeftButton && at.isValid() && at.row() == current ? g.view : nullptr;
        break;
    }
    case QEvent::MouseButtonRelease: {
        const auto* m = static_cast<QMouseEvent*>(event);
        const QModelIndex at = g.view->indexAt(m->position().toPoint());
        const bool armed = pressed_current_ == g.view;
        pressed_current_ = nullptr;
        if (armed && at.isValid() && at.row() == current) pick(current);
        break;
    }
    case QEvent::KeyPress: {
        const auto* k = static_cast<QKeyEvent*>(event);
        // The model sees the key first (a look-up opened by a key); while a cell is being
        // edited its keys go to the editor, not here.
        if (const QModelIndex at = g.view->currentIndex(); at.isValid()) {
            const std::string typed = key_name(*k);
            bool used = false;
            if (!typed.empty()) {
                const std::string name = g.grid.name;
                const std::string column =
                    g.grid.columns.at(static_cast<std::size_t>(at.column())).name;
                run([&] { used = model_.grid_key(name, at.row(), column, typed, ui_); });
            }
            if (used) return true;
        }
        const int key = k->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Space) break;
        // An editable cell keeps its keys (Space ticks a check column).
        if (g.view->currentIndex().isValid() && (g.adapter->flags(g.view->currentIndex()) &
                                                 (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)))
            break;
        pick(current);
        return current >= 0;
    }
    default:
        break;
    }
    return false;
}

bool FormView::eventFilter(QObject* watched, QEvent* event) {
    if (GridBinding* g = grid_of(watched)) {
        if (grid_event(*g, event)) return true;
        return QDialog::eventFilter(watched, event);
    }
    if (panel_event(watched, event)) return true;
    BoxBinding* b = nullptr;
    switch (event->type()) {
    case QEvent::Wheel: {
        // A combo without the focus leaves the wheel to the page, which scrolls.
        auto* w = qobject_cast<QWidget*>(watched);
        if (qobject_cast<QComboBox*>(w) && !w->hasFocus()) {
            for (QWidget* up = w->parentWidget(); up; up = up->parentWidget())
                if (auto* area = qobject_cast<QAbstractScrollArea*>(up)) {
                    QCoreApplication::sendEvent(area->viewport(), event);
                    break;
                }
            return true;
        }
        break;
    }
    case QEvent::FocusIn: {
        if ((b = binding_of(watched)) && b->box.blank_on_entry && !busy_ && !refreshing_)
            if (auto* e = qobject_cast<QLineEdit*>(b->widget); e && !e->isReadOnly()) {
                b->blanked = true;
                e->setText(b->box.kind == BoxKind::Number ? "0" : "");
                if (b->box.kind == BoxKind::Number)
                    QTimer::singleShot(0, e, [e] { e->selectAll(); });
            }
        // A click into a number box that shows 0 marks the 0, so that the digits typed take its
        // place: put before or after it, a 7 would be 70.
        if ((b = binding_of(watched)) && b->box.kind == BoxKind::Number && !b->blanked &&
            static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason)
            if (auto* e = qobject_cast<QLineEdit*>(b->widget); e && !e->isReadOnly())
                if (const auto n = core::parse_number_text(ss(e->text())); n && n->is_zero())
                    QTimer::singleShot(0, e, [e] { e->selectAll(); });
        break;
    }
    case QEvent::FocusOut: {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // A message box of the model or a menu takes the focus for a moment: no leaving.
        if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason) break;
        if ((b = binding_of(watched))) {
            if (b == postcode_asked_) postcode_asked_ = nullptr;
            leave(*b);
        }
        break;
    }
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((b = binding_of(watched)) && b->box.kind == BoxKind::Postcode &&
            open_postcode_finder(*b, static_cast<QKeyEvent*>(event)->text()))
            return true;
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && (b = binding_of(watched)) &&
            b->box.kind != BoxKind::Memo) {
            QWidget* from = b->widget;
            if (leave(*b) && still_focused(from)) focusNextChild();
            return true;
        }
        break;
    }
    case QEvent::MouseButtonPress: {
        if ((b = binding_of(watched)) && b->box.kind == BoxKind::Date) {
            auto* e = static_cast<QLineEdit*>(b->widget);
            if (e->isEnabled() && !e->isReadOnly() && !busy_ && pick_date(*b)) return true;
        }
        break;
    }
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

namespace {
FindPostcode& postcode_finder() {
    static FindPostcode finder;
    return finder;
}
} // namespace

void set_postcode_finder(FindPostcode finder) {
    postcode_finder() = std::move(finder);
}

bool FormView::open_postcode_finder(BoxBinding& b, const QString& typed) {
    auto* e = static_cast<QLineEdit*>(b.widget);
    if (!postcode_finder() || busy_ || postcode_asked_ == &b || typed.isEmpty() ||
        !typed.at(0).isPrint() || !e->isEnabled() || e->isReadOnly())
        return false;
    postcode_asked_ = &b;
    const PostcodeAnswer answer = postcode_finder()(ss(typed), this);
    if (!answer.chosen) {
        // What was typed stays in the box, the focus with it. The model holds it at once: the
        // form's window becomes active again and shows the model's values.
        e->setText(qs(answer.typed).left(e->maxLength()));
        leave(b);
        e->deselect();
        e->end(false);
        QTimer::singleShot(0, e, [e] { e->setFocus(); });
        return true;
    }
    const auto& chosen = answer.chosen;
    e->setText(qs(chosen->first));
    if (!leave(b)) return true;
    // The town goes into the box after the postcode; the focus to the one after the town.
    for (std::size_t i = 0; i + 1 < boxes_.size(); ++i) {
        if (boxes_[i].get() != &b) continue;
        BoxBinding& town = *boxes_[i + 1];
        if (auto* t = qobject_cast<QLineEdit*>(town.widget)) {
            t->setText(qs(chosen->second));
            leave(town);
        }
        QWidget* next = i + 2 < boxes_.size() ? boxes_[i + 2]->widget : town.widget;
        if (!b.box.focus_after_finder.empty())
            if (QWidget* declared = widget(b.box.focus_after_finder)) next = declared;
        QTimer::singleShot(0, next, [next] { next->setFocus(); });
        break;
    }
    return true;
}

// ---------------------------------------------------------------- floating pictures, animations

namespace {

// Keeps a page's floating pictures at its upper right corner, below the heading of a list that
// begins the page, whatever the page's size.
class FloatingPlacer : public QObject {
public:
    FloatingPlacer(QWidget* page, std::vector<std::vector<QLabel*>> rows, int size)
        : QObject(page), page_(page), rows_(std::move(rows)), size_(size) {
        page->installEventFilter(this);
        place();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == page_ && event->type() == QEvent::Resize) place();
        return false;
    }

private:
    void place() {
        const int bar = page_->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        const int gap = size_ / 8;
        const int top = page_->fontMetrics().height() * 2;
        for (std::size_t r = 0; r < rows_.size(); ++r) {
            const int n = static_cast<int>(rows_[r].size());
            for (int c = 0; c < n; ++c) {
                const int x = page_->width() - bar - gap - (n - c) * (size_ + gap);
                const int y = top + static_cast<int>(r) * (size_ + gap);
                rows_[r][static_cast<std::size_t>(c)]->setGeometry(x, y, size_, size_);
            }
        }
    }
    QWidget* page_;
    std::vector<std::vector<QLabel*>> rows_;
    int size_;
};

} // namespace

QWidget* FormView::with_floating_pictures(const Page& page, QWidget* page_widget) {
    if (page.floating.empty()) return page_widget;
    const int size = char_width(page_widget) * 7;
    std::vector<std::vector<QLabel*>> rows;
    for (const auto& names : page.floating) {
        rows.emplace_back();
        for (const std::string& name : names) {
            auto* pic = new PictureBox([](const QString&) {}, page_widget);
            pic->setAcceptDrops(false);
            pic->setFrameShape(QFrame::NoFrame);
            pic->setAttribute(Qt::WA_TransparentForMouseEvents);
            pic->setObjectName(qs(name));
            pic->resize(size, size);
            pic->hide();
            pictures_.push_back({name, pic});
            rows.back().push_back(pic);
        }
    }
    new FloatingPlacer(page_widget, std::move(rows), size);
    return page_widget;
}

void FormView::start_animation(std::vector<AnimationStep> steps) {
    if (!animation_timer_) {
        animation_timer_ = new QTimer(this);
        animation_timer_->setSingleShot(true);
        connect(animation_timer_, &QTimer::timeout, this, [this] { animation_step(); });
    }
    animation_timer_->stop();
    animated_.clear();
    animation_ = std::move(steps);
    animation_at_ = 0;
    // The first step too runs once the event that asked for it has ended.
    animation_timer_->start(0);
}

bool FormView::animating() const {
    return !animation_.empty();
}

void FormView::animation_step() {
    if (animation_at_ >= animation_.size()) {
        // The last wait is over: the pictures show again as the model says.
        animation_.clear();
        animation_at_ = 0;
        animated_.clear();
        if (!busy_ && !refreshing_ && !closing_) refresh();
        return;
    }
    const AnimationStep& step = animation_[animation_at_++];
    for (const auto& name : step.hide)
        animated_[name] = false;
    for (const auto& name : step.show)
        animated_[name] = true;
    show_animation_frame();
    animation_timer_->start(std::max(step.wait_ms, 0));
}

void FormView::show_animation_frame() {
    if (animation_.empty()) return;
    for (auto& [name, pic] : pictures_) {
        const auto it = animated_.find(name);
        if (it != animated_.end()) pic->setVisible(it->second);
    }
    // The insertion point is switched off: the box that has the focus takes no typing meanwhile
    // (the next refresh after the animation gives it back its state).
    if (BoxBinding* b = binding_of(QApplication::focusWidget())) {
        if (auto* e = qobject_cast<QLineEdit*>(b->widget))
            e->setReadOnly(true);
        else if (auto* m = qobject_cast<QPlainTextEdit*>(b->widget))
            m->setReadOnly(true);
    }
}

FormView* open_working_form(std::unique_ptr<FormModel> model, platform::prompt::Ui& ui,
                            std::function<void()> on_closed, QWidget* parent) {
    if (!model->open(ui)) {
        if (on_closed) on_closed();
        return nullptr;
    }
    auto* view = new FormView(std::move(model), ui, parent);
    QObject::connect(view, &FormView::closed, view, [view, on_closed] {
        if (on_closed) on_closed();
        view->deleteLater();
    });
    view->show();
    return view;
}

bool run_dialog(FormModel& model, platform::prompt::Ui& ui, QWidget* parent) {
    if (!model.open(ui)) return false;
    FormView view(model, ui, parent);
    view.exec();
    return true;
}

QImage grab_form(QWidget& widget) {
    widget.ensurePolished();
    if (!widget.isVisible()) widget.adjustSize();
    return widget.grab().toImage();
}

bool grab_to_png(QWidget& widget, const std::string& path) {
    return grab_form(widget).save(qs(path), "PNG");
}

} // namespace dax::forms::ui
