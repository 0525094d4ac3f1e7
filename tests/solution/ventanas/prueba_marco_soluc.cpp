// The solution frames on a generated school: the six views, the navigators,
// the frames' slots, the automatic rebuild on activation, the band boxes and
// the redraw time on a large school.
#include <QtTest>

#include <QCheckBox>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QLineEdit>
#include <functional>
#include <limits>
#include <memory>
#include <thread>

#include "app/ventanas/main_form.h"
#include "app/ventanas/rutas_ordenes.h"
#include "app/carpeta_programa.h"
#include "app/estado_horario.h"
#include "app/estado_programa.h"
#include "app/regeneracion_horario.h"
#include "app/salvar_horario.h"
#include "comun/centro_prueba.h"
#include "comun/entorno_ventanas.h"
#include "comun/horas_prueba.h"
#include "comun/modulo_ventanas.h"
#include "comun/soluc_prueba.h"
#include "comun/tablas_entrada_prueba.h"
#include "comun/tiempo_hilo.h"
#include "generation/condiciones.h"
#include "generation/estado_generacion.h"
#include "generation/hilo_coloca.h"
#include "generation/puertos_motor.h"
#include "model/horas_banda.h"
#include "model/utilidades.h"
#include "platform/db/tabla.h"
#include "platform/grid/navegador_datos.h"
#include "solution/marco_soluc.h"
#include "solution/rejilla_soluc.h"

using namespace medranto;

namespace {

void ElegirPestana(TMarcoSoluc* marco, int pestana) { medranto::ElegirPestana(marco->paginas(), pestana); }

// Counts the rebuilds of the session table, and marks it up to date as the program does.
struct RegeneracionContada : RegeneracionHorario {
    int veces = 0;
    void TablaAlDia() override {
        ++veces;
        RegeneracionHorario::TablaAlDia();
    }
};

int EntidadesEnUso(TipoRecurso tipo) {
    int n = 0;
    for (int i = 0; i < M().numRecursos(tipo); ++i) n += M().recursos(tipo)[i].id != IdVacio;
    return n;
}

}  // namespace

class PruebaMarcoSoluc : public QObject {
    Q_OBJECT
    EntornoTemporal entorno_;
    std::unique_ptr<ModuloConPuertos> modulo_;
    std::unique_ptr<TMainForm> ventana_;

    bool Abrir(const TCentro& centro, const char* nombre) {
        const std::string ruta = (entorno_.carpetaPrograma() + QLatin1Char('/') + QLatin1String(nombre)).toStdString();
        return GenerarYSalvar(modulo_->dm, centro, ruta) && ventana_->AbrirArchivo(ruta);
    }
    TMarcoSoluc* marco() const { return ventana_->marcoSoluc(); }

private slots:
    void initTestCase() {
        PrepararCarpetaPrograma();
        ReorganizacionAutomatica = 0;  // switched on where a test wants it
        modulo_ = std::make_unique<ModuloConPuertos>();
        ventana_ = std::make_unique<TMainForm>();
        ventana_->resize(1300, 850);
        ventana_->show();
        QVERIFY(QTest::qWaitForWindowExposed(ventana_.get()));
        QVERIFY(Abrir(CentroEscolar(), "escuela.dat"));
        QVERIFY(marco());
        ventana_->Layout(3);  // only the solution
    }
    void cleanupTestCase() {
        ventana_.reset();
        modulo_.reset();
    }

    // Each view shows its grid laid out for the school, painted from the
    // placed sessions; the all-entity views list every entity in use.
    void seisVistasDeUnaEscuelaGenerada() {
        const int dias = M().nDias, horas = M().nHoras;
        const struct {
            int vista;
            TipoRecurso tipo;
            const char* nombre;
        } vistas[] = {{VistaProfe, TipoRecurso::Prof, "profe"},   {VistaGrupo, TipoRecurso::Grup, "grupo"},
                      {VistaAula, TipoRecurso::Aula, "aula"},     {VistaProfes, TipoRecurso::Prof, "profes"},
                      {VistaGrupos, TipoRecurso::Grup, "grupos"}, {VistaAulas, TipoRecurso::Aula, "aulas"}};
        for (const auto& v : vistas) {
            ElegirPestana(marco(), v.vista - 1);
            QCOMPARE(marco()->tipoVista(), v.vista);
            QCOMPARE(marco()->recursos(), v.tipo);
            RejillaSoluc* r = marco()->rejilla(v.vista);
            QVERIFY(r->isVisible());
            int llenas = 0;
            if (VistaUnica(v.vista)) {
                QCOMPARE(r->model()->columnCount(), dias);
                QCOMPARE(r->model()->rowCount(), horas);
                QCOMPARE(r->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Lunes"));
                for (int c = 1; c <= dias; ++c)
                    for (int f = 1; f <= horas; ++f) llenas += !marco()->TextoCelda(v.vista, c, f).isEmpty();
            } else {
                QCOMPARE(r->model()->columnCount(), dias * horas);
                QCOMPARE(r->model()->rowCount(), EntidadesEnUso(v.tipo));
                QCOMPARE(static_cast<int>(marco()->listaEntidades().size()), EntidadesEnUso(v.tipo));
                for (int c = 1; c <= dias * horas; ++c) llenas += !marco()->TextoCelda(v.vista, c, 1).isEmpty();
            }
            QVERIFY2(llenas > 0, v.nombre);
            Capturar(marco(), QStringLiteral("vista_%1").arg(QLatin1String(v.nombre)));
        }
    }

    // The next-teacher button moves the shown teacher; the counts text
    // follows; the frame's view survives a switch to another tab and back.
    void navegadorYTextoDeHoras() {
        ElegirPestana(marco(), TMarcoSoluc::TabProfe);
        NavegadorDatos* nav = marco()->navegador(TipoRecurso::Prof);
        QTest::mouseClick(nav->boton(BotonNavegador::Primero), Qt::LeftButton);
        const int primero = marco()->recursoActual();
        QTest::mouseClick(nav->boton(BotonNavegador::Siguiente), Qt::LeftButton);
        const int segundo = marco()->recursoActual();
        QVERIFY(segundo != primero);
        const std::string nombre = M().Profes[segundo].NOMBRE.str();
        QVERIFY(marco()->textoHoras().rfind("Profesor: " + nombre + "\nPuestas: ", 0) == 0);
        ElegirPestana(marco(), TMarcoSoluc::TabProfes);
        QCOMPARE(marco()->recursoActual(), segundo);
        ElegirPestana(marco(), TMarcoSoluc::TabColocadas);
        QVERIFY(marco()->textoHoras().empty());
        QCOMPARE(marco()->tipoVista(), int(VistaProfes));  // other tabs keep the last view
        ElegirPestana(marco(), TMarcoSoluc::TabProfe);
        QCOMPARE(marco()->recursoActual(), segundo);
    }

    // Rows "*" and ID 1000 never reach the all-teachers list; the one-teacher
    // navigator steps over "*".
    void asteriscoEIdsAltosNoSeListan() {
        BaseDatos& bd = modulo_->dm.FDConnection;
        bd.Ejecutar("INSERT INTO Prof (N, ID, ABREV, NOMBRE) VALUES (90, 900, '*', 'Sin profesor')", {}, "Prof");
        bd.Ejecutar("INSERT INTO Prof (N, ID, ABREV, NOMBRE) VALUES (91, 1000, 'ZZ', 'Fuera')", {}, "Prof");
        ElegirPestana(marco(), TMarcoSoluc::TabProfes);
        QCOMPARE(static_cast<int>(marco()->listaEntidades().size()), EntidadesEnUso(TipoRecurso::Prof));
        for (int32_t e : marco()->listaEntidades()) QVERIFY(e < 1000 && std::string(M().Profes[e].ABREV.str()) != "*");
        ElegirPestana(marco(), TMarcoSoluc::TabProfe);
        NavegadorDatos* nav = marco()->navegador(TipoRecurso::Prof);
        Tabla* t = marco()->tablaNavegacion(TipoRecurso::Prof);
        QTest::mouseClick(nav->boton(BotonNavegador::Primero), Qt::LeftButton);  // "*" sorts first
        QVERIFY(t->Campo("ABREV").ComoTexto() != "*");
        QCOMPARE(marco()->recursoActual(), 0);
        QTest::mouseClick(nav->boton(BotonNavegador::Anterior), Qt::LeftButton);
        QVERIFY(t->Campo("ABREV").ComoTexto() != "*");
        bd.Ejecutar("DELETE FROM Prof WHERE ID >= 900", {}, "Prof");
    }

    // Mark, go to mark, and search move the navigator.
    void marcaYBusqueda() {
        ElegirPestana(marco(), TMarcoSoluc::TabAula);
        Tabla* t = marco()->tablaNavegacion(TipoRecurso::Aula);
        QTest::mouseClick(marco()->navegador(TipoRecurso::Aula)->boton(BotonNavegador::Ultimo), Qt::LeftButton);
        const std::string ultima = t->Campo("ABREV").ComoTexto();
        QTest::mouseClick(marco()->botonNavegador(TipoRecurso::Aula, TMarcoSoluc::BotonMarcar), Qt::LeftButton);
        QTest::mouseClick(marco()->navegador(TipoRecurso::Aula)->boton(BotonNavegador::Primero), Qt::LeftButton);
        QTest::mouseClick(marco()->botonNavegador(TipoRecurso::Aula, TMarcoSoluc::BotonIrAMarca), Qt::LeftButton);
        QCOMPARE(t->Campo("ABREV").ComoTexto(), ultima);
        QTimer::singleShot(0, [] {
            QWidget* dialogo = QApplication::activeModalWidget();
            QVERIFY(dialogo);
            QCOMPARE(dialogo->windowTitle(), QStringLiteral("Buscar aula"));
            QTest::keyClicks(dialogo->findChild<QLineEdit*>(QStringLiteral("TextoBusqueda")), QStringLiteral("lab2"));
            QTest::keyClick(dialogo, Qt::Key_Return);
        });
        QTest::mouseClick(marco()->botonNavegador(TipoRecurso::Aula, TMarcoSoluc::BotonBuscar), Qt::LeftButton);
        QCOMPARE(t->Campo("ABREV").ComoTexto(), std::string("LAB2"));
        QCOMPARE(std::string(M().Aulas[marco()->recursoActual()].ABREV.str()), std::string("LAB2"));
    }

    // The "Ver Marcos:" boxes show only with bands, on "Prof." and "Aula";
    // unticking the only band shown ticks band 0 again.
    void cajasDeBandas() {
        const struct {
            int usar;
            int pestana;
            bool profe, aula;
        } casos[] = {{0, TMarcoSoluc::TabProfe, false, false}, {0, TMarcoSoluc::TabAula, false, false},
                     {1, TMarcoSoluc::TabProfe, true, false},  {1, TMarcoSoluc::TabAula, false, true},
                     {1, TMarcoSoluc::TabGrupo, false, false}, {1, TMarcoSoluc::TabProfes, false, false}};
        for (const auto& c : casos) {
            M().usarBandas = c.usar;
            ElegirPestana(marco(), TMarcoSoluc::TabComent);
            ElegirPestana(marco(), c.pestana);
            QCOMPARE(marco()->findChild<QLabel*>(QStringLiteral("LVerMarcosProfe"))->isVisible(), c.profe);
            QCOMPARE(marco()->cajaBanda(TipoRecurso::Prof, 1)->isVisible(), c.profe);
            QCOMPARE(marco()->findChild<QLabel*>(QStringLiteral("LVerMarcosAula"))->isVisible(), c.aula);
        }
        ElegirPestana(marco(), TMarcoSoluc::TabAula);
        QCheckBox* cero = marco()->cajaBanda(TipoRecurso::Aula, 0);
        QCheckBox* uno = marco()->cajaBanda(TipoRecurso::Aula, 1);
        QTest::mouseClick(uno, Qt::LeftButton);
        QVERIFY(!uno->isChecked());
        QTest::mouseClick(cero, Qt::LeftButton);
        QVERIFY(cero->isChecked());
        QTest::mouseClick(uno, Qt::LeftButton);
        M().usarBandas = 0;
    }

    // Tabs of one kind share their colour: teacher, group, room.
    void pestanasDelMismoTipoDelMismoColor() {
        ElegirPestana(marco(), TMarcoSoluc::TabSinColocar);
        QTabBar* barra = marco()->paginas()->tabBar();
        const QImage imagen = barra->grab().toImage();
        auto color = [&](int i) { return imagen.pixelColor(barra->tabRect(i).left() + 4, barra->tabRect(i).bottom() - 2); };
        for (int i : {0, 1, 2}) QCOMPARE(color(i), color(i + 3));
        QVERIFY(color(0) != color(1) && color(1) != color(2) && color(0) != color(2));
    }

    // On "Comentarios" the print button and menu item are disabled; the
    // solution tool panel shows only on a timetable tab.
    void imprimirYPanelSegunLaPestana() {
        QToolButton* imprimir = ventana_->paneles().botones.value(QStringLiteral("SpeedButton9"));
        const struct {
            int pestana;
            bool imprime, panel;
        } casos[] = {{TMarcoSoluc::TabComent, false, false}, {TMarcoSoluc::TabProfe, true, true},
                     {TMarcoSoluc::TabOtros, true, false}, {TMarcoSoluc::TabAulas, true, true}};
        for (const auto& c : casos) {
            ElegirPestana(marco(), c.pestana);
            QAction* menu = ventana_->accion(QStringLiteral("MImprimir"));
            QCOMPARE(menu->isEnabled(), c.imprime);
            QCOMPARE(imprimir->isEnabled(), c.imprime);
            QCOMPARE(ventana_->paneles().soluc.visible(), c.panel);
        }
    }

    // Frames take slots 0, 1, 2 ...; an eleventh creates nothing; a closed
    // slot is taken again; frames closed are never reached by a refresh.
    void ranurasDeLosMarcos() {
        for (int i = 1; i < 11; ++i) {
            ventana_->CrearMarcoSoluc();
            QCOMPARE(ventana_->marcoSoluc()->ranura(), std::min(i, 9));
        }
        QCOMPARE(ventana_->marcosEnUso(), 10);
        TMarcoSoluc* tercero = nullptr;
        for (TMarcoSoluc* m : ventana_->findChildren<TMarcoSoluc*>())
            if (m->ranura() == 3) tercero = m;
        QVERIFY(tercero && tercero->isWindow());
        tercero->close();
        QCOMPARE(ventana_->marcosEnUso(), 9);
        ventana_->RefrescarSoluciones();
        ventana_->CrearMarcoSoluc();
        QCOMPARE(ventana_->marcoSoluc()->ranura(), 3);
        for (TMarcoSoluc* m : ventana_->findChildren<TMarcoSoluc*>())
            if (m->ranura() > 1) m->close();
        QCOMPARE(ventana_->marcosEnUso(), 2);
    }

    // Two frames keep their own view and entity, and both paint the same
    // placements; a room holding two sessions at once shows both.
    void cadaMarcoConSuEstadoYLaMismaSolucion() {
        TMarcoSoluc* flotante = nullptr;
        for (TMarcoSoluc* m : ventana_->findChildren<TMarcoSoluc*>())
            if (m->ranura() == 1) flotante = m;
        QVERIFY(flotante);
        TMarcoSoluc* acoplado = nullptr;
        for (TMarcoSoluc* m : ventana_->findChildren<TMarcoSoluc*>())
            if (m->ranura() == 0) acoplado = m;
        ElegirPestana(acoplado, TMarcoSoluc::TabAula);
        ElegirPestana(flotante, TMarcoSoluc::TabGrupos);
        QCOMPARE(acoplado->tipoVista(), int(VistaAula));
        QCOMPARE(flotante->tipoVista(), int(VistaGrupos));
        // Two sessions put in one room at one slot by hand.
        int a = -1, b = -1;
        for (int i = 0; i <= M().UltimaSesion && b < 0; ++i)
            if (M().Sesiones[i].colocada() && M().Sesiones[i].numPartes == 1) (a < 0 ? a : b) = i;
        QVERIFY(b > 0);
        const int aula = acoplado->recursoActual();
        TRejilla& rejilla = M().Aulas[aula].rejilla;
        const int media = 2 * M().nHoras + 2;  // Tuesday, second period
        const int32_t antes0 = rejilla.celda(0, media), antes1 = rejilla.celda(1, media);
        rejilla.celda(0, media) = a;
        rejilla.celda(1, media) = b;
        ventana_->RefrescarSoluciones();
        const QStringList lineas = acoplado->TextoCelda(VistaAula, 2, 2).split(QLatin1Char('\n'));
        QCOMPARE(lineas.size(), 2);
        rejilla.celda(0, media) = antes0;
        rejilla.celda(1, media) = antes1;
        flotante->close();
    }

    // With automatic reorganisation and the sessions out of date, activating
    // a frame rebuilds them once; activating it again rebuilds nothing.
    void activarRegeneraUnaVez() {
        RegeneracionContada contada;
        Puerto<PuertoRegeneracion>::Instalar(&contada);
        const std::unique_ptr<void, void (*)(void*)> quitar(&contada, [](void*) { Puerto<PuertoRegeneracion>::Instalar(nullptr); });
        ReorganizacionAutomatica = 1;
        Horario().SesionesAlDia = 0;
        ventana_->CrearMarcoSoluc();
        TMarcoSoluc* flotante = ventana_->marcoSoluc();
        QVERIFY(flotante->isWindow());
        flotante->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(flotante));
        QCOMPARE(contada.veces, 1);
        ventana_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(ventana_.get()));
        flotante->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(flotante));
        QCOMPARE(contada.veces, 1);
        flotante->close();
    }

    // Switching views and moving to the next teacher of a 100-teacher school
    // redraws within 50 ms.
    void redibujoEnUnaEscuelaGrande() {
        QVERIFY(Abrir(CentroGrande(), "grande.dat"));
        QCOMPARE(EntidadesEnUso(TipoRecurso::Prof), 100);
        ventana_->Layout(3);
        // Processor time of this thread in milliseconds: painting is all
        // done here, and other work on the machine does not count.
        auto tiempoHilo = [] { return static_cast<qint64>(NanosegundosDelHilo() / 1'000'000); };
        auto medir = [&](const std::function<void()>& accion) {
            const qint64 inicio = tiempoHilo();
            accion();
            marco()->repaint();
            return tiempoHilo() - inicio;
        };
        // Each figure is the best of three tries; the worst figure over the
        // actions is kept.
        auto mejor = [&](const std::function<void()>& antes, const std::function<void()>& accion) {
            qint64 m = std::numeric_limits<qint64>::max();
            for (int vez = 0; vez < 3; ++vez) {
                antes();
                m = std::min(m, medir(accion));
            }
            return m;
        };
        qint64 peor = 0;
        for (int p : {TMarcoSoluc::TabProfes, TMarcoSoluc::TabProfe, TMarcoSoluc::TabGrupos, TMarcoSoluc::TabAulas})
            peor = std::max(peor, mejor([&] { ElegirPestana(marco(), TMarcoSoluc::TabComent); }, [&] { ElegirPestana(marco(), p); }));
        ElegirPestana(marco(), TMarcoSoluc::TabProfe);
        for (int i = 0; i < 3; ++i)
            peor = std::max(peor, mejor([] {}, [&] {
                QTest::mouseClick(marco()->navegador(TipoRecurso::Prof)->boton(BotonNavegador::Siguiente), Qt::LeftButton);
            }));
        qInfo("peor redibujo: %lld ms", static_cast<long long>(peor));
        QVERIFY2(peor < 50, qPrintable(QString::number(peor)));
    }
};

QTEST_MAIN(PruebaMarcoSoluc)
#include "prueba_marco_soluc.moc"
