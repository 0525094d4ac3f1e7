/*
 * Runs the placement check against the real room choice dialog and answers that dialog from a
 * zero-delay timer. A modal dialog blocks the check, so each test queues its answer with AlAbrirse
 * first and then calls Comprobar, which returns once the dialog has closed. The timer copies what
 * the dialog shows into a Vista before acting on it, and the test compares that copy afterwards
 * together with the room left in the session. The model and the installed port serve the whole
 * run, while init rebuilds the school before each test.
 */
#include <QtTest>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <functional>

#include "comun/rejillas_prueba.h"
#include "comun/ventana_prueba.h"
#include "editing/comprobar_colocacion.h"
#include "editing/seleccion_aula.h"
#include "editing/ventanas/selec_aula.h"
#include "model/colocacion.h"
#include "model/modelo.h"

using namespace medranto;

namespace {

// What the dialog showed when it opened, read before `actuar` answers it.
struct Vista {
    bool vista = false;
    QString titulo, motivo, disponibles;
    bool cualquiera = false, listaVisible = false, okVisible = false;
    QStringList aulas;
};

// Acts on the room choice dialog as soon as it is the modal window.
void AlAbrirse(Vista& v, std::function<void(TFormSelecAula&)> actuar) {
    // The timer fires inside the event loop that the modal dialog starts. If another window or
    // none is modal yet, it queues itself again. `v` is held by reference, so the Vista must
    // outlive the pending timer.
    QTimer::singleShot(0, [&v, actuar] {
        auto* d = qobject_cast<TFormSelecAula*>(QApplication::activeModalWidget());
        if (!d) return AlAbrirse(v, actuar);
        v.vista = true;
        v.titulo = d->windowTitle();
        v.motivo = Hijo<QLabel>(*d, "labAulaActual")->text();
        v.disponibles = Hijo<QLabel>(*d, "labAulasDisp")->text();
        v.cualquiera = Hijo<QCheckBox>(*d, "CBCualquiera")->isChecked();
        v.listaVisible = Hijo<QComboBox>(*d, "CBAula")->isVisible();
        v.okVisible = Hijo<QPushButton>(*d, "BOK")->isVisible();
        QComboBox* combo = Hijo<QComboBox>(*d, "CBAula");
        for (int i = 0; i < combo->count(); ++i) v.aulas << combo->itemText(i);
        // With this variable set, a picture of the dialog is saved to that path before it is
        // answered; a later dialog writes to the same path.
        const QString pantallazo = qEnvironmentVariable("MEDRANTO_PANTALLAZO");
        if (!pantallazo.isEmpty()) d->grab().save(pantallazo);
        actuar(*d);
    });
}

void Pulsar(TFormSelecAula& d, const char* boton) { QTest::mouseClick(Hijo<QPushButton>(d, boton), Qt::LeftButton); }

}  // namespace

class PruebaSelecAula : public QObject {
    Q_OBJECT
    SeleccionAulaVentana puerto_{nullptr};
    int s_ = -1;

    // Tries the session at slot 4 with the displaced list set to -1 beforehand. It does not return
    // while the dialog is open.
    int Comprobar() {
        TListaDesplazar lista;
        lista.fill(-1);
        return ComprobarColocacion(s_, 4, lista);
    }

private slots:
    void initTestCase() {
        QVERIFY(CrearModelo() == 1);
        // The port is a member of this object, so cleanupTestCase uninstalls it before the object
        // goes.
        Puerto<PuertoSeleccionAula>::Instalar(&puerto_);
    }
    // Line 0 of G0 and P0 takes its room among "LAB*": LAB1 and LAB2.
    void init() {
        AjustesPorDefecto();
        VaciarModelo();
        BorrarSolucion(1);
        CrearRecurso(TipoRecurso::Prof, 0, "P0").CUAD.fill('.');
        CrearRecurso(TipoRecurso::Grup, 0, "G0").CUAD.fill('.');
        CrearRecurso(TipoRecurso::Aula, 0, "LAB1").CUAD.fill('.');
        CrearRecurso(TipoRecurso::Aula, 1, "LAB2").CUAD.fill('.');
        TAsignatura& a = CrearLinea(0, 0, 0, IdIndeterminado);
        a.AULA[0].asignar("LAB*");
        a.ASIG.asignar("MAT");
        M().NomAsigs[0].id = 0;
        M().NomAsigs[0].ABREV.asignar("MAT");
        M().NumNomAsig = 1;
        M().Profes[0].MAXHDIA = 6;
        s_ = CrearSesion(0, 2);
        // The answer outlives a question: a 1 left by cualquieraTomaLaPrimera would choose
        // silently in the next test and no dialog would open. At -1 the dialog opens with its box
        // checked.
        CualquierAula() = -1;
    }
    void cleanupTestCase() {
        Puerto<PuertoSeleccionAula>::Instalar(nullptr);
        LiberarModelo();
    }

    void eligeUnAulaDeLaListaDesmarcandoCualquiera() {
        Vista v;
        AlAbrirse(v, [](TFormSelecAula& d) {
            QCheckBox* cualquiera = Hijo<QCheckBox>(d, "CBCualquiera");
            // The click goes near the left edge, on the box itself, because the middle of a wide
            // check box can lie beyond its text and toggle nothing.
            QTest::mouseClick(cualquiera, Qt::LeftButton, {}, QPoint(4, cualquiera->height() / 2));
            QComboBox* combo = Hijo<QComboBox>(d, "CBAula");
            QVERIFY(combo->isVisible());
            combo->setFocus();
            // One step down from LAB1, index 0, to LAB2, hence room 1 below.
            QTest::keyClick(combo, Qt::Key_Down);
            Pulsar(d, "BOK");
        });
        QCOMPARE(FlagsColocacion(Comprobar()), 0);
        QVERIFY(v.vista);
        QCOMPARE(v.titulo, QStringLiteral("Seleccionar aula"));
        QCOMPARE(v.motivo, QStringLiteral("La asignatura MAT no tiene aula: \n"));
        QCOMPARE(v.disponibles, QStringLiteral("Puede intentar poner MAT en una de las siguientes: \nLAB1, LAB2, "));
        QVERIFY(v.cualquiera);
        QVERIFY(!v.listaVisible);
        QCOMPARE(v.aulas, (QStringList{QStringLiteral("LAB1"), QStringLiteral("LAB2")}));
        QCOMPARE(M().Sesiones[s_].aulaElegida, 1);
        QCOMPARE(CualquierAula(), 0);

        // The next question of the analysis opens with the box unchecked and the list shown.
        M().Sesiones[s_].aulaElegida = IdVacio;
        Vista segunda;
        AlAbrirse(segunda, [](TFormSelecAula& d) { Pulsar(d, "BOK"); });
        // The session's room was emptied above, so the check asks again; a free provisional room
        // would be kept without a question.
        QCOMPARE(FlagsColocacion(Comprobar()), 0);
        QVERIFY(!segunda.cualquiera);
        QVERIFY(segunda.listaVisible);
        QCOMPARE(M().Sesiones[s_].aulaElegida, 0);
    }

    void cualquieraTomaLaPrimera() {
        Vista v;
        // Return reaches the default button with the box still checked, so the first candidate,
        // LAB1 with id 0, is taken.
        AlAbrirse(v, [](TFormSelecAula& d) { QTest::keyClick(&d, Qt::Key_Return); });
        QCOMPARE(FlagsColocacion(Comprobar()), 0);
        QCOMPARE(M().Sesiones[s_].aulaElegida, 0);
        QCOMPARE(CualquierAula(), 1);
    }

    void cancelarDevuelveCancelada() {
        Vista v;
        AlAbrirse(v, [](TFormSelecAula& d) { Pulsar(d, "BCancelar"); });
        QCOMPARE(Comprobar(), ColocacionCancelada);
        QCOMPARE(M().Sesiones[s_].aulaElegida, IdVacio);
    }

    void sinCandidatasSoloQuedaCancelar() {
        for (int aula : {0, 1}) {
            // These lines have no group or teacher, so the room is what they hold at slot 4: one
            // takes LAB1, the other LAB2.
            TAsignatura& otra = CrearLinea(1 + aula, IdVacio, IdVacio, aula);
            otra.CUAD.fill('.');
            PonerAnillo(CrearSesion(1 + aula, 2), 4);
        }
        Vista v;
        AlAbrirse(v, [](TFormSelecAula& d) { Pulsar(d, "BCancelar"); });
        QCOMPARE(Comprobar(), ColocacionCancelada);
        QCOMPARE(v.disponibles, QStringLiteral("A esa hora, no hay aula disponible para la asignatura MAT"));
        QVERIFY(!v.okVisible);
        QVERIFY(!v.listaVisible);
        QVERIFY(v.aulas.isEmpty());
    }
};

QTEST_MAIN(PruebaSelecAula)
#include "prueba_selec_aula.moc"
