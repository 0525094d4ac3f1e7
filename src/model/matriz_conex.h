// Connection matrices: which session of which member line stands at which
// column of a connection, their block numbers, and the column clash test.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "model/modelo.h"

namespace medranto {

constexpr int MaxMiembrosConex = 200;  // a connection holds at most 199 member lines

// Numbers 1..999 name a connection; any other value means "no connection".
inline bool EsConexion(int n) { return n >= 1 && n <= 999; }

// Member lines of each connection, counted by AsignaClav.
extern std::array<int32_t, MaxConex> NumMiembrosConex;
// Connection whose previous arrangement the next rebuild drops (IdVacio: none).
extern int32_t ConexARehacer;

// A pattern element that is a session length (not '.', '(' or ')').
inline bool EsLongitudPatron(uint8_t e) { return e != '.' && e != '(' && e != ')'; }

void IniciarCeldaConex(TCeldaConex& celda);

// Column unit in half-slots and columns of a matrix for the current settings.
int PasoConex();
int ColumnasConex();

// The line's normal connection (NCON), 0 when it has none.
int ConexNormal(int linea);
bool CeldaReal(const TCeldaConex& celda);
// True when the matrix holds (NFil + 1) x NCol cells.
bool MatrizValida(const TConexion& con);
// Unchecked access; callers keep fila <= NFil and columna < NCol.
TCeldaConex& Celda(TConexion& con, int fila, int columna);
const TCeldaConex& Celda(const TConexion& con, int fila, int columna);

// Allocates NFil + 1 empty rows of NCol cells and the spare cell. On
// exhausted memory reports it, frees the work records and returns false.
bool ReservarMatriz(TConexion& con);

// Walks the line's connection pattern into row `fila`. `colocar`(cursor,
// columns) gives the first column of each session, or -1 when it does not
// fit (the walk then stops and returns false). Points are kept only in
// normal connections.
using ColocarSesionConex = std::function<int(int cursor, int columnas)>;
bool RecorrerPatronConex(TConexion& con, int fila, int linea, int16_t numConex, bool normal,
                         const ColocarSesionConex& colocar);

// Builds the matrix of connection n (0 when it has none: no members, levels
// out of range, or exhausted memory, which is reported) and restores the
// previous arrangement held in CopiaConexiones when it still fits.
int ConstruirMatrizConex(int n);

// Block numbers (extra row's Paso) and offsets of connection n: a block
// covers every session or bracketed group that starts inside it; columns
// empty in every row belong to no block.
void NumerarBloquesConex(int n);

// 1 when line X at column c clashes (teacher or room) with a line of another
// row of connection n, else 0.
int ConflictoEnColumnaConex(int n, int linea, int columna);

}  // namespace medranto
