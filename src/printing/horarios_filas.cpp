// The row of one entity in the collective timetables: which entities
// print, where their cells go on the page (a session spanning several
// periods as one cell), and the lines of each cell.
#include <QString>
#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <cstdio>
#include <cstring>
#include <set>

#include "app/ventanas/form_color.h"
#include "model/anillos.h"
#include "model/horas_banda.h"
#include "platform/ui/texto_qt.h"
#include "printing/horarios.h"

namespace medranto {

namespace sc = seleccion_colectiva;

namespace {

const QColor RojoOscuro(128, 0, 0);

// The size test comes first because std::equal reads b over the whole length of a.
bool Igual(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return std::tolower(x) == std::tolower(y); });
}

std::string Minusculas(std::string t) {
    for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return t;
}

// Part 0 opens a lesson and higher numbers are its later periods. An invalid index such as -1 also
// gives 0, so an empty cell ends a merge in Fusionar and is no continuation.
int Parte(int q) { return SesionValida(q) ? M().Sesiones[static_cast<std::size_t>(q)].parte : 0; }

}  // namespace

// The filters are tried in order and the first one set decides alone. A range needs both ends at 1
// or more and is matched against the running counter, so DetailBandBeforePrint must have counted
// this entity already: 3 to 5 prints the third to fifth entities, whatever their index.
bool TFormHorarios::Seleccionada(int e) const {
    const TRecurso& r = M().recursos(vista_.recursos)[static_cast<std::size_t>(e)];
    if (sc::RangoDesde >= 1 && sc::RangoHasta >= 1)
        return sc::RangoDesde <= sc::ContadorEntidades && sc::ContadorEntidades <= sc::RangoHasta;
    // The list needs a comma at both ends as well as between entries: in ",A10,B2," the search for
    // ",A1," fails, where a bare "A1" would match inside A10.
    if (!sc::ListaAbreviaturas.empty())
        return sc::ListaAbreviaturas.find("," + std::string(r.ABREV.str()) + ",") != std::string::npos;
    if (vista_.recursos == TipoRecurso::Prof && !sc::DepartamentoFiltro.empty())
        return Minusculas(r.DEPART.str()) == Minusculas(sc::DepartamentoFiltro);
    return true;
}

bool TFormHorarios::MarcoVisible(int banda) const {
    const auto b = static_cast<std::size_t>(banda);
    if (vista_.recursos == TipoRecurso::Prof) return vista_.marcosProf[b];
    if (vista_.recursos == TipoRecurso::Aula) return vista_.marcosAula[b];
    return true;
}

// The session of band b's cell at half-slot s of the day.
int TFormHorarios::SesionDeCelda(int b, int s) const {
    // For teachers and groups the layer index is the band. A room's layers may hold sessions of
    // either schedule, so they are searched for the first one whose own banda is b. Without two
    // schedules the layer is read directly and the frame switches play no part.
    const auto ms = static_cast<std::size_t>(s);
    if (!M().usarBandas) return capas_[static_cast<std::size_t>(b)][ms];
    if (vista_.recursos == TipoRecurso::Aula) {
        if (!MarcoVisible(b)) return -1;
        for (const ColumnaSesiones& capa : capas_)
            if (capa[ms] >= 0 && M().Sesiones[static_cast<std::size_t>(capa[ms])].banda == b) return capa[ms];
        return -1;
    }
    return MarcoVisible(b) ? capas_[static_cast<std::size_t>(b)][ms] : -1;
}

// textos_ covers the whole week while capas_ holds one day, hence the day offset. With two
// schedules, a teacher's or room's text is dropped when the frame of the text's own band is off.
int TFormHorarios::TextoLibre(int d, int s) const {
    const int t = textos_[static_cast<std::size_t>(d * MediasPorDia() + s)];
    if (t < 0 || !M().usarBandas || vista_.recursos == TipoRecurso::Grup) return t;
    return MarcoVisible(BandaTexto(M().TextosCelda[static_cast<std::size_t>(t)])) ? t : -1;
}

TFormHorarios::CeldaImpresa& TFormHorarios::Celda(int b, int d, int s) {
    return celdas_[static_cast<std::size_t>(b)][static_cast<std::size_t>(geo_.Indice(d, s))];
}

bool TFormHorarios::DetailBandBeforePrint() {
    // Counted before any test, so the range in Seleccionada numbers the skipped entities too.
    ++sc::ContadorEntidades;
    const int e = vista_.entidades[static_cast<std::size_t>(entidadActual_)];
    if (pagina_.x < 0 || e < 0 || e >= M().numRecursos(vista_.recursos) || e >= MaxProfes || !Seleccionada(e))
        return false;
    // The page break of a new section goes to its first printed row: entities refused above leave
    // seccionNueva_ set for the next one.
    detalle_.paginaNueva = seccionNueva_;
    seccionNueva_ = false;
    entidad_ = e;
    const TRecurso& r = M().recursos(vista_.recursos)[static_cast<std::size_t>(e)];
    LabNombreST.texto->texto = QDesdeAnsi(vista_.recursos == TipoRecurso::Prof ? r.NOMBRE.str() : r.ABREV.str());
    LabNombreST.Mostrar(true);
    // The cell elements are reused from row to row, so whatever the previous entity left visible
    // is hidden first; ColumnaDeFila then shows what this one needs.
    for (auto& banda : celdas_)
        for (CeldaImpresa& c : banda) {
            if (!c.marco) continue;
            c.marco->visible = false;
            for (LineaCelda& l : c.lineas) {
                l.fondo->visible = l.libre->visible = false;
                for (int n = 0; n <= ultimoElemento_; ++n) l.elementos[static_cast<std::size_t>(n)]->visible = false;
            }
        }
    TextosDeEntidad(vista_.recursos, e, textos_);
    // Each schedule's columns go on until one lies past the page: a column
    // of the other schedule at the same period may still end before it.
    std::array<bool, NumBandas> pasada{};
    // A schedule not in use counts as finished from the start; otherwise seguir would stay true
    // and the loops would run through the whole week.
    for (int b = 0; b < NumBandas; ++b) pasada[static_cast<std::size_t>(b)] = !geo_.bandaEnUso[static_cast<std::size_t>(b)];
    auto seguir = [&] { return std::find(pasada.begin(), pasada.end(), false) != pasada.end(); };
    for (int d = 0; d < M().nDias && d < MaxDias && seguir(); ++d) {
        // capas_ holds a single day and must be refilled before any column of day d is read;
        // merging and overlap tests look no further than this day.
        LlenarCapas(vista_.recursos, e, d, capas_);
        for (int s = geo_.Primera(); s < geo_.horaHasta * 2 && seguir(); s += geo_.paso)
            for (int b = 0; b < NumBandas; ++b) {
                bool& fuera = pasada[static_cast<std::size_t>(b)];
                if (!fuera && geo_.Existe(b, geo_.Indice(d, s))) fuera = !ColumnaDeFila(d, s, b);
            }
    }
    return true;
}

// Widens the cell of session q over the following columns holding the
// next parts of the same lesson; the cell's width.
int TFormHorarios::Fusionar(int b, int d, int s, int q, int x, int w) const {
    // A later part normally belongs to a cell begun earlier and is not widened. In the page's
    // first column it does start a cell, because the part before it is not on this page.
    if (modelo_.RepetirEnCadaCelda || q < 0 || (Parte(q) != 0 && geo_.Indice(d, s) != PrimeraColumna(b))) return w;
    const auto& capa = capas_[static_cast<std::size_t>(b)];
    const int base = d * MediasPorDia();
    // Neighbours are compared pair by pair, so a lesson of parts 0, 1, 2 grows one step at a time,
    // and a new part 0 stops it. The starting width is a column less one pixel: two 60-pixel
    // columns give 59 + 60 = 119.
    for (int t = s + geo_.paso; t < geo_.horaHasta * 2; t += geo_.paso) {
        const int antes = capa[static_cast<std::size_t>(t - geo_.paso)], ahora = capa[static_cast<std::size_t>(t)];
        if (!CompararCeldas(antes, ahora, base + t - geo_.paso, base + t, vista_.recursos, entidad_) || Parte(ahora) == 0)
            break;
        const int extra = geo_.AnchoColumna[static_cast<std::size_t>(b)][static_cast<std::size_t>(geo_.Indice(d, t))];
        // A part that would cross the page's right edge is left out, and the cell keeps the width
        // reached so far.
        if (x + w + extra > AnchoDetalle()) break;
        w += extra;
    }
    return w;
}

// A later part of a lesson already drawn by the cell before it on the page.
bool TFormHorarios::Continuacion(int b, int d, int s, int q) const {
    // These conditions mirror those of Fusionar and must change with them: a part wrongly taken
    // for a continuation would vanish, and one not recognised would be drawn twice. The last test
    // keeps s - paso from indexing before the day.
    if (modelo_.RepetirEnCadaCelda || q < 0 || Parte(q) <= 0 || geo_.Indice(d, s) == PrimeraColumna(b) || s - geo_.paso < 0)
        return false;
    const int base = d * MediasPorDia();
    const int antes = capas_[static_cast<std::size_t>(b)][static_cast<std::size_t>(s - geo_.paso)];
    return CompararCeldas(q, antes, base + s, base + s - geo_.paso, vista_.recursos, entidad_) != 0;
}

// With two schedules, a band-0 cell overlapped in clock time by a band-1
// session or free text of the entity the same day.
bool TFormHorarios::TapadaPorBanda1(int d, int s) const {
    // The two schedules may ring at different times, so equal half-slot indexes say nothing about
    // overlap: each shown half-slot of band 1 is compared by clock time with band 0's s.
    for (int s2 = geo_.Primera(); s2 < geo_.horaHasta * 2; s2 += geo_.paso) {
        int q1 = -1;
        if (vista_.recursos == TipoRecurso::Aula) {
            if (MarcoVisible(1))
                for (const ColumnaSesiones& capa : capas_) {
                    const int x = capa[static_cast<std::size_t>(s2)];
                    if (x >= 0 && M().Sesiones[static_cast<std::size_t>(x)].banda == 1) {
                        q1 = x;
                        break;
                    }
                }
        } else if (vista_.recursos == TipoRecurso::Grup || MarcoVisible(1)) {
            q1 = capas_[1][static_cast<std::size_t>(s2)];
        }
        const int t = TextoLibre(d, s2);
        const bool libre1 = t >= 0 && BandaTexto(M().TextosCelda[static_cast<std::size_t>(t)]) == 1;
        if ((q1 >= 0 || libre1) && SolapanHoras(1, s2, 0, s)) return true;
    }
    return false;
}

// Sets positions and frame colour, not visibility. It must run before RellenarCelda, which tests
// the elements against the frame placed here.
void TFormHorarios::ColocarCelda(CeldaImpresa& c, int b, int x, int w) {
    c.marco->caja = QRect(x, 0, w, altoCeldaTotal_);
    c.marco->tinta = b == 1 ? RojoOscuro : QColor(Qt::black);
    const int derecha = x + w - 4, abajo = altoCeldaTotal_ - 4;
    // Keeps elements 4 pixels inside the right and bottom edges. A rectangle starting beyond the
    // limit gets size 0, not a negative one. The sums avoid QRect::right() and bottom(), which are
    // one pixel less than left + width and top + height.
    auto cortar = [&](QRect r) {
        if (r.left() + r.width() > derecha) r.setWidth(std::max(0, derecha - r.left()));
        if (r.top() + r.height() > abajo) r.setHeight(std::max(0, abajo - r.top()));
        return r;
    };
    for (int g = 0; g < static_cast<int>(c.lineas.size()); ++g) {
        LineaCelda& l = c.lineas[static_cast<std::size_t>(g)];
        for (int n = 0; n <= ultimoElemento_; ++n) {
            const TRectangulo& r = modelo_.Rectangulos[static_cast<std::size_t>(n)];
            l.elementos[static_cast<std::size_t>(n)]->caja = cortar(
                QRect(r.Izquierda + x, r.Arriba + altoLinea_ * g + 2, r.Derecha - r.Izquierda, r.Abajo - r.Arriba));
        }
        QRect linea(x + 2, altoLinea_ * g + 2, w - 4, altoLinea_);
        if (linea.top() + linea.height() > abajo) linea.setHeight(std::max(0, abajo - linea.top()));
        l.fondo->caja = linea;
        l.libre->caja = linea;
    }
}

// One column of the row; false when the column lies past the page's right
// edge, and so do the later columns of its schedule.
bool TFormHorarios::ColumnaDeFila(int d, int s, int b) {
    const int i = geo_.Indice(d, s);
    const auto bi = static_cast<std::size_t>(b);
    const int t = TextoLibre(d, s);
    const bool libre = t >= 0 && BandaTexto(M().TextosCelda[static_cast<std::size_t>(t)]) == b;
    const int q = SesionDeCelda(b, s);
    // Turns the week position into a page position: with XColumna 900, pagina_.x 700 and a row
    // header of 80, the cell starts at 280.
    const int x = geo_.XColumna[bi][static_cast<std::size_t>(i)] + anchoCabeceraFila_ - pagina_.x;
    if (x > AnchoDetalle()) return false;
    // Columns before the page's first are passed over with true, so that the later ones are still
    // tried.
    if (i < PrimeraColumna(b) || x < anchoCabeceraFila_) return true;
    int w = geo_.AnchoColumna[bi][static_cast<std::size_t>(i)] - 1;
    if (q >= 0 || libre) {
        w = Fusionar(b, d, s, q, x, w);
        if (Continuacion(b, d, s, q)) return true;
    }
    // A cell that does not fit whole is not drawn, but the schedule ends only at a column that
    // starts beyond the edge.
    if (x + w > AnchoDetalle()) return true;
    CeldaImpresa& c = Celda(b, d, s);
    ColocarCelda(c, b, x, w);
    // Empty cells are drawn by band 0 alone, and with two schedules only where nothing of band 1
    // overlaps, or the blank frame would collide with that entry.
    if (q < 0 && !libre) {
        if (b == 0 && !(M().usarBandas && TapadaPorBanda1(d, s))) {
            c.marco->visible = true;
            RellenarCelda(-1, d, 0, s);
        }
        return true;
    }
    c.marco->visible = true;
    // LineasSesiones counts the lines it fills and the free text continues below them, so the
    // counter restarts here and the sessions go first.
    lineasUsadas_ = 0;
    if (q >= 0) LineasSesiones(b, d, s);
    if (libre) LineasTextoLibre(c, t);
    return true;
}

// The sessions of the cell, ring by ring from each ring's lowest member,
// one line per member of the entity placed at this half-slot.
void TFormHorarios::LineasSesiones(int b, int d, int s) {
    const TModelo& m = M();
    const int hora = d * MediasPorDia() + s;
    std::vector<int> tomadas;
    if (vista_.recursos == TipoRecurso::Grup) tomadas.push_back(capas_[static_cast<std::size_t>(b)][static_cast<std::size_t>(s)]);
    else
        for (const ColumnaSesiones& capa : capas_) tomadas.push_back(capa[static_cast<std::size_t>(s)]);
    std::set<int> anillos;  // each ring once per cell, though several layers hold it
    for (int x : tomadas) {
        if (lineasUsadas_ >= modelo_.NumLineas) return;
        if (!SesionValida(x) || m.Sesiones[static_cast<std::size_t>(x)].banda != b) continue;
        // The lowest member stands for the ring, whichever one a layer holds: in a ring of 7, 12
        // and 15, layers holding 12 and 15 both come to 7, and the second insert fails.
        int menor = x;
        RecorrerAnillo(x, [&](int y) {
            menor = std::min(menor, y);
            return true;
        });
        if (!anillos.insert(menor).second) continue;
        RecorrerAnillo(menor, [&](int y) {
            const TSesion& z = m.Sesiones[static_cast<std::size_t>(y)];
            if (z.asignatura < 0 || z.asignatura >= m.NumAsig || z.hora != hora) return true;
            const int r = RellenarCelda(y, d, lineasUsadas_, s);
            // -2 ends this ring; -1, a member belonging to another entity, moves on without using
            // up a line.
            if (r == -2) return false;
            if (r == 1) ++lineasUsadas_;
            return lineasUsadas_ < modelo_.NumLineas;
        });
    }
}

void TFormHorarios::LineasTextoLibre(CeldaImpresa& c, int t) {
    const TTextoCelda& texto = M().TextosCelda[static_cast<std::size_t>(t)];
    for (int g = lineasUsadas_; g < modelo_.NumLineas && g - lineasUsadas_ <= 4; ++g) {
        const char* linea = texto.textos[static_cast<std::size_t>(g - lineasUsadas_)].str();
        if (!*linea) continue;
        Elemento* l = c.lineas[static_cast<std::size_t>(g)].libre;
        l->texto = QDesdeAnsi(linea);
        l->tinta = Qt::black;
        l->visible = true;
    }
}

bool TFormHorarios::Pertenece(const TSesion& s) const {
    const int32_t propio = vista_.recursos == TipoRecurso::Prof   ? ProfPintado(s)
                           : vista_.recursos == TipoRecurso::Grup ? GrupoPintado(s)
                                                                  : AulaPintada(s);
    return propio == entidad_;
}

char TFormHorarios::Disponibilidad(int d, int s) const { return MarcaDisponibilidad(vista_.recursos, entidad_, d, s); }

// RellenarCelda has already cleared the element, so an early return or an unset texto, as for
// HorD, prints it empty.
void TFormHorarios::EscribirElemento(Elemento& l, std::string_view codigo, int q, int d, int g, int s) {
    const TModelo& m = M();
    const TSesion& ses = m.Sesiones[static_cast<std::size_t>(q)];
    const int banda = std::clamp<int>(ses.banda, 0, NumBandas - 1);
    std::optional<std::string> texto;
    if (Igual(codigo, "Pref") || Igual(codigo, "Hora") || Igual(codigo, "Dura")) {
        // These codes describe the period and the entity's mark for it, not the session, so they
        // appear on the cell's first line only.
        if (g != 0) return;
        const THoraBanda& fila = HorasBanda[static_cast<std::size_t>(banda)][static_cast<std::size_t>(s)];
        if (Igual(codigo, "Pref")) texto = std::string(1, Disponibilidad(d, s));
        else if (Igual(codigo, "Hora")) texto = std::string(fila.HORA.str()).substr(0, 10);
        else {
            int minutos = fila.MinutosDuracion;
            // With half-hour periods the next half-slot is added when there is one: 30 and 25
            // minutes print as [55m].
            if (m.usarMediasHoras && s + 1 < MaxMediasDia)
                minutos += HorasBanda[static_cast<std::size_t>(banda)][static_cast<std::size_t>(s + 1)].MinutosDuracion;
            char t[24];
            std::snprintf(t, sizeof t, "[%dm]", minutos);
            texto = t;
        }
    } else if (!Igual(codigo, "HorD")) {
        VistaPintada v;
        v.tipoVista = vista_.recursos == TipoRecurso::Prof ? 4 : vista_.recursos == TipoRecurso::Grup ? 5 : 6;
        v.recursos = vista_.recursos;
        v.modelo = &modelo_;
        texto = TextoElemento(v, codigo, 0, g, s, d, q);
    }
    if (texto) l.texto = QDesdeAnsi(*texto);
}

// Returns 1 when a line was filled, -1 when the session is not the row entity's, and -2 when the
// caller should stop, which is also the answer after drawing an empty cell (q < 0).
int TFormHorarios::RellenarCelda(int q, int d, int g, int s) {
    const TModelo& m = M();
    if (vista_.recursos == TipoRecurso::Prof && modelo_.AcumularGrupos && g > 0) return -2;
    if (s >= m.nHoras * 2 || g >= modelo_.NumLineas || (q >= 0 && !SesionValida(q))) return -2;
    const int banda = q >= 0 ? std::clamp<int>(m.Sesiones[static_cast<std::size_t>(q)].banda, 0, NumBandas - 1) : 0;
    if (!geo_.Existe(banda, geo_.Indice(d, s))) return -2;
    CeldaImpresa& c = Celda(banda, d, s);
    LineaCelda& linea = c.lineas[static_cast<std::size_t>(g)];
    const QRect marco = c.marco->caja;
    // An element whose corner falls outside the frame stays hidden, as DetailBandBeforePrint left
    // it.
    auto dentro = [&](const Elemento& l) {
        return l.caja.left() < marco.left() + marco.width() && l.caja.top() < marco.top() + marco.height();
    };
    if (q < 0) {
        linea.fondo->fondo = QBrush(Qt::white);
        linea.fondo->visible = true;
        for (int n = 0; n <= ultimoElemento_ && g == 0; ++n) {
            Elemento& l = *linea.elementos[static_cast<std::size_t>(n)];
            if (!Igual(modelo_.CodigosCelda[static_cast<std::size_t>(n)].str(), "Pref") || !dentro(l)) continue;
            l.texto = QString(QLatin1Char(Disponibilidad(d, s)));
            l.tinta = Qt::black;
            l.visible = true;
        }
        return -2;
    }
    const TSesion& ses = m.Sesiones[static_cast<std::size_t>(q)];
    if (!Pertenece(ses)) return -1;
    const bool enSusColores = ses.nomAsig >= 0 && ses.nomAsig < m.NumNomAsig && ses.nomAsig < MaxNomAsig &&
                         ColoresPropios(m.NomAsigs[static_cast<std::size_t>(ses.nomAsig)]);
    // Null unless the session has a valid name entry with colours of its own; null means white
    // background and black letters.
    const TNomAsig* asig = enSusColores ? &m.NomAsigs[static_cast<std::size_t>(ses.nomAsig)] : nullptr;
    linea.fondo->fondo = sc::ImprimirEnColor && asig ? QBrush(QColorDeValor(asig->COLORFONDO), EstiloPincel(asig->ESTILOFOND))
                                                     : QBrush(Qt::white);
    linea.fondo->visible = true;
    // Borrador turns the lettering black but leaves the coloured background as it is.
    const bool colorLetra = sc::ImprimirEnColor && !modelo_.Borrador && asig;
    for (int n = 0; n <= ultimoElemento_; ++n) {
        const std::string_view codigo = modelo_.CodigosCelda[static_cast<std::size_t>(n)].str();
        Elemento& l = *linea.elementos[static_cast<std::size_t>(n)];
        if (codigo.size() < 2 || !dentro(l)) continue;
        // The element still carries the previous row's text, and EscribirElemento may write
        // nothing.
        l.texto.clear();
        l.visible = true;
        l.tinta = colorLetra ? QColorDeValor(asig->COLORFUENT) : QColor(Qt::black);
        EscribirElemento(l, codigo, q, d, g, s);
    }
    return 1;
}

}  // namespace medranto
