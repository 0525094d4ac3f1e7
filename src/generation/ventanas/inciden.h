// The list of incidences of a generation run: the rows of table Inciden of
// the work database (one per subject line that met a fault), read-only,
// with a print button.
#pragma once

#include <QDialog>

class QTableView;

namespace medranto {

class ModeloTabla;
class TMainForm;

class TFormIncidencias : public QDialog {
    Q_OBJECT
public:
    // Shows the rows of the data module's TablaIncidencias, which the
    // caller keeps open while the window exists.
    explicit TFormIncidencias(QWidget* padre);
    ~TFormIncidencias() override;

    QTableView* rejilla() const { return wwDBGrid1_; }

private:
    QTableView* wwDBGrid1_ = nullptr;
    ModeloTabla* modelo_ = nullptr;
    void BImprimirClick();
};

// The incidences window while it exists (the print command looks for it).
extern TFormIncidencias* FormIncidencias;

// After a run: when table Inciden has rows, the incidences window is
// created with the main window as owner, translated and shown modally with
// the table open, then freed. Returns whether it was shown.
bool MostrarIncidencias(TMainForm& principal);

}  // namespace medranto
