// The comments tab of a solution frame on a generated school, typed into
// and left through real clicks: the general comment is kept bounded, the
// individual comment goes to every entity matching "Aplicar a:", emptying
// it removes it, characters outside the 8-bit range are refused as they
// are typed or pasted, and a change marks the timetable as changed.
#include <QtTest>

#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <memory>

#include "app/carpeta_programa.h"
#include "solution/almacen/comentarios.h"
#include "app/estado_horario.h"
#include "app/estado_programa.h"
#include "app/ventanas/main_form.h"
#include "model/mensajes.h"
#include "comun/entorno_ventanas.h"
#include "comun/modulo_ventanas.h"
#include "comun/soluc_prueba.h"
#include "solution/comentarios_soluc.h"
#include "solution/marco_soluc.h"

using namespace medranto;

class PruebaComentariosSoluc : public QObject {
    Q_OBJECT
    EntornoTemporal entorno_;
    std::unique_ptr<ModuloConPuertos> modulo_;
    std::unique_ptr<TMainForm> ventana_;

    TMarcoSoluc* marco() const { return ventana_->marcoSoluc(); }
    ComentariosSoluc* tab() const { return marco()->comentarios(); }
    void Pestana(int p) { ElegirPestana(marco()->paginas(), p); }
    // Replaces a box's text by typing.
    static void Escribir(QWidget* caja, const QString& texto) {
        QTest::mouseClick(caja, Qt::LeftButton);
        QTest::keyClick(caja, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(caja, Qt::Key_Delete);
        for (const QChar c : texto) {
            // A key event per character, also for those no keyboard map knows.
            QKeyEvent pulsar(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QKeyEvent soltar(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(caja, &pulsar);
            QApplication::sendEvent(caja, &soltar);
        }
    }

private slots:
    void initTestCase() {
        std::string ruta;
        QVERIFY(AbrirEscuelaGenerada(entorno_, modulo_, ventana_, ruta));
        ventana_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(ventana_.get()));
    }
    void cleanupTestCase() {
        ventana_.reset();
        modulo_.reset();
    }

    // A paste into a comment box keeps only what its stored form holds
    // (line ends stored as CR LF; characters 1252 cannot hold are left out,
    // not stored as '?'), the same bytes that are stored, and one undo takes
    // the whole paste back.
    void pegarMasDeLoQueCabeGuardaLoQueSeVe() {
        const QString lineas = QStringLiteral("ab\n").repeated(500);
        const struct Caso {
            const char* caja;
            QString antes, pegado, queda;
        } casos[] = {
            {"MemoComent", QString(), QString(1500, QLatin1Char('a')), QString(1189, QLatin1Char('a'))},
            {"MemoComent", QString(), lineas, QStringLiteral("ab\n").repeated(297) + QStringLiteral("a")},
            {"MemoComent", QStringLiteral("x"), QString(1186, QLatin1Char('a')) + QStringLiteral("\u0151\U0001F600\u20ACzq"),
             QStringLiteral("x") + QString(1186, QLatin1Char('a')) + QStringLiteral("\u20ACz")},
            {"MemoComentIndiv", QStringLiteral("Dezs"), QStringLiteral("\u0151 ") + QString(300, QLatin1Char('i')) + QStringLiteral("\U0001F600"),
             QStringLiteral("Dezs ") + QString(294, QLatin1Char('i'))},
            {"MemoComentIndiv", QStringLiteral("Tutor "), QString(400, QLatin1Char('i')),
             QStringLiteral("Tutor ") + QString(293, QLatin1Char('i'))},
            {"MemoComentIndiv", QStringLiteral("x"), QStringLiteral("a\n").repeated(200),
             QStringLiteral("xa\n") + QStringLiteral("a\n").repeated(98) + QStringLiteral("a")},
        };
        for (const Caso& c : casos) {
            Pestana(TMarcoSoluc::TabProfe);
            Pestana(TMarcoSoluc::TabComent);
            auto* caja = marco()->findChild<QPlainTextEdit*>(QString::fromLatin1(c.caja));
            Escribir(caja, c.antes);
            QApplication::clipboard()->setText(c.pegado);
            QTest::keyClick(caja, Qt::Key_V, Qt::ControlModifier);
            QCOMPARE(caja->toPlainText(), c.queda);
            QTest::keyClick(caja, Qt::Key_Z, Qt::ControlModifier);
            QCOMPARE(caja->toPlainText(), c.antes);
            QTest::keyClick(caja, Qt::Key_Y, Qt::ControlModifier);
            QCOMPARE(caja->toPlainText(), c.queda);
            QTest::keyClick(caja, Qt::Key_End, Qt::ControlModifier);
            QTest::keyClicks(caja, QStringLiteral("q"));  // typed past the limit: refused
            QCOMPARE(caja->toPlainText(), c.queda);
            Pestana(TMarcoSoluc::TabProfe);
            Pestana(TMarcoSoluc::TabComent);
            QCOMPARE(caja->toPlainText(), c.queda);
        }
        Escribir(tab()->MemoComentIndiv, QString());
        Pestana(TMarcoSoluc::TabProfe);
    }

    // A general comment read from a file longer than the box takes is shown
    // and kept whole; an edit may not make it longer, but may change it.
    void comentarioLargoDeUnArchivoSeConserva() {
        Pestana(TMarcoSoluc::TabProfe);
        const std::string largo = std::string(1190, 'l') + "\r\n" + std::string(3, 'm');
        M().TextoComentar.asignar(largo.c_str());
        Horario().DatosModificados = false;
        Pestana(TMarcoSoluc::TabComent);
        QPlainTextEdit* caja = tab()->MemoComent;
        const QString visto = QString(1190, QLatin1Char('l')) + QStringLiteral("\nmmm");
        QCOMPARE(caja->toPlainText(), visto);
        Pestana(TMarcoSoluc::TabProfe);
        QCOMPARE(std::string(M().TextoComentar.str()), largo);
        QVERIFY(!Horario().DatosModificados);

        Pestana(TMarcoSoluc::TabComent);
        QTest::mouseClick(caja, Qt::LeftButton);
        QTest::keyClick(caja, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(caja, QStringLiteral("n"));
        QCOMPARE(caja->toPlainText(), visto);
        QTest::keyClick(caja, Qt::Key_Backspace);
        QTest::keyClick(caja, Qt::Key_Backspace);
        QTest::keyClicks(caja, QStringLiteral("xyz"));
        QCOMPARE(caja->toPlainText(), QString(1190, QLatin1Char('l')) + QStringLiteral("\nmxy"));
        Pestana(TMarcoSoluc::TabProfe);
        QCOMPARE(std::string(M().TextoComentar.str()), std::string(1190, 'l') + "\r\nmxy");
        QVERIFY(Horario().DatosModificados);
        M().TextoComentar.limpiar();  // the box takes its own limit again once it shows a short text
    }

    void comentarioGeneralAcotadoYMarcado() {
        Pestana(TMarcoSoluc::TabProfe);
        Pestana(TMarcoSoluc::TabComent);
        Horario().DatosModificados = false;
        Escribir(tab()->MemoComent, QString(1188, QLatin1Char('a')) + QStringLiteral("\u03A9b"));
        Pestana(TMarcoSoluc::TabProfe);
        QCOMPARE(std::string(M().TextoComentar.str()), std::string(1188, 'a') + "b");
        QVERIFY(Horario().DatosModificados);
        Pestana(TMarcoSoluc::TabComent);
        QCOMPARE(tab()->MemoComent->toPlainText(), QString(1188, QLatin1Char('a')) + QStringLiteral("b"));
    }

    // "Aplicar a:" starts with the shown teacher; "*" gives the comment to
    // every teacher, "P1*" to P1, P10 and P11; an empty comment removes it.
    void comentarioIndividualPorPatron() {
        Pestana(TMarcoSoluc::TabProfe);
        const int e = marco()->recursoActual();
        const QString abrev = QString::fromLatin1(M().Profes[e].ABREV.str());
        Pestana(TMarcoSoluc::TabComent);
        QCOMPARE(tab()->EdAplicar->text(), abrev);
        Escribir(tab()->MemoComentIndiv, QStringLiteral("Tutor"));
        Escribir(tab()->EdAplicar, QStringLiteral("*"));
        Capturar(marco(), QStringLiteral("comentarios"));
        Pestana(TMarcoSoluc::TabProfe);
        for (int p = 0; p < 12; ++p) QCOMPARE(ComentarioDe(TipoRecurso::Prof, p), std::string("Tutor"));
        QCOMPARE(ComentarioDe(TipoRecurso::Grup, 0), std::string());

        Pestana(TMarcoSoluc::TabComent);
        QCOMPARE(tab()->MemoComentIndiv->toPlainText(), QStringLiteral("Tutor"));
        Escribir(tab()->MemoComentIndiv, QStringLiteral("Guardia"));
        Escribir(tab()->EdAplicar, QStringLiteral("P1*"));
        Pestana(TMarcoSoluc::TabProfe);
        for (int p = 0; p < 12; ++p) {
            const std::string a = M().Profes[p].ABREV.str();
            QCOMPARE(ComentarioDe(TipoRecurso::Prof, p), std::string(a.rfind("P1", 0) == 0 ? "Guardia" : "Tutor"));
        }

        Pestana(TMarcoSoluc::TabComent);
        Escribir(tab()->MemoComentIndiv, QString());
        Pestana(TMarcoSoluc::TabProfe);
        QCOMPARE(ComentarioDe(TipoRecurso::Prof, e), std::string());
    }

    // Closing the program while typing on the tab: the text is stored and
    // the save question comes (answered Cancel: the program stays).
    void cerrarConElTextoSinSalirDeLaPestana() {
        Pestana(TMarcoSoluc::TabComent);
        Horario().DatosModificados = false;
        Escribir(tab()->MemoComent, QStringLiteral("Revisar martes"));
        modulo_->mensajes.mostrados.clear();
        modulo_->mensajes.respuestas = {IdCancelar};
        QVERIFY(!ventana_->close());
        QCOMPARE(std::string(M().TextoComentar.str()), std::string("Revisar martes"));
        QVERIFY(Horario().DatosModificados);
        QCOMPARE(modulo_->mensajes.mostrados.size(), std::size_t(1));
        QVERIFY(ventana_->isVisible());
    }
};

QTEST_MAIN(PruebaComentariosSoluc)
#include "prueba_comentarios_soluc.moc"
