// The preference summary tab of the data frame: for every day, period and
// half hour, how many of a chosen set of subject lines, groups, teachers or
// rooms may be used there and how many are prohibited.
#pragma once

#include <array>

#include "model/tabla_horas.h"

class QButtonGroup;
class QComboBox;
class QTableWidget;
class QWidget;

namespace medranto {

struct PaginaResumenPref {
    QWidget* pagina = nullptr;            // TabResPref
    QTableWidget* rejilla = nullptr;      // SGResPref
    QButtonGroup* botones = nullptr;      // the four kinds, by their Tag 1 to 4
    std::array<QComboBox*, 4> cajas{};    // subject, teacher, group, room patterns
};

PaginaResumenPref ConstruirPaginaResumenPref(QWidget* padre);

// Lays the grid out over the counts: a column per half hour of each day
// (the second halves hidden without half hours), three head rows, a row
// per period with "usable/prohibited" in each cell.
void PintarResumenPref(QTableWidget& rejilla, const TTablaHoras& tabla);

}  // namespace medranto
