// Renumbering the subject lines from a grid that shows only some of them,
// on a real school through clicks: the lines of one connection sorted by a
// title and "Actualizar/Primera/Quitar" pressed, one teacher's lines sorted
// by a title, the quick filter. The lines shown take, in the grid's new
// order, the places that they held; every other line keeps its number and
// N stays 1..n over the table, so a full renumbering afterwards (the
// subject-line tab shown, or the whole table by N when the checks find a
// fault under the filter) leaves the other lines where they were.
#include <QtTest>

#include <QComboBox>
#include <QPushButton>
#include <QTableView>
#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/comprobaciones_almacen.h"
#include "app/ventanas/main_form.h"
#include "comun/entorno_ventanas.h"
#include "comun/marco_prueba.h"
#include "comun/modulo_ventanas.h"
#include "comun/soluc_prueba.h"
#include "comun/teclado_marco.h"
#include "dataentry/marco_datos.h"
#include "editors/distri_conex.h"
#include "model/errores_entrada.h"
#include "platform/grid/navegador_datos.h"
#include "platform/grid/rejilla_datos.h"

using namespace medranto;

namespace {

using Numeros = std::map<int64_t, int64_t>;  // field N of each line, by row

Numeros NumerosDeLineas() {
    Numeros numeros;
    Sentencia s(DataMod->FDConnection.conexion().db(), "SELECT rowid, N FROM Asig");
    while (s.Paso()) numeros[s.Entero(0)] = s.Entero(1);
    return numeros;
}

// A subject of several lines, not the first in the table, whose lines in
// group order are not in their order by N.
QString AsignaturaDesordenada() {
    struct Linea {
        std::string grupo;
        int64_t n, fila;
    };
    std::map<std::string, std::vector<Linea>> porAsignatura;
    Sentencia s(DataMod->FDConnection.conexion().db(), "SELECT ASIG, GRUP, N, rowid FROM Asig ORDER BY N");
    while (s.Paso()) porAsignatura[s.Texto(0)].push_back({s.Texto(1), s.Entero(2), s.Entero(3)});
    for (const auto& [asig, lineas] : porAsignatura) {
        std::vector<Linea> porGrupo = lineas;
        std::stable_sort(porGrupo.begin(), porGrupo.end(), [](const Linea& a, const Linea& b) {
            return a.grupo < b.grupo || (a.grupo == b.grupo && a.fila < b.fila);
        });
        const bool cambia = !std::equal(lineas.begin(), lineas.end(), porGrupo.begin(),
                                        [](const Linea& a, const Linea& b) { return a.fila == b.fila; });
        if (cambia && lineas.front().n > 1) return QString::fromStdString(asig);
    }
    return {};
}

// The rows a grid shows, top to bottom.
std::vector<int64_t> FilasDe(RejillaDatos& r) {
    std::vector<int64_t> filas;
    for (int f = 0; f < r.modelo().rowCount(); ++f) filas.push_back(r.modelo().MarcadorDe(f));
    return filas;
}

// N runs 1..n over the table.
void ComprobarDeUnoAEne(const Numeros& numeros) {
    std::set<int64_t> distintos;
    for (const auto& [fila, n] : numeros) distintos.insert(n);
    QCOMPARE(distintos.size(), numeros.size());
    QCOMPARE(*distintos.begin(), int64_t{1});
    QCOMPARE(*distintos.rbegin(), static_cast<int64_t>(numeros.size()));
}

// The rows of `vista` hold, top to bottom, the numbers that they held in
// `antes`; every other row kept its number; N runs 1..n.
void ComprobarSitios(const Numeros& antes, const std::vector<int64_t>& vista) {
    const Numeros despues = NumerosDeLineas();
    ComprobarDeUnoAEne(despues);
    if (QTest::currentTestFailed()) return;
    std::set<int64_t> tenian;
    for (int64_t fila : vista) tenian.insert(antes.at(fila));
    auto sitio = tenian.begin();
    for (int64_t fila : vista) QCOMPARE(despues.at(fila), *sitio++);
    const std::set<int64_t> enVista(vista.begin(), vista.end());
    for (const auto& [fila, n] : antes)
        if (!enVista.count(fila)) QCOMPARE(despues.at(fila), n);
}

bool HayFalta(TMarcoDatos& marco, const QString& texto) {
    QAbstractItemModel* modelo = marco.gridErrores()->model();
    for (int f = 0; f < modelo->rowCount(); ++f)
        if (modelo->index(f, 0).data().toString() == texto) return true;
    return false;
}

}  // namespace

class PruebaRenumerarVistas : public QObject {
    Q_OBJECT
    EntornoTemporal entorno_;
    std::unique_ptr<ModuloConPuertos> modulo_;
    std::unique_ptr<TMainForm> ventana_;
    std::unique_ptr<PuertoComprobacionesModulo> comprobaciones_;

    TMarcoDatos& marco() { return *ventana_->marcoDatos(); }
    void Pestana(TMarcoDatos::Pagina p) {
        Mecanografo(marco()).Pestana(p);
        QApplication::processEvents();
        QCOMPARE(marco().PaginaActiva(), p);
    }
    // The navigator moved on until the grid shows at least three lines that
    // a sort by `campo` puts in another order.
    static bool AvanzarHastaDesorden(NavegadorDatos& navegador, RejillaDatos& r, const char* campo) {
        for (int paso = 0; paso < 400; ++paso) {
            if (r.modelo().rowCount() >= 3 && !EnOrden(r, campo)) return true;
            QTest::mouseClick(navegador.boton(BotonNavegador::Siguiente), Qt::LeftButton);
            QApplication::processEvents();
        }
        return false;
    }
    static bool EnOrden(RejillaDatos& r, const char* campo) {
        for (int f = 1; f < r.modelo().rowCount(); ++f)
            if (marco_prueba::Celda(r, f, campo) < marco_prueba::Celda(r, f - 1, campo)) return false;
        return true;
    }

private slots:
    void initTestCase() {
        QVERIFY(AbrirInstitutoResuelto(entorno_, modulo_, ventana_, 0));
        QVERIFY(ventana_->marcoDatos());
        comprobaciones_ = std::make_unique<PuertoComprobacionesModulo>(modulo_->dm);
        Puerto<PuertoComprobaciones>::Instalar(comprobaciones_.get());
    }
    // Each test starts on the subject-line tab, the whole table numbered
    // 1..n in its order.
    void init() {
        CamposOrden = {"ABREV", "ASIG", "ASIG", "ASIG", "ASIG", "ASIG", "ASIG", "ASIG"};
        Pestana(TMarcoDatos::TabNomAsg);
        Pestana(TMarcoDatos::TabAsig);
        ComprobarDeUnoAEne(NumerosDeLineas());
    }
    void cleanupTestCase() {
        Puerto<PuertoComprobaciones>::Instalar(nullptr);
        ventana_.reset();
        comprobaciones_.reset();
        modulo_.reset();
    }

    // The connections walked one by one (each lists its lines, renumbered),
    // then the arrangement of one with lines of several teachers rebuilt,
    // its placed sessions taken out after the question.
    void actualizarUnaConexion() {
        const Numeros antes = NumerosDeLineas();
        Pestana(TMarcoDatos::TabConex);
        const PaginaConex& conex = marco().paginaConex();
        QVERIFY(AvanzarHastaDesorden(*conex.navegador, *conex.rejilla, "PROF"));
        ComprobarSitios(antes, FilasDe(*conex.rejilla));
        auto* actualizar = marco().panelConex()->findChild<QPushButton*>(QStringLiteral("BActDistribSes"));
        QVERIFY(actualizar);
        QTest::mouseClick(actualizar, Qt::LeftButton);
        QApplication::processEvents();
        ComprobarSitios(antes, FilasDe(*conex.rejilla));
        if (QTest::currentTestFailed()) return;
        // The whole table renumbered in the subject-line grid's order: each
        // line is where it was.
        Pestana(TMarcoDatos::TabAsig);
        ComprobarSitios(antes, {});
    }

    void ordenarLasLineasDeUnProfesor() {
        const Numeros antes = NumerosDeLineas();
        Pestana(TMarcoDatos::TabProfes);
        const PaginaRecurso& profes = marco().paginaRecurso(TipoRecurso::Prof);
        RejillaDatos& r = *profes.detalle;
        QVERIFY(AvanzarHastaDesorden(*profes.navegador, r, "GRUP"));
        ComprobarSitios(antes, FilasDe(r));
        marco_prueba::PulsarTitulo(r, "GRUP");
        ComprobarSitios(antes, FilasDe(r));
        if (QTest::currentTestFailed()) return;
        Pestana(TMarcoDatos::TabAsig);
        ComprobarSitios(antes, {});
    }

    // Under the quick filter the lines shown are sorted by group; a fault
    // typed into one of them then shows the whole table again, renumbered
    // by N: every line stays where the filtered renumbering put it.
    void elFiltroRapidoYUnaFalta() {
        const Numeros antes = NumerosDeLineas();
        RejillaDatos& r = *marco().rejilla(TMarcoDatos::TabAsig);
        const QString asignatura = AsignaturaDesordenada();
        QVERIFY(!asignatura.isEmpty());
        EscribirEnCaja(marco().panelFiltro().caja(FiltroAsig::Asig), asignatura);
        QVERIFY(DataMod->TablaAsig.Filtrado());
        QVERIFY(r.modelo().rowCount() >= 2);
        QVERIFY(r.modelo().rowCount() < static_cast<int>(antes.size()));
        ComprobarSitios(antes, FilasDe(r));
        marco_prueba::PulsarTitulo(r, "GRUP");
        const std::vector<int64_t> vista = FilasDe(r);
        ComprobarSitios(antes, vista);
        if (QTest::currentTestFailed()) return;
        const Numeros ordenados = NumerosDeLineas();
        Mecanografo(marco()).Celda(r, 0, "PROF", QStringLiteral("ZZ"));
        EscribirEnCaja(marco().panelFiltro().caja(FiltroAsig::Asig), QString());
        QVERIFY(ErroresEnAsig != 0);
        QVERIFY(!DataMod->TablaAsig.Filtrado());
        QCOMPARE(r.modelo().rowCount(), static_cast<int>(antes.size()));
        ComprobarSitios(ordenados, {});
        // The fault names the line by its number in the whole table.
        const QString falta = QString::fromUtf8("Profesor desconocido en l\u00EDnea n\u00BA %1").arg(ordenados.at(vista[0]));
        QVERIFY2(HayFalta(marco(), falta), qPrintable(falta));
    }
};

QTEST_MAIN(PruebaRenumerarVistas)
#include "prueba_renumerar_vistas.moc"
