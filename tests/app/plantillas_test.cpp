/*
 * Exercises the subject templates, which are SQLite files in a folder of the program, from naming
 * and listing to creating, opening and renumbering. A valid name becomes a file path, creating
 * copies the empty template there, and the data module's template connection then points at the
 * copy with its tables active. A failed creation or opening must leave the previous template open
 * with its rows. The renumbering tests work on the rows of the open template, so they create one
 * first.
 */
#include "dataentry/almacen/marco_datos_tablas.h"
#include "app/plantillas.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>

#include "app/carpeta_programa.h"
#include "app/estado_programa.h"
#include "app/modulo.h"
#include "comun/carpeta_temporal.h"

namespace medranto {
namespace {

namespace fs = std::filesystem;

// The prefix is matched in any case but ".db" only in lower case. Text after ".db" is ignored, so
// "QuildaPlA.db.bak" reads as "A", and an empty result means the file is no template.
TEST(NombreDeArchivoPlantilla, PrefijoEnCualquierCasoYExtensionExacta) {
    const struct {
        const char* archivo;
        const char* nombre;
    } casos[] = {
        {"QuildaPlESO.db", "ESO"},      {"quildaplESO.db", "ESO"},   {"QUILDAPLBach 1.db", "Bach 1"},
        {"QuildaPl.db", ""},            {"QuildaPlESO.DB", ""},      {"OtroPlESO.db", ""},
        {"QuildaPlA.db.bak", "A"},      {"Quild.db", ""},            {"QuildaPlFP", ""},
    };
    for (const auto& c : casos) EXPECT_EQ(NombreDeArchivoPlantilla(c.archivo), c.nombre) << c.archivo;
}

// The limit lies between 40 and 41 letters. Two dots in a row are refused even inside a name, as
// in "x..y", while a single leading dot is accepted.
TEST(NombrePlantillaValido, RechazaSeparadoresSubidasYNombresLargos) {
    const struct {
        std::string nombre;
        bool valido;
    } casos[] = {
        {"ESO", true},          {"Bachillerato 1\xC2\xBA", true}, {std::string(40, 'a'), true},
        {"", false},            {std::string(41, 'a'), false},    {"..", false},
        {"../fuera", false},    {"a/b", false},                   {"a\\b", false},
        {"x..y", false},        {"tab\tulado", false},
        // Its file would not carry it as typed: "ESO:B" shared the file of "ESO_B".
        {"ESO:B", false},       {"a*b", false},                   {"a?", false},
        {"\"a\"", false},       {"<a>", false},                   {"a|b", false},
        {"ESO_B", true},        {".ESO", true},
    };
    for (const auto& c : casos) EXPECT_EQ(NombrePlantillaValido(c.nombre), c.valido) << c.nombre;
}

class PruebaPlantillas : public ::testing::Test {
protected:
    CarpetaTemporal carpeta;
    void SetUp() override {
        PrepararCarpetaPrograma();
        // NombrePlantilla is global, and a name left by another test would change which template
        // is preselected.
        NombrePlantilla.limpiar();
    }
    // The one-byte content is enough where only file names matter, and it also serves as a file
    // that is not a database.
    static void Tocar(const std::string& nombre) {
        std::ofstream(EnCarpetaPrograma(std::string(CarpetaPlantillas) + "/" + nombre)) << "x";
    }
    static int Filas(Tabla& t) {
        // Refreshed first, so the count is not the one from an earlier reading of the table.
        t.Refrescar();
        return t.NumeroRegistros();
    }
    // The ASSERT macros return from this helper only, so the calling test goes on after a failure
    // here. Texts are passed as 8-bit Windows-1252, as in "Matem\xE1ticas".
    static void AnadirNombre(TDataMod& dm, const char* abrev, const char* nombre) {
        // The inserted row takes its number N from NumeroNuevo, so it must be set before Insertar.
        // Row count plus one puts the row at the end.
        dm.NumeroNuevo = dm.TablaNomAsgPl.NumeroRegistros() + 1;
        ASSERT_TRUE(dm.TablaNomAsgPl.Insertar());
        dm.TablaNomAsgPl.Editar();
        dm.TablaNomAsgPl.Campo("ABREV").AsignarTexto(abrev);
        dm.TablaNomAsgPl.Campo("NOMBRE").AsignarTexto(nombre);
        ASSERT_TRUE(dm.TablaNomAsgPl.Grabar());
    }
};

TEST_F(PruebaPlantillas, ListaLasPlantillasConNombreUnaVezYPreseleccionaLaGuardada) {
    // Only the first two names should be listed. ".DB" and the missing prefix are rejected, and
    // "QuildaPlESO.db.old" also reads as "ESO" but must not appear a second time.
    for (const char* f : {"QuildaPlESO.db", "quildaplBach.db", "QuildaPlFP.DB", "Notas.db", "QuildaPlESO.db.old"}) Tocar(f);
    // A folder whose name fits the pattern must be left out, since it is no file to open.
    fs::create_directories(EnCarpetaPrograma("plantillas/QuildaPlCarpeta.db"));
    const std::vector<std::string> lista = ListarPlantillas();
    EXPECT_EQ(lista, (std::vector<std::string>{"Bach", "ESO"}));  // "quildapl.db" has no name

    EXPECT_EQ(PlantillaPreseleccionada(lista), "Bach");
    NombrePlantilla.asignar("ESO");
    EXPECT_EQ(PlantillaPreseleccionada(lista), "ESO");
    // A saved name that is no longer in the list falls back to the first entry, and an empty list
    // gives an empty name.
    NombrePlantilla.asignar("Borrada");
    EXPECT_EQ(PlantillaPreseleccionada(lista), "Bach");
    EXPECT_EQ(PlantillaPreseleccionada({}), "");
}

TEST_F(PruebaPlantillas, CrearAbreUnaCopiaVaciaYRecrearLaVacia) {
    TDataMod dm;
    ASSERT_TRUE(CrearPlantilla(dm, "ESO"));
    EXPECT_TRUE(fs::is_regular_file(RutaPlantilla("ESO")));
    EXPECT_EQ(dm.FDConnectionPlanti.Ruta(), RutaPlantilla("ESO"));
    for (Tabla* t : TablasPlantilla(dm)) EXPECT_TRUE(t->Activa());
    AnadirNombre(dm, "MAT", "Matem\xE1ticas");
    EXPECT_EQ(Filas(dm.TablaNomAsgPl), 1);

    // Creating the template that is open replaces its file with the empty one, so the row added
    // above is gone.
    ASSERT_TRUE(CrearPlantilla(dm, "ESO"));
    EXPECT_EQ(Filas(dm.TablaNomAsgPl), 0);
    EXPECT_EQ(ListarPlantillas(), std::vector<std::string>{"ESO"});
}

TEST_F(PruebaPlantillas, UnNombreRechazadoOUnaCopiaFallidaDejanLaPlantillaAbierta) {
    TDataMod dm;
    ASSERT_TRUE(CrearPlantilla(dm, "ESO"));
    AnadirNombre(dm, "LEN", "Lengua");
    // Checks the path, the active table and the row count, since a connection reopened on a fresh
    // copy would pass the first two and lose the row.
    const auto comprobarIntacta = [&] {
        EXPECT_EQ(dm.FDConnectionPlanti.Ruta(), RutaPlantilla("ESO"));
        EXPECT_TRUE(dm.TablaNomAsgPl.Activa());
        EXPECT_EQ(Filas(dm.TablaNomAsgPl), 1);
    };
    for (const char* malo : {"../fuera", "sub/dir", "", ".."}) {
        EXPECT_FALSE(CrearPlantilla(dm, malo)) << malo;
        comprobarIntacta();
    }
    EXPECT_FALSE(fs::exists(EnCarpetaPrograma("QuildaPl../fuera.db")));
    EXPECT_FALSE(fs::exists(EnCarpetaPrograma("fuera.db")));

    // Without the empty template there is nothing to copy, so valid names fail too, and "Bach"
    // must leave no partial file behind.
    fs::remove(RutaPlantillaVacia());
    EXPECT_FALSE(CrearPlantilla(dm, "Bach"));
    EXPECT_FALSE(fs::exists(RutaPlantilla("Bach")));
    comprobarIntacta();
    EXPECT_FALSE(CrearPlantilla(dm, "ESO"));  // the open one is not lost either
    comprobarIntacta();
}

TEST_F(PruebaPlantillas, AbrirUnaQueFaltaOEstaDanadaVuelveALaAnterior) {
    TDataMod dm;
    ASSERT_TRUE(CrearPlantilla(dm, "ESO"));
    AnadirNombre(dm, "LEN", "Lengua");
    // This gives three ways to fail: content that SQLite rejects, a file that is missing and a
    // name that is not valid.
    Tocar("QuildaPlMala.db");  // not a database
    for (const char* nombre : {"Mala", "NoExiste", "../quildapl"}) {
        EXPECT_FALSE(AbrirPlantilla(dm, nombre)) << nombre;
        EXPECT_EQ(dm.FDConnectionPlanti.Ruta(), RutaPlantilla("ESO"));
        EXPECT_TRUE(dm.TablaNomAsgPl.Activa());
        EXPECT_EQ(Filas(dm.TablaNomAsgPl), 1);
    }
    // SQLite by default creates a missing file when it opens it, so a failed opening must not
    // leave an empty template that would then be listed.
    EXPECT_FALSE(fs::exists(RutaPlantilla("NoExiste")));
}

TEST_F(PruebaPlantillas, RenumerarFijaElOrdenActualEnNYVuelveALaFila) {
    TDataMod dm;
    ASSERT_TRUE(CrearPlantilla(dm, "ESO"));
    AnadirNombre(dm, "C", "Ciencias");
    AnadirNombre(dm, "A", "Arte");
    AnadirNombre(dm, "M", "M\xFAsica");
    AnadirNombre(dm, "B", "Biolog\xED" "a");
    Tabla& t = dm.TablaNomAsgPl;
    // Rows were added as C, A, M, B. By NOMBRE they read Arte, Biolog\xED" "a, Ciencias,
    // M\xFAsica, and that order is what the renumbering writes into N.
    t.FijarCamposIndice("NOMBRE");
    ASSERT_TRUE(t.Localizar({"ABREV"}, {TextoAnsi("M")}));
    RenumerarTabla(t);
    // The order is now held by N itself, and the cursor is still on M although its number went
    // from 3 to 4.
    EXPECT_EQ(t.CamposIndice(), "N");
    EXPECT_EQ(t.Campo("ABREV").ComoTexto(), "M");
    std::string orden;
    int esperado = 0;
    for (t.Primero(); !t.Eof(); t.Siguiente()) {
        orden += t.Campo("ABREV").ComoTexto();
        EXPECT_EQ(t.Campo("N").ComoEntero(), ++esperado);
    }
    EXPECT_EQ(orden, "ABCM");
}

TEST_F(PruebaPlantillas, UnaLineaInsertadaEnUnaFilaOcupaSuLugarAlRenumerar) {
    TDataMod dm;
    ASSERT_TRUE(CrearPlantilla(dm, "ESO"));
    for (const char* a : {"A", "B", "C", "D", "E", "F"}) AnadirNombre(dm, a, a);
    Tabla& t = dm.TablaNomAsgPl;
    t.FijarCamposIndice("N");
    ASSERT_TRUE(t.Localizar({"ABREV"}, {TextoAnsi("E")}));
    // The new row takes the number of the row it is inserted at, so X and E both hold 5 until the
    // renumbering, which must put X first.
    dm.NumeroNuevo = t.Campo("N").ComoEntero();
    ASSERT_TRUE(t.Insertar());
    t.Editar();
    t.Campo("ABREV").AsignarTexto("X");
    ASSERT_TRUE(t.Grabar());
    // Only the rows whose number changes are written: E and F move down one.
    sqlite3* db = t.base().conexion().db();
    // SQLite counts the rows changed since the connection was opened, so the difference gives the
    // writes of the renumbering alone: E goes from 5 to 6 and F from 6 to 7.
    const int antes = sqlite3_total_changes(db);
    RenumerarTabla(t);
    EXPECT_EQ(sqlite3_total_changes(db) - antes, 2);
    std::string orden;
    for (t.Primero(); !t.Eof(); t.Siguiente()) orden += t.Campo("ABREV").ComoTexto();
    EXPECT_EQ(orden, "ABCDXEF");
    // After the loop the cursor rests on the last row, F.
    EXPECT_EQ(t.Campo("N").ComoEntero(), 7);
    // A table already in order must cost no writes.
    const int numerada = sqlite3_total_changes(db);
    RenumerarTabla(t);
    EXPECT_EQ(sqlite3_total_changes(db), numerada);
}

}  // namespace
}  // namespace medranto
