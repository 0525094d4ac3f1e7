#include "model/distribucion_nivel.h"

#include <algorithm>

#include "model/matriz_conex.h"

namespace medranto {

TEstadoNivelesConex EstadoNivelesConex;

namespace {

bool Colocada(const TCeldaConex& celda) { return celda.HoraSesion >= 0; }

const TAsignatura& LineaDe(const TCeldaConex& celda) {
    return M().Asignaturas[static_cast<std::size_t>(celda.Asignatura)];
}

std::vector<int32_t> FilaVista(const TConexion& con, int nivel) {
    std::vector<int32_t> fila;
    for (int c = 0; c < EstadoNivelesConex.ColumnasUsadas && c < con.NCol; ++c)
        fila.push_back(Celda(con, nivel, c).Asignatura);
    return fila;
}

void Recordar(const TConexion& con, int nivel) {
    TEstadoNivelesConex& e = EstadoNivelesConex;
    if (static_cast<int>(e.Vistas.size()) < MaxVistasNivel)
        e.Vistas.push_back(FilaVista(con, nivel));
    else
        e.Vistas[static_cast<std::size_t>(e.IndiceVistas)] = FilaVista(con, nivel);
    e.IndiceVistas = (e.IndiceVistas + 1) % MaxVistasNivel;
}

bool YaVista(const TConexion& con, int nivel) {
    const std::vector<int32_t> fila = FilaVista(con, nivel);
    return std::find(EstadoNivelesConex.Vistas.begin(), EstadoNivelesConex.Vistas.end(), fila) !=
           EstadoNivelesConex.Vistas.end();
}

void EmpezarNivel(TBusquedaNivel& b) {
    const int usadas = EstadoNivelesConex.ColumnasUsadas;
    b.Posiciones = {0, 1};
    b.ContadorCombinacion = 0;
    b.Combinaciones = usadas < 2 ? 0 : usadas * (usadas - 1) / 2;
}

// The pair after `p` in colexicographic order.
void SiguientePar(std::array<int32_t, 2>& p) {
    if (p[0] + 1 < p[1]) {
        ++p[0];
    } else {
        p[0] = 0;
        ++p[1];
    }
}

// A chosen cell may move when it is empty, or starts an unplaced session of
// a line in no normal connection; two chosen cells are worth exchanging
// when they differ.
bool Movible(const TCeldaConex& celda) {
    if (!CeldaReal(celda)) return true;
    return !Colocada(celda) && celda.Parte <= 0 && LineaDe(celda).NCON == IdVacio;
}

bool Distintas(const TCeldaConex& a, const TCeldaConex& b) {
    if (CeldaReal(a) != CeldaReal(b)) return true;
    if (!CeldaReal(a)) return false;
    const TAsignatura &x = LineaDe(a), &y = LineaDe(b);
    return x.IdNomAsig != y.IdNomAsig || x.IdGrupo != y.IdGrupo || x.IdProf != y.IdProf || x.IdAula != y.IdAula;
}

// Every session of the row stands whole: its parts follow one another from 0.
bool SesionesEnteras(const TConexion& con, int nivel) {
    for (int c = 0; c < con.NCol; ++c) {
        const TCeldaConex& celda = Celda(con, nivel, c);
        if (!CeldaReal(celda) || celda.Parte <= 0) continue;
        const TCeldaConex* antes = c > 0 ? &Celda(con, nivel, c - 1) : nullptr;
        if (!antes || antes->Asignatura != celda.Asignatura || antes->Parte != celda.Parte - 1) return false;
    }
    for (int c = 0; c < con.NCol; ++c) {
        const TCeldaConex& celda = Celda(con, nivel, c);
        if (!CeldaReal(celda) || celda.Parte != 0) continue;
        for (int k = 1; k < celda.NumPartes; ++k)
            if (c + k >= con.NCol || Celda(con, nivel, c + k).Parte != k) return false;
    }
    return true;
}

// No line of the row starts two sessions in one block.
bool UnaSesionPorBloqueEnFila(const TConexion& con, int nivel) {
    for (int c = 0; c < con.NCol; ++c) {
        const TCeldaConex& celda = Celda(con, nivel, c);
        if (!CeldaReal(celda) || celda.Parte != 0) continue;
        const uint8_t bloque = Celda(con, con.NFil, c).Paso;
        for (int d = c + 1; d < con.NCol; ++d) {
            const TCeldaConex& otra = Celda(con, nivel, d);
            if (otra.Asignatura == celda.Asignatura && otra.Parte == 0 && Celda(con, con.NFil, d).Paso == bloque)
                return false;
        }
    }
    return true;
}

// Nor in any other row: a longer session brought into a level joins the
// columns above and below it into one block.
bool UnaSesionPorBloque(const TConexion& con) {
    for (int nivel = 0; nivel < con.NFil; ++nivel)
        if (!UnaSesionPorBloqueEnFila(con, nivel)) return false;
    return true;
}

// The runs of `largo` columns at the two positions, exchanged in row `nivel`
// when every cell in them may move and nothing at the new columns forbids it.
bool Intercambiar(int n, TConexion& con, int nivel, std::array<int32_t, 2> p, int largo) {
    if (p[1] - p[0] < largo || p[1] + largo > EstadoNivelesConex.ColumnasUsadas) return false;
    std::vector<TCeldaConex> copia;
    for (int c = 0; c < con.NCol; ++c) copia.push_back(Celda(con, nivel, c));
    for (int k = 0; k < 2; ++k)
        for (int m = 0; m < largo; ++m) {
            const TCeldaConex& celda = copia[static_cast<std::size_t>(p[k] + m)];
            if (!CeldaReal(celda)) continue;
            if (Colocada(celda) || LineaDe(celda).NCON != IdVacio) return false;
            if (!ColumnaCompatibleConex(n, nivel, celda.Asignatura, p[1 - k] + m)) return false;
        }
    for (int k = 0; k < 2; ++k)
        for (int m = 0; m < largo; ++m) Celda(con, nivel, p[1 - k] + m) = copia[static_cast<std::size_t>(p[k] + m)];
    return true;
}

// The rules of the whole arrangement that an exchange has to keep: those
// the arrangement shown keeps. A run moved by hand may break them in a level
// that the exchange cannot mend; the level's exchanges are then still
// offered, checked for blocks in their own level only.
struct ReglasVigentes {
    bool bloquesEnTodas;  // one start of a line per block in every level
    bool sinJuntas;       // the adjacency rule of the first arrangement, where it applies
};

ReglasVigentes ReglasDe(int n, const TConexion& con) {
    return {UnaSesionPorBloque(con), ConexConSesionesLargas(n) && SinSesionesJuntas(con, con.NCol)};
}

bool CumpleReglas(const TConexion& con, int nivel, ReglasVigentes reglas) {
    const bool bloques = reglas.bloquesEnTodas ? UnaSesionPorBloque(con) : UnaSesionPorBloqueEnFila(con, nivel);
    return bloques && (!reglas.sinJuntas || SinSesionesJuntas(con, con.NCol));
}

// Tries one pair; the matrix is left changed only when the arrangement is accepted.
bool ProbarPar(int n, TConexion& con, int nivel, std::array<int32_t, 2> p, ReglasVigentes reglas) {
    const TCeldaConex &a = Celda(con, nivel, p[0]), &b = Celda(con, nivel, p[1]);
    if (!Movible(a) || !Movible(b) || !Distintas(a, b)) return false;
    int largo = 1;
    for (const TCeldaConex* celda : {&a, &b})
        if (CeldaReal(*celda)) largo = std::max<int>(largo, celda->NumPartes);
    const std::vector<TCeldaConex> antes = con.Matriz;
    if (Intercambiar(n, con, nivel, p, largo)) {
        NumerarBloquesConex(n);
        if (SesionesEnteras(con, nivel) && CumpleReglas(con, nivel, reglas) && !YaVista(con, nivel)) return true;
    }
    con.Matriz = antes;
    return false;
}

}  // namespace

TConexion* ConexionConMatriz(int n) {
    if (!EsConexion(n)) return nullptr;
    TConexion& con = M().Conexiones[static_cast<std::size_t>(n)];
    return MatrizValida(con) ? &con : nullptr;
}

int ColumnasUsadasConex(int n) {
    const TConexion* con = ConexionConMatriz(n);
    int usadas = 1;
    if (!con) return usadas;
    for (int fila = 0; fila < con->NFil; ++fila)
        for (int c = 0; c < con->NCol; ++c)
            if (CeldaReal(Celda(*con, fila, c))) usadas = std::max(usadas, c + 1);
    return usadas;
}

bool ColumnaCompatibleConex(int n, int nivel, int linea, int columna) {
    const TConexion* con = ConexionConMatriz(n);
    if (!con || linea < 0 || linea >= MaxAsig || columna < 0 || columna >= con->NCol) return false;
    const TAsignatura& a = M().Asignaturas[static_cast<std::size_t>(linea)];
    for (int fila = 0; fila < con->NFil; ++fila) {
        const TCeldaConex& celda = Celda(*con, fila, columna);
        if (Colocada(celda)) return false;
        if (fila == nivel || !CeldaReal(celda)) continue;
        const TAsignatura& otra = LineaDe(celda);
        if ((a.IdProf != IdVacio && otra.IdProf == a.IdProf) || (a.IdAula != IdVacio && otra.IdAula == a.IdAula))
            return false;
    }
    return true;
}

void MarcarColocadasConex(int n) {
    TConexion* con = ConexionConMatriz(n);
    if (!con) return;
    const TModelo& m = M();
    for (int i = 0; i <= std::min(m.UltimaSesion, MaxSesiones - 1); ++i) {
        const TSesion& s = m.Sesiones[static_cast<std::size_t>(i)];
        if ((s.nconflex != n && s.ncon != n) || s.filaConex < 0 || s.filaConex >= con->NFil || s.columnaConex < 0 ||
            s.columnaConex >= con->NCol)
            continue;
        TCeldaConex& celda = Celda(*con, s.filaConex, s.columnaConex);
        celda.HoraSesion = s.colocada() ? s.hora : -1;
        celda.Sesion = i;
    }
}

void PrepararBusquedaNivel(int n, int nivel) {
    MarcarColocadasConex(n);
    TEstadoNivelesConex& e = EstadoNivelesConex;
    e.Conex = n;
    e.ColumnasUsadas = ColumnasUsadasConex(n);
    for (TBusquedaNivel& b : e.Niveles) EmpezarNivel(b);
    e.Vistas.clear();
    e.IndiceVistas = 0;
    const TConexion* con = ConexionConMatriz(n);
    if (con && nivel >= 0 && nivel < con->NFil) Recordar(*con, nivel);
    e.Preparada = true;
}

int OtraCombinacionNivel(int n, int nivel) {
    TConexion* con = ConexionConMatriz(n);
    if (!con || con->Flex != 1 || con->NFil <= 0) return 0;
    TEstadoNivelesConex& e = EstadoNivelesConex;
    if (!e.Preparada || e.Conex != n) PrepararBusquedaNivel(n, nivel);
    const int l = std::clamp(nivel, 0, std::min(con->NFil, NumNivelesConex) - 1);
    TBusquedaNivel& b = e.Niveles[static_cast<std::size_t>(l)];
    if (b.ContadorCombinacion >= b.Combinaciones) {
        EmpezarNivel(b);
        e.Vistas.clear();
        e.IndiceVistas = 0;
        Recordar(*con, l);
    }
    const ReglasVigentes reglas = ReglasDe(n, *con);
    while (b.ContadorCombinacion < b.Combinaciones) {
        const std::array<int32_t, 2> par = b.Posiciones;
        SiguientePar(b.Posiciones);
        ++b.ContadorCombinacion;
        if (!ProbarPar(n, *con, l, par, reglas)) continue;
        Recordar(*con, l);
        return 1;
    }
    return 0;
}

}  // namespace medranto
