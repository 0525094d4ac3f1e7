// The departments exchange file returned from outside: the input is a list
// of changes applied to a sound file exported for department "D" (two
// active lines, three teachers) before it is imported back. Each change is
// 4 bytes and a value: table, row, column, kind (an update of that row, a
// new row, or the table dropped) and a null, integer, real, text or blob.
// A refused file is no fault; a crash, or an import that puts into the
// model a group count the data frame could not hold or a map character
// that is no code of a teacher's map, is.
#include <cstdlib>
#include <filesystem>

#include "app/esquema.h"
#include "editors/almacen/intercambio_depart.h"
#include "entorno_fuzz.h"
#include "lector_fuzz.h"
#include "model/mapas_pref.h"
#include "model/modelo.h"

using namespace medranto;

namespace {

constexpr int MaxGruposProfesor = 999;  // the three digits of the data frame's column

int Fila(int id) { return id + 1; }

void ModeloBase() {
    VaciarModelo();
    for (int p = 0; p < 3; ++p) {
        TRecurso& r = M().Profes[static_cast<std::size_t>(p)];
        r.id = p;
        r.ABREV.asignar(("P" + std::to_string(p + 1)).c_str());
        r.DEPART.asignar("D");
        r.CUAD.fill('.');
    }
    M().NumProfes = 3;
    for (int i = 0; i < 2; ++i) {
        TAsigDepart& d = M().AsigDeparts[static_cast<std::size_t>(i)];
        d = TAsigDepart{};
        d.id = i;
        d.MARCA = 1;
        d.DEPART.asignar("D");
        d.ASIG.asignar(i == 0 ? "MAT" : "LEN");
        d.NIVEL.asignar("ESO");
        d.CURSO.asignar("1");
        d.NHORAS.asignar("3");
        d.NGRUPOS = 2;
    }
    M().NumAsigDepart = 2;
}

void Comprobar() {
    for (int i = 0; i < M().NumAsigDepart; ++i)
        for (int32_t n : M().AsigDeparts[static_cast<std::size_t>(i)].NGR)
            if (n < 0 || n > MaxGruposProfesor) std::abort();
    const auto medias = static_cast<std::size_t>(M().mediasSemana());
    for (int p = 0; p < M().NumProfes; ++p)
        for (std::size_t k = 0; k < medias; ++k)
            if (!CodigoDeMapa(M().Profes[static_cast<std::size_t>(p)].CUAD[k], MapaPref::Prof)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    PrepararEntornoFuzz(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, std::size_t largo) {
    namespace fs = std::filesystem;
    ModeloBase();
    ExportarDepart("D", Fila);
    const fs::path carpeta = fs::current_path() / "pendrive";
    fs::remove_all(carpeta);
    fs::create_directories(carpeta);
    fs::copy_file(EnCarpetaPrograma(ArchivoDepartamentos), carpeta / "quildadep.db");
    {
        Conexion c((carpeta / "quildadep.db").string());
        Lector l(datos, largo);
        while (l.Queda(4)) {
            try {
                CambiarEsquema(c, Esquema(BaseEsquema::Departamentos), l, true);
            } catch (const ErrorBaseDatos&) {
                // A change to a dropped table: the next one goes on.
            }
        }
    }
    std::string error, cambios;
    (void)ImportarDepart(carpeta.string(), "D", Fila, error, cambios);
    Comprobar();
    return 0;
}
