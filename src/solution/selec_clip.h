// Copying timetables to the clipboard from a solution frame: the options
// dialog (which timetables, markers for the word-processor macro, an
// identifier line, day and period heads) and the command that builds the
// text of the frame's view and puts it on the clipboard.
#pragma once

#include <QDialog>

#include "solution/almacen/copia_portapapeles.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace medranto {

class TMarcoSoluc;

class TFormSelecClip : public QDialog {
    Q_OBJECT
public:
    // `pestana`: the frame's active tab, which names the timetables in the
    // caption; `conjunto`: the all-entity layout, without markers nor
    // identifier.
    TFormSelecClip(int pestana, bool conjunto, QWidget* padre);
    OpcionesCopia Opciones() const;

    QCheckBox* CBHorActual;
    QLineEdit* EdDesde;
    QLineEdit* EdHasta;
    QLineEdit* EdAbrevHorarios;
    QLabel* LDepart;
    QComboBox* EdDepart;
    QCheckBox* CBMarcas;
    QCheckBox* CBIdent;
    QCheckBox* CBDias;
    QCheckBox* CBHoras;
};

// The copy command of a frame: asks for the options and, on OK, sets the
// clipboard's text to the copy of the frame's view. Nothing for a view
// that is not a timetable or when the dialog is cancelled.
void CopiarAlPortapapeles(TMarcoSoluc& marco);

}  // namespace medranto
