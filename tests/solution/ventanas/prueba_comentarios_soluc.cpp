// The comments tab of a solution frame on a generated school, typed into
// and left through real clicks: the general comment is kept bounded, the
// individual comment goes to every entity matching "Aplicar a:", emptying
// it removes it, characters outside the 8-bit range come back as '?', and
// a change marks the timetable as changed.
#include <QtTest>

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

    void comentarioGeneralAcotadoYMarcado() {
        Pestana(TMarcoSoluc::TabProfe);
        Pestana(TMarcoSoluc::TabComent);
        Horario().DatosModificados = false;
        Escribir(tab()->MemoComent, QString(1188, QLatin1Char('a')) + QStringLiteral("\u03A9b"));
        Pestana(TMarcoSoluc::TabProfe);
        QCOMPARE(std::string(M().TextoComentar.str()), std::string(1188, 'a') + "?");
        QVERIFY(Horario().DatosModificados);
        Pestana(TMarcoSoluc::TabComent);
        QCOMPARE(tab()->MemoComent->toPlainText(), QString(1188, QLatin1Char('a')) + QStringLiteral("?"));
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
