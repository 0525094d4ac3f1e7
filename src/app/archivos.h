// Whole-file reading and safe replacement of small binary files, and the
// check of a file name the user types. Paths are UTF-8 file names.
#pragma once

#include <cstddef>
#include <cstdint>
#include <sys/types.h>
#include <span>
#include <string>
#include <vector>

namespace medranto {

// Reads at most `limite` bytes from the start of the file. False when the
// file is missing or cannot be read.
[[nodiscard]] bool LeerInicioArchivo(const std::string& ruta, std::size_t limite, std::vector<uint8_t>& datos);

// The temporary file beside `ruta` through which it is written. Only one
// process works on a program folder, so the name is fixed: the temporary
// left by a write that was killed is taken over by the next write of the
// same file.
std::string RutaTemporal(const std::string& ruta);

// Creates the temporary file `ruta` anew (one left by a killed write is
// removed first, so its mode never carries over) with mode `modo` under
// the umask; its descriptor, or -1.
int CrearTemporal(const std::string& ruta, mode_t modo);

// Writes `datos` into the temporary file beside `ruta`, checks its size,
// syncs it, renames it over `ruta` and syncs the folder. The old file is
// never removed first: on any failure it stays as it was, the temporary
// file is removed and the result is false. A private file (one that holds
// a password) gets mode 600 before its first byte is written.
[[nodiscard]] bool EscribirArchivoSeguro(const std::string& ruta, std::span<const uint8_t> datos, bool privado = false);

// The same write without the syncs, for the files of a tool's private
// program folder only, which go with its process: the file is still never
// seen half-written under its name.
[[nodiscard]] bool EscribirArchivoTrabajo(const std::string& ruta, std::span<const uint8_t> datos);

// Syncs the folder that holds `ruta`, so that a rename in it is on disk.
bool SincronizarCarpeta(const std::string& ruta);
// Syncs the file `ruta`, so that its bytes are on disk before it is renamed
// into place.
[[nodiscard]] bool SincronizarArchivo(const std::string& ruta);

// A bare file name: not empty, no path separator ('/' or '\\'), no "..",
// no control characters. Such a name stays in the folder it is put in.
bool NombreArchivoSimple(const std::string& nombre);

}  // namespace medranto
