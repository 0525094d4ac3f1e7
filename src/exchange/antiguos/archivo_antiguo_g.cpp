// Old timetable files up to version 'G': header, input data and the
// connection colours; texts of versions before 'B' are in code page 850.
#include <algorithm>
#include <cstring>

#include "exchange/antiguos/archivo_antiguo.h"
#include "exchange/antiguos/oem_ansi.h"
#include "exchange/antiguos/registros_antiguos.h"
#include "model/cargas.h"
#include "model/modelo.h"
#include "model/utilidades.h"

namespace medranto::antiguo {

namespace {

using TN = TramoRegistro<CampoNombre>;
using TR = TramoRegistro<CampoRecurso>;
using TL = TramoRegistro<CampoLinea>;
using N = CampoNombre;
using R = CampoRecurso;
using L = CampoLinea;

// Header fields after the token.
enum Cabecera {
    // The order is that of the numbers in the file, and each name is an index into the array that
    // l.Enteros fills. kCortes15 and kCortes26 hold two cuts each, packed as low + 21 * high: 108
    // is 3 + 21 * 5, so cut 1 is 3 and cut 5 is 5.
    kDias, kHoras, kCortes15, kCortes26, kMaxPr, kMinPr, kNomAsig, kGrupos, kProfes, kAulas, kAsig, kCorte3,
    kCorte4, kMedias, kAsigProf, NumCabecera
};

// Each layout lists fields and their widths in bytes in the order of the record. This one has no
// Pond, which is why LeerNombre sets a weight before reading.
constexpr auto kNombre24 = std::to_array<TN>({{N::Nombre, 21}, {N::Abrev, 5}});
constexpr auto kNombreCorto = std::to_array<TN>({{N::Nombre, 21}, {N::Abrev, 5}, {N::Pond, 1}});
constexpr auto kNombreLargo = std::to_array<TN>({{N::Nombre, 41}, {N::Abrev, 5}, {N::Pond, 1}});
constexpr auto kNombreC = std::to_array<TN>({{N::Nombre, 41}, {N::Abrev, 5}, {N::Abrev8, 9}, {N::Pond, 1}});
constexpr auto kNombreDG = std::to_array<TN>({{N::Nombre, 41}, {N::Abrev, 5}, {N::Abrev8, 9}, {N::Pond, 1},
                                              {N::ColorFondo, 4}, {N::EstiloFondo, 4}, {N::ColorFuente, 4}});
// The sums guard the widths: a wrong one would shift every record after the first. For example 41
// + 5 + 9 + 1 + 3 * 4 is 68.
static_assert(TamanoDisposicion(kNombre24) == 26 && TamanoDisposicion(kNombreCorto) == 27);
static_assert(TamanoDisposicion(kNombreLargo) == 47 && TamanoDisposicion(kNombreC) == 56);
static_assert(TamanoDisposicion(kNombreDG) == 68);

// Nada entries fill no field but count in the length of the record: 20 + 1 + 4 + 1 + 2 + 9 is 37.
constexpr auto kRecurso29 = std::to_array<TR>(
    {{R::Area, 20}, {R::Nada, 1}, {R::Abrev, 4}, {R::Nada, 1}, {R::Limites16, 2}, {R::Nada, 9}});
constexpr auto kRecursoA = std::to_array<TR>({{R::Area, 40}, {R::Nada, 1}, {R::Abrev, 4}, {R::Nada, 1},
                                              {R::Limites16, 2}, {R::Nada, 1}, {R::Pref, 41}, {R::Nada, 8}});
// Differs from kRecursoA only in its tail, 10 bytes in place of 8.
constexpr auto kRecursoB = std::to_array<TR>({{R::Area, 40}, {R::Nada, 1}, {R::Abrev, 4}, {R::Nada, 1},
                                              {R::Limites16, 2}, {R::Nada, 1}, {R::Pref, 41}, {R::Nada, 10}});
constexpr auto kRecursoCG = std::to_array<TR>({{R::N16, 2}, {R::Area, 40}, {R::Nada, 1}, {R::Abrev, 4}, {R::Nada, 1},
                                               {R::Limites16, 2}, {R::Texto2, 41}, {R::Nada, 1}, {R::Pref, 41},
                                               {R::Nada, 11}});
static_assert(TamanoDisposicion(kRecurso29) == 37 && TamanoDisposicion(kRecursoA) == 98);
static_assert(TamanoDisposicion(kRecursoB) == 100 && TamanoDisposicion(kRecursoCG) == 144);

// The four abbreviations that open the line records up to 'D'. From 'E' the room takes 6 bytes, so
// kLineaEG spells them out.
#define ABREVIATURAS {L::Asig, 5}, {L::Grup, 5}, {L::Prof, 5}, {L::Aula0, 5}
constexpr auto kLinea28 = std::to_array<TL>({ABREVIATURAS, {L::Horas1, 1}, {L::Sesi, 8}, {L::Nalum, 2}, {L::Tipo, 1},
                                             {L::Ncon, 2}, {L::SesiCon, 8}});
constexpr auto kLinea9A = std::to_array<TL>({ABREVIATURAS, {L::NHoras, 4}, {L::Sesi, 15}, {L::Nalum, 2}, {L::Tipo, 1},
                                             {L::Ncon, 2}, {L::SesiCon, 15}, {L::Pref, 41}});
constexpr auto kLineaB = std::to_array<TL>({ABREVIATURAS, {L::NHoras, 4}, {L::Sesi, 15}, {L::Nada, 1}, {L::Nalum, 2},
                                            {L::Tipo, 1}, {L::Nada, 1}, {L::Ncon, 2}, {L::SesiCon, 15}, {L::Pref, 41}});
// As long as kLineaB, but the filler byte stands before NHoras and not after Sesi. The length
// checks cannot tell the two apart, so swapping them would compile and misread the lines.
constexpr auto kLineaC = std::to_array<TL>({ABREVIATURAS, {L::Nada, 1}, {L::NHoras, 4}, {L::Sesi, 15}, {L::Nalum, 2},
                                            {L::Tipo, 1}, {L::Nada, 1}, {L::Ncon, 2}, {L::SesiCon, 15}, {L::Pref, 41}});
// Is kLineaC with a class byte, a filler and a two-byte level put in before SesiCon: 102 + 4 is
// 106.
constexpr auto kLineaD = std::to_array<TL>({ABREVIATURAS, {L::Nada, 1}, {L::NHoras, 4}, {L::Sesi, 15}, {L::Nalum, 2},
                                            {L::Tipo, 1}, {L::Nada, 1}, {L::Ncon, 2}, {L::Clase, 1}, {L::Nada, 1},
                                            {L::NivelCon, 2}, {L::SesiCon, 15}, {L::Pref, 41}});
#undef ABREVIATURAS
constexpr auto kLineaEG = std::to_array<TL>({{L::Asig, 5}, {L::Grup, 5}, {L::Prof, 5}, {L::Aula0, 6}, {L::NHoras, 4},
                                             {L::Sesi, 29}, {L::Nalum, 2}, {L::Tipo, 1}, {L::Nada, 1}, {L::Ncon, 2},
                                             {L::NconFlex, 2}, {L::Clase, 1}, {L::Nada, 1}, {L::NivelCon, 2},
                                             {L::SesiCon, 29}, {L::Pref, 41}});
static_assert(TamanoDisposicion(kLinea28) == 42 && TamanoDisposicion(kLinea9A) == 100);
static_assert(TamanoDisposicion(kLineaB) == 102 && TamanoDisposicion(kLineaC) == 102);
static_assert(TamanoDisposicion(kLineaD) == 106 && TamanoDisposicion(kLineaEG) == 136);

constexpr std::size_t kPlan = 85;
constexpr std::size_t kComentario = 1200;
constexpr std::size_t kColorConexion = 16;
// Spells out the offsets LeerPlanes uses: 15 bytes of subject, level and course, ten abbreviations
// of 5 from byte 15, then two runs of ten single bytes from 65 and 75.
static_assert(15 + 10 * 5 + 10 + 10 == kPlan);

// The version letter and the first digit after the point of the token.
struct Version {
    // For the token "QUILDA-VB.1" these are 'B' and '1'. A token too short to have the digit
    // leaves '\0' there.
    char letra;
    char digito;
};

template <typename Disposicion>
bool LeerNombre(LectorAntiguo& l, const Disposicion& d, int i) {
    TNomAsig& n = M().NomAsigs[i];
    n = {};
    n.id = i;
    // Set before the fields are read, so a layout with a weight overwrites it and kNombre24 keeps
    // 1.
    n.POND = 1;
    return LeerCampos(l, d, n);
}

bool LeerNombres(LectorAntiguo& l, Version v) {
    for (int i = 0; i < M().NumNomAsig; ++i) {
        // From '5' to 'B' the letter alone does not fix the record: digit '0' means 27 bytes,
        // anything else 47.
        const bool largo = v.digito != '0';
        const bool leido = v.letra <= '4'   ? LeerNombre(l, kNombre24, i)
                           : v.letra <= 'B' ? (largo ? LeerNombre(l, kNombreLargo, i) : LeerNombre(l, kNombreCorto, i))
                           : v.letra == 'C' ? LeerNombre(l, kNombreC, i)
                                            : LeerNombre(l, kNombreDG, i);
        if (!leido) return false;
        // Only the layout from 'D' on carries colours; earlier names get the connection colour of
        // their position and fixed values for the rest.
        if (v.letra > 'C') continue;
        TNomAsig& n = M().NomAsigs[i];
        n.COLORFONDO = ColorConex(i);
        n.ESTILOFOND = 4;
        n.COLORFUENT = 0;
    }
    return true;
}

// Version '9' kept a group's whole name in 20 bytes: level from its seventh
// character, course without its last character, group its last character.
void RedistribuirNombre(TRecurso& x, const RegistroAntiguo& r) {
    Texto<21> viejo;
    r.Texto(viejo, 0, 20);
    x.TURNO.limpiar();
    x.TUTOR.limpiar();
    // The tests on n keep n - 1 from wrapping round on an empty name, which leaves the three
    // fields empty. A name of six characters or fewer has no level.
    const std::size_t n = viejo.largo();
    x.NIVEL.asignar(n > 6 ? viejo.str() + 6 : "");
    x.CURSO.asignar(viejo.str(), n > 0 ? n - 1 : 0);
    x.GRUPO.asignar(n > 0 ? viejo.str() + n - 1 : "");
}

// A group without level, course and group letter takes them from its abbreviation.
void NivelDesdeAbreviatura(TRecurso& x) {
    const std::size_t n = x.ABREV.largo();
    if (n == 0 || !x.NIVEL.vacio() || !x.CURSO.vacio() || !x.GRUPO.vacio()) return;
    const char* a = x.ABREV.str();
    // "1BAC" gives level "1B", course "A" and group "C"; "12A" gives "1", "2" and "A"; "1A" has no
    // middle, so its first character serves as level and course.
    x.NIVEL.asignar(a, n == 4 ? 2 : 1);
    x.CURSO.asignar(a + (n <= 2 ? 0 : n - 2), 1);
    x.GRUPO.asignar(a + n - 1, 1);
}

// One availability block: up to '8' one byte per period, for both its halves.
bool LeerDisponibilidad(LectorAntiguo& l, TRecurso& x, char letra) {
    TModelo& m = M();
    // Slots past the week are not in the file and keep this '.'.
    x.CUAD.fill('.');
    const int periodos = m.nDias * m.nHoras;
    const bool porPeriodo = letra <= '8';
    // With 5 days of 6 hours the block has 30 bytes up to '8' and 60 from '9' on.
    const uint8_t* p = l.Registro(static_cast<std::size_t>(porPeriodo ? periodos : 2 * periodos));
    if (!p) return false;
    for (int k = 0; k < (porPeriodo ? periodos : 2 * periodos); ++k) {
        const char c = static_cast<char>(p[k]);
        if (!porPeriodo) {
            x.CUAD[k] = c;
            continue;
        }
        // Period k covers half hours 2k and 2k + 1, so the byte of period 3 goes to slots 6 and 7.
        x.CUAD[2 * k] = c;
        x.CUAD[2 * k + 1] = c;
    }
    return true;
}

template <typename Disposicion>
bool LeerRecurso(LectorAntiguo& l, const Disposicion& d, TipoRecurso tipo, int i, char letra) {
    TRecurso& x = M().recursos(tipo)[i];
    VaciarRecurso(x);
    x.id = i;
    const uint8_t* p = LeerCampos(l, d, tipo, x);
    if (!p) return false;
    // Teachers and rooms keep just the first four bytes, the step by which CodigosDeDia walks such
    // a code. It must follow LeerCampos, which fills the field.
    if (tipo != TipoRecurso::Grup) std::fill(x.PREF.begin() + 4, x.PREF.end(), 0);
    if (tipo == TipoRecurso::Aula) x.EDIFICIO[4] = 0;
    // Works on the raw record again, since the name was already spread over the fields by the
    // general layout.
    if (tipo == TipoRecurso::Grup && letra == '9') RedistribuirNombre(x, RegistroAntiguo{p});
    return true;
}

bool LeerRecursos(LectorAntiguo& l, char letra, TipoRecurso tipo) {
    TModelo& m = M();
    for (int i = 0; i < m.numRecursos(tipo); ++i) {
        const bool leido = letra <= '9'   ? LeerRecurso(l, kRecurso29, tipo, i, letra)
                           : letra == 'A' ? LeerRecurso(l, kRecursoA, tipo, i, letra)
                           : letra == 'B' ? LeerRecurso(l, kRecursoB, tipo, i, letra)
                                          : LeerRecurso(l, kRecursoCG, tipo, i, letra);
        if (!leido) return false;
    }
    // A second loop, because the file holds all the records of a type first and all their
    // availability blocks after them. Reading both in one pass would take records for blocks.
    for (int i = 0; i < m.numRecursos(tipo); ++i) {
        TRecurso& x = m.recursos(tipo)[i];
        if (!LeerDisponibilidad(l, x, letra)) return false;
        if (tipo == TipoRecurso::Grup) NivelDesdeAbreviatura(x);
        // Version '2' teachers take their daily limits from the header, so AjustesDeCabecera must
        // have run.
        if (tipo == TipoRecurso::Prof && letra == '2') {
            x.MAXHDIA = m.maxPrDia;
            x.MINHDIA = m.minPrDia;
        }
    }
    return true;
}

// Searches the names and resources already in the model, so those must be read before the lines.
// It also runs before the code page conversion, while both sides of each comparison still hold the
// bytes of the file.
void ResolverLinea(TAsignatura& a) {
    a.IdNomAsig = BuscarNomAsigPorAbrev(a.ASIG.str(), -1);
    a.IdGrupo = BuscarRecursoPorAbrev(TipoRecurso::Grup, a.GRUP.str(), -1);
    a.IdProf = BuscarRecursoPorAbrev(TipoRecurso::Prof, a.PROF.str(), -1);
    a.IdAula = BuscarRecursoPorAbrev(TipoRecurso::Aula, a.AULA[0].str(), -1);
}

// Version '9' wrote the day codes of the conditions as digits.
void CodigosDeDia(TCodigoPref& pref) {
    // Looks at the first byte of each group of four. Adding 16 turns '1' into 'A' and '9' into
    // 'I'; other bytes stay.
    for (std::size_t k = 0; k + 1 < pref.size(); k += 4)
        if (pref[k] >= '1' && pref[k] <= '9') pref[k] = static_cast<char>(pref[k] + 16);
}

template <typename Disposicion>
bool LeerLinea(LectorAntiguo& l, const Disposicion& d, int i, char letra) {
    TAsignatura& a = M().Asignaturas[i];
    // The class byte has no field in the line to go to directly: it passes through this variable,
    // and for version 'D' AplicarClase puts it into effect.
    char clase = 0;
    if (!LeerLineaAsig(l, d, a, clase)) return false;
    a.id = i;
    if (letra == 'D') AplicarClase(a, clase);
    if (letra == '9') CodigosDeDia(a.PREF);
    ResolverLinea(a);
    return true;
}

bool LeerLineas(LectorAntiguo& l, char letra) {
    for (int i = 0; i < M().NumAsig; ++i) {
        // The comparisons rely on digits sorting before letters: '9' fails the first test and
        // shares kLinea9A with 'A'.
        const bool leido = letra <= '8'   ? LeerLinea(l, kLinea28, i, letra)
                           : letra <= 'A' ? LeerLinea(l, kLinea9A, i, letra)
                           : letra == 'B' ? LeerLinea(l, kLineaB, i, letra)
                           : letra == 'C' ? LeerLinea(l, kLineaC, i, letra)
                           : letra == 'D' ? LeerLinea(l, kLineaD, i, letra)
                                          : LeerLinea(l, kLineaEG, i, letra);
        if (!leido) return false;
    }
    return true;
}

// Plan lines name their subject and teachers by abbreviation; names that
// match nothing stay as texts without id.
bool LeerPlanes(LectorAntiguo& l) {
    TModelo& m = M();
    for (int i = 0; i < m.NumAsigProf; ++i) {
        const uint8_t* p = l.Registro(kPlan);
        if (!p) return false;
        const RegistroAntiguo r{p};
        TAsigProf& x = m.AsigProfs[i];
        x = {};
        // Marks the ten teacher slots as empty; a slot skipped below keeps this value.
        x.profs.fill(IdVacio);
        x.id = i;
        r.Texto(x.ASIG, 0, 5);
        r.Texto(x.NIVEL, 5, 6);
        r.Texto(x.CURSO, 11, 4);
        x.nomAsig = BuscarNomAsigPorAbrev(x.ASIG.str(), -1);
        // A subject that is found takes the spelling of the model. The range test protects the
        // index into NomAsigs.
        if (x.nomAsig >= 0 && x.nomAsig < MaxNomAsig) x.ASIG.asignar(m.NomAsigs[x.nomAsig].ABREV);
        for (std::size_t j = 0; j < 10; ++j) {
            Texto<6> abrev;
            r.Texto(abrev, 15 + 5 * j, 5);
            const int32_t prof = abrev.vacio() ? IdVacio : BuscarRecursoPorAbrev(TipoRecurso::Prof, abrev.str(), -1);
            // Leaves the slot empty for a blank abbreviation or one that finds no teacher; its two
            // counts are then not copied.
            if (prof < 0 || prof >= MaxProfes) continue;
            x.profs[j] = prof;
            x.PR[j].asignar(m.Profes[prof].ABREV);
            // Slot j has its abbreviation at 15 + 5 * j and its counts at 65 + j and 75 + j: for
            // slot 3 these are bytes 30, 68 and 78.
            x.NGR[j] = r.U8(65 + j);
            x.asignados[j] = r.U8(75 + j);
        }
    }
    return true;
}

bool LeerColoresConexiones(LectorAntiguo& l) {
    // No header count governs this block: the file must hold one record for each connection of the
    // model, or the reading fails.
    for (TConexion& c : M().Conexiones) {
        const uint8_t* p = l.Registro(kColorConexion);
        if (!p) return false;
        const RegistroAntiguo r{p};
        // The first four bytes of the record are not used.
        c.ColorFondo = r.I32(4);
        c.EstiloFondo = r.I32(8);
        c.ColorFuente = r.I32(12);
    }
    return true;
}

// The reader only moves forward, so this order is that of the file: names, groups, teachers,
// rooms, lines, plans from 'A', the comment from '4' and colours from 'D'. A block read for a
// version that lacks it would shift everything after it.
bool LeerDatos(LectorAntiguo& l, Version v) {
    if (!LeerNombres(l, v)) return false;
    for (TipoRecurso tipo : {TipoRecurso::Grup, TipoRecurso::Prof, TipoRecurso::Aula})
        if (!LeerRecursos(l, v.letra, tipo)) return false;
    if (!LeerLineas(l, v.letra)) return false;
    if (v.letra >= 'A' && !LeerPlanes(l)) return false;
    if (v.letra >= '4') {
        const uint8_t* p = l.Registro(kComentario);
        if (!p) return false;
        RegistroAntiguo{p}.Texto(M().TextoComentaf, 0, kComentario);
    }
    return v.letra < 'D' || LeerColoresConexiones(l);
}

// Converts the whole buffer of N bytes, not just the text up to its end.
template <std::size_t N>
void Oem(Texto<N>& t) { OemAAnsi(t.data(), N); }
void Oem(TCodigoPref& pref) { OemAAnsi(pref.data(), pref.size()); }

void OemRecurso(TRecurso& x) {
    Oem(x.ABREV);
    Oem(x.PREF);
    Oem(x.NOMBRE);
    Oem(x.NIVEL);
    Oem(x.TURNO);
    Oem(x.CURSO);
    Oem(x.GRUPO);
    Oem(x.TUTOR);
}

// A plan line's subject and teachers were copied from the records before
// they were converted.
void OemPlan(TAsigProf& x) {
    Oem(x.ASIG);
    Oem(x.NIVEL);
    Oem(x.CURSO);
    for (auto& t : x.PR) Oem(t);
}

// Must run once and after all lookups: a second pass would translate letters already converted.
void ConvertirOemAAnsi() {
    TModelo& m = M();
    for (int i = 0; i < m.NumNomAsig; ++i) {
        Oem(m.NomAsigs[i].NOMBRE);
        Oem(m.NomAsigs[i].ABREV);
    }
    for (TipoRecurso tipo : {TipoRecurso::Grup, TipoRecurso::Prof, TipoRecurso::Aula})
        for (int i = 0; i < m.numRecursos(tipo); ++i) OemRecurso(m.recursos(tipo)[i]);
    for (int i = 0; i < m.NumAsig; ++i) {
        TAsignatura& a = m.Asignaturas[i];
        for (auto* t : {&a.ASIG, &a.GRUP, &a.PROF}) Oem(*t);
        for (auto& t : a.AULA) Oem(t);
        Oem(a.PREF);
    }
    for (int i = 0; i < m.NumAsigProf; ++i) OemPlan(m.AsigProfs[i]);
    Oem(m.TextoComentaf);
}

// Counts within the capacities and the day's shape; false after the message.
bool Cabe(const std::array<int32_t, NumCabecera>& h) {
    // Negative counts come first because they get a different message: -1 makes the file
    // incompatible, while MaxAsig + 1 lines do not fit. The plan count is tested even for versions
    // before 'A', which then ignore it.
    for (int k : {kNomAsig, kGrupos, kProfes, kAulas, kAsig, kAsigProf})
        if (h[k] < 0) {
            AvisoIncompatible();
            return false;
        }
    if (h[kNomAsig] > MaxNomAsig || h[kGrupos] > MaxGrupos || h[kProfes] > MaxProfes || h[kAulas] > MaxAulas ||
        h[kAsig] > MaxAsig || h[kAsigProf] > MaxAsigProf) {
        AvisoNoCabe();
        return false;
    }
    return true;
}

bool Valida(const std::array<int32_t, NumCabecera>& h) {
    if (h[kDias] < 1 || h[kDias] > MaxDias || h[kHoras] < 1 || h[kHoras] > MaxHoras) return false;
    // Unpacks the cuts as AjustesDeCabecera does. In a day of 6 hours 108 passes with cuts 3 and
    // 5, in one of 4 hours the 5 fails. A negative packed value leaves a negative remainder or
    // quotient and fails too.
    const int32_t cortes[] = {h[kCortes15] % 21, h[kCortes26] % 21, h[kCorte3], h[kCorte4], h[kCortes15] / 21,
                              h[kCortes26] / 21};
    return std::all_of(std::begin(cortes), std::end(cortes), [&](int32_t c) { return c >= 0 && c <= h[kHoras]; });
}

// Writes the checked header into the model. The counts set here drive the loops that read the
// records, so it must run before LeerDatos.
void AjustesDeCabecera(const std::array<int32_t, NumCabecera>& h, char letra) {
    TModelo& m = M();
    for (int32_t* s : {&m.usarConcierto, &m.NoNuevosNomasgProfGrupAula, &m.UsarMacrosPref, &m.usarConexFlex,
                       &m.usarPrGrAs, &m.usarProfIndet, &m.usarAulasAlter, &m.usarAulaIndet})
        *s = 0;
    for (TAsignatura& a : m.Asignaturas) a.BandaCambiada = 0;
    m.nDias = h[kDias];
    m.nHoras = h[kHoras];
    // Cuts 5 and 6 are the high parts of the packed numbers, so they come last here although they
    // share a field with cuts 1 and 2.
    m.Corte = {h[kCortes15] % 21, h[kCortes26] % 21, h[kCorte3], h[kCorte4], h[kCortes15] / 21, h[kCortes26] / 21};
    m.maxPrDia = h[kMaxPr];
    m.minPrDia = h[kMinPr];
    m.NumNomAsig = h[kNomAsig];
    m.NumGrupos = h[kGrupos];
    m.NumProfes = h[kProfes];
    m.NumAulas = h[kAulas];
    m.NumAsig = h[kAsig];
    m.usarMediasHoras = h[kMedias] ? 1 : 0;
    // Versions before 'A' have no plan lines, so the header number is not used.
    m.NumAsigProf = letra >= 'A' ? h[kAsigProf] : 0;
    CalcularIntervalosDia();
}

}  // namespace

int LeerHastaG(TDataMod& dm, LectorAntiguo& l, const std::string& token, const std::string& ruta) {
    const Version v{LetraVersion(token), token.size() > 10 ? token[10] : '\0'};
    std::array<int32_t, NumCabecera> h{};
    // The tests run from left to right, so the numbers are read only after a valid token and
    // checked only once they have been read. The model is not touched until Cabe has passed too.
    if (!TokenValido(token, '2') || !l.Enteros(h) || !Valida(h)) {
        AvisoIncompatible();
        return 0;
    }
    if (!Cabe(h)) return 0;
    AjustesDeCabecera(h, v.letra);
    // Steps over what separates the text header from the first record; without it the records
    // would be read out of place.
    l.Saltar(1);
    // A failure here leaves the model partly filled, and the 0 returned tells the caller so.
    if (!LeerDatos(l, v)) {
        AvisoIncompatible();
        return 0;
    }
    if (v.letra < 'B') ConvertirOemAAnsi();
    // Resource records before 'C' have no number field, so the resources are numbered 10, 20, 30
    // in file order.
    if (v.letra < 'C')
        for (TipoRecurso tipo : {TipoRecurso::Grup, TipoRecurso::Prof, TipoRecurso::Aula})
            for (int i = 0; i < M().numRecursos(tipo); ++i) M().recursos(tipo)[i].N = 10 * (i + 1);
    // The filter needs the final counts and the length of the week, and runs before TerminarCarga
    // copies the model to the tables.
    FiltrarCuadrantes();
    RevisarDatos(dm);
    TerminarCarga(dm, ruta, false);
    return 1;
}

}  // namespace medranto::antiguo
