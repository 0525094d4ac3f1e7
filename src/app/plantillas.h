// Curriculum templates: the template files of the "plantillas" folder, their
// names, and pointing the template connection of the data module at one of
// them. Names are UTF-8 (as file names are); `NombrePlantilla` keeps the
// last one chosen in 8-bit form.
#pragma once

#include <string>
#include <vector>

namespace medranto {

class TDataMod;
class Tabla;

// The file of the template of that name, below the program folder: the
// file present whose prefix matches in any case, else the file named with
// the prefix as written.
std::string RutaPlantilla(const std::string& nombre);
// The empty template every new template is copied from.
std::string RutaPlantillaVacia();

// The template name of a file name: what lies between the prefix "QuildaPl"
// (any case) and the first ".db"; empty when the file is no named template.
std::string NombreDeArchivoPlantilla(const std::string& archivo);

// A name the user may give a template: not empty, at most 40 characters, no
// path separators, no "..", no control characters and none of the characters
// a file name cannot hold (':', '*', '?', '"', '<', '>', '|'), so that the
// template's file carries the name as it is.
bool NombrePlantillaValido(const std::string& nombre);

// The names of the templates present, in alphabetical order, once each.
std::vector<std::string> ListarPlantillas();

// True when a template of that name is present.
bool ExistePlantilla(const std::string& nombre);

// `NombrePlantilla` when it is listed, otherwise the first listed name;
// empty when the list is empty.
std::string PlantillaPreseleccionada(const std::vector<std::string>& lista);

// The template tables of the data module, in the order they are opened.
std::vector<Tabla*> TablasPlantilla(TDataMod& dm);

// Points `FDConnectionPlanti` at the named template and opens the five
// template tables, read-only when asked (the file is then never written).
// When the file is missing or cannot be opened, the connection goes back to
// the template it was on and false is returned; no file is ever created.
[[nodiscard]] bool AbrirPlantilla(TDataMod& dm, const std::string& nombre, bool soloLectura = false);

// Replaces (or creates) the named template by a copy of the empty template
// and opens it. A refused name or a failed copy leaves the template that was
// open as it was, and returns false.
[[nodiscard]] bool CrearPlantilla(TDataMod& dm, const std::string& nombre);

}  // namespace medranto
