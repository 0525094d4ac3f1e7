// A user copies a teacher's subject lines and pastes them under another
// teacher through the main window's Edit menu, then saves and reopens the
// timetable: the copies are in the file, each under an ID of its own.
// Paste stays off between leaving the first teacher's grid and entering
// the second's.
#include <QtTest>

#include <QAction>
#include <QApplication>
#include <array>
#include <memory>
#include <set>

#include "app/bases_trabajo.h"
#include "app/estado_horario.h"
#include "app/modulo.h"
#include "app/salvar_horario.h"
#include "app/ventanas/main_form.h"
#include "comun/entorno_ventanas.h"
#include "comun/marco_prueba.h"
#include "comun/programa_ventanas.h"
#include "dataentry/marco_datos.h"
#include "model/modelo.h"
#include "platform/grid/navegador_datos.h"
#include "platform/grid/rejilla_datos.h"

using namespace medranto;

class PruebaPegarLineas : public QObject {
    Q_OBJECT
    EntornoTemporal entorno_;
    std::unique_ptr<PuertosPrograma> puertos_;

private slots:
    void initTestCase() { puertos_ = std::make_unique<PuertosPrograma>(); }
    void cleanupTestCase() { puertos_.reset(); }

    void tresLineasCopiadasAOtroProfesorSeGuardan() {
        TMainForm ventana;
        QVERIFY(HorarioNuevo(ventana));
        TMarcoDatos& marco = *ventana.marcoDatos();
        Mecanografo m(marco);
        m.Nombres({QStringLiteral("MAT"), QStringLiteral("LEN"), QStringLiteral("ING")});
        m.Pestana(TMarcoDatos::TabProfes);
        for (const char* abrev : {"ANA", "LUIS"}) {
            m.Nuevo(TipoRecurso::Prof);
            m.Caja(TipoRecurso::Prof, "ABREV", QString::fromLatin1(abrev));
            // Each teacher is posted before the next Nuevo, so both are in the table when the
            // lines name them.
            QTest::mouseClick(marco.paginaRecurso(TipoRecurso::Prof).navegador->boton(BotonNavegador::Grabar), Qt::LeftButton);
        }
        m.Pestana(TMarcoDatos::TabGrupos);
        m.Nuevo(TipoRecurso::Grup);
        m.Caja(TipoRecurso::Grup, "ABREV", QStringLiteral("1A"));
        m.Pestana(TMarcoDatos::TabAsig);
        RejillaDatos& lineas = *marco.rejilla(TMarcoDatos::TabAsig);
        // MAT is given to both teachers, so ANA's MAT line and LUIS's differ by teacher alone; a
        // paste that changed the teacher would show in the list read back at the end.
        const std::array<std::array<const char*, 2>, 4> tecleadas = {{{"MAT", "ANA"}, {"LEN", "ANA"}, {"ING", "ANA"}, {"MAT", "LUIS"}}};
        for (int f = 0; f < 4; ++f) {
            // The grid opens with an empty first row, so Down is pressed from the second line on
            // to start a new one.
            if (f > 0) QTest::keyClick(&lineas, Qt::Key_Down);
            m.Celda(lineas, f, "ASIG", QString::fromLatin1(tecleadas[f][0]));
            m.Celda(lineas, f, "GRUP", QStringLiteral("1A"));
            m.Celda(lineas, f, "PROF", QString::fromLatin1(tecleadas[f][1]));
            m.Celda(lineas, f, "NHORAS", QStringLiteral("2"));
        }
        QCOMPARE(M().NumAsig, 4);

        // ANA's three lines chosen with Ctrl-clicks and copied from the menu.
        for (int f = 0; f < lineas.modelo().rowCount(); ++f)
            if (marco_prueba::Celda(lineas, f, "PROF") == QStringLiteral("ANA"))
                QTest::mouseClick(lineas.viewport(), Qt::LeftButton, Qt::ControlModifier, marco_prueba::Centro(lineas, f, "GRUP"));
        // The rows were picked by the teacher in their cells and not by position, since the grid's
        // sort decides where they stand; the size confirms that all three were taken.
        QCOMPARE(lineas.Seleccion().size(), std::size_t(3));
        ventana.accion(QStringLiteral("MCopiar"))->trigger();
        QAction* pegar = ventana.accion(QStringLiteral("MPegar"));
        QVERIFY(pegar->isEnabled());

        // Another teacher: Paste is off until his grid of lines is entered.
        m.Pestana(TMarcoDatos::TabProfes);
        const PaginaRecurso& profes = marco.paginaRecurso(TipoRecurso::Prof);
        RejillaDatos& detalle = *profes.detalle;
        auto abrev = [&profes] { return profes.caja("ABREV")->property("text").toString(); };
        auto ir = [&profes](BotonNavegador b) {
            QTest::mouseClick(profes.navegador->boton(b), Qt::LeftButton);
            QApplication::processEvents();
        };
        ir(BotonNavegador::Primero);
        // Which teacher comes first depends on the sort in force. With two teachers, one step on
        // from the first reaches the other.
        if (abrev() != QStringLiteral("LUIS")) ir(BotonNavegador::Siguiente);
        QCOMPARE(abrev(), QStringLiteral("LUIS"));
        QVERIFY(!pegar->isEnabled());
        QCOMPARE(detalle.modelo().rowCount(), 1);
        marco_prueba::Pulsar(detalle, 0, "GRUP");
        // The action may be enabled some events after the click, so QTRY_VERIFY keeps processing
        // events until it is or its time runs out.
        QTRY_VERIFY(pegar->isEnabled());
        // The plain click entered the grid without selecting a row, so there is nothing to copy.
        QVERIFY(!ventana.accion(QStringLiteral("MCopiar"))->isEnabled());
        pegar->trigger();
        QApplication::processEvents();
        QCOMPARE(M().NumAsig, 7);
        QVERIFY(Horario().DatosModificados);

        const std::string ruta = (entorno_.carpetaPrograma() + QStringLiteral("/pegadas.DAT")).toStdString();
        QCOMPARE(SalvarHorarioComo(*DataMod, ruta), 1);
        // The windows close first, then the working tables are renewed and the model emptied, so
        // that what is found after AbrirArchivo has come from the file.
        ventana.CerrarVentanas();
        QCOMPARE(RenovarBasesTrabajo(*DataMod), 1);
        VaciarModelo();
        QVERIFY(ventana.AbrirArchivo(ruta));
        // The copies are whole copies of ANA's lines (only ID and N are theirs).
        QCOMPARE(FilasTrabajo("SELECT ASIG || '/' || GRUP || '/' || PROF || '/' || NHORAS FROM Asig ORDER BY PROF, ASIG"),
                 (std::vector<std::string>{"ING/1A/ANA/2", "ING/1A/ANA/2", "LEN/1A/ANA/2", "LEN/1A/ANA/2", "MAT/1A/ANA/2",
                                           "MAT/1A/ANA/2", "MAT/1A/LUIS/2"}));
        // The copies equal their originals in the four fields listed, so the ID is what tells them
        // apart: a set drops repeats, and seven left out of seven rows means no ID was used twice.
        const std::vector<std::string> ids = FilasTrabajo("SELECT ID FROM Asig");
        QCOMPARE(std::set<std::string>(ids.begin(), ids.end()).size(), std::size_t(7));
        QCOMPARE(M().NumAsig, 7);
        // Counts the slots in use over the whole array, apart from NumAsig, so a line loaded
        // without being counted, or counted without being loaded, shows.
        std::set<int> enModelo;
        for (int i = 0; i < MaxAsig; ++i)
            if (M().Asignaturas[static_cast<std::size_t>(i)].id != IdVacio) enModelo.insert(i);
        QCOMPARE(enModelo.size(), std::size_t(7));
        Horario().DatosModificados = false;
    }
};

QTEST_MAIN(PruebaPegarLineas)
#include "prueba_pegar_lineas.moc"
