/*
 * Applies the session editor's changes to the session table, the connection matrices and the free
 * cell texts of the model that M() returns. Searches go through the shared edit record:
 * SesionDeLinea writes a line's names into it and CerrarEditorSesion uses those already there, and
 * both then call BuscarSesionPorNombres. Splitting and storing a text check their input before
 * they overwrite sessions or an existing text, and set SolucionModificada only once the change is
 * made.
 */
#include "editing/editar_sesion.h"

#include <algorithm>

#include "editing/busqueda_nombres.h"
#include "editing/ficha_sesion.h"
#include "editing/ordenes_panel.h"
#include "generation/colocar_sesion.h"
#include "generation/modificar_estructura.h"
#include "model/anillos.h"
#include "model/mensajes.h"
#include "model/traduccion.h"
#include "model/utilidades.h"

namespace medranto {

namespace {

TSesion& Ses(int s) { return M().Sesiones[static_cast<std::size_t>(s)]; }

bool Real(int32_t id) { return id >= 0 && id < IdIndeterminado; }

// Cuts before it trims, so leading blanks count towards `largo`: "  abcd" cut to 4 gives "ab". A
// text of blanks alone gives an empty string.
std::string Recortado(const std::string& texto, std::size_t largo) {
    std::string t = texto.substr(0, largo);
    const auto inicio = t.find_first_not_of(' ');
    if (inicio == std::string::npos) return {};
    return t.substr(inicio, t.find_last_not_of(' ') - inicio + 1);
}

// Connection numbers start at 1, so 0 counts as no connection, just as a number outside the table
// does.
bool EnConexion(int32_t n) { return n >= 1 && n < MaxConex; }

// The sessions of connection c in table order when each matrix column's
// NFIL sessions stand one after another, rows 0 to NFIL - 1; empty when
// they do not.
std::vector<int> ColumnasSeguidas(int16_t c) {
    const int nfil = M().Conexiones[static_cast<std::size_t>(c)].NFil;
    std::vector<int> sesiones;
    for (int i = 0; i <= UltimaSesionValida(); ++i)
        if (Ses(i).ncon == c) sesiones.push_back(i);
    // NFil is tested first because the remainder by zero would be undefined. A connection without
    // sessions passes this test and still ends in an empty list.
    if (nfil < 1 || sesiones.size() % static_cast<std::size_t>(nfil) != 0) return {};
    for (std::size_t k = 0; k < sesiones.size(); ++k) {
        const TSesion& q = Ses(sesiones[k]);
        // With NFil 3, the entry k = 4 has fila 1 and its column head is entry 3: it must hold
        // matrix row 1, share the head's column and stand exactly one index after it in the table.
        const std::size_t fila = k % static_cast<std::size_t>(nfil);
        const TSesion& cabeza = Ses(sesiones[k - fila]);
        if (q.filaConex != static_cast<int>(fila) || q.columnaConex != cabeza.columnaConex || sesiones[k] != sesiones[k - fila] + static_cast<int>(fila))
            return {};
    }
    return sesiones;
}

// The order check comes before the first write, so a refusal leaves both sessions and matrix as
// they were.
bool DisgregarConexion(int16_t c) {
    const std::vector<int> sesiones = ColumnasSeguidas(c);
    if (sesiones.empty()) {
        MostrarMensaje(Traducir("SConexDesordenada",
                                "Las sesiones de la conexi\xF3n no est\xE1n en orden. No se pueden disgregar.")
                           .c_str(),
                       TituloAtencion.data(), MsgAviso);
        return false;
    }
    const int nfil = M().Conexiones[static_cast<std::size_t>(c)].NFil;
    for (int i : sesiones) {
        TSesion& q = Ses(i);
        q.parte = 0;
        q.numPartes = 1;
        q.bloque = IdVacio;
        q.separada = 1;
        q.desplazamiento = 0;
        // Links each matrix column into a ring that runs backwards, row 0 pointing at the last
        // row. With NFil 3 and the head at index 10, the links are 10 to 12, 12 to 11 and 11 to
        // 10. This arithmetic holds only because ColumnasSeguidas has proved the indices
        // consecutive.
        q.siguiente = q.filaConex != 0 ? i - 1 : i + nfil - 1;
        // The matrix cell repeats the part numbers, and the panel's grid joins cells by them, so
        // they have to change along with the session.
        if (TCeldaConex* celda = ObtenerCeldaConex(c, q.filaConex, q.columnaConex)) {
            celda->Parte = 0;
            celda->NumPartes = 1;
        }
    }
    VaciarRegistroDeshacer();  // the recorded steps name the connection's blocks as rings
    return true;
}

void ErrorTexto(const std::string& texto) { MostrarMensaje(texto.c_str(), TituloAtencion.data(), MsgError); }

}  // namespace

std::vector<int32_t> LineasDeSesion(int s, int32_t& conex) {
    conex = IdVacio;
    const TAsignatura* propia = SesionValida(s) ? ObtenerAsig(Ses(s).asignatura) : nullptr;
    if (!propia) return {};
    const int16_t flex = propia->NCONFLEX, con = propia->NCON;
    if (EnConexion(flex)) conex = flex;
    else if (EnConexion(con)) conex = con;
    std::vector<int32_t> lineas;
    for (int32_t l = 0; l < std::min(M().NumAsig, MaxAsig); ++l) {
        const TAsignatura& a = M().Asignaturas[static_cast<std::size_t>(l)];
        // The flexible connection decides alone when the line has one; a line that shares just the
        // plain connection is then left out. The same precedence sets `conex` above.
        const bool entra = EnConexion(flex) ? a.NCONFLEX == flex : EnConexion(con) ? a.NCON == con : l == Ses(s).asignatura;
        if (entra && a.id != IdVacio) lineas.push_back(l);
    }
    return lineas;
}

int SesionDeLinea(int32_t linea) {
    const TAsignatura* a = ObtenerAsig(linea);
    if (!a) return -1;
    TFichaSesion& f = FichaSesion();
    f.TextoAsig.asignar(a->ASIG);
    f.TextoProf.asignar(a->PROF);
    f.TextoGrup.asignar(a->GRUP);
    f.TextoAula.asignar(a->AULA[0]);
    // Two characters, so that the single duration character ends in a terminator before it is
    // assigned as a text.
    const char duracion[2] = {a->SESI.str()[0], 0};
    f.TextoDuracion.asignar(duracion);
    const char tipo[2] = {a->TIPO, 0};
    f.TextoTipo.asignar(tipo);
    return BuscarSesionPorNombres(0);
}

void ReasignarEnEditor(int s, const std::string& prof, const std::string& grup, const std::string& aula,
                       const std::string& tipo) {
    // A placed session keeps its resources, while the record's texts below are adjusted in either
    // case. The session's own `banda` is passed along with the typed names.
    if (SesionValida(s) && !Ses(s).colocada()) AplicarReasignacion(s, {prof, grup, aula, Ses(s).banda});
    TFichaSesion& f = FichaSesion();
    if (f.TextoDuracion.str()[0] == '.') f.TextoDuracion.limpiar();
    f.TextoTipo.asignar(Recortado(tipo, 4).c_str());
}

int CerrarEditorSesion(int s) {
    // A failed search keeps the given s, so -1 comes back only when that index is not valid
    // either.
    if (const int hallada = BuscarSesionPorNombres(s); hallada >= 0) s = hallada;
    if (!SesionValida(s)) return -1;
    RecorrerAnillo(s, [](int x) {
        TSesion& m = Ses(x);
        if (m.asignatura < 0 || m.asignatura >= MaxAsig) return true;
        // Negative values are turned into IdVacio even for members that get no automatic teacher.
        if (m.profElegido < 0) m.profElegido = IdVacio;
        if (m.prof == IdIndeterminado && !Real(m.profElegido) && !Real(m.profReasig)) AsignarProfesIndeterminados(x, 0);
        return true;
    });
    return s;
}

bool DisgregarEnEditor(int s) {
    if (!SesionValida(s)) return false;
    const TSesion& q = Ses(s);
    bool hecho = false;
    // Only a session free of both kinds of connection is split by itself. One in a plain
    // connection splits the whole connection, since its columns must keep their rows together.
    if (q.ncon == IdVacio && q.nconflex == IdVacio) {
        DisgregarSesion(s);
        hecho = true;
    } else if (EnConexion(q.ncon)) {
        hecho = DisgregarConexion(q.ncon);
    }
    if (hecho) M().SolucionModificada = 1;
    return hecho;
}

int GuardarTextoLibre(int j, int hora, const std::array<std::string, 5>& lineas,
                      const std::array<std::string, 3>& recursos) {
    // An index outside the table, not just -1, asks for a new entry.
    if (j < 0 || j >= MaxTextosCelda) j = ReservarTextoLibre();
    if (j < 0) {
        ErrorTexto(FormatoTraducido("SLimTextLib", "Se ha alcanzado el l\xEDmite de textos libres disponible (%d)", MaxTextosCelda));
        return -1;
    }
    static constexpr TipoRecurso tipos[] = {TipoRecurso::Prof, TipoRecurso::Grup, TipoRecurso::Aula};
    static constexpr const char* claves[] = {"SProfDesc", "SGrupDesc", "SAulaDesc"};
    static constexpr const char* desconocido[] = {"Profesor desconocido", "Grupo desconocido", "Aula desconocido"};
    std::array<int32_t, 3> ids{IdVacio, IdVacio, IdVacio};
    // All three abbreviations are resolved before the entry is written, so an unknown one leaves
    // an existing text untouched. A blank one is skipped and its id stays IdVacio.
    for (std::size_t k = 0; k < 3; ++k) {
        const std::string abrev = Recortado(recursos[k], 10);
        if (abrev.empty()) continue;
        ids[k] = BuscarRecursoPorAbrev(tipos[k], abrev.c_str(), -1);
        if (ids[k] == IdVacio) {
            ErrorTexto(Traducir(claves[k], desconocido[k]));
            return -1;
        }
    }
    TTextoCelda& t = M().TextosCelda[static_cast<std::size_t>(j)];
    // Without an owner the typed lines are ignored and the entry returns to its default state,
    // whose slot of -1 lets ReservarTextoLibre hand it out again.
    if (std::all_of(ids.begin(), ids.end(), [](int32_t id) { return id == IdVacio; })) {
        t = TTextoCelda{};
    } else {
        t.hora = static_cast<int16_t>(hora);
        for (int i = 0; i < 5; ++i) EscribirLineaTexto(t, i, lineas[static_cast<std::size_t>(i)].c_str());
        t.prof = ids[0];
        t.grupo = ids[1];
        t.aula = ids[2];
    }
    M().SolucionModificada = 1;
    return j;
}

}  // namespace medranto
