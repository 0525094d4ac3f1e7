// The columns of a list laid out at fixed places (the structure and the
// connection lists): each column a title over the texts of its lines. A
// column whose title or widest text does not fit its box grows, and the
// columns right of it move over by as much, so that no text is cut; the
// layout's right edge moves with them.
#pragma once

#include <QFont>
#include <QRect>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "model/traduccion.h"

namespace medranto {

class Banda;
class Tabla;
struct Elemento;

// A column as the layout designs it: its title's box and text (from one or
// two keys; a part without key is a fixed text), and the box of its line
// texts with the field they show. A field named "N" is a number, right
// aligned under a right-aligned title.
struct DefColumnaFija {
    QRect titulo;
    ClaveTexto primera;
    ClaveTexto segunda;
    const char* campo;
    int x;
    int ancho;
};

// A column as it is placed.
struct ColumnaFija {
    QRect titulo;  // the title's box on its band
    int x = 0;     // the left edge and width of the line texts' boxes
    int ancho = 0;
    int anchoTitulo = 0;  // the width its title needs
    int anchoDatos = 0;   // the width its widest line text needs
};

// The columns, in order from left to right, widened where their texts need
// it; `derecha`, the layout's right edge, moved as far as the last column.
void EnsancharColumnas(std::vector<ColumnaFija>& columnas, int& derecha);

// The columns of `defs` measured in `fuente`: their titles and, over every
// row of `t`, the texts `texto` gives for a field of the current row; then
// widened.
std::vector<ColumnaFija> ColumnasFijas(std::span<const DefColumnaFija> defs, Tabla& t, const QFont& fuente,
                                       const std::function<QString(const std::string&)>& texto, int& derecha);

// `e` widened to `ancho` when it is narrower, and `siguiente`, right of it,
// moved over by as much.
void Ensanchar(Elemento& e, int ancho, Elemento& siguiente);

// The columns' titles on `titulos` and their line texts on `lineas`, in
// `fuente`; each line text with its field.
struct TextoDeCampo {
    Elemento* elemento;
    std::string campo;
};
std::vector<TextoDeCampo> PonerColumnasFijas(std::span<const DefColumnaFija> defs, const std::vector<ColumnaFija>& columnas,
                                             Banda& titulos, Banda& lineas, const QFont& fuente);

}  // namespace medranto
