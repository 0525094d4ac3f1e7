#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "app/abrir_horario.h"
#include "app/archivos.h"
#include "app/bases_trabajo.h"
#include "app/estado_programa.h"
#include "app/guarda_horario.h"
#include "comun/escuela_completa_prueba.h"
#include "comun/filas_archivo_prueba.h"
#include "comun/horario_prueba.h"
#include "comun/datos_prueba.h"
#include "model/archivo_ini.h"
#include "model/horas_banda.h"

namespace medranto {
namespace {

namespace fs = std::filesystem;

void Sql(const std::string& ruta, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(ruta.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// A school saved as a file and opened, as the program leaves it.
class PruebaAbrirSeguro : public PruebaHorario {
protected:
    std::string ruta, original;
    void SetUp() override {
        PruebaHorario::SetUp();
        original = Archivo("Original.dat");
        ruta = Archivo("Centro.dat");
        ASSERT_TRUE(GuardarEscuelaCompleta(*dm, original));
        fs::copy_file(original, ruta);
        ASSERT_EQ(AbrirHorario(*dm, ruta), 1);
        mensajes.mostrados.clear();
    }
    std::string UltimoMensaje() const { return mensajes.mostrados.empty() ? "" : mensajes.mostrados.back().texto; }
    std::string Ini() const { return (fs::current_path() / "medranto.ini").string(); }
};

// What the guard keeps: changed in a guarded scope, and back after it
// unless the scope confirmed.
TEST_F(PruebaAbrirSeguro, LaGuardaDevuelveTodoSalvoQueSeConfirme) {
    const int profes = m().NumProfes;
    const std::string abrev = m().Profes[3].ABREV.str();
    struct Caso {
        const char* nombre;
        bool confirmar, lanzar;
    };
    for (const Caso c : {Caso{"sin confirmar", false, false}, Caso{"excepcion", false, true},
                         Caso{"confirmada", true, false}}) {
        SCOPED_TRACE(c.nombre);
        ASSERT_EQ(AbrirHorario(*dm, ruta), 1);
        ArchivoIni(Ini()).Escribir("Path", "Path", "/antes");
        const std::string copia = LeerBytes(dm->FDConnection.Ruta());
        const bool errores = dm->TablaErrores.Activa();
        try {
            GuardaHorario guarda(*dm);
            ASSERT_TRUE(guarda.Lista());
            ASSERT_TRUE(guarda.GuardarBases());
            m().NumProfes = 0;
            m().Profes[3].ABREV.asignar("OTRO");
            Horario().ArchivoActual = "/otro.dat";
            Horario().DatosModificados = false;
            HorasBanda[0][0].HORA.asignar("23:59");
            ArchivosRecientes[4].asignar("/otro.dat");
            CarpetaDatos.asignar("/otra");
            dm->RellenandoTablas = 1;
            ArchivoIni(Ini()).Escribir("Path", "Path", "/otra");
            ASSERT_EQ(RenovarBasesTrabajo(*dm), 1);
            if (c.lanzar) throw ErrorBaseDatos("database disk image is malformed");
            if (c.confirmar) guarda.Confirmar();
        } catch (const ErrorBaseDatos&) {
        }
        const bool vuelve = !c.confirmar;
        EXPECT_EQ(m().NumProfes == profes, vuelve);
        EXPECT_EQ(m().Profes[3].ABREV.str() == abrev, vuelve);
        EXPECT_EQ(Horario().ArchivoActual == ruta, vuelve);
        EXPECT_EQ(Horario().DatosModificados, vuelve);
        EXPECT_EQ(std::string(HorasBanda[0][0].HORA.str()) != "23:59", vuelve);
        EXPECT_EQ(std::string(ArchivosRecientes[4].str()) != "/otro.dat", vuelve);
        EXPECT_EQ(std::string(CarpetaDatos.str()) != "/otra", vuelve);
        EXPECT_EQ(dm->RellenandoTablas == 0, vuelve);
        EXPECT_EQ(ArchivoIni(Ini()).Leer("Path", "Path", ""), vuelve ? "/antes" : "/otra");
        EXPECT_EQ(LeerBytes(dm->FDConnection.Ruta()) == copia, vuelve);
        EXPECT_EQ(dm->FDConnection.Conectada(), true);
        if (vuelve) {
            EXPECT_EQ(dm->TablaErrores.Activa(), errores);
        }
        EXPECT_FALSE(fs::exists(dm->FDConnection.Ruta() + ".previa1"));
        dm->RellenandoTablas = 0;
    }
}

// A file whose schema and settings read well but a later page is damaged.
TEST_F(PruebaAbrirSeguro, UnArchivoDanadoSeRechazaYElHorarioAbiertoSigueIntacto) {
    const std::string danado = Archivo("pagina_danada.dat");
    ASSERT_TRUE(DescomprimirDatosPrueba("pagina_danada.dat", danado));
    ASSERT_EQ(SalvarCopia(*dm, Archivo("Referencia.dat")), 1);
    const auto antes = FilasDelArchivo(Archivo("Referencia.dat"));
    const std::string copia = LeerBytes(dm->FDConnection.Ruta());
    const int lineas = m().NumAsig, sesiones = m().UltimaSesion;
    EXPECT_EQ(AbrirHorario(*dm, danado), 0);
    ASSERT_EQ(mensajes.mostrados.size(), 1u);
    EXPECT_EQ(UltimoMensaje(), "Imposible abrir archivo.");
    EXPECT_EQ(Horario().ArchivoActual, ruta);
    EXPECT_TRUE(Horario().DatosModificados);
    EXPECT_EQ(std::tie(m().NumAsig, m().UltimaSesion), std::tie(lineas, sesiones));
    EXPECT_EQ(LeerBytes(dm->FDConnection.Ruta()), copia);

    ASSERT_EQ(SalvarHorario(*dm), 1);
    EXPECT_EQ(FilasDelArchivo(ruta), antes);
}

// A file with SQLite triggers is refused with its message: the save writes
// its rows into the working copy, where a trigger would change other rows
// (here empty the subject lines) behind the check of what was written.
TEST_F(PruebaAbrirSeguro, UnArchivoConDisparadoresSeRechazaSinTocarlo) {
    const std::string conDisparador = Archivo("Disparador.dat");
    fs::copy_file(original, conDisparador);
    Sql(conDisparador, "CREATE TRIGGER vaciar AFTER INSERT ON CONFIG BEGIN DELETE FROM Asig; END");
    const std::string bytes = LeerBytes(conDisparador);
    const int lineas = m().NumAsig;
    EXPECT_EQ(AbrirHorario(*dm, conDisparador), 0);
    ASSERT_EQ(mensajes.mostrados.size(), 1u);
    EXPECT_EQ(mensajes.mostrados[0].flags, MsgError);
    EXPECT_NE(UltimoMensaje().find("disparadores"), std::string::npos) << UltimoMensaje();
    EXPECT_EQ(Horario().ArchivoActual, ruta);
    EXPECT_EQ(m().NumAsig, lineas);
    EXPECT_EQ(LeerBytes(conDisparador), bytes);
}

// A file whose tables carry a constraint the program never writes is refused
// before anything is loaded: the save writes the model's rows back into the
// working copy, and the constraint would refuse them at every save. Quoted
// names and comments that only spell such words, and a plain index, are no
// constraint.
TEST_F(PruebaAbrirSeguro, UnArchivoConRestriccionesSeRechazaSinTocarlo) {
    const std::string otraTabla = "CREATE TABLE Extra (\"A\" INTEGER, \"B\" TEXT(10)";
    struct Caso {
        const char* nombre;
        std::string sql;
        bool rechazado;
    };
    const Caso casos[] = {
        {"check", otraTabla + " CHECK (A < 0))", true},
        {"check on the solution", "DROP TABLE SOL; CREATE TABLE SOL (\"top\" INTEGER CHECK (\"top\" < 0), \"sesion\" BLOB)", true},
        {"not null", otraTabla + " NOT NULL)", true},
        {"unique", otraTabla + " UNIQUE)", true},
        {"primary key", otraTabla + ", PRIMARY KEY (A))", true},
        {"foreign key", otraTabla + " REFERENCES Prof (ID))", true},
        {"generated", otraTabla + ", C INTEGER AS (A + 1))", true},
        {"without rowid", otraTabla + " PRIMARY KEY) WITHOUT ROWID", true},
        {"unique index", "CREATE UNIQUE INDEX abrev ON Prof (ABREV)", true},
        {"named constraint", otraTabla + ", CONSTRAINT c CHECK (B <> ''))", true},
        {"plain index", "CREATE INDEX abrev ON Prof (ABREV)", false},
        {"words only quoted", "CREATE TABLE \"check\" (\"NOT NULL\" INTEGER, [unique] TEXT, `as` BLOB) -- CHECK", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const std::string ajeno = Archivo("Restriccion.dat");
        fs::copy_file(original, ajeno, fs::copy_options::overwrite_existing);
        Sql(ajeno, c.sql);
        const std::string bytes = LeerBytes(ajeno);
        mensajes.mostrados.clear();
        ASSERT_EQ(AbrirHorario(*dm, ruta), 1);
        mensajes.mostrados.clear();
        EXPECT_EQ(AbrirHorario(*dm, ajeno), c.rechazado ? 0 : 1);
        EXPECT_EQ(UltimoMensaje().find("restricciones") != std::string::npos, c.rechazado) << UltimoMensaje();
        EXPECT_EQ(Horario().ArchivoActual, c.rechazado ? ruta : ajeno);
        EXPECT_EQ(LeerBytes(ajeno), bytes);
        if (!c.rechazado) {
            EXPECT_EQ(SalvarHorario(*dm), 1);
        }
    }
}

// A file that lacks a table the load reads is an incompatible one, whichever
// table it is (a missing Prof had been taken for an unreadable file).
TEST_F(PruebaAbrirSeguro, UnArchivoSinUnaTablaEsIncompatible) {
    for (const char* tabla : {"Prof", "Aula", "Asig", "NomAsg", "SOL"}) {
        SCOPED_TRACE(tabla);
        const std::string sinTabla = Archivo("SinTabla.dat");
        fs::copy_file(original, sinTabla, fs::copy_options::overwrite_existing);
        Sql(sinTabla, std::string("DROP TABLE ") + tabla);
        mensajes.mostrados.clear();
        EXPECT_EQ(AbrirHorario(*dm, sinTabla), 0);
        EXPECT_EQ(UltimoMensaje(), "Archivo incompatible.");
        EXPECT_EQ(Horario().ArchivoActual, ruta);
    }
}

// Free cell texts beyond what the model holds refuse the file instead of
// being cut on the next save.
TEST_F(PruebaAbrirSeguro, TextosDeCeldaHastaLaCapacidadSeConservanYMasRechazanElArchivo) {
    struct Caso {
        int filas;
        bool abre;
    };
    for (const Caso c : {Caso{MaxTextosCelda, true}, Caso{MaxTextosCelda + 1, false}}) {
        SCOPED_TRACE(c.filas);
        const std::string textos = Archivo("Textos.dat");
        fs::copy_file(original, textos, fs::copy_options::overwrite_existing);
        Sql(textos, "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                        std::to_string(c.filas - 1) +
                        ") INSERT INTO Textocel (dh, profid, grupid, aulaid, texto) "
                        "SELECT i % 60, 29999, 29999, 29999, zeroblob(130) FROM n");
        mensajes.mostrados.clear();
        const std::string actual = Horario().ArchivoActual;
        EXPECT_EQ(AbrirHorario(*dm, textos), c.abre ? 1 : 0);
        if (c.abre) {
            EXPECT_EQ(m().NumTextosCelda, c.filas);
            ASSERT_EQ(SalvarHorario(*dm), 1);
            BaseDatos bd(textos);
            bd.Conectar();
            EXPECT_EQ(bd.Consultar("SELECT count(*) FROM Textocel").ComoEntero(), c.filas);
        } else {
            EXPECT_EQ(UltimoMensaje(), "Este archivo no cabe en la memoria.");
            EXPECT_EQ(Horario().ArchivoActual, actual);
        }
    }
}

// The save never copies over the file a working copy that lost the rows of
// records the model holds.
TEST_F(PruebaAbrirSeguro, SalvarRechazaUnaCopiaDeTrabajoSinLasFilasDelModelo) {
    for (const char* tabla : {"NomAsg", "Prof", "Grup", "Aula", "Asig"}) {
        SCOPED_TRACE(tabla);
        ASSERT_EQ(AbrirHorario(*dm, ruta), 1);
        const std::string bytes = LeerBytes(ruta);
        dm->FDConnection.Ejecutar(std::string("DELETE FROM ") + tabla + " WHERE ID = 1", {}, tabla);
        mensajes.mostrados.clear();
        EXPECT_EQ(SalvarHorario(*dm), 0);
        ASSERT_EQ(mensajes.mostrados.size(), 1u);
        EXPECT_EQ(mensajes.mostrados[0].flags, MsgError);
        EXPECT_NE(UltimoMensaje().find(std::string("tabla ") + tabla + " "), std::string::npos) << UltimoMensaje();
        EXPECT_NE(UltimoMensaje().find("Centro.dat"), std::string::npos);
        EXPECT_EQ(LeerBytes(ruta), bytes);
        EXPECT_TRUE(Horario().DatosModificados);
    }
}

// The working databases rebuilt from the model keep every row of the input
// tables and the rows the model does not hold.
TEST_F(PruebaAbrirSeguro, RehacerLasBasesDesdeElModeloConservaTodasLasFilas) {
    dm->FDConnectionTemp.Ejecutar("INSERT INTO TextoCelda (TEXTO) VALUES ('Recreo')", {}, "TextoCelda");
    ASSERT_EQ(SalvarHorario(*dm), 1);
    const auto antes = FilasDelArchivo(ruta);
    ASSERT_FALSE(antes.at("ConfGen").empty());
    ASSERT_FALSE(antes.at("Depart").empty());
    for (const std::string& t : TablasDelHorario()) EXPECT_FALSE(antes.at(t).empty()) << t;
    ASSERT_EQ(RehacerBasesTrabajo(*dm), 1);
    EXPECT_EQ(dm->FDConnectionTemp.Consultar("SELECT count(*) FROM TextoCelda WHERE TEXTO = 'Recreo'").ComoEntero(), 1);
    ASSERT_EQ(SalvarHorario(*dm), 1);
    const auto despues = FilasDelArchivo(ruta);
    for (const std::string& t : TablasDelHorario()) EXPECT_EQ(despues.at(t), antes.at(t)) << t;
}

// Writes killed at any moment leave, after the next write of the same file,
// nothing but the file.
TEST_F(PruebaAbrirSeguro, LosTemporalesDeUnaEscrituraInterrumpidaSeLimpianEnLaSiguiente) {
    const std::vector<uint8_t> grande(4 << 20, 0x5A);
    const std::string fuente = Archivo("fuente.bin");
    std::ofstream(fuente, std::ios::binary).write(reinterpret_cast<const char*>(grande.data()), grande.size());
    struct Caso {
        const char* nombre;
        std::function<bool(const std::string&)> escribir;
    };
    const Caso casos[] = {
        {"ajustes", [&](const std::string& r) { return EscribirArchivoSeguro(r, grande); }},
        {"horario", [&](const std::string& r) { return CopiarArchivo(r, fuente) == 1; }},
        {"trabajo", [&](const std::string& r) { return CopiarArchivoTrabajo(r, fuente) == 1; }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const fs::path carpetaCaso = carpeta.ruta() / c.nombre;
        fs::create_directory(carpetaCaso);
        const std::string destino = (carpetaCaso / "CENTRO.CFG").string();
        for (int intento = 0; intento < 6; ++intento) {
            const pid_t hijo = fork();
            ASSERT_GE(hijo, 0);
            if (hijo == 0) {
                for (;;) c.escribir(destino);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5 + 7 * intento));
            kill(hijo, SIGKILL);
            waitpid(hijo, nullptr, 0);
        }
        ASSERT_TRUE(c.escribir(destino));
        std::vector<std::string> hay;
        for (const auto& e : fs::directory_iterator(carpetaCaso)) hay.push_back(e.path().filename().string());
        EXPECT_EQ(hay, std::vector<std::string>{"CENTRO.CFG"});
        EXPECT_EQ(fs::file_size(destino), grande.size());
    }
}

}  // namespace
}  // namespace medranto
