// The dialog shown before timetables are printed. It holds the selection
// the print commands read after "OK" (a range of numbers, only the current
// timetable, a list of abbreviations, a department) and edits the page part
// of the current layout of the kind being printed: print options, paper,
// orientation, columns, margins, the fonts of the day row, the hour column
// and the listings, and the page header laid out on the designer surface.
// What it stores goes into the layout, which the settings file keeps.
//
// A print command creates it for a kind (1 to 6), may fill the paper boxes,
// sets the caption and `LModeloCelda`, runs it modally and, on OK, reads the
// boxes (numbers through `LeerDecimal`, leading integers through
// `EnteroInicial` of platform/ui/texto_qt.h).
#pragma once

#include <QDialog>
#include <array>
#include <optional>
#include <vector>

#include "app/modelo_celda.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace medranto {

class SuperficieDiseno;

// One paper size: name in code page 1252, sides in millimetres.
struct FilaPapel {
    const char* nombre;
    float ancho;
    float alto;
};

// The standard paper sizes, ended by a row of width 0.
constexpr int NumFilasPapel = 43;
extern const std::array<FilaPapel, NumFilasPapel + 1> TablaPapeles;
constexpr int PapelUsuario = 0;  // "Definido por el usuario"
constexpr int PapelA4 = 7;

// A number as the shortest decimal text in the user's locale ("210", "12,5").
QString TextoDecimal(double valor);
// A decimal number typed in the user's locale (the C locale's point is also
// taken); none when the text is not a number.
std::optional<double> LeerDecimal(const QString& texto);

class TFormSelecImprimir : public QDialog {
    Q_OBJECT
public:
    // `tipo`: the timetable kind being printed (`TipoHorario`); the layout
    // edited is that kind's current one.
    TFormSelecImprimir(QWidget* propietario, int tipo);
    ~TFormSelecImprimir() override;

    int Tipo() const { return tipo_; }
    TModeloCelda& Diseno;
    SuperficieDiseno* superficie() const { return superficie_; }

    // Print options.
    QCheckBox* CBLineas;
    QCheckBox* CBBorrador;
    QCheckBox* CBColor;
    QCheckBox* CBComentarios;
    QCheckBox* CBListaProf;
    QCheckBox* CBUnoSolo;
    QCheckBox* CBAjustarCeldas;

    // Paper.
    QComboBox* CBTamPapel;
    QButtonGroup* RGOrienta;  // ids 0 portrait, 1 landscape
    std::array<QRadioButton*, 2> RBOrienta{};
    QLineEdit* EditAncho;
    QLineEdit* EditAlto;
    QLineEdit* EditColumnas;
    QLineEdit* EditMargenSup;
    QLineEdit* EditMargenIzq;
    QLineEdit* EditMargenInf;
    QLineEdit* EditMargenDer;
    int Orientacion() const;
    void FijarOrientacion(int orientacion);

    // Fonts of the day row, the hour column and the listings.
    QPushButton* BFuenteFila0;
    QPushButton* BFuenteColum0;
    QPushButton* BFuenteListados;

    // The selection, read by the print commands after OK.
    QCheckBox* CBHorActual;
    QLineEdit* EdDesde;
    QLineEdit* EdHasta;
    QLabel* LAbrevHorarios;
    QLineEdit* EdAbrevHorarios;
    QLabel* LDepart;
    QComboBox* EdDepart;  // departments by name; editable

    QLabel* LModeloCelda;
    QPushButton* BDefecto;
    QPushButton* BOK;

    void MostrarDiseno(bool crear);
    // Stores the dialog into the layout. A paper box that is not a number
    // is refused with a message and its box focused; nothing is stored then.
    bool GuardarDiseno();
    void RegistrarElementos();
    void DesregistrarElementos();
    void Deseleccionar();

private:
    QWidget* ConstruirPapel();
    QWidget* ConstruirSeleccion();
    QWidget* ConstruirOpciones();
    void CargarOpciones();
    void LlenarDepartamentos();
    void CBTamPapelChange();
    void BDefectoClick();
    void BotonFuente(QPushButton* boton);
    void BOKClick();
    bool DevolverFijo(int hueco);

    int tipo_;
    SuperficieDiseno* superficie_ = nullptr;
    // The layout as the dialog opened: one that leaves it changed marks the
    // timetable's settings to be saved.
    std::vector<uint8_t> inicial_;
};

}  // namespace medranto
