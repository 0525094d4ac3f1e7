// What every fuzz target shares: a temporary program folder made current,
// the model created, and the input bytes written to a file there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/carpeta_programa.h"
#include "app/estado_programa.h"
#include "model/codificacion.h"
#include "model/modelo.h"

namespace medranto {

// Once per process: XDG folders under a fresh temporary folder, the
// program folder prepared and made current, the model at its defaults.
inline void PrepararEntornoFuzz() {
    static char plantilla[] = "/tmp/medranto_fuzz_XXXXXX";
    const char* raiz = ::mkdtemp(plantilla);
    if (!raiz) std::abort();
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(plantilla, ec);
    });
    ::setenv("XDG_DATA_HOME", (std::string(raiz) + "/datos").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (std::string(raiz) + "/config").c_str(), 1);
    if (CrearModelo() != 1) std::abort();
    AjustesPorDefecto();
    PrepararCarpetaPrograma();
    std::filesystem::current_path(CarpetaProgramaUsuario());  // as the program starts; no two targets share a file
    CarpetaPrograma.asignar(AnsiDesdeUtf8(std::filesystem::current_path().string()).c_str());
}

// The bytes as file `nombre` of the current folder; its path.
inline std::string EscribirEntrada(const std::string& nombre, const uint8_t* datos, std::size_t largo) {
    std::ofstream(nombre, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(datos),
                                                                     static_cast<std::streamsize>(largo));
    return nombre;
}

}  // namespace medranto
