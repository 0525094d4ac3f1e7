/*
 * Creates exchange databases in each of the three layouts and checks that the files on disk hold
 * what the schema descriptions promise. One test reads tables and columns back from newly created
 * files, and another compares two schema descriptions in memory without opening a database. The
 * last follows the template route: seed the program folder, prepare a target from its template,
 * then take the template away and prepare again. Seeding has to come before preparing, since a
 * target is refused when its template is absent.
 */
#include "exchange/bd_intercambio.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/carpeta_programa.h"
#include "comun/carpeta_temporal.h"
#include "platform/db/base_datos.h"
#include "platform/db/tabla.h"

using namespace medranto;
namespace fs = std::filesystem;

namespace {

// Keeps the order of the columns, so comparing two results also compares their order.
std::vector<std::string> Nombres(const std::vector<ColumnaTabla>& columnas) {
    std::vector<std::string> r;
    for (const ColumnaTabla& c : columnas) r.push_back(c.nombre);
    return r;
}

// One expected table of one layout. The base field lets a single list serve all three layouts: the
// test walks the whole list for each file and skips the rows of the others. A table name may
// appear under more than one layout with different columns, as ASIG does.
struct TablaEsperada {
    BaseIntercambio base;
    const char* tabla;
    std::vector<std::string> columnas;  // every one must be there (others may follow)
};

}  // namespace

// The tables and columns that the export writes and the imports read are in
// the files the program creates, under the names other programs look for.
TEST(BasesIntercambio, CadaCapaTieneSusTablasYColumnas) {
    CarpetaTemporal tmp;
    const std::vector<TablaEsperada> casos = {
        {BaseIntercambio::Propia, "NOMASG", {"ABREV", "NOMBRE", "ABREV8"}},
        {BaseIntercambio::Propia, "ASIG", {"ASIG", "GRUP", "PROF", "AULA0", "SESI", "CCONCIERTO", "CUAD"}},
        {BaseIntercambio::Propia, "PROF", {"ABREV", "NOMBRE", "DEPART", "EMAIL"}},
        {BaseIntercambio::Propia, "MARCOS", {"HORA", "INICIO", "MINUTOS", "MARCO"}},
        {BaseIntercambio::Propia, "SOLUC",
         {"ASIG", "PROF", "CODGRUPO", "TURNO", "NIVEL", "CURSO", "GRUPO", "AULA", "DIA", "HORA", "SESIONES", "NALUM",
          "MARCO"}},
        {BaseIntercambio::Gestion, "AsigNomt", {"COD", "NOMBRE", "CODLARGO", "DENIVEL", "DECURSO", "ESTAREA"}},
        {BaseIntercambio::Gestion, "GRUPOST", {"ABREV", "TURNO", "NIVEL", "CURSO", "GRUPO", "MARCO", "MAXALUM"}},
        {BaseIntercambio::Gestion, "proft", {"ABREV", "NOMBRE", "DEPART", "EMAIL"}},
        {BaseIntercambio::Gestion, "aulat", {"ABREV", "NOMBRE", "EDIFICIO", "MAXALUM"}},
        {BaseIntercambio::Gestion, "Soluc", {"AULA", "TAREA", "CCONCIERTO", "DIA", "HORA", "SESIONES", "MARCO"}},
        {BaseIntercambio::Gestion, "DiasHorast",
         {"DIA", "HORA", "DIHO", "TEXTODIA", "TEXTOHOR", "HORADESDE", "HORAHASTA", "MINUTOS", "MARCO"}},
        {BaseIntercambio::Gestion, "ASIGT", {"CASIG", "CPROF", "CGRUP", "CAULA", "HORAS", "SESIONES", "CORIGEN"}},
        {BaseIntercambio::Gestion, "TIPGRUP", {"TNCG", "TNC", "ASIG1", "ASIG20", "CON20", "DIV1", "DIV20"}},
        {BaseIntercambio::Gestion, "CONEX", {"TNCCON", "NCON"}},
        {BaseIntercambio::Gestion, "ASIGCURT", {"NIVEL", "CURSO", "ASIG", "HORAS"}},
        {BaseIntercambio::Antigua, "ASIG", {"ASIG", "AULA0", "NHORAS", "SESICON", "NCONFLEX", "CORIGEN", "CUAD"}},
        {BaseIntercambio::Antigua, "PROF", {"ABREV", "MAXHDIA", "MINHDIA", "PREF"}},
    };
    for (BaseIntercambio base : {BaseIntercambio::Propia, BaseIntercambio::Gestion, BaseIntercambio::Antigua}) {
        // The enumerator's number goes into the name, so each layout gets a file of its own and
        // the tables of one cannot satisfy the checks of another.
        const std::string ruta = tmp.archivo("capa" + std::to_string(static_cast<int>(base)) + ".db");
        CrearBaseIntercambio(ruta, base);
        BaseDatos bd(ruta);
        bd.Conectar();
        for (const TablaEsperada& c : casos) {
            if (c.base != base) continue;
            SCOPED_TRACE(c.tabla);
            // A missing table ends the test here, while a missing column below is only recorded,
            // so one run names every absent column of the table.
            ASSERT_TRUE(bd.ExisteTabla(c.tabla));
            const std::vector<std::string> hay = Nombres(bd.Columnas(c.tabla));
            for (const std::string& col : c.columnas)
                EXPECT_NE(std::find(hay.begin(), hay.end(), col), hay.end()) << col;
        }
    }
}

// The input tables of the own layout carry every column of the timetable's
// tables, so a plain copy loses nothing.
TEST(BasesIntercambio, CapaPropiaCopiaLasColumnasDelHorario) {
    const auto& propio = EsquemaIntercambio(BaseIntercambio::Propia);
    for (const auto& par : std::vector<std::pair<std::string, std::string>>{
             {"NOMASG", "NomAsg"}, {"ASIG", "Asig"}, {"GRUP", "Grup"}, {"PROF", "Prof"}, {"AULA", "Aula"}}) {
        const std::string& exportada = par.first;
        const std::string& origen = par.second;
        // Names are compared exactly, case included: NOMASG and NomAsg do not match each other,
        // which is why each pair spells both.
        const auto t = std::find_if(propio.begin(), propio.end(), [&](const TablaEsquema& e) { return e.nombre == exportada; });
        const auto& trabajo = Esquema(BaseEsquema::Trabajo);
        const auto o = std::find_if(trabajo.begin(), trabajo.end(), [&](const TablaEsquema& e) { return e.nombre == origen; });
        // Both iterators are dereferenced below, so a table that was not found must stop the test
        // first.
        ASSERT_NE(t, propio.end());
        ASSERT_NE(o, trabajo.end());
        // Whole vectors are compared, so an extra, missing or reordered column fails here, unlike
        // in the first test.
        EXPECT_EQ(Nombres(t->columnas), Nombres(o->columnas)) << exportada;
    }
}

// Preparing a target: the templates are seeded in the program folder, a
// stale target is replaced by a fresh copy, and a missing template leaves
// no target at all.
TEST(BasesIntercambio, PrepararParteDeUnaCopiaLimpiaDeLaPlantilla) {
    CarpetaTemporal tmp;
    PrepararCarpetaPrograma();
    SembrarPlantillasIntercambio();
    for (BaseIntercambio base : {BaseIntercambio::Propia, BaseIntercambio::Gestion}) {
        SCOPED_TRACE(RutaIntercambio(base));
        ASSERT_TRUE(fs::exists(RutaPlantillaIntercambio(base)));
        // An output stream does not create folders, so the parent must exist before the stale file
        // can be written.
        fs::create_directories(fs::path(RutaIntercambio(base)).parent_path());
        // This text is not a database, so the table check below could not pass if the preparation
        // kept it. The unnamed stream closes at the end of the statement, which puts the text on
        // disk before the file is replaced.
        std::ofstream(RutaIntercambio(base)) << "restos de otra exportacion";
        ASSERT_TRUE(PrepararBaseIntercambio(base));
        BaseDatos bd(RutaIntercambio(base));
        bd.Conectar();
        EXPECT_TRUE(bd.ExisteTabla("MARCOS"));
        // Closed before the same path is prepared again, so this test holds no connection to a
        // file that is about to disappear.
        bd.Desconectar();
        // The target made above still exists at this point, so the second call has to remove it as
        // well as report failure.
        fs::remove(RutaPlantillaIntercambio(base));
        EXPECT_FALSE(PrepararBaseIntercambio(base));
        EXPECT_FALSE(fs::exists(RutaIntercambio(base)));
    }
    EXPECT_EQ(RutaIntercambio(BaseIntercambio::Gestion), EnCarpetaPrograma("QTEMP/Quildaeximt.db"));
    EXPECT_EQ(RutaIntercambio(BaseIntercambio::Propia), EnCarpetaPrograma("Export/quildaexim.db"));
}
