#pragma once
// The one interface through which form models speak to the user. The Qt side shows message
// boxes and choosers; tests use ScriptedUi, which records every message and answers from a list.
#include <optional>
#include <string>
#include <vector>

namespace dax::platform::prompt {

struct FileFilter {
    std::string caption; // "Excel táblázat"
    std::string pattern; // "*.xlsx *.xls"
};

// The answer of a three-way question.
enum class Answer { Yes, No, Cancel };

// The rows of a work table as the browse window shows them: a column per field (its name as
// the heading, its width in characters) and every cell as text, which the user may change.
struct BrowseTable {
    struct Column {
        std::string name;
        int width = 10;
    };
    std::vector<Column> columns;
    std::vector<std::vector<std::string>> rows;
    // Shown only: no cell takes typing.
    bool read_only = false;
    // The user may delete rows; the window then marks each deleted row here (one per row).
    bool deletable = false;
    std::vector<bool> deleted;
};

class Ui {
public:
    virtual ~Ui() = default;
    // A message box with a title and an OK button ("HIBA", "KÖZLEMÉNY", "MEGJEGYZÉS", ...).
    // Lines of `text` are separated by '\n'.
    virtual void message(const std::string& title, const std::string& text) = 0;
    // A yes/no question; "no" is the default and the safe answer.
    virtual bool ask(const std::string& title, const std::string& text) = 0;
    // A yes/no question whose default is "yes" (Enter answers yes; Escape still answers no).
    // An interface without such a box asks the common question.
    virtual bool ask_yes_default(const std::string& title, const std::string& text) {
        return ask(title, text);
    }
    // A yes/no/cancel question with the stop icon; "cancel" is the default and the safe answer.
    virtual Answer ask_three(const std::string& title, const std::string& text) = 0;
    // A text typed by the user (nullopt when cancelled); `password` hides what is typed.
    virtual std::optional<std::string> input(const std::string& title, const std::string& prompt,
                                             const std::string& initial = {},
                                             bool password = false) = 0;
    // File and folder choosers (nullopt when cancelled).
    virtual std::optional<std::string> choose_open_file(const std::string& title,
                                                        const std::vector<FileFilter>& filters,
                                                        const std::string& start_dir = {}) = 0;
    virtual std::optional<std::string> choose_save_file(const std::string& title,
                                                        const std::vector<FileFilter>& filters,
                                                        const std::string& start_path = {}) = 0;
    virtual std::optional<std::string> choose_folder(const std::string& title,
                                                     const std::string& start_dir = {}) = 0;
    // Progress of a long step: `done` of `total`; total 0 ends the display.
    virtual void progress(const std::string& caption, long done, long total) = 0;
    // Asks the desktop to open a web address in the default browser, without waiting. An
    // interface without a desktop ignores it.
    virtual void open_url(const std::string& /*url*/) {}

    // The browse window: a modal grid over the rows whose every cell takes typing; it returns
    // when the user closes it, with the cells as they stand then. An interface without such a
    // window leaves the rows unchanged.
    virtual void browse(const std::string& /*title*/, BrowseTable& /*table*/) {}
};

} // namespace dax::platform::prompt
