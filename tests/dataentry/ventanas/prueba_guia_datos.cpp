// The data-entry guide over the main window, and what the main window
// shows of the data frame's tabs: the guide's ten steps with one tab each,
// its corner of the screen, the drag that keeps it on the screen and what
// closing it gives back, also the solution panel once a fault it left is
// mended; the print command and font boxes on the comments
// tab; the filter commands while the quick filter is on. With
// MEDRANTO_CAPTURAS naming a folder, a picture of the guide is left there.
#include <QtTest>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFontComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <memory>

#include "app/carpeta_programa.h"
#include "app/estado_horario.h"
#include "app/parametros_generales.h"
#include "app/ventanas/main_form.h"
#include "app/ventanas/rutas_ordenes.h"
#include "comun/entorno_ventanas.h"
#include "comun/modulo_ventanas.h"
#include "comun/rejillas_prueba.h"
#include "comun/teclado_marco.h"
#include "comun/ventana_prueba.h"
#include "dataentry/asistente_entrar_datos.h"
#include "dataentry/marco_datos.h"
#include "dataentry/pagina_recurso.h"
#include "model/errores_entrada.h"
#include "model/modelo.h"

using namespace medranto;

namespace {

using Pagina = TMarcoDatos::Pagina;

void Clic(QWidget& w, const char* nombre) {
    QTest::mouseClick(w.findChild<QPushButton*>(QString::fromLatin1(nombre)), Qt::LeftButton);
    QApplication::processEvents();
}

QList<int> PestanasVisibles(TMarcoDatos& marco) {
    QList<int> visibles;
    for (int p = 0; p < TMarcoDatos::NumPaginas; ++p)
        if (marco.paginas()->isTabVisible(p)) visibles << p;
    return visibles;
}

// A subject, a teacher, a group and a line.
void Centro() {
    TModelo& m = M();
    m.NomAsigs[0].id = 0;
    m.NomAsigs[0].ABREV.asignar("MAT");
    m.NumNomAsig = 1;
    CrearRecurso(TipoRecurso::Prof, 0, "JPG").CUAD.fill('.');
    TRecurso& g = CrearRecurso(TipoRecurso::Grup, 0, "1A");
    g.CUAD.fill('.');
    g.NIVEL.asignar("ESO");
    g.CURSO.asignar("1");
    g.GRUPO.asignar("A");
    TAsignatura& a = CrearLinea(0, 0, 0, IdVacio);
    a.ASIG.asignar("MAT");
    a.GRUP.asignar("1A");
    a.PROF.asignar("JPG");
    a.NHORAS.asignar("2");
    a.SESI.asignar("11");
    a.CUAD.fill('.');
}

}  // namespace

class PruebaGuiaDatos : public QObject {
    Q_OBJECT
    EntornoTemporal entorno_;
    std::unique_ptr<ModuloConPuertos> modulo_;
    std::unique_ptr<TMainForm> ventana_;

    TMarcoDatos& Marco() { return *ventana_->marcoDatos(); }
    TFormAsistenteEntrarDatos* AbrirGuia() {
        ventana_->accion(QStringLiteral("MAsistenteEntrarDatos"))->trigger();
        QApplication::processEvents();
        return ventana_->findChild<TFormAsistenteEntrarDatos*>();
    }

private slots:
    void initTestCase() {
        PrepararCarpetaPrograma();
        modulo_ = std::make_unique<ModuloConPuertos>();
    }
    void init() {
        ventana_ = std::make_unique<TMainForm>();
        PrepararNuevoHorario();
        Centro();
        ventana_->MostrarMarcoDatos(0);
        ventana_->show();
        QVERIFY(QTest::qWaitForWindowExposed(ventana_.get()));
    }
    void cleanup() {
        ventana_.reset();
        Horario() = EstadoHorario{};
    }
    void cleanupTestCase() {
        ventana_.reset();
        modulo_.reset();
    }

    // Without a mouse the guide is driven from the main window, which stays
    // the active one, where the data are typed: Alt+S goes to the next step,
    // Alt+A back and Alt+C closes it, giving the menu bar back. The guide
    // took the activation from the main window, and its buttons answered
    // only in its own window, with the menu bar hidden.
    void laGuiaSinRaton() {
        QPointer<TFormAsistenteEntrarDatos> guia = AbrirGuia();
        QVERIFY(guia && guia->isVisible());
        // This platform activates every window it shows; a window manager
        // leaves the main window active when asked to.
        QVERIFY(guia->testAttribute(Qt::WA_ShowWithoutActivating));
        ventana_->activateWindow();
        QVERIFY(QTest::qWaitFor([this] { return QApplication::activeWindow() == ventana_.get(); }));
        const auto tecla = [](Qt::Key k) {
            QWidget* foco = QApplication::focusWidget();
            QTest::keyClick(foco ? foco : QApplication::activeWindow(), k, Qt::AltModifier);
        };
        tecla(Qt::Key_S);
        QCOMPARE(guia->Paso(), 2);
        tecla(Qt::Key_A);
        QCOMPARE(guia->Paso(), 1);
        tecla(Qt::Key_C);
        QTRY_VERIFY(!guia);
        QVERIFY(ventana_->menuBar()->isVisible());
        tecla(Qt::Key_S);  // the menu "Soluciones", no longer the guide's letter
        QTRY_VERIFY(QApplication::activePopupWidget());
        QApplication::activePopupWidget()->close();
    }

    void laGuiaRecorreLosDiezPasosConUnaPestanaCadaUno() {
        TFormAsistenteEntrarDatos* guia = AbrirGuia();
        QVERIFY(guia && guia->isVisible());
        const QRect pantalla = guia->screen()->geometry();
        QCOMPARE(guia->pos(), QPoint(pantalla.width() - guia->width() - 10, pantalla.height() - 150));
        QVERIFY(!ventana_->menuBar()->isVisible());
        QVERIFY(!ventana_->findChild<QToolBar*>(QStringLiteral("SpeedBarInicio"))->isVisible());
        QCOMPARE(ventana_->alturaPanelSol(), 0);
        const struct {
            Pagina pagina;
            int ayuda;
            const char* comienzo;
        } pasos[] = {
            {TMarcoDatos::TabNomAsg, 1032, "Escriba las abreviaturas"},
            {TMarcoDatos::TabProfes, 1033, "Complete la ficha de todos los profesores"},
            {TMarcoDatos::TabGrupos, 1034, "Complete la ficha de todos los grupos"},
            {TMarcoDatos::TabAulas, 1035, "Complete la ficha de todas las aulas"},
            {TMarcoDatos::TabDepart, 1036, "Escriba asignaturas de los departamentos"},
            {TMarcoDatos::TabAsig, 1038, "Escriba una l\u00EDnea"},
            {TMarcoDatos::TabConex, 1040, "Revise las conexiones."},
            {TMarcoDatos::TabProfes, 1033, "Revise las horas de todos los profesores"},
            {TMarcoDatos::TabGrupos, 1034, "Revise las horas de todos los grupos"},
            {TMarcoDatos::TabAulas, 1035, "Revise las horas de todas las aulas"},
        };
        auto comprobar = [&](int paso) {
            const auto& p = pasos[paso - 1];
            QCOMPARE(guia->Paso(), paso);
            QCOMPARE(PestanasVisibles(Marco()), QList<int>{p.pagina});
            QCOMPARE(Marco().paginas()->currentIndex(), int(p.pagina));
            QCOMPARE(Marco().PaginaActiva(), p.pagina);
            QCOMPARE(guia->ContextoAyuda(), p.ayuda);
            QVERIFY(guia->findChild<QLabel*>(QStringLiteral("LTexto"))->text().startsWith(QString::fromUtf8(p.comienzo)));
        };
        comprobar(1);
        Clic(*guia, "BAnterior");  // nothing before the first step
        comprobar(1);
        for (int paso = 2; paso <= 10; ++paso) {
            Clic(*guia, "BSiguiente");
            comprobar(paso);
        }
        Clic(*guia, "BSiguiente");  // nothing after the last
        comprobar(10);
        Clic(*guia, "BAnterior");
        comprobar(9);
    }

    // Closing gives back the tabs the options allow, the first tab, the
    // menu bar and the tool bar.
    void cerrarDevuelveLasPestanasQueLasOpcionesPermiten() {
        M().usarPrGrAs = 0;
        M().usarConcierto = 1;
        Marco().TraducirMarco();
        QPointer<TFormAsistenteEntrarDatos> guia = AbrirGuia();
        Clic(*guia, "BSiguiente");
        Clic(*guia, "BSiguiente");
        Clic(*guia, "BCerrar");
        QTRY_VERIFY(guia.isNull());
        QCOMPARE(PestanasVisibles(Marco()),
                 (QList<int>{TMarcoDatos::TabNomAsg, TMarcoDatos::TabProfes, TMarcoDatos::TabGrupos,
                             TMarcoDatos::TabAulas, TMarcoDatos::TabDepart, TMarcoDatos::TabAsig,
                             TMarcoDatos::TabConex, TMarcoDatos::TabResPref, TMarcoDatos::TabComent,
                             TMarcoDatos::TabConcierto}));
        QCOMPARE(Marco().PaginaActiva(), TMarcoDatos::TabNomAsg);
        QCOMPARE(Marco().paginas()->currentIndex(), int(TMarcoDatos::TabNomAsg));
        QVERIFY(ventana_->menuBar()->isVisible());
        QVERIFY(ventana_->findChild<QToolBar*>(QStringLiteral("SpeedBarInicio"))->isVisible());
    }

    // A fault listed while the guide had the solution panel closed: once
    // the guide is closed and the fault mended, the solution panel stays
    // open. It closed again, at the height it had under the guide, and the
    // timetable of a run was nowhere to be seen.
    void faltaCorregidaTrasLaGuiaDejaVerLasSoluciones() {
        QPointer<TFormAsistenteEntrarDatos> guia = AbrirGuia();
        Clic(*guia, "BSiguiente");
        Clic(*guia, "BSiguiente");
        QCOMPARE(Marco().PaginaActiva(), TMarcoDatos::TabGrupos);
        Mecanografo m(Marco());
        QWidget* nivel = Marco().paginaRecurso(TipoRecurso::Grup).caja("NIVEL");
        m.Caja(TipoRecurso::Grup, "NIVEL", QString());  // the level selected and deleted
        QTest::keyClick(nivel, Qt::Key_Delete);
        Clic(*guia, "BCerrar");  // leaving the tab checks it: the group has no level
        QTRY_VERIFY(guia.isNull());
        QVERIFY(ErroresEncontrados);
        QVERIFY(ventana_->alturaPanelSol() > 0);
        m.Pestana(TMarcoDatos::TabGrupos);
        m.Caja(TipoRecurso::Grup, "NIVEL", QStringLiteral("ESO"));
        m.Pestana(TMarcoDatos::TabProfes);
        QVERIFY(!ErroresEncontrados);
        QVERIFY(ventana_->alturaPanelSol() > 0);
    }

    void arrastrarNoSacaLaGuiaDeLaPantalla() {
        TFormAsistenteEntrarDatos* guia = AbrirGuia();
        QLabel* titulo = guia->findChild<QLabel*>(QStringLiteral("LTitulo"));
        const QRect pantalla = guia->screen()->geometry();
        const QPoint desde(20, 5);
        auto arrastrar = [&](QPoint hasta) {
            QTest::mousePress(titulo, Qt::LeftButton, {}, desde);
            QTest::mouseRelease(titulo, Qt::LeftButton, {}, hasta);
            QApplication::processEvents();
        };
        const QPoint antes = guia->pos();
        arrastrar(desde + QPoint(-30, -40));
        QCOMPARE(guia->pos(), antes + QPoint(-30, -40));
        arrastrar(desde + QPoint(-5000, -5000));
        QCOMPARE(guia->pos(), QPoint(0, 0));
        arrastrar(desde + QPoint(5000, 5000));
        QCOMPARE(guia->pos(), QPoint(pantalla.width() - guia->width(), pantalla.height() - guia->height()));
        QLabel* texto = guia->findChild<QLabel*>(QStringLiteral("LTexto"));
        QTest::mousePress(texto, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseRelease(texto, Qt::LeftButton, {}, QPoint(-95, 5));
        QCOMPARE(guia->pos().x(), pantalla.width() - guia->width() - 100);
        if (HayCapturas()) {
            for (int paso = 1; paso < 6; ++paso) Clic(*guia, "BSiguiente");
            QPixmap foto = ventana_->grab();
            QPainter pintor(&foto);
            pintor.drawPixmap(foto.width() - guia->width() - 10, foto.height() - guia->height() - 40, guia->grab());
            pintor.end();
            GuardarCaptura(foto, "guia_datos");
        }
    }

    void enComentariosNoHayImpresionNiFuentes() {
        const PanelesHerramientas& paneles = ventana_->paneles();
        QToolButton* imprimir = paneles.botones.value(QStringLiteral("SpeedButton9"));
        QTabBar* barra = Marco().paginas()->tabBar();
        for (int vuelta = 0; vuelta < 2; ++vuelta) {
            QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(TMarcoDatos::TabComent).center());
            QVERIFY(!ventana_->accion(QStringLiteral("MImprimir"))->isEnabled());
            QVERIFY(!imprimir->isEnabled());
            QVERIFY(paneles.fuente->isHidden());
            QVERIFY(paneles.tamanoFuente->isHidden());
            QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(TMarcoDatos::TabProfes).center());
            QAction* menu = ventana_->accion(QStringLiteral("MImprimir"));
            QVERIFY(menu->isEnabled());
            QVERIFY(imprimir->isEnabled());
            QVERIFY(!paneles.fuente->isHidden());
            QVERIFY(!paneles.tamanoFuente->isHidden());
        }
    }

    void conElFiltroRapidoElFiltroDelMenuSeApaga() {
        QTabBar* barra = Marco().paginas()->tabBar();
        QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(TMarcoDatos::TabAsig).center());
        QAction* menu = ventana_->accion(QStringLiteral("MFiltro"));
        QToolButton* boton = ventana_->paneles().botones.value(QStringLiteral("SpeedButtonFiltro"));
        QWidget* panel = ventana_->paneles().datos.widget;  // shown while the frame has the focus
        QVERIFY(menu->isEnabled() && boton->isEnabledTo(panel));
        QLineEdit* caja = Marco().panelFiltro().caja(FiltroAsig::Prof)->lineEdit();
        for (const QString& texto : {QStringLiteral("JPG"), QString()}) {
            QTest::mouseClick(caja, Qt::LeftButton);
            QTest::keyClick(caja, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(caja, Qt::Key_Delete);
            QTest::keyClicks(caja, texto);
            QTest::keyClick(caja, Qt::Key_Return);
            QCOMPARE(menu->isEnabled(), texto.isEmpty());
            QCOMPARE(boton->isEnabledTo(panel), texto.isEmpty());
        }
    }
};

QTEST_MAIN(PruebaGuiaDatos)
#include "prueba_guia_datos.moc"
