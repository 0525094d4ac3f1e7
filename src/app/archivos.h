// Whole-file reading and safe replacement of small binary files, and the
// check of a file name the user types. Paths are UTF-8 file names.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace medranto {

// Reads at most `limite` bytes from the start of the file. False when the
// file is missing or cannot be read.
bool LeerInicioArchivo(const std::string& ruta, std::size_t limite, std::vector<uint8_t>& datos);

// Writes `datos` into a new temporary file beside `ruta`, checks its size,
// syncs it and renames it over `ruta`. The old file is never removed first:
// on any failure it stays as it was, the temporary file is removed and the
// result is false.
bool EscribirArchivoSeguro(const std::string& ruta, std::span<const uint8_t> datos);

// A bare file name: not empty, no path separator ('/' or '\\'), no "..",
// no control characters. Such a name stays in the folder it is put in.
bool NombreArchivoSimple(const std::string& nombre);

}  // namespace medranto
