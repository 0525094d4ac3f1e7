// The session table: Apila builds `Sesiones` from the sorted priority list,
// the sessions of each connection as blocks of matrix cells and each line's
// own sessions split into parts, every block and session one closed ring.
#pragma once

namespace medranto {

// 1 done (HaySolucion set); 0 after a reported failure or without a
// priority list from Numerar.
[[nodiscard]] int Apila();

// Sessions of the line's connection pattern, in pattern order, and how many
// of them the matrix of its connection holds. A session the matrix does not
// hold (a member dropped from or left unplaced in a flexible connection, a
// pattern longer than the week) stays one of the line's own sessions.
// Both read the pattern as key resolution leaves it, before Apila crosses
// out the sessions it has built.
int SesionesPatronConex(int linea);
int SesionesEnConexion(int linea);

}  // namespace medranto
