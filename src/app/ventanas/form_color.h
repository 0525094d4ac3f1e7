// The colour dialog of a subject name or a connection: background colour,
// letter colour and the background's brush style (which shows in print
// only). The caller sets the three values and the caption, shows it modally
// and reads the values back when it returns 1 (OK); Cancel, Esc and closing
// the window return 2 and leave the values as they were given.
#pragma once

#include <QColor>
#include <QDialog>
#include <QWidget>
#include <cstdint>

class QComboBox;
class QLabel;
class QListWidget;

namespace medranto {

class Tabla;

constexpr int NumEstilosPincel = 8;

// Colour values as stored in the tables: 0x00BBGGRR.
QColor QColorDeValor(int32_t valor);
int32_t ValorDeQColor(const QColor& c);
// Brush of styles 0 to 7 ("Sólido" ... "Cruz diagonal"); solid when out of range.
Qt::BrushStyle EstiloPincel(int estilo);

// A colour sample: a rectangle filled with a brush and the word "Texto"
// centred in the letter colour.
class MuestraColor : public QWidget {
public:
    MuestraColor(const char* nombre, const char* nombreTexto, QWidget* padre);
    void Fijar(const QColor& fondo, Qt::BrushStyle estilo, const QColor& letra);
    QColor Fondo() const { return fondo_; }
    Qt::BrushStyle Estilo() const { return estilo_; }
    QColor Letra() const { return letra_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QLabel* texto_;
    QColor fondo_ = Qt::white;
    Qt::BrushStyle estilo_ = Qt::SolidPattern;
    QColor letra_ = Qt::black;
};

// The white panel of the two samples side by side: the background in its
// brush style (as printed) and solid (as on screen), both with the letters.
class PanelMuestras : public QWidget {
public:
    explicit PanelMuestras(QWidget* padre);
    void Pintar(int32_t fondo, int estilo, int32_t letra);
    MuestraColor* const muestra;
    MuestraColor* const muestraSolido;
};

// The light grey background of the colour windows.
void FondoVentanaColor(QWidget* ventana);

class TFormColor : public QDialog {
    Q_OBJECT
public:
    explicit TFormColor(QWidget* propietario);

    int32_t ColorFondo = 0;
    int32_t ColorLetra = 0;
    int32_t EstiloFondo = 0;

    // The 26 colours both lists offer, in their order.
    static int32_t ColorDeLista(int i);
    static constexpr int NumColoresLista = 26;

    void reject() override;  // result 2

    // The lists, the style box and the sample show the three values; the
    // style names are translated afresh.
    void FormActivate();
    void fcColorListFondoClick(int fila);
    void fcColorListLetraClick(int fila);
    void ComboBoxEstiloChange(int indice);
    void BOtrosColoresClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void PintarMuestra();

    QListWidget* listaFondo_;
    QListWidget* listaLetra_;
    QComboBox* cbEstilo_;
    PanelMuestras* muestras_;
};

// The colours of the current row of a table with the columns COLORFONDO,
// ESTILOFOND and COLORFUENT: read into the dialog (an empty colour text, or
// one that is no number, leaves the dialog's value; a style outside 0 to 7
// reads as 0), and written back from it as decimal texts and posted. False
// when the row refused the post (the edit is then cancelled).
void LeerColoresFila(TFormColor& dialogo, Tabla& t);
bool GrabarColoresFila(const TFormColor& dialogo, Tabla& t);

}  // namespace medranto
