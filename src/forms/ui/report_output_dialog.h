#pragma once
// The Qt side of the report output dialog `lst` / `lst2`: the spinners and buttons of the
// model, and the outputs on the preview, the default printer and the printer dialog.
#include <QDialog>

#include "forms/report_output.h"

class QPushButton;
class QSpinBox;

namespace dax::forms::ui {

class ReportOutputDialog : public QDialog {
    Q_OBJECT
public:
    ReportOutputDialog(ReportOutput& model, platform::prompt::Ui& ui, QWidget* parent = nullptr);

    QSpinBox* from_spinner() const { return from_; }
    QSpinBox* to_spinner() const { return to_; }
    QPushButton* button(const QString& name) const; // "preview", "printer", "other", "exit"

protected:
    void reject() override; // the close box and Escape: as the exit button

private:
    void run(void (ReportOutput::*action)(platform::prompt::Ui&));

    ReportOutput& model_;
    platform::prompt::Ui& ui_;
    QSpinBox* from_ = nullptr;
    QSpinBox* to_ = nullptr;
};

// The program's host: QPrintPreviewDialog, the default printer, QPrintDialog.
class QtLstHost : public LstHost {
public:
    explicit QtLstHost(QWidget* parent = nullptr) : parent_(parent) {}

    void preview(const report::Document& doc) override;
    void print_default(const report::Document& doc, const report::PageRange& range) override;
    bool print_chosen(const report::Document& doc, const report::PageRange& range) override;
    void run(ReportOutput& model, platform::prompt::Ui& ui) override;

private:
    QWidget* parent_;
};

} // namespace dax::forms::ui
