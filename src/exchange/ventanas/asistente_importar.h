// The import wizard: step 1 lists the school-management programs; step 2
// runs the chosen row's action: the exchange files of the program itself,
// of its old versions and of the group organiser, and the programs that
// leave the management layout themselves, close at once; the others start
// their converter and wait until it reports through "medranto.ini" that it
// has finished. `Tag()` is the chosen row once step 2 was reached, -1 when
// the wizard was closed with Cerrar (a wizard on row 6 keeps 6).
#pragma once

#include <QDialog>

#include "exchange/convertidores.h"

class QButtonGroup;
class QLabel;
class QPushButton;
class QWidget;

namespace medranto {

class TMainForm;

// Rows of the list that the import command tells apart.
enum FilaImportacion {
    FilaIntercambio = 0,
    FilaIntercambioAntiguo = 1,
    FilaOrganizador = 2,
    FilaBelto = 3,
    FilaGravelux = 6,
    FilaSecreFacil = 20,
    NumFilasImportacion = 26,
};

class TFormAsistenteImportarDatos : public QDialog {
    Q_OBJECT
public:
    explicit TFormAsistenteImportarDatos(QWidget* padre);

    int Tag() const { return tag_; }
    int Paso() const { return paso_; }

    // Shows the current step; step 1 writes the completion flag 0, step 2
    // runs the chosen row's action.
    void MostrarPaso();
    // Starts the outside program with "exportar" and this window's handle,
    // in `carpeta` (empty: the current folder). 1 when it started.
    int LanzarTransformador(const char* programa, const std::string& carpeta = {});

    void reject() override;  // Cerrar and Escape

private:
    int paso_ = 1, tag_ = 0;
    bool parar_ = false;
    ProcesoExterno proceso_;
    QWidget* radioGroup_ = nullptr;
    QButtonGroup* filas_ = nullptr;
    QLabel* texto_ = nullptr;
    QPushButton* anterior_ = nullptr;
    QPushButton* siguiente_ = nullptr;

    void BSiguienteClick();
    void BAnteriorClick();
    void AccionPaso2();
    void Concluir();  // the wizard closes by itself, with the chosen row
};

// The menu command "Importar horarios": after the save question, the open
// timetable is replaced by a new unnamed one ("anonimo.dat" in the data
// folder) built from the chosen program's exchange data. When the wizard is
// closed, the converter did not finish, or the exchange data are missing or
// refused, the timetable that was open comes back as it was.
void MImportardatosClick(TMainForm& v, const char* argumento);

}  // namespace medranto
