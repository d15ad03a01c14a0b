#pragma once
// The Ui of tests: records every message and question and answers from scripted lists.
// An unexpected question (none left in the script) throws, so the test fails.
#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/prompt/ui.h"

namespace dax::platform::prompt {

class UnexpectedQuestion : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class ScriptedUi : public Ui {
public:
    struct Entry {
        enum Kind {
            Message,
            Question,
            Input,
            OpenFile,
            SaveFile,
            Folder,
            ThreeWay,
            Url,
            Browse
        } kind;
        std::string title;
        std::string text;
    };

    // Answers in order of asking.
    ScriptedUi& answer(bool yes);
    ScriptedUi& answer_three(Answer a);
    ScriptedUi& answer_input(std::optional<std::string> text);
    ScriptedUi& answer_file(std::optional<std::string> path); // any chooser
    // A cell the user changes in the next browse window (row 0-based, the column's name); the
    // window then closes. A browse window without edits closes unchanged.
    ScriptedUi& browse_edit(int row, std::string column, std::string text);
    // A row the user deletes in the next browse window that allows it (0-based).
    ScriptedUi& browse_delete(int row);

    void message(const std::string& title, const std::string& text) override;
    bool ask(const std::string& title, const std::string& text) override;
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
    void progress(const std::string&, long, long) override {}
    // Recorded as an Url entry whose text is the address.
    void open_url(const std::string& url) override { log_.push_back({Entry::Url, {}, url}); }
    // Logs the window with its title and the rows it showed, applies the scripted edits.
    void browse(const std::string& title, BrowseTable& table) override;
    // The rows the last browse window showed before the edits.
    const BrowseTable& browsed() const { return browsed_; }

    const std::vector<Entry>& log() const { return log_; }
    // Only the message boxes, as "TITLE: text".
    std::vector<std::string> messages() const;
    // The last message box's text ("" when none) and title.
    std::string last_text() const;
    std::string last_title() const;
    bool answers_left() const {
        return !bools_.empty() || !threes_.empty() || !inputs_.empty() || !files_.empty();
    }
    void clear() { log_.clear(); }

private:
    std::vector<Entry> log_;
    std::deque<bool> bools_;
    std::deque<Answer> threes_;
    std::deque<std::optional<std::string>> inputs_;
    std::deque<std::optional<std::string>> files_;
    struct CellEdit {
        int row;
        std::string column, text;
    };
    std::vector<CellEdit> edits_;
    std::vector<int> deletes_;
    BrowseTable browsed_;
};

} // namespace dax::platform::prompt
