// Old solution files: a data file of version 'G' open, then any bytes read
// as its solution file; what follows a line "@@T@@" in the input is its
// free-texts companion.
#include <cstdio>
#include <string_view>

#include "comun/archivo_antiguo_prueba.h"
#include "exchange/antiguos/archivo_antiguo.h"
#include "exchange/antiguos/solucion_antigua.h"
#include "horario_fuzz.h"

using namespace medranto;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    PrepararEntornoFuzz(argc, argv);
    DataMod = &ModuloFuzz();
    static LectorArchivosAntiguos lector;
    Puerto<LectorArchivoAntiguo>::Instalar(&lector);
    prueba::ArchivoG().Guardar("datos.DAT");
    if (AbrirHorario(ModuloFuzz(), "datos.DAT") != 1) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, std::size_t largo) {
    const std::string_view entrada(reinterpret_cast<const char*>(datos), largo);
    const std::size_t corte = entrada.find("\n@@T@@\n");
    const std::string_view solucion = entrada.substr(0, corte);
    std::remove("datos.T01");
    if (corte != std::string_view::npos)
        EscribirEntrada("datos.T01", datos + corte + 7, largo - corte - 7);
    EscribirEntrada("datos.R01", datos, solucion.size());
    (void)LeerSolucionAntigua(ModuloFuzz(), "datos.R01");
    return 0;
}
