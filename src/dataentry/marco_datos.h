// The data frame: the input tables of the open timetable in twelve tabs,
// with the list of input faults under them. Created with the direction of
// its first synchronisation (0 model to tables, 1 tables to model, 2 none,
// for a frame that only lends its loaders); every edit of a row reaches the
// model as it is typed, and leaving a tab (or the frame) renumbers that
// tab's table in its grid's order, rebuilds keys and runs its checks.
#pragma once

#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "dataentry/almacen/catalogo_materias.h"
#include "dataentry/almacen/marco_datos_tablas.h"
#include "dataentry/pagina_conex.h"
#include "dataentry/filtro_rapido.h"
#include "dataentry/pagina_recurso.h"
#include "dataentry/pestanas_datos.h"
#include "platform/db/filtro.h"
#include "platform/grid/dialogo_filtro.h"
#include "dataentry/resumen_pref.h"
#include "platform/grid/modelo_rejilla.h"

class QAbstractButton;
class QComboBox;
class QMenu;
class QPlainTextEdit;
class QSplitter;
class QTabWidget;
class QTableView;

namespace medranto {

class BaseDatos;
struct DefBusqueda;
class ModeloTabla;
class RejillaDatos;
class TFormBuscar;
class TFormColorNomAsg;
class TFormDistriConex;
class TFormPref;
class PaginaPGA;
class Tabla;
struct Filtro;

// The sort field of each grid of the frame; they outlive the frame.
enum class GridOrden { NomAsg, AsigProf, Asig, AsigDeProf, AsigDeGrup, AsigDeAula, Conex, AsigDepart };
extern std::array<std::string, 8> CamposOrden;

// The input changed: the timetable is marked modified and the tab uncommitted.
void MarcarEntradaCambiada();

// The detail grids (teachers, groups, rooms, connections) have the focus.
extern int FocoEnDetalle;

class TMarcoDatos : public QWidget, public PuertoMarcoDatos {
    Q_OBJECT
public:
    // Pages in their fixed order.
    enum Pagina {
        TabNomAsg, TabProfes, TabGrupos, TabAulas, TabDepart, TabPGA, TabAsig, TabAsigProf, TabConex, TabResPref,
        TabComent, TabConcierto, NumPaginas
    };

    TMarcoDatos(QWidget* padre, int direccion);
    ~TMarcoDatos() override;

    QTabWidget* paginas() const { return paginas_; }
    QTableView* gridErrores() const { return gridErrores_; }
    QMenu* menuEdicion() const { return menu_; }  // the grids' popup menu
    RejillaDatos* rejilla(Pagina p) const;  // the main grid of a page, none when it has none
    const PaginaRecurso& paginaRecurso(TipoRecurso tipo) const { return recursos_[static_cast<std::size_t>(tipo)]; }
    const PaginaConex& paginaConex() const { return conex_; }
    // The connection distribution panel, once the connections tab was shown.
    TFormDistriConex* panelConex() const;
    QPlainTextEdit* memoComent() const { return memoComent_; }
    QSplitter* splitErrores() const { return splitErrores_; }
    Pagina PaginaActiva() const;
    // Makes a page current from code: its show handler runs, the page left
    // is not committed.
    void MostrarPagina(Pagina p);
    // Makes a page current as a user's choice of its tab does: the page
    // left is committed first.
    void CambiarPagina(Pagina p);
    // Shows or hides a tab; a page hidden while current stays the page
    // that the next change commits.
    void VerPestana(Pagina p, bool visible);
    // The tabs drawn in their colours, or plainly.
    void DibujoPropioPestanas(bool propio);

    // Shows the list of input faults again, under the tabs while faults are listed.
    void Refrescar();
    // Places the splitter over the list of faults: with faults the list
    // keeps at least 50 pixels (else it opens 150 high); without faults the
    // tabs take the whole frame.
    void ColocarSeparador();

    // Runs every input check; 1 when faults were listed.
    int ValidarDatos();
    // The jump from the current row of the list of faults to the faulty row
    // and column (for the time frames: the general parameters, checked again).
    void gridErroresDblClick();
    void gridErroresEnter();

    // State shared by the frame's handlers.
    RejillaDatos* GridActual = nullptr;
    Tabla* TablaActual = nullptr;
    Tabla* TablaMaestra = nullptr;
    TRecurso* RecursosActuales = nullptr;
    int Traducido = 0;
    // Tells whether a floating solution window exists (a deactivation then commits nothing).
    std::function<bool()> SolucionesFlotantes;
    // The main window lays itself out for the faults listed, and sets its
    // commands by them when the tabs take the focus or change.
    std::function<void()> AjustarPanelErrores;
    std::function<void()> EntrarEnDatos;
    // Docks a side panel in the main window; without it the connection
    // distribution panel stands under the connections grid.
    std::function<void(QWidget*)> MostrarEnPanel;
    // The main window's print command and font boxes, unavailable on the
    // comments tab.
    std::function<void(bool comentarios)> PestanaComentarios;
    // Docks a side panel in the main window (none: the panel floats).
    std::function<void(QWidget*)> MostrarPanelLateral;
    // The main window's filter commands (menu item and button).
    std::function<void(bool habilitados)> ComandosFiltro;
    // The grid in use has selected rows, or no longer has: the cut, copy
    // and delete commands follow.
    std::function<void(bool hay)> SeleccionCambiada;
    bool HaySeleccion() const;
    // An edit command ("MPegar", "MRecuperarLinea" ...) enabled or disabled by the frame.
    std::function<void(const char* comando, bool activo)> EstadoComandos;

    // The edit commands on the selected rows of the grid in use; the rows
    // that leave it are kept in the work database's ClipBoard table.
    void Cortar();
    void Copiar();
    void Pegar();
    void Borrar();
    bool DepositoIncompatible();
    void PrepararDeposito();
    // Line commands: a new line beside the current one; the current line
    // suppressed (kept in ClipBoard) and recovered beside the current row;
    // the current line duplicated; the current subject line copied to every
    // teacher (tipo Prof) or every group (tipo Grup).
    void InsertarLinea();
    void SuprimirLinea();
    void RecuperarLinea();
    void DuplicarLinea();
    void ReplicarLinea(TipoRecurso tipo);
    // Every edit command off; then those the tab shown offers.
    void DesactivarEdicion();
    void ComandosDePestana(Pagina p);

    // Life cycle.
    void FormActivate();
    void FormDeactivate();
    // A floating solution frame took the menus and panels of the main
    // window: the frame is left, and the focus coming back into it (a
    // click in the main window) activates it again.
    void CederActivacion();
    void TraducirMarco();

    // Commits the active tab.
    void ConfirmarPestana();
    // Events of the page control: a tab the user chooses commits the page
    // left (Changing), shows the new one, then sets it up (Change).
    void PageControlChanging();
    void PageControlChange();
    void PageControlEnter();
    void PageControlExit();
    // A teacher row about to be posted from the teacher tab: a blank
    // department becomes "-", and every department typed exists in Depart.
    void DataSourcesUpdateData(Tabla& profesor);
    // Field N of TablaActual (of T, through a second cursor) becomes 1, 2,
    // 3 ... in its index and filter order; the table ends ordered by N.
    void RenumerarTablaActual();
    void RenumerarTabla(Tabla& t);

    // The tab Show handlers.
    void TabNomAsgShow();
    void TabRecursoShow(TipoRecurso tipo);
    void TabAsigShow();
    void TabAsigProfShow();
    void TabConexShow();
    void TabConciertoShow();
    void TabComentShow();
    void TabResPrefShow();
    // The cross table of teachers, groups and subject names.
    void TabPGAShow();
    PaginaPGA* paginaPGA() const { return pga_; }
    // A kind button of the summary tab (Tag 1 subject lines, 2 groups,
    // 3 teachers, 4 rooms): the grid counted again from the model.
    void BResPrefClick(int tag);
    const PaginaResumenPref& paginaResumenPref() const { return resumenPref_; }

    // The quick filter of the subject lines.
    const PanelFiltroAsig& panelFiltro() const { return filtroAsig_; }
    bool FiltroHabilitado() const { return filtroHabilitado_; }
    void CBFiltroChange();
    void ConstruirFiltroAsig();

    // The plan assignments of the teacher shown on the teachers' tab, in its list.
    void ListarAsigProf();
    // A box with the connection numbers in use.
    void BConexUsadasClick();
    // The time-preference panel beside the teacher, group, room and
    // subject-line tabs, fed from the current row.
    void MostrarPanelPref();
    // The subject-name colour panel beside the subject-names tab, painted
    // from the current row; hidden on the other tabs.
    void MostrarPanelColorNomAsg();
    TFormColorNomAsg* panelColorNomAsg() const;
    void PasarDatosAPref();
    void PasarLineaAPref();
    TFormPref* panelPref() const;
    // The boxes of the frame that hand their text in when the focus leaves
    // them (a preference macro, the cross table's panel) hand it in now.
    void EntregarCajas();

    // Navigators, detail grids and add buttons of the teacher, group and room tabs.
    void NavegadorPulsado(TipoRecurso tipo, int boton);
    void DBGridAsigEstructEnter();
    void DBGridAsigEstructExit();
    void BAnadirClick(TipoRecurso tipo);

    // Lookups of the abbreviation cells (subject lines, plan, department
    // lines) and of the level and course cells, one for each combo.
    enum Busqueda {
        BusNomAsg, BusGrupos, BusProfes, BusAulas00, BusAulas01, BusAulas02, BusAulas03, BusAulas04, BusNomActiv,
        BusConcierto, BusProfes2, BusNomAsg2, BusNivCurNiv, BusNivCurCur, BusNivCurNiv2, BusNivCurCur2, NumBusquedas
    };
    DefBusqueda& busqueda(Busqueda b) const { return *busquedas_[static_cast<std::size_t>(b)]; }
    Tabla* catalogo() const { return catalogo_.tabla(); }
    // Their Enter handlers and the two buttons of the subject-name list.
    void wwDBLookupComboDlgNomAsgEnter();
    void wwDBLookupComboDlgNomAsgUserButton1Click();
    void wwDBLookupComboDlgNomAsgUserButton2Click();
    void wwDBLookupComboDlgNomAsg2Enter();
    void wwDBLookupComboDlgNomActivEnter();
    // The group, level and course the subject-name list filters by.
    std::string GrupoLookup, NivelLookup, CursoLookup;
    int TagNomAsg = 0;  // 0: the second button applies level with any or this course next; 1: level and course
    // The filter dialog of the subject lines of the "Asignaturas" tab and
    // its criteria, kept for the next run: OK puts them on table Asig.
    std::vector<CriterioFiltro> CriteriosFiltroAsig;
    bool EjecutarFiltroAsig();
    // The filter command: the filter dialog on the subject lines; with no
    // criterion left the quick filter boxes come back. The grid's corner
    // button tells whether the filter is on.
    void Filtrar();
    QAbstractButton* botonFiltro() const { return botonFiltro_; }
    // The find window (created on the first use, then shown again), titled
    // with the active column of the grid in use while it is shown.
    void MBuscarClick();
    void TituloBuscar();
    TFormBuscar* formBuscar() const;
    // The departments tab.
    void TabDepartShow();
    void TotalesDepart();
    void MarcarDepart(int marca);  // "Activar todas" (1), "Desactivar todas" (0)
    void BCrearAsignaturasClick();
    void BReconstruirDepartClick();
    void BExportarDepartClick();
    void BImportarDepartClick();
    void MEnviaraDepartClick();  // "Enviar selección a Departamentos"
    bool BuscarDepartamento();   // the departments' search dialog; true when one was chosen
    // The search dialogs of the teacher, group and room navigators.
    void BuscarRecurso(TipoRecurso tipo);
    // The search dialog of the connections' navigator.
    void BuscarConex();
    // Moves the active solution frame to the teacher, group or room of that
    // abbreviation when it shows that kind of entity.
    std::function<void(TipoRecurso, const std::string& abrev)> MoverSolucion;
    // Orders the active solution frame's teachers, groups or rooms by the
    // index fields of a sort button.
    std::function<void(TipoRecurso, const std::string& campos)> OrdenarSolucion;
    // Repaints the active solution frame from the model.
    std::function<void()> RefrescarSolucion;
    // The frame took the focus; another tab was chosen.
    std::function<void()> Activado;
    std::function<void()> PestanaCambiada;
    // What every grid of the frame shares: title colour and click (sort),
    // cell colours, selection for the edit commands; the sort buttons of
    // the teacher, group and room tabs (tag 1 .. 4).
    QColor DBGridCalcTitleAttributes(const std::string& campo);
    void DBGridTitleButtonClick(const std::string& campo);
    ColoresCelda DBGridCalcCellColors(const CeldaPintada& celda);
    void DBGridMouseDown(Qt::MouseButton boton, QPoint posicion);
    void DBGridKeyUp();
    void BOrdenarClick(TipoRecurso tipo, int etiqueta);

    // The port the data module and the checks use.
    PestanaDatos PestanaActual() override;
    std::string TextoFiltro(FiltroAsig filtro) override;
    void FiltroTrasComprobarAsig(bool hayErrores) override;
    void ActualizarPanelPref() override;
    void OcultarColumnasOpcionales() override;
    void GrabarPendientes() override;
    // True while the user types: a cell of a grid is open, or a row typed
    // or inserted is not yet posted.
    bool Tecleando() const;

private:
    void GrabarComentario();
    void ConstruirPaginas();
    void SincronizarInicio(int direccion);
    void TablasAModelo();
    void ModeloATablas();
    void AbrirCatalogo();
    void ConstruirListaErrores();
    void CambioDePagina(int anterior, int nueva);
    void LimpiarErrores();
    void TitulosAsig();
    void RevisarMarcosHorarios();
    void IrAFalta(Tabla& t, const std::string& tabla, int linea);
    void DepartamentoDeFalta(const std::string& tabla, int linea);
    void MostrarHandler(Pagina p);
    void MostrarPestana(Pagina p);
    void PasarCeldaPGAAPref();
    QWidget* ConstruirPaginaPGA(QWidget* padre);
    void FiltrarDetalle(TipoRecurso tipo);
    bool FiltrarLineas(const Filtro& filtro, GridOrden orden);
    void FiltrarConex();
    void ConexCambiada(Tabla& t, int campo);
    void MostrarNumeroConex();
    void MarcarConex(bool ir);
    void ConectarConex();
    void MostrarPanelConex();
    void CrearPanelConex();
    void CrearPanelColorNomAsg();
    void AsigProfCambiada(Tabla& t, int campo);
    void CeldaAsigProfCambiada();
    bool RechazarGruposPlan(Tabla& t, int campo);
    void EnfocarCajas(TipoRecurso tipo);
    void AbrirCajasFila(TipoRecurso tipo);
    // The focus on entering a tab: a teacher's, group's or room's boxes (its
    // navigator while there is no row to type into), never its lines grid,
    // whose entry adds a line; the grid of any other tab.
    void EnfocarPestana();
    void ConfirmarDetalle(GridOrden orden, const char* recurso);
    void Conectar();
    void Vigilar(Tabla& t, std::function<void(Tabla&, int)> aviso);
    void NomAsgCambiada(Tabla& t, int campo);
    void RecursoCambiado(TipoRecurso tipo, Tabla& t, int campo);
    void FilaCambiada(Tabla& t, int campo, void (*fila)(Tabla&, int));
    void PrepararRejillasAsig();
    void AsigCambiada(Tabla& t, int campo);
    void CeldaAsigCambiada(RejillaDatos& r);
    static std::string SesionesQueFaltan(Tabla& t);
    static void PonerSesionesQueFaltan(Tabla& t);
    void FocoCambiado(QWidget* antes, QWidget* ahora);
    QWidget* ConstruirPaginaDepart(QWidget* padre);
    std::string DepartamentoActual();
    void DepartamentoCambiado();
    void CeldaDepartCambiada();
    void FilasCambiadas();
    void PrepararBusquedas();
    void TitulosBusquedas();
    void NivelYCursoDeGrupo();
    void FiltrarLista(Tabla& lista, Filtro filtro);
    bool ActividadUsada(Tabla& t);
    bool Silencio() const;
    void ConstruirPanelFiltro();
    void VaciarCajasFiltro();  // the quick filter's texts emptied, none applied
    void QuitarFiltroAsig();
    // Before the jump to subject line `linea` of a fault row: a line the
    // filters hide is shown with every line.
    void MostrarLineaFiltrada(const std::string& tabla, int linea);
    void AjustarFiltroAsig(bool errores);
    void HabilitarFiltro(bool habilitado);
    std::string MostrarEstadoFiltro();  // the text the corner button shows
    std::string* CampoOrdenPestana();  // the sort field of the tab shown, none on tabs without one
    bool EnLineas() const;             // TablaActual is a cursor on the subject lines
    void RecargarTrasOrdenar();
    void DesactivarMarcas();
    void ConectarRejilla(RejillaDatos& r);
    void CrearBotonesOrden(TipoRecurso tipo);
    void BloquearNuevosNombres();
    void ConstruirMenu();
    void RecorrerSeleccion(const std::function<void(Tabla&)>& hacer);
    void DepositarSeleccion(bool quitar);
    void DepositarActual();  // ClipBoard made afresh with the current row alone
    // A new row of TablaActual copied from the current row of `desde` and
    // changed by `ajustar`, under a model entry of its own; false (nothing
    // inserted) when the table has no entry left or the row was refused.
    bool InsertarCopia(Tabla& desde, const std::function<void(Tabla&)>& ajustar);
    void AvisarSinSitio(int filas);
    void ColocarFilaPegada(Tabla& fila, const std::string& n);
    bool NombreEnUso(int id) const;
    void ComandosEdicion(std::initializer_list<std::pair<const char*, bool>> comandos);

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    PestanasDatos* paginas_ = nullptr;
    QMenu* menu_ = nullptr;
    QPlainTextEdit* memoComent_ = nullptr;
    QSplitter* splitErrores_ = nullptr;
    QTableView* gridErrores_ = nullptr;
    ModeloTabla* errores_ = nullptr;
    std::array<QWidget*, NumPaginas> pagina_{};
    std::array<RejillaDatos*, NumPaginas> rejillas_{};
    std::array<PaginaRecurso, 3> recursos_{};
    PaginaConex conex_;
    QPointer<TFormDistriConex> distri_;
    QPointer<TFormColorNomAsg> colorNomAsg_;
    std::array<int64_t, 3> ultimaFila_{0, 0, 0};
    std::vector<std::pair<Tabla*, int>> avisos_;
    int paginaAnterior_ = TabNomAsg;
    bool cambiando_ = false;
    bool creado_ = false;
    bool activo_ = false;
    bool enPaginas_ = false;
    PanelFiltroAsig filtroAsig_;
    PaginaResumenPref resumenPref_;
    PaginaPGA* pga_ = nullptr;
    QPointer<TFormPref> formPref_;
    TextosFiltroAsig filtroAplicado_;
    bool filtroHabilitado_ = true;
    bool filasCopiadas_ = false;  // ClipBoard holds the rows of the last cut or copy
    QAbstractButton* botonFiltro_ = nullptr;
    QPointer<TFormBuscar> buscar_;
    bool filtroRapidoActivo_ = false;
    bool cargandoComentario_ = false;
    CatalogoMaterias catalogo_;
    std::array<std::shared_ptr<DefBusqueda>, NumBusquedas> busquedas_{};
    struct PaginaDepart {
        QLabel *nombre = nullptr, *profesores = nullptr, *horas = nullptr;
        NavegadorDatos* navegador = nullptr;
        ModeloTabla* listaProfes = nullptr;
        bool totalesViejos = false;  // a line's figures changed since the totals were counted
    } depart_;
};

}  // namespace medranto
