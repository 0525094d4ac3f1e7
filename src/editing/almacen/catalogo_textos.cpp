/*
 * Keeps the catalogue's lines in its table, opening it on demand and leaving it open for later
 * calls.
 */
#include "editing/almacen/catalogo_textos.h"

#include "platform/db/tabla.h"

namespace medranto {

namespace {

void Abierta(Tabla& catalogo) {
    if (!catalogo.Activa()) catalogo.Abrir();
}

}  // namespace

bool AnadirAlCatalogo(Tabla& catalogo, const std::string& linea) {
    if (linea.empty()) return false;
    Abierta(catalogo);
    // Searching first is what keeps the lines distinct; false also means that saving failed.
    if (catalogo.Localizar({"TEXTO"}, {TextoAnsi(linea)})) return false;
    catalogo.Anadir();
    catalogo.Campo("TEXTO").AsignarTexto(linea);
    return catalogo.Grabar();
}

std::vector<std::string> LineasDelCatalogo(Tabla& catalogo) {
    Abierta(catalogo);
    std::vector<std::string> lineas;
    // Moves the table's current row, which ends past the last one.
    for (catalogo.Primero(); !catalogo.Eof(); catalogo.Siguiente()) lineas.push_back(catalogo.Campo("TEXTO").ComoTexto());
    return lineas;
}

}  // namespace medranto
