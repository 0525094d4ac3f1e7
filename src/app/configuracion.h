// The settings files: the program-wide "MEDRANTO.CFG" in the program folder
// and a timetable's own file beside it (same name, extension "CFG"). Both
// share one little-endian binary layout; the program-wide file goes on with
// the recent files, the e-mail settings and the visual style.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "app/modelo_celda.h"

namespace medranto {

constexpr int AjustesPrograma = 1;  // "MEDRANTO.CFG" in the program folder
constexpr int AjustesHorario = 2;   // beside the timetable file

constexpr std::size_t TamanoVersionAjustes = 20;
constexpr std::size_t TamanoDisenoArchivo = TamanoModeloCelda + 34 * TamanoFuente;
constexpr std::size_t TamanoAjustesHorario = 110998;
constexpr std::size_t TamanoAjustesPrograma = 116460;

// Byte offsets of some fields, for tests and tools that look into a file.
constexpr std::size_t PosModelosAjustes = 20;
constexpr std::size_t PosIntervaloRespaldo = 94236;
constexpr std::size_t PosArchivosRecientes = 110998;

// Kinds in the order the models are stored, within each model number.
constexpr int OrdenTiposArchivo[NumTiposHorario] = {2, 5, 1, 4, 3, 6};

// The program-wide file, as 8-bit model text (the program folder is kept
// so); the timetable's own file, as a file-system path (UTF-8) like the
// timetable's path it is made from: its extension replaced by "CFG".
std::string RutaAjustesPrograma();
std::string RutaAjustesHorario(const std::string& archivoHorario);

// Step one of reading the program-wide file: every setting it carries to
// its default (timetable settings, layouts, words, backup, panels,
// weights, recent files).
void AjustesProgramaPorDefecto();

// The status-line notice of the last settings file set aside because it
// was not ours, taken once (empty when none): a command that reads
// settings shows it again when it ends, since its progress texts cover it.
std::string TomarAvisoApartado();

// `archivoHorario` is the timetable's file-system path (UTF-8).
// Reads a settings file. Program-wide: the defaults first, then the file
// when it exists. Timetable's own: nothing changes when it is missing; the
// data folder, language name, recent files, e-mail settings and style are
// never taken from it. A file whose version is not accepted is deleted and
// nothing is read from it. True when a file was read.
bool LeerConfiguracion(int tipo, const std::string& archivoHorario = {});

// Writes a settings file in full, through a temporary file renamed over it.
// False (and the old file intact) when it cannot be written.
bool SalvarConfiguracion(int tipo, const std::string& archivoHorario = {});

// One layout and its 34 fonts (slots 32 to 35, 0 to 9, 11 to 30).
void SalvarDiseno(const TModeloCelda& modelo, std::span<uint8_t, TamanoDisenoArchivo> destino);
void LeerDiseno(std::span<const uint8_t, TamanoDisenoArchivo> origen, TModeloCelda& modelo);

// Takes the spare recent slot into the list as its newest entry (when not
// empty) and empties repeated entries.
void FusionarRecientes();

// Panel sizes that do not fit a main window of that size get their
// fallbacks: the info panel the width minus 500, the solution panel half
// the height.
void AjustarPaneles(int32_t anchoVentana, int32_t altoVentana);

}  // namespace medranto
