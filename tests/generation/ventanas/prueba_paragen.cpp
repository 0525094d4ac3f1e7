/*
 * Drives the general parameters dialog and the structure dialog opened from it, and checks what
 * reaches the model, the texts of the bell schedule and the modified flag. The usual path is to
 * set up the model, build the dialog, change its controls or cells, press a button, and compare
 * the dialog's result with the stored values. Edits wait in the controls until OK, whereas an
 * insertion or deletion in the structure dialog acts at once. init() starts a new timetable, which
 * the tests take to have 5 days of 6 periods; tests that loop over several cases call it
 * themselves.
 */
#include <QtTest>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <functional>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>

#include "app/estado_horario.h"
#include "app/modelo_celda.h"
#include "app/parametros_generales.h"
#include "comun/entorno_ventanas.h"
#include "comun/puertos_prueba.h"
#include "comun/rejillas_prueba.h"
#include "comun/ventana_prueba.h"
#include "generation/ventanas/paragen.h"
#include "model/codificacion.h"
#include "model/colocacion.h"
#include "model/horas_banda.h"
#include "model/mensajes.h"
#include "model/modelo.h"
#include "solution/panel_sesion.h"

using namespace medranto;

namespace {

// For push buttons, where the centre of the rectangle can be clicked; check boxes are clicked near
// their left edge instead.
void Pulsar(QWidget& w, const char* boton) { QTest::mouseClick(Hijo<QPushButton>(w, boton), Qt::LeftButton); }

// Acts on the structure dialog once it is the active modal window.
void EnEstructura(std::function<void(QWidget&)> accion, int intentos = 400) {
    // Opening the structure dialog blocks the caller, so the action is queued first and run by the
    // dialog's own event loop. It is captured by value because this function returns before the
    // timer fires.
    QTimer::singleShot(5, [accion, intentos] {
        QWidget* w = QApplication::activeModalWidget();
        // The name is compared because a different modal window could be the active one.
        if (w && w->objectName() == QStringLiteral("FormModifEstructHorario")) return accion(*w);
        // Tries again every 5 ms, up to 400 more times, so it waits about two seconds and then
        // stops without acting.
        if (intentos > 0) EnEstructura(accion, intentos - 1);
    });
}

// Chooses entry `indice` of a drop-down list with the keyboard.
void Elegir(QWidget& w, const char* lista, int indice) {
    auto* cb = Hijo<QComboBox>(w, lista);
    cb->setFocus();
    // Home selects entry 0 and one Down moves one entry on, so index 6 takes six presses whatever
    // was selected before.
    QTest::keyClick(cb, Qt::Key_Home);
    for (int i = 0; i < indice; ++i) QTest::keyClick(cb, Qt::Key_Down);
}

}  // namespace

// The model and the message port live for the whole run, while the timetable inside is made new by
// init().
class PruebaParaGen : public QObject {
    Q_OBJECT
    EntornoTemporal entorno_;
    // Holds the answers to give and the messages shown; init() clears both, so at(0) is the first
    // message of the test.
    PuertoMensajesGuion guion_;

private slots:
    void initTestCase() {
        QVERIFY(CrearModelo() == 1);
        Puerto<PuertoMensajes>::Instalar(&guion_);
    }
    void init() {
        // Besides emptying the timetable this restores the default sizes and limits that the tests
        // compare with, such as 6 periods and a daily maximum of 5.
        PrepararNuevoHorario();
        guion_.respuestas.clear();
        guion_.mostrados.clear();
        // Cleared last, so that a flag found set later comes from the dialog and not from the
        // preparation.
        Horario().DatosModificados = false;
    }
    void cleanupTestCase() {
        // Removed while guion_ still exists, so the port does not outlive its object.
        Puerto<PuertoMensajes>::Instalar(nullptr);
        LiberarModelo();
    }

    void lasFilasDeMarcoSonLasHorasOLasMediasHoras() {
        for (int medias : {0, 1}) {
            // Set before the dialog is built, since the number of rows is decided then: 6 periods
            // give 6 rows, or 12 with half hours.
            M().usarMediasHoras = medias;
            TFormParaGen d(nullptr);
            d.show();
            QTableWidget* horas = d.rejillaHoras(0);
            QCOMPARE(horas->rowCount(), medias ? 12 : 6);
            QCOMPARE(d.rejillaDias(0)->rowCount(), medias ? 12 : 6);
            // Row 1 is the second half of period 1 with half hours, and period 2 without them. Its
            // default start moves with it: 00:30 or 01:00.
            QCOMPARE(horas->verticalHeaderItem(1)->text(), medias ? QString::fromUtf8("1½") : QStringLiteral("2"));
            QCOMPARE(horas->item(1, 1)->text(), medias ? QStringLiteral("00:30") : QStringLiteral("01:00"));
            // The day cells join the day's number and the row's label: column 1 is the second day,
            // so "2-1½" or "2-2".
            QCOMPARE(d.rejillaDias(0)->item(1, 1)->text(), medias ? QString::fromUtf8("2-1½") : QStringLiteral("2-2"));
            QCOMPARE(horas->horizontalHeaderItem(2)->text(), QString::fromUtf8("Duración"));
        }
    }

    // Without the variable it still checks that the dialog can be put on screen.
    void pantallazo() {
        TFormParaGen d(nullptr);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        const QString ruta = qEnvironmentVariable("MEDRANTO_PANTALLAZO");
        if (!ruta.isEmpty()) QVERIFY(d.grab().save(ruta));
    }

    void okGuardaValoresYTextosDeLasRejillas() {
        TFormParaGen d(nullptr);
        d.show();
        Hijo<QSpinBox>(d, "EdCorte1")->setValue(3);
        Hijo<QSpinBox>(d, "EdCorte2")->setValue(5);
        Hijo<QSpinBox>(d, "EdMaxHoras")->setValue(6);
        Hijo<QCheckBox>(d, "CBUsarConcierto")->setChecked(true);
        // Changes the cell's item directly, without an editor; the tests that follow cover typing.
        d.rejillaHoras(0)->item(2, 0)->setText(QStringLiteral("Recreo"));
        d.rejillaHoras(0)->item(2, 2)->setText(QString());  // an emptied duration keeps its value
        d.rejillaDias(1)->item(0, 6)->setText(QString::fromUtf8("Dom ½"));
        Pulsar(d, "BOK");
        QCOMPARE(d.result(), int(TFormParaGen::ResultadoOK));
        QCOMPARE(M().Corte[0], 3);
        QCOMPARE(M().Corte[1], 5);
        QCOMPARE(M().maxPrDia, 6);
        QCOMPARE(M().usarConcierto, 1);
        // The model keeps two half-hour places per period, so grid row 2 is stored at index 2 * 2
        // = 4 when half hours are off.
        QCOMPARE(QString::fromLatin1(HorasBanda[0][4].TEXTO.str()), QStringLiteral("Recreo"));
        QCOMPARE(QString::fromLatin1(HorasBanda[0][4].DURA.str()), QStringLiteral("60"));
        // The grid holds Unicode and the model one byte per character: "½" is stored as \xBD.
        QCOMPARE(QByteArray(TextosDiasHoras[1][6][0].str()), QByteArray("Dom \xBD"));
        QVERIFY(Horario().DatosModificados);
    }

    // A period's text typed into its cell and left open, then OK by its
    // key Alt+O, which takes no focus from the cell: the text is stored as
    // a click on OK stores it (it once stayed in the cell and was lost).
    void okPorSuTeclaGuardaLaCeldaAbierta() {
        TFormParaGen d(nullptr);
        d.show();
        d.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        QTableWidget* r = d.rejillaHoras(0);
        // A click makes the cell current, and the first key typed on the grid then opens its
        // editor.
        QTest::mouseClick(r->viewport(), Qt::LeftButton, {}, r->visualRect(r->model()->index(2, 0)).center());
        QTest::keyClick(r, 'R');
        // The key must go to whatever has the focus now. The check below confirms that it is an
        // editor inside the grid, since otherwise the remaining letters would go astray.
        QWidget* editor = QApplication::focusWidget();
        QVERIFY(editor && r->viewport()->isAncestorOf(editor));
        QTest::keyClicks(editor, QStringLiteral("ecreo"));
        QTest::keyClick(editor, Qt::Key_O, Qt::AltModifier);
        // Waits, because the dialog may close after the key event has been handled.
        QTRY_COMPARE(d.result(), int(TFormParaGen::ResultadoOK));
        QCOMPARE(QString::fromLatin1(HorasBanda[0][4].TEXTO.str()), QStringLiteral("Recreo"));
    }

    // A period's text and a day's text, typed into their cells, stop at
    // what the model keeps (20 characters) and refuse a character 8-bit
    // text cannot hold: the cell shows what OK stores.
    void textosDeLasRejillasMuestranLoQueSeGuarda() {
        TFormParaGen d(nullptr);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        // `tecleado` is what is typed, `queda` what must remain in the cell, and `guardado` points
        // at the place in the model where OK must write it. That pointer is taken before OK and
        // read after it, so it has to lead into the model's own storage.
        const struct Caso {
            QTableWidget* rejilla;
            int fila, columna;
            QString tecleado, queda;
            const char* guardado;
        } casos[] = {
            {d.rejillaHoras(0), 2, 0, QString::fromUtf8("Recreo largo de la mañana"), QString::fromUtf8("Recreo largo de la m"),
             HorasBanda[0][4].TEXTO.str()},
            {d.rejillaDias(0), 1, 3, QString::fromUtf8("Reunión €ő tutores de 2º"), QString::fromUtf8("Reunión € tutores de"),
             TextosDiasHoras[0][3][2].str()},
        };
        // The first text is cut after 20 characters, "Recreo largo de la m". In the second the "ő"
        // is refused and takes up no place, so the 20 kept are "Reunión € tutores de".
        for (const Caso& c : casos) {
            QTableWidget* r = c.rejilla;
            const QPoint punto = r->visualRect(r->model()->index(c.fila, c.columna)).center();
            QTest::mouseClick(r->viewport(), Qt::LeftButton, {}, punto);
            QTest::keyClick(r, Qt::Key_F2);
            QLineEdit* editor = nullptr;
            // The viewport may still hold an editor that has been closed but not yet deleted, so
            // the visible one is picked.
            for (QLineEdit* e : r->viewport()->findChildren<QLineEdit*>())
                if (e->isVisible()) editor = e;
            QVERIFY(editor);
            editor->selectAll();
            // Key events are built by hand because QTest::keyClick takes plain characters and
            // could not send "€" or "ő".
            for (const QChar ch : c.tecleado) {
                QKeyEvent pulsar(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
                QApplication::sendEvent(editor, &pulsar);
            }
            QTest::keyClick(editor, Qt::Key_Return);
            QTRY_COMPARE(r->item(c.fila, c.columna)->text(), c.queda);
        }
        Pulsar(d, "BOK");
        QCOMPARE(d.result(), int(TFormParaGen::ResultadoOK));
        // "€" is not in Latin-1, so the stored bytes are decoded as ANSI text here and not with
        // fromLatin1 as elsewhere.
        for (const Caso& c : casos) QCOMPARE(QString::fromStdString(Utf8DesdeAnsi(c.guardado)), c.queda);
    }

    // Tab goes down the boxes in the order they are shown: days, periods,
    // the six cuts, the daily maximum and minimum. From the periods it
    // jumped over the cuts to the maximum.
    void tabRecorreLasCajasEnOrden() {
        TFormParaGen d(nullptr);
        d.show();
        d.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        Hijo<QSpinBox>(d, "EdDias")->setFocus();
        for (const char* siguiente : {"EdHoras", "EdCorte1", "EdCorte2", "EdCorte3", "EdCorte4", "EdCorte5", "EdCorte6",
                                      "EdMaxHoras", "EdMinHoras"}) {
            // Tab is sent to the widget that has the focus, so every step starts where the last
            // one ended. The cast below gives QCOMPARE the same pointer type on both sides.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Hijo<QSpinBox>(d, siguiente)));
        }
    }

    // Tab from the last cell of a bell schedule stays there, and Shift+Tab
    // from the first: the next keys never land at the other end of the grid.
    void elCursorNoDaLaVueltaALaRejilla() {
        TFormParaGen d(nullptr);
        d.show();
        d.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        QTableWidget* horas = d.rejillaHoras(0);
        const int ultima = horas->rowCount() - 1;
        // After the first letter an editor takes the focus from the grid, so the target is looked
        // up again for every key.
        auto teclear = [](const QString& texto) {
            for (const QChar c : texto) QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        };
        auto tab = [](Qt::KeyboardModifiers teclas = Qt::NoModifier) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, teclas);
        };
        const QPoint celda = horas->visualRect(horas->model()->index(ultima, 0)).center();
        QTest::mouseClick(horas->viewport(), Qt::LeftButton, {}, celda);
        teclear(QStringLiteral("Tarde"));
        // From column 0 the first two Tabs reach columns 1 and 2, and the third has nowhere to go
        // and stays at column 2 of the last row.
        for (int i = 0; i < 3; ++i) tab();
        QCOMPARE(horas->currentIndex(), horas->model()->index(ultima, 2));
        // One more letter and Tab in the corner cell: had the cursor wrapped round, the letter
        // would have landed in the first cell, which must still be empty.
        teclear(QStringLiteral("Z"));
        tab();
        QCOMPARE(horas->item(ultima, 0)->text(), QStringLiteral("Tarde"));
        QCOMPARE(horas->item(0, 0)->text(), QString());
        // The opposite corner is set directly, and Shift+Tab must leave it where it is.
        horas->setCurrentCell(0, 0);
        tab(Qt::ShiftModifier);
        QCOMPARE(horas->currentIndex(), horas->model()->index(0, 0));
    }

    void cancelarNoCambiaNada() {
        TFormParaGen d(nullptr);
        d.show();
        // A number, a check box and a cell are changed, one of each kind of control that OK would
        // store.
        Hijo<QSpinBox>(d, "EdHoras")->setValue(9);
        Hijo<QCheckBox>(d, "CBMediasHoras")->setChecked(true);
        d.rejillaHoras(0)->item(0, 0)->setText(QStringLiteral("Nada"));
        Pulsar(d, "BCancelar");
        // 0 is the dialog's plain rejected result, distinct from the ResultadoCancel that a
        // refused OK gives.
        QCOMPARE(d.result(), 0);
        QCOMPARE(M().nHoras, 6);
        QCOMPARE(M().usarMediasHoras, 0);
        QVERIFY(HorasBanda[0][0].TEXTO.vacio());
        QVERIFY(!Horario().DatosModificados);
    }

    void cortesNoAcumuladosSeRechazanSinGuardarYElDialogoSigueAbierto() {
        TFormParaGen d(nullptr);
        d.show();
        Hijo<QSpinBox>(d, "EdCorte1")->setValue(3);
        // The cuts are now 3, 0, 2: an empty one stands before a used one, and that is what the
        // rule forbids.
        Hijo<QSpinBox>(d, "EdCorte3")->setValue(2);
        Hijo<QSpinBox>(d, "EdMaxHoras")->setValue(9);
        Pulsar(d, "BOK");
        // A refusal of this kind leaves the dialog open for correction, while the half-hour
        // refusals below close it with ResultadoCancel.
        QVERIFY(d.isVisible());
        QCOMPARE(guion_.mostrados.size(), std::size_t(1));
        QCOMPARE(QString::fromStdString(guion_.mostrados[0].texto), QStringLiteral("Los cortes deben estar acumulados a la izquierda"));
        QCOMPARE(M().Corte[0], 0);
        // The maximum of 9 was valid by itself. Finding the old 5 shows that the check comes
        // before anything is stored.
        QCOMPARE(M().maxPrDia, 5);
        // The values need not grow from left to right; it is enough that there is no gap.
        Hijo<QSpinBox>(d, "EdCorte2")->setValue(1);  // 3, 1, 2 is accumulated
        Pulsar(d, "BOK");
        QCOMPARE(d.result(), int(TFormParaGen::ResultadoOK));
        QCOMPARE(M().Corte[2], 2);
    }

    void mediasHorasEnUsoNoSePuedenQuitar() {
        // \xBD is "½" in the model's text, so this subject line asks for two and a half hours and
        // needs the half-hour setting.
        CrearLinea(0, IdVacio, IdVacio, IdVacio).NHORAS.asignar("2\xBD");
        M().NumAsig = 1;
        M().usarMediasHoras = 1;
        TFormParaGen d(nullptr);
        d.show();
        // Clearing the box is not objected to by itself; the test expects the refusal once OK is
        // pressed.
        Hijo<QCheckBox>(d, "CBMediasHoras")->setChecked(false);
        Pulsar(d, "BOK");
        QCOMPARE(d.result(), int(TFormParaGen::ResultadoCancel));
        QCOMPARE(M().usarMediasHoras, 1);
        QVERIFY(QByteArray::fromStdString(guion_.mostrados.at(0).texto).startsWith("Se ha encontrado alguna asignatura"));
    }

    // A solution made with half hours holds a one-hour session as two
    // half-hour parts: only a session whose first part stands on a second
    // half is said to be placed on half hours.
    void sesionesEnMediasHorasNoSePuedenQuitar() {
        // Positions count half hours from 0: 2 is the first half of period 2, a whole start, and 3
        // is its second half.
        struct Caso {
            int hora;  // of the session's first part
            const char* mensaje;
        };
        const Caso casos[] = {
            {2, "La soluci\xF3n actual tiene sus sesiones partidas en medias horas.\n No se puede cambiar esta opci\xF3n."},
            {3, "Se han encontrado sesiones puestas en medias horas.\n No se puede cambiar esta opci\xF3n."},
        };
        for (const Caso& c : casos) {
            // Both cases run within one test, so the timetable and the message list are renewed by
            // hand; otherwise at(0) would give the first case's message again.
            init();
            CrearRecurso(TipoRecurso::Grup, 0, "G1").CUAD.fill('.');
            CrearLinea(0, 0, IdVacio, IdVacio);
            M().usarMediasHoras = 1;
            PonerAnillo(CrearAnillo(0, 2, 1), c.hora);
            M().HaySolucion = 1;
            TFormParaGen d(nullptr);
            d.show();
            // Clicks the box itself, near its left edge, because the centre of the widget may lie
            // beyond the caption.
            QTest::mouseClick(Hijo<QCheckBox>(d, "CBMediasHoras"), Qt::LeftButton, {}, QPoint(6, 6));
            QVERIFY(!Hijo<QCheckBox>(d, "CBMediasHoras")->isChecked());
            Pulsar(d, "BOK");
            // The refusal closes the dialog and keeps the setting at 1 for both positions; the
            // reason given is what differs.
            QCOMPARE(d.result(), int(TFormParaGen::ResultadoCancel));
            QCOMPARE(M().usarMediasHoras, 1);
            QCOMPARE(QString::fromLatin1(guion_.mostrados.at(0).texto.c_str()), QString::fromLatin1(c.mensaje));
        }
    }

    void reducirHorasConSesionesPreguntaYCancelarLasConserva() {
        CrearRecurso(TipoRecurso::Grup, 0, "G1").CUAD.fill('.');
        CrearLinea(0, 0, IdVacio, IdVacio);
        const int a = CrearAnillo(0, 1, 2);
        // Period 6 starts at 2 * 5 = 10. With 5 periods a day has the places 0 to 9, so this
        // session no longer fits.
        PonerAnillo(a, 10);  // Monday, period 6
        // Cancel goes first because it leaves the session in place for the second round to ask
        // about again. Accept removes it, so the order cannot be swapped.
        for (int respuesta : {int(IdCancelar), int(IdAceptar)}) {
            guion_.respuestas = {respuesta};
            TFormParaGen d(nullptr);
            d.show();
            Hijo<QSpinBox>(d, "EdHoras")->setValue(5);
            Pulsar(d, "BOK");
            // Messages pile up over the two rounds, so the newest one is read.
            QCOMPARE(QString::fromLatin1(guion_.mostrados.back().texto.c_str()),
                     QString::fromLatin1("Se han quitar\xE1n algunas sesiones."));
            const bool aceptado = respuesta == IdAceptar;
            QCOMPARE(d.result(), aceptado ? int(TFormParaGen::ResultadoOK) : int(TFormParaGen::ResultadoCancel));
            QCOMPARE(M().nHoras, aceptado ? 5 : 6);
            QCOMPARE(M().Sesiones[a].colocada(), !aceptado);
        }
        // Taking the session off must also free its place in the group's grid, not just mark the
        // session as unplaced.
        QCOMPARE(M().Grupos[0].rejilla.celda(0, 10), CeldaLibre);
    }

    void dosMarcosSeQuedanMientrasUnGrupoUsaLaBanda() {
        // The group is on the second band, so its schedule is in use and cannot be dropped.
        CrearRecurso(TipoRecurso::Grup, 0, "G1").BANDAH = 1;
        M().usarBandas = 1;
        TFormParaGen d(nullptr);
        d.show();
        auto* tabs = Hijo<QTabWidget>(d, "PageControl1");
        QVERIFY(tabs->isTabVisible(1));
        // click() acts as the user does. The box goes back to checked because of the group, and
        // the second tab stays.
        Hijo<QCheckBox>(d, "CBUsarBandas")->click();
        QVERIFY(Hijo<QCheckBox>(d, "CBUsarBandas")->isChecked());
        QVERIFY(tabs->isTabVisible(1));
        // Changed while the dialog is open: the next click succeeds, so the groups are looked at
        // on each click and not once at opening.
        M().Grupos[0].BANDAH = 0;
        Hijo<QCheckBox>(d, "CBUsarBandas")->click();
        QVERIFY(!tabs->isTabVisible(1));
        QCOMPARE(M().usarBandas, 1);  // nothing stored before OK
    }

    void dosAulasFuerzanAulasAlternativas() {
        CrearRecurso(TipoRecurso::Aula, 0, "A1");
        CrearRecurso(TipoRecurso::Aula, 1, "A2");
        TAsignatura& a = CrearLinea(0, IdVacio, IdVacio, IdVacio);
        // Two rooms on one subject line make sense only with alternative rooms allowed.
        a.AULA[0].asignar("A1");
        a.AULA[1].asignar("A2");
        TFormParaGen d(nullptr);
        d.show();
        QVERIFY(!Hijo<QCheckBox>(d, "CBAulasAlter")->isChecked());
        Pulsar(d, "BOK");
        // The box was unchecked and nobody touched it, yet OK stores 1: what the subject lines
        // need prevails over the control. The setting for undetermined rooms is turned on with it.
        QCOMPARE(M().usarAulasAlter, 1);
        QCOMPARE(M().usarAulaIndet, 1);
    }

    void conSolucionNoSeEditanDiasNiHoras() {
        // Set before the dialog is built. Changing days or periods here would upset the places of
        // a solved timetable, so both boxes are disabled.
        M().HaySolucion = 1;
        TFormParaGen d(nullptr);
        QVERIFY(!Hijo<QSpinBox>(d, "EdDias")->isEnabled());
        QVERIFY(!Hijo<QSpinBox>(d, "EdHoras")->isEnabled());
        M().HaySolucion = 0;
    }

    void horaMalEscritaPoneLaRejillaEnAmarillo() {
        TFormParaGen d(nullptr);
        d.show();
        QTableWidget* horas = d.rejillaHoras(0);
        QVERIFY(horas->styleSheet().isEmpty());
        // Setting the cell's text is enough to trigger the check. "8h" is not a time, so the whole
        // grid is coloured through its style sheet, and a proper time such as "08:15" clears it.
        horas->item(0, 1)->setText(QStringLiteral("8h"));
        QVERIFY(horas->styleSheet().contains(QStringLiteral("#FFFF00")));
        horas->item(0, 1)->setText(QStringLiteral("08:15"));
        QVERIFY(horas->styleSheet().isEmpty());
    }
    // The structure button opens the structure dialog; an insertion acts at
    // once and both dialogs close with OK, also when there is no room for
    // another period.
    void laEstructuraInsertaUnaHoraYCierraConOK() {
        // Periods at the start, the entry chosen in the list, and the periods expected afterwards.
        struct Caso {
            int horas, indice, horasDespues;
        };
        // Entry 1 inserts before period 2 and takes 6 periods to 7. With 20 periods there is no
        // room left, so the count stays as it was.
        for (const Caso c : {Caso{6, 1, 7}, Caso{20, 0, 20}}) {
            init();
            M().nHoras = c.horas;
            M().Profes[0].id = 0;
            M().NumProfes = 1;
            M().Profes[0].CUAD.fill('.');
            // A day takes two places per period, so Tuesday period 2 is at 2 * 6 + 2 = 14 in the
            // first case and at 2 * 20 + 2 = 42 in the second.
            M().Profes[0].CUAD[2 * c.horas + 2] = 'x';  // Tuesday period 2
            TFormParaGen d(nullptr);
            d.show();
            QStringList entradas;
            QString texto;
            // The references stay valid because the action runs during the click on BEstructHor
            // below, which returns after the structure dialog has closed.
            EnEstructura([&](QWidget& e) {
                auto* lista = Hijo<QComboBox>(e, "CBHora");
                for (int i = 0; i < lista->count(); ++i) entradas << lista->itemText(i);
                texto = Hijo<QLabel>(e, "LTexto")->text();
                Elegir(e, "CBHora", c.indice);
                Pulsar(e, "BInsertarHora");
            });
            Pulsar(d, "BEstructHor");
            QCOMPARE(d.result(), int(TFormParaGen::ResultadoOK));
            // The list has one entry more than there are periods; the last one stands for
            // inserting after the final period.
            QCOMPARE(entradas.size(), c.horas + 1);
            QCOMPARE(entradas.last(), QString::number(c.horas + 1));
            QVERIFY(texto.startsWith(QStringLiteral("Puede cambiar  el n")));
            QCOMPARE(M().nHoras, c.horasDespues);
            const int periodo = c.horas == c.horasDespues ? 2 : 3;  // inserted before period 2
            // With 7 periods the mark is now in period 3, at 2 * 7 + 4 = 18. It moves for two
            // reasons, the longer days and the period inserted before it. In the full timetable it
            // stays at 42.
            QCOMPARE(M().Profes[0].CUAD[2 * M().nHoras + 2 * (periodo - 1)], 'x');
            // The cell models depend on the number of periods and must be brought up to date with
            // it.
            QCOMPARE(ModelosCelda[0][0].HoraHasta, M().nHoras);
            // An insertion that found no room must not leave the timetable marked as changed.
            QCOMPARE(Horario().DatosModificados, c.horas != c.horasDespues);
            QVERIFY(FormInfoSesion() && !FormInfoSesion()->isVisible());  // the session panel, made and not shown
        }
    }

    // A schedule starting at 09:00 typed and stored, then a period added
    // after the last one through the structure dialog: the new period starts
    // when the last one ends (its row held the default 06:00), as the grid
    // shows when the dialog opens again.
    void laHoraAnadidaAlFinalSigueALaUltima() {
        {
            // The inner block destroys this dialog before the next one opens, so the times are
            // read back from what was stored.
            TFormParaGen d(nullptr);
            d.show();
            for (int f = 0; f < 6; ++f)
                d.rejillaHoras(0)->item(f, 1)->setText(QStringLiteral("%1:00").arg(9 + f, 2, 10, QLatin1Char('0')));
            Pulsar(d, "BOK");
            QCOMPARE(d.result(), int(TFormParaGen::ResultadoOK));
        }
        TFormParaGen d(nullptr);
        d.show();
        EnEstructura([](QWidget& e) {
            // Entry 6 is the seventh and last, the one that adds after the six existing periods.
            Elegir(e, "CBHora", 6);
            Pulsar(e, "BInsertarHora");
        });
        Pulsar(d, "BEstructHor");
        QCOMPARE(d.result(), int(TFormParaGen::ResultadoOK));
        QCOMPARE(M().nHoras, 7);
        // A new dialog is used because the previous one was filled before the insertion.
        TFormParaGen otra(nullptr);
        otra.show();
        QCOMPARE(otra.rejillaHoras(0)->rowCount(), 7);
        QCOMPARE(otra.rejillaHoras(0)->item(5, 1)->text(), QStringLiteral("14:00"));
        // Period 6 starts at 14:00 and lasts 60 minutes, so the new one starts at 15:00.
        QCOMPARE(otra.rejillaHoras(0)->item(6, 1)->text(), QStringLiteral("15:00"));
        QCOMPARE(otra.rejillaHoras(0)->item(6, 2)->text(), QStringLiteral("60"));
    }

    // Cancel in the structure dialog leaves the general parameters open and
    // the structure as it was.
    void laEstructuraCanceladaDejaAbiertosLosParametros() {
        TFormParaGen d(nullptr);
        d.show();
        EnEstructura([](QWidget& e) { Pulsar(e, "BCancelar"); });
        Pulsar(d, "BEstructHor");
        // Cancelling goes back to this dialog, unlike an insertion or a refused deletion, which
        // closes both with OK.
        QVERIFY(d.isVisible());
        QCOMPARE(M().nHoras, 6);
        QCOMPARE(M().nDias, 5);
        Pulsar(d, "BCancelar");
        QCOMPARE(d.result(), 0);
    }

    // The only day or period cannot be deleted: a message says so and the
    // dialogs close with OK, nothing changed.
    void laUnicaHoraODiaNoSeEliminan() {
        // The sizes to start with, then the list and button to use in the structure dialog and the
        // message expected.
        struct Caso {
            int dias, horas;
            const char *lista, *boton, *mensaje;
        };
        // In the second message the literal is split after \xED, because the following "a" is a
        // hexadecimal digit and would be taken into the escape.
        const Caso casos[] = {
            {5, 1, "CBHora", "BEliminarHora", "No se puede eliminar la \xFAnica hora del horario."},
            {1, 6, "CBDia", "BEliminarDia", "No se puede eliminar el \xFAnico d\xED" "a del horario."},
        };
        for (const Caso& c : casos) {
            // Renews the timetable and empties the message list, so that exactly one message is
            // expected in both cases.
            init();
            M().nDias = c.dias;
            M().nHoras = c.horas;
            TFormParaGen d(nullptr);
            d.show();
            // Capturing the case by reference is enough, as the action has finished before the
            // loop moves on.
            EnEstructura([&c](QWidget& e) {
                Elegir(e, c.lista, 0);
                Pulsar(e, c.boton);
            });
            Pulsar(d, "BEstructHor");
            QCOMPARE(d.result(), int(TFormParaGen::ResultadoOK));
            QCOMPARE(M().nDias, c.dias);
            QCOMPARE(M().nHoras, c.horas);
            QCOMPARE(guion_.mostrados.size(), std::size_t{1});
            QCOMPARE(guion_.mostrados[0].texto, std::string(c.mensaje));
        }
    }

    // Deleting a day through the dialog moves the later days' marks.
    void eliminarUnDiaAdelantaLosSiguientes() {
        M().Grupos[0].id = 0;
        M().NumGrupos = 1;
        M().Grupos[0].CUAD.fill('.');
        // With 6 periods a day takes 12 places, so Wednesday, day 2 counting from 0, starts at 24
        // and this mark is at 29.
        M().Grupos[0].CUAD[2 * 12 + 5] = 'x';  // Wednesday
        TFormParaGen d(nullptr);
        d.show();
        EnEstructura([](QWidget& e) {
            // Entry 1 is Tuesday, the day before the marked one.
            Elegir(e, "CBDia", 1);
            Pulsar(e, "BEliminarDia");
        });
        Pulsar(d, "BEstructHor");
        QCOMPARE(d.result(), int(TFormParaGen::ResultadoOK));
        QCOMPARE(M().nDias, 4);
        // Wednesday becomes the second day and the mark moves from 29 to 17, keeping its place
        // within the day. The old place takes the mark of the following day, which was '.'.
        QCOMPARE(M().Grupos[0].CUAD[12 + 5], 'x');
        QCOMPARE(M().Grupos[0].CUAD[2 * 12 + 5], '.');
    }
};

// The generated code included after this line is what lets the test runner find the private slots.
QTEST_MAIN(PruebaParaGen)
#include "prueba_paragen.moc"
