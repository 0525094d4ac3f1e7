/*
 * Tests a condition code, ten entries of four characters each, against the sessions placed in an
 * occupancy grid. A predicate tells whether a cell is taken, by any session or only by one subject
 * line, and Vista adds the candidate slot on top, so the entries are judged as if the session
 * already sat there. Evaluar walks the entries in order and stops at the first that fails, while
 * EvaluarCondicionesBloques adds up the whole week without a candidate. Nothing here changes the
 * grid or the model.
 */
#include "model/evaluacion_condiciones.h"

#include <algorithm>

#include "model/anillos.h"
#include "model/cargas.h"
#include "model/codigos.h"

namespace medranto {

namespace {

constexpr int kEntradas = 10;

char Prefijo(const TCodigoPref& c, int i) { return c[4 * i]; }
char Clase(const TCodigoPref& c, int i) { return c[4 * i + 1]; }
bool EsCuenta(char prefijo) { return prefijo >= '1' && prefijo <= '9'; }
// An interval takes two entries in a row, 'I' and then 'i'. The bound on i + 1 keeps an 'I' in the
// last entry from reading past the code.
bool EsIntervalo(const TCodigoPref& c, int i) { return Clase(c, i) == 'I' && i + 1 < kEntradas && Clase(c, i + 1) == 'i'; }
bool Dentro(int h, Tramo t) { return h >= t.desde && h < t.hasta; }

int DiasEnUso() { return std::clamp(M().nDias, 0, MaxDias); }

// Day index of a day prefix, -1 for any other prefix or a day not in use.
int DiaDePrefijo(char p) { return p >= 'A' && p - 'A' < DiasEnUso() ? p - 'A' : -1; }

// Parts of the day that a block entry asks to keep free. Asking for every
// part would always fail (the candidate sits in one), so the requirement is
// at most the count of parts minus one.
int BloqueRequerido(const TCodigoPref& c, int i) {
    const int n = c[4 * i + 2] - '0';
    const int partes = NumPartesDia();
    return n >= partes ? partes - 1 : n;
}

// The grid as the conditions see it: a cell is free when nobody holds it
// and it is not the candidate slot (`hora`, -1 for none).
template <class Ocupada>
class Vista {
public:
    // An `hora` of -1 equals no cell, since cell numbers start at 0.
    Vista(Ocupada ocupada, int hora) : ocupada_(ocupada), hora_(hora), medias_(MediasPorDia()) {}

    bool libre(int d, int h) const {
        const int c = d * medias_ + h;
        return c != hora_ && !ocupada_(c);
    }
    bool tramoLibre(int d, Tramo t) const {
        for (int h = t.desde; h < t.hasta; ++h)
            if (!libre(d, h)) return false;
        return true;
    }
    int enUso(int d, Tramo t) const { return tramoLibre(d, t) ? 0 : 1; }
    int diasLibres(Tramo t) const {
        int n = 0;
        for (int d = 0; d < DiasEnUso(); ++d) n += tramoLibre(d, t) ? 1 : 0;
        return n;
    }
    int partesLibres(int d) const {
        int n = 0;
        for (int j = 0; j < NumPartesDia(); ++j) n += tramoLibre(d, ParteDelDia(j)) ? 1 : 0;
        return n;
    }

private:
    Ocupada ocupada_;
    int hora_;
    int medias_;
};

// Whether an interval pair (entries i and i+1) is broken by the candidate.
template <class Ocupada>
bool IntervaloRoto(const Vista<Ocupada>& vista, const TCodigoPref& c, int i, int dia, int h, bool deSesion) {
    // With '@' in either entry both spans are looked up on the candidate's day; otherwise each
    // goes by its own day, and a day not in use cannot break the pair.
    const Tramo t1 = TramoEntrada(c, i), t2 = TramoEntrada(c, i + 1);
    const bool cadaDia = Prefijo(c, i) == '@' || Prefijo(c, i + 1) == '@';
    const int d1 = cadaDia ? dia : DiaDePrefijo(Prefijo(c, i));
    const int d2 = cadaDia ? dia : DiaDePrefijo(Prefijo(c, i + 1));
    if (d1 < 0 || d2 < 0) return false;
    bool toca;
    // The pair can only fail where the candidate has a part in it. A plain candidate must lie in
    // one of the spans, while a session's candidate counts anywhere on the day, so spans already
    // filled on other days are not held against it.
    if (cadaDia) {
        toca = deSesion || Dentro(h, t1) || Dentro(h, t2);
    } else if (deSesion) {
        toca = dia == d1 || dia == d2;
    } else {
        toca = (dia == d1 && Dentro(h, t1)) || (dia == d2 && Dentro(h, t2));
    }
    return toca && vista.enUso(d1, t1) && vista.enUso(d2, t2);
}


template <class Ocupada>
int Evaluar(Ocupada ocupada, const TCodigoPref& c, int hora, char minima, bool deSesion) {
    const int medias = MediasPorDia();
    // An `hora` outside the grid is treated as no candidate, which leaves just the count entries
    // to judge. The test also keeps the divisions below from running when the day has no
    // half-slots.
    const bool conHora = hora >= 0 && hora < DiasEnUso() * medias;
    const Vista<Ocupada> vista(ocupada, conHora ? hora : -1);
    const int dia = conHora ? hora / medias : -1;
    const int h = conHora ? hora % medias : -1;
    for (int i = 0; i < kEntradas; ++i) {
        const char p = Prefijo(c, i), k = Clase(c, i);
        if (EsCuenta(p)) {
            if (k == 'B' || k < minima) continue;
            const int n = p - '0';
            // The candidate's cell counts as taken: an entry asking for 3 free days with 2 left
            // gives 1.
            const int libres = vista.diasLibres(TramoEntrada(c, i));
            if (libres < n) return n - libres;
        } else if (!conHora) {
            continue;
        } else if (EsIntervalo(c, i)) {
            if (IntervaloRoto(vista, c, i, dia, h, deSesion)) return 2;
        } else if (k == 'B' && (p == '@' || DiaDePrefijo(p) == dia)) {
            const int n = BloqueRequerido(c, i);
            const int libres = vista.partesLibres(dia);
            if (libres < n) return n - libres;
        }
    }
    return 0;
}

// Occupancy of a teacher's or group's grid: either band layer.
struct OcupadaRejilla {
    const TRejilla* r;
    bool operator()(int c) const {
        return r->celdas && (r->celda(0, c) != CeldaLibre || (r->capas > 1 && r->celda(1, c) != CeldaLibre));
    }
};

// Only cells holding a session of one subject line count.
struct OcupadaPorLinea {
    OcupadaRejilla rejilla;
    int32_t asignatura;
    // SesionValida goes first because the cell's value indexes Sesiones, and a value that is no
    // session must be dropped before that.
    bool deLinea(int32_t x) const { return SesionValida(x) && M().Sesiones[x].asignatura == asignatura; }
    bool operator()(int c) const {
        const TRejilla& r = *rejilla.r;
        return r.celdas && (deLinea(r.celda(0, c)) || (r.capas > 1 && deLinea(r.celda(1, c))));
    }
};

}  // namespace

bool CodigoConEntradasActivas(const TCodigoPref& c) {
    for (int i = 0; i < kEntradas; ++i)
        if (EsCuenta(Prefijo(c, i)) || Clase(c, i) == 'I' || Clase(c, i) == 'B') return true;
    return false;
}

int EvaluarCondiciones(const TRejilla& rejilla, const TCodigoPref& codigo, int hora, char minima) {
    if (!CodigoConEntradasActivas(codigo)) return 0;
    return Evaluar(OcupadaRejilla{&rejilla}, codigo, hora, minima, false);
}

int EvaluarCondicionesSesion(int s, const TCodigoPref& codigo, int hora, char minima) {
    if (!SesionValida(s) || !CodigoConEntradasActivas(codigo)) return 0;
    const TSesion& sesion = M().Sesiones[s];
    const TRejilla* rejilla = RejillaDeSesion(sesion);
    if (!rejilla) return 0;
    return Evaluar(OcupadaPorLinea{{rejilla}, sesion.asignatura}, codigo, hora, minima, true);
}

int EvaluarCondicionesBloques(const TRejilla& rejilla, const TCodigoPref& c) {
    const Vista<OcupadaRejilla> vista(OcupadaRejilla{&rejilla}, -1);
    const int dias = DiasEnUso();
    int total = 0;
    for (int i = 0; i < kEntradas; ++i) {
        const char p = Prefijo(c, i), k = Clase(c, i);
        if (EsCuenta(p)) {
            // The difference is signed: 2 asked with 4 days free adds -2, which offsets shortfalls
            // of other entries until the final max.
            if (k != 'B') total += (p - '0') - vista.diasLibres(TramoEntrada(c, i));
        } else if (EsIntervalo(c, i)) {
            const Tramo t1 = TramoEntrada(c, i), t2 = TramoEntrada(c, i + 1);
            const bool cadaDia = p == '@' || Prefijo(c, i + 1) == '@';
            // Each span in use adds 1, so a day with both taken adds 2 and a day with one adds 1.
            for (int d = 0; d < dias && cadaDia; ++d) total += vista.enUso(d, t1) + vista.enUso(d, t2);
            const int d1 = DiaDePrefijo(p), d2 = DiaDePrefijo(Prefijo(c, i + 1));
            if (!cadaDia) total += (d1 >= 0 ? vista.enUso(d1, t1) : 0) + (d2 >= 0 ? vista.enUso(d2, t2) : 0);
        } else if (k == 'B') {
            const int n = BloqueRequerido(c, i);
            for (int d = 0; d < MaxDias; ++d) {
                // Days outside the entry count as wholly free. With 2 parts and n = 1, such a day
                // adds -1, and a counted day with both parts taken adds 1.
                const bool cuenta = d < dias && (p == '@' || d == DiaDePrefijo(p));
                total += n - (cuenta ? vista.partesLibres(d) : NumPartesDia());
            }
        }
    }
    return std::max(total, 0);
}

}  // namespace medranto
