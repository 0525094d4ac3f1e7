// The warnings a run lists when its checks are asked for lead, on a double
// click, to the row they name: a room below the "*" row of undetermined
// rooms, a teacher whose number leaves a gap before the next one, a subject
// line that the quick filter typed since the last jump hides.
#include <QtTest>

#include <QAction>
#include <QComboBox>
#include <QTableView>
#include <QTableWidget>
#include <functional>
#include <memory>

#include "app/carpeta_programa.h"
#include "app/comprobaciones_almacen.h"
#include "app/modulo.h"
#include "app/ventanas/main_form.h"
#include "comun/dialogo_usuario.h"
#include "comun/entorno_ventanas.h"
#include "comun/modulo_ventanas.h"
#include "comun/soluc_prueba.h"
#include "comun/teclado_marco.h"
#include "comun/ventana_escuela.h"
#include "dataentry/marco_datos.h"
#include "model/errores_entrada.h"
#include "model/mensajes.h"
#include "platform/grid/navegador_datos.h"
#include "platform/grid/rejilla_datos.h"

using namespace medranto;

namespace {

// The row of the list of faults that starts with `texto`, -1 when none.
int FilaDeAviso(TMarcoDatos& marco, const QString& texto) {
    QAbstractItemModel* modelo = marco.gridErrores()->model();
    for (int f = 0; f < modelo->rowCount(); ++f)
        if (modelo->index(f, 0).data().toString().startsWith(texto)) return f;
    return -1;
}

void DobleClic(TMarcoDatos& marco, int fila) {
    QTableView* lista = marco.gridErrores();
    lista->scrollTo(lista->model()->index(fila, 0));
    const QRect celda = lista->visualRect(lista->model()->index(fila, 0));
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, celda.center());
    QTest::mouseDClick(lista->viewport(), Qt::LeftButton, {}, celda.center());
}

// Every cell of a time map typed over with `codigo`, from its first cell on.
void LlenarMapa(QTableWidget* mapa, char codigo) {
    QVERIFY(mapa && mapa->isVisible());
    QTest::mouseClick(mapa->viewport(), Qt::LeftButton, {}, mapa->visualRect(mapa->model()->index(0, 0)).center());
    const int celdas = mapa->rowCount() * (mapa->columnCount() / 2);
    QTest::keyClicks(mapa, QString(celdas, QLatin1Char(codigo)));
}

}  // namespace

class PruebaSaltosAvisos : public QObject {
    Q_OBJECT
    EntornoTemporal entorno_;
    std::unique_ptr<ModuloConPuertos> modulo_;
    std::unique_ptr<PuertoComprobacionesModulo> comprobaciones_;
    std::unique_ptr<TMainForm> ventana_;

    TMarcoDatos& marco() const { return *ventana_->marcoDatos(); }
    Mecanografo teclas() const { return Mecanografo(marco()); }

    // The navigator of a teacher, group or room tab on the row of `abrev`.
    void IrA(TipoRecurso tipo, const char* abrev) {
        NavegadorDatos& nav = *marco().paginaRecurso(tipo).navegador;
        Tabla& t = tipo == TipoRecurso::Prof ? DataMod->TablaProf : DataMod->TablaAula;
        QTest::mouseClick(nav.boton(BotonNavegador::Primero), Qt::LeftButton);
        for (int i = 0; i < 60 && t.Campo("ABREV").ComoTexto() != abrev; ++i)
            QTest::mouseClick(nav.boton(BotonNavegador::Siguiente), Qt::LeftButton);
        QCOMPARE(t.Campo("ABREV").ComoTexto(), std::string(abrev));
    }
    // The subject, group and teacher of the subject-line grid's current row.
    QString LineaActual() const {
        RejillaDatos& r = *marco().rejilla(TMarcoDatos::TabAsig);
        const QModelIndex i = r.currentIndex();
        QStringList textos;
        for (const char* campo : {"ASIG", "GRUP", "PROF"})
            textos << r.modelo().index(i.row(), r.modelo().ColumnaDeCampo(campo)).data().toString();
        return textos.join(QLatin1Char(' '));
    }
    // "Todas las sesiones" from the menu with the checks asked for: the
    // run stops on the warnings.
    void GenerarConComprobaciones() {
        modulo_->mensajes.respuestas = {IdSi};
        GuionModal guion;
        guion.Esperar("FormGenerarCondi", [](QWidget* w) { Pulsar(w, "BOK"); });
        guion.Esperar("FormGenerar", [](QWidget* w) { Pulsar(w, "BGenerar"); });
        guion.Empezar();
        ventana_->accion(QStringLiteral("MPonerTodas"))->trigger();
        guion.Terminar();
        QVERIFY(guion.pasos.empty());
        QVERIFY(SoloAvisos);
    }

    // The program on a school: the solved instituto-hu (its rooms numbered
    // from 1, below the "*" row) or the built-in one.
    bool Abrir(bool instituto) {
        if (instituto ? !AbrirInstitutoResuelto(entorno_, modulo_, ventana_, 0)
                      : (PrepararCarpetaPrograma(), modulo_ = std::make_unique<ModuloConPuertos>(),
                         !AbrirEscuela(entorno_, modulo_->dm, ventana_)))
            return false;
        comprobaciones_ = std::make_unique<PuertoComprobacionesModulo>(modulo_->dm);
        Puerto<PuertoComprobaciones>::Instalar(comprobaciones_.get());
        ventana_->activateWindow();
        return QTest::qWaitForWindowActive(ventana_.get());
    }

private slots:
    void cleanup() {
        ventana_.reset();
        Puerto<PuertoComprobaciones>::Instalar(nullptr);
        comprobaciones_.reset();
        modulo_.reset();
    }

    void cadaAvisoLlevaASuFila_data() {
        QTest::addColumn<int>("caso");
        QTest::newRow("aula tras la fila *") << 0;
        QTest::newRow("profesores con huecos en sus numeros") << 1;
    }
    void cadaAvisoLlevaASuFila() {
        QFETCH(int, caso);
        struct Caso {
            bool instituto;
            std::function<void()> datos;  // typed before the run
            const char* aviso;
            TMarcoDatos::Pagina pagina;
            std::function<std::string()> fila;  // what the jump's row shows
            const char* esperada;
        };
        auto abrev = [](Tabla TDataMod::*t) { return [t] { return (DataMod->*t).Campo("ABREV").ComoTexto(); }; };
        const Caso casos[] = {
            {true,
             [this] {
                 teclas().Pestana(TMarcoDatos::TabAulas);
                 QCOMPARE(DataMod->TablaAula.Campo("ABREV").ComoTexto(), std::string("*"));
                 IrA(TipoRecurso::Aula, "R4");
                 LlenarMapa(ventana_->findChild<QTableWidget*>(QStringLiteral("gridPrefAula")), 'x');
             },
             "N\u00BA de huecos menor que n\u00BA de horas de clase en aula:  R4", TMarcoDatos::TabAulas,
             abrev(&TDataMod::TablaAula), "R4"},
            {false,
             [this] {
                 teclas().Pestana(TMarcoDatos::TabProfes);
                 IrA(TipoRecurso::Prof, "P3");
                 teclas().Caja(TipoRecurso::Prof, "N", QStringLiteral("40"));
                 teclas().Caja(TipoRecurso::Prof, "MAXHDIA", QStringLiteral("0"));
                 IrA(TipoRecurso::Prof, "P5");
                 teclas().Caja(TipoRecurso::Prof, "N", QStringLiteral("50"));
                 teclas().Pestana(TMarcoDatos::TabAsig);
             },
             "M\u00E1ximo de horas de clase al d\u00EDa nulo", TMarcoDatos::TabProfes, abrev(&TDataMod::TablaProf), "P3"},
        };
        const Caso& c = casos[caso];
        QVERIFY(Abrir(c.instituto));
        c.datos();
        if (QTest::currentTestFailed()) return;
        GenerarConComprobaciones();
        const int fila = FilaDeAviso(marco(), QString::fromUtf8(c.aviso));
        QVERIFY(fila >= 0);
        DobleClic(marco(), fila);
        QCOMPARE(marco().PaginaActiva(), c.pagina);
        QCOMPARE(c.fila(), std::string(c.esperada));
    }

    // Every line of teacher P33 gets a warning once his map is all 'x'. The
    // jump to line 13 (S9) and a quick filter on S9 typed there hide line 15
    // (S10): the jump to its warning shows the whole table again and stands
    // on it, never on the row at the same place among those shown.
    void elSaltoAUnaLineaFiltradaLaMuestra() {
        QVERIFY(Abrir(true));
        teclas().Pestana(TMarcoDatos::TabProfes);
        IrA(TipoRecurso::Prof, "P33");
        LlenarMapa(ventana_->findChild<QTableWidget*>(QStringLiteral("gridPrefProf")), 'x');
        GenerarConComprobaciones();
        const QString aviso = QString::fromUtf8("N\u00BA de huecos insuficiente para asig. n\u00BA  ");
        const int fila13 = FilaDeAviso(marco(), aviso + QStringLiteral("13"));
        const int fila15 = FilaDeAviso(marco(), aviso + QStringLiteral("15"));
        QVERIFY(fila13 >= 0 && fila15 >= 0);
        DobleClic(marco(), fila13);
        QCOMPARE(marco().PaginaActiva(), TMarcoDatos::TabAsig);
        QCOMPARE(LineaActual(), QStringLiteral("S9 G1 P33"));
        RejillaDatos& r = *marco().rejilla(TMarcoDatos::TabAsig);
        const int todas = r.modelo().rowCount();
        QComboBox* asig = marco().panelFiltro().caja(FiltroAsig::Asig);
        EscribirEnCaja(asig, QStringLiteral("S9"));
        QVERIFY(r.modelo().rowCount() < todas);
        DobleClic(marco(), fila15);
        QCOMPARE(LineaActual(), QStringLiteral("S10 G1 P33"));
        QCOMPARE(DataMod->TablaAsig.Campo("ID").ComoEntero(), 14);
        QCOMPARE(r.modelo().rowCount(), todas);
        QVERIFY(asig->currentText().isEmpty());
        QCOMPARE(ventana_->focusWidget(), static_cast<QWidget*>(&r));
    }
};

QTEST_MAIN(PruebaSaltosAvisos)
#include "prueba_saltos_avisos.moc"
