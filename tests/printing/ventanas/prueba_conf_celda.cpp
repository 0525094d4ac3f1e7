// The cell layout editor opened from a solution frame on a generated school:
// elements dragged, resized, replaced and given fonts with the mouse and the
// keys; "&OK" lays the frame's grid out again and the saved timetable's
// settings file holds the layout; closing without "&OK" leaves every layout
// and the current choice as they were.
#include <QtTest>

#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QAction>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QToolButton>
#include <array>
#include <functional>
#include <memory>

#include "app/configuracion.h"
#include "app/modelo_celda.h"
#include "app/ventanas/main_form.h"
#include "comun/arrastre_prueba.h"
#include "comun/diseno_prueba.h"
#include "comun/entorno_ventanas.h"
#include "comun/guion_modal.h"
#include "comun/modulo_ventanas.h"
#include "comun/soluc_prueba.h"
#include "model/mensajes.h"
#include "platform/ui/mover_controles.h"
#include "platform/ui/panel_pintura.h"
#include "printing/conf_celda.h"
#include "printing/superficie_diseno.h"
#include "solution/marco_soluc.h"
#include "solution/rejilla_soluc.h"

using namespace medranto;

namespace {

using Imagen = ImagenDiseno;

std::vector<Imagen> ImagenesDeTodos() {
    std::vector<Imagen> r;
    for (int t = 1; t <= NumTiposHorario; ++t)
        for (int v = 0; v < NumModelosPorTipo; ++v) r.push_back(ImagenDe(ModeloCelda(t, v)));
    return r;
}

void Pulsar(QWidget* w, QPoint donde) { QTest::mouseClick(w, Qt::LeftButton, {}, donde); }

// A radio button clicked on its mark.
void Elegir(QRadioButton* r) { QTest::mouseClick(r, Qt::LeftButton, {}, QPoint(8, r->height() / 2)); }

QPushButton* BotonDe(QWidget* d, const char* nombre) { return d->findChild<QPushButton*>(QString::fromLatin1(nombre)); }

}  // namespace

class PruebaConfCelda : public QObject {
    Q_OBJECT
    EntornoTemporal entorno_;
    std::unique_ptr<ModuloConPuertos> modulo_;
    std::unique_ptr<TMainForm> ventana_;
    std::string ruta_;

    TMarcoSoluc* marco() const { return ventana_->marcoSoluc(); }

    // Opens the editor with the tool button and runs `accion` in it; the
    // editor is closed without storing if `accion` leaves it open.
    void EnEditor(const std::function<void(TFormConfCelda*)>& accion) {
        ventana_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(ventana_.get()));
        auto* boton = ventana_->findChild<QToolButton*>(QStringLiteral("SpeedButtonConfCelda"));
        QVERIFY(boton);
        QVERIFY(boton->isEnabled());
        GuionModal guion;
        guion.Esperar("FormConfCelda", [&](QWidget* w) {
            auto* d = static_cast<TFormConfCelda*>(w);
            const auto cerrar = qScopeGuard([d] {
                if (d->isVisible()) d->reject();
            });
            accion(d);
        });
        guion.Empezar();
        QTest::mouseClick(boton, Qt::LeftButton);
        guion.Terminar();
        QVERIFY(guion.pasos.empty());
        QVERIFY2(guion.inesperadas.isEmpty(), qPrintable(guion.inesperadas.join(QLatin1Char(','))));
    }

private slots:
    void initTestCase() { QVERIFY(AbrirEscuelaGenerada(entorno_, modulo_, ventana_, ruta_)); }
    void cleanupTestCase() {
        ventana_.reset();
        modulo_.reset();
    }
    // A teacher's timetable chosen on its tab strip, which shows the
    // solution tool panel; every teacher layout at its default.
    void init() {
        ModeloElegido[0] = 0;
        for (int v = 0; v < NumModelosPorTipo; ++v) CeldaPorDefecto(HorarioProfe, v, ParteCelda);
        ElegirPestana(marco()->paginas(), TMarcoSoluc::TabGrupo);
        ElegirPestana(marco()->paginas(), TMarcoSoluc::TabProfe);
    }

    // The whole road: an element dragged and nudged with the arrow key, the
    // band widened, an element replaced by another kind, a font changed;
    // "&OK" lays the teacher's grid out again and repaints it; saving the
    // timetable writes the layout into its settings file.
    void editarGuardarYRepintar() {
        RejillaSoluc* rejilla = marco()->rejilla(VistaProfe);
        const QImage antes = rejilla->grab().toImage();
        QString familia;
        EnEditor([&](TFormConfCelda* d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("Configuraci\u00F3n de celda de Profesor"));
            QVERIFY(d->CBAcumularGrupos->isVisible());
            QVERIFY(d->CBOcultarColumnaHoras->isVisible());
            QVERIFY(d->RBModeloCelda[0]->isChecked());
            SuperficieDiseno* s = d->superficie();
            QLabel* asig = s->Elementos[0];
            QCOMPARE(asig->text(), QStringLiteral("ASIG"));
            QCOMPARE(asig->geometry(), QRect(4, 4, 40, 16));
            QVERIFY(!s->EnUso(1));
            QCOMPARE(s->Elementos[2]->text(), QStringLiteral("GRUPO"));
            Capturar(d, QStringLiteral("conf_celda_inicial"));

            // Dragged by (21, 7): snapped to the grid of 5, then brought
            // back into the band of height 24.
            Arrastrar(asig, QPoint(10, 8), QPoint(21, 7));
            QCOMPARE(asig->pos(), QPoint(25, 8));
            // Right arrow: one pixel, then on to the next grid line.
            QTest::keyClick(asig, Qt::Key_Right);
            QCOMPARE(asig->pos(), QPoint(30, 8));

            // The band pressed and widened by its right handle.
            Pulsar(s->PanelCelda, QPoint(s->PanelCelda->width() - 3, s->PanelCelda->height() - 3));
            QCOMPARE(s->SizeCtrl1->objetivo(), static_cast<QWidget*>(s->PanelCelda));
            QWidget* asa = s->PanelCelda->parentWidget()->findChild<QWidget*>(QStringLiteral("Asa3"));
            QVERIFY(asa && asa->isVisible());
            Arrastrar(asa, QPoint(3, 3), QPoint(60, 0));
            QVERIFY(s->PanelCelda->width() >= 150);

            // The group replaced by the room: delete it, pick the room's
            // button, press the band where it goes.
            Pulsar(s->Elementos[2], QPoint(5, 5));
            QCOMPARE(s->ElementoSeleccionado, 2);
            QTest::mouseClick(BotonDe(d, "BBorrar"), Qt::LeftButton);
            QVERIFY(!s->EnUso(2));
            QVERIFY(ModeloCelda(HorarioProfe, 0).CodigosCelda[2].vacio());
            QTest::mouseClick(BotonDe(d, "BAbrevAula"), Qt::LeftButton);
            Pulsar(s->PanelCelda, QPoint(100, 5));
            QVERIFY(s->EnUso(1));
            QCOMPARE(s->Elementos[1]->text(), QStringLiteral("AULA"));
            QCOMPARE(s->Elementos[1]->pos(), QPoint(100, 5));

            // The subject's font: size typed, another family picked.
            Pulsar(asig, QPoint(5, 5));
            QCOMPARE(s->CodigoSeleccionado, 2);
            s->FontSizeCombo->lineEdit()->selectAll();
            QTest::keyClicks(s->FontSizeCombo->lineEdit(), QStringLiteral("14"));
            QCOMPARE(asig->font().pointSize(), 14);
            const int otra = s->FontCombo->currentIndex() == 0 ? 1 : 0;
            s->FontCombo->setFocus();
            QTest::keyClick(s->FontCombo, otra == 1 ? Qt::Key_Down : Qt::Key_Up);
            familia = s->FontCombo->currentFont().family();
            QCOMPARE(asig->font().family(), familia);

            Pulsar(d, QPoint(d->width() - 5, d->height() - 5));  // the background deselects
            QCOMPARE(s->CodigoSeleccionado, 0);
            Capturar(d, QStringLiteral("conf_celda_editada"));
            QTest::mouseClick(BotonDe(d, "BOK"), Qt::LeftButton);
        });
        const TModeloCelda& m = ModeloCelda(HorarioProfe, 0);
        QCOMPARE(m.CodigosCelda[0].str(), "As4");
        QCOMPARE(m.Rectangulos[0], (TRectangulo{30, 8, 70, 24}));
        QVERIFY(m.Fuentes[0]);
        QCOMPARE(m.Fuentes[0]->Tamano, 14);
        QCOMPARE(QString::fromLatin1(m.Fuentes[0]->Nombre.str()), familia);
        QCOMPARE(m.CodigosCelda[1].str(), "Au4");
        QCOMPARE(m.Rectangulos[1].Izquierda, 100);
        QVERIFY(m.CodigosCelda[2].vacio());
        QVERIFY(m.AnchoCelda >= 148);
        QCOMPARE(rejilla->disposicion().anchoTotal, m.AnchoCelda + 20);
        QApplication::processEvents();
        const QImage despues = rejilla->grab().toImage();
        QVERIFY(despues != antes);
        Capturar(ventana_.get(), QStringLiteral("conf_celda_horario_repintado"));

        const Imagen guardada = ImagenDe(m);
        ventana_->accion(QStringLiteral("MSalvarDatos"))->trigger();
        CeldaPorDefecto(HorarioProfe, 0, ParteTodo);
        QVERIFY(LeerConfiguracion(AjustesHorario, ruta_));
        QVERIFY(ImagenDe(ModeloCelda(HorarioProfe, 0)) == guardada);
    }

    // Closed by Escape after a delete, a change of model and the zoom:
    // every layout and the kind's current one as before, the grid too.
    void cerrarSinOkNoCambiaNada() {
        const std::vector<Imagen> antes = ImagenesDeTodos();
        const auto elegido = ModeloElegido;
        const int ancho = marco()->rejilla(VistaProfe)->disposicion().anchoTotal;
        EnEditor([&](TFormConfCelda* d) {
            SuperficieDiseno* s = d->superficie();
            Pulsar(s->Elementos[0], QPoint(5, 5));
            QTest::mouseClick(BotonDe(d, "BBorrar"), Qt::LeftButton);
            QTest::mouseClick(BotonDe(d, "BitBtn1"), Qt::LeftButton);
            Elegir(d->RBModeloCelda[3]);
            QCOMPARE(ModeloElegido[0], 3);
            QVERIFY(ModeloCelda(HorarioProfe, 0).CodigosCelda[0].vacio());
            QTest::keyClick(d, Qt::Key_Escape);
        });
        QVERIFY(ImagenesDeTodos() == antes);
        QCOMPARE(ModeloElegido, elegido);
        QCOMPARE(&marco()->modeloActual(), &ModeloCelda(HorarioProfe, 0));
        QCOMPARE(marco()->rejilla(VistaProfe)->disposicion().anchoTotal, ancho);
    }

    // Zoom 2 doubles what is shown and halves what is stored; switching
    // models keeps the edits of the one left; the defaults button resets
    // the selected model only.
    void zoomModelosYValoresPorDefecto() {
        EnEditor([&](TFormConfCelda* d) {
            SuperficieDiseno* s = d->superficie();
            QTest::mouseClick(BotonDe(d, "BitBtn1"), Qt::LeftButton);
            QCOMPARE(d->Zoom(), 2.0f);
            QCOMPARE(s->Elementos[0]->pos(), QPoint(8, 8));
            QCOMPARE(s->PanelCelda->size(), QSize(184, 48));
            Arrastrar(s->Elementos[0], QPoint(5, 5), QPoint(22, 0));  // to 30 at zoom 2: grid 10
            QCOMPARE(s->Elementos[0]->pos(), QPoint(30, 10));
            Elegir(d->RBModeloCelda[2]);  // stores model 1 on leaving
            QCOMPARE(ModeloCelda(HorarioProfe, 0).Rectangulos[0].Izquierda, 15);
            QCOMPARE(s->Elementos[0]->pos(), QPoint(8, 8));  // model 3 shown at zoom 2
            Elegir(d->RBModeloCelda[0]);
            QCOMPARE(s->Elementos[0]->pos(), QPoint(30, 10));

            ModeloCelda(HorarioProfe, 3).NumLineas = 7;
            d->SpinNLin->setValue(5);
            Elegir(d->RBModeloCelda[3]);
            QCOMPARE(d->SpinNLin->value(), 7);
            QTest::mouseClick(BotonDe(d, "BDefecto"), Qt::LeftButton);
            QCOMPARE(d->Zoom(), 1.0f);
            QCOMPARE(ModeloCelda(HorarioProfe, 3).AnchoCelda, 168);  // variant 3's own default
            QCOMPARE(d->SpinNLin->value(), 2);
            QCOMPARE(ModeloCelda(HorarioProfe, 0).NumLineas, 5);
            Elegir(d->RBModeloCelda[0]);
            QTest::mouseClick(BotonDe(d, "BOK"), Qt::LeftButton);
        });
        QCOMPARE(ModeloElegido[0], 0);
        QCOMPARE(ModeloCelda(HorarioProfe, 0).Rectangulos[0].Izquierda, 15);
    }

    // Edges of the surface: an element dragged out on the right comes back
    // with its right edge on the band's; one dragged above comes back at 0;
    // with every slot in use a button places nothing and clears the
    // selection; unticking the grid stops snapping.
    void bordesYHuecosLlenos() {
        EnEditor([&](TFormConfCelda* d) {
            SuperficieDiseno* s = d->superficie();
            QLabel* asig = s->Elementos[0];
            Arrastrar(asig, QPoint(5, 5), QPoint(200, 0));
            QCOMPARE(asig->geometry().right() + 1, s->PanelCelda->width());
            Arrastrar(asig, QPoint(5, 5), QPoint(0, -40));
            QCOMPARE(asig->y(), 0);

            QTest::mouseClick(s->CBAjustarRejilla, Qt::LeftButton);
            QApplication::processEvents();
            s->PanelCelda->repaint();
            QCOMPARE(s->SizeCtrl1->rejilla(), 1);
            const QPoint antes = asig->pos();
            Arrastrar(asig, QPoint(5, 5), QPoint(-3, 1));
            QCOMPARE(asig->pos(), antes + QPoint(-3, 1));

            for (int i = 0; i < NumElementosCelda; ++i)
                if (!s->EnUso(i)) {
                    QTest::mouseClick(BotonDe(d, "BHora"), Qt::LeftButton);
                    Pulsar(s->PanelCelda, QPoint(2, 2));
                }
            for (int i = 0; i < NumElementosCelda; ++i) QVERIFY(s->EnUso(i));
            QTest::mouseClick(BotonDe(d, "BTurno"), Qt::LeftButton);
            QCOMPARE(s->ElementoPendiente, -1);
            QCOMPARE(s->CodigoSeleccionado, 0);
            QVERIFY(!BotonDe(d, "BTurno")->isChecked());
            QTest::mouseClick(BotonDe(d, "BOK"), Qt::LeftButton);
        });
        int horas = 0;
        for (const auto& c : ModeloCelda(HorarioProfe, 0).CodigosCelda) horas += c == "HorD";
        QCOMPARE(horas, NumElementosCelda - 2);
    }

    // Two elements of one kind: the font commands and delete act on the one
    // pressed, not on the first of its kind.
    void dosElementosIguales() {
        EnEditor([&](TFormConfCelda* d) {
            SuperficieDiseno* s = d->superficie();
            QTest::mouseClick(BotonDe(d, "BAbrevAsig"), Qt::LeftButton);
            Pulsar(s->PanelCelda, QPoint(95, 2));
            QLabel* segunda = s->Elementos[1];
            QCOMPARE(segunda->text(), QStringLiteral("ASIG"));
            const int tamano = s->Elementos[0]->font().pointSize();
            Pulsar(segunda, QPoint(3, 3));
            QCOMPARE(s->ElementoSeleccionado, 1);
            s->FontSizeCombo->lineEdit()->selectAll();
            QTest::keyClicks(s->FontSizeCombo->lineEdit(), QStringLiteral("20"));
            QCOMPARE(segunda->font().pointSize(), 20);
            QCOMPARE(s->Elementos[0]->font().pointSize(), tamano);
            // A text that is no size leaves the font alone.
            s->FontSizeCombo->lineEdit()->selectAll();
            QTest::keyClicks(s->FontSizeCombo->lineEdit(), QStringLiteral("x"));
            QCOMPARE(segunda->font().pointSize(), 20);
            QTest::mouseClick(BotonDe(d, "BBorrar"), Qt::LeftButton);
            QVERIFY(!s->EnUso(1));
            QVERIFY(s->EnUso(0));
            // Nothing selected: delete does nothing more.
            QTest::mouseClick(BotonDe(d, "BBorrar"), Qt::LeftButton);
            QVERIFY(s->EnUso(0));
            QTest::mouseClick(BotonDe(d, "BOK"), Qt::LeftButton);
        });
        const TModeloCelda& m = ModeloCelda(HorarioProfe, 0);
        QCOMPARE(m.CodigosCelda[0].str(), "As4");
        QVERIFY(m.CodigosCelda[1].vacio());
    }

    // A layout with no elements and a band too narrow to use: shown 150
    // wide, stored so; every slot stored empty with the other texts' font.
    void modeloVacio() {
        TModeloCelda& m = ModeloCelda(HorarioProfe, 0);
        for (auto& c : m.CodigosCelda) c.limpiar();
        m.AnchoCelda = 5;
        m.Fuentes[FuenteTextos] = TFuente{0, {}, 12, EstiloNegrita};
        m.Fuentes[FuenteTextos]->Nombre.asignar("Arial");
        EnEditor([&](TFormConfCelda* d) {
            SuperficieDiseno* s = d->superficie();
            for (int i = 0; i < NumElementosCelda; ++i) QVERIFY(!s->EnUso(i));
            QCOMPARE(s->PanelCelda->size(), QSize(150, 24));
            QTest::mouseClick(BotonDe(d, "BOK"), Qt::LeftButton);
        });
        QCOMPARE(m.AnchoCelda, 150);
        QCOMPARE(m.AltoCelda, 24);
        for (int i = 0; i < NumElementosCelda; ++i) {
            QVERIFY(m.CodigosCelda[static_cast<std::size_t>(i)].vacio());
            QVERIFY(m.Fuentes[static_cast<std::size_t>(i)] == m.Fuentes[FuenteTextos]);
        }
        QCOMPARE(m.Fuentes[FuenteTextos]->Tamano, 12);
        QCOMPARE(m.Fuentes[FuenteTextos]->Estilo, EstiloNegrita);
    }

    // Which options each kind shows, and the caption of the all-rooms kind.
    void opcionesPorTipo_data() {
        QTest::addColumn<int>("pestana");
        QTest::addColumn<bool>("acumular");
        QTest::addColumn<bool>("ocultarHoras");
        QTest::addColumn<QString>("titulo");
        QTest::newRow("aula") << int(TMarcoSoluc::TabAula) << false << true << QStringLiteral("Aula");
        QTest::newRow("aulas") << int(TMarcoSoluc::TabAulas) << false << false << QStringLiteral("Aulas");
        QTest::newRow("profes") << int(TMarcoSoluc::TabProfes) << true << false << QStringLiteral("Profesores");
    }
    void opcionesPorTipo() {
        QFETCH(int, pestana);
        QFETCH(bool, acumular);
        QFETCH(bool, ocultarHoras);
        QFETCH(QString, titulo);
        ElegirPestana(marco()->paginas(), pestana);
        EnEditor([&](TFormConfCelda* d) {
            QCOMPARE(d->CBAcumularGrupos->isVisible(), acumular);
            QCOMPARE(d->CBOcultarColumnaHoras->isVisible(), ocultarHoras);
            QVERIFY(d->CBRepEnCadaCelda->isVisible());
            QCOMPARE(d->windowTitle(), QStringLiteral("Configuraci\u00F3n de celda de ") + titulo);
            QTest::mouseClick(BotonDe(d, "BOK"), Qt::LeftButton);
        });
    }

    // A layout stored by "&OK" is work to keep as typed data is: closing
    // the program asks to save it, and "Yes" gives it back on the next
    // opening of the timetable. A layout confirmed unchanged, or an editor
    // closed without "&OK", asks nothing.
    void layoutGuardadoPideSalvarAlCerrar() {
        ventana_->accion(QStringLiteral("MSalvarDatos"))->trigger();
        modulo_->mensajes.mostrados.clear();
        const int lineas = ModeloCelda(HorarioProfe, 0).NumLineas;
        auto editar = [this](std::initializer_list<Qt::Key> teclas, bool ok) {
            EnEditor([&](TFormConfCelda* d) {
                d->SpinNLin->setFocus();
                for (Qt::Key k : teclas) QTest::keyClick(d->SpinNLin, k);
                if (ok) QTest::mouseClick(BotonDe(d, "BOK"), Qt::LeftButton);
                else QTest::keyClick(d, Qt::Key_Escape);
            });
        };
        auto mostrar = [this] {
            ventana_->show();
            QVERIFY(QTest::qWaitForWindowExposed(ventana_.get()));
        };
        editar({Qt::Key_Up, Qt::Key_Down}, true);
        editar({Qt::Key_Up}, false);
        QCOMPARE(ModeloCelda(HorarioProfe, 0).NumLineas, lineas);
        QVERIFY(ventana_->close());
        QVERIFY(modulo_->mensajes.mostrados.empty());
        mostrar();

        editar({Qt::Key_Up}, true);
        QCOMPARE(ModeloCelda(HorarioProfe, 0).NumLineas, lineas + 1);
        CerrarSalvandoYReabrir(*ventana_, *modulo_, ruta_);
        if (QTest::currentTestFailed()) return;
        QCOMPARE(ModeloCelda(HorarioProfe, 0).NumLineas, lineas + 1);
        mostrar();
    }

    // A second frame on a teacher's timetable is laid out again too.
    void otroMarcoSeRedispone() {
        ventana_->accion(QStringLiteral("MMarcoSoluciones"))->trigger();
        TMarcoSoluc* otro = nullptr;
        for (TMarcoSoluc* f : ventana_->findChildren<TMarcoSoluc*>())
            if (f->ranura() != 0) otro = f;
        QVERIFY(otro);
        QCOMPARE(otro->tipoVista(), int(VistaProfe));
        ventana_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(ventana_.get()));
        ElegirPestana(marco()->paginas(), TMarcoSoluc::TabGrupo);
        ElegirPestana(marco()->paginas(), TMarcoSoluc::TabProfe);
        EnEditor([&](TFormConfCelda* d) {
            SuperficieDiseno* s = d->superficie();
            Pulsar(s->PanelCelda, QPoint(s->PanelCelda->width() - 3, 3));
            QTest::keyClick(s->PanelCelda, Qt::Key_Right, Qt::ShiftModifier);
            QTest::keyClick(s->PanelCelda, Qt::Key_Right, Qt::ShiftModifier);
            QTest::mouseClick(BotonDe(d, "BOK"), Qt::LeftButton);
        });
        QCOMPARE(ModeloCelda(HorarioProfe, 0).AnchoCelda, 94);
        QCOMPARE(otro->rejilla(VistaProfe)->disposicion().anchoTotal, 114);
        otro->close();
    }
};

QTEST_MAIN(PruebaConfCelda)
#include "prueba_conf_celda.moc"
