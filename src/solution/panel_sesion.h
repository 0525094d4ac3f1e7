// The session information panel beside the timetables: everything about
// the shown session (names, reassignments, band, duration, place), the
// unplaced sessions of the open teacher, group or room, the grid of its
// subject line or connection, and the commands that clear, find, store,
// remove, place, split and join it; a second page edits the free cell texts
// and offers their lines from a catalogue.
#pragma once

#include <QPointer>
#include <QWidget>

#include "editing/ordenes_panel.h"
#include "model/modelo.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QScrollArea;

namespace medranto {

class TMainForm;
class TMarcoSoluc;
class RejillaConexPanel;

class TFormInfoSesion : public QWidget {
    Q_OBJECT
public:
    explicit TFormInfoSesion(QWidget* padre = nullptr);

    // The frame whose open timetable the panel refers to (null: none).
    void FijarMarco(TMarcoSoluc* marco);
    // Shows the selection: the entry point for every caller.
    void MostrarSesion();
    void MostrarPaginaSesion();
    void MostrarPaginaTexto();
    // The texts the window translation leaves: list captions and the titles
    // of the unplaced list.
    void TraducirFormulario();
    // A free-text line holding the focus is written as leaving it would
    // write it: a save from a menu, a tool button or a shortcut does not
    // move the focus.
    void EntregarLineaTexto();

    int SesionPanel() const { return sesionPanel_; }
    QTabWidget* paginas() const { return paginas_; }
    QTableWidget* sinColocar() const { return sinColocar_; }
    RejillaConexPanel* rejillaConex() const { return conex_; }
    QComboBox* reasignacion(TipoRecurso t) const { return reasig_[static_cast<int>(t)]; }
    QComboBox* lineaTexto(int i) const { return lineas_[i]; }
    QLabel* etiqueta(const char* nombre) const;
    QPushButton* boton(const char* nombre) const;

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    QWidget* ConstruirPaginaSesion();
    QWidget* ConstruirPaginaTexto();
    QPushButton* Boton(const char* nombre, const char* texto, const char* ayuda, void (TFormInfoSesion::*accion)());
    QLabel* Valor(const char* nombre);
    TipoRecurso Recursos() const;
    int Recurso() const;
    bool EnHorario() const;
    void LlenarSinColocar();
    void LlenarRejillaConex(int s);
    void Refrescar();
    void PonerHoras();
    void ConexElegida(int fila, int col);

    void BLimpiarClick();
    void BBuscaSesionClick();
    void BCopiarClick();
    void BDisgregarClick();
    void BQuitarClick();
    void BPonerClick();
    void LlenarAulas(int s);
    void LlenarReasignacion(int k);
    ReasignacionTecleada Tecleada() const;
    void BLimpiarTextoClick();
    void BPonerTextoClick();
    void BCopiarTextoClick();
    void BQuitarTextoClick();
    void BEditarClick();
    void GuardarTextos();
    void LineaTextoSalida(int i);
    void LineaTextoDesplegada();
    void LlenarCatalogo();
    void FilaSinColocarElegida(int fila);

    QPointer<TMarcoSoluc> marco_;
    QTabWidget* paginas_ = nullptr;
    QLabel* labHoras_ = nullptr;
    QComboBox* reasig_[3] = {};
    QComboBox* marcoBanda_ = nullptr;
    QComboBox* lineas_[5] = {};
    QComboBox* textoRecurso_[3] = {};
    QComboBox* marcoTexto_ = nullptr;
    QTableWidget* sinColocar_ = nullptr;
    QLabel* lSinColocar_ = nullptr;
    RejillaConexPanel* conex_ = nullptr;
    QScrollArea* marcoConex_ = nullptr;
    QLabel* sesEditada_ = nullptr;
    int sesionPanel_ = -1;
    bool refrescarSinColocar_ = true;
    bool ocupado_ = false;
};

// The one panel of the program, created on first use; null before.
TFormInfoSesion* FormInfoSesion();
TFormInfoSesion& CrearFormInfoSesion(QWidget* dueno);
// The panel created, when missing, with the main window as its owner
// (without showing it), as the insertion of an hour needs it.
TFormInfoSesion& CrearFormInfoSesion();
// Docks the panel beside the frame's timetables whenever the frame shows a
// session or a free text; the comments tab hides it.
void ConectarPanelSesion(TMainForm& principal, TMarcoSoluc* marco);

}  // namespace medranto
