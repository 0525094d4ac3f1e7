// What a user waits for in the windows on solved timetables of real
// schools: opening the file, the data frame's grids, the solution frame's
// views of one entity and of all of them, switching the entity shown,
// scrolling a whole-school view a page, cutting a session and putting it
// back by hand, the report tabs (the session lists and every tab of "Otros
// informes", each filled as it is shown), the collective timetables of all teachers and of all
// groups: as the print preview lays them out, until the real preview is
// shown, and written to a PDF file; and last every session placed again
// from the menu (quick generation without conditions; the bracketed figure
// leaves out the generation thread). Every step is the real window call
// followed by a forced repaint of the main window; the steps run again are given as the
// best of their tries. Offscreen, in a private program folder.
// Each figure is the wall time, and in brackets the processor time of the
// interface thread (the part other work on the machine does not inflate).
//
//   build/bench/vistas_reales FILE.dat [FILE.dat ...]
//
// Prints one row per step and one column of milliseconds per file.
#include <QAbstractItemModel>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMenu>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/carpeta_programa.h"
#include "app/estado_programa.h"
#include "app/ventanas/main_form.h"
#include "comun/entorno_ventanas.h"
#include "comun/guion_modal.h"
#include "comun/modulo_ventanas.h"
#include "comun/puertos_prueba.h"
#include "comun/vista_previa_prueba.h"
#include "dataentry/marco_datos.h"
#include "model/utilidades.h"
#include "platform/grid/navegador_datos.h"
#include "solution/edicion_soluc.h"
#include "solution/informes_soluc.h"
#include "solution/marco_soluc.h"
#include "solution/rejilla_soluc.h"

using namespace medranto;

namespace {

constexpr int kIntentos = 3;
constexpr uint32_t kSemilla = 1;

// Milliseconds of wall time and of the thread's processor time.
struct Tiempo {
    double pared = 0, proceso = 0;
};

double ProcesoMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The figures of one file, by step, in the order the steps ran.
struct Medidas {
    std::vector<std::string> orden;
    std::map<std::string, Tiempo> ms;
    void Anotar(const std::string& paso, Tiempo valor) {
        if (!ms.count(paso)) orden.push_back(paso);
        ms[paso] = valor;
    }
};

class Banco {
public:
    Banco(TMainForm& ventana, Medidas& medidas) : ventana_(ventana), medidas_(medidas) {}

    // Milliseconds of `accion`, its events and a repaint of the whole window.
    Tiempo Medir(const std::function<void()>& accion) {
        const double proceso = ProcesoMs();
        QElapsedTimer reloj;
        reloj.start();
        accion();
        QApplication::processEvents();
        ventana_.repaint();
        return {static_cast<double>(reloj.nsecsElapsed()) / 1e6, ProcesoMs() - proceso};
    }
    void Una(const std::string& paso, const std::function<void()>& accion) { medidas_.Anotar(paso, Medir(accion)); }
    void Anotar(const std::string& paso, Tiempo t) { medidas_.Anotar(paso, t); }
    // The best of several tries, `antes` run untimed before each.
    void Mejor(const std::string& paso, const std::function<void()>& antes, const std::function<void()>& accion) {
        Tiempo mejor{1e300, 1e300};
        for (int i = 0; i < kIntentos; ++i) {
            antes();
            const Tiempo t = Medir(accion);
            mejor = {std::min(mejor.pared, t.pared), std::min(mejor.proceso, t.proceso)};
        }
        medidas_.Anotar(paso, mejor);
    }

private:
    TMainForm& ventana_;
    Medidas& medidas_;
};

void ClicEnPestana(QTabWidget* paginas, int pestana) {
    QTabBar* barra = paginas->tabBar();
    QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(pestana).center());
}

// The tabs visited in turn, as a user goes through them: each figure holds
// leaving the tab before too.
void MedirMarcoDatos(TMainForm& ventana, Medidas& medidas, Banco& banco) {
    ventana.Layout(2);
    QApplication::processEvents();
    TMarcoDatos* marco = ventana.marcoDatos();
    const struct {
        TMarcoDatos::Pagina pagina;
        const char* paso;
    } pasos[] = {{TMarcoDatos::TabAsig, "datos: asignaturas"}, {TMarcoDatos::TabProfes, "datos: profesores"},
                 {TMarcoDatos::TabGrupos, "datos: grupos"},    {TMarcoDatos::TabAulas, "datos: aulas"},
                 {TMarcoDatos::TabConex, "datos: conexiones"}, {TMarcoDatos::TabNomAsg, "datos: nombres"}};
    std::map<std::string, Tiempo> mejor;
    for (int vuelta = 0; vuelta < kIntentos; ++vuelta)
        for (const auto& p : pasos) {
            if (!marco->paginas()->isTabVisible(p.pagina)) continue;
            const Tiempo t = banco.Medir([&] { ClicEnPestana(marco->paginas(), p.pagina); });
            const auto it = mejor.find(p.paso);
            mejor[p.paso] = it == mejor.end() ? t : Tiempo{std::min(it->second.pared, t.pared), std::min(it->second.proceso, t.proceso)};
        }
    for (const auto& p : pasos)
        if (mejor.count(p.paso)) medidas.Anotar(p.paso, mejor[p.paso]);
}

// A cell of the all-entity view shown that holds a session, or an invalid index.
QModelIndex CeldaConSesion(TMarcoSoluc& marco, int vista) {
    RejillaSoluc* r = marco.rejilla(vista);
    for (int f = r->PrimeraFila(); f <= r->model()->rowCount(); ++f)
        for (int c = r->PrimeraColumna(); c <= r->model()->columnCount(); ++c)
            if (!marco.TextoCelda(vista, c, f).isEmpty()) return r->model()->index(f - 1, c - 1);
    return {};
}

QAction* AccionDeMenu(TMarcoSoluc& marco, const char* nombre) {
    for (QAction* a : marco.edicion()->menu()->actions())
        if (a->objectName() == QLatin1String(nombre)) return a;
    return nullptr;
}

// Cut a session of the all-teachers view and put it back in its cell; any
// dialog that opens is cancelled.
void MedirMovimiento(TMarcoSoluc& marco, Banco& banco) {
    const QModelIndex celda = CeldaConSesion(marco, VistaProfes);
    QAction* cortar = AccionDeMenu(marco, "MQuitar");
    QAction* pegar = AccionDeMenu(marco, "MPoner");
    if (!celda.isValid() || !cortar || !pegar) return;
    RejillaSoluc* r = marco.rejilla(VistaProfes);
    const QPoint punto = r->visualRect(celda).center();
    GuionModal guion;
    guion.Empezar();
    const auto texto = [&] { return marco.TextoCelda(VistaProfes, celda.column() + 1, celda.row() + 1); };
    const QString antes = texto();
    QTest::mouseClick(r->viewport(), Qt::LeftButton, {}, punto);
    banco.Una("a mano: cortar (profes.)", [&] { cortar->trigger(); });
    const QString cortada = texto();
    QTest::mouseClick(r->viewport(), Qt::LeftButton, {}, punto);
    banco.Una("a mano: poner (profes.)", [&] { pegar->trigger(); });
    guion.Terminar();
    if (cortada == antes || texto() != antes) std::fprintf(stderr, "the hand move did not cut and put back the session\n");
}

// The report tabs, each filled as it is shown: the two session lists and
// every tab of "Otros informes", reached from a timetable tab.
void MedirInformes(TMarcoSoluc& marco, Banco& banco) {
    if (!marco.informes()) return;
    QTabWidget* paginas = marco.paginas();
    QTabWidget* otros = marco.informes()->otros();
    const auto fuera = [&] { ClicEnPestana(paginas, TMarcoSoluc::TabProfes); };
    banco.Mejor("informes: sin colocar", fuera, [&] { ClicEnPestana(paginas, TMarcoSoluc::TabSinColocar); });
    banco.Mejor("informes: colocadas", fuera, [&] { ClicEnPestana(paginas, TMarcoSoluc::TabColocadas); });
    for (int sub = 0; sub < otros->count(); ++sub) {
        const std::string paso = "informes: " + otros->tabText(sub).toLower().toStdString();
        banco.Mejor(paso, [&] { fuera(); otros->setCurrentIndex(sub == 0 ? 1 : 0); ClicEnPestana(paginas, TMarcoSoluc::TabOtros); },
                    [&] { ClicEnPestana(otros, sub); });
    }
}

void MedirMarcoSoluc(TMainForm& ventana, Banco& banco) {
    ventana.Layout(3);
    QApplication::processEvents();
    TMarcoSoluc& marco = *ventana.marcoSoluc();
    QTabWidget* paginas = marco.paginas();
    const struct {
        int pestana;
        TipoRecurso tipo;
        const char* nombre;
    } unicas[] = {{TMarcoSoluc::TabProfe, TipoRecurso::Prof, "profesor"},
                  {TMarcoSoluc::TabGrupo, TipoRecurso::Grup, "grupo"},
                  {TMarcoSoluc::TabAula, TipoRecurso::Aula, "aula"}};
    const auto fuera = [&] { ClicEnPestana(paginas, TMarcoSoluc::TabComent); };
    for (const auto& u : unicas) {
        banco.Mejor(std::string("soluc: un ") + u.nombre, fuera, [&] { ClicEnPestana(paginas, u.pestana); });
        ClicEnPestana(paginas, u.pestana);
        QToolButton* siguiente = marco.navegador(u.tipo)->boton(BotonNavegador::Siguiente);
        banco.Mejor(std::string("soluc: ") + u.nombre + " siguiente", [] {},
                    [&] { QTest::mouseClick(siguiente, Qt::LeftButton); });
    }
    const struct {
        int pestana;
        const char* nombre;
    } todas[] = {{TMarcoSoluc::TabProfes, "profes."}, {TMarcoSoluc::TabGrupos, "grupos"}, {TMarcoSoluc::TabAulas, "aulas"}};
    for (const auto& t : todas) {
        banco.Mejor(std::string("soluc: todos ") + t.nombre, fuera, [&] { ClicEnPestana(paginas, t.pestana); });
        ClicEnPestana(paginas, t.pestana);
        QScrollBar* barra = marco.rejilla(t.pestana + 1)->verticalScrollBar();
        barra->setValue(0);
        banco.Mejor(std::string("soluc: todos ") + t.nombre + " bajar pagina", [] {},
                    [&] { barra->triggerAction(QAbstractSlider::SliderPageStepAdd); });
    }
    ClicEnPestana(paginas, TMarcoSoluc::TabProfes);
    MedirMovimiento(marco, banco);
    MedirInformes(marco, banco);
}

// Writes each report it is given to a PDF file, as the mail of timetables does.
struct VistaAPdf : PuertoVistaPrevia {
    QString ruta;
    bool escrito = false;
    void Mostrar(InformeBandas& informe, QWidget*) override { escrito = informe.ExportarPdf(ruta); }
};

// The print command of an all-entities tab, its selection accepted, timed
// three ways: the report laid out whole and its first page painted; the
// real preview until it is shown and painted; the PDF file written.
void MedirImpresion(TMainForm& ventana, Banco& banco, const QString& carpeta) {
    QToolButton* imprimir = ventana.paneles().botones.value(QStringLiteral("SpeedButton9"));
    if (!imprimir) return;
    const struct {
        int pestana;
        const char* nombre;
    } todas[] = {{TMarcoSoluc::TabProfes, "profes."}, {TMarcoSoluc::TabGrupos, "grupos"}};
    for (const auto& t : todas) {
        ClicEnPestana(ventana.marcoSoluc()->paginas(), t.pestana);
        ventana.marcoSoluc()->paginas()->tabBar()->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        const auto pulsar = [&](const std::string& paso, const std::function<void(GuionModal&)>& despues) {
            GuionModal guion;
            guion.Esperar("FormSelecImprimir", [](QWidget* w) { Pulsar(w, "BOK"); });
            despues(guion);
            guion.Empezar();
            banco.Una(std::string("imprimir: todos ") + t.nombre + paso, [&] { QTest::mouseClick(imprimir, Qt::LeftButton); });
            guion.Terminar();
            if (!guion.pasos.empty()) std::fprintf(stderr, "%s%s: a dialog did not show\n", t.nombre, paso.c_str());
        };
        {
            VistaPreviaGrabada vista;
            Puerto<PuertoVistaPrevia>::Instalacion instalada(vista);
            pulsar("", [](GuionModal&) {});
            if (vista.vistas.empty()) std::fprintf(stderr, "the collective timetable was not previewed\n");
            else std::fprintf(stderr, "todos %s: %zu pages\n", t.nombre, vista.ultima().paginas.size());
        }
        // The preview's own time: from the click until it is shown and
        // painted; closing it is not counted.
        Tiempo mostrada;
        QElapsedTimer reloj;
        double proceso = 0;
        pulsar(", vista previa", [&](GuionModal& guion) {
            reloj.start();
            proceso = ProcesoMs();
            guion.Esperar("VistaPrevia", [&](QWidget* w) {
                w->repaint();
                mostrada = {static_cast<double>(reloj.nsecsElapsed()) / 1e6, ProcesoMs() - proceso};
                QMetaObject::invokeMethod(w, "reject", Qt::QueuedConnection);
            });
        });
        banco.Anotar(std::string("imprimir: todos ") + t.nombre + ", vista mostrada", mostrada);
        VistaAPdf pdf;
        pdf.ruta = carpeta + QStringLiteral("/todos.pdf");
        Puerto<PuertoVistaPrevia>::Instalacion instalada(pdf);
        pulsar(", pdf", [](GuionModal&) {});
        if (!pdf.escrito) std::fprintf(stderr, "the PDF file was not written\n");
    }
}

// "Todas las sesiones" from the menu, the quick generation without
// conditions chosen in the conditions dialog, "&Generar" pressed and, once
// the run has ended, "&Salir": the whole wait, the frames' refresh included;
// then the part of it from "&Generar" to the end of the run, that part per
// million evaluations of the search, and the evaluations (`generar` prints
// its evaluations and its time: the two rates compare the engine's pace in
// the program and in the runner, whatever timetable each run finds). The
// draws are seeded, so that each commit makes the same run.
void MedirGeneracion(TMainForm& ventana, Banco& banco) {
    QElapsedTimer reloj;
    double hilo = 0;
    GuionModal guion;
    guion.Esperar("FormGenerarCondi", [](QWidget* w) {
        SembrarAzar(kSemilla);  // the same run on every commit, not one drawn by the clock
        if (QWidget* boton = w->findChild<QWidget*>(QStringLiteral("RBPruebaRapidaSinCond")))
            QTest::mouseClick(boton, Qt::LeftButton, {}, QPoint(8, boton->height() / 2));
        Pulsar(w, "BOK");
    });
    guion.Esperar("FormGenerar", [&](QWidget* w) {
        reloj.start();
        Pulsar(w, "BGenerar");
    });
    guion.Esperar("FormGenerar", [&](QWidget* w) {
        hilo = static_cast<double>(reloj.nsecsElapsed()) / 1e6;
        Pulsar(w, "BSalir");
    }, Terminada);
    TrazaContadora traza;
    const Puerto<TrazaBusqueda>::Instalacion instalada(traza);
    guion.Empezar();
    banco.Una("generar: todas las sesiones", [&] { ventana.accion(QStringLiteral("MPonerTodas"))->trigger(); });
    guion.Terminar();
    if (!guion.pasos.empty() || !guion.inesperadas.isEmpty()) std::fprintf(stderr, "the run from the menu did not end\n");
    banco.Anotar("generar: de Generar al fin", {hilo, 0});
    const double millones = static_cast<double>(std::max<int64_t>(traza.evaluaciones, 1)) / 1e6;
    banco.Anotar("generar: por millon de evaluac.", {hilo / millones, 0});
    banco.Anotar("generar: millones de evaluac.", {millones, 0});
}

// The timetable file and its companions (same name, other extension)
// copied into `carpeta`; the copy of the file itself.
QString Copiar(const QString& origen, const QString& carpeta) {
    const QFileInfo info(origen);
    for (const QFileInfo& f : info.dir().entryInfoList({info.completeBaseName() + QStringLiteral(".*")}, QDir::Files)) {
        const QString destino = carpeta + QLatin1Char('/') + f.fileName();
        QFile::remove(destino);
        if (!QFile::copy(f.absoluteFilePath(), destino)) return {};
        QFile::setPermissions(destino, QFile::ReadOwner | QFile::WriteOwner);
    }
    return carpeta + QLatin1Char('/') + info.fileName();
}

bool MedirArchivo(const QString& origen, const QString& carpeta, Medidas& medidas) {
    const QString copia = Copiar(origen, carpeta);
    if (copia.isEmpty()) return false;
    TMainForm ventana;
    ventana.resize(1300, 850);
    ventana.show();
    if (!QTest::qWaitForWindowExposed(&ventana)) return false;
    Banco banco(ventana, medidas);
    bool abierto = false;
    banco.Una("abrir archivo", [&] { abierto = ventana.AbrirArchivo(copia.toStdString()); });
    if (!abierto || !ventana.marcoSoluc()) return false;
    MedirMarcoDatos(ventana, medidas, banco);
    MedirMarcoSoluc(ventana, banco);
    MedirImpresion(ventana, banco, carpeta);
    MedirGeneracion(ventana, banco);
    return true;
}

void Imprimir(const QStringList& archivos, const std::vector<Medidas>& medidas) {
    std::printf("%-34s", "ms");
    for (const QString& a : archivos) std::printf(" %18s", qPrintable(QFileInfo(a).completeBaseName()));
    std::printf("\n");
    for (const std::string& paso : medidas.front().orden) {
        std::printf("%-34s", paso.c_str());
        for (const Medidas& m : medidas) {
            const auto it = m.ms.find(paso);
            if (it == m.ms.end()) std::printf(" %18s", "-");
            else std::printf(" %8.1f (%7.1f)", it->second.pared, it->second.proceso);
        }
        std::printf("\n");
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStringList archivos;
    for (int i = 1; i < argc; ++i) archivos << QFileInfo(QString::fromLocal8Bit(argv[i])).absoluteFilePath();
    if (archivos.isEmpty()) {
        std::fprintf(stderr, "use: vistas_reales FILE.dat [FILE.dat ...]\n");
        return 2;
    }
    EntornoTemporal entorno;
    PrepararCarpetaPrograma();
    ReorganizacionAutomatica = 0;
    ModuloConPuertos modulo;
    std::vector<Medidas> medidas(static_cast<std::size_t>(archivos.size()));
    for (qsizetype i = 0; i < archivos.size(); ++i) {
        if (!MedirArchivo(archivos[i], entorno.carpetaPrograma(), medidas[static_cast<std::size_t>(i)])) {
            std::fprintf(stderr, "%s: could not be opened\n", qPrintable(archivos[i]));
            return 1;
        }
    }
    Imprimir(archivos, medidas);
    return 0;
}
