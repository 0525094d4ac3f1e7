#include "generation/candidatos.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "generation/datos_listos.h"
#include "generation/puertos_motor.h"
#include "generation/sesion_motor.h"
#include "model/codigos.h"
#include "model/matriz_conex.h"

namespace medranto {

namespace {

// The classes of candidate cells in the order a day lists them.
constexpr std::array<char, 6> kClases{'o', '.', 'a', 'd', 'p', 'x'};

// The class of every map letter: its place in kClases, kClases.size() for
// a letter that lists no candidate.
constexpr std::array<uint8_t, 256> kClaseDeLetra = [] {
    std::array<uint8_t, 256> t{};
    t.fill(static_cast<uint8_t>(kClases.size()));
    for (std::size_t k = 0; k < kClases.size(); ++k) t[static_cast<uint8_t>(kClases[k])] = static_cast<uint8_t>(k);
    return t;
}();

// The merged map of the line: levels, then marks of the line and of its
// group, teacher and room (and of every line of its connection).
void CombinarCandidatos(int asignatura, TCuadrante& mapa) {
    mapa.fill('.');
    CombinarCuadAsig(asignatura, mapa, 0);
    CombinarCuadAsig(asignatura, mapa, 1);
}

// Every line of a connection merges the maps of all of them, so within a
// run the first line of each connection built lends its map to the others.
struct PrimeraDeConexion {
    uint32_t run = 0;
    int32_t linea = -1;
};
std::array<PrimeraDeConexion, MaxConex> gPrimeras;

void MapaCandidatos(int asignatura, TCuadrante& mapa) {
    const TAsignatura* a = ObtenerAsig(asignatura);
    const uint32_t run = RunActual();
    if (a && run != 0 && EsConexion(a->NCON)) {
        PrimeraDeConexion& p = gPrimeras[static_cast<std::size_t>(a->NCON)];
        if (p.run != run) {
            p = {run, asignatura};
        } else if (const TCuadrante* prestado = MapaListo(ClaseMapa::Candidatos, p.linea, MapaCandidatos)) {
            mapa = *prestado;
            return;
        }
    }
    CombinarCandidatos(asignatura, mapa);
}

// A day's candidate starts in steps of `paso`, in the order of their
// classes: 'o', '.', 'a', 'd' from the end of the day, 'p', 'x'. The block
// holds the count, where the '.' ones begin and end, then the starts.
constexpr int kCabeceraDia = 3;
constexpr int kBloqueDia = kCabeceraDia + MaxMediasDia;
using BloqueDia = std::array<int32_t, kBloqueDia>;

void OrdenarDia(const TCuadrante& mapa, int d, int medias, int paso, int32_t* bloque) {
    std::array<std::array<int8_t, MaxMediasDia>, kClases.size()> porClase;
    std::array<int, kClases.size()> num{};
    for (int h = 0; h < medias; h += paso) {
        const std::size_t k = kClaseDeLetra[static_cast<uint8_t>(mapa[d * medias + h])];
        if (k < kClases.size()) porClase[k][num[k]++] = static_cast<int8_t>(h);
    }
    int32_t* hs = bloque + kCabeceraDia;
    int n = 0;
    for (std::size_t k = 0; k < kClases.size(); ++k) {
        if (kClases[k] == '.') bloque[1] = n;
        if (kClases[k] == 'd')
            for (int i = num[k] - 1; i >= 0; --i) hs[n++] = porClase[k][i];
        else
            for (int i = 0; i < num[k]; ++i) hs[n++] = porClase[k][i];
        if (kClases[k] == '.') bloque[2] = n;
    }
    bloque[0] = n;
}

// The ordered days of a line for both steps, kept ready for a run.
constexpr int kPasos = 2;
std::size_t IndiceDia(int paso, int d) { return static_cast<std::size_t>(((paso - 1) * MaxDias + d) * kBloqueDia); }

void DiasOrdenados(int32_t linea, std::vector<int32_t>& lista) {
    TCuadrante propio;
    const TCuadrante* mapa = MapaListo(ClaseMapa::Candidatos, linea, MapaCandidatos);
    if (!mapa) {
        CombinarCandidatos(linea, propio);
        mapa = &propio;
    }
    const int medias = MediasPorDia(), dias = std::clamp(M().nDias, 1, MaxDias);
    lista.assign(static_cast<std::size_t>(kPasos * MaxDias * kBloqueDia), 0);
    for (int paso = 1; paso <= kPasos; ++paso)
        for (int d = 0; d < dias; ++d) OrdenarDia(*mapa, d, medias, paso, lista.data() + IndiceDia(paso, d));
}

struct Orden {
    int sesion;
    TListaCandidatos& lista;
    std::optional<std::span<const int32_t>> listos = ListaDeLinea(M().Sesiones[sesion].asignatura, DiasOrdenados);
    const TCuadrante* mapa = nullptr;  // the line's map, read when nothing is kept ready
    int n = 0;
    int medias = MediasPorDia();
    int alcance = Alcance(sesion);  // half-slots the ring's members reach from its start
    std::array<bool, MaxDias> listado{};

    // The half-slots from the ring's start to the end of its farthest real member.
    static int Alcance(int sesion) {
        const auto& ses = M().Sesiones;
        const int u = PasoMedias();
        int alcance = 0;
        RecorrerAnillo(sesion, [&](int x) {
            const TSesion& s = ses[x];
            if (EsLinea(s.asignatura))
                alcance = std::max(alcance, s.bloque == IdVacio ? s.duracion : u * (s.numPartes + s.desplazamiento));
            return true;
        });
        return alcance;
    }

    // A start where every real member of the ring fits in the day.
    void anadir(int dia, int h) {
        if (h + alcance <= medias && n < static_cast<int>(lista.size())) lista[n++] = dia * medias + h;
    }

    // The day's starts by class, the '.' ones round the day from a random
    // start. A day met again lists nothing (its random start is drawn all
    // the same).
    void dia(int d, int paso) {
        int r = AzarMotor(medias);
        if (r % 2 == 1) --r;
        listar(d, paso, r);
    }

    // The day's starts with the '.' ones from start r.
    void listar(int d, int paso, int r) {
        if (listado[d]) return;
        listado[d] = true;
        BloqueDia propio;
        const int32_t* bloque = propio.data();
        if (listos) {
            bloque = listos->data() + IndiceDia(paso, d);
        } else {
            OrdenarDia(*mapa, d, medias, paso, propio.data());
        }
        const int32_t* hs = bloque + kCabeceraDia;
        const int total = bloque[0], desde = bloque[1], hasta = bloque[2];
        const int giro = static_cast<int>(std::lower_bound(hs + desde, hs + hasta, r) - hs);
        for (int i = 0; i < desde; ++i) anadir(d, hs[i]);
        for (int i = giro; i < hasta; ++i) anadir(d, hs[i]);
        for (int i = desde; i < giro; ++i) anadir(d, hs[i]);
        for (int i = hasta; i < total; ++i) anadir(d, hs[i]);
    }
};

int PrimerDia(int sesion) {
    const TSesion& s = M().Sesiones[sesion];
    const TTrabajoAsig* t = ObtenerTrabajoAsig(s.asignatura);
    const int semana = t ? t->SesionesSemana : 0, dias = M().nDias;
    if ((dias == 3 && semana == 2) || (dias == 5 && semana == 3) || (dias == 7 && semana == 4)) return 0;
    return DiaMenosCargado(sesion);
}

int PasoCandidatos(const TSesion& s) {
    const TModelo& m = M();
    if (!m.usarMediasHoras) return 2;
    return m.ponerEnterasEnMedias || LargoTramo(s) % 2 == 1 ? 1 : 2;
}

}  // namespace

int DiaMenosCargado(int sesion) {
    if (!SesionValida(sesion)) return 0;
    const TModelo& m = M();
    const int32_t prof = ProfEfectivo(m.Sesiones[sesion]);
    if (prof == IdVacio) return 0;
    const TRejilla& rejilla = m.Profes[prof].rejilla;
    const int medias = MediasPorDia();
    int mejor = 0, menor = medias;
    for (int d = 0; d < std::clamp(m.nDias, 0, MaxDias); ++d) {
        int ocupadas = 0;
        for (int h = 0; h < medias; ++h) ocupadas += rejilla.celda(0, d * medias + h) != CeldaLibre ? 1 : 0;
        if (ocupadas < menor) {
            menor = ocupadas;
            mejor = d;
        }
    }
    return mejor;
}

namespace {

bool ConCandidatos(int sesion) { return SesionValida(sesion) && EsLinea(M().Sesiones[sesion].asignatura); }

// The days visited, in the order of the two sweeps.
template <class Visitar>
void RecorrerDias(int primero, Visitar&& visitar) {
    const int dias = std::clamp(M().nDias, 1, MaxDias);
    for (int i = 0; i < dias; ++i) visitar((primero + 2 * i) % dias);
    if (dias % 2 == 0)
        for (int i = 0; i < dias; ++i) visitar((primero + 1 + 2 * i) % dias);
}

// Lists the candidates of a ring that has them, `visitar` (Orden&, paso)
// going through its days.
template <class Visitar>
int Listar(int sesion, TListaCandidatos& lista, Visitar&& visitar) {
    lista.fill(-1);
    if (!ConCandidatos(sesion)) return 0;
    const TSesion& s = M().Sesiones[sesion];
    Orden o{sesion, lista};
    TCuadrante propio;
    if (!o.listos) {
        CombinarCandidatos(s.asignatura, propio);
        o.mapa = &propio;
    }
    visitar(o, PasoCandidatos(s));
    return o.n;
}

}  // namespace

int OrdenarCandidatos(int sesion, TListaCandidatos& lista) {
    return Listar(sesion, lista, [&](Orden& o, int paso) { RecorrerDias(PrimerDia(sesion), [&](int d) { o.dia(d, paso); }); });
}

namespace {

PosicionesCandidatas CalcularCandidatas(int sesion) {
    TListaCandidatos lista;
    const int n = Listar(sesion, lista, [](Orden& o, int paso) {
        for (int d = 0; d < std::clamp(M().nDias, 1, MaxDias); ++d) o.listar(d, paso, 0);
    });
    PosicionesCandidatas r;
    for (int k = 0; k < n; ++k) r.poner(lista[k]);
    return r;
}

// The sets of a run, by session; an entry of another run is computed again.
struct CandidatasDeRun {
    uint32_t run = 0;
    PosicionesCandidatas posiciones;
};
std::vector<CandidatasDeRun> gCandidatas;

}  // namespace

PosicionesCandidatas CandidatasDe(int sesion) {
    const uint32_t run = RunActual();
    if (run == 0 || !SesionValida(sesion)) return CalcularCandidatas(sesion);
    // As long as the session table: memory a run never reads is never touched.
    const auto i = static_cast<std::size_t>(sesion);
    if (gCandidatas.size() <= i) gCandidatas.resize(static_cast<std::size_t>(UltimaSesionValida()) + 1);
    CandidatasDeRun& e = gCandidatas[i];
    if (e.run != run) e = {run, CalcularCandidatas(sesion)};
    return e.posiciones;
}

void SortearComoCandidatos(int sesion) {
    if (!ConCandidatos(sesion)) return;
    const int medias = MediasPorDia();
    RecorrerDias(0, [&](int) { AzarMotor(medias); });
}

}  // namespace medranto
