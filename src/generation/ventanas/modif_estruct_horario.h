// The dialog that inserts or deletes one period or one day of the open
// timetable, keeping its solution as far as it fits. Each operation button
// acts and closes the dialog with OK, also when the position allowed no
// change; "Cancelar" closes it with Cancel.
#pragma once

#include <QDialog>

#include "generation/modificar_estructura.h"

class QComboBox;

namespace medranto {

class TFormModifEstructHorario : public QDialog {
    Q_OBJECT
public:
    enum Resultado { ResultadoOK = 1, ResultadoCancel = 2, ResultadoAbort = 3 };

    explicit TFormModifEstructHorario(QWidget* padre);

private:
    QComboBox* cbHora_ = nullptr;
    QComboBox* cbDia_ = nullptr;

    QWidget* Panel(const char* nombre, const char* rotulo, const char* combo, int cuenta, QComboBox*& lista,
                   CambioEstructura insertar, CambioEstructura eliminar);
    void Operar(CambioEstructura cambio, const QComboBox* lista);
};

}  // namespace medranto
