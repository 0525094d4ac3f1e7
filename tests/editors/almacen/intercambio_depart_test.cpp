/*
 * Tests the round trip of one department's data through an SQLite file. ExportarDepart writes the
 * department's active subject lines and teachers from the model to a database in the program
 * folder, CopiarDepartamentosA puts a copy in a folder standing for a pendrive, the test edits
 * that copy with SQL, and ImportarDepart reads group counts and teachers' maps back into the same
 * model. The fixture supplies the model, the two folders and a department D with three teachers.
 * Refusals show in the returned result, while rows or characters left out are listed in the text
 * `cambios`.
 */
#include "editors/almacen/intercambio_depart.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/carpeta_programa.h"
#include "comun/carpeta_temporal.h"
#include "comun/modelo_prueba.h"
#include "model/horas_banda.h"
#include "platform/db/sqlite.h"

namespace medranto {
namespace {

namespace fs = std::filesystem;

// Passed to both the export and the import, so the two sides number the lines alike: id 0 is row
// 1.
int Fila(int id) { return id + 1; }

class PruebaIntercambioDepart : public PruebaModelo {
protected:
    CarpetaTemporal carpeta;
    std::string destino;

    // The base SetUp comes first because the lines after it write into the model. Only MAT gets a
    // full name, so LEN shows what is exported for a subject without one. The teachers go in as
    // P3, P1, P2 so that sorted output can be told from model order; P1 therefore has id 1 and
    // sits in Profes[1]. OTRO, of department E, must stay out of D's file.
    void SetUp() override {
        PruebaModelo::SetUp();
        PrepararCarpetaPrograma();
        destino = carpeta.archivo("pendrive");
        fs::create_directories(destino);
        m().NomAsigs[0].id = 0;
        m().NomAsigs[0].ABREV.asignar("MAT");
        m().NomAsigs[0].NOMBRE.asignar("Matem\xE1ticas");
        m().NumNomAsig = 1;
        HorasBanda[0][0].TEXTO.asignar("Primera");
        // Index 2 comes out as the second period, HORA2, so consecutive periods are two entries
        // apart here.
        HorasBanda[0][2].TEXTO.asignar("Segunda");
        for (const char* p : {"P3", "P1", "P2"}) Profesor(p, "D");
        Profesor("OTRO", "E");
    }
    // The slot is taken before the count grows, so id and array index are equal.
    void Profesor(const char* abrev, const char* depart) {
        TRecurso& r = m().Profes[static_cast<std::size_t>(m().NumProfes)];
        r.id = m().NumProfes++;
        r.ABREV.asignar(abrev);
        r.DEPART.asignar(depart);
        r.NOMBRE.asignar(abrev);
        r.CUAD.fill('.');
    }
    // Returns the model's own entry, not a copy: a test can add teachers and counts before
    // exporting and read through the same reference what the import wrote. Level and course are
    // fixed, so two lines with the same subject differ only in their position.
    TAsigDepart& Linea(const char* depart, const char* asig, uint8_t marca, int ngrupos, const char* horas) {
        TAsigDepart& d = m().AsigDeparts[static_cast<std::size_t>(m().NumAsigDepart)];
        d.id = m().NumAsigDepart++;
        d.MARCA = marca;
        d.DEPART.asignar(depart);
        d.ASIG.asignar(asig);
        d.NIVEL.asignar("ESO");
        d.CURSO.asignar("1");
        d.NHORAS.asignar(horas);
        d.NGRUPOS = ngrupos;
        return d;
    }
    static std::string Archivo() { return EnCarpetaPrograma(ArchivoDepartamentos); }
    // The table name is joined into the text because an SQL parameter cannot stand for a table.
    static int64_t Filas(Conexion& c, const char* tabla) {
        return c.Consultar(std::string("SELECT COUNT(*) FROM ") + tabla).ComoEntero();
    }
    // Leaves two files, the program's own and the copy, and returns the path of the copy for
    // editing. It uses EXPECT because ASSERT cannot be used in a function that returns a value.
    std::string ExportarYCopiar() {
        ExportarDepart("D", Fila);
        EXPECT_EQ(CopiarDepartamentosA(destino), ResultadoIntercambio::Hecho);
        return destino + "/quildadep.db";
    }
    // For tests that look only at the result and the model; the error text and the list of changes
    // are dropped.
    ResultadoIntercambio Importar(const std::string& desde, const char* depart = "D") {
        std::string error, cambios;
        return ImportarDepart(desde, depart, Fila, error, cambios);
    }
};

TEST_F(PruebaIntercambioDepart, ExportaLasLineasActivasLosProfesoresYUnaFilaPorProfesorYLinea) {
    Linea("D", "MAT", 1, 3, "2\xBD");
    Linea("D", "LEN", 0, 1, "3");  // inactive
    Linea("E", "MAT", 1, 1, "3");  // another department
    Linea("D", "LEN", 1, 2, "3");
    ExportarDepart("D", Fila);

    Conexion c(Archivo(), true);
    EXPECT_EQ(Filas(c, "Depart"), 1);
    EXPECT_EQ(Filas(c, "AsigDepart"), 2);
    EXPECT_EQ(Filas(c, "Profe"), 3);
    // Three teachers by two active lines.
    EXPECT_EQ(Filas(c, "AsigDeProf"), 6);
    EXPECT_EQ(c.Consultar("SELECT HORA2 FROM Depart").ComoTextoUtf8(), "Segunda");
    // Packs both columns into one number, days times 100 plus hours, so one query checks the two.
    EXPECT_EQ(c.Consultar("SELECT NDIAS * 100 + NHORAS FROM Depart").ComoEntero(), m().nDias * 100 + m().nHoras);
    // The Latin-1 byte E1 of the model must come out as the UTF-8 pair C3 A1.
    EXPECT_EQ(c.Consultar("SELECT ASIGTEXT FROM AsigDepart WHERE ASIG = 'MAT'").ComoTextoUtf8(),
              "Matem\xC3\xA1ticas (ESO - 1 )");
    EXPECT_EQ(c.Consultar("SELECT ASIGTEXT FROM AsigDepart WHERE ASIG = 'LEN'").ComoTextoUtf8(), "LEN (ESO - 1 )");
    // The hours text is 2 followed by the Latin-1 sign for one half, read as 2.5; with 3 groups
    // the total below is 2.5 x 3 = 7.5.
    EXPECT_DOUBLE_EQ(c.Consultar("SELECT NHORAS FROM AsigDepart WHERE ASIG = 'MAT'").ComoReal(), 2.5);
    EXPECT_DOUBLE_EQ(c.Consultar("SELECT THORAS FROM AsigDepart WHERE ASIG = 'MAT'").ComoReal(), 7.5);
    // Teachers come sorted by abbreviation, and within each one the lines keep their model order,
    // MAT before LEN.
    EXPECT_EQ(c.Consultar("SELECT group_concat(PROF || ASIG, ',') FROM AsigDeProf").ComoTextoUtf8(),
              "P1MAT,P1LEN,P2MAT,P2LEN,P3MAT,P3LEN");
    EXPECT_EQ(c.Consultar("SELECT length(CUAD) FROM Profe WHERE ABREV = 'P1'").ComoEntero(), 400);
}

TEST_F(PruebaIntercambioDepart, SinLineasActivasEscribeElDepartamentoYSusProfesores) {
    Linea("D", "MAT", 0, 3, "2");
    ExportarDepart("D", Fila);
    Conexion c(Archivo(), true);
    // One decimal digit per table: 1 department, 0 lines, 3 teachers, 0 teacher-line rows give
    // 1030.
    EXPECT_EQ(Filas(c, "Depart") * 1000 + Filas(c, "AsigDepart") * 100 + Filas(c, "Profe") * 10 + Filas(c, "AsigDeProf"),
              1030);
}

TEST_F(PruebaIntercambioDepart, LaCopiaDevueltaTraeCuentasDeGruposYMapas) {
    TAsigDepart& mat = Linea("D", "MAT", 1, 3, "2");
    mat.PR[0].asignar("P3");
    mat.NGR[0] = 1;
    mat.PR[1].asignar("P2");
    mat.NGR[1] = 1;
    const std::string copia = ExportarYCopiar();
    {
        // The block closes the connection before the file is renamed and imported.
        Conexion c(copia);
        c.Ejecutar("UPDATE AsigDeProf SET NGRUPOSPROF = 2 WHERE PROF = 'P2'");  // already second: overwritten
        c.Ejecutar("UPDATE AsigDeProf SET NGRUPOSPROF = 1 WHERE PROF = 'P1'");  // new: first free slot
        // SQL substr counts from 1, so this replaces the first four characters and keeps the
        // length of the map.
        c.Ejecutar("UPDATE Profe SET CUAD = 'xxpp' || substr(CUAD, 5) WHERE ABREV = 'P1'");
    }
    // Only the case of the name changes, so the import has to find the file without regard to
    // case.
    fs::rename(copia, destino + "/QuildaDep.DB");  // edited elsewhere, named otherwise

    ASSERT_EQ(Importar(destino), ResultadoIntercambio::Hecho);
    EXPECT_STREQ(mat.PR[0].str(), "P3");
    EXPECT_EQ(mat.NGR[0], 1);  // P3 got 0: left alone
    EXPECT_STREQ(mat.PR[1].str(), "P2");
    EXPECT_EQ(mat.NGR[1], 2);
    EXPECT_STREQ(mat.PR[2].str(), "P1");
    EXPECT_EQ(mat.NGR[2], 1);
    // The slot also gets the teacher's id, 1 for P1, not just the abbreviation.
    EXPECT_EQ(mat.profs[2], 1);
    const TCuadrante& cuad = m().Profes[1].CUAD;
    const std::size_t n = static_cast<std::size_t>(m().mediasSemana());
    EXPECT_EQ(std::string(cuad.data(), 6), "xxpp..");
    EXPECT_EQ(cuad[n], 0);  // the model takes the days and periods in use
}

// A returned map may hold anything: what is no code of a teacher's map
// becomes free ('.'), and the teachers so changed are listed.
TEST_F(PruebaIntercambioDepart, LosCaracteresQueNoSonCodigosDeMapaSeLimpianYSeDicen) {
    Linea("D", "MAT", 1, 3, "2");
    const std::string copia = ExportarYCopiar();
    {
        Conexion c(copia);
        // Nine bytes but eight characters, as C3 A9 is one letter in UTF-8. X, 5, the control
        // character and that letter are no map codes, which gives x..p.z.o and a count of 4.
        c.Ejecutar("UPDATE Profe SET CUAD = ? || substr(CUAD, 9) WHERE ABREV = 'P1'",
                   {Valor::Texto(std::string("xX5p\x01z\xC3\xA9o", 9))});
        c.Ejecutar("UPDATE Profe SET CUAD = 'pxzado' || substr(CUAD, 7) WHERE ABREV = 'P2'");
    }
    std::string error, cambios;
    ASSERT_EQ(ImportarDepart(destino, "D", Fila, error, cambios), ResultadoIntercambio::Hecho);
    EXPECT_EQ(std::string(m().Profes[1].CUAD.data(), 8), "x..p.z.o");
    EXPECT_EQ(std::string(m().Profes[2].CUAD.data(), 6), "pxzado");
    // The literal is split because the d after F3 would be read as another hex digit. P2 is
    // missing from the list since all its characters were valid.
    EXPECT_EQ(cambios, "P1: 4 caracteres que no son c\xF3" "digos de mapa, puestos como '.'\n");
}

// The copy into the chosen folder replaces a file there through a
// temporary file and a rename: another name of the old file (a hard link)
// keeps what it held, and nothing is left beside it.
TEST_F(PruebaIntercambioDepart, LaCopiaReemplazaElArchivoSinEscribirEnEl) {
    Linea("D", "MAT", 1, 3, "2");
    const std::string otro = carpeta.archivo("del_usuario.db");
    std::ofstream(otro) << "otro archivo del usuario";
    // Both names now share one file, so writing into it in place would also change what `otro`
    // reads.
    fs::create_hard_link(otro, destino + "/quildadep.db");
    const std::string copia = ExportarYCopiar();
    std::ifstream f(otro);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(f), {}), "otro archivo del usuario");
    EXPECT_EQ(fs::file_size(copia), fs::file_size(Archivo()));
    EXPECT_EQ(std::distance(fs::directory_iterator(destino), fs::directory_iterator()), 1);
}

TEST_F(PruebaIntercambioDepart, UnaLineaConDiezProfesoresCedeElProfesorALaSiguiente) {
    TAsigDepart& llena = Linea("D", "MAT", 1, 10, "2");
    for (std::size_t k = 0; k < 10; ++k) llena.PR[k].asignar(("X" + std::to_string(k)).c_str());
    TAsigDepart& otra = Linea("D", "MAT", 1, 2, "2");
    const std::string copia = ExportarYCopiar();
    // The lowest rowid is P1's row for the first line, the full one. The count must then land in
    // the second line, which has the same subject, level and course.
    Conexion(copia).Ejecutar("UPDATE AsigDeProf SET NGRUPOSPROF = 2 WHERE PROF = 'P1' AND rowid = "
                             "(SELECT MIN(rowid) FROM AsigDeProf WHERE PROF = 'P1')");
    ASSERT_EQ(Importar(destino), ResultadoIntercambio::Hecho);
    EXPECT_STREQ(llena.PR[9].str(), "X9");
    EXPECT_STREQ(otra.PR[0].str(), "P1");
    EXPECT_EQ(otra.NGR[0], 2);
}

// A count for a teacher whose lines of that subject, level and course hold
// ten other teachers each has no place: it is named, not dropped unsaid.
TEST_F(PruebaIntercambioDepart, UnaCuentaSinSitioEnLasLineasLlenasSeDice) {
    TAsigDepart& llena = Linea("D", "MAT", 1, 10, "2");
    for (std::size_t k = 0; k < 10; ++k) llena.PR[k].asignar(("X" + std::to_string(k)).c_str());
    // A copy of the ten names, to prove that the refused count displaced nobody.
    const auto antes = llena.PR;
    const std::string copia = ExportarYCopiar();
    Conexion(copia).Ejecutar("UPDATE AsigDeProf SET NGRUPOSPROF = 2 WHERE PROF = 'P1'");
    std::string error, cambios;
    ASSERT_EQ(ImportarDepart(destino, "D", Fila, error, cambios), ResultadoIntercambio::Hecho);
    EXPECT_EQ(cambios, "P1 MAT ESO 1: 2 grupos no le\xED" "dos: las l\xEDneas ya tienen diez profesores\n");
    EXPECT_EQ(llena.PR, antes);
}

// A returned count is a whole number of groups the data frame's column can
// hold, for a teacher whose abbreviation fits: any other row is left out
// and named, the line keeping what it held.
TEST_F(PruebaIntercambioDepart, LasCuentasQueElModeloNoCabeSeDejanYSeDicen) {
    // The limits are tried on both sides: 999 is taken and 1000 is not, 3.0 passes as a whole
    // number and 2.5 does not. The long hexadecimal value ends in the byte 01, so narrowing it to
    // one byte before checking would pass it as 1. The last abbreviation has 11 characters, one
    // over the limit.
    const struct {
        Valor cuenta;
        const char* prof;
        const char* linea;  // the line of `cambios`, empty when taken
    } casos[] = {
        {Valor::Entero(999), "P1", ""},
        {Valor::Real(3.0), "P1", ""},
        {Valor::Entero(0x0202020202020201), "P1", "P1 MAT ESO 1: 144680345676153345"},
        {Valor::Entero(1000), "P1", "P1 MAT ESO 1: 1000"},
        {Valor::Entero(-2), "P1", "P1 MAT ESO 1: -2"},
        {Valor::Real(2.5), "P1", "P1 MAT ESO 1: 2.5"},
        {Valor::Real(1e300), "P1", "P1 MAT ESO 1: 1e+300"},
        {Valor::Texto("dos"), "P1", "P1 MAT ESO 1: dos"},
        {Valor::Entero(2), "P1234567890", "P1234567890 MAT ESO 1: 2"},
    };
    TAsigDepart& mat = Linea("D", "MAT", 1, 3, "2");
    const std::string copia = ExportarYCopiar();
    for (const auto& c : casos) {
        // Cleared for each case, since a refused row leaves the line as it was and an earlier
        // count would still show.
        mat.PR = {};
        mat.NGR = {};
        // The rowid condition finds the row even when its teacher has been renamed and no longer
        // matches P1.
        Conexion(copia).Ejecutar("UPDATE AsigDeProf SET NGRUPOSPROF = ?, PROF = ? WHERE PROF = 'P1' OR rowid = 1",
                                 {c.cuenta, Valor::Texto(c.prof)});
        std::string error, cambios;
        (void)ImportarDepart(destino, "D", Fila, error, cambios);
        const bool tomada = *c.linea == 0;
        EXPECT_EQ(cambios, tomada ? "" : std::string(c.linea) + " grupos no le\xED" "dos: se esperan de 0 a 999 grupos y "
                                                               "un profesor de hasta 10 letras\n");
        EXPECT_EQ(mat.NGR[0], tomada ? c.cuenta.ComoEntero() : 0) << c.linea;
        EXPECT_STREQ(mat.PR[0].str(), tomada ? "P1" : "") << c.linea;
    }
}

TEST_F(PruebaIntercambioDepart, CarpetasYArchivosQueNoSirven) {
    Linea("D", "MAT", 1, 3, "2");
    ExportarYCopiar();
    const std::string vacia = carpeta.archivo("vacia");
    fs::create_directories(vacia);
    const std::string mala = carpeta.archivo("mala");
    fs::create_directories(mala);
    // The name matches apart from case, so the file is found and then refused for its content,
    // unlike the empty folder.
    std::ofstream(mala + "/QUILDADEP.db") << "no es una base de datos";
    const std::string sinTablas = carpeta.archivo("sintablas");
    fs::create_directories(sinTablas);
    // A valid database that lacks the expected tables is refused in the same way as a file that is
    // no database.
    Conexion(sinTablas + "/quildadep.db").Ejecutar("CREATE TABLE Otra (X INTEGER)");
    const std::string propia = EnCarpetaPrograma(CarpetaDepartamentos);
    // The own folder with its last component in capitals, which must still be recognised as the
    // own folder.
    const std::string mayusculas = propia.substr(0, propia.rfind('/') + 1) + "DEPARTAMENTOS";
    const struct {
        std::string carpeta;
        const char* depart;
        ResultadoIntercambio esperado;
    } casos[] = {
        {vacia, "D", ResultadoIntercambio::SinArchivo},
        {carpeta.archivo("no-existe"), "D", ResultadoIntercambio::SinArchivo},
        {mala, "D", ResultadoIntercambio::ArchivoInvalido},
        {sinTablas, "D", ResultadoIntercambio::ArchivoInvalido},
        {propia, "D", ResultadoIntercambio::CarpetaPropia},
        {propia + "/", "D", ResultadoIntercambio::CarpetaPropia},
        {mayusculas, "D", ResultadoIntercambio::CarpetaPropia},
        {destino, "E", ResultadoIntercambio::SinDatosDepart},  // another department's copy
        {destino, "D", ResultadoIntercambio::Hecho},           // its teachers' maps came back
    };
    for (const auto& c : casos) {
        std::string error, cambios;
        EXPECT_EQ(ImportarDepart(c.carpeta, c.depart, Fila, error, cambios), c.esperado) << c.carpeta;
        // The error text is filled for an invalid file and stays empty for the other results.
        EXPECT_EQ(error.empty(), c.esperado != ResultadoIntercambio::ArchivoInvalido) << c.carpeta;
    }
    EXPECT_TRUE(fs::exists(Archivo()));  // the own folder's file survives a refused import

    EXPECT_EQ(CopiarDepartamentosA(propia), ResultadoIntercambio::CarpetaPropia);
    // The trailing dot names the same folder, so comparing the paths as plain text would miss it.
    EXPECT_EQ(CopiarDepartamentosA(propia + "/."), ResultadoIntercambio::CarpetaPropia);
    EXPECT_EQ(CopiarDepartamentosA(mayusculas), ResultadoIntercambio::CarpetaPropia);
    EXPECT_TRUE(fs::exists(Archivo()));
}

}  // namespace
}  // namespace medranto
