// Timetable files: any bytes opened as a timetable, and saved when they open.
#include "horario_fuzz.h"

using namespace medranto;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    PrepararEntornoFuzz(argc, argv);
    ModuloFuzz();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, std::size_t largo) {
    AbrirYSalvar(EscribirEntrada("entrada.dat", datos, largo));
    return 0;
}
