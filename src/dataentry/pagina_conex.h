// The page of the connections tab: the navigator over the connections in
// use with a mark and a jump back to it, the number of the current
// connection with its "Flex" label, and the grid of its member lines.
#pragma once

#include <cstdint>

class QLabel;
class QToolButton;
class QWidget;

namespace medranto {

class NavegadorDatos;
class RejillaDatos;
class TDataMod;

struct PaginaConex {
    QWidget* pagina = nullptr;
    NavegadorDatos* navegador = nullptr;
    QToolButton* marcar = nullptr;
    QToolButton* irAMarca = nullptr;
    QLabel* numero = nullptr;  // the current connection's number
    QLabel* flex = nullptr;
    RejillaDatos* rejilla = nullptr;
    int64_t marca = 0;  // the connection marked, 0 for none
};

PaginaConex ConstruirPaginaConex(TDataMod& dm, QWidget* padre);

}  // namespace medranto
