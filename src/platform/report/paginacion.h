// Where the bands of a report go on the sheet: pages and columns in pixel
// units (96 per inch), without any window or printer. The page header
// starts every page; the other bands run down the first column of a page,
// then down the next, then onto a new page.
#pragma once

namespace medranto::informe {

constexpr double PixelesPorPulgada = 96.0;
constexpr double MmPorPulgada = 25.4;

// Millimetres into pixels at 96 per inch.
constexpr double Pixeles(double mm) { return mm * PixelesPorPulgada / MmPorPulgada; }

enum class Papel { A4, A3 };
enum class Orientacion { Vertical, Horizontal };

struct Hoja {
    Papel papel = Papel::A4;
    Orientacion orientacion = Orientacion::Vertical;
    double margenSup = 10, margenIzq = 10, margenInf = 10, margenDer = 10;  // millimetres
    int columnas = 1;
    double espacioColumnas = 0;  // millimetres between two columns
    // A sheet of its own size, in millimetres, when both are above 0: it
    // replaces the paper and the orientation.
    double anchoPropio = 0, altoPropio = 0;

    bool Propia() const { return anchoPropio > 0 && altoPropio > 0; }
    double AnchoMm() const;
    double AltoMm() const;
    // Pixels, whole: the sheet, the printable width and height, and one
    // column's width.
    int Ancho() const;
    int Alto() const;
    int AnchoImprimible() const;
    int AltoImprimible() const;
    int AnchoColumna() const;
};

// Where one band stands: its page, its column and its top left corner on
// the sheet, and the width it spans.
struct Colocacion {
    int pagina = 0;
    int columna = 0;
    int x = 0;
    int y = 0;
    int ancho = 0;
    bool paginaNueva = false;  // the band opened this page: the header goes on it
};

class Paginador {
public:
    Paginador(const Hoja& hoja, int altoCabecera);
    // The place of the next band of height `alto`; `empezarPagina` puts it
    // at the top of a new page unless the current page holds no band yet.
    // A band taller than a column still goes at the top of one.
    // `empezarColumna` puts it at the top of the next column (of a new page
    // after the last one) unless the current column holds no band yet.
    Colocacion Colocar(int alto, bool empezarPagina = false, bool empezarColumna = false);
    // Whether Colocar with the same arguments would put the band at the top
    // of a new column or page.
    bool Saltaria(int alto, bool empezarPagina = false, bool empezarColumna = false) const;
    // Pages laid out so far; a report without bands still gets one page.
    int Paginas() const { return paginas_ == 0 ? 1 : paginas_; }
    // The page header's place on a page.
    Colocacion Cabecera(int pagina) const;

private:
    Hoja hoja_;
    int altoCabecera_;
    int paginas_ = 0;
    int columna_ = 0;
    int y_ = 0;
    bool vacia_ = true;  // no band on the current column yet
    bool paginaVacia_ = true;

    int Arriba() const;
    int Abajo() const;
    void NuevaPagina();
    void ColumnaSiguiente(bool& nueva);
};

}  // namespace medranto::informe
