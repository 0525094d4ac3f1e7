// The session editor of a timetable cell: page "Sesión" shows the session
// at the cell (or a copied unplaced one) with the subject lines of its
// connection and the connection's distribution, reassigns an unplaced
// session, browses and finds sessions, splits a multi-period one; page
// "Texto libre" edits the free text of the cell.
#pragma once

#include <QDialog>
#include <array>

#include "model/modelo.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace medranto {

class TMarcoSoluc;

// The cell the editor works on: the shown resource and the cell's day and
// half-slot within the day.
struct CeldaEditor {
    TipoRecurso recursos = TipoRecurso::Prof;
    int recurso = -1;
    int dia = 0;
    int media = 0;
};

class TFormEditarSesion1 : public QDialog {
    Q_OBJECT
public:
    TFormEditarSesion1(const CeldaEditor& celda, QWidget* padre);

    int Sesion() const { return sesion_; }
    QTabWidget* paginas() const { return paginas_; }
    QComboBox* reasignacion(TipoRecurso t) const { return reasig_[static_cast<int>(t)]; }
    QComboBox* lineaTexto(int i) const { return textos_[static_cast<std::size_t>(i)]; }
    QComboBox* recursoTexto(TipoRecurso t) const { return recursosTexto_[static_cast<int>(t)]; }
    QTableWidget* lineas() const { return lineas_; }
    QTableWidget* conex() const { return conex_; }
    QLabel* etiqueta(const char* nombre) const;
    QPushButton* boton(const char* nombre) const;

    // Fills both pages from the copied session and free text.
    void MostrarSesion();

protected:
    void showEvent(QShowEvent* e) override;

private:
    QWidget* PaginaSesion();
    QWidget* PaginaTexto();
    QPushButton* Boton(const char* nombre, const char* texto, void (TFormEditarSesion1::*accion)());
    void MostrarFichaSesion();
    void MostrarTextoLibre();
    void LlenarLineas(const std::vector<int32_t>& lineas);
    void PintarConex();
    void AplicarReasignacion();

    void BCerrarClick();
    void BOtraSesionClick();
    void BOtraAsigClick();
    void BLimpiarClick();
    void BDisgregarClick();
    void BOKTextosClick();
    void FilaAsigCambiada();

    CeldaEditor celda_;
    int sesion_ = -1;
    int32_t conexMostrada_ = IdVacio;
    bool llenando_ = false;
    QTabWidget* paginas_ = nullptr;
    QComboBox* reasig_[3] = {};
    std::array<QComboBox*, 5> textos_{};
    QComboBox* recursosTexto_[3] = {};
    QTableWidget* lineas_ = nullptr;
    QTableWidget* conex_ = nullptr;
};

// Opens the editor on a cell with session s (-1 none; an unplaced copied
// session stands in for an empty cell) and free text t (-1 none): the
// entry point of the frame's command and of the session panel. The caller
// refreshes its views afterwards.
void EditarSesion(QWidget* dueno, const CeldaEditor& celda, int s, int t);
// The editor on the frame's current cell (nothing without one), then the
// frame's refresh.
void EditarCeldaActual(TMarcoSoluc& marco);

}  // namespace medranto
