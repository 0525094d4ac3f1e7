/*
 * Looks for another valid arrangement of a flexible connection by turning its rows over the
 * columns that hold no placed session. A request first marks the fixed columns in ColumnaMovible;
 * the odometer then recurses from row 1 onwards and calls DesplazarNivelConex, which rotates a row
 * and those tied to it until ArreglaValido accepts the matrix. Trials change the matrix in place,
 * so a request that finds nothing puts its copy back. GiroNivel carries the counters from one
 * request to the next. SiguienteCombinacion stands apart and uses none of this state.
 */
#include "model/distribucion_conex.h"

#include <algorithm>
#include <vector>

#include "model/busqueda_conex.h"
#include "model/matriz_conex.h"

namespace medranto {

std::array<int32_t, NumMediasHoras> ColumnaMovible = [] {
    std::array<int32_t, NumMediasHoras> a;
    a.fill(1);
    return a;
}();
std::array<int32_t, NumGirosNivel> GiroNivel{};

namespace {

// A column outside the array counts as fixed, which also keeps the index in range.
bool Movible(int c) { return c >= 0 && c < NumMediasHoras && ColumnaMovible[c]; }

// 1 + the highest column holding a real line in a session row.
int AnchoUsado(const TConexion& con) {
    for (int c = con.NCol - 1; c >= 0; --c)
        for (int fila = 0; fila < con.NFil; ++fila)
            if (CeldaReal(Celda(con, fila, c))) return c + 1;
    return 0;
}

// Rows whose lines share a normal connection with a line of row L in a
// movable column; row L itself when one of its lines has a normal connection.
std::vector<char> FilasAtadas(const TConexion& con, int fila, int ancho) {
    std::vector<char> atadas(con.NFil, 0);
    for (int c = 0; c < ancho; ++c) {
        const TCeldaConex& x = Celda(con, fila, c);
        const int conexNormal = CeldaReal(x) ? ConexNormal(x.Asignatura) : 0;
        // A connection shared in a fixed column ties nothing, since the cells there stay where
        // they are.
        if (!Movible(c) || !conexNormal) continue;
        atadas[fila] = 1;
        for (int r = 0; r < con.NFil; ++r) {
            const TCeldaConex& y = Celda(con, r, c);
            if (CeldaReal(y) && ConexNormal(y.Asignatura) == conexNormal) atadas[r] = 1;
        }
    }
    return atadas;
}

// One step to the left, the first cell wrapping to the end: with movable columns 0, 2 and 3,
// column 0 takes the cell of 2, 2 that of 3 and 3 that of 0, while column 1 keeps its own.
void RotarFila(TConexion& con, int fila, const std::vector<int>& movibles) {
    if (movibles.size() < 2) return;
    const TCeldaConex primera = Celda(con, fila, movibles.front());
    for (std::size_t k = 0; k + 1 < movibles.size(); ++k)
        Celda(con, fila, movibles[k]) = Celda(con, fila, movibles[k + 1]);
    Celda(con, fila, movibles.back()) = primera;
}

// Every multi-column session of the row stands whole inside the used width,
// and no placed multi-column cell is followed by another real cell.
bool SesionesEnteras(const TConexion& con, int fila, int ancho) {
    for (int c = 0; c < ancho; ++c) {
        const TCeldaConex& x = Celda(con, fila, c);
        if (!CeldaReal(x) || x.NumPartes <= 1) continue;
        // Part 2 found in column 5 puts the start at column 3. A session wrapped round the edge or
        // split by a fixed column fails here or at the part check below.
        const int inicio = c - x.Parte;
        if (inicio < 0 || inicio + x.NumPartes > ancho) return false;
        for (int k = 0; k < x.NumPartes; ++k) {
            const TCeldaConex& y = Celda(con, fila, inicio + k);
            if (y.Parte != k || (CeldaReal(y) && y.GrupoCeldas != x.GrupoCeldas)) return false;
        }
        const bool siguienteReal = c + 1 < ancho && CeldaReal(Celda(con, fila, c + 1));
        if (x.GrupoCeldas != IdVacio && x.HoraSesion >= 0 && siguienteReal) return false;
    }
    return true;
}

bool SinChoques(int n, const TConexion& con, int fila, int ancho) {
    for (int c = 0; c < ancho; ++c) {
        const TCeldaConex& x = Celda(con, fila, c);
        if (CeldaReal(x) && ConflictoEnColumnaConex(n, x.Asignatura, c)) return false;
    }
    return true;
}

// No line starts twice inside one block of the extra row.
bool UnInicioPorBloque(const TConexion& con) {
    // Relies on the block numbers in the extra row, so they must be renumbered after a rotation
    // before this runs.
    for (int c = 0; c < con.NCol; ++c) {
        const uint8_t bloque = Celda(con, con.NFil, c).Paso;
        for (int fila = 0; fila < con.NFil; ++fila) {
            const TCeldaConex& x = Celda(con, fila, c);
            if (!CeldaReal(x) || x.Parte != 0) continue;
            for (int c2 = c + 1; c2 < con.NCol && Celda(con, con.NFil, c2).Paso == bloque; ++c2)
                for (int f2 = 0; f2 < con.NFil; ++f2) {
                    const TCeldaConex& y = Celda(con, f2, c2);
                    if (y.Asignatura == x.Asignatura && y.Parte == 0) return false;
                }
        }
    }
    return true;
}

// The adjacency rule is kept where the first arrangement keeps it, when some
// member has sessions longer than one column.
bool ArreglaValido(int n, TConexion& con, const std::vector<int>& filas, int ancho, bool reglaLargas) {
    // Only the rotated rows need these two tests; the block and adjacency rules below look at the
    // whole matrix, because a block spans all its rows.
    for (int fila : filas)
        if (!SesionesEnteras(con, fila, ancho) || !SinChoques(n, con, fila, ancho)) return false;
    NumerarBloquesConex(n);
    return UnInicioPorBloque(con) && (!reglaLargas || SinSesionesJuntas(con, ancho));
}

// Block numbers of the extra row from scratch: a column opens a new block
// unless some session continues into the next column.
void NumerarColumnas(TConexion& con) {
    int bloque = 1;
    for (int c = 0; c < con.NCol; ++c) {
        bool continua = false;
        for (int fila = 0; fila < con.NFil; ++fila) {
            const TCeldaConex& x = Celda(con, fila, c);
            continua = continua || (CeldaReal(x) && x.Parte < x.NumPartes - 1);
        }
        // A two-column session in columns 0 and 1 followed by a one-column session gives blocks 1,
        // 1, 2.
        Celda(con, con.NFil, c).Paso = static_cast<uint8_t>(bloque);
        if (!continua) ++bloque;
    }
}

// The odometer over the level rows 1..D of one request.
struct Odometro {
    int n;
    int ancho;  // W
    int ultimo;  // D
    std::array<int32_t, NumGirosNivel> cuenta = GiroNivel;
    int llamadas = 0;
    bool hallada = false;
    bool agotado = false;

    // Depth first: the higher-numbered rows are run through before this row takes its own step,
    // and each entry restarts the row's counter from the value in GiroNivel.
    void Girar(int nivel) {
        cuenta[nivel] = GiroNivel[nivel];
        while (cuenta[nivel] < ancho && !hallada && !agotado) {
            if (nivel < ultimo) Girar(nivel + 1);
            if (hallada || agotado) return;
            // The count is shared by all levels of the request, and agotado then unwinds every
            // depth of the recursion.
            if (++llamadas > TopeGirosConex) {
                agotado = true;
                return;
            }
            const int r = DesplazarNivelConex(n, nivel);
            cuenta[nivel] += r;
            if (nivel < ultimo && cuenta[nivel + 1] == ancho)
                std::fill(cuenta.begin() + nivel + 1, cuenta.end(), 0);
            if (r > 0 && r < ancho) {
                hallada = true;
                return;
            }
            // Advances even when the call returned 0, so the loop cannot stall.
            cuenta[nivel] += 1;
        }
    }
};

}  // namespace

int DesplazarNivelConex(int n, int fila) {
    if (!EsConexion(n)) return 0;
    TConexion& con = M().Conexiones[n];
    if (!MatrizValida(con) || fila < 0 || fila >= con.NFil) return 0;
    const int ancho = AnchoUsado(con);
    if (ancho == 0) return 0;
    const std::vector<char> atadas = FilasAtadas(con, fila, ancho);
    std::vector<int> filas;
    for (int r = 0; r < con.NFil; ++r) {
        if (!atadas[r]) continue;
        // A row tied to an earlier one turns only together with it. Nothing has moved yet, and the
        // odometer takes the full width as no arrangement found.
        if (r < fila) return ancho;
        filas.push_back(r);
    }
    // No row is marked when this one has no normal connection in a movable column; it then turns
    // alone.
    if (filas.empty()) filas.push_back(fila);
    std::vector<int> movibles;
    for (int c = 0; c < ancho; ++c)
        if (Movible(c)) movibles.push_back(c);
    const bool reglaLargas = ConexConSesionesLargas(n);
    for (int pasos = 1;; ++pasos) {
        for (int r : filas) RotarFila(con, r, movibles);
        // Tested before validity, so the last step is never accepted: with four columns, all
        // movable, the fourth rotation has just restored the starting order.
        if (pasos >= ancho) return ancho;
        if (ArreglaValido(n, con, filas, ancho, reglaLargas)) return pasos;
    }
}

int OtraDistribucionConex(int n) {
    if (!EsConexion(n)) return 0;
    TConexion& con = M().Conexiones[n];
    if (con.Flex == 0 || !MatrizValida(con)) return 0;
    ColumnaMovible.fill(1);
    const int usado = AnchoUsado(con);
    for (int c = 0; c < usado && c < NumMediasHoras; ++c)
        for (int fila = 0; fila < con.NFil; ++fila)
            if (Celda(con, fila, c).HoraSesion >= 0) ColumnaMovible[c] = 0;
    const int fijas = static_cast<int>(std::count(ColumnaMovible.begin(),
                                                  ColumnaMovible.begin() + std::min(con.NCol, NumMediasHoras), 0));
    // Six used columns with two fixed give a width of 4. Levels start at 1, so row 0 stays put as
    // the reference, and a single-row connection has nothing to search.
    Odometro odometro{n, usado - fijas, std::min(con.NFil - 1, NumGirosNivel - 1)};
    const std::vector<TCeldaConex> anterior = con.Matriz;
    if (odometro.ultimo >= 1) odometro.Girar(1);
    // Stored after a failed search too, so the next request starts from these counters.
    GiroNivel = odometro.cuenta;
    if (!odometro.hallada) {
        con.Matriz = anterior;
        return 0;
    }
    NumerarColumnas(con);
    return 1;
}

// Positions must come in ascending order. With n = 4 and m = 2, {0,1} becomes {0,2} and returns 2,
// then {1,2} returns 3 and {0,3} returns 1; after {2,3} the result is {0,4}, and the 0 returned
// means that set must not be used.
int SiguienteCombinacion(int8_t* posiciones, int n, int m) {
    if (!posiciones || m < 1) return 0;
    int i = 0;
    while (i < m - 1 && posiciones[i + 1] == posiciones[i] + 1) {
        posiciones[i] = static_cast<int8_t>(i);
        ++i;
    }
    // Stops at 127, the largest int8_t, instead of wrapping to a negative position.
    if (posiciones[i] < 127) ++posiciones[i];
    return n - posiciones[i];
}

}  // namespace medranto
