/*
 * Moves runs of cells within a flexible connection's matrix and describes when a cell's session is
 * placed. TomarRunConex widens a picked cell to a whole run, which the caller hands to
 * SoltarRunConex with a target column. The drop checks the run again against the current matrix,
 * works out which levels move along, and then tests the target before it changes a cell. A cell
 * with HoraSesion of 0 or more is placed and pins its run.
 */
#include "model/panel_conex.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "model/distribucion_nivel.h"
#include "model/matriz_conex.h"
#include "model/modelo.h"
#include "model/traduccion.h"

namespace medranto {

namespace {

// A connection with its matrix and at least one level.
TConexion* ConexionConNiveles(int n) {
    TConexion* con = ConexionConMatriz(n);
    return con && con->NFil > 0 ? con : nullptr;
}

// Row NFil is outside the levels: its cells hold the block number of each column in Paso, as
// BloquePermitido reads it.
bool EnMatriz(const TConexion& con, int nivel, int columna) {
    return nivel >= 0 && nivel < con.NFil && columna >= 0 && columna < con.NCol;
}

// The normal connection whose cells move together with the picked one.
int16_t Origen(const TCeldaConex& celda) { return CeldaReal(celda) ? celda.NumConex : static_cast<int16_t>(IdVacio); }

bool Colocada(const TCeldaConex& celda) { return celda.HoraSesion >= 0; }

// The levels that move with the run: its own, and those holding a cell of
// the same normal connection at its first column.
std::vector<int> NivelesDelRun(const TConexion& con, const TArrastreConex& run, int16_t origen) {
    std::vector<int> niveles = {run.Nivel};
    // IdVacio is common to all cells without a normal connection, so going on would join unrelated
    // lines and empty cells to the run.
    if (origen == IdVacio) return niveles;
    for (int i = 0; i < con.NFil; ++i)
        if (i != run.Nivel && Origen(Celda(con, i, run.Columna)) == origen) niveles.push_back(i);
    return niveles;
}

// Finds the columns that a normal connection's sessions cover without a break across all levels.
// Empty cells also come here from TomarRunConex, but SoltarRunConex refuses a run whose first cell
// is empty.
TArrastreConex RunDeOrigen(const TConexion& con, int nivel, int columna, int16_t origen, int usadas) {
    // One level with an earlier part (backwards) or a later part (forwards) is enough to go on.
    // With three-part sessions in columns 4-6 of one level and 5-7 of another, a pick at 5 goes
    // back to 4 and forward to 7, so the run is 4 columns long.
    auto continua = [&](int c, bool haciaAtras) {
        for (int i = 0; i < con.NFil; ++i) {
            const TCeldaConex& x = Celda(con, i, c);
            if (Origen(x) != origen) continue;
            if (haciaAtras ? x.Parte > 0 : x.Parte < x.NumPartes - 1) return true;
        }
        return false;
    };
    int inicio = columna;
    while (inicio > 0 && continua(inicio, true)) --inicio;
    int fin = inicio;
    while (fin + 1 < usadas && continua(fin, false)) ++fin;
    // A single placed cell of the connection, in whichever level, voids the whole run.
    for (int c = inicio; c <= fin; ++c)
        for (int i = 0; i < con.NFil; ++i)
            if (Origen(Celda(con, i, c)) == origen && Colocada(Celda(con, i, c))) return {nivel, -1, 0};
    return {nivel, inicio, fin - inicio + 1};
}

bool CabeEn(const TConexion& con, int n, const TArrastreConex& run, const std::vector<int>& niveles, int destino) {
    if (destino + run.Longitud > con.NCol || Colocada(Celda(con, run.Nivel, run.Columna))) return false;
    for (int i : niveles)
        for (int j = 0; j < run.Longitud; ++j) {
            const TCeldaConex& destinoCelda = Celda(con, i, destino + j);
            const TCeldaConex& origen = Celda(con, i, run.Columna + j);
            // An occupied target is accepted only inside the run's own columns, which allows short
            // shifts: a run in columns 4-6 dropped at 5 needs only column 7 empty.
            if (CeldaReal(destinoCelda) && !(run.Columna <= destino + j && destino + j < run.Columna + run.Longitud))
                return false;
            if (CeldaReal(origen) && !ColumnaCompatibleConex(n, run.Nivel, origen.Asignatura, destino + j)) return false;
        }
    return true;
}

// A line of TIPO other than 'B' starts at most one session in a block.
bool BloquePermitido(const TConexion& con, const TArrastreConex& run, int destino) {
    const TCeldaConex& celda = Celda(con, run.Nivel, run.Columna);
    const uint8_t bloque = Celda(con, con.NFil, destino).Paso;
    if (M().Asignaturas[static_cast<std::size_t>(celda.Asignatura)].TIPO == 'B' ||
        Celda(con, con.NFil, run.Columna).Paso == bloque)
        return true;
    // Only cells with Parte 0 count, so a session that merely continues into the target block from
    // an earlier one does not prevent the drop.
    for (int c = 0; c < con.NCol; ++c) {
        const TCeldaConex& x = Celda(con, run.Nivel, c);
        if (x.Asignatura == celda.Asignatura && x.Parte == 0 && Celda(con, con.NFil, c).Paso == bloque) return false;
    }
    return true;
}

// Works in two passes per level because source and target may overlap: moving 4-6 to 5 cell by
// cell would overwrite column 5 before it was read. Cells of other connections stay where they are
// and leave an empty entry in the buffer, which keeps index j aligned and is skipped when writing.
void Mover(TConexion& con, const TArrastreConex& run, const std::vector<int>& niveles, int16_t origen, int destino) {
    for (int i : niveles) {
        std::vector<TCeldaConex> celdas;
        for (int j = 0; j < run.Longitud; ++j) {
            TCeldaConex& x = Celda(con, i, run.Columna + j);
            const bool mueve = origen == IdVacio || Origen(x) == origen;
            celdas.push_back(mueve ? x : TCeldaConex{});
            if (mueve) IniciarCeldaConex(x);
        }
        for (int j = 0; j < run.Longitud; ++j)
            if (CeldaReal(celdas[static_cast<std::size_t>(j)])) Celda(con, i, destino + j) = celdas[static_cast<std::size_t>(j)];
    }
}

}  // namespace

TArrastreConex TomarRunConex(int n, int nivel, int columna) {
    const TConexion* con = ConexionConNiveles(n);
    if (!con || con->Flex == 0) return {};
    // The level is brought into range, while a column out of range yields no run.
    const int l = std::clamp(nivel, 0, con->NFil - 1);
    const int usadas = ColumnasUsadasConex(n);
    if (columna < 0 || columna >= usadas || columna >= con->NCol) return {l, -1, 0};
    const TCeldaConex& celda = Celda(*con, l, columna);
    if (Colocada(celda)) return {l, -1, 0};
    const int16_t origen = Origen(celda);
    if (origen != IdVacio || !CeldaReal(celda)) return RunDeOrigen(*con, l, columna, origen, usadas);
    // Without a normal connection the run is one session in this level: walk back to its part 0,
    // whose NumPartes gives the length, at least 1.
    int inicio = columna;
    while (inicio > 0 && Celda(*con, l, inicio).Parte > 0) --inicio;
    return {l, inicio, std::max<int>(1, Celda(*con, l, inicio).NumPartes)};
}

int SoltarRunConex(int n, const TArrastreConex& run, int destino) {
    TConexion* con = ConexionConNiveles(n);
    if (!con) return 0;
    int movido = 0;
    const bool valido = con->Flex != 0 && run.Columna >= 0 && EnMatriz(*con, run.Nivel, run.Columna) &&
                        CeldaReal(Celda(*con, run.Nivel, run.Columna)) && destino >= 0 && destino != run.Columna;
    if (valido) {
        const int usadas = ColumnasUsadasConex(n);
        const int16_t origen = Origen(Celda(*con, run.Nivel, run.Columna));
        const std::vector<int> niveles = NivelesDelRun(*con, run, origen);
        // A drop beyond the used columns lands on the first free one: with 12 in use, a drop at 30
        // becomes 12.
        const int d = std::min(destino, usadas);
        const bool libre = d == usadas && d + run.Longitud <= con->NCol;
        // Appending after the used columns skips the fit and block tests; it needs only room up to
        // NCol.
        if (libre || (CabeEn(*con, n, run, niveles, d) && BloquePermitido(*con, run, d))) {
            Mover(*con, run, niveles, origen, d);
            movido = 1;
        }
    }
    // This and the reset below also run after a refused drop; only a connection without matrix or
    // levels returns earlier.
    NumerarBloquesConex(n);
    EstadoNivelesConex.Preparada = false;
    return movido;
}

std::string TextoDiaHoraConex(int n, int nivel, int columna) {
    const TConexion* con = ConexionConNiveles(n);
    if (!con || !EnMatriz(*con, nivel, columna)) return {};
    const TCeldaConex& celda = Celda(*con, nivel, columna);
    if (!CeldaReal(celda) || !Colocada(celda)) return {};
    // A session index out of range skips only this ownership test; the text is still built from
    // HoraSesion.
    if (celda.Sesion >= 0 && celda.Sesion < MaxSesiones) {
        const TSesion& s = M().Sesiones[static_cast<std::size_t>(celda.Sesion)];
        if (s.ncon == n && s.nconflex != IdVacio) return {};
    }
    // At least one hour per day, so the division and remainder below never use zero.
    const int medias = 2 * std::max(1, M().nHoras);
    const int dia = celda.HoraSesion / medias + 1;
    // Half-slots count from 0 and hours from 1. With 8 hours a day there are 16 half-slots, so
    // HoraSesion 17 is day 17 / 16 + 1 = 2 and hour (1 + 2) / 2.0 = 1.5.
    const double hora = (celda.HoraSesion % medias + 2) / 2.0;
    char texto[80];
    // The literal is split because a hex escape takes every hex digit that follows: the "a" would
    // otherwise become part of \xED.
    std::snprintf(texto, sizeof texto, "%s: %d, %s: %1.1f", Traducir("SDia", "D\xED" "a").c_str(), dia,
                  Traducir("SHora", "Hora").c_str(), hora);
    return texto;
}

}  // namespace medranto
