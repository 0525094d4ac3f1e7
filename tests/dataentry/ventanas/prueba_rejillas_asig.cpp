// The subject-line grids of the data frame driven by keys and clicks: the
// key filter of the hours and pattern columns, the default session pattern
// filled on leaving the hours, the subject's name filled from its
// abbreviation, and every edit reaching the model at once. With
// MEDRANTO_CAPTURAS naming a folder, a picture of each grid is left there.
#include <QtTest>

#include <QApplication>
#include <QTabBar>
#include <QTabWidget>
#include <memory>

#include "app/bases_trabajo.h"
#include "app/carpeta_programa.h"
#include "app/estado_horario.h"
#include "app/modulo.h"
#include "comun/centro_marco_prueba.h"
#include "comun/entorno_ventanas.h"
#include "comun/modulo_ventanas.h"
#include "dataentry/marco_datos.h"
#include "model/modelo.h"
#include "model/utilidades.h"
#include "platform/grid/rejilla_datos.h"
#include "platform/ui/texto_qt.h"

using namespace medranto;


// Each test builds its own data frame and drops it afterwards, while the module lives for the
// whole run. The tests type or click through the grid, then compare the cell shown with the
// model's own arrays, so both ends of an edit are checked.
class PruebaRejillasAsig : public QObject, BancoCentro {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(Iniciar()); }
    void init() {
        // The data must be ready before the frame is made. A failure here makes QtTest skip the
        // test function, so the tests can use marco_ without checking it.
        QVERIFY(Preparar());
        marco_ = MarcoMostrado();
        QVERIFY(marco_);
    }
    // The frame goes after every test, the module only once at the end, so no frame outlives it.
    void cleanup() { marco_.reset(); }
    void cleanupTestCase() { modulo_.reset(); }

    void lasHorasDanElPatronDeSesionesPorDefecto_data() {
        QTest::addColumn<QByteArray>("teclas");
        QTest::addColumn<QString>("sesiones");
        // Two and a half hours become two single sessions and a half one; 15 becomes seven doubles
        // and a single (7 x 2 + 1).
        QTest::newRow("dos y media") << QByteArray("2\"") << QStringLiteral("11\u00BD");
        QTest::newRow("quince") << QByteArray("15") << QStringLiteral("22222221");
        // 28 and a half hours yield no default at all, so the cell stays empty.
        QTest::newRow("veintiocho y media") << QByteArray("28\"") << QString();
        // The letter, the point and the space are dropped on the way in, which leaves 21: ten
        // doubles and a single.
        QTest::newRow("teclas que no valen") << QByteArray("2a. 1") << QStringLiteral("22222222221");
    }
    void lasHorasDanElPatronDeSesionesPorDefecto() {
        QFETCH(QByteArray, teclas);
        QFETCH(QString, sesiones);
        RejillaDatos& r = Asignaturas();
        const int fila = Fila(r, "MAT", "1A");
        Teclear(r, fila, "NHORAS", teclas.constData());
        // The click moves out of the hours cell, and leaving it is what fills in the pattern.
        Pulsar(r, fila, "SESI");
        QCOMPARE(Celda(r, fila, "SESI"), sesiones);
        // The model keeps single-byte ANSI text, so it is converted before it is compared with the
        // grid's Unicode.
        QCOMPARE(QDesdeAnsi(M().Asignaturas[0].SESI.str()), sesiones);
        QVERIFY(Horario().DatosModificados);
        // A pattern already typed is never replaced.
        const int otra = Fila(r, "MAT", "1B");
        Teclear(r, otra, "NHORAS", teclas.constData());
        Pulsar(r, otra, "SESI");
        QCOMPARE(Celda(r, otra, "SESI"), QStringLiteral("111"));
    }

    void lasComillasSonUnaMediaHoraEnElPatronDeConexion() {
        RejillaDatos& r = Asignaturas();
        const int fila = Fila(r, "LEN", "1A");
        // The key filter keeps the brackets and the digit, turns the quote into a half and drops
        // the x.
        Teclear(r, fila, "SESICON", "(1\"x)");
        QCOMPARE(Celda(r, fila, "SESICON"), QStringLiteral("(1\u00BD)"));
        // Read with no click elsewhere first: the edit is already in the model, the half stored as
        // the single byte BD.
        QCOMPARE(QByteArray(M().Asignaturas[1].SESICON.str()), QByteArray("(1\xBD)"));
        // In this numeric column the quote is no half hour: it is dropped like the point, leaving
        // 7, shown padded to three digits.
        Teclear(r, fila, "NCON", "7.\"");
        Pulsar(r, fila, "SESI");
        QCOMPARE(M().Asignaturas[1].NCON, int16_t(7));
        QCOMPARE(Celda(r, fila, "NCON"), QStringLiteral("007"));
    }

    void laAbreviaturaTraeElNombreYMarcaElHorario() {
        RejillaDatos& r = Asignaturas();
        const int fila = Fila(r, "LEN", "1A");
        Horario().DatosModificados = false;  // showing the tab is not typing
        Teclear(r, fila, "ASIG", "MAT");
        QCOMPARE(Celda(r, fila, "NOMASIG"), QStringLiteral("Matem\u00E1ticas"));
        // The line now points at entry 0 of the subject names, the one abbreviated MAT.
        QCOMPARE(M().Asignaturas[1].IdNomAsig, 0);
        QVERIFY(Horario().DatosModificados);
        // A subject not named keeps the name shown.
        Teclear(r, fila, "ASIG", "ZZ");
        QCOMPARE(Celda(r, fila, "NOMASIG"), QStringLiteral("Matem\u00E1ticas"));
        // The link is cleared although the old name is still on screen, so the name shown does not
        // prove that the subject is known.
        QCOMPARE(M().Asignaturas[1].IdNomAsig, IdVacio);
    }

    void unaLineaNuevaDeUnProfesorEmpiezaConGuion() {
        QTabBar* barra = marco_->paginas()->tabBar();
        QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(TMarcoDatos::TabProfes).center());
        RejillaDatos& r = *marco_->paginaRecurso(TipoRecurso::Prof).detalle;
        const int filas = r.modelo().rowCount();
        // The last row has to be the current one, since Down adds a line only from there.
        Pulsar(r, filas - 1, "NHORAS");
        QTest::keyClick(&r, Qt::Key_Down);  // a new line of this teacher
        QApplication::processEvents();
        QCOMPARE(r.modelo().rowCount(), filas + 1);
        // The fresh line shows a point for its subject until another cell is clicked; then it
        // turns into a dash.
        QCOMPARE(Celda(r, filas, "ASIG"), QStringLiteral("."));
        Pulsar(r, filas, "ASIG");  // another cell
        QCOMPARE(Celda(r, filas, "ASIG"), QStringLiteral("-"));
        Teclear(r, filas, "NHORAS", "5");
        Pulsar(r, filas, "SESI");
        QCOMPARE(Celda(r, filas, "SESI"), QStringLiteral("11111"));
        // A row of this grid is not an index into the model, as only one teacher's lines are
        // listed, so the index is read from the ID field.
        const int id = static_cast<int>(r.tabla().Campo("ID").ComoEntero());  // the current row's line
        // The prepared lines take 0 to 3, so a new one is at least 4; the upper bound guards the
        // array accesses below.
        QVERIFY(id >= 4 && id < MaxAsig);
        // The teacher was never typed: the new line takes it from the teacher whose lines are
        // shown.
        QCOMPARE(QByteArray(M().Asignaturas[id].PROF.str()), QByteArray("ANA"));
        QCOMPARE(QByteArray(M().Asignaturas[id].SESI.str()), QByteArray("11111"));
    }

    // A line typed into a flexible connection is a member of that connection at once.
    void unaLineaFlexibleRehaceSuPropiaConexion() {
        // The switch decides the columns when the frame is made.
        marco_.reset();
        M().usarConexFlex = 1;
        marco_ = MarcoMostrado();
        QVERIFY(marco_);
        RejillaDatos& r = Asignaturas();
        const int fila = Fila(r, "LEN", "1A");
        Teclear(r, fila, "NCONFLEX", "5");
        QCOMPARE(Celda(r, fila, "NCONFLEX"), QStringLiteral("005"));
        const std::vector<int32_t>& miembros = M().Conexiones[5].Miembros;
        // 1 is the model index of the LEN line of group 1A, and connection 5 lists its members by
        // that index.
        QVERIFY(std::find(miembros.begin(), miembros.end(), 1) != miembros.end());
    }

    // A new abbreviation of a subject reaches the lines and the plan line that name it.
    void renombrarUnaAsignaturaReescribeSusLineasYElPlan() {
        RejillaDatos& nombres = *marco_->rejilla(TMarcoDatos::TabNomAsg);
        int fila = -1;
        for (int f = 0; f < nombres.modelo().rowCount(); ++f)
            if (Celda(nombres, f, "ABREV") == QLatin1String("MAT")) fila = f;
        QVERIFY(fila >= 0);
        Teclear(nombres, fila, "ABREV", "MATE");
        TModelo& m = M();
        QCOMPARE(QByteArray(m.NomAsigs[0].ABREV.str()), QByteArray("MATE"));
        for (int i : {0, 2}) QCOMPARE(QByteArray(m.Asignaturas[i].ASIG.str()), QByteArray("MATE"));
        for (int i : {1, 3}) QCOMPARE(QByteArray(m.Asignaturas[i].ASIG.str()), QByteArray("LEN"));
        QCOMPARE(QByteArray(m.AsigProfs[0].ASIG.str()), QByteArray("MATE"));
        RejillaDatos& r = Asignaturas();
        QVERIFY(Fila(r, "MATE", "1A") >= 0);
        QVERIFY(Fila(r, "MATE", "1B") >= 0);
        // Fila gives a negative row when nothing matches, and it compares the whole abbreviation,
        // so MATE does not count as MAT.
        QVERIFY(Fila(r, "MAT", "1A") < 0);
    }

    void fotosDeLasRejillasDeLineas() {
        RejillaDatos& r = Asignaturas();
        const int fila = Fila(r, "MAT", "1A");
        Teclear(r, fila, "NHORAS", "4\"");
        Pulsar(r, fila, "SESI");
        // Four and a half hours give four singles and a half, so the first picture shows a filled
        // pattern.
        QCOMPARE(Celda(r, fila, "SESI"), QStringLiteral("1111\u00BD"));
        Capturar(*marco_, "lineas_asignaturas");
        for (auto [pagina, nombre] : {std::pair{TMarcoDatos::TabProfes, "lineas_profesor"},
                                      std::pair{TMarcoDatos::TabGrupos, "lineas_grupo"},
                                      std::pair{TMarcoDatos::TabAulas, "lineas_aula"}}) {
            QTabBar* barra = marco_->paginas()->tabBar();
            QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(pagina).center());
            // The lines must be listed before the picture is taken, or it would show an empty
            // grid.
            QVERIFY(marco_->rejilla(pagina)->modelo().rowCount() > 0);
            Capturar(*marco_, nombre);
        }
    }
};

QTEST_MAIN(PruebaRejillasAsig)
#include "prueba_rejillas_asig.moc"
