// Values of the timetable tables: the input is a list of changes applied to
// a sound timetable (tests/fuzz/horario_base.dat) before it is opened and
// saved. Each change is 4 bytes and a value: table, row, column, kind (an
// update of that row or a new row) and a null, integer, real, text or blob.
#include "app/esquema.h"
#include "horario_fuzz.h"
#include "lector_fuzz.h"

using namespace medranto;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    PrepararEntornoFuzz(argc, argv);
    ModuloFuzz();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, std::size_t largo) {
    const std::string ruta = "tablas.dat";
    if (CopiarArchivo(ruta, MEDRANTO_HORARIO_BASE) != 1) std::abort();
    {
        Conexion c(ruta);
        Lector l(datos, largo);
        while (l.Queda(4)) CambiarEsquema(c, Esquema(BaseEsquema::Trabajo), l);
    }
    AbrirYSalvar(ruta);
    return 0;
}
