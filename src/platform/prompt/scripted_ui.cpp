#include "platform/prompt/scripted_ui.h"

namespace dax::platform::prompt {

ScriptedUi& ScriptedUi::answer(bool yes) {
    bools_.push_back(yes);
    return *this;
}

ScriptedUi& ScriptedUi::answer_three(Answer a) {
    threes_.push_back(a);
    return *this;
}

ScriptedUi& ScriptedUi::answer_input(std::optional<std::string> text) {
    inputs_.push_back(std::move(text));
    return *this;
}

ScriptedUi& ScriptedUi::answer_file(std::optional<std::string> path) {
    files_.push_back(std::move(path));
    return *this;
}

ScriptedUi& ScriptedUi::browse_edit(int row, std::string column, std::string text) {
    edits_.push_back({row, std::move(column), std::move(text)});
    return *this;
}

ScriptedUi& ScriptedUi::browse_delete(int row) {
    deletes_.push_back(row);
    return *this;
}

void ScriptedUi::browse(const std::string& title, BrowseTable& table) {
    log_.push_back({Entry::Browse, title, {}});
    browsed_ = table;
    if (table.read_only && !edits_.empty())
        throw std::logic_error("The browse window takes no typing: " + title);
    if (table.deletable) {
        table.deleted.assign(table.rows.size(), false);
        for (int r : deletes_) {
            if (r < 0 || r >= static_cast<int>(table.rows.size()))
                throw std::logic_error("No such row in the browse window");
            table.deleted[static_cast<std::size_t>(r)] = true;
        }
        deletes_.clear();
    }
    for (const CellEdit& e : edits_) {
        std::size_t col = 0;
        while (col < table.columns.size() && table.columns[col].name != e.column)
            ++col;
        if (col == table.columns.size() || e.row < 0 ||
            e.row >= static_cast<int>(table.rows.size()))
            throw std::logic_error("No such cell in the browse window: " + e.column);
        table.rows[static_cast<std::size_t>(e.row)][col] = e.text;
    }
    edits_.clear();
}

void ScriptedUi::message(const std::string& title, const std::string& text) {
    log_.push_back({Entry::Message, title, text});
}

bool ScriptedUi::ask(const std::string& title, const std::string& text) {
    log_.push_back({Entry::Question, title, text});
    if (bools_.empty()) throw UnexpectedQuestion("Unexpected question: " + title + ": " + text);
    bool a = bools_.front();
    bools_.pop_front();
    return a;
}

Answer ScriptedUi::ask_three(const std::string& title, const std::string& text) {
    log_.push_back({Entry::ThreeWay, title, text});
    if (threes_.empty()) throw UnexpectedQuestion("Unexpected question: " + title + ": " + text);
    const Answer a = threes_.front();
    threes_.pop_front();
    return a;
}

std::optional<std::string> ScriptedUi::input(const std::string& title, const std::string& prompt,
                                             const std::string&, bool) {
    log_.push_back({Entry::Input, title, prompt});
    if (inputs_.empty()) throw UnexpectedQuestion("Unexpected input: " + title + ": " + prompt);
    auto a = inputs_.front();
    inputs_.pop_front();
    return a;
}

namespace {
std::optional<std::string> next_file(std::deque<std::optional<std::string>>& files,
                                     const std::string& title) {
    if (files.empty()) throw UnexpectedQuestion("Unexpected file chooser: " + title);
    auto a = files.front();
    files.pop_front();
    return a;
}
} // namespace

std::optional<std::string> ScriptedUi::choose_open_file(const std::string& title,
                                                        const std::vector<FileFilter>&,
                                                        const std::string&) {
    log_.push_back({Entry::OpenFile, title, {}});
    return next_file(files_, title);
}

std::optional<std::string> ScriptedUi::choose_save_file(const std::string& title,
                                                        const std::vector<FileFilter>&,
                                                        const std::string&) {
    log_.push_back({Entry::SaveFile, title, {}});
    return next_file(files_, title);
}

std::optional<std::string> ScriptedUi::choose_folder(const std::string& title, const std::string&) {
    log_.push_back({Entry::Folder, title, {}});
    return next_file(files_, title);
}

std::vector<std::string> ScriptedUi::messages() const {
    std::vector<std::string> out;
    for (const auto& e : log_)
        if (e.kind == Entry::Message) out.push_back(e.title + ": " + e.text);
    return out;
}

std::string ScriptedUi::last_text() const {
    for (auto it = log_.rbegin(); it != log_.rend(); ++it)
        if (it->kind == Entry::Message) return it->text;
    return {};
}

std::string ScriptedUi::last_title() const {
    for (auto it = log_.rbegin(); it != log_.rend(); ++it)
        if (it->kind == Entry::Message) return it->title;
    return {};
}

} // namespace dax::platform::prompt
