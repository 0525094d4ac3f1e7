/*
 * Holds the table of cell layouts, one row of models per timetable kind, fills it with built-in
 * defaults and converts single layouts to and from a fixed-size binary record. A layout's kind is
 * not stored in it: it is found from the record's address in the table, so a copy held elsewhere
 * gets the generic defaults. Encoding and decoding walk the same field list, so both directions
 * keep one order. Decoding first judges the raw values and then brings them into range. A snapshot
 * of the whole table can be taken and put back later; putting back without one changes nothing.
 */
#include "app/modelo_celda.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <type_traits>

#include "model/binario.h"

namespace medranto {

// Indexed by kind minus one, then model. TipoDeModelo, MedidasUtiles and ModeloNuevoHorario
// compare addresses with these elements, so the identity of a record matters and not just its
// contents.
std::array<std::array<TModeloCelda, NumModelosPorTipo>, NumTiposHorario> ModelosCelda;
std::array<int32_t, NumTiposHorario> ModeloElegido{};

namespace {

// ---- Defaults -------------------------------------------------------------

constexpr float MargenPorDefecto = 10.0f;

// The slot number indexes both CodigosCelda and Rectangulos, so a code and its place stay paired.
// Rectangles are left, top, right, bottom: {4, 4, 44, 20} is 40 wide and 16 high.
struct ElementoFijo {
    int hueco;
    const char* codigo;
    TRectangulo rect;
};

// Only the first numElementos entries are filled; the others have a null code, so loops must stop
// at that count.
struct CeldaFija {
    ElementoFijo elementos[3];
    int numElementos;
    int32_t alto, ancho, orientacion;
};

// Cell items of kinds 1, 2 and 3, models 0 to 4; kinds 4 to 6 follow them.
constexpr CeldaFija kCeldas[3][NumModelosPorTipo] = {
    {{{{0, "As4", {4, 4, 44, 20}}, {2, "Gr", {48, 4, 88, 20}}}, 2, 24, 92, 0},
     {{{0, "As4", {4, 4, 44, 20}}, {2, "Gr", {48, 4, 88, 20}}, {3, "Au4", {92, 4, 132, 20}}}, 3, 24, 136, 0},
     {{{0, "As4", {4, 4, 44, 20}}, {2, "Gr", {48, 4, 88, 20}}, {3, "Pref", {92, 4, 112, 20}}}, 3, 24, 116, 0},
     {{{0, "As40", {4, 4, 164, 20}}, {2, "Gr", {4, 22, 44, 38}}, {3, "Au4", {48, 22, 88, 38}}}, 3, 40, 168, 1},
     {{{0, "As4", {4, 4, 84, 20}}, {2, "Gr", {88, 4, 168, 20}}}, 2, 24, 172, 0}},
    {{{{0, "As4", {4, 4, 44, 20}}, {1, "Pr4", {48, 4, 88, 20}}}, 2, 24, 92, 0},
     {{{0, "As4", {4, 4, 44, 20}}, {1, "Pr4", {48, 4, 88, 20}}, {3, "Au4", {92, 4, 132, 20}}}, 3, 24, 136, 0},
     {{{0, "As4", {4, 4, 44, 20}}, {1, "Pr4", {48, 4, 88, 20}}, {3, "Pref", {92, 4, 112, 20}}}, 3, 24, 116, 0},
     {{{0, "As40", {4, 4, 164, 20}}, {3, "Au4", {4, 22, 44, 38}}}, 2, 40, 168, 1},
     {{{0, "As40", {4, 4, 132, 20}}}, 1, 24, 136, 1}},
    {{{{0, "As4", {4, 4, 44, 20}}, {1, "Pr4", {48, 4, 88, 20}}}, 2, 24, 92, 0},
     {{{0, "As4", {4, 4, 44, 20}}, {1, "Pr4", {48, 4, 88, 20}}, {2, "Gr", {92, 4, 132, 20}}}, 3, 24, 136, 0},
     {{{0, "As4", {4, 4, 44, 20}}, {1, "Pr4", {48, 4, 88, 20}}, {3, "Pref", {92, 4, 112, 20}}}, 3, 24, 116, 0},
     {{{0, "As40", {4, 4, 164, 20}}, {3, "Pr40", {4, 22, 164, 38}}}, 2, 40, 168, 1},
     {{{0, "Pr40", {4, 4, 164, 20}}}, 1, 24, 168, 1}},
};

// The cell size of the defaults common to all kinds.
constexpr MedidasCelda kMedidasComunes{24, 92};

// Bit t stands for kind t and bit 0 stays unused: Tipos({1, 3}) is 2 + 8 = 10.
constexpr unsigned Tipos(std::initializer_list<int> tipos) {
    unsigned m = 0;
    for (int t : tipos) m |= 1u << t;
    return m;
}
// Bits 1 to 6, that is 126. Kind 0 has no bit here, which is why PartePaginaPorDefecto tests for
// equality with this mask before testing single bits.
constexpr unsigned kTodos = Tipos({1, 2, 3, 4, 5, 6});

// The slot indexes CodigosCabecera directly, and Rectangulos after adding
// PrimerRectanguloCabecera. Two entries may cover the same area when their kinds differ, as slots
// 8 and 9 do for kinds 1 and 2.
struct CabeceraFija {
    int hueco;
    const char* codigo;
    TRectangulo rect;
    unsigned tipos;
};

// Each text item reaches the next item of its row, or the header's width,
// so that an abbreviation of ten characters or a full name prints whole.
constexpr CabeceraFija kCabecera[] = {
    {0, "ZPM", {70, 0, 185, 18}, kTodos},      {1, "Cen", {190, 0, 700, 18}, kTodos},
    {2, "Tit", {70, 20, 220, 38}, kTodos},     {3, "Pag", {270, 20, 350, 38}, kTodos},
    {4, "Num", {70, 40, 120, 58}, Tipos({1, 2, 3})}, {5, "Abr", {130, 40, 265, 58}, Tipos({1, 2, 3})},
    {6, "Nom", {270, 40, 700, 58}, Tipos({1, 3})},   {7, "TNCG", {270, 40, 440, 58}, Tipos({2})},
    {8, "Dep", {70, 60, 700, 78}, Tipos({1})},       {9, "Tut", {70, 60, 700, 78}, Tipos({2})},
    {10, "Log1", {0, 0, 65, 75}, kTodos},      {11, "Fech", {360, 20, 500, 38}, kTodos},
};

// Both ends are included and neither is checked against the size of Fuentes.
void RenovarFuentes(TModeloCelda& m, int desde, int hasta, const TFuente& fuente) {
    for (int i = desde; i <= hasta; ++i) m.Fuentes[i] = fuente;
}

// Generic cell part, the same for every kind. The three codes it sets keep empty rectangles, and
// Orientacion and Recursos are left as they were; CeldaPorDefecto supplies these afterwards for
// records of the table.
void ParteCeldaPorDefecto(TModeloCelda& m, const TFuente& fuente) {
    m.NumLineas = 2;
    m.AltoCelda = kMedidasComunes.alto;
    m.AnchoCelda = kMedidasComunes.ancho;
    for (int i = 0; i < NumElementosCelda; ++i) {
        // A dot marks a slot without an item; ConElementos counts it like an empty text.
        m.CodigosCelda[i].asignar(".");
        m.Rectangulos[i] = TRectangulo{};
    }
    m.CodigosCelda[0].asignar("As4");
    m.CodigosCelda[1].asignar("Pr4");
    m.CodigosCelda[2].asignar("Gr");
    m.HoraDesde = 1;
    // The layouts can be built before there is a timetable model, so M() is asked only once one
    // exists; until then the last hour is 6.
    m.HoraHasta = ModeloCreado() ? M().nHoras : 6;
    m.DibujarLineas = 1;
    m.Borrador = 0;
    m.EnColor = 1;
    m.ListaProf = m.Comentarios = m.UnoPorHoja = m.AjustarCeldas = 0;
    m.AcumularGrupos = m.RepetirEnCadaCelda = m.OcultarColumnaHoras = 0;
    m.BandaActual = m.DiaActual = m.MediaHoraActual = 0;
    m.SesionSeleccionada = SesionSinElegir;
    RenovarFuentes(m, FuenteTextos, FuenteTextos, fuente);
    RenovarFuentes(m, 0, NumElementosCelda - 1, fuente);
}

// Page part: header items, paper, margins and the fonts not set by the cell part. The kind decides
// which header items appear, so kind 0 must be accepted too.
void PartePaginaPorDefecto(TModeloCelda& m, int tipo, const TFuente& fuente) {
    for (int i = 0; i < NumElementosCabecera; ++i) {
        m.CodigosCabecera[i].asignar(".");
        m.Rectangulos[PrimerRectanguloCabecera + i] = TRectangulo{};
    }
    for (const CabeceraFija& c : kCabecera) {
        // For kind 2 the tested bit is 4: slot 4 has mask 14 and is kept, slot 6 has mask 10 and
        // is skipped.
        if (c.tipos != kTodos && !(c.tipos & (1u << tipo))) continue;  // kind 0: only the common items
        m.CodigosCabecera[c.hueco].asignar(c.codigo);
        m.Rectangulos[PrimerRectanguloCabecera + c.hueco] = c.rect;
    }
    // Leaves 2 units below the last row of text items: rows ending at 78, 58 and 38 give heights
    // of 80, 60 and 40.
    m.AltoCabecera = (tipo == HorarioProfe || tipo == HorarioGrupo) ? 80 : tipo == HorarioAula ? 60 : 40;
    m.AnchoCabecera = 700;
    m.TamPapel = 7;
    m.AnchoPapel = 210.0f;
    m.AltoPapel = 297.0f;
    m.Columnas = 1;
    m.MargenSup = m.MargenIzq = m.MargenInf = m.MargenDer = MargenPorDefecto;
    RenovarFuentes(m, FuenteFila0, FuenteListados, fuente);
    RenovarFuentes(m, PrimeraFuenteCabecera, PrimeraFuenteCabecera + NumElementosCabecera - 1, fuente);
}

// Kinds 4 to 6 repeat the resources of 1 to 3: for kind 5, (5 - 1) % 3 is 1, giving groups.
TipoRecurso RecursosDelTipo(int tipo) {
    switch ((tipo - 1) % 3) {
        case 0: return TipoRecurso::Prof;
        case 1: return TipoRecurso::Grup;
        default: return TipoRecurso::Aula;
    }
}

// ---- Stored image -----------------------------------------------------------


// Fields in stored order. Bytes 170-171 and 670-671 are padding; 792 and
// 812 hold references that mean nothing in a file.
constexpr CampoBinario kCamposModelo[] = {
    {0, 4},   {4, 4},   {8, 4},   {12, 4},  {16, 4},  {20, 50}, {70, 100}, {172, 480},
    {652, 4}, {656, 4}, {660, 1}, {661, 1}, {662, 1}, {663, 1}, {664, 1},  {665, 1},
    {666, 1}, {667, 1}, {668, 1}, {669, 1}, {672, 4}, {676, 4}, {680, 4},  {684, 4},
    {688, 4}, {692, 4}, {696, 4}, {700, 4}, {704, 4}, {708, 4}, {712, 80}, {796, 4},
    {800, 4}, {804, 4}, {808, 4}};
// Lies between two stored fields and is kept out of the field list, so it is written as zero and
// skipped on reading.
constexpr CampoBinario kReferenciaRecursos{792, 4};
constexpr CampoBinario kReferenciasFuentes{812, 4 * NumFuentesModelo};
static_assert(DisposicionValida(kCamposModelo, kReferenciasFuentes.desplazamiento));
// Ties the gaps to the list by position: entry 30 ends at 712 + 80 = 792, where the reference
// starts, and entry 31 resumes at 796. Inserting a field earlier in the list shifts these indexes.
static_assert(kCamposModelo[30].fin() == kReferenciaRecursos.desplazamiento);
static_assert(kReferenciaRecursos.fin() == kCamposModelo[31].desplazamiento);
static_assert(kReferenciasFuentes.fin() == TamanoModeloCelda);
// Each rectangle takes four 32-bit values, so the 480 bytes hold exactly 30 of them.
static_assert(kCamposModelo[7].tamano == 16 * std::tuple_size_v<decltype(TModeloCelda::Rectangulos)>);

// Pairs each entry of kCamposModelo with its member purely by order; a new field must go at the
// same position in both. M is deduced as const when writing and as mutable when reading, so one
// body serves both directions.
template <typename M, typename F>
void VisitarModelo(M& m, F&& f) {
    const CampoBinario* c = kCamposModelo;
    f(*c++, m.NumLineas); f(*c++, m.AltoCelda); f(*c++, m.AnchoCelda); f(*c++, m.AltoCabecera);
    f(*c++, m.AnchoCabecera); f(*c++, m.CodigosCelda); f(*c++, m.CodigosCabecera);
    f(*c++, m.Rectangulos); f(*c++, m.HoraDesde); f(*c++, m.HoraHasta);
    f(*c++, m.DibujarLineas); f(*c++, m.Borrador); f(*c++, m.EnColor); f(*c++, m.ListaProf);
    f(*c++, m.Comentarios); f(*c++, m.UnoPorHoja); f(*c++, m.AjustarCeldas);
    f(*c++, m.AcumularGrupos); f(*c++, m.RepetirEnCadaCelda); f(*c++, m.OcultarColumnaHoras);
    f(*c++, m.BandaActual); f(*c++, m.TamPapel); f(*c++, m.Orientacion); f(*c++, m.AnchoPapel);
    f(*c++, m.AltoPapel); f(*c++, m.Columnas); f(*c++, m.MargenSup); f(*c++, m.MargenIzq);
    f(*c++, m.MargenInf); f(*c++, m.MargenDer); f(*c++, m.Reservado);
    f(*c++, m.RecursoSeleccionado); f(*c++, m.DiaActual); f(*c++, m.MediaHoraActual);
    f(*c++, m.SesionSeleccionada);
    // Catches a table entry left without a member, in builds with assertions on.
    assert(c == std::end(kCamposModelo));
}

// The overload is picked by the member's type. The destination must have room for a whole record,
// since offsets are added without a bounds check.
struct EscritorModelo {
    uint8_t* d;
    template <typename T>
        requires std::is_arithmetic_v<T>
    void operator()(const CampoBinario& c, const T& v) const {
        assert(c.tamano == sizeof(T));
        EscribirLE(d + c.desplazamiento, v);
    }
    // Texts sit in fixed slots of N bytes with no length stored: ten codes of 5 bytes fill the
    // 50-byte field, and code 3 starts 15 bytes into it.
    template <std::size_t N, std::size_t K>
    void operator()(const CampoBinario& c, const std::array<Texto<N>, K>& t) const {
        assert(c.tamano == N * K);
        for (std::size_t i = 0; i < K; ++i) std::memcpy(d + c.desplazamiento + i * N, t[i].str(), N);
    }
    template <std::size_t K>
    void operator()(const CampoBinario& c, const std::array<TRectangulo, K>& r) const {
        for (std::size_t i = 0; i < K; ++i) {
            uint8_t* p = d + c.desplazamiento + 16 * i;
            EscribirLE(p, r[i].Izquierda); EscribirLE(p + 4, r[i].Arriba);
            EscribirLE(p + 8, r[i].Derecha); EscribirLE(p + 12, r[i].Abajo);
        }
    }
    template <std::size_t K>
    void operator()(const CampoBinario& c, const std::array<uint8_t, K>& b) const {
        std::memcpy(d + c.desplazamiento, b.data(), K);
    }
};

// Mirror of EscritorModelo; any change of format in one overload needs the same change in its
// partner here.
struct LectorModelo {
    const uint8_t* o;
    template <typename T>
        requires std::is_arithmetic_v<T>
    void operator()(const CampoBinario& c, T& v) const {
        assert(c.tamano == sizeof(T));
        v = LeerLE<T>(o + c.desplazamiento);
    }
    // The slot size goes along with the pointer because stored bytes need not contain a
    // terminating zero.
    template <std::size_t N, std::size_t K>
    void operator()(const CampoBinario& c, std::array<Texto<N>, K>& t) const {
        for (std::size_t i = 0; i < K; ++i)
            t[i].asignar(reinterpret_cast<const char*>(o + c.desplazamiento + i * N), N);
    }
    template <std::size_t K>
    void operator()(const CampoBinario& c, std::array<TRectangulo, K>& r) const {
        for (std::size_t i = 0; i < K; ++i) {
            const uint8_t* p = o + c.desplazamiento + 16 * i;
            // Relies on TRectangulo declaring its members in the order left, top, right, bottom,
            // the order in which the writer stores them.
            r[i] = {LeerLE<int32_t>(p), LeerLE<int32_t>(p + 4), LeerLE<int32_t>(p + 8), LeerLE<int32_t>(p + 12)};
        }
    }
    template <std::size_t K>
    void operator()(const CampoBinario& c, std::array<uint8_t, K>& b) const {
        std::memcpy(b.data(), o + c.desplazamiento, K);
    }
};

bool MedidaUtil(int32_t v) { return v >= MedidaCeldaMinima && v <= MedidaCeldaMaxima; }
// False for NaN too.
bool PapelUtil(float v) { return v > 0 && v <= MedidaPapelMaxima; }

bool ConElementos(const TModeloCelda& m) {
    return std::any_of(m.CodigosCelda.begin(), m.CodigosCelda.end(),
                       [](const Texto<5>& c) { return !c.vacio() && std::strcmp(c.str(), ".") != 0; });
}

// A record a view can lay out and a page can hold: cell items, a cell size
// in range and a paper of some size.
bool Util(const TModeloCelda& m) {
    return ConElementos(m) && MedidaUtil(m.AltoCelda) && MedidaUtil(m.AnchoCelda) && PapelUtil(m.AnchoPapel) &&
           PapelUtil(m.AltoPapel);
}

// The layouts the program-wide settings gave, once taken.
struct ModelosPrograma {
    decltype(ModelosCelda) modelos;
    decltype(ModeloElegido) elegido{};
};
// Empty until TomarModelosDelPrograma runs, which lets ReponerModelosDelPrograma tell a missing
// snapshot from one full of blank layouts.
std::optional<ModelosPrograma> gModelosPrograma;

// A value out of range is replaced by siFuera, not moved to the nearest limit: NumLineas 11
// becomes 2, not 10.
void Acotar(int32_t& v, int32_t minimo, int32_t maximo, int32_t siFuera) {
    if (v < minimo || v > maximo) v = siFuera;
}

// The condition is written as a negation so that NaN, which fails every comparison, also gets the
// default.
void AcotarMargen(float& v) {
    if (!(v >= 0 && v <= MedidaPapelMaxima)) v = MargenPorDefecto;
}

// One bad coordinate empties the whole rectangle. The loop runs over copies of the four values, so
// clearing r midway does not affect the remaining tests.
void AcotarRectangulo(TRectangulo& r) {
    for (const int32_t v : {r.Izquierda, r.Arriba, r.Derecha, r.Abajo})
        if (v < -CoordenadaMaxima || v > CoordenadaMaxima) r = TRectangulo{};
}

// A stored record may come from anywhere: counts and indexes that the views
// use to address grids and tables are brought back into range.
void Sanear(TModeloCelda& m) {
    Acotar(m.NumLineas, 1, 10, 2);
    Acotar(m.HoraDesde, 1, MaxHoras, 1);
    Acotar(m.HoraHasta, 1, MaxHoras, MaxHoras);
    Acotar(m.Orientacion, 0, 1, 0);
    Acotar(m.Columnas, 1, 100, 1);
    Acotar(m.TamPapel, -1, 99, -1);
    Acotar(m.BandaActual, 0, NumBandas - 1, 0);
    Acotar(m.RecursoSeleccionado, 0, MaxProfes - 1, 0);
    Acotar(m.DiaActual, 0, MaxDias - 1, 0);
    Acotar(m.MediaHoraActual, 0, MaxMediasDia - 1, 0);
    Acotar(m.SesionSeleccionada, SesionSinElegir, MaxSesiones - 1, -1);
    Acotar(m.AltoCabecera, 0, CoordenadaMaxima, 0);
    Acotar(m.AnchoCabecera, 0, CoordenadaMaxima, 0);
    for (TRectangulo& r : m.Rectangulos) AcotarRectangulo(r);
    for (float* margen : {&m.MargenSup, &m.MargenIzq, &m.MargenInf, &m.MargenDer}) AcotarMargen(*margen);
    // Comes through MedidasUtiles so that a record decoded straight into ModelosCelda falls back
    // to the size of its own kind and model.
    const MedidasCelda medidas = MedidasUtiles(m);
    m.AltoCelda = medidas.alto;
    m.AnchoCelda = medidas.ancho;
}

}  // namespace

// Kinds count from 1 and models from 0. Both indexes go through at(), so a bad one, kind 0
// included, throws std::out_of_range.
TModeloCelda& ModeloCelda(int tipo, int modelo) { return ModelosCelda.at(tipo - 1).at(modelo); }

// Each dimension is replaced on its own. For kind 5, model 3, the fallback is kCeldas[1][3], 40 by
// 168: a bad height becomes 40 while a usable width stays. Records outside the table fall back to
// 24 by 92.
MedidasCelda MedidasUtiles(const TModeloCelda& modelo) {
    MedidasCelda defecto = kMedidasComunes;
    for (int t = 0; t < NumTiposHorario; ++t)
        for (int k = 0; k < NumModelosPorTipo; ++k)
            if (&ModelosCelda[t][k] == &modelo) defecto = {kCeldas[t % 3][k].alto, kCeldas[t % 3][k].ancho};
    return {MedidaUtil(modelo.AltoCelda) ? modelo.AltoCelda : defecto.alto,
            MedidaUtil(modelo.AnchoCelda) ? modelo.AnchoCelda : defecto.ancho};
}

// Compares addresses, so a copy with identical contents gives 0.
int TipoDeModelo(const TModeloCelda& modelo) {
    for (int t = 0; t < NumTiposHorario; ++t)
        for (const TModeloCelda& m : ModelosCelda[t])
            if (&m == &modelo) return t + 1;
    return 0;
}

void ConstruirModelosCelda() {
    for (auto& tipo : ModelosCelda)
        for (TModeloCelda& m : tipo) m = TModeloCelda{};
    ModeloElegido.fill(0);
}

// The page part looks up the kind by address, so pass the record of the table itself, not a copy,
// to get the header of its kind.
void DisenoPorDefecto(TModeloCelda& modelo, int parte) {
    const TFuente fuente = FuentePorDefecto();
    if (parte == ParteTodo || parte == ParteCelda) ParteCeldaPorDefecto(modelo, fuente);
    if (parte == ParteTodo || parte == PartePagina) PartePaginaPorDefecto(modelo, TipoDeModelo(modelo), fuente);
}

// Whatever part is asked for, the cell items, cell size, orientation and resources end up as the
// fixed ones. ModeloCelda checks the indexes before kCeldas is read with them.
void CeldaPorDefecto(int tipo, int modelo, int parte) {
    TModeloCelda& m = ModeloCelda(tipo, modelo);
    DisenoPorDefecto(m, parte);
    const CeldaFija& fija = kCeldas[(tipo - 1) % 3][modelo];
    // Clears what the generic cell part left: kind 1, model 0 uses only slots 0 and 2, and without
    // this "Pr4" would remain in slot 1.
    for (int i = 0; i < NumElementosCelda; ++i) {
        m.CodigosCelda[i].asignar(".");
        m.Rectangulos[i] = TRectangulo{};
    }
    for (int i = 0; i < fija.numElementos; ++i) {
        m.CodigosCelda[fija.elementos[i].hueco].asignar(fija.elementos[i].codigo);
        m.Rectangulos[fija.elementos[i].hueco] = fija.elementos[i].rect;
    }
    m.AltoCelda = fija.alto;
    m.AnchoCelda = fija.ancho;
    m.Orientacion = fija.orientacion;
    m.Recursos = RecursosDelTipo(tipo);
}

// A record of the table gets the full defaults of its kind and model; any other gets the generic
// ones with just the common header items.
void ModeloNuevoHorario(TModeloCelda& modelo) {
    for (int t = 0; t < NumTiposHorario; ++t)
        for (int k = 0; k < NumModelosPorTipo; ++k)
            if (&ModelosCelda[t][k] == &modelo) return CeldaPorDefecto(t + 1, k, ParteTodo);
    DisenoPorDefecto(modelo, ParteTodo);
}

// Copies the whole table, so later edits do not reach the snapshot; a further call replaces it.
void TomarModelosDelPrograma() { gModelosPrograma = ModelosPrograma{ModelosCelda, ModeloElegido}; }

void ReponerModelosDelPrograma() {
    if (!gModelosPrograma) return;
    ModelosCelda = gModelosPrograma->modelos;
    ModeloElegido = gModelosPrograma->elegido;
}

void CodificarModeloCelda(const TModeloCelda& modelo, std::span<uint8_t, TamanoModeloCelda> destino) {
    // Padding and reference bytes are not visited, so without this they would keep whatever the
    // caller's buffer held.
    std::fill(destino.begin(), destino.end(), 0);
    VisitarModelo(modelo, EscritorModelo{destino.data()});
}

// Overwrites the visited fields even when it returns false; Recursos and Fuentes are not read and
// keep their earlier values.
bool DecodificarModeloCelda(std::span<const uint8_t, TamanoModeloCelda> origen, TModeloCelda& modelo) {
    VisitarModelo(modelo, LectorModelo{origen.data()});
    // Must come before Sanear, which replaces cell sizes out of range and would hide that the
    // stored record was unusable.
    const bool util = Util(modelo);
    Sanear(modelo);
    return util;
}

}  // namespace medranto
