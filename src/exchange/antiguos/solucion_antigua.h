// Old solution files: beside a timetable file of the old format up to
// version 'G', a file with the same name and an extension "R" plus two
// characters holds its solution (sessions and the general comment), and a
// file whose extension has "T" in place of the "R" its free cell texts.
#pragma once

#include <string>

namespace medranto {

class TDataMod;

// The check of a chosen solution file (UTF-8 path) against the current
// timetable file: the same name in any case and an extension beginning
// with 'R' in any case. False after the message.
bool SolucionElegidaValida(const std::string& elegida, const std::string& archivoDatos);

// The free-texts companion of a solution file: the extension in capitals
// with its first letter 'S' made 'L', any other made 'T'.
std::string RutaTextosSolucion(const std::string& solucion);

// Reads the solution file into the session table (the previous solution
// cleared first), places its sessions in the grids, then the free cell
// texts of its companion (its name in any case) when it exists. True read
// (`HaySolucion` set); false after a message ("Imposible abrir archivo.", "Archivo
// incompatible.", "Este archivo no cabe en la memoria."), the solution then
// cleared.
bool LeerSolucionAntigua(TDataMod& dm, const std::string& ruta);

}  // namespace medranto
