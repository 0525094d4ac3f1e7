// The page of the teacher, group or room tab: the boxes of the current
// row, the navigator, the add button and the grid of the row's subject
// lines.
#pragma once

#include <QString>
#include <map>
#include <string>

#include "model/modelo.h"

class QHBoxLayout;
class QListWidget;
class QPushButton;
class QWidget;

namespace medranto {

class NavegadorDatos;
class RejillaDatos;
class TDataMod;
class Tabla;

struct PaginaRecurso {
    QWidget* pagina = nullptr;
    NavegadorDatos* navegador = nullptr;
    std::map<std::string, QWidget*> cajas;  // by field
    QWidget* etiquetaBanda = nullptr;       // the band box's label
    QPushButton* anadir = nullptr;
    QHBoxLayout* barraOrden = nullptr;  // the sort buttons
    QPushButton* conexUsadas = nullptr;   // lists the connection numbers in use
    QListWidget* listaPlan = nullptr;     // the teacher's plan assignments (teachers only)
    RejillaDatos* detalle = nullptr;

    QWidget* caja(const std::string& campo) const;
};

Tabla& TablaDeRecurso(TDataMod& dm, TipoRecurso tipo);
PaginaRecurso ConstruirPaginaRecurso(TDataMod& dm, TipoRecurso tipo, QWidget* padre);

}  // namespace medranto
