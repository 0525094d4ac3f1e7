// The print command of the solution frame's one-teacher, one-group and
// one-room tabs: the print selection and page dialog filled from the
// current layout of that kind, the choices written back into the layout and
// kept as the selection of the timetables printed, then the preview of the
// individual timetables.
#pragma once

class QWidget;

namespace medranto {

class TMarcoSoluc;

// `duenio` owns the dialog and the report; nothing happens on another tab
// or when the dialog is cancelled.
void ImprimirHorario(QWidget* duenio, TMarcoSoluc& marco);

}  // namespace medranto
