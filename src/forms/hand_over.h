#pragma once
// What the view hands a model's edit methods goes through these. A text of a one-line box or
// cell that holds a control character (a tab or a line break typed or pasted into it) is refused
// with the box named, before the model sees it: no field of the program holds one, and a file
// written for a peer would take it as the end of a line or field. A value that the store refuses
// (a text longer than its field) is shown titled "HIBA" and refused; the store has written
// nothing of it. Memo boxes keep their line breaks.
#include "forms/form.h"

namespace dax::forms {

// False: refused (the user has been told why), or the model refused it.
bool hand_over_edit(FormModel& model, const Box& box, const Value& v, platform::prompt::Ui& ui);
bool hand_over_grid_edit(FormModel& model, const Grid& grid, int row, const GridColumn& column,
                         const Value& v, platform::prompt::Ui& ui);
bool hand_over_panel_edit(FormModel& model, const CellPanel& panel, int cell, const Value& v,
                          platform::prompt::Ui& ui);

} // namespace dax::forms
