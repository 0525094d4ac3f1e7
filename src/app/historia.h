// The list of the five most recent timetable files (`ArchivosRecientes`,
// entry 4 the newest) and the data folder that follows the current file.
#pragma once

#include <string>
#include <vector>

namespace medranto {

// Takes the current file into the list (a ".DAT" file outside a cloud
// folder, not already the newest) and sets `CarpetaDatos` from its folder.
// An empty path changes nothing.
void ActualizarHistoria(const std::string& archivoActual);

// The entries to show in the menus, newest first, empty ones left out;
// paths keep their case (the menus show them in lower case).
std::vector<std::string> EntradasHistoria();

}  // namespace medranto
