// A teacher deleted in the data frame of a solved real school (its lessons
// are connections of one line per subgroup, the teacher's line joined with
// lines of other groups): the row chosen in the teachers tab, the
// navigator's delete button clicked and both questions answered yes, then
// the solution frame entered. Every session stays where it was, the
// teacher's and the other groups', and nothing is reported taken out.
#include <QtTest>

#include <QToolButton>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/estado_horario.h"
#include "app/estado_programa.h"
#include "app/ventanas/main_form.h"
#include "comun/coherencia_horario.h"
#include "comun/datos_prueba.h"
#include "comun/entorno_ventanas.h"
#include "comun/modulo_ventanas.h"
#include "comun/soluc_prueba.h"
#include "dataentry/marco_datos.h"
#include "dataentry/pagina_recurso.h"
#include "model/anillos.h"
#include "platform/grid/navegador_datos.h"
#include "solution/informes_soluc.h"
#include "solution/marco_soluc.h"
#include "solution/rejilla_soluc.h"

using namespace medranto;

class PruebaBorrarProfesor : public QObject {
    Q_OBJECT
    EntornoTemporal entorno_;
    std::unique_ptr<ModuloConPuertos> modulo_;
    std::unique_ptr<TMainForm> ventana_;

    // The slot of every real session, in table order.
    static std::vector<int> Horas() {
        std::vector<int> horas;
        for (int s = 0; s <= M().UltimaSesion; ++s)
            if (EsSesionReal(M().Sesiones[s])) horas.push_back(M().Sesiones[s].hora);
        return horas;
    }
    // Placed sessions of other lines that share a ring with a session of teacher p.
    static int AjenasEnSusAnillos(int p) {
        int ajenas = 0;
        for (int s = 0; s <= M().UltimaSesion; ++s) {
            const TSesion& x = M().Sesiones[s];
            if (!EsSesionReal(x) || x.prof != p || !x.colocada()) continue;
            RecorrerReales(s, [&](int y) {
                ajenas += M().Sesiones[y].prof != p && M().Sesiones[y].colocada() ? 1 : 0;
                return true;
            });
        }
        return ajenas;
    }

private slots:
    void initTestCase() {
        QVERIFY(AbrirInstitutoResuelto(entorno_, modulo_, ventana_, 1));
        ventana_->Layout(1);  // the data frame above, the solution frame below, half and half
        QVERIFY(ventana_->marcoSoluc());
    }
    void cleanupTestCase() {
        ventana_.reset();
        modulo_.reset();
    }

    void borrarUnProfesorDejaCadaSesionEnSuSitio() {
        TMarcoDatos& marco = *ventana_->marcoDatos();
        QTabBar* barra = marco.paginas()->tabBar();
        QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(TMarcoDatos::TabProfes).center());
        QTRY_COMPARE(marco.paginas()->currentIndex(), static_cast<int>(TMarcoDatos::TabProfes));
        const PaginaRecurso& pagina = marco.paginaRecurso(TipoRecurso::Prof);
        QTest::mouseClick(pagina.navegador->boton(BotonNavegador::Primero), Qt::LeftButton);
        const int p = DataMod->TablaProf.Campo("ID").ComoEntero();
        QCOMPARE(DataMod->TablaProf.Campo("ABREV").ComoTexto(), std::string("P1"));
        QVERIFY(AjenasEnSusAnillos(p) > 0);
        const std::vector<int> antes = Horas();
        QVERIFY(std::count(antes.begin(), antes.end(), SinColocar) == 0);
        const int filas = DataMod->TablaProf.NumeroRegistros();

        QToolButton* borrar = pagina.navegador->boton(BotonNavegador::Borrar);
        QVERIFY(borrar->isVisible() && borrar->isEnabled());
        modulo_->mensajes.respuestas = {IdSi, IdSi};
        QTest::mouseClick(borrar, Qt::LeftButton);
        QCOMPARE(modulo_->mensajes.mostrados.size(), std::size_t{2});
        QVERIFY(modulo_->mensajes.mostrados[1].texto.rfind("Hay asignaturas que usan este nombre.", 0) == 0);
        QCOMPARE(DataMod->TablaProf.NumeroRegistros(), filas - 1);
        QCOMPARE(M().Profes[p].id, IdVacio);

        // Into the solution frame: a click on the shown timetable rebuilds the
        // session table, then the unplaced sessions' list.
        TMarcoSoluc& soluc = *ventana_->marcoSoluc();
        ElegirPestana(soluc.paginas(), TMarcoSoluc::TabProfe);
        RejillaSoluc* celdas = soluc.rejilla(VistaProfe);
        QTest::mouseClick(celdas->viewport(), Qt::LeftButton, {},
                          {celdas->columnViewportPosition(0) + 40, celdas->rowViewportPosition(0) + 6});
        QTRY_COMPARE(Horario().SesionesAlDia, 1);
        ElegirPestana(soluc.paginas(), TMarcoSoluc::TabSinColocar);
        QCOMPARE(modulo_->mensajes.mostrados.size(), std::size_t{2});  // no "Se han quitado algunas sesiones"
        QCOMPARE(Horas(), antes);
        QCOMPARE(soluc.informes()->rejilla(Informe::NoColocadas)->model()->rowCount(), 0);
        QCOMPARE(FaltasDeOcupacion(), std::vector<std::string>{});
        for (int s = 0; s <= M().UltimaSesion; ++s) QVERIFY(ProfEfectivo(M().Sesiones[s]) != p);
    }
};

QTEST_MAIN(PruebaBorrarProfesor)
#include "prueba_borrar_profesor.moc"
