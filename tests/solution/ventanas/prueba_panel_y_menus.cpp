// The session panel kept up to date and the popup menus of the solution
// frame, on a generated school, through clicks, keys and tab changes: the
// navigator's next teacher and the arrow keys bring the panel along, a
// click that brings the window to the front keeps its session, the
// reports of the teachers' free periods and information hide it; the
// report grids' menus copy, place and move the session of the clicked row;
// the timetable grids' menu opens the session editor; a dialog closed
// leaves the current cell, and the session shown, where they were.
#include <QtTest>

#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <memory>

#include "app/ventanas/main_form.h"
#include "comun/entorno_ventanas.h"
#include "comun/menu_emergente.h"
#include "comun/guion_modal.h"
#include "comun/modulo_ventanas.h"
#include "comun/soluc_prueba.h"
#include "editing/ficha_sesion.h"
#include "editing/info_sesion.h"
#include "model/errores_entrada.h"
#include "platform/db/base_datos.h"
#include "platform/db/tabla.h"
#include "platform/grid/navegador_datos.h"
#include "platform/ui/texto_qt.h"
#include "solution/editar_sesion_ventana.h"
#include "solution/informes_soluc.h"
#include "solution/marco_soluc.h"
#include "solution/panel_sesion.h"
#include "solution/rejilla_soluc.h"

using namespace medranto;

namespace {

// What a popup menu showed: the enabled state of each item by name.
// A right click at `punto` of `vista`, and `item` chosen in the menu that
// comes up, whose items' states are noted. False when no menu came up.
bool MenuContextual(QWidget* vista, QPoint punto, const char* item, EstadoMenu& estado) {
    const VigiaMenu vigia(item, &estado);
    // A right press, then the context menu event the window system sends
    // after it, then the release.
    QTest::mousePress(vista, Qt::RightButton, {}, punto);
    QContextMenuEvent menu(QContextMenuEvent::Mouse, punto, vista->mapToGlobal(punto));
    QApplication::sendEvent(vista, &menu);
    QTest::mouseRelease(vista, Qt::RightButton, {}, punto);
    for (int i = 0; i < 40 && !vigia.Visto(); ++i) QTest::qWait(5);
    return vigia.Visto();
}

// The point of a report grid over row `fila`, in its first column shown.
QPoint PuntoDeFila(RejillaInforme* r, int fila) {
    int c = 0;
    while (r->isColumnHidden(c)) ++c;
    return r->visualRect(r->model()->index(fila, c)).center();
}

int Posicion(Tabla& t, int fila) { return static_cast<int>(t.FilaEn(fila)[static_cast<std::size_t>(t.IndiceCampo("POSICION"))].ComoEntero()); }

// The highest-numbered session whose own teacher is `p`.
int UltimaDelProfesor(int p) {
    for (int i = M().UltimaSesion; i >= 0; --i)
        if (M().Sesiones[i].asignatura != IdVacio && M().Sesiones[i].prof == p) return i;
    return -1;
}

}  // namespace

class PruebaPanelYMenus : public QObject {
    Q_OBJECT
    EntornoTemporal entorno_;
    std::unique_ptr<ModuloConPuertos> modulo_;
    std::unique_ptr<TMainForm> ventana_;
    std::string ruta_;

    TMarcoSoluc* marco() const { return ventana_->marcoSoluc(); }
    RejillaSoluc* rejilla() const { return marco()->rejilla(VistaProfe); }
    TFormInfoSesion* panel() const { return FormInfoSesion(); }
    QToolButton* BotonPanel(const char* n) const { return ventana_->paneles().botones.value(QString::fromLatin1(n)); }
    PaginasInformes* informes() const { return marco()->informes(); }
    QPoint Punto(int dia, int periodo) const {
        return {rejilla()->columnViewportPosition(dia) + 40, rejilla()->rowViewportPosition(periodo) + 6};
    }
    void Clic(int dia, int periodo) { QTest::mouseClick(rejilla()->viewport(), Qt::LeftButton, {}, Punto(dia, periodo)); }
    static int SesionEn(int dia, int periodo) {
        const int s = M().Profes[0].rejilla.celda(0, dia * 2 * M().nHoras + 2 * periodo);
        return SesionValida(s) ? s : -1;
    }
    // A cell of teacher 0 with a session whose next period holds another.
    static bool DosSeguidas(int& dia, int& periodo) {
        for (dia = 0; dia < M().nDias; ++dia)
            for (periodo = 0; periodo + 1 < M().nHoras; ++periodo) {
                const int a = SesionEn(dia, periodo), b = SesionEn(dia, periodo + 1);
                if (a >= 0 && b >= 0 && M().Sesiones[a].siguiente != b && M().Sesiones[b].siguiente != a &&
                    M().Sesiones[a].numPartes == 1 && M().Sesiones[b].numPartes == 1)
                    return true;
            }
        return false;
    }
    void Pestana(int p) { ElegirPestana(marco()->paginas(), p); }
    // "Salvar horario" from the menu.
    void Salvar() {
        ventana_->accion(QStringLiteral("MSalvarDatos"))->trigger();
        QApplication::processEvents();
    }
    void Otros(int sub) {
        Pestana(TMarcoSoluc::TabOtros);
        ElegirPestana(informes()->otros(), sub);
    }
    // The runs asked for by the frame, noted instead of started: the run
    // itself is the generation dialog's matter.
    std::unique_ptr<QSignalSpy> Generaciones() {
        QObject::disconnect(marco(), &TMarcoSoluc::generar, ventana_.get(), nullptr);
        return std::make_unique<QSignalSpy>(marco(), &TMarcoSoluc::generar);
    }

private slots:
    void initTestCase() {
        QVERIFY(AbrirEscuelaGenerada(entorno_, modulo_, ventana_, ruta_));
        Pestana(TMarcoSoluc::TabProfe);
        QCOMPARE(marco()->recursoActual(), 0);
    }
    void cleanupTestCase() {
        ventana_.reset();
        modulo_.reset();
    }

    // The navigator's next teacher: the panel shows his counts and his
    // last session, and lists his unplaced sessions.
    void siguienteProfesorEnElPanel() {
        int dia = 0, periodo = 0;
        QVERIFY(DosSeguidas(dia, periodo));
        Clic(dia, periodo);
        QVERIFY(panel() && panel()->isVisible());
        QVERIFY(panel()->etiqueta("labHoras")->text().contains(QDesdeAnsi(M().Profes[0].NOMBRE.str())));
        QTest::mouseClick(marco()->navegador(TipoRecurso::Prof)->boton(BotonNavegador::Siguiente), Qt::LeftButton);
        const int e = marco()->recursoActual();
        QVERIFY(e != 0);
        const QString horas = panel()->etiqueta("labHoras")->text();
        QVERIFY2(horas.startsWith(QStringLiteral("Profesor: ") + QDesdeAnsi(M().Profes[e].NOMBRE.str()) + QLatin1Char('\n')),
                 qPrintable(horas));
        const int ultima = UltimaDelProfesor(e);
        QCOMPARE(M().Edicion.SesionMostrada, ultima);
        QCOMPARE(panel()->SesionPanel(), ultima);
        QCOMPARE(panel()->etiqueta("labProf")->text(), QDesdeAnsi(M().Profes[e].ABREV.str()));
        QCOMPARE(panel()->sinColocar()->rowCount(), int(SesionesSinColocar(TipoRecurso::Prof, e).size()));
        QTest::mouseClick(marco()->navegador(TipoRecurso::Prof)->boton(BotonNavegador::Primero), Qt::LeftButton);
        QCOMPARE(marco()->recursoActual(), 0);
        QCOMPARE(panel()->SesionPanel(), UltimaDelProfesor(0));
    }

    // With nothing in hand (an empty cell clicked, nothing stored) the
    // session page keeps nothing of the session shown before.
    void celdaVaciaVaciaElPanel() {
        int dia = 0, periodo = 0;
        QVERIFY(DosSeguidas(dia, periodo));
        QTest::mouseClick(panel()->boton("BLimpiar"), Qt::LeftButton);
        Clic(dia, periodo);
        QVERIFY(!panel()->etiqueta("labdh")->text().isEmpty());
        int vacio = -1;
        for (int p = 0; p < M().nHoras && vacio < 0; ++p)
            if (SesionEn(dia, p) < 0 && TextoLibreEnCelda(dia, 2 * p, TipoRecurso::Prof, 0) < 0) vacio = p;
        if (vacio < 0) QSKIP("no empty cell that day");
        Clic(dia, vacio);
        QCOMPARE(M().Edicion.SesionMostrada, -1);
        for (const char* n : {"labNomAsg", "labProf", "labGrup", "labdh", "labses"}) QVERIFY2(panel()->etiqueta(n)->text().isEmpty(), n);
        QVERIFY(!panel()->boton("BQuitar")->isEnabled() && !panel()->boton("BPoner")->isEnabled());
    }

    // A click that brings the window back to the front keeps its session:
    // the focus handed back to the grid is no entry into the frame.
    void clicQueTraeLaVentana() {
        int dia = 0, periodo = 0;
        QVERIFY(DosSeguidas(dia, periodo));
        if (SesionEn(dia, periodo) == UltimaDelProfesor(0)) ++periodo;
        const int s = SesionEn(dia, periodo);
        Clic(dia, periodo);
        QWidget otra;
        otra.show();
        otra.activateWindow();
        QTRY_VERIFY(otra.isActiveWindow());
        Clic(dia, periodo);
        ventana_->activateWindow();
        QTRY_VERIFY(ventana_->isActiveWindow());
        QVERIFY(rejilla()->hasFocus());
        QCOMPARE(M().Edicion.SesionMostrada, s);
        QCOMPARE(panel()->SesionPanel(), s);
    }

    // An arrow key moves the current cell and the panel with it; the grid's
    // commands then act on that cell.
    void flechasMuevenElPanel() {
        int dia = 0, periodo = 0;
        QVERIFY(DosSeguidas(dia, periodo));
        Clic(dia, periodo);
        QCOMPARE(panel()->SesionPanel(), SesionEn(dia, periodo));
        const int abajo = SesionEn(dia, periodo + 1);
        QTest::keyClick(rejilla(), Qt::Key_Down);
        QCOMPARE(rejilla()->currentIndex().row(), periodo + 1);
        QCOMPARE(M().Edicion.SesionMostrada, abajo);
        QCOMPARE(panel()->SesionPanel(), abajo);
        QCOMPARE(panel()->etiqueta("labdh")->text(), QDesdeAnsi(TextoDiaHoraPanel(abajo)));
        // Cut there: the session below is taken, the one clicked stays.
        const int arriba = SesionEn(dia, periodo);
        QTest::keyClick(rejilla(), Qt::Key_X, Qt::ControlModifier);
        QVERIFY(!M().Sesiones[abajo].colocada());
        QVERIFY(M().Sesiones[arriba].colocada());
        QCOMPARE(M().Edicion.SesionCopiada, abajo);
        // Back up and to the right, to a cell of the next day.
        QTest::keyClick(rejilla(), Qt::Key_Up);
        QCOMPARE(panel()->SesionPanel(), arriba);
        if (dia + 1 >= M().nDias) return;
        QTest::keyClick(rejilla(), Qt::Key_Right);
        const int derecha = SesionEn(dia + 1, periodo);
        QCOMPARE(M().Edicion.SesionMostrada, derecha);
        if (derecha >= 0) QCOMPARE(panel()->SesionPanel(), derecha);
    }

    // A cut made with the keys leaves the cut session in the panel, ready to
    // be put elsewhere, whichever of Ctrl and X is let go first: the
    // release of the shortcut's keys is no move to the emptied cell.
    void cortarConTeclasDejaLaSesionEnElPanel() {
        for (const bool ctrlAntes : {false, true}) {
            int dia = 0, periodo = 0;
            QVERIFY(DosSeguidas(dia, periodo));
            const int s = SesionEn(dia, periodo);
            Clic(dia, periodo);
            QTest::keyPress(rejilla(), Qt::Key_Control);
            QTest::keyPress(rejilla(), Qt::Key_X, Qt::ControlModifier);
            if (ctrlAntes) QTest::keyRelease(rejilla(), Qt::Key_Control);
            QTest::keyRelease(rejilla(), Qt::Key_X, ctrlAntes ? Qt::NoModifier : Qt::ControlModifier);
            if (!ctrlAntes) QTest::keyRelease(rejilla(), Qt::Key_Control);
            QVERIFY(!M().Sesiones[s].colocada());
            QCOMPARE(M().Edicion.SesionCopiada, s);
            QCOMPARE(panel()->SesionPanel(), s);
            QVERIFY2(!panel()->etiqueta("labNomAsg")->text().isEmpty(), ctrlAntes ? "Ctrl let go first" : "X let go first");
            QVERIFY(panel()->boton("BPoner")->isEnabled());
            QTest::mouseClick(BotonPanel("SpeedButtonUndo"), Qt::LeftButton);
            QVERIFY(M().Sesiones[s].colocada());
        }
    }

    // The panel stands beside the timetables and the session lists, and
    // beside the rooms' free periods; not beside the teachers' free
    // periods, their information or the comments.
    void panelSegunLaPestana() {
        Clic(0, 0);
        QVERIFY(panel()->isVisible());
        const struct {
            int sub;
            bool visible;
        } casos[] = {{PaginasInformes::TabProfDisp, false}, {PaginasInformes::TabAulasDisp, true},
                     {PaginasInformes::TabInfHorProf, false}, {PaginasInformes::TabFijas, true}};
        for (const auto& c : casos) {
            Otros(c.sub);
            QVERIFY2(panel()->isVisible() == c.visible, qPrintable(informes()->otros()->tabText(c.sub)));
        }
        Otros(PaginasInformes::TabProfDisp);
        Pestana(TMarcoSoluc::TabColocadas);
        QVERIFY(panel()->isVisible());
        Pestana(TMarcoSoluc::TabComent);
        QVERIFY(!panel()->isVisible());
        Pestana(TMarcoSoluc::TabProfe);
        QVERIFY(panel()->isVisible());
    }

    // The unplaced sessions' menu: "&Copiar" stores the row's session,
    // "&Poner (Generar)" asks a run to place it.
    void menuDeSinColocar() {
        auto generaciones = Generaciones();
        Pestana(TMarcoSoluc::TabSinColocar);
        RejillaInforme* r = informes()->rejilla(Informe::NoColocadas);
        QVERIFY(r->model()->rowCount() >= 1);  // the session cut above
        const int p = Posicion(modulo_->dm.TablaSinColocar, 0);
        M().Edicion.SesionCopiada = -1;
        EstadoMenu estado;
        QVERIFY(MenuContextual(r->viewport(), PuntoDeFila(r, 0), "MCopiar1", estado));
        QCOMPARE(estado, (EstadoMenu{{"MCopiar1", true}, {"MPonerGenerar", true}, {"MAsistentePonerGenerar", true}}));
        QCOMPARE(M().Edicion.SesionCopiada, p);
        QCOMPARE(FichaSesion().SesionFicha, p);
        QVERIFY(MenuContextual(r->viewport(), PuntoDeFila(r, 0), "MPonerGenerar", estado));
        QCOMPARE(generaciones->count(), 1);
        QCOMPARE(generaciones->at(0).at(0).toString(), QStringLiteral("PonerEditada"));
        // With faults in the input data only the copy and the wizard run.
        const auto errores = ErroresEncontrados;
        ErroresEncontrados = 1;
        QVERIFY(MenuContextual(r->viewport(), PuntoDeFila(r, 0), "MPonerGenerar", estado));
        ErroresEncontrados = errores;
        QVERIFY(!estado["MPonerGenerar"] && estado["MCopiar1"]);
        QCOMPARE(generaciones->count(), 1);
        // Its keys work in the grid.
        QTest::mouseClick(r->viewport(), Qt::LeftButton, {}, PuntoDeFila(r, 0));
        QTest::keyClick(r, Qt::Key_G, Qt::ControlModifier);
        QCOMPARE(generaciones->count(), 2);
        QCOMPARE(generaciones->at(1).at(0).toString(), QStringLiteral("PonerEditada"));
    }

    // "&Mover (Generar)" on a row of a report moves that row's session;
    // on the teachers' free periods nothing of the menu applies; the
    // teachers' information has no menu.
    void menuDeOtrosInformes() {
        auto generaciones = Generaciones();
        Pestana(TMarcoSoluc::TabColocadas);
        RejillaInforme* r = informes()->rejilla(Informe::Colocadas);
        QVERIFY(r->model()->rowCount() > 3);
        const int p = Posicion(modulo_->dm.TablaColocadas, 3);
        EstadoMenu estado;
        QVERIFY(MenuContextual(r->viewport(), PuntoDeFila(r, 3), "MMoverGenerar1", estado));
        QCOMPARE(estado, (EstadoMenu{{"MCopiar2", true}, {"MMoverGenerar1", true}, {"MAsistenteMoverGenerar", true}}));
        QCOMPARE(generaciones->count(), 1);
        QCOMPARE(generaciones->at(0).at(0).toString(), QStringLiteral("MoverActual"));
        QCOMPARE(M().Edicion.SesionMostrada, p);
        QCOMPARE(FichaSesion().SesionFicha, p);

        Otros(PaginasInformes::TabFijas);
        RejillaInforme* fijas = informes()->rejilla(Informe::Fijas);
        QVERIFY(MenuContextual(fijas->viewport(), QPoint(20, 10), "MAsistenteMoverGenerar", estado));
        QCOMPARE(generaciones->count(), 2);
        QCOMPARE(generaciones->at(1).at(0).toString(), QStringLiteral("Asistente"));

        Otros(PaginasInformes::TabProfDisp);
        RejillaInforme* libres = informes()->rejilla(Informe::ProfDisp);
        QVERIFY(MenuContextual(libres->viewport(), PuntoDeFila(libres, 0), "MMoverGenerar1", estado));
        QCOMPARE(estado, (EstadoMenu{{"MCopiar2", false}, {"MMoverGenerar1", false}, {"MAsistenteMoverGenerar", false}}));
        QCOMPARE(generaciones->count(), 2);

        Otros(PaginasInformes::TabInfHorProf);
        RejillaInforme* info = informes()->rejilla(Informe::InfoProf);
        QVERIFY(!MenuContextual(info->viewport(), PuntoDeFila(info, 0), nullptr, estado));
        Pestana(TMarcoSoluc::TabProfe);
    }

    // The grids' menu offers the session editor on the clicked cell.
    void editorDesdeElMenu() {
        int dia = 0, periodo = 0;
        QVERIFY(DosSeguidas(dia, periodo));
        const int s = SesionEn(dia, periodo);
        GuionModal guion;
        int abierta = -2;
        guion.Esperar("FormEditarSesion1", [&abierta](QWidget* w) {
            abierta = static_cast<TFormEditarSesion1*>(w)->Sesion();
            Pulsar(w, "BCerrar");
        });
        guion.Empezar();
        EstadoMenu estado;
        QVERIFY(MenuContextual(rejilla()->viewport(), Punto(dia, periodo), "MEditar", estado));
        guion.Terminar();
        QVERIFY(estado["MEditar"]);
        QVERIFY(guion.pasos.empty());
        QVERIFY(guion.inesperadas.isEmpty());
        QCOMPARE(abierta, s);
    }

    // The grid's dialogs opened with their keys and closed with Escape, and
    // the about box of the main menu opened with the keyboard: the current
    // cell stays where it was clicked, and a cut then takes its session. The
    // clipboard selection and the about box change nothing, and the cell
    // configuration lays the grid out again and refreshes it: the panel
    // keeps showing that session all the same.
    void unDialogoCerradoDejaLaCelda() {
        int dia = 0, periodo = 0;
        QVERIFY(DosSeguidas(dia, periodo));
        if ((dia == 0 && periodo == 0) || SesionEn(dia, periodo) == UltimaDelProfesor(0)) ++periodo;
        const int s = SesionEn(dia, periodo);
        QVERIFY(s >= 0 && s != UltimaDelProfesor(0));
        const struct {
            Qt::Key tecla;
            const char* dialogo;
        } casos[] = {{Qt::Key_P, "FormSelecClip"}, {Qt::Key_D, "FormConfCelda"}};
        ventana_->activateWindow();
        QTRY_VERIFY(ventana_->isActiveWindow());
        for (const auto& c : casos) {
            Clic(dia, periodo);
            GuionModal guion;
            guion.Esperar(c.dialogo, [](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
            guion.Empezar();
            QTest::keyClick(rejilla(), c.tecla, Qt::ControlModifier);
            guion.Terminar();
            QVERIFY2(guion.pasos.empty() && guion.inesperadas.isEmpty(), c.dialogo);
            ventana_->activateWindow();  // as the window system does when a dialog closes
            QTRY_VERIFY(ventana_->isActiveWindow());
            QVERIFY(rejilla()->hasFocus());
            QCOMPARE(rejilla()->currentIndex().row(), periodo);
            QCOMPARE(rejilla()->currentIndex().column(), dia);
            QCOMPARE(M().Edicion.SesionMostrada, s);
            QCOMPARE(panel()->SesionPanel(), s);
        }
        // A command of the main menu chosen with the keyboard: the menu bar
        // hands the focus back to the grid before the dialog opens.
        Clic(dia, periodo);
        GuionModal guion;
        guion.Esperar("FormAcercade", [](QWidget* w) { Pulsar(w, "OK"); });
        guion.Empezar();
        QTest::keyClick(ventana_.get(), Qt::Key_Y, Qt::AltModifier);
        QTRY_VERIFY(QApplication::activePopupWidget());
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Up);
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Return);
        guion.Terminar();
        QVERIFY(guion.pasos.empty() && guion.inesperadas.isEmpty());
        QCOMPARE(M().Edicion.SesionMostrada, s);
        QCOMPARE(panel()->SesionPanel(), s);
        QTest::keyClick(rejilla(), Qt::Key_X, Qt::ControlModifier);
        QVERIFY(!M().Sesiones[s].colocada());
        QCOMPARE(M().Edicion.SesionCopiada, s);
    }

    // A free text typed into an empty cell through the session editor is
    // written by the save: texts added to a timetable that had none were
    // once left out of the file.
    void unTextoLibreSeSalva() {
        int dia = 0, periodo = 0;
        while (SesionEn(dia, periodo) >= 0) ++periodo == M().nHoras ? (periodo = 0, ++dia) : 0;
        QVERIFY(dia < M().nDias);
        GuionModal guion;
        guion.Esperar("FormEditarSesion1", [](QWidget* w) {
            auto* paginas = w->findChild<QTabWidget*>();
            ElegirPestana(paginas, 1);
            auto* linea = w->findChild<QComboBox*>(QStringLiteral("wwDBLookupComboDlgTexto1"));
            QTest::mouseClick(linea->lineEdit(), Qt::LeftButton);
            QTest::keyClicks(linea->lineEdit(), QStringLiteral("Guardia ABC"));
            Pulsar(w, "BOKTextos");
        });
        guion.Empezar();
        Clic(dia, periodo);
        EstadoMenu estado;
        QVERIFY(MenuContextual(rejilla()->viewport(), Punto(dia, periodo), "MEditar", estado));
        guion.Terminar();
        QVERIFY(guion.pasos.empty() && guion.inesperadas.isEmpty());
        Salvar();
        BaseDatos archivo(ruta_);
        archivo.Conectar();
        QCOMPARE(archivo.Consultar("SELECT count(*) FROM Textocel").ComoEntero(), 1);
        QCOMPARE(archivo.Consultar("SELECT dh FROM Textocel").ComoEntero(), int64_t(dia * 2 * M().nHoras + 2 * periodo));
    }

    // Closing the program after moving a session by hand asks whether to
    // save, as it does after typing data (answered Cancel: the program
    // stays).
    void cerrarTrasUnCambioDeLaSolucionPregunta() {
        Salvar();
        int dia = 0, periodo = 0;
        QVERIFY(DosSeguidas(dia, periodo));
        Clic(dia, periodo);
        QTest::keyClick(rejilla(), Qt::Key_X, Qt::ControlModifier);
        modulo_->mensajes.mostrados.clear();
        modulo_->mensajes.respuestas = {IdCancelar};
        QVERIFY(!ventana_->close());
        QCOMPARE(modulo_->mensajes.mostrados.size(), std::size_t(1));
        QVERIFY(ventana_->isVisible());
    }
};

QTEST_MAIN(PruebaPanelYMenus)
#include "prueba_panel_y_menus.moc"
