/*
 * Checks how timetable files are saved, opened, refused and renamed, using the real model and
 * SQLite files in a test folder. The usual path is to copy the model with Instantanea::Tomar,
 * save, wipe the program's state with Olvidar, open again and compare field by field. Other tests
 * first damage a file through Sql, or change the model between the steps. The model, Horario() and
 * the bell tables are global, so without the wipe a load that read nothing could still compare
 * equal. Messages go to a scripted port, which supplies the answers and records the texts.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <strings.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "app/abrir_horario.h"
#include "app/configuracion.h"
#include "app/formato_horario.h"
#include "app/historia.h"
#include "app/salvar_horario.h"
#include "comun/horario_completo_prueba.h"
#include "comun/horario_prueba.h"
#include "comun/puertos_prueba.h"
#include "comun/sin_privilegios.h"
#include "model/comprobar_linea_asig.h"
#include "model/matriz_conex.h"
#include "model/registros_binarios.h"
#include "model/utilidades.h"

namespace medranto {
namespace {

namespace fs = std::filesystem;

// What a load must give back, copied out of the model.
struct Instantanea {
    // The configuration values come first, then the seven counters, so a wrong counter shows up
    // here even before the lists are compared.
    std::vector<int32_t> ajustes;
    std::vector<TNomAsig> nomAsigs;
    // Teachers, groups and rooms share one list, in that order, each cut to its own count.
    std::vector<TRecurso> recursos;
    std::vector<TAsignatura> lineas;
    std::vector<TSesion> sesiones;
    std::vector<TTextoCelda> textos;
    std::vector<TComentario> comentarios;
    std::vector<TConexion> conexiones;
    std::array<TBandaHoras, NumBandas> bandas;
    std::array<std::array<TTextosDia, MaxDias>, NumBandas> diasHoras;
    std::vector<int32_t> celdas;
    std::string comentar, comentaf;

    // Everything is copied by value out of the global state, so a snapshot outlives Olvidar and
    // the next open.
    static Instantanea Tomar() {
        TModelo& m = M();
        Instantanea i;
        for (int k = 0; k < NumClavesConfig; ++k) i.ajustes.push_back(ValorClaveConfig(m, k));
        for (int32_t n : {m.NumNomAsig, m.NumProfes, m.NumGrupos, m.NumAulas, m.NumAsig, m.NumTextosCelda, m.UltimaSesion})
            i.ajustes.push_back(n);
        i.nomAsigs.assign(m.NomAsigs.begin(), m.NomAsigs.begin() + m.NumNomAsig);
        for (TipoRecurso t : {TipoRecurso::Prof, TipoRecurso::Grup, TipoRecurso::Aula})
            i.recursos.insert(i.recursos.end(), m.recursos(t).begin(), m.recursos(t).begin() + m.numRecursos(t));
        i.lineas.assign(m.Asignaturas.begin(), m.Asignaturas.begin() + m.NumAsig);
        // UltimaSesion is the index of the last session and not a count, hence the + 1: with a
        // last index of 5, six sessions are copied.
        i.sesiones.assign(m.Sesiones.begin(), m.Sesiones.begin() + m.UltimaSesion + 1);
        i.textos.assign(m.TextosCelda.begin(), m.TextosCelda.begin() + m.NumTextosCelda);
        // Comments and connections are taken as fixed prefixes, whatever number is in use, so
        // content left behind in an unused entry is noticed too.
        i.comentarios.assign(m.Comentarios.begin(), m.Comentarios.begin() + 10);
        i.conexiones.assign(m.Conexiones.begin(), m.Conexiones.begin() + 3);
        i.bandas = HorasBanda;
        i.diasHoras = TextosDiasHoras;
        // Free cells are copied along with the occupied ones: a session entered in a wrong cell
        // shows as a difference, just like one that is missing.
        for (const auto* celdas : {&m.celdasProfes, &m.celdasGrupos})
            i.celdas.insert(i.celdas.end(), celdas->begin(), celdas->begin() + 4 * NumBandas * NumMediasHoras);
        i.celdas.insert(i.celdas.end(), m.celdasAulas.begin(), m.celdasAulas.begin() + 4 * NumCapasAula * NumMediasHoras);
        i.comentar = m.TextoComentar.str();
        i.comentaf = m.TextoComentaf.str();
        return i;
    }
};

// The overloads compare field by field so that a failure points at the field. Texts are compared
// as C strings, so bytes behind the terminator do not count.
void Comparar(const TNomAsig& a, const TNomAsig& b) {
    EXPECT_EQ(a.id, b.id);
    EXPECT_STREQ(a.ABREV.str(), b.ABREV.str());
    EXPECT_STREQ(a.NOMBRE.str(), b.NOMBRE.str());
    EXPECT_STREQ(a.ABREV8.str(), b.ABREV8.str());
    EXPECT_EQ(a.POND, b.POND);
    EXPECT_EQ(std::tie(a.COLORFONDO, a.COLORFUENT, a.ESTILOFOND, a.ACTIV),
              std::tie(b.COLORFONDO, b.COLORFUENT, b.ESTILOFOND, b.ACTIV));
}

void Comparar(const TRecurso& a, const TRecurso& b) {
    SCOPED_TRACE(a.ABREV.str());
    EXPECT_EQ(std::tie(a.id, a.N, a.MAXHDIA, a.MINHDIA, a.BANDAH), std::tie(b.id, b.N, b.MAXHDIA, b.MINHDIA, b.BANDAH));
    // The loop needs pointers to members of one common type; a text field of another type has to
    // be compared on its own line.
    for (auto campo : {&TRecurso::NOMBRE, &TRecurso::DEPART, &TRecurso::DESCRIP, &TRecurso::EDIFICIO})
        EXPECT_STREQ((a.*campo).str(), (b.*campo).str());
    EXPECT_STREQ(a.ABREV.str(), b.ABREV.str());
    EXPECT_STREQ(a.NIVEL.str(), b.NIVEL.str());
    EXPECT_STREQ(a.CURSO.str(), b.CURSO.str());
    EXPECT_STREQ(a.EMAIL.str(), b.EMAIL.str());
    EXPECT_EQ(a.PREF, b.PREF);
    EXPECT_EQ(a.CUAD, b.CUAD);
}

void Comparar(const TAsignatura& a, const TAsignatura& b) {
    SCOPED_TRACE(a.id);
    EXPECT_EQ(std::tie(a.id, a.IdNomAsig, a.IdGrupo, a.IdProf, a.IdAula, a.IdActiv),
              std::tie(b.id, b.IdNomAsig, b.IdGrupo, b.IdProf, b.IdAula, b.IdActiv));
    EXPECT_EQ(std::tie(a.NALUM, a.TIPO, a.EDIFICIO, a.NCON, a.NCONFLEX, a.NIVELCON, a.MARCA, a.BANDAH),
              std::tie(b.NALUM, b.TIPO, b.EDIFICIO, b.NCON, b.NCONFLEX, b.NIVELCON, b.MARCA, b.BANDAH));
    for (auto campo : {&TAsignatura::ASIG, &TAsignatura::GRUP, &TAsignatura::PROF, &TAsignatura::ACTIV})
        EXPECT_STREQ((a.*campo).str(), (b.*campo).str());
    for (int k = 0; k < 5; ++k) EXPECT_STREQ(a.AULA[k].str(), b.AULA[k].str());
    EXPECT_STREQ(a.SESI.str(), b.SESI.str());
    EXPECT_STREQ(a.SESICON.str(), b.SESICON.str());
    EXPECT_STREQ(a.NHORAS.str(), b.NHORAS.str());
    EXPECT_EQ(a.PREF, b.PREF);
    EXPECT_EQ(a.CUAD, b.CUAD);
}

void Comparar(const TTextoCelda& a, const TTextoCelda& b) {
    EXPECT_EQ(std::tie(a.hora, a.prof, a.grupo, a.aula), std::tie(b.hora, b.prof, b.grupo, b.aula));
    for (int k = 0; k < 5; ++k) EXPECT_STREQ(a.textos[k].str(), b.textos[k].str());
}

void Comparar(const TConexion& a, const TConexion& b) {
    EXPECT_EQ(std::tie(a.NFil, a.NCol, a.Flex, a.ColorFondo, a.ColorFuente, a.EstiloFondo, a.Miembros),
              std::tie(b.NFil, b.NCol, b.Flex, b.ColorFondo, b.ColorFuente, b.EstiloFondo, b.Miembros));
    EXPECT_EQ(a.Matriz, b.Matriz);
}

void Comparar(const THoraBanda& a, const THoraBanda& b) {
    EXPECT_STREQ(a.N.str(), b.N.str());
    EXPECT_STREQ(a.TEXTO.str(), b.TEXTO.str());
    EXPECT_STREQ(a.HORA.str(), b.HORA.str());
    EXPECT_STREQ(a.DURA.str(), b.DURA.str());
    EXPECT_EQ(std::tie(a.LargoHORA, a.LargoDURA, a.MinutoInicio, a.MinutosDuracion),
              std::tie(b.LargoHORA, b.LargoDURA, b.MinutoInicio, b.MinutosDuracion));
}

// For the model's types the overloads of Comparar are found only if declared above this template:
// they live in an unnamed namespace, which argument-dependent lookup does not search.
template <typename T>
void CompararListas(const std::vector<T>& a, const std::vector<T>& b) {
    // The assertion leaves this function before `b` could be indexed past its end. The caller goes
    // on with the remaining lists.
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) Comparar(a[i], b[i]);
}

void Comparar(const Instantanea& a, const Instantanea& b) {
    EXPECT_EQ(a.ajustes, b.ajustes);
    CompararListas(a.nomAsigs, b.nomAsigs);
    CompararListas(a.recursos, b.recursos);
    CompararListas(a.lineas, b.lineas);
    EXPECT_EQ(a.sesiones, b.sesiones);
    CompararListas(a.textos, b.textos);
    // Both snapshots hold exactly ten comments, so no size check comes first.
    for (std::size_t i = 0; i < a.comentarios.size(); ++i) {
        EXPECT_EQ(std::tie(a.comentarios[i].tipo, a.comentarios[i].entidad),
                  std::tie(b.comentarios[i].tipo, b.comentarios[i].entidad));
        EXPECT_STREQ(a.comentarios[i].texto.str(), b.comentarios[i].texto.str());
    }
    CompararListas(a.conexiones, b.conexiones);
    // All MaxMediasDia rows are compared, also those past the end of the configured day.
    for (int bd = 0; bd < NumBandas; ++bd)
        for (int r = 0; r < MaxMediasDia; ++r) {
            SCOPED_TRACE(r);
            Comparar(a.bandas[bd][r], b.bandas[bd][r]);
            for (int d = 0; d < MaxDias; ++d) EXPECT_STREQ(a.diasHoras[bd][d][r].str(), b.diasHoras[bd][d][r].str());
        }
    EXPECT_EQ(a.celdas, b.celdas);
    EXPECT_EQ(a.comentar, b.comentar);
    EXPECT_EQ(a.comentaf, b.comentaf);
}

// Runs SQL on a file outside the program (a hand-made or damaged file).
void Sql(const std::string& ruta, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(ruta.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    // sqlite3_exec runs the statements one after another and stops at the first that fails.
    // `error` stays null on success, which sqlite3_free accepts.
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "") << " in " << sql;
    sqlite3_free(error);
    sqlite3_close(db);
}

// With no message shown the result is an empty text, so a check for a certain message fails
// cleanly instead of reading the back of an empty list.
std::string UltimoMensajeDe(const PuertoMensajesGuion& p) {
    return p.mostrados.empty() ? "" : p.mostrados.back().texto;
}

// Clears the model and the marks as a fresh program would have them.
void Olvidar() {
    VaciarModelo();
    BorrarSolucion(1);
    // The loaded and modified marks and the current file return to their defaults, so what a test
    // reads from them afterwards was set by the open.
    Horario() = EstadoHorario{};
}

class PruebaArchivoHorario : public PruebaHorario {
protected:
    std::string ruta;
    // The base SetUp goes first, since it prepares what Archivo and GuardarHorario work with. Each
    // test then starts with a file at `ruta` that holds the fixture's timetable.
    void SetUp() override {
        PruebaHorario::SetUp();
        ruta = Archivo("Horario.dat");
        GuardarHorario(ruta);
    }
    std::string UltimoMensaje() const { return UltimoMensajeDe(mensajes); }
};

// Two rounds are made. The first compares the fixture with what comes back from its file; the
// second saves the loaded model again, which catches a value that the load kept in memory but that
// no longer survives being written.
TEST_F(PruebaArchivoHorario, IdaYVueltaDevuelveElModeloCampoACampo) {
    const Instantanea antes = Instantanea::Tomar();
    // A save leaves the file and the working copy quilda.db byte for byte the same; later tests
    // rely on this to tell whether either was touched.
    EXPECT_EQ(LeerBytes(ruta), LeerBytes(EnCarpetaPrograma("quilda.db")));
    EXPECT_FALSE(Horario().DatosModificados);
    EXPECT_EQ(m().SolucionModificada, 0);
    EXPECT_TRUE(fs::exists(RutaAjustesHorario(ruta)));
    // An assertion, because the next line reads the first entry. The path is compared without
    // regard to case.
    ASSERT_FALSE(EntradasHistoria().empty());
    EXPECT_EQ(strcasecmp(EntradasHistoria()[0].c_str(), ruta.c_str()), 0);

    Olvidar();
    ASSERT_EQ(AbrirHorario(*dm, ruta), 1);
    EXPECT_TRUE(mensajes.mostrados.empty());
    Comparar(antes, Instantanea::Tomar());
    EXPECT_TRUE(Horario().HorarioCargado);
    EXPECT_TRUE(Horario().DatosModificados);  // the next close asks to save
    EXPECT_EQ(Horario().ArchivoActual, ruta);
    EXPECT_EQ(m().HaySolucion, 1);
    EXPECT_EQ(m().SolucionModificada, 0);
    EXPECT_STREQ(VersionArchivo.str(), "QUILDA-VX.00E");

    ASSERT_EQ(SalvarHorario(*dm, ruta), 1);  // a second save writes the same data
    Olvidar();
    ASSERT_EQ(AbrirHorario(*dm, ruta), 1);
    Comparar(antes, Instantanea::Tomar());
}

// Reads the saved file through a connection of its own, so the checks bear on what was stored and
// not on what a load makes of it.
TEST_F(PruebaArchivoHorario, TablasDelArchivoSegunSuFormato) {
    BaseDatos bd(ruta);
    bd.Conectar();
    EXPECT_EQ(bd.Consultar("SELECT version FROM CONFIG").ComoTextoUtf8(), "QUILDA-VX.00E");
    EXPECT_EQ(bd.Consultar("SELECT count(*) FROM SOL").ComoEntero(), m().UltimaSesion + 1);
    EXPECT_EQ(bd.Consultar("SELECT length(sesion) FROM SOL WHERE top = 2").ComoEntero(), 104);
    const TConexion& c = m().Conexiones[1];
    // The matrix is stored with one row more than NFil, 24 bytes a cell, and one closing byte.
    // With 30 columns and NFil 2 that is 3 * 30 * 24 + 1 = 2161 bytes.
    EXPECT_EQ(bd.Consultar("SELECT length(MATSES) FROM CONEX WHERE ABREV = 1").ComoEntero(),
              (c.NFil + 1) * c.NCol * 24 + 1);
    EXPECT_EQ(bd.Consultar("SELECT count(*) FROM Horat1").ComoEntero(), 6);  // whole periods only
    EXPECT_EQ(bd.Consultar("SELECT count(*) FROM Textocel").ComoEntero(), 2);
    EXPECT_EQ(bd.Consultar("SELECT length(texto) FROM Textocel LIMIT 1").ComoEntero(), 130);
    // The kind of entity is stored as the character's code, so 'P' is read back as the number 80.
    EXPECT_EQ(bd.Consultar("SELECT PGA FROM comentPGA WHERE rowid = 1").ComoEntero(), 'P');
    EXPECT_EQ(bd.Consultar("SELECT count(*) FROM comentPGA").ComoEntero(), 3 + 2 + 2);
    EXPECT_EQ(bd.Consultar("SELECT PREF FROM Prof WHERE ID = 0").ComoTextoUtf8(), ConvertirPrefATexto(m().Profes[0].PREF));
}

TEST_F(PruebaArchivoHorario, ArchivosQueNoSonHorarioSeRechazanSinTocarNada) {
    const Instantanea antes = Instantanea::Tomar();
    struct Caso {
        const char* nombre;
        std::string contenido;
    };
    // The last case repeats the 15 visible characters of SQLite's header but has 0x7f where the
    // header needs its closing zero. The zeros of the case before it are added by count, since a
    // literal turned into a string would end at the first one.
    const Caso casos[] = {{"vacio.dat", ""},
                          {"corto.dat", "SQL"},
                          {"texto.dat", "Esto no es un horario"},
                          {"antiguo.dat", std::string("quilda-vG") + std::string(40, '\0')},
                          {"roto.dat", "SQLite format 3" + std::string(200, '\x7f')}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The temporary stream is destroyed at the end of the statement, so the file is flushed
        // and closed before it is opened below.
        std::ofstream(Archivo(c.nombre), std::ios::binary) << c.contenido;
        // Emptied for each case, so that the count of one message belongs to this file alone.
        mensajes.mostrados.clear();
        EXPECT_EQ(AbrirHorario(*dm, Archivo(c.nombre)), 0);
        ASSERT_EQ(mensajes.mostrados.size(), 1u);
        EXPECT_EQ(UltimoMensaje(), "Imposible abrir archivo.");
        EXPECT_EQ(mensajes.mostrados[0].flags, MsgError);
        EXPECT_EQ(Horario().ArchivoActual, ruta);
        Comparar(antes, Instantanea::Tomar());
    }
    EXPECT_EQ(AbrirHorario(*dm, Archivo("no_existe.dat")), 0);
    EXPECT_EQ(UltimoMensaje(), "Imposible abrir archivo.");
    // The working copy is still that of the open timetable.
    EXPECT_EQ(dm->FDConnection.Consultar("SELECT count(*) FROM SOL").ComoEntero(), m().UltimaSesion + 1);
}

// A reader of old files that takes any file, to see the dispatch.
struct LectorPrueba : LectorArchivoAntiguo {
    std::string leido;
    // Returning 1 reports success without filling the model; the path kept in `leido` proves which
    // file was handed over.
    int LeerArchivoAntiguo(const std::string& r) override {
        leido = r;
        return 1;
    }
};

TEST_F(PruebaArchivoHorario, LosArchivosAntiguosVanASuLector) {
    const std::string antiguo = Archivo("viejo.dat");
    std::ofstream(antiguo, std::ios::binary) << "QUILDA-VH" << std::string(30, '\1');
    LectorPrueba lector;
    Puerto<LectorArchivoAntiguo>::Instalar(&lector);
    EXPECT_EQ(AbrirHorario(*dm, antiguo), 1);
    // The port must let go of `lector` before this local object ends, or later tests would reach
    // it through a dangling pointer.
    Puerto<LectorArchivoAntiguo>::Instalar(nullptr);
    EXPECT_EQ(lector.leido, antiguo);
    // The file becomes the current one even though the installed reader did the reading.
    EXPECT_EQ(Horario().ArchivoActual, antiguo);
}

// Each case spoils a fresh copy in one way. A refusal has to leave four things as they were: the
// model, the modified mark, the current file and the working copy.
TEST_F(PruebaArchivoHorario, CapacidadYVersionSeCompruebanAntesDeTocarElModelo) {
    struct Caso {
        const char* nombre;
        std::string sql;
        const char* mensaje;
    };
    // The first case adds IDs 3 to 1000, which is 998 rows; with the fixture's three teachers the
    // table has 1001. In "version alta" SQLite stores char(200) as UTF-8, so the character after
    // the V starts with a byte above 0x7f.
    const Caso casos[] = {
        {"profes", "WITH RECURSIVE n(i) AS (SELECT 3 UNION ALL SELECT i + 1 FROM n WHERE i < 1000) "
                   "INSERT INTO Prof (ID, ABREV) SELECT i, 'X' || i FROM n",
         "Este archivo no cabe en la memoria."},
        {"version", "UPDATE CONFIG SET version = 'QUILDA-V1.00'", "Archivo incompatible."},
        {"version alta", "UPDATE CONFIG SET version = 'QUILDA-V' || char(200)", "Archivo incompatible."},
        {"sin fila", "DELETE FROM CONFIG", "Archivo incompatible."},
        {"horas", "UPDATE CONFIG SET nHoras = 25", "Archivo incompatible."},
        {"dias", "UPDATE CONFIG SET nDias = 0", "Archivo incompatible."},
        {"corte", "UPDATE CONFIG SET Corte2 = 7", "Archivo incompatible."},
        {"columna", "ALTER TABLE CONFIG DROP COLUMN usarBandas", "Archivo incompatible."},
        {"tabla", "DROP TABLE comentPGA", "Archivo incompatible."},
    };
    const Instantanea antes = Instantanea::Tomar();
    // Taken once before the loop, as none of the refused files may change the working copy.
    const std::string copia = LeerBytes(EnCarpetaPrograma("quilda.db"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const std::string malo = Archivo("malo.dat");
        // The same name serves every case, so the copy has to overwrite: otherwise the damage of
        // one case would carry over into the next.
        fs::copy_file(ruta, malo, fs::copy_options::overwrite_existing);
        Sql(malo, c.sql);
        mensajes.mostrados.clear();
        EXPECT_EQ(AbrirHorario(*dm, malo), 0);
        EXPECT_EQ(UltimoMensaje(), c.mensaje);
        Comparar(antes, Instantanea::Tomar());
        EXPECT_FALSE(Horario().DatosModificados);
        EXPECT_EQ(Horario().ArchivoActual, ruta);
        EXPECT_EQ(LeerBytes(EnCarpetaPrograma("quilda.db")), copia);
    }
}

// The prefix is matched in any case, and what follows the V decides: '2' and 'X' are accepted,
// while '1', a byte above 0x7f and an empty rest are refused.
TEST_F(PruebaArchivoHorario, VersionesAceptadas) {
    EXPECT_TRUE(VersionCompatible("QUILDA-VX.00E"));
    EXPECT_TRUE(VersionCompatible("quilda-vx.00e"));
    EXPECT_TRUE(VersionCompatible("QUILDA-V2"));
    EXPECT_FALSE(VersionCompatible("QUILDA-V1.00"));
    EXPECT_FALSE(VersionCompatible("QUILDA-V\x80"));
    EXPECT_FALSE(VersionCompatible("QUILDA-V"));
    EXPECT_FALSE(VersionCompatible("OTRO-VX.00E"));
}

TEST_F(PruebaArchivoHorario, UnArchivoSinBandaHSeAbreYNoCambia) {
    const std::string viejo = Archivo("viejo.dat");
    fs::copy_file(ruta, viejo);
    Sql(viejo, "ALTER TABLE Prof DROP COLUMN BANDAH; ALTER TABLE Aula DROP COLUMN BANDAH; "
               "ALTER TABLE Asig DROP COLUMN BANDAH; VACUUM");
    // Read after the columns were dropped, since that changes the file. The open may complete the
    // tables of the working copy, but the user's file has to keep these bytes.
    const std::string bytes = LeerBytes(viejo);
    Olvidar();
    ASSERT_EQ(AbrirHorario(*dm, viejo), 1);
    EXPECT_EQ(m().NumProfes, 3);
    // A column that the file lacks gives the value -1 in the model, not 0, which would be a real
    // schedule.
    EXPECT_EQ(m().Profes[0].BANDAH, -1);
    EXPECT_EQ(LeerBytes(viejo), bytes);
    for (const char* tabla : {"Prof", "Aula", "Asig"}) {
        bool tiene = false;
        // The connection looked at here is that of the working copy, where the dropped column must
        // exist again.
        for (const ColumnaTabla& c : dm->FDConnection.Columnas(tabla)) tiene = tiene || c.nombre == "BANDAH";
        EXPECT_TRUE(tiene) << tabla;
    }
}

// Table and column names match the schema in any case.
TEST_F(PruebaArchivoHorario, NombresEnOtraCajaSeAceptan) {
    const std::string otro = Archivo("otra_caja.dat");
    fs::copy_file(ruta, otro);
    // The table changes its name in two steps, by way of COMENTPGA_. SQLite compares table names
    // without case, so a direct rename to COMENTPGA would be refused as a name already taken.
    Sql(otro, "ALTER TABLE Grup RENAME COLUMN ABREV TO abrev; ALTER TABLE comentPGA RENAME TO COMENTPGA_");
    Sql(otro, "ALTER TABLE COMENTPGA_ RENAME TO COMENTPGA");
    Olvidar();
    ASSERT_EQ(AbrirHorario(*dm, otro), 1);
    EXPECT_EQ(m().NumProfes, 3);
}

// A table of the file that the program does not know, even a virtual one
// of a module it lacks, does not keep the file from opening.
TEST_F(PruebaArchivoHorario, UnaTablaVirtualAjenaNoImpideAbrir) {
    const std::string otro = Archivo("tabla_virtual.dat");
    fs::copy_file(ruta, otro);
    // With writable_schema on, the row goes straight into the schema table. CREATE VIRTUAL TABLE
    // itself would fail here, as the module does not exist; root page 0 is what SQLite stores for
    // virtual tables.
    Sql(otro,
        "PRAGMA writable_schema = ON; INSERT INTO sqlite_master VALUES "
        "('table', 'ajena', 'ajena', 0, 'CREATE VIRTUAL TABLE ajena USING modulo_ajeno(a)')");
    Olvidar();
    ASSERT_EQ(AbrirHorario(*dm, otro), 1);
    EXPECT_EQ(m().NumProfes, 3);
}

TEST_F(PruebaArchivoHorario, DatosFueraDeRangoSeAbrenSinLeerFueraDeLosLimites) {
    // Session 2 is the lesson of line 1 at slot 12; session 4 the second
    // member of the connection ring.
    std::array<uint8_t, TamanoSesion> corta{};
    // What each statement should lead to is checked after the open. The added cell text, for
    // instance, has slot 900, teacher 7000 and group -3: these become -1 and IdVacio, while its
    // text X'41' is still read as "A". In the comment row, 80 is the code of 'P'.
    const std::string sql =
        "UPDATE SOL SET sesion = X'0100' WHERE top = 5;"                      // short blob
        "INSERT INTO SOL (top, sesion) VALUES (25000, X'00');"                 // index past the table
        "UPDATE CONEX SET NCOL = NCOL + 3;"                                    // not the week
        "INSERT INTO CONEX (ABREV, NFIL, NCOL, MATSES) VALUES (5000, 1, 30, X'00');"
        "INSERT INTO Textocel (dh, profid, grupid, aulaid, texto) VALUES (900, 7000, -3, 2, X'41');"
        "INSERT INTO Prof (ID, ABREV) VALUES (5000, 'LEJOS');"
        "INSERT INTO comentPGA (id, PGA, texto) VALUES (77777, 80, 'x')";
    Sql(ruta, sql);
    // Sessions with ids past capacity, a slot and length past the day and
    // a next link outside the table.
    BaseDatos bd(ruta);
    bd.Conectar();
    // Decodes one stored session, lets `cambio` alter it and writes it back. The row must hold a
    // full blob of TamanoSesion bytes, because the span assumes that length; session 5 was cut to
    // two bytes above, so it must not be passed here.
    auto cambiar = [&](int top, auto&& cambio) {
        const Valor v = bd.Consultar("SELECT sesion FROM SOL WHERE top = ?", {Valor::Entero(top)});
        TSesion s = DecodificarSesion(std::span<const uint8_t, TamanoSesion>(
            reinterpret_cast<const uint8_t*>(v.datos.data()), TamanoSesion));
        cambio(s);
        CodificarSesion(s, corta);
        bd.Ejecutar("UPDATE SOL SET sesion = ? WHERE top = ?",
                    {Valor::Blob(std::string_view(reinterpret_cast<const char*>(corta.data()), corta.size())),
                     Valor::Entero(top)});
    };
    // Three references past their tables, two too high and one negative; each is expected to be
    // read as IdVacio.
    cambiar(2, [](TSesion& s) {
        s.prof = 5000;
        s.aulaReasig = -7;
        s.asignatura = 20000;
    });
    cambiar(0, [](TSesion& s) {
        s.siguiente = 99999;
        s.lineaPlan = 5000;
    });
    cambiar(1, [](TSesion& s) { s.lineaPlan = IdVacio; });  // no plan line, as the program writes it
    cambiar(3, [](TSesion& s) { s.hora = 11; });  // 11 + 2 passes the 12 half-slots of day 0
    cambiar(4, [](TSesion& s) { s.banda = 7; });
    // Disconnected before the open, so that AbrirHorario finds the finished file and no second
    // connection on it.
    bd.Desconectar();

    Olvidar();
    ASSERT_EQ(AbrirHorario(*dm, ruta), 1);
    const TModelo& mo = m();
    EXPECT_EQ(mo.UltimaSesion, 4);  // the short blob of the last session was skipped
    // The skipped row leaves an empty entry in the table instead of a half-decoded session.
    EXPECT_EQ(mo.Sesiones[5].asignatura, IdVacio);
    EXPECT_EQ(mo.Sesiones[2].prof, IdVacio);
    EXPECT_EQ(mo.Sesiones[2].aulaReasig, IdVacio);
    EXPECT_EQ(mo.Sesiones[2].asignatura, IdVacio);
    // The link 99999 is replaced by the session's own index, which makes session 0 a ring of one
    // that can be walked without leaving the table.
    EXPECT_EQ(mo.Sesiones[0].siguiente, 0);
    // A plan line past the table, or none, is read as none: plan line 0
    // is a real one, whose counters hand edits of undetermined teachers move.
    EXPECT_EQ(mo.Sesiones[0].lineaPlan, IdVacio);
    EXPECT_EQ(mo.Sesiones[1].lineaPlan, IdVacio);
    EXPECT_EQ(mo.Sesiones[3].hora, SinColocar);
    EXPECT_EQ(mo.Sesiones[4].banda, 0);
    EXPECT_EQ(mo.NumProfes, 4);  // the teacher past the capacity kept under a free ID
    EXPECT_STREQ(mo.Profes[3].ABREV.str(), "LEJOS");
    // The fixture has two cell texts, so index 2 is the added one. It is kept although its slot
    // and owners were refused.
    EXPECT_EQ(mo.TextosCelda[2].hora, -1);
    EXPECT_EQ(mo.TextosCelda[2].prof, IdVacio);
    EXPECT_EQ(mo.TextosCelda[2].grupo, IdVacio);
    EXPECT_STREQ(mo.TextosCelda[2].textos[0].str(), "A");
    // The matrix that did not fit the week was built again by key resolution.
    EXPECT_EQ(mo.Conexiones[1].NCol, 5 * 6);
    // Besides having the right width, the matrix built in place of the stored one must pass the
    // model's own check.
    EXPECT_TRUE(MatrizValida(mo.Conexiones[1]));
}

TEST_F(PruebaArchivoHorario, CodigosDeDiezEntradasSobrevivenCompletos) {
    // Ten entries of nine characters and nine commas make 99 characters, so a column or buffer
    // that cut the text at 80 would lose the last ones.
    TCodigoPref diez;
    ConvertirTextoAPref(diez, "Lx(0\xBD,2\xBD),Mp(1\xBD,3\xBD),Xz(2\xBD,4\xBD),Jx(0\xBD,1\xBD),Vp(3\xBD,5\xBD),"
                              "Lz(3\xBD,4\xBD),Mx(4\xBD,5\xBD),Xp(0\xBD,3\xBD),Jz(2\xBD,5\xBD),Vx(1\xBD,2\xBD)");
    // These assertions guard the test itself: if the conversion had already dropped an entry, the
    // comparison after loading would prove nothing.
    ASSERT_NE(diez[36], 0);  // ten entries
    ASSERT_GT(ConvertirPrefATexto(diez).size(), 80u);
    m().Profes[1].PREF = diez;
    m().Asignaturas[1].PREF = diez;
    ASSERT_EQ(SalvarHorario(*dm, ruta), 1);
    Olvidar();
    ASSERT_EQ(AbrirHorario(*dm, ruta), 1);
    EXPECT_EQ(m().Profes[1].PREF, diez);
    EXPECT_EQ(m().Asignaturas[1].PREF, diez);
}

// A save writes the maps that changed since the file was opened, the map
// alone or the code alone, and leaves the others as they are.
TEST_F(PruebaArchivoHorario, LosMapasCambiadosTrasAbrirSeSalvan) {
    // The test starts from an opened file and not from the fixture, because what matters is which
    // maps changed after the open.
    Olvidar();
    ASSERT_EQ(AbrirHorario(*dm, ruta), 1);
    const TCuadrante otra = m().Asignaturas[1].CUAD;
    m().Asignaturas[0].CUAD[4] = 'x';
    m().Aulas[0].CUAD[0] = 'z';
    m().Grupos[1].PREF = m().Profes[0].PREF;
    // Copies and not references, since Olvidar clears the originals before they are compared.
    const TAsignatura linea = m().Asignaturas[0];
    const TRecurso aula = m().Aulas[0], grupo = m().Grupos[1];
    ASSERT_EQ(SalvarHorario(*dm, ruta), 1);
    Olvidar();
    ASSERT_EQ(AbrirHorario(*dm, ruta), 1);
    EXPECT_EQ(m().Asignaturas[0].CUAD, linea.CUAD);
    EXPECT_EQ(m().Aulas[0].CUAD, aula.CUAD);
    EXPECT_EQ(m().Grupos[1].PREF, grupo.PREF);
    EXPECT_EQ(m().Asignaturas[1].CUAD, otra);
}

TEST_F(PruebaArchivoHorario, SalvarEsAtomicoYNoBorraElDestinoAntes) {
    // A reader that had the old file open keeps reading the old bytes: the
    // new file was renamed over the name, the old one never truncated.
    const std::string viejo = LeerBytes(ruta);
    // Opened before the save and read after it. On a POSIX system the open stream stays with the
    // old file when another is renamed over its name, while writing in place would show through
    // it.
    std::ifstream abierto(ruta, std::ios::binary);
    m().TextoComentar.asignar("Otro comentario mucho m\xE1s largo que el primero");
    ASSERT_EQ(SalvarHorario(*dm, ruta), 1);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(abierto), {}), viejo);
    EXPECT_EQ(LeerBytes(ruta), LeerBytes(EnCarpetaPrograma("quilda.db")));
    // Walks the whole folder to find temporary files: after a save only .dat and .CFG files and
    // folders may be left.
    for (const auto& e : fs::directory_iterator(carpeta.ruta()))
        EXPECT_TRUE(e.path().extension() == ".dat" || e.path().extension() == ".CFG" || e.is_directory())
            << e.path();
}

TEST_F(PruebaArchivoHorario, SalvarEnCarpetaDeSoloLecturaFallaYLoDice) {
    const fs::path carpetaRo = carpeta.ruta() / "ro";
    fs::create_directory(carpetaRo);
    const std::string destino = (carpetaRo / "Bloqueado.dat").string();
    fs::copy_file(ruta, destino);
    const std::string viejo = LeerBytes(destino);
    // Creating or renaming a file needs write permission on its folder, so taking that away blocks
    // the replacement although the file itself can still be read.
    fs::permissions(carpetaRo, fs::perms::owner_read | fs::perms::owner_exec);
    m().TextoComentar.asignar("cambiado");
    m().SolucionModificada = 1;
    Horario().DatosModificados = true;
    int hecho;
    {
        // The guard lives only for the save. Permission bits do not stop a privileged user, so
        // without it the save could succeed when the tests run as root.
        SinPrivilegiosDeArchivos sin;
        hecho = SalvarHorario(*dm, destino);
    }
    // Given back before the first check, so that a failed assertion does not leave behind a folder
    // whose content cannot be removed.
    fs::permissions(carpetaRo, fs::perms::owner_all);
    EXPECT_EQ(hecho, 0);
    ASSERT_EQ(mensajes.mostrados.size(), 1u);
    EXPECT_NE(UltimoMensaje().find("Bloqueado.dat"), std::string::npos);
    EXPECT_EQ(mensajes.mostrados[0].flags, MsgError);
    EXPECT_EQ(LeerBytes(destino), viejo);
    // Both marks survive the failure, so the changes still count as unsaved.
    EXPECT_TRUE(Horario().DatosModificados);
    EXPECT_EQ(m().SolucionModificada, 1);
    // Exactly one entry, the old file: the failed save left no temporary file next to it.
    EXPECT_EQ(std::distance(fs::directory_iterator(carpetaRo), fs::directory_iterator()), 1);
}

// A timetable file that may not be written is left alone, even by a user
// whom the system would let replace it; a file replaced keeps its
// permissions.
TEST_F(PruebaArchivoHorario, UnArchivoDeSoloLecturaNoSeReemplazaYLosPermisosSeConservan) {
    const struct {
        fs::perms permisos;
        int hecho;
    } casos[] = {{fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read, 0},
                 {fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read, 1}};
    for (const auto& c : casos) {
        const std::string destino = Archivo("Permisos.dat");
        // copy_file without options fails when the target exists, so the file of the previous
        // round goes first.
        fs::remove(destino);
        fs::copy_file(ruta, destino);
        fs::permissions(destino, c.permisos);
        const std::string viejo = LeerBytes(destino);
        m().TextoComentar.asignar("cambiado");
        mensajes.mostrados.clear();
        EXPECT_EQ(SalvarHorario(*dm, destino), c.hecho);
        EXPECT_EQ(fs::status(destino).permissions(), c.permisos);
        // The bytes must be the old ones exactly when the save was refused. The copy comes from
        // `ruta`, which never receives the changed comment, so a successful save always differs.
        EXPECT_EQ(LeerBytes(destino) == viejo, c.hecho == 0);
        EXPECT_EQ(mensajes.mostrados.size(), c.hecho ? 0u : 1u);
        fs::permissions(destino, fs::perms::owner_all);
    }
}

// With no timetable open, "save as" writes a new empty timetable but never
// replaces a file that exists.
TEST_F(PruebaArchivoHorario, SinHorarioAbiertoNoSeReemplazaNingunArchivo) {
    // Only the mark is cleared and the model stays full, so the refusal depends on the mark and
    // not on empty data.
    Horario().HorarioCargado = false;
    const std::string viejo = LeerBytes(ruta);
    EXPECT_EQ(SalvarHorarioComo(*dm, ruta), 0);
    EXPECT_EQ(LeerBytes(ruta), viejo);
    ASSERT_EQ(mensajes.mostrados.size(), 1u);
    EXPECT_NE(UltimoMensaje().find("No hay ning\xFAn horario abierto"), std::string::npos);
    const fs::path actual = fs::current_path();
    // "Save as" also writes the program's ini in the current folder, so the test moves into its
    // own folder for the call and then goes back.
    fs::current_path(carpeta.ruta());
    EXPECT_EQ(SalvarHorarioComo(*dm, Archivo("Nuevo.dat")), 1);
    fs::current_path(actual);
    EXPECT_TRUE(fs::exists(Archivo("Nuevo.dat")));
}

// A name chosen with another extension is saved as ".DAT": the file dialog
// asked about the name chosen, so a ".DAT" file of that name is replaced
// only when the user says so.
TEST_F(PruebaArchivoHorario, OtraExtensionNoReemplazaSinPreguntar) {
    // An existing target asks once: No leaves it alone and Yes replaces it. A free name is saved
    // without a question, so the prepared No is never used.
    const struct {
        bool existe;
        int respuesta, hecho;
        std::size_t preguntas;
    } casos[] = {{true, IdNo, 0, 1}, {true, IdSi, 1, 1}, {false, IdNo, 1, 0}};
    const std::string destino = Archivo("Otro.DAT");
    Horario().HorarioCargado = true;
    for (const auto& c : casos) {
        fs::remove(destino);
        if (c.existe) fs::copy_file(ruta, destino);
        const std::string viejo = c.existe ? LeerBytes(destino) : std::string();
        Horario().ArchivoActual = ruta;
        m().TextoComentar.asignar("cambiado");
        mensajes.mostrados.clear();
        mensajes.respuestas = {c.respuesta};
        const fs::path actual = fs::current_path();
        fs::current_path(carpeta.ruta());
        EXPECT_EQ(SalvarHorarioComo(*dm, Archivo("Otro.txt")), c.hecho);
        fs::current_path(actual);
        EXPECT_EQ(Horario().ArchivoActual, c.hecho ? destino : ruta);
        // The comment is searched for in the raw bytes, which works because SQLite stores text
        // uncompressed.
        const bool reemplazado = LeerBytes(destino).find("cambiado") != std::string::npos;
        EXPECT_EQ(reemplazado, c.hecho == 1);
        // Where no file existed `viejo` is empty, so the expected value is false there as well.
        EXPECT_EQ(LeerBytes(destino) == viejo, c.existe && c.hecho == 0);
        EXPECT_FALSE(fs::exists(Archivo("Otro.txt")));
        ASSERT_EQ(mensajes.mostrados.size(), c.preguntas);
        // The question names the .DAT file that would be replaced and not the .txt name that was
        // chosen. The byte \xBF is the opening question mark in a single-byte encoding.
        for (const auto& pregunta : mensajes.mostrados)
            EXPECT_EQ(pregunta.texto, "El archivo " + destino + " ya existe. \xBFReemplazarlo?");
    }
}

TEST_F(PruebaArchivoHorario, NombreAnonimo) {
    const std::string anonimo = Archivo("ANONIMO.DAT");
    // The prepared No is taken by the question that the save asks, which has to come before
    // anything is written.
    mensajes.respuestas = {IdNo};
    EXPECT_EQ(SalvarHorario(*dm, anonimo), 0);
    EXPECT_FALSE(fs::exists(anonimo));
    ASSERT_EQ(mensajes.mostrados.size(), 1u);
    EXPECT_EQ(mensajes.mostrados[0].flags, MsgSiNo);
    EXPECT_EQ(mensajes.mostrados[0].texto,
              "Es recomendable guardar el archivo con un nombre distinto de ANONIMO. \xBFSalvar?");
    mensajes.respuestas = {IdSi};
    // The lower-case name shows that the comparison ignores case: the prepared Yes answers the
    // question and the file is written.
    EXPECT_EQ(SalvarHorario(*dm, Archivo("anonimo.dat")), 1);
    EXPECT_TRUE(fs::exists(Archivo("anonimo.dat")));

    Horario().ArchivoActual = Archivo("Anonimo.dat");
    // Saving the current file does not ask here but returns PedirNombre, which leaves it to the
    // caller to obtain a name.
    EXPECT_EQ(SalvarHorarioActual(*dm), ResultadoSalvar::PedirNombre);
    Horario().ArchivoActual = ruta;
    Horario().DatosModificados = true;
    EXPECT_EQ(SalvarHorarioActual(*dm), ResultadoSalvar::Salvado);
    EXPECT_FALSE(Horario().DatosModificados);
}

TEST_F(PruebaArchivoHorario, SalvarComoCambiaElArchivoYMueveSuComentario) {
    // The .QOM file lies beside the timetable and shares its base name; after "save as" it is
    // expected in the new folder under the new name and gone from the old one.
    std::ofstream(Archivo("Horario.QOM")) << "comentarios";
    fs::create_directory(carpeta.ruta() / "nueva");
    const fs::path actual = fs::current_path();
    // The medranto.ini checked below is the one in this folder, so it has to be the current one
    // during the save.
    fs::current_path(carpeta.ruta());
    const int hecho = SalvarHorarioComo(*dm, (carpeta.ruta() / "nueva" / "Curso.dat").string());
    fs::current_path(actual);
    ASSERT_EQ(hecho, 1);
    // The extension keeps the case it was typed in.
    const std::string nuevo = (carpeta.ruta() / "nueva" / "Curso.dat").string();
    EXPECT_EQ(Horario().ArchivoActual, nuevo);
    EXPECT_TRUE(fs::exists(nuevo));
    EXPECT_TRUE(fs::exists(carpeta.ruta() / "nueva" / "Curso.QOM"));
    EXPECT_FALSE(fs::exists(Archivo("Horario.QOM")));
    EXPECT_NE(LeerBytes(Archivo("medranto.ini")).find("Path=" + (carpeta.ruta() / "nueva").string()), std::string::npos);

    // A failed save as leaves the current file and the ini's folder as they were.
    const std::string ini = LeerBytes(Archivo("medranto.ini"));
    fs::current_path(carpeta.ruta());
    // The target folder does not exist, so the write fails. The current file and the ini may only
    // change once a save has succeeded.
    const int fallido = SalvarHorarioComo(*dm, (carpeta.ruta() / "no_existe" / "X.dat").string());
    fs::current_path(actual);
    EXPECT_EQ(fallido, 0);
    EXPECT_EQ(Horario().ArchivoActual, nuevo);
    EXPECT_EQ(LeerBytes(Archivo("medranto.ini")), ini);
}

}  // namespace
}  // namespace medranto

namespace medranto {
namespace {

// Sessions of the fixture: 0-1 the ring of line 0 (G1, P1, A1) at slot 0,
// 2 line 1 (G2, P2, A2) at slot 12, 3-4 the connection ring at 24, 5 unplaced.
class PruebaReglasDeCarga : public PruebaArchivoHorario {
protected:
    // Saves the model as the test left it, valid or not, and loads it into an emptied one: the
    // rules under test are those applied while loading. The assertions end only this helper, not
    // the test that calls it.
    void Reabrir() {
        ASSERT_EQ(SalvarHorario(*dm, ruta), 1);
        Olvidar();
        ASSERT_EQ(AbrirHorario(*dm, ruta), 1);
    }
    int32_t CeldaAula(int aula, int capa, int hora) { return m().Aulas[aula].rejilla.celda(capa, hora); }
};

TEST_F(PruebaReglasDeCarga, FilasDeHorarioPorMediaHoraOPorPeriodo) {
    m().usarMediasHoras = 1;
    // Row 1 is the second half of the first period. A file of whole periods has no row for it, so
    // its text survives only when half-hours are stored.
    HorasBanda[0][1].TEXTO.asignar("media");
    Reabrir();
    // The day still has six periods; stored by half-hours they take 12 rows instead of 6.
    EXPECT_EQ(dm->FDConnection.Consultar("SELECT count(*) FROM Horat1").ComoEntero(), 12);
    EXPECT_EQ(m().usarMediasHoras, 1);
    EXPECT_STREQ(HorasBanda[0][1].TEXTO.str(), "media");
    EXPECT_STREQ(HorasBanda[0][11].HORA.str(), "13:30");
}

// A bell or day-text table with more rows than a day of 40 half-slots
// takes: the rows that fit are read, the rest are listed as a fault.
TEST_F(PruebaReglasDeCarga, FilasDeHorarioQueNoCabenEnElDiaSeListan) {
    struct Caso {
        const char* tabla;
        const char* columna;
        // With 0 each row is a whole period, so row k is read into half-slot 2 * k; with 1 it is
        // read into half-slot k.
        int medias;
        int filas;
        int ultima;  // half-slot of the last row read
        const char* aviso;
    };
    // For Horat1, 23 whole periods exceed the 20 that fit by 3, and the last row read, number 19,
    // lands in half-slot 38. By half-hours 40 rows fit: 41 leave one over and 45 leave five, with
    // 39 as the last half-slot. DiasHoras1 fills the day exactly and must not be reported.
    const Caso casos[] = {
        {"Horat1", "TEXTO", 0, 23, 38, "Tabla Horat1: 3 filas pasan de las 20 que caben"},
        {"Horat2", "TEXTO", 1, 41, 39, "Tabla Horat2: 1 filas pasan de las 40 que caben"},
        {"DiasHoras1", "LUNES", 0, 20, 38, nullptr},
        {"DiasHoras2", "MARTES", 1, 45, 39, "Tabla DiasHoras2: 5 filas pasan de las 40 que caben"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tabla);
        std::string sql = std::string("UPDATE CONFIG SET usarMediasHoras = ") + std::to_string(c.medias) +
                          "; DELETE FROM " + c.tabla + ";";
        // Each text carries its row number, so the text found in a half-slot tells which row was
        // read into it.
        for (int k = 0; k < c.filas; ++k)
            sql += std::string(" INSERT INTO ") + c.tabla + " (" + c.columna + ") VALUES ('fila " + std::to_string(k) + "');";
        const std::string copia = Archivo(std::string(c.tabla) + ".dat");
        fs::copy_file(ruta, copia);
        Sql(copia, sql);
        Olvidar();
        DestinoErroresMemoria errores;
        // Declared after `errores`, so it is destroyed first at the end of each round and the port
        // never points to a list that is gone.
        const Puerto<DestinoErrores>::Instalacion instalada(errores);
        ASSERT_EQ(AbrirHorario(*dm, copia), 1);
        const bool dias = std::string(c.tabla).starts_with("Dias");
        // The last digit of the table name selects the schedule: '1' gives index 0 and '2' gives
        // index 1.
        const int banda = c.tabla[std::strlen(c.tabla) - 1] - '1';
        const char* leido = dias ? TextosDiasHoras[banda][c.columna == std::string("LUNES") ? 0 : 1][c.ultima].str()
                                 : HorasBanda[banda][c.ultima].TEXTO.str();
        // Half-slot 38 must hold "fila 19" with whole periods, while half-slot 39 holds "fila 39"
        // with half-hours.
        EXPECT_EQ(std::string(leido), "fila " + std::to_string(c.medias ? c.ultima : c.ultima / 2));
        std::vector<std::string> avisos;  // the bell frames' own checks list the rows left without times
        for (const auto& f : errores.filas)
            if (strcasecmp(f.tabla.c_str(), c.tabla) == 0) avisos.push_back(f.texto);
        if (!c.aviso) {
            EXPECT_TRUE(avisos.empty());
            continue;
        }
        ASSERT_EQ(avisos.size(), 1u);
        EXPECT_TRUE(avisos[0].starts_with(c.aviso)) << avisos[0];
    }
}

TEST_F(PruebaReglasDeCarga, DepartamentosYLineasSinAsignatura) {
    m().Profes[2].DEPART.asignar("   ");
    // The input tables are written from the model first. Done after the two updates below, it
    // would overwrite them.
    EscribirTablasEntrada(*dm);
    dm->FDConnection.Ejecutar("UPDATE Asig SET ASIG = '' WHERE ID = 1", {}, "Asig");
    dm->FDConnection.Ejecutar("UPDATE Asig SET AULA1 = 'A2' WHERE ID = 0", {}, "Asig");
    Reabrir();
    EXPECT_STREQ(m().Profes[2].DEPART.str(), "-");
    std::vector<std::string> deps;
    // The statement is declared in the loop header, so it is finished before the connection is
    // used again.
    for (Sentencia st(dm->FDConnection.conexion().db(), "SELECT DEP FROM Depart ORDER BY DEP"); st.Paso();)
        deps.push_back(st.Texto(0));
    // The blank department was turned into "-", which gets a row of its own and sorts before the
    // letters.
    EXPECT_EQ(deps, (std::vector<std::string>{"-", "CIENCIAS", "LETRAS"}));
    EXPECT_EQ(m().Asignaturas[1].id, 1);  // kept without its subject
    EXPECT_EQ(m().Asignaturas[0].IdAula, IdIndeterminado);
    EXPECT_EQ(m().usarAulasAlter, 1);
    EXPECT_EQ(m().usarAulaIndet, 1);
}

// Lines whose subject was cleared keep the rest of what was typed through
// an open, the input tables written again from the model (as the data
// frame does after every open), a save and a second open; the check of
// each line lists it until it has a subject.
TEST_F(PruebaReglasDeCarga, LineasSinAsignaturaSobrevivenYSeListan) {
    struct Caso {
        int linea;
        const char* grupo;
        const char* prof;
        int16_t conexion;
    };
    const Caso casos[] = {{1, "G2", "P2", IdVacio}, {2, "G1", "P3", 1}};
    for (const Caso& c : casos)
        dm->FDConnection.Ejecutar("UPDATE Asig SET ASIG = '' WHERE ID = ?", {Valor::Entero(c.linea)}, "Asig");
    Reabrir();
    // Fills the input tables from the model between two saves: a line that the model had dropped
    // for want of a subject would be missing from the second file.
    ModeloATablaAsig(*dm);
    Reabrir();
    EXPECT_EQ(dm->FDConnection.Consultar("SELECT count(*) FROM Asig").ComoEntero(), 4);
    DestinoErroresMemoria errores;
    const Puerto<DestinoErrores>::Instalacion instalada(errores);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.linea);
        const TAsignatura& a = m().Asignaturas[c.linea];
        EXPECT_EQ(a.id, c.linea);
        EXPECT_TRUE(a.ASIG.vacio());
        EXPECT_STREQ(a.GRUP.str(), c.grupo);
        EXPECT_STREQ(a.PROF.str(), c.prof);
        EXPECT_STREQ(a.NHORAS.str(), "2");
        EXPECT_EQ(a.NCON, c.conexion);
        // Cleared so that the first entry read below comes from the check of this line.
        errores.filas.clear();
        ComprobarLineaAsig(c.linea);
        ASSERT_FALSE(errores.filas.empty());
        EXPECT_EQ(errores.filas[0].tabla, "ASIG");
        EXPECT_NE(errores.filas[0].texto.find("Asignatura desconocida"), std::string::npos) << errores.filas[0].texto;
    }
}

// A file whose first comment rows belong to entities removed before it was
// saved: the comments of the timetable's own entities behind them are read,
// saved and read again.
TEST_F(PruebaReglasDeCarga, ComentariosDetrasDeLosDeEntidadesQuitadas) {
    const int entidades = m().NumProfes + m().NumGrupos + m().NumAulas;
    // As many foreign comments as there are entities fill the front of the table, under IDs that
    // no teacher has. A reader that stopped after one row per entity would never reach the two
    // real ones.
    for (int i = 0; i < entidades; ++i) m().Comentarios[i] = {'P', 100 + i, {}};
    m().Comentarios[entidades] = {'P', 2, {}};
    m().Comentarios[entidades].texto.asignar("Tutor de 2\xBA");
    m().Comentarios[entidades + 1] = {'A', 1, {}};
    m().Comentarios[entidades + 1].texto.asignar("Laboratorio");
    Reabrir();
    // The second round shows that the first save wrote the comments at the back as well, and not
    // only that the first load read them.
    Reabrir();
    // The foreign rows are still counted: they are passed over when a comment is looked up, not
    // deleted.
    EXPECT_EQ(dm->FDConnection.Consultar("SELECT count(*) FROM comentPGA").ComoEntero(), entidades + 2);
    // Returns 1 when the entity has a comment and leaves its text in BufComentario.
    EXPECT_EQ(LeerComentario(TipoRecurso::Prof, 2), 1);
    EXPECT_STREQ(m().BufComentario.str(), "Tutor de 2\xBA");
    EXPECT_EQ(LeerComentario(TipoRecurso::Aula, 1), 1);
    EXPECT_STREQ(m().BufComentario.str(), "Laboratorio");
}

TEST_F(PruebaReglasDeCarga, SesionesSinColocarYFueraDeLaSemana) {
    m().Sesiones[5].flags = SesionFija | SesionMarcada;
    // Five days of six periods have 2 * 5 * 6 = 60 half-slots, numbered 0 to 59, so 60 is the
    // first one outside.
    m().Sesiones[2].hora = 2 * 5 * 6;  // one past the week
    m().Sesiones[2].flags = SesionFija;
    Reabrir();
    // A session without a place can be neither fixed nor marked, so loading clears its flags.
    EXPECT_EQ(m().Sesiones[5].flags, 0);
    EXPECT_EQ(m().Sesiones[2].hora, SinColocar);
    EXPECT_EQ(m().Profes[1].rejilla.celda(1, 0), CeldaLibre);
}

TEST_F(PruebaReglasDeCarga, UnAulaLlenaSacaElAnilloEntero) {
    // The lesson of line 1 moves into room A1 at slot 2, where the second
    // member of the ring of line 0 already stands.
    m().usarBandas = 0;
    // The move makes two sessions claim one room cell. Session 1 keeps it, and session 2 loses its
    // place altogether.
    m().Sesiones[2].aula = 0;
    m().Sesiones[2].hora = 2;
    m().Sesiones[2].banda = 0;
    Reabrir();
    EXPECT_EQ(CeldaAula(0, 0, 2), 1);
    EXPECT_EQ(m().Sesiones[2].hora, SinColocar);
    // The refused session must be gone from its teacher and its group as well, or those grids
    // would show a lesson that has no slot.
    EXPECT_EQ(m().Profes[1].rejilla.celda(0, 2), CeldaLibre);
    EXPECT_EQ(m().Grupos[1].rejilla.celda(0, 2), CeldaLibre);

    // A 'z' at the slot leaves room for one session, whatever the code after it.
    m().Aulas[0].CUAD[0] = 'z';
    m().Aulas[0].CUAD[1] = '3';
    // Set again because the load above left session 2 without a place. Slot 0 of this room is
    // already taken by session 0.
    m().Sesiones[2].hora = 0;
    Reabrir();
    EXPECT_EQ(CeldaAula(0, 0, 0), 0);
    EXPECT_EQ(m().Sesiones[2].hora, SinColocar);
}

TEST_F(PruebaReglasDeCarga, BandasQueNoSeSolapanCompartenAula) {
    // Schedule 2 in the afternoon: no half-slot of it overlaps schedule 1.
    for (int r = 0; r < MaxMediasDia; ++r) {
        // Each row lasts a quarter of an hour from 15:00 on: r = 5 gives 15 + 1 hours and 1 * 15
        // minutes, so "16:15". Five characters and the terminator fit the buffer.
        char hora[8];
        std::snprintf(hora, sizeof hora, "%02d:%02d", 15 + r / 4, (r % 4) * 15);
        HorasBanda[1][r].HORA.asignar(hora);
        HorasBanda[1][r].DURA.asignar("15");
    }
    m().Sesiones[2].aula = 0;  // band 1, same room and slot as session 0 of band 0
    m().Sesiones[2].hora = 0;
    Reabrir();
    EXPECT_EQ(m().Sesiones[2].hora, 0);
    EXPECT_EQ(CeldaAula(0, 0, 0), 0);
    // Each schedule has its own layer in the room's grid, so slot 0 holds session 0 in layer 0 and
    // session 2 in layer 1.
    EXPECT_EQ(CeldaAula(0, 1, 0), 2);
    EXPECT_EQ(m().Grupos[1].rejilla.celda(1, 0), 2);
}

}  // namespace
}  // namespace medranto

namespace medranto {
namespace {

// Full capacity, for the sanitizer build: every table at its limit opens,
// one row more is refused.
TEST_F(PruebaHorario, HorarioACapacidadCompletaIdaYVuelta) {
    ConstruirHorarioCompleto();
    EscribirTablasEntrada(*dm);
    const std::string ruta = Archivo("Completo.dat");
    Horario().ArchivoActual = ruta;
    ASSERT_EQ(SalvarHorario(*dm, ruta), 1);
    // Copied before the wipe; the whole table is compared in one step, since every entry is in
    // use.
    const std::vector<TSesion> antes(m().Sesiones.begin(), m().Sesiones.begin() + MaxSesiones);
    Olvidar();
    ASSERT_EQ(AbrirHorario(*dm, ruta), 1);
    EXPECT_EQ(m().NumAsig, MaxAsig);
    EXPECT_EQ(m().NumNomAsig, MaxNomAsig);
    // An index again: a full table ends at MaxSesiones - 1.
    EXPECT_EQ(m().UltimaSesion, MaxSesiones - 1);
    EXPECT_EQ(std::vector<TSesion>(m().Sesiones.begin(), m().Sesiones.begin() + MaxSesiones), antes);
    const TSesion& ultima = m().Sesiones[MaxSesiones - 1];
    // An assertion, because the slot is used as an index just below and an unplaced session would
    // have none.
    ASSERT_GE(ultima.hora, 0);
    // The half-slot after the start belongs to the same session, so the teacher's cell there must
    // name it too.
    EXPECT_EQ(m().Profes[ultima.prof].rejilla.celda(0, ultima.hora + 1), MaxSesiones - 1);
    EXPECT_EQ(m().Aulas[ultima.aula].rejilla.celda(0, ultima.hora), MaxSesiones - 1);

    for (const char* tabla : {"NomAsg", "Asig"}) {
        SCOPED_TRACE(tabla);
        const std::string mas = Archivo(std::string("mas_") + tabla + ".dat");
        fs::copy_file(ruta, mas);
        // A single row more than the table holds is enough for the refusal, whatever its ID.
        Sql(mas, std::string("INSERT INTO ") + tabla + " (ID) VALUES (-1)");
        mensajes.mostrados.clear();
        EXPECT_EQ(AbrirHorario(*dm, mas), 0);
        EXPECT_EQ(UltimoMensajeDe(mensajes), "Este archivo no cabe en la memoria.");
        // The full model is still in place, so the size was checked before anything was cleared.
        EXPECT_EQ(m().NumAsig, MaxAsig);
    }
}

}  // namespace
}  // namespace medranto
