// The generation conditions dialog: generation type, potency, time limits,
// combinations, cycles, the five weights, the tree of condition families
// and the saved configurations of table ConfGen. Every change is written
// straight into the generation settings; Cancel does not undo it.
#pragma once

#include <QDialog>
#include <array>
#include <string>
#include <vector>

#include "generation/condiciones.h"

class QButtonGroup;
class QLabel;
class QRadioButton;
class QSlider;
class QSpinBox;
class QTableView;
class QTreeWidget;
class QTreeWidgetItem;

namespace medranto {

class ModeloTabla;
class Tabla;

class TFormGenerarCondi : public QDialog {
    Q_OBJECT
public:
    // Lists the saved configurations of the data module's TablaConfGen.
    explicit TFormGenerarCondi(QWidget* padre);
    ~TFormGenerarCondi() override;

    // The apply step: the controls into the settings, then the display step.
    void AplicarCondiciones();
    // The display step: the controls from the settings for the checked type.
    void MostrarTipoGeneracion();

    // The node of a family in the tree, nullptr when the tree lacks it.
    QTreeWidgetItem* nodoFamilia(Familia f) const;
    // The radio button of one option of a family, nullptr when absent.
    QRadioButton* opcion(Familia f, int indice) const;

protected:
    void showEvent(QShowEvent* e) override;
    void done(int resultado) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    struct NodoFamilia {
        Familia familia;
        QTreeWidgetItem* item;
        QButtonGroup* grupo;
        std::vector<QRadioButton*> opciones;
    };

    int Actualizando = 0;
    Tabla& tablaConfGen_;
    std::array<QRadioButton*, 4> tipos_{};  // by TipoGeneracion - 1
    QSlider* trackBarPotencia_ = nullptr;
    QSpinBox* edTiempoMaxSesion_ = nullptr;
    QSpinBox* edTiempoParada_ = nullptr;
    QSpinBox* edMaxCombi_ = nullptr;
    QSpinBox* edCiclos_ = nullptr;
    std::array<QSpinBox*, 5> pesos_{};  // huecos, prohibiciones, preferencias, alternancia, ponderación
    QLabel* lConfGen_ = nullptr;
    QTreeWidget* treeCondiciones_ = nullptr;
    QWidget* panelGenAv_ = nullptr;
    QWidget* panelValoresGenAv_ = nullptr;
    QTableView* gridCondiPredef_ = nullptr;
    ModeloTabla* modeloConfGen_ = nullptr;
    std::vector<NodoFamilia> nodos_;
    std::string arbolCargado_;  // file of the tree shown

    void ConstruirTipos(QWidget* zona);
    void ConstruirValores(QWidget* zona);
    QWidget* ConstruirArbol();
    bool ElegirOpcionActual();
    QWidget* ConstruirPanelGenAv();
    QWidget* ConstruirBotones();

    void FormCreate();
    void RBTipoGenClick();
    void TreeCondicionesToggleCheckbox();
    void wwDBGridCondiPredefRowChanged();
    void BGuardaCondiClick();
    void BBorraCondiClick();
    void BOKClick(int resultado);

    int TipoMarcado() const;  // 0 when none is checked
    void MostrarControlesTipo(int tipo);
    void CargarArbol(int tipo);
    void MostrarValores();
    void MostrarFamilias();
    void RecargarConfiguraciones();
    TValoresCondiciones ValoresControles() const;
};

}  // namespace medranto
