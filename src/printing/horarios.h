// The collective timetables: all teachers, all groups or all rooms, one
// row per entity, the periods of the week as columns at their clock times.
// `TFormHorarios` builds the report once (page header with its elements and
// the day and period headings, every cell printable of a row) and then, row
// by row and section by section, only moves, fills, shows or hides them.
// `ImprimirHorarios` is the print command of the all-entity tabs.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "app/modelo_celda.h"
#include "platform/report/informe.h"
#include "printing/horarios_geometria.h"
#include "solution/dibujo_comun.h"

class QWidget;

namespace medranto {

class TMarcoSoluc;

// What the print selection chose, kept while a collective timetable prints.
namespace seleccion_colectiva {
extern int RangoDesde;               // 1-based positions in the entity list; 0: not given
extern int RangoHasta;
extern std::string ListaAbreviaturas;   // "," + typed list + ",", or empty (8-bit)
extern std::string DepartamentoFiltro;  // teachers only, or empty (8-bit)
extern bool ImprimirEnColor;
extern int ContadorEntidades;           // entities offered in the current section
}  // namespace seleccion_colectiva

// Fills the selection: the range's bounds (0: not given), and the texts
// typed (8-bit), which lose their trailing blanks; the list gets a comma
// on each side.
void FijarSeleccionColectiva(int desde, int hasta, const std::string& abreviaturas, const std::string& departamento,
                             bool enColor);

// What the report prints of the solution frame's view.
struct VistaColectiva {
    TipoRecurso recursos = TipoRecurso::Prof;
    std::vector<int32_t> entidades;  // rows, in order
    // "Ver Marcos" 0 and 1 of the teachers' and the rooms' timetables.
    std::array<bool, NumBandas> marcosProf{true, true};
    std::array<bool, NumBandas> marcosAula{true, true};
};

class TFormHorarios {
public:
    // The page of the model's paper and margins, the header's logos.
    TFormHorarios(const VistaColectiva& vista, TModeloCelda& modelo);
    TFormHorarios(const TFormHorarios&) = delete;
    TFormHorarios& operator=(const TFormHorarios&) = delete;

    // Lays the page out from the model (whose shown periods it clamps).
    void PrepararPagina();

    InformeBandas QR;
    const GeometriaHorarios& geometria() const { return geo_; }
    int AnchoCabeceraFila() const { return anchoCabeceraFila_; }
    // The width of a page in the report's pixels, which may be drawn smaller.
    int AnchoDetalle() const;
    const Banda& DetailBand() const { return detalle_; }

    // One line of a cell from a session (-1: an empty cell).
    int RellenarCelda(int q, int d, int g, int s);

private:
    // An opaque framed label: a rectangle under a text.
    struct Etiqueta {
        Elemento* caja = nullptr;
        Elemento* texto = nullptr;
        void Colocar(const QRect& r);
        void Mostrar(bool si);
    };
    struct LineaCelda {
        Elemento* fondo = nullptr;
        std::array<Elemento*, NumElementosCelda> elementos{};
        Elemento* libre = nullptr;
    };
    struct CeldaImpresa {
        Elemento* marco = nullptr;
        std::vector<LineaCelda> lineas;
    };

    VistaColectiva vista_;
    TModeloCelda& modelo_;
    GeometriaHorarios geo_;
    Banda detalle_;
    Elemento* LabTitulo = nullptr;
    Elemento* LabCentro = nullptr;
    Elemento* LabMedranto = nullptr;
    Elemento* LabFecha = nullptr;
    Elemento* QRSysData1 = nullptr;
    std::array<Elemento*, 4> QRImage{};
    Etiqueta LabNombreST;
    std::vector<Etiqueta> etiquetasDia_;
    std::array<std::vector<Etiqueta>, NumBandas> etiquetasPeriodo_;
    std::array<std::vector<CeldaImpresa>, NumBandas> celdas_;  // by column index
    QFont fuenteTextos_;
    int altoNombre_ = 0, altoFilaCabecera_ = 0, altoCeldaTotal_ = 0, anchoCabeceraFila_ = 0;
    int altoLinea_ = 0;  // one line of a cell (`MedidasUtiles`)
    double anchoCeldaTotal_ = 100;
    int ultimoElemento_ = -1;

    // Feeding state.
    int entidadActual_ = -1;
    int seccionActual_ = 0;
    bool seccionNueva_ = false;
    std::array<int, NumBandas> inicioSeccion_{}, ultimaColumnaMostrada_{};
    InicioPagina pagina_;
    // The row being printed.
    int entidad_ = -1;
    CapasDia capas_{};
    TextosSemana textos_{};
    int lineasUsadas_ = 0;

    QFont Fuente(int n) const;
    Etiqueta CrearEtiqueta(Banda& banda, const QFont& fuente);
    Elemento& CrearRectangulo(const QRect& r, const QBrush& brocha);
    void Medir();
    void CalcularAnchoCabeceraFila();
    // The report drawn smaller when its widest period column would not fit
    // a page beside the narrowest name column.
    void EncajarColumnas();
    static constexpr int AnchoNombreMinimo = 20;
    // The name column narrowed, after the geometry, to leave the widest
    // period column room on the page.
    void AcotarCabeceraFila();
    void ColocarCabecera();
    void CrearEncabezados();
    void CrearCeldas();

    void QRBeforePrint();
    Banda* QRNeedData();
    void PonerCabeceraColumnas();
    // Band b's first column on the current page.
    int PrimeraColumna(int b) const;
    bool DetailBandBeforePrint();

    // Row helpers.
    bool Seleccionada(int e) const;
    bool MarcoVisible(int banda) const;
    int SesionDeCelda(int b, int s) const;
    int TextoLibre(int d, int s) const;
    bool ColumnaDeFila(int d, int s, int b);
    int Fusionar(int b, int d, int s, int q, int x, int w) const;
    bool Continuacion(int b, int d, int s, int q) const;
    bool TapadaPorBanda1(int d, int s) const;
    void ColocarCelda(CeldaImpresa& c, int b, int x, int w);
    void LineasSesiones(int b, int d, int s);
    void LineasTextoLibre(CeldaImpresa& c, int t);
    bool Pertenece(const TSesion& s) const;
    char Disponibilidad(int d, int s) const;
    void EscribirElemento(Elemento& l, std::string_view codigo, int q, int d, int g, int s);
    CeldaImpresa& Celda(int b, int d, int s);
};

// The print command of the all-teachers, all-groups and all-rooms tabs of a
// solution frame; any other tab: nothing.
void ImprimirHorarios(QWidget* duenio, TMarcoSoluc& marco);

}  // namespace medranto
