/*
 * Keeps a map from form names to prompts and openers, filled with names from the main menu at
 * construction and with openers later through add. open looks the name up and runs either the
 * hooks and the opener or a notice.
 */
#include "app/form_registry.h"

#include "app/menu.h"
#include "core/text.h"

namespace dax::app {

FormRegistry::FormRegistry() {
    const Menu& menu = main_menu();
    // opened_forms takes its names from the bars themselves, so bar_of_form finds a bar for each
    // and the dereference holds.
    for (const std::string& form : menu.opened_forms())
        entries_[form] = Entry{text::trim_right(menu.bar_of_form(form)->bar->prompt), {}};
    for (const MenuForm& tool : menu.tools) {
        // A tool that is also on a bar keeps the bar's prompt, as try_emplace leaves an existing
        // entry alone.
        entries_.try_emplace(tool.form, Entry{tool.prompt, {}});
        tools_.push_back(tool.form);
    }
}

std::vector<std::string> FormRegistry::available() const {
    std::vector<std::string> out;
    for (const auto& [name, e] : entries_)
        if (e.opener) out.push_back(name);
    return out;
}

std::vector<std::string> FormRegistry::tools() const {
    std::vector<std::string> out;
    for (const std::string& t : tools_)
        if (is_available(t)) out.push_back(t);
    return out;
}

void FormRegistry::add(std::string_view form, Opener opener) {
    // Lookups lower-case the name, so the key is stored in lower case too. A name unknown to the
    // menu gets a new entry with an empty prompt.
    Entry& e = entries_[text::lower(form)];
    if (e.opener) throw std::logic_error("form " + std::string(form) + " is registered twice");
    e.opener = std::move(opener);
}

void FormRegistry::before_open(Opener hook) {
    before_open_.push_back(std::move(hook));
}

bool FormRegistry::knows(std::string_view form) const {
    return entries_.find(text::lower(form)) != entries_.end();
}

std::vector<std::string> FormRegistry::registered() const {
    std::vector<std::string> out;
    for (const auto& [name, entry] : entries_)
        if (entry.opener) out.push_back(name);
    return out;
}

bool FormRegistry::is_available(std::string_view form) const {
    auto it = entries_.find(text::lower(form));
    return it != entries_.end() && it->second.opener;
}

void FormRegistry::open(std::string_view form, OpenContext& ctx) const {
    auto it = entries_.find(text::lower(form));
    if (it == entries_.end()) throw UnknownForm("Nincs ilyen nevű képernyő: " + std::string(form));
    if (it->second.opener) {
        // The hooks run again at each opening, and one that throws keeps the opener from running.
        for (const Opener& hook : before_open_)
            hook(ctx);
        it->second.opener(ctx);
        return;
    }
    ctx.ui.message(std::string(k_unavailable_title),
                   unavailable_text(it->second.prompt, it->first));
    // The dispatcher has emptied the menu; without this it would never come back.
    if (ctx.end_wait) ctx.end_wait();
}

std::string unavailable_text(std::string_view prompt, std::string_view form) {
    return "Ez a funkció ebben a változatban még nem érhető el:\n" + std::string(prompt) + " (" +
           std::string(form) + ")";
}

} // namespace dax::app
