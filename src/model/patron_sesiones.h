// Session patterns of a subject line as the checks read them: SESI holds
// sessions ("1".."9", a "½" after a digit adds half an hour); SESICON, the
// sessions taken into the connection, may also hold "." and brackets.
#pragma once

#include <vector>

namespace medranto {

enum class ClasePatron { Sesiones, Conexion };

// Half-hours of the pattern (each "½" 1, each digit d 2d; ".", "(" and ")"
// nothing in a connection pattern); -1 when it holds any other character.
int TotalMediasPatron(const char* patron, ClasePatron clase);

// Elements of the pattern, each a digit with its "½", in the way the
// session table reads them (any other character is an element of its own).
int ContarElementos(const char* patron);

// Lengths in half-hours of the sessions of the pattern (brackets and points
// left out); `valido` false when a character is not allowed where it stands.
struct SesionesPatron {
    std::vector<int> largos;
    bool valido = true;
};
SesionesPatron LeerSesiones(const char* patron, ClasePatron clase);
int SumaLargos(const SesionesPatron& sesiones);

// Every session of SESICON is a whole session of SESI, each of SESI used
// once, and SESICON holds nothing else but points and brackets.
bool ConexEncajaEnSesiones(const char* sesicon, const char* sesi);

}  // namespace medranto
