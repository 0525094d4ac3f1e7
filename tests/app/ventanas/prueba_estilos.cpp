// Visual styles: the style selector, and every style readable in the data
// frame, the week view and the progress dialog (the text of a grid row
// differs clearly in lightness from the row's background).
#include <QtTest>

#include <QComboBox>
#include <QLabel>
#include <QTableView>
#include <QTableWidget>
#include <map>
#include <memory>

#include "app/bases_trabajo.h"
#include "app/carpeta_programa.h"
#include "app/ventanas/main_form.h"
#include "comun/archivo_centro.h"
#include "comun/entorno_ventanas.h"
#include "comun/modulo_ventanas.h"
#include "dataentry/marco_datos.h"
#include "platform/grid/rejilla_datos.h"
#include "generation/estado_generacion.h"
#include "generation/hilo_coloca.h"
#include "generation/ventanas/generar.h"
#include "model/modelo.h"
#include "model/colocacion.h"
#include "solution/marco_soluc.h"
#include "solution/rejilla_soluc.h"
#include "platform/db/tabla.h"

using namespace medranto;

namespace {

// A clear margin of lightness (0..255) between a text and its background.
constexpr int MargenLegible = 100;

// Lightness of the most frequent colour of the area (its background) and
// the largest difference of any pixel from it (the text drawn on it).
int Contraste(const QImage& imagen, const QRect& area) {
    std::map<QRgb, int> cuenta;
    const QRect r = area.intersected(imagen.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) ++cuenta[imagen.pixel(x, y)];
    if (cuenta.empty()) return 0;
    const QRgb fondo = std::max_element(cuenta.begin(), cuenta.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
    const int luzFondo = QColor(fondo).lightness();
    int mayor = 0;
    for (const auto& [color, n] : cuenta) mayor = std::max(mayor, std::abs(QColor(color).lightness() - luzFondo));
    return mayor;
}

// The grid cell's area in a picture of the grid's viewport.
QRect Celda(QTableView* vista, int fila, int columna) {
    return vista->visualRect(vista->model()->index(fila, columna)).adjusted(1, 1, -1, -1);
}

// Keeps a picture of the widget when MEDRANTO_CAPTURAS names a folder.
void Capturar(const QImage& imagen, const QString& nombre) {
    const QByteArray carpeta = qgetenv("MEDRANTO_CAPTURAS");
    if (!carpeta.isEmpty()) imagen.save(QString::fromLocal8Bit(carpeta) + QLatin1Char('/') + nombre + QStringLiteral(".png"));
}

}  // namespace

class PruebaEstilos : public QObject {
    Q_OBJECT
    EntornoTemporal entorno_;
    std::unique_ptr<ModuloConPuertos> modulo_;
    std::unique_ptr<TMainForm> ventana_;

    QComboBox* selector() const { return ventana_->paneles().estilos; }

    // Chooses a style with the keyboard, as the user does.
    void Elegir(int indice) {
        selector()->setFocus();
        QTest::keyClick(selector(), Qt::Key_Home);
        for (int i = 0; i < indice; ++i) QTest::keyClick(selector(), Qt::Key_Down);
        QCOMPARE(selector()->currentIndex(), indice);
    }

private slots:
    void initTestCase() {
        PrepararCarpetaPrograma();
        SembrarRecursos(MEDRANTO_RECURSOS);
        QDir::setCurrent(QString::fromStdString(CarpetaProgramaUsuario()));
        modulo_ = std::make_unique<ModuloConPuertos>();
        ventana_ = std::make_unique<TMainForm>();
        ventana_->show();
        QVERIFY(QTest::qWaitForWindowExposed(ventana_.get()));
        const std::string archivo = (entorno_.carpetaPrograma() + QStringLiteral("/escuela.dat")).toStdString();
        QCOMPARE(EscribirCentro(modulo_->dm, CentroEscolar(), archivo), 1);
        QVERIFY(ventana_->AbrirArchivo(archivo));
        // One session placed on Monday, first period, in its teacher's week.
        TSesion& s = M().Sesiones[0];
        PonerAnillo(0, 0);
        M().HaySolucion = 1;
        Tabla* profes = ventana_->marcoSoluc()->tablaNavegacion(TipoRecurso::Prof);
        QVERIFY(profes->Localizar({"ABREV"}, {TextoAnsi(M().Profes[s.prof].ABREV.str())}));
        QCOMPARE(ventana_->marcoSoluc()->recursoActual(), s.prof);
    }
    void cleanupTestCase() {
        ventana_.reset();
        modulo_.reset();
    }

    // At first start (no style stored) the platform's look is chosen and
    // shown; every name starts with a capital.
    void laListaNombraCadaEstiloYMuestraElElegido() {
        QStringList nombres;
        for (int i = 0; i < selector()->count(); ++i) nombres << selector()->itemText(i);
        QCOMPARE(nombres.mid(1), (QStringList{"Azul", "Oscuro", "Verde"}));
        for (const QString& n : nombres) QVERIFY2(!n.isEmpty() && n[0].isUpper(), qPrintable(n));
        QCOMPARE(selector()->currentIndex(), 0);
        QVERIFY(!selector()->currentText().isEmpty());
    }

    void cadaEstiloSeLeeEnLasRejillasYEnElDialogoDeGenerar_data() {
        QTest::addColumn<int>("indice");
        for (int i : {1, 2, 3, 0}) QTest::newRow(qPrintable(QStringLiteral("estilo %1").arg(i))) << i;  // each one a change
    }
    void cadaEstiloSeLeeEnLasRejillasYEnElDialogoDeGenerar() {
        QFETCH(int, indice);
        Elegir(indice);
        const QString estilo = selector()->currentText();
        QCOMPARE(Estilo, indice);

        // The data frame: a row and the alternate row of the subject abbreviations.
        QTableView* datos = ventana_->marcoDatos()->rejilla(TMarcoDatos::TabNomAsg);
        QVERIFY(datos);
        QVERIFY(datos->model()->rowCount() >= 2);
        const QImage rejilla = datos->viewport()->grab().toImage();
        Capturar(ventana_->grab().toImage(), QStringLiteral("estilo_%1_ventana").arg(estilo));
        for (int fila : {0, 1})
            QVERIFY2(Contraste(rejilla, Celda(datos, fila, 1)) >= MargenLegible,
                     qPrintable(QStringLiteral("%1, datos, fila %2").arg(estilo).arg(fila)));

        // The week view: the cell of the placed session.
        QTableView* semana = ventana_->marcoSoluc()->rejilla(VistaProfe);
        QVERIFY(!ventana_->marcoSoluc()->TextoCelda(VistaProfe, 1, 1).isEmpty());
        QVERIFY2(Contraste(semana->viewport()->grab().toImage(), Celda(semana, 0, 0)) >= MargenLegible,
                 qPrintable(QStringLiteral("%1, semana").arg(estilo)));

        // The progress dialog: its title, a caption and a value.
        Ejecucion().ModoGeneracion = Modo::PonerTodas;  // waits for "&Generar"
        HiloColoca hilo;
        TFormGenerar dialogo(*ventana_, hilo);
        dialogo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialogo));
        const QImage imagen = dialogo.grab().toImage();
        Capturar(imagen, QStringLiteral("estilo_%1_generar").arg(estilo));
        QLabel* total = dialogo.etiqueta("labTotSes");
        QLabel* rotulo = nullptr;
        for (QLabel* l : total->parentWidget()->findChildren<QLabel*>())
            if (l->text() == QStringLiteral("Total:")) rotulo = l;
        QVERIFY(rotulo);
        for (QLabel* l : {dialogo.etiqueta("labTitulo"), rotulo, total})
            QVERIFY2(Contraste(imagen, QRect(l->mapTo(&dialogo, QPoint(0, 0)), l->size())) >= MargenLegible,
                     qPrintable(QStringLiteral("%1, generar, %2").arg(estilo, l->text())));
        dialogo.close();
    }
};

QTEST_MAIN(PruebaEstilos)
#include "prueba_estilos.moc"
