// The designer surface of the layout editors: a band standing for one line
// of a cell (or for a page header) on which text elements, chosen from a
// group of buttons, are placed, selected, moved and resized with the mouse
// or the keys, snapped to a dotted grid, given fonts and deleted. The
// editor around it loads and stores the elements; positions on the surface
// are stored positions multiplied by the zoom.
#pragma once

#include <QColor>
#include <QFont>
#include <QObject>
#include <QRect>
#include <functional>
#include <span>
#include <vector>

class QCheckBox;
class QComboBox;
class QFontComboBox;
class QLabel;
class QPainter;
class QPushButton;
class QScrollArea;
class QSpinBox;

namespace medranto {

class GrupoBotones;
class MoverControles;
class PanelPintura;

// One element kind, its code being its place in the table plus one.
struct ElementoBoton {
    const char* boton;    // button name; none: the kind is only loaded
    const char* texto;    // button caption (UTF-8)
    const char* rotulo;   // caption of the placed element (UTF-8)
    const char* codigo;   // stored code
    int ancho = 0;        // a fixed size, opaque grey (logos); 0: follows the caption
    int alto = 0;
};

struct ParametrosSuperficie {
    int huecos = 10;
    QColor colorBanda;
    std::span<const ElementoBoton> elementos;
    int filasBotones = 7;
    // Codes in the order their buttons are laid out, 0 an empty place; none:
    // every kind in code order.
    std::span<const int> ordenBotones;
    // Empties the stored code of a deleted element's slot at once.
    std::function<void(int hueco)> borrarEnModelo;
    // After a font change of an element.
    std::function<void()> fuenteCambiada;
    // At the end of a move or resize of an element: true when the editor put
    // it back itself (nothing more is done).
    std::function<bool(int hueco)> devolverElemento;
};

class SuperficieDiseno : public QObject {
    Q_OBJECT
public:
    static constexpr int CodigoBanda = 100;  // the band's own code when pressed

    // The widgets are made children of `ventana`; the editor lays them out.
    SuperficieDiseno(const ParametrosSuperficie& p, QWidget* ventana);

    // Loads slot `hueco`: code 0 leaves it unused (hidden). `r` in stored
    // pixels; the label is shown at r times the zoom.
    void CargarElemento(int hueco, int codigo, const QFont& fuente, const QRect& r);
    // Stored size of the band; sizes below 10 show as 150 wide, 25 high.
    void ColocarBanda(int ancho, int alto);
    QSize TamanoBanda() const;  // stored pixels
    bool EnUso(int hueco) const;
    int Codigo(int hueco) const { return codigos_[static_cast<std::size_t>(hueco)]; }
    QRect Rectangulo(int hueco) const;  // stored pixels
    QFont Fuente(int hueco) const;
    // The band, then every element in use, with the move-and-resize helper
    // (unused elements are let go).
    void RegistrarElementos();
    void Deseleccionar();
    // Shows a font in the name and size boxes.
    void MostrarFuente(const QFont& f);

    float zoom = 1.0f;
    int ElementoPendiente = -1;
    int CodigoSeleccionado = -1;
    int ElementoSeleccionado = -1;
    int UltimaTecla = 0;

    QScrollArea* ScrollBox1;
    PanelPintura* PanelCelda;
    std::vector<QLabel*> Elementos;
    MoverControles* SizeCtrl1;
    QCheckBox* CBAjustarRejilla;
    QSpinBox* EdTamRejilla;
    QFontComboBox* FontCombo;
    QComboBox* FontSizeCombo;
    QPushButton* BFuente;
    QPushButton* BBorrar;
    GrupoBotones* fcButtonGroup1;
    std::vector<QPushButton*> Botones;  // by code - 1; nullptr without a button

private:
    void BotonElemento(int codigo);
    void SizeCtrl1MouseDown(QWidget* control, QPoint punto);
    void SizeCtrl1TargetChange(QWidget* control);
    void SizeCtrl1EndSizeMove(int estado);
    void PanelCeldaPaint(QPainter& p);
    void BFuente0Click();
    void FontComboChange();
    void FontSizeComboChange();
    void BBorrarClick();
    QLabel* Seleccionado() const;
    int HuecoDe(const QWidget* w) const;
    void AjustarTamano(QLabel* l) const;
    void AjustarLienzo();
    void FuenteCambiada(QLabel* l);
    void PrepararAspecto(QLabel* l, int codigo);

    ParametrosSuperficie p_;
    QWidget* lienzo_;
    std::vector<int> codigos_;
    std::vector<bool> tamanoAutomatico_;
};

}  // namespace medranto
