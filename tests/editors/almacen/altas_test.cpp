// Adding rooms, teachers and groups through the scratch tables of the add
// dialogs, below the windows: numbered blocks, the ids and numbers given on
// confirming, capacity, curriculum templates, the two subject lists and
// the writing and deleting of groups.
#include "editors/almacen/alta_grupo.h"
#include "editors/almacen/altas_recursos.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/esquema.h"
#include "app/plantillas.h"
#include "comun/horario_prueba.h"
#include "model/codificacion.h"

namespace medranto {
namespace {

namespace fs = std::filesystem;

// Returns the first column of each row, turned from UTF-8 into ANSI so that it compares with
// literals such as "Alem\xE1n". The queries join several fields with ||, where one NULL makes the
// whole text NULL, hence the IFNULL around fields that may be empty.
std::vector<std::string> Columna(BaseDatos& bd, const std::string& sql) {
    std::vector<std::string> r;
    Sentencia s(bd.conexion().db(), sql);
    while (s.Paso()) r.push_back(AnsiDesdeUtf8(s.Columna(0).ComoTextoUtf8()));
    return r;
}

// Gives the tests a timetable with its main, scratch and template connections, plus helpers that
// write template files and read tables back as lists of strings. Expected rows are therefore
// single texts with the fields split by slashes.
class PruebaAltas : public PruebaHorario {
protected:
    void SetUp() override {
        PruebaHorario::SetUp();
        // The global points at the module owned by the base fixture, so TearDown clears it before
        // the base is torn down.
        DataMod = dm.get();
        // The day limits new teachers receive; they come back as "6/1" in the teachers' test.
        m().maxPrDia = 6;
        m().minPrDia = 1;
    }
    void TearDown() override {
        DataMod = nullptr;
        PruebaHorario::TearDown();
    }

    // Rooms (or teachers) with these abbreviations in model slots 0, 1 ...
    // and in their table.
    void Existentes(TipoRecurso tipo, std::initializer_list<const char*> abrevs) {
        int i = 0;
        for (const char* a : abrevs) Recurso(tipo, i++, a, a);
        tipo == TipoRecurso::Prof ? ModeloATablaProf(*dm) : ModeloATablaAula(*dm);
    }
    // Reads the timetable's own tables, which change on confirming, while Temporales reads the
    // scratch tables that the dialogs edit.
    std::vector<std::string> Filas(const std::string& sql) { return Columna(dm->FDConnection, sql); }
    std::vector<std::string> Temporales(const std::string& sql) { return Columna(dm->FDConnectionTemp, sql); }

    // A template file of that file name with its levels, subjects and names.
    struct AsigNivel {
        const char* nivcur;
        const char* abrev;
        // "C" puts the subject straight into a new group's list, "O" offers it as optional.
        const char* bloque;
        const char* horas;
        // The digits add up to the hours in the rows used here: "11" and "2" both make 2.
        const char* sesiones;
    };
    // Writes the file into the program's template folder. The two levels ESO1 and ESO2 are
    // inserted even when the subject list is empty, subjects are numbered from 1 in the order
    // given, and each name gets a POND of 2, which shows later in the names copied to the
    // timetable.
    static void Plantilla(const std::string& archivo, const std::vector<AsigNivel>& asignaturas,
                          const std::vector<std::pair<const char*, const char*>>& nombres) {
        const std::string ruta = EnCarpetaPrograma(std::string(CarpetaPlantillas) + "/" + archivo);
        // The folder has to exist before the database file can be created in it.
        fs::create_directories(fs::path(ruta).parent_path());
        CrearBaseDesdeEsquema(ruta, BaseEsquema::Plantilla);
        BaseDatos bd(ruta);
        bd.Conectar();
        bd.Ejecutar("INSERT INTO NivCurPl VALUES ('ESO1', 'ESO', '1'), ('ESO2', 'ESO', '2')");
        int n = 0;
        for (const AsigNivel& a : asignaturas)
            bd.Ejecutar("INSERT INTO AsigCurPl (N, NIVCUR, ABREV, BLOQUE, NHORAS, SESIONES) VALUES (?, ?, ?, ?, ?, ?)",
                        {Valor::Entero(++n), TextoAnsi(a.nivcur), TextoAnsi(a.abrev), TextoAnsi(a.bloque),
                         TextoAnsi(a.horas), TextoAnsi(a.sesiones)});
        for (const auto& [abrev, nombre] : nombres)
            bd.Ejecutar("INSERT INTO NomAsgPl (ABREV, ABREV8, NOMBRE, POND) VALUES (?, ?, ?, 2)",
                        {TextoAnsi(abrev), TextoAnsi(abrev), TextoAnsi(nombre)});
    }
    // The ESO template: common A and B, optional C and D in ESO1; E in ESO2.
    static void PlantillaEso(const std::string& archivo = "QuildaPlESO.db") {
        // D has hours but no entry among the names, so it is offered as "D/" and leaves no row in
        // NomAsg when a group is created.
        Plantilla(archivo,
                  {{"ESO1", "A", "C", "4", "1111"},
                   {"ESO1", "B", "C", "3", "111"},
                   {"ESO1", "C", "O", "2", "11"},
                   {"ESO1", "D", "O", "2", "2"},
                   {"ESO2", "E", "C", "1", "1"}},
                  {{"A", "Alem\xE1n"}, {"B", "Biolog\xED" "a"}, {"C", "Cocina"}});
    }
    // Rows in the order they were added. One without a subject comes out as an empty string,
    // because a NULL in the || chain makes the whole text NULL.
    std::vector<std::string> Lista() {
        return Temporales("SELECT ASIG || '/' || NHORAS || '/' || SESI FROM AsigTemp ORDER BY rowid");
    }
    // Reads as far as NumOptativas, since the array behind it has a fixed size and its unused tail
    // holds empty entries.
    static std::vector<std::string> Optativas(const AltaGrupo& alta) {
        std::vector<std::string> r;
        for (int i = 0; i < alta.NumOptativas(); ++i) r.push_back(alta.Optativas()[i].abrev + "/" + alta.Optativas()[i].nombre);
        return r;
    }
};

// ---- Rooms and teachers ----

TEST(AbrevBloque, DosCifrasComoMinimo) {
    // The number is padded to two digits but not cut, so 9 gives Au09 and 123 gives Au123.
    const std::pair<int, const char*> casos[] = {{1, "Au01"}, {9, "Au09"}, {10, "Au10"}, {100, "Au100"}, {123, "Au123"}};
    for (const auto& [n, abrev] : casos) EXPECT_EQ(AbrevBloque("Au", n), abrev) << n;
}

TEST_F(PruebaAltas, UnBloqueSaltaLasAbreviaturasDeLaTablaYDeLasFilasNuevas) {
    Existentes(TipoRecurso::Aula, {"Au01", "Au02"});
    AltasRecursos altas(*dm, TipoRecurso::Aula);
    BloqueAltas b;
    b.numero = 3;
    b.abrev = "Au";
    b.nombre = "Aula";
    b.edificio = "B";
    b.maxAlum = 25;
    altas.AnadirBloque(b);
    // The same block again goes on after the scratch rows of the first: Au03 to Au05, then Au06 to
    // Au08. The number in the name follows the abbreviation and not the position in the block, so
    // Au03 is "Aula 3".
    altas.AnadirBloque(b);
    // The map length tells the two kinds of row apart: 60 for the rooms loaded from the timetable,
    // 400 for the new ones.
    EXPECT_EQ(Temporales("SELECT ABREV || '/' || NOMBRE || '/' || IFNULL(EDIFICIO, '') || '/' || MAXALUM || '/' || "
                         "length(CUAD) FROM AulaTemp ORDER BY rowid"),
              (std::vector<std::string>{"Au01/Au01//0/60", "Au02/Au02//0/60", "Au03/Aula 3/B/25/400",
                                        "Au04/Aula 4/B/25/400", "Au05/Aula 5/B/25/400", "Au06/Aula 6/B/25/400",
                                        "Au07/Aula 7/B/25/400", "Au08/Aula 8/B/25/400"}));
    // A block of zero adds no row: 2 loaded and 6 new still make 8.
    b.numero = 0;
    altas.AnadirBloque(b);
    EXPECT_EQ(altas.Temporal().NumeroRegistros(), 8);
}

TEST_F(PruebaAltas, ConfirmarDaLosHuecosDelModeloYNumerosDeDiezEnDiez) {
    Recurso(TipoRecurso::Aula, 0, "A0", "Cero");
    // Slot 1 is left empty between A0 and A2, so that confirming has a gap to fill.
    Recurso(TipoRecurso::Aula, 2, "A2", "Dos");
    m().NumAulas = 3;
    ModeloATablaAula(*dm);
    AltasRecursos altas(*dm, TipoRecurso::Aula);
    Tabla& t = altas.Temporal();
    // An existing room is edited through the scratch table; on confirming it must keep its id 2
    // and number 3 and change its name.
    ASSERT_TRUE(t.Localizar({"ABREV"}, {TextoAnsi("A2")}));
    t.Editar();
    t.Campo("NOMBRE").AsignarTexto("Dos renovada");
    ASSERT_TRUE(t.Grabar());
    const std::pair<const char*, const char*> nuevas[] = {{"N1", "Nueva N1"}, {"N2", "Nueva N2"}, {"N2", "Nueva N2b"}};
    for (const auto& [abrev, nombre] : nuevas) {  // the second N2 overwrites the first
        ASSERT_TRUE(t.Anadir());
        t.Campo("ABREV").AsignarTexto(abrev);
        t.Campo("NOMBRE").AsignarTexto(nombre);
        ASSERT_TRUE(t.Grabar());
    }
    ASSERT_TRUE(t.Anadir());
    t.Campo("ABREV").AsignarTexto("N3");
    ASSERT_TRUE(t.Grabar());
    const ResultadoAltas r = altas.Confirmar();
    // Scratch rows are counted, not table rows: A0, A2, N1, N2 twice and N3 make 6, though the
    // table ends with 5.
    EXPECT_EQ(r.escritas, 6);
    EXPECT_EQ(r.sinEscribir, 0);
    // N1 takes the free id 1, then N2 and N3 go on with 3 and 4. The numbers fit the count of rows
    // already in the table plus one, times ten: with two rows there N1 gets 30, then come 40 and
    // 50. The second N2 changes the name and keeps id 3 and number 40.
    EXPECT_EQ(Filas("SELECT ABREV || '/' || ID || '/' || N || '/' || IFNULL(NOMBRE, '') FROM Aula ORDER BY ID"),
              (std::vector<std::string>{"A0/0/1/Cero", "N1/1/30/Nueva N1", "A2/2/3/Dos renovada", "N2/3/40/Nueva N2b",
                                        "N3/4/50/"}));
}

TEST_F(PruebaAltas, CientoCincuentaFilasNuevasTienenIdsDistintosYEnLaCapacidadSeCuentanLasQueSobran) {
    Existentes(TipoRecurso::Aula, {"X"});
    {
        AltasRecursos altas(*dm, TipoRecurso::Aula);
        BloqueAltas b;
        b.abrev = "Au";
        b.nombre = "Aula";
        // 99 and then 51 rooms give Au01 to Au150, which with X make 151 rows and the ids 0 to
        // 150. The second block also crosses from two digits to three.
        b.numero = 99;
        altas.AnadirBloque(b);
        b.numero = 51;
        altas.AnadirBloque(b);
        const ResultadoAltas r = altas.Confirmar();
        EXPECT_EQ(r.escritas, 151);
        EXPECT_EQ(r.sinEscribir, 0);
    }
    EXPECT_EQ(Filas("SELECT COUNT(DISTINCT ID) || '/' || MIN(ID) || '/' || MAX(ID) FROM Aula"),
              std::vector<std::string>{"151/0/150"});

    // Nearly full: the model holds MaxAulas - 2 rooms; 5 new rows, 2 fit.
    for (int i = 0; i < MaxAulas - 2; ++i) CrearRecurso(TipoRecurso::Aula, i, ("R" + std::to_string(i)).c_str());
    m().NumAulas = MaxAulas - 2;
    ModeloATablaAula(*dm);
    AltasRecursos altas(*dm, TipoRecurso::Aula);
    BloqueAltas b;
    b.abrev = "Z";
    b.numero = 5;
    altas.AnadirBloque(b);
    const ResultadoAltas r = altas.Confirmar();
    EXPECT_EQ(r.escritas, MaxAulas - 2 + 2);  // the existing rows are updated too
    // Five new rows for two free places leave three unwritten; they are counted and no error is
    // thrown.
    EXPECT_EQ(r.sinEscribir, 3);
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM Aula"), std::vector<std::string>{std::to_string(MaxAulas)});
}

TEST_F(PruebaAltas, UnaTablaConUnaSolaFilaSinNombrePierdeEsaFila) {
    Recurso(TipoRecurso::Aula, 0, "10", "");
    ModeloATablaAula(*dm);
    AltasRecursos altas(*dm, TipoRecurso::Aula);
    // The row is gone before anything is confirmed: constructing AltasRecursos removes it from the
    // table and the model, and the scratch table starts empty.
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM Aula"), std::vector<std::string>{"0"});
    EXPECT_EQ(m().Aulas[0].id, IdVacio);
    EXPECT_EQ(altas.Temporal().NumeroRegistros(), 0);
}

TEST_F(PruebaAltas, ProfesoresConDepartamentoYLimitesDelHorario) {
    Existentes(TipoRecurso::Prof, {"ANA"});
    // With no departments left, the next query shows what the constructor itself adds: one row
    // with an empty name.
    dm->FDConnection.Ejecutar("DELETE FROM Depart");
    {
        AltasRecursos altas(*dm, TipoRecurso::Prof);
        EXPECT_EQ(Filas("SELECT '[' || DEP || ']' FROM Depart"), std::vector<std::string>{"[]"});  // the box is empty
        // Applies to the rows added after it; ANA, loaded earlier, keeps no department.
        altas.FijarDepartamento("Matem\xE1ticas");
        BloqueAltas b;
        b.numero = 2;
        b.abrev = "Ma";
        b.nombre = "Profesor Matem\xE1ticas";
        altas.AnadirBloque(b);
        // The existing teacher is written again too, so one loaded and two new rows make 3.
        EXPECT_EQ(altas.Confirmar().escritas, 3);
    }
    // ANA keeps the limits 0 and 0 of her record, while the new teachers take 6 and 1 from the
    // timetable. With one teacher in the table the new numbers start at 20.
    EXPECT_EQ(Filas("SELECT ABREV || '/' || NOMBRE || '/' || IFNULL(DEPART, '') || '/' || MAXHDIA || '/' || MINHDIA || "
                    "'/' || N FROM Prof ORDER BY ID"),
              (std::vector<std::string>{"ANA/ANA//0/0/1", "Ma01/Profesor Matem\xE1ticas 1/Matem\xE1ticas/6/1/20",
                                        "Ma02/Profesor Matem\xE1ticas 2/Matem\xE1ticas/6/1/30"}));
    // The department given to the new teachers is also added to the list of departments, beside
    // the empty one.
    EXPECT_EQ(Filas("SELECT DEP FROM Depart ORDER BY DEP"), (std::vector<std::string>{"", "Matem\xE1ticas"}));
}

// ---- Templates and the two lists ----

TEST_F(PruebaAltas, LasPlantillasSeEncuentranEnCualquierCasoYSeAbrenSinEscribirlas) {
    // The file name's prefix matches in any case, as "quildapl" does here. Of the others,
    // "QuildaPl.db" has nothing after the prefix and "QuildaPlFP.DB" has its extension in
    // capitals, and neither is listed.
    PlantillaEso("quildaplESO.db");
    Plantilla("QuildaPlPrimaria.db", {}, {});
    Plantilla("QuildaPl.db", {}, {});
    Plantilla("QuildaPlFP.DB", {}, {});
    EXPECT_EQ(ListarPlantillas(), (std::vector<std::string>{"ESO", "Primaria"}));
    const std::string eso = EnCarpetaPrograma("plantillas/quildaplESO.db");
    // The bytes and the folder's file names are taken before any template is opened and compared
    // at the end, which would show a write to the template or a file created for a name that does
    // not exist.
    const std::string antes = LeerBytes(eso);
    const auto archivos = [] {
        std::vector<std::string> r;
        for (const auto& e : fs::directory_iterator(EnCarpetaPrograma("plantillas"))) r.push_back(e.path().filename());
        // Directory iteration has no fixed order, so the names are sorted before the two listings
        // are compared.
        std::sort(r.begin(), r.end());
        return r;
    };
    const std::vector<std::string> presentes = archivos();
    AltaGrupo alta(*dm);
    // Choosing a second template replaces the first, so the open file is the ESO one.
    for (const char* nombre : {"Primaria", "ESO"}) EXPECT_TRUE(alta.ElegirPlantilla(nombre)) << nombre;
    EXPECT_EQ(dm->FDConnectionPlanti.Ruta(), eso);
    EXPECT_EQ(alta.Niveles().size(), 2u);
    alta.CargarListas("E1", "ESO1");
    EXPECT_THROW(dm->FDConnectionPlanti.Ejecutar("DELETE FROM AsigCurPl"), ErrorBaseDatos);  // read-only
    // A name has to match a listed template in full; a beginning of one or a path is refused. A
    // refused choice also drops the template that was open, along with its levels.
    for (const char* parcial : {"ES", "E", "Primari", "../ESO"}) {
        EXPECT_FALSE(alta.ElegirPlantilla(parcial)) << parcial;
        EXPECT_FALSE(alta.HayPlantilla());
        EXPECT_TRUE(alta.Niveles().empty());
    }
    EXPECT_EQ(archivos(), presentes);
    EXPECT_EQ(LeerBytes(eso), antes);
}

TEST(PropuestaAbrev, TurnoNivelYCursoPorSuPrimeraLetra) {
    const struct {
        const char *turno, *nivel, *curso, *abrev;
    } casos[] = {{"M", "ESO", "1", "ME1"}, {"", "ESO", "1", "E1"}, {"T", "", "2", "T2"}, {"", "", "", ""}};
    // Each part gives its first letter and an empty part gives nothing: "M", "ESO" and "1" make
    // "ME1", while "T", "" and "2" make "T2".
    for (const auto& c : casos) EXPECT_EQ(PropuestaAbrev(c.turno, c.nivel, c.curso), c.abrev) << c.abrev;
}

TEST_F(PruebaAltas, UnGrupoNuevoTomaLasComunesYOfreceLasOptativas) {
    PlantillaEso();
    AltaGrupo alta(*dm);
    ASSERT_TRUE(alta.ElegirPlantilla("ESO"));
    // E1 has no lines in the timetable, so its list comes from the template: the common A and B of
    // ESO1. C and D go to the optional ones, and E stays out because it belongs to ESO2.
    alta.CargarListas("E1", "ESO1");
    EXPECT_EQ(Lista(), (std::vector<std::string>{"A/4/1111", "B/3/111"}));
    EXPECT_EQ(Temporales("SELECT DISTINCT GRUP FROM AsigTemp"), std::vector<std::string>{"E1"});
    EXPECT_EQ(Optativas(alta), (std::vector<std::string>{"C/Cocina", "D/"}));
    // Without a group abbreviation both lists are emptied, even with a valid level.
    alta.CargarListas("", "ESO1");
    EXPECT_TRUE(Lista().empty());
    EXPECT_EQ(alta.NumOptativas(), 0);
}

TEST_F(PruebaAltas, LasAsignaturasVanYVuelvenEntreLasDosListas) {
    PlantillaEso();
    AltaGrupo alta(*dm);
    ASSERT_TRUE(alta.ElegirPlantilla("ESO"));
    alta.CargarListas("E1", "ESO1");
    EXPECT_FALSE(alta.PasarAlGrupo(5));  // an empty row
    // C takes its hours and sessions along, and D moves up to index 0.
    ASSERT_TRUE(alta.PasarAlGrupo(0));
    EXPECT_EQ(Lista(), (std::vector<std::string>{"A/4/1111", "B/3/111", "C/2/11"}));
    EXPECT_EQ(Optativas(alta), std::vector<std::string>{"D/"});
    // DevolverAOptativas acts on the current row, so the cursor is put on C, the last one. C
    // returns to the end of the optional list, not to its old place before D.
    alta.Lista().Ultimo();
    ASSERT_TRUE(alta.DevolverAOptativas());
    EXPECT_EQ(Optativas(alta), (std::vector<std::string>{"D/", "C/Cocina"}));

    // A subject neither the template nor the timetable names comes back without a name.
    ASSERT_TRUE(alta.Lista().Anadir());
    alta.Lista().Campo("ASIG").AsignarTexto("X");
    ASSERT_TRUE(alta.Lista().Grabar());
    ASSERT_TRUE(alta.Lista().Anadir());  // a row without a subject stays in the group
    ASSERT_TRUE(alta.Lista().Grabar());
    alta.DevolverTodo();
    // Rows return in list order behind those already there, and A and B get their names back from
    // the template.
    EXPECT_EQ(Optativas(alta), (std::vector<std::string>{"D/", "C/Cocina", "A/Alem\xE1n", "B/Biolog\xED" "a", "X/"}));
    EXPECT_EQ(Lista(), std::vector<std::string>{""});
    alta.PasarTodoAlGrupo();
    EXPECT_EQ(alta.NumOptativas(), 1);  // X is in no template
    // A, B, C and D join the row without a subject, which makes 5.
    EXPECT_EQ(Lista().size(), 5u);
}

TEST_F(PruebaAltas, UnaListaDeOptativasLlenaNoPierdeLaAsignaturaQueVuelve) {
    std::vector<AsigNivel> filas;
    std::vector<std::string> abrevs;
    // AsigNivel keeps bare pointers, so the strings are built first in a vector that no longer
    // grows; growth could move them and leave the pointers dangling.
    for (int i = 0; i < MaxOptativas + 1; ++i) abrevs.push_back("O" + std::to_string(i));
    for (const std::string& a : abrevs) filas.push_back({"ESO1", a.c_str(), "O", "1", "1"});
    filas.push_back({"ESO1", "COM", "C", "2", "2"});
    Plantilla("QuildaPlESO.db", filas, {});
    AltaGrupo alta(*dm);
    ASSERT_TRUE(alta.ElegirPlantilla("ESO"));
    alta.CargarListas("E1", "ESO1");
    EXPECT_EQ(alta.NumOptativas(), MaxOptativas);  // only the first 100 are offered
    alta.Lista().Primero();
    // With no free place among the optional ones the move is refused and COM stays in the group;
    // DevolverTodo below leaves it there too.
    EXPECT_FALSE(alta.DevolverAOptativas());
    EXPECT_EQ(Lista(), std::vector<std::string>{"COM/2/2"});
    alta.DevolverTodo();
    EXPECT_EQ(Lista(), std::vector<std::string>{"COM/2/2"});
    // Taking the last optional subject frees exactly one place, so the array's last entry is empty
    // until COM fills it.
    ASSERT_TRUE(alta.PasarAlGrupo(MaxOptativas - 1));
    EXPECT_EQ(alta.Optativas().back().abrev, "");
    // The subject just moved was added behind COM, so the cursor has to go back to the first row.
    alta.Lista().Primero();
    EXPECT_TRUE(alta.DevolverAOptativas());
    EXPECT_EQ(alta.Optativas().back().abrev, "COM");
}

// ---- Creating and deleting groups ----

TEST_F(PruebaAltas, CrearUnGrupoEscribeSusLineasYLosNombresQueFaltan) {
    PlantillaEso();
    NomAsig(0, "B", "Biolog\xED" "a del centro");
    // 57 lines without a group occupy the numbers 1 to 57 and the ids 0 to 56, so the new group's
    // lines must start at 58 and 57.
    for (int i = 0; i < 57; ++i) Linea(i, "B", "", "", "");
    for (int i = 0; i < 3; ++i) Recurso(TipoRecurso::Grup, i, ("G" + std::to_string(i)).c_str(), "");
    ModeloATablaNomAsg(*dm);
    ModeloATablaGrup(*dm);
    ModeloATablaAsig(*dm);
    // An odd number for B shows below that the names are renumbered in alphabetical order: A 1, B
    // 2, C 3.
    dm->FDConnection.Ejecutar("UPDATE NomAsg SET N = 9");
    AltaGrupo alta(*dm);
    ASSERT_TRUE(alta.ElegirPlantilla("ESO"));
    alta.CargarListas("E1", "ESO1");
    // The higher index goes first, since taking out row 0 would shift D down to 0.
    ASSERT_TRUE(alta.PasarAlGrupo(1));  // D, named by no one
    ASSERT_TRUE(alta.PasarAlGrupo(0));  // C
    // Six rows with nothing but a subject already in the list: repeated subjects stay separate
    // lines, so A, B, D, C and these make 10.
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(alta.Lista().Anadir());
        alta.Lista().Campo("ASIG").AsignarTexto("B");
        ASSERT_TRUE(alta.Lista().Grabar());
    }
    const ResultadoGrupo r = alta.CrearGrupo({"E1", "M", "A", "ESO", "1"});
    EXPECT_TRUE(r.grupoNuevo);
    EXPECT_EQ(r.lineas, 10);
    EXPECT_EQ(r.sinEscribir, 0);
    // The new group takes the first free id, 3, after G0 to G2, and the number 40. The fields
    // passed above are abbreviation, shift, group letter, level and course, read back here as M,
    // ESO, 1 and A.
    EXPECT_EQ(Filas("SELECT ABREV || '/' || ID || '/' || N || '/' || TURNO || NIVEL || CURSO || GRUPO || '/' || "
                    "length(CUAD) || '/' || MAXALUM || '/' || BANDAH FROM Grup WHERE ABREV = 'E1'"),
              std::vector<std::string>{"E1/3/40/MESO1A/400/0/0"});
    EXPECT_EQ(Filas("SELECT MIN(N) || '-' || MAX(N) || '/' || MIN(ID) || '-' || MAX(ID) || '/' || COUNT(*) FROM Asig "
                    "WHERE GRUP = 'E1'"),
              std::vector<std::string>{"58-67/57-66/10"});
    // B was already named, so it keeps its id 0, its own name and its POND of 1. A and C are
    // copied from the template with POND 2 and take the next ids, from which their colours are
    // worked out.
    EXPECT_EQ(Filas("SELECT ABREV || '/' || N || '/' || ID || '/' || NOMBRE || '/' || IFNULL(POND, '') || '/' || "
                    "IFNULL(COLORFONDO, '') || '/' || CAST(ESTILOFOND AS INTEGER) FROM NomAsg ORDER BY ABREV"),
              (std::vector<std::string>{"A/1/1/Alem\xE1n/2/" + std::to_string(ColorConex(1)) + "/4",
                                        "B/2/0/Biolog\xED" "a del centro/1/" + std::to_string(m().NomAsigs[0].COLORFONDO) + "/4",
                                        "C/3/2/Cocina/2/" + std::to_string(ColorConex(2)) + "/4"}));

    // The same abbreviation again: the lines left out go, the one kept
    // keeps its id, the group's row stays.
    alta.CargarListas("E1", "ESO1");
    // Rows are deleted from the front, so the one that remains is the last, D. It was the third
    // line written, after ids 57 and 58, and so must still have id 59.
    alta.Lista().Primero();
    while (alta.Lista().NumeroRegistros() > 1) alta.Lista().Borrar();
    const ResultadoGrupo otra = alta.CrearGrupo({"E1", "", "B", "BACH", "2"});
    EXPECT_FALSE(otra.grupoNuevo);
    EXPECT_EQ(otra.lineas, 1);
    EXPECT_EQ(Filas("SELECT COUNT(*) || '/' || ASIG || '/' || ID FROM Asig WHERE GRUP = 'E1'"), std::vector<std::string>{"1/D/59"});
    // The second call passed another letter, level and course, yet the stored group keeps its
    // first values.
    EXPECT_EQ(Filas("SELECT TURNO || NIVEL || CURSO || GRUPO FROM Grup WHERE ABREV = 'E1'"), std::vector<std::string>{"MESO1A"});
}

// A group of the timetable written again from the dialog: each line the
// list still holds keeps what the list does not carry (second room,
// activity, mark, map), its number and its id, and with the id the
// sessions placed for it; only what was edited changes. A line taken out
// goes, and a subject put in gets a new line numbered after the last, not
// the id of the line just taken out, whose sessions may still be placed.
TEST_F(PruebaAltas, CrearOtraVezUnGrupoCambiaSoloLoEditado) {
    PlantillaEso();
    Recurso(TipoRecurso::Grup, 0, "G1", "");
    Recurso(TipoRecurso::Grup, 1, "G2", "");
    // The lines of the two groups are interleaved, so G1 has ids 1, 2 and 4 and G2 has 0 and 3;
    // matching by position instead of by group and subject would show.
    const std::pair<const char*, const char*> lineas[] = {{"A", "G2"}, {"A", "G1"}, {"B", "G1"}, {"B", "G2"}, {"X", "G1"}};
    for (int i = 0; i < 5; ++i) {
        TAsignatura& a = Linea(i, lineas[i].first, lineas[i].second, "P1", "R1");
        a.AULA[1].asignar("R2");
        a.ACTIV.asignar("GUARD");
        a.MARCA = 1;
        a.CUAD[0] = 'p';
    }
    ModeloATablaGrup(*dm);
    ModeloATablaAsig(*dm);
    dm->FDConnection.Ejecutar("UPDATE Asig SET N = N * 20 - 19");  // 1, 21, 41 ...
    const auto Lineas = [this](const char* grupo) {
        return Filas("SELECT ASIG || '/' || ID || '/' || N || '/' || NHORAS || '/' || IFNULL(AULA0 || AULA1, '') || '/' || "
                     "IFNULL(ACTIV, '') || '/' || IFNULL(MARCA, '') || '/' || IFNULL(substr(CUAD, 1, 2), '') FROM Asig "
                     "WHERE GRUP = '" + std::string(grupo) + "' ORDER BY ASIG");
    };
    // Taken before the change and compared after it, to show that rewriting G1 leaves the other
    // group's lines alone.
    const std::vector<std::string> otras = Lineas("G2");
    AltaGrupo alta(*dm);
    ASSERT_TRUE(alta.ElegirPlantilla("ESO"));
    alta.CargarListas("G1", "ESO1");
    // G1 already has lines, so the list comes from the timetable and not from the template, where
    // A would be "A/4/1111".
    ASSERT_EQ(Lista(), (std::vector<std::string>{"A/2/2", "B/2/2", "X/2/2"}));
    alta.Lista().Primero();
    alta.Lista().Siguiente();
    alta.Lista().Editar();
    alta.Lista().Campo("NHORAS").AsignarTexto("3");
    ASSERT_TRUE(alta.Lista().Grabar());
    alta.Lista().Ultimo();
    ASSERT_TRUE(alta.DevolverAOptativas());  // X, the last row: the next row takes its place
    ASSERT_EQ(Optativas(alta), (std::vector<std::string>{"C/Cocina", "D/", "X/"}));
    ASSERT_TRUE(alta.PasarAlGrupo(0));

    const ResultadoGrupo r = alta.CrearGrupo({"G1", "", "A", "ESO", "1"});
    EXPECT_FALSE(r.grupoNuevo);
    EXPECT_EQ(r.lineas, 3);
    // A is unchanged and B differs in its hours alone. C gets id 5 and not the 4 that X has just
    // left, and number 82, one after X's 81. It has no rooms, activity, mark or map to inherit.
    EXPECT_EQ(Lineas("G1"), (std::vector<std::string>{"A/1/21/2/R1R2/GUARD/1/p.", "B/2/41/3/R1R2/GUARD/1/p.",
                                                      "C/5/82/2////"}));
    EXPECT_EQ(Lineas("G2"), otras);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(m().Asignaturas[i].id, i);
    // The record of X is emptied in the model as well, not just in the table.
    EXPECT_EQ(m().Asignaturas[4].id, IdVacio);
}

TEST_F(PruebaAltas, BorrarUnGrupoQuitaSusLineasYNoDejaRegistroEnElModelo) {
    PlantillaEso();
    Recurso(TipoRecurso::Grup, 0, "VIEJO", "");
    Linea(0, "A", "VIEJO", "", "");
    ModeloATablaGrup(*dm);
    ModeloATablaAsig(*dm);
    AsignaClav();
    const int sesion = Sesion(0, 2);
    AltaGrupo alta(*dm);
    ASSERT_TRUE(alta.ElegirPlantilla("ESO"));
    alta.CargarListas("E1", "ESO1");
    EXPECT_EQ(alta.CrearGrupo({"E1", "", "A", "ESO", "1"}).lineas, 2);
    Tabla grupos(dm->FDConnection, "Grup", "ABREV");
    // The hook runs before the row is deleted, while the group is still the table's current row
    // and can be read by BorrarGrupo.
    grupos.AntesDeBorrar = [&](Tabla& t) { alta.BorrarGrupo(t); };
    grupos.Abrir();
    // One group was written by the dialog, the other came from the model with a line and a
    // session, so both kinds of deletion are tried.
    for (const char* abrev : {"E1", "VIEJO"}) {
        ASSERT_TRUE(grupos.BuscarClave({TextoAnsi(abrev)}));
        ASSERT_TRUE(grupos.Borrar());
    }
    // The two lines of E1 and the one of VIEJO are gone.
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM Asig"), std::vector<std::string>{"0"});
    EXPECT_EQ(m().Grupos[0].id, IdVacio);
    EXPECT_EQ(m().Asignaturas[0].id, IdVacio);
    // The session is detached from its group too; otherwise it would go on pointing at an id that
    // the next new group takes.
    EXPECT_EQ(m().Sesiones[sesion].grupo, IdVacio);
    // Both ids are free again: a new group takes the lowest.
    alta.CargarListas("E2", "ESO1");
    EXPECT_TRUE(alta.CrearGrupo({"E2", "", "B", "ESO", "1"}).grupoNuevo);
    EXPECT_EQ(Filas("SELECT ID FROM Grup"), std::vector<std::string>{"0"});
}

}  // namespace
}  // namespace medranto
