#pragma once
// The Qt dialog of the date picker `datum` ("Dátum"): year spinner, twelve month buttons that
// act when they receive the focus, and 42 day buttons.
#include <QDialog>
#include <array>

#include "forms/date_picker.h"

class QPushButton;
class QSpinBox;

namespace dax::forms::ui {

class DatePickerDialog : public QDialog {
    Q_OBJECT
public:
    DatePickerDialog(Date passed, Date working_date, std::string holidays,
                     QWidget* parent = nullptr);

    const DatePicker& picker() const { return datum_; }
    Date result() const { return datum_.result(); }
    QPushButton* day_button(int button) const {
        return days_.at(static_cast<std::size_t>(button - 1));
    }
    QPushButton* month_button(int month) const {
        return months_.at(static_cast<std::size_t>(month - 1));
    }
    QSpinBox* year_spinner() const { return year_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void draw();

    DatePicker datum_;
    QSpinBox* year_ = nullptr;
    std::array<QPushButton*, 12> months_{};
    std::array<QPushButton*, DatePicker::k_buttons> days_{};
};

// Opens the picker modally: the clicked day, or `passed` unchanged when closed without a click.
Date datum(Date passed, Date working_date, const std::string& holidays, QWidget* parent = nullptr);

} // namespace dax::forms::ui
