// Generation settings: what the search may relax, how hard it tries, how
// long it may take and how solutions are scored; the condition families of
// the conditions tree with their options, levels and saved codes.
//
// The settings live for the whole program session (New, Open and the end of
// a run leave them alone). The interface thread writes them while no worker
// runs; the worker reads them, and changes a few for a pass (review passes,
// the move loops, the combinations method), so every field is an atomic word.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <string>

#include "generation/estado_generacion.h"

namespace medranto {

// Values of `TipoGeneracion`.
enum TipoGen : int {
    GenAvanzada = 1,          // "Generación avanzada"
    GenRapidaSinCond = 2,     // "Prueba rápida sin condiciones"
    GenRapidaConProhib = 3,   // "Prueba rápida con prohibiciones"
    GenConvencional = 4       // "Generación convencional"
};

constexpr int MaxTiempoSesion = 3659;   // seconds
constexpr int MaxCombiLimite = 200;     // a larger MaxCombi falls back to MaxCombiDefecto
constexpr int MaxCombiDefecto = 5;
constexpr int CiclosSinLimite = 100000; // cycles of "Optimizar" when NumCiclos is 0
constexpr int MaxPotencia = 10;

struct TCondicionesGeneracion {
    Atomico<int32_t> TipoGeneracion{GenRapidaSinCond};
    Atomico<uint8_t> Potencia{6};           // depth iterations 0 .. Potencia - 1
    Atomico<int32_t> TiempoSesion{20};      // seconds; 0 = no limit
    Atomico<int32_t> TiempoParada{0};       // seconds; 0 = a failed session stays unplaced
    Atomico<int32_t> MaxCombi{5};
    Atomico<int32_t> NumCiclos{5};          // 0 = CiclosSinLimite
    Atomico<int32_t> UsarCombinaciones{1};
    Atomico<uint8_t> RespetarProhib{0};
    Atomico<uint8_t> NivelIniPrefer{0}, NivelFinPrefer{0};
    Atomico<uint8_t> NivelIniContig{0}, NivelFinContig{0};
    Atomico<uint8_t> NivelIniAlter{0}, NivelFinAlter{0};
    Atomico<uint8_t> NivelIniPonder{0}, NivelFinPonder{0};
    Atomico<char> ClasePonderacion{'?'};    // '?', 'P' start, 'F' end, 'A' alternating
    Atomico<uint8_t> MostrarCambios{0};
    Atomico<uint8_t> CambioEdifCortes{1};
    Atomico<uint8_t> MinSesProf{0};
    // Weights of the solution score (the settings file gives them at start-up).
    Atomico<int32_t> PesoHuecos{50};
    Atomico<int32_t> PesoProhib{20};
    Atomico<int32_t> PesoPrefer{10};
    Atomico<int32_t> PesoPonder{5};
    Atomico<int32_t> PesoAlter{50};

    // Beside the record proper:
    Atomico<int32_t> MaxCombiBusqueda{5};   // the copy of MaxCombi the search reads
    Atomico<int32_t> ConfigElegida{-1};     // key N of the saved configuration last chosen
    std::string TextoCondiciones;           // applied weights and tree options, one per line;
                                            // written by the interface thread only
};

// The one settings record of the process.
namespace detalle {
extern TCondicionesGeneracion gCondicionesGeneracion;
}
inline TCondicionesGeneracion& CondicionesGeneracion() { return detalle::gCondicionesGeneracion; }

// Cycles of "Optimizar" that NumCiclos asks for.
int CiclosOptimizar();

// Time limits tested by the progress dialog's timer, as durations of the
// given number of seconds over the whole range of the settings:
// the current session has taken longer than TiempoSesion (0 = no limit),
// counted in processor time of the worker while one runs, else by `ahora`;
bool TiempoSesionAgotado(Reloj::time_point ahora);
// a run stopped at a failed placement (MomentoParada set, no stop asked
// for) has waited longer than TiempoParada and resumes by itself.
bool ReanudacionDebida(Reloj::time_point ahora);

// The values the conditions dialog holds in its slider and spins.
struct TValoresCondiciones {
    int tipo = 0;  // checked generation type 1..4; 0 = none checked (the type stays)
    int potencia = 6;
    int tiempoSesion = 20;
    int tiempoParada = 0;
    int maxCombi = 5;
    int numCiclos = 5;
    int pesoHuecos = 50, pesoProhib = 20, pesoPrefer = 10, pesoPonder = 5, pesoAlter = 50;
};

// The values to show, taken from the settings.
TValoresCondiciones ValoresActuales();

// The numeric part of the apply step: stores the values normalised
// (Potencia 1 while a review pass runs, else clamped to 1..10; TiempoSesion
// clamped to 0..3659; TiempoParada and NumCiclos not below 0; MaxCombi above
// 200 becomes 5 and 0 becomes 200), UsarCombinaciones for the advanced type
// only, and MaxCombiBusqueda.
void AplicarValores(const TValoresCondiciones& v);

// Condition families of the conditions tree.
enum class Familia : int {
    Prohibiciones, Preferencias, Contiguidad, Alternancia, Ponderacion, MostrarCambios,
    AsigPonderacionAlta, SesionesMitadHora, CambioEdifCortes, MinSesProf
};
constexpr int NumFamilias = 10;
constexpr int MaxOpcionesFamilia = 4;

// Order in which the apply step reads the tree and builds TextoCondiciones,
// and order in which the display step checks the options.
extern const std::array<Familia, NumFamilias> OrdenAplicar;
extern const std::array<Familia, NumFamilias> OrdenMostrar;

using FamiliasPresentes = std::bitset<NumFamilias>;
inline FamiliasPresentes TodasLasFamilias() { return FamiliasPresentes().set(); }

const char* ClaveFamilia(Familia f);      // the node key, e.g. "Contig\xFCidad"
const char* ColumnaFamilia(Familia f);    // its column of ConfGen, e.g. "GNCONTIG"
bool CodigoNumerico(Familia f);           // the column holds 0/1 rather than a letter
int NumOpciones(Familia f);
const char* TextoOpcion(Familia f, int opcion);  // Spanish caption, nullptr out of range
std::string TextoOpcionTraducido(Familia f, int opcion);  // translated caption ("?" kept), "" out of range
bool FamiliaDeClave(const char* clave, Familia& destino);  // false for an unknown key

// Sets the fields of one option (the Si of Contigüidad gives end level 1 in
// the modes that move; "Si" for half-hour sessions stays "No" when the
// timetable has no half hours). Returns the option now in force, or -1 for
// an option outside the family.
int AplicarOpcion(Familia f, int opcion);

// The option the fields give, -1 when none matches.
int OpcionActual(Familia f);

// Saved codes: "N"/"S"/"O"/"A" for the level families and "Prohibiciones",
// the character for "Asig. con ponderación alta", "0"/"1" for the others.
const char* CodigoOpcion(Familia f, int opcion);  // nullptr out of range
// The option a saved code gives; -1 leaves the family as it is. For
// "Prohibiciones" every code but "N" gives "Si".
int OpcionDeCodigo(Familia f, const char* codigo);

// Every family back to its first option; RespetarProhib as given (the two
// quick tests).
void ReiniciarFamilias(uint8_t respetarProhib);

// The engine side of the display step for the checked type: the quick tests
// reset the families; MostrarCambios forces the combinations method. Returns
// the type to show checked ("Generación avanzada" when MostrarCambios is 1).
int PrepararTipoMostrado(int tipoMarcado);

// Caption of a family's node: the translated family name, " (", the first
// three characters of the translated option in force and ")" (no blank
// before "(" for "Asig. con ponderación alta"); the name alone when no
// option matches the fields.
std::string TituloFamilia(Familia f);

// TextoCondiciones as the apply step builds it: with the advanced type the
// five weights, then the caption of every family present in the tree, each
// on its own line.
std::string ConstruirTextoCondiciones(const FamiliasPresentes& presentes);

// Checked option per family, indexed by Familia; -1 = none checked.
using OpcionesMarcadas = std::array<int, NumFamilias>;

// The whole apply step: the values, then every family present in the tree
// from its checked option (none checked leaves the family as it was), then
// TextoCondiciones. `marcadas` comes back with the options in force, so the
// tree can check them again.
void AplicarCondiciones(const TValoresCondiciones& v, OpcionesMarcadas& marcadas, const FamiliasPresentes& presentes);

}  // namespace medranto
