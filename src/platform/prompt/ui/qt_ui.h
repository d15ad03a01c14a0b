#pragma once
// The Qt side of the user-interface interface: message boxes, questions and choosers.
#include <QWidget>

class QProgressDialog;

#include "platform/prompt/ui.h"

namespace dax::platform::prompt {

class QtUi : public Ui {
public:
    explicit QtUi(QWidget* parent = nullptr) : parent_(parent) {}
    void set_parent(QWidget* parent) { parent_ = parent; }

    void message(const std::string& title, const std::string& text) override;
    bool ask(const std::string& title, const std::string& text) override;
    bool ask_yes_default(const std::string& title, const std::string& text) override;
    Answer ask_three(const std::string& title, const std::string& text) override;
    std::optional<std::string> input(const std::string& title, const std::string& prompt,
                                     const std::string& initial, bool password) override;
    std::optional<std::string> choose_open_file(const std::string& title,
                                                const std::vector<FileFilter>& filters,
                                                const std::string& start_dir) override;
    std::optional<std::string> choose_save_file(const std::string& title,
                                                const std::vector<FileFilter>& filters,
                                                const std::string& start_path) override;
    std::optional<std::string> choose_folder(const std::string& title,
                                             const std::string& start_dir) override;
    void progress(const std::string& caption, long done, long total) override;
    void open_url(const std::string& url) override;
    void browse(const std::string& title, BrowseTable& table) override;

private:
    QWidget* parent_;
    QProgressDialog* progress_ = nullptr;
};

QString qstr(const std::string& s);
std::string sstr(const QString& s);

} // namespace dax::platform::prompt
