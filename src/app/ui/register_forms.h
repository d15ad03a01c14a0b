#pragma once
// Every built form's opener, registered under its menu name.
#include <functional>
#include <memory>

#include "app/context.h"
#include "app/form_registry.h"
#include "forms/form.h"

namespace dax::app::ui {

void register_forms(FormRegistry& registry);

// The program-wide context that the main window hands every opener.
AppContext& app_of(OpenContext& oc);

using ModelFactory = std::function<std::unique_ptr<forms::FormModel>(AppContext&)>;
// A modeless working form: it ends the event wait when it closes (or refuses to open).
Opener working_form(ModelFactory make);
// A modal box opened like a working form (the about box): ends the event wait when it closes.
Opener modal_form(ModelFactory make);

} // namespace dax::app::ui
