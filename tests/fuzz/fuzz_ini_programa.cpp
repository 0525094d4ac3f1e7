// The file "medranto.ini" of the program folder, which the converters
// write too: every value the program reads from it (the converters' flag,
// the server addresses, the folder the file dialogs start in) read from any
// bytes, and the flag written and read back as the export and import
// wizards do before they wait for a converter.
#include <cstdlib>
#include <cstring>

#include "app/estado_programa.h"
#include "app/parametros_generales.h"
#include "entorno_fuzz.h"
#include "exchange/convertidores.h"
#include "exchange/servidor.h"

using namespace medranto;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    PrepararEntornoFuzz(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, std::size_t largo) {
    EscribirEntrada(RutaIniTransformadores(), datos, largo);
    (void)LeerTransformado();
    for (const auto& [clave, defecto] : {std::pair{ClaveServidorWeb, ServidorWebPorDefecto},
                                         std::pair{ClaveFtpNube, FtpNubePorDefecto},
                                         std::pair{ClaveFtpFendaralis, FtpFendaralisPorDefecto}})
        if (DireccionServidor(clave, defecto).empty()) std::abort();
    LeerCarpetaDatos();
    if (CarpetaDatos.largo() >= CarpetaDatos.capacidad) std::abort();
    for (const int valor : {0, 1}) {
        EscribirTransformado(valor);
        if (LeerTransformado() != valor) std::abort();  // a stale flag would end the wait at once
    }
    return 0;
}
