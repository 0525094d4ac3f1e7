/*
 * Draws the weekly timetable of one entity, with a column per day and the periods running down.
 * Day heads are painted cell by cell, but the hour column and each day's body are painted whole in
 * the call for the first visible row, and calls for the other rows draw nothing. For a day, a
 * short-lived Columna loads the free texts and the session layers, lays down the empty half-slots,
 * and then draws sessions and texts over them. Heads and cells take their heights from the same
 * layout and subtract the same scroll offset, which keeps them level.
 */
#include "solution/dibujo_horario.h"

#include <QPainter>
#include <algorithm>

#include "model/anillos.h"
#include "model/traduccion.h"
#include "platform/ui/texto_qt.h"

namespace medranto {

namespace {

// One day column of the grid, drawn from its first visible row. The rows
// are the first schedule's: a half-slot of the second schedule before that
// row may stand later in the day (an afternoon schedule) and is drawn where
// its time falls, so every half-slot of the day shown is gone through.
class Columna {
public:
    // The layout and the cell model are dereferenced here, so both pointers must be set;
    // DibujarCeldaHorario checks them first.
    Columna(QPainter& p, EstadoRejilla& e, int dia, const QRect& r)
        : p_(p), e_(e), d_(*e.disposicion), modelo_(*e.vista.modelo), dia_(dia), r_(r) {
        paso_ = d_.paso;
        // Periods count from 1 and half-slots from 0: horaDesde 3 gives 4, and with a step of 2 a
        // first visible row of 2 makes primera_ 6.
        desde_ = 2 * (d_.horaDesde - 1);
        primera_ = desde_ + (e.primeraFila - 1) * paso_;
        // An exclusive end, held to the day's length so that Hora never runs into the next day.
        ultima_ = std::min(2 * (d_.horaDesde - 1 + d_.numPeriodosVista), MediasPorDia());
        // Band 0's position is the offset for both bands, so the first visible row lands on the
        // top of the rectangle and the bands stay level with each other.
        desp_ = primera_ >= 0 && primera_ < MaxMediasDia ? Pos(0, primera_) : 0;
        entidad_ = EntidadPintada(e.vista, 0);
        maxLineas_ = std::max(1, modelo_.NumLineas) * (M().usarMediasHoras + 1);
        TextosDeEntidad(e.vista.recursos, entidad_, textos_);
    }

    void Dibujar() {
        // The rectangle passed covers one row, while the column is painted down to the visible
        // length.
        p_.fillRect(QRect(r_.left(), r_.top(), r_.width(), e_.largoVisible), Qt::white);
        // The layers must be filled before anything is drawn, as Capa reads them and the view
        // handed to PintaCelda points at them.
        LlenarCapas(e_.vista.recursos, entidad_, dia_, e_.capas);
        e_.vista.columna = &e_.capas[0];
        // Empty cells come first because sessions and texts are painted over them.
        if (Grupos()) VaciasGrupo();
        else VaciasProfAula();
        for (int t = desde_; t < ultima_; t += paso_)
            for (int v = 0; v < (M().usarBandas ? NumBandas : 1); ++v)
                if (v == 0 || M().BandasEnUso[static_cast<std::size_t>(v)]) MediaHora(t, v);
    }

private:
    int32_t Pos(int b, int t) const { return d_.posMediaHora[static_cast<std::size_t>(b)][static_cast<std::size_t>(t)]; }
    int32_t Alto(int b, int t) const { return d_.altoMediaHora[static_cast<std::size_t>(b)][static_cast<std::size_t>(t)]; }
    // A negative position or height marks a half-slot the layout leaves out; Rect must not be used
    // for it.
    bool Dispuesta(int b, int t) const { return t >= 0 && t < MaxMediasDia && Pos(b, t) >= 0 && Alto(b, t) >= 0; }
    QRect Rect(int b, int t) const {
        const int arriba = r_.top() + Pos(b, t) - desp_;
        // The height loses one pixel here and Caja's bottom is exclusive: position 40 and height
        // 20, with no offset, cover 40 to 58.
        return Caja(r_.left(), arriba, r_.left() + r_.width(), arriba + Alto(b, t) - 1);
    }
    bool Grupos() const { return e_.vista.recursos == TipoRecurso::Grup; }
    int Capa(int capa, int t) const {
        // Times outside the day answer -1, so neighbours such as t - paso_ can be asked for
        // freely.
        return t >= 0 && t < MaxMediasDia ? e_.capas[static_cast<std::size_t>(capa)][static_cast<std::size_t>(t)] : -1;
    }
    int Hora(int t) const { return dia_ * MediasPorDia() + t; }
    int Banda(int s) const { return s >= 0 ? M().Sesiones[static_cast<std::size_t>(s)].banda : -1; }
    int BandaGrupo() const {
        // Needs a valid entity, since the group list is indexed without a check; the caller
        // returns early when there is none.
        const int b = M().Grupos[static_cast<std::size_t>(entidad_)].BANDAH;
        return M().usarBandas && b == 1 ? 1 : 0;
    }
    bool Actual(int t) const { return modelo_.DiaActual == dia_ && modelo_.MediaHoraActual == t; }
    // The free text of the half-slot, -1 when none.
    int Texto(int t) const { return t >= 0 && t < MaxMediasDia ? textos_[static_cast<std::size_t>(Hora(t))] : -1; }
    int BandaDeTexto(int texto) const { return texto >= 0 ? BandaTexto(M().TextosCelda[static_cast<std::size_t>(texto)]) : -1; }

    // An empty half-slot: its frame, the wide frame of the current cell,
    // and its availability mark.
    void Vacia(int b, int t, bool actual) {
        if (!Dispuesta(b, t)) return;
        const QRect c = Rect(b, t);
        if (c.top() < r_.top()) return;  // above the first visible row
        Recuadro(p_, c, Qt::white, ColorMarcoBanda(b));
        if (actual) Contorno(p_, c, ColorMarcoBanda(0), 3);
        Marca(c, t);
    }
    void Marca(const QRect& c, int t) {
        p_.setBrush(Qt::white);
        PintaCelda(p_, e_.vista, QRect(c.left(), c.top(), c.width(), modelo_.AltoCelda), 0, 0, t, dia_, -1, c);
    }

    void VaciasProfAula() {
        const auto& cajas = e_.cajas;
        // One band supplies the empty cells: band 0 unless only band 1 is ticked.
        const int banda = cajas[0] ? 0 : cajas[1] ? 1 : 0;
        for (int t = desde_; t < ultima_; t += paso_) {
            // Without bands these stay -1, so an empty cell is laid under sessions too and they
            // cover it later.
            std::array<int, NumBandas> s{-1, -1};
            if (M().usarBandas) {
                if (e_.vista.recursos == TipoRecurso::Aula) {
                    if (const int x = Capa(0, t); x >= 0 && Banda(x) < NumBandas) s[static_cast<std::size_t>(Banda(x))] = x;
                } else {
                    s = {Capa(0, t), Capa(1, t)};
                }
            }
            const int texto = Texto(t);
            const bool libre = s[static_cast<std::size_t>(banda)] < 0 && !(texto >= 0 && BandaDeTexto(texto) == banda);
            // The current cell's wide frame is held back where a session or a band 0 text stands,
            // even if the chosen band is free.
            if (libre) Vacia(banda, t, Actual(t) && Capa(0, t) < 0 && !(texto >= 0 && BandaDeTexto(texto) == 0));
        }
    }

    void VaciasGrupo() {
        const int b = BandaGrupo();
        for (int t = desde_; t < ultima_; t += paso_) Vacia(b, t, Actual(t) && Capa(b, t) < 0 && Texto(t) < 0);
    }

    // The session of band v taken at t.
    int SesionDeBanda(int t, int v) const {
        // Without bands the band number serves directly as the layer, and the tick boxes are not
        // consulted.
        if (!M().usarBandas) return Capa(v, t);
        if (!BandaVisible(e_, v)) return -1;
        if (e_.vista.recursos != TipoRecurso::Aula) return Capa(v, t);
        // Packing a room's layers lost their band, so each one is searched for a session whose own
        // band is v.
        for (int capa = 0; capa < NumCapasAula; ++capa)
            if (const int s = Capa(capa, t); s >= 0 && Banda(s) == v) return s;
        return -1;
    }

    // Sessions of layer `capa` at t and at u drawn as one cell.
    bool Unidas(int capa, int t, int u) const {
        return u >= 0 && u < MaxMediasDia &&
               CompararCeldas(Capa(capa, t), Capa(capa, u), Hora(t), Hora(u), e_.vista.recursos, entidad_);
    }
    int Parte(int s) const { return s >= 0 ? M().Sesiones[static_cast<std::size_t>(s)].parte : 0; }

    // The cell of a session (or free text) of band v at t: with one cell
    // per session, grown down over the later parts of the session.
    QRect Celda(int t, int v, int f) const {
        QRect celda = Rect(v, t);
        if (modelo_.RepetirEnCadaCelda || f < 0) return celda;
        // Grows while the next step holds a later part of the same cell. With a step of 2, a
        // session at 4 with parts at 6 and 8 ends at the bottom of 8; a part 0 there starts
        // another cell and stops it.
        int h = t;
        while (h + paso_ < ultima_ && Parte(Capa(v, h + paso_)) != 0 && Unidas(v, h, h + paso_)) h += paso_;
        if (h != t && Dispuesta(v, h)) celda.setBottom(Rect(v, h).bottom());
        return celda;
    }

    void MediaHora(int t, int v) {
        if (!Dispuesta(v, t)) return;
        int texto = Texto(t);
        // A text in a hidden band is dropped here, before the test that decides whether there is
        // anything to draw.
        if (texto >= 0 && M().usarBandas && !Grupos() && !BandaVisible(e_, BandaDeTexto(texto))) texto = -1;
        const int f = SesionDeBanda(t, v);
        if (f < 0 && texto < 0) return;
        const QRect celda = Celda(t, v, f);
        if (celda.top() < 0) return;
        // A text of the other band gets no box in this pass; it gets one when its own band is
        // drawn.
        if (f >= 0 || BandaDeTexto(texto) == v) {
            // A later part joined to the step before was already covered by the cell grown from
            // the first part, and a second box would cut that cell in two. A free text here still
            // forces its own box.
            const bool continuacion = !modelo_.RepetirEnCadaCelda && f >= 0 && Parte(f) > 0 && texto < 0 &&
                                      t - paso_ >= 0 &&
                                      CompararCeldas(f, Capa(v, t - paso_), Hora(t), Hora(t - paso_), e_.vista.recursos, entidad_);
            if (continuacion) {
                // The grown cell has painted over this area, so the mark is put back on top. With
                // horaDesde 1 this begins at half-slot 2, or at 1 when usarMediasHoras is 1,
                // leaving out the first row.
                if (t >= 2 * d_.horaDesde - M().usarMediasHoras && v == 0) Marca(Rect(v, t), t);
                return;
            }
            Recuadro(p_, celda, ColorFondoBanda(v), ColorMarcoBanda(v));
            MarcosSesion(p_, e_, celda, f, dia_, t, Actual(t) && f >= 0 && Banda(f) == modelo_.BandaActual);
        }
        // The number of session lines drawn tells the free text how far down to start.
        int cuenta = Lineas(t, v, f, celda);
        if (texto >= 0 && BandaDeTexto(texto) == v && (!Grupos() || v == BandaGrupo())) TextoLibre(texto, t, cuenta);
        // Comes after the lines, which would otherwise cover the number in the corner.
        MarcaPermutar(p_, Capa(v, t), celda);
        if (modelo_.DibujarLineas && CorteTras(t)) {
            p_.setPen(Qt::black);
            p_.drawLine(celda.left() - 1, celda.bottom() + 1, celda.right() + 1, celda.bottom() + 1);
        }
    }

    // The session lines of the cell; their number.
    int Lineas(int t, int v, int f, const QRect& celda) {
        QRect linea(celda.left(), celda.top(), celda.width(), modelo_.AltoCelda);
        int cuenta = 0;
        // Shared by all layers of the cell, so a ring with members in two of them is listed once.
        std::vector<int> anillos;
        if (!Grupos() && f >= 0) {
            const int capas = e_.vista.recursos == TipoRecurso::Prof ? NumBandas : NumCapasAula;
            for (int k = 0; k < capas; ++k) {
                const int s = Capa(k, t);
                // With bands in use, other bands' sessions are left out only if band v is visible;
                // without bands, only sessions of band v pass.
                if (s < 0 || (M().usarBandas ? (BandaVisible(e_, v) && Banda(s) != v) : Banda(s) != v)) continue;
                PintarAnillo(p_, e_.vista, 0, s, dia_, t, celda, linea, cuenta, maxLineas_, anillos);
            }
        } else if (Capa(v, t) >= 0 && BandaVisible(e_, v)) {
            PintarAnillo(p_, e_.vista, 0, Capa(v, t), dia_, t, celda, linea, cuenta, maxLineas_, anillos);
        }
        return cuenta;
    }

    void TextoLibre(int texto, int t, int cuenta) {
        const TTextoCelda& x = M().TextosCelda[static_cast<std::size_t>(texto)];
        const int b = BandaTexto(x);
        if (!Dispuesta(b, t)) return;
        const QRect c = Rect(b, t);
        const int izquierda = c.left() + 20, derecha = izquierda + modelo_.AnchoCelda - 5;
        // Starts below the session lines: two lines of height 14 put the text 31 pixels under the
        // cell's top.
        int arriba = c.top() + 3 + modelo_.AltoCelda * cuenta;
        const int fin = c.bottom() + 1;
        for (int k = 0; k < std::min<int>(maxLineas_ - cuenta, 5); ++k) {
            // An empty line takes no height, but it still uses up one of the lines allowed.
            if (x.textos[static_cast<std::size_t>(k)].vacio()) continue;
            // The last line is cut short of the cell's bottom edge so that the frame stays whole.
            const int abajo = std::min(arriba + d_.altoLetra, fin - 2);
            if (abajo <= arriba || derecha <= izquierda) break;
            const QRect area = Caja(izquierda, arriba, derecha, abajo);
            p_.fillRect(area, ColorFondoBanda(b));
            p_.setPen(Qt::black);
            // Saving and restoring the painter drops the clip, which would otherwise hide whatever
            // is drawn next.
            p_.save();
            p_.setClipRect(area, Qt::IntersectClip);
            // Stopping at 25 characters keeps out the byte at index 25, which in the fifth line
            // holds the band and not text.
            p_.drawText(area, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                        QDesdeAnsi(std::string(x.textos[static_cast<std::size_t>(k)].str(), 0, 25)));
            p_.restore();
            arriba = abajo;
        }
    }

    QPainter& p_;
    EstadoRejilla& e_;
    const DisposicionRejilla& d_;
    const TModeloCelda& modelo_;
    int dia_;
    QRect r_;
    int paso_ = 2, desde_ = 0, primera_ = 0, ultima_ = 0, desp_ = 0, entidad_ = -1, maxLineas_ = 1;
    TextosSemana textos_{};
};

// The period heads of the bands shown, at their clock positions.
void CabeceraHoras(QPainter& p, const EstadoRejilla& e, const QRect& r) {
    const DisposicionRejilla& d = *e.disposicion;
    p.fillRect(QRect(r.left(), r.top(), r.width(), e.largoVisible), ColorCabecera());
    const int desde = 2 * (d.horaDesde - 1), primera = desde + (e.primeraFila - 1) * d.paso;
    const int ultima = std::min(2 * (d.horaDesde - 1 + d.numPeriodosVista), MediasPorDia());
    if (primera < 0 || primera >= MaxMediasDia) return;
    // The same band 0 offset as in Columna, so each head stands beside its cell.
    const int desp = d.posMediaHora[0][static_cast<std::size_t>(primera)];
    const bool grupos = e.vista.recursos == TipoRecurso::Grup;
    const int entidad = EntidadPintada(e.vista, 0);
    const int bandaGrupo = grupos && entidad >= 0 && M().usarBandas && M().Grupos[static_cast<std::size_t>(entidad)].BANDAH == 1;
    for (int t = desde; t < ultima; t += d.paso)  // a later schedule's heads may stand below earlier half-slots
        for (int b = 0; b < NumBandas; ++b) {
            // A group shows only the heads of its own schedule; teachers and rooms show those of
            // each visible band in the layout.
            if (!d.bandas[static_cast<std::size_t>(b)] || !BandaVisible(e, b) || (grupos && b != bandaGrupo)) continue;
            const int pos = d.posMediaHora[static_cast<std::size_t>(b)][static_cast<std::size_t>(t)];
            if (pos < 0) continue;
            const int arriba = r.top() + pos - desp;
            if (arriba < r.top()) continue;
            // Band 1 heads are shifted right to stand beside band 0's, except for groups, where a
            // single band has the whole width.
            const int izquierda = b > 0 && !grupos ? r.left() + d.xTextoBanda1 : r.left();
            p.setPen(b > 0 ? ColorMarcoBanda(1) : QColor(Qt::black));
            p.drawText(QRect(izquierda + 2, arriba, r.width() - (izquierda - r.left()) - 2, d.altoLetra),
                       Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, TextoPeriodo(b, t));
        }
}

}  // namespace

void DibujarCeldaHorario(QPainter& p, EstadoRejilla& e, int col, int fila, const QRect& r) {
    if (!e.disposicion || !e.vista.modelo) return;
    const TipoRecurso tipo = e.vista.recursos;
    // With no entity of this kind the whole grid is painted as head background, clearing what was
    // there.
    if (M().numRecursos(tipo) <= 0) {
        p.fillRect(r, ColorCabecera());
        return;
    }
    if (EntidadPintada(e.vista, 0) < 0) return;
    if (col == 0 && fila == 0) {
        p.fillRect(r, ColorCabecera());
    } else if (col == 0) {
        // Later rows of this column are skipped, or they would paint over the heads already drawn.
        if (fila == e.primeraFila) CabeceraHoras(p, e, r);
    } else if (fila == 0) {
        p.fillRect(r, ColorCabecera());
        p.setPen(Qt::black);
        p.drawText(r.adjusted(5, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, QDesdeAnsi(NombreDia(col - 1)));
    } else if (fila == e.primeraFila && col - 1 < MaxDias) {
        // Column 0 holds the hours, so column 1 is day 0.
        Columna(p, e, col - 1, r).Dibujar();
    }
}

}  // namespace medranto
