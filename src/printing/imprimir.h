// The print set-up asked before every list report: the sheet, A4 or A3,
// and the orientation. It always opens on portrait A4.
#pragma once

#include <QDialog>

#include "platform/report/paginacion.h"

class QRadioButton;

namespace medranto {

class TFormConfImp : public QDialog {
    Q_OBJECT
public:
    explicit TFormConfImp(QWidget* padre);
    // The sheet and orientation chosen (the first choice of each when the
    // dialog opens).
    informe::Papel Papel() const;
    informe::Orientacion Orientacion() const;

private:
    QRadioButton* a3_ = nullptr;
    QRadioButton* horizontal_ = nullptr;
};

// Shows the set-up dialog (owned by `duenio`, translated) and writes the
// sheet and orientation shown in it into `hoja` whatever the answer; true
// when it closed with OK.
bool ConfigurarImpresion(QWidget* duenio, informe::Hoja& hoja);

}  // namespace medranto
