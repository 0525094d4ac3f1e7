// Cell and page layouts: how each kind of timetable is shown and printed.
// Five layouts per timetable kind, one of them current. Each layout keeps
// its own fonts; its stored image is a fixed 956-byte record.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "app/fuente.h"
#include "model/modelo.h"
#include "model/texto.h"

namespace medranto {

// Timetable kinds (`TipoHorario`).
enum TipoHorario : int {
    HorarioProfe = 1, HorarioGrupo, HorarioAula, HorarioProfes, HorarioGrupos, HorarioAulas
};
constexpr int NumTiposHorario = 6;
constexpr int NumModelosPorTipo = 5;

constexpr int NumElementosCelda = 10;
constexpr int NumElementosCabecera = 20;
constexpr int PrimerRectanguloCabecera = NumElementosCelda;  // rectangles 10..29

// Font slots: 0..9 cell items, 11..30 header items, 10 and 31 unused.
constexpr int NumFuentesModelo = 36;
constexpr int PrimeraFuenteCabecera = 11;
constexpr int FuenteTextos = 32;    // other texts, and empty item slots
constexpr int FuenteFila0 = 33;     // day names
constexpr int FuenteColumna0 = 34;  // hours
constexpr int FuenteListados = 35;

// Session field of a layout just given its defaults.
constexpr int32_t SesionSinElegir = -11;

// Parts of a layout for the defaults.
constexpr int ParteTodo = 0, ParteCelda = 1, PartePagina = 2;

constexpr std::size_t TamanoModeloCelda = 956;

struct TRectangulo {
    int32_t Izquierda = 0, Arriba = 0, Derecha = 0, Abajo = 0;
    bool operator==(const TRectangulo&) const = default;
};

struct TModeloCelda {
    int32_t NumLineas = 0;
    int32_t AltoCelda = 0;      // height of one line of a cell
    int32_t AnchoCelda = 0;
    int32_t AltoCabecera = 0;   // page header design
    int32_t AnchoCabecera = 0;
    std::array<Texto<5>, NumElementosCelda> CodigosCelda;        // `ElementoCelda`, "." unused
    std::array<Texto<5>, NumElementosCabecera> CodigosCabecera;  // `ElementoCabecera`, "." unused
    std::array<TRectangulo, NumElementosCelda + NumElementosCabecera> Rectangulos;
    int32_t HoraDesde = 0;  // first period shown, from 1
    int32_t HoraHasta = 0;  // last period shown
    uint8_t DibujarLineas = 0;
    uint8_t Borrador = 0;
    uint8_t EnColor = 0;  // bit 0 colour on screen, bit 1 print in colour
    uint8_t ListaProf = 0;
    uint8_t Comentarios = 0;
    uint8_t UnoPorHoja = 0;
    uint8_t AjustarCeldas = 0;
    uint8_t AcumularGrupos = 0;
    uint8_t RepetirEnCadaCelda = 0;
    uint8_t OcultarColumnaHoras = 0;
    int32_t BandaActual = 0;  // view state of the solution frame
    int32_t TamPapel = 0;     // row of the paper table, -1 none
    int32_t Orientacion = 0;  // 0 portrait, 1 landscape
    float AnchoPapel = 0, AltoPapel = 0;  // mm
    int32_t Columnas = 0;
    float MargenSup = 0, MargenIzq = 0, MargenInf = 0, MargenDer = 0;
    std::array<uint8_t, 80> Reservado{};
    TipoRecurso Recursos = TipoRecurso::Prof;  // resources listed by the kind
    int32_t RecursoSeleccionado = 0;  // view state: the current cell
    int32_t DiaActual = 0;
    int32_t MediaHoraActual = 0;
    int32_t SesionSeleccionada = 0;
    std::array<std::optional<TFuente>, NumFuentesModelo> Fuentes;  // owned; none until made
};

// Indexed [kind - 1][model].
extern std::array<std::array<TModeloCelda, NumModelosPorTipo>, NumTiposHorario> ModelosCelda;
// Current model (0..4) of each kind, indexed kind - 1.
extern std::array<int32_t, NumTiposHorario> ModeloElegido;

// The cell sizes a view can lay out, in pixels: one line's height and the
// cell's width.
constexpr int32_t MedidaCeldaMinima = 10;
constexpr int32_t MedidaCeldaMaxima = 2000;
// Coordinates of the items and the header band, in pixels, and lengths of
// the paper and its margins, in millimetres, that a layout can hold: far
// past any page, and small enough that the painters' sums stay in range.
constexpr int32_t CoordenadaMaxima = 100000;
constexpr float MedidaPapelMaxima = 10000.0f;
struct MedidasCelda {
    int32_t alto, ancho;
};
// The layout's own cell size; a measure out of range (a record of zeros,
// a hostile file) is the one a new timetable gives the layout's kind and
// model, or the common default for a record outside the table.
MedidasCelda MedidasUtiles(const TModeloCelda& modelo);

TModeloCelda& ModeloCelda(int tipo, int modelo);
// The kind whose five models hold this record; 0 for a record outside the table.
int TipoDeModelo(const TModeloCelda& modelo);

// Every record zero, every rectangle empty, no fonts.
void ConstruirModelosCelda();
// Defaults common to all kinds (the header items follow the record's kind).
void DisenoPorDefecto(TModeloCelda& modelo, int parte);
// DisenoPorDefecto, then the cell items, cell size and orientation of the
// kind and model (whatever the part), then the kind's resources.
void CeldaPorDefecto(int tipo, int modelo, int parte);

// The layout a new timetable gives the record's kind and model (every part,
// fonts included); the common defaults for a record outside the table.
void ModeloNuevoHorario(TModeloCelda& modelo);

// The layouts (and chosen models) of the program-wide settings, kept apart
// once they are read so that a timetable's own layouts never outlive it;
// putting them back does nothing before they were taken.
void TomarModelosDelPrograma();
void ReponerModelosDelPrograma();

// The stored image. The two reference areas (resources at 792, fonts at
// 812) are written as zero and ignored on reading: decoding keeps the
// record's `Recursos` and `Fuentes`. Decoding bounds every code to 4
// characters and brings counts, view-state indexes and the cell size
// (`MedidasUtiles`) back into range; a rectangle with a coordinate past
// CoordenadaMaxima is emptied, a header band past it or a margin that is
// no length up to MedidaPapelMaxima takes its default. False when the
// record read could not be used as it was: no cell item, a cell size or a
// paper out of range (a record of zeros, a paper of no size, an endless one).
void CodificarModeloCelda(const TModeloCelda& modelo, std::span<uint8_t, TamanoModeloCelda> destino);
bool DecodificarModeloCelda(std::span<const uint8_t, TamanoModeloCelda> origen, TModeloCelda& modelo);

}  // namespace medranto
