// The quick filter of the subject lines: five boxes above the subject-line
// grid (subject, teacher, group, room, connection) whose texts restrict the
// rows shown. The filter is built as conditions with bound values, so any
// text, quotes included, is compared literally.
#pragma once

#include <QStringList>
#include <array>
#include <string>

#include "dataentry/almacen/marco_datos_tablas.h"
#include "platform/db/filtro.h"

class QComboBox;
class QWidget;

namespace medranto {

class TDataMod;
class Tabla;

struct PanelFiltroAsig {
    QWidget* panel = nullptr;              // Panel6
    std::array<QComboBox*, 5> cajas{};     // in the order of FiltroAsig
    QComboBox* caja(FiltroAsig f) const { return cajas[static_cast<std::size_t>(f)]; }
};

PanelFiltroAsig ConstruirPanelFiltroAsig(QWidget* padre);

// The texts of the five boxes, 8-bit, as typed.
using TextosFiltroAsig = std::array<std::string, 5>;

// The filter of the boxes: one equality per box whose text is not blank
// (the text untrimmed); the connection box gives NCONFLEX for a flexible
// connection and NCON otherwise, only for a number from 1 to 999, compared
// as the lines hold it ("%03d": "7" finds "007"). Empty when no box counts.
Filtro FiltroDeCajas(const TextosFiltroAsig& textos);

// Fills the boxes: an empty item, then the abbreviations of subject names,
// teachers, groups and rooms from their lists, and the numbers ("%03d") of
// the connections that have members; the texts typed are kept.
void RellenarPanelFiltroAsig(const PanelFiltroAsig& p, TDataMod& dm);

TextosFiltroAsig TextosDePanel(const PanelFiltroAsig& p);

// The abbreviations of a list table (subject names, teachers, groups,
// rooms) in its order, opened when closed.
QStringList AbreviaturasDeLista(Tabla& lista);

}  // namespace medranto
