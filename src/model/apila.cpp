/*
 * Builds the session table from the lines of the priority list. Apila runs the same Constructor
 * walk twice, first to count the records and then, if they fit in MaxSesiones, to write them. For
 * each line the walk first builds its connection, once per connection, as one ring per block of
 * matrix columns; the line's durations that the matrix does not hold then become rings of their
 * own. The walk needs the work table and a priority list at least as long as the number of lines,
 * and Apila empties that list on every way out.
 */
#include "model/apila.h"

#include <algorithm>
#include <array>

#include "model/anillos.h"
#include "model/matriz_conex.h"
#include "model/memoria.h"
#include "model/modelo.h"
#include "model/numerar.h"

namespace medranto {

namespace {

constexpr int kElementos = MaxElementosPatron - 1;  // 14 pattern elements
// Strikes out a matched element. It is not 0, because 0 ends the list and would hide the elements
// after it.
constexpr uint8_t kTachada = '*';

using Elementos = std::array<uint8_t, MaxElementosPatron>;
using Marcas = std::array<bool, MaxElementosPatron>;

// Dereferences the work table unchecked: callers must have made sure that it exists.
TTrabajoAsig& Trabajo(int linea) { return (*M().TrabajosAsig)[linea]; }

// The line's connection: NCONFLEX when set, else NCON; 0 for none.
int ConexionDe(const TAsignatura& a) {
    if (EsConexion(a.NCONFLEX)) return a.NCONFLEX;
    return EsConexion(a.NCON) ? a.NCON : 0;
}

// Which elements of the line's connection pattern are sessions that the
// matrix holds: the walks write the sessions in pattern order, so with H
// cells of the line in the matrix the sessions whose columns fit in H are
// the ones written.
Marcas Sostenidas(int linea) {
    Marcas marcas{};
    if (linea < 0 || linea >= MaxAsig || !M().TrabajosAsig) return marcas;
    const int c = ConexionDe(M().Asignaturas[linea]);
    if (!c || !MatrizValida(M().Conexiones[c])) return marcas;
    const TConexion& con = M().Conexiones[c];
    int celdas = 0;
    for (int fila = 0; fila < con.NFil; ++fila)
        for (int col = 0; col < con.NCol; ++col) celdas += Celda(con, fila, col).Asignatura == linea ? 1 : 0;
    const Elementos& patron = Trabajo(linea).PatronConex;
    const int paso = PasoConex();
    int usadas = 0;
    for (int k = 0; k < kElementos && patron[k] != 0; ++k) {
        // Elements that are not lengths use up no columns.
        if (!EsLongitudPatron(patron[k])) continue;
        const int columnas = patron[k] / paso;
        usadas += columnas;
        // With step 2, lengths 4, 2, 2 and 3 cells held, the running total is 2, 3, 4 columns: the
        // first two are marked and the third is not. A length shorter than the step takes no
        // column and stays unmarked.
        marcas[k] = columnas > 0 && usadas <= celdas;
    }
    return marcas;
}

// The line's own building comes first, then that of its room if the room is in use; 0 when neither
// gives one.
char EdificioDe(const TAsignatura& a) {
    if (a.EDIFICIO) return a.EDIFICIO;
    return RecursoEnUso(TipoRecurso::Aula, a.IdAula) ? M().Aulas[a.IdAula].EDIFICIO[0] : 0;
}

// A session of line m with the fields every record of a line shares.
TSesion SesionDeLinea(int m) {
    const TAsignatura& a = M().Asignaturas[m];
    const TTrabajoAsig& t = Trabajo(m);
    TSesion s;
    s.asignatura = m;
    s.nomAsig = a.IdNomAsig;
    s.grupo = a.IdGrupo;
    s.prof = a.IdProf;
    s.aula = a.IdAula;
    s.lineaPlan = t.LineaPlan;
    s.hora = SinColocar;
    s.nalum = a.NALUM;
    s.tipo = a.TIPO;
    s.edificio = EdificioDe(a);
    s.banda = t.Banda;
    return s;
}

// Walks the build once, counting the records (`escribir` false) or writing
// them (true). Both walks meet the same records in the same order.
class Constructor {
public:
    // Both walks start from the model's counter, which changes only after the second, so they
    // number blocks alike.
    explicit Constructor(bool escribir) : escribir_(escribir), contador_(M().ContadorBloques) {}

    void Linea(int linea) {
        const int c = ConexionDe(M().Asignaturas[linea]);
        if (c && !construida_[c]) {
            // Marked before building, so the other lines of the connection add only their own
            // sessions.
            construida_[c] = true;
            Bloques(c, linea);
        }
        Propias(linea);
    }
    int Registros() const { return total_; }
    int ContadorBloques() const { return contador_; }

private:
    bool escribir_;
    int contador_;
    int total_ = 0;
    std::array<bool, MaxConex> construida_{};

    // The count walk has made sure the table holds every record.
    void Crear(const TSesion& s) {
        if (escribir_ && total_ < MaxSesiones) M().Sesiones[total_] = s;
        // Rises even when nothing is written, so the count walk learns the full size beyond
        // MaxSesiones too.
        ++total_;
    }

    static bool ColumnaConReal(const TConexion& con, int col) {
        for (int fila = 0; fila < con.NFil; ++fila)
            if (CeldaReal(Celda(con, fila, col))) return true;
        return false;
    }

    void Bloques(int c, int linea) {
        const TConexion& con = M().Conexiones[c];
        if (!MatrizValida(con)) return;
        int ultimaReal = linea;
        for (int col = 0; col < con.NCol;) {
            // An empty column is skipped only where a block would start; within a block it still
            // yields fillers.
            if (!ColumnaConReal(con, col)) {
                ++col;
                continue;
            }
            // Row NFil, just past the data rows, holds in Paso the value that the columns of one
            // block share.
            const uint8_t bloque = Celda(con, con.NFil, col).Paso;
            int ancho = 1;
            while (col + ancho < con.NCol && Celda(con, con.NFil, col + ancho).Paso == bloque) ++ancho;
            const int primero = total_;
            for (int x = col; x < col + ancho; ++x)
                for (int fila = 0; fila < con.NFil; ++fila) {
                    TSesion s = Registro(Celda(con, fila, x), ultimaReal);
                    s.filaConex = fila;
                    s.columnaConex = x;
                    // Links run backwards and the first record closes the ring. With 2 rows, 3
                    // columns and primero 10, record 10 links to 15, 11 to 10, and so on up to 15,
                    // which links to 14.
                    s.siguiente = total_ == primero ? primero + con.NFil * ancho - 1 : total_ - 1;
                    Crear(s);
                }
            col += ancho;
        }
    }

    // The record of one cell; a cell without a line gives a filler.
    static TSesion Registro(const TCeldaConex& celda, int& ultimaReal) {
        if (!CeldaReal(celda)) {
            // A filler takes its connection codes from the last real line met, even in an earlier
            // block, or from the line that started the build if none has been met.
            const TAsignatura& origen = M().Asignaturas[ultimaReal];
            TSesion s;
            s.hora = SinColocar;
            s.ncon = origen.NCON;
            s.nconflex = origen.NCONFLEX;
            return s;
        }
        ultimaReal = celda.Asignatura;
        const TAsignatura& a = M().Asignaturas[celda.Asignatura];
        TSesion s = SesionDeLinea(celda.Asignatura);
        s.duracion = celda.Paso;
        s.ncon = a.NCON;
        s.nconflex = a.NCONFLEX;
        s.nivelcon = a.NIVELCON;
        s.desplazamiento = celda.Desplazamiento;
        s.parte = celda.Parte;
        s.numPartes = celda.NumPartes;
        s.bloque = celda.GrupoCeldas;
        return s;
    }

    // Own sessions: the durations the connection does not hold, each split
    // into ceil(L / step) parts linked into one ring.
    void Propias(int linea) {
        TTrabajoAsig& t = Trabajo(linea);
        // Works on copies, and only the writing walk stores them back; otherwise the count walk
        // would strike elements that the second walk has yet to match.
        Elementos dur = t.Duraciones, patron = t.PatronConex;
        Tachar(linea, dur, patron);
        if (escribir_) {
            t.Duraciones = dur;
            t.PatronConex = patron;
        }
        const int paso = PasoMedias();
        int columna = 0;
        for (int i = 0; i < kElementos && dur[i] != 0; ++i) {
            const int largo = dur[i];
            if (largo == kTachada) continue;
            // Rounds up: length 3 with step 2 gives (3 + 1) / 2 = 2 parts.
            const int partes = (largo + paso - 1) / paso;
            // Only a duration of several parts takes a block number; a single part gets IdVacio.
            if (largo > paso) ++contador_;
            const int primero = total_;
            for (int j = 0; j < partes; ++j) {
                TSesion s = SesionDeLinea(linea);
                s.duracion = static_cast<uint8_t>(paso);
                s.desplazamiento = 0;
                s.parte = static_cast<int16_t>(j);
                s.numPartes = static_cast<int16_t>(partes);
                s.bloque = static_cast<int16_t>(largo > paso ? contador_ : IdVacio);
                s.filaConex = 0;
                // Runs on across the line's durations, so no two of its own sessions share a
                // column.
                s.columnaConex = columna++;
                // Backward links as in Bloques: three parts from 20 link 20 to 22, 21 to 20 and 22
                // to 21. A single part links to itself.
                s.siguiente = j == 0 ? primero + partes - 1 : total_ - 1;
                Crear(s);
            }
        }
    }

    // Each held pattern element cancels one equal duration. With durations 2, 2, 4 and a held
    // pattern 2, 4, the first 2 and the 4 are struck, and the second 2 is left to become a session
    // of its own.
    static void Tachar(int linea, Elementos& dur, Elementos& patron) {
        const Marcas sostenida = Sostenidas(linea);
        for (int i = 0; i < kElementos; ++i) {
            if (dur[i] == 0 || dur[i] == kTachada) continue;
            for (int k = 0; k < kElementos; ++k) {
                if (patron[k] != dur[i] || !sostenida[k]) continue;
                dur[i] = patron[k] = kTachada;
                break;
            }
        }
    }
};

// Lines of the priority list, in order; entries outside the lines are skipped.
template <class Visitar>
void RecorrerLista(Visitar&& visitar) {
    const int n = std::clamp(M().NumAsig, 0, MaxAsig);
    for (int k = 0; k < n && k < static_cast<int>(ListaPrioridad.size()); ++k) {
        const int linea = ListaPrioridad[k].IndiceAsig;
        if (linea >= 0 && linea < n) visitar(linea);
    }
}

void Terminar(int resultado) {
    // Swapping with an empty vector gives the memory back, which clear() need not do.
    std::vector<TPrioridad>().swap(ListaPrioridad);
    M().HaySolucion = static_cast<uint8_t>(resultado);
    TerminarOrganizando();
}

}  // namespace

// Counts what the pattern asks for, whether or not the matrix holds it; SesionesEnConexion counts
// the held ones.
int SesionesPatronConex(int linea) {
    const TTrabajoAsig* t = ObtenerTrabajoAsig(linea);
    if (!t || !M().TrabajosAsig) return 0;
    const auto& patron = t->PatronConex;
    const auto sesion = [](uint8_t e) { return e != 0 && EsLongitudPatron(e); };
    return static_cast<int>(std::count_if(patron.begin(), patron.begin() + kElementos, sesion));
}

int SesionesEnConexion(int linea) {
    const Marcas marcas = Sostenidas(linea);
    return static_cast<int>(std::count(marcas.begin(), marcas.end(), true));
}

int Apila() {
    TModelo& m = M();
    MostrarOrganizando(3);
    const int lineas = std::clamp(m.NumAsig, 0, MaxAsig);
    if (!m.TrabajosAsig || static_cast<int>(ListaPrioridad.size()) < lineas) {
        Terminar(0);
        return 0;
    }
    Constructor cuenta(false);
    RecorrerLista([&](int linea) { cuenta.Linea(linea); });
    // Nothing has been written yet, so a build that does not fit leaves the previous sessions in
    // the table.
    if (cuenta.Registros() > MaxSesiones) {
        MemoriaInsuficiente("EN APILA");
        Terminar(0);
        return 0;
    }
    Constructor obra(true);
    RecorrerLista([&](int linea) { obra.Linea(linea); });
    m.ContadorBloques = obra.ContadorBloques();
    // An index, not a count: -1 when no record was made.
    m.UltimaSesion = obra.Registros() - 1;
    LimpiarRejillas();
    Terminar(1);
    return 1;
}

}  // namespace medranto
