// The collective timetable of every group of a solved real school (15
// pages), printed from its tab through real clicks: from the selection's OK
// to the real preview shown and painted, and to the PDF file written, each
// within two seconds, with every page there.
#include <QtTest>

#include <QElapsedTimer>
#include <QPrintPreviewWidget>
#include <QTemporaryDir>
#include <QToolButton>

#include "app/ventanas/main_form.h"
#include "comun/datos_prueba.h"
#include "comun/entorno_ventanas.h"
#include "comun/guion_modal.h"
#include "comun/modulo_ventanas.h"
#include "comun/soluc_prueba.h"
#include "comun/vista_previa_prueba.h"
#include "solution/marco_soluc.h"

using namespace medranto;

namespace {

constexpr qint64 kTopeMs = 2000;
constexpr int kPaginasGrupos = 15;

}  // namespace

class PruebaVistaEscuela : public QObject {
    Q_OBJECT
    EntornoTemporal entorno_;
    QTemporaryDir temporal_;
    std::unique_ptr<ModuloConPuertos> modulo_;
    std::unique_ptr<TMainForm> ventana_;

    // The print button clicked on the groups' tab; `enVista` works in the
    // preview when it shows. Returns the milliseconds from the selection's
    // OK until `enVista` ran, or until the command ended without a preview.
    qint64 ImprimirGrupos(const std::function<void(QWidget*)>& enVista) {
        ElegirPestana(ventana_->marcoSoluc()->paginas(), TMarcoSoluc::TabGrupos);
        ventana_->marcoSoluc()->paginas()->tabBar()->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        QElapsedTimer reloj;
        qint64 ms = -1;
        GuionModal guion;
        guion.Esperar("FormSelecImprimir", [&reloj](QWidget* w) {
            reloj.start();
            Pulsar(w, "BOK");
        });
        if (enVista)
            guion.Esperar("VistaPrevia", [&](QWidget* w) {
                w->repaint();
                ms = reloj.elapsed();
                enVista(w);
                QMetaObject::invokeMethod(w, "reject", Qt::QueuedConnection);
            });
        guion.Empezar();
        QTest::mouseClick(ventana_->paneles().botones.value(QStringLiteral("SpeedButton9")), Qt::LeftButton);
        if (ms < 0) ms = reloj.elapsed();
        guion.Terminar();
        if (!guion.pasos.empty() || !guion.inesperadas.isEmpty()) return -1;
        return ms;
    }

private slots:
    void initTestCase() {
        QVERIFY(AbrirInstitutoResuelto(entorno_, modulo_, ventana_, 1));
        ventana_->Layout(3);
        QVERIFY(ventana_->marcoSoluc());
    }
    void cleanupTestCase() {
        ventana_.reset();
        modulo_.reset();
    }

    void vistaPreviaMostradaEnMenosDeDosSegundos() {
        int paginas = 0;
        const qint64 ms = ImprimirGrupos([&paginas](QWidget* w) {
            if (auto* vista = w->findChild<QPrintPreviewWidget*>()) paginas = vista->pageCount();
        });
        QVERIFY(ms >= 0);
        QCOMPARE(paginas, kPaginasGrupos);
        QVERIFY2(ms < kTopeMs, qPrintable(QStringLiteral("%1 ms").arg(ms)));
    }

    void pdfEscritoEnMenosDeDosSegundos() {
        VistaPreviaGrabada pdf;
        pdf.pdf = temporal_.filePath(QStringLiteral("grupos.pdf"));
        const Puerto<PuertoVistaPrevia>::Instalacion instalada(pdf);
        const qint64 ms = ImprimirGrupos(nullptr);
        QVERIFY(ms >= 0);
        QCOMPARE(pdf.vistas.size(), std::size_t{1});
        QVERIFY(pdf.ultima().pdfEscrito);
        QCOMPARE(static_cast<int>(pdf.ultima().paginas.size()), kPaginasGrupos);
        QVERIFY2(FaltanEnPdf(pdf.ultima().paginas, pdf.pdf).isEmpty(), "pdftotext");
        QVERIFY2(ms < kTopeMs, qPrintable(QStringLiteral("%1 ms").arg(ms)));
    }
};

QTEST_MAIN(PruebaVistaEscuela)
#include "prueba_vista_escuela.moc"
