// The general parameters dialog: days, periods, cuts, daily limits of the
// teachers, the option switches and the two bell schedules with the texts
// of every day and period. The grids are edit buffers: nothing reaches the
// model before OK.
#pragma once

#include <QDialog>
#include <array>
#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;

namespace medranto {

struct TValoresParaGen;

class TFormParaGen : public QDialog {
    Q_OBJECT
public:
    // Results of exec(): OK after an apply or a structure change, Cancel when
    // the apply was declined, Abort when the caller must show it again; the
    // Cancel button gives 0.
    enum Resultado { ResultadoOK = 1, ResultadoCancel = 2, ResultadoAbort = 3 };

    explicit TFormParaGen(QWidget* padre);

    void LlenarMarcos();
    void LeerMarcos();

    QTableWidget* rejillaHoras(int banda) const { return horat_[static_cast<std::size_t>(banda)]; }
    QTableWidget* rejillaDias(int banda) const { return diasHoras_[static_cast<std::size_t>(banda)]; }

    // Translates the dialogs this one opens.
    void FijarTraductor(std::function<void(QWidget*)> traducir) { traducir_ = std::move(traducir); }

protected:
    void showEvent(QShowEvent* e) override;

private:
    QSpinBox* edDias_ = nullptr;
    QSpinBox* edHoras_ = nullptr;
    std::array<QSpinBox*, 6> edCortes_{};
    QSpinBox* edMaxHoras_ = nullptr;
    QSpinBox* edMinHoras_ = nullptr;
    QCheckBox* cbMediasHoras_ = nullptr;
    QCheckBox* cbPrGrAs_ = nullptr;
    QCheckBox* cbProfIndet_ = nullptr;
    QCheckBox* cbAulaIndet_ = nullptr;
    QCheckBox* cbAulasAlter_ = nullptr;
    QCheckBox* cbConexFlex_ = nullptr;
    QCheckBox* cbMacrosPref_ = nullptr;
    QCheckBox* cbUsarBandas_ = nullptr;
    QCheckBox* cbUsarNombresAsig_ = nullptr;
    QCheckBox* cbUsarConcierto_ = nullptr;
    QCheckBox* cbNoNuevos_ = nullptr;
    QTabWidget* pageControl_ = nullptr;
    std::array<QTableWidget*, 2> horat_{};
    std::array<QTableWidget*, 2> diasHoras_{};
    std::function<void(QWidget*)> traducir_;

    QWidget* ConstruirValores();
    QWidget* ConstruirOpciones();
    QWidget* ConstruirMarcos();
    QWidget* ConstruirBotones();
    void FormCreate();
    TValoresParaGen ValoresDeControles() const;
    void BOKClick();
    void BEstructHorClick();
    void CBUsarBandasClick(bool marcado);
    void DBGridCheckValue(QTableWidget* rejilla);
    void LlenarBanda(int banda);
    void VerDiasElegidos();
    void LeerBanda(int banda);
};

// Shows the dialog, again while it closes with Abort; the last result.
// `traducir` translates each new dialog.
template <typename Traducir>
int MostrarParaGen(QWidget* propietario, Traducir traducir) {
    int resultado = TFormParaGen::ResultadoAbort;
    while (resultado == TFormParaGen::ResultadoAbort) {
        TFormParaGen dialogo(propietario);
        traducir(&dialogo);
        dialogo.FijarTraductor(traducir);
        resultado = dialogo.exec();
    }
    return resultado;
}

}  // namespace medranto
