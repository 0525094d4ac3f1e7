// The export of teachers to the sibling service: the teachers' grid with a
// mark per row (all marked on opening), the course and the choice to
// delete the old contents. "Exportar" asks the maker's server for the
// centre's id, writes "fiexport" + id + ".xml" in the program folder,
// uploads it by FTP and asks for its import; every failure is said.
#pragma once

#include <QDialog>
#include <vector>

#include "exchange/exportar_fendaralis.h"

class QCheckBox;
class QLineEdit;
class QTableWidget;

namespace medranto {

class BaseDatos;
class TMainForm;

class TFormExportarFendaralis : public QDialog {
    Q_OBJECT
public:
    TFormExportarFendaralis(QWidget* padre, BaseDatos& bd);

    void BMarcarTodosClick() { Marcar(true); }
    void BDesmarcarTodosClick() { Marcar(false); }
    // Runs the export; the dialog closes when it was done.
    void BExportarClick();
    // Whether the export went through to the import request.
    bool Exportado() const { return exportado_; }

private:
    BaseDatos& bd_;
    std::vector<fendaralis::Profe> profes_;
    QTableWidget* grid_ = nullptr;
    QLineEdit* edCurso_ = nullptr;
    QCheckBox* cbBorrar_ = nullptr;
    bool exportado_ = false;

    void Construir();
    void Llenar();
    void Marcar(bool marca);
    void CambiarMarca(int fila);
    bool Exportar();
};

// The main window's command "Exportar a Fendaralis".
void MExportaraFendaralisClick(TMainForm& v, const char*);

}  // namespace medranto
