// The export of the open timetable into both exchange databases: the own
// layout (plain copies of the input tables, the bell schedules and the
// session rows) and the management layout (the same data in the table
// shapes of the school-management programs). Each starts from a fresh copy
// of its template; the model and the working database are only read.
#pragma once

#include <stdexcept>
#include <string>

#include "model/horas_banda.h"
#include "model/modelo.h"

namespace medranto {

class BaseDatos;

// A value of the timetable that cannot be written (a bell schedule's length
// that is no number). Its text is for the user, in 8-bit text.
struct ErrorExportacion : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The values of one session row.
struct FilaSesion {
    std::string asig, prof, codGrupo, turno, nivel, curso, grupo, aula, tarea, concierto;  // 8-bit text
    int dia = 0;
    double hora = 0;
    double sesiones = 0;
    int nalum = 0;
    std::string marco;  // "1" second bell schedule, "0" otherwise
};

// The row of session `s`; `mediasHoras` gives the half-hour count of the
// management layout instead of the length in hours.
FilaSesion FilaDeSesion(const TSesion& s, bool mediasHoras);

// Writes the own layout from the working database `trabajo` and the model.
// 1 when written, 0 when its template is missing (nothing written). Throws
// ErrorBaseDatos when a table or column is missing from the template, and
// ErrorExportacion when the target cannot be made afresh from the template
// (an old file is then never written into or left for the converters).
int ExportarPropia(BaseDatos& trabajo);
// The same for the management layout. Also throws ErrorExportacion.
int ExportarGestion(BaseDatos& trabajo);

// End time of a period: start "H:MM" plus `dura` minutes as "HH:MM"; empty
// when the start does not read as a time or is 00:00. Throws
// ErrorExportacion when the start is valid and `dura` is no number.
std::string HoraFinal(const std::string& inicio, const std::string& dura);

}  // namespace medranto
