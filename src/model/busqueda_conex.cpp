/*
 * Places the member lines of a flexible connection in a matrix, one row per level, trying member
 * orders until the rows fit the width of the widest level. ConstruirMatrizFlexible resets the
 * shared BusquedaConex, spreads the members over their levels, sorts the levels and starts
 * BuscarDistribucionConex, which picks an order for each level by recursion and hands a complete
 * choice to ProbarDistribucionConex. Success comes back through NodosBusqueda and the best orders
 * through MejorOrdenNivel, not through the search's return value. This state is global, so one
 * connection must be finished before the next begins.
 */
#include "model/busqueda_conex.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "model/matriz_conex.h"
#include "model/utilidades.h"

namespace medranto {

TBusquedaConex BusquedaConex;

namespace {

// Reported for a row with nothing in it. MejorAncho also starts at 100 and gives way only to a
// smaller width, so a layout with such a row is not kept as the best.
constexpr int kColumnaSinUso = 100;

const TAsignatura& Asig(int linea) { return M().Asignaturas[linea]; }
TTrabajoAsig& Trabajo(int linea) { return (*M().TrabajosAsig)[linea]; }

void OrdenDeLista(TOrdenNivel& orden) { std::iota(orden.begin(), orden.end(), uint8_t{0}); }

std::vector<int32_t> ListaMiembros(const TConexion& con) {
    std::vector<int32_t> lista;
    for (int32_t m : con.Miembros) {
        if (m < 0) break;
        lista.push_back(m);
    }
    return lista;
}

// Lengths are added up before the division: 2, 4 and 2 with a `paso` of 2 give 8 / 2 = 4 columns.
// A zero ends the pattern.
int ColumnasPatron(int linea, int paso) {
    int total = 0;
    for (uint8_t e : Trabajo(linea).PatronConex) {
        if (e == 0) break;
        if (EsLongitudPatron(e)) total += e;
    }
    return total / paso;
}

// UltimoNivel must be set beforehand, since it decides which levels are accepted. Unused slots
// stay at -1, the mark by which ProbarDistribucionConex finds the end of a level.
void RepartirNiveles(const std::vector<int32_t>& miembros, int paso) {
    TBusquedaConex& b = BusquedaConex;
    std::array<int32_t, NumNivelesConex> ancho{};
    for (auto& fila : b.MiembrosNivel) fila.fill(-1);
    b.NumMiembrosNivel.fill(0);
    for (int32_t linea : miembros) {
        const int nivel = Asig(linea).NIVELCON;
        if (nivel < 0 || nivel > b.UltimoNivel) continue;
        ancho[nivel] += ColumnasPatron(linea, paso);
        if (b.NumMiembrosNivel[nivel] < MaxMiembrosNivel) b.MiembrosNivel[nivel][b.NumMiembrosNivel[nivel]++] = linea;
    }
    b.AnchoMaxNivel = *std::max_element(ancho.begin(), ancho.end());
    for (int nivel = 0; nivel < NumNivelesConex; ++nivel) {
        OrdenDeLista(b.OrdenNivel[nivel]);
        OrdenDeLista(b.MejorOrdenNivel[nivel]);
        // An empty level gets 0! = 1 order, so the recursion still passes through it.
        const uint32_t ordenes = Factorial(b.NumMiembrosNivel[nivel]);
        b.NumOrdenesNivel[nivel] = ordenes;
        // Large levels are sampled to save search nodes: 7 members try all 5040 orders, 8 members
        // step by 4032 through 40320 (10 orders), and 9 step by 3628 through 362880 (101 orders).
        const uint32_t salto = ordenes > 100000 ? ordenes / 100 : ordenes > 10000 ? ordenes / 10 : 1;
        b.SaltoNivel[nivel] = std::max<uint32_t>(salto, 1);
    }
}

// Columns of the sessions of a line that last longer than one column.
int ColumnasLargas(int linea, int paso) {
    int columnas = 0;
    for (uint8_t d : Trabajo(linea).Duraciones) {
        if (d == 0) break;
        if (d > paso) columnas += d / paso;
    }
    return columnas;
}

// A and B of every level, and the order in which the search takes them.
void OrdenarNiveles(int paso) {
    TBusquedaConex& b = BusquedaConex;
    std::iota(b.NivelEnPosicion.begin(), b.NivelEnPosicion.end(), 0);
    b.PesoLargas.fill(0);
    b.PesoPrimera.fill(0);
    for (int nivel = 1; nivel <= b.UltimoNivel; ++nivel) {
        for (int i = 0; i < b.NumMiembrosNivel[nivel]; ++i) {
            const int linea = b.MiembrosNivel[nivel][i];
            b.PesoPrimera[nivel] += Trabajo(linea).Duraciones[0] / paso;
            b.PesoLargas[nivel] += ColumnasLargas(linea, paso);
        }
        if (b.PesoLargas[nivel] > 0) b.HaySesionesLargas = 1;
    }
    // Without long sessions the levels keep their numeric order. The + 1 turns the sorter's
    // indexes into positions, which start at 1 because level 0 is not placed.
    if (b.HaySesionesLargas)
        OrdenarShell(b.UltimoNivel, [](int x, int y) { return CompararNivelesConex(x + 1, y + 1); },
                     [](int x, int y) { IntercambiarNivelesConex(x + 1, y + 1); });
}

bool CeldaLibreConex(const TConexion& con, int fila, int c) { return Celda(con, fila, c).Asignatura == IdVacio; }

bool FilaConConexNormal(const TConexion& con, int fila, int c, int conexNormal) {
    const TCeldaConex& celda = Celda(con, fila, c);
    return CeldaReal(celda) && ConexNormal(celda.Asignatura) == conexNormal;
}

bool OtraFilaConConex(const TConexion& con, int fila, int conexNormal) {
    for (int r = 0; r < con.NFil; ++r)
        for (int c = 0; r != fila && c < con.NCol; ++c)
            if (FilaConConexNormal(con, r, c, conexNormal)) return true;
    return false;
}

// Rows not placed yet are empty, so this looks at the rows placed before.
bool ColumnaConConex(const TConexion& con, int c, int conexNormal) {
    for (int r = 0; r < con.NFil; ++r)
        if (FilaConConexNormal(con, r, c, conexNormal)) return true;
    return false;
}

// Lines of TIPO 'B' match nothing, not even another line with the same subject and group.
bool MismaAsignaturaYGrupo(const TCeldaConex& celda, const TAsignatura& x) {
    if (!CeldaReal(celda)) return false;
    const TAsignatura& y = Asig(celda.Asignatura);
    return y.IdNomAsig == x.IdNomAsig && y.IdGrupo == x.IdGrupo && y.TIPO != 'B' && x.TIPO != 'B';
}

// Another row has at c a later part of a session of at least `partes`
// columns whose line also stands in the `partes` - 1 columns before c.
bool SesionLargaDebajo(const TConexion& con, int fila, int c, int partes) {
    for (int r = 0; r < con.NFil; ++r) {
        if (r == fila) continue;
        const TCeldaConex& celda = Celda(con, r, c);
        if (!CeldaReal(celda) || celda.NumPartes < partes || celda.Parte <= 0) continue;
        bool misma = true;
        // AdyacenciaProhibida asks for `partes` columns only when the earliest of them exists, so
        // c - k does not fall below 0.
        for (int k = 1; k < partes; ++k) misma = misma && Celda(con, r, c - k).Asignatura == celda.Asignatura;
        if (misma) return true;
    }
    return false;
}

// First column of the first run of `columnas` qualifying columns, or -1.
template <typename Califica>
int PrimeraRacha(const TConexion& con, int columnas, Califica califica) {
    if (columnas <= 0) return 0;
    int racha = 0;
    for (int c = 0; c < con.NCol; ++c) {
        racha = califica(c) ? racha + 1 : 0;
        // With columns 1, 2, 4, 5 and 6 qualifying and three wanted, the run is complete at c = 6
        // and the answer is 6 - 3 + 1 = 4.
        if (racha == columnas) return c - columnas + 1;
    }
    return -1;
}

// Walks the line's pattern and gives each session the first run of columns that suits it. False
// means that the row could not take the whole line.
bool ColocarMiembro(TConexion& con, int fila, int linea) {
    const TBusquedaConex& b = BusquedaConex;
    const int conexNormal = ConexNormal(linea);
    const bool atado = conexNormal && OtraFilaConConex(con, fila, conexNormal);
    const auto colocar = [&](int, int columnas) {
        // A line whose normal connection already stands in another row must share that
        // connection's columns, so only free cells under it qualify and the clash test is not
        // made.
        if (atado)
            return PrimeraRacha(con, columnas, [&](int c) {
                return CeldaLibreConex(con, fila, c) && ColumnaConConex(con, c, conexNormal);
            });
        return PrimeraRacha(con, columnas, [&](int c) {
            // The run under test is not written yet, so c itself serves as `inicio` and the cells
            // found before it belong to sessions already placed.
            return CeldaLibreConex(con, fila, c) && !ConflictoEnColumnaConex(b.Conex, linea, c) &&
                   !(b.HaySesionesLargas && AdyacenciaProhibida(con, fila, c, linea, c));
        });
    };
    const int16_t numConex = static_cast<int16_t>(conexNormal ? conexNormal : IdVacio);
    return RecorrerPatronConex(con, fila, linea, numConex, false, colocar);
}

int UltimaColumnaUsada(const TConexion& con, int fila) {
    for (int c = con.NCol - 1; c >= 0; --c)
        if (Celda(con, fila, c).Asignatura != IdVacio) return c;
    return kColumnaSinUso;
}

}  // namespace

bool ConexConSesionesLargas(int n) {
    if (!M().TrabajosAsig || n < 0 || n >= MaxConex) return false;
    const int paso = PasoConex();
    for (int32_t linea : ListaMiembros(M().Conexiones[n])) {
        const int nivel = Asig(linea).NIVELCON;
        if (nivel >= 1 && nivel < NumNivelesConex && ColumnasLargas(linea, paso) > 0) return true;
    }
    return false;
}

// With c = 5, a matching session at column 4 is refused if another row has one session over
// columns 4 and 5; a match at column 3 needs a session over 3, 4 and 5.
bool AdyacenciaProhibida(const TConexion& con, int fila, int c, int linea, int inicio) {
    const TAsignatura& x = Asig(linea);
    for (int atras = 1; atras <= 2; ++atras) {
        const int a = c - atras;
        // The bound `inicio` keeps earlier parts of the same session from counting as a neighbour.
        if (a >= 0 && a < inicio && MismaAsignaturaYGrupo(Celda(con, fila, a), x) &&
            SesionLargaDebajo(con, fila, c, atras + 1))
            return true;
    }
    return false;
}

bool SinSesionesJuntas(const TConexion& con, int ancho) {
    for (int fila = 0; fila < con.NFil; ++fila)
        for (int c = 0; c < std::min(ancho, con.NCol); ++c) {
            const TCeldaConex& x = Celda(con, fila, c);
            // Parte leads back to the start of the session: part 2 at column 5 began at column 3.
            // A negative Parte counts as 0.
            if (CeldaReal(x) && AdyacenciaProhibida(con, fila, c, x.Asignatura, c - std::max<int>(x.Parte, 0)))
                return false;
        }
    return true;
}

// Levels hold at most 20 members, and 20! contains only 18 factors of two, so even a wrapped count
// is not zero and the search loop is entered.
uint32_t Factorial(int m) {
    uint32_t f = 1;
    for (int k = 2; k <= m; ++k) f *= static_cast<uint32_t>(k);
    return f;
}

// Reads i as digits in factorial base, filling from the last position. For m = 3 and i = 3, 3 / 2!
// = 1 puts member 1 last, the remainder 1 picks the descending pair, and the order is {0, 2, 1}.
// From three members on, i = 0 gives the reversed list.
void GenerarPermutacion(int m, uint32_t i, TOrdenNivel& orden) {
    if (m < 1 || m > MaxMiembrosNivel) return;
    if (m == 1) {
        orden[0] = 0;
        return;
    }
    if (m == 2) {  // list order first, then the swap
        orden[0] = i == 0 ? 0 : 1;
        orden[1] = i == 0 ? 1 : 0;
        return;
    }
    std::vector<uint8_t> libres(m);
    std::iota(libres.begin(), libres.end(), uint8_t{0});
    for (int t = m; t >= 3; --t) {
        const uint32_t base = std::max<uint32_t>(Factorial(t - 1), 1);
        // The clamp keeps an i beyond the last order inside the remaining members.
        const std::size_t digito = std::min<std::size_t>(i / base, libres.size() - 1);
        orden[t - 1] = libres[digito];
        libres.erase(libres.begin() + static_cast<std::ptrdiff_t>(digito));
        i %= base;
    }
    const bool ascendente = i == 0;
    orden[1] = ascendente ? libres[0] : libres[1];
    orden[0] = ascendente ? libres[1] : libres[0];
}

// Returns 1 when y must go before x: more columns in long sessions first, then more in first
// sessions. Full ties give 0 and need no swap.
int CompararNivelesConex(int x, int y) {
    const TBusquedaConex& b = BusquedaConex;
    if (b.PesoLargas[y] > b.PesoLargas[x]) return 1;
    return b.PesoLargas[y] == b.PesoLargas[x] && b.PesoPrimera[x] < b.PesoPrimera[y] ? 1 : 0;
}

// The weights start out indexed by level and must move together with NivelEnPosicion, or later
// comparisons would weigh the wrong level.
void IntercambiarNivelesConex(int x, int y) {
    TBusquedaConex& b = BusquedaConex;
    std::swap(b.NivelEnPosicion[x], b.NivelEnPosicion[y]);
    std::swap(b.PesoLargas[x], b.PesoLargas[y]);
    std::swap(b.PesoPrimera[x], b.PesoPrimera[y]);
}

// Clears the matrix and places the levels by position in their current orders. It stops at the
// first line that does not fit, leaving the matrix half filled, and returns 1 only for a layout
// within AnchoMaxNivel.
int ProbarDistribucionConex() {
    TBusquedaConex& b = BusquedaConex;
    TConexion& con = M().Conexiones[b.Conex];
    con.NCol = ColumnasConex();
    for (int fila = 0; fila <= b.UltimoNivel; ++fila)
        for (int c = 0; c < con.NCol; ++c) IniciarCeldaConex(Celda(con, fila, c));
    std::array<int, NumNivelesConex> ultima;
    ultima.fill(kColumnaSinUso);
    for (int p = 1; p <= b.UltimoNivel; ++p) {
        const int nivel = b.NivelEnPosicion[p];
        const auto& miembros = b.MiembrosNivel[nivel];
        const int m = static_cast<int>(std::find(miembros.begin(), miembros.end(), -1) - miembros.begin());
        if (m == 0) continue;
        for (int i = 0; i < m; ++i) {
            const int o = b.OrdenNivel[nivel][i];
            const int32_t linea = o < MaxMiembrosNivel ? miembros[o] : -1;
            if (linea < 0) continue;
            Trabajo(linea).ColocadaEnConex = 1;
            if (!ColocarMiembro(con, nivel - 1, linea)) return 0;
        }
        ultima[p] = UltimaColumnaUsada(con, nivel - 1);
    }
    const int ancho = *std::max_element(ultima.begin() + 1, ultima.begin() + b.UltimoNivel + 1);
    // `ancho` is a column index, not a count: a width of 5 columns allows a last index of 4.
    if (ancho <= b.AnchoMaxNivel - 1) {
        // Level L sits in row L - 1, so the spare last row is dropped once the layout is accepted.
        con.NFil = b.UltimoNivel;
        b.MejorOrdenNivel = b.OrdenNivel;
        return 1;
    }
    // A complete but too wide layout is remembered, to fall back on if no order fits.
    if (ancho < b.MejorAncho) {
        b.MejorAncho = ancho;
        b.MejorOrdenNivel = b.OrdenNivel;
    }
    return 0;
}

int BuscarDistribucionConex(int profundidad) {
    TBusquedaConex& b = BusquedaConex;
    if (b.NodosBusqueda > TopeNodosBusqueda) return 0;
    ++b.NodosBusqueda;
    if (profundidad == b.UltimoNivel + 1) {
        // 21000 lies above the node limit, so this one assignment ends the loops at every depth.
        if (ProbarDistribucionConex()) b.NodosBusqueda = BusquedaLograda;
        return 0;
    }
    const int nivel = b.NivelEnPosicion[profundidad];
    // The 64-bit counter cannot wrap when the step carries it past a 32-bit count of orders.
    for (uint64_t i = 0; i < b.NumOrdenesNivel[nivel] && b.NodosBusqueda <= TopeNodosBusqueda;
         i += b.SaltoNivel[nivel]) {
        // GenerarPermutacion leaves the positions beyond the member count alone, so they are reset
        // here.
        OrdenDeLista(b.OrdenNivel[nivel]);
        GenerarPermutacion(b.NumMiembrosNivel[nivel], static_cast<uint32_t>(i), b.OrdenNivel[nivel]);
        BuscarDistribucionConex(profundidad + 1);
    }
    return 0;
}

int ConstruirMatrizFlexible(int n) {
    TBusquedaConex& b = BusquedaConex;
    TConexion& con = M().Conexiones[n];
    const std::vector<int32_t> miembros = ListaMiembros(con);
    int tope = -1;
    for (int32_t linea : miembros) {
        Trabajo(linea).ColocadaEnConex = 0;
        tope = std::max<int>(tope, Asig(linea).NIVELCON);
    }
    if (tope < 1 || tope > NumNivelesConex - 1) return 0;
    con.NFil = tope + 1;
    if (!ReservarMatriz(con)) return 0;
    const int paso = PasoConex();
    // A fresh state clears the node count and best width of the previous connection; it must come
    // before Conex and UltimoNivel are set.
    b = TBusquedaConex{};
    b.Conex = n;
    b.UltimoNivel = tope;
    RepartirNiveles(miembros, paso);
    OrdenarNiveles(paso);
    BuscarDistribucionConex(1);
    // Levels are placed again in the order of the search, which puts the
    // levels with long sessions first so that the adjacency rule sees them.
    b.OrdenNivel = b.MejorOrdenNivel;
    // The search leaves its last attempt in the matrix, so the best orders are placed again. The
    // matrix is trimmed only if they fit, and 1 is returned in both cases.
    if (ProbarDistribucionConex()) con.Matriz.resize(static_cast<std::size_t>(con.NFil + 1) * con.NCol + 1);
    return 1;
}

}  // namespace medranto
