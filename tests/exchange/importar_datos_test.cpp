/*
 * Runs the three imports, ImportarDatosGestion, ImportarDatosGrupos and ImportarDatosGestionM10,
 * against real SQLite files in a temporary folder. A test typically builds the tables of an
 * exchange file in memory, alters them through Buscar, writes them with CrearIntercambio, imports,
 * and compares the working database as one flat string from Filas. Days, periods and bell times
 * land in M(), NombresDias and HorasBanda instead, which outlive a single import, so loops that
 * check them reset them first. An import returns 1 when it has loaded the file, 0 when there is no
 * file, and throws ErrorIntercambio when it refuses one.
 */
#include "exchange/importar_datos.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>

#include "app/esquema.h"
#include "app/estado_programa.h"
#include "comun/carpeta_temporal.h"
#include "comun/intercambio_prueba.h"
#include "comun/modelo_prueba.h"
#include "exchange/bd_intercambio.h"
#include "exchange/importar_grupos.h"
#include "exchange/lectura_intercambio.h"
#include "model/horas_banda.h"
#include "platform/db/base_datos.h"

namespace medranto {
namespace {

// A working database of the schema, holding one subject name that an import
// must replace (or keep, when it refuses the file).
class PruebaImportar : public PruebaModelo {
protected:
    // Must stay the first member: both paths below are initialised from it, and since members are
    // destroyed in reverse order, trabajo is gone before the folder.
    CarpetaTemporal carpeta;
    std::string rutaTrabajo = carpeta.archivo("quilda.db");
    std::string rutaIntercambio = carpeta.archivo("intercambio.db");
    std::unique_ptr<BaseDatos> trabajo;

    // The schema has to be in the file before trabajo connects and inserts. The VIEJA row is the
    // marker: a query that still returns it shows that the subject names were not replaced.
    void SetUp() override {
        PruebaModelo::SetUp();
        BandasPorDefecto();
        CrearBaseDesdeEsquema(rutaTrabajo, BaseEsquema::Trabajo);
        trabajo = std::make_unique<BaseDatos>(rutaTrabajo);
        trabajo->Conectar();
        trabajo->Ejecutar("INSERT INTO NomAsg (N, ID, ABREV) VALUES (1, 0, 'VIEJA')");
    }

    // The values of a query, as texts joined by "|" (null as "~").
    std::string Filas(const std::string& sql) {
        // Rows are not told apart: cells of successive rows run on with the same bar, so two rows
        // of two cells read "a|b|c|d". An empty cell shows as two bars together, as in "400||20".
        std::string r;
        Sentencia s(trabajo->conexion().db(), sql);
        while (s.Paso())
            for (int i = 0; i < s.Columnas(); ++i) {
                const Valor v = s.Columna(i);
                // Null gets its own mark because some columns hold empty text and others null, and
                // the expected strings tell the two apart.
                r += (r.empty() ? "" : "|") + (v.nulo() ? std::string("~") : v.ComoTextoUtf8());
            }
        return r;
    }

    // Writes the file afresh at the same path and imports it at once, so a test may call this
    // repeatedly. An ErrorIntercambio passes through to the caller.
    int Gestion(const std::vector<TablaPrueba>& tablas, bool& dosMarcos) {
        CrearIntercambio(rutaIntercambio, tablas);
        return ImportarDatosGestion(*trabajo, rutaIntercambio, dosMarcos);
    }
    // For tests that have no interest in whether the file brought a second bell schedule.
    int Gestion(const std::vector<TablaPrueba>& tablas) {
        bool dosMarcos = false;
        return Gestion(tablas, dosMarcos);
    }
};

TEST_F(PruebaImportar, GestionEscribeRecursosLineasYConciertos) {
    ASSERT_EQ(Gestion(GestionPrueba()), 1);
    // ID counts from 0 in row order. N is ID + 1 for subject names, while groups, teachers and
    // rooms below go in tens: the second group has ID 1 and N 20.
    EXPECT_EQ(Filas("SELECT N, ID, ABREV, ABREV8, NOMBRE, POND, ESTILOFOND, COLORFUENT, ACTIV FROM NomAsg ORDER BY rowid"),
              "1|0|MAT|MATEM|Matemáticas|1|5|0|0|2|1|LEN|LENGUA|Lengua|1|5|0|0");
    // The background colour is not compared as a literal but as ColorConex of the row's position,
    // 0 for MAT and 1 for LEN.
    EXPECT_EQ(Filas("SELECT COLORFONDO FROM NomAsg ORDER BY rowid"),
              std::to_string(ColorConex(0)) + "|" + std::to_string(ColorConex(1)));
    // CUAD is checked in two steps: its length is 400, and nothing is left once the dots are
    // removed, so it is 400 dots.
    EXPECT_EQ(Filas("SELECT N, ID, ABREV, TURNO, NIVEL, CURSO, GRUPO, BANDAH, length(CUAD), replace(CUAD, '.', '') "
                    "FROM Grup ORDER BY rowid"),
              "10|0|1A|M|ESO|1|A|0|400||20|1|1B|M|ESO|1|B|0|400|");
    EXPECT_EQ(Filas("SELECT N, ID, ABREV, NOMBRE, DEPART, EMAIL, MAXHDIA, MINHDIA, length(CUAD) FROM Prof"),
              "10|0|ANA|Ana Pérez|Ciencias|ana@x.es|5|2|400");
    EXPECT_EQ(Filas("SELECT N, ID, ABREV, NOMBRE, EDIFICIO FROM Aula"), "10|0|A1|Aula 1|P");
    // With no connection, NCON is empty text but SESICON is null, hence the ending "||~".
    EXPECT_EQ(Filas("SELECT N, ID, ASIG, PROF, GRUP, AULA0, ACTIV, NALUM, NHORAS, SESI, NCON, SESICON FROM Asig"),
              "1|0|MAT|ANA|1A|A1||0|4|1111||~");
    EXPECT_EQ(Filas("SELECT N, ID, CODCONC, DESCONC FROM Concierto"), "1|0|OR1|Origen uno");
    EXPECT_EQ(M().nDias, 5);
    EXPECT_EQ(M().nHoras, 2);
    EXPECT_EQ(M().usarBandas, 0);
    EXPECT_STREQ(NombresDias[1].str(), "Martes");
    // Start times sit at every second index in these checks: period 1 at 0 and period 2 at 2.
    // LargoHORA is the length of the text, 5 for "09:00".
    EXPECT_STREQ(HorasBanda[0][2].HORA.str(), "09:00");
    EXPECT_EQ(HorasBanda[0][2].LargoHORA, 5);
    EXPECT_STREQ(HorasBanda[0][2].DURA.str(), "60");
}

// Weekly hours, pattern and connection of the subject lines.
TEST_F(PruebaImportar, GestionHorasPatronYConexion) {
    // Hours of 2.5 are stored as 2, and 0 becomes 1 with the pattern "1" in place of "222". Hours
    // given as text are accepted, and a pattern of 20 digits is cut to 14. A connection number
    // copies SESI into SESICON; an empty one gives the same result as a missing column.
    struct Caso {
        Valor horas;
        const char* sesiones;
        const char* nconex;  // nullptr: no column
        const char* esperado;  // NHORAS|SESI|NCON|SESICON
    } casos[] = {
        {R(2.5), "11", nullptr, "2|11||~"},
        {R(0), "222", nullptr, "1|1||~"},
        {T("3"), "12345678901234567890", nullptr, "3|12345678901234||~"},
        {R(4), "22", "5", "4|22|5|22"},
        {R(4), "22", "", "4|22||~"},
    };
    for (const Caso& c : casos) {
        std::vector<TablaPrueba> t = GestionPrueba();
        TablaPrueba* asig = Buscar(t, "ASIGT");
        // Positions 4 and 5 of an ASIGT row are HORAS and SESIONES.
        asig->filas[0][4] = c.horas;
        asig->filas[0][5] = T(c.sesiones);
        if (c.nconex) {
            // The column and its value are added together, so that the row stays as wide as the
            // column list.
            asig->columnas.push_back("NCONEX");
            asig->filas[0].push_back(T(c.nconex));
        }
        ASSERT_EQ(Gestion(t), 1);
        // The query has no filter and expects one line on each pass, so it also shows that an
        // import replaces the lines of the one before.
        EXPECT_EQ(Filas("SELECT NHORAS, SESI, NCON, SESICON FROM Asig"), c.esperado) << c.sesiones;
    }
}

TEST_F(PruebaImportar, GestionColumnasOpcionales) {
    std::vector<TablaPrueba> t = GestionPrueba();
    TablaPrueba* nom = Buscar(t, "AsigNomt");
    // Optional columns change name on the way in: ESTAREA and CTAREA end up in ACTIV, MARCO in
    // BANDAH and CORIGEN in CCONCIERTO.
    nom->columnas.insert(nom->columnas.end(), {"ESTAREA", "DENIVEL", "DECURSO"});
    nom->filas[0].insert(nom->filas[0].end(), {E(1), T("ESO"), T("1")});
    nom->filas[1].insert(nom->filas[1].end(), {T("0"), T(""), T("")});
    TablaPrueba* grup = Buscar(t, "GRUPOST");
    grup->columnas.insert(grup->columnas.end(), {"MARCO", "MAXALUM", "DESCRIP", "TUTOR"});
    grup->filas[0].insert(grup->filas[0].end(), {T("1"), E(28), T("Primero A"), T("ANA")});
    // Empty text in a numeric column is not refused: MARCO and MAXALUM come out as 0, while
    // DESCRIP and TUTOR stay empty.
    grup->filas[1].insert(grup->filas[1].end(), {T(""), T(""), T(""), T("")});
    TablaPrueba* asig = Buscar(t, "ASIGT");
    asig->columnas.insert(asig->columnas.end(), {"CTAREA", "CORIGEN"});
    asig->filas[0].insert(asig->filas[0].end(), {T("LEN"), T("OR1")});
    ASSERT_EQ(Gestion(t), 1);
    EXPECT_EQ(Filas("SELECT ACTIV, DENIVEL, DECURSO FROM NomAsg ORDER BY rowid"), "1|ESO|1|0||");
    EXPECT_EQ(Filas("SELECT BANDAH, MAXALUM, DESCRIP, TUTOR FROM Grup ORDER BY rowid"), "1|28|Primero A|ANA|0|0||");
    EXPECT_EQ(Filas("SELECT ACTIV, CCONCIERTO FROM Asig"), "LEN|OR1");
}

// Days, periods and bell schedules from the days-and-hours rows.
std::string HorasPorDefecto() {
    // Resets the schedules before reading, so the result is the default first start time whatever
    // an earlier import left there.
    BandasPorDefecto();
    return HorasBanda[0][0].HORA.str();
}

TEST_F(PruebaImportar, GestionDiasYHoras) {
    // Static so that the check of the first case, a lambda with an empty capture list, can use it.
    static const std::string Inicial = HorasPorDefecto();
    using Filas_ = std::vector<std::vector<Valor>>;
    // Values in DiasHorast column order: DIA, HORA, TEXTODIA, HORADESDE, MINUTOS, MARCO. The
    // minutes are fixed at 50 because no case here checks them.
    auto fila = [](Valor dia, int hora, const char* nombre, const char* desde, const char* marco) {
        return std::vector<Valor>{dia, E(hora), T(nombre), T(desde), T("50"), T(marco)};
    };
    // With no rows at all the default times must survive. Times belong to the schedule and not to
    // the day: in the third-day case, the row for day 3 and period 1 overwrites the 07:00 of day 1
    // with 07:30. MARCO 1 fills HorasBanda[1] and turns on both usarBandas and dosMarcos.
    struct Caso {
        const char* nombre;
        Filas_ filas;
        int horas, bandas;
        std::function<void()> comprobar;
    } casos[] = {
        {"sin filas", {}, 6, 0, [] { EXPECT_EQ(std::string(HorasBanda[0][0].HORA.str()), Inicial); }},
        {"marco vacio", {fila(E(1), 1, "L", "07:00", ""), fila(E(1), 2, "L", "07:50", "")}, 2, 0,
         [] {
             // Empty MARCO counts as schedule 0, as does the null of the next case, and nHoras
             // comes from the periods present, here 2.
             EXPECT_STREQ(HorasBanda[0][0].HORA.str(), "07:00");
             EXPECT_STREQ(HorasBanda[0][2].HORA.str(), "07:50");
         }},
        {"sin marco, como los escribe la exportacion",
         {{E(1), E(1), T("L"), T("08:10"), T("50"), Valor::Nulo()}}, 1, 0,
         [] { EXPECT_STREQ(HorasBanda[0][0].HORA.str(), "08:10"); }},
        {"dia 3 cambia el primer marco", {fila(E(1), 1, "L", "07:00", "0"), fila(E(3), 1, "X", "07:30", "0")}, 1, 0,
         [] { EXPECT_STREQ(HorasBanda[0][0].HORA.str(), "07:30"); }},
        {"siete dias", {fila(E(1), 1, "L", "07:00", "0"), fila(E(6), 1, "Sab", "", "0"), fila(E(7), 1, "Dom", "", "0")},
         1, 0, [] {
             // The names of days 6 and 7 are stored at indexes 5 and 6, yet nDias stays at 5.
             // Their rows have an empty HORADESDE, which leaves the 07:00 of day 1 in place.
             EXPECT_EQ(M().nDias, 5);
             EXPECT_STREQ(NombresDias[5].str(), "Sab");
             EXPECT_STREQ(NombresDias[6].str(), "Dom");
             EXPECT_STREQ(HorasBanda[0][0].HORA.str(), "07:00");
         }},
        {"dia no numerico", {fila(E(1), 1, "Lu", "07:00", "0"), fila(T("x"), 1, "Mal", "", "0"), fila(E(2), 1, "Ma", "", "0")},
         1, 0, [] {
             // A day that is not a number does not make the import fail: its row is passed over,
             // and "Mal" replaces neither neighbouring name.
             EXPECT_STREQ(NombresDias[0].str(), "Lu");
             EXPECT_STREQ(NombresDias[1].str(), "Ma");
         }},
        {"segundo marco", {fila(E(1), 1, "L", "08:00", "0"), fila(E(1), 1, "L", "10:00", "1")}, 1, 1,
         [] { EXPECT_STREQ(HorasBanda[1][0].HORA.str(), "10:00"); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // HorasBanda keeps the times of the previous case, so a case that expects defaults or
        // untouched times would otherwise depend on the order of the list.
        BandasPorDefecto();
        std::vector<TablaPrueba> t = GestionPrueba();
        Buscar(t, "DiasHorast")->filas = c.filas;
        bool dosMarcos = false;
        ASSERT_EQ(Gestion(t, dosMarcos), 1);
        EXPECT_EQ(M().nHoras, c.horas);
        EXPECT_EQ(M().usarBandas, c.bandas);
        EXPECT_EQ(dosMarcos, c.bandas == 1);
        c.comprobar();
    }
}

TEST_F(PruebaImportar, SinArchivoNoCambiaNada) {
    // Starts as true so that the check below proves the import sets it to false even when it finds
    // no file and returns 0.
    bool dosMarcos = true;
    EXPECT_EQ(ImportarDatosGestion(*trabajo, carpeta.archivo("no.db"), dosMarcos), 0);
    EXPECT_EQ(ImportarDatosGrupos(*trabajo, carpeta.archivo("no.db")), 0);
    EXPECT_EQ(ImportarDatosGestionM10(*trabajo, carpeta.archivo("no.db")), 0);
    EXPECT_FALSE(dosMarcos);
    EXPECT_EQ(Filas("SELECT ABREV FROM NomAsg"), "VIEJA");
}

// A refused file names the fault and leaves the working tables as they were.
TEST_F(PruebaImportar, ArchivoRechazadoConMensaje) {
    using Cambio = std::function<void(std::vector<TablaPrueba>&)>;
    struct Caso {
        // A fragment looked up inside the error text, not the whole message; several stop in
        // mid-word. Row numbers in messages count from 1, so filas[0] is reported as "fila 1".
        const char* mensaje;
        Cambio cambio;
    } casos[] = {
        {"no tiene la tabla ORIGENES_C", [](auto& t) { t.erase(t.begin() + 5); }},
        {"tabla PROFT del archivo de intercambio no tiene la columna EMAIL",
         [](auto& t) {
             // EMAIL is the last column of proft. Its values must go from the rows as well, or the
             // rows would be wider than the table.
             Buscar(t, "proft")->columnas.pop_back();
             for (auto& f : Buscar(t, "proft")->filas) f.pop_back();
         }},
        {"Tabla ASIGT del archivo de intercambio, fila 1, columna HORAS: \"dos\" no es un n",
         [](auto& t) { Buscar(t, "ASIGT")->filas[0][4] = T("dos"); }},
        {"columna HORAS: el valor 5000 est", [](auto& t) { Buscar(t, "ASIGT")->filas[0][4] = E(5000); }},
        {"fila 2, columna COD: el texto \"DEMASIADOLARGO\" tiene m",
         [](auto& t) { Buscar(t, "AsigNomt")->filas[1][0] = T("DEMASIADOLARGO"); }},
        {"columna NOMBRE: un dato binario", [](auto& t) { Buscar(t, "aulat")->filas[0][1] = Valor::Blob("ab"); }},
        {"caracteres que el programa no puede guardar", [](auto& t) { Buscar(t, "proft")->filas[0][1] = T("Ωmega"); }},
        {"columna TEXTODIA: el texto", [](auto& t) { Buscar(t, "DiasHorast")->filas[0][2] = T("Un nombre de día muy largo"); }},
        {"La tabla DiasHorast del archivo de intercambio da 21 filas; el programa admite 20",
         [](auto& t) {
             // The prepared table already has 2 rows; periods 3 to 21 add 19, which makes 21, one
             // more than the limit of 20 named in the message.
             auto& f = Buscar(t, "DiasHorast")->filas;
             for (int h = 3; h <= 21; ++h) f.push_back({E(1), E(h), T("Lunes"), T(""), T(""), T("")});
         }},
        {"La tabla ORIGENES_C del archivo de intercambio da 101 filas",
         [](auto& t) {
             // One prepared row plus these 100 gives the 101 of the message.
             auto& f = Buscar(t, "ORIGENES_C")->filas;
             for (int i = 0; i < 100; ++i) f.push_back({T("X"), T("Y")});
         }},
        {"columna MARCO: el valor 3 est",
         [](auto& t) {
             Buscar(t, "GRUPOST")->columnas.push_back("MARCO");
             Buscar(t, "GRUPOST")->filas[0].push_back(E(3));
             Buscar(t, "GRUPOST")->filas[1].push_back(E(0));
         }},
    };
    for (const Caso& c : casos) {
        std::vector<TablaPrueba> t = GestionPrueba();
        c.cambio(t);
        // The prepared file would set nHoras to 2, so finding 6 after the refusal shows that the
        // model in memory was not touched either.
        M().nHoras = 6;
        try {
            Gestion(t);
            // Reached when the import did not throw, which is a failure for all of these files.
            ADD_FAILURE() << "accepted: " << c.mensaje;
        } catch (const ErrorIntercambio& e) {
            EXPECT_NE(std::string(e.what()).find(c.mensaje), std::string::npos) << e.what();
        }
        EXPECT_EQ(Filas("SELECT ABREV FROM NomAsg"), "VIEJA") << c.mensaje;
        EXPECT_EQ(M().nHoras, 6) << c.mensaje;
    }
}

// A file SQLite cannot read is refused by every import with a message that
// names it, and the working tables stay as they were.
TEST_F(PruebaImportar, ArchivoIlegibleNombradoEnElMensaje) {
    // The stream is a temporary that truncates the file and closes it at the end of the statement,
    // so the bytes are on disk before an import opens it.
    const auto escribir = [this](const std::string& bytes) { std::ofstream(rutaIntercambio, std::ios::binary) << bytes; };
    // Makes a file that still starts like a database: the first 100 bytes, the SQLite header, are
    // kept from a valid one and the rest is overwritten at the same length. The plain text file
    // below fails by its header, this one by its contents.
    const auto danado = [&] {
        CrearIntercambio(rutaIntercambio, GestionPrueba());
        std::string bytes;
        {
            // The inner block closes the reader before the same path is written again.
            std::ifstream f(rutaIntercambio, std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(f), {});
        }
        escribir(bytes.substr(0, 100) + std::string(bytes.size() - 100, '\x5A'));
    };
    const std::function<void()> archivos[] = {
        [&] { escribir("Esto no es una base de datos, sino un texto cualquiera.\n"); },
        danado,
    };
    const std::function<void()> importaciones[] = {
        [&] {
            bool dosMarcos = false;
            ImportarDatosGestion(*trabajo, rutaIntercambio, dosMarcos);
        },
        [&] { ImportarDatosGrupos(*trabajo, rutaIntercambio); },
        [&] { ImportarDatosGestionM10(*trabajo, rutaIntercambio); },
    };
    for (const auto& archivo : archivos)
        for (const auto& importar : importaciones) {
            // Written again before each import, so that all three start from the same bytes.
            archivo();
            try {
                importar();
                ADD_FAILURE() << "accepted";
            } catch (const ErrorIntercambio& e) {
                EXPECT_NE(std::string(e.what()).find("No se puede leer el archivo de intercambio " + rutaIntercambio),
                          std::string::npos)
                    << e.what();
            }
            EXPECT_EQ(Filas("SELECT ABREV FROM NomAsg"), "VIEJA");
        }
}

// When the hours fit in the days, each is a session of one; otherwise they are paired, with a
// final 1 if odd: 7 hours in 5 days give "2221", 5 in 5 give "11111". Fractions are dropped, so
// 5.5 in 3 days is "221". The pattern stops at 14 sessions, which is why 40 and 41 hours look
// alike.
TEST(PatronSesiones, HorasYDias) {
    struct Caso {
        double horas;
        int dias;
        const char* patron;
    } casos[] = {{7, 5, "2221"}, {6, 5, "222"},   {5, 5, "11111"}, {5.5, 3, "221"},
                 {4, 5, "1111"}, {40, 5, "22222222222222"}, {41, 5, "22222222222222"}, {0, 5, ""}};
    for (const Caso& c : casos) EXPECT_EQ(PatronSesiones(c.horas, c.dias), c.patron) << c.horas << " " << c.dias;
}

// Group types over groups: one line per group, subject and division, the
// hours of the level and course, the connection numbered in the exchange file.
TEST_F(PruebaImportar, OrganizadorLineasYConexiones) {
    // Builds a TIPGRUP row of 62 values: two keys, then three blocks of 20 starting at 2, 22 and
    // 42 for subject, connection and division. Subject i takes one place in each block, so
    // materias may hold at most 20; unused places stay as empty text.
    auto tipo = [](const char* tncg, const char* tnc, std::vector<std::array<const char*, 3>> materias) {
        std::vector<Valor> f{T(tncg), T(tnc)};
        f.resize(62, T(""));
        for (std::size_t i = 0; i < materias.size(); ++i) {
            f[2 + i] = T(materias[i][0]);
            f[22 + i] = T(materias[i][1]);
            f[42 + i] = T(materias[i][2]);
        }
        return f;
    };
    std::vector<TablaPrueba> t = OrganizadorPrueba({
        tipo("MESO1A", "K", {{"MAT", "2", ""}, {"MAT", "", ""}, {"LEN", "", "a"}, {"LEN", "", "A"}, {"LEN", "", "b"}}),
        tipo("MESO1A", "K", {{"MAT", "", ""}, {"FIS", "", ""}}),
        tipo("MESO1B", "K", {{"MAT", "9", ""}}),
    });
    // The stored numbers, 0 here, are replaced during the import. CONEX has K2 but no K9, and the
    // connection 9 given to 1B below comes out as null.
    Buscar(t, "CONEX")->filas = {{T("01"), E(0)}, {T("@"), E(0)}, {T("K2"), E(0)}};
    CrearIntercambio(rutaIntercambio, t);
    // The session pattern depends on the number of days: with 5, the 7 hours of MAT become "2221"
    // and the 4 of LEN "1111".
    M().nDias = 5;
    ASSERT_EQ(ImportarDatosGrupos(*trabajo, rutaIntercambio), 1);
    // The repeated MAT of 1A, also in the second type row, adds no line and the first one keeps
    // connection 2. Divisions "a" and "A" count as one, so LEN gives two lines, not three. FIS has
    // no hours for the course and still gets a line, with null hours and pattern.
    EXPECT_EQ(Filas("SELECT N, ID, ASIG, GRUP, PROF, AULA0, NALUM, NHORAS, SESI, NCON, SESICON FROM Asig ORDER BY rowid"),
              "1|0|MAT|1A|||0|7|2221|2|2221|"
              "2|1|LEN|1A|||0|4|1111|~|~|"
              "3|2|LEN|1A|||0|4|1111|~|~|"
              "4|3|FIS|1A|||0|~|~|~|~|"
              "5|4|MAT|1B|||0|7|2221|~|~");
    EXPECT_EQ(Filas("SELECT ABREV FROM NomAsg ORDER BY rowid"), "MAT|LEN");
    BaseDatos intercambio(rutaIntercambio);
    intercambio.Conectar();
    // Read in TNCCON order: 01 gets 1, @ repeats it without advancing the count, and K2 gets 2.
    Sentencia s(intercambio.conexion().db(), "SELECT group_concat(NCON, ',') FROM (SELECT NCON FROM CONEX ORDER BY TNCCON)");
    ASSERT_TRUE(s.Paso());
    EXPECT_EQ(s.Texto(0), "1,1,2");
}

TEST_F(PruebaImportar, OrganizadorArrobaPrimeraYErrores) {
    std::vector<TablaPrueba> t = OrganizadorPrueba({});
    // With nothing before it to repeat, @ gets 0, and A1 then takes 1. The stored 7s have no
    // influence.
    Buscar(t, "CONEX")->filas = {{T("@"), E(7)}, {T("A1"), E(7)}};
    CrearIntercambio(rutaIntercambio, t);
    ASSERT_EQ(ImportarDatosGrupos(*trabajo, rutaIntercambio), 1);
    BaseDatos intercambio(rutaIntercambio);
    intercambio.Conectar();
    EXPECT_EQ(intercambio.Consultar("SELECT group_concat(NCON, ',') FROM (SELECT NCON FROM CONEX ORDER BY TNCCON)")
                  .ComoTextoUtf8(),
              "0,1");
    // Closed before the file is written anew at the same path, and connected again further down to
    // read the new one.
    intercambio.Desconectar();

    // Clears the lines of the import that succeeded, so the count of 0 below can show that the
    // failed one left none.
    trabajo->Ejecutar("DELETE FROM Asig");
    std::vector<TablaPrueba> mal = OrganizadorPrueba({{T("MESO1A"), T("K"), T("MAT")}});
    // Position 3 of an ASIGCURT row is HORAS, where a word cannot be read as a number.
    Buscar(mal, "ASIGCURT")->filas[0][3] = T("siete");
    Buscar(mal, "CONEX")->filas = {{T("A1"), E(7)}};
    CrearIntercambio(rutaIntercambio, mal);
    EXPECT_THROW(ImportarDatosGrupos(*trabajo, rutaIntercambio), ErrorIntercambio);
    EXPECT_EQ(Filas("SELECT count(*) FROM Asig"), "0");
    intercambio.Conectar();
    // A successful import would have renumbered A1 to 1; the 7 shows that a failure leaves the
    // exchange file unchanged too.
    EXPECT_EQ(intercambio.Consultar("SELECT NCON FROM CONEX").ComoEntero(), 7);
}

TEST_F(PruebaImportar, AntiguoCopiaLasTablas) {
    std::vector<TablaPrueba> t = AntiguoPrueba();
    Buscar(t, "ASIG")->filas.push_back(Buscar(t, "ASIG")->filas[0]);
    // The second line differs from the first in this one value. Left empty, it gives 1 hour and
    // the pattern "1", while SESICON still reads 111.
    Buscar(t, "ASIG")->filas[1][4] = T("");
    CrearIntercambio(rutaIntercambio, t);
    ASSERT_EQ(ImportarDatosGestionM10(*trabajo, rutaIntercambio), 1);
    EXPECT_EQ(Filas("SELECT N, ID, ASIG, PROF, GRUP, AULA0, NALUM, NHORAS, SESI, NCON, SESICON FROM Asig ORDER BY rowid"),
              "1|0|MAT|ANA|1A|A1|0|3|111|2|111|2|1|MAT|ANA|1A|A1|0|1|1|2|111");
    EXPECT_EQ(Filas("SELECT N, ABREV, ABREV8, POND, ESTILOFOND, COLORFUENT, COLORFONDO FROM NomAsg"),
              "1|MAT|MATEM|1|5|0|" + std::to_string(ColorConex(0)));
    // CUAD holds two dots here, unlike the 400 that ImportarDatosGestion writes.
    EXPECT_EQ(Filas("SELECT N, ABREV, BANDAH, MAXALUM, CUAD FROM Grup"), "10|1A|0|30|..");
    EXPECT_EQ(Filas("SELECT ABREV, MAXHDIA, MINHDIA FROM Prof ORDER BY rowid"), "ANA|5|2|LUIS|6|1");
    EXPECT_EQ(Filas("SELECT N, ABREV, MAXALUM FROM Aula"), "10|A1|25");

    std::vector<TablaPrueba> sinColumna = AntiguoPrueba();
    Buscar(sinColumna, "AULA")->columnas.pop_back();
    for (auto& f : Buscar(sinColumna, "AULA")->filas) f.pop_back();
    CrearIntercambio(rutaIntercambio, sinColumna);
    EXPECT_THROW(ImportarDatosGestionM10(*trabajo, rutaIntercambio), ErrorIntercambio);
    // Both teachers of the previous import are still there, so the refusal came without emptying
    // the tables.
    EXPECT_EQ(Filas("SELECT count(*) FROM Prof"), "2");
}

// Files made from the layouts' own tables, with every optional column.
TEST_F(PruebaImportar, ArchivosConLasTablasDeCadaFormato) {
    // One file serves two imports: the first reads the subject lines in ASIGT, the second makes
    // its own from TIPGRUP and ASIGCURT.
    CrearBaseIntercambio(rutaIntercambio, BaseIntercambio::Gestion);
    {
        Conexion c(rutaIntercambio);
        c.Ejecutar("INSERT INTO AsigNomt (COD, NOMBRE, CODLARGO, ESTAREA) VALUES ('MAT', 'Mates', 'MATES', 0)");
        c.Ejecutar("INSERT INTO GRUPOST (ABREV, TURNO, NIVEL, CURSO, GRUPO, MARCO) VALUES ('1A', 'M', 'ESO', '1', 'A', '')");
        c.Ejecutar("INSERT INTO proft (ABREV, NOMBRE, DEPART, EMAIL) VALUES ('ANA', 'Ana', 'C', '')");
        c.Ejecutar("INSERT INTO ASIGT (CASIG, CPROF, CGRUP, CAULA, HORAS, SESIONES) VALUES ('MAT', 'ANA', '1A', '', 3, '111')");
        // Day, period, minutes and schedule are given as text on purpose different from the
        // integers used above; the period still counts, and nHoras becomes 1.
        c.Ejecutar("INSERT INTO DiasHorast (DIA, HORA, TEXTODIA, HORADESDE, MINUTOS, MARCO) VALUES ('1', '1', 'Lu', '08:00', '55', '0')");
        c.Ejecutar("INSERT INTO ASIGCURT (NIVEL, CURSO, ASIG, HORAS) VALUES ('ESO', '1', 'MAT', 3)");
        // MESO1A is the TURNO, NIVEL, CURSO and GRUPO of the group row run together (M, ESO, 1,
        // A); the line it produces carries that group's ABREV, 1A.
        c.Ejecutar("INSERT INTO TIPGRUP (TNCG, TNC, ASIG1) VALUES ('MESO1A', 'K', 'MAT')");
    }
    bool dosMarcos = false;
    ASSERT_EQ(ImportarDatosGestion(*trabajo, rutaIntercambio, dosMarcos), 1);
    EXPECT_EQ(Filas("SELECT ASIG, NHORAS, SESI FROM Asig"), "MAT|3|111");
    EXPECT_EQ(M().nHoras, 1);
    ASSERT_EQ(ImportarDatosGrupos(*trabajo, rutaIntercambio), 1);
    // A single line is expected, so the one imported from ASIGT has been replaced. Its 3 hours now
    // come from ASIGCURT.
    EXPECT_EQ(Filas("SELECT ASIG, GRUP, NHORAS, SESI FROM Asig"), "MAT|1A|3|111");

    CrearBaseIntercambio(rutaIntercambio, BaseIntercambio::Antigua);
    {
        Conexion c(rutaIntercambio);
        c.Ejecutar("INSERT INTO PROF (ABREV, NOMBRE, DEPART, MAXHDIA, MINHDIA) VALUES ('LUIS', 'Luis', 'L', 4, 1)");
    }
    ASSERT_EQ(ImportarDatosGestionM10(*trabajo, rutaIntercambio), 1);
    EXPECT_EQ(Filas("SELECT ABREV, MAXHDIA, MINHDIA FROM Prof"), "LUIS|4|1");
    // The ASIG table of this file is empty, and importing it removes the line left by the previous
    // import instead of keeping it.
    EXPECT_EQ(Filas("SELECT count(*) FROM Asig"), "0");
}

}  // namespace
}  // namespace medranto
