/*
 * Shows a modal calendar whose state lives in datum_; the widgets only mirror it. A new year in
 * the box or the focus on another month's button changes datum_ and then calls draw(), which
 * repaints the month and day buttons. A click on a day goes to datum_ as well, and closes the
 * dialog when it is taken. datum() wraps all this in one blocking call.
 */
#include "forms/ui/date_picker_dialog.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace dax::forms::ui {

namespace {

constexpr const char* k_month_names[] = {"Január",     "Február", "Március",  "Április",
                                         "Május",      "Június",  "Július",   "Augusztus",
                                         "Szeptember", "Október", "November", "December"};
constexpr const char* k_weekdays[] = {"H", "K", "Sze", "Cs", "P", "Szo", "V"};

} // namespace

DatePickerDialog::DatePickerDialog(Date passed, Date working_date, std::string holidays,
                                   QWidget* parent)
    : QDialog(parent), datum_(passed, working_date, std::move(holidays)) {
    setWindowTitle(QString::fromUtf8("Dátum"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    year_ = new QSpinBox(this);
    year_->setObjectName("ev");
    year_->setRange(DatePicker::k_min_year, DatePicker::k_max_year);
    year_->setValue(datum_.year());
    top->addWidget(year_);
    top->addStretch();
    layout->addLayout(top);

    auto* month_grid = new QGridLayout;
    for (int m = 1; m <= 12; ++m) {
        auto* b = new QPushButton(QString::fromUtf8(k_month_names[m - 1]), this);
        b->setObjectName(QString("ho%1").arg(m));
        // Push buttons in a dialog are auto-default unless told otherwise, and Enter in the year
        // box could then press one of them.
        b->setAutoDefault(false);
        // Months answer to the focus and not to a click, so moving along them with Tab turns the
        // calendar too; see eventFilter().
        b->installEventFilter(this);
        months_[static_cast<std::size_t>(m - 1)] = b;
        // Two rows of six: month 8 goes to row 1, column 1.
        month_grid->addWidget(b, (m - 1) / 6, (m - 1) % 6);
    }
    layout->addLayout(month_grid);

    auto* day_grid = new QGridLayout;
    for (int c = 0; c < 7; ++c) {
        auto* l = new QLabel(QString::fromUtf8(k_weekdays[c]), this);
        l->setAlignment(Qt::AlignCenter);
        if (c == 6) l->setStyleSheet("color: red;");
        day_grid->addWidget(l, 0, c);
    }
    for (int i = 1; i <= DatePicker::k_buttons; ++i) {
        auto* b = new QPushButton(this);
        b->setObjectName(QString("nap%1").arg(i));
        b->setAutoDefault(false);
        b->setMinimumWidth(36);
        // The number is captured by value, as the loop variable is gone when the click comes. When
        // click() returns false the dialog stays open.
        connect(b, &QPushButton::clicked, this, [this, i] {
            if (datum_.click(i)) accept();
        });
        days_[static_cast<std::size_t>(i - 1)] = b;
        // Row 0 holds the weekday names, so button 10 goes to row 2, column 2.
        day_grid->addWidget(b, 1 + (i - 1) / 7, (i - 1) % 7);
    }
    layout->addLayout(day_grid);

    // Connected after the first setValue(), so filling the box does not run it. A year that datum_
    // already has is ignored, which spares a redraw.
    connect(year_, &QSpinBox::valueChanged, this, [this](int y) {
        if (y == datum_.year()) return;
        datum_.set_year(y);
        draw();
    });
    // Needs the month and day buttons in place, since it goes through both arrays.
    draw();
    year_->setFocus();
}

bool DatePickerDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        for (int m = 1; m <= 12; ++m)
            if (watched == months_[static_cast<std::size_t>(m - 1)] && m != datum_.month()) {
                datum_.show_month(m);
                draw();
            }
    }
    // The event is passed on, so the button still handles its own focus.
    return QDialog::eventFilter(watched, event);
}

void DatePickerDialog::draw() {
    for (int m = 1; m <= 12; ++m)
        months_[static_cast<std::size_t>(m - 1)]->setStyleSheet(
            m == datum_.month() ? "color: blue; font-weight: bold;" : "color: #8b4513;");
    for (int i = 1; i <= DatePicker::k_buttons; ++i) {
        const auto& c = datum_.cell(i);
        QPushButton* b = days_[static_cast<std::size_t>(i - 1)];
        // A cell whose day is 0 gets an empty caption.
        b->setText(c.day ? QString::number(c.day) : QString());
        QString style;
        switch (c.colour()) {
        case DatePicker::Colour::Red:
            style = "color: red;";
            break;
        case DatePicker::Colour::Blue:
            style = "color: blue;";
            break;
        case DatePicker::Colour::Black:
            style = "color: black;";
            break;
        }
        // Added to the colour, since setStyleSheet() replaces the whole style; a mark from the
        // month shown before thus disappears.
        if (c.marked) style += " font-weight: bold;";
        b->setStyleSheet(style);
    }
}

Date datum(Date passed, Date working_date, const std::string& holidays, QWidget* parent) {
    DatePickerDialog d(passed, working_date, holidays, parent);
    // The return value of exec() is not looked at: the date comes from result() whether a day was
    // clicked or the dialog was closed.
    d.exec();
    return d.result();
}

} // namespace dax::forms::ui
