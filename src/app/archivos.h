// Whole-file reading and safe replacement of small binary files.
// Paths are UTF-8 file names.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace medranto {

// Reads at most `limite` bytes from the start of the file. False when the
// file is missing or cannot be read.
[[nodiscard]] bool LeerInicioArchivo(const std::string& ruta, std::size_t limite, std::vector<uint8_t>& datos);

// Writes `datos` into a new temporary file beside `ruta`, checks its size,
// syncs it and renames it over `ruta`. The old file is never removed first:
// on any failure it stays as it was, the temporary file is removed and the
// result is false.
[[nodiscard]] bool EscribirArchivoSeguro(const std::string& ruta, std::span<const uint8_t> datos);

}  // namespace medranto
