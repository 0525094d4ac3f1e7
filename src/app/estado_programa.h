// Program-wide state of the shell kept in the settings files: folders,
// language and printed words, automatic backup, grid font, panel sizes,
// generation weights, recent files and visual style. Texts are 8-bit
// Windows-1252 like the model's.
#pragma once

#include <array>
#include <cstdint>

#include "app/fuente.h"
#include "model/modelo.h"
#include "model/texto.h"

namespace medranto {

constexpr int NumArchivosRecientes = 5;

// Entries of `RotulosImpresos`.
enum Rotulo : int { RotuloProfesor, RotuloGrupo, RotuloAula, RotuloHorario, NumRotulos };

extern Texto<256> CarpetaPrograma;  // without a trailing separator
extern Texto<81> CarpetaDatos;      // where the file dialogs start
extern Texto<41> NombreIdioma;
extern Texto<41> NombrePlantilla;   // curriculum template last chosen
extern std::array<Texto<21>, MaxDias> NombresDias;
extern std::array<Texto<21>, NumRotulos> RotulosImpresos;

extern Texto<256> NombreRespaldo;   // automatic backup file name
extern double IntervaloRespaldo;    // minutes

extern TFuente FuenteRejilla;       // font of the data grids
extern uint8_t ReorganizacionAutomatica;
extern uint8_t SincroActiva;        // state of the "Sincro" check box

extern int32_t AnchoPanelInfo;
extern int32_t AlturaPanelSol;
extern int32_t AlturaPanelSolPrevia;  // not stored
extern int32_t PanelReserva;          // stored, used by nothing
extern int32_t PosSplitNomAsgPl;
extern int32_t PosSplitCursosPl;


// Entry 0 the oldest, entry 4 the newest; empty text marks a free entry.
extern std::array<Texto<265>, NumArchivosRecientes> ArchivosRecientes;
extern Texto<265> ArchivoRecienteReserva;  // spare slot stored after them

extern int32_t Estilo;  // visual style index

// Printed words and day names of a new timetable: "PROFESOR", "GRUPO",
// "AULA", "HORARIO", and the day names of the language file ("Lunes" to
// "Domingo" in Spanish), the one source of every day name shown.
void RotulosPorDefecto();

}  // namespace medranto
