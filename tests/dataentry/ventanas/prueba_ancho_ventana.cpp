// The main window on a 1280-pixel-wide screen, over the solved instituto-hu
// with macros in use (the preference panel then shows its "Asistente"):
// the data frame's tabs chosen by clicks, a room's map clicked, then the
// data-entry guide walked through its steps. The window keeps its width,
// and every button of the tab shown and of the preference panel beside it
// lies inside the window. The teachers tab put its navigator, its add
// button, its sort buttons and "Conexiones usadas" on one row, which with
// the preference panel made the window 1480 pixels wide: "Pegar", "Pegar
// en" and the maps were off screen; a room's map widened the panel's own
// row of buttons with the legend of room capacities. The "N\u00BA" column of
// every grid of lines holds the largest line number whole.
#include <QtTest>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <functional>
#include <memory>
#include <sqlite3.h>

#include "app/ventanas/main_form.h"
#include "comun/datos_prueba.h"
#include "comun/entorno_ventanas.h"
#include "comun/modulo_ventanas.h"
#include "comun/soluc_prueba.h"
#include "dataentry/asistente_entrar_datos.h"
#include "dataentry/marco_datos.h"
#include "dataentry/pagina_recurso.h"
#include "editors/leyenda_pref.h"
#include "editors/prefer.h"
#include "platform/grid/navegador_datos.h"
#include "platform/grid/rejilla_datos.h"

using namespace medranto;

class PruebaAnchoVentana : public QObject {
    Q_OBJECT
    static constexpr int kAncho = 1280;
    EntornoTemporal entorno_;
    std::unique_ptr<ModuloConPuertos> modulo_;
    std::unique_ptr<TMainForm> ventana_;

    TMarcoDatos& Marco() { return *ventana_->marcoDatos(); }

    // The window as wide as the screen, and each visible button of the
    // widget inside it.
    void ComprobarQueCabe(QWidget* raiz, const QString& donde) {
        QApplication::processEvents();
        QVERIFY2(ventana_->width() == kAncho, qPrintable(donde + QStringLiteral(": %1").arg(ventana_->width())));
        QVERIFY2(raiz, qPrintable(donde));
        for (QAbstractButton* b : raiz->findChildren<QAbstractButton*>()) {
            if (!b->isVisible()) continue;
            const int derecha = b->mapTo(ventana_.get(), QPoint(b->width(), 0)).x();
            QVERIFY2(derecha <= kAncho, qPrintable(donde + QStringLiteral(": ") + b->objectName() + b->text()));
        }
    }
    void ComprobarPestanaYPanel(const QString& donde) {
        ComprobarQueCabe(Marco().paginas()->currentWidget(), donde);
        if (QWidget* panel = ventana_->findChild<QWidget*>(QStringLiteral("PanelTop")); panel && panel->isVisible())
            ComprobarQueCabe(panel, donde + QStringLiteral(" (preferencias)"));
    }

private slots:
    void initTestCase() {
        QVERIFY(EmpezarPrograma(modulo_, ventana_, 1));
        const std::string ruta = (entorno_.carpetaPrograma() + QStringLiteral("/instituto.dat")).toStdString();
        QVERIFY(DescomprimirDatosPrueba("instituto_hu_resuelto.dat", ruta));
        sqlite3* db = nullptr;
        QCOMPARE(sqlite3_open(ruta.c_str(), &db), SQLITE_OK);
        const int hecho = sqlite3_exec(db, "UPDATE CONFIG SET UsarMacrosPref=1", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        QCOMPARE(hecho, SQLITE_OK);
        QVERIFY(ventana_->AbrirArchivo(ruta));
        ventana_->resize(kAncho, 800);
        QApplication::processEvents();
        QCOMPARE(ventana_->width(), kAncho);
    }
    void cleanupTestCase() {
        ventana_.reset();
        modulo_.reset();
    }

    void cadaPestanaCabeEnLaPantalla() {
        for (TMarcoDatos::Pagina p : {TMarcoDatos::TabProfes, TMarcoDatos::TabGrupos, TMarcoDatos::TabAulas,
                                      TMarcoDatos::TabAsig, TMarcoDatos::TabConex, TMarcoDatos::TabNomAsg}) {
            ElegirPestana(Marco().paginas(), p);
            ComprobarPestanaYPanel(Marco().paginas()->tabText(p));
        }
        // The first real room, its map clicked: the legend then shows the capacities.
        ElegirPestana(Marco().paginas(), TMarcoDatos::TabAulas);
        QTest::mouseClick(Marco().paginaRecurso(TipoRecurso::Aula).navegador->boton(BotonNavegador::Siguiente),
                          Qt::LeftButton);
        TFormPref& panel = *Marco().panelPref();
        QVERIFY(panel.isVisible());
        QTableWidget* mapa = panel.rejilla(TFormPref::Aula);
        QTest::mouseClick(mapa->viewport(), Qt::LeftButton, {}, mapa->visualRect(mapa->model()->index(0, 0)).center());
        QVERIFY(panel.findChild<QPushButton*>(QStringLiteral("BAsistente"))->isVisible());
        QCOMPARE(panel.leyenda()->width(), LeyendaPref::AnchoConCapacidades);
        ComprobarPestanaYPanel(QStringLiteral("aula R1"));
    }

    // Each tab chosen, its grid of lines shows the largest number its lines
    // can have in column "N\u00BA" without cutting it ("2..." for 2183).
    void elNumeroDeLineaCabeEntero() {
        struct Caso {
            TMarcoDatos::Pagina pagina;
            std::function<RejillaDatos*()> rejilla;
            int mayor;
        };
        auto detalle = [this](TipoRecurso t) { return [this, t] { return Marco().paginaRecurso(t).detalle; }; };
        auto propia = [this](TMarcoDatos::Pagina p) { return [this, p] { return Marco().rejilla(p); }; };
        const Caso casos[] = {
            {TMarcoDatos::TabProfes, detalle(TipoRecurso::Prof), MaxAsig},
            {TMarcoDatos::TabGrupos, detalle(TipoRecurso::Grup), MaxAsig},
            {TMarcoDatos::TabAulas, detalle(TipoRecurso::Aula), MaxAsig},
            {TMarcoDatos::TabConex, [this] { return Marco().paginaConex().rejilla; }, MaxAsig},
            {TMarcoDatos::TabDepart, propia(TMarcoDatos::TabDepart), MaxAsigDepart},
            {TMarcoDatos::TabAsig, propia(TMarcoDatos::TabAsig), MaxAsig},
            {TMarcoDatos::TabAsigProf, propia(TMarcoDatos::TabAsigProf), MaxAsigProf},
        };
        for (const Caso& c : casos) {
            if (Marco().paginas()->isTabVisible(c.pagina)) ElegirPestana(Marco().paginas(), c.pagina);
            RejillaDatos* r = c.rejilla();
            QVERIFY(r);
            const int margen = 2 * (r->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, r) + 1);
            const int texto = r->fontMetrics().horizontalAdvance(QString::number(c.mayor));
            const int columna = r->columnWidth(r->modelo().ColumnaDeCampo("N"));
            QVERIFY2(columna >= texto + margen,
                     qPrintable(r->objectName() + QStringLiteral(": %1 < %2").arg(columna).arg(texto + margen)));
        }
    }

    void laGuiaDeDatosCabeEnLaPantalla() {
        ventana_->accion(QStringLiteral("MAsistenteEntrarDatos"))->trigger();
        QApplication::processEvents();
        auto* guia = ventana_->findChild<TFormAsistenteEntrarDatos*>();
        QVERIFY(guia && guia->isVisible());
        for (int paso = 1; paso <= 10; ++paso) {
            QCOMPARE(guia->Paso(), paso);
            ComprobarPestanaYPanel(QStringLiteral("paso %1").arg(paso));
            QTest::mouseClick(guia->findChild<QPushButton*>(QStringLiteral("BSiguiente")), Qt::LeftButton);
        }
        QTest::mouseClick(guia->findChild<QPushButton*>(QStringLiteral("BCerrar")), Qt::LeftButton);
        QApplication::processEvents();
        QCOMPARE(ventana_->width(), kAncho);
    }
};

QTEST_MAIN(PruebaAnchoVentana)
#include "prueba_ancho_ventana.moc"
