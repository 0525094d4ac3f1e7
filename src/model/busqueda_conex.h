// Flexible connections: the members of each level follow one another in an
// order chosen by a bounded depth-first search, so that every level stays
// within the width of the longest one without teacher or room clashes.
#pragma once

#include <array>
#include <cstdint>

#include "model/modelo.h"

namespace medranto {

constexpr int NumNivelesConex = 21;   // levels 0..20
constexpr int MaxMiembrosNivel = 20;  // a 21st member of a level is dropped
constexpr int32_t TopeNodosBusqueda = 20000;
constexpr int32_t BusquedaLograda = 21000;  // NodosBusqueda after a success

using TOrdenNivel = std::array<uint8_t, MaxMiembrosNivel>;

// State of the search over the connection in hand; the level tables are
// indexed by level, the positions give the order in which levels are placed,
// each into its own row (level L in row L - 1).
struct TBusquedaConex {
    std::array<std::array<int32_t, MaxMiembrosNivel>, NumNivelesConex> MiembrosNivel{};
    std::array<int32_t, NumNivelesConex> NumMiembrosNivel{};
    std::array<TOrdenNivel, NumNivelesConex> OrdenNivel{};
    std::array<TOrdenNivel, NumNivelesConex> MejorOrdenNivel{};
    std::array<uint32_t, NumNivelesConex> NumOrdenesNivel{};
    std::array<uint32_t, NumNivelesConex> SaltoNivel{};
    std::array<int32_t, NumNivelesConex> NivelEnPosicion{};
    std::array<int32_t, NumNivelesConex> PesoLargas{};   // A: columns of long sessions
    std::array<int32_t, NumNivelesConex> PesoPrimera{};  // B: columns of first sessions
    int32_t NodosBusqueda = 0;
    int32_t UltimoNivel = 0;
    int32_t AnchoMaxNivel = 0;
    int32_t MejorAncho = 100;
    int32_t HaySesionesLargas = 0;
    int32_t Conex = 0;  // connection in hand
};
extern TBusquedaConex BusquedaConex;

// Builds the matrix of flexible connection n; 0 without a matrix (top level
// outside 1..20, or exhausted memory).
int ConstruirMatrizFlexible(int n);

// Whether a member of connection n at a level from 1 has a session longer
// than one column: the search then places such levels first and keeps the
// rule below.
bool ConexConSesionesLargas(int n);

// Two sessions of one subject for one group are not put side by side under
// a session of another level that spans both: true when a session part of
// `linea` at column c of row `fila` would stand one or two columns after
// such a session of its row, looking only at the columns before `inicio`
// (where its own session starts).
bool AdyacenciaProhibida(const TConexion& con, int fila, int c, int linea, int inicio);

// The rule above holds in every row of the matrix, over its first `ancho` columns.
bool SinSesionesJuntas(const TConexion& con, int ancho);

int BuscarDistribucionConex(int profundidad);
int ProbarDistribucionConex();

// The i-th order of m members, positions 0..m-1 read from last to first in
// lexicographic order; positions from m on are left as they are.
void GenerarPermutacion(int m, uint32_t i, TOrdenNivel& orden);
// m! in 32-bit unsigned arithmetic (wraps above 12!); 1 for m <= 1.
uint32_t Factorial(int m);

int CompararNivelesConex(int x, int y);
void IntercambiarNivelesConex(int x, int y);

}  // namespace medranto
