// Curriculum templates: the input is a list of changes applied to a sound
// template file (levels, their subjects, subject names) before a group is
// added from each level of it, its optional subjects taken too. Each change
// is 4 bytes and a value: table, row, column, kind (an update of that row, a
// new row, or the table dropped) and a null, integer, real, text or blob. A
// refused template is no fault; a crash, or more rows than the timetable
// can hold, is.
#include <cstdlib>

#include "app/esquema.h"
#include "app/estado_programa.h"
#include "app/plantillas.h"
#include "editors/almacen/alta_grupo.h"
#include "horario_fuzz.h"
#include "lector_fuzz.h"

using namespace medranto;

namespace {

// The template the changes start from: two levels, common and optional
// subjects, their names.
void TemplateBase(const std::string& ruta) {
    std::filesystem::remove(ruta);
    CrearBaseDesdeEsquema(ruta, BaseEsquema::Plantilla);
    Conexion c(ruta);
    c.Ejecutar("INSERT INTO NivCurPl VALUES ('ESO1', 'ESO', '1'), ('ESO2', 'ESO', '2')");
    c.Ejecutar("INSERT INTO AsigCurPl (N, NIVCUR, ABREV, BLOQUE, NHORAS, SESIONES) VALUES "
               "(1, 'ESO1', 'MAT', 'C', '4', '1111'), (2, 'ESO1', 'LEN', 'C', '3', '111'), "
               "(3, 'ESO1', 'FRA', 'O', '2', '11'), (4, 'ESO2', 'MUS', 'O', '2', '2')");
    c.Ejecutar("INSERT INTO NomAsgPl (N, ABREV, ABREV8, NOMBRE, POND) VALUES "
               "(1, 'MAT', 'MAT', 'Matemáticas', 2), (2, 'FRA', 'FRA', 'Francés', 1)");
}

void VaciarEntrada(TDataMod& dm) {
    for (const char* tabla : {"Grup", "Asig", "NomAsg"}) dm.FDConnection.Ejecutar(std::string("DELETE FROM ") + tabla);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    PrepararEntornoFuzz(argc, argv);
    DataMod = &ModuloFuzz();
    M().maxPrDia = 6;
    M().minPrDia = 1;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, std::size_t largo) {
    TDataMod& dm = ModuloFuzz();
    const std::string ruta = RutaPlantilla("FUZZ");
    TemplateBase(ruta);
    {
        Conexion c(ruta);
        Lector l(datos, largo);
        while (l.Queda(4)) {
            try {
                CambiarEsquema(c, Esquema(BaseEsquema::Plantilla), l, true);
            } catch (const ErrorBaseDatos&) {
                // A change to a dropped table: the next one goes on.
            }
        }
    }
    VaciarEntrada(dm);
    try {
        AltaGrupo alta(dm);
        if (!alta.ElegirPlantilla("FUZZ")) return 0;
        int n = 0;
        for (const NivelCurso& nivel : alta.Niveles()) {
            const std::string grupo = "G" + std::to_string(++n);
            alta.CargarListas(grupo, nivel.nivcur);
            alta.PasarTodoAlGrupo();
            (void)alta.CrearGrupo({grupo, "M", "A", nivel.nivel, nivel.curso});
        }
    } catch (const ErrorBaseDatos&) {
        return 0;  // refused with its message
    }
    const std::pair<const char*, int> capacidades[] = {{"NomAsg", MaxNomAsig}, {"Grup", MaxGrupos}, {"Asig", MaxAsig}};
    for (const auto& [tabla, capacidad] : capacidades)
        if (dm.FDConnection.Consultar("SELECT count(*) FROM " + Identificador(tabla)).ComoEntero() > capacidad)
            std::abort();
    return 0;
}
