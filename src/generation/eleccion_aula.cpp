/*
 * Chooses a room for a session whose own room is undetermined, while the position [inicio, inicio
 * + largo) is being tried. ElegirAula drives it: it resets the per-room figures in EstadosAula,
 * gathers candidates, fills in their occupation and then their free seats, and takes the first
 * acceptable one. These steps share that scratch state, so their order matters: the pupil sums per
 * teacher must be rebuilt for the current ring before seats are judged against them. Only the last
 * step writes to the sessions, so a failed choice leaves their rooms untouched.
 */
#include "generation/eleccion_aula.h"

#include <algorithm>
#include <vector>

#include "generation/datos_listos.h"
#include "generation/sesion_motor.h"
#include "model/codigos.h"
#include "model/trabajo_busqueda.h"
#include "model/utilidades.h"

namespace medranto {

namespace {

int NumAulasEnUso() { return std::clamp(M().NumAulas, 0, MaxAulas); }

// A room of another placed session of the same subject line, IdVacio when none.
template <class Admitida>
int32_t AulaDeOtraSesion(int sesion, int32_t linea, Admitida&& admitida) {
    const auto& ses = M().Sesiones;
    auto deOtra = [&](int x) {
        const TSesion& s = ses[x];
        return x != sesion && s.asignatura == linea && s.colocada() && EsRecurso(s.aulaElegida) &&
               admitida(s.aulaElegida);
    };
    if (const auto listas = SesionesDeLineaListas(linea)) {
        for (int32_t x : *listas)
            if (deOtra(x)) return ses[x].aulaElegida;
        return IdVacio;
    }
    for (int x = 0; x <= UltimaSesionValida(); ++x)
        if (deOtra(x)) return ses[x].aulaElegida;
    return IdVacio;
}

// The room seats `alumnos` pupils (MAXALUM 0: no limit).
bool Caben(int32_t aula, int32_t alumnos) {
    const int32_t plazas = M().Aulas[aula].MAXALUM();
    return plazas == 0 || plazas >= alumnos;
}

// Some of the room's first CapacidadAula layers is free at every half-slot of the span.
bool LibreEnTramo(int32_t aula, int inicio, int largo) {
    const TRecurso& r = M().Aulas[aula];
    // Capping at NumCapasAula keeps the layer index inside the grid. With capacity 0 no layer is
    // looked at, so a span of one half-slot or more is refused.
    const int capacidad = std::min(CapacidadAula(r.CUAD, inicio, largo), NumCapasAula);
    const int usadas = MediasUsadas();
    for (int c = inicio; c < inicio + largo; ++c) {
        if (c < 0 || c >= usadas) return false;
        bool libre = false;
        // The free layer may change from one half-slot to the next: with capacity 2, layer 0 taken
        // at 10 and layer 1 taken at 11 still passes.
        for (int capa = 0; capa < capacidad && !libre; ++capa) libre = r.rejilla.celda(capa, c) == CeldaLibre;
        if (!libre) return false;
    }
    return true;
}

// `usada` is overwritten at each member, so the walk must end at the first hit, which returning
// false does; otherwise a later member would erase the answer.
bool UsadaEnAnillo(int sesion, int32_t aula) {
    const auto& ses = M().Sesiones;
    bool usada = false;
    RecorrerAnillo(sesion, [&](int x) {
        usada = x != sesion && EsLinea(ses[x].asignatura) && AulaEfectiva(ses[x]) == aula;
        return !usada;
    });
    return usada;
}

struct Candidatas {
    TListaAulas& lista;
    int n = 0;
    // Drops duplicates and whatever exceeds the array. The first insertion wins, so the order of
    // the calls becomes the order of preference in ElegirAula.
    void anadir(int32_t aula) {
        if (n >= MaxAulasCandidatas) return;
        for (int i = 0; i < n; ++i)
            if (lista[i] == aula) return;
        lista[n++] = aula;
    }
};

// The rooms in use matching the room fields of the line, in the room
// table's order (a room matching two fields comes twice).
void AulasNombradas(int32_t linea, std::vector<int32_t>& aulas) {
    const TModelo& m = M();
    aulas.clear();
    const int enUso = NumAulasEnUso();
    for (int a = 0; a < enUso; ++a) {
        if (m.Aulas[a].id == IdVacio) continue;
        for (const auto& campo : m.Asignaturas[linea].AULA)
            if (!campo.vacio() && CompararComodin(campo.str(), m.Aulas[a].ABREV.str(), false)) aulas.push_back(a);
    }
}

int NumAulasNombradas(const TAsignatura& a) {
    int n = 0;
    for (const auto& campo : a.AULA) n += campo.vacio() ? 0 : 1;
    return n;
}

char MaximoMapa(const TCuadrante& cuad, int inicio, int largo) {
    char maximo = 0;
    for (int c = std::max(inicio, 0); c < inicio + largo && c < NumMediasHoras; ++c) maximo = std::max(maximo, cuad[c]);
    return maximo;
}

int32_t AlumnosDe(int32_t prof) { return EsRecurso(prof) ? TrabajoBusqueda().AlumnosProf[prof] : 0; }

// Steps 3 and 4 of the choice: the kept candidates get their free seats;
// the best room is the last in-use room with the fewest seats left and the
// lowest occupation.
int32_t MejorAula(int sesion, int inicio, int largo, const TListaAulas& lista, int n,
                  std::array<bool, MaxAulasCandidatas>& queda, int preferencias) {
    TModelo& m = M();
    TTrabajoBusqueda& tb = TrabajoBusqueda();
    const TSesion& s = m.Sesiones[sesion];
    const int32_t prof = ProfEfectivo(s);
    // A nonzero `preferencias` lowers the highest accepted map value from 'p' to 'o', so a span
    // containing a 'p' is then refused.
    const char limite = preferencias ? 'o' : 'p';
    for (int i = 0; i < n; ++i) {
        const TRecurso& aula = m.Aulas[lista[i]];
        queda[i] = LibreEnTramo(lista[i], inicio, largo) && MaximoMapa(aula.CUAD, inicio, largo) <= limite;
        TEstadoAula& estado = tb.EstadosAula[lista[i]];
        // A room whose state already names a teacher gets no seats figure here, yet it stays in
        // `queda` and can still be taken by ElegirAula.
        if (!queda[i] || estado.Profesor != IdVacio) continue;
        const bool sinLimite = aula.MAXALUM() == 0 || !EsRecurso(prof);
        // 30 places and 25 pupils leave 5; 35 pupils leave -5, and the search below skips negative
        // figures.
        estado.PlazasLibres = sinLimite ? PlazasSinLimite : aula.MAXALUM() - AlumnosDe(prof);
    }
    int32_t mejor = IdVacio, plazas = NoCandidata, ocupacion = NoCandidata;
    const int aulas = NumAulasEnUso();
    for (int a = 0; a < aulas; ++a) {
        const TEstadoAula& e = tb.EstadosAula[a];
        if (m.Aulas[a].id == IdVacio || e.PlazasLibres < 0 || e.PlazasLibres > PlazasSinLimite) continue;
        // Both figures must be no worse at once, so this is not a sort by seats and then
        // occupation. After a room with 5 seats left and occupation 10, one with 3 and 12 is
        // passed over, while another with 5 and 10 takes its place.
        if (e.PlazasLibres <= plazas && e.Ocupacion <= ocupacion) {
            mejor = a;
            plazas = e.PlazasLibres;
            ocupacion = e.Ocupacion;
        }
    }
    return mejor;
}

void FijarAulaElegida(int sesion, int32_t aula) {
    TModelo& m = M();
    TSesion& s = m.Sesiones[sesion];
    TrabajoBusqueda().AtarAula(aula, s.prof == IdIndeterminado ? s.profElegido : s.prof);
    // Set directly because the walk below only reaches members sharing a real teacher, a test the
    // session itself fails when it has none.
    s.aulaElegida = aula;
    RecorrerAnillo(sesion, [&](int x) {
        TSesion& o = m.Sesiones[x];
        const bool mismoProf = (EsRecurso(s.prof) && o.prof == s.prof) ||
                               (EsRecurso(s.profElegido) && o.profElegido == s.profElegido);
        if (EsLinea(o.asignatura) && mismoProf && o.columnaConex == s.columnaConex) o.aulaElegida = aula;
        return true;
    });
}

}  // namespace

void SumarAlumnosAnillo(int sesion) {
    const auto& sesiones = M().Sesiones;
    TTrabajoBusqueda& tb = TrabajoBusqueda();
    tb.BorrarAlumnosProf();
    RecorrerReales(sesion, [&](int x) {
        const TSesion& s = sesiones[x];
        if (s.nalum == 0) return true;  // adds nothing: no need to find its teacher
        const int32_t prof = ProfEfectivo(s);
        if (prof != IdVacio) tb.SumarAlumnosProf(prof, s.nalum);
        return true;
    });
}

int AulasCandidatas(int sesion, int inicio, int largo, TListaAulas& lista, int filtro) {
    lista.fill(-1);
    if (!SesionValida(sesion)) return 0;
    TModelo& m = M();
    const TSesion& s = m.Sesiones[sesion];
    if (s.aula != IdIndeterminado || !EsLinea(s.asignatura)) return 0;
    SumarAlumnosAnillo(sesion);
    const int32_t alumnos = AlumnosDe(ProfEfectivo(s));
    Candidatas c{lista};
    // This room goes in ahead of the named ones, and it must hold the pupils even when `filtro` is
    // 0.
    const int32_t elegida = AulaDeOtraSesion(sesion, s.asignatura, [&](int32_t a) { return Caben(a, alumnos); });
    if (elegida != IdVacio) c.anadir(elegida);
    auto anadirNombradas = [&](std::span<const int32_t> nombradas) {
        for (int32_t a : nombradas)
            if (filtro != 1 || Caben(a, alumnos)) c.anadir(a);
    };
    if (const auto listas = ListaDeLinea(s.asignatura, AulasNombradas)) {
        anadirNombradas(*listas);
    } else {
        std::vector<int32_t> nombradas;
        AulasNombradas(s.asignatura, nombradas);
        anadirNombradas(nombradas);
    }
    int n = 0;
    // Compacts in place: n never passes i, so no unread entry is overwritten. If 3 is not free,
    // {7, 3, 9} becomes {7, 9, -1}.
    for (int i = 0; i < c.n; ++i) {
        const int32_t a = lista[i];
        lista[i] = -1;
        if (!UsadaEnAnillo(sesion, a) && LibreEnTramo(a, inicio, largo)) lista[n++] = a;
    }
    return n;
}

int ContarOcupacionAulas(int sesion, std::span<const int32_t> aulas) {
    if (!SesionValida(sesion)) return 0;
    TModelo& m = M();
    const TSesion& s = m.Sesiones[sesion];
    if (s.aula != IdIndeterminado) return 0;
    auto& estados = TrabajoBusqueda().EstadosAula;
    const int32_t elegida = AulaDeOtraSesion(sesion, s.asignatura, [](int32_t) { return true; });
    if (elegida != IdVacio) {
        // No count can be lower than 0, so this room cannot lose on occupation; the other rooms
        // keep the figure they had.
        estados[elegida].Ocupacion = 0;
        return 1;
    }
    const int usadas = MediasUsadas();
    for (int32_t a : aulas) {
        if (a < 0 || a >= NumAulasEnUso() || m.Aulas[a].id == IdVacio) continue;
        // Only layer 0 is counted, read as `usadas` consecutive cells: 60 used half-slots with 45
        // free give 15.
        const int32_t* celdas = &m.Aulas[a].rejilla.celda(0, 0);
        estados[a].Ocupacion = static_cast<int32_t>(usadas - std::count(celdas, celdas + usadas, CeldaLibre));
    }
    return 1;
}

bool ElegirAula(int sesion, int inicio, int largo, int preferencias) {
    TModelo& m = M();
    const int aulas = NumAulasEnUso();
    for (int a = 0; a < aulas; ++a) {
        TEstadoAula& e = TrabajoBusqueda().EstadosAula[a];
        // Figures left by an earlier evaluation would otherwise compete in MejorAula, which goes
        // through the whole room table and not just the candidates.
        e.PlazasLibres = e.Ocupacion = NoCandidata;
    }
    TListaAulas lista;
    const int n = AulasCandidatas(sesion, inicio, largo, lista, 0);
    // Only the occupation of a candidate is ever compared.
    ContarOcupacionAulas(sesion, std::span<const int32_t>(lista.data(), static_cast<std::size_t>(n)));
    std::array<bool, MaxAulasCandidatas> queda{};
    const int32_t mejor = MejorAula(sesion, inicio, largo, lista, n, queda, preferencias);
    const auto& estados = TrabajoBusqueda().EstadosAula;
    const bool varias = NumAulasNombradas(m.Asignaturas[m.Sesiones[sesion].asignatura]) >= 2;
    int32_t elegida = IdVacio;
    for (int i = 0; i < n && elegida == IdVacio; ++i) {
        // With two or more room fields filled in, the first kept candidate wins whatever its
        // occupation. With fewer, a candidate busier than the best room is passed over.
        const bool admitida = varias || mejor == IdVacio || estados[lista[i]].Ocupacion <= estados[mejor].Ocupacion;
        if (queda[i] && admitida) elegida = lista[i];
    }
    if (elegida == IdVacio) elegida = mejor;
    if (elegida == IdVacio) return false;
    FijarAulaElegida(sesion, elegida);
    return true;
}

}  // namespace medranto
