// The conditions trees of the program folder: "nodos2.tvw" for the advanced
// generation, "nodos1.tvw" for every other type. A tree names the condition
// families the conditions dialog shows and applies, in the order shown.
//
// File format (our own): 8-bit text (Windows-1252), one line per family
// node holding the family's key exactly as the family table spells it
// (e.g. "Contig\xFCidad"); blanks around it and a line end of CR LF or LF
// are ignored, as are empty lines and lines starting with ';' (comments).
// The options of each family, their captions and order come from the
// family table, so the file does not list them. A key the program does not
// know and a repeated key are skipped.
//
// A file that is missing, cannot be read or names no family gives the
// dialog's own tree: the nine families without "Mostrar Cambios".
#pragma once

#include <string>
#include <vector>

#include "generation/condiciones.h"

namespace medranto {

inline constexpr const char* ArchivoArbolAvanzado = "nodos2.tvw";
inline constexpr const char* ArchivoArbolBasico = "nodos1.tvw";

struct ArbolCondiciones {
    std::vector<Familia> familias;  // in the order of the nodes
    FamiliasPresentes Presentes() const;
};

ArbolCondiciones ArbolPorDefecto();

// The tree of a file (the default tree when it gives none).
ArbolCondiciones LeerArbolCondiciones(const std::string& ruta);

// The tree file of a generation type in the given folder.
std::string RutaArbolCondiciones(const std::string& carpeta, int tipo);

}  // namespace medranto
