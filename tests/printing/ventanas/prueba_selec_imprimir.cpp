// The print selection and page designer dialog on a generated school: the
// paper, orientation, margins and options typed or clicked go into the
// current layout of the kind on "OK" and into the saved settings file;
// closing otherwise leaves the layout as it was, except for what a font
// change or a delete stored at once; header elements placed, deleted and
// reset; the boxes each kind shows.
#include <QtTest>

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <array>
#include <memory>

#include "app/configuracion.h"
#include "app/modelo_celda.h"
#include "app/salvar_horario.h"
#include "app/ventanas/main_form.h"
#include "comun/arrastre_prueba.h"
#include "comun/diseno_prueba.h"
#include "comun/entorno_ventanas.h"
#include "comun/modulo_ventanas.h"
#include "comun/soluc_prueba.h"
#include "model/codificacion.h"
#include "platform/ui/mover_controles.h"
#include "platform/ui/panel_pintura.h"
#include "printing/selec_imprimir.h"
#include "printing/superficie_diseno.h"

using namespace medranto;

namespace {

using Imagen = ImagenDiseno;

void Escribir(QLineEdit* e, const QString& texto) {
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    QTest::keyClicks(e, texto);
}

void Elegir(QRadioButton* r) { QTest::mouseClick(r, Qt::LeftButton, {}, QPoint(8, r->height() / 2)); }

// A paper row picked in the box with the keyboard: Home, then Down.
void ElegirPapel(QComboBox* c, int fila) {
    c->setFocus();
    QTest::keyClick(c, Qt::Key_Home);
    for (int i = 0; i < fila; ++i) QTest::keyClick(c, Qt::Key_Down);
    QCOMPARE(c->currentIndex(), fila);
}

void Marcar(QCheckBox* c, bool si) {
    if (c->isChecked() != si) QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(6, c->height() / 2));
    QCOMPARE(c->isChecked(), si);
}

QString Cod(const Texto<5>& t) { return QString::fromLatin1(t.str()); }

}  // namespace

class PruebaSelecImprimir : public QObject {
    Q_OBJECT
    EntornoTemporal entorno_;
    std::unique_ptr<ModuloConPuertos> modulo_;
    std::unique_ptr<TMainForm> ventana_;
    std::string ruta_;

    std::unique_ptr<TFormSelecImprimir> Abrir(int tipo) {
        auto d = std::make_unique<TFormSelecImprimir>(ventana_.get(), tipo);
        d->show();
        if (!QTest::qWaitForWindowExposed(d.get())) return nullptr;
        return d;
    }

private slots:
    void initTestCase() { QVERIFY(AbrirEscuelaGenerada(entorno_, modulo_, ventana_, ruta_)); }
    void cleanupTestCase() {
        ventana_.reset();
        modulo_.reset();
    }
    // Every layout at its defaults, the first one current, Spanish numbers.
    void init() {
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
        for (int t = 1; t <= NumTiposHorario; ++t) {
            ModeloElegido[static_cast<std::size_t>(t - 1)] = 0;
            for (int v = 0; v < NumModelosPorTipo; ++v) CeldaPorDefecto(t, v, ParteTodo);
        }
        modulo_->mensajes.mostrados.clear();
    }

    // What the dialog shows of a teacher's layout as it opens.
    void cargaDelModelo() {
        TModeloCelda& m = ModeloCelda(HorarioProfe, 0);
        m.MargenSup = 12.5f;
        m.EnColor = 2;
        m.Borrador = 1;
        auto d = Abrir(HorarioProfe);
        QVERIFY(d);
        QCOMPARE(&d->Diseno, &m);
        QCOMPARE(d->windowTitle(), QStringLiteral("Selecci\u00F3n"));
        QCOMPARE(d->CBTamPapel->count(), 43);
        QCOMPARE(d->CBTamPapel->itemText(7), QStringLiteral("A4 210 \u00D7 297"));
        QCOMPARE(d->CBTamPapel->itemText(38), QStringLiteral("Cuartilla  160 \u00D7 220"));
        QCOMPARE(d->CBTamPapel->currentIndex(), m.TamPapel);
        QCOMPARE(d->EditAncho->text(), QStringLiteral("210"));
        QCOMPARE(d->EditAlto->text(), QStringLiteral("297"));
        QCOMPARE(d->EditColumnas->text(), QStringLiteral("1"));
        QCOMPARE(d->EditMargenSup->text(), QStringLiteral("12,5"));
        QCOMPARE(d->EditMargenDer->text(), QStringLiteral("10"));
        QVERIFY(d->CBColor->isChecked());
        QVERIFY(d->CBBorrador->isChecked());
        QVERIFY(d->EdDepart->isVisible());
        QVERIFY(d->EdDepart->currentText().isEmpty());
        QVERIFY(d->CBHorActual->isVisible());
        QVERIFY(d->EdAbrevHorarios->isVisible());
        Capturar(d.get(), QStringLiteral("selec_imprimir_profesor"));
    }

    // Paper, orientation, margins and options typed and clicked; "OK"
    // stores them, the settings file of the saved timetable keeps them.
    void okGuardaEnModeloYArchivo() {
        auto d = Abrir(HorarioProfe);
        QVERIFY(d);
        ElegirPapel(d->CBTamPapel, PapelA4);
        Elegir(d->RBOrienta[1]);
        QCOMPARE(d->EditAncho->text(), QStringLiteral("297"));
        QCOMPARE(d->EditAlto->text(), QStringLiteral("210"));
        Elegir(d->RBOrienta[0]);
        ElegirPapel(d->CBTamPapel, PapelUsuario);
        QCOMPARE(d->EditAncho->text(), QStringLiteral("210"));
        QCOMPARE(d->EditAlto->text(), QStringLiteral("210"));
        Escribir(d->EditAncho, QStringLiteral("215"));
        Escribir(d->EditAlto, QStringLiteral("280"));
        Escribir(d->EditMargenIzq, QStringLiteral("12,5"));
        Escribir(d->EditColumnas, QStringLiteral("2"));
        Marcar(d->CBLineas, true);
        Marcar(d->CBComentarios, true);
        Marcar(d->CBColor, true);
        Marcar(d->CBBorrador, false);
        QTest::mouseClick(d->BOK, Qt::LeftButton);
        QCOMPARE(d->result(), int(QDialog::Accepted));
        const TModeloCelda& m = ModeloCelda(HorarioProfe, 0);
        QCOMPARE(m.TamPapel, 0);
        QCOMPARE(m.Orientacion, 0);
        QCOMPARE(m.AnchoPapel, 215.0f);
        QCOMPARE(m.AltoPapel, 280.0f);
        QCOMPARE(m.MargenIzq, 12.5f);
        QCOMPARE(m.Columnas, 2);
        QCOMPARE(m.DibujarLineas, uint8_t{1});
        QCOMPARE(m.Comentarios, uint8_t{1});
        QCOMPARE(m.EnColor & 2, 2);
        const Imagen esperada = ImagenDe(m);

        QVERIFY(SalvarHorario(modulo_->dm, ruta_) == 1);
        CeldaPorDefecto(HorarioProfe, 0, ParteTodo);
        QVERIFY(ImagenDe(ModeloCelda(HorarioProfe, 0)) != esperada);
        QVERIFY(ventana_->AbrirArchivo(ruta_));
        QVERIFY(ImagenDe(ModeloCelda(HorarioProfe, 0)) == esperada);
        QCOMPARE(ModeloCelda(HorarioProfe, 0).MargenIzq, 12.5f);
    }

    // A sheet picked from the list lies as the orientation says, whichever
    // side the table gives first; "OK" stores the sides shown.
    void papelSegunOrientacion() {
        const struct {
            int fila, orientacion;
            float ancho, alto;
        } casos[] = {{PapelA4, 0, 210, 297}, {PapelA4, 1, 297, 210}, {40, 0, 216, 279}, {40, 1, 279, 216},
                     {41, 0, 216, 356},      {42, 0, 279, 432},      {42, 1, 432, 279}};
        for (const auto& c : casos) {
            auto d = Abrir(HorarioProfe);
            QVERIFY(d);
            Elegir(d->RBOrienta[c.orientacion]);
            ElegirPapel(d->CBTamPapel, c.fila);
            QTest::mouseClick(d->BOK, Qt::LeftButton);
            const TModeloCelda& m = ModeloCelda(HorarioProfe, 0);
            QCOMPARE(m.AnchoPapel, c.ancho);
            QCOMPARE(m.AltoPapel, c.alto);
        }
    }

    // A draft clears both colour bits.
    void borradorQuitaColor() {
        ModeloCelda(HorarioGrupo, 0).EnColor = 1;
        auto d = Abrir(HorarioGrupo);
        QVERIFY(d);
        Marcar(d->CBColor, true);
        Marcar(d->CBBorrador, true);
        QTest::mouseClick(d->BOK, Qt::LeftButton);
        QCOMPARE(ModeloCelda(HorarioGrupo, 0).EnColor, uint8_t{0});
        QCOMPARE(ModeloCelda(HorarioGrupo, 0).Borrador, uint8_t{1});
    }

    // A box that is not a number is refused with a message; the dialog
    // stays open and nothing is stored, not even the boxes before it.
    void numeroNoValidoSeRechaza() {
        const Imagen antes = ImagenDe(ModeloCelda(HorarioProfe, 0));
        auto d = Abrir(HorarioProfe);
        QVERIFY(d);
        Marcar(d->CBLineas, !d->CBLineas->isChecked());
        Escribir(d->EditMargenInf, QStringLiteral("diez"));
        QTest::mouseClick(d->BOK, Qt::LeftButton);
        QVERIFY(d->isVisible());
        QCOMPARE(modulo_->mensajes.mostrados.size(), std::size_t{1});
        QVERIFY(QString::fromStdString(Utf8DesdeAnsi(modulo_->mensajes.mostrados[0].texto)).contains("diez"));
        QVERIFY(ImagenDe(ModeloCelda(HorarioProfe, 0)) == antes);
        Escribir(d->EditMargenInf, QStringLiteral("7"));
        QTest::mouseClick(d->BOK, Qt::LeftButton);
        QCOMPARE(d->result(), int(QDialog::Accepted));
        QCOMPARE(ModeloCelda(HorarioProfe, 0).MargenInf, 7.0f);
    }

    // Margins that leave no room on the sheet, a negative one, or no
    // column are refused like a box that is not a number.
    void paginaSinSitioSeRechaza() {
        const struct {
            const char* caja;
            const char* texto;
        } casos[] = {{"EditMargenIzq", "300"}, {"EditMargenDer", "300"}, {"EditMargenSup", "300"},
                     {"EditMargenInf", "-1"},  {"EditColumnas", "0"}};
        const Imagen antes = ImagenDe(ModeloCelda(HorarioProfe, 0));
        for (const auto& c : casos) {
            modulo_->mensajes.mostrados.clear();
            auto d = Abrir(HorarioProfe);
            QVERIFY(d);
            ElegirPapel(d->CBTamPapel, PapelA4);  // 210 x 297, either way round
            Escribir(d->findChild<QLineEdit*>(QString::fromLatin1(c.caja)), QString::fromLatin1(c.texto));
            QTest::mouseClick(d->BOK, Qt::LeftButton);
            QVERIFY2(d->isVisible(), c.caja);
            QCOMPARE(modulo_->mensajes.mostrados.size(), std::size_t{1});
            QVERIFY(ImagenDe(ModeloCelda(HorarioProfe, 0)) == antes);
            d->close();
        }
    }

    // Closed by the close box: the typed boxes and options are not stored.
    void cerrarNoGuarda() {
        const Imagen antes = ImagenDe(ModeloCelda(HorarioAula, 0));
        auto d = Abrir(HorarioAula);
        QVERIFY(d);
        ElegirPapel(d->CBTamPapel, 6);
        Escribir(d->EditMargenSup, QStringLiteral("30"));
        Marcar(d->CBLineas, !d->CBLineas->isChecked());
        d->close();
        QVERIFY(d->result() != QDialog::Accepted);
        QVERIFY(ImagenDe(ModeloCelda(HorarioAula, 0)) == antes);
    }

    // The defaults are only shown until "OK": the dialog closed by its
    // close box after them leaves the layout as it was, a landscape page
    // with its sides and the header with its elements where they were.
    void valoresPorDefectoSinOkNoCambianNada() {
        auto d = Abrir(HorarioProfe);
        QVERIFY(d);
        Elegir(d->RBOrienta[1]);
        QLabel* fecha = d->superficie()->Elementos[11];
        Arrastrar(fecha, QPoint(3, 3), QPoint(40, 20));
        QTest::mouseClick(d->BOK, Qt::LeftButton);
        const Imagen antes = ImagenDe(ModeloCelda(HorarioProfe, 0));
        QCOMPARE(ModeloCelda(HorarioProfe, 0).AnchoPapel, 297.0f);

        d = Abrir(HorarioProfe);
        QVERIFY(d);
        const QPoint movida = d->superficie()->Elementos[11]->pos();
        QTest::mouseClick(d->BDefecto, Qt::LeftButton);
        QVERIFY(d->superficie()->Elementos[11]->pos() != movida);
        d->close();
        QVERIFY(ImagenDe(ModeloCelda(HorarioProfe, 0)) == antes);
        QCOMPARE(ModeloCelda(HorarioProfe, 0).AnchoPapel, 297.0f);
        QCOMPARE(ModeloCelda(HorarioProfe, 0).AltoPapel, 210.0f);
    }

    // What each kind shows and allows.
    void cajasYBotonesPorTipo_data() {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<bool>("individual");
        QTest::addColumn<bool>("depart");
        QTest::addColumn<QStringList>("deshabilitados");
        const QStringList colectivos = {"BNumero", "BAbrev", "BNombre", "BTNCG", "BDepartamento", "BTutor", "BFuenteListados"};
        QTest::newRow("profesor") << 1 << true << true << QStringList{"BTNCG", "BTutor"};
        QTest::newRow("grupo") << 2 << true << false << QStringList{"BDepartamento"};
        QTest::newRow("aula") << 3 << true << false << QStringList{"BTNCG", "BDepartamento", "BTutor"};
        QTest::newRow("profesores") << 4 << false << true << colectivos;
        QTest::newRow("grupos") << 5 << false << false << colectivos;
        QTest::newRow("aulas") << 6 << false << false << colectivos;
    }
    void cajasYBotonesPorTipo() {
        QFETCH(int, tipo);
        QFETCH(bool, individual);
        QFETCH(bool, depart);
        QFETCH(QStringList, deshabilitados);
        auto d = Abrir(tipo);
        QVERIFY(d);
        for (QCheckBox* c : {d->CBComentarios, d->CBListaProf, d->CBHorActual, d->CBUnoSolo, d->CBAjustarCeldas})
            QCOMPARE(c->isVisible(), individual);
        QCOMPARE(d->EdDepart->isVisible(), depart);
        QCOMPARE(d->LDepart->isVisible(), depart);
        const QStringList todos = {"BTitulo", "BPagina", "BNumero", "BAbrev", "BNombre", "BTNCG", "BDepartamento",
                                   "BTutor", "BLogo1", "BLogo2", "BLogo3", "BLogo4", "BFecha", "BFuenteListados"};
        for (const QString& n : todos) {
            auto* b = d->findChild<QPushButton*>(n);
            QVERIFY2(b, qPrintable(n));
            QVERIFY2(b->isEnabled() == !deshabilitados.contains(n), qPrintable(n));
        }
        if (tipo == HorarioGrupos) Capturar(d.get(), QStringLiteral("selec_imprimir_grupos"));
    }

    // The teacher's default header: the slots in use, their loaded captions;
    // new elements take the free slots 7, 9, 12... and are placed on the band;
    // "OK" stores their codes, places and fonts.
    void elementosDeCabecera() {
        auto d = Abrir(HorarioProfe);
        QVERIFY(d);
        SuperficieDiseno* s = d->superficie();
        std::vector<int> usados;
        for (int i = 0; i < NumElementosCabecera; ++i)
            if (s->EnUso(i)) usados.push_back(i);
        QCOMPARE(usados, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 8, 10, 11}));
        QCOMPARE(s->Elementos[0]->text(), QStringLiteral("Medranto"));
        QVERIFY(s->PanelCelda->width() >= 10);
        for (int i : usados)
            if (s->Codigo(i) == 4) QCOMPARE(s->Elementos[static_cast<std::size_t>(i)]->text(), QStringLiteral("Pag: --"));

        auto colocar = [&](const char* boton, QPoint donde) {
            QTest::mouseClick(d->findChild<QPushButton*>(QString::fromLatin1(boton)), Qt::LeftButton);
            const int hueco = s->ElementoPendiente;
            QTest::mouseClick(s->PanelCelda, Qt::LeftButton, {}, donde);
            return hueco;
        };
        QCOMPARE(colocar("BFecha", QPoint(300, 40)), 7);
        QCOMPARE(colocar("BLogo2", QPoint(400, 10)), 9);
        QCOMPARE(colocar("BTitulo", QPoint(200, 60)), 12);
        QCOMPARE(s->Elementos[9]->size(), QSize(65, 75));
        QCOMPARE(s->Elementos[7]->pos(), QPoint(300, 40));
        QTest::mouseClick(d->BOK, Qt::LeftButton);
        const TModeloCelda& m = ModeloCelda(HorarioProfe, 0);
        QCOMPARE(Cod(m.CodigosCabecera[7]), QStringLiteral("Fech"));
        QCOMPARE(Cod(m.CodigosCabecera[9]), QStringLiteral("Log2"));
        QCOMPARE(Cod(m.CodigosCabecera[12]), QStringLiteral("Tit"));
        QCOMPARE(m.Rectangulos[PrimerRectanguloCabecera + 9], (TRectangulo{400, 10, 465, 85}));
        QCOMPARE(m.Rectangulos[PrimerRectanguloCabecera + 7].Izquierda, 300);
        QCOMPARE(m.Rectangulos[PrimerRectanguloCabecera + 7].Arriba, 40);
    }

    // A delete empties the slot's code at once, even if the dialog is then
    // closed; the program's name comes back only with the defaults.
    void borrarYValoresPorDefecto() {
        auto d = Abrir(HorarioProfe);
        QVERIFY(d);
        SuperficieDiseno* s = d->superficie();
        QLabel* programa = s->Elementos[0];
        QTest::mouseClick(programa, Qt::LeftButton, {}, QPoint(3, 3));
        QTest::mouseClick(s->BBorrar, Qt::LeftButton);
        QVERIFY(!s->EnUso(0));
        QCOMPARE(Cod(ModeloCelda(HorarioProfe, 0).CodigosCabecera[0]), QString());
        d->close();
        QCOMPARE(Cod(ModeloCelda(HorarioProfe, 0).CodigosCabecera[0]), QString());

        d = Abrir(HorarioProfe);
        QVERIFY(d);
        s = d->superficie();
        QVERIFY(!s->EnUso(0));
        Escribir(d->EditMargenSup, QStringLiteral("25"));
        QTest::mouseClick(d->BDefecto, Qt::LeftButton);
        QVERIFY(s->EnUso(0));
        QCOMPARE(s->Elementos[0]->text(), QStringLiteral("Medranto"));
        QCOMPARE(d->EditMargenSup->text(), QStringLiteral("25"));
        QTest::mouseClick(d->BOK, Qt::LeftButton);
        QCOMPARE(Cod(ModeloCelda(HorarioProfe, 0).CodigosCabecera[0]), QStringLiteral("ZPM"));
        QCOMPARE(ModeloCelda(HorarioProfe, 0).MargenSup, 25.0f);
    }

    // The program's name jumps back to its stored place after a drag.
    void nombreDelProgramaNoSeMueve() {
        auto d = Abrir(HorarioProfe);
        QVERIFY(d);
        QLabel* programa = d->superficie()->Elementos[0];
        const QRect antes = programa->geometry();
        QLabel* fecha = d->superficie()->Elementos[11];
        QCOMPARE(d->superficie()->Codigo(11), 15);
        const QPoint fechaAntes = fecha->pos();
        Arrastrar(programa, QPoint(3, 3), QPoint(40, 20));
        QCOMPARE(programa->geometry(), antes);
        Arrastrar(fecha, QPoint(3, 3), QPoint(40, 20));
        QCOMPARE(fecha->pos(), fechaAntes + QPoint(40, 20));
    }

    // A font change on the surface is stored at once: closing afterwards
    // keeps it.
    void cambioDeFuenteSeGuardaAlMomento() {
        auto d = Abrir(HorarioProfe);
        QVERIFY(d);
        SuperficieDiseno* s = d->superficie();
        QTest::mouseClick(s->Elementos[2], Qt::LeftButton, {}, QPoint(3, 3));
        QCOMPARE(s->ElementoSeleccionado, 2);
        s->FontSizeCombo->setFocus();
        s->FontSizeCombo->lineEdit()->selectAll();
        QTest::keyClicks(s->FontSizeCombo->lineEdit(), QStringLiteral("26"));
        d->close();
        const auto& f = ModeloCelda(HorarioProfe, 0).Fuentes[PrimeraFuenteCabecera + 2];
        QVERIFY(f);
        QCOMPARE(f->Tamano, 26);
    }

    // A dialog that changes the page leaves something to save: closing the
    // program asks, and "Yes" keeps the page for the next opening of the
    // timetable. A dialog confirmed without a change asks nothing.
    void paginaCambiadaPideSalvarAlCerrar() {
        ventana_->accion(QStringLiteral("MSalvarDatos"))->trigger();
        auto confirmar = [this](const QString& columnas) {
            auto d = Abrir(HorarioProfe);
            QVERIFY(d);
            Escribir(d->EditColumnas, columnas);
            QTest::mouseClick(d->BOK, Qt::LeftButton);
            QCOMPARE(d->result(), int(QDialog::Accepted));
        };
        auto mostrar = [this] {
            ventana_->show();
            QVERIFY(QTest::qWaitForWindowExposed(ventana_.get()));
        };
        confirmar(QStringLiteral("1"));
        QVERIFY(ventana_->close());
        QVERIFY(modulo_->mensajes.mostrados.empty());
        mostrar();

        confirmar(QStringLiteral("2"));
        CerrarSalvandoYReabrir(*ventana_, *modulo_, ruta_);
        if (QTest::currentTestFailed()) return;
        QCOMPARE(ModeloCelda(HorarioProfe, 0).Columnas, 2);
        mostrar();
    }
};

QTEST_MAIN(PruebaSelecImprimir)
#include "prueba_selec_imprimir.moc"
