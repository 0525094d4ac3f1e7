// The language dialog: choose the language and edit the texts of any window.
#pragma once

#include <QDialog>
#include <string>

// Declares a dialog built on one grid and two combo boxes, with a handler for a change in either
// box. The accessors return the stored pointers, so a caller works on the live controls.
class QComboBox;
class QLabel;
class QTableWidget;

namespace medranto {

class TMainForm;

class TFormCambioIdioma2 : public QDialog {
    Q_OBJECT
public:
    explicit TFormCambioIdioma2(TMainForm* principal);

    // The widget types are only forward-declared here, so code that uses these pointers must
    // include the Qt headers itself.
    QTableWidget* rejilla() const { return rejilla_; }
    QComboBox* idiomas() const { return idiomas_; }
    QComboBox* secciones() const { return secciones_; }

    void ComboBoxSeccionesChange();
    void ComboBoxIdiomasChange();
    void BRecuperarClick();
    void BSalirClick();

private:
    TMainForm* principal_;
    // Without initialisers, these pointers hold no usable value until construction assigns them.
    QTableWidget* rejilla_;
    QComboBox* idiomas_;
    QComboBox* secciones_;
    QLabel* labIdioma_;
    std::string archivoEditado_;

    void FormCreate();
    void AplicarTextos();
    void PonerTitulosRejilla();
    void ListarSecciones();
};

}  // namespace medranto
