/*
 * Checks one subject line against the rest of the data and writes its faults as rows of table
 * ASIG. ComprobarLineaAsig reads the hours as a count of half-hours, trims the texts in place and
 * passes the line through the reference, hours, connection and closing checks. A fault does not
 * stop the checks after it, so one line can yield several rows. Two effects outlast the call: the
 * trimmed texts and the usarMediasHoras switch, which is turned on here but never off.
 */
#include "model/comprobar_linea_asig.h"

#include <algorithm>
#include <cstring>

#include "model/codigos.h"
#include "model/errores_entrada.h"
#include "model/comprobar_conex_asig.h"
#include "model/patron_sesiones.h"
#include "model/utilidades.h"

namespace medranto {

namespace {

const char* const kTabla = "ASIG";
// Kept as strings with a closing zero so that strstr can look for one half sign, or for two in a
// row.
const char kMedia[] = {static_cast<char>(MediaHora), 0};
const char kDosMedias[] = {static_cast<char>(MediaHora), static_cast<char>(MediaHora), 0};

// A row whose only placeholder is the line number.
void Fila(int linea, int item, const char* clave, const char* defecto) {
    // The row carries the line counted from zero and the text shows it counted from one, so linea
    // 4 reads as 5.
    AnotarMensaje(kTabla, linea, item, clave, defecto, linea + 1);
}

bool Fijado(int16_t v) { return v != IdVacio; }

void Recortar(TAsignatura& a) {
    for (char* t : {a.ASIG.data(), a.GRUP.data(), a.PROF.data(), a.SESI.data(), a.SESICON.data()}) RecortarDerecha(t);
    for (auto& aula : a.AULA) RecortarDerecha(aula.data());
}

// The index is checked against the table before it is used. A name that is found still counts only
// if its ACTIV mark is nonzero.
bool ActividadConocida(const TAsignatura& a) {
    const int32_t n = BuscarNomAsigPorAbrev(a.ACTIV.str(), -1);
    return n >= 0 && n < MaxNomAsig && M().NomAsigs[n].ACTIV != 0;
}

// An empty abbreviation is not unknown, so a line may leave out its group, teacher or rooms
// without a row from this test.
bool Desconocido(TipoRecurso tipo, const char* abrev) {
    return abrev[0] != 0 && BuscarRecursoPorAbrev(tipo, abrev, -1) == IdVacio;
}

void ComprobarReferencias(const TAsignatura& a, int linea) {
    if (BuscarNomAsigPorAbrev(a.ASIG.str(), -1) == IdVacio)
        Fila(linea, 0, "SErrAsigDesc", "Asignatura desconocida en l\xEDnea n\xBA %d");
    if (!a.ACTIV.vacio() && !ActividadConocida(a))
        Fila(linea, 0, "SErrActivDesc", "Actividad desconocida en l\xEDnea n\xBA %d");
    if (Desconocido(TipoRecurso::Grup, a.GRUP.str())) Fila(linea, 1, "SErrGrupDesc", "Grupo desconocido en l\xEDnea n\xBA %d");
    if (Desconocido(TipoRecurso::Prof, a.PROF.str()))
        Fila(linea, 2, "SErrProfDesc", "Profesor desconocido en l\xEDnea n\xBA %d");
    // A star must be the whole teacher text: "*" has length 1 and passes, "P*" has length 2 and is
    // reported.
    if (std::strchr(a.PROF.str(), '*') && a.PROF.largo() > 1)
        Fila(linea, 2, "SErrProfIndet", "Profesor indeterminado (prohibido 'P*' p.ej.) en l\xEDnea n\xBA %d");
    // ProfesorDefinido finds the plan line for "*" through the group's level and course, so a star
    // without a group leads nowhere.
    if (a.PROF == "*" && a.GRUP.vacio())
        Fila(linea, 2, "SErrProfIndet2", "Profesor indeterminado y sin grupo en l\xEDnea n\xBA %d");
    if (std::strchr(a.GRUP.str(), '*'))
        Fila(linea, 2, "SErrGrupIndet", "Grupo indeterminado (prohibido 'G*' p.ej.) en l\xEDnea n\xBA %d");
    for (const auto& aula : a.AULA)
        if (Desconocido(TipoRecurso::Aula, aula.str())) Fila(linea, 3, "SErrAulaDesc", "Aula desconocida en l\xEDnea n\xBA %d");
}

void ComprobarHoras(const TAsignatura& a, int linea, int horas) {
    // horas is in half-hours, hence the factor 2: with 5 days of 6 hours the valid range is 1 to
    // 60.
    if (horas < 1 || horas > M().nDias * M().nHoras * 2)
        Fila(linea, 4, "SErrNHIncorr", "N\xBA de horas incorrecto en l\xEDnea n\xBA %d");
    const char* sesi = a.SESI.str();
    // char may be signed, so the first byte is made unsigned before it is compared with MediaHora.
    // A half sign at the start, or right after another, has no number before it.
    if (static_cast<unsigned char>(sesi[0]) == MediaHora || std::strstr(sesi, kDosMedias))
        comprobacion::AnotarTexto(kTabla, linea, 4, "SErrAntesDe", "En sesiones. Antes del '\xBD' debe haber un n\xFAmero (0,1,2..)");
    // Both sides are in half-hours: a line of 3 hours needs a pattern total of 6.
    if (TotalMediasPatron(sesi, ClasePatron::Sesiones) != horas)
        Fila(linea, 5, "SErrTotSes", "Total de sesiones diferente de n\xBA de horas. L\xEDnea n\xBA %d");
    if (ContarElementos(sesi) > 14) Fila(linea, 5, "SErrDemaSes", "Demasiadas sesiones (m\xE1s de 14) en l\xEDnea n\xBA %d");
    if (a.TIPO != 0 && a.TIPO != ' ' && a.TIPO != 'G' && a.TIPO != 'B' && a.TIPO != 'F')
        Fila(linea, 6, "SErrTipoIncorr", "Tipo incorrecto (' ' o 'G' o 'B') en l\xEDnea n\xBA %d");
}

// strspn gives the length of the leading run of dots, and the text is all dots when that run ends
// at the closing zero. ".." gives 2 and true, ".1" gives 1 and false, and an empty text is false
// by the first test.
bool SoloPuntos(const char* t) { return t[0] != 0 && t[std::strspn(t, ".")] == 0; }

void ComprobarSesionesConex(const TAsignatura& a, int linea, int horas) {
    const char* sesicon = a.SESICON.str();
    const bool hayConexion = Fijado(a.NCON) || Fijado(a.NCONFLEX);
    // Either number, normal or flexible, is enough to require a pattern. This test and the next
    // exclude each other, so at most one of the two rows is written.
    if (!sesicon[0] && hayConexion)
        Fila(linea, 8, "SErrConexSinSes", "Hay n\xBA de conexi\xF3n y no hay sesiones conectadas en l\xEDnea n\xBA %d");
    if (sesicon[0] && !hayConexion)
        Fila(linea, 8, "SErrSesSinConex", "Hay sesiones conectadas y no hay n\xBA de conexi\xF3n en l\xEDnea n\xBA %d");
    // With teacher "*" all the hours must be connected: for 4 hours, or 8 half-hours, a connected
    // total of 6 is reported. An empty pattern is exempt here.
    if (a.PROF == "*" && sesicon[0] && TotalMediasPatron(sesicon, ClasePatron::Conexion) != horas)
        Fila(linea, 5, "SErrTotSesDif", "Total de sesiones conectadas diferente de n\xBA de horas (y profesor *). L\xEDnea n\xBA %d");
    const char* incorrectas = "Sesiones de conexi\xF3n incorrectas en l\xEDnea n\xBA %d";
    if (!ConexEncajaEnSesiones(sesicon, a.SESI.str())) Fila(linea, 8, "SErrSesConexIncorr", incorrectas);
    if (SoloPuntos(sesicon)) Fila(linea, 8, "SErrSesConexIncorr", incorrectas);
}

bool TieneMedia(const TAsignatura& a) {
    return std::strstr(a.NHORAS.str(), kMedia) || std::strstr(a.SESI.str(), kMedia) ||
           std::strstr(a.SESICON.str(), kMedia);
}

// The undetermined teacher needs a plan line for the subject and the
// group's level and course (a line without a known group has none).
bool ProfesorDefinido(const TAsignatura& a) {
    const TRecurso* g = comprobacion::GrupoPorAbrev(a.GRUP.str());
    return g && comprobacion::BuscarLineaPlan(a.ASIG.str(), *g) >= 0;
}

bool ConciertoConocido(const char* codigo) {
    const TModelo& m = M();
    // Keeps begin() + n inside the array whatever the stored count is. Free entries do not count,
    // even with a matching code.
    const int n = std::clamp(m.NumConciertos, 0, MaxConciertos);
    return std::any_of(m.Conciertos.begin(), m.Conciertos.begin() + n,
                       [&](const TConcierto& c) { return c.id != IdVacio && c.CODCONC == codigo; });
}

void ComprobarFinal(const TAsignatura& a, int linea) {
    if (a.PROF[0] == '*' && !ProfesorDefinido(a))
        Fila(linea, 8, "SErrProfNoDef", "Profesor '*' no definido en asig. de profesores en l\xEDnea n\xBA %d");
    const char* sesicon = a.SESICON.str();
    const char* abre = std::strrchr(sesicon, '(');
    const char* cierra = std::strrchr(sesicon, ')');
    if (abre && !cierra) Fila(linea, 2, "SErrFaltParent", "Falta cierre de par\xE9ntesis en l\xEDnea n\xBA %d");
    // In "2()" the last brackets stand at positions 1 and 2, so cierra equals abre + 1 and the
    // pair is empty. abre is tested first so that no arithmetic is done on a null pointer.
    if (abre && cierra == abre + 1) Fila(linea, 2, "SErrParentVac", "Par\xE9ntesis vac\xEDo en l\xEDnea n\xBA %d");
    if (!a.CCONCIERTO.vacio() && !ConciertoConocido(a.CCONCIERTO.str()))
        Fila(linea, 0, "STipoConcDesc", "Tipo de concierto desconocido en l\xEDnea n\xBA %d");
}

}  // namespace

void ComprobarLineaAsig(int i) {
    TAsignatura* a = ObtenerAsig(i);
    // Leaves before anything is trimmed or reported.
    if (!a || a->id == IdVacio) return;
    const int linea = comprobacion::LineaDeAsig(i);
    const int paso = M().usarMediasHoras ? 1 : 2;
    const int horas = LeerMediasHoras(a->NHORAS.str());
    // Must come before the checks, which compare whole texts: an untrimmed "* " would not equal
    // "*" and would have length 2, so it would be taken for a forbidden mix such as "P*".
    Recortar(*a);
    ComprobarReferencias(*a, linea);
    ComprobarHoras(*a, linea, horas);
    ComprobarConexionesLinea(i, linea, paso);
    ComprobarSesionesConex(*a, linea, horas);
    // The switch comes after paso was read, so a half sign in this line changes the column unit
    // for lines checked later, not for the connection checks just made.
    if (TieneMedia(*a)) M().usarMediasHoras = 1;
    ComprobarFinal(*a, linea);
}

}  // namespace medranto
