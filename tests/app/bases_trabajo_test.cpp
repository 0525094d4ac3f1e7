/*
 * Checks the two file copy functions and the renewal of the working databases held by TDataMod.
 * The copies run through one shared table of cases, so both must meet the same expectations. The
 * other tests call PrepararCarpetaPrograma first, because RenovarBasesTrabajo takes its empty
 * databases from the dbrefer folder, and then look at which connections and tables are left open
 * and what they hold.
 */
#include "app/bases_trabajo.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/carpeta_programa.h"
#include "app/modulo.h"
#include "comun/carpeta_temporal.h"

namespace medranto {
namespace {

namespace fs = std::filesystem;

std::string Leer(const std::string& ruta) {
    // A file that cannot be opened reads as an empty string, not as an error.
    std::ifstream in(ruta, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The durable copy and the copy of the scratch files behave alike.
TEST(CopiarArchivo, CopiaByteAByteYNoTocaElDestinoSiFalla) {
    struct Caso {
        const char* nombre;
        int (*copiar)(const std::string&, const std::string&);
    };
    for (const Caso& c : {Caso{"sincronizada", CopiarArchivo}, Caso{"de trabajo", CopiarArchivoTrabajo}}) {
        SCOPED_TRACE(c.nombre);
        CarpetaTemporal carpeta;
        std::string datos(200000, '\0');
        // Multiplying by 7, an odd number, runs through all 256 byte values before repeating
        // (index 37 gives 259, stored as 3), so zeros and line end bytes are copied too.
        for (std::size_t i = 0; i < datos.size(); ++i) datos[i] = static_cast<char>(i * 7);
        std::ofstream(carpeta.archivo("a.bin"), std::ios::binary) << datos;
        std::ofstream(carpeta.archivo("b.bin"), std::ios::binary) << std::string(300000, 'x');
        EXPECT_EQ(c.copiar(carpeta.archivo("b.bin"), carpeta.archivo("a.bin")), 1);
        EXPECT_EQ(Leer(carpeta.archivo("b.bin")), datos);  // truncated to the source, nothing appended

        // The destination comes first. A source that cannot be copied must be noticed before b.bin
        // is truncated, since its earlier content is compared again below.
        EXPECT_EQ(c.copiar(carpeta.archivo("b.bin"), carpeta.archivo("no_existe.bin")), 0);
        EXPECT_EQ(c.copiar(carpeta.archivo("b.bin"), carpeta.ruta().string()), 0);  // a folder is no file to copy
        EXPECT_EQ(Leer(carpeta.archivo("b.bin")), datos);
        EXPECT_EQ(c.copiar(carpeta.archivo("sin_carpeta/c.bin"), carpeta.archivo("a.bin")), 0);
        // Just a.bin and b.bin remain: a failed copy leaves no partial file and does not create
        // the missing folder.
        EXPECT_EQ(std::distance(fs::directory_iterator(carpeta.ruta()), fs::directory_iterator()), 2);
    }
}

TEST(RenovarBasesTrabajo, SustituyeLasBasesConFilasPorCopiasVaciasYLasConecta) {
    CarpetaTemporal carpeta;
    PrepararCarpetaPrograma();
    TDataMod dm;
    EXPECT_FALSE(dm.FDConnection.Conectada());
    ASSERT_EQ(RenovarBasesTrabajo(dm), 1);
    dm.FDConnection.Ejecutar("INSERT INTO Prof (ABREV) VALUES ('P1')", {}, "Prof");
    dm.FDConnectionTemp.Ejecutar("INSERT INTO Errores (TEXTO) VALUES ('mal')", {}, "Errores");
    // An open table, a connected template database and a row in each working database give the
    // second renewal something to close and to discard.
    dm.TablaProf.Abrir();
    EXPECT_EQ(dm.TablaProf.NumeroRegistros(), 1);
    dm.FDConnectionPlanti.Conectar();

    ASSERT_EQ(RenovarBasesTrabajo(dm), 1);
    EXPECT_TRUE(dm.FDConnection.Conectada());
    EXPECT_TRUE(dm.FDConnectionTemp.Conectada());
    EXPECT_FALSE(dm.FDConnectionPlanti.Conectada());
    EXPECT_FALSE(dm.FDConnectionDep.Conectada());
    EXPECT_FALSE(dm.TablaProf.Activa());
    // The fault table is the one reopened by the renewal, ready for new rows, while TablaProf
    // stays closed until someone opens it.
    EXPECT_TRUE(dm.TablaErrores.Activa());
    EXPECT_TRUE(dm.TablaErrores.Vacia());
    EXPECT_EQ(dm.FDConnection.Consultar("SELECT count(*) FROM Prof").ComoEntero(), 0);
    EXPECT_EQ(Leer(EnCarpetaPrograma("quildatemp.db")).size(), Leer(EnCarpetaPrograma("dbrefer/quildatemp.db")).size());

    struct Caso {
        const char* pragma;
        const char* valor;
    };
    // SQLite keeps settings such as cache_size and foreign_keys per connection, not in the file,
    // so they are read back through both connections after the renewal.
    const Caso casos[] = {{"PRAGMA cache_size", "10000"}, {"PRAGMA locking_mode", "exclusive"},
                          {"PRAGMA synchronous", "0"},     {"PRAGMA journal_mode", "delete"},
                          {"PRAGMA foreign_keys", "1"}};
    for (BaseDatos* bd : {&dm.FDConnection, &dm.FDConnectionTemp})
        for (const Caso& c : casos) EXPECT_EQ(bd->Consultar(c.pragma).ComoTextoUtf8(), c.valor) << c.pragma;
}

TEST(RenovarBasesTrabajo, SinPlantillaFallaYDejaLasConexionesCerradas) {
    CarpetaTemporal carpeta;
    PrepararCarpetaPrograma();
    // Just the template of the temporary database is removed; the main connection must end closed
    // as well, so a failure never leaves half the pair open.
    fs::remove(EnCarpetaPrograma("dbrefer/quildatemp.db"));
    TDataMod dm;
    EXPECT_EQ(RenovarBasesTrabajo(dm), 0);
    EXPECT_FALSE(dm.FDConnection.Conectada());
    EXPECT_FALSE(dm.FDConnectionTemp.Conectada());
}

TEST(TDataMod, VaciarTablaRespetaSiEstabaAbiertaOCerrada) {
    CarpetaTemporal carpeta;
    PrepararCarpetaPrograma();
    TDataMod dm;
    ASSERT_EQ(RenovarBasesTrabajo(dm), 1);
    EXPECT_EQ(dm.FDConnection.Ruta(), (fs::path(CarpetaProgramaUsuario()) / "quilda.db").string());
    EXPECT_EQ(dm.FDConnectionDep.Ruta(), (fs::path(CarpetaProgramaUsuario()) / "Departamentos" / "quildadep.db").string());
    for (int i = 0; i < 3; ++i) dm.FDConnectionTemp.Ejecutar("INSERT INTO Inciden (NASIG) VALUES (?)", {Valor::Entero(i)});
    dm.VaciarTabla(dm.TablaIncidencias);
    EXPECT_FALSE(dm.TablaIncidencias.Activa());
    dm.TablaIncidencias.Abrir();
    EXPECT_TRUE(dm.TablaIncidencias.Vacia());
    // The table is open by now, so this second round covers the other case: emptying it must leave
    // it open and already showing no rows.
    dm.FDConnectionTemp.Ejecutar("INSERT INTO Inciden (NASIG) VALUES (1)", {}, "Inciden");
    dm.VaciarTabla(dm.TablaIncidencias);
    EXPECT_TRUE(dm.TablaIncidencias.Activa());
    EXPECT_TRUE(dm.TablaIncidencias.Vacia());
}

}  // namespace
}  // namespace medranto
