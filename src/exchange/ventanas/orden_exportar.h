// The menu command "Exportar": the open timetable into both exchange
// databases, the database tool run on each, then the export wizard.
#pragma once

namespace medranto {

class TMainForm;

namespace ordenes {

void Exportar(TMainForm& v, const char*);

}  // namespace ordenes

}  // namespace medranto
