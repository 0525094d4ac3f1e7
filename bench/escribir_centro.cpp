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
#include "app/estado_horario.h"
#include "app/estado_programa.h"
#include "app/modulo.h"
#include "app/salvar_horario.h"
#include "comun/centro_prueba.h"
#include "comun/horas_prueba.h"
#include "comun/tablas_entrada_prueba.h"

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
    VaciarModelo();
    BorrarSolucion(1);
    ConstruirCentro(problema == "escuela" ? CentroEscolar() : CentroGrande());
    BandasPorDefecto();
    RotulosPorDefecto();
    HorasDeClaseValidas();
    EscribirTablasEntrada(*dm);
    Horario().ArchivoActual = argv[2];
    return SalvarHorario(*dm, argv[2]) == 1 ? 0 : 1;
}
