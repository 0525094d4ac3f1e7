// The room choice dialog: why a room is asked for, the candidate rooms, and
// either "any of them" or one picked from the list. Behind the engine's
// room choice port.
#pragma once

#include <QDialog>
#include <functional>

#include "editing/seleccion_aula.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace medranto {

class TFormSelecAula : public QDialog {
    Q_OBJECT
public:
    // The dialog with its fixed captions; `cualquiera` is the initial state
    // of "Cualquiera de las disponibles.".
    TFormSelecAula(QWidget* padre, bool cualquiera);
    // The texts and the candidate rooms of one question (after translation).
    void Preparar(const TPreguntaAula& pregunta);
    // The answer once the dialog is closed.
    TRespuestaAula Respuesta() const;

private:
    void CBCualquieraClick();

    QLabel* labAulaActual_;
    QLabel* labAulasDisp_;
    QCheckBox* cbCualquiera_;
    QLabel* lEscriba_;
    QLabel* lAula_;
    QComboBox* cbAula_;
    QPushButton* bOK_;
    bool sinAulas_ = false;
};

// The port on the dialog: one modal dialog per question, translated by
// `traducir` when given.
class SeleccionAulaVentana : public PuertoSeleccionAula {
public:
    explicit SeleccionAulaVentana(QWidget* padre, std::function<void(QWidget*)> traducir = {});
    TRespuestaAula Preguntar(const TPreguntaAula& pregunta) override;

private:
    QWidget* padre_;
    std::function<void(QWidget*)> traducir_;
};

}  // namespace medranto
