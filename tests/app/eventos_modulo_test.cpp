/*
 * Exercises what the data module does around inserting, deleting and posting rows: numbering them,
 * filling defaults, keeping the model in memory in step and asking before a name in use is
 * removed. The base fixture prepares fresh working databases, installs a scripted message port and
 * a fake data frame, and opens the tables. Tests then act on a table of dm and compare three
 * sides: the row itself, the arrays reached through m(), and the stored data counted with SQL. Two
 * derived fixtures add a placed session and the template tables.
 */
#include "app/eventos_modulo.h"

#include <gtest/gtest.h>

#include <map>

#include "app/bases_trabajo.h"
#include "app/carpeta_programa.h"
#include "dataentry/almacen/marco_datos_tablas.h"
#include "app/modulo.h"
#include "comun/carpeta_temporal.h"
#include "comun/modelo_prueba.h"
#include "comun/puertos_prueba.h"
#include "model/colocacion.h"
#include "model/mensajes.h"

namespace medranto {
namespace {

// Plays the data frame for the code under test: a test sets the tab and the filters to be
// reported, and the two counters record how often a refresh was requested.
class MarcoFalso : public PuertoMarcoDatos {
public:
    PestanaDatos pestana = PestanaDatos::Otra;
    std::map<FiltroAsig, std::string> filtros;
    int panelPref = 0, columnas = 0;
    PestanaDatos PestanaActual() override { return pestana; }
    // Indexing the map makes a filter that no test has set answer with an empty text.
    std::string TextoFiltro(FiltroAsig f) override { return filtros[f]; }
    void ActualizarPanelPref() override { ++panelPref; }
    void OcultarColumnasOpcionales() override { ++columnas; }
};

class PruebaEventos : public PruebaModelo {
protected:
    CarpetaTemporal carpeta;
    std::unique_ptr<TDataMod> dm;
    PuertoMensajesGuion mensajes;
    MarcoFalso marco;

    // The order matters: the folder must exist before the module works in it, and the databases
    // are renewed before their tables are opened. The ports are in place before any table is
    // opened, so nothing the tables trigger goes without them.
    void SetUp() override {
        PruebaModelo::SetUp();
        PrepararCarpetaPrograma();
        dm = std::make_unique<TDataMod>();
        ASSERT_EQ(RenovarBasesTrabajo(*dm), 1);
        // The ports receive plain pointers to members of this fixture, which is why TearDown has
        // to take them out before the fixture dies.
        Puerto<PuertoMensajes>::Instalar(&mensajes);
        Puerto<PuertoMarcoDatos>::Instalar(&marco);
        // These are globals shared by all tests, so values left by the previous one must be
        // cleared.
        CambiosPestana = CambiosSinValidar = 0;
        for (Tabla* t : {&dm->TablaNomAsg, &dm->TablaProf, &dm->TablaGrup, &dm->TablaAula, &dm->TablaAsig,
                         &dm->TablaAsigProf, &dm->TablaConex, &dm->TablaDepart, &dm->TablaAsigDepart})
            t->Abrir();
    }
    // The module is destroyed here, while the temporary folder, a member that goes later, still
    // holds its database files.
    void TearDown() override {
        Puerto<PuertoMensajes>::Instalar(nullptr);
        Puerto<PuertoMarcoDatos>::Instalar(nullptr);
        dm.reset();
    }

    std::string Texto(Tabla& t, const char* campo) { return t.Campo(campo).ComoTexto(); }
    int Entero(Tabla& t, const char* campo) { return t.Campo(campo).ComoEntero(); }
    // Asks the connection and not a Tabla object, so filters and the current row play no part in
    // the count.
    int64_t Contar(const std::string& sql) { return dm->FDConnection.Consultar(sql).ComoEntero(); }
};

TEST_F(PruebaEventos, NuevosProfesoresTomanNumeroLimitesYUnRegistroLibre) {
    m().maxPrDia = 6;
    m().minPrDia = 1;
    // The row is already posted when Anadir returns; the table is back to browsing and no Grabar
    // is needed.
    ASSERT_TRUE(dm->TablaProf.Anadir());
    EXPECT_EQ(dm->TablaProf.Estado(), EstadoTabla::Navegando);
    // Teachers are numbered in tens, 10 and then 20, and the abbreviation starts as the number in
    // text form. The ID is something else: the position in m().Profes, which starts at 0.
    EXPECT_EQ(Entero(dm->TablaProf, "N"), 10);
    EXPECT_EQ(Texto(dm->TablaProf, "ABREV"), "10");
    EXPECT_EQ(Entero(dm->TablaProf, "MAXHDIA"), 6);
    EXPECT_EQ(Entero(dm->TablaProf, "MINHDIA"), 1);
    EXPECT_EQ(Texto(dm->TablaProf, "CUAD"), std::string(400, '.'));
    ASSERT_TRUE(dm->TablaProf.Anadir());
    EXPECT_EQ(Entero(dm->TablaProf, "N"), 20);
    EXPECT_EQ(Texto(dm->TablaProf, "ABREV"), "20");
    EXPECT_EQ(Entero(dm->TablaProf, "ID"), 1);
    EXPECT_EQ(m().NumProfes, 2);
    EXPECT_EQ(m().Profes[1].id, 1);
    EXPECT_EQ(m().Profes[1].N, 20);
    EXPECT_EQ(m().Profes[1].ABREV, "20");
    EXPECT_EQ(m().Profes[1].MAXHDIA, 6);
    EXPECT_EQ(m().Profes[1].BANDAH, 0);
    EXPECT_EQ(dm->RegistroNuevo, -1);
    // After two inserts both are still 1, so they work as marks and not as counts, whereas the
    // preferences panel is refreshed once per insert.
    EXPECT_EQ(CambiosPestana, 1);
    EXPECT_EQ(CambiosSinValidar, 1);
    EXPECT_EQ(marco.panelPref, 2);

    // The freed index is reused; the number continues from the largest in use.
    ASSERT_TRUE(dm->TablaProf.BuscarClave({TextoAnsi("10")}));
    ASSERT_TRUE(dm->TablaProf.Borrar());
    // No subject line uses this teacher, so the deletion goes ahead without a question.
    EXPECT_TRUE(mensajes.mostrados.empty());
    EXPECT_EQ(m().Profes[0].id, IdVacio);
    ASSERT_TRUE(dm->TablaProf.Anadir());
    EXPECT_EQ(Entero(dm->TablaProf, "ID"), 0);
    EXPECT_EQ(Entero(dm->TablaProf, "N"), 30);
    EXPECT_EQ(dm->TablaProf.NumeroRegistros(), 2);
}

TEST_F(PruebaEventos, GruposYAulasNuevosYLaCapacidadLlena) {
    ASSERT_TRUE(dm->TablaGrup.Anadir());
    EXPECT_EQ(Entero(dm->TablaGrup, "N"), 10);
    EXPECT_EQ(m().NumGrupos, 1);
    ASSERT_TRUE(dm->TablaAula.Anadir());
    EXPECT_EQ(Texto(dm->TablaAula, "ABREV"), "10");
    EXPECT_EQ(m().Aulas[0].id, 0);

    // Takes all the places in the model while the table stays empty, so the limit has to come from
    // the model and not from the number of rows. The attempted row must be dropped and the table
    // left browsing.
    for (int i = 0; i < MaxProfes; ++i) m().Profes[i].id = i;
    dm->TablaProf.Anadir();
    EXPECT_EQ(dm->TablaProf.Estado(), EstadoTabla::Navegando);
    EXPECT_TRUE(dm->TablaProf.Vacia());
}

TEST_F(PruebaEventos, ConNoNuevosNadaCambiaAlInsertarOBorrar) {
    m().NoNuevosNomasgProfGrupAula = 1;
    struct Caso {
        Tabla* tabla;
        const char* sql;
    };
    const Caso casos[] = {{&dm->TablaNomAsg, "INSERT INTO NomAsg (ID, ABREV, N) VALUES (0, 'M', 1)"},
                          {&dm->TablaProf, "INSERT INTO Prof (ID, ABREV, N) VALUES (0, 'P', 1)"},
                          {&dm->TablaGrup, "INSERT INTO Grup (ID, ABREV, N) VALUES (0, 'G', 1)"},
                          {&dm->TablaAula, "INSERT INTO Aula (ID, ABREV, N) VALUES (0, 'A', 1)"}};
    for (const Caso& c : casos) {
        // The row goes in by SQL because the switch being tested blocks Anadir. It does not pass
        // through the model either, hence the zero counts at the end.
        dm->FDConnection.Ejecutar(c.sql, {}, c.tabla->NombreTabla());
        EXPECT_FALSE(c.tabla->Anadir()) << c.tabla->NombreTabla();
        EXPECT_EQ(c.tabla->NumeroRegistros(), 1);
        // Moves to the existing row, so that the refusal to delete comes from the switch and not
        // from the lack of a current row.
        c.tabla->Primero();
        EXPECT_FALSE(c.tabla->Borrar()) << c.tabla->NombreTabla();
        EXPECT_EQ(c.tabla->NumeroRegistros(), 1);
    }
    EXPECT_EQ(m().NumProfes, 0);
    EXPECT_EQ(m().NumNomAsig, 0);
    EXPECT_TRUE(mensajes.mostrados.empty());
    EXPECT_EQ(CambiosPestana, 0);
    // Subject lines are not affected by the switch.
    EXPECT_TRUE(dm->TablaAsig.Anadir());
}

class PruebaBorrarProfesor : public PruebaEventos {
protected:
    void SetUp() override {
        PruebaEventos::SetUp();
        ASSERT_TRUE(dm->TablaProf.Anadir());  // id 0, "10"
        ASSERT_TRUE(dm->TablaProf.Anadir());  // id 1, "20"
        m().NumAsig = 2;
        for (int i = 0; i < 2; ++i) {
            m().Asignaturas[i].id = i;
            m().Asignaturas[i].ASIG.asignar("MAT");
            m().Asignaturas[i].PROF.asignar(i == 0 ? "20" : "10");
            m().Asignaturas[i].IdProf = i == 0 ? 1 : 0;
        }
        // Writes the lines to the Asig table, so that the SQL counts of the tests start from the
        // same data as the model.
        ModeloATablaAsig(*dm);
        // Session 3, taught by teacher 1 through a reassignment, is placed at slot 5.
        m().UltimaSesion = 3;
        TSesion& s = m().Sesiones[3];
        s.asignatura = 1;
        s.prof = 0;
        s.profReasig = 1;
        // A session that points to itself is a ring of one. With duration 2 and start 5 it fills
        // slots 5 and 6, and these fields must be set before PonerAnillo places it.
        s.siguiente = 3;
        s.duracion = 2;
        m().NumProfes = 2;
        PonerAnillo(3, 5);
        ASSERT_EQ(s.hora, 5);
        // Leaves the table on teacher "20", the row that Borrar will act on in the tests.
        dm->TablaProf.BuscarClave({TextoAnsi("20")});
    }
};

TEST_F(PruebaBorrarProfesor, NoDejaModeloYTablasComoEstaban) {
    // Queues the reply for the coming question; it must be there before Borrar runs.
    mensajes.respuestas.push_back(IdNo);
    EXPECT_FALSE(dm->TablaProf.Borrar());
    ASSERT_EQ(mensajes.mostrados.size(), 1u);
    // The text is in a single-byte encoding, hence the escapes. The last literal is split because
    // a hexadecimal escape takes in all the hex digits that follow, and the B of "Borrar" would
    // become part of it.
    EXPECT_EQ(mensajes.mostrados[0].texto,
              "Hay asignaturas que usan este nombre. Si lo borra, ser\xE1 eliminado de ellas. Puede cambiar la "
              "abreviatura. \xBF" "Borrar?");
    EXPECT_EQ(mensajes.mostrados[0].titulo, "Atenci\xF3n");
    EXPECT_EQ(mensajes.mostrados[0].flags, MsgSiNo);
    EXPECT_EQ(dm->TablaProf.NumeroRegistros(), 2);
    EXPECT_EQ(m().Profes[1].id, 1);
    EXPECT_EQ(m().Asignaturas[0].IdProf, 1);
    EXPECT_EQ(m().Sesiones[3].profReasig, 1);
    EXPECT_EQ(Contar("SELECT count(*) FROM Asig WHERE PROF='20'"), 1);
    EXPECT_EQ(m().Sesiones[3].hora, 5);
}

TEST_F(PruebaBorrarProfesor, SiLoQuitaDeLineasPlanYSesiones) {
    m().NumAsigProf = 1;
    m().AsigProfs[0].id = 0;
    // Positions count from 0 while the columns count from 1, so position 2 is stored as PR3, the
    // column checked further down.
    m().AsigProfs[0].profs[2] = 1;
    m().AsigProfs[0].PR[2].asignar("20");
    mensajes.respuestas.push_back(IdSi);
    EXPECT_TRUE(dm->TablaProf.Borrar());
    EXPECT_EQ(dm->TablaProf.NumeroRegistros(), 1);
    EXPECT_EQ(m().Profes[1].id, IdVacio);
    EXPECT_EQ(m().NumProfes, 1);
    EXPECT_EQ(m().Asignaturas[0].IdProf, IdVacio);
    EXPECT_TRUE(m().Asignaturas[0].PROF.vacio());
    EXPECT_EQ(m().AsigProfs[0].profs[2], IdVacio);
    EXPECT_EQ(m().Sesiones[3].profReasig, IdVacio);
    // The ring keeps its place, given back to its line's own teacher.
    EXPECT_EQ(m().Sesiones[3].hora, 5);
    // Both slots of the session change hands: they become free in the grid of the deleted teacher,
    // and the grid of teacher 0 now holds session number 3 there.
    for (int h : {5, 6}) {
        EXPECT_EQ(m().Profes[1].rejilla.celda(0, h), CeldaLibre);
        EXPECT_EQ(m().Profes[0].rejilla.celda(0, h), 3);
    }
    EXPECT_EQ(Contar("SELECT count(*) FROM Asig WHERE PROF='20'"), 0);
    EXPECT_EQ(Contar("SELECT count(*) FROM Asig"), 2);
    // The test filled the plan line in the model only, so finding it in the table shows that the
    // deletion wrote the plan out.
    EXPECT_EQ(Contar("SELECT count(*) FROM AsigProf WHERE PR3=''"), 1);
    // SetUp does not open this table; it is active because of the deletion.
    EXPECT_TRUE(dm->TablaAsigEstruct.Activa());
    EXPECT_EQ(marco.columnas, 1);
}

TEST_F(PruebaEventos, LaFilaDelProfesorIndeterminadoNoSeBorra) {
    dm->FDConnection.Ejecutar("INSERT INTO Prof (N, ID, ABREV) VALUES (0, 29998, '*')", {}, "Prof");
    dm->TablaProf.Primero();
    // The row marked '*' is refused outright, without any question to the user.
    EXPECT_FALSE(dm->TablaProf.Borrar());
    EXPECT_EQ(dm->TablaProf.NumeroRegistros(), 1);
    EXPECT_TRUE(mensajes.mostrados.empty());
}

TEST_F(PruebaEventos, UnaAulaQueSoloUsaLaUltimaSesionPreguntaTambien) {
    ASSERT_TRUE(dm->TablaAula.Anadir());
    // The last valid index is the one that matters: a search that stopped before UltimaSesion
    // would miss session 5 and delete the room without asking.
    m().UltimaSesion = 5;
    m().Sesiones[5].aulaElegidaGuardada = 0;
    mensajes.respuestas.push_back(IdNo);
    EXPECT_FALSE(dm->TablaAula.Borrar());
    EXPECT_EQ(mensajes.mostrados.size(), 1u);
}

TEST_F(PruebaEventos, NombresDeAsignaturaNuevosYBorrados) {
    ASSERT_TRUE(dm->TablaNomAsg.Anadir());
    // Subject names are numbered one by one, unlike teachers, groups and rooms, and the number
    // also picks the background colour.
    EXPECT_EQ(Entero(dm->TablaNomAsg, "N"), 1);
    EXPECT_EQ(Texto(dm->TablaNomAsg, "COLORFONDO"), std::to_string(ColorConex(1)));
    EXPECT_EQ(Entero(dm->TablaNomAsg, "ESTILOFOND"), 4);
    EXPECT_EQ(Entero(dm->TablaNomAsg, "POND"), 1);
    EXPECT_EQ(CambiosPestana, 1);
    ASSERT_TRUE(dm->TablaNomAsg.Anadir());
    EXPECT_EQ(Entero(dm->TablaNomAsg, "N"), 2);
    EXPECT_EQ(Entero(dm->TablaNomAsg, "ID"), 1);

    m().NumAsig = 1;
    m().Asignaturas[0].id = 0;
    m().Asignaturas[0].ASIG.asignar("MAT");
    // Refers to the ID of the second name, which is 1, while the search below finds the same row
    // by its N, which is 2.
    m().Asignaturas[0].IdNomAsig = 1;
    m().NumAsigProf = 1;
    m().AsigProfs[0].id = 0;
    m().AsigProfs[0].ASIG.asignar("MAT");
    m().AsigProfs[0].nomAsig = 1;
    m().UltimaSesion = 0;
    m().Sesiones[0].nomAsig = 1;
    ASSERT_TRUE(dm->TablaNomAsg.BuscarClave({Valor::Entero(2)}));
    ASSERT_TRUE(dm->TablaNomAsg.Borrar());
    // Unlike a teacher, a subject name in use is removed without asking: lines and plan get "-" in
    // its place, and the session loses its reference.
    EXPECT_TRUE(mensajes.mostrados.empty());
    EXPECT_EQ(m().Asignaturas[0].ASIG, "-");
    EXPECT_EQ(m().AsigProfs[0].ASIG, "-");
    EXPECT_EQ(m().Sesiones[0].nomAsig, IdVacio);
    EXPECT_EQ(Contar("SELECT count(*) FROM Asig WHERE ASIG='-'"), 1);
    EXPECT_EQ(Contar("SELECT count(*) FROM AsigProf WHERE ASIG='-'"), 1);

    // A new row through the filtered list is numbered after every subject name.
    Tabla& lista = dm->TablaNomAsgList;
    lista.FijarFiltroTexto("ACTIV='1'");
    lista.Filtrar(true);
    lista.Abrir();
    ASSERT_TRUE(lista.Anadir());
    // Name 1 is the one left after the deletion, so the new row gets 2. SQL is used for the count
    // because the filter may hide rows from the list.
    EXPECT_EQ(Contar("SELECT max(N) FROM NomAsg"), 2);
    EXPECT_EQ(Contar("SELECT count(*) FROM NomAsg"), 2);
}

TEST_F(PruebaEventos, LineaNuevaConLosFiltrosDelMarco) {
    // Marks connection 7 as flexible, which sends the filter "7" to NCONFLEX, padded to "007", and
    // leaves NCON null.
    m().Conexiones[7].Flex = 1;
    marco.filtros[FiltroAsig::Asig] = "MAT";
    marco.filtros[FiltroAsig::Prof] = "P1";
    // A filter made of blanks counts as no filter, so the group stays null.
    marco.filtros[FiltroAsig::Grup] = "  ";
    marco.filtros[FiltroAsig::Aula] = "A1";
    marco.filtros[FiltroAsig::Conex] = "7";
    ASSERT_TRUE(dm->TablaAsig.Anadir());
    EXPECT_EQ(Texto(dm->TablaAsig, "ASIG"), "MAT");
    EXPECT_EQ(Texto(dm->TablaAsig, "PROF"), "P1");
    EXPECT_TRUE(dm->TablaAsig.Campo("GRUP").EsNulo());
    EXPECT_EQ(Texto(dm->TablaAsig, "AULA0"), "A1");
    EXPECT_EQ(Texto(dm->TablaAsig, "NCONFLEX"), "007");
    EXPECT_TRUE(dm->TablaAsig.Campo("NCON").EsNulo());
    EXPECT_EQ(Entero(dm->TablaAsig, "N"), 1);
    EXPECT_EQ(m().Asignaturas[0].id, 0);
    marco.filtros.clear();
    ASSERT_TRUE(dm->TablaAsig.Anadir());
    // With no subject filter the new line gets "." as its subject.
    EXPECT_EQ(Texto(dm->TablaAsig, "ASIG"), ".");
    EXPECT_EQ(Entero(dm->TablaAsig, "ID"), 1);
    EXPECT_EQ(Entero(dm->TablaAsig, "N"), 2);

    // Deletes the line just added, the current one: place 1 is emptied and the count falls back to
    // 1.
    ASSERT_TRUE(dm->TablaAsig.Borrar());
    EXPECT_EQ(m().Asignaturas[1].id, IdVacio);
    EXPECT_EQ(m().NumAsig, 1);
}

TEST_F(PruebaEventos, LineaNuevaEnLaPestanaDeAulasParaElAulaIndeterminada) {
    dm->FDConnection.Ejecutar("INSERT INTO Aula (N, ID, ABREV) VALUES (0, 29998, '*')", {}, "Aula");
    // On the rooms tab the new line takes its room from the current row of TablaAula, so that
    // table has to be positioned first.
    dm->TablaAula.Primero();
    dm->TablaAsigEstruct.Abrir();
    marco.pestana = PestanaDatos::Aulas;
    ASSERT_TRUE(dm->TablaAsigEstruct.Anadir());
    EXPECT_EQ(Texto(dm->TablaAsigEstruct, "AULA0"), "*");
    EXPECT_EQ(Entero(dm->TablaAsigEstruct, "AULAN"), IdIndeterminado);
}

TEST_F(PruebaEventos, LineasDeDepartamentoVuelvenAEdicion) {
    dm->FDConnection.Ejecutar("INSERT INTO Depart (DEP) VALUES ('Ciencias')", {}, "Depart");
    dm->TablaDepart.Primero();
    // The number expected below is 1, so this leftover value must not be used for department
    // lines.
    dm->NumeroNuevo = 7;  // left by a new row of another table
    ASSERT_TRUE(dm->TablaAsigDepart.Anadir());
    // Here the new row is left open for editing, unlike teachers or rooms, so the test has to post
    // it before adding another.
    EXPECT_EQ(dm->TablaAsigDepart.Estado(), EstadoTabla::Edicion);
    EXPECT_EQ(Entero(dm->TablaAsigDepart, "N"), 1);
    EXPECT_EQ(Texto(dm->TablaAsigDepart, "DEPART"), "Ciencias");
    EXPECT_EQ(Entero(dm->TablaAsigDepart, "MARCA"), 1);
    ASSERT_TRUE(dm->TablaAsigDepart.Grabar());
    ASSERT_TRUE(dm->TablaAsigDepart.Anadir());
    EXPECT_EQ(Entero(dm->TablaAsigDepart, "N"), 2);
}

class PruebaPlantilla : public PruebaEventos {
protected:
    void SetUp() override {
        PruebaEventos::SetUp();
        dm->FDConnectionPlanti.Conectar();
        for (Tabla* t : {&dm->TablaNivCurPl, &dm->TablaAsigCurPl, &dm->TablaNomAsgPl}) t->Abrir();
    }
    // Returns whether the post was accepted. After a refusal the table is still inserting, and the
    // caller must cancel before going on.
    bool Curso(const char* nivel, const char* curso) {
        Tabla& t = dm->TablaNivCurPl;
        t.Anadir();
        t.Campo("NIVEL").AsignarTexto(nivel);
        t.Campo("CURSO").AsignarTexto(curso);
        return t.Grabar();
    }
    bool AsigDeCurso(const char* abrev) {
        Tabla& t = dm->TablaAsigCurPl;
        t.Anadir();  // posted by its event with N and NIVCUR
        t.Editar();
        t.Campo("ABREV").AsignarTexto(abrev);
        return t.Grabar();
    }
};

TEST_F(PruebaPlantilla, CursosRepetidosSeRechazan) {
    EXPECT_TRUE(Curso("ESO", "1"));
    EXPECT_EQ(Texto(dm->TablaNivCurPl, "NIVCUR"), "ESO1");
    // The key joins level and course with nothing between them: "ES" and "O1" give "ESO1", the
    // same as "ESO" and "1", so this counts as a repeat.
    EXPECT_FALSE(Curso("ES", "O1"));
    EXPECT_EQ(dm->TablaNivCurPl.Estado(), EstadoTabla::Insercion);
    ASSERT_EQ(mensajes.mostrados.size(), 1u);
    EXPECT_EQ(mensajes.mostrados[0].texto, "Este curso ya existe.");
    EXPECT_EQ(mensajes.mostrados[0].flags, MsgAviso);
    dm->TablaNivCurPl.Cancelar();
    // A course without a level is accepted and its key stays null.
    EXPECT_TRUE(Curso("", "1"));
    EXPECT_TRUE(dm->TablaNivCurPl.Campo("NIVCUR").EsNulo());
}

TEST_F(PruebaPlantilla, UnaAsignaturaPorCursoYNombresUnicos) {
    ASSERT_TRUE(Curso("ESO", "1"));
    // In this table, unlike the department lines, the pending number is the one the new row takes
    // as N.
    dm->NumeroNuevo = 3;
    Tabla& p = dm->TablaAsigCurPl;
    ASSERT_TRUE(p.Anadir());  // posted by its event
    EXPECT_EQ(Entero(p, "N"), 3);
    EXPECT_EQ(Texto(p, "NIVCUR"), "ESO1");

    // Rows filled by code: the event gives the defaults, the post checks.
    dm->RellenandoTablas = 1;
    auto insertar = [&](Tabla& t, const char* abrev) {
        t.Anadir();
        t.Campo("ABREV").AsignarTexto(abrev);
        return t.Grabar();
    };
    EXPECT_TRUE(insertar(p, "MAT"));
    EXPECT_FALSE(insertar(p, "MAT"));
    EXPECT_EQ(p.Estado(), EstadoTabla::Insercion);
    ASSERT_EQ(mensajes.mostrados.size(), 1u);
    EXPECT_EQ(mensajes.mostrados[0].texto, "Esta asignatura ya existe.");
    p.Cancelar();
    ASSERT_TRUE(Curso("ESO", "2"));
    // Uniqueness is judged within the current course, now "ESO2", so "MAT" may appear again.
    EXPECT_TRUE(insertar(p, "MAT"));  // the same subject in another course
    EXPECT_EQ(Texto(p, "NIVCUR"), "ESO2");

    Tabla& n = dm->TablaNomAsgPl;
    EXPECT_TRUE(insertar(n, "MAT"));
    EXPECT_EQ(Entero(n, "POND"), 1);
    EXPECT_FALSE(insertar(n, "MAT"));
    EXPECT_EQ(n.Estado(), EstadoTabla::Insercion);
    n.Cancelar();
    EXPECT_EQ(n.NumeroRegistros(), 1);
    // One message for the repeated subject in a course and one for the repeated template name.
    EXPECT_EQ(mensajes.mostrados.size(), 2u);
}

TEST_F(PruebaEventos, ConstruirAsigProfAnadeLasLineasDeProfesorIndeterminado) {
    m().NumGrupos = 1;
    m().Grupos[0].id = 0;
    m().Grupos[0].NIVEL.asignar("ESO");
    m().Grupos[0].CURSO.asignar("1");
    m().NumAsig = 3;
    for (int i = 0; i < 3; ++i) {
        m().Asignaturas[i].id = i;
        m().Asignaturas[i].ASIG.asignar(i == 2 ? "LEN" : "MAT");
        m().Asignaturas[i].IdNomAsig = i == 2 ? 5 : 4;
        m().Asignaturas[i].PROF.asignar("*1");
        m().Asignaturas[i].IdGrupo = 0;
    }
    m().Asignaturas[2].IdGrupo = IdIndeterminado;  // not a known group
    m().AsigProfs[0].id = 0;                       // a plan line in use at 0
    m().AsigProfs[0].nomAsig = 9;
    ConstruirAsigProf();
    EXPECT_EQ(m().NumAsigProf, 2);
    EXPECT_EQ(m().AsigProfs[1].id, 1);
    EXPECT_EQ(m().AsigProfs[1].nomAsig, 4);
    EXPECT_EQ(m().AsigProfs[1].ASIG, "MAT");
    EXPECT_EQ(m().AsigProfs[1].NIVEL, "ESO");
    EXPECT_EQ(m().AsigProfs[1].CURSO, "1");
    for (int i = 0; i < MaxAsigProf; ++i) m().AsigProfs[i].id = i;  // full: nothing more, no fault
    // Subject 7 is not in the plan yet and would need a new line, but no place is left, so the
    // count must stay at the maximum.
    m().Asignaturas[0].IdNomAsig = 7;
    ConstruirAsigProf();
    EXPECT_EQ(m().NumAsigProf, MaxAsigProf);
}

}  // namespace
}  // namespace medranto
