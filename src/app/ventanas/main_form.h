// The main window of the program: menus, tool panels, the docked data frame,
// up to ten solution frames, the side panel and the status line.
#pragma once

#include <QHash>
#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "app/ventanas/paneles_herramientas.h"
#include "exchange/antiguos/archivo_antiguo.h"
#include "model/modelo.h"

class QAction;
class QLabel;
class QProgressBar;
class QSplitter;

namespace medranto {

class Estilos;
class RegeneracionVentana;
class RelojAutoSalvar;
class SeleccionAulaVentana;
class ImpresionListas;
class CambiosManualVentana;
class TMarcoDatos;
class TMarcoSoluc;

// The application title, with its trailing blank.
extern const QString TituloAplicacion;

constexpr int NumMarcosSoluc = 10;

class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainForm(QWidget* padre = nullptr);
    ~TMainForm() override;

    // False when the model could not be allocated; nothing else was set up then.
    bool modeloCreado() const { return modeloCreado_; }

    // Shared services of the main window.
    void TraducirFormulario(QWidget* ventana) const;
    void ComandosSeleccion(bool hay);
    void ComandoEdicion(const char* comando, bool activo);
    void PonerTitulo();
    void MostrarMarcoDatos(int direccion);
    void CrearMarcoSoluc();
    void CerrarVentanas();
    // Every frame closed without running the input checks.
    void CerrarVentanasSinComprobar();
    void CerrarMarcosSoluc();
    // The data and solution frames read the model and the tables again.
    void RefrescarMarcos();
    // Every open solution frame shows the current solution again.
    void RefrescarSoluciones();
    void MostrarEnPanelInfo(QWidget* panel);
    void FijarAnchoPanelInfo(int ancho);
    // The data-entry guide (a new timetable first when no data frame is open).
    void MAsistenteEntrarDatosClick();

    QAction* accion(const QString& nombre) const { return acciones_.value(nombre); }
    const PanelesHerramientas& paneles() const { return paneles_; }
    TMarcoDatos* marcoDatos() const { return marcoDatos_; }
    TMarcoSoluc* marcoSoluc() const { return marcoSoluc_; }
    int marcosEnUso() const;
    QLabel* panelEstado(int i) const { return estado_[static_cast<std::size_t>(i)]; }

    // Runs `operacion`, which replaces or rebuilds the open timetable and the
    // working databases, with every frame closed. When it fails (false, or an
    // exception), the timetable that was open comes back as it was: model,
    // settings, marks, working databases and "medranto.ini", with its frames.
    bool ReemplazarHorario(const std::function<bool()>& operacion);
    // The frames of the open timetable, when one is loaded, with the caption
    // and the recent files.
    void MostrarHorarioAbierto();

    // File commands.
    void FileOpen();
    // Saves the numbered state of the open timetable beside its file.
    void MSalvarestadoactualClick();
    // Opens `ruta` in place of the open timetable (`antes` runs first, once
    // the working databases are renewed): frames, caption and recent files
    // follow. A file that is refused leaves the open timetable as it was.
    bool AbrirArchivo(const std::string& ruta, const std::function<void()>& antes = {});
    // Save, and Save as (with the file dialog); true when the timetable was saved.
    bool MSalvarDatosClick();
    bool MSalvarDatosComoClick();
    // The save question of a changed timetable; false when the command must stop
    // (Cancel, or Yes and the save did not happen).
    bool PreguntarSalvar();

    // Rebuilds the recent-file items of the "Historia" menu.
    void ActualizarMenusHistoria();
    // Layout buttons: 1 data and solution, 2 only data, 3 only solution.
    void Layout(int boton);
    // While input faults are listed the solution panel closes and the list
    // opens under the data frame; without faults both come back. Nothing
    // while a floating solution window is open.
    void AjustarPanelErrores();
    // The generation commands as the tabs take the focus: the full run and
    // the wizard need no faults, the others a solution too; while faults
    // are listed the entries say why they are grey.
    void ComandosGeneracion();
    void PistaGeneracion(const QString& pista);
    int alturaPanelSol() const;
    // With "Sincro" ticked, the docked solution frame shows the teacher,
    // group or room of the data frame's current row while both show that kind.
    void SincronizarDatosSoluc();
    // Enables a menu item and the tool button of that name; a command not
    // available yet stays disabled.
    void HabilitarOrden(const char* nombre, bool activo);

    void MHistClick(int entrada);
    void MReorganizarSistemaClick();
    void MRecuperarEstadosAnterioresClick();
    void MCopiaSeguridadClick();

protected:
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    // Boxes that hand their text to the model when the focus leaves them
    // (the solution's comments, a line of a free text, the data frame's
    // boxes) hand it in now: a command from a menu, a tool button or a shortcut
    // leaves the focus where it was.
    void EntregarTextos();

    bool modeloCreado_ = false;
    QHash<QString, QAction*> acciones_;
    PanelesHerramientas paneles_;
    QSplitter* splitVert_ = nullptr;  // data and solution | side panel
    QSplitter* splitHor_ = nullptr;   // data over solution
    QWidget* panelDat_ = nullptr;
    QWidget* panelSol_ = nullptr;
    QWidget* panelInfo_ = nullptr;
    std::array<QLabel*, 3> estado_{};
    QProgressBar* medidor_ = nullptr;
    TMarcoDatos* marcoDatos_ = nullptr;
    int alturaAntesDeErrores_ = -1;  // the solution panel's height while closed for faults
    std::array<TMarcoSoluc*, NumMarcosSoluc> marcos_{};
    TMarcoSoluc* marcoSoluc_ = nullptr;
    std::unique_ptr<Estilos> estilos_;
    std::unique_ptr<RelojAutoSalvar> relojRespaldo_;
    std::unique_ptr<RegeneracionVentana> regeneracion_;
    std::unique_ptr<SeleccionAulaVentana> seleccionAula_;
    LectorArchivosAntiguos lectorAntiguos_;  // old-format timetable files  // the room choice dialog of manual placements
    std::unique_ptr<CambiosManualVentana> cambiosManual_;  // the changes dialog of manual placements
    std::unique_ptr<ImpresionListas> impresion_;  // the print command's list reports

    void FormCreate();
    void LeerRegistro();
    void CargarEstilos();
    void CBEstilosChange(int indice);
    void FormActivate();
    void FormDestroy();
    void ConstruirAreaCliente();
    void ConstruirLineaEstado();
    void OcultarMenusDeHorario(bool ocultar);
    void ConectarComandos();
    void PanelSolEnter();
    void AbrirPanelSol();
    void FijarAlturaPanelSol(int altura);
    void PonerPanelesLeidos();
    void MarcoSolucCerrado(int ranura);
    void MarcoSolucActivado(int ranura);
    void PestanaSolucElegida(bool horario, bool comentarios);
    void AutoSalvar();
    void DatosActivados();
    void MoverSolucion(TipoRecurso tipo, const std::string& abrev);
};

}  // namespace medranto
