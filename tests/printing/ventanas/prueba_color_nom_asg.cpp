// The subject-name colour panel beside the subject-names tab: a colour and
// a style chosen through its button reach the row, the model, the subject
// lines' grid and the solution frame, mark the timetable changed and come
// back from the saved file. With MEDRANTO_CAPTURAS naming a folder, pictures
// of the panel beside the grid are left there.
#include <QtTest>

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <memory>

#include "app/bases_trabajo.h"
#include "app/estado_horario.h"
#include "app/ventanas/form_color.h"
#include "comun/guion_modal.h"
#include "comun/marco_prueba.h"
#include "comun/soluc_prueba.h"
#include "dataentry/marco_datos.h"
#include "platform/db/filtro.h"
#include "platform/db/tabla.h"
#include "printing/color_nom_asg.h"
#include "solution/marco_soluc.h"

using namespace medranto;
using marco_prueba::Celda;
using marco_prueba::Centro;
using marco_prueba::Pulsar;

namespace {

// A double click on entry `fila` of one of the dialog's colour lists.
void DobleClic(QWidget* dialogo, const char* lista, int fila) {
    auto* l = dialogo->findChild<QListWidget*>(QString::fromLatin1(lista));
    l->scrollToItem(l->item(fila));
    const QPoint p = l->visualItemRect(l->item(fila)).center();
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, p);
}

int PixelesDeColor(QWidget* w, const QColor& color) {
    const QImage imagen = w->grab().toImage();
    int n = 0;
    for (int y = 0; y < imagen.height(); ++y)
        for (int x = 0; x < imagen.width(); ++x) n += imagen.pixelColor(x, y) == color;
    return n;
}

int FilaDe(RejillaDatos& r, const char* campo, const QString& texto) {
    for (int f = 0; f < r.modelo().rowCount(); ++f)
        if (Celda(r, f, campo) == texto) return f;
    return -1;
}

}  // namespace

class PruebaColorNomAsg : public QObject {
    Q_OBJECT
    EntornoTemporal entorno_;
    std::unique_ptr<ModuloConPuertos> modulo_;
    std::unique_ptr<TMainForm> ventana_;
    std::string ruta_;

    TMarcoDatos& datos() { return *ventana_->marcoDatos(); }
    TFormColorNomAsg* panel() { return datos().panelColorNomAsg(); }
    RejillaDatos& nombres() { return *datos().rejilla(TMarcoDatos::TabNomAsg); }

    // The subject of a session placed in the timetable the solution frame shows.
    int NombreMostrado() {
        const TModelo& m = M();
        const std::string abrev = ventana_->marcoSoluc()->tablaNavegacion(TipoRecurso::Prof)->Campo("ABREV").ComoTexto();
        const int prof = BuscarRecursoPorAbrev(TipoRecurso::Prof, abrev.c_str(), -1);
        for (int s = 0; s <= m.UltimaSesion; ++s)
            if (m.Sesiones[s].prof == prof && m.Sesiones[s].hora != SinColocar) return m.Sesiones[s].nomAsig;
        return -1;
    }

    // The panel's button pressed; the dialog's lists, style box and OK or
    // Cancel used as a user does.
    void ElegirColores(int filaFondo, int filaLetra, bool aceptar, int32_t* fondoInicial = nullptr) {
        GuionModal guion;
        guion.Esperar("FormColor", [&](QWidget* w) {
            auto* d = static_cast<TFormColor*>(w);
            if (fondoInicial) *fondoInicial = d->ColorFondo;
            QCOMPARE(d->windowTitle(), QStringLiteral("Color de la asignatura en el horario"));
            DobleClic(w, "fcColorListFondo", filaFondo);
            DobleClic(w, "fcColorListLetra", filaLetra);
            auto* estilo = w->findChild<QComboBox*>(QStringLiteral("ComboBoxEstilo"));
            QTest::keyClick(estilo, Qt::Key_End);  // "Cruz diagonal"
            QTest::mouseClick(Boton(w, aceptar ? "BOK" : "BCancelar"), Qt::LeftButton);
        });
        guion.Empezar();
        QTest::mouseClick(panel()->findChild<QPushButton*>(QStringLiteral("BColorAsig")), Qt::LeftButton);
        guion.Terminar();
        QVERIFY2(guion.pasos.empty(), "the colour dialog did not open");
        QVERIFY2(guion.inesperadas.isEmpty(), qPrintable(guion.inesperadas.join(QLatin1Char(','))));
    }

private slots:
    void initTestCase() {
        QVERIFY(AbrirEscuelaGenerada(entorno_, modulo_, ventana_, ruta_));
        ventana_->Layout(1);
    }
    void cleanupTestCase() {
        ventana_.reset();
        modulo_.reset();
    }

    // The user's whole way: the panel beside the subject names, a colour
    // chosen, the lines' grid and the solution painted in it, the file
    // saved and opened again with it.
    void unColorElegidoSeVeSeGuardaYVuelve() {
        const int id = NombreMostrado();
        QVERIFY(id >= 0);
        const QString abrev = QString::fromLatin1(M().NomAsigs[id].ABREV.str());
        QCOMPARE(datos().PaginaActiva(), TMarcoDatos::TabNomAsg);
        const int fila = FilaDe(nombres(), "ABREV", abrev);
        QVERIFY(fila >= 0);
        Pulsar(nombres(), fila, "NOMBRE");
        QVERIFY(panel() && panel()->isVisible());
        QCOMPARE(panel()->parentWidget()->objectName(), QStringLiteral("PanelInfo"));
        const PanelMuestras& muestras = panel()->muestras();
        QCOMPARE(muestras.muestraSolido->Fondo(), QColorDeValor(M().NomAsigs[id].COLORFONDO));
        Capturar(ventana_.get(), QStringLiteral("color_antes"));

        const int32_t rojo = TFormColor::ColorDeLista(2), azul = TFormColor::ColorDeLista(10);
        QCOMPARE(rojo, 0x2020FF);  // "ff2020" read as red, green, blue
        QVERIFY(M().NomAsigs[id].COLORFONDO != rojo);
        TMarcoSoluc& soluc = *ventana_->marcoSoluc();
        QCOMPARE(PixelesDeColor(&soluc, QColorDeValor(rojo)), 0);

        ElegirColores(2, 10, true);
        const TNomAsig& n = M().NomAsigs[id];
        QCOMPARE(n.COLORFONDO, rojo);
        QCOMPARE(n.COLORFUENT, azul);
        QCOMPARE(n.ESTILOFOND, 7);
        QVERIFY(Horario().DatosModificados);
        Tabla& t = modulo_->dm.TablaNomAsg;
        QCOMPARE(t.Campo("COLORFONDO").ComoTexto(), std::to_string(rojo));
        QCOMPARE(t.Campo("COLORFUENT").ComoTexto(), std::to_string(azul));
        QCOMPARE(muestras.muestra->Fondo(), QColorDeValor(rojo));
        QCOMPARE(muestras.muestra->Estilo(), Qt::DiagCrossPattern);
        QCOMPARE(muestras.muestraSolido->Estilo(), Qt::SolidPattern);
        QCOMPARE(muestras.muestraSolido->Letra(), QColorDeValor(azul));
        QVERIFY(PixelesDeColor(&soluc, QColorDeValor(rojo)) > 50);  // the frame's cells of that subject
        Capturar(ventana_.get(), QStringLiteral("color_despues"));

        // The subject lines' grid paints the subject's cells in it.
        QTabBar* barra = datos().paginas()->tabBar();
        QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(TMarcoDatos::TabAsig).center());
        QVERIFY(panel()->isHidden());
        RejillaDatos& lineas = *datos().rejilla(TMarcoDatos::TabAsig);
        const int linea = FilaDe(lineas, "ASIG", abrev);
        QVERIFY(linea >= 0);
        const QModelIndex celda = lineas.modelo().index(linea, lineas.modelo().ColumnaDeCampo("ASIG"));
        static_cast<QAbstractItemView&>(lineas).scrollTo(celda);
        const QImage imagen = lineas.viewport()->grab().toImage();
        QCOMPARE(imagen.pixelColor(lineas.visualRect(celda).topLeft() + QPoint(3, 3)), QColorDeValor(rojo));
        QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(TMarcoDatos::TabNomAsg).center());
        QVERIFY(panel()->isVisible());

        // Saved, and opened again.
        ventana_->accion(QStringLiteral("MSalvarDatos"))->trigger();
        QVERIFY(!Horario().DatosModificados);
        ventana_->CerrarVentanas();
        QCOMPARE(RenovarBasesTrabajo(*DataMod), 1);
        VaciarModelo();
        QVERIFY(ventana_->AbrirArchivo(ruta_));
        QCOMPARE(M().NomAsigs[id].COLORFONDO, rojo);
        QCOMPARE(M().NomAsigs[id].COLORFUENT, azul);
        QCOMPARE(M().NomAsigs[id].ESTILOFOND, 7);
        Pulsar(nombres(), FilaDe(nombres(), "ABREV", abrev), "NOMBRE");
        QVERIFY(panel() && panel()->isVisible());
        QCOMPARE(panel()->muestras().muestra->Fondo(), QColorDeValor(rojo));
        QCOMPARE(panel()->muestras().muestra->Estilo(), Qt::DiagCrossPattern);
    }

    // Cancel leaves the row, the model and the sample as they were.
    void cancelarNoCambiaNada() {
        const int fila = 0;
        Pulsar(nombres(), fila, "NOMBRE");
        Tabla& t = modulo_->dm.TablaNomAsg;
        const int id = t.Campo("ID").ComoEntero();
        const TNomAsig antes = M().NomAsigs[id];
        const std::string fondoFila = t.Campo("COLORFONDO").ComoTexto();
        const QColor muestra = panel()->muestras().muestra->Fondo();
        int32_t inicial = -1;
        ElegirColores(6, 1, false, &inicial);
        QCOMPARE(inicial, antes.COLORFONDO);
        QCOMPARE(t.Campo("COLORFONDO").ComoTexto(), fondoFila);
        QCOMPARE(M().NomAsigs[id].COLORFONDO, antes.COLORFONDO);
        QCOMPARE(M().NomAsigs[id].ESTILOFOND, antes.ESTILOFOND);
        QCOMPARE(panel()->muestras().muestra->Fondo(), muestra);
        QVERIFY(!t.Modificado());
    }

    // A row without colours (or with a colour text that is no number) opens
    // the dialog black on black; after OK both columns hold numbers.
    void unaFilaSinColoresEmpiezaEnNegro() {
        Tabla& t = modulo_->dm.TablaNomAsg;
        Pulsar(nombres(), 1, "NOMBRE");
        {
            const Rellenando rellenando(modulo_->dm);
            t.Editar();
            t.Campo("COLORFONDO").AsignarTexto("");
            t.Campo("COLORFUENT").AsignarTexto("azul");
            t.Grabar();
        }
        int32_t inicial = -1;
        ElegirColores(0, 1, true, &inicial);
        QCOMPARE(inicial, 0);
        QCOMPARE(t.Campo("COLORFONDO").ComoTexto(), std::string("16777215"));
        QCOMPARE(t.Campo("COLORFUENT").ComoTexto(), std::string("0"));
        QCOMPARE(t.Campo("ESTILOFOND").ComoEntero(), 7);
    }

    // Other tabs hide the panel; coming back shows it again.
    void soloEnLaPestanaDeNombres() {
        QTabBar* barra = datos().paginas()->tabBar();
        for (int p : {int(TMarcoDatos::TabProfes), int(TMarcoDatos::TabConex), int(TMarcoDatos::TabComent)}) {
            QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(p).center());
            QVERIFY2(panel()->isHidden(), qPrintable(QString::number(p)));
        }
        QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(TMarcoDatos::TabNomAsg).center());
        QVERIFY(panel()->isVisible());
    }

    // With nothing to edit the button opens no dialog.
    void sinFilasElBotonNoHaceNada() {
        TFormColorNomAsg suelto;
        Tabla vacia(modulo_->dm.FDConnection, "NomAsg");
        vacia.FijarFiltro(Filtro::Igual("ABREV", TextoAnsi("ninguna")));
        vacia.Filtrar(true);
        vacia.Abrir();
        QVERIFY(vacia.Vacia());
        suelto.TablaActiva = [&vacia]() -> Tabla* { return &vacia; };
        bool grabado = false;
        suelto.TrasGrabar = [&grabado] { grabado = true; };
        suelto.show();
        GuionModal guion;
        guion.Empezar();
        QTest::mouseClick(suelto.findChild<QPushButton*>(QStringLiteral("BColorAsig")), Qt::LeftButton);
        QTest::qWait(30);
        guion.Terminar();
        QVERIFY(guion.inesperadas.isEmpty());
        QVERIFY(!grabado);
    }
};

QTEST_MAIN(PruebaColorNomAsg)
#include "prueba_color_nom_asg.moc"
