// Insert (the key or Editar > Inserta línea) on a grid of the data frame
// that holds more rows than it shows: the new line stands next to the row
// that was current, in view, with the cursor on it, and what the user types
// next goes into it; also with the grid sorted by a title and from the last
// row in view.
#include <QtTest>

#include <QAction>
#include <QApplication>
#include <cstdlib>
#include <memory>
#include <set>

#include "app/carpeta_programa.h"
#include "app/ventanas/main_form.h"
#include "comun/entorno_ventanas.h"
#include "comun/marco_prueba.h"
#include "comun/modulo_ventanas.h"
#include "comun/teclado_marco.h"
#include "comun/ventana_escuela.h"
#include "dataentry/marco_datos.h"
#include "platform/grid/rejilla_datos.h"

using namespace medranto;
using namespace medranto::marco_prueba;

namespace {

// The last row the grid shows whole.
int UltimaALaVista(RejillaDatos& r) {
    const int alto = r.viewport()->height();
    const int f = r.rowAt(alto - 1);
    if (f < 0) return r.modelo().rowCount() - 1;
    return r.visualRect(r.model()->index(f, 0)).bottom() < alto ? f : f - 1;
}

std::set<int64_t> Marcadores(RejillaDatos& r) {
    std::set<int64_t> marcas;
    for (int f = 0; f < r.modelo().rowCount(); ++f) marcas.insert(r.modelo().MarcadorDe(f));
    return marcas;
}

// The row whose record was not among `antes`, -1 when none.
int FilaNueva(RejillaDatos& r, const std::set<int64_t>& antes) {
    for (int f = 0; f < r.modelo().rowCount(); ++f)
        if (!antes.contains(r.modelo().MarcadorDe(f))) return f;
    return -1;
}

}  // namespace

class PruebaInsertarLinea : public QObject {
    Q_OBJECT
    EntornoTemporal entorno_;
    std::unique_ptr<ModuloConPuertos> modulo_;
    std::unique_ptr<TMainForm> ventana_;

private slots:
    void initTestCase() {
        PrepararCarpetaPrograma();
        modulo_ = std::make_unique<ModuloConPuertos>();
        QVERIFY(AbrirEscuela(entorno_, modulo_->dm, ventana_));
        ventana_->Layout(1);  // data and solution: the grids show fewer rows than they hold
        ventana_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(ventana_.get()));
    }
    void cleanupTestCase() {
        Horario().DatosModificados = false;
        ventana_.reset();
        modulo_.reset();
    }

    void laLineaNuevaQuedaALaVistaYRecibeLoTecleado_data() {
        QTest::addColumn<int>("pestana");
        QTest::addColumn<QString>("titulo");  // clicked first, to sort the grid
        QTest::addColumn<int>("fila");  // the row clicked, -1 the last one in view
        QTest::addColumn<QString>("pulsada");  // the column clicked
        QTest::addColumn<QString>("tecleada");  // the column typed into after Insert
        QTest::addColumn<bool>("menu");  // Insert from the Edit menu instead of the key
        const int asig = TMarcoDatos::TabAsig, nombres = TMarcoDatos::TabNomAsg;
        QTest::newRow("lineas, quinta fila") << asig << QString() << 4 << "GRUP" << "EDIFICIO" << false;
        QTest::newRow("lineas, desde el menu") << asig << QString() << 6 << "PROF" << "EDIFICIO" << true;
        QTest::newRow("lineas por asignatura") << asig << "ASIG" << 4 << "GRUP" << "EDIFICIO" << false;
        QTest::newRow("lineas por grupo") << asig << "GRUP" << 4 << "PROF" << "EDIFICIO" << false;
        QTest::newRow("lineas, ultima a la vista") << asig << QString() << -1 << "EDIFICIO" << "EDIFICIO" << false;
        QTest::newRow("nombres, ultima a la vista") << nombres << QString() << -1 << "NOMBRE" << "NOMBRE" << false;
    }
    void laLineaNuevaQuedaALaVistaYRecibeLoTecleado() {
        QFETCH(int, pestana);
        QFETCH(QString, titulo);
        QFETCH(int, fila);
        QFETCH(QString, pulsada);
        QFETCH(QString, tecleada);
        QFETCH(bool, menu);
        TMarcoDatos& marco = *ventana_->marcoDatos();
        Mecanografo(marco).Pestana(static_cast<TMarcoDatos::Pagina>(pestana));
        RejillaDatos& r = *marco.rejilla(static_cast<TMarcoDatos::Pagina>(pestana));
        QTest::keyClick(&r, Qt::Key_Home, Qt::ControlModifier);  // back to the top
        QVERIFY(r.modelo().rowCount() > UltimaALaVista(r) + 2);
        if (!titulo.isEmpty()) {
            PulsarTitulo(r, qPrintable(titulo));
            QCOMPARE(QString::fromStdString(r.tabla().CamposIndice()), titulo);
        }
        const int clicada = fila >= 0 ? fila : UltimaALaVista(r);
        Pulsar(r, clicada, qPrintable(pulsada));
        const int64_t actual = r.modelo().MarcadorDe(clicada);
        const std::set<int64_t> antes = Marcadores(r);
        if (menu)
            ventana_->accion(QStringLiteral("MInsertar"))->trigger();
        else
            QTest::keyClick(&r, Qt::Key_Insert);
        QApplication::processEvents();

        const int nueva = FilaNueva(r, antes);
        QVERIFY(nueva >= 0);
        QCOMPARE(std::abs(nueva - r.modelo().FilaDeMarcador(actual)), 1);
        QCOMPARE(r.currentIndex().row(), nueva);
        QCOMPARE(r.modelo().FilaCursor(), nueva);
        QCOMPARE(QString::fromStdString(r.CampoActivo()), tecleada);
        QVERIFY(r.visualRect(r.currentIndex()).intersects(r.viewport()->rect()));

        const int64_t marcador = r.modelo().MarcadorDe(nueva);
        QTest::keyClick(&r, 'B');
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
        QCOMPARE(Celda(r, r.modelo().FilaDeMarcador(marcador), qPrintable(tecleada)), QStringLiteral("B"));
    }
};

QTEST_MAIN(PruebaInsertarLinea)
#include "prueba_insertar_linea.moc"

