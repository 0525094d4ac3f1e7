// Availability maps (CUAD) and condition codes (PREF): hours texts with half
// hours, session patterns, the text form of condition codes and the merging
// of maps.
#pragma once

#include <string>

#include "model/modelo.h"

namespace medranto {

constexpr unsigned char MediaHora = 0xBD;  // "½" in Windows-1252

// True when the map code makes a cell unusable ('x' or 'z').
inline bool CeldaProhibida(char c) { return c == 'x' || c == 'z'; }

int LeerMediasHoras(const char* texto);
char ObtenerDuracionSesion(const char* patron, int n);

std::string ConvertirPrefATexto(const TCodigoPref& codigo);
// Reads a macro text into the code's ten entries; false when the text holds
// more items than they keep (those past the tenth are left out).
bool ConvertirTextoAPref(TCodigoPref& codigo, const char* texto);

// Half-slot span of a condition entry, clamped to the day (0..2 x nHoras).
struct Tramo {
    int desde;
    int hasta;
};
Tramo TramoEntrada(const TCodigoPref& codigo, int entrada);

void ExpandirPref(TCuadrante& cuad, const TCodigoPref& codigo, int flag);
void CombinarCuads(TCuadrante& destino, const TCuadrante& origen, int modo);
void CombinarPrefEnCuad(TCuadrante& destino, const TCodigoPref& codigo, int modo);
void CombinarCuadAsig(int asig, TCuadrante& destino, int modo);
// The map with the levels ('.', 'p', 'x', 'z') its condition code writes
// merged in (mode 0): a group's, teacher's or room's map as the counters of
// usable hours and the table of permitted hours read it.
TCuadrante MapaConCodigo(const TCuadrante& cuad, const TCodigoPref& codigo);
int ContarHorasUtiles(const TCuadrante& cuad, const TCodigoPref* codigo);
int CapacidadAula(const TCuadrante& cuad, int primera, int n);

}  // namespace medranto
