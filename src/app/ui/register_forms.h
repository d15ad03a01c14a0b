#pragma once
// The shell's own forms, and the openers every subsystem registers its forms with. Each
// subsystem has one registration function in its ui/ folder; the program's start calls them all.
#include <functional>
#include <memory>

#include "app/form_registry.h"
#include "forms/context.h"
#include "forms/form.h"

namespace dax::app::ui {

// The about box, the users form and the exit form.
void register_app_forms(FormRegistry& registry);

// The program-wide context that the main window hands every opener.
forms::AppContext& app_of(OpenContext& oc);

using ModelFactory = std::function<std::unique_ptr<forms::FormModel>(forms::AppContext&)>;
// A modeless working form: it ends the event wait when it closes (or refuses to open).
Opener working_form(ModelFactory make);
// A modal box opened like a working form (the about box): ends the event wait when it closes.
Opener modal_form(ModelFactory make);

} // namespace dax::app::ui
