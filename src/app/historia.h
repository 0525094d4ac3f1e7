// The list of the five most recent timetable files (`ArchivosRecientes`,
// entry 4 the newest) and the data folder that follows the current file.
// Both are kept as 8-bit text, as the settings file stores them; the paths
// given and returned here are file-system paths (UTF-8).
#pragma once

#include <string>
#include <vector>

namespace medranto {

// Takes the current file into the list (a ".DAT" file outside a cloud
// folder, not already the newest) and sets `CarpetaDatos` from its folder.
// An empty path changes nothing. A path that 8-bit text cannot hold whole
// stays out of the list (and its folder out of `CarpetaDatos`): the file
// still opens and saves under its own name.
void ActualizarHistoria(const std::string& archivoActual);

// Sets `CarpetaDatos` to the folder of a path, when 8-bit text holds it.
void TomarCarpetaDatos(const std::string& ruta);

// The entries to show in the menus, newest first, empty ones left out, as
// paths to open; they keep their case (the menus show them in lower case).
std::vector<std::string> EntradasHistoria();

}  // namespace medranto
