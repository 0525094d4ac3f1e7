// The permute and swap commands of a solution frame's grids: the small
// dialog that marks, permutes or clears the sessions listed for a
// permutation, and the dialog that asks for two positions of a teacher,
// group or room, or for two subject lines whose teachers change places.
#pragma once

#include <QDialog>
#include <functional>

#include "editing/permutar.h"
#include "model/modelo.h"

class QComboBox;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace medranto {

class TMarcoSoluc;

class TFormPermutar : public QDialog {
    Q_OBJECT
public:
    // Results of the four buttons.
    enum { Permutar = 1, Cerrar = 2, Marcar = 6, Limpiar = 7 };
    // "&Marcar" is enabled only when the current cell holds a session.
    TFormPermutar(bool conSesion, QWidget* padre);
};

class TFormIntercambiar : public QDialog {
    Q_OBJECT
public:
    // Results: swap the positions (1), swap the teachers (6), cancel (2).
    enum { DiasHoras = 1, Cancelar = 2, Profesores = 6 };
    // `tipo` and `recurso`: the resource of the frame's current cell, whose
    // abbreviation fills its pattern box; both positions start at that
    // cell's day and period (`media`: its half-slot within the day).
    TFormIntercambiar(TipoRecurso tipo, int recurso, int dia, int media, QWidget* padre);

    // What the dialog holds, texts converted to 8 bits and cut to 10
    // characters; a day or hour of 0 (or empty) gives -1.
    TDatosIntercambio Datos() const;
    QTabWidget* paginas() const { return paginas_; }

private:
    QWidget* PaginaDiasHoras(TipoRecurso tipo, int recurso, int dia, int media);
    QWidget* PaginaProfesores();
    QPushButton* Boton(const char* nombre, const char* texto, int resultado);

    QTabWidget* paginas_ = nullptr;
    QSpinBox* dias_[2] = {};
    QSpinBox* horas_[2] = {};
    QComboBox* patrones_[3] = {};
    QComboBox* lineas_[2][3] = {};
};

// An editable list (at most 10 characters typed) filled by `llenar`,
// nothing chosen; the fillers of the abbreviations of teachers, groups or
// rooms in use and of the subject names.
QComboBox* ListaEditable(const char* nombre, QWidget* padre, const std::function<void(QComboBox*)>& llenar);
std::function<void(QComboBox*)> DeRecursos(TipoRecurso tipo);
void DeNombresAsig(QComboBox* c);

// The grid commands; each works on the frame's current cell and does
// nothing without one.
void PermutarEnMarco(TMarcoSoluc& marco);
void IntercambiarEnMarco(TMarcoSoluc& marco);

}  // namespace medranto
