// The manual editing of a solution frame: the current cell under the mouse
// and the keys, dragging a session (or free text) to another cell through
// the placement analysis and the changes dialog, and the popup menu of the
// timetable grids (copy, cut, paste, fix, mark, move by a run).
#pragma once

#include <QObject>
#include <QPoint>
#include <functional>

#include "app/modelo_celda.h"

class QAction;
class QEvent;
class QMenu;

namespace medranto {

class RejillaSoluc;
class TMarcoSoluc;

// The cell of the last mouse-down or drop, shared by all frames: the grid
// commands pick the session of the layer of its band.
struct CeldaCompartida {
    int dia = 0, media = 0, banda = 0;
};
CeldaCompartida& CeldaActualCompartida();

// The commands that change the solution run: a solution exists and the
// last input checks found no faults.
bool EdicionPermitida();

// The keys of a popup menu's items on the widget it pops up over, winning
// over the main menu's same keys: a key press runs its item, when enabled
// after `alAbrir` has enabled the items as the menu's popping up does. True
// when the event (a shortcut override or a key press) is a key of the menu.
bool AtajoDeMenu(QMenu& menu, QEvent* e, const std::function<void()>& alAbrir);

// An item added to a grid's popup menu, named for the tests and the
// translations, its key working on the widget the menu pops up over.
QAction* AccionDeMenu(QMenu& menu, const char* nombre, const char* texto, const QKeySequence& atajo);

class EdicionSoluc : public QObject {
    Q_OBJECT
public:
    explicit EdicionSoluc(TMarcoSoluc& marco);

    // The grid of view `vista` answers the mouse, the keys and the menu.
    void Conectar(RejillaSoluc* rejilla, int vista);
    QMenu* menu() const { return menu_; }
    // Enables the items as the menu pops up.
    void PopupMenuSolPopup();

    // The point (viewport pixels) of the grid on a timetable cell, also one
    // the view shows only in part, becomes the layout's current cell (band
    // -1: either); false when it is none.
    bool CeldaDeRaton(RejillaSoluc* rejilla, TModeloCelda& modelo, int banda, QPoint punto);
    // Day, half-slot and entity of the grid's current cell.
    bool CeldaActual(int& dia, int& media, int& entidad) const;
    // The grid's current cell becomes the layout's and the shared current
    // cell (in the shared cell's band), and its session or free text the
    // shown one, as a key that moved there makes it.
    void TomarCeldaDeRejilla(RejillaSoluc* rejilla);
    // The session (or free text) of the grid's current cell becomes the shown one.
    void MostrarCeldaActual();

    void MCopiarClick();
    void MQuitarClick();
    void MPonerClick();
    void Fijar(void (*operacion)(TipoRecurso, int, int, int, int));
    void MMoverGenerarClick();
    // Permute and swap (their dialogs), and the session editor of the
    // current cell.
    void MPermutarClick();
    void MIntercambiarClick();
    void MEditarClick();

    bool arrastrando() const { return arrastrando_; }

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    void DrawGridMouseDown(RejillaSoluc* rejilla, QPoint punto);
    void DrawGridMouseUp(RejillaSoluc* rejilla, QPoint punto);
    void DrawGridMouseMove(RejillaSoluc* rejilla, QPoint punto);
    void DrawGridKeyUp(RejillaSoluc* rejilla, int tecla);
    int BandaDeRaton() const;
    int SesionCelda(int dia, int media, int entidad) const;
    QAction* Accion(const char* nombre, const char* texto, const QKeySequence& atajo) {
        return AccionDeMenu(*menu_, nombre, texto, atajo);
    }
    void Editado();
    void MostrarEnMano();

    TMarcoSoluc& marco_;
    QMenu* menu_ = nullptr;
    bool arrastrando_ = false;
    int teclaDeAtajo_ = 0;  // key of the last command run from the keyboard, until it is let go
    int diaOrigen_ = 0, mediaOrigen_ = 0, recursoOrigen_ = -1;
    int sesionArrastrada_ = -1, textoArrastrado_ = -1;
};

}  // namespace medranto
