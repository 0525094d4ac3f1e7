#include <QScopeGuard>
#include <QtTest>

#include <QRegularExpression>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QHeaderView>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>
#include <sqlite3.h>

#include <QComboBox>
#include <algorithm>
#include <deque>
#include <map>
#include <functional>
#include <memory>
#include <thread>

#include "app/abrir_horario.h"
#include "app/bases_trabajo.h"
#include "app/carpeta_programa.h"
#include "app/comprobaciones_almacen.h"
#include "app/estado_horario.h"
#include "app/estados.h"
#include "app/incidencias_tabla.h"
#include "app/modulo.h"
#include "app/salvar_horario.h"
#include "app/ventanas/main_form.h"
#include "comun/centro_prueba.h"
#include "comun/entorno_ventanas.h"
#include "comun/guion_modal.h"
#include "comun/marco_prueba.h"
#include "comun/horas_prueba.h"
#include "comun/pantalla_portatil.h"
#include "comun/puertos_prueba.h"
#include "comun/sesiones_archivo.h"
#include "comun/soluc_prueba.h"
#include "comun/tablas_entrada_prueba.h"
#include "comun/ventana_prueba.h"
#include "generation/sesion_motor.h"
#include "generation/colocar_sesion.h"
#include "generation/condiciones.h"
#include "generation/estado_generacion.h"
#include "generation/puertos_motor.h"
#include "generation/hilo_coloca.h"
#include "generation/ventanas/anfitrion_qt.h"
#include "generation/ventanas/eleccion_cambios.h"
#include "generation/ventanas/generar.h"
#include "generation/ventanas/generar_condi.h"
#include "generation/ventanas/lanzar.h"
#include "dataentry/marco_datos.h"
#include "generation/medidas_solucion.h"
#include "platform/grid/rejilla_datos.h"
#include "solution/marco_soluc.h"
#include "solution/rejilla_soluc.h"
#include "model/destino_errores.h"
#include "model/mensajes.h"
#include "model/horas_banda.h"
#include "model/modelo.h"
#include "model/registros_binarios.h"

using namespace medranto;

namespace {

bool EnMarcha(QWidget* w) { return Visible(w, "BParar") && TextoDe(w, "labTextoGen").contains(QStringLiteral("G E N")); }

// The banner names the session the worker has in hand (before the worker
// takes its first session the name line is blank).
bool BannerConSesion(const QString& banner) {
    static const QRegularExpression conSesion(QStringLiteral("G E N E R A N D O.*\\n\\* \\S.*  \\*\\n\\*$"),
                                              QRegularExpression::DotMatchesEverythingOption);
    return conSesion.match(banner).hasMatch();
}
bool EnMarchaConSesion(QWidget* w) { return EnMarcha(w) && BannerConSesion(TextoDe(w, "labTextoGen")); }

// Slows the search down so the buttons can be pressed while it runs, and
// writes an incidence row from the worker when asked.
class TrazaLenta : public TrazaBusqueda {
public:
    std::atomic<bool> anotar{false};
    void Busqueda(int) override {
        if (anotar.exchange(false)) AnotarIncidencia(3, "Compruebe si el profesor de la asignatura X es correcto.");
    }
    void Evaluacion(int, int, int) override {}
    void Colocacion(int, int) override { QThread::msleep(3); }
};

int Colocadas() {
    int n = 0;
    for (int i = 0; i <= M().UltimaSesion; ++i) {
        const TSesion& s = M().Sesiones[i];
        n += s.asignatura >= 0 && s.asignatura < MaxAsig && s.colocada() ? 1 : 0;
    }
    return n;
}

// Sessions to place that stand nowhere, a block counted once.
int PorColocarEnElModelo() {
    int n = 0;
    for (int i = 0; i <= M().UltimaSesion; ++i) n += PorColocar(M().Sesiones[i]) ? 1 : 0;
    return n;
}

bool Real(const TSesion& s) { return s.asignatura >= 0 && s.asignatura < MaxAsig; }

// The slots of the placed sessions of every subject line, sorted.
std::map<int, std::vector<int>> HorasPorLinea(const std::vector<TSesion>& sesiones) {
    std::map<int, std::vector<int>> r;
    for (const TSesion& s : sesiones)
        if (Real(s) && s.hora >= 0) r[s.asignatura].push_back(s.hora);
    for (auto& [linea, horas] : r) std::sort(horas.begin(), horas.end());
    return r;
}

// The first real resource among the reassigned, the own and the chosen one.
int32_t Primero(std::initializer_list<int32_t> ids) {
    for (int32_t id : ids)
        if (id >= 0 && id < MaxProfes) return id;
    return IdVacio;
}

// Pairs of placed sessions that share a group or a teacher at some half-slot,
// and sessions that run past the end of their day.
int Choques(const std::vector<TSesion>& sesiones, int medias) {
    int n = 0;
    for (std::size_t i = 0; i < sesiones.size(); ++i) {
        const TSesion& x = sesiones[i];
        if (!Real(x) || x.hora < 0) continue;
        n += x.hora / medias != (x.hora + x.duracion - 1) / medias ? 1 : 0;
        for (std::size_t j = i + 1; j < sesiones.size(); ++j) {
            const TSesion& y = sesiones[j];
            if (!Real(y) || y.hora < 0 || y.hora >= x.hora + x.duracion || x.hora >= y.hora + y.duracion) continue;
            const int32_t gx = Primero({x.grupoReasig, x.grupo}), gy = Primero({y.grupoReasig, y.grupo});
            const int32_t px = Primero({x.profReasig, x.prof, x.profElegido}), py = Primero({y.profReasig, y.prof, y.profElegido});
            n += (gx != IdVacio && gx == gy) || (px != IdVacio && px == py) ? 1 : 0;
        }
    }
    return n;
}

}  // namespace

class PruebaGenerar : public QObject {
    Q_OBJECT
    EntornoTemporal entorno_;
    PuertoMensajesGuion mensajes_;
    std::unique_ptr<TDataMod> dm_;
    std::unique_ptr<PuertoValidacionModulo> validacion_;
    std::unique_ptr<IncidenciasEnTabla> incidencias_;
    DestinoErroresMemoria errores_;
    std::unique_ptr<TMainForm> ventana_;
    TrazaLenta traza_;
    std::string archivo_;

    // The school opened from its timetable file, with nothing changed.
    void AbrirCentro() { QVERIFY(ventana_->AbrirArchivo(archivo_)); }

    // LanzarGeneracion with the conditions dialog accepted as it stands.
    void Lanzar(GuionModal& guion, const char* modo) {
        guion.pasos.push_front({QStringLiteral("FormGenerarCondi"), [](QWidget*) { return true; },
                                [](QWidget* w) { Pulsar(w, "BOK"); }});
        guion.Empezar();
        LanzarGeneracion(*ventana_, modo);
        guion.Terminar();
        QVERIFY2(guion.pasos.empty(), qPrintable(QStringLiteral("pasos sin hacer: %1").arg(guion.pasos.size())));
    }

private slots:
    void initTestCase() {
        PrepararCarpetaPrograma();
        dm_ = std::make_unique<TDataMod>();
        DataMod = dm_.get();
        Puerto<PuertoMensajes>::Instalar(&mensajes_);
        Puerto<DestinoErrores>::Instalar(&errores_);
        validacion_ = std::make_unique<PuertoValidacionModulo>(*dm_);
        Puerto<PuertoValidacion>::Instalar(validacion_.get());
        incidencias_ = std::make_unique<IncidenciasEnTabla>(dm_->FDConnectionTemp);
        Puerto<PuertoIncidencias>::Instalar(incidencias_.get());
        Puerto<TrazaBusqueda>::Instalar(&traza_);
        ventana_ = std::make_unique<TMainForm>();
        QVERIFY(ventana_->modeloCreado());
        // The school written as a timetable file with its input tables.
        QVERIFY(RenovarBasesTrabajo(*dm_));
        VaciarModelo();
        BorrarSolucion(1);
        ConstruirCentro(CentroEscolar());
        BandasPorDefecto();
        HorasDeClaseValidas();
        EscribirTablasEntrada(*dm_);
        archivo_ = (entorno_.carpetaPrograma() + QStringLiteral("/datos/CENTRO.DAT")).toStdString();
        QDir().mkpath(entorno_.carpetaPrograma() + QStringLiteral("/datos"));
        Horario().ArchivoActual = archivo_;
        QCOMPARE(SalvarHorario(*dm_, archivo_), 1);
    }
    void cleanupTestCase() {
        ventana_.reset();
        Puerto<TrazaBusqueda>::Instalar(nullptr);
        Puerto<PuertoIncidencias>::Instalar(nullptr);
        Puerto<PuertoValidacion>::Instalar(nullptr);
        Puerto<DestinoErrores>::Instalar(nullptr);
        Puerto<PuertoMensajes>::Instalar(nullptr);
        DataMod = nullptr;
    }
    void init() {
        mensajes_.mostrados.clear();
        mensajes_.respuestas.clear();
        QFile::remove(QString::fromStdString(RutaRespaldo()));
    }

    void sinAsignaturasAvisaYNoAbreNada() {
        VaciarModelo();
        GuionModal guion;
        guion.Empezar();
        LanzarGeneracion(*ventana_, "PonerTodas");
        guion.Terminar();
        QCOMPARE(mensajes_.mostrados.size(), std::size_t{1});
        QCOMPARE(mensajes_.mostrados[0].texto, std::string("No hay asignaturas para colocar."));
        QCOMPARE(mensajes_.mostrados[0].flags, static_cast<int>(MsgError));
        QVERIFY2(guion.inesperadas.isEmpty(), qPrintable(guion.inesperadas.join(QLatin1Char(','))));
        QVERIFY(FormGenerar == nullptr);
    }

    // "PonerTodas" waits for "&Generar", runs to the end with every session
    // placed, writes the backup copy and leaves the timetable changed.
    void ponerTodasEsperaGenerarYColocaTodo() {
        AbrirCentro();
        const int sesiones = M().UltimaSesion;
        GuionModal guion;
        bool esperando = false, relojParado = false;
        guion.Esperar("FormGenerar", [&](QWidget* w) {
            esperando = Visible(w, "BGenerar") && Visible(w, "BSalir") && Visible(w, "BCondiGen") &&
                        !Visible(w, "BParar") && !Visible(w, "BSigSes");
            relojParado = !FormGenerar->relojActivo();
            Capturar(*w, "generar_espera");
            Pulsar(w, "BGenerar");
        });
        bool enCurso = false;
        QString banner;
        guion.Esperar("FormGenerar", [&](QWidget* w) {
            enCurso = Horario().GeneracionEnCurso;
            banner = TextoDe(w, "labTextoGen");
            Capturar(*w, "generar_en_marcha");
        }, EnMarchaConSesion);
        QString final;
        bool soloSalir = false;
        guion.Esperar("FormGenerar", [&](QWidget* w) {
            final = TextoDe(w, "labTextoGen");
            soloSalir = Visible(w, "BSalir") && !Visible(w, "BGenerar") && !Visible(w, "BParar") && !Visible(w, "BSigSes");
            Capturar(*w, "generar_fin");
            Pulsar(w, "BSalir");
        }, Terminada);
        Lanzar(guion, "PonerTodas");
        QVERIFY(esperando);
        QVERIFY(relojParado);
        QVERIFY(enCurso);
        QVERIFY2(BannerConSesion(banner), qPrintable(banner));
        QCOMPARE(final, Fin);
        QVERIFY(soloSalir);
        QVERIFY2(guion.inesperadas.isEmpty(), qPrintable(guion.inesperadas.join(QLatin1Char(','))));  // no incidences, no window
        QVERIFY(FormGenerar == nullptr);
        QVERIFY(!Horario().GeneracionEnCurso);
        QVERIFY(M().UltimaSesion >= sesiones);
        ContarNoColocadas();
        QCOMPARE(static_cast<int>(Ejecucion().NumSinColocar), 0);
        QVERIFY(Colocadas() > 0);
        QCOMPARE(ventana_->marcosEnUso(), 1);

        // The backup copy is in the current folder; it did not count as a save.
        QVERIFY(QFileInfo(QDir::current(), QFileInfo(QString::fromStdString(RutaRespaldo())).fileName()).exists());
        QVERIFY(Horario().DatosModificados);
        mensajes_.respuestas = {IdCancelar};
        mensajes_.mostrados.clear();
        QVERIFY(!ventana_->close());
        QCOMPARE(mensajes_.mostrados.size(), std::size_t{1});
        QVERIFY(mensajes_.mostrados[0].texto.find("ha sido modificado") != std::string::npos);
        QCOMPARE(Horario().ArchivoActual, archivo_);

        // And it opens as a timetable with the solution just made.
        const int colocadas = Colocadas();
        QVERIFY(AbrirHorario(*dm_, RutaRespaldo()));
        QCOMPARE(Colocadas(), colocadas);
    }

    // A run over before the dialog's first refresh still ends showing the
    // size of the session table it went through, the sessions left and the
    // time it took, also on a timetable opened without sessions (the table
    // is made by the run). The times read zero before the run.
    void unaGeneracionRapidaTerminaConSusCuentas() {
        AbrirCentro();
        BorrarSolucion(1);
        const std::string sinSesiones = (entorno_.carpetaPrograma() + QStringLiteral("/datos/SINSES.DAT")).toStdString();
        QCOMPARE(SalvarHorario(*dm_, sinSesiones), 1);
        QVERIFY(ventana_->AbrirArchivo(sinSesiones));
        QCOMPARE(M().UltimaSesion, 0);
        Puerto<TrazaBusqueda>::Instalar(nullptr);  // no pause per placement: the run is over at once
        const auto traza = qScopeGuard([this] { Puerto<TrazaBusqueda>::Instalar(&traza_); });
        GuionModal guion;
        QStringList tiemposAntes, tiemposAlFin;
        const auto tiempos = [](QWidget* w) { return QStringList{TextoDe(w, "LTiempoTotal"), TextoDe(w, "LTiempoSesion")}; };
        guion.Esperar("FormGenerar", [&](QWidget* w) {
            tiemposAntes = tiempos(w);
            Pulsar(w, "BGenerar");
        });
        QString total, sinColocar;
        guion.Esperar("FormGenerar", [&](QWidget* w) {
            total = TextoDe(w, "labTotSes");
            sinColocar = TextoDe(w, "labSinColSes");
            tiemposAlFin = tiempos(w);
            Pulsar(w, "BSalir");
        }, Terminada);
        Lanzar(guion, "PonerTodas");
        ContarNoColocadas();
        QCOMPARE(total, QString::number(M().UltimaSesion + 1));
        QCOMPARE(sinColocar, QString::number(Ejecucion().NumSinColocar));
        QCOMPARE(tiemposAntes, QStringList({QStringLiteral("00:00:00,000"), QStringLiteral("00:00:00,000")}));
        const QRegularExpression tiempo(QStringLiteral("^00:00:\\d\\d,\\d\\d\\d$"));
        for (const QString& t : tiemposAlFin) QVERIFY2(tiempo.match(t).hasMatch(), qPrintable(t));
        QVERIFY(tiemposAlFin[0] != tiemposAntes[0]);  // the run takes some milliseconds
    }

    // The dialog keeps the size it opened with while the run changes its
    // texts and buttons, to the end.
    void elDialogoNoCambiaDeTamanoDuranteLaGeneracion() {
        AbrirCentro();
        GuionModal guion;
        QList<QSize> tamanos;
        guion.Esperar("FormGenerar", [&](QWidget* w) {
            tamanos << w->size();
            Pulsar(w, "BGenerar");
        });
        guion.Esperar("FormGenerar", [&](QWidget* w) { tamanos << w->size(); }, EnMarcha);
        guion.Esperar("FormGenerar", [&](QWidget* w) {
            tamanos << w->size();
            Pulsar(w, "BSalir");
        }, Terminada);
        Lanzar(guion, "PonerTodas");
        QCOMPARE(tamanos.size(), 3);
        QCOMPARE(tamanos, QList<QSize>(3, tamanos.first()));
    }

    // "&Parar" leaves the run stopped with "&Generar" and "&Salir"; "&Generar"
    // resumes it up to the end.
    void pararYGenerarReanuda() {
        AbrirCentro();
        GuionModal guion;
        guion.Esperar("FormGenerar", [](QWidget* w) { Pulsar(w, "BGenerar"); });
        int posicionParada = -1;
        bool hiloParado = false;
        guion.Esperar("FormGenerar", [&](QWidget* w) {
            QObject::connect(static_cast<TFormGenerar*>(w), &TFormGenerar::HiloTerminado, w, [&] { hiloParado = true; });
            QTest::mouseClick(Boton(w, "BParar"), Qt::LeftButton);
            posicionParada = Ejecucion().PosicionBucle;
        }, EnMarcha);
        bool parada = false;
        QString sinColocarMostradas, sinColocar;
        guion.Esperar("FormGenerar", [&](QWidget* w) {
            parada = Ejecucion().PararGeneracion == 1 && !Terminada(w);
            // The count is painted again once the worker has stopped.
            if (QTest::qWaitFor([&] { return hiloParado; }, 5000)) sinColocarMostradas = TextoDe(w, "labSinColSes");
            sinColocar = QString::number(PorColocarEnElModelo());
            Capturar(*w, "generar_parada");
            Pulsar(w, "BGenerar");
        }, [](QWidget* w) {
            return Terminada(w) || (Visible(w, "BGenerar") && Visible(w, "BSalir") && !Visible(w, "BParar"));
        });
        bool reanudada = false;
        guion.Esperar("FormGenerar", [&](QWidget*) { reanudada = true; }, EnMarcha);
        guion.Esperar("FormGenerar", [](QWidget* w) { Pulsar(w, "BSalir"); }, Terminada);
        Lanzar(guion, "PonerTodas");
        QVERIFY(posicionParada > 0);
        QVERIFY(parada);
        // Stopped, the dialog shows the sessions left unplaced as they are,
        // not as at its last refresh before the stop.
        QCOMPARE(sinColocarMostradas, sinColocar);
        QVERIFY(reanudada);
        // Resumed, not started afresh: the preparation (and its checks question) ran once.
        int preguntas = 0;
        for (const auto& m : mensajes_.mostrados) preguntas += m.texto.find("COMPROBACIONES") != std::string::npos ? 1 : 0;
        QCOMPARE(preguntas, 1);
        ContarNoColocadas();
        QCOMPARE(static_cast<int>(Ejecucion().NumSinColocar), 0);
    }

    // The menu's "Asistente" opens the wizard; with nothing placed it is on
    // its second page with every session chosen, and "&Siguiente" runs it.
    void asistenteDelMenuLanzaLaGeneracion() {
        AbrirCentro();
        QCOMPARE(Colocadas(), 0);
        GuionModal guion;
        bool ponerTodas = false;
        guion.Esperar("FormAsistenteGenerar", [&](QWidget* w) {
            ponerTodas = w->findChild<QWidget*>(QStringLiteral("Panel2"))->isVisible() &&
                         w->findChild<QRadioButton*>(QStringLiteral("RBPonerTodas"))->isChecked();
            Pulsar(w, "BSiguiente");
        });
        guion.Esperar("FormGenerarCondi", [](QWidget* w) { Pulsar(w, "BOK"); });
        guion.Esperar("FormGenerar", [](QWidget* w) { Pulsar(w, "BGenerar"); });
        guion.Esperar("FormGenerar", [](QWidget* w) { Pulsar(w, "BSalir"); }, Terminada);
        guion.Empezar();
        ventana_->accion(QStringLiteral("MAsistenteGenerar"))->trigger();
        guion.Terminar();
        QVERIFY2(guion.pasos.empty(), qPrintable(QStringLiteral("pasos sin hacer: %1").arg(guion.pasos.size())));
        QVERIFY2(guion.inesperadas.isEmpty(), qPrintable(guion.inesperadas.join(QLatin1Char(','))));
        QVERIFY(ponerTodas);
        ContarNoColocadas();
        QCOMPARE(static_cast<int>(Ejecucion().NumSinColocar), 0);
    }

    // "S&altar Sesión" keeps the run going with "&Salir" hidden.
    void saltarSesionSigue() {
        AbrirCentro();
        GuionModal guion;
        guion.Esperar("FormGenerar", [](QWidget* w) { Pulsar(w, "BGenerar"); });
        bool siguio = false;
        guion.Esperar("FormGenerar", [&](QWidget* w) {
            QTest::mouseClick(Boton(w, "BSigSes"), Qt::LeftButton);
            siguio = Visible(w, "BParar") && Visible(w, "BSigSes") && !Visible(w, "BSalir") && !Visible(w, "BGenerar");
        }, EnMarcha);
        guion.Esperar("FormGenerar", [](QWidget* w) { Pulsar(w, "BSalir"); }, Terminada);
        Lanzar(guion, "PonerTodas");
        QVERIFY(siguio);
    }

    // Closing the dialog while the worker runs ends the run there: the
    // search unwinds, nothing is finished and no backup copy is written.
    void cerrarEnMarchaTerminaElTrabajo() {
        AbrirCentro();
        GuionModal guion;
        guion.Esperar("FormGenerar", [](QWidget* w) { Pulsar(w, "BGenerar"); });
        guion.Esperar("FormGenerar", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); }, EnMarcha);
        Lanzar(guion, "PonerTodas");
        QVERIFY(FormGenerar == nullptr);
        QVERIFY2(guion.inesperadas.isEmpty(), qPrintable(guion.inesperadas.join(QLatin1Char(','))));
        QVERIFY(!QFile::exists(QString::fromStdString(RutaRespaldo())));
        ContarNoColocadas();
        QVERIFY(Ejecucion().NumSinColocar > 0);
    }

    void laPreguntaDeSalvarSinSalvarNoArranca_data() {
        QTest::addColumn<int>("respuesta");
        QTest::addColumn<bool>("soloLectura");
        QTest::newRow("Cancelar") << int(IdCancelar) << false;
        QTest::newRow("Si, el archivo no se deja escribir") << int(IdSi) << true;
    }
    // A solution changed since the last save: "&Generar" asks to save.
    // Cancel, or Yes with a save that does not happen, leaves "&Generar"
    // and "&Salir", starts nothing and keeps every placement. Yes used to
    // go on, and the run cleared the solution the save had not written.
    void laPreguntaDeSalvarSinSalvarNoArranca() {
        QFETCH(int, respuesta);
        QFETCH(bool, soloLectura);
        AbrirCentro();
        GuionModal generar;
        generar.Esperar("FormGenerar", [](QWidget* w) { Pulsar(w, "BGenerar"); });
        generar.Esperar("FormGenerar", [](QWidget* w) { Pulsar(w, "BSalir"); }, Terminada);
        Lanzar(generar, "PonerTodas");
        const int colocadas = Colocadas();
        QVERIFY(colocadas > 0);
        QVERIFY(M().SolucionModificada);
        const QString archivo = QString::fromStdString(archivo_);
        const QFile::Permissions permisos = QFile::permissions(archivo);
        const auto restaurar = qScopeGuard([&] { QFile::setPermissions(archivo, permisos); });
        if (soloLectura) QVERIFY(QFile::setPermissions(archivo, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        mensajes_.mostrados.clear();
        mensajes_.respuestas = {respuesta};
        GuionModal guion;
        bool espera = false;
        guion.Esperar("FormGenerar", [](QWidget* w) { QTest::mouseClick(Boton(w, "BGenerar"), Qt::LeftButton); });
        guion.Esperar("FormGenerar", [&](QWidget* w) {
            espera = Visible(w, "BGenerar") && !Visible(w, "BParar") && !Visible(w, "BSigSes") &&
                     !FormGenerar->relojActivo();
            Pulsar(w, "BSalir");
        }, [](QWidget* w) { return Terminada(w) || (Visible(w, "BGenerar") && Visible(w, "BSalir")); });
        Lanzar(guion, "PonerTodas");
        QVERIFY(espera);
        QVERIFY(!mensajes_.mostrados.empty());
        QVERIFY(mensajes_.mostrados[0].texto.find("Salvar") != std::string::npos);
        for (const auto& m : mensajes_.mostrados) QVERIFY(m.texto.find("COMPROBACIONES") == std::string::npos);
        QCOMPARE(Colocadas(), colocadas);
        QVERIFY(M().SolucionModificada);
        M().SolucionModificada = 0;
    }

    // A mode other than the two "Poner" ones starts by itself and, except
    // "Optimizar", closes the dialog at its end, writing the backup too.
    void moverNoCondicEmpiezaYTerminaSolo() {
        AbrirCentro();
        GuionModal guion;
        Lanzar(guion, "MoverNoCondic");
        QVERIFY2(guion.inesperadas.isEmpty(), qPrintable(guion.inesperadas.join(QLatin1Char(','))));
        QVERIFY(FormGenerar == nullptr);
        QVERIFY(QFile::exists(QString::fromStdString(RutaRespaldo())));
        QVERIFY(Horario().DatosModificados);
    }

    // The changes dialog asked for by the worker is shown on the interface
    // thread with the progress dialog hidden; the worker waits for the
    // chosen combination.
    void elCambioSeEligeEnElHiloDeLaInterfaz() {
        M().ListasCambios[0].numCambios = 3;
        M().ListasCambios[1].numCambios = 1;
        M().ListasCambios[1].estadisticas[EstValoracion] = 12.5f;
        HiloColoca hilo;
        PrepararLanzamiento(Modo::PonerTodas);
        TFormGenerar dialogo(*ventana_, hilo);
        dialogo.show();
        AnfitrionQt anfitrion(dialogo);
        std::atomic<int> respuesta{-100};
        QString combinaciones, valor;
        bool oculto = false, esperaba = false;
        GuionModal guion;
        guion.Esperar("FormVerCambios", [&](QWidget* cambios) {
            combinaciones = cambios->findChild<QLabel*>(QStringLiteral("LCombinaciones"))->text();
            oculto = !dialogo.isVisible();
            esperaba = respuesta == -100;
            QTest::mouseClick(cambios->findChild<QPushButton*>(QStringLiteral("BSiguiente")), Qt::LeftButton);
            valor = cambios->findChild<QLabel*>(QStringLiteral("labValor"))->text();
            Pulsar(cambios, "BPoner");
        });
        guion.Empezar();
        std::thread trabajador([&] { respuesta = anfitrion.ElegirCambio(2); });
        QTRY_COMPARE(respuesta.load(), RespuestaPoner(1));
        trabajador.join();
        guion.Terminar();
        QVERIFY(esperaba);
        QVERIFY(combinaciones.endsWith(QStringLiteral(" 2")));
        QCOMPARE(valor, QStringLiteral("12.5"));
        QVERIFY(oculto);
        QVERIFY(dialogo.isVisible());
    }

    // On a laptop screen 1280 pixels wide the combinations' window fits,
    // every measure of the current state and of the proposal inside it, and
    // each column of the moves is as wide as its title and its values (the
    // day and period a ring goes to were cut to "Miércoles(..."). Escape
    // answers "&No poner".
    void cambiosCabenEnPantallaDePortatil() {
        AbrirCentro();
        int anillo = -1;
        for (int i = 0; i <= M().UltimaSesion && anillo < 0; ++i)
            if (Real(M().Sesiones[i]) && M().Sesiones[i].parte == 0) anillo = i;
        QVERIFY(anillo >= 0);
        TListaCambios& lista = M().ListasCambios[0];
        lista.numCambios = 1;
        lista.cambios[0] = {anillo, 2 * MediasPorDia() + 2, 0};
        lista.cambios[1] = {};
        bool cabe = false;
        QStringList cortados;
        GuionModal guion;
        guion.Esperar("FormVerCambios", [&](QWidget* w) {
            cabe = CabeEnPortatil(w);
            for (QLabel* l : w->findChildren<QLabel*>())
                if (l->isVisible() && !EnteroEnSuVentana(l)) cortados << l->objectName();
            auto* tabla = w->findChild<QTableWidget*>(QStringLiteral("StringGridCambios"));
            const QAbstractItemView* vista = tabla;
            for (int c = 0; c < tabla->columnCount(); ++c)
                if (tabla->columnWidth(c) < std::max(vista->sizeHintForColumn(c), tabla->horizontalHeader()->sectionSizeHint(c)))
                    cortados << tabla->horizontalHeaderItem(c)->text();
            QTest::keyClick(w, Qt::Key_Escape);
        });
        guion.Empezar();
        const int respuesta = ElegirCambioEnVentana(ventana_.get(), 1, {}, {});
        guion.Terminar();
        lista = {};
        QVERIFY(guion.pasos.empty());
        QVERIFY2(cortados.isEmpty(), qPrintable(cortados.join(QLatin1Char(' '))));
        QVERIFY(cabe);
        QCOMPARE(respuesta, 2);
    }

    // Moving the sessions with the changes shown, the state saved from the
    // changes dialog is the timetable as it stands: the ring the run is
    // moving is in it where it was. It used to be saved unplaced.
    void estadoSalvadoAlMoverConservaElAnilloEnCurso() {
        AbrirCentro();
        GuionModal generar;
        generar.Esperar("FormGenerar", [](QWidget* w) { Pulsar(w, "BGenerar"); });
        generar.Esperar("FormGenerar", [](QWidget* w) { Pulsar(w, "BSalir"); }, Terminada);
        Lanzar(generar, "PonerTodas");
        const TCondicionesGeneracion condiciones = CondicionesGeneracion();
        const auto restaurar = qScopeGuard([&] { CondicionesGeneracion() = condiciones; });
        const std::string estado = RutaEstado(archivo_, 1);
        QFile::remove(QString::fromStdString(estado));
        for (const char* arbol : {"/nodos1.tvw", "/nodos2.tvw"})  // the trees the program folder holds
            QFile::copy(QStringLiteral(MEDRANTO_RECURSOS) + QLatin1String(arbol), entorno_.carpetaPrograma() + QLatin1String(arbol));
        GuionModal guion;
        guion.Esperar("FormGenerarCondi", [](QWidget* w) {
            const auto marcar = [](QRadioButton* rb) { QTest::mouseClick(rb, Qt::LeftButton, {}, QPoint(8, rb->height() / 2)); };
            auto* condi = static_cast<TFormGenerarCondi*>(w);
            marcar(condi->findChild<QRadioButton*>(QStringLiteral("RBGenAvanzada")));
            condi->nodoFamilia(Familia::MostrarCambios)->setExpanded(true);
            marcar(condi->opcion(Familia::MostrarCambios, 1));
            Pulsar(w, "BOK");
        });
        std::vector<TSesion> enPantalla;
        guion.Esperar("FormVerCambios", [&](QWidget* w) {
            Pulsar(w, "BSalvarEstado");
            enPantalla.assign(M().Sesiones.begin(), M().Sesiones.begin() + M().UltimaSesion + 1);
            Pulsar(w, "BAlto");
        });
        guion.Esperar("FormGenerar", [](QWidget* w) { Pulsar(w, "BSalir"); },
                      [](QWidget* w) { return Visible(w, "BSalir"); });
        guion.Empezar();
        LanzarGeneracion(*ventana_, "MoverNoCondic");
        guion.Terminar();
        QVERIFY2(guion.pasos.empty(), qPrintable(QStringLiteral("pasos sin hacer: %1").arg(guion.pasos.size())));
        std::vector<TSesion> ahora(M().Sesiones.begin(), M().Sesiones.begin() + M().UltimaSesion + 1);
        QCOMPARE(HorasPorLinea(SesionesDelArchivo(estado)), HorasPorLinea(ahora));
        QVERIFY(HorasPorLinea(enPantalla) != HorasPorLinea(ahora));  // the ring was out while the dialog waited
        ContarNoColocadas();
        QCOMPARE(static_cast<int>(Ejecucion().NumSinColocar), 0);
    }

    // Rows the worker wrote open the incidences window after the dialog.
    void incidenciasDelTrabajoAbrenLaLista() {
        AbrirCentro();
        GuionModal guion;
        guion.Esperar("FormGenerar", [this](QWidget* w) {
            traza_.anotar = true;
            Pulsar(w, "BGenerar");
        });
        guion.Esperar("FormGenerar", [](QWidget* w) { Pulsar(w, "BSalir"); }, Terminada);
        QString titulo;
        guion.Esperar("FormIncidencias", [&](QWidget* w) {
            titulo = w->windowTitle();
            QMetaObject::invokeMethod(w, "accept", Qt::QueuedConnection);
        });
        Lanzar(guion, "PonerTodas");
        QCOMPARE(titulo, QStringLiteral("Incidencias en la generaci\u00f3n"));

        // The next run starts with the table emptied: no rows, no window.
        GuionModal siguiente;
        siguiente.Esperar("FormGenerar", [](QWidget* w) { Pulsar(w, "BGenerar"); });
        siguiente.Esperar("FormGenerar", [](QWidget* w) { Pulsar(w, "BSalir"); }, Terminada);
        Lanzar(siguiente, "PonerTodas");
        QVERIFY2(siguiente.inesperadas.isEmpty(), qPrintable(siguiente.inesperadas.join(QLatin1Char(','))));
    }
    // A period inserted through the general parameters in a generated
    // timetable keeps every session where it was, one period later from the
    // insertion on, in the saved file and after opening it again.
    void unaHoraInsertadaConservaElHorarioGenerado() {
        AbrirCentro();
        GuionModal generar;
        generar.Esperar("FormGenerar", [](QWidget* w) { Pulsar(w, "BGenerar"); });
        generar.Esperar("FormGenerar", [](QWidget* w) { Pulsar(w, "BSalir"); }, Terminada);
        Lanzar(generar, "PonerTodas");
        ContarNoColocadas();
        QCOMPARE(static_cast<int>(Ejecucion().NumSinColocar), 0);
        ventana_->accion("MSalvarDatos")->trigger();
        const std::vector<TSesion> antes = SesionesDelArchivo(archivo_);
        const std::map<int, std::vector<int>> horasAntes = HorasPorLinea(antes);
        QVERIFY(!horasAntes.empty());
        QCOMPARE(Choques(antes, 12), 0);

        const auto clic = [](QWidget* w, const char* nombre) {
            QPushButton* b = Boton(w, nombre);
            QMetaObject::invokeMethod(b, [b] { QTest::mouseClick(b, Qt::LeftButton); }, Qt::QueuedConnection);
        };
        GuionModal estructura;
        estructura.Esperar("FormParaGen", [clic](QWidget* w) { clic(w, "BEstructHor"); });
        estructura.Esperar("FormModifEstructHorario", [clic](QWidget* w) {
            auto* hora = w->findChild<QComboBox*>(QStringLiteral("CBHora"));
            hora->setFocus();
            for (int i = 0; i < 3; ++i) QTest::keyClick(hora, Qt::Key_Down);  // period 4
            Capturar(*w, "estructura_horario");
            clic(w, "BInsertarHora");
        });
        estructura.Empezar();
        ventana_->accion("MParametrosGenerales")->trigger();
        estructura.Terminar();
        QVERIFY(estructura.pasos.empty());
        QVERIFY2(estructura.inesperadas.isEmpty(), qPrintable(estructura.inesperadas.join(QLatin1Char(','))));
        QCOMPARE(M().nHoras, 7);
        ventana_->accion("MSalvarDatos")->trigger();
        QVERIFY(!Horario().DatosModificados);

        std::map<int, std::vector<int>> esperadas;
        for (const auto& [linea, horas] : horasAntes)
            for (int h : horas) esperadas[linea].push_back(h / 12 * 14 + (h % 12 < 6 ? h % 12 : h % 12 + 2));
        for (auto& [linea, horas] : esperadas) std::sort(horas.begin(), horas.end());
        const std::vector<TSesion> despues = SesionesDelArchivo(archivo_);
        QCOMPARE(HorasPorLinea(despues), esperadas);
        QCOMPARE(Choques(despues, 14), 0);

        QVERIFY(ventana_->AbrirArchivo(archivo_));
        QCOMPARE(M().nHoras, 7);
        std::vector<TSesion> abiertas(M().Sesiones.begin(), M().Sesiones.begin() + M().UltimaSesion + 1);
        QCOMPARE(HorasPorLinea(abiertas), esperadas);
    }

    // With automatic reorganisation off, a subject line deleted in the data
    // frame and "Mover (Generar)" (Ctrl+G) on a session of the timetable:
    // the run rebuilds the session table, where the deleted line's sessions
    // no longer come before the one clicked, and moves the session clicked,
    // not the one that took its old place in the table.
    void moverTrasBorrarUnaLineaTomaLaSesionPulsada() {
        AbrirCentro();
        GuionModal generar;
        generar.Esperar("FormGenerar", [](QWidget* w) { Pulsar(w, "BGenerar"); });
        generar.Esperar("FormGenerar", [](QWidget* w) { Pulsar(w, "BSalir"); }, Terminada);
        Lanzar(generar, "PonerTodas");
        ventana_->accion("MSalvarDatos")->trigger();
        QAction* automatica = ventana_->accion(QStringLiteral("MReorganizarAutomat"));
        if (automatica->isChecked()) automatica->trigger();
        const auto reponer = qScopeGuard([automatica] {
            if (!automatica->isChecked()) automatica->trigger();
        });
        QVERIFY(!ReorganizacionAutomatica);

        // The first placed session of the first teacher's timetable, and the
        // first line of the session table other than its line.
        TMarcoSoluc& soluc = *ventana_->marcoSoluc();
        ElegirPestana(soluc.paginas(), TMarcoSoluc::TabProfe);
        RejillaSoluc* horario = soluc.rejilla(VistaProfe);
        int dia = 0, periodo = 0, pulsada = -1;
        for (int c = 0; c < M().nDias * M().nHoras && pulsada < 0; ++c) {
            dia = c / M().nHoras;
            periodo = c % M().nHoras;
            const int s = M().Profes[0].rejilla.celda(0, dia * 2 * M().nHoras + 2 * periodo);
            if (SesionValida(s)) pulsada = s;
        }
        QVERIFY(pulsada >= 0);
        int borrada = -1;
        for (int i = 0; i < pulsada && borrada < 0; ++i)
            if (Real(M().Sesiones[i]) && M().Sesiones[i].asignatura != M().Sesiones[pulsada].asignatura)
                borrada = M().Sesiones[i].asignatura;
        QVERIFY(borrada >= 0);

        // The line deleted with "Suprimir línea" (Ctrl+S) on its row.
        ventana_->resize(1300, 850);
        ventana_->show();
        const auto ocultar = qScopeGuard([this] { ventana_->hide(); });
        ventana_->activateWindow();
        QTRY_VERIFY(ventana_->isActiveWindow());
        TMarcoDatos& datos = *ventana_->marcoDatos();
        ElegirPestana(datos.paginas(), TMarcoDatos::TabAsig);
        RejillaDatos& lineas = *datos.rejilla(TMarcoDatos::TabAsig);
        int fila = 0;
        for (; fila < lineas.modelo().rowCount(); ++fila) {
            marco_prueba::Pulsar(lineas, fila, "ASIG");
            if (DataMod->TablaAsig.Campo("ID").ComoEntero() == M().Asignaturas[borrada].id) break;
        }
        QVERIFY(fila < lineas.modelo().rowCount());
        const int filas = lineas.modelo().rowCount();
        QTest::keyClick(&lineas, Qt::Key_S, Qt::ControlModifier);
        QApplication::processEvents();
        QCOMPARE(lineas.modelo().rowCount(), filas - 1);

        // The session clicked on the timetable, and Ctrl+G.
        ElegirPestana(soluc.paginas(), TMarcoSoluc::TabProfe);
        const QPoint punto(horario->columnViewportPosition(dia) + 40, horario->rowViewportPosition(periodo) + 6);
        QTest::mouseClick(horario->viewport(), Qt::LeftButton, {}, punto);
        QApplication::processEvents();
        QCOMPARE(M().Edicion.SesionMostrada, pulsada);
        char descripcion[TamDescripcion];
        const std::string esperada = DescribirSesion(pulsada, descripcion);
        GuionModal mover;
        mover.Esperar("FormGenerarCondi", [](QWidget* w) { Pulsar(w, "BOK"); });
        mover.Empezar();
        QTest::keyClick(horario, Qt::Key_G, Qt::ControlModifier);
        mover.Terminar();
        QVERIFY2(mover.pasos.empty(), qPrintable(QStringLiteral("pasos sin hacer: %1").arg(mover.pasos.size())));
        mover.inesperadas.removeAll(QStringLiteral("FormQuitadas"));  // the sessions the rebuild took out, if any
        QVERIFY2(mover.inesperadas.isEmpty(), qPrintable(mover.inesperadas.join(QLatin1Char(','))));
        QVERIFY(FormGenerar == nullptr);
        QCOMPARE(Ejecucion().ModoGeneracion.load(), Modo::MoverActual);
        // The run took the session clicked, now at another index.
        QVERIFY(M().Edicion.SesionMostrada != pulsada);
        QCOMPARE(Ejecucion().SesionActual.load(), M().Edicion.SesionMostrada);
        QCOMPARE(Ejecucion().TextoSesion.Leer(), esperada);
    }
};

QTEST_MAIN(PruebaGenerar)
#include "prueba_generar.moc"
