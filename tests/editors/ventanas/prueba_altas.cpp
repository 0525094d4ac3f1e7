// Rooms, teachers and a group added through the add dialogs of the data
// frame with real keys and clicks: a block of teachers, a group made from a
// curriculum template with an optional subject and a teacher typed into
// its list, a second group created and deleted again, a block of rooms;
// then the sessions are placed from the menu, the timetable saved and
// opened again. A group of a school with placed sessions changed and
// created again. With MEDRANTO_CAPTURAS naming a folder, a picture of each
// dialog is left there.
#include <QtTest>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolButton>
#include <filesystem>
#include <memory>

#include "app/bases_trabajo.h"
#include "app/esquema.h"
#include "app/estado_horario.h"
#include "dataentry/almacen/marco_datos_tablas.h"
#include "app/modulo.h"
#include "app/salvar_horario.h"
#include "app/ventanas/main_form.h"
#include "comun/entorno_ventanas.h"
#include "comun/escuela_completa_prueba.h"
#include "comun/programa_ventanas.h"
#include "comun/rejillas_prueba.h"
#include "dataentry/marco_datos.h"
#include "editors/anadir_grupo.h"
#include "editors/anadir_recursos.h"
#include "generation/estado_generacion.h"
#include "model/mensajes.h"
#include "model/modelo.h"
#include "platform/grid/navegador_datos.h"
#include "platform/grid/rejilla_datos.h"

using namespace medranto;

namespace {

// The curriculum template of the school: first year of ESO with two common
// and two optional subjects.
std::string RutaEnPlantillas(const char* archivo) { return EnCarpetaPrograma(std::string(CarpetaPlantillas) + "/" + archivo); }

void PlantillaEso() {
    const std::string ruta = RutaEnPlantillas("quildaplESO.db");
    std::filesystem::create_directories(std::filesystem::path(ruta).parent_path());
    CrearBaseDesdeEsquema(ruta, BaseEsquema::Plantilla);
    BaseDatos bd(ruta);
    bd.Conectar();
    bd.Ejecutar("INSERT INTO NivCurPl VALUES ('ESO1', 'ESO', '1')");
    bd.Ejecutar("INSERT INTO AsigCurPl (N, NIVCUR, ABREV, BLOQUE, NHORAS, SESIONES) VALUES "
                "(1, 'ESO1', 'MAT', 'C', '3', '111'), (2, 'ESO1', 'LEN', 'C', '2', '11'), "
                "(3, 'ESO1', 'MUS', 'O', '2', '2'), (4, 'ESO1', 'TEC', 'O', '2', '11')");
    bd.Ejecutar("INSERT INTO NomAsgPl (ABREV, ABREV8, NOMBRE, POND) VALUES ('MAT', 'MAT', 'Matemáticas', 1), "
                "('LEN', 'LEN', 'Lengua', 1), ('MUS', 'MUS', 'Música', 1)");
}

template <typename W>
W* Hijo(QWidget* w, const char* nombre) {
    W* h = w->findChild<W*>(QString::fromLatin1(nombre));
    if (!h) qWarning("falta %s", nombre);
    return h;
}

void Escribir(QWidget* caja, const QString& texto) {
    QTest::mouseClick(caja, Qt::LeftButton);
    QTest::keyClick(caja, Qt::Key_A, Qt::ControlModifier);
    if (texto.isEmpty()) QTest::keyClick(caja, Qt::Key_Delete);
    Teclear(caja, texto);
}

void Clic(QWidget* w, const char* nombre) { QTest::mouseClick(Hijo<QAbstractButton>(w, nombre), Qt::LeftButton); }

QStringList Elementos(QComboBox* caja) {
    QStringList r;
    for (int i = 0; i < caja->count(); ++i) r << caja->itemText(i);
    return r;
}

QStringList Columna0(QTableWidget* t) {
    QStringList r;
    for (int f = 0; f < t->rowCount() && !t->item(f, 0)->text().isEmpty(); ++f) r << t->item(f, 0)->text();
    return r;
}

QStringList Asignaturas(RejillaDatos* r) {
    QStringList l;
    for (int f = 0; f < r->modelo().rowCount(); ++f)
        l << r->modelo().index(f, r->modelo().ColumnaDeCampo("ASIG")).data().toString();
    l.sort();
    return l;
}

// A block of n rows with the dialog's scheme as it stands, then OK.
void BloqueYAceptar(QWidget* w, int n, const char* captura) {
    QSpinBox* numero = Hijo<QSpinBox>(w, "EdNumProf");
    Escribir(numero, QString::number(n));
    Clic(w, "BAnadirBloque");
    Capturar(w, captura);
    Clic(w, "BOK");
}

}  // namespace

class PruebaAltas : public QObject {
    Q_OBJECT
    EntornoTemporal entorno_;
    std::unique_ptr<PuertosPrograma> puertos_;

    void Dialogo(QPushButton* boton, const char* ventana, std::function<void(QWidget*)> accion) {
        GuionModal guion;
        guion.Esperar(ventana, [accion = std::move(accion)](QWidget* w) {
            w->activateWindow();  // typing goes to the dialog
            QVERIFY(QTest::qWaitForWindowActive(w));
            accion(w);
        });
        guion.Empezar();
        QTest::mouseClick(boton, Qt::LeftButton);
        guion.Terminar();
        QVERIFY2(guion.pasos.empty(), ventana);
        QVERIFY2(guion.inesperadas.isEmpty(), qPrintable(guion.inesperadas.join(QLatin1Char(','))));
    }

    // In the group dialog: the group letter and abbreviation typed, the
    // first optional subject moved to the group, a teacher typed for the
    // first subject, then "3 - Crear grupo".
    static void CrearGrupo(QWidget* w, TMarcoDatos& marco, const QString& letra, const QString& abrev,
                           const QString& profesor) {
        Escribir(Hijo<QLineEdit>(w, "EdGrupo"), letra);
        QCOMPARE(Hijo<QLineEdit>(w, "EdAbrev")->text(), QStringLiteral("E1"));  // level and course proposed
        Escribir(Hijo<QLineEdit>(w, "EdAbrev"), abrev);
        QTableWidget* optativas = Hijo<QTableWidget>(w, "SGOptativas");
        QCOMPARE(optativas->item(0, 0)->text(), QStringLiteral("MUS"));
        QCOMPARE(optativas->item(1, 0)->text(), QStringLiteral("TEC"));
        QTest::mouseClick(optativas->viewport(), Qt::LeftButton, {}, optativas->visualItemRect(optativas->item(0, 0)).center());
        Clic(w, "SBDer");
        QCOMPARE(optativas->item(0, 0)->text(), QStringLiteral("TEC"));
        auto* lista = Hijo<RejillaDatos>(w, "DBGridAsigGrup");
        QCOMPARE(lista->modelo().rowCount(), 3);
        if (!profesor.isEmpty()) Mecanografo(marco).Celda(*lista, 0, "PROF", profesor);
        Clic(w, "BCrearGrupo");
    }

private slots:
    void initTestCase() {
        puertos_ = std::make_unique<PuertosPrograma>();
        PlantillaEso();
    }
    void cleanupTestCase() { puertos_.reset(); }

    void profesoresGrupoYAulasSeAnadenSeColocanYSeGuardan() {
        TMainForm ventana;
        QVERIFY(HorarioNuevo(ventana));
        TMarcoDatos& marco = *ventana.marcoDatos();
        Mecanografo m(marco);
        // The subject-names tab opens on a blank row: a name of the school's own.
        RejillaDatos& nombres = *marco.rejilla(TMarcoDatos::TabNomAsg);
        m.Celda(nombres, 0, "ABREV", QStringLiteral("TUT"));
        m.Celda(nombres, 0, "NOMBRE", QStringLiteral("Tutor\u00EDa"));

        m.Pestana(TMarcoDatos::TabProfes);
        Dialogo(marco.paginaRecurso(TipoRecurso::Prof).anadir, "FormAnadirProfes",
                [](QWidget* w) { BloqueYAceptar(w, 2, "anadir_profesores"); });
        QCOMPARE(FilasTrabajo("SELECT ABREV || '/' || NOMBRE || '/' || ID FROM Prof ORDER BY ABREV"),
                 (std::vector<std::string>{"Pr01/Profesor 1/0", "Pr02/Profesor 2/1"}));
        QCOMPARE(QByteArray(M().Profes[1].ABREV.str()), QByteArray("Pr02"));
        QVERIFY(Horario().DatosModificados);
        m.Pestana(TMarcoDatos::TabGrupos);
        Dialogo(marco.paginaRecurso(TipoRecurso::Grup).anadir, "FormAnadirGrupo", [&marco](QWidget* w) {
            QCOMPARE(Hijo<QComboBox>(w, "cbPlantillas")->currentText(), QStringLiteral("ESO"));
            QCOMPARE(Hijo<QComboBox>(w, "wwDBLookupComboNivCur")->currentText(), QStringLiteral("ESO1"));
            CrearGrupo(w, marco, QStringLiteral("A"), QStringLiteral("1ESO-A"), QStringLiteral("Pr01"));
            CrearGrupo(w, marco, QStringLiteral("B"), QStringLiteral("1ESO-B"), QString());
            Capturar(w, "anadir_grupo");
            auto* grupos = Hijo<RejillaDatos>(w, "wwDBGridGrupos");
            QCOMPARE(grupos->modelo().rowCount(), 2);
            QCOMPARE(grupos->tabla().Campo("ABREV").ComoTexto(), std::string("1ESO-B"));
            QTest::mouseClick(Hijo<NavegadorDatos>(w, "wwDBNavigator2")->boton(BotonNavegador::Borrar), Qt::LeftButton);
            QCOMPARE(grupos->modelo().rowCount(), 1);
            Clic(w, "BSalir");
        });
        QCOMPARE(FilasTrabajo("SELECT ABREV || '/' || NIVEL || '/' || CURSO || '/' || GRUPO FROM Grup"),
                 std::vector<std::string>{"1ESO-A/ESO/1/A"});
        QCOMPARE(FilasTrabajo("SELECT ASIG || '/' || GRUP || '/' || IFNULL(PROF, '') || '/' || NHORAS || '/' || SESI FROM Asig "
                       "ORDER BY ASIG"),
                 (std::vector<std::string>{"LEN/1ESO-A//2/11", "MAT/1ESO-A/Pr01/3/111", "MUS/1ESO-A//2/2"}));
        QCOMPARE(FilasTrabajo("SELECT ABREV || '/' || NOMBRE FROM NomAsg ORDER BY ABREV"),
                 (std::vector<std::string>{"LEN/Lengua", "MAT/Matem\xC3\xA1ticas", "MUS/M\xC3\xBAsica", "TUT/Tutor\xC3\xAD" "a"}));
        QCOMPARE(M().NumGrupos, 1);
        QCOMPARE(QByteArray(M().Grupos[0].ABREV.str()), QByteArray("1ESO-A"));
        for (int g = 1; g < MaxGrupos; ++g) QCOMPARE(M().Grupos[g].id, IdVacio);  // the deleted group left nothing
        m.Pestana(TMarcoDatos::TabAulas);
        // The boxes take no more than the rooms keep: a building of one
        // character, a name and an abbreviation that leave room for their
        // number (an abbreviation of 8 letters and room 100 had made 11
        // characters of a 10-character field).
        Dialogo(marco.paginaRecurso(TipoRecurso::Aula).anadir, "FormAnadirAulas", [](QWidget* w) {
            auto* abrev = Hijo<QLineEdit>(w, "EdAbrevEmpieza");
            Escribir(abrev, QStringLiteral("Aulanorte"));
            QCOMPARE(abrev->text(), QStringLiteral("Aulanor"));
            Escribir(abrev, QStringLiteral("Au"));
            auto* edificio = Hijo<QLineEdit>(w, "EdEdificio");
            Escribir(edificio, QStringLiteral("Norte"));
            QCOMPARE(edificio->text(), QStringLiteral("N"));
            auto* nombre = Hijo<QLineEdit>(w, "EdNombreEmpieza");
            Escribir(nombre, QString(90, QLatin1Char('x')));
            QCOMPARE(nombre->text(), QString(75, QLatin1Char('x')));
            Escribir(nombre, QStringLiteral("Aula"));
            BloqueYAceptar(w, 2, "anadir_aulas");
        });
        QCOMPARE(FilasTrabajo("SELECT ABREV || '/' || NOMBRE || '/' || MAXALUM || '/' || EDIFICIO FROM Aula ORDER BY ABREV"),
                 (std::vector<std::string>{"Au01/Aula 1/40/N", "Au02/Aula 2/40/N"}));

        GenerarDesdeElMenu(ventana);
        QCOMPARE(static_cast<int>(Ejecucion().NumSinColocar), 0);
        int colocadas = 0, sesiones = 0;
        for (int i = 0; i <= M().UltimaSesion; ++i) {
            const TSesion& s = M().Sesiones[i];
            if (s.asignatura < 0 || s.asignatura >= MaxAsig || s.grupo != 0) continue;
            ++sesiones;
            colocadas += s.colocada() ? 1 : 0;
        }
        QCOMPARE(sesiones, 7);  // 3 + 2 of one hour, the double period in two parts
        QCOMPARE(colocadas, 7);

        const std::string ruta = (entorno_.carpetaPrograma() + QStringLiteral("/altas.dat")).toStdString();
        QCOMPARE(SalvarHorario(*DataMod, ruta), 1);
        ventana.CerrarVentanas();
        QCOMPARE(RenovarBasesTrabajo(*DataMod), 1);
        VaciarModelo();
        QVERIFY(ventana.AbrirArchivo(ruta));
        QCOMPARE(FilasTrabajo("SELECT ABREV FROM Prof ORDER BY ABREV"), (std::vector<std::string>{"Pr01", "Pr02"}));
        QCOMPARE(FilasTrabajo("SELECT ABREV FROM Aula ORDER BY ABREV"), (std::vector<std::string>{"Au01", "Au02"}));
        QCOMPARE(FilasTrabajo("SELECT ABREV || '/' || NIVEL || CURSO || GRUPO FROM Grup"), std::vector<std::string>{"1ESO-A/ESO1A"});
        QCOMPARE(FilasTrabajo("SELECT ASIG || '/' || GRUP || '/' || IFNULL(PROF, '') FROM Asig ORDER BY ASIG"),
                 (std::vector<std::string>{"LEN/1ESO-A/", "MAT/1ESO-A/Pr01", "MUS/1ESO-A/"}));
        QCOMPARE(M().NumAsig, 3);
        QCOMPARE(M().NumNomAsig, 4);
    }

    // Runs after the school above was saved and opened again: its group
    // 1ESO-A is listed among the created groups.
    void elDialogoDeGrupoSigueAPlantillaNivelYGrupoElegido() {
        if (!ModeloCreado()) QCOMPARE(CrearModelo(), 1);  // the main window took its own with it
        {
            BaseDatos bd(RutaEnPlantillas("QuildaPlPrimaria.db"));
            CrearBaseDesdeEsquema(bd.Ruta(), BaseEsquema::Plantilla);
            bd.Conectar();
            bd.Ejecutar("INSERT INTO NivCurPl VALUES ('PRI1', 'PRI', '1')");
        }
        TFormAnadirGrupo dialogo(nullptr, *DataMod);
        dialogo.show();
        dialogo.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dialogo));
        auto* plantillas = Hijo<QComboBox>(&dialogo, "cbPlantillas");
        auto* niveles = Hijo<QComboBox>(&dialogo, "wwDBLookupComboNivCur");
        QCOMPARE(Elementos(plantillas), (QStringList{QStringLiteral("ESO"), QStringLiteral("Primaria")}));

        // A name no template has opens nothing and creates no file; the
        // box completes a name it lists.
        Escribir(plantillas->lineEdit(), QStringLiteral("Bach"));
        QCOMPARE(niveles->count(), 0);
        for (const char* archivo : {"QuildaPlB.db", "QuildaPlBa.db", "QuildaPlBac.db", "QuildaPlBach.db"})
            QVERIFY2(!std::filesystem::exists(RutaEnPlantillas(archivo)), archivo);
        Escribir(plantillas->lineEdit(), QStringLiteral("Pri"));
        QCOMPARE(plantillas->currentText(), QStringLiteral("Primaria"));
        QCOMPARE(Elementos(niveles), QStringList{QStringLiteral("PRI1")});
        Escribir(plantillas->lineEdit(), QStringLiteral("ESO"));
        QCOMPARE(Elementos(niveles), QStringList{QStringLiteral("ESO1")});
        QCOMPARE(Hijo<QLabel>(&dialogo, "lnivelcur")->text(), QStringLiteral("ESO 1"));

        // Shift and letter: the proposal and the template's lists of a new group.
        Escribir(Hijo<QLineEdit>(&dialogo, "EdTurno"), QStringLiteral("M"));
        Escribir(Hijo<QLineEdit>(&dialogo, "EdGrupo"), QStringLiteral("C"));
        QCOMPARE(Hijo<QLineEdit>(&dialogo, "EdAbrev")->text(), QStringLiteral("ME1"));
        // Texts no longer than the model keeps them: nothing is cut later.
        const std::pair<const char*, int> largos[] = {{"EdTurno", 1}, {"EdGrupo", 1}, {"EdAbrev", 10}};
        for (const auto& [caja, largo] : largos) {
            auto* edicion = Hijo<QLineEdit>(&dialogo, caja);
            const QString antes = edicion->text();
            Escribir(edicion, QStringLiteral("ABCDEFGHIJKL"));
            QCOMPARE(edicion->text().size(), largo);
            Escribir(edicion, antes);
        }
        QCOMPARE(Hijo<QLineEdit>(&dialogo, "EdAbrev")->text(), QStringLiteral("ME1"));
        QCOMPARE(Asignaturas(dialogo.rejillaGrupo()), (QStringList{QStringLiteral("LEN"), QStringLiteral("MAT")}));
        QCOMPARE(Columna0(dialogo.optativas()), (QStringList{QStringLiteral("MUS"), QStringLiteral("TEC")}));
        Capturar(&dialogo, "anadir_grupo_nuevo");

        // The created group chosen: its own lines, and what it lacks of its level.
        RejillaDatos* grupos = dialogo.rejillaGrupos();
        QCOMPARE(grupos->modelo().rowCount(), 1);
        QTest::mouseClick(grupos->viewport(), Qt::LeftButton, {}, grupos->visualRect(grupos->modelo().index(0, 0)).center());
        QCOMPARE(Hijo<QLineEdit>(&dialogo, "EdAbrev")->text(), QStringLiteral("1ESO-A"));
        QCOMPARE(Asignaturas(dialogo.rejillaGrupo()),
                 (QStringList{QStringLiteral("LEN"), QStringLiteral("MAT"), QStringLiteral("MUS")}));
        QCOMPARE(Columna0(dialogo.optativas()), QStringList{QStringLiteral("TEC")});
        Clic(&dialogo, "SIzqTodo");
        QCOMPARE(dialogo.rejillaGrupo()->modelo().rowCount(), 0);
        QCOMPARE(Columna0(dialogo.optativas()).size(), 4);

        // A deletion answered No keeps the group and its lines.
        puertos_->mensajes.respuestas.push_back(IdNo);
        QTest::mouseClick(dialogo.navegadorGrupos()->boton(BotonNavegador::Borrar), Qt::LeftButton);
        QCOMPARE(grupos->modelo().rowCount(), 1);
        QCOMPARE(FilasTrabajo("SELECT COUNT(*) FROM Asig WHERE GRUP = '1ESO-A'"), std::vector<std::string>{"3"});
        Clic(&dialogo, "BSalir");
    }

    void aulasCanceladasNoSeEscribenYLasQueNoCabenSeAvisan() {
        if (!ModeloCreado()) QCOMPARE(CrearModelo(), 1);
        const std::vector<std::string> antes = FilasTrabajo("SELECT ABREV FROM Aula ORDER BY ABREV");
        {
            TFormAnadirAulas dialogo(nullptr, *DataMod);
            dialogo.show();
            Escribir(Hijo<QSpinBox>(&dialogo, "EdNumProf"), QStringLiteral("3"));
            Clic(&dialogo, "BAnadirBloque");
            QCOMPARE(dialogo.rejilla()->modelo().rowCount(), 5);
            Clic(&dialogo, "BCancelar");
        }
        QCOMPARE(FilasTrabajo("SELECT ABREV FROM Aula ORDER BY ABREV"), antes);

        // Two places left for three new rooms.
        for (int i = 0; i < MaxAulas - 2; ++i) CrearRecurso(TipoRecurso::Aula, i, ("R" + std::to_string(i)).c_str()).NOMBRE.asignar("R");
        ModeloATablaAula(*DataMod);
        puertos_->mensajes.mostrados.clear();
        TFormAnadirAulas dialogo(nullptr, *DataMod);
        dialogo.show();
        Escribir(Hijo<QSpinBox>(&dialogo, "EdNumProf"), QStringLiteral("3"));
        Clic(&dialogo, "BAnadirBloque");
        Clic(&dialogo, "BOK");
        QCOMPARE(dialogo.result(), int(QDialog::Accepted));
        QCOMPARE(FilasTrabajo("SELECT COUNT(*) FROM Aula"), std::vector<std::string>{std::to_string(MaxAulas)});
        QCOMPARE(puertos_->mensajes.mostrados.size(), std::size_t(1));
        QCOMPARE(QByteArray(puertos_->mensajes.mostrados[0].texto.c_str()), QByteArray("No caben m\xE1s filas: 1 no se han escrito."));
    }

    // A teacher's name typed into its cell and left open, then OK by its key
    // Alt+O, which takes no focus from the cell: the name is written as
    // a click on OK writes it (it once stayed in the cell and was lost).
    void okPorSuTeclaEscribeLaCeldaAbierta() {
        if (!ModeloCreado()) QCOMPARE(CrearModelo(), 1);
        TFormAnadirProfes dialogo(nullptr, *DataMod);
        dialogo.show();
        dialogo.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dialogo));
        Escribir(Hijo<QLineEdit>(&dialogo, "EdAbrevEmpieza"), QStringLiteral("Qu"));
        Escribir(Hijo<QSpinBox>(&dialogo, "EdNumProf"), QStringLiteral("1"));
        Clic(&dialogo, "BAnadirBloque");
        RejillaDatos* r = dialogo.rejilla();
        int fila = 0;
        while (fila < r->modelo().rowCount() &&
               r->modelo().index(fila, r->modelo().ColumnaDeCampo("ABREV")).data().toString() != QStringLiteral("Qu01"))
            ++fila;
        QVERIFY(fila < r->modelo().rowCount());
        const QModelIndex nombre = r->modelo().index(fila, r->modelo().ColumnaDeCampo("NOMBRE"));
        QTest::mouseClick(r->viewport(), Qt::LeftButton, {}, r->visualRect(nombre).center());
        QTest::keyClick(r, 'N');
        QWidget* editor = QApplication::focusWidget();
        QVERIFY(editor && r->viewport()->isAncestorOf(editor));
        Teclear(editor, QString::fromUtf8("uria Íñiguez"));
        QTest::keyClick(editor, Qt::Key_O, Qt::AltModifier);
        QTRY_COMPARE(dialogo.result(), int(QDialog::Accepted));
        QCOMPARE(FilasTrabajo("SELECT NOMBRE FROM Prof WHERE ABREV = 'Qu01'"),
                 std::vector<std::string>{QString::fromUtf8("Nuria Íñiguez").toStdString()});
    }

    // A new timetable whose first subject names come from a template: the
    // row the subject-names tab started and nobody typed in is not kept,
    // and no name without abbreviation is listed.
    void unGrupoDePlantillaAntesQueLosNombresNoDejaFilaEnBlanco() {
        if (!ModeloCreado()) QCOMPARE(CrearModelo(), 1);
        Horario().DatosModificados = false;  // the rooms written above in the model alone are not saved
        TMainForm ventana;
        QVERIFY(HorarioNuevo(ventana));
        TMarcoDatos& marco = *ventana.marcoDatos();
        Mecanografo m(marco);
        m.Pestana(TMarcoDatos::TabGrupos);
        Dialogo(marco.paginaRecurso(TipoRecurso::Grup).anadir, "FormAnadirGrupo", [&marco](QWidget* w) {
            CrearGrupo(w, marco, QStringLiteral("A"), QStringLiteral("1ESO-A"), QString());
            Clic(w, "BSalir");
        });
        m.Pestana(TMarcoDatos::TabAsig);
        m.Pestana(TMarcoDatos::TabNomAsg);
        m.Pestana(TMarcoDatos::TabAsig);
        QCOMPARE(marco.ValidarDatos(), 0);
        QCOMPARE(FilasTrabajo("SELECT IFNULL(ABREV, '') FROM NomAsg ORDER BY ABREV"),
                 (std::vector<std::string>{"LEN", "MAT", "MUS"}));
        for (int i = 0; i < M().NumNomAsig; ++i)
            QVERIFY(M().NomAsigs[i].id == IdVacio || !M().NomAsigs[i].ABREV.vacio());
        QCOMPARE(DataMod->FDConnectionTemp.Consultar("SELECT COUNT(*) FROM Errores WHERE TEXTO LIKE 'Sin abrev%'").ComoEntero(),
                 int64_t(0));
    }

    // A group of a school written again from the dialog as a user changes
    // it: its first subject taken out, the hours of the next one typed, an
    // optional subject put in. The lines kept keep every column the dialog
    // does not show and their ids, so that the sessions placed for them
    // stay theirs once the frame has read the lines again.
    void unGrupoCreadoOtraVezConservaSusLineasYSusSesiones() {
        QCOMPARE(RenovarBasesTrabajo(*DataMod), 1);
        if (!ModeloCreado()) QCOMPARE(CrearModelo(), 1);
        const std::string ruta = (entorno_.carpetaPrograma() + QStringLiteral("/escuela.dat")).toStdString();
        QVERIFY(GuardarEscuelaCompleta(*DataMod, ruta));  // the three sessions of AS0 of G0 placed
        TAsignatura& as1 = M().Asignaturas[1];
        as1.AULA[1].asignar("A5");
        as1.MARCA = 1;
        for (int s = 3; s < 7; ++s) {
            QCOMPARE(M().Sesiones[s].asignatura, 1);
            PonerAnillo(s, (s - 3) * M().mediasDia() + 2);
        }
        EscribirTablasEntrada(*DataMod);
        QCOMPARE(SalvarHorario(*DataMod, ruta), 1);
        LiberarModelo();
        Horario().DatosModificados = false;
        TMainForm ventana;
        ventana.resize(1300, 850);
        ventana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ventana));
        QVERIFY(ventana.AbrirArchivo(ruta));
        TMarcoDatos& marco = *ventana.marcoDatos();
        const char* lineas =
            "SELECT ASIG || '/' || ID || '/' || NHORAS || '/' || SESI || '/' || IFNULL(PROF, '') || '/' || "
            "IFNULL(AULA0, '') || IFNULL(AULA1, '') || '/' || IFNULL(MARCA, '') || '/' || IFNULL(PROFN, '') || '/' || "
            "IFNULL(GRUPN, '') || '/' || IFNULL(AULAN, '') FROM Asig WHERE GRUP = 'G0' ORDER BY ASIG";
        const std::vector<std::string> antes = FilasTrabajo(lineas);
        QCOMPARE(antes.size(), std::size_t(7));
        Mecanografo(marco).Pestana(TMarcoDatos::TabGrupos);
        Dialogo(marco.paginaRecurso(TipoRecurso::Grup).anadir, "FormAnadirGrupo", [&marco](QWidget* w) {
            auto* grupos = Hijo<RejillaDatos>(w, "wwDBGridGrupos");
            QTest::mouseClick(grupos->viewport(), Qt::LeftButton, {}, grupos->visualRect(grupos->modelo().index(0, 0)).center());
            QCOMPARE(Hijo<QLineEdit>(w, "EdAbrev")->text(), QStringLiteral("G0"));
            auto* lista = Hijo<RejillaDatos>(w, "DBGridAsigGrup");
            QCOMPARE(Asignaturas(lista).size(), 7);
            QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualRect(lista->modelo().index(0, 0)).center());
            Clic(w, "SBIzq");                                                     // AS0
            Mecanografo(marco).Celda(*lista, 0, "NHORAS", QStringLiteral("3"));  // AS1, of 4 hours
            QTableWidget* optativas = Hijo<QTableWidget>(w, "SGOptativas");
            QCOMPARE(Columna0(optativas), (QStringList{QStringLiteral("MAT"), QStringLiteral("LEN"), QStringLiteral("MUS"),
                                                       QStringLiteral("TEC"), QStringLiteral("AS0")}));
            QTest::mouseClick(optativas->viewport(), Qt::LeftButton, {}, optativas->visualItemRect(optativas->item(2, 0)).center());
            Clic(w, "SBDer");
            Clic(w, "BCrearGrupo");
            Clic(w, "BSalir");
        });
        std::vector<std::string> esperado(antes.begin() + 1, antes.end());  // AS0 taken out
        esperado[0] = "AS1/1/3/1111/P1/A0A5/1/2/1/29998";                  // the hours typed, the rest kept
        esperado.push_back("MUS/40/2/2//////");                            // a new id, not AS0's
        QCOMPARE(FilasTrabajo(lineas), esperado);
        for (int s = 3; s < 7; ++s) {
            QCOMPARE(M().Sesiones[s].asignatura, 1);
            QVERIFY(M().Sesiones[s].colocada());
        }
        QCOMPARE(QByteArray(M().Asignaturas[1].ASIG.str()), QByteArray("AS1"));
        QCOMPARE(QByteArray(M().Asignaturas[1].AULA[1].str()), QByteArray("A5"));
        QCOMPARE(M().Asignaturas[0].id, IdVacio);  // AS0's sessions name no other line
    }
};

QTEST_MAIN(PruebaAltas)
#include "prueba_altas.moc"
