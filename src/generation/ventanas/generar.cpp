/*
 * Runs a timetable generation from a frameless dialog: its buttons and start-up modes prepare the
 * model, start the worker behind hilo_ and ask it to pause, skip a session or end. Worker and
 * dialog share the state in Ejecucion(), which a timer reads ten times a second to repaint
 * counters, times, banner and buttons. The worker's end comes back as the queued signal
 * HiloTerminado, on which EsperarHilo relies to wait without freezing the interface. A worker must
 * have ended before another is started or before the dialog closes, so those paths go through
 * EsperarHilo first. FinalizarGeneracion paints the end of the run and writes the backup copy, and
 * done() does the closing work once.
 */
#include "generation/ventanas/generar.h"

#include <QEventLoop>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <QVBoxLayout>

#include "app/estado_horario.h"
#include "app/estados.h"
#include "app/estado_programa.h"
#include "app/modulo.h"
#include "app/salvar_horario.h"
#include "app/ventanas/main_form.h"
#include "generation/colocar_sesion.h"
#include "generation/condiciones.h"
#include "generation/hilo_coloca.h"
#include "generation/modos_generacion.h"
#include "generation/puertos_motor.h"
#include "generation/regenerar.h"
#include "generation/ventanas/eleccion_cambios.h"
#include "generation/ventanas/generar_condi.h"
#include "model/apila.h"
#include "model/asignaclav.h"
#include "model/errores_entrada.h"
#include "model/mensajes.h"
#include "model/modelo.h"
#include "model/numerar.h"
#include "model/traduccion.h"
#include "platform/ui/texto_qt.h"

namespace medranto {

// The dialog in use, or null. The constructor sets it and the destructor clears it only if it
// still points to the dialog being destroyed, so a later dialog keeps its own entry.
TFormGenerar* FormGenerar = nullptr;

namespace {

const QString TiempoCero = QStringLiteral("00:00:00,000");

// Elapsed time as "hh:nn:ss,zzz".
QString TextoTiempo(Reloj::duration d) {
    // Each unit is cut off by its own remainder: 3725042 ms gives 1 hour, 62 % 60 = 2 minutes,
    // 3725 % 60 = 5 seconds and 42 ms, shown as "01:02:05,042". Hours have no remainder taken; the
    // width of 2 is a minimum, so 100 hours take three digits.
    const long long ms = std::chrono::duration_cast<std::chrono::milliseconds>(d).count();
    return QStringLiteral("%1:%2:%3,%4")
        .arg(ms / 3600000, 2, 10, QLatin1Char('0'))
        .arg(ms / 60000 % 60, 2, 10, QLatin1Char('0'))
        .arg(ms / 1000 % 60, 2, 10, QLatin1Char('0'))
        .arg(ms % 1000, 3, 10, QLatin1Char('0'));
}

QString Traduccion(const char* clave, const char* defecto) { return QDesdeAnsi(Traducir(clave, defecto)); }

// The head of the banner for the pass in course.
QString CabeceraBanner() {
    const TEjecucionGeneracion& e = Ejecucion();
    // The review passes are tested before Regenerando, so a review made while Regenerando is set
    // shows the review banner. Each text ends in a line break, because PintarProgreso appends the
    // session line directly.
    if (e.PasadaRepaso == 1) return Traduccion("SRepasando1", "*\n * *   R E P A S A N D O   1  * *\n");
    if (e.PasadaRepaso == 2) return Traduccion("SRepasando2", "*\n * *   R E P A S A N D O   2  * *\n");
    if (e.Regenerando) return Traduccion("SRegenerando", "*\n * *   R E G E N E R A N D O   * *\n");
    return Traduccion("Sgenerando", "*\n * *     G E N E R A N D O     * *\n");
}

bool TextosLibresEnUso() {
    // An entry with hora at -1 counts as empty; a single entry with another value is enough to
    // answer true.
    for (const TTextoCelda& t : M().TextosCelda)
        if (t.hora != -1) return true;
    return false;
}

QLabel* Etiqueta(QWidget* padre, const char* nombre, const QString& texto = {}) {
    auto* l = new QLabel(texto, padre);
    // A null name is allowed and leaves the label without an object name. Such a caption cannot be
    // reached through etiqueta(), so one that must be hidden later needs a name.
    if (nombre) l->setObjectName(QString::fromLatin1(nombre));
    return l;
}

// The five "S"/"N" labels of the levels shown, in the order of NivelesMostrados.
constexpr std::array<const char*, NumNivelesMostrados> NombresNiveles{"labPond", "labAlter", "labContig", "labPrefer",
                                                                      "labProhib"};



// A box of captions with their value labels, one pair a row.
struct FilaCaja {
    QString rotulo;
    // Object name under which etiqueta() later finds the label that carries the value.
    const char* nombreValor;
    // Given only to captions that are shown and hidden together with their value, such as
    // "LDeComb" or "LCiclos"; the others stay null.
    const char* nombreRotulo = nullptr;
};

QGroupBox* Caja(QWidget* padre, const QString& titulo, std::initializer_list<FilaCaja> filas) {
    auto* caja = new QGroupBox(titulo, padre);
    auto* rejilla = new QGridLayout(caja);
    int f = 0;
    for (const FilaCaja& fila : filas) {
        rejilla->addWidget(Etiqueta(caja, fila.nombreRotulo, fila.rotulo), f, 0);
        QLabel* valor = Etiqueta(caja, fila.nombreValor);
        // The property has to be set before ensurePolished(): the style sheet picks value labels
        // by it and makes them bold, and the minimum width below must be measured with that bold
        // font.
        valor->setProperty("valor", true);
        valor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        valor->ensurePolished();
        valor->setMinimumWidth(valor->fontMetrics().horizontalAdvance(TiempoCero));  // room for the widest value
        rejilla->addWidget(valor, f++, 1);
    }
    // After the loop f is the row below the last pair. Giving it the stretch makes it take the
    // spare height, so the pairs stay together at the top when a neighbouring box is taller.
    rejilla->setRowStretch(f, 1);
    return caja;
}

}  // namespace

TFormGenerar::TFormGenerar(TMainForm& principal, HiloColoca& hilo)
    : QDialog(&principal, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      principal_(principal),
      hilo_(hilo) {
    setObjectName(QStringLiteral("FormGenerar"));
    setWindowTitle(QStringLiteral("Generar"));
    // The widgets must exist before FormCreate(), which looks them up by name to clear and fill
    // them.
    Construir();
    FormGenerar = this;
    Horario().GeneracionEnCurso = true;
    // The queued call makes the signal run from the dialog's own event loop and not inside the
    // call that announces the end, so its slots may touch widgets.
    hilo_.AlTerminar([this] { QMetaObject::invokeMethod(this, &TFormGenerar::HiloTerminado, Qt::QueuedConnection); });
    // The timer paints nothing while the run is stopped: the sessions left
    // unplaced are shown once the worker has stopped, as it left them.
    connect(this, &TFormGenerar::HiloTerminado, this, [this] {
        const TEjecucionGeneracion& e = Ejecucion();
        // Acts only on a paused run: a finished one gets its count from FinalizarGeneracion, and
        // Optimizar leaves this label alone, as PintarProgreso does.
        if (e.PararGeneracion != 1 || terminada_ || e.ModoGeneracion == Modo::Optimizar) return;
        ContarNoColocadas();
        etiqueta("labSinColSes")->setNum(static_cast<int>(e.NumSinColocar));
    });
    FormCreate();
}

TFormGenerar::~TFormGenerar() {
    // The callback captures this dialog, so it is withdrawn before anything else is taken down.
    hilo_.AlTerminar(nullptr);
    Horario().GeneracionEnCurso = false;
    if (FormGenerar == this) FormGenerar = nullptr;
}

void TFormGenerar::Construir() {
    // A light card in every visual style: its texts carry their own dark colour.
    setStyleSheet(QStringLiteral("QFrame#Marco { border: 2px solid #4a6b8a; background: #f4f6f8; }"
                                 "QFrame#Marco QLabel, QFrame#Marco QGroupBox, QFrame#PanelGenAv"
                                 " { background: transparent; color: #1b2b3a; }"
                                 "QFrame#Marco QLabel#labTitulo { font-size: 16pt; font-weight: bold; color: #23415e; }"
                                 "QFrame#Marco QLabel#labTextoGen { font-family: monospace; font-weight: bold; color: #8a1a1a;"
                                 " background: white; border: 1px solid #b0b8c0; padding: 6px; }"
                                 "QFrame#Marco QLabel[valor=\"true\"] { font-weight: bold; color: #23415e; }"));
    auto* exterior = new QVBoxLayout(this);
    exterior->setContentsMargins(0, 0, 0, 0);
    auto* marco = new QFrame(this);
    marco->setObjectName(QStringLiteral("Marco"));
    exterior->addWidget(marco);
    auto* capa = new QVBoxLayout(marco);
    auto* titulo = Etiqueta(marco, "labTitulo", TituloAplicacion.trimmed());
    titulo->setAlignment(Qt::AlignCenter);
    capa->addWidget(titulo);
    auto* texto = Etiqueta(marco, "labTextoGen");
    texto->setAlignment(Qt::AlignCenter);
    texto->setWordWrap(true);
    texto->ensurePolished();  // the banner's own font, for its room: a session line unbroken, seven lines high
    const QFontMetrics letra = texto->fontMetrics();
    const QString linea(static_cast<int>(TamTextoSesion) + 6, QLatin1Char('M'));
    // Room for TamTextoSesion characters plus 6: PintarProgreso puts "* " before the session and "
    // *" after it, five characters, which leaves one to spare. The width never falls below 460
    // pixels.
    texto->setMinimumWidth(std::max(460, letra.horizontalAdvance(linea)));
    // The 14 pixels are the style sheet's 6 of padding and 1 of border, at top and bottom. With
    // the height fixed, a change of banner text does not move the boxes below.
    texto->setFixedHeight(7 * letra.lineSpacing() + 14);
    capa->addWidget(texto);

    auto* zonas = new QHBoxLayout;
    zonas->addWidget(ConstruirSesiones(marco));
    zonas->addWidget(ConstruirTiempos(marco));
    zonas->addWidget(ConstruirNiveles(marco));
    capa->addLayout(zonas);

    auto* panel = new QFrame(marco);
    panel->setObjectName(QStringLiteral("PanelGenAv"));
    panel->setFrameShape(QFrame::StyledPanel);
    auto* capaPanel = new QVBoxLayout(panel);
    auto* condiciones = Etiqueta(panel, "LabCondGenAv");
    condiciones->setWordWrap(true);
    capaPanel->addWidget(condiciones);
    capa->addWidget(panel);

    auto* botones = new QHBoxLayout;
    botones->addStretch();
    const auto crear = [&](const char* nombre, const QString& rotulo, void (TFormGenerar::*accion)()) {
        auto* b = new QPushButton(rotulo, marco);
        b->setObjectName(QString::fromLatin1(nombre));
        // Keeps QDialog from making one of these the default button that Enter would press during
        // a run.
        b->setAutoDefault(false);
        b->setMinimumWidth(110);
        connect(b, &QPushButton::clicked, this, accion);
        botones->addWidget(b);
    };
    crear("BGenerar", QStringLiteral("&Generar"), &TFormGenerar::BGenerarClick);
    crear("BParar", QStringLiteral("&Parar"), &TFormGenerar::BPararClick);
    crear("BSigSes", QStringLiteral("S&altar Sesi\u00f3n"), &TFormGenerar::BSigSesClick);
    crear("BSalir", QStringLiteral("&Salir"), &TFormGenerar::BSalirClick);
    crear("BCondiGen", QStringLiteral("Condiciones de generaci\u00f3n"), &TFormGenerar::BCondiGenClick);
    botones->addStretch();
    capa->addLayout(botones);

    timer1_ = new QTimer(this);
    timer1_->setObjectName(QStringLiteral("Timer1"));
    // Ten refreshes a second. The timer is only set up here; ArrancarReloj starts it when a run
    // begins.
    timer1_->setInterval(100);
    connect(timer1_, &QTimer::timeout, this, &TFormGenerar::Timer1Timer);
}

QWidget* TFormGenerar::ConstruirSesiones(QWidget* padre) {
    QGroupBox* caja = Caja(padre, QStringLiteral("SESIONES:"),
                           {{QStringLiteral("Total:"), "labTotSes"},
                            {QStringLiteral("Actual:"), "labActSes"},
                            {QStringLiteral("Sin colocar:"), "labSinColSes"},
                            {QStringLiteral("Ciclos:"), "LCicloActual", "LCiclos"},
                            {QStringLiteral("de"), "LNumCiclos", "LDeCiclos"}});
    return caja;
}

QWidget* TFormGenerar::ConstruirTiempos(QWidget* padre) {
    return Caja(padre, QString(),
                {{QStringLiteral("Potencia:"), "LabPotMax"},
                 {QStringLiteral("Potencia actual:"), "labPot"},
                 {QStringLiteral("Tiempo m\u00e1ximo:"), "LabTiempoMax"},
                 {QStringLiteral("Tiempo total"), "LTiempoTotal"},
                 {QStringLiteral("Tiempo sesi\u00f3n actual"), "LTiempoSesion"},
                 {QStringLiteral("Combinaciones encontradas:"), "labCombEncontradas", "LCombEncontradas"},
                 {QStringLiteral("de"), "LabCombMax", "LDeComb"}});
}

// The value names are taken from NombresNiveles by index, the same array PintarProgreso walks, so
// each "S" or "N" lands beside its caption whatever the order of the rows here.
QWidget* TFormGenerar::ConstruirNiveles(QWidget* padre) {
    return Caja(padre, QStringLiteral("Niveles"),
                {{QStringLiteral("Ponderaci\u00f3n:"), NombresNiveles[MostPonder]},
                 {QStringLiteral("Alternancia:"), NombresNiveles[MostAlter]},
                 {QStringLiteral("Contig\u00fcidad:"), NombresNiveles[MostContig]},
                 {QStringLiteral("Preferencias:"), NombresNiveles[MostPrefer]},
                 {QStringLiteral("Prohibiciones:"), NombresNiveles[MostProhib]}});
}

// Finds the label by object name at each call. An unknown name gives null and the callers use the
// result directly, so a name changed in the construction must be changed in every use too.
QLabel* TFormGenerar::etiqueta(const char* nombre) const { return findChild<QLabel*>(QString::fromLatin1(nombre)); }
QPushButton* TFormGenerar::boton(const char* nombre) const {
    return findChild<QPushButton*>(QString::fromLatin1(nombre));
}
bool TFormGenerar::relojActivo() const { return timer1_->isActive(); }

void TFormGenerar::FormCreate() {
    for (const char* nombre : {"labTextoGen", "labTotSes", "labActSes", "labSinColSes", "LabPotMax", "labPot",
                               "LabTiempoMax", "labCombEncontradas", "LabCombMax", "LNumCiclos", "LCicloActual"})
        etiqueta(nombre)->clear();
    for (const char* nombre : NombresNiveles) etiqueta(nombre)->clear();
    for (const char* nombre : {"LTiempoTotal", "LTiempoSesion"}) etiqueta(nombre)->setText(TiempoCero);
    boton("BParar")->hide();
    boton("BSigSes")->hide();
    PrepararDialogo();
    ActualizarEtiquetasCondiciones();
    // Counted first, so that the figure painted into labSinColSes below is up to date before any
    // worker has run.
    ContarNoColocadas();
    etiqueta("labTotSes")->setNum(static_cast<int>(Ejecucion().TotalSesiones));
    etiqueta("labSinColSes")->setNum(static_cast<int>(Ejecucion().NumSinColocar));
}

// Called on creation and again after the conditions dialog. Hidden labels get their text as well;
// the combination labels show only with UsarCombinaciones set, the cycle labels only in Optimizar.
void TFormGenerar::ActualizarEtiquetasCondiciones() {
    const TCondicionesGeneracion& c = CondicionesGeneracion();
    etiqueta("LabPotMax")->setNum(static_cast<int>(c.Potencia));
    etiqueta("LabTiempoMax")->setNum(static_cast<int>(c.TiempoSesion));
    etiqueta("LabCombMax")->setNum(static_cast<int>(c.MaxCombi));
    const bool combinaciones = c.UsarCombinaciones != 0;
    for (const char* nombre : {"LabCombMax", "LDeComb", "LCombEncontradas", "labCombEncontradas"})
        etiqueta(nombre)->setVisible(combinaciones);
    const bool optimizar = Ejecucion().ModoGeneracion == Modo::Optimizar;
    etiqueta("LNumCiclos")->setNum(static_cast<int>(c.NumCiclos));
    for (const char* nombre : {"LCiclos", "LDeCiclos", "LNumCiclos", "LCicloActual"})
        etiqueta(nombre)->setVisible(optimizar);
    etiqueta("LabCondGenAv")->setText(QDesdeAnsi(c.TextoCondiciones));
}

void TFormGenerar::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // The dialog is shown again each time ElegirCambio brings it back. Without this test, a mode
    // that starts by itself would press "Generar" again on each return.
    if (activado_) return;
    activado_ = true;
    setFixedSize(size());  // values and buttons change during a run; the dialog keeps its size
    // The zero delay lets this event finish first; the start, which may run nested event loops,
    // then comes from the event loop.
    if (ModoEmpiezaSolo(Ejecucion().ModoGeneracion)) QTimer::singleShot(0, this, &TFormGenerar::BGenerarClick);
}

// A worker still running is ended before the solution frame reads the model.
void TFormGenerar::done(int resultado) {
    // Closing can be asked for more than once, and only the first call does the closing work. The
    // flag is set before the wait below because events still run there: a choice requested
    // meanwhile sees it in ElegirCambio and is answered at once.
    const bool primera = !cerrado_;
    cerrado_ = true;
    timer1_->stop();
    if (primera) {
        if (!hilo_.Terminado()) {
            // Asked before waiting; otherwise the wait would last until the run came to its end by
            // itself.
            hilo_.PedirTerminar();
            EsperarHilo();
        }
        ClavesPendientes = 1;
        principal_.RefrescarSoluciones();
    }
    QDialog::done(resultado);
}

// BCondiGen is not covered here: the callers that change it show or hide it themselves.
void TFormGenerar::MostrarBotones(bool generar, bool parar, bool sigSes, bool salir) {
    boton("BGenerar")->setVisible(generar);
    boton("BParar")->setVisible(parar);
    boton("BSigSes")->setVisible(sigSes);
    boton("BSalir")->setVisible(salir);
}

// The worker waited for while the hand-overs it may still ask are carried
// out. A notice left over from an earlier worker may end the loop early, so
// it runs again until the worker has ended.
void TFormGenerar::EsperarHilo() {
    QEventLoop bucle;
    // Connected before the first test of Terminado(). The notice is queued, so a worker that ends
    // between the test and exec() still makes the loop quit. User input is held back meanwhile, so
    // no button can start a second action inside this wait.
    connect(this, &TFormGenerar::HiloTerminado, &bucle, &QEventLoop::quit);
    while (!hilo_.Terminado()) bucle.exec(QEventLoop::ExcludeUserInputEvents);
    hilo_.Esperar();
}

void TFormGenerar::ArrancarReloj() {
    timer1_->start();
    TEjecucionGeneracion& e = Ejecucion();
    // The start times are taken only on the first start. Resuming after a pause finds
    // PrimerArranque at 0, restarts the timer and leaves both times as they are.
    if (e.PrimerArranque == 1) {
        e.InicioGeneracion = Ahora();
        e.InicioSesion = Ahora();
        e.PrimerArranque = 0;
    }
}

// Start and resume share this path, reached from the button, from showEvent and from Timer1Timer.
// EstadoGeneracion at GenEnMarcha means a fresh run: the position goes to UltimaSesion, and
// IniciarPonerTodas or RegenerarSolucionPrevia prepares the table before the worker starts. In any
// other state the worker is started again on what is there.
void TFormGenerar::BGenerarClick() {
    TEjecucionGeneracion& e = Ejecucion();
    PrepararReanudacion();
    MostrarBotones(false, true, true, false);
    boton("BCondiGen")->hide();
    etiqueta("LTiempoTotal")->setEnabled(true);
    etiqueta("LTiempoSesion")->setEnabled(true);
    // BPararClick only requests the stop, so the previous worker may still be finishing. It must
    // be gone before the position is reset and a new one is started.
    EsperarHilo();
    if (terminada_) return;  // the run ended while its worker was waited for
    const bool ponerTodas = e.ModoGeneracion == Modo::PonerTodas;
    if (e.EstadoGeneracion == GenEnMarcha) {
        e.PosicionBucle = M().UltimaSesion;
        if (ponerTodas) return IniciarPonerTodas();
    } else if (ponerTodas) {
        return hilo_.Arrancar();
    }
    const bool fresco = e.EstadoGeneracion == GenEnMarcha;
    // Before the preparation, so on a first start the total time includes RegenerarSolucionPrevia,
    // which stops the timer while it works and starts it again on success.
    ArrancarReloj();
    if (fresco && !RegenerarSolucionPrevia()) {
        done(QDialog::Rejected);
        return;
    }
    hilo_.Arrancar();
}

void TFormGenerar::BPararClick() {
    // Only a request: the worker ends later, and the slot connected in the constructor then paints
    // the number of sessions left unplaced.
    PedirParada();
    MostrarBotones(true, false, false, true);
    boton("BCondiGen")->show();
}

void TFormGenerar::BSigSesClick() {
    PedirSalto();
    MostrarBotones(false, true, true, false);
}

void TFormGenerar::BSalirClick() {
    PedirSalida();
    done(QDialog::Rejected);
}

void TFormGenerar::BCondiGenClick() {
    // The conditions are opened for editing only once the worker has ended. The labels are
    // refreshed afterwards however that dialog was closed.
    EsperarHilo();
    TFormGenerarCondi condiciones(&principal_);
    principal_.TraducirFormulario(&condiciones);
    condiciones.exec();
    ActualizarEtiquetasCondiciones();
}

// Both times are measured against the one instant passed in, so they agree with each other within
// a refresh.
void TFormGenerar::PintarTiempos(Reloj::time_point ahora) {
    const TEjecucionGeneracion& e = Ejecucion();
    etiqueta("LTiempoSesion")->setText(TextoTiempo(ahora - e.InicioSesion.load()));
    etiqueta("LTiempoTotal")->setText(TextoTiempo(ahora - e.InicioGeneracion.load()));
}

void TFormGenerar::Timer1Timer() {
    const TEjecucionGeneracion& e = Ejecucion();
    const auto ahora = Ahora();
    if (e.PararGeneracion == 0) {
        PintarTiempos(ahora);
        PintarProgreso(e.PosicionBucle);
    }
    // Checked on every tick, also while the painting above is skipped. A true answer goes through
    // the same path as a click on "Generar".
    if (VigilarTiempos(ahora)) BGenerarClick();
}

void TFormGenerar::PintarProgreso(int posicion) {
    const TEjecucionGeneracion& e = Ejecucion();
    // An abandoned position is shown as the first. Positions count from 0 and the label from 1, so
    // position 41 is painted as 42.
    if (posicion == PosicionAbandonada) posicion = 0;
    const bool optimizar = e.ModoGeneracion == Modo::Optimizar;
    etiqueta("labTotSes")->setNum(static_cast<int>(e.TotalSesiones));
    etiqueta("labActSes")->setNum(posicion + 1);
    etiqueta("labCombEncontradas")->setText(QStringLiteral("0"));
    if (!optimizar) etiqueta("labSinColSes")->setNum(static_cast<int>(e.NumSinColocar));
    // A pending notice takes the place of the whole banner, heading included, until TextoAviso is
    // empty again.
    if (!e.TextoAviso.Vacio())
        etiqueta("labTextoGen")->setText(QDesdeAnsi(e.TextoAviso.Leer()));
    else
        etiqueta("labTextoGen")->setText(CabeceraBanner() + QStringLiteral("* ") + QDesdeAnsi(e.TextoSesion.Leer()) +
                                         QStringLiteral("  *\n*"));
    const bool enMarcha = e.EstadoGeneracion == GenEnMarcha;
    // While the state is GenEnMarcha, "Generar" and "Salir" stay hidden even if their flags ask
    // for them; "Parar" and "Saltar Sesión" follow their flags alone.
    MostrarBotones(e.VerBGenerar && !enMarcha, e.VerBParar != 0, e.VerBSigSes != 0, e.VerBSalir && !enMarcha);
    // With combinations in use only their count is refreshed; the level and power labels keep what
    // they last showed.
    if (CondicionesGeneracion().UsarCombinaciones) {
        etiqueta("labCombEncontradas")->setNum(static_cast<int>(e.CombinacionesEncontradas));
    } else {
        for (int k = 0; k < NumNivelesMostrados; ++k)
            etiqueta(NombresNiveles[k])->setText(e.NivelesMostrados[k] ? QStringLiteral("S") : QStringLiteral("N"));
        etiqueta("labPot")->setText(QDesdeAnsi(e.TextoPotencia.Leer()));
    }
    if (optimizar) etiqueta("LCicloActual")->setNum(static_cast<int>(e.CicloActual));
}

void TFormGenerar::IniciarPonerTodas() {
    TModelo& m = M();
    TEjecucionGeneracion& e = Ejecucion();
    if (m.SolucionModificada) {
        const std::string pregunta = Traducir("SSolucActModif", "Soluci\xF3n actual han sido modificada. \xBFSalvar?");
        // "No" goes on and gives up the changes, "Cancelar" returns with the dialog open, and "Sí"
        // goes on only if the save succeeds; the save is called for that answer alone.
        const int r = MostrarMensaje(pregunta.c_str(), TituloAdvertencia.data(), MsgSiNoCancelarAviso);
        // A save asked for that did not happen (refused, failed, its name
        // not given) keeps the solution: the run would clear it unsaved.
        if (r == IdCancelar || (r == IdSi && !principal_.MSalvarDatosClick())) {
            FijarBotones(1, 0, 0, 1);
            MostrarBotones(true, false, false, true);
            return;
        }
    }
    e.Regenerando = 0;
    e.PasadaRepaso = 0;
    m.HaySolucion = 1;
    principal_.PonerTitulo();
    if (m.usarMediasHoras) {
        // With half hours in use these two levels replace whatever the conditions held, and they
        // are not put back after the run.
        CondicionesGeneracion().NivelIniContig = 2;
        CondicionesGeneracion().NivelFinContig = 0;
    }
    ClavesPendientes = 1;
    // The old solution goes first, then AsignaClav, Numerar and Apila run in this order. A failure
    // in any of the three closes the dialog before a worker exists.
    BorrarSolucion(1);
    if (!AsignaClav()) return done(QDialog::Rejected);
    ClavesPendientes = 0;
    if (!Numerar()) {
        // The dialog closes first, so the data frame and the message that follow are not covered
        // by a window that stays on top.
        done(QDialog::Rejected);
        principal_.MostrarMarcoDatos(0);
        return AvisarPreparacionDetenida();
    }
    if (!Apila()) return done(QDialog::Rejected);
    Horario().SesionesAlDia = 1;
    // Taken again after the preparation, since the value BGenerarClick stored dates from before
    // the sessions were numbered.
    e.PosicionBucle = m.UltimaSesion;
    // Started only here, so on a first start the question about saving and the preparation do not
    // count in the times shown.
    ArrancarReloj();
    hilo_.Arrancar();
    ClavesPendientes = 1;
}

// Faults or warnings of the checks stopped the run before any session was
// made: the dialog has closed and the list under the data frame says which,
// so the user is told to read it (warnings alone go away answering No).
void TFormGenerar::AvisarPreparacionDetenida() {
    if (!ErroresEncontrados) return;  // the step that failed has reported itself
    const std::string texto = Traducir("SGenDetenidaAvisos",
                                       "No se ha colocado ninguna sesi\xF3n: las comprobaciones han encontrado los errores o "
                                       "advertencias de la lista. Corrija los datos, o genere de nuevo contestando No a "
                                       "\xBF HACER COMPROBACIONES ? para no detenerse en las advertencias.");
    MostrarMensaje(texto.c_str(), TituloAtencion.data(), MsgAviso);
}

// Returns 1 when the worker may start and 0 when the user cancels or something is missing; on 0
// BGenerarClick closes the dialog as rejected.
int TFormGenerar::RegenerarSolucionPrevia() {
    TModelo& m = M();
    Ejecucion().Regenerando = 1;
    // The messages below run their own event loop, where a tick could call BGenerarClick in the
    // middle of this preparation. The timer starts again only on success.
    timer1_->stop();
    if (!m.HaySolucion) {
        const std::string texto = Traducir("SNoHaySoluc", "No hay soluci\xF3n en memoria.");
        MostrarMensaje(texto.c_str(), TituloAtencion.data(), MsgAviso);
        return 0;
    }
    if (m.NumAsig <= 0) {
        const std::string texto = Traducir("SNoHayAsig", "No hay asignaturas para colocar.");
        MostrarMensaje(texto.c_str(), TituloAtencion.data(), MsgError);
        return 0;
    }
    if (Ejecucion().ModoGeneracion == Modo::PonerNoColocadas && TextosLibresEnUso()) {
        const std::string texto =
            Traducir("SHayTextosLibres", "Esta soluci\xF3n contiene textos libres. \xBF" "Conservarlos?");
        const int r = MostrarMensaje(texto.c_str(), TituloAdvertencia.data(), MsgSiNoCancelar);
        if (r == IdCancelar) return 0;
        // "No" resets every text entry to its default value; "Sí" leaves them as they are and goes
        // on.
        if (r == IdNo)
            for (TTextoCelda& t : m.TextosCelda) t = TTextoCelda{};
    }
    // The guard puts the earlier value back on leaving, whether Regenerar succeeds or fails.
    const auto automatica = qScopeGuard([a = ReorganizacionAutomatica] { ReorganizacionAutomatica = a; });
    ReorganizacionAutomatica = 0;
    if (!Regenerar()) return 0;
    TomarSesionesMarcadas();  // the marks follow their sessions into the new table
    timer1_->start();
    return 1;
}

void TFormGenerar::FinalizarGeneracion() {
    // Set before the wait below, in which events still run: the slot for a paused run then does
    // nothing, and a BGenerarClick that was waiting for the worker returns without starting
    // another.
    terminada_ = true;
    etiqueta("labActSes")->setText(QStringLiteral("0"));
    EsperarHilo();
    etiqueta("labTotSes")->setNum(static_cast<int>(Ejecucion().TotalSesiones));
    if (Ejecucion().ModoGeneracion != Modo::Optimizar)
        etiqueta("labSinColSes")->setNum(static_cast<int>(Ejecucion().NumSinColocar));
    etiqueta("labTextoGen")->setText(QStringLiteral(" \n* * *   F I N   * * * "));
    if (timer1_->isActive()) PintarTiempos(Ahora());  // the whole run, also one over before the first refresh
    timer1_->stop();
    if (DataMod) SalvarCopia(*DataMod, RutaRespaldo());
    Horario().DatosModificados = true;
    principal_.PonerTitulo();
    MostrarBotones(false, false, false, true);
    boton("BCondiGen")->hide();
    // Only these modes close by themselves, with Accepted. In the others "Salir" is the one button
    // left, and it ends with Rejected even after a complete run.
    if (ModoCierraSolo(Ejecucion().ModoGeneracion)) done(QDialog::Accepted);
}

void TFormGenerar::MostrarAviso(const QString& texto) {
    // Written straight to the label, so a tick that paints progress would replace it; DetenerReloj
    // prevents that.
    etiqueta("labTextoGen")->setText(texto);
    MostrarBotones(false, false, false, true);
}

void TFormGenerar::DetenerReloj() { timer1_->stop(); }

int TFormGenerar::ElegirCambio(int num) {
    if (cerrado_) return CambiosNoPoner;
    // This dialog stays on top and would cover the choice, so it steps aside, and the choice
    // window takes the main form as its parent.
    hide();
    // The state saved from the dialog is the timetable as it stands, with
    // the ring being moved in its place.
    const auto salvarEstado = [this] { ConAnilloApartadoEnSuSitio([this] { principal_.MSalvarestadoactualClick(); }); };
    const int respuesta = ElegirCambioEnVentana(
        &principal_, num, [this](QWidget* w) { principal_.TraducirFormulario(w); }, salvarEstado);
    show();
    return respuesta;
}

}  // namespace medranto
