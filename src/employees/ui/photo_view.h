#pragma once
// The photo form's own view: the folder's pictures, a preview that is dragged onto the photo
// place of the employee shown, and the navigation strip.
#include <QDialog>
#include <functional>
#include <memory>

#include "employees/photo_form.h"
#include "forms/context.h"

class QLabel;
class QListWidget;

namespace dax::employees::ui {

class PhotoFormView : public QDialog {
public:
    PhotoFormView(std::unique_ptr<PhotoForm> model, platform::prompt::Ui& ui,
                  QWidget* parent = nullptr);
    ~PhotoFormView() override;

    PhotoForm& model() const { return *model_; }
    // Re-reads the employee, the list and the pictures; closes when the model asked.
    void refresh();

protected:
    bool event(QEvent* e) override;

private:
    void run(const std::function<void()>& step);
    void show_picture(QLabel* label, const std::string& path);

    std::unique_ptr<PhotoForm> model_;
    platform::prompt::Ui& ui_;
    QLabel* azon_ = nullptr;
    QLabel* dnev_ = nullptr;
    QLabel* firm_ = nullptr;
    QListWidget* files_ = nullptr;
    QLabel* preview_ = nullptr;
    QLabel* place_ = nullptr;
    bool activated_once_ = false;
    bool refreshing_ = false;
};

// Opens the form: the common start, then the modeless window; `on_closed` runs when it closes
// and also when the form does not open.
PhotoFormView* open_photo_form(forms::AppContext& app, platform::prompt::Ui& ui,
                               std::function<void()> on_closed);

} // namespace dax::employees::ui
