// Values of the timetable tables: the input is a list of changes applied to
// a sound timetable (tests/fuzz/horario_base.dat) before it is opened and
// saved. Each change is 4 bytes and a value: table, row, column, kind (an
// update of that row or a new row) and a null, integer, real, text or blob.
#include <vector>

#include "app/esquema.h"
#include "horario_fuzz.h"
#include "lector_fuzz.h"

using namespace medranto;

namespace {

void Cambiar(Conexion& c, Lector& l) {
    const auto& tablas = Esquema(BaseEsquema::Trabajo);
    const TablaEsquema& t = tablas[l.Byte() % tablas.size()];
    std::vector<std::string> columnas;
    for (const ColumnaTabla& col : t.columnas) columnas.push_back(col.nombre);
    CambiarTabla(c, t.nombre, columnas, l);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    PrepararEntornoFuzz();
    ModuloFuzz();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, std::size_t largo) {
    const std::string ruta = "tablas.dat";
    if (CopiarArchivo(ruta, MEDRANTO_HORARIO_BASE) != 1) std::abort();
    {
        Conexion c(ruta);
        Lector l(datos, largo);
        while (l.Queda(4)) Cambiar(c, l);
    }
    AbrirYSalvar(ruta);
    return 0;
}
