// Old timetable files from version 'H': header and input data records.
#include <algorithm>
#include <cstring>

#include "exchange/antiguos/archivo_antiguo.h"
#include "exchange/antiguos/registros_antiguos.h"
#include "model/cargas.h"
#include "model/modelo.h"

namespace medranto::antiguo {

namespace {

using TN = TramoRegistro<CampoNombre>;
using TR = TramoRegistro<CampoRecurso>;
using TL = TramoRegistro<CampoLinea>;
using N = CampoNombre;
using R = CampoRecurso;
using L = CampoLinea;

// Every letter above 'S' reads like 'T'.
char Letra(char letra) { return letra > 'S' ? 'T' : letra; }

// Header fields after the token.
enum Cabecera {
    // The values index the 30 integers that LeerDesdeH reads in a row, so their order is the order
    // of the header in the file. The six cuts take 10 to 15, hence kMaxPr = kCorte1 + 6 = 16. The
    // kCampo names count from one (kCampo26 is index 25), and their meaning depends on the
    // version: kCampo28 is a flag up to 'S' and the number of concert records in 'T'.
    kDias, kHoras, kNomAsig, kGrupos, kProfes, kAulas, kAsig, kAsigProf, kUltimaSesion, kTextos, kCorte1,
    kMaxPr = kCorte1 + 6, kMinPr, kMedias, kEnteras, kPrGrAs, kProfIndet, kAulaIndet, kConexFlex, kMacros,
    kCampo26, kAsigDepart, kCampo28, kCampo29, kCampo30, NumCabecera
};

// No offset is written down: they come from adding the widths, so inserting or resizing a run
// moves all that follow. Abrev, for example, starts at 4 + 41 = 45.
constexpr auto kNombreHJ = std::to_array<TN>({{N::Id, 4}, {N::Nombre, 41}, {N::Abrev, 5}, {N::Abrev8, 9}, {N::Pond, 1},
                                              {N::ColorFondo, 4}, {N::EstiloFondo, 4}, {N::ColorFuente, 4}});
constexpr auto kNombreKN = std::to_array<TN>({{N::Id, 4}, {N::Nombre, 41}, {N::Abrev, 5}, {N::Abrev8, 9}, {N::Pond, 1},
                                              {N::ColorFondo, 4}, {N::EstiloFondo, 4}, {N::ColorFuente, 4}, {N::Activ, 4}});
constexpr auto kNombreO = std::to_array<TN>({{N::Id, 4}, {N::Nombre, 81}, {N::Abrev, 11}, {N::Abrev8, 11}, {N::Pond, 1},
                                             {N::ColorFondo, 4}, {N::EstiloFondo, 4}, {N::ColorFuente, 4}, {N::Activ, 4}});
// Serves every letter above 'O'. The two 6-byte runs stand before the colours, so ColorFondo moves
// from 108 in kNombreO to 120 here.
constexpr auto kNombreP = std::to_array<TN>({{N::Id, 4}, {N::Nombre, 81}, {N::Abrev, 11}, {N::Abrev8, 11}, {N::Pond, 1},
                                             {N::DeNivel, 6}, {N::DeCurso, 6}, {N::ColorFondo, 4}, {N::EstiloFondo, 4},
                                             {N::ColorFuente, 4}, {N::Activ, 4}});
// A wrong width would shift the later fields and records without any read failing, so the totals
// are pinned at compile time: 4 + 41 + 5 + 9 + 1 + 3 * 4 = 72, and Activ makes 76.
static_assert(TamanoDisposicion(kNombreHJ) == 72 && TamanoDisposicion(kNombreKN) == 76);
static_assert(TamanoDisposicion(kNombreO) == 124 && TamanoDisposicion(kNombreP) == 136);

// The Nada runs are bytes passed over, and must stay for the offsets to hold: Limite1 starts at 4
// + 4 + 40 + 1 + 4 + 3 = 56.
constexpr auto kRecursoHJ = std::to_array<TR>({{R::Id, 4}, {R::N, 4}, {R::Area, 40}, {R::Nada, 1}, {R::Abrev, 4},
                                               {R::Nada, 3}, {R::Limite1, 4}, {R::Limite2, 4}, {R::Texto2, 41},
                                               {R::Pref, 41}, {R::Cuad, 280}, {R::Nada, 6}});
constexpr auto kRecursoKN = std::to_array<TR>({{R::Id, 4}, {R::N, 4}, {R::Area, 40}, {R::Nada, 1}, {R::Abrev, 4},
                                               {R::Nada, 3}, {R::Limite1, 4}, {R::Limite2, 4}, {R::Texto2, 41},
                                               {R::Pref, 41}, {R::Cuad, 280}, {R::Nada, 6}, {R::BandaH, 4}, {R::Nada, 4}});
// With Area at 81 bytes and Abrev at 11, Limite1 falls on 4 + 4 + 81 + 11 = 100 and needs no Nada
// run before it.
constexpr auto kRecursoOR = std::to_array<TR>({{R::Id, 4}, {R::N, 4}, {R::Area, 81}, {R::Abrev, 11}, {R::Limite1, 4},
                                               {R::Limite2, 4}, {R::Texto2, 81}, {R::Pref, 41}, {R::Cuad, 280},
                                               {R::Nada, 6}, {R::BandaH, 4}, {R::Nada, 4}});
constexpr auto kRecursoS = std::to_array<TR>({{R::Id, 4}, {R::N, 4}, {R::Area, 81}, {R::Abrev, 11}, {R::Limite1, 4},
                                              {R::Limite2, 4}, {R::Texto2, 81}, {R::Pref, 41}, {R::Cuad, 280},
                                              {R::Nada, 6}, {R::BandaH, 4}, {R::Nada, 4}, {R::Email, 104}});
// BandaH and its four unused bytes account for 432 + 8 = 440, Email for 524 + 104 = 628.
static_assert(TamanoDisposicion(kRecursoHJ) == 432 && TamanoDisposicion(kRecursoKN) == 440);
static_assert(TamanoDisposicion(kRecursoOR) == 524 && TamanoDisposicion(kRecursoS) == 628);

// The fields after the abbreviations of a subject line, the same in every version.
#define COLA_LINEA                                                                                              \
    {L::Edificio, 1}, {L::NHoras, 4}, {L::Sesi, 29}, {L::Nalum, 2}, {L::Tipo, 1}, {L::Nada, 1}, {L::Ncon, 2},     \
        {L::NconFlex, 2}, {L::Clase, 1}, {L::Nada, 1}, {L::NivelCon, 2}, {L::SesiCon, 29}, {L::Pref, 41}
// COLA_LINEA adds 116 bytes. Here it begins at 4 + 4 * 5 + 16 = 40, which gives the record of 156.
constexpr auto kLineaHJ = std::to_array<TL>({{L::Id, 4}, {L::Asig, 5}, {L::Grup, 5}, {L::Prof, 5}, {L::Aula0, 5},
                                             {L::Nada, 16}, COLA_LINEA});
constexpr auto kLineaKL = std::to_array<TL>({{L::Id, 4}, {L::Asig, 5}, {L::Grup, 5}, {L::Prof, 5}, {L::Aula0, 5},
                                             {L::Activ, 5}, {L::Nada, 23}, COLA_LINEA});
// Four more room abbreviations stand between Aula0 and Activ, 20 bytes that push the tail from
// offset 52 to 72.
constexpr auto kLineaMN = std::to_array<TL>({{L::Id, 4}, {L::Asig, 5}, {L::Grup, 5}, {L::Prof, 5}, {L::Aula0, 5},
                                             {L::Aula1, 5}, {L::Aula2, 5}, {L::Aula3, 5}, {L::Aula4, 5},
                                             {L::Activ, 5}, {L::Nada, 23}, COLA_LINEA});
#define ABREVIATURAS_11                                                                                            \
    {L::Id, 4}, {L::Asig, 11}, {L::Grup, 11}, {L::Prof, 11}, {L::Aula0, 11}, {L::Aula1, 11}, {L::Aula2, 11},       \
        {L::Aula3, 11}, {L::Aula4, 11}, {L::Activ, 11}, {L::Nada, 21}
// The tail runs from 4 + 9 * 11 + 21 = 124 to 240. The last run only fills the record up to 520;
// without it the next record would be read 280 bytes too early.
constexpr auto kLineaOR = std::to_array<TL>({ABREVIATURAS_11, COLA_LINEA, {L::Nada, 280}});
constexpr auto kLineaS = std::to_array<TL>({ABREVIATURAS_11, COLA_LINEA, {L::Nada, 284}});
// CConcierto lies at 240 + 281 = 521 and ends the record at 532.
constexpr auto kLineaT = std::to_array<TL>({ABREVIATURAS_11, COLA_LINEA, {L::Nada, 281}, {L::CConcierto, 11}});
#undef ABREVIATURAS_11
#undef COLA_LINEA
static_assert(TamanoDisposicion(kLineaHJ) == 156 && TamanoDisposicion(kLineaKL) == 168);
static_assert(TamanoDisposicion(kLineaMN) == 188 && TamanoDisposicion(kLineaOR) == 520);
static_assert(TamanoDisposicion(kLineaS) == 524 && TamanoDisposicion(kLineaT) == 532);

// A record's id: its index, or IdVacio for a free entry (the model
// addresses its records by id).
int32_t IdLeido(int32_t id, int indice) { return id == IdVacio ? IdVacio : indice; }
// For a reference to an entry of NomAsigs, as plan and department lines hold it: the number is
// kept if it can index the array and becomes IdVacio otherwise.
int32_t IdNombreLeido(int32_t id) { return id >= 0 && id < MaxNomAsig ? id : IdVacio; }

// The entry is reset first because the older layouts lack some fields (DENIVEL and DECURSO before
// 'P', ACTIV before 'K'), which would otherwise keep the values of the previous timetable. The
// stored id only tells used from free: a 7 read in entry 3 becomes 3.
template <typename Disposicion>
bool LeerNombre(LectorAntiguo& l, const Disposicion& d, int i) {
    TNomAsig& n = M().NomAsigs[i];
    n = {};
    if (!LeerCampos(l, d, n)) return false;
    n.id = IdLeido(n.id, i);
    return true;
}

// The tests go upwards, so each needs only its upper bound: 'L' fails the first and is caught by
// the second. The count must already be in the model, from AjustesDeCabecera.
bool LeerNombres(LectorAntiguo& l, char letra) {
    for (int i = 0; i < M().NumNomAsig; ++i) {
        const bool leido = letra <= 'J'   ? LeerNombre(l, kNombreHJ, i)
                           : letra <= 'N' ? LeerNombre(l, kNombreKN, i)
                           : letra == 'O' ? LeerNombre(l, kNombreO, i)
                                          : LeerNombre(l, kNombreP, i);
        if (!leido) return false;
    }
    return true;
}

template <typename Disposicion>
bool LeerRecurso(LectorAntiguo& l, const Disposicion& d, TipoRecurso tipo, int i) {
    TRecurso& x = M().recursos(tipo)[i];
    // Not a plain reset: VaciarRecurso keeps the entry's rejilla and sets the band to 0, which
    // stands for the versions whose layout has no band.
    VaciarRecurso(x);
    if (!LeerCampos(l, d, tipo, x)) return false;
    x.id = IdLeido(x.id, i);
    return true;
}

// Groups take their band from the file from version 'K', teachers and
// rooms from 'S'.
bool LeerRecursos(LectorAntiguo& l, char letra, TipoRecurso tipo) {
    for (int i = 0; i < M().numRecursos(tipo); ++i) {
        const bool leido = letra <= 'J'   ? LeerRecurso(l, kRecursoHJ, tipo, i)
                           : letra <= 'N' ? LeerRecurso(l, kRecursoKN, tipo, i)
                           : letra <= 'R' ? LeerRecurso(l, kRecursoOR, tipo, i)
                                          : LeerRecurso(l, kRecursoS, tipo, i);
        if (!leido) return false;
        // The layouts from 'K' carry the band field for all three types, so for teachers and rooms
        // the value has been read by now and is put back to 0.
        if (tipo != TipoRecurso::Grup && letra < 'S') M().recursos(tipo)[i].BANDAH = 0;
    }
    return true;
}

template <typename Disposicion>
bool LeerLinea(LectorAntiguo& l, const Disposicion& d, int i) {
    TAsignatura& a = M().Asignaturas[i];
    char clase = 0;
    if (!LeerLineaAsig(l, d, a, clase)) return false;
    a.id = IdLeido(a.id, i);
    // The file gives the activity as an abbreviation, if at all, so the numeric reference starts
    // empty.
    a.IdActiv = IdVacio;
    return true;
}

// Subject lines changed size more often than the other records, hence the finer steps. The last
// branch is 'T' alone, since Letra has already folded the higher letters into it.
bool LeerLineas(LectorAntiguo& l, char letra) {
    for (int i = 0; i < M().NumAsig; ++i) {
        const bool leido = letra <= 'J'   ? LeerLinea(l, kLineaHJ, i)
                           : letra <= 'L' ? LeerLinea(l, kLineaKL, i)
                           : letra <= 'N' ? LeerLinea(l, kLineaMN, i)
                           : letra <= 'R' ? LeerLinea(l, kLineaOR, i)
                           : letra == 'S' ? LeerLinea(l, kLineaS, i)
                                          : LeerLinea(l, kLineaT, i);
        if (!leido) return false;
    }
    return true;
}

// Subject lines: a band still to be given; a line without subject is empty.
void RevisarBandasLineas() {
    TModelo& m = M();
    for (int i = 0; i < m.NumAsig; ++i) {
        TAsignatura& a = m.Asignaturas[i];
        // 255 marks the band as not yet given; it replaces whatever the reading left there.
        a.BANDAH = 255;
        // A line without ASIG loses its other fields too, and gets band 0 instead of the 255 mark.
        if (!a.ASIG.vacio()) continue;
        a = {};
        a.BANDAH = 0;
    }
}

// Plan lines: 'H' to 'N' with 5-byte abbreviations, from 'O' with 11.
bool LeerPlanes(LectorAntiguo& l, char letra) {
    const bool ancho = letra >= 'O';
    // The offsets follow from these widths. Narrow: ASIG at 8, NIVEL at 8 + 5 = 13, CURSO at 19 to
    // 23, then one spare byte before the teachers at 24. Wide: 8, 19 and 25, ending exactly at 32.
    const std::size_t abrev = ancho ? 11 : 5, nivel = 6, curso = ancho ? 7 : 4;
    const std::size_t oProfs = ancho ? 32 : 24, oPr = oProfs + 40, oNgr = oPr + 10 * abrev, oAsig = oNgr + 10;
    static_assert(24 + 40 + 10 * 5 + 10 + 10 + 2 == 136 && 32 + 40 + 10 * 11 + 10 + 10 + 2 == 204);
    for (int i = 0; i < M().NumAsigProf; ++i) {
        // Ten bytes of `asignados` and two unused ones close the record: 124 + 12 = 136 narrow,
        // 192 + 12 = 204 wide.
        const uint8_t* p = l.Registro(oAsig + 12);
        if (!p) return false;
        const RegistroAntiguo r{p};
        TAsigProf& x = M().AsigProfs[i];
        x = {};
        x.id = r.I32(0);
        x.nomAsig = IdNombreLeido(r.I32(4));
        r.Texto(x.ASIG, 8, abrev);
        r.Texto(x.NIVEL, 8 + abrev, nivel);
        r.Texto(x.CURSO, 8 + abrev + nivel, curso);
        for (std::size_t j = 0; j < 10; ++j) {
            const int32_t prof = r.I32(oProfs + 4 * j);
            // A teacher number that cannot index the teachers becomes IdVacio, so the rest of the
            // program is not handed an index out of range.
            x.profs[j] = prof >= 0 && prof < MaxProfes ? prof : IdVacio;
            r.Texto(x.PR[j], oPr + abrev * j, abrev);
            x.NGR[j] = r.U8(oNgr + j);
            x.asignados[j] = r.U8(oAsig + j);
        }
    }
    return true;
}

// Department lines: 'L' to 'N' with 5-byte abbreviations, from 'O' with 11.
bool LeerLineasDepart(LectorAntiguo& l, char letra) {
    const bool ancho = letra >= 'O';
    // ASIG grows from 5 to 11 bytes, so the texts after it move by 6. From NGRUPOS on the move is
    // only 4, because the narrow record has three spare bytes after TIPO (101 to 103) and the wide
    // one has one (107).
    const std::size_t abrev = ancho ? 11 : 5, d = ancho ? 6 : 0;  // offsets after ASIG move by d
    // Narrow, the ten abbreviations end at 196 + 50 = 246 and NGR starts at 248; wide, they end at
    // 200 + 110 = 310 and NGR starts at 312. The two bytes between are skipped in both.
    const std::size_t oProfs = 156 + (ancho ? 4 : 0), oPr = oProfs + 40, oNgr = ancho ? 312 : 248,
                      oGr = oNgr + 40, tamano = ancho ? 564 : 500;
    static_assert(196 + 10 * 5 + 2 == 248 && 288 + 10 * 21 + 2 == 500 && 352 + 10 * 21 + 2 == 564);
    for (int i = 0; i < M().NumAsigDepart; ++i) {
        const uint8_t* p = l.Registro(tamano);
        if (!p) return false;
        const RegistroAntiguo r{p};
        TAsigDepart& x = M().AsigDeparts[i];
        x = {};
        x.id = r.I32(0);
        x.MARCA = r.U8(4);
        r.Texto(x.DEPART, 5, 43);
        x.nomAsig = IdNombreLeido(r.I32(48));
        r.Texto(x.ASIG, 52, abrev);
        r.Texto(x.NIVEL, 57 + d, 6);
        r.Texto(x.CURSO, 63 + d, 4);
        r.Texto(x.NHORAS, 67 + d, 4);
        r.Texto(x.SESI, 71 + d, 29);
        x.TIPO = static_cast<char>(r.U8(100 + d));
        x.NGRUPOS = r.I32(104 + (ancho ? 4 : 0));
        x.THORAS = r.I32(108 + (ancho ? 4 : 0));
        r.Texto(x.GRUPOS, 112 + (ancho ? 4 : 0), 41);
        x.PROFINDET = r.U8(153 + (ancho ? 4 : 0));
        for (std::size_t j = 0; j < 10; ++j) {
            const int32_t prof = r.I32(oProfs + 4 * j);
            x.profs[j] = prof >= 0 && prof < MaxProfes ? prof : IdVacio;
            r.Texto(x.PR[j], oPr + abrev * j, abrev);
            x.NGR[j] = r.I32(oNgr + 4 * j);
            // The ten GR fields lie 21 bytes apart in both forms; in the narrow one only the first
            // 11 bytes of each are taken.
            r.Texto(x.GR[j], oGr + 21 * j, ancho ? 21 : 11);
        }
    }
    return true;
}

// `cuantos` must not exceed MaxConciertos, which Cabe has checked by the time LeerDatos calls
// this.
bool LeerConciertos(LectorAntiguo& l, int cuantos) {
    TModelo& m = M();
    m.NumConciertos = 0;
    for (int i = 0; i < cuantos; ++i) {
        const uint8_t* p = l.Registro(68);
        if (!p) return false;
        const RegistroAntiguo r{p};
        TConcierto& c = m.Conciertos[i];
        c.id = IdLeido(r.I32(0), i);
        r.Texto(c.CODCONC, 4, 11);
        r.Texto(c.DESCONC, 15, 53);
        // The count ends after the last used entry, so free ones at the end drop out while those
        // in between stay: with 5 records of which 0 and 2 are used, it becomes 3.
        if (c.id != IdVacio) m.NumConciertos = i + 1;
    }
    return true;
}

// Counts within the model's capacities; false after the message.
bool Cabe(const std::array<int32_t, NumCabecera>& h, char letra) {
    // Each pair is a count and its capacity; a count equal to the capacity still fits. The last
    // session is an index, so one is added: -1, no session, counts as 0. kCampo28 is a count only
    // from 'T' and is taken as 0 before.
    const std::pair<int, int> limites[] = {{h[kNomAsig], MaxNomAsig},  {h[kGrupos], MaxGrupos},
                                           {h[kProfes], MaxProfes},    {h[kAulas], MaxAulas},
                                           {h[kAsig], MaxAsig},        {h[kAsigProf], MaxAsigProf},
                                           {h[kTextos], MaxTextosCelda}, {h[kAsigDepart], MaxAsigDepart},
                                           {h[kUltimaSesion] + 1, MaxSesiones},
                                           {letra >= 'T' ? h[kCampo28] : 0, MaxConciertos}};
    for (const auto& [n, capacidad] : limites)
        if (n > capacidad) {
            AvisoNoCabe();
            return false;
        }
    return true;
}

// Days, periods and cuts a timetable may have, and no negative count.
bool Valida(const std::array<int32_t, NumCabecera>& h) {
    // At least one day and one period are required, and the upper bounds are inclusive.
    if (h[kDias] < 1 || h[kDias] > MaxDias || h[kHoras] < 1 || h[kHoras] > MaxHoras) return false;
    // A cut is a position among the periods, so 0 and the number of periods itself are both
    // accepted.
    for (int k = 0; k < 6; ++k)
        if (h[kCorte1 + k] < 0 || h[kCorte1 + k] > h[kHoras]) return false;
    for (int k : {kNomAsig, kGrupos, kProfes, kAulas, kAsig, kAsigProf, kTextos, kAsigDepart, kCampo28})
        if (h[k] < 0) return false;
    return h[kUltimaSesion] >= -1;
}

// Copies the checked header into the model. It must run before LeerDatos, whose loops take their
// lengths from these counts. Flags are stored as 0 or 1 whatever non-zero number the file holds.
void AjustesDeCabecera(const std::array<int32_t, NumCabecera>& h, char letra) {
    TModelo& m = M();
    m.nDias = h[kDias];
    m.nHoras = h[kHoras];
    m.NumNomAsig = h[kNomAsig];
    m.NumGrupos = h[kGrupos];
    m.NumProfes = h[kProfes];
    m.NumAulas = h[kAulas];
    m.NumAsig = h[kAsig];
    m.NumAsigProf = h[kAsigProf];
    m.UltimaSesion = h[kUltimaSesion];
    m.NumTextosCelda = h[kTextos];
    for (int k = 0; k < 6; ++k) m.Corte[k] = h[kCorte1 + k];
    m.maxPrDia = h[kMaxPr];
    m.minPrDia = h[kMinPr];
    m.usarMediasHoras = h[kMedias] ? 1 : 0;
    m.ponerEnterasEnMedias = h[kEnteras] ? 1 : 0;
    m.usarPrGrAs = h[kPrGrAs] ? 1 : 0;
    m.usarProfIndet = h[kProfIndet] ? 1 : 0;
    m.usarAulaIndet = h[kAulaIndet] ? 1 : 0;
    m.usarConexFlex = h[kConexFlex] ? 1 : 0;
    m.UsarMacrosPref = h[kMacros] ? 1 : 0;
    m.NumAsigDepart = h[kAsigDepart];
    if (letra >= 'T') {
        // In 'T' one integer packs five flags, one per bit: 21 = 16 + 4 + 1 turns on
        // usarConcierto, usarBandas and NoNuevosNomasgProfGrupAula and leaves the other two at 0.
        const int32_t banderas = h[kCampo26];
        m.NoNuevosNomasgProfGrupAula = banderas & 1 ? 1 : 0;
        m.usarAulasAlter = banderas & 2 ? 1 : 0;
        m.usarBandas = banderas & 4 ? 1 : 0;
        m.usarNombresAsig = banderas & 8 ? 1 : 0;
        m.usarConcierto = banderas & 16 ? 1 : 0;
        return;
    }
    // Up to 'S' each flag has its own integer. There is none for usarConcierto, which stays at the
    // 0 set by LeerDesdeH.
    m.NoNuevosNomasgProfGrupAula = h[kCampo26] ? 1 : 0;
    m.usarAulasAlter = h[kCampo28] ? 1 : 0;
    m.usarBandas = h[kCampo29] ? 1 : 0;
    m.usarNombresAsig = h[kCampo30] ? 1 : 0;
}

// The input data in file order; false when the file ends before them.
bool LeerDatos(LectorAntiguo& l, char letra, int conciertos) {
    // The records carry no marks or lengths between blocks, so each block must be read completely,
    // and in this order, for the next to start at the right byte.
    if (!LeerNombres(l, letra)) return false;
    for (TipoRecurso tipo : {TipoRecurso::Grup, TipoRecurso::Prof, TipoRecurso::Aula})
        if (!LeerRecursos(l, letra, tipo)) return false;
    if (!LeerLineas(l, letra) || !LeerPlanes(l, letra)) return false;
    // Department lines exist from 'L' and concerts from 'T'; for earlier letters the block is
    // skipped without consuming a byte.
    if (letra >= 'L' && !LeerLineasDepart(l, letra)) return false;
    return letra < 'T' || LeerConciertos(l, conciertos);
}

}  // namespace

// Loads a whole file once its token has been read: header, input data, checks, then the rest of
// the file through LeerRestoH. Returns 1 when loaded and 0 otherwise. The header is fully tested
// before the first write to the model, so a header refused here leaves the current timetable as it
// was.
int LeerDesdeH(TDataMod& dm, LectorAntiguo& l, const std::string& token, const std::string& ruta) {
    const char letra = Letra(LetraVersion(token));
    std::array<int32_t, NumCabecera> h{};
    // The order matters: Enteros moves the cursor past the numbers, and Valida may only look at
    // `h` once they have all been read. `letra` is not used before the token has passed.
    if (!TokenValido(token, '2') || !l.Enteros(h) || !Valida(h)) {
        AvisoIncompatible();
        return 0;
    }
    // Cabe has shown its own message, so none is added here.
    if (!Cabe(h, letra)) return 0;
    TModelo& m = M();
    // Clears the options of the previous timetable, including usarConcierto, which
    // AjustesDeCabecera sets only for 'T'.
    for (int32_t* s : {&m.usarNombresAsig, &m.usarBandas, &m.ponerEnterasEnMedias, &m.usarMediasHoras, &m.usarConcierto,
                       &m.NoNuevosNomasgProfGrupAula, &m.UsarMacrosPref, &m.usarConexFlex, &m.usarPrGrAs,
                       &m.usarProfIndet, &m.usarAulasAlter, &m.usarAulaIndet})
        *s = 0;
    AjustesDeCabecera(h, letra);
    CalcularIntervalosDia();
    // Entero stops at the first byte after the digits. Exactly one byte is skipped, and not all
    // blanks, because the binary records start next and may themselves begin with a byte that
    // looks like a blank.
    l.Saltar(1);
    if (!LeerDatos(l, letra, letra >= 'T' ? h[kCampo28] : 0)) {
        AvisoIncompatible();
        return 0;
    }
    // Comes after LeerDatos, since it needs NumAsig and the ASIG texts, and before the checks,
    // which then find lines without a subject already emptied.
    RevisarBandasLineas();
    FiltrarCuadrantes();
    RevisarDatos(dm);
    if (!LeerRestoH(l, letra, ruta)) return 0;
    TerminarCarga(dm, ruta, true);
    return 1;
}

}  // namespace medranto::antiguo
