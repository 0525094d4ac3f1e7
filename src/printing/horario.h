// The individual timetables on paper: one timetable per teacher, group or
// room, each in its own detail band, with the page header the layout
// designs, the grid laid out by clock time from the bell schedules, one
// lesson per line of a cell, the free cell texts, and under the grid the
// entity's comment and the list of its subjects. The whole page follows one
// cell layout (`TModeloCelda`) of the kind printed.
//
// Every element of the page is created once, when the report is prepared;
// each timetable then only fills texts, colours, heights and what shows.
//
// The print command of the one-entity timetable tabs (`ImprimirHorario`)
// asks which timetables and which page, then previews them; `HorarioAPdf`
// writes the timetables of a kind, restricted to a list of abbreviations,
// straight into a PDF file.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/modelo_celda.h"
#include "model/modelo.h"
#include "platform/report/informe.h"

class QWidget;

namespace medranto {

// The selection of the timetables printed, kept between two prints.
extern bool SoloHorarioActual;       // only the solution view's current entity
extern std::string AbrevActual;      // its abbreviation (8-bit)
extern int HorarioDesde, HorarioHasta;  // range of record numbers, 0 = not set
extern std::string ListaAbrevImprimir;    // "" or ",A,B,C," (8-bit)
extern std::string DepartamentoImprimir;  // "" or a department (teachers only)
extern bool ImprimirEnColor;         // bit 1 of the layout's EnColor, as last confirmed
// The layout of the kind being printed, chosen by the driver.
extern TModeloCelda* ModeloImpresion;

// The selection back to "every timetable".
void BorrarSeleccionHorarios();
// A typed list of abbreviations as the reports read it: each abbreviation
// without the blanks around it, the whole list framed by commas (",A,B,");
// a list naming none stays empty. Nothing typed is cut.
std::string ListaEnmarcada(const std::string& texto);

constexpr int MaxLineasCelda = 11;
constexpr int NumEtiquetasLinea = NumElementosCelda + 1;  // the elements and the free text

class TFormHorario {
public:
    // `tipo` 1 teachers, 2 groups, 3 rooms; the page set-up from ModeloImpresion.
    TFormHorario(QWidget* duenio, int tipo);
    ~TFormHorario();
    TFormHorario(const TFormHorario&) = delete;
    TFormHorario& operator=(const TFormHorario&) = delete;

    InformeBandas QR;
    Banda DetailBand;
    Banda SubDetailBand;
    Banda QRSubDetail1;

    int Tipo;
    TipoRecurso Recursos;
    TModeloCelda& Modelo;
    int EntidadActual = -1;
    // Bands of the teachers' or rooms' timetables the solution view shows
    // (ticked boxes); the driver sets them before PrepararPagina.
    std::array<bool, NumBandas> VerBandas{true, true};
    std::array<bool, NumBandas> BandaVisible{};

    // Header components.
    Elemento& LabTitulo;
    Elemento& LabCentro;
    Elemento& QRSysData2;
    Elemento& ExprAbrev;
    Elemento& ExprNombre;
    Elemento& ExprTNCG;
    Elemento& LabMedranto;
    Elemento& QRSysData1;
    Elemento& LabTutor;
    Elemento& LabDepart;
    Elemento& LabFecha;
    std::array<Elemento*, 4> QRImages{};
    Elemento& MemoComent;

    // Reads the records of the kind's table in the data module's order.
    void AbrirTabla();
    // Builds header and grid; after AbrirTabla, before preview or export.
    void PrepararPagina();
    void Previsualizar(QWidget* padre);
    bool ExportarPdf(const QString& ruta);

    // Measures of the page, in report pixels.
    double AltoFilaListado = 0, AnchoCarListado = 0, AltoFila0 = 0;
    double AltoCeldaImpresa = 0, AnchoCeldaImpresa = 0, AltoCabeceraDias = 0, AnchoColumnaHoras = 0;
    int AltoRejilla = 0;
    bool SaltoPagina = false;
    int NumHorario = 0;

private:
    struct Registro {
        std::string abrev, nombre, depart, descrip, tnc, tutor;  // 8-bit
    };
    struct CeldaImpresa {
        Elemento* celda = nullptr;
        std::array<Elemento*, MaxLineasCelda> fondos{};
        std::array<std::array<Elemento*, NumEtiquetasLinea>, MaxLineasCelda> etiquetas{};
    };
    using Celdas = std::array<std::array<std::array<CeldaImpresa, MaxMediasDia>, MaxDias>, NumBandas>;
    using SesionesDia = std::array<std::array<int32_t, MaxMediasDia>, NumCapasAula>;

    QWidget* duenio_;
    std::vector<Registro> registros_;
    std::size_t registro_ = 0;
    int fase_ = 0;
    std::unique_ptr<Celdas> celdas_;
    std::array<std::array<Elemento*, MaxMediasDia>, NumBandas> etiquetasHora_{};
    std::array<Elemento*, 4> etiquetasLista_{};
    Elemento* fondoHoras_ = nullptr;
    std::array<std::array<double, MaxMediasDia>, NumBandas> yFila_{}, altoFila_{};
    double escalaMinuto_ = 0;
    int altoLinea_ = 0;  // one line of a cell (`MedidasUtiles`)
    int paso_ = 2;
    int primeraFila_ = 0;
    int ultimoElemento_ = -1;
    int anchoImprimible_ = 0;
    SesionesDia sesionesDia_{};
    std::array<bool, MaxMediasDia> filaDibujada_{};
    std::array<int, NumBandas> cubiertaHasta_{};
    bool bandaImpresa_ = false;
    bool comentarioImpreso_ = false;
    int filaLista_ = 0, filasLista_ = 0;
    QStringList listaAbrevAsig_, listaNombreAsig_, listaGrupo_, listaProfesor_;

    // A label cut at the column's right edge, as the band is drawn.
    Elemento& CrearEtiqueta(const QString& texto, const QRectF& caja, Banda& banda);
    int AnchoEnBanda(const Banda& banda) const;
    // The timetable drawn smaller when it is wider than its column or
    // taller than the sheet.
    void EncajarEnColumna();
    Elemento& CrearRectangulo(const QRect& caja);
    Elemento& Cabecera(const QRect& caja, const QString& texto, const QFont& fuente);
    void CargarLogos();
    void Geometria();
    void QuitarHuecos();
    int Y0(int banda, int fila) const;
    void ColocarCabecera();
    void CrearDias();
    void CrearHoras();
    void CrearCeldas();
    void CrearCelda(int banda, int dia, int fila);
    void ColocarCelda(int banda, int dia, int fila);
    // Re-lays the rows to the number of items of the current timetable
    // (cells fitted in height, one bell schedule only).
    void AjustarAlturasDia();
    int ElementosEnCelda(int dia, int fila) const;
    Banda* Siguiente();
    bool DetailBandBeforePrint();
    bool Seleccionado(const Registro& r) const;
    void VaciarCeldas();
    void LlenarDia(int dia);
    void LlenarSesionesDia(int dia);
    void ReglaCelda(int dia, int fila, int banda);
    void LlenarCelda(int dia, int fila, int banda, int sesion, int texto);
    void CeldaVacia(int dia, int fila, int banda);
    int ExtenderBloque(int dia, int fila, int banda, int sesion);
    int RellenarCelda(int banda, int sesion, int linea, int fila, int dia);
    void AjustarFondo(CeldaImpresa& c, int linea);
    bool SubDetailBandNeedData() const;
    void SubDetailBandBeforePrint();
    int LlenarListaAsignaturas();
};

// The form of a kind (1 to 3) set up with the current layout of that kind
// (which becomes ModeloImpresion), its table read and its page prepared
// under the busy cursor; `verBandas`: the bands the solution view shows.
std::unique_ptr<TFormHorario> PrepararHorario(QWidget* duenio, int tipo, const std::array<bool, NumBandas>& verBandas);

// The print command of the one-entity timetable tabs (1 teachers, 2 groups,
// 3 rooms): selection and page dialog, then the preview.
void ImprimirHorario();
// The timetables of a kind (1 to 3), restricted to a comma-framed list of
// abbreviations (empty: all), written into the PDF file `ruta`; nothing for
// another kind. No dialog, no preview.
void HorarioAPdf(int tipo, const std::string& lista, const std::string& ruta);
// The same for the one entity whose abbreviation is `abrev` exactly (a comma
// in it is part of it); empty: every entity of the kind.
void HorarioDeAPdf(int tipo, const std::string& abrev, const std::string& ruta);

}  // namespace medranto
