#pragma once
// The main window: the background, the firm-name label and the nine quick buttons, under the
// menu bar that is defined after the login and anew whenever a form ends the event wait.
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <array>

#include "app/form_registry.h"
#include "app/menu.h"
#include "forms/context.h"
#include "platform/prompt/ui.h"

namespace dax::app::ui {

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    MainWindow(forms::AppContext& ctx, const FormRegistry& forms, platform::prompt::Ui& ui,
               QWidget* parent = nullptr);

    QLabel* lab4() const { return lab4_; }
    QPushButton* quick_button(int n) const { return buttons_.at(static_cast<std::size_t>(n - 1)); }
    const MenuState& menu_state() const { return state_; }

    // One pass of the main loop: the firm label shows fo_cegn and the menu is defined again.
    void define_menu();
    // A bar of the menu was chosen (the menu's own actions call this too).
    void choose(std::string_view popup, int bar);
    // Quick button n was clicked: its form opens directly.
    void click_quick_button(int n);

protected:
    // The user cannot close the main window: the exit form is the only orderly end.
    void closeEvent(QCloseEvent* event) override;

private:
    void open_form(const std::string& form);
    void show_quick_buttons();
    void fill_popup(class QMenu* menu, std::string_view popup);

    forms::AppContext& ctx_;
    const FormRegistry& forms_;
    platform::prompt::Ui& ui_;
    MenuState state_;
    QWidget* fokep_ = nullptr;
    QLabel* lab4_ = nullptr;
    std::array<QPushButton*, 9> buttons_{};
};

} // namespace dax::app::ui
