// The merge of two timetables: the second file is the one from outside. The
// first input byte sets the period at which the second timetable starts in
// the combined day; the rest is a list of changes applied to a sound
// timetable (tests/fuzz/horario_base.dat) that becomes the second file (see
// fuzz_tablas_horario). When the second file passes the opening's tests it
// is merged into a copy of the sound timetable, and the result is opened
// and saved as the merge command opens it. A refused file is no fault; a
// crash is.
#include <algorithm>
#include <vector>

#include "app/abrir_horario.h"
#include "app/esquema.h"
#include "exchange/fundir_horarios.h"
#include "horario_fuzz.h"
#include "lector_fuzz.h"
#include "platform/db/base_datos.h"

using namespace medranto;

namespace {

int Horas(BaseDatos& bd) { return static_cast<int>(bd.Consultar("SELECT nHoras FROM CONFIG").ComoEntero()); }

// Both files as the wizard opens them; false when one is refused.
bool Fundir(const std::string& primera, const std::string& segunda, int comienzo2) {
    BaseDatos b1(primera), b2(segunda);
    try {
        b1.Conectar();
        b2.Conectar();
        if (!ComprobarBaseHorario(b1) || !ComprobarBaseHorario(b2)) return false;
        TiemposFusion t{Horas(b1), Horas(b2), 1, comienzo2, 0};
        t.finalCombinado = std::max(t.comienzo1 + t.horas1, t.comienzo2 + t.horas2) - 1;
        return FundirHorarios(b1, b2, t).hecha;
    } catch (const ErrorBaseDatos&) {
        return false;  // reported by the storage boundary
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    PrepararEntornoFuzz(argc, argv);
    ModuloFuzz();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, std::size_t largo) {
    const std::string primera = "quilda1.dat", segunda = "quilda2.dat";
    if (CopiarArchivo(primera, MEDRANTO_HORARIO_BASE) != 1 || CopiarArchivo(segunda, MEDRANTO_HORARIO_BASE) != 1)
        std::abort();
    Lector l(datos, largo);
    const int comienzo2 = 1 + l.Byte() % MaxHoras;
    {
        Conexion c(segunda);
        while (l.Queda(4)) CambiarEsquema(c, Esquema(BaseEsquema::Trabajo), l);
    }
    if (Fundir(primera, segunda, comienzo2)) AbrirYSalvar(primera);
    return 0;
}
