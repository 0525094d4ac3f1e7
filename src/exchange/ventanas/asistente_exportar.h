// The export wizard: step 1 lists the school-management programs, step 2
// runs the chosen one's action: a confirmation only, its converter (started
// with the word "importar" and this window's handle, then awaited through
// the completion flag), the sibling program in its folder, or the CSV files
// of the own exchange layout. The exchange databases are written before the
// wizard opens.
#pragma once

#include <QDialog>

#include "exchange/convertidores.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QPushButton;

namespace medranto {

class TFormAsistenteExportar : public QDialog {
    Q_OBJECT
public:
    static constexpr int NumFilas = 29;
    static constexpr int FilaCSV = 28;

    explicit TFormAsistenteExportar(QWidget* padre);
    ~TFormAsistenteExportar() override;

    int Paso() const { return paso_; }
    // The chosen row, -1 when none.
    int FilaElegida() const;

    void MostrarPaso();
    // Starts the named outside program in `carpeta` (empty: the current
    // folder); 1 when it started, 0 after a message saying it is missing.
    int LanzarTransformador(const std::string& programa, const std::string& carpeta = {});
    // Writes the CSV files; true when all were written (else after a message).
    bool ExportarCSV();

private:
    int paso_ = 1;
    bool parada_ = false;
    ProcesoExterno proceso_;
    QGroupBox* radioGroup1_ = nullptr;
    QButtonGroup* filas_ = nullptr;
    QLabel* lTexto11_ = nullptr;
    QPushButton* bAnterior_ = nullptr;
    QPushButton* bSiguiente_ = nullptr;

    void Construir();
    void BSiguienteClick();
    void BAnteriorClick();
    void BCerrarClick();
    void EjecutarAccion();
    // "Proceso terminado", with a line of detail when given; the wizard closes.
    void ProcesoTerminado(const std::string& detalle = {});
    void EsperarTransformador(const std::string& programa);
};

}  // namespace medranto
