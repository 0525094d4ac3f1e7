/*
 * Checks the connection number, flexible connection number and level of one subject line and adds
 * a row to table ASIG for each rule it breaks. ComprobarConexionesLinea first tests the line's own
 * values, then the time bands, and goes on to the flexible rules when NCONFLEX is set. Most rules
 * are questions put to the whole table: a lambda describes the clashing line, and AlgunaLinea or
 * PrimeraLinea looks for one among the lines in use.
 */
#include "model/comprobar_conex_asig.h"

#include <algorithm>
#include <cstring>

#include "model/errores_entrada.h"
#include "model/patron_sesiones.h"

namespace medranto {

namespace {

// IdVacio marks an unset number. Two unset fields are equal to each other, so without this test
// lines with no connection would look as if they shared one.
bool Fijado(int16_t v) { return v != IdVacio; }
bool Ambos(const TAsignatura& a) { return Fijado(a.NCON) && Fijado(a.NCONFLEX); }

void Fila(int linea, const char* clave, const char* defecto, int a, int b = 0, int c = 0) {
    AnotarMensaje("ASIG", linea, 8, clave, defecto, a, b, c);
}

// First line in use that passes the test; -1 for none.
template <typename Prueba>
int PrimeraLinea(Prueba prueba) {
    const auto& lineas = M().Asignaturas;
    // The count is clamped so that a value outside 0..MaxAsig cannot lead the scan past the table.
    const int n = std::clamp(M().NumAsig, 0, MaxAsig);
    for (int j = 0; j < n; ++j)
        if (lineas[j].id != IdVacio && prueba(j, lineas[j])) return j;
    return -1;
}

template <typename Prueba>
bool AlgunaLinea(Prueba prueba) {
    return PrimeraLinea(prueba) >= 0;
}

// A line without a work record counts as band 0, so it clashes with a connected line of band 1 but
// not with another that has no record.
int BandaDe(int i) {
    const TTrabajoAsig* t = ObtenerTrabajoAsig(i);
    return t ? t->Banda : 0;
}

int SumaConex(const TAsignatura& a) { return SumaLargos(LeerSesiones(a.SESICON.str(), ClasePatron::Conexion)); }

void ComprobarNumeros(const TAsignatura& a, int linea) {
    // An unset number is not out of range. 1 and 999 pass, 0 and 1000 do not.
    auto fuera = [](int16_t v) { return Fijado(v) && (v < 1 || v > 999); };
    if (fuera(a.NCON))
        Fila(linea, "SErrNConIncorr", "N\xBA de conexi\xF3n incorrecto (n\xBA con<1 o n\xBA con>999) en l\xEDnea n\xBA %d", linea + 1);
    if (fuera(a.NCONFLEX))
        Fila(linea, "SErrNConFlexIncorr",
             "N\xBA de conexi\xF3n flexible incorrecto (n\xBA con<1 o n\xBA con>999) en l\xEDnea n\xBA %d", linea + 1);
    if (Fijado(a.NIVELCON) && (a.NIVELCON < 0 || a.NIVELCON > 20))
        Fila(linea, "SErrNivConIncorr", "Nivel de conexi\xF3n incorrecto (nivel<1 o nivel>5) en l\xEDnea n\xBA %d", linea + 1);
    // Level and flexible number must come together, so each of them without the other has its own
    // row.
    if (Fijado(a.NIVELCON) && !Fijado(a.NCONFLEX))
        Fila(linea, "SErrNivSinNconF", "Hay nivel de conexi\xF3n sin n\xBA de conexi\xF3n flexible en l\xEDnea n\xBA %d", linea + 1);
    if (Fijado(a.NCONFLEX) && !Fijado(a.NIVELCON))
        Fila(linea, "SErrConFSinNiv", "N\xBA de conexi\xF3n flexible sin nivel en l\xEDnea n\xBA %d", linea + 1);
    if (Fijado(a.NCONFLEX) && Fijado(a.NIVELCON) && std::strchr(a.SESICON.str(), '.'))
        Fila(linea, "SErrNoPtosFlex", "No se puede poner puntos en conexi\xF3n flexible - l\xEDnea n\xBA %d", linea + 1);
}

void ComprobarBandas(int i, const TAsignatura& a, int linea) {
    if (!M().usarBandas) return;
    const int banda = BandaDe(i);
    auto otraBanda = [&](int16_t TAsignatura::*campo) {
        return AlgunaLinea([&](int j, const TAsignatura& b) { return b.*campo == a.*campo && BandaDe(j) != banda; });
    };
    const char* defecto = "Marco horario diferente dentro de conexi\xF3n %d en l\xEDnea n\xBA %d";
    if (Fijado(a.NCON) && otraBanda(&TAsignatura::NCON)) Fila(linea, "SErrDifMarcoEnConex", defecto, a.NCON, linea + 1);
    if (Fijado(a.NCONFLEX) && otraBanda(&TAsignatura::NCONFLEX))
        Fila(linea, "SErrDifMarcoEnConex", defecto, a.NCONFLEX, linea + 1);
}

// The sessions of the level, summed over the lines up to this one, do not
// fit in the columns of the flexible connection.
bool NivelDemasiadoLargo(int i, const TAsignatura& a, int paso) {
    // Guards the index into Conexiones below; a number outside the array is not measured here.
    if (a.NCONFLEX < 0 || a.NCONFLEX >= MaxConex) return false;
    const auto& lineas = M().Asignaturas;
    int suma = 0;
    // The sum stops at line i, so the row appears at the line that overflows the level and at
    // later lines of that level, not at earlier ones. With NCol 3 and paso 2 there is room for 6
    // half-hours: lines of 4, 2 and 2 give 4, 6 and 8, and just the third is reported.
    for (int j = 0; j <= i; ++j) {
        const TAsignatura& b = lineas[j];
        if (b.id != IdVacio && b.NCONFLEX == a.NCONFLEX && b.NIVELCON == a.NIVELCON) suma += SumaConex(b);
    }
    return suma > M().Conexiones[a.NCONFLEX].NCol * paso;
}

// A room text with a star is undetermined, and two or more filled texts are alternatives. One
// plain room, or none, gives false.
bool AulaIndeterminada(const TAsignatura& a) {
    int llenas = 0;
    for (const auto& aula : a.AULA) {
        if (std::strchr(aula.str(), '*')) return true;
        llenas += !aula.vacio();
    }
    return llenas >= 2;
}

// Needs both numbers of a to be set, as ComprobarFlexible ensures. Other lines with the same
// normal connection and some flexible number must differ in level and agree in the total of their
// connected sessions: totals of 4 and 6 half-hours under one NCON give a row at both lines. The
// line itself is left out, since it would match its own level.
void ComprobarMismaConexion(int i, const TAsignatura& a, int linea) {
    if (AlgunaLinea([&](int j, const TAsignatura& b) {
            return j != i && Ambos(b) && b.NCON == a.NCON && b.NIVELCON == a.NIVELCON;
        }))
        Fila(linea, "SErr2AsigNivelCon", "Dos asignaturas del mismo nivel conectadas en conexi\xF3n flexible %d en l\xEDnea n\xBA %d",
             a.NCONFLEX, linea + 1);
    const int suma = SumaConex(a);
    if (AlgunaLinea([&](int j, const TAsignatura& b) {
            return j != i && Ambos(b) && b.NCON == a.NCON && SumaConex(b) != suma;
        }))
        Fila(linea, "SErrAsigIgualNSes",
             "Dos asig. conectadas en conex. flexible deben tener el mismo n\xBA de sesiones. L\xEDnea n\xBA %d", linea + 1);
}

const char* const kDentroYFuera = "Conex. normal %d usada dentro y fuera de conex. flexible %d. L\xEDnea n\xBA %d";
const char* const kNormalYFlexible = "Conexi\xF3n %d usada como conexi\xF3n normal y como conexi\xF3n flexible en l\xEDnea n\xBA %d";

void ComprobarFlexible(int i, const TAsignatura& a, int linea, int paso) {
    const int igual = PrimeraLinea([&](int j, const TAsignatura& b) {
        return j != i && Ambos(b) && b.NCONFLEX == a.NCON && b.NCONFLEX == a.NCONFLEX && b.NCON == a.NCON &&
               b.NIVELCON == a.NIVELCON;
    });
    if (igual >= 0) {
        const TAsignatura& b = M().Asignaturas[igual];
        Fila(linea, "SErrIgualNivCon", "Igual nivel en la conexi\xF3n %d dentro de conexi\xF3n flexible %d en l\xEDnea n\xBA %d",
             b.NCON, b.NCONFLEX, linea + 1);
    }
    if (NivelDemasiadoLargo(i, a, paso))
        Fila(linea, "SErrDemasHorasNiv", "Demasiadas horas en el nivel %d de la conexi\xF3n flexible %d en l\xEDnea n\xBA %d",
             a.NIVELCON, a.NCONFLEX, linea + 1);
    if (a.PROF[0] == '*')
        Fila(linea, "SErrProfIndetConF", "Profesor indeterminado usado en conexi\xF3n flexible en l\xEDnea n\xBA %d", linea + 1);
    if (AulaIndeterminada(a))
        Fila(linea, "SErrAulaindetConF", "Aula indeterminada o alternativa usada en Conexi\xF3n Flexible en l\xEDnea n\xBA %d.",
             linea + 1);
    // Ambos(b) keeps an unset NCON from matching, because b.NCONFLEX is then never IdVacio. The
    // line itself takes part, so one with 7 in both numbers is reported.
    if (AlgunaLinea([&](int, const TAsignatura& b) { return Ambos(b) && b.NCONFLEX == a.NCON; }))
        Fila(linea, "SErrNUsaConConF", kNormalYFlexible, a.NCON, linea + 1);
    if (Fijado(a.NCON)) {
        ComprobarMismaConexion(i, a, linea);
        // A normal connection inside a flexible one must lie wholly inside it. If this line has
        // NCON 4 in flexible 9, a line with NCON 4 in flexible 10, or in none, is a clash.
        if (AlgunaLinea([&](int, const TAsignatura& b) { return b.NCON == a.NCON && b.NCONFLEX != a.NCONFLEX; }))
            Fila(linea, "SErrNConFlexNoFlex", kDentroYFuera, a.NCON, a.NCONFLEX, linea + 1);
        if (AlgunaLinea([&](int, const TAsignatura& b) { return !Fijado(b.NCONFLEX) && b.NCON == a.NCON; }))
            Fila(linea, "SErrNConFlexNoFlex", kDentroYFuera, a.NCON, a.NCONFLEX, linea + 1);
    }
    // The opposite direction: this line's flexible number used as a normal one. NCONFLEX is set
    // whenever this runs, so lines with an unset NCON do not match.
    if (AlgunaLinea([&](int, const TAsignatura& b) { return b.NCON == a.NCONFLEX; }))
        Fila(linea, "SErrNUsaConConF", kNormalYFlexible, a.NCONFLEX, linea + 1);
}

}  // namespace

void ComprobarConexionesLinea(int i, int linea, int paso) {
    // An index outside the table is ignored. Whether line i is in use is left to the caller;
    // PrimeraLinea filters just the lines it is compared with.
    if (i < 0 || i >= MaxAsig) return;
    const TAsignatura& a = M().Asignaturas[i];
    ComprobarNumeros(a, linea);
    ComprobarBandas(i, a, linea);
    if (Fijado(a.NCONFLEX)) ComprobarFlexible(i, a, linea, paso);
}

}  // namespace medranto
