// The rules of the time-map editor that do not depend on a window: the
// codes each map accepts and their cycle under the space key, the code a
// typed key becomes, the slot of a map cell, and the normal form a macro
// text takes when it is committed for a subject line, group, teacher or
// room.
#pragma once

#include <string>

#include "model/modelo.h"

namespace medranto {

// The entity a map or macro belongs to.
enum class MapaPref : char { Asig = 's', Prof = 'p', Grup = 'g', Aula = 'a' };

// True when the map accepts the code (room maps also '1' to '9').
bool CodigoDeMapa(char c, MapaPref mapa);
// The code after `actual` in the map's cycle; '.' for a code outside it.
char SiguienteCodigo(char actual, MapaPref mapa);
// A typed key as a code of the map: upper-case codes in lower case, any
// other key that the map does not accept '.'.
char CodigoTecleado(char tecla, MapaPref mapa);
// The half-hour slot of the map cell in period `hora`, column `columna`
// (column 2d is the first half of day d, 2d + 1 the second).
int IndiceMediaHora(int hora, int columna);
// The macro text in normal form as stored for the entity: no alternation
// item outside subject lines, no capacity item in a room's macro.
std::string NormalizarMacro(const std::string& texto, MapaPref mapa);

}  // namespace medranto
