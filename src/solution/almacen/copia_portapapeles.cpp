/*
 * Turns timetables into tab-separated text, with a row for each line of a cell. TextoPortapapeles
 * goes through a list of ids, filters them and passes the remaining entities to EscribirHorario
 * (views 1 to 3, a grid with the days across) or EscribirEntidad (views 4 to 6, all days and
 * periods side by side). Both get their cells from TextoCeldaPortapapeles, which gathers the day's
 * sessions, walks their rings to the session of the wanted line and joins the elements listed by
 * the view's cell model. Each cell text closes with a tab, and the columns line up only because of
 * that.
 */
#include "solution/almacen/copia_portapapeles.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <vector>

#include "app/modelo_celda.h"
#include "editing/ficha_sesion.h"
#include "model/anillos.h"
#include "model/horas_banda.h"
#include "model/traduccion.h"

namespace medranto {

namespace {

constexpr int CapasColumna = NumCapasAula;
constexpr std::size_t LargoLista = 97;
// The sessions of one day by layer and half-slot, as the copy reads them.
using SesionesDia = std::array<std::array<int32_t, MaxMediasDia>, CapasColumna>;

// Views repeat the three kinds in the same order: view 5 gives (5 - 1) % 3 = 1, a group, just as
// view 2 does.
TipoRecurso TipoDeVista(int vista) {
    return (vista - 1) % 3 == 0 ? TipoRecurso::Prof : (vista - 1) % 3 == 1 ? TipoRecurso::Grup : TipoRecurso::Aula;
}

int Dias() { return std::clamp(M().nDias, 1, MaxDias); }
// A period is two half-slots, so 7 periods give 14. A grid cell is addressed as day * MediasDia()
// + half-slot: day 2, half-slot 3 is cell 31.
int MediasDia() { return 2 * std::clamp(M().nHoras, 1, MaxHoras); }

// True for an id that can index an entity table, which leaves out negative ids and the
// undetermined one.
bool Real(int32_t id) { return id >= 0 && id < IdIndeterminado && id < MaxProfes; }

// UltimaSesion is itself a valid index. Anything outside the table gives nullptr, which is what
// ends a ring walk on a broken link.
const TSesion* Ses(int32_t s) { return s >= 0 && s < MaxSesiones && s <= M().UltimaSesion ? &M().Sesiones[static_cast<std::size_t>(s)] : nullptr; }

// The sessions of the layers of an entity's grid at each half-slot, put
// into layers 0, 1, ... in layer order: a room's ten layers; a teacher's or
// group's bands, the second one only with two bell schedules in use (a
// group of the second schedule has its whole timetable there, and a
// teacher may teach in both).
SesionesDia LlenarDia(TipoRecurso tipo, int e, int dia) {
    SesionesDia c;
    for (auto& capa : c) capa.fill(-1);
    const TRejilla& r = M().recursos(tipo)[static_cast<std::size_t>(e)].rejilla;
    // An entity without a grid reads as a day with no sessions.
    if (!r.celdas) return c;
    const int capas = std::min<int>(r.capas, tipo == TipoRecurso::Aula ? CapasColumna : M().usarBandas ? NumBandas : 1);
    const int medias = MediasDia();
    for (int h = 0; h < medias; ++h) {
        const int celda = dia * medias + h;
        // Packing the sessions downwards guarantees that layer 0 is filled whenever any layer read
        // is; TextoCeldaPortapapeles looks only there to tell an occupied cell from a free one.
        int siguiente = 0;
        for (int y = 0; y < capas; ++y)
            if (r.celda(y, celda) >= 0) c[static_cast<std::size_t>(siguiente++)][static_cast<std::size_t>(h)] = r.celda(y, celda);
    }
    return c;
}

struct Efectivos {
    int32_t prof = -1, grupo = -1, aula = -1;
};

// A reassignment wins over the session's own id. The chosen id counts only while the own one is
// undetermined; an own id that is merely empty gives -1 even if something was chosen.
int32_t Efectivo(int32_t reasig, int32_t propio, int32_t elegido) {
    if (Real(reasig)) return reasig;
    if (Real(propio)) return propio;
    if (propio == IdIndeterminado && Real(elegido)) return elegido;
    return -1;
}

Efectivos DeSesion(const TSesion& s) {
    return {Efectivo(s.profReasig, s.prof, s.profElegido), Efectivo(s.grupoReasig, s.grupo, IdVacio),
            Efectivo(s.aulaReasig, s.aula, s.aulaElegida)};
}

// Calls `f` for every member of the ring of session s, from s, until the
// ring comes back or `f` says stop; the walk is bounded.
template <class F>
void RecorrerAnillo(int32_t s, F f) {
    int32_t m = s;
    // The bound ends the walk even if the links form a loop that never passes through s again.
    for (int pasos = 0; pasos < MaxSesiones; ++pasos) {
        const TSesion* q = Ses(m);
        if (!q || !f(m, *q)) return;
        m = q->siguiente;
        if (m == s) return;
    }
}

// The member of the rings in the cell's layers that is the l-th (0-based)
// session of entity e standing in the cell; -1 when fewer. A ring met in
// several layers is counted once.
int32_t SesionDeLinea(const SesionesDia& c, int dia, int media, TipoRecurso tipo, int e, int l) {
    const int32_t hora = dia * MediasDia() + media;
    const auto enCelda = [&](const auto& capa) { return capa[static_cast<std::size_t>(media)]; };
    int cuenta = 0;
    int32_t hallada = -1;
    for (auto capa = c.begin(); capa != c.end(); ++capa) {
        const int32_t s = enCelda(*capa);
        // Layers before this one are filled when this one is, thanks to the packing in LlenarDia,
        // so the ring test always gets real sessions.
        if (s < 0 || std::any_of(c.begin(), capa, [&](const auto& antes) { return EstaEnAnillo(enCelda(antes), s); }))
            continue;
        RecorrerAnillo(s, [&](int32_t m, const TSesion& q) {
            const Efectivos ef = DeSesion(q);
            const int32_t suyo = tipo == TipoRecurso::Prof ? ef.prof : tipo == TipoRecurso::Grup ? ef.grupo : ef.aula;
            // The count runs on across rings, and the order of the tests matters: only members of
            // e that cover this slot reach the increment. With l = 1 the first match makes it 1,
            // not above 1, and the second makes it 2 and is taken.
            if (suyo == e && CubreHora(q, hora) && ++cuenta > l) hallada = m;
            return hallada < 0;
        });
        if (hallada >= 0) return hallada;
    }
    return -1;
}

struct Acumulado {
    std::string grupos;
    int alumnos = 0;
};

// Teacher views that accumulate groups: the members of the ring of s (from
// s) in the cell of slot `hora`, taught by the same own teacher to a real
// own group.
Acumulado Acumular(int32_t s, int32_t prof, int32_t hora) {
    Acumulado a;
    RecorrerAnillo(s, [&](int32_t, const TSesion& q) {
        // Compares the session's own teacher and group, not the effective ones of DeSesion, so
        // reassignments do not alter the accumulated list.
        if (q.grupo >= 0 && q.grupo < IdIndeterminado && q.grupo < MaxGrupos && q.prof == prof && CubreHora(q, hora)) {
            a.grupos += std::string(M().Grupos[static_cast<std::size_t>(q.grupo)].GRUPO.str()) + ",";
            if (const TAsignatura* l = ObtenerAsig(q.asignatura)) a.alumnos += l->NALUM;
        }
        return true;
    });
    if (!a.grupos.empty()) a.grupos.pop_back();
    // The cut applies to the joined names only: "1A,1B,1C,1D" has 11 characters and becomes
    // "1A,1B,1C,1". The student total still covers all the groups.
    a.grupos = a.grupos.substr(0, 10);
    return a;
}

std::string Caracter(char c) { return c ? std::string(1, c) : std::string(); }

std::string Numero(int n, int vacio) { return n == vacio ? std::string() : std::to_string(n); }

// Compares without regard to case. The final test demands that both texts end together; otherwise
// "As4" would match "As40".
bool MismoCodigo(const char* a, const char* b) {
    for (; *a && *b; ++a, ++b)
        if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b))) return false;
    return *a == *b;
}

// `corte` is the most characters kept and `ancho` the width filled up with spaces. With `vale`
// false the element takes no room at all, whereas a valid but empty text still takes its padding.
struct Elemento {
    bool vale = false;
    std::string texto;
    int corte = 0, ancho = 0;
};

// Everything an element of a line may read.
struct Linea {
    TipoRecurso tipo;
    int e, dia, media, l;
    bool acumular;
    int32_t enCapa;    // the session of the layer where it was found
    const TSesion& q;
    Efectivos ef;
};

Elemento ElementoDe(const char* codigo, const Linea& x) {
    const TModelo& m = M();
    const TAsignatura* linea = ObtenerAsig(x.q.asignatura);
    const bool asig = x.q.nomAsig >= 0 && x.q.nomAsig < MaxNomAsig;
    const TNomAsig* na = asig ? &m.NomAsigs[static_cast<std::size_t>(x.q.nomAsig)] : nullptr;
    const TRecurso* prof = x.ef.prof >= 0 ? &m.Profes[static_cast<std::size_t>(x.ef.prof)] : nullptr;
    const TRecurso* grupo = x.ef.grupo >= 0 ? &m.Grupos[static_cast<std::size_t>(x.ef.grupo)] : nullptr;
    const TRecurso* aula = x.ef.aula >= 0 ? &m.Aulas[static_cast<std::size_t>(x.ef.aula)] : nullptr;
    // The bell row of the session's own schedule.
    const THoraBanda& fila = HorasBanda[M().usarBandas && x.q.banda == 1 ? 1 : 0][static_cast<std::size_t>(x.media)];
    const bool primera = x.l == 0;
    // Kept as a lambda so that the ring is walked only when the group or student element asks for
    // it.
    const auto acumulado = [&] { return Acumular(x.enCapa, x.q.prof, x.dia * MediasDia() + x.media); };
    const bool sumar = x.tipo == TipoRecurso::Prof && x.acumular;
    if (MismoCodigo(codigo, "Pref") && primera) {
        const TRecurso& r = M().recursos(x.tipo)[static_cast<std::size_t>(x.e)];
        return {true, Caracter(r.CUAD[static_cast<std::size_t>(x.dia * MediasDia() + x.media)]), 1, 1};
    }
    if (MismoCodigo(codigo, "Hora") && primera) return {true, std::string(fila.HORA.str()).substr(0, 10), 5, 5};
    if (MismoCodigo(codigo, "Dura") && primera) {
        const std::string t = "[" + std::string(fila.DURA.str()) + "m]";
        // A width of 0 means no padding, so this text takes just its own length.
        return {true, t, static_cast<int>(t.size()), 0};
    }
    if (MismoCodigo(codigo, "As4") && na) return {true, na->ABREV.str(), 10, 10};
    if (MismoCodigo(codigo, "As8") && na) return {true, na->ABREV8.str(), 8, 10};
    if (MismoCodigo(codigo, "As40") && na) return {true, na->NOMBRE.str(), 40, 40};
    if (MismoCodigo(codigo, "Pr4") && prof) return {true, prof->ABREV.str(), 10, 10};
    if (MismoCodigo(codigo, "Pr40") && prof) return {true, prof->NOMBRE.str(), 40, 40};
    if (MismoCodigo(codigo, "Dep") && prof) return {true, prof->DEPART.str(), 40, 40};
    if (MismoCodigo(codigo, "Gr") && grupo) return {true, grupo->ABREV.str(), 10, 10};
    if (MismoCodigo(codigo, "Tur") && grupo) return {true, grupo->TURNO.str(), 1, 1};
    if (MismoCodigo(codigo, "Niv") && grupo) return {true, grupo->NIVEL.str(), 5, 5};
    if (MismoCodigo(codigo, "Cur") && grupo) return {true, grupo->CURSO.str(), 3, 3};
    if (MismoCodigo(codigo, "Gru") && grupo)
        return sumar ? Elemento{true, acumulado().grupos, 10, 10} : Elemento{true, grupo->GRUPO.str(), 2, 2};
    if (MismoCodigo(codigo, "Au4") && aula) return {true, aula->ABREV.str(), 10, 10};
    if (MismoCodigo(codigo, "Au40") && aula) return {true, aula->NOMBRE.str(), 40, 40};
    if (MismoCodigo(codigo, "Edif")) {
        char c = linea ? linea->EDIFICIO : 0;
        // The building of the subject line comes first; the room's is used only when that one is
        // missing or blank.
        if (!c && aula) c = aula->EDIFICIO[0];
        return {true, Caracter(c), 2, 2};
    }
    if (MismoCodigo(codigo, "Con")) return {true, linea ? Numero(linea->NCON, IdVacio) : std::string(), 3, 3};
    if (MismoCodigo(codigo, "NAI")) return {true, Numero(sumar ? acumulado().alumnos : linea ? linea->NALUM : 0, 0), 3, 3};
    if (MismoCodigo(codigo, "DG") && grupo) return {true, Caracter(grupo->DESCRIP[0]), 1, 1};
    return {};
}

// Line l of a cell whose first layer holds session `s`: 1 with the line
// in `texto`, -1 when the entity has fewer sessions there, -2 for no line.
int LineaCeldaPortapapeles(const SesionesDia& c, int32_t s, int l, int dia, int media, int vista, int e,
                           std::string& texto) {
    const TipoRecurso tipo = TipoDeVista(vista);
    const TModeloCelda& modelo = ModeloCelda(vista, ModeloElegido[static_cast<std::size_t>(vista - 1)]);
    if ((tipo == TipoRecurso::Prof && modelo.AcumularGrupos && l > 0) || s < 0) return -2;
    const int32_t sesion = SesionDeLinea(c, dia, media, tipo, e, l);
    if (sesion < 0) return -1;
    // Finds the layer whose ring contains the session. Acumular starts from that layer's session,
    // which fixes the order of the group names. The lambda stops the walk at the first hit,
    // leaving `dentro` true.
    int32_t enCapa = -1;
    for (const auto& capa : c) {
        const int32_t x = capa[static_cast<std::size_t>(media)];
        bool dentro = false;
        if (x >= 0) RecorrerAnillo(x, [&](int32_t m, const TSesion&) { return !(dentro = m == sesion); });
        if (dentro) {
            enCapa = x;
            break;
        }
    }
    const TSesion& q = M().Sesiones[static_cast<std::size_t>(sesion)];
    const Linea x{tipo, e, dia, media, l, modelo.AcumularGrupos != 0, enCapa, q, DeSesion(q)};
    texto.clear();
    for (const auto& codigo : modelo.CodigosCelda) {
        if (codigo.largo() < 2) continue;
        const Elemento el = ElementoDe(codigo.str(), x);
        if (!el.vale) continue;
        texto += el.texto.substr(0, static_cast<std::size_t>(el.corte));
        // Padding is measured on the uncut text. A group name "A" with width 2 gives "A", one
        // space of padding and one separating space.
        texto.append(static_cast<std::size_t>(std::max(0, el.ancho - static_cast<int>(el.texto.size()))), ' ');
        texto += ' ';
    }
    // Without this, back() would be called on an empty string when no element applied. The next
    // line turns the last separating space into the tab that closes the cell.
    if (texto.empty()) texto = " ";
    texto.back() = '\t';
    return 1;
}

std::string Tabuladores(int n) { return std::string(static_cast<std::size_t>(std::max(n, 0)), '\t'); }

// The row's last tab becomes its newline, so no empty column trails; a row that does not end in a
// tab just gets the newline added.
void CambiarUltimoPorSalto(std::string& linea) {
    if (!linea.empty() && linea.back() == '\t') linea.back() = '\n';
    else linea += '\n';
}

struct Periodos {
    int desde, hasta;  // 1-based, inside the day
    int primera, segunda;  // lines of the first and the second half-slot
};

// If the first period lies after the last, the loops over them write nothing.
Periodos PeriodosDe(int vista) {
    const TModeloCelda& modelo = ModeloCelda(vista, ModeloElegido[static_cast<std::size_t>(vista - 1)]);
    const int horas = MediasDia() / 2;
    const int n = std::clamp(modelo.NumLineas, 1, 10);
    Periodos p{std::clamp(modelo.HoraDesde, 1, horas), std::clamp(modelo.HoraHasta, 1, horas), n, 0};
    // With half-slots in use the lines are shared out and the odd one goes to the first half: 5
    // lines give 3 and 2, and 1 line gives 1 and 0. Otherwise the second half has none.
    if (M().usarMediasHoras) p.primera = n - n / 2, p.segunda = n / 2;
    return p;
}

// Labels come from the first schedule's row of the period's first half-slot: period 3 reads row 4.
std::string TextoPeriodo(int p) { return HorasBanda[0][static_cast<std::size_t>((p - 1) * 2)].TEXTO.str(); }

std::string NombreCelda(TipoRecurso tipo, int e) {
    const TRecurso& r = M().recursos(tipo)[static_cast<std::size_t>(e)];
    return tipo == TipoRecurso::Prof ? r.NOMBRE.str() : r.ABREV.str();
}

// The grid of one timetable in the single layout.
void EscribirHorario(std::string& t, int vista, int e, const OpcionesCopia& o) {
    const int dias = Dias();
    const Periodos per = PeriodosDe(vista);
    const TRecurso& r = M().recursos(TipoDeVista(vista))[static_cast<std::size_t>(e)];
    // The tabs pad the mark to one column per day: 5 days need 4 tabs.
    if (o.marcas) t += "QINICIO" + Tabuladores(dias - 1) + "\n";
    if (o.ident) t += r.ABREV.str() + Tabuladores(dias - 1) + "\n";
    if (o.dias) {
        t += '\t';
        for (int d = 0; d < dias; ++d) t += NombreDia(d) + (d + 1 < dias ? "\t" : "\n");
    }
    for (int p = per.desde; p <= per.hasta; ++p)
        for (int mitad = 0; mitad < 2; ++mitad)
            for (int l = 0; l < (mitad ? per.segunda : per.primera); ++l) {
                std::string linea;
                if (o.horas) linea += (l == 0 ? TextoPeriodo(p) : std::string()) + "\t";
                // Half-slots count from 0 and periods from 1: the second half of period 3 is
                // half-slot 5.
                for (int d = 0; d < dias; ++d) linea += TextoCeldaPortapapeles(vista, e, d, (p - 1) * 2 + mitad, l);
                CambiarUltimoPorSalto(linea);
                t += linea;
            }
    if (o.marcas) t += "QFIN" + Tabuladores(dias - 1) + "\n";
}

void EscribirCabecerasConjunto(std::string& t, int vista, const OpcionesCopia& o) {
    const Periodos per = PeriodosDe(vista);
    const int vistos = per.hasta - per.desde + 1;
    if (o.dias) {
        std::string linea = "\t";
        // One tab per period shown makes each day name stand over the first of its period columns,
        // matching the row of period labels below.
        for (int d = 0; d < Dias(); ++d) linea += NombreDia(d) + Tabuladores(vistos);
        CambiarUltimoPorSalto(linea);
        t += linea;
    }
    if (o.horas) {
        std::string linea = "\t";
        for (int d = 0; d < Dias(); ++d)
            for (int p = per.desde; p <= per.hasta; ++p) linea += TextoPeriodo(p) + "\t";
        CambiarUltimoPorSalto(linea);
        t += linea;
    }
}

// Each row holds a single line number for all days and periods. The name is written on the first
// row only; the tab after it is written on every row, keeping the cells in place.
void EscribirEntidad(std::string& t, int vista, int e) {
    const Periodos per = PeriodosDe(vista);
    bool primera = true;
    for (int mitad = 0; mitad < 2; ++mitad)
        for (int l = 0; l < (mitad ? per.segunda : per.primera); ++l) {
            if (primera) t += NombreCelda(TipoDeVista(vista), e);
            primera = false;
            t += '\t';
            for (int d = 0; d < Dias(); ++d)
                for (int p = per.desde; p <= per.hasta; ++p) t += TextoCeldaPortapapeles(vista, e, d, (p - 1) * 2 + mitad, l);
            t += '\n';
        }
}

int EntradaDeId(TipoRecurso tipo, int32_t id) {
    const auto& r = M().recursos(tipo);
    const int n = std::clamp(M().numRecursos(tipo), 0, MaxProfes);
    for (int i = 0; i < n; ++i)
        if (r[static_cast<std::size_t>(i)].id == id) return r[static_cast<std::size_t>(i)].id == IdVacio ? -1 : i;
    return -1;
}

}  // namespace

// Wrapping in commas lets TextoPortapapeles search for ",MA," without hitting "MAT" in
// ",MAT,FIS,". A blank text gives an empty list, which there means no filter.
std::string ListaAbreviaturas(std::string texto) {
    while (!texto.empty() && texto.back() == ' ') texto.pop_back();
    if (texto.empty()) return {};
    return "," + texto.substr(0, LargoLista) + ",";
}

std::string TextoCeldaPortapapeles(int vista, int e, int dia, int media, int l) {
    const TipoRecurso tipo = TipoDeVista(vista);
    const SesionesDia c = LlenarDia(tipo, e, dia);
    const int32_t primera = c[0][static_cast<std::size_t>(media)];
    if (primera < 0) {
        const int t = TextoLibreEnCelda(dia, media, tipo, e);
        // A free cell shows its stored text, one of five per line; further lines stay blank.
        if (t < 0 || l >= 5) return "\t";
        return std::string(M().TextosCelda[static_cast<std::size_t>(t)].textos[static_cast<std::size_t>(l)].str()) + "\t";
    }
    std::string linea;
    return LineaCeldaPortapapeles(c, primera, l, dia, media, vista, e, linea) == 1 ? linea : "\t";
}

// Returns an empty text for a view outside 1 to 6, and for a single-layout view without a valid
// current entity, even when `soloActual` is off.
std::string TextoPortapapeles(int vista, int actual, const std::vector<int32_t>& filas, const OpcionesCopia& o) {
    if (vista < 1 || vista > 6) return {};
    const bool unico = vista <= 3;
    const TipoRecurso tipo = TipoDeVista(vista);
    const bool hayActual = actual >= 0 && actual < std::min(M().numRecursos(tipo), MaxProfes);
    if (unico && !hayActual) return {};
    const std::string abrevActual = hayActual ? M().recursos(tipo)[static_cast<std::size_t>(actual)].ABREV.str() : "";
    std::string t;
    if (!unico) EscribirCabecerasConjunto(t, vista, o);
    int numero = 0;
    for (const int32_t id : filas) {
        if (!unico && id == IdIndeterminado) continue;
        const int e = EntradaDeId(tipo, id);
        if (e < 0) continue;
        // Counted before the list and current-entity filters, so `desde` and `hasta` are positions
        // among the ids found, not among the timetables written. The range applies only when both
        // are above 0.
        ++numero;
        if (o.desde > 0 && o.hasta > 0 && (numero < o.desde || numero > o.hasta)) continue;
        const std::string abrev = M().recursos(tipo)[static_cast<std::size_t>(e)].ABREV.str();
        if (!o.lista.empty() && o.lista.find("," + abrev + ",") == std::string::npos) continue;
        // Compared by abbreviation, so another entity with the same one passes too.
        if (o.soloActual && (!hayActual || abrev != abrevActual)) continue;
        if (unico) EscribirHorario(t, vista, e, o);
        else EscribirEntidad(t, vista, e);
    }
    if (unico) t += Tabuladores(Dias() - 1) + "\n";
    return t;
}

}  // namespace medranto
