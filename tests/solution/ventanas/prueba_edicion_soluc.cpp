// Moving sessions by hand on a generated school, through real mouse and
// key events on the solution frame: drag and drop with the changes dialog,
// the popup menu and its enabling, paste, undo and redo from the tool bar,
// and the saved file holding the redone state.
#include <QtTest>

#include <QListWidget>
#include <QMenu>
#include <QScopeGuard>
#include <QScrollBar>
#include <QWheelEvent>
#include <QToolButton>

#include "app/abrir_horario.h"
#include "app/carpeta_programa.h"
#include "app/estado_programa.h"
#include "app/ventanas/main_form.h"
#include "comun/entorno_ventanas.h"
#include "comun/guion_modal.h"
#include "comun/modulo_ventanas.h"
#include "comun/soluc_prueba.h"
#include "editing/analisis_colocacion.h"
#include "editing/deshacer.h"
#include "editing/ficha_sesion.h"
#include "generation/colocar_sesion.h"
#include "generation/estado_generacion.h"
#include "generation/ventanas/eleccion_cambios.h"
#include "model/anillos.h"
#include "model/errores_entrada.h"
#include "solution/edicion_soluc.h"
#include "solution/marco_soluc.h"
#include "solution/rejilla_soluc.h"

using namespace medranto;

namespace {

// The slot and chosen room of every member of every session.
struct Estado {
    std::vector<int32_t> horas, aulas;
    bool operator==(const Estado&) const = default;
};
Estado Foto() {
    Estado e;
    for (int i = 0; i <= M().UltimaSesion; ++i) {
        e.horas.push_back(M().Sesiones[i].hora);
        e.aulas.push_back(M().Sesiones[i].aulaElegida);
    }
    return e;
}

}  // namespace

class PruebaEdicionSoluc : public QObject {
    Q_OBJECT
    EntornoTemporal entorno_;
    std::unique_ptr<ModuloConPuertos> modulo_;
    std::unique_ptr<TMainForm> ventana_;
    std::string ruta_;

    TMarcoSoluc* marco() const { return ventana_->marcoSoluc(); }
    RejillaSoluc* rejilla() const { return marco()->rejilla(VistaProfe); }
    // The centre of the cell of (day, period from 0) in the teacher's grid.
    QPoint Punto(int dia, int periodo) const {
        return {rejilla()->columnViewportPosition(dia) + 40, rejilla()->rowViewportPosition(periodo) + 6};
    }
    void Arrastrar(QPoint desde, QPoint hasta) {
        QTest::mousePress(rejilla()->viewport(), Qt::LeftButton, {}, desde);
        QTest::mouseMove(rejilla()->viewport(), hasta);
        QTest::mouseRelease(rejilla()->viewport(), Qt::LeftButton, {}, hasta);
    }
    void Clic(QPoint p) {
        QTest::mousePress(rejilla()->viewport(), Qt::LeftButton, {}, p);
        QTest::mouseRelease(rejilla()->viewport(), Qt::LeftButton, {}, p);
    }
    // The teacher shown is P0: a session at (day, period) of it, -1 none.
    static int SesionEn(int dia, int periodo) {
        const int s = M().Profes[0].rejilla.celda(0, dia * 2 * M().nHoras + 2 * periodo);
        return SesionValida(s) ? s : -1;
    }
    // A free and an occupied period of teacher 0 on Friday, and a placed
    // one-part session of it elsewhere.
    void Buscar(int& libre, int& ocupado, int& sesion, int& dia, int& periodo) {
        libre = ocupado = sesion = -1;
        dia = periodo = 0;
        for (int p = 0; p < M().nHoras; ++p) (SesionEn(4, p) < 0 ? libre : ocupado) = p;
        for (int d = 0; d < 4 && sesion < 0; ++d)
            for (int p = 0; p < M().nHoras && sesion < 0; ++p)
                if (const int s = SesionEn(d, p); s >= 0 && M().Sesiones[s].numPartes == 1 && M().Sesiones[s].siguiente == s)
                    sesion = s, dia = d, periodo = p;
    }
    QToolButton* BotonPanel(const char* n) const { return ventana_->paneles().botones.value(QString::fromLatin1(n)); }

private slots:
    void initTestCase() {
        QVERIFY(AbrirEscuelaGenerada(entorno_, modulo_, ventana_, ruta_));
        ventana_->Layout(3);
        ReorganizacionAutomatica = 0;
        QTest::mouseClick(marco()->paginas()->tabBar(), Qt::LeftButton, {}, marco()->paginas()->tabBar()->tabRect(0).center());
        QCOMPARE(marco()->tipoVista(), int(VistaProfe));
        QCOMPARE(marco()->recursoActual(), 0);
    }
    void cleanupTestCase() {
        ventana_.reset();
        modulo_.reset();
    }

    // A drop on the origin does nothing; a drop on a free cell moves the
    // ring without the dialog; a refused drop onto an occupied cell leaves
    // every slot and chosen room as they were.
    void arrastrarSinDialogoYRechazado() {
        int libre, ocupado, s, dia, periodo;
        Buscar(libre, ocupado, s, dia, periodo);
        QVERIFY(libre >= 0 && ocupado >= 0 && s >= 0);
        const Estado antes = Foto();
        Arrastrar(Punto(dia, periodo), Punto(dia, periodo));
        QVERIFY(Foto() == antes);
        QVERIFY(!BotonPanel("SpeedButtonUndo")->isEnabled());

        GuionModal guion;
        guion.Esperar("FormVerCambios", [](QWidget* w) { Pulsar(w, "BNoPoner"); });
        guion.Empezar();
        Arrastrar(Punto(dia, periodo), Punto(4, ocupado));
        guion.Terminar();
        QVERIFY(guion.pasos.empty());
        QVERIFY(Foto() == antes);

        ConDialogoCambios("BPoner", [&] { Arrastrar(Punto(dia, periodo), Punto(4, libre)); });
        QCOMPARE(M().Sesiones[s].hora, 4 * 2 * M().nHoras + 2 * libre);
        QVERIFY(BotonPanel("SpeedButtonUndo")->isEnabled());
        QTest::mouseClick(BotonPanel("SpeedButtonUndo"), Qt::LeftButton);
        QVERIFY(Foto() == antes);
        QVERIFY(BotonPanel("SpeedButtonRedo")->isEnabled());
    }

    // Scrolled to its end, the grid shows its first rows only in part: a
    // click and the marker under the mouse take the period drawn there,
    // never the one above it.
    void clicConLaRejillaAlFinal() {
        const QSize tamano = ventana_->size();
        QScrollBar* barra = rejilla()->verticalScrollBar();
        const auto restaurar = qScopeGuard([&] {
            ventana_->resize(tamano);
            barra->setValue(0);
        });
        ventana_->resize(tamano.width(), 420);
        for (int i = 0; i < 50 && barra->value() < barra->maximum(); ++i) {
            const QPointF dentro(10, 10);
            QWheelEvent rueda(dentro, rejilla()->viewport()->mapToGlobal(dentro), {}, {0, -120}, Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(rejilla()->viewport(), &rueda);
        }
        const int primera = rejilla()->PrimeraFila() - 1, ultimo = M().nHoras - 1;
        QVERIFY(barra->maximum() > 0 && barra->value() == barra->maximum());
        QVERIFY(rejilla()->rowViewportPosition(primera) < 0);
        for (int dia : {0, 4}) {
            Clic(Punto(dia, ultimo));
            QCOMPARE(CeldaActualCompartida().dia, dia);
            QCOMPARE(CeldaActualCompartida().media, 2 * ultimo);
        }
        QTest::mousePress(rejilla()->viewport(), Qt::LeftButton, {}, Punto(0, ultimo));
        QTest::mouseMove(rejilla()->viewport(), Punto(4, ultimo));
        const QRect marca = rejilla()->marcaArrastre();
        ConDialogoCambios("BNoPoner", [&] { QTest::mouseRelease(rejilla()->viewport(), Qt::LeftButton, {}, Punto(0, ultimo)); });
        QVERIFY(marca.top() >= rejilla()->rowViewportPosition(ultimo) && marca.top() < rejilla()->rowViewportPosition(ultimo) + 12);
    }

    // Moving the mouse shows a small black marker in the cell under it,
    // a few pixels in from its corner; the drop takes it away.
    void marcaBajoElRaton() {
        int libre, ocupado, s, dia, periodo;
        Buscar(libre, ocupado, s, dia, periodo);
        QTest::mousePress(rejilla()->viewport(), Qt::LeftButton, {}, Punto(dia, periodo));
        QTest::mouseMove(rejilla()->viewport(), Punto(4, libre));
        const QRect marca = rejilla()->marcaArrastre();
        QCOMPARE(marca.size(), QSize(3, 6));
        QCOMPARE(marca.left(), rejilla()->columnViewportPosition(4) + 6);
        QVERIFY(marca.top() >= rejilla()->rowViewportPosition(libre) && marca.top() < rejilla()->rowViewportPosition(libre) + 12);
        const QImage imagen = rejilla()->viewport()->grab().toImage();
        QCOMPARE(imagen.pixelColor(marca.center()), QColor(Qt::black));
        ConDialogoCambios("BNoPoner", [&] { QTest::mouseRelease(rejilla()->viewport(), Qt::LeftButton, {}, Punto(dia, periodo)); });
        QVERIFY(rejilla()->marcaArrastre().isEmpty());
    }

    // Dragging the second part of a block moves the block by the distance
    // dragged; undo puts it back where it was.
    void arrastrarSegundaParteDeUnBloque() {
        int bloque = -1;
        for (int i = 0; i <= M().UltimaSesion && bloque < 0; ++i)
            if (M().Sesiones[i].numPartes == 2 && M().Sesiones[i].parte == 1 && M().Sesiones[i].prof == 0 && M().Sesiones[i].colocada()) bloque = i;
        QVERIFY(bloque >= 0);
        const int hora = M().Sesiones[bloque].hora, medias = 2 * M().nHoras;
        const Estado antes = Foto();
        int destino = -1;
        for (int p = 1; p < M().nHoras && destino < 0; ++p)
            if (SesionEn(4, p) < 0 && SesionEn(4, p - 1) < 0) destino = p;
        QVERIFY(destino > 0);
        GuionModal guion;
        guion.Esperar("FormVerCambios", [](QWidget* w) { Pulsar(w, "BPoner"); });
        guion.Empezar();
        Arrastrar(Punto(hora / medias, hora % medias / 2), Punto(4, destino));
        guion.Terminar();
        QCOMPARE(M().Sesiones[bloque].hora, 4 * medias + 2 * destino);
        QCOMPARE(M().Sesiones[bloque - 1].hora, 4 * medias + 2 * destino - 2);
        QTest::mouseClick(BotonPanel("SpeedButtonUndo"), Qt::LeftButton);
        QVERIFY(Foto() == antes);
    }

    // With faults recorded only three items are enabled; paste with nothing
    // copied changes nothing; fixing through the menu's shortcut fixes the
    // ring of the cell.
    void menuYAtajos() {
        EdicionSoluc* edicion = marco()->edicion();
        ErroresEncontrados = 1;
        edicion->PopupMenuSolPopup();
        QStringList activos;
        for (QAction* a : edicion->menu()->actions())
            if (a->isEnabled()) activos << a->objectName();
        QCOMPARE(activos, (QStringList{"MCopiar", "MAsistenteMoverGenerar2", "MCopiaClip"}));
        ErroresEncontrados = 0;
        edicion->PopupMenuSolPopup();
        QVERIFY(edicion->menu()->findChild<QAction*>(QStringLiteral("MPoner"))->isEnabled());

        int libre, ocupado, s, dia, periodo;
        Buscar(libre, ocupado, s, dia, periodo);
        const Estado antes = Foto();
        M().Edicion.SesionCopiada = -1;
        Clic(Punto(4, libre));
        QTest::keyClick(rejilla(), Qt::Key_V, Qt::ControlModifier);
        QVERIFY(Foto() == antes);
        QCOMPARE(M().Edicion.SesionMostrada, -1);

        Clic(Punto(dia, periodo));
        QTest::keyClick(rejilla(), Qt::Key_F, Qt::ControlModifier);
        QVERIFY(M().Sesiones[s].fija());
        QTest::keyClick(rejilla(), Qt::Key_M, Qt::ControlModifier);
        QVERIFY(M().Sesiones[s].marcada() && !M().Sesiones[s].fija());
        QTest::keyClick(rejilla(), Qt::Key_M, Qt::ControlModifier);
        QVERIFY(!M().Sesiones[s].marcada());
    }

    // Cut and paste through the keys, as one undo step each.
    void cortarYPegar() {
        int libre, ocupado, s, dia, periodo;
        Buscar(libre, ocupado, s, dia, periodo);
        Clic(Punto(dia, periodo));
        QTest::keyClick(rejilla(), Qt::Key_X, Qt::ControlModifier);
        QVERIFY(!M().Sesiones[s].colocada());
        Clic(Punto(4, libre));
        ConDialogoCambios("BPoner", [&] { QTest::keyClick(rejilla(), Qt::Key_V, Qt::ControlModifier); });
        QCOMPARE(M().Sesiones[s].hora, 4 * 2 * M().nHoras + 2 * libre);
        QTest::mouseClick(BotonPanel("SpeedButtonUndo"), Qt::LeftButton);
        QVERIFY(!M().Sesiones[s].colocada());
        QTest::mouseClick(BotonPanel("SpeedButtonUndo"), Qt::LeftButton);
        QCOMPARE(M().Sesiones[s].hora, dia * 2 * M().nHoras + 2 * periodo);
    }

    // A drop onto an occupied cell, accepted, undone and redone, then
    // saved: the reopened file holds the redone state. The dialog of the
    // move and the grid during the drag are captured.
    void soltarAceptarDeshacerRehacerYSalvar() {
        int libre, ocupado, s, dia, periodo;
        Buscar(libre, ocupado, s, dia, periodo);
        const int desplazada = SesionEn(4, ocupado);
        QStringList lineas;
        int grupos = 0;
        GuionModal guion;
        guion.Esperar("FormVerCambios", [&](QWidget* w) {
            auto* lista = w->findChild<QListWidget*>(QStringLiteral("ListBox"));
            for (int i = 0; i < lista->count(); ++i) lineas << lista->item(i)->text();
            grupos = static_cast<int>(static_cast<TFormVerCambios*>(w)->afectados(TipoRecurso::Grup).size());
            Capturar(w, QStringLiteral("dialogo_cambios"));
            Pulsar(w, "BPoner");
        });
        guion.Empezar();
        QTest::mousePress(rejilla()->viewport(), Qt::LeftButton, {}, Punto(dia, periodo));
        QTest::mouseMove(rejilla()->viewport(), Punto(4, ocupado));
        Capturar(marco(), QStringLiteral("arrastre"));
        QTest::mouseRelease(rejilla()->viewport(), Qt::LeftButton, {}, Punto(4, ocupado));
        guion.Terminar();
        QVERIFY(!lineas.isEmpty());
        QVERIFY(grupos >= 1);
        const int destino = 4 * 2 * M().nHoras + 2 * ocupado;
        QCOMPARE(M().Sesiones[s].hora, destino);
        QVERIFY(M().Sesiones[desplazada].hora != destino);
        const Estado hecho = Foto();
        QTest::mouseClick(BotonPanel("SpeedButtonUndo"), Qt::LeftButton);
        QCOMPARE(M().Sesiones[desplazada].hora, destino);
        QTest::mouseClick(BotonPanel("SpeedButtonRedo"), Qt::LeftButton);
        QVERIFY(Foto() == hecho);
        QVERIFY(!BotonPanel("SpeedButtonRedo")->isEnabled());
        QVERIFY(ventana_->MSalvarDatosClick());
        QVERIFY(ventana_->AbrirArchivo(ruta_));
        QVERIFY(Foto() == hecho);
    }

    // A paste onto an occupied cell answered "Poner desplazadas (Generar)":
    // after the conditions and the run, which ends by itself, the pasted
    // session is where it was put and the session it moved out is placed
    // again. The run rebuilds the session table before it starts, and the
    // list of sessions moved out once kept their old indices: the run passed
    // over other sessions and left these unplaced without a word.
    void ponerDesplazadasLasVuelveAColocar() {
        int libre, ocupado, s, dia, periodo;
        Buscar(libre, ocupado, s, dia, periodo);
        QVERIFY(SesionEn(4, ocupado) >= 0);
        // The run rebuilds the session table first: sessions are known by
        // their subject line, not by their index.
        const int32_t pegada = M().Sesiones[s].asignatura;
        ContarNoColocadas();
        const int sinColocar = Ejecucion().NumSinColocar;
        Clic(Punto(dia, periodo));
        QTest::keyClick(rejilla(), Qt::Key_X, Qt::ControlModifier);
        Clic(Punto(4, ocupado));
        GuionModal guion;
        guion.Esperar("FormVerCambios", [](QWidget* w) { Pulsar(w, "BPonerDesplazadas"); });
        guion.Esperar("FormGenerarCondi", [](QWidget* w) { Pulsar(w, "BOK"); });
        guion.Empezar();
        QTest::keyClick(rejilla(), Qt::Key_V, Qt::ControlModifier);
        guion.Terminar();
        QVERIFY(guion.pasos.empty() && guion.inesperadas.isEmpty());
        const int ahora = SesionEn(4, ocupado);
        QVERIFY(ahora >= 0);
        QCOMPARE(M().Sesiones[ahora].asignatura, pegada);
        QVERIFY(!M().Sesiones[ahora].fija());
        ContarNoColocadas();
        QCOMPARE(Ejecucion().NumSinColocar, sinColocar);
    }

    // Kind 1 of an impossible placement offers neither placing button.
    void dialogoImposible() {
        TInformeCambios informe;
        informe.Imposible = 1;
        AnadeMensajeCambios(informe, "no cabe");
        for (int i = 0; i < 3; ++i) M().listaActual().cambios[i] = {0, -1, 2};
        M().listaActual().numCambios = 3;
        TFormVerCambios dialogo(ventana_.get(), {});
        dialogo.Preparar(1, &informe, 0);
        dialogo.show();
        QVERIFY(!medranto::Boton(&dialogo, "BPoner")->isVisible());
        QVERIFY(!medranto::Boton(&dialogo, "BPonerDesplazadas")->isVisible());
        QVERIFY(medranto::Boton(&dialogo, "BNoPoner")->isVisible());
        informe.Imposible = 0;
        dialogo.Preparar(1, &informe, 0);
        QVERIFY(medranto::Boton(&dialogo, "BPoner")->isVisible() && medranto::Boton(&dialogo, "BPonerDesplazadas")->isVisible());
        M().listaActual().numCambios = 2;
        dialogo.Preparar(1, &informe, 0);
        QVERIFY(!medranto::Boton(&dialogo, "BPonerDesplazadas")->isVisible());
        M().listaActual().numCambios = 0;
    }
};

QTEST_MAIN(PruebaEdicionSoluc)
#include "prueba_edicion_soluc.moc"
