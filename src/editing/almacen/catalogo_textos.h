// The catalogue of free-text lines offered by the session panel: one row
// per distinct line in the work table TextoCelda (field TEXTO).
#pragma once

#include <string>
#include <vector>

namespace medranto {

class Tabla;

// Adds the 8-bit line when it is not empty and no row holds it yet; true
// when a row was added.
bool AnadirAlCatalogo(Tabla& catalogo, const std::string& linea);

// Every line of the catalogue in index order.
std::vector<std::string> LineasDelCatalogo(Tabla& catalogo);

}  // namespace medranto
