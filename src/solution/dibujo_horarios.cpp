/*
 * Paints a grid with one row per teacher, group or room and time running across, placing
 * half-slots by clock position and not by column number. DibujarCeldaHorarios is the entry: a call
 * for the first visible column paints the whole head row or the whole entity row, and calls for
 * the columns after it paint nothing. Fila loads the entity's session layers and free texts in its
 * constructor; Dibujar then makes two passes, empty frames first and contents over them. Eje, used
 * by head and rows alike, turns column numbers into days, half-slots and pixels.
 */
#include "solution/dibujo_horarios.h"

#include <QPainter>
#include <algorithm>

#include "model/anillos.h"
#include "model/traduccion.h"
#include "platform/ui/texto_qt.h"

namespace medranto {

namespace {

// The time axis of the grid: columns from the first visible one.
struct Eje {
    const DisposicionRejilla& d;
    int desp = 0;

    // The scroll offset is the band-0 position of the first visible column, and band 1 is shifted
    // by the same amount, so both bands keep one clock scale. An index outside the table gives
    // offset 0. The layout pointer must not be null; DibujarCeldaHorarios checks it before an Eje
    // is built.
    explicit Eje(const EstadoRejilla& e) : d(*e.disposicion) {
        const int i = (e.primeraColumna - 1) * d.paso;
        desp = i >= 0 && i < NumMediasHoras ? d.posMediaHora[0][static_cast<std::size_t>(i)] : 0;
    }
    int Columnas() const { return d.numColumnas; }
    // The first column of the day of column c: the columns are the first
    // schedule's, and a half-slot of the second schedule before c may stand
    // later in that day (an afternoon schedule).
    int PrimeraDelDia(int c) const { return 1 + Dia(c) * std::max(1, 2 * d.numPeriodosVista / d.paso); }
    // Index over the whole week, in half-slots. With paso 2, 8 visible periods and horaDesde 2,
    // column 11 has index 20, so its day is 20 / 16 = 1, its half-slot 20 % 16 + 2 = 6, and its
    // day begins at column 1 + 1 * 8 = 9.
    int Indice(int c) const { return (c - 1) * d.paso; }
    // The lower limit of 1 keeps the division valid when no period is visible.
    int Dia(int c) const { return Indice(c) / std::max(1, 2 * d.numPeriodosVista); }
    int Media(int c) const { return Indice(c) % std::max(1, 2 * d.numPeriodosVista) + 2 * (d.horaDesde - 1); }
    int32_t Pos(int b, int i) const { return d.posMediaHora[static_cast<std::size_t>(b)][static_cast<std::size_t>(i)]; }
    int32_t Alto(int b, int i) const { return d.altoMediaHora[static_cast<std::size_t>(b)][static_cast<std::size_t>(i)]; }
    // A negative position or width counts as a half-slot without a place in that band, so this is
    // asked before Pos or Alto is used for drawing.
    bool Dispuesta(int b, int i) const { return i >= 0 && i < NumMediasHoras && Pos(b, i) >= 0 && Alto(b, i) >= 0; }
    // Falls left of r.left() for half-slots scrolled away, which is how Vacia, Columna and
    // CabeceraPeriodos recognise them.
    int Izquierda(const QRect& r, int b, int i) const { return r.left() + Pos(b, i) - desp; }
    QRect Rect(const QRect& r, int b, int i) const {
        const int x = Izquierda(r, b, i);
        return Caja(x, r.top(), x + Alto(b, i) - 1, r.top() + r.height());
    }
};

// One entity's row, drawn from the first column of the day of its first
// visible column: what stands left of that column is not drawn.
class Fila {
public:
    // Needs a valid entity, because its number indexes the groups below; DibujarCeldaHorarios has
    // already returned on a negative one.
    Fila(QPainter& p, EstadoRejilla& e, int fila, const QRect& r)
        : p_(p), e_(e), eje_(e), modelo_(*e.vista.modelo), fila_(fila), r_(r) {
        entidad_ = EntidadPintada(e.vista, fila - 1);
        // Half periods double the lines a cell may take: NumLineas 3 gives 6. A NumLineas of 0
        // still leaves one line.
        maxLineas_ = std::max(1, modelo_.NumLineas) * (M().usarMediasHoras + 1);
        const TModelo& m = M();
        grupoBanda_ = e.vista.recursos == TipoRecurso::Grup && m.usarBandas &&
                      m.Grupos[static_cast<std::size_t>(entidad_)].BANDAH == 1;
        for (int dia = 0; dia < std::clamp(m.nDias, 1, MaxDias); ++dia)
            LlenarCapas(e.vista.recursos, entidad_, dia, dias_[static_cast<std::size_t>(dia)]);
        TextosDeEntidad(e.vista.recursos, entidad_, textos_);
    }

    void Dibujar() {
        p_.fillRect(QRect(r_.left(), r_.top(), e_.largoVisible, r_.height()), Qt::white);
        const int desde = eje_.PrimeraDelDia(e_.primeraColumna);
        // Empty frames are painted for the whole row first: a session of several periods is one
        // wide cell, and a frame painted after it would cut through it.
        for (int c = desde; c < eje_.Columnas(); ++c) {
            if (eje_.Dia(c) >= MaxDias) break;
            // PintaCelda and PintarAnillo are handed e_.vista, so columna has to point at the
            // layers of this column's day before either is called.
            e_.vista.columna = &dias_[static_cast<std::size_t>(eje_.Dia(c))][0];
            if (Grupos()) VaciaGrupo(c);
            else VaciaProfAula(c);
        }
        for (int c = desde; c < eje_.Columnas(); ++c) {
            if (eje_.Dia(c) >= MaxDias) break;
            e_.vista.columna = &dias_[static_cast<std::size_t>(eje_.Dia(c))][0];
            // Band 0 is drawn whatever BandasEnUso says; a further band needs bands switched on
            // and its own entry set.
            for (int b = 0; b < (M().usarBandas ? NumBandas : 1); ++b)
                if (b == 0 || M().BandasEnUso[static_cast<std::size_t>(b)]) Columna(c, b);
        }
    }

private:
    bool Grupos() const { return e_.vista.recursos == TipoRecurso::Grup; }
    bool Aulas() const { return e_.vista.recursos == TipoRecurso::Aula; }
    // Outside the day the answer is -1, the same as for a half-slot without a session.
    int Capa(int capa, int dia, int h) const {
        if (h < 0 || h >= MaxMediasDia) return -1;
        return dias_[static_cast<std::size_t>(dia)][static_cast<std::size_t>(capa)][static_cast<std::size_t>(h)];
    }
    // Half-slot counted over the week, which is also the index into textos_.
    int Hora(int dia, int h) const { return dia * MediasPorDia() + h; }
    int Banda(int s) const { return s >= 0 ? M().Sesiones[static_cast<std::size_t>(s)].banda : -1; }
    int Parte(int s) const { return s >= 0 ? M().Sesiones[static_cast<std::size_t>(s)].parte : 0; }
    int Texto(int dia, int h) const { return h >= 0 && h < MaxMediasDia ? textos_[static_cast<std::size_t>(Hora(dia, h))] : -1; }
    int BandaDeTexto(int t) const { return t >= 0 ? BandaTexto(M().TextosCelda[static_cast<std::size_t>(t)]) : -1; }
    // The band boxes hide texts of teachers and rooms only; a group's text stays visible whatever
    // is ticked.
    bool Oculto(int t) const { return t >= 0 && M().usarBandas && !Grupos() && !e_.cajas[static_cast<std::size_t>(BandaDeTexto(t))]; }
    bool Actual(int dia, int h) const {
        return modelo_.DiaActual == dia && modelo_.MediaHoraActual == h && modelo_.RecursoSeleccionado == entidad_;
    }
    bool Unidas(int capa, int dia, int h, int u) const {
        return u >= 0 && u < MaxMediasDia &&
               CompararCeldas(Capa(capa, dia, h), Capa(capa, dia, u), Hora(dia, h), Hora(dia, u), e_.vista.recursos, entidad_);
    }
    void Marca(const QRect& c, int dia, int h) {
        p_.setBrush(Qt::white);
        PintaCelda(p_, e_.vista, QRect(c.left(), c.top(), c.width(), modelo_.AltoCelda), fila_ - 1, 0, h, dia, -1, c);
    }
    void Vacia(int b, int c, bool actual) {
        const int i = eje_.Indice(c);
        if (!eje_.Dispuesta(b, i)) return;
        const QRect celda = eje_.Rect(r_, b, i);
        if (celda.left() < r_.left()) return;
        Recuadro(p_, celda, Qt::white, ColorMarcoBanda(b));
        // The current cell is outlined in band 0's frame colour, also when its own frame is of
        // band 1.
        if (actual) Contorno(p_, celda, ColorMarcoBanda(0), 3);
        Marca(celda, eje_.Dia(c), eje_.Media(c));
    }

    // A band-0 half-slot of a teacher or room under a session, a free text
    // or, for teachers, a band-1 session at the same clock time.
    bool Ocupada(int dia, int h) const {
        // The layers are read in three ways: without bands layer 0 holds the session, a room with
        // bands may have one in any layer and counts those whose band is ticked, and a teacher's
        // layer 0 counts only with the band-0 box ticked.
        const TModelo& m = M();
        if (!m.usarBandas) {
            if (Capa(0, dia, h) >= 0) return true;
        } else if (Aulas()) {
            for (int k = 0; k < NumCapasAula; ++k)
                if (const int s = Capa(k, dia, h); s >= 0 && Banda(s) < NumBandas && e_.cajas[static_cast<std::size_t>(Banda(s))]) return true;
        } else if (e_.cajas[0] && Capa(0, dia, h) >= 0) {
            return true;
        }
        if (const int t = Texto(dia, h); t >= 0 && !Oculto(t)) return true;
        // A room with bands has had its layers checked above, and a teacher whose band-1 box is
        // clear shows no band-1 session, so neither needs the clock comparison below.
        if (Aulas() && m.usarBandas) return false;
        if (!Aulas() && m.usarBandas && !e_.cajas[1]) return false;
        // One half-slot number can stand at different times in the two bands, so band-1 sessions
        // in the visible range are compared by clock time and not by h == x.
        const int desde = 2 * (eje_.d.horaDesde - 1), hasta = std::min(2 * (eje_.d.horaDesde - 1 + eje_.d.numPeriodosVista), MediasPorDia());
        for (int x = desde; x < hasta; x += eje_.d.paso)
            if (Capa(1, dia, x) >= 0 && SolapanHoras(0, h, 1, x)) return true;
        return false;
    }

    void VaciaProfAula(int c) {
        const int dia = eje_.Dia(c), h = eje_.Media(c);
        if (Ocupada(dia, h)) return;
        // The heavy outline needs a cell that is really empty: a session hidden by its box still
        // gets an empty frame here, but no outline.
        Vacia(0, c, Actual(dia, h) && Capa(0, dia, h) < 0 && Texto(dia, h) < 0);
    }
    // Frames the group's half-slots whether taken or not; Columna paints over the taken ones in
    // the second pass.
    void VaciaGrupo(int c) {
        const int dia = eje_.Dia(c), h = eje_.Media(c), b = grupoBanda_ ? 1 : 0;
        Vacia(b, c, Actual(dia, h) && Capa(b, dia, h) < 0 && Texto(dia, h) < 0);
    }

    // The session of band b taken at (dia, h).
    int SesionDeBanda(int dia, int h, int b) const {
        if (!M().usarBandas || Grupos()) return Capa(b, dia, h);
        if (!e_.cajas[static_cast<std::size_t>(b)]) return -1;
        if (!Aulas()) return Capa(b, dia, h);
        // A room's layers are not numbered by band, so they are searched for the first session of
        // band b.
        for (int k = 0; k < NumCapasAula; ++k)
            if (const int s = Capa(k, dia, h); s >= 0 && Banda(s) == b) return s;
        return -1;
    }

    QRect Celda(int c, int b) const {
        const int dia = eje_.Dia(c), h = eje_.Media(c), i = eje_.Indice(c), paso = eje_.d.paso;
        QRect celda = eje_.Rect(r_, b, i);
        if (modelo_.RepetirEnCadaCelda || Capa(b, dia, h) < 0) return celda;
        // Ends one step before the last visible half-slot, so a block never grows into the next
        // day. With paso 2, h 4 and i 20, joining half-slot 6 gives j 22 and joining 8 gives j 24.
        // A half-slot that is not laid out is passed over without ending the block.
        const int fin = std::min(2 * (eje_.d.horaDesde - 1 + eje_.d.numPeriodosVista), MediasPorDia()) - paso;
        for (int o = h; o < fin && Unidas(b, dia, o, o + paso); o += paso) {
            const int j = i + ((o - h) / paso + 1) * paso;
            if (eje_.Dispuesta(b, j)) celda.setRight(eje_.Izquierda(r_, b, j) + eje_.Alto(b, j) - 2);
        }
        return celda;
    }

    void Columna(int c, int b) {
        const int dia = eje_.Dia(c), h = eje_.Media(c), i = eje_.Indice(c);
        if (!eje_.Dispuesta(b, i)) return;
        int texto = Texto(dia, h);
        if (Oculto(texto)) texto = -1;
        const int f = SesionDeBanda(dia, h, b);
        if (f < 0 && texto < 0) return;
        const QRect celda = Celda(c, b);
        if (celda.left() < r_.left()) return;
        const bool repetir = modelo_.RepetirEnCadaCelda;
        const int antes = h - eje_.d.paso;
        const bool conAnterior = f >= 0 && antes >= 0 &&
                                 CompararCeldas(f, Capa(b, dia, antes), Hora(dia, h), Hora(dia, antes), e_.vista.recursos, entidad_);
        if (f >= 0 || BandaDeTexto(texto) == b) {
            // A later part joined to the cell before gets no frame of its own, since its place
            // belongs to the widened cell of the first part; a free text brings the frame back.
            if (!(!repetir && Parte(f) > 0 && conAnterior && texto < 0)) {
                Recuadro(p_, celda, ColorFondoBanda(b), ColorMarcoBanda(b));
                MarcosSesion(p_, e_, celda, f, dia, h, Actual(dia, h));
            }
        }
        // The limit picks the half-slots after the first visible one: with horaDesde 3 that one is
        // 4, and the limit is 6 for whole periods or 5 for halves. A block's content is thus
        // written once, and a block begun before the visible hours has it written at 4.
        if (!repetir && f >= 0 && h >= 2 * eje_.d.horaDesde - M().usarMediasHoras && conAnterior && texto < 0) {
            Marca(eje_.Rect(r_, b, i), dia, h);
            Corte(celda, h);
            return;
        }
        // Has to come before the branches below: the count decides whether Marca is called and how
        // many lines are left for the free text.
        const int cuenta = Lineas(dia, h, b, f, celda);
        if (Capa(b, dia, h) >= 0 || texto < 0) {
            if (cuenta == 0) Marca(celda, dia, h);
        } else if (!Grupos() || BandaDeTexto(texto) == (grupoBanda_ ? 1 : 0)) {
            TextoLibre(texto, c, cuenta, celda);
        }
        MarcaPermutar(p_, Capa(b, dia, h), celda);
        Corte(celda, h);
    }

    void Corte(const QRect& celda, int h) {
        if (!modelo_.DibujarLineas || !CorteTras(h)) return;
        p_.setPen(Qt::black);
        p_.drawLine(celda.right() + 1, celda.top() - 1, celda.right() + 1, celda.bottom() + 1);
    }

    int Lineas(int dia, int h, int b, int f, const QRect& celda) {
        QRect linea(celda.left(), celda.top(), celda.width(), modelo_.AltoCelda);
        int cuenta = 0;
        std::vector<int> anillos;
        // Several sessions of a room can share the half-slot. Those of band b are written in one
        // cell, which is why linea, cuenta and anillos outlive the loop steps.
        if (Aulas() && f >= 0) {
            for (int k = 0; k < NumCapasAula; ++k) {
                const int s = Capa(k, dia, h);
                if (s < 0) continue;
                if (M().usarBandas ? (e_.cajas[static_cast<std::size_t>(b)] && Banda(s) != b) : Banda(s) != b) continue;
                PintarAnillo(p_, e_.vista, fila_ - 1, s, dia, h, celda, linea, cuenta, maxLineas_, anillos);
            }
        } else if (Capa(b, dia, h) >= 0) {
            PintarAnillo(p_, e_.vista, fila_ - 1, Capa(b, dia, h), dia, h, celda, linea, cuenta, maxLineas_, anillos);
        }
        return cuenta;
    }

    void TextoLibre(int texto, int c, int cuenta, const QRect& celda) {
        const TTextoCelda& x = M().TextosCelda[static_cast<std::size_t>(texto)];
        const int b = BandaTexto(x), i = eje_.Indice(c);
        if (!eje_.Dispuesta(b, i)) return;
        const QRect zona = eje_.Rect(r_, b, i);
        const int izquierda = zona.left() + 20;
        const int derecha = std::min(zona.left() + modelo_.AnchoCelda + 15, celda.right() + 1 - 4);
        int arriba = zona.top() + 3;
        // Takes the lines left over by the sessions, at most 5. An empty text is skipped but uses
        // up its turn: with maxLineas_ 3 and cuenta 1, only the first two texts are looked at.
        for (int k = 0; k < std::min(maxLineas_ - cuenta, 5); ++k) {
            if (x.textos[static_cast<std::size_t>(k)].vacio()) continue;
            if (celda.bottom() + 1 - 6 < arriba) break;
            // The last line is cut 4 pixels before the cell's end: starting at 45 with altoLetra
            // 14 and celda.bottom() 59, it ends at 56 and not at 59. The clip below keeps the
            // letters inside that area.
            const int abajo = std::min(arriba + eje_.d.altoLetra, celda.bottom() + 1 - 4);
            if (abajo <= arriba || derecha <= izquierda) break;
            const QRect area = Caja(izquierda, arriba, derecha, abajo);
            p_.fillRect(area, ColorFondoBanda(b));
            p_.save();
            p_.setClipRect(area, Qt::IntersectClip);
            p_.setPen(Qt::black);
            p_.drawText(area, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                        QDesdeAnsi(std::string(x.textos[static_cast<std::size_t>(k)].str(), 0, 25)));
            p_.restore();
            arriba = abajo;
        }
    }

    QPainter& p_;
    EstadoRejilla& e_;
    Eje eje_;
    const TModeloCelda& modelo_;
    int fila_;
    QRect r_;
    int entidad_ = -1, maxLineas_ = 1;
    bool grupoBanda_ = false;
    // Indexed by day, layer and half-slot; vista.columna points in here while the row is drawn.
    std::array<CapasDia, MaxDias> dias_{};
    TextosSemana textos_{};
};

// The head row: each column's day name, and the period texts of the bands.
void CabeceraPeriodos(QPainter& p, const EstadoRejilla& e, const QRect& r) {
    const Eje eje(e);
    const DisposicionRejilla& d = eje.d;
    p.fillRect(QRect(r.left(), r.top(), e.largoVisible, r.height()), ColorCabecera());
    for (int c = eje.PrimeraDelDia(e.primeraColumna); c < eje.Columnas(); ++c) {
        const int i = eje.Indice(c);
        // Without a place in band 0 the column is skipped for band 1 as well.
        if (!eje.Dispuesta(0, i) || eje.Dia(c) >= MaxDias) continue;
        const int x0 = eje.Izquierda(r, 0, i);
        p.setPen(Qt::black);
        if (x0 >= r.left())
            p.drawText(QRect(x0 + 5, r.top(), eje.Alto(0, i) - 5, d.altoLetra), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                       QDesdeAnsi(NombreDia(eje.Dia(c))));
        for (int u = 0; u < NumBandas; ++u) {
            if (!d.bandas[static_cast<std::size_t>(u)] || !eje.Dispuesta(u, i)) continue;
            const int x = eje.Izquierda(r, u, i);
            if (x < r.left()) continue;
            p.setPen(u > 0 ? ColorMarcoBanda(1) : QColor(Qt::black));
            // The day name takes the top line, so band u writes on line u + 1, at the band's own
            // clock position.
            p.drawText(QRect(x + 2, r.top() + (u + 1) * d.altoLetra, eje.Alto(u, i) - 2, d.altoLetra),
                       Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, TextoPeriodo(u, eje.Media(c)));
        }
    }
}

}  // namespace

void DibujarCeldaHorarios(QPainter& p, EstadoRejilla& e, int col, int fila, const QRect& r) {
    if (!e.disposicion || !e.vista.modelo) return;
    const TipoRecurso tipo = e.vista.recursos;
    if (M().numRecursos(tipo) <= 0) return;
    if (col == 0 && fila == 0) {
        p.fillRect(r, ColorCabecera());
        return;
    }
    if (fila == 0) {
        // Here r belongs to the first visible column and is the origin from which the whole row is
        // measured.
        if (col == e.primeraColumna) CabeceraPeriodos(p, e, r);
        return;
    }
    const int entidad = EntidadPintada(e.vista, fila - 1);
    if (entidad < 0) return;
    if (col == 0) {
        const TRecurso& rec = M().recursos(tipo)[static_cast<std::size_t>(entidad)];
        p.setPen(Qt::black);
        p.drawText(r.adjusted(5, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                   QDesdeAnsi(tipo == TipoRecurso::Prof ? rec.NOMBRE.str() : rec.ABREV.str()));
    } else if (col == e.primeraColumna) {
        Fila(p, e, fila, r).Dibujar();
    }
}

}  // namespace medranto
