// What every fuzz target shares: a temporary program folder made current,
// the model created, and the input bytes written to a file there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/carpeta_programa.h"
#include "app/estado_programa.h"
#include "model/codificacion.h"
#include "model/modelo.h"

namespace medranto {

// The arguments with every relative path made absolute (inputs, corpus
// folders, and the paths of the flags that take one), since the target
// then leaves the folder it was started in.
inline void AbsolutizarArgumentos(int* argc, char*** argv) {
    static std::vector<std::string> textos;
    static std::vector<char*> punteros;
    for (int i = 0; i < *argc; ++i) {
        std::string a = (*argv)[i];
        const std::size_t igual = a.find('=');
        const bool flag = a.rfind("-", 0) == 0;
        const bool conRuta = flag && igual != std::string::npos &&
                             (a.rfind("-artifact_prefix=", 0) == 0 || a.rfind("-exact_artifact_path=", 0) == 0 ||
                              a.rfind("-dict=", 0) == 0);
        const std::size_t inicio = conRuta ? igual + 1 : 0;
        if (i > 0 && (!flag || conRuta) && inicio < a.size() && a[inicio] != '/')
            a = a.substr(0, inicio) + (std::filesystem::current_path() / a.substr(inicio)).string();
        textos.push_back(a);
    }
    for (std::string& t : textos) punteros.push_back(t.data());
    punteros.push_back(nullptr);
    *argv = punteros.data();
}

// Once per process: XDG folders under a fresh temporary folder, the
// program folder prepared and made current (the arguments' paths made
// absolute first), the model at its defaults.
inline void PrepararEntornoFuzz(int* argc, char*** argv) {
    AbsolutizarArgumentos(argc, argv);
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
