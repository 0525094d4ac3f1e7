/*
 * Computes sheet measures in whole pixels and hands out band positions one after another.
 * Paginador keeps a running height on the current column; Colocar moves to another column or page
 * when needed, returns the place and advances by the band's height. Saltaria answers ahead without
 * moving anything.
 */
#include "platform/report/paginacion.h"

#include <algorithm>
#include <cmath>

namespace medranto::informe {

namespace {

struct Medidas {
    double ancho;
    double alto;
};

// Sizes are for the upright sheet; the callers swap them for landscape.
Medidas MedidasPapel(Papel p) { return p == Papel::A3 ? Medidas{297, 420} : Medidas{210, 297}; }

int Entero(double pixeles) { return static_cast<int>(std::lround(pixeles)); }

}  // namespace

double Hoja::AnchoMm() const {
    if (Propia()) return anchoPropio;
    const Medidas m = MedidasPapel(papel);
    return orientacion == Orientacion::Horizontal ? m.alto : m.ancho;
}

double Hoja::AltoMm() const {
    if (Propia()) return altoPropio;
    const Medidas m = MedidasPapel(papel);
    return orientacion == Orientacion::Horizontal ? m.ancho : m.alto;
}

int Hoja::Ancho() const { return Entero(Pixeles(AnchoMm())); }
int Hoja::Alto() const { return Entero(Pixeles(AltoMm())); }
int Hoja::AnchoImprimible() const { return Entero(Pixeles(AnchoMm() - margenIzq - margenDer)); }
// Rounds the two edges apart, as Arriba and Abajo do, so the height agrees with them: on A4 with
// 10 mm margins, 1085 - 38 = 1047.
int Hoja::AltoImprimible() const { return Entero(Pixeles(AltoMm() - margenInf)) - Entero(Pixeles(margenSup)); }
// The division drops the remainder: 718 pixels in three columns with gaps of 19 leave 680, so 226
// each.
int Hoja::AnchoColumna() const {
    const int n = std::max(1, columnas);
    return (AnchoImprimible() - Entero(Pixeles(espacioColumnas)) * (n - 1)) / n;
}

Paginador::Paginador(const Hoja& hoja, int altoCabecera) : hoja_(hoja), altoCabecera_(altoCabecera) {}

int Paginador::Arriba() const { return Entero(Pixeles(hoja_.margenSup)) + altoCabecera_; }
int Paginador::Abajo() const { return Entero(Pixeles(hoja_.AltoMm() - hoja_.margenInf)); }

void Paginador::NuevaPagina() {
    ++paginas_;
    columna_ = 0;
    y_ = Arriba();
    vacia_ = true;
    paginaVacia_ = true;
}

void Paginador::ColumnaSiguiente(bool& nueva) {
    if (columna_ + 1 < std::max(1, hoja_.columnas)) {
        ++columna_;
        y_ = Arriba();
        vacia_ = true;
    } else {
        NuevaPagina();
        nueva = true;
    }
}

// Repeats the conditions of Colocar; change both together or the answer stops matching the
// placement.
bool Paginador::Saltaria(int alto, bool empezarPagina, bool empezarColumna) const {
    return paginas_ == 0 || (empezarPagina && !paginaVacia_) || ((empezarColumna || y_ + alto > Abajo()) && !vacia_);
}

Colocacion Paginador::Colocar(int alto, bool empezarPagina, bool empezarColumna) {
    bool nueva = false;
    if (paginas_ == 0 || (empezarPagina && !paginaVacia_)) {
        NuevaPagina();
        // A band ending exactly at Abajo still fits. The vacia_ test keeps a band taller than the
        // column from leaving an empty column behind.
        nueva = true;
    } else if ((empezarColumna || y_ + alto > Abajo()) && !vacia_) {
        ColumnaSiguiente(nueva);
    }
    const int ancho = hoja_.AnchoColumna();
    const int x = Entero(Pixeles(hoja_.margenIzq)) + columna_ * (ancho + Entero(Pixeles(hoja_.espacioColumnas)));
    Colocacion c{paginas_ - 1, columna_, x, y_, ancho, nueva};
    y_ += alto;
    vacia_ = false;
    paginaVacia_ = false;
    return c;
}

// Starts at the top margin, above Arriba, and spans the printable width across the columns.
Colocacion Paginador::Cabecera(int pagina) const {
    return {pagina, 0, Entero(Pixeles(hoja_.margenIzq)), Entero(Pixeles(hoja_.margenSup)), hoja_.AnchoImprimible(), false};
}

}  // namespace medranto::informe
