// The preference wizard driven by clicks and keys: the items each choice of
// days appends in normal form, the exclusive day choices, the days of the
// timetable only, and what OK hands back. With MEDRANTO_CAPTURAS naming a
// folder, a picture of the wizard is left there.
#include <QtTest>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "comun/puertos_prueba.h"
#include "comun/ventana_prueba.h"
#include "editors/prefer_asist.h"
#include "model/modelo.h"

using namespace medranto;

namespace {

// Clicks six pixels in from the left edge at half height, because a check box or radio button
// stretched by its layout reacts on its indicator and label, and its centre may lie outside both.
void Clic(QWidget& ventana, const char* nombre) {
    QAbstractButton* b = Hijo<QAbstractButton>(ventana, nombre);
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
}

// Ctrl+A selects the old content so that the first key replaces it. With an empty text no key is
// sent and the box keeps what it had, so this cannot be used to clear a box.
void Escribir(QWidget& ventana, const char* nombre, const char* texto) {
    QLineEdit* e = Hijo<QLineEdit>(ventana, nombre);
    QTest::mouseClick(e, Qt::LeftButton);
    QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(e, QString::fromLatin1(texto));
}

// Reads the text shown in the box while the wizard is open; the tests that run exec() also ask the
// wizard's own Muestra() once it has closed.
QString Muestra(QWidget& ventana) { return Hijo<QPlainTextEdit>(ventana, "EdMuestra")->toPlainText(); }

}  // namespace

// Each test builds its own wizard on the stack, so the only state the tests share is the model
// behind M().
class PruebaPreferAsist : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(CrearModelo() == 1); }
    // QtTest runs this before each test function and each data row, which undoes the nDias that
    // soloLosDiasDelHorario changes. The six periods are where the expected "(0,6)" comes from,
    // and the five days give the upper limit in the message about the number of days.
    void init() {
        M().nDias = 5;
        M().nHoras = 6;
    }

    // Each row: the sample first, the clicks (a name; "=name:text" types
    // into a box), the sample after "Añadir".
    void anadirEscribeLosItemsEnFormaNormal_data() {
        QTest::addColumn<QString>("antes");
        QTest::addColumn<QStringList>("acciones");
        QTest::addColumn<QString>("despues");
        // With nothing clicked the wizard still has every day, prohibited and the whole day
        // selected, which gives one item with no day letter.
        QTest::newRow("todos los días") << QString() << QStringList{} << QStringLiteral("x(0,6)");
        // CBNumDias has to come first, since the count box stays disabled until it is checked.
        QTest::newRow("número de días") << QString() << QStringList{"CBNumDias", "=EdNumDias:2"}
                                        << QStringLiteral("2x(0,6)");
        // Each checked day gives an item of its own, and Wednesday's letter is X because M is
        // Tuesday's.
        QTest::newRow("lunes y miércoles") << QString() << QStringList{"CBLunes", "CBMierc"}
                                           << QStringLiteral("Lx(0,6),Xx(0,6)");
        QTest::newRow("tras lo escrito") << QStringLiteral("Lz(0,1)") << QStringList{"RBNoUsarSiPosible", "=EdDesde:2",
                                                                                     "=EdHasta:4", "CBViernes"}
                                         << QStringLiteral("Lz(0,1),Vp(2,4)");
        // Choosing Thursday drops the count typed before it, so the result is Jx and not 3x.
        QTest::newRow("un día quita el número") << QString()
                                                << QStringList{"CBNumDias", "=EdNumDias:3", "CBJueves"}
                                                << QStringLiteral("Jx(0,6)");
        // CBTodosDias clears the Tuesday chosen earlier but not the code, so one item with o and
        // no day letter remains.
        QTest::newRow("todos quita los días") << QString() << QStringList{"CBMartes", "RBPonObli", "CBTodosDias"}
                                              << QStringLiteral("o(0,6)");
        // CBTodosDias starts checked, so this click clears it and leaves no choice of days; adding
        // must then keep the sample as it was.
        QTest::newRow("sin elección de días") << QStringLiteral("Mx(1,2)") << QStringList{"CBTodosDias"}
                                              << QStringLiteral("Mx(1,2)");
        // Ten items run past 80 characters: the last one stays whole.
        QTest::newRow("diez items") << QStringLiteral("Lx(0,1),Mx(0,1),Xx(0,1)\nJx(0,1),Vx(0,1)")
                                    << QStringList{"=EdDesde:5", "=EdHasta:6", "CBLunes", "CBMartes",
                                                   "CBMierc", "CBJueves", "CBViernes"}
                                    << QStringLiteral("Lx(0,1),Mx(0,1),Xx(0,1)\nJx(0,1),Vx(0,1),Lx(5,6)\n"
                                                      "Mx(5,6),Xx(5,6),Jx(5,6)\nVx(5,6)");
    }
    // Plays the row's actions in order and then adds once. In the expected texts a line break
    // takes the place of the comma after every third item, so ten items make lines of 3, 3, 3 and
    // 1.
    void anadirEscribeLosItemsEnFormaNormal() {
        QFETCH(QString, antes);
        QFETCH(QStringList, acciones);
        QFETCH(QString, despues);
        TFormPrefAsist asistente(nullptr);
        asistente.show();
        asistente.FijarMuestra(antes);
        for (const QString& a : acciones) {
            if (a.startsWith(QLatin1Char('='))) {
                // "=EdDesde:2" loses its first character and splits into the box name EdDesde and
                // the text 2.
                const QStringList partes = a.mid(1).split(QLatin1Char(':'));
                Escribir(asistente, partes[0].toLatin1().constData(), partes[1].toLatin1().constData());
            } else {
                Clic(asistente, a.toLatin1().constData());
            }
        }
        Clic(asistente, "BAnadir");
        QCOMPARE(Muestra(asistente), despues);
    }

    // "Número de días" without a count of the week's days adds nothing and
    // says so: the item would lose its count and prohibit every day.
    void unNumeroDeDiasFueraDeLaSemanaNoAnade_data() {
        QTest::addColumn<QString>("numero");
        QTest::newRow("vacío") << QString();
        QTest::newRow("cero") << QStringLiteral("0");
        // One more than the five days set in init(), the first count that is too high.
        QTest::newRow("más días que la semana") << QStringLiteral("6");
        QTest::newRow("no es un número") << QStringLiteral("x");
    }
    void unNumeroDeDiasFueraDeLaSemanaNoAnade() {
        QFETCH(QString, numero);
        PuertoMensajesGuion mensajes;
        // Declared after the message recorder, so it is destroyed before the recorder it refers
        // to.
        const Puerto<PuertoMensajes>::Instalacion instalado(mensajes);
        TFormPrefAsist asistente(nullptr);
        asistente.show();
        asistente.FijarMuestra(QStringLiteral("Lz(0,1)"));
        Clic(asistente, "CBNumDias");
        // The empty row leaves the box as checking CBNumDias left it.
        if (!numero.isEmpty()) Escribir(asistente, "EdNumDias", numero.toLatin1().constData());
        Clic(asistente, "BAnadir");
        QCOMPARE(Muestra(asistente), QStringLiteral("Lz(0,1)"));
        QCOMPARE(mensajes.mostrados.size(), std::size_t{1});
        // The literal is split after \xED because the "a" that follows is a hexadecimal digit and
        // would be read as part of the escape.
        QCOMPARE(QByteArray(mensajes.mostrados[0].texto.c_str()), QByteArray("El n\xFAmero de d\xED" "as va de 1 a 5."));
        // Five, the highest count allowed, is accepted in the same wizard after the refusal, and
        // it stays 5x instead of becoming the plain x of all days.
        Escribir(asistente, "EdNumDias", "5");
        Clic(asistente, "BAnadir");
        QCOMPARE(Muestra(asistente), QStringLiteral("Lz(0,1),5x(0,6)"));
    }

    // The second click repeats the item without choosing anything again: adding keeps the choices
    // made, and equal items are not merged.
    void dosVecesLoMismoDaDosItems() {
        TFormPrefAsist asistente(nullptr);
        asistente.show();
        Clic(asistente, "CBNumDias");
        Escribir(asistente, "EdNumDias", "2");
        Clic(asistente, "BAnadir");
        Clic(asistente, "BAnadir");
        QCOMPARE(Muestra(asistente), QStringLiteral("2x(0,6),2x(0,6)"));
    }

    void lasEleccionesDeDiasSeExcluyen() {
        TFormPrefAsist asistente(nullptr);
        asistente.show();
        auto* todos = Hijo<QCheckBox>(asistente, "CBTodosDias");
        auto* numero = Hijo<QCheckBox>(asistente, "CBNumDias");
        auto* cuenta = Hijo<QLineEdit>(asistente, "EdNumDias");
        QVERIFY(todos->isChecked());
        QVERIFY(!cuenta->isEnabled());
        QVERIFY(Hijo<QRadioButton>(asistente, "RBProhib")->isChecked());
        QCOMPARE(Hijo<QLineEdit>(asistente, "EdHasta")->text(), QStringLiteral("6"));
        Clic(asistente, "CBNumDias");
        QVERIFY(!todos->isChecked());
        QVERIFY(cuenta->isEnabled());
        Clic(asistente, "CBLunes");
        Clic(asistente, "CBMartes");
        // Choosing single days clears the count and closes its box, while Monday stays checked
        // after Tuesday is clicked, since single days do not exclude each other.
        QVERIFY(!numero->isChecked());
        QVERIFY(!cuenta->isEnabled());
        QVERIFY(Hijo<QCheckBox>(asistente, "CBLunes")->isChecked());
        Clic(asistente, "CBNumDias");
        QVERIFY(!Hijo<QCheckBox>(asistente, "CBLunes")->isChecked());
        Clic(asistente, "CBNumDias");  // cleared again
        QVERIFY(!cuenta->isEnabled());
    }

    void soloLosDiasDelHorario_data() {
        QTest::addColumn<int>("dias");
        QTest::addColumn<QStringList>("ocultos");
        QTest::newRow("cinco") << 5 << QStringList{"CBSabado", "CBDomingo"};
        QTest::newRow("siete") << 7 << QStringList{};
        QTest::newRow("uno") << 1 << QStringList{"CBMartes", "CBMierc", "CBJueves", "CBViernes", "CBSabado", "CBDomingo"};
    }
    void soloLosDiasDelHorario() {
        QFETCH(int, dias);
        QFETCH(QStringList, ocultos);
        // Set before the wizard is built, so that it is built for this number of days.
        M().nDias = dias;
        TFormPrefAsist asistente(nullptr);
        asistente.show();
        // isVisible() is true only when the parent window is shown too, which is why show() comes
        // first.
        for (const char* d : {"CBLunes", "CBMartes", "CBMierc", "CBJueves", "CBViernes", "CBSabado", "CBDomingo"})
            QCOMPARE(Hijo<QCheckBox>(asistente, d)->isVisible(), !ocultos.contains(QLatin1String(d)));
    }

    // A macro keeps ten items. Typed into the sample past the tenth, OK
    // handed the whole text back and the rest was dropped unseen: now the
    // sample shows the ten kept, the user is told, and a second OK hands
    // them back. "Añadir" past the tenth adds nothing and says so.
    void masDeDiezItemsSeDicenYLaMuestraQuedaConLosQueSeGuardan() {
        PuertoMensajesGuion mensajes;
        const Puerto<PuertoMensajes>::Instalacion instalado(mensajes);
        const QString diez = QStringLiteral("Lx(0,1),Mx(0,1),Xx(0,1)\nJx(0,1),Vx(0,1),Lp(1,2)\nMp(1,2),Xp(1,2),Jp(1,2)\nVp(1,2)");
        TFormPrefAsist asistente(nullptr);
        // exec() blocks, so the clicks are queued beforehand and run inside its event loop.
        QTimer::singleShot(0, &asistente, [&] {
            auto* muestra = Hijo<QPlainTextEdit>(asistente, "EdMuestra");
            QTest::mouseClick(muestra->viewport(), Qt::LeftButton);
            // Commas replace the line breaks for typing, and two more items bring the total to
            // twelve.
            QTest::keyClicks(muestra, QString(diez).replace(QLatin1Char('\n'), QLatin1Char(',')) +
                                          QStringLiteral(",Lz(5,6),Mz(5,6)"));
            Clic(asistente, "BOK");
            // The first OK must leave the wizard open, with the sample cut to ten items and one
            // message shown.
            QVERIFY(asistente.isVisible());
            QCOMPARE(Muestra(asistente), diez);
            QCOMPARE(mensajes.mostrados.size(), std::size_t{1});
            Clic(asistente, "CBLunes");
            Clic(asistente, "BAnadir");
            QCOMPARE(Muestra(asistente), diez);
            QCOMPARE(mensajes.mostrados.size(), std::size_t{2});
            Clic(asistente, "BOK");
        });
        QCOMPARE(asistente.exec(), 1);
        QCOMPARE(asistente.Muestra(), diez);
        // Still two messages, one from the first OK and one from the refused addition: the second
        // OK closes without a warning.
        QCOMPARE(mensajes.mostrados.size(), std::size_t{2});
    }

    void borrarYOkDevuelvenUnaMacroVacia() {
        TFormPrefAsist asistente(nullptr);
        asistente.FijarMuestra(QStringLiteral("Lx(1,3)"));
        QTimer::singleShot(0, &asistente, [&asistente] {
            Clic(asistente, "BBorrar");
            // The items added for the picture are cleared again, so the result is an empty macro
            // with or without pictures.
            if (HayCapturas()) {
                Clic(asistente, "CBLunes");
                Clic(asistente, "CBMierc");
                Clic(asistente, "BAnadir");
                Capturar(asistente, "asistente_preferencias");
                Clic(asistente, "BBorrar");
            }
            Clic(asistente, "BOK");
        });
        QCOMPARE(asistente.exec(), 1);
        QCOMPARE(asistente.Muestra(), QString());
        // Cancel answers 2 and keeps what the sample held.
        TFormPrefAsist otro(nullptr);
        otro.FijarMuestra(QStringLiteral("Lx(1,3)"));
        QTimer::singleShot(0, &otro, [&otro] { Clic(otro, "BCancelar"); });
        QCOMPARE(otro.exec(), 2);
    }
};

// Creates the QApplication and runs the private slots as tests. The .moc include after it is
// needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(PruebaPreferAsist)
#include "prueba_prefer_asist.moc"
