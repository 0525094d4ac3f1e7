// Whether a place of the week is allowed for a session or a free cell text
// and, when not, whose time map or condition code forbids or dislikes it.
#pragma once

namespace medranto {

// Classes, by precedence: any prohibited half-slot of the range outranks
// any failed condition, which outranks any unwanted half-slot.
enum ClaseCeldaResultado : int {
    CeldaPermitida = 1,
    ProhibidaGrupo = -1, ProhibidaProf = -2, ProhibidaAula = -3, ProhibidaAsig = -7,
    NoDeseadaGrupo = -4, NoDeseadaProf = -5, NoDeseadaAula = -6, NoDeseadaAsig = -8,
    CondicionGrupo = -10, CondicionProf = -11, CondicionAula = -12, CondicionAsig = -13
};

// Session s with its ring's block starting at `hora`: the half-slots it
// would cover against the maps and conditions of its effective group,
// teacher and room and of its subject line. Count entries of a condition
// code whose kind is below `minima` are not weighed: 'p' weighs every one,
// 'x' those of a prohibition only.
int ClaseCeldaSesion(int s, int hora, char minima = 'p');

// The free cell text of the edit record at the single half-slot `hora`.
int ClaseCelda(int hora);

}  // namespace medranto
