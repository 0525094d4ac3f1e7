// The exchange databases through which timetable data pass to and from the
// school-management programs: their files under the program folder, the
// tables and columns of each layout, their empty templates in "dbrefer" and
// the preparation of a fresh file from its template.
#pragma once

#include <string>
#include <vector>

#include "app/esquema.h"

namespace medranto {

// Own layout ("Export/quildaexim.db"), management layout
// ("QTEMP/Quildaeximt.db") and old layout ("Import/quildaexpimp.db", only
// read: its schema serves the files handed in and the tests).
enum class BaseIntercambio { Propia, Gestion, Antigua };

// Folders and files below the program folder.
inline constexpr const char* CarpetaExportacion = "Export";
inline constexpr const char* CarpetaTemporalIntercambio = "QTEMP";
inline constexpr const char* CarpetaImportacion = "Import";
inline constexpr const char* ArchivoIntercambioPropio = "Export/quildaexim.db";
inline constexpr const char* ArchivoIntercambioGestion = "QTEMP/Quildaeximt.db";
inline constexpr const char* ArchivoIntercambioAntiguo = "Import/quildaexpimp.db";
// The name handed to the database tool before the old-layout import.
inline constexpr const char* ArchivoImportacionHerramienta = "Import/Quildaexim.db";

// The tables of a layout, each with its columns in order.
const std::vector<TablaEsquema>& EsquemaIntercambio(BaseIntercambio base);

// Full path of a layout's file, and of its template ("dbrefer/quildaexim.db",
// "dbrefer/Quildaeximt.db"; none for the old layout: empty).
std::string RutaIntercambio(BaseIntercambio base);
std::string RutaPlantillaIntercambio(BaseIntercambio base);

// Writes a new database at `ruta` holding every table of the layout, empty
// (an existing file is replaced). Throws ErrorBaseDatos on failure.
void CrearBaseIntercambio(const std::string& ruta, BaseIntercambio base);

// Creates the templates of the own and management layouts in "dbrefer" when
// they are missing; existing templates are left as they are. The program
// runs it at start, once the program folder is prepared.
void SembrarPlantillasIntercambio();

// Makes a fresh target file for an export: its folder is created, an old
// file is removed and the template is copied over it. True when the target
// exists afterwards (false: no template, an old file that could not be
// removed, or a copy that could not be made).
[[nodiscard]] bool PrepararBaseIntercambio(BaseIntercambio base);

}  // namespace medranto
