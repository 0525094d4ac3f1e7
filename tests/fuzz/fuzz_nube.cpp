// Replies and archives of the cloud store: the bytes are read as a listing
// and as the archive of timetable "curso"; nothing may be read beyond them,
// and extraction may write nothing but "curso.dat" and its settings file
// into the store's folder.
#include <filesystem>
#include <string_view>

#include "entorno_fuzz.h"
#include "exchange/nube.h"

using namespace medranto;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    PrepararEntornoFuzz(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, std::size_t largo) {
    namespace fs = std::filesystem;
    const std::string_view bytes(reinterpret_cast<const char*>(datos), largo);
    const nube::Lista lista = nube::LeerLista(bytes);
    if (lista.entradas.size() > nube::MaxArchivos || lista.cuenta != static_cast<int>(lista.entradas.size()) + 1)
        std::abort();
    const fs::path caja = fs::current_path() / "caja";
    const fs::path carpeta = caja / "nube";
    fs::remove_all(caja);
    fs::create_directories(carpeta);
    std::string error;
    nube::ExtraerZip(bytes, carpeta.string(), "curso", error);
    for (const auto& e : fs::recursive_directory_iterator(caja)) {
        const fs::path& p = e.path();
        const std::string nombre = p.filename().string();
        const bool propio = p == carpeta || (p.parent_path() == carpeta && (nombre == "curso.dat" || nombre == "curso.CFG"));
        if (!propio) std::abort();
    }
    return 0;
}
