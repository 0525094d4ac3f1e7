/*
 * Holds the table layout of the program's SQLite databases to lists written out by hand. One test
 * prepares the program folder, once as the user's and once as a private one, and reads table and
 * column names back from five files. Another compares the empty databases made by the build with
 * ones created from the schema at run time, and a third looks up chosen column types in the schema
 * description without opening a database. Some lists hold pointers into strings built at start-up,
 * so the order of the definitions counts.
 */
#include "app/esquema.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <sstream>

#include "app/archivos.h"
#include "app/bases_vacias.h"
#include "app/carpeta_programa.h"
#include "comun/carpeta_temporal.h"

namespace medranto {
namespace {

// Every table of each database with the columns the program reads and
// writes, in the order the screens and files define them.
struct TablaEsperada {
    const char* tabla;
    // Names separated by spaces, in database order; Palabras splits them before the comparison.
    // The pointer owns nothing, so the text behind it must live as long as the list.
    const char* columnas;
};

// Long lists are split into adjacent literals that the compiler joins, so a piece must end in a
// space. Without it "usarMediasHoras" and "ponerEnterasEnMedias" would become one name. The check
// goes from this list to the database and not back, so a new table has to be added here to be
// covered.
const TablaEsperada kTrabajo[] = {
    {"CONFIG", "version nDias nHoras Corte1 Corte2 Corte3 Corte4 Corte5 Corte6 maxPrDia minPrDia usarMediasHoras "
               "ponerEnterasEnMedias usarPrGrAs usarProfIndet usarAulaIndet usarConexFlex UsarMacrosPref "
               "NoNuevosNomasgProfGrupAula usarAulasAlter usarBandas usarNombresAsig usarConcierto"},
    {"SOL", "top sesion"},
    {"CONEX", "ABREV NFIL NCOL FLEX COLORFUENT COLORFONDO ESTILOFOND MATSES"},
    {"Horat1", "N TEXTO HORA DURA"},
    {"Horat2", "N TEXTO HORA DURA"},
    {"DiasHoras1", "N LUNES MARTES MIERCOLES JUEVES VIERNES SABADO DOMINGO"},
    {"DiasHoras2", "N LUNES MARTES MIERCOLES JUEVES VIERNES SABADO DOMINGO"},
    {"comentar", "texto"},
    {"comentaf", "texto"},
    {"comentPGA", "id PGA texto"},
    {"Textocel", "dh profid grupid aulaid texto"},
    {"NomAsg", "ABREV NOMBRE ABREV8 N N2 ID POND ACTIV DENIVEL DECURSO COLORFUENT COLORFONDO ESTILOFOND"},
    {"Prof", "N N2 ID ABREV NOMBRE DEPART EMAIL MAXHDIA MINHDIA BANDAH PREF CUAD"},
    {"Grup", "N N2 ID ABREV TURNO NIVEL CURSO GRUPO TUTOR MAXALUM DESCRIP BANDAH PREF CUAD"},
    {"Aula", "N N2 ID ABREV NOMBRE EDIFICIO MAXALUM BANDAH PREF CUAD"},
    {"Asig", "N MARCA ASIG NOMASIG GRUP PROF AULA0 AULA1 AULA2 AULA3 AULA4 ACTIV EDIFICIO NALUM NHORAS SESI TIPO "
             "NCON SESICON NCONFLEX NIVELCON CCONCIERTO BANDAH N2 ID PREF PROFN GRUPN AULAN CUAD"},
    {"AsigProf", "N ID ASIG NIVEL CURSO PR1 PR2 PR3 PR4 PR5 PR6 PR7 PR8 PR9 PR10 NGR1 NGR2 NGR3 NGR4 NGR5 NGR6 NGR7 "
                 "NGR8 NGR9 NGR10"},
    {"AsigDepart", "N ID DEPART MARCA ASIG NIVEL CURSO NHORAS SESI TIPO NGRUPOS THORAS GRUPOS PROFINDET PR1 PR2 PR3 "
                   "PR4 PR5 PR6 PR7 PR8 PR9 PR10 NGR1 NGR2 NGR3 NGR4 NGR5 NGR6 NGR7 NGR8 NGR9 NGR10 GR1 GR2 GR3 GR4 "
                   "GR5 GR6 GR7 GR8 GR9 GR10"},
    {"Concierto", "N ID CODCONC DESCONC"},
    {"Depart", "DEP"},
    {"ConfGen", "N DESCRIP TIPOGEN HUECOS PROHIB PREFER ALTER PONDER POTENCIA MOSTRARCAMB TIEMPOSESION TIEMPOPARADA "
                "MAXCOMBI NUMCICLOS ASIGPONDALTA SESIMEDHORA CAMBIOEDIFCORTES MINSESPROF GNPROHIB GNPREFER GNPONDER "
                "GNCONTIG GNALTER"},
};

// Seven day letters by twenty hours give 140 names, from " L1" to " D20". The space in front of
// each lets the result be appended directly to a list of fixed columns.
std::string Dias() {
    std::string r;
    for (const char* d : {"L", "M", "X", "J", "V", "S", "D"})
        for (int h = 1; h <= 20; ++h) r += std::string(" ") + d + std::to_string(h);
    return r;
}

// Eight tables of kTemporal share this layout, so a column changed here changes for them all. It
// must stay above kTemporal: objects in one source file are initialised in order of definition,
// and the array takes c_str() of this string while it is being built.
const std::string kInforme = "NUM POSICION ASIG ASIGL PROF PROFR GRUP GRUPR AULA AULAR SESION TIPO CON CONFLEX NIVELCON DIAHORA";
// Three fixed columns and the 140 of Dias make 143.
const std::string kProfDisp = "NUM PROF NOMPROF" + Dias();
const std::string kAulasDisp = "NUM AULA NOMAULA" + Dias();

// The c_str() pointers stay valid because the strings are constants that last as long as the
// program and are never reassigned.
const TablaEsperada kTemporal[] = {
    {"Errores", "TABLA LINEA ITEM TEXTO"},
    {"Inciden", "NASIG TEXTO"},
    {"NivCur", "N NIVEL CURSO"},
    {"SinColoc", kInforme.c_str()},
    {"Coloc", kInforme.c_str()},
    {"Fijas", kInforme.c_str()},
    {"Marcadas", kInforme.c_str()},
    {"Reasig", kInforme.c_str()},
    {"NoPrefer", kInforme.c_str()},
    {"NoProhib", kInforme.c_str()},
    {"NoAlter", kInforme.c_str()},
    {"InfoProf", "NUM PROF NOMPROF PUESTAS SINPONER HUECOS PERMANEN HDISPEXT MAXMIN"},
    {"ProfDisp", kProfDisp.c_str()},
    {"AulasDisp", kAulasDisp.c_str()},
    {"StOcup", "ABREV NOMBRE OCUP"},
    {"TextoCelda", "TEXTO"},
    {"ProfTemp", "N ABREV NOMBRE DEPART MAXHDIA MINHDIA PREF CUAD"},
    {"GrupTemp", "N ABREV TURNO NIVEL CURSO GRUPO TUTOR MAXALUM DESCRIP PREF CUAD"},
    {"AulaTemp", "N ABREV NOMBRE EDIFICIO MAXALUM PREF CUAD"},
    {"AsigTemp", "N ASIG GRUP PROF AULA0 NALUM NHORAS SESI TIPO NCON SESICON NCONFLEX NIVELCON EDIFICIO PREF"},
    {"horarioasig", "N Hora Dia1 Dia2 Dia3 Dia4 Dia5 Dia6 Dia7"},
};

const TablaEsperada kPlantilla[] = {
    {"NomAsgPl", "N ABREV ABREV8 NOMBRE POND COLORFONDO ESTILOFOND COLORFUENT"},
    {"NivCurPl", "NIVCUR NIVEL CURSO"},
    {"AsigCurPl", "N NIVCUR ABREV BLOQUE NHORAS SESIONES"},
};

// Gives " HORA1" to " HORA20", again with the space in front for appending; kDepartDep therefore
// lists 4 + 20 = 24 columns.
std::string HORAS() {
    std::string r;
    for (int h = 1; h <= 20; ++h) r += " HORA" + std::to_string(h);
    return r;
}
const std::string kDepartDep = "DEPART NDIAS NHORAS USARMH" + HORAS();

// Two files are checked against this list, one in Departamentos and one in dbrefer, so their
// layouts have to change together.
const TablaEsperada kDepartamentos[] = {
    {"Depart", kDepartDep.c_str()},
    {"AsigDepart", "ASIG NIVEL CURSO ASIGTEXT NGRUPOS NHORAS NGRUPOSUSADOS THORAS"},
    {"Profe", "NOMBRE ABREV THORAS DEPART CUAD"},
    {"AsigDeProf", "PROF ASIG NIVEL CURSO ASIGTEXT NGRUPOSPROF NGRUPOSSIN THORASPROF"},
};

// Extraction with >> skips any run of blanks, so doubled or leading spaces never produce an empty
// name.
std::vector<std::string> Palabras(const char* s) {
    std::istringstream in(s);
    std::vector<std::string> r;
    for (std::string w; in >> w;) r.push_back(w);
    return r;
}

// Taking the array by reference keeps its length in the type, so lists of different sizes work
// without passing a count.
template <std::size_t N>
void ComprobarBase(const std::string& ruta, const TablaEsperada (&esperadas)[N]) {
    BaseDatos bd(ruta);
    bd.Conectar();
    for (const TablaEsperada& e : esperadas) {
        // A fatal assertion returns from this function alone: the remaining tables of this
        // database are skipped, while the calling test goes on to the next file.
        ASSERT_TRUE(bd.ExisteTabla(e.tabla)) << ruta << ": " << e.tabla;
        std::vector<std::string> cols;
        for (const ColumnaTabla& c : bd.Columnas(e.tabla)) cols.push_back(c.nombre);
        // Comparing whole vectors makes order and number count too: a column that is swapped,
        // missing or extra fails as much as a renamed one.
        EXPECT_EQ(cols, Palabras(e.columnas)) << e.tabla;
    }
}

// In the user's folder (synced) and in a tool's private folder alike.
TEST(Esquema, LasBasesDeLaCarpetaDelProgramaTienenTodasLasTablasYColumnas) {
    // The user's program folder lies under this one, as the last check of the test shows, so the
    // real one stays untouched.
    CarpetaTemporal carpeta;
    for (const bool privada : {false, true}) {
        SCOPED_TRACE(privada ? "privada" : "del usuario");
        // Engaged on the second pass only. Being local to the loop body, it is destroyed after
        // that pass's checks, so the comparison after the loop sees the user's folder again.
        std::optional<CarpetaProgramaPrivada> propia;
        if (privada) propia.emplace();
        PrepararCarpetaPrograma();
        ComprobarBase(EnCarpetaPrograma("dbrefer/quilda.db"), kTrabajo);
        ComprobarBase(EnCarpetaPrograma("dbrefer/quildatemp.db"), kTemporal);
        ComprobarBase(EnCarpetaPrograma("plantillas/quildapl.db"), kPlantilla);
        ComprobarBase(EnCarpetaPrograma("Departamentos/quildadep.db"), kDepartamentos);
        ComprobarBase(EnCarpetaPrograma("dbrefer/quildadep.db"), kDepartamentos);
        // The extension runs from the last dot, so a leftover such as "quilda.db-journal" gives
        // ".db-journal" and fails.
        for (const char* sub : {"dbrefer", "plantillas", "Departamentos"})
            for (const auto& e : std::filesystem::directory_iterator(EnCarpetaPrograma(sub)))
                EXPECT_EQ(e.path().extension(), ".db") << e.path();  // no temporary file is left
    }
    EXPECT_EQ(CarpetaProgramaUsuario(), (carpeta.ruta() / "datos" / "medranto").string());
}

// Every table statement of the file, in name order.
std::vector<std::string> Sentencias(const std::string& ruta) {
    BaseDatos bd(ruta);
    bd.Conectar();
    // Sorting by name makes the result independent of the order of creation. In SQL, || with a
    // NULL gives NULL, so an entry without SQL text, such as an automatic index, loses its type
    // and name here as well.
    Sentencia st(bd.conexion().db(), "SELECT type || ' ' || name || ': ' || sql FROM sqlite_master ORDER BY name");
    std::vector<std::string> r;
    while (st.Paso()) r.push_back(st.Texto(0));
    return r;
}

// The bytes the build made are the database the schema makes now, of the
// part asked for, whole.
TEST(Esquema, LasBasesVaciasDeLaCompilacionSonLasDelEsquema) {
    CarpetaTemporal carpeta;
    for (const BaseEsquema base :
         {BaseEsquema::Trabajo, BaseEsquema::Temporal, BaseEsquema::Plantilla, BaseEsquema::Departamentos}) {
        SCOPED_TRACE(static_cast<int>(base));
        // The same two names serve all four passes, so from the second on both files already
        // exist. Tables surviving from the previous database in just one of them would show up as
        // a difference.
        const std::string hecha = carpeta.archivo("hecha.db"), escrita = carpeta.archivo("escrita.db");
        CrearBaseDesdeEsquema(hecha, base);
        ASSERT_TRUE(EscribirArchivoSeguro(escrita, BaseVacia(base)));
        EXPECT_EQ(Sentencias(escrita), Sentencias(hecha));
        BaseDatos bd(escrita);
        bd.Conectar();
        EXPECT_EQ(bd.Consultar("PRAGMA integrity_check").ComoTextoUtf8(), "ok");
    }
}

TEST(Esquema, LosTiposDeclaradosSiguenLosCamposDelModelo) {
    struct Caso {
        BaseEsquema base;
        const char* tabla;
        const char* columna;
        const char* tipo;
    };
    const Caso casos[] = {
        {BaseEsquema::Trabajo, "Asig", "CUAD", "TEXT(400)"},   {BaseEsquema::Trabajo, "Asig", "SESI", "TEXT(28)"},
        {BaseEsquema::Trabajo, "Prof", "MAXHDIA", "INTEGER"},  {BaseEsquema::Trabajo, "NomAsg", "ESTILOFOND", "FLOAT"},
        {BaseEsquema::Trabajo, "SOL", "sesion", "BLOB"},        {BaseEsquema::Trabajo, "CONEX", "MATSES", "BLOB"},
        {BaseEsquema::Trabajo, "Textocel", "texto", "BLOB"},    {BaseEsquema::Temporal, "InfoProf", "HUECOS", "FLOAT"},
        {BaseEsquema::Plantilla, "AsigCurPl", "SESIONES", "TEXT(28)"},
    };
    for (const Caso& c : casos) {
        // Without this flag a table or column that had disappeared from the schema would never
        // reach the type comparison, and its case would pass unnoticed.
        bool hallada = false;
        for (const TablaEsquema& t : Esquema(c.base))
            for (const ColumnaTabla& col : t.columnas)
                if (t.nombre == c.tabla && col.nombre == c.columna) {
                    hallada = true;
                    EXPECT_EQ(col.tipo, c.tipo) << c.tabla << "." << c.columna;
                }
        EXPECT_TRUE(hallada) << c.tabla << "." << c.columna;
    }
}

}  // namespace
}  // namespace medranto
