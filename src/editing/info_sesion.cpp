/*
 * Collects what the information panel shows about a session: its texts, the unplaced sessions of a
 * resource, the grid of its connection and the rooms free at a slot. For the grid,
 * PrepararRejillaConex must run before CeldasRejillaConex, since it notes slots and session
 * indices in the connection matrix and returns the shape that the second call fills. Those notes
 * are the only change made to the model here; the other functions read it and return lists or
 * rows.
 */
#include "editing/info_sesion.h"

#include <algorithm>
#include <cstdio>

#include "editing/ficha_sesion.h"
#include "editing/textos_edicion.h"
#include "model/anillos.h"
#include "model/codigos.h"

namespace medranto {

namespace {

bool Real(int32_t id) { return id >= 0 && id < IdIndeterminado; }

std::string Numero(int32_t n) { return n == IdVacio ? std::string() : std::to_string(n); }

// A real reassigned resource takes precedence over the assigned one. The result can still be empty
// or undetermined, so the caller has to test it with Real.
int32_t Efectivo(const TSesion& q, TipoRecurso tipo) {
    switch (tipo) {
        case TipoRecurso::Prof: return Real(q.profReasig) ? q.profReasig : q.prof;
        case TipoRecurso::Grup: return Real(q.grupoReasig) ? q.grupoReasig : q.grupo;
        case TipoRecurso::Aula: return Real(q.aulaReasig) ? q.aulaReasig : q.aula;
    }
    return IdVacio;
}

// The lines that have a session with part number 0.
std::vector<bool> LineasConParteCero() {
    // Placed sessions count as well, so a line is marked even when its part 0 already stands in
    // the timetable.
    std::vector<bool> con(MaxAsig + 5, false);
    for (int m = 0; m <= UltimaSesionValida(); ++m) {
        const TSesion& q = M().Sesiones[m];
        if (EsSesionReal(q) && q.parte == 0) con[static_cast<std::size_t>(q.asignatura)] = true;
    }
    return con;
}

std::string AsignadoOElegido(TipoRecurso tipo, int32_t asignado, int32_t elegido) {
    if (Real(asignado)) return AbrevRecurso(tipo, asignado);
    return Real(elegido) ? AbrevRecurso(tipo, elegido) : "";
}

// Copies slot and table index of each session of connection n into its matrix cell. If two
// sessions share a cell, the one later in the table remains. Numbers outside 1 to MaxConex - 1 are
// ignored, which lets callers pass a session's field unchecked.
void AnotarEnConexion(int32_t n, bool flexible) {
    if (n < 1 || n >= MaxConex) return;
    for (int m = 0; m <= UltimaSesionValida(); ++m) {
        const TSesion& q = M().Sesiones[m];
        if ((flexible ? q.nconflex : q.ncon) != n) continue;
        if (TCeldaConex* c = ObtenerCeldaConex(n, q.filaConex, q.columnaConex)) {
            c->HoraSesion = q.hora;
            c->Sesion = m;
        }
    }
}

// The last column with a member line in a row above the block row; -1 none.
int UltimaColumnaConex(int32_t n) {
    const TConexion& c = M().Conexiones[n];
    int ultima = -1;
    // Only rows 0 to NFil - 1 are visited, because row NFil holds the blocks. Member lines in
    // columns 0 and 3 alone give 3, so gaps in between stay inside the grid.
    for (int f = 0; f < c.NFil; ++f)
        for (int col = 0; col < c.NCol; ++col) {
            const TCeldaConex* celda = ObtenerCeldaConex(n, f, col);
            if (celda && celda->Asignatura >= 0 && celda->Asignatura < MaxAsig) ultima = std::max(ultima, col);
        }
    return ultima;
}

}  // namespace

std::string TextoDiaHoraPanel(int s) {
    const TSesion& q = M().Sesiones[s];
    return q.colocada() ? TextoPosicion(q.hora) : Traducir("SSinColocar", "Sin colocar");
}

std::string TextoDuracionPanel(int s) {
    const TSesion& q = M().Sesiones[s];
    const int medias = q.numPartes * PasoMedias();
    std::string texto = q.separada ? Traducir("SSesActDisg", "Sesi\xF3n actual disgregada - Duraci\xF3n :")
                                   : Traducir("SSesAct", "Sesi\xF3n actual - Duraci\xF3n :");
    texto += " " + std::to_string(medias / 2);
    if (medias % 2) texto += '\xBD';
    return texto;
}

std::vector<int32_t> SesionesSinColocar(TipoRecurso tipo, int r) {
    std::vector<int32_t> lista;
    if (r < 0 || r >= MaxProfes) return lista;
    const int32_t id = M().recursos(tipo)[r].id;
    const std::vector<bool> conParteCero = LineasConParteCero();
    for (int m = 0; m <= UltimaSesionValida(); ++m) {
        const TSesion& q = M().Sesiones[m];
        if (!EsSesionReal(q) || q.colocada()) continue;
        const int32_t efectivo = Efectivo(q, tipo);
        if (!Real(efectivo) || efectivo != id) continue;
        // Later parts are left out when their line has a part 0, so a session with parts 0, 1 and
        // 2 is listed once. A line without any part 0 still shows its later parts, which would
        // otherwise vanish from the list.
        if (q.parte > 0 && conParteCero[static_cast<std::size_t>(q.asignatura)]) continue;
        lista.push_back(m);
    }
    return lista;
}

FilaSinColocar FilaSinColocarDe(int s, int j) {
    const TModelo& m = M();
    const TSesion& q = m.Sesiones[s];
    FilaSinColocar f;
    // Rows are numbered from 1 on the panel, while j counts from 0.
    f.num = j + 1;
    f.posicion = s;
    if (q.nomAsig >= 0 && q.nomAsig < MaxNomAsig) f.asig = m.NomAsigs[q.nomAsig].ABREV.str();
    f.prof = AsignadoOElegido(TipoRecurso::Prof, q.prof, q.profElegido);
    if (Real(q.grupo)) f.grup = AbrevRecurso(TipoRecurso::Grup, q.grupo);
    f.aula = AsignadoOElegido(TipoRecurso::Aula, q.aula, q.aulaElegida);
    const int paso = PasoMedias();
    // A duration longer than one step is used as it is; otherwise the length runs from this part
    // to the last. Part 1 of 3 with a step of 2 leaves (3 - 1) * 2 = 4 half-slots, shown as "2.0".
    const int largo = q.duracion > paso ? q.duracion : (q.numPartes - q.parte) * paso;
    if (largo > 0) {
        char texto[32];
        std::snprintf(texto, sizeof texto, "%1.1f", largo / 2.0);
        f.sesion = texto;
    }
    if (q.tipo) f.tipo = std::string(1, q.tipo);
    // The line is looked up only for a real session; for others the pointer is null and the
    // connection columns stay blank.
    if (const TAsignatura* a = EsSesionReal(q) ? &m.Asignaturas[q.asignatura] : nullptr) {
        f.con = Numero(a->NCON);
        f.conflex = Numero(a->NCONFLEX);
        f.nivelcon = Numero(a->NIVELCON);
    }
    return f;
}

std::vector<int32_t> SesionesDeLinea(int32_t linea) {
    std::vector<int32_t> lista;
    for (int m = 0; m <= UltimaSesionValida(); ++m)
        if (M().Sesiones[m].asignatura == linea) lista.push_back(m);
    return lista;
}

namespace {

// Stands for a matrix column that has no block cell, so that it can be told apart from the block
// numbers read from Paso.
constexpr uint8_t SinBloqueConex = 255;

// A cell painted with the colours and abbreviation of subject line `linea`.
CeldaRejillaConex CeldaDeLinea(int32_t linea) {
    // An invalid line or subject name returns the cell unpainted; CeldasConConexion relies on that
    // flag to skip it.
    CeldaRejillaConex c;
    if (linea < 0 || linea >= MaxAsig) return c;
    const int32_t nombre = M().Asignaturas[static_cast<std::size_t>(linea)].IdNomAsig;
    if (nombre < 0 || nombre >= MaxNomAsig) return c;
    const TNomAsig& n = M().NomAsigs[static_cast<std::size_t>(nombre)];
    c.pintada = true;
    c.texto = std::string(n.ABREV.str()).substr(0, 2);
    const ColoresNombre colores = ColoresDeNombre(n);
    c.fondo = colores.fondo;
    c.fuente = colores.letra;
    return c;
}

// Lays out a session without a connection as one row, with the line's sessions in table order, one
// per column.
void CeldasSinConexion(int s, const FormaRejillaConex& forma, std::vector<CeldaRejillaConex>& celdas) {
    const TSesion& ref = M().Sesiones[static_cast<std::size_t>(s)];
    const std::vector<int32_t> linea = SesionesDeLinea(ref.asignatura);
    for (int c = 0; c < forma.columnas; ++c) {
        CeldaRejillaConex& celda = celdas[static_cast<std::size_t>(c)];
        celda = CeldaDeLinea(ref.asignatura);
        // Columns beyond the line's existing sessions keep the subject's colours but refer to no
        // session.
        if (c >= static_cast<int>(linea.size())) continue;
        const int32_t x = linea[static_cast<std::size_t>(c)];
        const TSesion& q = M().Sesiones[static_cast<std::size_t>(x)];
        celda.sesion = x;
        // True for each part but the last: in a session of 3 parts, parts 0 and 1 join the cell to
        // their right and part 2 closes the group.
        celda.unida = q.parte < q.numPartes - 1;
        celda.colocada = q.colocada();
    }
}

void CeldasConConexion(const FormaRejillaConex& forma, std::vector<CeldaRejillaConex>& celdas) {
    const TConexion& con = M().Conexiones[static_cast<std::size_t>(forma.conex)];
    // The block numbers are stored in the matrix row just below the member lines, at row NFil.
    auto bloque = [&](int c) {
        const TCeldaConex* x = ObtenerCeldaConex(forma.conex, con.NFil, c);
        return x ? x->Paso : SinBloqueConex;
    };
    for (int c = 0; c < forma.columnas; ++c) {
        CeldaRejillaConex& cabeza = celdas[static_cast<std::size_t>(c)];
        cabeza.pintada = true;
        cabeza.fondo = 0x808080;
        if (const uint8_t b = bloque(c); b != SinBloqueConex) {
            // Odd blocks are white and even ones black, so neighbouring blocks with consecutive
            // numbers stand apart. Columns without a block keep the grey set above.
            cabeza.fondo = b % 2 ? 0xFFFFFF : 0;
            cabeza.unida = c + 1 < forma.columnas && bloque(c + 1) == b;
        }
    }
    // Row 0 is the block heading, so grid row f shows matrix row f - 1.
    for (int f = 1; f < forma.filas; ++f)
        for (int c = 0; c < forma.columnas; ++c) {
            const TCeldaConex* x = ObtenerCeldaConex(forma.conex, f - 1, c);
            if (!x) continue;
            CeldaRejillaConex celda = CeldaDeLinea(x->Asignatura);
            if (!celda.pintada) continue;
            celda.sesion = x->Sesion;
            celda.unida = x->Parte < x->NumPartes - 1;
            // Reads the slot noted by PrepararRejillaConex, not the session itself; after a
            // session moves, the grid has to be prepared again.
            celda.colocada = x->HoraSesion >= 0;
            // Cells are stored row by row: with 5 columns, row 2 and column 3 give index 13.
            celdas[static_cast<std::size_t>(f * forma.columnas + c)] = celda;
        }
}

// An empty typed field places no condition, so the search uses only the fields that were filled
// in.
bool MismoTexto(const Texto<11>& campo, const std::string& tecleado) {
    return tecleado.empty() || tecleado == campo.str();
}

}  // namespace

std::vector<CeldaRejillaConex> CeldasRejillaConex(int s, const FormaRejillaConex& forma) {
    // The result has the size of the shape even when the grid is hidden or s is not valid, in
    // which case the cells are blank.
    std::vector<CeldaRejillaConex> celdas(static_cast<std::size_t>(std::max(0, forma.filas * forma.columnas)));
    if (!forma.visible || !SesionValida(s) || !EsSesionReal(M().Sesiones[static_cast<std::size_t>(s)])) return celdas;
    if (forma.conex == IdVacio) CeldasSinConexion(s, forma, celdas);
    else CeldasConConexion(forma, celdas);
    return celdas;
}

int BuscarSesionPanel(const NombresBusqueda& n) {
    if (n.Vacios()) return -1;
    const int medias = n.duracion.empty() ? 0 : LeerMediasHoras(n.duracion.c_str());
    for (int s = 0; s <= UltimaSesionValida(); ++s) {
        const TSesion& q = M().Sesiones[static_cast<std::size_t>(s)];
        if (!EsSesionReal(q)) continue;
        const TAsignatura& a = M().Asignaturas[static_cast<std::size_t>(q.asignatura)];
        // The typed names are compared with the texts of the subject line, so a teacher or room
        // chosen or reassigned on the session itself does not affect the match.
        if (!MismoTexto(a.ASIG, n.asig) || !MismoTexto(a.PROF, n.prof) || !MismoTexto(a.GRUP, n.grup) ||
            !MismoTexto(a.AULA[0], n.aula))
            continue;
        if (!n.duracion.empty() && !q.separada && q.parte == 0 && medias != q.numPartes * PasoMedias()) continue;
        return s;
    }
    return -1;
}

FormaRejillaConex PrepararRejillaConex(int s) {
    FormaRejillaConex forma;
    if (!SesionValida(s) || !EsSesionReal(M().Sesiones[s])) return forma;
    const TSesion& q = M().Sesiones[s];
    // Both matrices are brought up to date before one is chosen, although the grid shows only one
    // of them.
    AnotarEnConexion(q.nconflex, true);
    AnotarEnConexion(q.ncon, false);
    const bool flex = q.nconflex >= 1 && q.nconflex < MaxConex;
    const bool plana = q.ncon >= 1 && q.ncon < MaxConex;
    // The flexible connection wins when the session has both kinds, the same precedence
    // LineasDeSesion uses.
    forma.conex = flex ? q.nconflex : plana ? q.ncon : IdVacio;
    if (forma.conex == IdVacio) {
        // One column per step of the line's hours: 6 half-slots with a step of 2 give 3 columns. A
        // line without hours still gets one.
        forma.columnas = std::max(1, LeerMediasHoras(M().Asignaturas[q.asignatura].NHORAS.str()) / PasoMedias());
        forma.visible = true;
        return forma;
    }
    const int ultima = UltimaColumnaConex(forma.conex);
    // One row more than the matrix has lines, for the block heading.
    forma.filas = M().Conexiones[forma.conex].NFil + 1;
    forma.columnas = std::max(1, ultima + 1);
    // A connection without any member line gives -1 here and stays hidden, though its width is
    // kept at one column.
    forma.visible = ultima >= 0;
    return forma;
}

std::vector<AulaOcupada> OcupacionAulas(int s, int inicio, int medias) {
    const TModelo& m = M();
    const TSesion& q = m.Sesiones[s];
    std::vector<AulaOcupada> aulas;
    const int n = std::clamp(m.NumAulas, 0, MaxAulas);
    for (int j = 0; j < n; ++j) {
        const TRecurso& a = m.Aulas[j];
        if (a.id == IdVacio || a.id >= MaxAulas) continue;
        // A span that starts before slot 0 or runs past the last one, or a room without a grid,
        // counts as occupied at once. This also keeps the loop below from reading outside the
        // grid.
        bool ocupada = inicio < 0 || inicio + medias > NumMediasHoras || !a.rejilla.celdas;
        // Limited to the layers the grid really has, so a larger capacity cannot lead to a read
        // beyond them.
        const int capas = ocupada ? 0 : std::min(CapacidadAula(a.CUAD, inicio, q.duracion), a.rejilla.capas);
        for (int t = inicio; !ocupada && t < inicio + medias; ++t) {
            bool libre = false;
            // One free layer is enough, and it may be a different layer at each slot. The room is
            // occupied as soon as one slot has none, so a span of 4 from slot 10 needs room at
            // slots 10 to 13.
            for (int c = 0; c < capas && !libre; ++c) libre = a.rejilla.celda(c, t) == CeldaLibre;
            ocupada = !libre;
        }
        aulas.push_back({a.id, ocupada});
    }
    return aulas;
}

std::vector<AulaOcupada> FilasAulasPanel(int s, int inicio) {
    const TSesion& q = M().Sesiones[s];
    // Counts from the session's own part to the end: part 1 of 3 with a step of 2 needs 4
    // half-slots.
    const int medias = (q.numPartes - q.parte) * PasoMedias();
    // For a placed session its own slot is used and `inicio` is ignored.
    std::vector<AulaOcupada> filas = OcupacionAulas(s, q.colocada() ? q.hora : inicio, medias);
    // Free rooms come first; the stable partition keeps table order inside both groups.
    std::stable_partition(filas.begin(), filas.end(), [](const AulaOcupada& a) { return !a.ocupada; });
    return filas;
}

}  // namespace medranto
