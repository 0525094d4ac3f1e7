/*
 * Builds the XML text of the teacher export, its file name and the path of the import request.
 * LeerProfes and LeerLineas load the two tables through Filas; GenerarXml then joins those rows
 * with the sessions of the model behind M(), so the model must be loaded by then. IdDeRespuesta
 * checks the centre's id, and NombreArchivo and RutaImportar take that id without checking it
 * again.
 */
#include "exchange/exportar_fendaralis.h"

#include <algorithm>
#include <cctype>

#include "exchange/servidor.h"
#include "model/anillos.h"
#include "model/modelo.h"
#include "model/utilidades.h"
#include "platform/db/tabla.h"
#include "platform/net/red.h"

namespace medranto::fendaralis {

namespace {

// The value is escaped but the tag name goes in as it is, so `nombre` must be a plain XML name.
// "1<A" under "idgrup" gives <idgrup>1&lt;A</idgrup>.
std::string Elemento(const char* nombre, std::string_view valor) {
    return std::string("<") + nombre + ">" + EscaparXml(valor) + "</" + nombre + ">";
}

// An id that RecursoEnUso refuses gives an empty text and is not used as an index; the session
// then carries an empty element.
std::string Abrev(TipoRecurso tipo, int32_t id) {
    return RecursoEnUso(tipo, id) ? M().recursos(tipo)[static_cast<std::size_t>(id)].ABREV.str() : std::string();
}

// The subject name of that id when it is one in use; null otherwise.
const TNomAsig* NomAsig(int32_t id) {
    if (id < 0 || id >= static_cast<int32_t>(M().NomAsigs.size())) return nullptr;
    const TNomAsig& n = M().NomAsigs[static_cast<std::size_t>(id)];
    // A record inside the array can still carry a sentinel id, which counts as not in use.
    return n.id < IdIndeterminado ? &n : nullptr;
}

// Falls back to the abbreviation itself when no subject in use has it, so the text element still
// says something.
std::string NombreAsig(const std::string& asig) {
    const TNomAsig* n = NomAsig(BuscarNomAsigPorAbrev(asig.c_str(), -1));
    return n ? n->NOMBRE.str() : asig;
}

// Half-slots as periods: whole ones bare, a half with the separator.
std::string Periodos(int medias, char separador) {
    // 3 half-slots with ',' give "1,5"; 4 give "2".
    std::string r = std::to_string(medias / 2);
    if (medias % 2) r += std::string(1, separador) + "5";
    return r;
}

std::string Profesor(const Profe& p, const std::vector<LineaAsig>& lineas, const std::string& curso) {
    std::string x = "<profe>" + Elemento("idprof", p.abrev) + Elemento("nombre", p.nombre) +
                    Elemento("clave", ClaveInicial) + Elemento("ndias", std::to_string(M().nDias)) +
                    Elemento("nhoras", std::to_string(M().nHoras)) + Elemento("curso", curso);
    for (const LineaAsig& l : lineas) {
        // Lines are matched to the teacher by the exact abbreviation, and those without a group
        // are left out; a teacher with no lines left still gets the header elements.
        if (l.prof != p.abrev || l.grup.empty()) continue;
        x += "<asigprof>" + Elemento("idgrup", l.grup) + Elemento("idasig", l.asig) +
             Elemento("texto", NombreAsig(l.asig)) + "</asigprof>";
    }
    return x + "</profe>";
}

// `hora` counts half-slots from the start of the week, and both day and period are written from 1.
// With 12 half-slots a day, 15 is day 15 / 12 + 1 = 2 and, as 15 % 12 + 2 = 5 halves, period
// "2,5". GenerarXml passes no negative hour, which these divisions rely on.
std::string Sesion(const TSesion& s, char separador) {
    const int dia = MediasPorDia();
    const TNomAsig* nom = NomAsig(s.nomAsig);
    const std::string asig = nom ? nom->ABREV.str() : std::string();
    return "<sesion>" + Elemento("idprof", Abrev(TipoRecurso::Prof, ProfEfectivo(s))) +
           Elemento("idgrup", Abrev(TipoRecurso::Grup, GrupEfectivo(s))) + Elemento("idasig", asig) +
           Elemento("idaula", Abrev(TipoRecurso::Aula, AulaEfectiva(s))) +
           Elemento("dia", std::to_string(s.hora / dia + 1)) +
           Elemento("hora", Periodos(s.hora % dia + 2, separador)) + Elemento("dura", Periodos(s.duracion, separador)) +
           "</sesion>";
}

// Every row of the table, in its own order, through `leer`.
template <typename Fila, typename Leer>
std::vector<Fila> Filas(BaseDatos& bd, const char* tabla, Leer leer) {
    std::vector<Fila> filas;
    Tabla t(bd, tabla);
    t.Abrir();
    for (t.Primero(); !t.Eof(); t.Siguiente()) filas.push_back(leer(t));
    t.Cerrar();
    return filas;
}

}  // namespace

std::vector<Profe> LeerProfes(BaseDatos& bd) {
    return Filas<Profe>(bd, "Prof", [](Tabla& t) {
        return Profe{t.Campo("ABREV").ComoTexto(), t.Campo("NOMBRE").ComoTexto(), t.Campo("DEPART").ComoTexto(), true};
    });
}

std::vector<LineaAsig> LeerLineas(BaseDatos& bd) {
    return Filas<LineaAsig>(bd, "Asig", [](Tabla& t) {
        return LineaAsig{t.Campo("PROF").ComoTexto(), t.Campo("GRUP").ComoTexto(), t.Campo("ASIG").ComoTexto()};
    });
}

std::string EscaparXml(std::string_view texto) {
    std::string r;
    // One pass over the source, so the '&' of a reference just added is not escaped again. Other
    // bytes, accented letters included, pass unchanged.
    for (const char c : texto) {
        switch (c) {
            case '&': r += "&amp;"; break;
            case '<': r += "&lt;"; break;
            case '>': r += "&gt;"; break;
            case '"': r += "&quot;"; break;
            default: r += c;
        }
    }
    return r;
}

std::string IdDeRespuesta(std::string_view respuesta, std::string& error) {
    std::string id = Recortar(respuesta);
    const bool valido = !id.empty() && id.size() <= MaxId && std::all_of(id.begin(), id.end(), [](char c) {
        // The cast is needed because isalnum is undefined for the negative values a plain char can
        // hold.
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
    });
    if (valido) return id;
    error = "El servidor no ha devuelto un identificador de centro v\xE1lido";
    return {};
}

std::string NombreArchivo(const std::string& id) { return "fiexport" + id + ".xml"; }

std::string RutaImportar(const std::string& id, const std::string& curso, bool borrar) {
    return ScriptImporta + red::EscaparUrl(id) + "&curso=" + red::EscaparUrl(curso) + "&borrar=" + (borrar ? "si" : "no");
}

std::string GenerarXml(const std::vector<Profe>& profes, const std::vector<LineaAsig>& lineas,
                       const std::string& curso, char separador, int& exportados) {
    exportados = 0;
    std::string x = "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><vqexport>";
    for (const Profe& p : profes) {
        // The "*" row is no real teacher, so it is neither written nor counted even when marked.
        if (!p.marcado || p.abrev == "*") continue;
        ++exportados;
        x += Profesor(p, lineas, curso);
    }
    const int ultima = UltimaSesionValida();
    const int semana = MediasUsadas();
    for (int i = 0; i <= ultima; ++i) {
        const TSesion& s = M().Sesiones[static_cast<std::size_t>(i)];
        // Skips empty entries and sessions outside the week in use; the marks on the teachers play
        // no part in this loop.
        if (s.asignatura == IdVacio || !s.colocada() || s.hora < 0 || s.hora >= semana) continue;
        if (ProfEfectivo(s) == IdVacio) continue;
        x += Sesion(s, separador);
    }
    return x + "</vqexport>";
}

}  // namespace medranto::fendaralis
