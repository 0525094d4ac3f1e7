// The cell layout editor of a solution frame: how one line of a timetable
// cell looks (its size, which data items go where, in which font), how
// many lines a cell has, which periods are shown and the display options,
// for the current layout of the kind of timetable the frame shows. Five
// layouts per kind; picking another makes it the kind's current one.
// "&OK" stores the edit; closing the window otherwise puts every layout
// and the kind's current choice back as they were when it opened.
#pragma once

#include <QDialog>
#include <array>

#include "app/modelo_celda.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace medranto {

class SuperficieDiseno;
class TMarcoSoluc;

class TFormConfCelda : public QDialog {
    Q_OBJECT
public:
    explicit TFormConfCelda(TMarcoSoluc& marco);
    ~TFormConfCelda() override;

    SuperficieDiseno* superficie() const { return superficie_; }
    float Zoom() const;

    QSpinBox* SpinNLin;
    QSpinBox* SpinDesde;
    QSpinBox* SpinHasta;
    QCheckBox* CBLineas;
    QCheckBox* CBBorrador;
    QCheckBox* CBColor;
    QCheckBox* CBListaProf;
    QCheckBox* CBComentarios;
    QCheckBox* CBUnoSolo;
    QCheckBox* CBAcumularGrupos;
    QCheckBox* CBRepEnCadaCelda;
    QCheckBox* CBOcultarColumnaHoras;
    QPushButton* BFuenteTextos;
    QPushButton* BitBtn1;
    QPushButton* BDefecto;
    QPushButton* BOK;
    std::array<QRadioButton*, NumModelosPorTipo> RBModeloCelda{};

    void MostrarModelo(bool crear);
    void GuardarModelo();
    void RegistrarElementos();

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    TModeloCelda& Modelo() const;
    void RBModeloCeldaClick(int modelo);
    void BitBtn1Click();
    void BDefectoClick();
    void BFuenteTextosClick();
    void BOKClick();
    QWidget* ConstruirOpciones();
    QWidget* ConstruirModelos();

    TMarcoSoluc& marco_;
    int tipo_;
    SuperficieDiseno* superficie_ = nullptr;
    QWidget* Panel2 = nullptr;
    QString tituloBase_;
    bool activado_ = false;
    decltype(ModelosCelda) modelosPrevios_;
    decltype(ModeloElegido) elegidoPrevio_;
};

}  // namespace medranto
