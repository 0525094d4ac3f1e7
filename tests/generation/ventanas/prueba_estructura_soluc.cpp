// A period deleted through "Parámetros generales" > "Cambiar la estructura"
// on the solved real school, after a free text was typed into one of its
// cells from the session panel: the sessions taken out are listed, and the
// free text that went with its cell is named in the closing message.
#include <QtTest>

#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>
#include <memory>

#include "app/ventanas/main_form.h"
#include "comun/entorno_ventanas.h"
#include "comun/guion_modal.h"
#include "comun/modulo_ventanas.h"
#include "comun/soluc_prueba.h"
#include "editing/ficha_sesion.h"
#include "model/modelo.h"
#include "model/traduccion.h"
#include "solution/edicion_soluc.h"
#include "solution/marco_soluc.h"
#include "solution/panel_sesion.h"
#include "solution/rejilla_soluc.h"

using namespace medranto;

class PruebaEstructuraSoluc : public QObject {
    Q_OBJECT
    EntornoTemporal entorno_;
    // Declared before ventana_ so that it outlives the window, the same order cleanupTestCase
    // follows by hand.
    std::unique_ptr<ModuloConPuertos> modulo_;
    std::unique_ptr<TMainForm> ventana_;

    TMarcoSoluc* marco() const { return ventana_->marcoSoluc(); }
    RejillaSoluc* rejilla() const { return marco()->rejilla(VistaProfes); }

    // A cell of the all-teachers grid shown whole, with neither a session
    // nor a free text: its row and column (heads excluded) in `fila` and
    // `columna`, its teacher, day and half-slot in the others.
    bool CeldaLibre(int& fila, int& columna, int& profesor, int& dia, int& media) const {
        // Goes over the visible cells row by row from the top left corner and stops at a row or
        // column that passes the far edge of the viewport, because the test clicks the cell where
        // it stands. A column cut at the left is passed over by the position check in the
        // condition.
        QWidget* vista = rejilla()->viewport();
        for (fila = rejilla()->rowAt(0); fila >= 0 && rejilla()->rowViewportPosition(fila) + rejilla()->rowHeight(fila) <= vista->height(); ++fila)
            for (columna = rejilla()->columnAt(0);
                 columna >= 0 && rejilla()->columnViewportPosition(columna) + rejilla()->columnWidth(columna) <= vista->width(); ++columna) {
                profesor = marco()->listaEntidades()[static_cast<std::size_t>(fila)];
                // MediaDeColumna counts the head column, hence the + 1, and also fills in `dia`.
                media = rejilla()->disposicion().MediaDeColumna(columna + 1, dia);
                if (SesionEnCelda(TipoRecurso::Prof, profesor, dia, media, 0) < 0 &&
                    TextoLibreEnCelda(dia, media, TipoRecurso::Prof, profesor) < 0 && rejilla()->columnViewportPosition(columna) >= 0)
                    return true;
            }
        // The four references hold leftovers of the search here, so the caller must check the
        // result before using them.
        return false;
    }

private slots:
    void initTestCase() {
        QVERIFY(AbrirInstitutoResuelto(entorno_, modulo_, ventana_, 0));
        ventana_->Layout(3);
        QVERIFY(marco());
        ElegirPestana(marco()->paginas(), TMarcoSoluc::TabProfes);
    }
    void cleanupTestCase() {
        ventana_.reset();
        modulo_.reset();
    }

    void elTextoLibreDeUnaHoraEliminadaSeNombra() {
        int fila = 0, columna = 0, profesor = 0, dia = 0, media = 0;
        QVERIFY(CeldaLibre(fila, columna, profesor, dia, media));
        // visualRect answers in viewport coordinates, which is why the click goes to the viewport
        // and not to the grid.
        const QRect celda = rejilla()->visualRect(rejilla()->model()->index(fila, columna));
        QTest::mouseClick(rejilla()->viewport(), Qt::LeftButton, {}, celda.topLeft() + QPoint(6, 6));
        TFormInfoSesion* panel = FormInfoSesion();
        QVERIFY(panel && panel->isVisible());
        ElegirPestana(panel->paginas(), 1);
        QLineEdit* linea = panel->lineaTexto(0)->lineEdit();
        linea->selectAll();
        QTest::keyClicks(linea, QStringLiteral("Guardia"));
        QTest::mouseClick(panel->boton("BPonerTexto"), Qt::LeftButton);
        QVERIFY(TextoLibreEnCelda(dia, media, TipoRecurso::Prof, profesor) >= 0);
        const int horas = M().nHoras;

        // Emptied here so that the last message read at the end comes from the deletion.
        modulo_->mensajes.mostrados.clear();
        // Triggering the action opens modal windows and returns only when they close, so the steps
        // are queued and the script started beforehand.
        GuionModal guion;
        guion.Esperar("FormParaGen", [](QWidget* w) { Pulsar(w, "BEstructHor"); });
        guion.Esperar("FormModifEstructHorario", [media](QWidget* w) {
            auto* lista = w->findChild<QComboBox*>(QStringLiteral("CBHora"));
            lista->setFocus();
            // Home selects the first period and each Down the next; two half-slots make a period,
            // so half-slot 5 takes 5 / 2 = 2 presses to reach the third one.
            QTest::keyClick(lista, Qt::Key_Home);
            for (int i = 0; i < media / 2; ++i) QTest::keyClick(lista, Qt::Key_Down);
            Pulsar(w, "BEliminarHora");
        });
        // Closing the list with BCancelar does not undo the deletion: the period count is still
        // expected to be one lower.
        guion.Esperar("FormQuitadas", [](QWidget* w) { Pulsar(w, "BCancelar"); });
        guion.Empezar();
        ventana_->accion(QStringLiteral("MParametrosGenerales"))->trigger();
        guion.Terminar();
        // Steps still queued mean that an expected window did not open; the test on empty() keeps
        // front() from being called on an empty list.
        QVERIFY2(guion.pasos.empty(), qPrintable(guion.pasos.empty() ? QString() : guion.pasos.front().ventana));
        QVERIFY2(guion.inesperadas.isEmpty(), qPrintable(guion.inesperadas.join(QLatin1Char(','))));
        QCOMPARE(M().nHoras, horas - 1);

        const auto& mostrados = modulo_->mensajes.mostrados;
        QVERIFY(!mostrados.empty());
        // The period is written counting from 1, so half-slot 4 of a day gives 4 / 2 + 1 = 3,
        // followed by the teacher's ABREV and the text typed.
        const std::string esperado = NombreDia(dia) + " " + std::to_string(media / 2 + 1) + ": " +
                                     M().Profes[static_cast<std::size_t>(profesor)].ABREV.str() + ": Guardia";
        QCOMPARE(QString::fromLatin1(mostrados.back().texto.c_str()),
                 QStringLiteral("Textos libres quitados con sus celdas (1):\n") + QString::fromLatin1(esperado.c_str()));
    }
};

QTEST_MAIN(PruebaEstructuraSoluc)
#include "prueba_estructura_soluc.moc"
