// Old-format timetable files: any bytes opened through the open road as a
// file of the old format, and saved when they open.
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
    AbrirYSalvar(EscribirEntrada("entrada.dat", datos, largo));
    return 0;
}
