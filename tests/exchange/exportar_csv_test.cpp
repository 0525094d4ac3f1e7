/*
 * Fills an exchange database with a few rows, exports it and compares the resulting CSV files byte
 * by byte. The fixture creates the database at the path where the exporter looks for it and keeps
 * its own connection open, through which each test inserts rows or drops tables before exporting.
 * The line format is tested on its own first, and the whole export after that, including repeated
 * runs and failures. Text enters as UTF-8 in the SQL and is expected in Windows-1252 in the files.
 */
#include "exchange/exportar_csv.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/carpeta_programa.h"
#include "comun/carpeta_temporal.h"
#include "exchange/bd_intercambio.h"
#include "platform/db/base_datos.h"

using namespace medranto;
namespace fs = std::filesystem;

namespace {

// Binary mode keeps CR LF pairs and single-byte letters exactly as written. A file that cannot be
// opened gives an empty string.
std::string Bytes(const std::string& ruta) {
    std::ifstream in(ruta, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string Csv(const char* archivo) { return Bytes(EnCarpetaPrograma(std::string("Export/") + archivo)); }

// An own-layout exchange database holding a few rows.
class ExportarCsv : public ::testing::Test {
protected:
    void SetUp() override {
        // The database file is created inside this folder, so the folder comes first.
        fs::create_directories(fs::path(RutaIntercambio(BaseIntercambio::Propia)).parent_path());
        CrearBaseIntercambio(RutaIntercambio(BaseIntercambio::Propia), BaseIntercambio::Propia);
        bd_ = std::make_unique<BaseDatos>(RutaIntercambio(BaseIntercambio::Propia));
        bd_->Conectar();
    }
    void Ejecutar(const std::string& sql) { bd_->Ejecutar(sql); }

    CarpetaTemporal tmp_;
    std::unique_ptr<BaseDatos> bd_;
};

}  // namespace

// Every field is followed by a separator, the last one included, so three values give three
// semicolons and an empty list gives an empty line. Quotes appear only around a field that
// contains a separator, a quote or a line break.
TEST(LineaCsv, CamposTerminadosYEntrecomilladosSoloSiHaceFalta) {
    const struct {
        std::vector<std::string> valores;
        std::string linea;
    } casos[] = {
        {{"MAT", "", "3.5"}, "MAT;;3.5;"},
        {{"a;b", "x"}, "\"a;b\";x;"},                  // a separator inside keeps the field count
        {{"di \"hola\"", "**"}, "\"di \"\"hola\"\"\";**;"},  // quotes doubled; "**" kept in place
        {{"dos\r\nlineas"}, "\"dos\r\nlineas\";"},
        {{}, ""},
    };
    for (const auto& c : casos) EXPECT_EQ(LineaCSV(c.valores), c.linea);
}

// Seven files, each with its header line ending in ";", CR LF line ends,
// Windows-1252 text; an empty table gives the header alone.
TEST_F(ExportarCsv, SieteArchivosDeLaBaseDeIntercambio) {
    Ejecutar("INSERT INTO NOMASG (ABREV, NOMBRE, ABREV8) VALUES ('MAT', 'Matemáticas', '**')");
    // ABREV8 is left out here, so its field is expected empty but still present.
    Ejecutar("INSERT INTO NOMASG (ABREV, NOMBRE) VALUES ('LEN', 'Lengua; literatura')");
    Ejecutar("INSERT INTO AULA (ABREV, NOMBRE) VALUES ('A1', 'Aula uno')");
    Ejecutar("INSERT INTO MARCOS (HORA, INICIO, MINUTOS, MARCO) VALUES ('1½', '08:00', 30, 0)");
    Ejecutar("INSERT INTO SOLUC (ASIG, DIA, HORA, SESIONES) VALUES ('MAT', 2, 3.5, 1)");
    std::string fallo;
    ASSERT_EQ(ExportarCSV(fallo), ResultadoCSV::Escrito);

    const std::string nomasg = Csv("NomAsg.csv");
    EXPECT_EQ(nomasg.substr(0, nomasg.find("\r\n")), "ABREV;NOMBRE;ABREV8;N;N2;ID;POND;ACTIV;DENIVEL;DECURSO;"
                                                     "COLORFUENT;COLORFONDO;ESTILOFOND;");
    EXPECT_NE(nomasg.find("\r\nMAT;Matem\xE1ticas;**;;;;"), std::string::npos);
    EXPECT_NE(nomasg.find("\r\nLEN;\"Lengua; literatura\";;"), std::string::npos);
    EXPECT_EQ(nomasg.substr(nomasg.size() - 3), ";\r\n");
    EXPECT_EQ(nomasg.find('\n', 0), nomasg.find("\r\n") + 1);  // every line end is CR LF

    // The half sign shows the conversion: two bytes in UTF-8, the single byte BD in the file.
    EXPECT_EQ(Csv("Marcos.csv"), "HORA;INICIO;MINUTOS;MARCO;\r\n1\xBD;08:00;30;0;\r\n");
    // Fields follow the table's column order, not that of the INSERT; three columns without a
    // value come before ABREV.
    EXPECT_NE(Csv("Aula.csv").find("\r\n;;;A1;Aula uno;"), std::string::npos);
    // Thirteen fields, with DIA in ninth place: seven empty ones separate it from ASIG. The
    // fraction keeps its decimal point.
    EXPECT_NE(Csv("soluc.csv").find("\r\nMAT;;;;;;;;2;3.5;1;;;\r\n"), std::string::npos);
    const std::string prof = Csv("Prof.csv");
    EXPECT_EQ(std::count(prof.begin(), prof.end(), '\n'), 1);  // header only
    for (const char* a : {"Grup.csv", "Asig.csv"}) EXPECT_TRUE(fs::exists(EnCarpetaPrograma(std::string("Export/") + a)));
}

// A second run replaces every file whole.
TEST_F(ExportarCsv, OtraExportacionReemplazaLosArchivos) {
    // The first name is deliberately long, so a file overwritten without being cut short would
    // still contain its tail.
    Ejecutar("INSERT INTO AULA (ABREV, NOMBRE) VALUES ('A1', 'Aula con un nombre bastante largo')");
    std::string fallo;
    ASSERT_EQ(ExportarCSV(fallo), ResultadoCSV::Escrito);
    Ejecutar("DELETE FROM AULA");
    Ejecutar("INSERT INTO AULA (ABREV) VALUES ('B')");
    ASSERT_EQ(ExportarCSV(fallo), ResultadoCSV::Escrito);
    const std::string aula = Csv("Aula.csv");
    EXPECT_EQ(aula.substr(aula.find("\r\n") + 2, 6), ";;;B;;");
    EXPECT_EQ(aula.find("largo"), std::string::npos);
    EXPECT_EQ(std::count(aula.begin(), aula.end(), '\n'), 2);
}

// Without the exchange database nothing is written; a missing table stops
// the export there, the files before it written, and says which table.
TEST_F(ExportarCsv, SinBaseOTablaQueFalta) {
    // The tables are exported in a fixed order, so dropping one from the middle shows both sides:
    // Asig.csv is written before the stop, and soluc.csv, which comes later, never is.
    Ejecutar("DROP TABLE MARCOS");
    std::string fallo;
    EXPECT_EQ(ExportarCSV(fallo), ResultadoCSV::ErrorTabla);
    EXPECT_EQ(fallo, "Marcos");
    EXPECT_TRUE(fs::exists(EnCarpetaPrograma("Export/Asig.csv")));
    EXPECT_FALSE(fs::exists(EnCarpetaPrograma("Export/Marcos.csv")));
    EXPECT_FALSE(fs::exists(EnCarpetaPrograma("Export/soluc.csv")));

    // The fixture's connection is closed before its database file is deleted.
    bd_.reset();
    fs::remove_all(EnCarpetaPrograma("Export"));
    EXPECT_EQ(ExportarCSV(fallo), ResultadoCSV::SinBase);
    // The export must not create the folder again when it has no database to read.
    EXPECT_FALSE(fs::exists(EnCarpetaPrograma("Export")));
}
