// Settings files: the bytes read as the program-wide file and as a
// timetable's own file, then written back and read again.
#include "app/configuracion.h"
#include "entorno_fuzz.h"
#include "model/codificacion.h"

using namespace medranto;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    PrepararEntornoFuzz(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, std::size_t largo) {
    EscribirEntrada(Utf8DesdeAnsi(RutaAjustesPrograma()), datos, largo);
    if (LeerConfiguracion(AjustesPrograma)) {
        SalvarConfiguracion(AjustesPrograma);
        LeerConfiguracion(AjustesPrograma);
    }
    const std::string horario = "horario.dat";
    EscribirEntrada(RutaAjustesHorario(horario), datos, largo);
    LeerConfiguracion(AjustesHorario, horario);
    return 0;
}
