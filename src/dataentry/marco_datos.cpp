/*
 * Builds the data-entry frame, a set of tabs over the timetable's tables with a fault list below,
 * and keeps those tables and the in-memory model in step. Showing a tab points TablaActual,
 * TablaMaestra and GridActual at what it edits, and the commands and commits work through those
 * three. Leaving a tab, or moving the focus out of the frame, runs ConfirmarPestana: pending edits
 * are posted first, then the tab's table is put in its order and renumbered, keys are assigned and
 * the faults listed. Line changes therefore have to reach their table before the renumbering, and
 * PaginaActiva must still name the tab being left while the commit runs.
 */
#include "dataentry/marco_datos.h"

#include <QApplication>
#include <QButtonGroup>
#include <QHeaderView>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <filesystem>

#include "app/carpeta_programa.h"
#include "app/comprobaciones_almacen.h"
#include "app/estado_horario.h"
#include "app/estado_programa.h"
#include "app/modulo.h"
#include "dataentry/almacen/nombres_en_blanco.h"
#include "dataentry/almacen/tablas_a_modelo.h"
#include "dataentry/columnas_marco.h"
#include "dataentry/pagina_pga.h"
#include "editors/distri_conex.h"
#include "editors/prefer.h"
#include "model/asignaclav.h"
#include "model/comprobar_plan.h"
#include "model/errores_entrada.h"
#include "model/guarda.h"
#include "model/puerto_estado.h"
#include "model/traduccion.h"
#include "platform/grid/modelo_tabla.h"
#include "platform/grid/rejilla_datos.h"
#include "platform/grid/textos_dialogos.h"
#include "platform/ui/limite_texto.h"
#include "platform/ui/texto_qt.h"
#include "printing/color_nom_asg.h"

namespace medranto {

// Sort field for each grid, indexed by GridOrden. The Show methods and the commit both read it, so
// a tab is renumbered on leaving in the order it is set to show.
std::array<std::string, 8> CamposOrden = {"ABREV", "ASIG", "ASIG", "ASIG", "ASIG", "ASIG", "ASIG", "ASIG"};
int FocoEnDetalle = 0;

namespace {

struct DefPagina {
    const char* nombre;
    const char* titulo;  // 8-bit text
};

// Indexed by page number, so the order here must be that of Pagina. TabProfes, TabGrupos and
// TabAulas must stay together and in this order, because p - TabProfes is cast to TipoRecurso in
// several places.
constexpr std::array<DefPagina, TMarcoDatos::NumPaginas> kPaginas = {{
    {"TabNomAsg", "Nombres de asig"},
    {"TabProfes", "Profes."},
    {"TabGrupos", "Grupos"},
    {"TabAulas", "Aulas"},
    {"TabDepart", "Depart."},
    {"TabPGA", "Pr/Gr/As"},
    {"TabAsig", "Asignaturas"},
    {"TabAsigProf", "Asig. de prof."},
    {"TabConex", "Conex."},
    {"TabResPref", "Resumen de pref."},
    {"TabComent", "Coment."},
    {"TabConcierto", "Tipos Concierto"},
}};

// The tables whose rows the frame's grids and boxes edit.
std::array<Tabla*, 9> TablasTecleadas(TDataMod& dm) {
    return {&dm.TablaNomAsg,      &dm.TablaProf,     &dm.TablaGrup,       &dm.TablaAula,    &dm.TablaAsig,
            &dm.TablaAsigEstruct, &dm.TablaAsigProf, &dm.TablaAsigDepart, &dm.TablaConcierto};
}

// Hourglass and the "working" text in the status line for a long operation.
class Trabajando {
public:
    // The cursor and the status text last as long as the object, so an early return from the scope
    // also puts them back.
    Trabajando() {
        CursorOcupado(true);
        MostrarEstado(0, Traducir("STrabajando", " - Trabajando . . .").c_str());
    }
    ~Trabajando() {
        MostrarEstado(0, "");
        CursorOcupado(false);
    }
    // A copy would release the busy cursor a second time when destroyed.
    Trabajando(const Trabajando&) = delete;
    Trabajando& operator=(const Trabajando&) = delete;
};

// The general comment box takes at most this many bytes of 8-bit text; one
// read from a file may be longer (up to what the model holds) and is kept.
constexpr std::size_t kLargoComentario = 1190;

}  // namespace

// The order matters: the pages must exist before the first synchronisation, which sets their fonts
// and current grid, and the handlers for tab, table and focus events are attached after it, so
// they do not run on a half-filled frame.
TMarcoDatos::TMarcoDatos(QWidget* padre, int direccion) : QWidget(padre) {
    setObjectName(QStringLiteral("MarcoDatos"));
    splitErrores_ = new QSplitter(Qt::Vertical, this);
    splitErrores_->setObjectName(QStringLiteral("SplitErrores"));
    paginas_ = new PestanasDatos(splitErrores_);
    paginas_->setObjectName(QStringLiteral("PageControl"));
    paginas_->setUsesScrollButtons(true);
    gridErrores_ = new QTableView(splitErrores_);
    gridErrores_->setObjectName(QStringLiteral("gridErrores"));
    splitErrores_->addWidget(paginas_);
    splitErrores_->addWidget(gridErrores_);
    splitErrores_->setStretchFactor(0, 3);
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->addWidget(splitErrores_);
    // Without the data module there is nothing to edit: the frame stays an empty shell, creado_
    // remains false and no hook is set.
    if (!DataMod) {
        gridErrores_->hide();
        return;
    }
    ConstruirPaginas();
    // Such a frame has its pages but no menu, port or table hooks. As creado_ stays false, its
    // destructor leaves the hooks of another frame alone.
    if (direccion == 2) return;  // a frame that only lends its loaders
    ConstruirListaErrores();
    ConstruirMenu();
    Puerto<PuertoMarcoDatos>::Instalar(this);
    SincronizarInicio(direccion);
    Conectar();
    paginas_->AlCambiarUsuario = [this](int anterior, int nueva) { CambioDePagina(anterior, nueva); };
    DataMod->TablaProf.AntesDeGrabar = [this](Tabla& t) { DataSourcesUpdateData(t); };
    for (Tabla* lineas : {&DataMod->TablaAsig, &DataMod->TablaAsigEstruct}) lineas->AntesDeGrabar = PonerSesionesQueFaltan;
    connect(qApp, &QApplication::focusChanged, this, &TMarcoDatos::FocoCambiado);
    // From here on CambioDePagina acts and the destructor knows that the table hooks are this
    // frame's.
    creado_ = true;
    MostrarHandler(TabNomAsg);
}

TMarcoDatos::~TMarcoDatos() {
    delete distri_.data();  // docked elsewhere, it still reads this frame's tables
    delete colorNomAsg_.data();
    // Cut before the members go, since destroying child widgets can move the focus and would call
    // FocoCambiado on a frame half destroyed.
    disconnect(qApp, nullptr, this, nullptr);
    // The tables belong to DataMod and may outlive the frame, and the hook on TablaProf holds this
    // pointer.
    if (DataMod && creado_)
        for (Tabla* t : {&DataMod->TablaProf, &DataMod->TablaAsig, &DataMod->TablaAsigEstruct}) t->AntesDeGrabar = nullptr;
    for (auto& [tabla, id] : avisos_) tabla->Desuscribir(id);
    // Another frame may have installed itself since; its entry must not be cleared.
    if (Puerto<PuertoMarcoDatos>::SiInstalado() == this) Puerto<PuertoMarcoDatos>::Instalar(nullptr);
}

// Each case leaves its widget in pagina and, if it has one, its grid in rejilla; the common tail
// names the page, stores both by page number and adds the tab. Tabs are added in page order, so
// the tab index equals the Pagina value.
void TMarcoDatos::ConstruirPaginas() {
    TDataMod& dm = *DataMod;
    for (int p = 0; p < NumPaginas; ++p) {
        const DefPagina& def = kPaginas[static_cast<std::size_t>(p)];
        QWidget* pagina = nullptr;
        RejillaDatos* rejilla = nullptr;
        // Makes a page holding a single grid over the table, and sets the two locals of the
        // current turn by reference.
        auto conRejilla = [&](Tabla& t, std::vector<ColumnaDatos> columnas, const char* nombre) {
            pagina = new QWidget(paginas_);
            rejilla = new RejillaDatos(t, std::move(columnas), pagina);
            rejilla->setObjectName(QString::fromLatin1(nombre));
            auto* capa = new QVBoxLayout(pagina);
            capa->setContentsMargins(2, 2, 2, 2);
            capa->addWidget(rejilla);
        };
        switch (p) {
            case TabNomAsg: conRejilla(dm.TablaNomAsg, ColumnasNomAsg(), "DBGridNomAsg"); break;
            case TabProfes:
            case TabGrupos:
            case TabAulas: {
                // Prof is 0, Grup 1 and Aula 2, so TabAulas, two places after TabProfes, gives
                // Aula.
                const auto tipo = static_cast<TipoRecurso>(p - TabProfes);
                PaginaRecurso& r = recursos_[static_cast<std::size_t>(tipo)];
                r = ConstruirPaginaRecurso(dm, tipo, paginas_);
                pagina = r.pagina;
                rejilla = r.detalle;
                break;
            }
            case TabDepart:
                pagina = ConstruirPaginaDepart(paginas_);
                // The builder has already stored its grid in the array. It is read back here
                // because the common tail writes rejilla to the same place and would otherwise
                // overwrite it with null.
                rejilla = rejillas_[TabDepart];
                break;
            case TabAsig: conRejilla(dm.TablaAsig, ColumnasAsig(true), "DBGridAsig"); break;
            case TabAsigProf: conRejilla(dm.TablaAsigProf, ColumnasAsigProf(), "DBGridAsigDeProf"); break;
            case TabConex:
                conex_ = ConstruirPaginaConex(dm, paginas_);
                pagina = conex_.pagina;
                rejilla = conex_.rejilla;
                break;
            case TabConcierto: conRejilla(dm.TablaConcierto, ColumnasConcierto(), "DBGridConcierto"); break;
            case TabResPref:
                resumenPref_ = ConstruirPaginaResumenPref(paginas_);
                pagina = resumenPref_.pagina;
                connect(resumenPref_.botones, &QButtonGroup::idClicked, this, &TMarcoDatos::BResPrefClick);
                break;
            case TabPGA: pagina = ConstruirPaginaPGA(paginas_); break;
            case TabComent: {
                pagina = new QWidget(paginas_);
                memoComent_ = new QPlainTextEdit(pagina);
                memoComent_->setObjectName(QStringLiteral("MemoComent"));
                // The length is measured after conversion to 8-bit text, the form in which the
                // model stores the comment, not in Qt characters.
                new LimiteTexto(memoComent_, kLargoComentario, [](const QString& t) { return AnsiDesdeQ(t).size(); });
                auto* capa = new QVBoxLayout(pagina);
                capa->setContentsMargins(2, 2, 2, 2);
                capa->addWidget(memoComent_);
                break;
            }
            default: pagina = new QWidget(paginas_); break;
        }
        pagina->setObjectName(QString::fromLatin1(def.nombre));
        pagina_[static_cast<std::size_t>(p)] = pagina;
        rejillas_[static_cast<std::size_t>(p)] = rejilla;
        paginas_->addTab(pagina, QDesdeAnsi(def.titulo));
    }
    for (Pagina p : {TabNomAsg, TabAsig, TabAsigProf, TabDepart}) rejillas_[p]->FijarColumnasFijas(1);
    ConstruirPanelFiltro();
    // Any change of the general comment is a change of the timetable.
    connect(memoComent_, &QPlainTextEdit::textChanged, this, [this] {
        // TabComentShow sets the flag while it fills the box, so merely visiting the tab does not
        // mark the timetable as changed.
        if (!cargandoComentario_) Horario().DatosModificados = true;
    });
}

RejillaDatos* TMarcoDatos::rejilla(Pagina p) const { return rejillas_[static_cast<std::size_t>(p)]; }

// Taken from paginaAnterior_ and not from the tab widget: during a change the widget may already
// be on the new tab while the commit still has to treat the old one as active.
TMarcoDatos::Pagina TMarcoDatos::PaginaActiva() const { return static_cast<Pagina>(paginaAnterior_); }

// Shows the page without committing the one left; CambiarPagina is the way that commits.
void TMarcoDatos::MostrarPagina(Pagina p) {
    paginas_->MostrarDesdeCodigo(p);
    paginaAnterior_ = paginas_->currentIndex();
    MostrarHandler(PaginaActiva());
}

// Switches from code with the same commit as a user's click. Asking for the page already active
// commits nothing.
void TMarcoDatos::CambiarPagina(Pagina p) {
    const int anterior = paginaAnterior_;
    paginas_->MostrarDesdeCodigo(p);
    if (p != anterior) CambioDePagina(anterior, p);
}

void TMarcoDatos::VerPestana(Pagina p, bool visible) {
    if (!DataMod) return;
    const Rellenando rellenando(*DataMod);
    paginas_->FijarVisibleDesdeCodigo(p, visible);
}

void TMarcoDatos::DibujoPropioPestanas(bool propio) { paginas_->DibujoPropio(propio); }

// ---- First synchronisation ----

void TMarcoDatos::SincronizarInicio(int direccion) {
    TDataMod& dm = *DataMod;
    dm.RellenandoTablas = 0;
    dm.Comprobando = 0;
    dm.Sincronizando = 0;
    TablaActual = nullptr;
    {
        Trabajando trabajando;
        for (Tabla* t : {&dm.TablaAsigProf, &dm.TablaDepart, &dm.TablaConcierto}) t->Abrir();
        ClavesPendientes = 1;
        // Nonzero makes ConfirmarPestana mark the sessions as out of date.
        CambiosPestana = 1;
        dm.TablaAsig.Abrir();
        dm.TablaAsig.Filtrar(false);
        dm.TablaAsig.Cerrar();
        if (direccion == 0) {
            ModeloATablas();
            ConservarFaltasDeCarga(dm);  // the model was just loaded: what the load listed stays
        } else {
            TablasAModelo();
            LimpiarErrores();
        }
    }
    Refrescar();
    paginaAnterior_ = TabNomAsg;
    paginas_->MostrarDesdeCodigo(TabNomAsg);
    GridActual = rejilla(TabNomAsg);
    TablaActual = &dm.TablaNomAsg;
    TablaMaestra = nullptr;
    // A size of zero or less means no font was chosen, and the grids keep their own.
    if (FuenteRejilla.Tamano > 0) {
        const QFont fuente(QDesdeAnsi(FuenteRejilla.Nombre.str()), FuenteRejilla.Tamano);
        for (RejillaDatos* r : rejillas_)
            if (r && r != rejilla(TabConcierto)) r->setFont(fuente);
        // This grid is not in rejillas_, where its page has a null entry, so the loop above misses
        // it.
        resumenPref_.rejilla->setFont(fuente);
    }
    TraducirMarco();
    AbrirCatalogo();
}

void TMarcoDatos::ModeloATablas() {
    TDataMod& dm = *DataMod;
    // The qualification is needed: inside the class the member of the same name hides the free
    // function.
    medranto::ModeloATablas(dm);
    for (Tabla* t : {&dm.TablaNomAsgList, &dm.TablaProfList, &dm.TablaGrupList, &dm.TablaAulaList, &dm.TablaAsigEstruct})
        t->Abrir();
}

// Loads the model in stages: names and concert types, then teachers, groups and rooms, and last
// the subject lines. TablaActual and TablaMaestra are moved along so that they name the table of
// the current stage.
void TMarcoDatos::TablasAModelo() {
    TDataMod& dm = *DataMod;
    for (Tabla* t : {&dm.TablaNomAsg, &dm.TablaNomAsgList, &dm.TablaProf, &dm.TablaProfList, &dm.TablaGrup,
                     &dm.TablaGrupList, &dm.TablaAula, &dm.TablaAulaList, &dm.TablaAsig, &dm.TablaAsigEstruct,
                     &dm.TablaAsigDepart, &dm.TablaConcierto})
        t->Abrir();
    TablaActual = &dm.TablaNomAsg;
    TablaAModeloNomAsg(dm);
    TablaActual = &dm.TablaConcierto;
    TablaAModeloConcierto(dm);
    dm.TablaAsigEstruct.Filtrar(false);
    TablaActual = &dm.TablaAsigEstruct;
    // Indexed by TipoRecurso, so the loaders must stand in the order Prof, Grup, Aula.
    const std::array<bool (*)(TDataMod&), 3> cargas = {TablaAModeloProf, TablaAModeloGrup, TablaAModeloAula};
    for (TipoRecurso tipo : {TipoRecurso::Prof, TipoRecurso::Grup, TipoRecurso::Aula}) {
        // Numbered from 1: teachers 1, groups 2, rooms 3.
        dm.TablaAsigEstruct.Etiqueta = static_cast<int>(tipo) + 1;
        TablaMaestra = &TablaDeRecurso(dm, tipo);
        cargas[static_cast<std::size_t>(tipo)](dm);
        if (tipo == TipoRecurso::Prof) SembrarDepartamentos(dm);
    }
    TablaMaestra = nullptr;
    TablaActual = &dm.TablaAsig;
    TablaAModeloAsig(dm);
    // Names and lines are read again after this first assignment of keys, the keys are assigned
    // once more, and the result of that second pass is what goes back to the Asig table.
    AsignaClav();
    TablaActual = &dm.TablaNomAsg;
    TablaAModeloNomAsg(dm);
    TablaActual = &dm.TablaAsig;
    TablaAModeloAsig(dm);
    AsignaClav();
    ModeloATablaAsig(dm);
    dm.TablaAsigEstruct.Abrir();
}

// The optional subject catalogue, when its file is there and opens.
void TMarcoDatos::AbrirCatalogo() { catalogo_.Abrir(EnCarpetaPrograma("QTEMP/MATIB.DB")); }

// ---- Life ----

void TMarcoDatos::Refrescar() {
    if (!DataMod || !errores_) return;
    Tabla& errores = DataMod->TablaErrores;
    // The fault table lives on the temporary connection and cannot be opened until that is
    // connected.
    if (!errores.Activa() && DataMod->FDConnectionTemp.Conectada()) errores.Abrir();
    if (errores.Activa()) errores.Refrescar();
    errores_->Recargar();
    ColocarSeparador();
}

void TMarcoDatos::FocoCambiado(QWidget* antes, QWidget* ahora) {
    (void)antes;
    // The menu bar taken with the keyboard hands the focus back when it is
    // left: the frame is not left for it, so that it is not entered again.
    if (qobject_cast<QMenuBar*>(ahora)) return;
    // The preference panel docked beside the frame belongs to it.
    const bool enPanel = ahora && panelPref() && panelPref()->isAncestorOf(ahora);
    // A null widget, as when the whole application loses the focus, counts as outside, but the
    // deactivation below also asks for a widget in this window, so switching to another program
    // does not commit the tab.
    const bool dentro = ahora && (ahora == this || isAncestorOf(ahora) || enPanel);
    if (dentro && !Traducido) {
        Traducido = 1;
        TraducirMarco();
    }
    if (ahora && ahora == gridErrores_) gridErroresEnter();
    const bool enPaginas = ahora && paginas_->isAncestorOf(ahora);
    // A move to another window, such as a dialog, leaves the state as it was. Losing the focus
    // altogether does count as leaving the pages, unlike for the frame itself.
    if (enPaginas != enPaginas_ && (!ahora || ahora->window() == window())) {
        enPaginas_ = enPaginas;
        enPaginas ? PageControlEnter() : PageControlExit();
    }
    // Only a move of the focus within the main window activates or deactivates the frame.
    if (dentro && !activo_) {
        // Set before the call, because showing a tab can move the focus and come back here; the
        // same holds for the deactivation below.
        activo_ = true;
        FormActivate();
    } else if (ahora && !dentro && activo_ && ahora->window() == window()) {
        activo_ = false;
        FormDeactivate();
    }
}

// Runs on each entry of the focus. The current resources are the teachers unless the groups or
// rooms tab is active, and tabs that show subject lines or resources are shown again, as their
// data may have changed while the frame was left.
void TMarcoDatos::FormActivate() {
    if (Activado) Activado();
    const Pagina p = PaginaActiva();
    RecursosActuales = M().Profes.data();
    if (p == TabGrupos || p == TabAulas) RecursosActuales = M().recursos(static_cast<TipoRecurso>(p - TabProfes)).data();
    if (p == TabProfes || p == TabGrupos || p == TabAulas || p == TabAsig) MostrarHandler(p);
    if (p == TabNomAsg) MostrarPanelColorNomAsg();
    Refrescar();
}

// While solutions float, leaving the frame commits nothing and keeps the fault list. The pointer
// to the current resources is cleared in both cases.
void TMarcoDatos::FormDeactivate() {
    if (!SolucionesFlotantes || !SolucionesFlotantes()) {
        LimpiarErrores();  // the commit lists its faults afresh, not twice
        ConfirmarPestana();
        Refrescar();
    }
    RecursosActuales = nullptr;
}

// Lets a caller force the commit that a move of the focus would cause. As activo_ is cleared
// first, the move that follows does not commit a second time, and returning to the frame activates
// it again.
void TMarcoDatos::CederActivacion() {
    if (!activo_) return;
    activo_ = false;
    FormDeactivate();
}

// The general comment shown in its tab reaches the model.
void TMarcoDatos::GrabarComentario() {
    // The box is filled when its tab is shown, so on another tab it may hold old or no text, which
    // must not replace the model's comment.
    if (PaginaActiva() != TabComent || !memoComent_) return;
    M().TextoComentaf.asignar(AnsiDesdeQ(memoComent_->toPlainText()).c_str());
}

void TMarcoDatos::EntregarCajas() {
    if (formPref_) formPref_->EntregarMacro();
    if (pga_) pga_->EntregarPanel();
}

// Brings what is typed but not stored down to the tables and the model. The order goes from the
// outside in: side panels and the comment box, then open cell editors, then the edited rows.
// Posting rows before closing the editors would leave the last cell typed out of its row.
void TMarcoDatos::GrabarPendientes() {
    EntregarCajas();
    GrabarComentario();  // a save or a commit while the comment tab is shown keeps what it holds
    TDataMod& dm = *DataMod;
    for (RejillaDatos* r : findChildren<RejillaDatos*>()) r->CerrarEditor();  // a cell still open counts as typed
    for (Tabla* t : TablasTecleadas(dm))
        if (t->Activa() && t->Modificado()) t->Grabar();
    // A name row taken and left blank goes as leaving the tab would drop it,
    // so a save made with the tab still shown does not write it.
    if (PaginaActiva() == TabNomAsg) QuitarNombresEnBlanco(dm);
    // The cross table edits the model's lines: their table follows, as
    // leaving the tab has it follow.
    if (PaginaActiva() == TabPGA) ModeloATablaAsig(dm);
}

// True while a cell editor is open or one of the edited tables has a row in editing. DataMod must
// exist.
bool TMarcoDatos::Tecleando() const {
    for (const RejillaDatos* r : findChildren<RejillaDatos*>())
        if (r->EditandoCelda()) return true;
    // Kept in a local because the function returns by value: begin and end have to come from the
    // same array.
    const std::array<Tabla*, 9> tablas = TablasTecleadas(*DataMod);
    return std::any_of(tablas.begin(), tablas.end(), [](const Tabla* t) { return t->EnEdicion(); });
}

PestanaDatos TMarcoDatos::PestanaActual() {
    switch (PaginaActiva()) {
        case TabProfes: return PestanaDatos::Profes;
        case TabGrupos: return PestanaDatos::Grupos;
        case TabAulas: return PestanaDatos::Aulas;
        case TabConex: return PestanaDatos::Conex;
        default: return PestanaDatos::Otra;
    }
}

// ---- Tabs ----

// A tab the user chose: the page left is committed before the new one shows.
void TMarcoDatos::CambioDePagina(int anterior, int nueva) {
    // Committing and showing can themselves switch tabs, and such a nested change must not start a
    // second commit.
    if (cambiando_ || !creado_) return;
    cambiando_ = true;
    // PaginaActiva reads this, so the commit sees the tab left. Going from TabProfes to TabAsig,
    // it is TabProfes during PageControlChanging and TabAsig from the next assignment on.
    paginaAnterior_ = anterior;
    PageControlChanging();
    paginaAnterior_ = nueva;
    MostrarHandler(static_cast<Pagina>(nueva));
    PageControlChange();
    // The tab left was checked afresh: the generation commands follow its
    // faults now, wherever the focus is.
    if (EntrarEnDatos) EntrarEnDatos();
    cambiando_ = false;
}

// Everything that follows from a tab becoming the active one, with no commit. The commands come
// before the tab's own Show method, and the side panels after it, once the current table and grid
// are set.
void TMarcoDatos::MostrarHandler(Pagina p) {
    // The department tab's teachers are all teachers again elsewhere.
    if (p != TabDepart && DataMod->TablaProfList.Activa() && DataMod->TablaProfList.Filtrado())
        DataMod->TablaProfList.Filtrar(false);
    if (distri_ && p != TabConex) distri_->hide();
    ComandosDePestana(p);
    if (PestanaComentarios) PestanaComentarios(p == TabComent);
    MostrarPestana(p);
    MostrarPanelPref();
    MostrarPanelColorNomAsg();
}

void TMarcoDatos::MostrarPestana(Pagina p) {
    switch (p) {
        case TabNomAsg: return TabNomAsgShow();
        case TabProfes:
        case TabGrupos:
        case TabAulas: return TabRecursoShow(static_cast<TipoRecurso>(p - TabProfes));
        case TabAsig: return TabAsigShow();
        case TabAsigProf: return TabAsigProfShow();
        case TabConex: return TabConexShow();
        case TabConcierto: return TabConciertoShow();
        case TabComent: return TabComentShow();
        case TabResPref: return TabResPrefShow();
        case TabDepart: return TabDepartShow();
        case TabPGA: return TabPGAShow();
        default: return;
    }
}

void TMarcoDatos::TabNomAsgShow() {
    Tabla& t = DataMod->TablaNomAsg;
    CrearNivCur(*DataMod, 1);
    TablaActual = &t;
    TablaMaestra = nullptr;
    GridActual = rejilla(TabNomAsg);
    t.Abrir();
    // With no names in the model the user gets a blank row to type in; if it is left blank,
    // GrabarPendientes drops it.
    if (M().NumNomAsig == 0) t.Anadir();
    t.FijarCamposIndice(CamposOrden[static_cast<int>(GridOrden::NomAsg)]);
    if (!t.Vacia()) RenumerarTablaActual();
}

void TMarcoDatos::TabAsigShow() {
    TDataMod& dm = *DataMod;
    // FormActivate comes here on each entry of the focus; when the grid is already current the
    // table is not reopened or renumbered, so the row and the filter stay as they were.
    if (GridActual == rejilla(TabAsig)) return;
    CrearNivCur(dm, 1);
    // The detail table stays closed while the subject table is reordered and renumbered, and is
    // opened again below to read the new numbers.
    dm.TablaAsigEstruct.Cerrar();
    dm.TablaAsig.Cerrar();
    TablaMaestra = nullptr;
    TablaActual = &dm.TablaAsig;
    dm.TablaAsig.FijarCamposIndice("N");
    dm.TablaAsig.Abrir();
    OcultarColumnasOpcionales();
    GridActual = rejilla(TabAsig);
    if (M().NumAsig == 0 && dm.TablaAsig.Vacia()) dm.TablaAsig.Anadir();
    dm.TablaAsig.FijarCamposIndice(CamposOrden[static_cast<int>(GridOrden::Asig)]);
    if (!dm.TablaAsig.Vacia()) RenumerarTablaActual();
    dm.TablaAsigEstruct.Abrir();
    GridActual->FijarCampoActivo("EDIFICIO");
    // The boxes are refilled before the filter is built, since the filter comes from their texts.
    RellenarPanelFiltroAsig(filtroAsig_, dm);
    ConstruirFiltroAsig();
    AjustarFiltroAsig(ErroresEnAsig != 0);
}

void TMarcoDatos::TabConciertoShow() {
    TablaActual = &DataMod->TablaConcierto;
    TablaMaestra = nullptr;
    GridActual = rejilla(TabConcierto);
    TablaActual->Abrir();
    GridActual->FijarCampoActivo("CODCONC");
}

// The general comment from the model; a text that ends with a line break
// does not grow by an empty line at each visit.
void TMarcoDatos::TabComentShow() {
    // With no current grid or table, line commands such as InsertarLinea and DuplicarLinea return
    // at once on this tab.
    TablaActual = nullptr;
    TablaMaestra = nullptr;
    GridActual = nullptr;
    const ConservarValor cargando(cargandoComentario_, true);
    memoComent_->setPlainText(QDesdeAnsi(M().TextoComentaf.str()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    QString texto = memoComent_->toPlainText();
    // One final break is dropped: "a\r\nb\r\n" becomes "a\nb\n" in the box and then "a\nb". A text
    // ending in two breaks keeps one.
    if (texto.endsWith(QLatin1Char('\n'))) {
        texto.chop(1);
        memoComent_->setPlainText(texto);
    }
}

// ---- Commit ----

// Leaving a tab whose grid shows subject lines: the whole table Asig is
// renumbered in that grid's order, keys rebuilt and the lines checked.
void TMarcoDatos::ConfirmarDetalle(GridOrden orden, const char* recurso) {
    TDataMod& dm = *DataMod;
    // An edited detail row is posted before the Asig table is reopened, so that the reopened table
    // includes it.
    if (dm.TablaAsigEstruct.Activa() && dm.TablaAsigEstruct.Modificado()) dm.TablaAsigEstruct.Grabar();
    dm.TablaAsig.Cerrar();
    dm.TablaAsig.Abrir();
    // RenumerarTablaActual works on whatever TablaActual names; ConfirmarPestana gives the tab its
    // own table back at the end.
    TablaActual = &dm.TablaAsig;
    dm.TablaAsig.FijarCamposIndice(CamposOrden[static_cast<int>(orden)]);
    dm.TablaAsigEstruct.Cerrar();
    if (!dm.TablaAsig.Vacia()) RenumerarTablaActual();
    dm.TablaAsigEstruct.Abrir();
    AsignaClav();
    // The connections, subject-line and cross-table tabs pass null, having no single kind of
    // resource to check.
    if (recurso) ComprobarRecursos(recurso, -1);
    // Built again from the renumbered lines before ComprobarAsigProf checks it.
    ConstruirAsigProf();
    ComprobarAsig();
    ComprobarAsigProf();
}

// Commits the active tab: pending edits first, then the table and checks that belong to that tab,
// then the bookkeeping common to all. The page does not change here, so it serves both a change of
// tab and the loss of the focus.
void TMarcoDatos::ConfirmarPestana() {
    if (!DataMod) return;
    TDataMod& dm = *DataMod;
    Trabajando trabajando;
    // The commit works on whole tables; the tab keeps working on its own
    // (a teacher's lines, not every line) when the focus comes back to it.
    const auto deLaPestana = qScopeGuard([this, t = TablaActual] { TablaActual = t; });
    GrabarPendientes();  // what was typed in a box reaches its row first
    const int habia = ErroresEncontrados;
    // Posts the edited row, makes the table current, sorts it by the field of its grid and numbers
    // it. An empty table is only opened and sorted.
    auto renumerar = [this](Tabla& t, GridOrden orden) {
        if (t.Activa() && t.Modificado()) t.Grabar();
        TablaActual = &t;
        t.Abrir();
        t.FijarCamposIndice(CamposOrden[static_cast<int>(orden)]);
        if (!t.Vacia()) RenumerarTablaActual();
    };
    switch (PaginaActiva()) {
        case TabNomAsg:  // its blank rows went with the pending edits
            renumerar(dm.TablaNomAsg, GridOrden::NomAsg);
            AsignaClav();
            ComprobarNomAsig();
            break;
        case TabProfes: ConfirmarDetalle(GridOrden::AsigDeProf, "Prof"); break;
        case TabGrupos: ConfirmarDetalle(GridOrden::AsigDeGrup, "Grup"); break;
        case TabAulas: ConfirmarDetalle(GridOrden::AsigDeAula, "Aula"); break;
        case TabConex: ConfirmarDetalle(GridOrden::Conex, nullptr); break;
        case TabPGA:  // its lines went with what was typed
        case TabAsig: ConfirmarDetalle(GridOrden::Asig, nullptr); break;
        case TabDepart:
            // The totals have to be up to date before the next call copies the department lines to
            // the model.
            if (depart_.totalesViejos) TotalesDepart();  // no stale THORAS is stored
            TablaAModeloAsigDepart(dm);
            renumerar(dm.TablaAsigDepart, GridOrden::AsigDepart);
            break;
        case TabAsigProf:
            renumerar(dm.TablaAsigProf, GridOrden::AsigProf);
            AsignaClav();
            ComprobarAsigProf();
            break;
        default: break;  // the general comment went with what was typed
    }
    // Concert types are committed apart from the tabs above.
    if (PaginaActiva() == TabConcierto) {
        if (dm.TablaConcierto.Activa() && dm.TablaConcierto.Modificado()) dm.TablaConcierto.Grabar();
        TablaActual = &dm.TablaConcierto;
        // The types are put in order of their code and are not renumbered.
        dm.TablaConcierto.FijarCamposIndice("CODCONC");
        AsignaClav();
        ComprobarConciertos();
    }
    ConfirmarValidados();
    // Tested before CambiosPestana is cleared below; otherwise a change made in this tab would
    // leave the sessions counted as up to date.
    if (CambiosPestana || CambiosSinValidar) Horario().SesionesAlDia = 0;
    CambiosPestana = 0;
    Refrescar();
    // The panel is adjusted again when the count differs in either direction, more faults or
    // fewer.
    if (ErroresEncontrados != habia && AjustarPanelErrores) AjustarPanelErrores();
}

// ---- Renumbering ----

void TMarcoDatos::RenumerarTablaActual() {
    // Renumbers the table itself in its present order, unlike RenumerarTabla below, which goes
    // through a second cursor and keeps the current row.
    if (!TablaActual || !TablaActual->Activa() || TablaActual->Vacia()) return;
    Trabajando trabajando;
    medranto::RenumerarTabla(*TablaActual);
}

// Numbers the rows that a table shows, through a second cursor with the same order and filter, so
// that a grid on one teacher's lines numbers just those. The table is closed meanwhile and comes
// back on the row it was on. SuprimirLinea uses it when there is a master table.
void TMarcoDatos::RenumerarTabla(Tabla& t) {
    if (!t.Activa() || t.Vacia()) return;
    // The second cursor reads stored rows, so an edit still pending would not be seen and has to
    // be posted first.
    if (t.Modificado()) t.Grabar();
    Tabla copia(t.base(), t.NombreTabla(), t.CamposIndice());
    copia.FijarFiltro(t.FiltroActual());
    copia.Filtrar(t.Filtrado());
    copia.Abrir();
    // Read while the table is still open, since closing it loses the cursor; zero means there is
    // no row to return to.
    const int64_t fila = t.Marcador();
    t.Cerrar();
    medranto::RenumerarTabla(copia);
    copia.Cerrar();
    t.Abrir();
    if (fila) t.IrAMarcador(fila);
}

}  // namespace medranto
