// Commands of the data frame that the solution frame beside it follows, on
// a generated school opened in the main window: the first arrangement of a
// connection rebuilt after its placed sessions were taken out lists them
// at once among the unplaced sessions; the sort buttons of the teacher,
// group and room tabs order the solution frame's navigators too; the menu
// bar taken with the keyboard and left hands the focus back without
// leaving the data frame or entering it again; with automatic
// reorganisation a subject line changed in the data frame rebuilds the
// session table when the timetable is clicked, also after a menu opened
// and left, and every solution frame shows the rebuilt table.
#include <QtTest>

#include <QApplication>
#include <QMenuBar>
#include <QPushButton>
#include <map>
#include <memory>

#include "app/modulo.h"
#include "app/ventanas/main_form.h"
#include "comun/guion_modal.h"
#include "comun/marco_prueba.h"
#include "comun/soluc_prueba.h"
#include "comun/teclado_marco.h"
#include "dataentry/marco_datos.h"
#include "editors/distri_conex.h"
#include "editors/prefer.h"
#include "model/distribucion_nivel.h"
#include "model/mensajes.h"
#include "platform/db/tabla.h"
#include "platform/grid/navegador_datos.h"
#include "platform/grid/rejilla_datos.h"
#include "solution/informes_soluc.h"
#include "solution/marco_soluc.h"
#include "solution/rejilla_soluc.h"

using namespace medranto;

namespace {

// The values of a field over a table's rows in its order; the table keeps
// its row and tells nobody.
QStringList Valores(Tabla& t, const char* campo) {
    QStringList valores;
    const int64_t marca = t.Marcador();
    t.DesactivarControles();
    for (t.Primero(); !t.Eof(); t.Siguiente()) valores << QString::fromStdString(t.Campo(campo).ComoUtf8());
    if (marca) t.IrAMarcador(marca);
    t.ActivarControles();
    return valores;
}

}  // namespace

class PruebaDatosYSoluc : public QObject {
    Q_OBJECT
    EntornoTemporal entorno_;
    std::unique_ptr<ModuloConPuertos> modulo_;
    std::unique_ptr<TMainForm> ventana_;

    TMarcoDatos& Datos() { return *ventana_->marcoDatos(); }
    TMarcoSoluc& Soluc() { return *ventana_->marcoSoluc(); }

    // The teacher's lines on the teacher tab, the window laid out with the
    // data above the solution and active.
    RejillaDatos& LineasDelProfesor() {
        ventana_->resize(1300, 850);
        ventana_->Layout(1);
        ElegirPestana(Datos().paginas(), TMarcoDatos::TabProfes);
        QApplication::processEvents();
        ventana_->activateWindow();
        static_cast<void>(QTest::qWaitFor([this] { return ventana_->isActiveWindow(); }));  // the callers check it
        return *Datos().paginaRecurso(TipoRecurso::Prof).detalle;
    }
    // A click on the first cell of the teacher's timetable (of the docked
    // frame unless another is given).
    RejillaSoluc* ClicEnHorario(TMarcoSoluc* marco = nullptr) {
        TMarcoSoluc& soluc = marco ? *marco : Soluc();
        ElegirPestana(soluc.paginas(), TMarcoSoluc::TabProfe);
        RejillaSoluc* horario = soluc.rejilla(VistaProfe);
        QTest::mouseClick(horario->viewport(), Qt::LeftButton, {}, {horario->columnViewportPosition(0) + 40, horario->rowViewportPosition(0) + 6});
        return horario;
    }

    // The first line outside connections with two or more one-hour
    // sessions, of the teacher shown or else of the next ones, gets a
    // two-hour block for its first two, typed into its pattern cell; its
    // ID, or -1 when no teacher has such a line.
    int32_t PartirEnBloque(RejillaDatos& lineas) {
        NavegadorDatos* profes = Datos().paginaRecurso(TipoRecurso::Prof).navegador;
        for (int profe = 0; profe < M().NumProfes; ++profe) {
            for (int f = 0; f < lineas.modelo().rowCount(); ++f) {
                const QString sesi = marco_prueba::Celda(lineas, f, "SESI").trimmed();
                if (sesi.size() < 2 || sesi.count(QLatin1Char('1')) != sesi.size()) continue;
                if (!marco_prueba::Celda(lineas, f, "NCON").trimmed().isEmpty()) continue;
                Mecanografo(Datos()).Celda(lineas, f, "SESI", QStringLiteral("2") + sesi.mid(2));
                return static_cast<int32_t>(modulo_->dm.TablaAsigEstruct.Campo("ID").ComoEntero());
            }
            QTest::mouseClick(profes->boton(BotonNavegador::Siguiente), Qt::LeftButton);
            QApplication::processEvents();
        }
        return -1;
    }
    // Whether the session table holds the two-hour block of line `linea`.
    static bool HayBloque(int32_t linea) {
        for (int i = 0; i <= M().UltimaSesion; ++i)
            if (M().Sesiones[static_cast<std::size_t>(i)].asignatura == linea && M().Sesiones[static_cast<std::size_t>(i)].numPartes == 2)
                return true;
        return false;
    }
    // Automatic reorganisation ticked in the menu for the life of a test.
    auto ReorganizarAutomaticamente() {
        QAction* automatica = ventana_->accion(QStringLiteral("MReorganizarAutomat"));
        if (!automatica->isChecked()) automatica->trigger();
        return qScopeGuard([automatica] {
            if (automatica->isChecked()) automatica->trigger();
        });
    }
    // The removed-sessions window closed as soon as it shows, for as long as
    // the guard lives; any other dialog is refused.
    static auto CerrarQuitadas(GuionModal& guion) {
        guion.Esperar("FormQuitadas", [](QWidget* w) { Pulsar(w, "BCancelar"); });
        guion.Empezar();
        return qScopeGuard([&guion] { guion.Terminar(); });
    }

private slots:
    void initTestCase() {
        std::string ruta;
        QVERIFY(AbrirEscuelaGenerada(entorno_, modulo_, ventana_, ruta));
        QVERIFY(ventana_->marcoDatos());
    }
    void cleanupTestCase() {
        ventana_.reset();
        modulo_.reset();
    }

    // Taking a connection's placed sessions out shows in the unplaced list
    // of the solution frame, without another command.
    void laPrimeraDistribucionSeVeEnLaSolucion() {
        ElegirPestana(Soluc().paginas(), TMarcoSoluc::TabSinColocar);
        RejillaInforme* sinColocar = Soluc().informes()->rejilla(Informe::NoColocadas);
        const int antes = sinColocar->model()->rowCount();
        ElegirPestana(Datos().paginas(), TMarcoDatos::TabConex);
        QApplication::processEvents();
        TFormDistriConex* panel = Datos().panelConex();
        QVERIFY(panel && panel->isVisible());
        const int n = panel->ConexActual();
        const TConexion* con = ConexionConMatriz(n);
        QVERIFY(con);
        int colocadas = 0;
        for (int i = 0; i <= M().UltimaSesion; ++i) {
            const TSesion& s = M().Sesiones[static_cast<std::size_t>(i)];
            colocadas += s.asignatura != IdVacio && s.ncon == n && s.colocada() ? 1 : 0;
        }
        QVERIFY(colocadas > 0);
        modulo_->mensajes.mostrados.clear();
        modulo_->mensajes.respuestas = {IdSi};
        QTest::mouseClick(panel->findChild<QPushButton*>(QStringLiteral("BActDistribSes")), Qt::LeftButton);
        QApplication::processEvents();
        QVERIFY(!modulo_->mensajes.mostrados.empty());
        QCOMPARE(modulo_->mensajes.mostrados[0].flags, int(MsgSiNoAviso));
        for (int i = 0; i <= M().UltimaSesion; ++i) {
            const TSesion& s = M().Sesiones[static_cast<std::size_t>(i)];
            if (s.asignatura != IdVacio && s.ncon == n) QVERIFY(!s.colocada());
        }
        QCOMPARE(sinColocar->model()->rowCount(), antes + colocadas);
        Capturar(ventana_.get(), QStringLiteral("conexion_quitada"));
    }

    // A sort button orders the tab's tables and the solution frame's
    // navigator alike; numbers and names give different orders here
    // ("Profesor 10" comes before "Profesor 2").
    void losBotonesDeOrdenOrdenanLaSolucion() {
        ElegirPestana(Datos().paginas(), TMarcoDatos::TabProfes);
        QApplication::processEvents();
        Tabla* nav = Soluc().tablaNavegacion(TipoRecurso::Prof);
        QVERIFY(nav && nav->Activa());
        Tabla& profes = modulo_->dm.TablaProf;
        std::map<std::string, QStringList> ordenes;
        for (const char* boton : {"BNumProf", "BNombreProf", "BAbrevProf", "BNumProf"}) {
            QTest::mouseClick(Datos().findChild<QPushButton*>(QString::fromLatin1(boton)), Qt::LeftButton);
            QApplication::processEvents();
            QCOMPARE(Valores(*nav, "ABREV"), Valores(profes, "ABREV"));
            ordenes[boton] = Valores(*nav, "NOMBRE");
        }
        QVERIFY(ordenes["BNumProf"] != ordenes["BNombreProf"]);
        QStringList nombres = ordenes["BNombreProf"];
        std::sort(nombres.begin(), nombres.end());
        QCOMPARE(ordenes["BNombreProf"], nombres);
    }

    // Alt+A opens the file menu and two Escapes leave it: the focus comes
    // back to where it was, the teacher's lines or the teacher's timetable,
    // and the data frame is not left or entered again. The lines keep their
    // row and their numbers, and the preference panel what it showed.
    void laBarraDeMenusDevuelveElFoco() {
        RejillaDatos& lineas = LineasDelProfesor();
        QVERIFY(ventana_->isActiveWindow());
        QVERIFY(lineas.modelo().rowCount() >= 3);
        const auto estado = [&] {
            QStringList numeros;
            for (int f = 0; f < lineas.modelo().rowCount(); ++f) numeros << marco_prueba::Celda(lineas, f, "N");
            return std::tuple(lineas.currentIndex().row(), numeros, modulo_->dm.TablaAsigEstruct.Campo("ID").ComoEntero(),
                              Datos().panelPref()->entrada[TFormPref::Grup].abrev);
        };
        const auto menuYVuelta = [&](QWidget* foco) {
            QVERIFY(foco->hasFocus());
            const auto antes = estado();
            QTest::keyClick(ventana_.get(), Qt::Key_A, Qt::AltModifier);
            QTRY_VERIFY(QApplication::activePopupWidget());
            QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            QTRY_VERIFY(foco->hasFocus());
            QApplication::processEvents();
            QCOMPARE(estado(), antes);
        };
        marco_prueba::Pulsar(lineas, 2, "GRUP");
        QCOMPARE(Datos().panelPref()->entrada[TFormPref::Grup].abrev, marco_prueba::Celda(lineas, 2, "GRUP").toStdString());
        menuYVuelta(&lineas);
        ventana_->activateWindow();
        QTRY_VERIFY(ventana_->isActiveWindow());
        RejillaSoluc* horario = ClicEnHorario();
        QApplication::processEvents();
        menuYVuelta(horario);
    }

    // Back from the solution frame, the teacher's lines are again what the
    // preference panel and the line commands work on: the panel shows the
    // clicked row's group, and "Suprimir línea" (Ctrl+S) deletes that row's
    // line and no other.
    void deVueltaDeLaSolucionLasOrdenesVanALaFila() {
        RejillaDatos& lineas = LineasDelProfesor();
        QVERIFY(ventana_->isActiveWindow());
        QVERIFY(lineas.modelo().rowCount() >= 3);
        marco_prueba::Pulsar(lineas, 2, "GRUP");
        RejillaSoluc* horario = ClicEnHorario();
        QTRY_VERIFY(horario->hasFocus());
        marco_prueba::Pulsar(lineas, 1, "GRUP");
        QTRY_VERIFY(lineas.hasFocus());
        QCOMPARE(Datos().panelPref()->entrada[TFormPref::Grup].abrev, marco_prueba::Celda(lineas, 1, "GRUP").toStdString());
        Tabla& todas = modulo_->dm.TablaAsig;
        // The IDs of every line, in any order.
        const auto ids = [&todas] {
            QStringList v = Valores(todas, "ID");
            v.sort();
            return v;
        };
        QStringList antes = ids();
        const QString elegida = QString::number(modulo_->dm.TablaAsigEstruct.Campo("ID").ComoEntero());
        QVERIFY(antes.contains(elegida));
        QTest::keyClick(&lineas, Qt::Key_S, Qt::ControlModifier);
        QApplication::processEvents();
        antes.removeOne(elegida);
        QCOMPARE(ids(), antes);
    }

    // A line's pattern changed, the "Generar" menu opened with the mouse
    // and left with Escape (the menu bar keeps the focus), then a click on
    // the timetable: the frame is entered from the data frame and rebuilds
    // the sessions. The menu bar once made that click no entry at all.
    void trasElMenuElHorarioSeReorganiza() {
        GuionModal guion;
        const auto parar = CerrarQuitadas(guion);
        RejillaDatos& lineas = LineasDelProfesor();
        QVERIFY(ventana_->isActiveWindow());
        const auto automatica = ReorganizarAutomaticamente();
        QVERIFY(ReorganizacionAutomatica);
        const int32_t linea = PartirEnBloque(lineas);
        QVERIFY(linea >= 0);
        QVERIFY(!HayBloque(linea));
        QMenuBar* barra = ventana_->menuBar();
        QAction* generar = ventana_->accion(QStringLiteral("MGenerar"));
        QTest::mouseClick(barra, Qt::LeftButton, {}, barra->actionGeometry(generar).center());
        QTRY_VERIFY(QApplication::activePopupWidget());
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!QApplication::activePopupWidget());
        ClicEnHorario();
        QApplication::processEvents();
        QVERIFY(HayBloque(linea));
        QVERIFY(Horario().SesionesAlDia);
        QVERIFY(guion.pasos.empty() && guion.inesperadas.isEmpty());
    }

    // With a floating frame open on the unplaced sessions, a line changed in
    // the data frame and the docked timetable clicked: the rebuild took out
    // placed sessions, and the floating frame lists them too, not only the
    // frame that was entered.
    void cadaMarcoMuestraLaTablaRehecha() {
        GuionModal guion;
        const auto parar = CerrarQuitadas(guion);
        const auto automatica = ReorganizarAutomaticamente();
        TMarcoSoluc* acoplado = &Soluc();
        ventana_->accion(QStringLiteral("MMarcoSoluciones"))->trigger();
        TMarcoSoluc* flotante = ventana_->marcoSoluc();
        QVERIFY(flotante && flotante != acoplado && flotante->isWindow());
        const auto cerrar = qScopeGuard([flotante] { flotante->close(); });
        ElegirPestana(flotante->paginas(), TMarcoSoluc::TabSinColocar);
        RejillaInforme* sinColocar = flotante->informes()->rejilla(Informe::NoColocadas);
        const int antes = sinColocar->model()->rowCount();
        RejillaDatos& lineas = LineasDelProfesor();
        QVERIFY(ventana_->isActiveWindow());
        const int32_t linea = PartirEnBloque(lineas);
        QVERIFY(linea >= 0);
        ClicEnHorario(acoplado);
        QApplication::processEvents();
        QVERIFY(HayBloque(linea));
        QVERIFY(guion.pasos.empty() && guion.inesperadas.isEmpty());
        QCOMPARE(flotante->paginas()->currentIndex(), int(TMarcoSoluc::TabSinColocar));
        QVERIFY2(sinColocar->model()->rowCount() > antes, qPrintable(QString::number(antes)));
    }
};

QTEST_MAIN(PruebaDatosYSoluc)
#include "prueba_datos_y_soluc.moc"
