// The routing of the main window's menu items and tool buttons over an open
// school: no item is dead (each reaches its command), translation reaches every caption, data-frame
// commands act only while the data frame is in use, Ctrl+U and the find
// window hidden with the solution frame, the font dialog and size box,
// "Sincro" from its box and from a tab change, the solution panel closed
// while input faults are listed, and the help command without a help file.
#include <QtTest>

#include <QCheckBox>
#include <QComboBox>
#include <QFontDialog>
#include <QTimer>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <map>
#include <memory>
#include <set>

#include "app/carpeta_programa.h"
#include "app/estado_programa.h"
#include "app/ventanas/main_form.h"
#include "app/ventanas/rutas_ordenes.h"
#include "comun/dialogos_prueba.h"
#include "comun/entorno_ventanas.h"
#include "comun/marco_prueba.h"
#include "comun/modulo_ventanas.h"
#include "comun/ventana_escuela.h"
#include "dataentry/form_buscar.h"
#include "dataentry/marco_datos.h"
#include "generation/ventanas/paragen.h"
#include "model/errores_entrada.h"
#include "platform/db/tabla.h"
#include "platform/grid/navegador_datos.h"
#include "platform/grid/rejilla_datos.h"
#include "solution/marco_soluc.h"
#include "solution/rejilla_soluc.h"

using namespace medranto;

namespace {

// Records every routed command and keeps its handler from running.
struct EspiaOrdenes : PuertoOrdenes {
    std::vector<std::pair<QString, QString>> vistas;
    bool Ejecutar(const QString& nombre, const char* argumento) override {
        vistas.emplace_back(nombre, QString::fromLatin1(argumento));
        return false;
    }
    bool Visto(const QString& nombre) const {
        return std::any_of(vistas.begin(), vistas.end(), [&](const auto& v) { return v.first == nombre; });
    }
};

// What each command with an argument passes to its handler: the mode word
// of a run, the frame's own command, the layout, the recent entry.
const std::map<QString, QString> kArgumentos = {
    {"MPonerTodas", "PonerTodas"},
    {"MPonerNoColocadas", "PonerNoColocadas"},
    {"MPonerEditada", "PonerEditada"},
    {"MPonerAsigMarcadas", "PonerAsigMarcadas"},
    {"MMoverNoCondic", "MoverNoCondic"},
    {"MMoverMarcadas", "MoverMarcadas"},
    {"MMoverEditada", "MoverEditada"},
    {"MOptimizarHorario", "Optimizar"},
    {"MMoverActual", "MMoverGenerar"},
    {"SpeedButtonQuitar", "MQuitar"},
    {"SpeedButtonPoner", "MPoner"},
    {"SpeedButtonFijar", "MFijar"},
    {"SpeedButtonfijartodo", "MFijarTodo"},
    {"SpeedButtonFijarhorario", "MFijarHorario"},
    {"SpeedButtonMarcar", "MMarcar"},
    {"SpeedButtonMarcartodo", "MMarcarTodo"},
    {"SpeedButtonPermutar", "MPermutar"},
    {"SpeedButtonIntercambiar", "MIntercambiar"},
    {"SBLayout1", "1"},
    {"SBLayout2", "2"},
    {"SBLayout3", "3"},
    {"MHist1", "0"},
    {"MHist2", "1"},
    {"MHist3", "2"},
    {"MHist4", "3"},
    {"MHist5", "4"},
};

// Keys of the edit menu.
const std::map<QString, QString> kTeclas = {
    {"MCortar", "Ctrl+X"}, {"MCopiar", "Ctrl+C"}, {"MPegar", "Ctrl+V"},         {"MBorrar", "Ctrl+Del"},
    {"MInsertar", "Ins"},  {"MFiltro", "Ctrl+F"}, {"MSuprimirLinea", "Ctrl+S"}, {"MRecuperarLinea", "Ctrl+R"},
    {"MBuscar", "Ctrl+U"}};

// Every item of the menu bar that runs a command (no menus, no separators).
void Items(QMenu* menu, std::vector<QAction*>& items) {
    for (QAction* a : menu->actions()) {
        if (a->isSeparator()) continue;
        if (a->menu()) Items(a->menu(), items);
        else items.push_back(a);
    }
}

void Pestana(QTabWidget* paginas, int p) {
    QTabBar* barra = paginas->tabBar();
    QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(p).center());
    QApplication::processEvents();
}

QString Abrev(Tabla& t) { return QString::fromStdString(t.Campo("ABREV").ComoUtf8()); }

}  // namespace

class PruebaOrdenes : public QObject {
    Q_OBJECT
    EntornoTemporal entorno_;
    std::unique_ptr<ModuloConPuertos> modulo_;
    std::unique_ptr<TMainForm> ventana_;

    TMarcoDatos& Datos() { return *ventana_->marcoDatos(); }
    TMarcoSoluc& Soluc() { return *ventana_->marcoSoluc(); }

    // A click into the subject names grid: the data frame is in use.
    void ActivarDatos() {
        ventana_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(ventana_.get()));
        Pestana(Datos().paginas(), TMarcoDatos::TabNomAsg);
        RejillaDatos* r = Datos().rejilla(TMarcoDatos::TabNomAsg);
        QTest::mouseClick(r->viewport(), Qt::LeftButton, {}, r->visualRect(r->model()->index(0, 1)).center());
        QApplication::processEvents();
    }
    // A click into the teacher timetable: the solution frame is in use.
    void ActivarSoluc() { ActivarMarco(Soluc()); }
    void ActivarMarco(TMarcoSoluc& m) {
        ventana_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(ventana_.get()));
        Pestana(m.paginas(), TMarcoSoluc::TabProfe);
        RejillaSoluc* r = m.rejilla(VistaProfe);
        QTest::mouseClick(r->viewport(), Qt::LeftButton, {}, QPoint(r->viewport()->width() / 2, 40));
        QApplication::processEvents();
    }

private slots:
    void initTestCase() {
        PrepararCarpetaPrograma();
        modulo_ = std::make_unique<ModuloConPuertos>();
        QVERIFY(AbrirEscuela(entorno_, modulo_->dm, ventana_));
    }
    void cleanupTestCase() {
        ventana_.reset();
        modulo_.reset();
    }

    // Every item of every menu and every tool button: a caption (a hint for
    // a button) and a help context; each one, chosen, reaches its handler
    // with its own name and argument.
    void ningunaOrdenMuerta() {
        ActivarDatos();
        QVERIFY(ventana_->paneles().datos.visible());
        Capturar(*ventana_, "ordenes_principal");
        for (const char* menu : {"MArchivos", "MEditar", "MGenerar", "MSoluciones", "MUtilidades", "MAyuda"}) {
            QMenu* m = ventana_->accion(menu)->menu();
            m->popup(ventana_->mapToGlobal(QPoint(0, 0)));
            Capturar(*m, (std::string("ordenes_") + menu).c_str());
            m->hide();
        }
        EspiaOrdenes espia;
        Puerto<PuertoOrdenes>::Instalacion instalacion(espia);
        std::vector<QAction*> items;
        for (QAction* menu : ventana_->menuBar()->actions()) Items(menu->menu(), items);
        std::vector<QObject*> ordenes(items.begin(), items.end());
        for (QToolButton* b : ventana_->findChildren<QToolButton*>())
            if (ventana_->paneles().botones.contains(b->objectName())) ordenes.push_back(b);
        QCOMPARE(items.size(), std::size_t(59));
        QCOMPARE(ordenes.size(), items.size() + 27);

        for (QObject* o : ordenes) {
            const QString nombre = o->objectName();
            auto* a = qobject_cast<QAction*>(o);
            auto* b = qobject_cast<QToolButton*>(o);
            QVERIFY2(!nombre.isEmpty(), "an item without a name");
            QVERIFY2(a ? !a->text().isEmpty() : !b->toolTip().isEmpty(), qPrintable(nombre));
            if (a) QVERIFY2(a->property("ContextoAyuda").isValid(), qPrintable(nombre));
            if (kTeclas.count(nombre)) QCOMPARE(a->shortcut().toString(), kTeclas.at(nombre));
            espia.vistas.clear();
            // The enabled state follows the timetable; the route must be there whatever it is.
            if (a) {
                a->setEnabled(true);
                const bool marcado = a->isChecked();
                a->trigger();
                a->setChecked(marcado);
            } else {
                // The solution panel's buttons are in use with the solution frame.
                if (b->parentWidget() == ventana_->paneles().soluc.widget && !ventana_->paneles().soluc.visible()) ActivarSoluc();
                b->setEnabled(true);
                b->click();
            }
            QVERIFY2(espia.vistas.size() == 1, qPrintable(nombre));
            QCOMPARE(espia.vistas[0].first, nombre);
            QCOMPARE(espia.vistas[0].second, kArgumentos.count(nombre) ? kArgumentos.at(nombre) : QString());
        }
    }

    // A language file with a caption for every item: each one takes it.
    void laTraduccionLlegaATodosLosTitulos() {
        std::vector<QAction*> items;
        for (QAction* menu : ventana_->menuBar()->actions()) {
            items.push_back(menu);
            Items(menu->menu(), items);
        }
        QByteArray idioma = "[Menu]\r\n";
        for (QAction* a : items) idioma += a->objectName().toLatin1() + "=T " + a->objectName().toLatin1() + "\r\n";
        QFile f(entorno_.carpetaPrograma() + "/Ordenes.IDI");
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(idioma);
        f.close();
        std::vector<QString> titulos;
        for (QAction* a : items) titulos.push_back(a->text());
        const auto antes = NombreIdioma;
        NombreIdioma.asignar("Ordenes");
        ventana_->TraducirFormulario(ventana_.get());
        NombreIdioma = antes;
        for (QAction* a : items) QCOMPARE(a->text(), QStringLiteral("T ") + a->objectName());
        for (std::size_t i = 0; i < items.size(); ++i) items[i]->setText(titulos[i]);
    }

    // With the solution frame in use the data tool panel is hidden and the
    // data frame's commands (menu item, key) do nothing; back in the data
    // frame they run again.
    void lasOrdenesDeDatosSoloConElMarcoDeDatos() {
        EspiaOrdenes espia;
        Puerto<PuertoOrdenes>::Instalacion instalacion(espia);
        ActivarSoluc();
        QVERIFY(ventana_->paneles().soluc.visible());
        QVERIFY(!ventana_->paneles().datos.visible());
        Capturar(*ventana_, "ordenes_principal_soluc");
        QAction* copiar = ventana_->accion("MCopiar");
        copiar->setEnabled(true);
        copiar->trigger();
        QTest::keyClick(Soluc().rejilla(VistaProfe), Qt::Key_C, Qt::ControlModifier);
        QVERIFY(!espia.Visto("MCopiar"));
        ventana_->paneles().botones.value("SpeedButtonCopiar")->click();
        QVERIFY(espia.Visto("SpeedButtonCopiar"));

        ActivarDatos();
        QVERIFY(ventana_->paneles().datos.visible());
        QVERIFY(!ventana_->paneles().soluc.visible());
        copiar->setEnabled(true);
        copiar->trigger();
        QVERIFY(espia.Visto("MCopiar"));
    }

    // Ctrl+U in a data grid opens the find window through the menu; the
    // solution frame taking the focus hides it.
    void buscarConSuTeclaYOcultoConLaSolucion() {
        ActivarDatos();
        QTest::keyClick(Datos().rejilla(TMarcoDatos::TabNomAsg), Qt::Key_U, Qt::ControlModifier);
        QApplication::processEvents();
        TFormBuscar* buscar = Datos().formBuscar();
        QVERIFY(buscar && buscar->isVisible());
        ActivarSoluc();
        QVERIFY(!buscar->isVisible());
    }

    // "Fuente": the dialog starts from the grid font; OK sets the grids and
    // the boxes, Cancel leaves them.
    void elDialogoDeFuente() {
        ActivarDatos();
        const auto enDialogo = [](int tamano, bool aceptar) {
            QTimer::singleShot(0, [=] {
                auto* d = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
                QVERIFY(d);
                QFont f = d->currentFont();
                f.setPointSize(tamano);
                d->setCurrentFont(f);
                aceptar ? d->accept() : d->reject();
            });
        };
        enDialogo(16, true);
        ventana_->accion("MFuente")->trigger();
        QCOMPARE(FuenteRejilla.Tamano, 16);
        QCOMPARE(ventana_->paneles().tamanoFuente->currentText(), QStringLiteral("16"));
        QCOMPARE(Datos().findChild<QWidget*>("DBGridAsig")->font().pointSize(), 16);
        enDialogo(20, false);
        ventana_->accion("MFuente")->trigger();
        QCOMPARE(FuenteRejilla.Tamano, 16);
        QCOMPARE(Datos().findChild<QWidget*>("DBGridAsig")->font().pointSize(), 16);
    }

    // "14" in the size box sets every data grid and the comment box, and
    // the report grids of the current solution frame, not those of another
    // frame; "abc" leaves the size.
    void elTamanoDeFuenteLlegaALasRejillas() {
        ActivarDatos();
        TMarcoSoluc* otro = &Soluc();
        ventana_->CrearMarcoSoluc();
        TMarcoSoluc* actual = &Soluc();
        QVERIFY(actual != otro);
        const int tamanoOtro = otro->findChild<QWidget*>("DBGridSinColocar")->font().pointSize();
        QComboBox* tamano = ventana_->paneles().tamanoFuente;
        QVERIFY(tamano->isVisible());
        tamano->lineEdit()->selectAll();
        QTest::keyClicks(tamano->lineEdit(), "14");
        QTest::keyClick(tamano->lineEdit(), Qt::Key_Return);
        QCOMPARE(FuenteRejilla.Tamano, 14);
        for (const char* nombre : {"DBGridNomAsg", "DBGridAsigProf", "DBGridAsigGrup", "DBGridAsigAula", "DBGridAsig",
                                   "DBGridAsigDeProf", "DBGridConex", "DBGridAsigDepart", "DBGridProfesDepart"}) {
            QWidget* r = Datos().findChild<QWidget*>(nombre);
            QVERIFY2(r, nombre);
            QCOMPARE(r->font().pointSize(), 14);
        }
        QCOMPARE(Datos().memoComent()->font().pointSize(), 14);
        for (const char* nombre : {"DBGridSinColocar", "DBGridColocadas", "DBGridFijas", "DBGridInfoProf", "DBGridAulasDisp"}) {
            QCOMPARE(actual->findChild<QWidget*>(nombre)->font().pointSize(), 14);
            QCOMPARE(otro->findChild<QWidget*>(nombre)->font().pointSize(), tamanoOtro);
        }
        tamano->lineEdit()->selectAll();
        QTest::keyClicks(tamano->lineEdit(), "abc");
        QTest::keyClick(tamano->lineEdit(), Qt::Key_Return);
        QCOMPARE(FuenteRejilla.Tamano, 14);
        QCOMPARE(Datos().findChild<QWidget*>("DBGridNomAsg")->font().pointSize(), 14);
        actual->close();
        ventana_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(ventana_.get()));
        ActivarMarco(*otro);
        QCOMPARE(ventana_->marcoSoluc(), otro);
        QCOMPARE(ventana_->marcosEnUso(), 1);
    }

    // "Sincro" ticked by a click, with the data frame on the teachers and the
    // solution frame on one teacher, moves the frame to the data frame's
    // teacher; so does coming back to the teachers tab.
    void sincroDesdeLaCajaYDesdeLaPestana() {
        Pestana(Soluc().paginas(), TMarcoSoluc::TabProfe);
        ActivarDatos();
        auto* sincro = ventana_->findChild<QCheckBox*>("CBSincro");
        QVERIFY(sincro->isVisible());
        if (sincro->isChecked()) QTest::mouseClick(sincro, Qt::LeftButton);
        QVERIFY(!sincro->isChecked());
        Pestana(Datos().paginas(), TMarcoDatos::TabProfes);
        Tabla& profes = modulo_->dm.TablaProf;
        profes.Primero();
        NavegadorDatos* nav = Datos().paginaRecurso(TipoRecurso::Prof).navegador;
        QTest::mouseClick(nav->boton(BotonNavegador::Siguiente), Qt::LeftButton);
        const QString segundo = Abrev(profes);
        Tabla& mostrado = *Soluc().tablaNavegacion(TipoRecurso::Prof);
        QVERIFY(Abrev(mostrado) != segundo);

        QTest::mouseClick(sincro, Qt::LeftButton);
        QVERIFY(sincro->isChecked());
        QCOMPARE(SincroActiva, uint8_t(1));
        QCOMPARE(Abrev(mostrado), segundo);

        mostrado.Primero();
        QVERIFY(Abrev(mostrado) != segundo);
        Pestana(Datos().paginas(), TMarcoDatos::TabGrupos);
        Pestana(Datos().paginas(), TMarcoDatos::TabProfes);
        QCOMPARE(Abrev(profes), segundo);
        QCOMPARE(Abrev(mostrado), segundo);
    }

    // Faults listed: the solution panel closes and "Ver solo Solución"
    // changes nothing; cleared: the panel comes back at its height.
    void elPanelDeSolucionSeCierraConFallos() {
        ventana_->Layout(1);
        const int antes = ventana_->alturaPanelSol();
        QVERIFY(antes > 100);
        ErroresEncontrados = 1;
        ventana_->AjustarPanelErrores();
        QCOMPARE(ventana_->alturaPanelSol(), 0);
        QCOMPARE(AlturaPanelSol, 0);
        QToolButton* soloSoluc = ventana_->paneles().botones.value("SBLayout3");
        QVERIFY(!soloSoluc->isEnabled());
        ventana_->Layout(3);
        QCOMPARE(ventana_->alturaPanelSol(), 0);
        ErroresEncontrados = 0;
        ventana_->AjustarPanelErrores();
        QCOMPARE(ventana_->alturaPanelSol(), antes);
    }

    // The user drags the panel's edge to the height wanted; accepting the
    // general settings makes the solution frame anew in the same panel,
    // which keeps that height (it was squeezed to a strip under the data).
    void elPanelDeSolucionConservaSuAlturaTrasLosParametros() {
        ventana_->Layout(1);
        auto* split = ventana_->findChild<QSplitter*>("SplitHor");
        QSplitterHandle* borde = split->handle(1);
        const QPoint desde(borde->width() / 2, borde->height() / 2);
        QTest::mousePress(borde, Qt::LeftButton, {}, desde);
        QTest::mouseMove(borde, desde + QPoint(0, 60));
        QTest::mouseRelease(borde, Qt::LeftButton, {}, desde + QPoint(0, 60));
        const int elegida = ventana_->alturaPanelSol();
        QVERIFY(elegida > 100);
        QCOMPARE(AlturaPanelSol, elegida);
        EnModal<TFormParaGen>([](TFormParaGen* d) { Clic(d, "BOK"); });
        ventana_->accion("MParametrosGenerales")->trigger();
        QApplication::processEvents();
        QVERIFY(ventana_->marcoSoluc());
        QCOMPARE(ventana_->alturaPanelSol(), elegida);
    }

    // Without the help file both help items say which file is missing.
    void ayudaSinArchivoLoDice() {
        for (const char* item : {"MContenidos", "MComoUsar"}) {
            modulo_->mensajes.mostrados.clear();
            ventana_->accion(item)->trigger();
            QCOMPARE(modulo_->mensajes.mostrados.size(), std::size_t(1));
            QVERIFY(QString::fromLatin1(modulo_->mensajes.mostrados[0].texto.c_str()).endsWith("/zodozuzov21.chm"));
        }
    }
};

QTEST_MAIN(PruebaOrdenes)
#include "prueba_ordenes.moc"
