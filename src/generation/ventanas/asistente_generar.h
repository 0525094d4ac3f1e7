// The generation wizard: page 1 chooses what to place or move, page 2 the
// generation type; "&Siguiente" on page 2 writes the choices into the
// generation settings and starts the run for the chosen mode word.
#pragma once

#include <QDialog>
#include <array>
#include <functional>

class QCheckBox;
class QRadioButton;

namespace medranto {

class TMainForm;

class TFormAsistenteGenerar : public QDialog {
    Q_OBJECT
public:
    // Starts the run for a mode word.
    using Lanzador = std::function<void(const char* modo)>;

    // tag: 1 in general, 2 to place the current session, 3 to move it.
    TFormAsistenteGenerar(QWidget* padre, int tag, Lanzador lanzar);

    int paso() const { return paso_; }
    // The display step for the current page.
    void MostrarPaso();

protected:
    void showEvent(QShowEvent* e) override;

private:
    // The action buttons in their order on page 1.
    enum Accion { PonerTodas, PonerNoColocadas, PonerEditada, PonerActual,
                  MoverNoCondic, MoverMarcadas, MoverEditada, MoverActual, NumAcciones };

    int tag_;
    Lanzador lanzar_;
    int paso_ = 1;
    bool basesGuardadas_ = false;
    QWidget* panel1_ = nullptr;
    QWidget* panel2_ = nullptr;
    std::array<QRadioButton*, NumAcciones> acciones_{};
    std::array<QString, NumAcciones> bases_;  // base captions (PonerTodas unused)
    std::array<QRadioButton*, 4> tipos_{};    // by TipoGeneracion - 1
    QCheckBox* cbMostrarCambios_ = nullptr;

    void ConstruirPanel1();
    void ConstruirPanel2();
    QWidget* ConstruirPanelAbajo();

    void FormActivate();
    void BAnteriorClick();
    void BSiguienteClick();
    void CBMostrarCambiosClick();

    void MostrarPagina1();
    void MostrarPagina2();
    void Generar();
    void Ofrecer(Accion a, int sesion, bool colocada);
    void ConCuenta(Accion a, int n);
};

// Opens the wizard modally over the main window, translated, for the tag.
void AbrirAsistenteGenerar(TMainForm& principal, int tag);

}  // namespace medranto
