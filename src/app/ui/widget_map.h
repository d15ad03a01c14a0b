#pragma once
// For the desktop scenarios: with DAX_WIDGET_MAP naming a folder, the program keeps one file
// there for each window it shows (named by the window's X id in decimal) with a line for each
// named widget, grid row ("grid:1") and page tab that can be seen: "name x y width height",
// inside the window.
// A scenario then clicks a box by its name, wherever the layout puts it.
class QObject;

namespace dax::app::ui {

// Does nothing unless DAX_WIDGET_MAP is set.
void start_widget_map(QObject* parent);

} // namespace dax::app::ui
