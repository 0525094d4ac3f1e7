// Old-format timetable files: any bytes opened through the open road as a
// file of the old format, and saved when they open; what follows a line
// "@@Q@@" in the input is its comments companion (".QOM").
#include <cstdio>
#include <string_view>

#include "exchange/antiguos/archivo_antiguo.h"
#include "horario_fuzz.h"

using namespace medranto;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    PrepararEntornoFuzz(argc, argv);
    DataMod = &ModuloFuzz();
    static LectorArchivosAntiguos lector;
    Puerto<LectorArchivoAntiguo>::Instalar(&lector);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, std::size_t largo) {
    const std::string_view entrada(reinterpret_cast<const char*>(datos), largo);
    const std::size_t corte = entrada.find("\n@@Q@@\n");
    std::remove("entrada.QOM");
    if (corte != std::string_view::npos) EscribirEntrada("entrada.QOM", datos + corte + 7, largo - corte - 7);
    AbrirYSalvar(EscribirEntrada("entrada.dat", datos, entrada.substr(0, corte).size()));
    return 0;
}
