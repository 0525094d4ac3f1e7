// What the two timetable drawings share: the state of the grid drawn, the
// colours and frames of the cells, the sessions of an entity's day by
// layer, the session lines of a cell and the marks drawn over it.
#pragma once

#include <QColor>
#include <QRect>
#include <QString>
#include <array>
#include <vector>

#include "solution/almacen/disposicion_rejilla.h"
#include "solution/pintor_celda.h"

class QPainter;

namespace medranto {

// Colours of the timetable grids.
inline QColor ColorCabecera() { return QColor(240, 240, 240); }
inline QColor ColorFondoBanda(int banda) { return banda == 1 ? QColor(234, 227, 215) : QColor(240, 240, 240); }
inline QColor ColorMarcoBanda(int banda) { return banda == 1 ? QColor(128, 0, 0) : QColor(109, 109, 109); }
inline QColor ColorRelacionada() { return QColor(128, 0, 0); }
inline QColor ColorActual() { return QColor(255, 0, 0); }
inline QColor ColorFija() { return QColor(0, 255, 0); }
inline QColor ColorMarcada() { return QColor(0, 255, 255); }

// The sessions of one day of an entity by layer (-1 empty): rooms' occupied
// layers packed from layer 0, teachers' and groups' bands as they are.
using CapasDia = std::array<ColumnaSesiones, NumCapasAula>;

// What a grid's drawing reads of its frame, and the layers it fills.
struct EstadoRejilla {
    VistaPintada vista;
    const DisposicionRejilla* disposicion = nullptr;
    std::array<bool, NumBandas> cajas{true, true};  // "Ver Marcos" of teachers and rooms
    int primeraFila = 1;                            // first row shown under the head
    int primeraColumna = 1;                         // first column shown beside the head
    int largoVisible = 0;                           // pixels of data shown along the time axis
    CapasDia capas{};                               // the day (or, per day, the row) drawn
};

// Bands whose sessions and free texts are shown: in use and, for teachers
// and rooms, ticked.
bool BandaVisible(const EstadoRejilla& e, int banda);
// The session in a layer of a resource's grid at a slot of the week; -1
// when empty or not a session in use.
int SesionEnCapa(const TRecurso& r, int capa, int hora);
// The sessions of entity `e` on day `dia` by layer.
void LlenarCapas(TipoRecurso tipo, int e, int dia, CapasDia& capas);
// The free cell texts of an entity by slot of the week (-1 none).
using TextosSemana = std::array<int16_t, NumMediasHoras>;
void TextosDeEntidad(TipoRecurso tipo, int e, TextosSemana& textos);
// Band of a free cell text: kept in the last byte of its fifth line.
int BandaTexto(const TTextoCelda& t);
// The head text of a half-slot of a band: its text, else its clock times.
QString TextoPeriodo(int banda, int media);
// Whether the day is cut after half-slot `media`.
bool CorteTras(int media);

// A rectangle of pixels [left, right) x [top, bottom), as the drawings
// reckon cells.
inline QRect Caja(int izquierda, int arriba, int derecha, int abajo) {
    return QRect(QPoint(izquierda, arriba), QPoint(derecha - 1, abajo - 1));
}
// The outline of `r` in a pen `ancho` pixels wide centred on its edge.
void Contorno(QPainter& p, const QRect& r, const QColor& color, int ancho);
// `r` filled and outlined one pixel wide.
void Recuadro(QPainter& p, const QRect& r, const QColor& fondo, const QColor& pluma);

// The frames over a cell holding `sesion` at (dia, media):
// related to the selected session, the current cell, fixed, marked.
void MarcosSesion(QPainter& p, const EstadoRejilla& e, const QRect& r, int sesion, int dia, int media,
                  bool actual);
// The permute number of the session, white on black at the corner.
void MarcaPermutar(QPainter& p, int sesion, const QRect& r);

// The lines of the sessions at (dia, media) in the ring of `sesion`, one
// per member placed there, from the member of smallest index; each ring
// once per cell (`anillos` keeps those done). Stops at `maxLineas`.
void PintarAnillo(QPainter& p, const VistaPintada& v, int fila, int sesion, int dia, int media, const QRect& celda,
                  QRect& linea, int& cuenta, int maxLineas, std::vector<int>& anillos);

}  // namespace medranto
