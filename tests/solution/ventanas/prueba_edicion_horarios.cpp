// Moving sessions by hand on the all-teachers timetable of a solved real
// school, which scrolls both ways, through real mouse events: a press on a
// cell the view shows only in part at its right edge takes that cell and
// its session; the view never scrolls under a held button, so a press let
// go where it was is no move, and a drag from there drops where the mouse
// is let go; the cell comes into view once the button is let go. After a
// tab change and back the panel's texts go to the teacher of the current
// cell's row, which another teacher chosen on the one-teacher tab moves.
#include <QtTest>

#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QToolButton>

#include "app/estado_horario.h"
#include "app/ventanas/main_form.h"
#include "comun/coherencia_horario.h"
#include "comun/entorno_ventanas.h"
#include "comun/guion_modal.h"
#include "comun/modulo_ventanas.h"
#include "comun/sesiones_archivo.h"
#include "comun/soluc_prueba.h"
#include "editing/edicion_manual.h"
#include "editing/ficha_sesion.h"
#include "model/anillos.h"
#include "platform/grid/navegador_datos.h"
#include "solution/edicion_soluc.h"
#include "solution/marco_soluc.h"
#include "solution/panel_sesion.h"
#include "solution/rejilla_soluc.h"

using namespace medranto;

namespace {

// A grid cell of the all-teachers view: its row and column (from 0, heads
// excluded), and the teacher, day and half-slot it stands for.
struct Celda {
    int fila = -1, columna = -1;
    int profesor = -1, dia = 0, media = 0;
};

std::vector<int32_t> Horas() {
    std::vector<int32_t> h;
    for (int i = 0; i <= M().UltimaSesion; ++i) h.push_back(M().Sesiones[i].hora);
    return h;
}

}  // namespace

class PruebaEdicionHorarios : public QObject {
    Q_OBJECT
    EntornoTemporal entorno_;
    std::unique_ptr<ModuloConPuertos> modulo_;
    std::unique_ptr<TMainForm> ventana_;

    TMarcoSoluc* marco() const { return ventana_->marcoSoluc(); }
    RejillaSoluc* rejilla() const { return marco()->rejilla(VistaProfes); }
    QWidget* vista() const { return rejilla()->viewport(); }

    Celda En(int fila, int columna) const {
        Celda c{fila, columna};
        c.profesor = marco()->listaEntidades()[static_cast<std::size_t>(fila)];
        c.media = rejilla()->disposicion().MediaDeColumna(columna + 1, c.dia);
        return c;
    }
    static int Sesion(const Celda& c) { return SesionEnCelda(TipoRecurso::Prof, c.profesor, c.dia, c.media, 0); }
    static bool DeUnaParte(int s) { return s >= 0 && M().Sesiones[s].numPartes == 1 && M().Sesiones[s].siguiente == s; }

    // The column cut off at the right edge of the view, and a fully shown
    // row holding there a session of one part whose row has a free cell
    // fully shown; the free cell in `libre`.
    bool CeldaCortada(Celda& cortada, Celda& libre) const {
        const int ancho = vista()->width();
        const int columna = rejilla()->columnAt(ancho - 1);
        if (columna < 0 || rejilla()->columnViewportPosition(columna) + rejilla()->columnWidth(columna) <= ancho ||
            ancho - rejilla()->columnViewportPosition(columna) < 8)
            return false;
        for (int fila = rejilla()->rowAt(0); fila >= 0 && fila < static_cast<int>(marco()->listaEntidades().size()); ++fila) {
            if (rejilla()->rowViewportPosition(fila) + rejilla()->rowHeight(fila) > vista()->height()) break;
            cortada = En(fila, columna);
            if (!DeUnaParte(Sesion(cortada))) continue;
            for (int c = rejilla()->columnAt(0); c < columna - 1; ++c)
                if (libre = En(fila, c); Sesion(libre) < 0 && TextoLibreEnCelda(libre.dia, libre.media, TipoRecurso::Prof, libre.profesor) < 0)
                    return true;
        }
        return false;
    }
    // A point inside the part of the cell the view shows, near its left.
    QPoint Punto(const Celda& c) const {
        const int izquierda = rejilla()->columnViewportPosition(c.columna);
        const int derecha = std::min(izquierda + rejilla()->columnWidth(c.columna), vista()->width());
        return {std::min(izquierda + 12, (izquierda + derecha) / 2), rejilla()->rowViewportPosition(c.fila) + 8};
    }
    bool EnVista(const Celda& c) const {
        const int x = rejilla()->columnViewportPosition(c.columna);
        return x >= 0 && x + rejilla()->columnWidth(c.columna) <= vista()->width();
    }
    // The view back at its first column, as the scroll bar's left arrow
    // held down leaves it.
    void AlPrincipio() {
        QScrollBar* barra = rejilla()->horizontalScrollBar();
        for (int i = 0; i < 400 && barra->value() > 0; ++i)
            QTest::mouseClick(barra, Qt::LeftButton, {}, QPoint(3, barra->height() / 2));
        QCOMPARE(barra->value(), 0);
    }
    QToolButton* BotonPanel(const char* n) const { return ventana_->paneles().botones.value(QString::fromLatin1(n)); }
    void Comprobar() {
        const auto faltas = FaltasDeOcupacion();
        QVERIFY2(faltas.empty(), faltas.empty() ? "" : faltas.front().c_str());
    }

private slots:
    void initTestCase() {
        QVERIFY(AbrirInstitutoResuelto(entorno_, modulo_, ventana_, 0));
        ventana_->Layout(3);
        QVERIFY(marco());
        ElegirPestana(marco()->paginas(), TMarcoSoluc::TabProfes);
        QCOMPARE(marco()->tipoVista(), int(VistaProfes));
        QVERIFY(rejilla()->horizontalScrollBar()->maximum() > 0 && rejilla()->verticalScrollBar()->maximum() > 0);
    }
    void cleanupTestCase() {
        ventana_.reset();
        modulo_.reset();
    }

    // Pressed and let go where it was, at once or after a while held: no
    // session moves, the pressed cell is the current one and comes into
    // view once the button is let go.
    void pulsarUnaCeldaCortada_data() {
        QTest::addColumn<int>("espera");
        QTest::newRow("clic") << 0;
        QTest::newRow("pulsada un rato") << QApplication::doubleClickInterval() + 300;
    }
    void pulsarUnaCeldaCortada() {
        QFETCH(int, espera);
        AlPrincipio();
        Celda cortada, libre;
        QVERIFY(CeldaCortada(cortada, libre));
        const auto antes = Horas();
        const int s = Sesion(cortada);
        const QPoint p = Punto(cortada);
        QTest::mousePress(vista(), Qt::LeftButton, {}, p);
        QTest::qWait(espera);
        QCOMPARE(rejilla()->columnAt(p.x()), cortada.columna);  // nothing scrolled under the held button
        QTest::mouseRelease(vista(), Qt::LeftButton, {}, p);
        QTest::qWait(QApplication::doubleClickInterval() + 300);
        QVERIFY(Horas() == antes);
        QCOMPARE(M().Edicion.SesionMostrada, s);
        QCOMPARE(CeldaActualCompartida().dia, cortada.dia);
        QCOMPARE(CeldaActualCompartida().media, cortada.media);
        QCOMPARE(marco()->recursoActual(), cortada.profesor);
        QVERIFY(EnVista(cortada));
    }

    // A session dragged from the cell cut off at the edge to a free cell of
    // its row moves there, as the grid and the saved file show; undone, it
    // is back where it was and nothing else moved.
    void arrastrarDesdeUnaCeldaCortada() {
        AlPrincipio();
        Celda cortada, libre;
        QVERIFY(CeldaCortada(cortada, libre));
        const auto antes = Horas();
        const int s = Sesion(cortada), hora = M().Sesiones[s].hora;
        const QPoint desde = Punto(cortada), hasta = Punto(libre);
        ConDialogoCambios("BPoner", [&] {
            QTest::mousePress(vista(), Qt::LeftButton, {}, desde);
            QTest::mouseMove(vista(), hasta);
            QTest::mouseRelease(vista(), Qt::LeftButton, {}, hasta);
        });
        QCOMPARE(M().Sesiones[s].hora, libre.dia * MediasPorDia() + libre.media);
        QCOMPARE(Sesion(libre), s);
        QVERIFY(Sesion(cortada) != s);
        QVERIFY(marco()->TextoCelda(VistaProfes, libre.columna + 1, libre.fila + 1).contains(
            QString::fromLatin1(M().NomAsigs[M().Sesiones[s].nomAsig].ABREV.str())));
        Comprobar();
        ventana_->accion("MSalvarDatos")->trigger();
        const std::vector<TSesion> guardadas = SesionesDelArchivo(Horario().ArchivoActual);
        QCOMPARE(static_cast<int>(guardadas.size()), M().UltimaSesion + 1);
        for (int i = 0; i <= M().UltimaSesion; ++i) QCOMPARE(guardadas[static_cast<std::size_t>(i)].hora, M().Sesiones[i].hora);

        QTest::mouseClick(BotonPanel("SpeedButtonUndo"), Qt::LeftButton);
        QCOMPARE(M().Sesiones[s].hora, hora);
        QVERIFY(Horas() == antes);
        Comprobar();
    }

    // A tab change and back keeps the current cell and the view where they
    // were; a free text typed in the panel then goes to the current cell of
    // the teacher of its row, not to the first teacher of the list.
    void textoLibreTrasCambiarDePestana() {
        AlPrincipio();
        const int fila = rejilla()->rowAt(vista()->height() / 2);
        QVERIFY(fila > 0);
        int columna = -1;
        for (int c = rejilla()->columnAt(0); c >= 0 && EnVista(En(fila, c)) && columna < 0; ++c)
            if (const Celda x = En(fila, c); Sesion(x) < 0 && TextoLibreEnCelda(x.dia, x.media, TipoRecurso::Prof, x.profesor) < 0)
                columna = c;
        QVERIFY(columna >= 0);
        const Celda celda = En(fila, columna);
        QVERIFY(celda.profesor != marco()->listaEntidades()[0]);
        QTest::mouseClick(vista(), Qt::LeftButton, {}, Punto(celda));
        const int desplazada = rejilla()->verticalScrollBar()->value();
        ElegirPestana(marco()->paginas(), TMarcoSoluc::TabGrupos);
        ElegirPestana(marco()->paginas(), TMarcoSoluc::TabProfes);
        QCOMPARE(rejilla()->currentIndex().row(), fila);
        QCOMPARE(rejilla()->currentIndex().column(), columna);
        QCOMPARE(rejilla()->verticalScrollBar()->value(), desplazada);
        QCOMPARE(marco()->recursoActual(), celda.profesor);

        TFormInfoSesion* panel = FormInfoSesion();
        QVERIFY(panel && panel->isVisible());
        ElegirPestana(panel->paginas(), 1);
        QLineEdit* linea = panel->lineaTexto(0)->lineEdit();
        linea->selectAll();
        QTest::keyClicks(linea, QStringLiteral("Guardia"));
        QTest::mouseClick(panel->boton("BPonerTexto"), Qt::LeftButton);
        const int texto = TextoLibreEnCelda(celda.dia, celda.media, TipoRecurso::Prof, celda.profesor);
        QVERIFY(texto >= 0);
        QCOMPARE(QByteArray(M().TextosCelda[texto].textos[0].str()), QByteArray("Guardia"));
        QCOMPARE(TextoLibreEnCelda(celda.dia, celda.media, TipoRecurso::Prof, marco()->listaEntidades()[0]), -1);

        // Another teacher chosen on the one-teacher tab takes the current
        // cell to that teacher's row, where the panel's texts go.
        ElegirPestana(marco()->paginas(), TMarcoSoluc::TabProfe);
        QTest::mouseClick(marco()->navegador(TipoRecurso::Prof)->boton(BotonNavegador::Siguiente), Qt::LeftButton);
        const int siguiente = marco()->recursoActual();
        QVERIFY(siguiente != celda.profesor);
        ElegirPestana(marco()->paginas(), TMarcoSoluc::TabProfes);
        QCOMPARE(marco()->recursoActual(), siguiente);
        QCOMPARE(marco()->listaEntidades()[static_cast<std::size_t>(rejilla()->currentIndex().row())], siguiente);
        QCOMPARE(rejilla()->currentIndex().column(), columna);
    }
};

QTEST_MAIN(PruebaEdicionHorarios)
#include "prueba_edicion_horarios.moc"
