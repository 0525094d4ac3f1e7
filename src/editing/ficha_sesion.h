// The edit record of the manual editing: the one session or free cell text
// that every manual operation works on, with the texts that describe it
// (and that the user types in the editors), and the lookups of the session
// table and of the free cell texts around it.
#pragma once

#include <cstdint>
#include <string>

#include "model/modelo.h"
#include "model/texto.h"

namespace medranto {

struct TFichaSesion {
    Texto<11> TextoAsig;      // abbreviation of the subject name
    Texto<11> TextoProf;      // the assigned teacher, else the chosen one
    Texto<11> TextoGrup;
    Texto<11> TextoAula;      // the assigned room, else the chosen one
    Texto<11> TextoDuracion;  // whole hours, then 0xBD for a half hour
    Texto<11> TextoTipo;
    Texto<40> MensajePosicion;
    Texto<11> TextoProfIndet;  // "*" for an undetermined teacher
    Texto<11> TextoAulaIndet;  // the room pattern of an undetermined room
    int32_t PosicionFicha = -1;  // slot of the session or text; -1 none or unplaced
    int32_t SesionFicha = -1;    // index of the session; -1 none
    TTextoCelda TextoFicha;      // copy of the free cell text; its slot -1 when none
};

// The one record of the process; at start it holds nothing.
TFichaSesion& FichaSesion();

// The place of a slot as the editing shows it: "Día: 2, Hora: 3.5".
std::string TextoPosicion(int hora);
// Hour of a slot inside its day as the editing writes it: 1.0 for the first
// half of the first period, 1.5 for its second half.
double HoraDeCelda(int hora);

// Loads a session (its texts, place and description) into the record; a
// negative index or a free record empties the texts only.
void SeleccionarSesion(int s);
// Loads a free cell text (a copy of it) into the record.
void SeleccionarTextoLibre(int t);
// Empties the record and its description, on the status line and for the
// panel: the timetable whose session or text it held was replaced.
void VaciarFichaSesion();
// The description of the record last loaded, as the information panel
// shows it (two lines).
const std::string& DescripcionPanelFicha();

// The free cell text of record r of that kind of resource at that day and
// half-slot of the day; -1 when none.
int TextoLibreEnCelda(int dia, int media, TipoRecurso tipo, int r);
// An emptied free entry of the free cell texts; -1 when all are in use.
int ReservarTextoLibre();

}  // namespace medranto
