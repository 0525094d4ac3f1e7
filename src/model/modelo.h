// The in-memory model of one timetable problem and its solution.
//
// One global instance (`M()`), allocated once on the heap by `CrearModelo`
// at full capacity so that the search never allocates. Records live in
// fixed-capacity arrays and are addressed by index; the index is the id.
// Free entries carry the id `IdVacio`.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "model/texto.h"

namespace medranto {

// Sentinels.
constexpr int32_t IdVacio = 29999;
constexpr int32_t IdIndeterminado = 29998;
constexpr int32_t SinColocar = -1;
constexpr int32_t CeldaLibre = -1;

// Time and grid sizes.
constexpr int NumMediasHoras = 280;  // 7 days x 20 periods x 2 halves
constexpr int MaxDias = 7;
constexpr int MaxHoras = 20;
constexpr int MaxMediasDia = 2 * MaxHoras;
constexpr int NumBandas = 2;
constexpr int NumCapasAula = 10;
constexpr int MaxConex = 1000;  // numbers 1..999 in use, slot 0 never

// Capacities.
constexpr int MaxNomAsig = 4000;
constexpr int MaxProfes = 1000;
constexpr int MaxGrupos = 1000;
constexpr int MaxAulas = 1000;
constexpr int MaxAsig = 10000;
constexpr int MaxSesiones = 20000;
constexpr int MaxTextosCelda = 3000;
constexpr int MaxAsigProf = 1000;
constexpr int MaxAsigDepart = 2555;
constexpr int MaxConciertos = 100;
constexpr int NumComentarios = MaxProfes + MaxGrupos + MaxAulas + 2;
constexpr int NumListasCambios = 505;
constexpr int MaxCambios = 500;
constexpr int ListaActual = 500;
constexpr int ListaEstadoActual = 501;
constexpr int MaxPasosDeshacer = 1000;
constexpr int NumColoresConex = 24;

// Session flags.
constexpr uint8_t SesionFija = 1;
constexpr uint8_t SesionMarcada = 2;
constexpr uint8_t SesionRetenida = 4;  // held by the search in the current attempt

using TCuadrante = std::array<char, NumMediasHoras>;  // one code per half-slot
using TCodigoPref = std::array<char, 41>;             // 10 entries of 4 chars, then 0

enum class TipoRecurso { Prof, Grup, Aula };

// Occupancy grid of one resource: `capas` layers of 280 cells, each the index
// of the session in that half-slot or `CeldaLibre`. The cells belong to the
// model; the handle is set once by `CrearModelo` and never replaced.
struct TRejilla {
    int32_t* celdas = nullptr;
    int32_t capas = 0;
    int32_t& celda(int capa, int hora) { return celdas[capa * NumMediasHoras + hora]; }
    int32_t celda(int capa, int hora) const { return celdas[capa * NumMediasHoras + hora]; }
};

struct TNomAsig {
    int32_t id = IdVacio;
    Texto<81> NOMBRE;
    Texto<11> ABREV;
    Texto<11> ABREV8;
    uint8_t POND = 0;
    Texto<6> DENIVEL;
    Texto<6> DECURSO;
    int32_t COLORFONDO = 0;
    int32_t ESTILOFOND = 0;
    int32_t COLORFUENT = 0;
    int32_t ACTIV = 0;
};

// A subject name whose two colours are alike has none of its own (its text
// would not read): grids and printed timetables use their own colours.
inline bool ColoresPropios(const TNomAsig& n) { return n.COLORFONDO != n.COLORFUENT; }
// The background and letter colours (RGB values) a subject name's text is
// shown in: its own, or white and black when it has none.
struct ColoresNombre {
    int32_t fondo;
    int32_t letra;
};
inline ColoresNombre ColoresDeNombre(const TNomAsig& n) {
    return ColoresPropios(n) ? ColoresNombre{n.COLORFONDO, n.COLORFUENT} : ColoresNombre{0xFFFFFF, 0};
}

// A teacher, group or room. Teachers and rooms use NOMBRE; groups divide
// their name area into TURNO, NIVEL, CURSO, GRUPO and TUTOR. The second text
// is DEPART for teachers, DESCRIP for groups and EDIFICIO for rooms.
struct TRecurso {
    int32_t id = IdVacio;
    int32_t N = 0;
    TRejilla rejilla;  // beside the id: the search reads both at every step
    Texto<81> NOMBRE;
    Texto<2> TURNO;
    Texto<6> NIVEL;
    Texto<4> CURSO;
    Texto<2> GRUPO;
    Texto<67> TUTOR;
    Texto<11> ABREV;
    int32_t MAXHDIA = 0;  // teachers: max class hours a day; groups and rooms: MAXALUM
    int32_t MINHDIA = 0;
    Texto<81> DEPART;
    Texto<81> DESCRIP;
    Texto<81> EDIFICIO;
    TCodigoPref PREF{};
    TCuadrante CUAD{};
    int32_t BANDAH = -1;
    Texto<104> EMAIL;

    int32_t& MAXALUM() { return MAXHDIA; }
    int32_t MAXALUM() const { return MAXHDIA; }
};

struct TAsignatura {
    int32_t id = IdVacio;
    Texto<11> ASIG, GRUP, PROF;
    std::array<Texto<11>, 5> AULA;
    Texto<11> ACTIV;
    int32_t IdNomAsig = IdVacio;
    int32_t IdGrupo = IdVacio;
    int32_t IdProf = IdVacio;
    int32_t IdAula = IdVacio;
    int32_t IdActiv = IdVacio;
    char EDIFICIO = 0;
    Texto<4> NHORAS;
    Texto<29> SESI;
    int16_t NALUM = 0;
    char TIPO = 0;
    int16_t NCON = IdVacio;
    int16_t NCONFLEX = IdVacio;
    int16_t NIVELCON = IdVacio;
    Texto<29> SESICON;
    TCodigoPref PREF{};
    TCuadrante CUAD{};
    uint8_t MARCA = 0;
    Texto<21> CCONCIERTO;
    uint8_t BANDAH = 255;
    uint8_t BandaCambiada = 0;
};

constexpr int MaxElementosPatron = 15;  // 14 elements and the end mark

struct TTrabajoAsig {
    int32_t Orden = 0;
    int32_t LineaPlan = IdVacio;
    int32_t NumSesiones = 0;
    int32_t NumSesionesConex = 0;
    int32_t SesionesSemana = 0;
    int32_t BloquesConex = 0;
    std::array<uint8_t, MaxElementosPatron> Duraciones{};
    std::array<uint8_t, MaxElementosPatron> PatronConex{};
    uint8_t ColocadaEnConex = 0;
    uint8_t Banda = 0;
};

// Member defaults are the cleared record that BorrarSolucion writes (so the
// slot of a cleared record is 0; readers skip records past UltimaSesion and
// records whose subject line is IdVacio).
struct TSesion {
    int32_t asignatura = IdVacio;
    int32_t nomAsig = IdVacio;
    int32_t grupo = IdVacio;
    int32_t prof = IdVacio;
    int32_t profElegido = IdVacio;
    int32_t profElegidoGuardado = IdVacio;
    int32_t aula = IdVacio;
    int32_t aulaElegida = IdVacio;
    int32_t aulaElegidaGuardada = IdVacio;
    int32_t grupoReasig = IdVacio;
    int32_t profReasig = IdVacio;
    int32_t aulaReasig = IdVacio;
    int32_t lineaPlan = 0;
    int32_t siguiente = 0;
    uint8_t flags = 0;
    int32_t hora = 0;
    uint8_t duracion = 0;
    int32_t nalum = 0;
    char tipo = 0;
    int16_t desplazamiento = 0;
    int16_t parte = 0;
    int16_t numPartes = 1;
    int16_t bloque = IdVacio;
    char edificio = 0;
    int16_t ncon = IdVacio;
    int16_t nconflex = IdVacio;
    int16_t nivelcon = IdVacio;
    uint8_t separada = 0;
    // Level and position in the connection's matrix (-1: none); a matrix
    // holds up to 280 positions, more than a byte.
    int32_t filaConex = -1;
    int32_t columnaConex = -1;
    int32_t marcaRegenerar = 0;
    uint8_t banda = 0;

    bool fija() const { return flags & SesionFija; }
    bool marcada() const { return flags & SesionMarcada; }
    bool colocada() const { return hora != SinColocar; }
    bool operator==(const TSesion&) const = default;
};

struct TTextoCelda {
    int16_t hora = -1;
    int32_t prof = IdVacio;
    int32_t grupo = IdVacio;
    int32_t aula = IdVacio;
    std::array<Texto<26>, 5> textos;
};

struct TCeldaConex {
    int32_t Asignatura = IdVacio;
    uint8_t Paso = 255;
    uint8_t reservado = 0;
    int16_t Parte = -1;
    int16_t NumPartes = -1;
    int16_t Desplazamiento = 0;
    int16_t NumConex = IdVacio;
    int16_t GrupoCeldas = IdVacio;
    int32_t HoraSesion = -1;
    int32_t Sesion = -1;
    bool operator==(const TCeldaConex&) const = default;
};

// A connection. `Miembros` holds the member subject lines (empty: none);
// `Matriz` holds (NFil + 1) x NCol cells, row-major, row NFil carrying the
// column block numbers in `Paso` (empty: no matrix).
struct TConexion {
    std::vector<int32_t> Miembros;
    int32_t ColorFondo = 0;
    int32_t EstiloFondo = 0;
    int32_t ColorFuente = 0;
    int32_t Flex = 0;
    std::vector<TCeldaConex> Matriz;
    int32_t NFil = 0;
    int32_t NCol = 0;
    bool operator==(const TConexion&) const = default;
};

struct TAsigProf {
    int32_t id = IdVacio;
    int32_t nomAsig = IdVacio;
    Texto<11> ASIG;
    Texto<6> NIVEL;
    Texto<7> CURSO;
    std::array<int32_t, 10> profs{};
    std::array<Texto<11>, 10> PR;
    std::array<uint8_t, 10> NGR{};
    std::array<uint8_t, 10> asignados{};
};

struct TAsigDepart {
    int32_t id = IdVacio;
    uint8_t MARCA = 0;
    Texto<43> DEPART;
    int32_t nomAsig = IdVacio;
    Texto<11> ASIG;
    Texto<6> NIVEL;
    Texto<4> CURSO;
    Texto<4> NHORAS;
    Texto<29> SESI;
    char TIPO = 0;
    int32_t NGRUPOS = 0;
    int32_t THORAS = 0;
    Texto<41> GRUPOS;
    uint8_t PROFINDET = 0;
    std::array<int32_t, 10> profs{};
    std::array<Texto<11>, 10> PR;
    std::array<int32_t, 10> NGR{};
    std::array<Texto<21>, 10> GR;
};

struct TConcierto {
    int32_t id = IdVacio;
    Texto<11> CODCONC;
    Texto<53> DESCONC;
};

struct TComentario {
    char tipo = 0;  // 'P' teacher, 'G' group, 'A' room
    int32_t entidad = IdVacio;
    Texto<300> texto;
};

// One move of a ring: -1 in `anillo` ends a list.
struct TCambio {
    int32_t anillo = -1;
    int32_t horaNueva = -1;
    int32_t horaVieja = -1;
};

// Statistics carried by every move list, in this order.
enum Estadistica : int {
    EstHuecos, EstNoDeseadas, EstProhibidas, EstCondiciones, EstBajoMinimo,
    EstPonderacion, EstAlternancia, EstValoracion, EstReserva, NumEstadisticas
};

struct TListaCambios {
    std::array<TCambio, MaxCambios> cambios;
    int32_t numCambios = 0;
    std::array<float, NumEstadisticas> estadisticas{};
};

// What an undo entry changes: the slot of a ring or free cell text, or one
// field of a session that a reassignment or a move wrote (the chosen teacher
// and room of an undetermined one, its fixed and marked flags).
enum class CampoDeshacer : int32_t { Hora, ProfReasig, GrupoReasig, AulaReasig, Banda, ProfElegido, AulaElegida, Marcas };

// One entry of an undo step. A slot entry keeps its slots in `hora...`; a
// field entry keeps the field's values in `valor...` and no slots.
struct TPasoDeshacer {
    int32_t paso = -1;
    int32_t tipoVista = 0;
    int32_t sesion = -1;
    int32_t textoCelda = -1;
    int32_t horaDespues = -1;
    int32_t horaAntes = -1;
    CampoDeshacer campo = CampoDeshacer::Hora;
    int32_t valorDespues = IdVacio;
    int32_t valorAntes = IdVacio;
};

// E-mail settings, kept in the program-wide settings file.
struct TAjustesCorreo {
    Texto<1600> mensajeProfes;
    Texto<1600> mensajeAdmin;
    std::array<Texto<100>, 7> campos;  // subjects, addresses, server, user, password and port
};

// Solution marks of the manual editing (copied / shown session and free text).
struct TMarcasEdicion {
    int32_t SesionCopiada = -1;
    int32_t TextoCopiado = -1;
    int32_t SesionMostrada = -1;
    int32_t TextoMostrado = -1;
};

using TSolapeBandas = std::array<uint8_t, NumBandas * NumBandas * MaxMediasDia * MaxMediasDia>;

namespace detalle {
// Memory mapped for one large object, in large pages where the system grants
// them, every page present (as the model's own, see CrearModelo). nullptr
// when there is none.
void* MapearGrande(std::size_t tam);
void DesmapearGrande(void* memoria, std::size_t tam);

template <typename T>
struct BorrarGrande {
    void operator()(T* p) const noexcept {
        p->~T();
        DesmapearGrande(p, sizeof(T));
    }
};

template <typename T, typename... Args>
T* NuevoGrande(Args&&... args) {
    void* memoria = MapearGrande(sizeof(T));
    if (!memoria) throw std::bad_alloc();
    try {
        return new (memoria) T(std::forward<Args>(args)...);
    } catch (...) {
        DesmapearGrande(memoria, sizeof(T));
        throw;
    }
}
}  // namespace detalle

// An owned object that is copied with its owner, so that a whole model can
// be kept aside and put back. It lives in memory of its own in large pages:
// half a megabyte of fresh small pages costs a fault for every page.
template <typename T>
class CopiaProfunda : public std::unique_ptr<T, detalle::BorrarGrande<T>> {
    using Base = std::unique_ptr<T, detalle::BorrarGrande<T>>;

public:
    CopiaProfunda() = default;
    CopiaProfunda(const CopiaProfunda& otra) : Base(otra ? detalle::NuevoGrande<T>(*otra) : nullptr) {}
    CopiaProfunda& operator=(const CopiaProfunda& otra) {
        if (!otra) this->reset();
        else if (*this) **this = *otra;
        else this->reset(detalle::NuevoGrande<T>(*otra));
        return *this;
    }
    CopiaProfunda(CopiaProfunda&&) noexcept = default;
    CopiaProfunda& operator=(CopiaProfunda&&) noexcept = default;
    ~CopiaProfunda() = default;
    // A new object, value-initialised, when there is none.
    void Asegurar() {
        if (!*this) this->reset(detalle::NuevoGrande<T>());
    }
};

// Everything of the model but its tables: settings, marks, counts and the
// small records. Copied whole wherever the model is kept aside.
struct TCabeceraModelo {
    // Timetable settings (keys of CONFIG).
    int32_t nDias = 5, nHoras = 6;
    std::array<int32_t, 6> Corte{};  // Corte1 .. Corte6
    int32_t maxPrDia = 5, minPrDia = 2;
    int32_t usarMediasHoras = 0, ponerEnterasEnMedias = 0, usarPrGrAs = 0, usarProfIndet = 0,
            usarAulasAlter = 0, usarAulaIndet = 0, usarConexFlex = 0, UsarMacrosPref = 0,
            NoNuevosNomasgProfGrupAula = 0, usarNombresAsig = 0, usarConcierto = 0, usarBandas = 0;

    // Marks.
    uint8_t HaySolucion = 0;
    uint8_t SolucionModificada = 0;
    uint8_t PreguntarComprobaciones = 1;

    // Counts of records in use.
    int32_t NumNomAsig = 0, NumProfes = 0, NumGrupos = 0, NumAulas = 0, NumAsig = 0,
            NumAsigProf = 0, NumAsigDepart = 0, NumConciertos = 0, NumTextosCelda = 0;
    int32_t UltimaSesion = 0;  // index of the last session in use

    CopiaProfunda<std::array<TTrabajoAsig, MaxAsig + 5>> TrabajosAsig;  // built by AsignaClav
    int32_t NumPasos = 0, PasosAplicados = 0;

    Texto<1200> TextoComentar, TextoComentaf;
    Texto<300> BufComentario;
    TAjustesCorreo Correo;
    TMarcasEdicion Edicion;

    TSolapeBandas SolapeBandas{};
    std::array<int32_t, NumBandas> BandasEnUso{};
    int32_t ContadorBloques = 0;
    std::array<int32_t, NumColoresConex> PaletaConex{};
};

// The tables of records, by index. Copyable: a copy made from the one model
// and assigned back to it keeps every grid handle valid (the handles point
// into the model's own cells).
struct TModelo : TCabeceraModelo {
    std::array<TNomAsig, MaxNomAsig + 5> NomAsigs;
    std::array<TRecurso, MaxProfes> Profes;
    std::array<TRecurso, MaxGrupos> Grupos;
    std::array<TRecurso, MaxAulas> Aulas;
    std::array<TAsignatura, MaxAsig + 5> Asignaturas;
    std::array<TSesion, MaxSesiones + 5> Sesiones;
    std::array<TTextoCelda, MaxTextosCelda> TextosCelda;
    std::array<TAsigProf, MaxAsigProf + 5> AsigProfs;
    std::array<TAsigDepart, MaxAsigDepart + 5> AsigDeparts;
    std::array<TConcierto, MaxConciertos + 5> Conciertos;
    std::array<TComentario, NumComentarios> Comentarios;
    std::array<TConexion, MaxConex> Conexiones;
    std::array<TConexion, MaxConex> CopiaConexiones;
    std::array<TListaCambios, NumListasCambios> ListasCambios;
    std::array<TPasoDeshacer, MaxPasosDeshacer> RegistroDeshacer;

    // Grid cells behind each resource's `rejilla` handle.
    std::array<int32_t, MaxProfes * NumBandas * NumMediasHoras> celdasProfes;
    std::array<int32_t, MaxGrupos * NumBandas * NumMediasHoras> celdasGrupos;
    std::array<int32_t, MaxAulas * NumCapasAula * NumMediasHoras> celdasAulas;

    // Convenience views.
    std::array<TRecurso, 1000>& recursos(TipoRecurso t) {
        return t == TipoRecurso::Prof ? Profes : t == TipoRecurso::Grup ? Grupos : Aulas;
    }
    int32_t numRecursos(TipoRecurso t) const {
        return t == TipoRecurso::Prof ? NumProfes : t == TipoRecurso::Grup ? NumGrupos : NumAulas;
    }
    int mediasDia() const { return 2 * nHoras; }
    int mediasSemana() const { return 2 * nHoras * nDias; }
    TListaCambios& listaActual() { return ListasCambios[ListaActual]; }
    TListaCambios& listaEstadoActual() { return ListasCambios[ListaEstadoActual]; }
};
static_assert(MaxProfes == 1000 && MaxGrupos == 1000 && MaxAulas == 1000);

namespace detalle {
extern TModelo* gModelo;  // set by CrearModelo, cleared by LiberarModelo
}

// The one model; valid between CrearModelo and LiberarModelo. Inline: every
// step of the search reads the model through it.
inline TModelo& M() { return *detalle::gModelo; }
bool ModeloCreado();

[[nodiscard]] int CrearModelo();
void AjustesPorDefecto();  // the timetable settings as CrearModelo leaves them
void DimensionesPorDefecto();  // days, periods, cuts and daily limits only
void LiberarModelo();
// Every record emptied, spare ones included, and the solution cleared as
// BorrarSolucion(1) clears it (grids, sessions, cell texts, undo steps).
void VaciarModelo();
void BorrarSolucion(int flag);
void BorrarTrabajoAsig();
void LiberarTrabajoAsig();
void AsegurarTrabajoAsig();  // allocates TrabajosAsig when absent
void LimpiarRejillas();

TAsignatura* ObtenerAsig(int indice);
TSesion* ObtenerSesion(int indice);
TTrabajoAsig* ObtenerTrabajoAsig(int indice);
TTextoCelda* ObtenerTextoCelda(int indice);
TCeldaConex* ObtenerCeldaConex(int n, int fila, int columna);
int32_t ColorConex(int n);

// Every entry of the undo log free and both counters 0 (New, Open, a new
// solution, a regeneration and every generation run: the recorded moves
// name sessions and slots that no longer hold); the undo and redo buttons
// are disabled through PuertoDeshacer.
void VaciarRegistroDeshacer();

}  // namespace medranto
