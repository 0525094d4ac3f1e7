// The changes dialog of the combinations method, in its plain form: the
// recorded combinations with their moves and valuations, to put one of them,
// put none or stop the run.
#pragma once

#include <QDialog>

class QListWidget;

namespace medranto {

class TFormEleccionCambios : public QDialog {
    Q_OBJECT
public:
    // Lists combinations 0 .. num - 1 of the model's change lists.
    TFormEleccionCambios(QWidget* padre, int num);
    // The answer as the run host gives it (RespuestaCambios or RespuestaPoner).
    int respuesta() const { return respuesta_; }
    QListWidget* lista() const { return lista_; }

private:
    QListWidget* lista_ = nullptr;
    int respuesta_;
};

// Shows the dialog modally and returns the answer; closing it is "&No poner".
int ElegirCambioEnVentana(QWidget* padre, int num);

}  // namespace medranto
