// The subject catalogue QTEMP/MATIB.DB: the first byte chooses whether the
// rest is the catalogue file itself or a list of changes applied to a sound
// catalogue (4 bytes and a value each: row, column, kind, value; see
// lector_fuzz.h). The catalogue is then opened as the data frame opens it,
// filtered to a level and course as its lookups filter it, and every row's
// key is read and found again as a chosen row is. A catalogue that does not
// open is no fault; a crash is.
#include "app/carpeta_programa.h"
#include "dataentry/almacen/catalogo_materias.h"
#include "entorno_fuzz.h"
#include "lector_fuzz.h"
#include "platform/db/filtro.h"
#include "platform/db/tabla.h"

using namespace medranto;

namespace {

const std::vector<std::string> kColumnas = {"ABREV", "NOMBRE", "NIVEL", "CURSO"};

void CatalogoBase(const std::string& ruta, Lector& l) {
    {
        Conexion c(ruta);
        c.Ejecutar("CREATE TABLE MatIB (ABREV TEXT(10), NOMBRE TEXT(80), NIVEL TEXT(5), CURSO TEXT(3))");
        c.Ejecutar("INSERT INTO MatIB VALUES ('MAT1', 'Matemáticas', 'ESO', '1'), ('LEN1', 'Lengua', 'ESO', '1'), "
                   "('MUS2', 'Música', 'ESO', '2'), ('FIL', 'Filosofía', 'BAC', '')");
        while (l.Queda(3)) {
            try {
                CambiarTabla(c, "MatIB", kColumnas, l, true);
            } catch (const ErrorBaseDatos&) {
                // A change to a dropped table: the next one goes on.
            }
        }
    }
}

// What a lookup does with the catalogue: the rows of a level and course,
// each key shown and found again when chosen.
void Recorrer(Tabla& t, const char* nivel, const char* curso) {
    t.Filtrar(false);
    t.FijarFiltro(Filtro::Y({Filtro::Igual("NIVEL", TextoAnsi(nivel)), Filtro::Igual("CURSO", TextoAnsi(curso))}));
    t.Filtrar(true);
    std::vector<std::string> claves;
    for (t.Primero(); !t.Eof(); t.Siguiente()) {
        claves.push_back(t.Campo("ABREV").ComoUtf8());
        (void)t.Campo("NOMBRE").ComoTexto();
    }
    for (const std::string& clave : claves) (void)t.Localizar({"ABREV"}, {Valor::Texto(clave)});
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    PrepararEntornoFuzz(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, std::size_t largo) {
    const std::string ruta = EnCarpetaPrograma("QTEMP/MATIB.DB");
    std::filesystem::create_directories(std::filesystem::path(ruta).parent_path());
    std::filesystem::remove(ruta);
    Lector l(datos, largo);
    if (l.Byte() % 2 == 0)
        EscribirEntrada(ruta, datos + 1, largo > 0 ? largo - 1 : 0);
    else
        CatalogoBase(ruta, l);
    CatalogoMaterias catalogo;
    if (!catalogo.Abrir(ruta)) return 0;
    try {
        Recorrer(*catalogo.tabla(), "ESO", "1");
        Recorrer(*catalogo.tabla(), "BAC", "");
    } catch (const ErrorBaseDatos&) {
        return 0;  // reported by the storage boundary
    }
    return 0;
}
