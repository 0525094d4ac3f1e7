// Language files: every translation of section "Otros" is tried against
// defaults of several formats and, when taken, formatted with the
// arguments of its default.
#include <array>
#include <memory>

#include "entorno_fuzz.h"
#include "model/traduccion.h"

using namespace medranto;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    PrepararEntornoFuzz(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, std::size_t largo) {
    ArchivoIdioma = std::make_unique<ArchivoIni>(EscribirEntrada("fuzz.IDI", datos, largo));
    for (const auto& [clave, valor] : ArchivoIdioma->LeerSeccion("Otros")) {
        (void)valor;
        const char* c = clave.c_str();
        FormatoTraducido(c, "No cabe la sesi\xF3n de %s horas de la asig. n\xBA %d", "2", 7);
        FormatoTraducido(c, "%d de %d (%.1f%%)", 3, 4, 75.0);
        FormatoTraducido(c, "Archivo %s: %ld bytes", "a.dat", 12L);
        FormatoTraducido(c, "%*s|%.*s", 5, "ab", 2, "cdef");
    }
    for (const std::string& seccion : ArchivoIdioma->Secciones()) {
        std::array<char, 40> corto{};
        TraducirEnSeccion(seccion.c_str(), "BTurno", "Turno", corto.data(), corto.size());
    }
    TraducirTitulos();
    ArchivoIdioma.reset();
    return 0;
}
