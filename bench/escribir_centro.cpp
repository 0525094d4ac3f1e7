// Data tool of the generation runner: writes one of the built-in schools
// ("escuela" or "grande") as a timetable file, with its input tables, so
// the runner can also be tried on a file.
//
//   escribir_centro escuela|grande FILE
#include <cstdio>
#include <memory>
#include <string>

#include "app/bases_trabajo.h"
#include "app/carpeta_programa.h"
#include "app/modulo.h"
#include "comun/archivo_centro.h"

using namespace medranto;

int main(int argc, char** argv) {
    const std::string problema = argc > 1 ? argv[1] : "";
    if (argc < 3 || (problema != "escuela" && problema != "grande")) {
        std::fprintf(stderr, "uso: escribir_centro escuela|grande ARCHIVO\n");
        return 1;
    }
    const CarpetaProgramaPrivada carpeta;  // its own working databases, never the program's
    if (carpeta.ruta().empty()) return 1;
    PrepararCarpetaPrograma();
    auto dm = std::make_unique<TDataMod>();
    if (!CrearModelo() || !RenovarBasesTrabajo(*dm)) return 1;
    return EscribirCentro(*dm, problema == "escuela" ? CentroEscolar() : CentroGrande(), argv[2]) == 1 ? 0 : 1;
}
