#include "app/ventanas/main_form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontComboBox>
#include <QDateTime>
#include <QLineEdit>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <QDir>
#include <QFont>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QSplitter>
#include <QStatusBar>
#include <QVBoxLayout>

#include "app/abrir_horario.h"
#include "app/bases_trabajo.h"
#include "app/configuracion.h"
#include "app/estado_horario.h"
#include "model/puerto_estado.h"
#include "model/errores_entrada.h"
#include "app/estado_programa.h"
#include "app/estados.h"
#include "app/guarda_horario.h"
#include "app/historia.h"
#include "app/modulo.h"
#include "app/parametros_generales.h"
#include "app/rotulos.h"
#include "app/salvar_horario.h"
#include "app/ventanas/comandos_horario.h"
#include "app/ventanas/planti.h"
#include "generation/ventanas/lanzar.h"
#include "app/ventanas/estados_form.h"
#include "app/ventanas/estilos.h"
#include "app/ventanas/idioma.h"
#include "app/ventanas/idioma2.h"
#include "app/ventanas/regeneracion_ventana.h"
#include "printing/listas_impresion.h"
#include "app/ventanas/deshacer_ventana.h"
#include "editing/ventanas/cambios_ventana.h"
#include "exchange/ventanas/abrir_solucion_antigua.h"
#include "editing/ventanas/selec_aula.h"
#include "app/ventanas/respaldo.h"
#include "app/ventanas/menu_principal.h"
#include "app/ventanas/fuente_rejilla.h"
#include "dataentry/form_buscar.h"
#include "dataentry/pagina_recurso.h"
#include "dataentry/asistente_entrar_datos.h"
#include "dataentry/marco_datos.h"
#include "generation/regenerar.h"
#include "model/asignaclav.h"
#include "model/guarda.h"
#include "platform/grid/rejilla_datos.h"
#include "model/archivo_ini.h"
#include "model/codificacion.h"
#include "model/mensajes.h"
#include "model/modelo.h"
#include "model/traduccion.h"
#include "platform/registry/registro.h"
#include "platform/ui/modales_encima.h"
#include "platform/ui/texto_qt.h"
#include "platform/ui/traduccion_ventanas.h"
#include "solution/comentarios_soluc.h"
#include "solution/marco_soluc.h"
#include "solution/panel_sesion.h"
#include "solution/selec_clip.h"

namespace medranto {

const QString TituloAplicacion = QStringLiteral("Medranto. Generador de horarios ");

namespace {

// Menu items and separators shown only while a timetable is open.
const char* const kMenusDeHorario[] = {
    "MEditar", "MDatos", "MGenerar", "MSoluciones", "MSalvarDatos", "MSalvarhorarioenlanube", "MNuevaSol",
    "MSalvarestadoactual", "MRecuperarEstadosAnteriores", "MImprimir", "menuItem6", "menuItem11",
    "menuitem7", "menuitem8", "menuItem14"};

QWidget* PanelAcoplable(const char* nombre, QWidget* padre) {
    auto* panel = new QWidget(padre);
    panel->setObjectName(QString::fromLatin1(nombre));
    auto* capa = new QVBoxLayout(panel);
    capa->setContentsMargins(0, 0, 0, 0);
    return panel;
}

std::string Utf8(const char* ansi) { return Utf8DesdeAnsi(ansi); }

// The file dialogs' filter of timetable files.
QString FiltroArchivos() {
    return QDesdeAnsi(Traducir("SArchiDatos", "Archivos de datos de Quilda")) + QStringLiteral(" (*.dat *.DAT)");
}

// A timetable file has the extension ".DAT" in any case; any other is refused with a message.
bool ExtensionDat(const QFileInfo& archivo) {
    if (archivo.suffix().toUpper() == QLatin1String("DAT")) return true;
    const std::string texto = Traducir("SExtension", "La extensi\xF3n debe ser ") + " 'DAT'";
    MostrarMensaje(texto.c_str(), TituloAtencion.data(), MsgError);
    return false;
}

void Acoplar(QWidget* panel, QWidget* contenido) {
    contenido->setParent(panel);
    panel->layout()->addWidget(contenido);
    contenido->show();
}

}  // namespace

TMainForm::TMainForm(QWidget* padre) : QMainWindow(padre) {
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(TituloAplicacion);
    acciones_ = ConstruirMenuDatos(*this);
    paneles_ = ConstruirPanelesHerramientas(*this);
    ConstruirAreaCliente();
    ConstruirLineaEstado();
    FormCreate();
    OcultarMenusDeHorario(true);
    ConectarComandos();
    MantenerModalesEncima(*this);  // the floating frames stay on top
    resize(1180, 760);
}

TMainForm::~TMainForm() {
    disconnect(qApp, nullptr, this, nullptr);
    FormDestroy();
}

void TMainForm::ConstruirAreaCliente() {
    splitVert_ = new QSplitter(Qt::Horizontal, this);
    splitVert_->setObjectName(QStringLiteral("SplitVert"));
    splitHor_ = new QSplitter(Qt::Vertical, splitVert_);
    splitHor_->setObjectName(QStringLiteral("SplitHor"));
    panelDat_ = PanelAcoplable("PanelDat", splitHor_);
    panelSol_ = PanelAcoplable("PanelSol", splitHor_);
    panelInfo_ = PanelAcoplable("PanelInfo", splitVert_);
    splitHor_->addWidget(panelDat_);
    splitHor_->addWidget(panelSol_);
    splitVert_->addWidget(splitHor_);
    splitVert_->addWidget(panelInfo_);
    splitVert_->setStretchFactor(0, 1);
    splitHor_->setStretchFactor(0, 1);
    setCentralWidget(splitVert_);
    // The user moves the focus into the solution panel: not when it lands
    // there because the widget that had it was hidden (a tab change), nor
    // when the window is activated again. Queued, so that the data frame,
    // left for the panel, commits its tab first.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* antes, QWidget* ahora) {
        const auto dentro = [this](QWidget* w) { return w && panelSol_->isAncestorOf(w); };
        if (dentro(ahora) && antes && antes->isVisible() && !dentro(antes))
            QMetaObject::invokeMethod(this, &TMainForm::PanelSolEnter, Qt::QueuedConnection);
    });
}

// The focus entering the solution panel: every input table is checked.
void TMainForm::PanelSolEnter() {
    if (marcoDatos_) marcoDatos_->ValidarDatos();
}

void TMainForm::ConstruirLineaEstado() {
    const int anchos[] = {250, 100, 50};
    for (std::size_t i = 0; i < estado_.size(); ++i) {
        estado_[i] = new QLabel(this);
        estado_[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        estado_[i]->setMinimumWidth(anchos[i]);
    }
    estado_[2]->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    medidor_ = new QProgressBar(estado_[1]);
    medidor_->setObjectName(QStringLiteral("OvcMeter1"));
    medidor_->setTextVisible(false);
    medidor_->setFixedSize(anchos[1] - 4, 14);
    medidor_->hide();  // shown by the long operations that drive it
    statusBar()->setObjectName(QStringLiteral("StatusLine"));
    statusBar()->addWidget(estado_[0], 1);
    statusBar()->addWidget(estado_[1]);
    statusBar()->addWidget(estado_[2]);
}

void TMainForm::FormCreate() {
    menuBar()->setFont(QFont(QStringLiteral("Ms Sans Serif"), 10));
    modeloCreado_ = CrearModelo() == 1;
    if (!modeloCreado_) return;
    CarpetaPrograma.asignar(AnsiDesdeUtf8(QDir::currentPath().toStdString()).c_str());
    LeerConfiguracion(AjustesPrograma);
    TomarModelosDelPrograma();
    LeerRegistro();
    ArchivoIdioma = std::make_unique<ArchivoIni>(RutaArchivoIdioma());
    ActualizarMenusHistoria();
    splitHor_->setSizes({1, 0});   // solution panel collapsed
    splitVert_->setSizes({1, 0});  // side panel collapsed
    QAction* reorganizar = accion(QStringLiteral("MReorganizarAutomat"));
    reorganizar->setCheckable(true);
    reorganizar->setChecked(ReorganizacionAutomatica != 0);
    if (DataMod) RenovarBasesTrabajo(*DataMod);
    regeneracion_ = std::make_unique<RegeneracionVentana>(*this);
    Puerto<PuertoRegeneracion>::Instalar(regeneracion_.get());
    Puerto<PuertoDeshacer>::Instalar(regeneracion_.get());
    seleccionAula_ = std::make_unique<SeleccionAulaVentana>(this, [this](QWidget* w) { TraducirFormulario(w); });
    Puerto<PuertoSeleccionAula>::Instalar(seleccionAula_.get());
    cambiosManual_ = std::make_unique<CambiosManualVentana>(
        this, [this](QWidget* w) { TraducirFormulario(w); }, [this] { MSalvarestadoactualClick(); });
    Puerto<PuertoCambiosManual>::Instalar(cambiosManual_.get());
    impresion_ = std::make_unique<ImpresionListas>(*this);
    Puerto<PuertoImpresion>::Instalar(impresion_.get());
    Puerto<LectorArchivoAntiguo>::Instalar(&lectorAntiguos_);
    relojRespaldo_ = std::make_unique<RelojAutoSalvar>(QDateTime::currentSecsSinceEpoch());
    auto* reloj = new QTimer(this);
    connect(reloj, &QTimer::timeout, this, &TMainForm::AutoSalvar);
    reloj->start(1000);
    CargarEstilos();
}

void TMainForm::LeerRegistro() {
    registro::InstalarClaveInicial();
    const auto clave = registro::ClaveIdiomaEstilo();
    const std::string idioma = clave ? registro::LeerValor(*clave, "Idioma").value_or("") : "";
    NombreIdioma.asignar(idioma.c_str());
    const std::string estilo = clave ? registro::LeerValor(*clave, "Estilo").value_or("14") : "14";
    bool numero = false;
    Estilo = QString::fromStdString(estilo).toInt(&numero);
    if (!numero) Estilo = 14;
}

void TMainForm::CargarEstilos() {
    estilos_ = std::make_unique<Estilos>(QString::fromStdString(Utf8(CarpetaPrograma.str())) + QStringLiteral("/Estilos"));
    QComboBox* selector = paneles_.estilos;
    selector->addItems(estilos_->nombres());
    // A stored index beyond the styles found (the default 14 at first start) shows the platform's look.
    const bool conocido = Estilo >= 0 && Estilo < selector->count();
    selector->setCurrentIndex(conocido ? Estilo : 0);
    if (conocido && Estilo > 0) estilos_->Aplicar(Estilo);
    connect(selector, &QComboBox::activated, this, &TMainForm::CBEstilosChange);
}

void TMainForm::CBEstilosChange(int indice) {
    if (!estilos_->Aplicar(indice)) return;
    Estilo = indice;
    if (const auto clave = registro::ClaveIdiomaEstilo()) registro::EscribirValor(*clave, "Estilo", std::to_string(indice));
}

void TMainForm::ActualizarMenusHistoria() {
    const std::vector<std::string> entradas = EntradasHistoria();
    for (int i = 0; i < NumArchivosRecientes; ++i) {
        QAction* item = accion(QStringLiteral("MHist%1").arg(i + 1));
        const bool usado = i < static_cast<int>(entradas.size());
        item->setVisible(usado);
        if (usado) item->setText(QString::fromStdString(entradas[static_cast<std::size_t>(i)]).toLower());  // shown in lower case
    }
    // Historia opens only when it has a file to list: it is never shown as an empty submenu.
    accion(QStringLiteral("MHistoria"))->setEnabled(!entradas.empty());
}

int TMainForm::alturaPanelSol() const { return splitHor_->sizes().value(1); }

void TMainForm::Layout(int boton) {
    const int alto = height() - paneles_.abrir.widget->height();
    int altura = alturaPanelSol();
    if (boton == 1) altura = static_cast<int>(alto * 0.5);
    if (boton == 2) altura = 0;
    if (boton == 3) {
        if (ErroresEncontrados) return;  // the fault list keeps the solution panel closed
        altura = alto - 80;
    }
    AlturaPanelSol = AlturaPanelSolPrevia = altura;
    // While faults are listed the layout chosen is also the height the
    // panel comes back to once they are mended.
    if (alturaAntesDeErrores_ >= 0) alturaAntesDeErrores_ = altura;
    FijarAlturaPanelSol(altura);
}

void TMainForm::FijarAlturaPanelSol(int altura) {
    const int total = splitHor_->height();
    splitHor_->setSizes({std::max(total - altura, 0), altura});
}

// The sizes the settings hold, corrected where they do not fit the window,
// go to the panels of the timetable just read; a solution panel closed for
// the faults of the timetable before is not reopened at its old height.
void TMainForm::PonerPanelesLeidos() {
    AjustarPaneles(width(), height());
    FijarAnchoPanelInfo(AnchoPanelInfo);
    FijarAlturaPanelSol(AlturaPanelSol);
    alturaAntesDeErrores_ = -1;
}

// A collapsed solution panel opens a third of the way up for the docked
// frame; an open one keeps the height the user gave it (a frame made anew,
// after the general settings, came back squeezed under the data). Until the
// user sizes the panel the settings hold the collapsed strip.
void TMainForm::AbrirPanelSol() {
    constexpr int kPanelPlegado = 5;
    if (alturaPanelSol() > kPanelPlegado) return;
    FijarAlturaPanelSol(splitHor_->height() / 3);
}

void TMainForm::AjustarPanelErrores() {
    if (!marcoDatos_ || marcoDatos_->SolucionesFlotantes()) return;
    const bool hay = ErroresEncontrados != 0;
    // The solution panel closes for the faults and comes back as it was;
    // while no faults are listed it is left as the user placed it.
    if (hay != (alturaAntesDeErrores_ >= 0)) {
        AlturaPanelSol = hay ? 0 : alturaAntesDeErrores_;
        alturaAntesDeErrores_ = hay ? alturaPanelSol() : -1;
        FijarAlturaPanelSol(AlturaPanelSol);
    }
    marcoDatos_->ColocarSeparador();
    paneles_.botones.value(QStringLiteral("SBLayout3"))->setEnabled(!hay);
}

// The docked solution frame follows the data frame, while no input faults
// are listed and no floating solution frame is open.
void TMainForm::MoverSolucion(TipoRecurso tipo, const std::string& abrev) {
    if (!SincroActiva || !marcoSoluc_ || !marcoDatos_ || marcoDatos_->SolucionesFlotantes() || ErroresEncontrados) return;
    if (marcoSoluc_->PestanaActiva() != static_cast<TMarcoSoluc::Pestana>(static_cast<int>(tipo))) return;
    Tabla* t = marcoSoluc_->tablaNavegacion(tipo);
    if (!t || !t->Activa()) return;
    ConservarValor<int32_t> ordenando(DataMod->Sincronizando, 1);
    t->FijarCamposIndice("ABREV");
    t->BuscarClave({TextoAnsi(abrev)});
}

void TMainForm::SincronizarDatosSoluc() {
    if (!marcoDatos_ || !DataMod) return;
    const int p = marcoDatos_->PaginaActiva();
    if (p < TMarcoDatos::TabProfes || p > TMarcoDatos::TabAulas) return;
    const auto tipo = static_cast<TipoRecurso>(p - TMarcoDatos::TabProfes);
    Tabla& datos = TablaDeRecurso(*DataMod, tipo);
    if (!datos.Activa() || datos.Vacia()) return;
    MoverSolucion(tipo, datos.Campo("ABREV").ComoTexto());
}

// The data frame took the focus: its tool panel and edit menu are in use.
void TMainForm::DatosActivados() {
    paneles_.soluc.mostrar(false);
    paneles_.datos.mostrar(true);
    accion(QStringLiteral("MEditar"))->setVisible(true);
}

void TMainForm::HabilitarOrden(const char* nombre, bool activo) {
    const QString n = QString::fromLatin1(nombre);
    if (QAction* a = accion(n)) a->setEnabled(activo);
    if (QToolButton* b = paneles_.botones.value(n)) b->setEnabled(activo);
}

void TMainForm::ComandosGeneracion() {
    const bool sinErrores = ErroresEncontrados == 0;
    // Warnings alone leave a run from the start open: it is asked again
    // with the question of the checks answered No.
    const bool arrancar = sinErrores || SoloAvisos != 0;
    for (const char* nombre : {"MAsistenteGenerar", "MPonerTodas"})
        HabilitarOrden(nombre, arrancar);
    for (const char* nombre : {"MMover", "MPonerNoColocadas", "MPonerEditada", "MMoverNoCondic", "MMoverMarcadas",
                               "MMoverEditada", "MReorganizarSistema", "MPonerActual", "MPonerAsigMarcadas"})
        HabilitarOrden(nombre, sinErrores && M().HaySolucion != 0);
    PistaGeneracion(arrancar ? QString()
                               : QDesdeAnsi(Traducir("SPistaErrores", "Hay errores en los datos: la lista de errores, "
                                                                      "bajo el marco de datos, dice cu\xE1les.")));
}

// The reason the generation entries are grey, shown when the mouse rests on them.
void TMainForm::PistaGeneracion(const QString& pista) {
    for (const char* nombre : {"MAsistenteGenerar", "MPonerTodas", "MPonerNoColocadas", "MPonerEditada",
                               "MPonerAsigMarcadas", "MMoverNoCondic", "MMoverMarcadas", "MMoverEditada"}) {
        QAction* a = accion(QString::fromLatin1(nombre));
        if (!a) continue;
        a->setToolTip(pista);
        for (QObject* o : a->associatedObjects())
            if (auto* menu = qobject_cast<QMenu*>(o)) menu->setToolTipsVisible(true);
    }
}

void TMainForm::OcultarMenusDeHorario(bool ocultar) {
    for (const char* nombre : kMenusDeHorario)
        if (QAction* a = accion(QString::fromLatin1(nombre))) a->setVisible(!ocultar);
    paneles_.guardar.mostrar(!ocultar);
}

void TMainForm::ConectarComandos() {
    MostrarFuenteEnCajas(*this);
    ConectarFuenteRejilla(*this);
    auto* sincro = findChild<QCheckBox*>(QStringLiteral("CBSincro"));
    sincro->setChecked(SincroActiva != 0);
    connect(sincro, &QCheckBox::toggled, this, [](bool marcado) { SincroActiva = marcado ? 1 : 0; });
    connect(sincro, &QCheckBox::clicked, this, &TMainForm::SincronizarDatosSoluc);
    connect(splitVert_, &QSplitter::splitterMoved, this, [this] { AnchoPanelInfo = splitVert_->sizes().value(1); });
    connect(splitHor_, &QSplitter::splitterMoved, this, [this] {
        AlturaPanelSol = alturaPanelSol();
        if (!ErroresEncontrados) AlturaPanelSolPrevia = AlturaPanelSol;
        if (Horario().HorarioCargado && marcoDatos_) marcoDatos_->RenumerarTablaActual();
    });
}

void TMainForm::changeEvent(QEvent* e) {
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
    QMainWindow::changeEvent(e);
}

void TMainForm::FormActivate() {
    if (!modeloCreado_) return;
    TraducirFormulario(this);
    TraducirTitulos();
    TraducirNombresDias();
    PonerTitulo();
}

void TMainForm::TraducirFormulario(QWidget* ventana) const { TraducirVentana(ventana, RutaArchivoIdioma()); }

void TMainForm::PonerTitulo() {
    const std::string& archivo = Horario().ArchivoActual;
    if (archivo.empty()) {
        setWindowTitle(TituloAplicacion);
        return;
    }
    // With its extension: after a saved state is recovered, the caption
    // tells that a save writes into the state's copy, not the timetable.
    setWindowTitle(QStringLiteral("Medranto Plus  ") + QString::fromStdString(archivo).toLower());
}

void TMainForm::MostrarMarcoDatos(int direccion) {
    if (marcoDatos_) {
        marcoDatos_->Refrescar();
        AjustarPanelErrores();
        marcoDatos_->raise();
        return;
    }
    OcultarMenusDeHorario(false);
    if (direccion == 0) AsignaClav();
    marcoDatos_ = new TMarcoDatos(panelDat_, direccion);
    marcoDatos_->SolucionesFlotantes = [this] {
        return std::any_of(marcos_.begin() + 1, marcos_.end(), [](auto* m) { return m != nullptr; });
    };
    marcoDatos_->AjustarPanelErrores = [this] { AjustarPanelErrores(); };
    marcoDatos_->EntrarEnDatos = [this] { ComandosGeneracion(); };
    marcoDatos_->MostrarEnPanel = [this](QWidget* panel) { MostrarEnPanelInfo(panel); };
    marcoDatos_->MostrarPanelLateral = [this](QWidget* panel) {
        MostrarEnPanelInfo(panel);
        // Wide enough for the maps side by side.
        if (splitVert_->sizes().value(1) < 500) FijarAnchoPanelInfo(500);
        TraducirFormulario(panel);
    };
    marcoDatos_->MoverSolucion = [this](TipoRecurso tipo, const std::string& abrev) { MoverSolucion(tipo, abrev); };
    marcoDatos_->PestanaCambiada = [this] { SincronizarDatosSoluc(); };
    marcoDatos_->Activado = [this] { DatosActivados(); };
    marcoDatos_->OrdenarSolucion = [this](TipoRecurso tipo, const std::string& campos) {
        if (Tabla* t = marcoSoluc_ ? marcoSoluc_->tablaNavegacion(tipo) : nullptr) t->FijarCamposIndice(campos);
    };
    marcoDatos_->RefrescarSolucion = [this] {
        if (marcoSoluc_) marcoSoluc_->RefrescaSoluc();
    };
    marcoDatos_->PestanaComentarios = [this](bool comentarios) {
        HabilitarOrden("MImprimir", !comentarios);
        HabilitarOrden("SpeedButton9", !comentarios);
        paneles_.fuente->setVisible(!comentarios);
        paneles_.tamanoFuente->setVisible(!comentarios);
    };
    marcoDatos_->ComandosFiltro = [this](bool habilitados) {
        HabilitarOrden("MFiltro", habilitados);
        HabilitarOrden("SpeedButtonFiltro", habilitados);
    };
    marcoDatos_->SeleccionCambiada = [this](bool hay) { ComandosSeleccion(hay); };
    marcoDatos_->EstadoComandos = [this](const char* comando, bool activo) { ComandoEdicion(comando, activo); };
    marcoDatos_->ComandosDePestana(marcoDatos_->PaginaActiva());
    marcoDatos_->MostrarPanelColorNomAsg();  // the first tab's side panel, docked now that it can be
    TraducirFormulario(marcoDatos_);
    Acoplar(panelDat_, marcoDatos_);
    AjustarPanelErrores();
    if (RejillaDatos* nombres = marcoDatos_->rejilla(TMarcoDatos::TabNomAsg)) nombres->setFocus();
}

// Cut, copy and delete act on the selected rows of the grid in use (the
// frame tells apart the grids from which a selection can be sent to the
// departments).
void TMainForm::ComandosSeleccion(bool hay) {
    for (const char* nombre : {"MCortar", "MCopiar", "MBorrar"}) ComandoEdicion(nombre, hay);
}

// An edit command of the menu, with its tool button where it has one.
void TMainForm::ComandoEdicion(const char* comando, bool activo) {
    static const QHash<QString, QString> botones = {{QStringLiteral("MCortar"), QStringLiteral("SpeedButtonCorta")},
                                                    {QStringLiteral("MCopiar"), QStringLiteral("SpeedButtonCopia")},
                                                    {QStringLiteral("MPegar"), QStringLiteral("SpeedButtonPega")},
                                                    {QStringLiteral("MFiltro"), QStringLiteral("SpeedButtonFiltro")},
                                                    {QStringLiteral("MBuscar"), QStringLiteral("SpeedButtonBusca")}};
    HabilitarOrden(comando, activo);
    HabilitarOrden(botones.value(QString::fromLatin1(comando)).toLatin1().constData(), activo);
}

void TMainForm::CrearMarcoSoluc() {
    if (!marcoDatos_) MostrarMarcoDatos(0);
    accion(QStringLiteral("MSoluciones"))->setEnabled(true);
    accion(QStringLiteral("MMarcoSoluciones"))->setEnabled(true);
    HabilitarOrden("MExportar", true);
    int ranura = 0;
    while (ranura < NumMarcosSoluc && marcos_[static_cast<std::size_t>(ranura)]) ++ranura;
    if (ranura == NumMarcosSoluc) return;
    auto* marco = new TMarcoSoluc(ranura, nullptr);
    if (ranura == 0) {
        Acoplar(panelSol_, marco);
        AbrirPanelSol();
    } else {
        marco->setParent(this, Qt::Window | Qt::WindowStaysOnTopHint);
        marco->setAttribute(Qt::WA_DeleteOnClose);
        marco->resize(700, 420);
        marco->show();
    }
    connect(marco, &TMarcoSoluc::cerrado, this, &TMainForm::MarcoSolucCerrado);
    connect(marco, &TMarcoSoluc::activado, this, &TMainForm::MarcoSolucActivado);
    connect(marco, &TMarcoSoluc::pestanaElegida, this, &TMainForm::PestanaSolucElegida);
    ConectarEdicionMarco(*this, marco);
    ConectarPanelSesion(*this, marco);
    connect(marco, &TMarcoSoluc::regenerado, this, [this] {
        if (!marcoDatos_) return;
        marcoDatos_->RenumerarTablaActual();
        marcoDatos_->OcultarColumnasOpcionales();
    });
    // Handed back once the event that entered the frame has moved the focus.
    connect(marco, &TMarcoSoluc::erroresDeDatos, this, [this] {
        QTimer::singleShot(0, this, [this] {
            if (marcoDatos_) marcoDatos_->paginas()->setFocus();
        });
    });
    TraducirFormulario(marco);
    marcos_[static_cast<std::size_t>(ranura)] = marco;
    marcoSoluc_ = marco;
    marco->RefrescaSoluc();
}

void TMainForm::MarcoSolucCerrado(int ranura) {
    TMarcoSoluc*& marco = marcos_[static_cast<std::size_t>(ranura)];
    if (marcoSoluc_ == marco) marcoSoluc_ = nullptr;
    marco = nullptr;
}

void TMainForm::MarcoSolucActivado(int ranura) {
    marcoSoluc_ = marcos_[static_cast<std::size_t>(ranura)];
    // A docked frame is entered by a move of the focus that the data frame
    // follows itself; a floating one by its window.
    if (marcoDatos_ && marcoSoluc_ && marcoSoluc_->isWindow()) marcoDatos_->CederActivacion();
    paneles_.guardar.mostrar(true);
    paneles_.datos.mostrar(false);
    paneles_.soluc.mostrar(true);
    accion(QStringLiteral("MEditar"))->setVisible(false);
    for (const char* nombre : {"MAsistenteGenerar", "MPonerTodas", "MMover", "MPonerNoColocadas", "MPonerEditada",
                               "MMoverNoCondic", "MMoverMarcadas", "MMoverEditada", "MReorganizarSistema", "MPonerActual"})
        HabilitarOrden(nombre, true);
    PistaGeneracion(QString());
    if (marcoDatos_ && marcoDatos_->formBuscar()) marcoDatos_->formBuscar()->hide();
}

void TMainForm::PestanaSolucElegida(bool horario, bool comentarios) {
    paneles_.soluc.mostrar(horario);
    HabilitarOrden("MImprimir", !comentarios);
    HabilitarOrden("SpeedButton9", !comentarios);
}

void TMainForm::RefrescarSoluciones() {
    for (TMarcoSoluc* marco : marcos_)
        if (marco) marco->RefrescaSoluc();
}

int TMainForm::marcosEnUso() const {
    return static_cast<int>(std::count_if(marcos_.begin(), marcos_.end(), [](auto* m) { return m != nullptr; }));
}

// The side panel shows one panel at a time: the session panel of a frame
// left for the data frame is hidden when the data frame shows its maps.
void TMainForm::MostrarEnPanelInfo(QWidget* panel) {
    for (QWidget* otro : panelInfo_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (otro != panel) otro->hide();
    if (panel->parentWidget() == panelInfo_)
        panel->show();
    else
        Acoplar(panelInfo_, panel);
    if (splitVert_->sizes().value(1) < 50) splitVert_->setSizes({4, 1});
}

void TMainForm::FijarAnchoPanelInfo(int ancho) {
    const int total = splitVert_->width();
    splitVert_->setSizes({std::max(total - ancho, 0), ancho});
}

void TMainForm::MAsistenteEntrarDatosClick() {
    if (!marcoDatos_) FileNew(*this);
    if (!marcoDatos_) return;
    auto* guia = new TFormAsistenteEntrarDatos(*this);
    TraducirFormulario(guia);
    guia->show();
}

void TMainForm::CerrarVentanas() {
    for (QWidget* panel : panelInfo_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (panel == FormInfoSesion()) panel->hide();  // the session panel lives as long as the program
        else delete panel;
    }
    delete marcoDatos_;
    marcoDatos_ = nullptr;
    CerrarMarcosSoluc();
}

void TMainForm::CerrarVentanasSinComprobar() {
    Horario().ComprobacionesActivas = false;
    CerrarVentanas();
    Horario().ComprobacionesActivas = true;
}

void TMainForm::RefrescarMarcos() {
    if (marcoDatos_) marcoDatos_->Refrescar();
    RefrescarSoluciones();
}

bool TMainForm::ReemplazarHorario(const std::function<bool()>& operacion) {
    if (!DataMod) return false;
    GuardaHorario guarda(*DataMod);
    if (!guarda.Lista() || !guarda.GuardarBases()) return false;
    CerrarVentanasSinComprobar();
    try {
        if (operacion()) {
            guarda.Confirmar();
            return true;
        }
    } catch (const ErrorBaseDatos& e) {
        MostrarMensaje(AnsiDesdeUtf8(e.what()).c_str(), TituloAtencion.data(), MsgError);
    }
    guarda.Restaurar();
    MostrarHorarioAbierto();
    return false;
}

void TMainForm::MostrarHorarioAbierto() {
    ActualizarMenusHistoria();
    PonerTitulo();
    if (!Horario().HorarioCargado) return;
    MostrarMarcoDatos(0);
    CrearMarcoSoluc();
}

void TMainForm::CerrarMarcosSoluc() {
    for (TMarcoSoluc*& marco : marcos_) {
        if (!marco) continue;
        marco->disconnect(this);
        delete marco;
        marco = nullptr;
    }
    marcoSoluc_ = nullptr;
}

// Asked when the data, the placements or the layouts changed since the last
// save: sessions moved by hand and the page set up for printing are work to
// keep as much as typed data.
bool TMainForm::PreguntarSalvar() {
    EntregarTextos();
    if (!Horario().DatosModificados && !M().SolucionModificada && !Horario().AjustesModificados) return true;
    switch (MostrarMensaje(PreguntaArchivoModificado().c_str(), TituloAdvertencia.data(), MsgSiNoCancelar)) {
        case IdCancelar: return false;
        case IdSi: return MSalvarDatosClick();  // a save that did not happen keeps the changes on screen
        default: return true;
    }
}

void TMainForm::closeEvent(QCloseEvent* e) {
    if (PreguntarSalvar()) {
        e->accept();
    } else {
        e->ignore();
    }
}

void TMainForm::EntregarTextos() {
    for (TMarcoSoluc* marco : marcos_)
        if (marco) marco->comentarios()->Entregar();
    if (marcoDatos_) marcoDatos_->EntregarCajas();
    if (TFormInfoSesion* panel = FormInfoSesion()) panel->EntregarLineaTexto();
}

bool TMainForm::MSalvarDatosClick() {
    if (!DataMod) return false;
    EntregarTextos();
    switch (SalvarHorarioActual(*DataMod)) {
        case ResultadoSalvar::Salvado: break;
        case ResultadoSalvar::PedirNombre: return MSalvarDatosComoClick();
        case ResultadoSalvar::NoSalvado: return false;
    }
    ActualizarMenusHistoria();
    PonerTitulo();
    return true;
}

bool TMainForm::MSalvarDatosComoClick() {
    if (!DataMod) return false;
    EntregarTextos();
    // The dialog starts in the data folder with the current file's name
    // proposed. An old-format file is never written: the dialog proposes a
    // free name beside it. A name typed without extension gets ".DAT" before
    // the dialog asks whether to replace it: the question is about the file written.
    const QFileInfo propuesto(QString::fromStdString(ArchivoPropio()));
    const QString inicio = ActualEsAntiguo() ? propuesto.absolutePath() : QDesdeAnsi(CarpetaDatos.str());
    QFileDialog dialogo(this, QString(), inicio, FiltroArchivos());
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    dialogo.setDefaultSuffix(QStringLiteral("DAT"));
    if (!propuesto.fileName().isEmpty()) dialogo.selectFile(propuesto.fileName());
    if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty()) return false;
    if (!SalvarHorarioComo(*DataMod, dialogo.selectedFiles().constFirst().toStdString())) return false;
    ActualizarMenusHistoria();
    PonerTitulo();
    return true;
}

void TMainForm::FileOpen() {
    if (!PreguntarSalvar() || !DataMod) return;
    LeerCarpetaDatos();
    const QString filtro = FiltroArchivos();
    const QString elegido = QFileDialog::getOpenFileName(this, QString(), QString::fromStdString(Utf8(CarpetaDatos.str())), filtro);
    if (elegido.isEmpty()) return;
    const QFileInfo info(elegido);
    CarpetaDatos.asignar(AnsiDesdeQ(info.absolutePath()).c_str());
    if (!ExtensionDat(info)) return;
    AbrirArchivo(elegido.toStdString(), [] {
        ArchivoIni((QDir::currentPath() + QStringLiteral("/medranto.ini")).toStdString())
            .Escribir("Path", "Path", CarpetaDatos.str());
    });
}

bool TMainForm::AbrirArchivo(const std::string& ruta, const std::function<void()>& antes) {
    const bool abierto = ReemplazarHorario([&] {
        if (!RenovarBasesTrabajo(*DataMod)) return false;
        if (antes) antes();
        return AbrirHorario(*DataMod, ruta) == 1;
    });
    if (!abierto) return false;
    PonerPanelesLeidos();
    MostrarMarcoDatos(0);
    MostrarSolucionAbierta(*this);
    ActualizarMenusHistoria();
    PonerTitulo();
    if (const std::string aviso = TomarAvisoApartado(); !aviso.empty()) MostrarEstado(0, aviso.c_str());
    return true;
}

void TMainForm::MReorganizarSistemaClick() {
    const int hecho = [] {
        const auto automatica = qScopeGuard([a = ReorganizacionAutomatica] { ReorganizacionAutomatica = a; });
        ReorganizacionAutomatica = 0;
        return Regenerar();
    }();
    if (!hecho) return;
    if (marcoDatos_) marcoDatos_->setFocus();
    if (marcoSoluc_) marcoSoluc_->setFocus();
    RefrescarSoluciones();
}

void TMainForm::MSalvarestadoactualClick() {
    EntregarTextos();
    if (DataMod) SalvarEstadoActual(*DataMod);
}

void TMainForm::MRecuperarEstadosAnterioresClick() {
    TFormEstados dialogo(this);
    TraducirFormulario(&dialogo);
    dialogo.exec();
}

void TMainForm::MCopiaSeguridadClick() {
    TFormRespaldo dialogo(this);
    TraducirFormulario(&dialogo);
    dialogo.intervalo()->setValue(static_cast<int>(IntervaloRespaldo));
    dialogo.archivo()->setText(QDesdeAnsi(NombreRespaldo.str()));
    if (dialogo.exec() != QDialog::Accepted) return;
    IntervaloRespaldo = dialogo.intervalo()->value();
    NombreRespaldo.asignar(AnsiDesdeQ(dialogo.archivo()->text()).c_str());
}

void TMainForm::AutoSalvar() {
    // Half way through replacing the timetable (a wizard or a dialog waiting
    // for the user) there is no whole timetable to copy: the backup comes
    // once the operation has ended, with the timetable it leaves open. Nor
    // does it cut into a row being typed: it would post the row and close
    // the open cell, and the next key would begin the cell afresh.
    if (GuardaHorario::EnCurso() || (marcoDatos_ && marcoDatos_->Tecleando())) return;
    if (!relojRespaldo_->Debido(QDateTime::currentSecsSinceEpoch(), Horario().HorarioCargado, IntervaloRespaldo)) return;
    if (DataMod && !Horario().GeneracionEnCurso) SalvarCopia(*DataMod, RutaRespaldo());
}

void TMainForm::MHistClick(int entrada) {
    const std::vector<std::string> entradas = EntradasHistoria();
    if (entrada >= static_cast<int>(entradas.size()) || !PreguntarSalvar() || !DataMod) return;
    const std::string ruta = entradas[static_cast<std::size_t>(entrada)];
    TomarCarpetaDatos(ruta);
    if (!ExtensionDat(QFileInfo(QString::fromStdString(ruta)))) return;
    AbrirArchivo(ruta);
}

void TMainForm::FormDestroy() {
    CerrarVentanas();
    Puerto<PuertoRegeneracion>::Instalar(nullptr);
    Puerto<PuertoDeshacer>::Instalar(nullptr);
    Puerto<PuertoSeleccionAula>::Instalar(nullptr);
    Puerto<PuertoCambiosManual>::Instalar(nullptr);
    Puerto<PuertoImpresion>::Instalar(nullptr);
    Puerto<LectorArchivoAntiguo>::Instalar(nullptr);
    if (!modeloCreado_) return;
    SalvarConfiguracion(AjustesPrograma);
    LiberarModelo();
    ArchivoIdioma.reset();
}

}  // namespace medranto
