// A group's bell frame ("Marco") typed in the groups tab reaches the checks
// at once: a run started from the menu without leaving the tab lists the
// lines of a connection whose groups keep different frames, and once the
// frames agree again the tab is left without such a fault.
#include <QtTest>

#include <QAction>
#include <QCheckBox>
#include <QPushButton>
#include <QTableView>
#include <memory>

#include "app/carpeta_programa.h"
#include "app/modulo.h"
#include "app/ventanas/main_form.h"
#include "comun/dialogo_usuario.h"
#include "comun/entorno_ventanas.h"
#include "comun/modulo_ventanas.h"
#include "comun/teclado_marco.h"
#include "comun/ventana_escuela.h"
#include "dataentry/marco_datos.h"
#include "model/codificacion.h"
#include "model/errores_entrada.h"
#include "platform/grid/navegador_datos.h"

using namespace medranto;

namespace {

// The listed faults of different frames within a connection, as shown.
QStringList FaltasDeMarco() {
    QStringList faltas;
    for (Sentencia s(DataMod->FDConnectionTemp.conexion().db(), "SELECT TEXTO FROM Errores"); s.Paso();) {
        const QString texto = QString::fromStdString(s.Columna(0).ComoTextoUtf8());
        if (texto.startsWith(QStringLiteral("Marco horario diferente"))) faltas << texto;
    }
    return faltas;
}

// A double click on row `fila` of the list of faults.
void DobleClic(TMarcoDatos& marco, int fila) {
    QTableView* lista = marco.gridErrores();
    const QRect celda = lista->visualRect(lista->model()->index(fila, 0));
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, celda.center());
    QTest::mouseDClick(lista->viewport(), Qt::LeftButton, {}, celda.center());
}

// The rows of the list of faults that start with `texto`.
std::vector<int> FilasQueEmpiezan(TMarcoDatos& marco, const QString& texto) {
    std::vector<int> filas;
    QAbstractItemModel* modelo = marco.gridErrores()->model();
    for (int f = 0; f < modelo->rowCount(); ++f)
        if (modelo->index(f, 0).data().toString().startsWith(texto)) filas.push_back(f);
    return filas;
}

}  // namespace

class PruebaMarcoDeGrupo : public QObject {
    Q_OBJECT
    EntornoTemporal entorno_;
    std::unique_ptr<ModuloConPuertos> modulo_;
    std::unique_ptr<TMainForm> ventana_;

    TMarcoDatos& marco() const { return *ventana_->marcoDatos(); }

    // "Usar dos marcos horarios" ticked in the general parameters, then OK.
    void DosMarcos() {
        EnDialogo(
            "FormParaGen",
            [](QWidget* d) {
                QTest::mouseClick(Hijo<QCheckBox>(d, "CBUsarBandas"), Qt::LeftButton, {}, QPoint(6, 6));
                QVERIFY(Hijo<QCheckBox>(d, "CBUsarBandas")->isChecked());
                QTest::mouseClick(Hijo<QPushButton>(d, "BOK"), Qt::LeftButton);
            },
            [this] { ventana_->accion(QStringLiteral("MParametrosGenerales"))->trigger(); });
        ventana_->activateWindow();  // back from the dialog
        QVERIFY(QTest::qWaitForWindowActive(ventana_.get()));
    }
    // The group of the navigator's first row moved on `pasos` rows, its
    // frame typed into the "Marco" box.
    void MarcoDelGrupo(int pasos, const char* banda) {
        NavegadorDatos& nav = *marco().paginaRecurso(TipoRecurso::Grup).navegador;
        QTest::mouseClick(nav.boton(BotonNavegador::Primero), Qt::LeftButton);
        for (int i = 0; i < pasos; ++i) QTest::mouseClick(nav.boton(BotonNavegador::Siguiente), Qt::LeftButton);
        Mecanografo(marco()).Caja(TipoRecurso::Grup, "BANDAH", QString::fromLatin1(banda));
        QApplication::processEvents();
    }
    // "Todas las sesiones" from the menu; the conditions dialog, when it
    // opens, left with "Salir". True when it opened.
    bool GenerarDesdeElMenu() {
        GuionModal guion;
        guion.Esperar("FormGenerarCondi", [](QWidget* w) { Pulsar(w, "BSalir"); });
        guion.Empezar();
        ventana_->accion(QStringLiteral("MPonerTodas"))->trigger();
        QApplication::processEvents();
        guion.Terminar();
        return guion.pasos.empty();
    }

private slots:
    void initTestCase() {
        PrepararCarpetaPrograma();
        modulo_ = std::make_unique<ModuloConPuertos>();
        QVERIFY(AbrirEscuela(entorno_, modulo_->dm, ventana_));
        ventana_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(ventana_.get()));
    }
    void cleanupTestCase() {
        ventana_.reset();
        modulo_.reset();
    }

    // Connection 1 joins a line of G0 and one of G1.
    void elMarcoTecleadoLlegaALasComprobaciones() {
        DosMarcos();
        QVERIFY(ventana_->marcoDatos());
        Mecanografo(marco()).Pestana(TMarcoDatos::TabGrupos);
        QCOMPARE(marco().PaginaActiva(), TMarcoDatos::TabGrupos);

        // G0 alone in frame 1: the run stops on the two lines of connection 1.
        MarcoDelGrupo(0, "1");
        QCOMPARE(QByteArray(M().Grupos[0].ABREV.str()), QByteArray("G0"));
        QCOMPARE(M().Grupos[0].BANDAH, 1);
        QVERIFY(!GenerarDesdeElMenu());
        QCOMPARE(FaltasDeMarco().size(), 2);
        QCOMPARE(ErroresEncontrados, 1);
        QVERIFY(marco().gridErrores()->isVisible());
        // Each names a line of the connection, one of G0 and one of G1.
        const std::vector<int> filas =
            FilasQueEmpiezan(marco(), QString::fromUtf8("Marco horario diferente dentro de conexi\u00F3n 1 en l\u00EDnea"));
        QCOMPARE(filas.size(), std::size_t(2));
        QStringList grupos;
        for (int fila : filas) {
            DobleClic(marco(), fila);
            QCOMPARE(marco().PaginaActiva(), TMarcoDatos::TabAsig);
            Tabla& lineas = DataMod->TablaAsig;
            QCOMPARE(lineas.Campo("NCON").ComoEntero(), 1);
            grupos << QString::fromStdString(lineas.Campo("GRUP").ComoTexto());
        }
        grupos.sort();
        QCOMPARE(grupos, (QStringList{QStringLiteral("G0"), QStringLiteral("G1")}));
        Mecanografo(marco()).Pestana(TMarcoDatos::TabGrupos);

        // G1 follows it, and the tab is left (the list hides the solution
        // panel and the run commands): no fault of frames is left.
        MarcoDelGrupo(1, "1");
        QCOMPARE(M().Grupos[1].BANDAH, 1);
        Mecanografo(marco()).Pestana(TMarcoDatos::TabAsig);
        QCOMPARE(FaltasDeMarco(), QStringList());
        QCOMPARE(ErroresEncontrados, 0);
        QVERIFY(GenerarDesdeElMenu());
        QCOMPARE(FaltasDeMarco(), QStringList());

        // G0 back to frame 0 and the run asked at once: its lines differ again.
        Mecanografo(marco()).Pestana(TMarcoDatos::TabGrupos);
        MarcoDelGrupo(0, "0");
        QVERIFY(!GenerarDesdeElMenu());
        QCOMPARE(FaltasDeMarco().size(), 2);
    }
};

QTEST_MAIN(PruebaMarcoDeGrupo)
#include "prueba_marco_de_grupo.moc"
