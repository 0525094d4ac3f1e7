/*
 * Prints a cross table, one line per row entity. The constructor picks the title from the two axis
 * kinds, measures the table to fix the widths, and leaves a callback that fills the cells line by
 * line. Widths are settled before the columns are added, because a column starts where the one
 * before it ends. The callback goes back to the table for its texts, so the table must outlive the
 * printing of the report.
 */
#include "printing/listasc.h"

#include <algorithm>

#include "model/cuadro_pga.h"
#include "platform/ui/texto_qt.h"

namespace medranto {

namespace {

ClaveTexto TituloDe(char filas, char columnas) {
    struct Disposicion {
        char filas, columnas;
        ClaveTexto titulo;
    };
    static const Disposicion kTitulos[] = {
        {'P', 'G', {"SAsigProfGrup", "Cuadro de asignaturas por profesor y grupo"}},
        {'P', 'A', {"SGrupProfAsig", "Cuadro de grupos por profesor y asignatura"}},
        {'G', 'P', {"SAsigGrupProf", "Cuadro de asignaturas por grupo y profesor"}},
        {'G', 'A', {"SProfGrupAsig", "Cuadro de profesores por grupo y asignatura"}},
        {'A', 'P', {"SGrupAsigProf", "Cuadro de grupos por asignatura y profesor"}},
        {'A', 'G', {"SProfAsigGrup", "Cuadro de profesores por asignatura y grupo"}},
    };
    for (const Disposicion& d : kTitulos)
        if (d.filas == filas && d.columnas == columnas) return d.titulo;
    // A pair that is not in the table gives an empty key and an empty default.
    return {"", ""};
}

}  // namespace

// A column as wide as its widest cell, never narrower than four
// characters, so that no abbreviation is cut.
int TFormListasc::AnchoColumna(const CuadroPGA& cuadro, int c) const {
    int ancho = 4 * AnchoCaracter;
    for (int r = 1; r <= cuadro.Filas(); ++r) {
        const std::string texto = cuadro.TextoCelda(r, c);
        if (!texto.empty()) ancho = std::max(ancho, AnchoTitulo(QDesdeAnsi(texto)));
    }
    return ancho;
}

TFormListasc::TFormListasc(QWidget* duenio, const CuadroPGA& cuadro)
    : MarcoLista(duenio, {95, {0, 0, 65, 71}, {79, 0}, {80, 25}, {415, 2}, {-1, 0}, {550, 1}}) {
    Logo();
    PreparacionImpresion();
    // Must run before any width is computed: AnchoCaracter is 0 until then.
    FuenteInforme();
    Centro();
    const ClaveTexto titulo = TituloDe(cuadro.TipoFilas(), cuadro.TipoColumnas());
    Titulo(titulo.clave, titulo.defecto);
    BandaDetalle.lineaAbajo = true;
    int ancho = 4 * AnchoCaracter;
    for (int r = 1; r <= cuadro.Filas(); ++r) ancho = std::max(ancho, AnchoTitulo(QDesdeAnsi(cuadro.TituloFila(r))));
    Elemento& cabeza = BandaDetalle.Texto({0, 2, ancho, AltoTexto + 1}, {}, fuente);
    // The row heading is placed by hand, so the running position is moved past it: headings 60
    // wide and characters of 6 put the first column at 66.
    x = ancho + AnchoCaracter;
    std::vector<Elemento*> celdas;
    for (int c = 1; c <= cuadro.Columnas(); ++c) {
        const QString cabecera = QDesdeAnsi(cuadro.TituloColumna(c));
        celdas.push_back(&AnadirColumna(std::max(AnchoColumna(cuadro, c), AnchoTitulo(cabecera)), cabecera).detalle);
    }
    RecorrerLineas(cuadro.Filas(), [&cuadro, &cabeza, celdas](int n) {
        cabeza.texto = QDesdeAnsi(cuadro.TituloFila(n + 1));
        for (std::size_t c = 0; c < celdas.size(); ++c)
            celdas[c]->texto = QDesdeAnsi(cuadro.TextoCelda(n + 1, static_cast<int>(c) + 1));
    });
}

}  // namespace medranto
