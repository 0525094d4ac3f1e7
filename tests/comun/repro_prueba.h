// Test tool: the hostile inputs of tests/repro (files that once showed a
// fault of a reader), unpacked from their gzip form.
#pragma once

#include <zlib.h>

#include <fstream>
#include <string>

namespace medranto {

// Writes the unpacked `nombre` (without ".gz") at `destino`; false when it
// cannot be read.
inline bool Repro(const std::string& nombre, const std::string& destino) {
    gzFile gz = gzopen((std::string(MEDRANTO_REPRO) + "/" + nombre + ".gz").c_str(), "rb");
    if (!gz) return false;
    std::ofstream salida(destino, std::ios::binary);
    char bloque[1 << 14];
    int n;
    while ((n = gzread(gz, bloque, sizeof bloque)) > 0) salida.write(bloque, n);
    gzclose(gz);
    return n == 0 && static_cast<bool>(salida);
}

}  // namespace medranto
