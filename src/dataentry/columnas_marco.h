// Column layouts of the data frame's grids, with their titles translated
// from the language file ("~" breaks a title into two lines).
#pragma once

#include <vector>

#include "platform/grid/modelo_rejilla.h"

namespace medranto {

std::vector<ColumnaDatos> ColumnasNomAsg();
std::vector<ColumnaDatos> ColumnasConcierto();
// The subject-line grids: the whole table (`todas`) or the lines of one
// teacher, group, room or connection, which differ only in widths.
std::vector<ColumnaDatos> ColumnasAsig(bool todas);
std::vector<ColumnaDatos> ColumnasAsigProf();
std::vector<ColumnaDatos> ColumnasAsigDepart();

// The subject-line columns shown only with a timetable switch on.
struct ColumnaOpcional {
    const char* campo;
    bool mostrada;
};
std::vector<ColumnaOpcional> ColumnasOpcionalesAsig();

// The captions of the lists the lookups and the navigators' searches open,
// each shared by the dialogs named.
struct TituloLista {
    const char* clave;
    const char* defecto;  // 8-bit text
    std::vector<const char*> dialogos;
};
const std::vector<TituloLista>& TitulosListas();
// The translated caption of a list dialog, empty for a dialog not listed.
QString TituloDeLista(const char* dialogo);

}  // namespace medranto
