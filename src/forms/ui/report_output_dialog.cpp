/*
 * Shows a report output model as a modal Qt window and carries out its outputs. Spinner changes go
 * into the model at once, and the output buttons call a model method through run() with the prompt
 * interface given at construction. QtLstHost works from the other side: it opens the dialog for a
 * model and sends a document to the preview, the default printer or a chosen one. The dialog holds
 * model and prompt interface by reference, so both must outlive it.
 */
#include "forms/ui/report_output_dialog.h"

#include <QHBoxLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "platform/report/error.h"
#include "platform/report/ui/painter.h"

namespace dax::forms::ui {
namespace {

QString qs(std::string_view s) {
    // The size goes along because a string_view need not end in a zero byte.
    return QString::fromUtf8(s.data(), static_cast<int>(s.size()));
}

} // namespace

ReportOutputDialog::ReportOutputDialog(ReportOutput& model, platform::prompt::Ui& ui,
                                       QWidget* parent)
    : QDialog(parent), model_(model), ui_(ui) {
    setWindowTitle(qs(model.caption()));
    setModal(true);
    auto* layout = new QVBoxLayout(this);

    // Without a page range from_ and to_ stay null, and so do the results of from_spinner() and
    // to_spinner().
    if (model.has_page_range()) {
        auto* pages = new QHBoxLayout;
        auto spinner = [&](const char* name, std::string_view tip, int value) {
            auto* s = new QSpinBox(this);
            s->setObjectName(name);
            // The range comes before the value: a new QSpinBox allows 0 to 99, so a start value of
            // 150 would be cut to 99.
            s->setRange(0, k_max_page);
            s->setValue(value);
            s->setToolTip(qs(tip));
            pages->addWidget(s);
            return s;
        };
        from_ = spinner("tol", ReportOutput::k_from_tip, model.from());
        to_ = spinner("ig", ReportOutput::k_to_tip, model.to());
        // Connected after the starting values are set, so filling the spinners does not write back
        // to the model.
        connect(from_, &QSpinBox::valueChanged, this, [this](int v) { model_.set_from(v); });
        connect(to_, &QSpinBox::valueChanged, this, [this](int v) { model_.set_to(v); });
        layout->addLayout(pages);
    }

    auto* buttons = new QHBoxLayout;
    auto add = [&](const char* name, std::string_view caption, std::string_view tip) {
        auto* b = new QPushButton(qs(caption), this);
        b->setObjectName(name);
        b->setToolTip(qs(tip));
        // Buttons in a QDialog are auto-default, so Enter in a spinner would otherwise press one
        // and could start an output.
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    connect(add("preview", ReportOutput::k_preview, ReportOutput::k_preview_tip),
            &QPushButton::clicked, this, [this] { run(&ReportOutput::preview); });
    connect(add("printer", ReportOutput::k_printer, ReportOutput::k_printer_tip),
            &QPushButton::clicked, this, [this] { run(&ReportOutput::printer); });
    connect(add("other", ReportOutput::k_other, ReportOutput::k_other_tip), &QPushButton::clicked,
            this, [this] { run(&ReportOutput::other); });
    connect(add("exit", ReportOutput::k_exit, {}), &QPushButton::clicked, this,
            [this] { reject(); });
    layout->addLayout(buttons);
}

QPushButton* ReportOutputDialog::button(const QString& name) const {
    // Looks the button up by the object name set in the constructor; an unknown name gives null.
    return findChild<QPushButton*>(name);
}

void ReportOutputDialog::run(void (ReportOutput::*action)(platform::prompt::Ui&)) {
    (model_.*action)(ui_);
}

// QDialog brings Escape and the close box here too, so the model hears of each of these exits
// before exec() returns.
void ReportOutputDialog::reject() {
    model_.exit();
    QDialog::reject();
}

void QtLstHost::preview(const report::Document& doc) {
    report::ui::preview(doc, parent_);
}

void QtLstHost::print_default(const report::Document& doc, const report::PageRange& range) {
    QPrinterInfo info = QPrinterInfo::defaultPrinter();
    // With no default printer the info is null; the caller gets an OutputError before a QPrinter
    // is made.
    if (info.isNull()) throw report::OutputError("Nincs alapértelmezett nyomtató.");
    QPrinter printer(info, QPrinter::HighResolution);
    report::ui::setup_printer(printer, doc);
    report::ui::print(doc, printer, range);
}

// False means that the user cancelled and nothing was printed.
bool QtLstHost::print_chosen(const report::Document& doc, const report::PageRange& range) {
    QPrinter printer(QPrinter::HighResolution);
    // Set up before the dialog opens, so that the user's choices there are not overwritten
    // afterwards.
    report::ui::setup_printer(printer, doc);
    QPrintDialog dialog(&printer, parent_);
    // The dialog's own spinners already chose the pages.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    if (dialog.exec() != QDialog::Accepted) return false;
    report::ui::print(doc, printer, range);
    return true;
}

void QtLstHost::run(ReportOutput& model, platform::prompt::Ui& ui) {
    ReportOutputDialog dialog(model, ui, parent_);
    dialog.exec();
}

} // namespace dax::forms::ui
