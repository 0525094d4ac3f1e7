// Moving several rings at once through the placement analysis and the
// changes dialog: the rotation of the sessions listed for a permutation
// through each other's cells, the swap of the sessions of two positions
// (day and period) of the teachers, groups and rooms named, and the swap
// of the teachers of two subject lines. A refused or declined operation
// puts every ring it took out back where it was, with its flags, chosen
// rooms and teachers; an applied one takes out exactly the rings the
// dialog listed.
#pragma once

#include <cstdint>

#include "model/texto.h"

namespace medranto {

// What the swap dialog collected.
struct TDatosIntercambio {
    int32_t Dia1 = -1, Dia2 = -1;    // 0-based; -1 every day
    int32_t Hora1 = -1, Hora2 = -1;  // 0-based periods; -1 every period
    Texto<11> TextoProfI, TextoGrupI, TextoAulaI;  // patterns of the sessions swapped
    Texto<11> TextoAsig1, TextoGrup1, TextoProf1;  // first subject line
    Texto<11> TextoAsig2, TextoGrup2, TextoProf2;  // second subject line
};

// Sessions listed for a permutation (entries 1 to 9 in use).
int EntradasPermutar();

enum class ResultadoMarca { Anadida, Quitada, Completa, SinSesion };
// Session s marked at slot `hora`: a listed ring (s or a member of its
// ring) leaves the list and the later entries move up; otherwise s takes
// the first free entry, unless nine are in use.
ResultadoMarca MarcarPermutar(int s, int hora);

// The answer when an operation changed nothing and showed no dialog.
constexpr int SinOperacion = -1;

// Each listed session moves to the next one's cell, the last to the
// first's. Marks the solution changed; fewer than two listed: a message
// says so and SinOperacion. The caller has evaluated the solution and
// emptied the move lists. The answer of the changes dialog otherwise: 2
// nothing changed (the list stays), 0/500 applied, 6 applied and the
// displaced rings wait for the generator (the list is emptied when
// applied). Each ring's analysis sees the rings moved before it at their
// new cells; a moving ring in the way of another refuses the whole move.
// Not recorded for undo: applied, it empties the undo history, whose steps
// name rings it may have moved.
int Permutar();

// Swaps the sessions of positions (Dia1, Hora1) and (Dia2, Hora2) whose
// teachers, groups and rooms match the patterns (a session without a
// teacher, group or room matches only "*" for it); SinOperacion for
// invalid positions or no session at either; else as Permutar.
int IntercambiarDiasHoras(const TDatosIntercambio& datos);

// Swaps the teachers of the two subject lines for their placed and
// unplaced sessions (connection partners keep theirs) and in the lines
// themselves. SinOperacion after a message for incomplete names, the same
// teacher, unknown names or a line without sessions; else as Permutar.
int IntercambiarProfesores(const TDatosIntercambio& datos);

}  // namespace medranto
