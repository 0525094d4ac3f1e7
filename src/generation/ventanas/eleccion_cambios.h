// The changes dialog ("Cambios"): a proposed set of moves before it is
// carried out, with the evaluation of the current solution beside that of
// the proposal and the small timetables of every teacher, group and room
// the moves touch (cells a ring leaves in lime, cells it reaches in aqua,
// both in yellow). Kind 1: one manual placement, with the lines of its
// analysis; "&Poner", "&No poner" or "Poner desplazadas (&Generar)". Kind
// 2: the combinations of the generation run, browsed one by one, with their
// moves; "&Poner" the one shown, "&No poner" or "&Alto".
#pragma once

#include <QDialog>
#include <functional>
#include <vector>

#include "model/modelo.h"

class QLabel;
class QListWidget;
class QPushButton;
class QScrollArea;
class QTableWidget;
class QTabWidget;

namespace medranto {

struct TInformeCambios;

class TFormVerCambios : public QDialog {
    Q_OBJECT
public:
    // `salvarEstado` saves the numbered state of the current solution.
    TFormVerCambios(QWidget* padre, std::function<void()> salvarEstado);

    // Fills the dialog: kind 1 with the findings of the analysis and
    // ListaActual, kind 2 with combinations 0 .. num - 1.
    void Preparar(int tipo, const TInformeCambios* informe, int num);
    // Shows it modally; the caller's result: kind 1: 500 "&Poner", 2 "&No
    // poner", 6 "Poner desplazadas (&Generar)"; kind 2: minus the
    // combination for "&Poner", 2 "&No poner", 3 "&Alto". Closing is 2.
    int Mostrar();

    int combinacionActual() const { return combinacion_; }
    // The teachers, groups and rooms whose timetables are shown, in id order.
    const std::vector<int32_t>& afectados(TipoRecurso tipo) const { return afectados_[static_cast<std::size_t>(tipo)]; }

    void Actualiza();

private:
    QPushButton* Boton(const char* nombre, const char* texto, int resultado);
    QLabel* Etiqueta(const char* nombre, const char* texto);
    void MostrarCombinacion();
    void AnchoColumnas();
    void Navegar(int combinacion);
    void ColocarRejillas();
    const TListaCambios& Lista() const;

    std::function<void()> salvarEstado_;
    int tipo_ = 1;
    int num_ = 0;
    int combinacion_ = 0;
    QString textoCombinaciones_, textoActual_;
    QTableWidget* tablaCambios_ = nullptr;
    QListWidget* listBox_ = nullptr;
    QTabWidget* paginas_ = nullptr;
    std::array<QWidget*, 3> cajas_{};
    std::array<std::vector<int32_t>, 3> afectados_;

protected:
    void resizeEvent(QResizeEvent* e) override;
};

// The kind-2 dialog of the generation run, shown modally on the interface
// thread; its answer as the run host gives it.
int ElegirCambioEnVentana(QWidget* padre, int num, const std::function<void(QWidget*)>& traducir,
                          const std::function<void()>& salvarEstado);

}  // namespace medranto
