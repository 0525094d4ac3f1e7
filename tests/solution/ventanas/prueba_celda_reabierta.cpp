// The current cell of a timetable view after the timetable is saved and
// opened again in a new window, on a solved real school: a cell clicked
// far down and right is framed in red again from the settings file, and
// before any click the grid's cursor stands on it, in view, the panel shows
// its session, and the keys act on it: the popup menu opened from the
// keyboard fixes (or frees) that session and Ctrl+X cuts it, not the
// session of the grid's first cell. A click on the all-teachers view at
// another period moves no command of the one-teacher view off its framed
// cell.
#include <QtTest>

#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <memory>
#include <string>

#include "app/estado_horario.h"
#include "app/ventanas/main_form.h"
#include "comun/datos_prueba.h"
#include "comun/entorno_ventanas.h"
#include "comun/menu_emergente.h"
#include "comun/modulo_ventanas.h"
#include "comun/soluc_prueba.h"
#include "editing/ficha_sesion.h"
#include "model/anillos.h"
#include "solution/marco_soluc.h"
#include "solution/panel_sesion.h"
#include "solution/rejilla_soluc.h"

using namespace medranto;

namespace {

// A grid cell (row and column from 0, heads excluded) and the entity, day
// and half-slot it stands for.
struct Celda {
    int fila = -1, columna = -1;
    int entidad = -1, dia = 0, media = 0;
};

TipoRecurso TipoDe(int vista) { return vista == VistaGrupo || vista == VistaGrupos ? TipoRecurso::Grup : TipoRecurso::Prof; }

// A scroll bar taken to its end by clicks on its trough, as a user pages.
void AlFinal(QScrollBar* barra) {
    const bool horizontal = barra->orientation() == Qt::Horizontal;
    const QPoint cerca = horizontal ? QPoint(barra->width() - 24, barra->height() / 2) : QPoint(barra->width() / 2, barra->height() - 24);
    for (int i = 0; i < 200 && barra->value() < barra->maximum(); ++i) QTest::mouseClick(barra, Qt::LeftButton, {}, cerca);
    QCOMPARE(barra->value(), barra->maximum());
}

// The popup menu of `rejilla` opened from the keyboard at its cursor (the
// menu key: the window system sends the context menu event between the
// press and the release), and `item` chosen in it. False when no menu came up.
bool MenuDelTeclado(RejillaSoluc* rejilla, const char* item) {
    const VigiaMenu vigia(item);
    const QPoint punto = rejilla->visualRect(rejilla->currentIndex()).center();
    QTest::keyPress(rejilla, Qt::Key_Menu);
    QContextMenuEvent menu(QContextMenuEvent::Keyboard, punto, rejilla->viewport()->mapToGlobal(punto));
    QApplication::sendEvent(rejilla, &menu);
    QTest::keyRelease(rejilla, Qt::Key_Menu);
    return vigia.Visto();
}

}  // namespace

class PruebaCeldaReabierta : public QObject {
    Q_OBJECT
    EntornoTemporal entorno_;
    std::unique_ptr<ModuloConPuertos> modulo_;
    std::unique_ptr<TMainForm> ventana_;

    TMarcoSoluc* marco() const { return ventana_->marcoSoluc(); }

    // A new main window (as the program started again) on the timetable.
    void Abrir(const std::string& ruta) {
        ventana_.reset();
        ventana_ = std::make_unique<TMainForm>();
        ventana_->resize(1300, 850);
        ventana_->show();
        QVERIFY(QTest::qWaitForWindowExposed(ventana_.get()));
        QVERIFY(ventana_->AbrirArchivo(ruta));
        ventana_->Layout(3);
        QVERIFY(marco());
    }

    Celda En(int vista, int fila, int columna) const {
        Celda c{fila, columna};
        const DisposicionRejilla& d = marco()->rejilla(vista)->disposicion();
        if (VistaUnica(vista)) {
            c.entidad = marco()->recursoActual();
            c.dia = columna;
            c.media = d.MediaDeFila(fila + 1);
        } else {
            c.entidad = marco()->listaEntidades()[static_cast<std::size_t>(fila)];
            c.media = d.MediaDeColumna(columna + 1, c.dia);
        }
        return c;
    }
    static int Sesion(int vista, const Celda& c) { return SesionEnCelda(TipoDe(vista), c.entidad, c.dia, c.media, 0); }

    // The cell lowest and furthest right of those the view shows whole
    // that holds a session.
    bool UltimaConSesion(int vista, Celda& celda) const {
        RejillaSoluc* r = marco()->rejilla(vista);
        const QSize area = r->viewport()->size();
        for (int f = r->rowAt(area.height() - 1) < 0 ? r->model()->rowCount() - 1 : r->rowAt(area.height() - 1); f >= 0; --f) {
            if (r->rowViewportPosition(f) + r->rowHeight(f) > area.height()) continue;
            for (int c = r->columnAt(area.width() - 1) < 0 ? r->model()->columnCount() - 1 : r->columnAt(area.width() - 1); c >= 0; --c) {
                if (r->columnViewportPosition(c) < 0 || r->columnViewportPosition(c) + r->columnWidth(c) > area.width()) continue;
                if (celda = En(vista, f, c); Sesion(vista, celda) >= 0) return true;
            }
        }
        return false;
    }

private slots:
    void initTestCase() {
        QVERIFY(EmpezarPrograma(modulo_, ventana_, 0));
    }
    void cleanupTestCase() {
        ventana_.reset();
        modulo_.reset();
    }

    void teclasSobreLaCeldaGuardada_data() {
        QTest::addColumn<int>("pestana");
        QTest::newRow("todos los profesores") << int(TMarcoSoluc::TabProfes);
        QTest::newRow("todos los grupos") << int(TMarcoSoluc::TabGrupos);
        QTest::newRow("un profesor") << int(TMarcoSoluc::TabProfe);
    }
    void teclasSobreLaCeldaGuardada() {
        QFETCH(int, pestana);
        const int vista = pestana + 1;
        const std::string ruta =
            (entorno_.carpetaPrograma() + QStringLiteral("/celda%1.dat").arg(pestana)).toStdString();
        QVERIFY(DescomprimirDatosPrueba("instituto_hu_resuelto.dat", ruta));
        Abrir(ruta);
        ElegirPestana(marco()->paginas(), pestana);
        RejillaSoluc* rejilla = marco()->rejilla(vista);
        AlFinal(rejilla->verticalScrollBar());
        AlFinal(rejilla->horizontalScrollBar());
        Celda celda;
        QVERIFY(UltimaConSesion(vista, celda));
        QVERIFY(celda.fila > 0 && celda.columna > 0);
        const int s = Sesion(vista, celda);
        const QPoint punto(rejilla->columnViewportPosition(celda.columna) + 12, rejilla->rowViewportPosition(celda.fila) + 8);
        QTest::mouseClick(rejilla->viewport(), Qt::LeftButton, {}, punto);
        QCOMPARE(M().Edicion.SesionMostrada, s);
        ventana_->accion(QStringLiteral("MSalvarDatos"))->trigger();
        QVERIFY(!Horario().DatosModificados);

        Abrir(ruta);
        ElegirPestana(marco()->paginas(), pestana);
        rejilla = marco()->rejilla(vista);
        QCOMPARE(rejilla->currentIndex().row(), celda.fila);
        QCOMPARE(rejilla->currentIndex().column(), celda.columna);
        QTRY_VERIFY(rejilla->viewport()->rect().contains(rejilla->visualRect(rejilla->currentIndex())));
        QCOMPARE(marco()->recursoActual(), celda.entidad);
        QCOMPARE(M().Edicion.SesionMostrada, s);
        // The one-teacher view is the tab the frame opens on: there the
        // panel comes up with the first click or key.
        if (!VistaUnica(vista)) {
            TFormInfoSesion* panel = FormInfoSesion();
            QVERIFY(panel && panel->isVisible());
            QCOMPARE(panel->etiqueta("labNomAsg")->text(), QString::fromLatin1(M().NomAsigs[M().Sesiones[s].nomAsig].ABREV.str()));
        }
        const int primera = Sesion(vista, En(vista, 0, 0));
        const bool fija = M().Sesiones[s].fija(), primeraFija = primera >= 0 && M().Sesiones[primera].fija();

        QVERIFY(MenuDelTeclado(rejilla, "MFijar"));
        QCOMPARE(M().Sesiones[s].fija(), !fija);
        QVERIFY(primera < 0 || primera == s || M().Sesiones[primera].fija() == primeraFija);
        QTest::keyClick(rejilla, Qt::Key_X, Qt::ControlModifier);
        QVERIFY(!M().Sesiones[s].colocada());
        QVERIFY(primera < 0 || primera == s || M().Sesiones[primera].colocada());
        Horario().DatosModificados = false;  // the next case opens its own copy
    }

    void clicEnOtraVistaNoMueveLaCelda() {
        const std::string ruta = (entorno_.carpetaPrograma() + QStringLiteral("/otra.dat")).toStdString();
        QVERIFY(DescomprimirDatosPrueba("instituto_hu_resuelto.dat", ruta));
        Abrir(ruta);
        // A day of the teacher shown with sessions at two periods.
        RejillaSoluc* unica = marco()->rejilla(VistaProfe);
        Celda primera, otra;
        for (int c = 0; c < unica->model()->columnCount() && otra.fila < 0; ++c)
            for (int f = 0; f < unica->model()->rowCount() && otra.fila < 0; ++f)
                if (const Celda x = En(VistaProfe, f, c); Sesion(VistaProfe, x) >= 0 && M().Sesiones[Sesion(VistaProfe, x)].numPartes == 1) {
                    if (primera.fila < 0 || primera.columna != c) primera = x;
                    else if (Sesion(VistaProfe, x) != Sesion(VistaProfe, primera)) otra = x;
                }
        QVERIFY(otra.fila >= 0);
        const int s = Sesion(VistaProfe, primera), t = Sesion(VistaProfe, otra);
        QTest::mouseClick(unica->viewport(), Qt::LeftButton, {},
                          unica->visualRect(unica->model()->index(primera.fila, primera.columna)).topLeft() + QPoint(12, 8));
        QCOMPARE(M().Edicion.SesionMostrada, s);

        // On the all-teachers view, a cell of the other session's period.
        ElegirPestana(marco()->paginas(), TMarcoSoluc::TabProfes);
        RejillaSoluc* todos = marco()->rejilla(VistaProfes);
        int columna = -1;
        for (int c = 0; c < todos->model()->columnCount() && columna < 0; ++c)
            if (En(VistaProfes, 0, c).media == otra.media) columna = c;
        QVERIFY(columna >= 0);
        QTest::mouseClick(todos->viewport(), Qt::LeftButton, {},
                          todos->visualRect(todos->model()->index(0, columna)).topLeft() + QPoint(12, 8));

        ElegirPestana(marco()->paginas(), TMarcoSoluc::TabProfe);
        QTest::keyClick(unica, Qt::Key_X, Qt::ControlModifier);
        QVERIFY(!M().Sesiones[s].colocada());
        QVERIFY(M().Sesiones[t].colocada());
        Horario().DatosModificados = false;
    }
};

QTEST_MAIN(PruebaCeldaReabierta)
#include "prueba_celda_reabierta.moc"
