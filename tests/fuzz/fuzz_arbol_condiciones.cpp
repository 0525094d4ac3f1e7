// Conditions trees: any bytes give a tree of known families, none twice.
#include <cstdlib>

#include "app/arbol_condiciones.h"
#include "entorno_fuzz.h"

using namespace medranto;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    PrepararEntornoFuzz(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, std::size_t largo) {
    const ArbolCondiciones arbol = LeerArbolCondiciones(EscribirEntrada("nodos.tvw", datos, largo));
    if (arbol.familias.empty() || arbol.Presentes().count() != arbol.familias.size()) std::abort();
    return 0;
}
