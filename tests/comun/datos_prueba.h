// The files of tests/datos: files handed in from outside that once made a
// reader fail, kept as they came (timetables gzip-compressed).
#pragma once

#include <zlib.h>

#include <fstream>
#include <string>

namespace medranto {

inline std::string RutaDatosPrueba(const std::string& nombre) { return std::string(MEDRANTO_DATOS_PRUEBA) + "/" + nombre; }

// Decompresses tests/datos/`nombre`.gz into `destino`; false when it cannot.
inline bool DescomprimirDatosPrueba(const std::string& nombre, const std::string& destino) {
    gzFile origen = gzopen(RutaDatosPrueba(nombre + ".gz").c_str(), "rb");
    if (!origen) return false;
    std::ofstream salida(destino, std::ios::binary | std::ios::trunc);
    char bloque[8192];
    int leidos = 0;
    while ((leidos = gzread(origen, bloque, sizeof bloque)) > 0) salida.write(bloque, leidos);
    gzclose(origen);
    return leidos == 0 && salida.good();
}

}  // namespace medranto
