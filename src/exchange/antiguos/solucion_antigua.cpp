/*
 * Loads the solution kept in old-format files: the session records with a general comment, then
 * the free cell texts of the companion file beside it. LeerSolucionAntigua clears the model's
 * solution, resolves the keys and hands the file to LeerArchivoSolucion, where the letter of the
 * version token picks the record layout. A record goes field by field into a session and a set of
 * abbreviations, which are then turned into ids by searching the timetable data, so that data has
 * to be in the model beforehand. Results go straight into the shared model, and a failure while
 * reading empties the solution again.
 */
#include "exchange/antiguos/solucion_antigua.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <strings.h>

#include "app/carga_sesiones.h"
#include "app/estado_horario.h"
#include "app/leer_horario.h"
#include "app/modulo.h"
#include "exchange/antiguos/archivo_antiguo.h"
#include "exchange/antiguos/oem_ansi.h"
#include "exchange/antiguos/registros_antiguos.h"
#include "model/mensajes.h"
#include "model/puerto_estado.h"
#include "model/traduccion.h"
#include "model/utilidades.h"

namespace medranto {

namespace {



// The nine abbreviation fields come first, in the order of the array in AbrevSesion::campo, which
// uses their value as index: Aula is 4 and picks `aula`. Moving one, or putting another field
// among them, would store names in the wrong place.
enum class CampoSesion {
    Asig, Grup, Prof, ProfElegido, Aula, AulaElegida, GrupoReasig, ProfReasig, AulaReasig, Siguiente, Flags,
    HoraByte, Hora, DuracionByte, Duracion, Nalum, Tipo, Ncon, Desplazamiento, Parte, NumPartes, Bloque, Clase,
    NivelCon, NconFlex, Separada, FilaConex, ColumnaConex, Banda, Nada
};
using S = CampoSesion;
using TS = TramoRegistro<CampoSesion>;

// Six abbreviations of equal width: 30 bytes with w = 5, 66 with w = 11.
#define SEIS(w) {S::Asig, w}, {S::Grup, w}, {S::Prof, w}, {S::ProfElegido, w}, {S::Aula, w}, {S::AulaElegida, w}
// There is no chosen teacher in this layout, so `profElegido` stays empty and resolves to IdVacio.
constexpr auto kSesion48 = std::to_array<TS>({{S::Asig, 5}, {S::Grup, 5}, {S::Prof, 5}, {S::Aula, 5},
                                              {S::AulaElegida, 5}, {S::Siguiente, 2}, {S::Flags, 1},
                                              {S::HoraByte, 1}, {S::DuracionByte, 1}, {S::Nalum, 2}, {S::Tipo, 1}});
// The hour takes two bytes here, and neither it nor the duration is doubled on reading.
constexpr auto kSesion9 = std::to_array<TS>({{S::Asig, 5}, {S::Grup, 5}, {S::Prof, 5}, {S::Aula, 5},
                                             {S::AulaElegida, 5}, {S::Siguiente, 2}, {S::Flags, 1}, {S::Hora, 2},
                                             {S::Duracion, 1}, {S::Nalum, 2}, {S::Tipo, 1}});
constexpr auto kSesionA = std::to_array<TS>({SEIS(5), {S::Siguiente, 2}, {S::Flags, 1}, {S::Hora, 2},
                                             {S::Duracion, 1}, {S::Nalum, 2}, {S::Tipo, 1}});
// The Nada runs store nothing but still move the offset; dropping one would shift the fields after
// it.
constexpr auto kSesionBC = std::to_array<TS>({SEIS(5), {S::Siguiente, 2}, {S::Nada, 1}, {S::Flags, 1}, {S::Hora, 2},
                                              {S::Duracion, 1}, {S::Nalum, 2}, {S::Tipo, 1}, {S::Ncon, 2},
                                              {S::Parte, 2}, {S::Bloque, 2}, {S::Nada, 2}});
// The 23 bytes after the names, shared by two layouts: 45 + 23 = 68 in kSesionD and 99 + 23 = 122
// in kSesionO.
#define COLA_D                                                                                                    \
    {S::Nada, 1}, {S::Siguiente, 2}, {S::Nada, 1}, {S::Flags, 1}, {S::Hora, 2}, {S::Duracion, 1}, {S::Nalum, 2},  \
        {S::Nada, 1}, {S::Tipo, 1}, {S::Nada, 1}, {S::Ncon, 2}, {S::Parte, 2}, {S::Bloque, 2}, {S::Nada, 1},      \
        {S::Clase, 1}, {S::NivelCon, 2}
constexpr auto kSesionD = std::to_array<TS>({SEIS(5), {S::GrupoReasig, 5}, {S::ProfReasig, 5}, {S::AulaReasig, 5},
                                             COLA_D});
constexpr auto kSesionO = std::to_array<TS>({SEIS(11), {S::GrupoReasig, 11}, {S::ProfReasig, 11},
                                             {S::AulaReasig, 11}, COLA_D});
// No kind byte here: the flexible connection number has a field of its own, so nothing has to be
// swapped after reading.
constexpr auto kSesionE = std::to_array<TS>(
    {SEIS(11), {S::GrupoReasig, 11}, {S::ProfReasig, 11}, {S::AulaReasig, 11}, {S::Nada, 1}, {S::Siguiente, 2},
     {S::Flags, 1}, {S::Nada, 1}, {S::Hora, 2}, {S::Duracion, 1}, {S::Nada, 1}, {S::Nalum, 2}, {S::Tipo, 1},
     {S::Nada, 1}, {S::Ncon, 2}, {S::Desplazamiento, 2}, {S::Parte, 2}, {S::NumPartes, 2}, {S::Bloque, 2},
     {S::Nada, 2}, {S::NivelCon, 2}, {S::NconFlex, 2}, {S::Separada, 1}, {S::FilaConex, 1}, {S::ColumnaConex, 1},
     {S::Banda, 1}});
#undef COLA_D
#undef SEIS
// A wrong width in a table stops the build here instead of shifting the records read after the
// first.
static_assert(TamanoDisposicion(kSesion48) == 33 && TamanoDisposicion(kSesion9) == 34);
static_assert(TamanoDisposicion(kSesionA) == 39 && TamanoDisposicion(kSesionBC) == 48);
static_assert(TamanoDisposicion(kSesionD) == 68 && TamanoDisposicion(kSesionO) == 122);
static_assert(TamanoDisposicion(kSesionE) == 132);

constexpr std::size_t kComentario = 1200;

// The abbreviations of one session record, looked up after reading.
struct AbrevSesion {
    Texto<12> asig, grup, prof, profElegido, aula, aulaElegida, grupoReasig, profReasig, aulaReasig;
    Texto<12>* campo(CampoSesion c) {
        Texto<12>* todos[] = {&asig,       &grup,        &prof,        &profElegido, &aula,
                              &aulaElegida, &grupoReasig, &profReasig, &aulaReasig};
        return todos[static_cast<int>(c)];
    }
};

void Poner(TSesion& s, AbrevSesion& a, char& clase, CampoSesion c, const RegistroAntiguo& r, std::size_t o,
           std::size_t w) {
    switch (c) {
        case S::Siguiente: s.siguiente = r.I16(o); break;
        case S::Flags: s.flags = r.U8(o); break;
        // 255 marks a session without a place. Other values are doubled to the scale that the
        // two-byte Hora field already has: 3 gives 6.
        case S::HoraByte: s.hora = r.U8(o) == 255 ? SinColocar : 2 * r.U8(o); break;
        case S::Hora: s.hora = r.I16(o); break;
        // Doubled like the hour, 2 becoming 4; the result fits its byte for values up to 127.
        case S::DuracionByte: s.duracion = static_cast<uint8_t>(2 * r.U8(o)); break;
        case S::Duracion: s.duracion = r.U8(o); break;
        case S::Nalum: s.nalum = r.I16(o); break;
        case S::Tipo: s.tipo = static_cast<char>(r.U8(o)); break;
        case S::Ncon: s.ncon = antiguo::ConexionLeida(r.I16(o)); break;
        case S::Desplazamiento: s.desplazamiento = r.I16(o); break;
        case S::Parte: s.parte = r.I16(o); break;
        case S::NumPartes: s.numPartes = r.I16(o); break;
        case S::Bloque: s.bloque = r.I16(o); break;
        case S::Clase: clase = static_cast<char>(r.U8(o)); break;
        case S::NivelCon: s.nivelcon = r.I16(o); break;
        case S::NconFlex: s.nconflex = antiguo::ConexionLeida(r.I16(o)); break;
        case S::Separada: s.separada = r.U8(o); break;
        case S::FilaConex: s.filaConex = r.U8(o); break;
        case S::ColumnaConex: s.columnaConex = r.U8(o); break;
        case S::Banda: s.banda = r.U8(o); break;
        case S::Nada: break;
        // Just the nine abbreviation fields get here, as the others have their own case. A new
        // field that is not a name needs a case too, or `campo` would index past its array.
        default: r.Texto(*a.campo(c), o, w); break;
    }
}

// The trim comes before the emptiness test, so a field with nothing but padding gives IdVacio
// without a search.
int32_t Buscar(TipoRecurso tipo, Texto<12>& abrev) {
    RecortarDerecha(abrev.data());
    return abrev.vacio() ? IdVacio : BuscarRecursoPorAbrev(tipo, abrev.str(), -1);
}

// Abbreviations to ids: the subject line, its subject name and the resources.
void Resolver(TSesion& s, AbrevSesion& a, char letra) {
    // Before 'B' the names are in the OEM character set and must be converted before a search
    // compares them. Six fields are enough, since those layouts have no reassigned group, teacher
    // or room.
    if (letra < 'B')
        for (CampoSesion c : {S::Asig, S::Grup, S::Prof, S::ProfElegido, S::Aula, S::AulaElegida})
            OemAAnsi(a.campo(c)->data(), 12);
    // Trimmed here because the line search below uses them before Buscar, which trims what it is
    // given, gets to run.
    for (CampoSesion c : {S::Asig, S::Grup, S::Prof}) RecortarDerecha(a.campo(c)->data());
    // From 'B' the record brings its own connection number, which takes part in the search;
    // `s.ncon` must therefore be final by now, with the flexible swap of LeerSesion already done.
    s.asignatura = letra >= 'B' ? BuscarAsigConConex(a.asig.str(), a.grup.str(), a.prof.str(), s.ncon)
                                : BuscarAsig(a.asig.str(), a.grup.str(), a.prof.str());
    // A result outside the table becomes IdVacio, which also keeps the index in the last line of
    // this function within Asignaturas.
    if (s.asignatura < 0 || s.asignatura >= MaxAsig) s.asignatura = IdVacio;
    s.nomAsig = BuscarNomAsigPorAbrev(a.asig.str(), -1);
    s.grupo = Buscar(TipoRecurso::Grup, a.grup);
    s.grupoReasig = Buscar(TipoRecurso::Grup, a.grupoReasig);
    s.prof = Buscar(TipoRecurso::Prof, a.prof);
    s.profReasig = Buscar(TipoRecurso::Prof, a.profReasig);
    s.profElegido = s.profElegidoGuardado = Buscar(TipoRecurso::Prof, a.profElegido);
    s.aula = Buscar(TipoRecurso::Aula, a.aula);
    s.aulaReasig = Buscar(TipoRecurso::Aula, a.aulaReasig);
    s.aulaElegida = s.aulaElegidaGuardada = Buscar(TipoRecurso::Aula, a.aulaElegida);
    // Layouts before 'B' carry no connection number, so it is taken from the subject line found;
    // without a line the session keeps its default.
    if (letra < 'B' && s.asignatura != IdVacio) s.ncon = M().Asignaturas[s.asignatura].NCON;
}

template <typename Disposicion>
bool LeerSesion(LectorAntiguo& l, const Disposicion& d, TSesion& s, char letra) {
    // Fields that the layout lacks keep these defaults, and nothing remains of the session that
    // held this place.
    s = {};
    AbrevSesion a;
    char clase = 0;
    if (!antiguo::LeerRegistro(l, d, [&](CampoSesion c, const RegistroAntiguo& r, std::size_t o, std::size_t w) {
            Poner(s, a, clase, c, r, o, w);
        }))
        return false;
    // The kind byte 'F' turns the number into a flexible one: `ncon` 12 becomes `nconflex` 12 and
    // `ncon` IdVacio. This has to precede Resolver, which searches by `ncon`.
    if (letra == 'D' && clase == 'F') {
        s.nconflex = s.ncon;
        s.ncon = IdVacio;
    }
    Resolver(s, a, letra);
    return true;
}

// One session record in the layout of the solution file's letter.
bool LeerSesionAntigua(LectorAntiguo& l, TSesion& s, char letra) {
    // The tests rely on digits sorting before capitals and on their own sequence: with 'A' ruled
    // out, `<= 'C'` leaves 'B' and 'C'. 'O' has a layout of its own and must be tested before the
    // fallback to kSesionE.
    if (letra <= '8') return LeerSesion(l, kSesion48, s, letra);
    if (letra == '9') return LeerSesion(l, kSesion9, s, letra);
    if (letra == 'A') return LeerSesion(l, kSesionA, s, letra);
    if (letra <= 'C') return LeerSesion(l, kSesionBC, s, letra);
    if (letra == 'D') return LeerSesion(l, kSesionD, s, letra);
    if (letra == 'O') return LeerSesion(l, kSesionO, s, letra);
    return LeerSesion(l, kSesionE, s, letra);
}

bool LeerSesiones(LectorAntiguo& l, char letra) {
    TModelo& m = M();
    // UltimaSesion is the last index, not a count: with 4, five records are read.
    for (int i = 0; i <= m.UltimaSesion; ++i) {
        if (!LeerSesionAntigua(l, m.Sesiones[i], letra)) return false;
        RepararSesionLeida(m.Sesiones[i]);
    }
    return true;
}

// One free cell text: up to '8' a slot byte and 11-byte names, 'A' a slot
// of two bytes, '9' and from 'B' the record of the timetable files.
bool LeerTextoCelda(LectorAntiguo& l, TTextoCelda& t, char letra) {
    // The forms differ in where the names start and how wide they are. The short one uses 2 + 3 x
    // 5 + 5 x 26 = 147 of its 148 bytes.
    const bool corto = letra == '9' || letra >= 'B';
    const std::size_t ancho = corto ? 5 : 11, inicio = corto ? 2 : (letra == 'A' ? 2 : 1);
    const std::size_t tamano = corto ? 148 : inicio + 3 * ancho + 5 * 26;
    static_assert(1 + 3 * 11 + 5 * 26 == 164 && 2 + 3 * 11 + 5 * 26 == 165);
    const uint8_t* p = l.Registro(tamano);
    if (!p) return false;
    const RegistroAntiguo r{p};
    t = {};
    t.hora = corto ? antiguo::HoraTextoArchivo(r.I16(0)) : r.U8(0) == 255 ? -1 : antiguo::HoraTextoArchivo(r.U8(0));
    const TipoRecurso tipos[] = {TipoRecurso::Prof, TipoRecurso::Grup, TipoRecurso::Aula};
    // Same order as `tipos` and as the names in the record, so one index serves all three.
    int32_t* ids[] = {&t.prof, &t.grupo, &t.aula};
    for (std::size_t k = 0; k < 3; ++k) {
        Texto<12> abrev;
        r.Texto(abrev, inicio + ancho * k, ancho);
        if (letra < 'B') OemAAnsi(abrev.data(), abrev.capacidad);
        *ids[k] = Buscar(tipos[k], abrev);
    }
    // The texts follow the names: from byte 17 in the short form, 34 up to '8' and 35 in 'A'.
    for (std::size_t k = 0; k < 5; ++k) {
        r.Texto(t.textos[k], inicio + 3 * ancho + 26 * k, 26);
        if (letra < 'B') OemAAnsi(t.textos[k].data(), t.textos[k].capacidad);
    }
    return true;
}

// The texts past the model's room are not read: the user is told how many.
void AvisoTextosSinSitio(int anunciados, int leidos) {
    // The literal is split after \xED because the "d" that follows is a hexadecimal digit and
    // would be taken into the escape.
    const std::string texto = FormatoTraducido(
        "STextosSolucionSinSitio",
        "El archivo de textos libres anuncia %d textos y solo caben %d: los %d restantes no se han le\xED" "do.",
        anunciados, leidos, anunciados - leidos);
    MostrarMensaje(texto.c_str(), TituloAtencion.data(), MsgAviso);
}

// The free-texts companion; false after its message.
bool LeerTextosSolucion(const std::string& ruta) {
    std::error_code ec;
    // The companion is optional: without it the solution is complete and has no free texts.
    if (!std::filesystem::exists(ruta, ec)) return true;
    LectorAntiguo l;
    if (!l.Cargar(ruta)) {
        antiguo::AvisoImposibleAbrir();
        return false;
    }
    const std::string token = l.Palabra();
    int32_t cuantos = 0;
    if (!TokenValido(token, '2') || !l.Entero(cuantos) || cuantos < 0) {
        antiguo::AvisoIncompatible();
        return false;
    }
    l.Saltar(1);
    TModelo& m = M();
    m.NumTextosCelda = std::min(cuantos, MaxTextosCelda);
    for (int i = 0; i < m.NumTextosCelda; ++i)
        if (!LeerTextoCelda(l, m.TextosCelda[i], LetraVersion(token))) {
            // Back to zero, so that the texts read before the failure do not count.
            m.NumTextosCelda = 0;
            antiguo::AvisoIncompatible();
            return false;
        }
    if (cuantos > m.NumTextosCelda) AvisoTextosSinSitio(cuantos, m.NumTextosCelda);
    return true;
}

// The solution file itself; false after its message.
bool LeerArchivoSolucion(LectorAntiguo& l) {
    const std::string token = l.Palabra();
    int32_t ultima = 0;
    // The number is the index of the last session, so -1 is a valid file without sessions and
    // anything lower is rejected.
    if (!TokenValido(token, '4') || !l.Entero(ultima) || ultima < -1) {
        antiguo::AvisoIncompatible();
        return false;
    }
    // Checked before any record is written, since the last usable index is MaxSesiones - 1.
    if (ultima >= MaxSesiones) {
        antiguo::AvisoNoCabe();
        return false;
    }
    const char letra = LetraVersion(token);
    MostrarEstado(0, Traducir("STrabajando", " - Trabajando . . .").c_str());
    const CursorOcupadoEnAmbito ocupado;
    l.Saltar(1);
    // An empty file leaves 0 here, not -1, so the next line has to test `ultima` to know that
    // there is no session record to read.
    M().UltimaSesion = std::max(ultima, 0);
    const bool sesiones = ultima < 0 || LeerSesiones(l, letra);
    // The comment lies right behind the sessions; a failed session read also ends in nullptr, so
    // both cases share one message.
    const uint8_t* comentario = sesiones ? l.Registro(kComentario) : nullptr;
    if (!comentario) {
        antiguo::AvisoIncompatible();
        return false;
    }
    RegistroAntiguo{comentario}.Texto(M().TextoComentar, 0, kComentario);
    if (letra < 'B') OemAAnsi(M().TextoComentar.data(), M().TextoComentar.capacidad);
    EstamparSesiones();
    return true;
}

void Aviso(const char* clave, const char* defecto) {
    MostrarMensaje(Traducir(clave, defecto).c_str(), TituloAtencion.data(), MsgError);
}

}  // namespace

bool SolucionElegidaValida(const std::string& elegida, const std::string& archivoDatos) {
    const PartesRuta e = DividirRuta(elegida), d = DividirRuta(archivoDatos);
    if (strcasecmp(e.nombre.c_str(), d.nombre.c_str()) != 0) {
        Aviso("SIgualNombre", "El nombre del fichero 'soluci\xF3n', debe ser el mismo que el del fichero 'datos'.");
        return false;
    }
    // The extension includes its dot, so index 1 is its first letter and a size below 2 means that
    // there is none.
    if (e.extension.size() < 2 || std::toupper(static_cast<unsigned char>(e.extension[1])) != 'R') {
        Aviso("SPriLetraR", "La primera letra de la extensi\xF3n debe ser 'R'");
        return false;
    }
    return true;
}

// Index 1 is the letter after the dot: curso.r01 gives curso.T01 and curso.s01 gives curso.L01.
// The name keeps its case.
std::string RutaTextosSolucion(const std::string& solucion) {
    const PartesRuta p = DividirRuta(solucion);
    std::string extension = p.extension;
    for (char& c : extension) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (extension.size() >= 2) extension[1] = extension[1] == 'S' ? 'L' : 'T';
    return p.carpeta + p.nombre + extension;
}

bool LeerSolucionAntigua(TDataMod& dm, const std::string& ruta) {
    LectorAntiguo l;
    // Loaded before the clearing, so a file that cannot be opened leaves the current solution as
    // it was.
    if (!l.Cargar(ruta)) {
        antiguo::AvisoImposibleAbrir();
        return false;
    }
    BorrarSolucion(1);
    // No message here: false means that it ran out of memory and has already said so.
    if (!antiguo::ResolverClaves()) return false;
    // The companion is tried only after the solution itself was read; whichever fails has shown
    // its own message.
    const bool leida = LeerArchivoSolucion(l) && LeerTextosSolucion(ArchivoEnCualquierCaso(RutaTextosSolucion(ruta)));
    MostrarEstado(0, "");
    if (!leida) {
        BorrarSolucion(1);
        return false;
    }
    dm.FDConnectionTemp.Conectar();
    ListarTextosCelda(dm.FDConnectionTemp);
    // Set last, so a failed read returns before the solution is marked as present.
    M().HaySolucion = 1;
    M().SolucionModificada = 0;
    Horario().SesionesAlDia = 0;
    return true;
}

}  // namespace medranto
