// The placement test of one session of a ring at a slot of the current
// solution: the rings that would have to leave (entered in the caller's
// displacement list) and the rules the placement would break. Nothing is
// placed or removed; only the provisional teacher and room choices of
// undetermined resources are written.
#pragma once

#include "generation/evaluacion_posicion.h"

namespace medranto {

// Flags of the result word (flags x 256 + rings listed).
enum FlagColocacion : int {
    MismaAsigDia = 1,     // the group already has that subject that day
    ParteNoCabe = 2,      // past the end of the day, or no room
    DesplazaFija = 4,     // a fixed or held session would have to move
    MaximoProfDia = 8,    // over the teacher's daily maximum
    SobreCorte = 16,      // across a cut of the day
    EdificioProf = 32,    // the teacher changes building
    EdificioGrupo = 64,   // the group changes building
    SinProfesor = 128     // undetermined teacher and none can be given
};

// The user cancelled the room choice (not a flags word).
constexpr int ColocacionCancelada = 33;

inline int FlagsColocacion(int resultado) { return resultado / 256; }
inline int DesplazadasColocacion(int resultado) { return resultado % 256; }

// Session s when its ring's block starts at `hora`. The list collects the
// rings of every member tested in one analysis (the caller fills it with
// -1 first). Flags 4 and 128 end the test at once with a count of 0.
int ComprobarColocacion(int s, int hora, TListaDesplazar& lista);

}  // namespace medranto
