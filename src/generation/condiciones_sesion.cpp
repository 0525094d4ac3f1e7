#include "generation/condiciones_sesion.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "generation/condiciones.h"
#include "generation/datos_listos.h"
#include "generation/estado_generacion.h"
#include "generation/sesion_motor.h"
#include "model/cargas.h"
#include "model/codigos.h"
#include "model/evaluacion_condiciones.h"
#include "model/trabajo_busqueda.h"

namespace medranto {

namespace {

constexpr int kEntradasCodigo = 10;

// Daily limits of a teacher in half-slots (hours are whole periods, so the
// limits are twice the hours whatever the step).
int MediasDeHoras(int32_t horas) { return 2 * horas; }

// An entry of kind k may write a cell (marks only when asked for).
bool Escribe(char k, bool marcas) {
    if (k == 0 || k == 'B' || k == 'I' || k == 'i') return false;
    return marcas || (k != 'a' && k != 'd' && k != 'o');
}

bool AlgunaEscribe(const TCodigoPref& codigo, bool marcas) {
    for (int i = 0; i < kEntradasCodigo; ++i)
        if (Escribe(codigo[4 * i + 1], marcas)) return true;
    return false;
}

// The kind the code writes into one cell of the week (the last entry that
// covers it wins), 0 when no entry does.
char ClaseEscrita(const TCodigoPref& codigo, int celda, bool marcas) {
    const int medias = MediasPorDia();
    const int dia = celda / medias, h = celda % medias;
    const int dias = std::clamp(M().nDias, 1, MaxDias);
    char clase = 0;
    for (int i = 0; i < kEntradasCodigo; ++i) {
        const char p = codigo[4 * i], k = codigo[4 * i + 1];
        if (!Escribe(k, marcas)) continue;
        if (p != '@' && !(p >= 'A' && p < 'A' + dias && p - 'A' == dia)) continue;
        const Tramo t = TramoEntrada(codigo, i);
        if (h >= t.desde && h < t.hasta) clase = k;
    }
    return clase;
}

bool EsNivel(char c) { return c == '.' || c == 'p' || c == 'x' || c == 'z'; }

// A cell of the subject line's map: its CUAD with the levels of its code merged.
char CeldaLinea(const TAsignatura& a, int celda) {
    const char c = a.CUAD[celda];
    const char k = ClaseEscrita(a.PREF, celda, false);
    return EsNivel(k) && k > c ? k : c;
}

// A cell of a resource's map: its CUAD with the code's kinds written over it.
char CeldaRecurso(const TRecurso& r, int celda) {
    const char k = ClaseEscrita(r.PREF, celda, true);
    return k ? k : r.CUAD[celda];
}

// Whole maps of those cells, kept ready for a run; a code that writes no
// cell leaves the CUAD as it is.
void MapaPrefLinea(int linea, TCuadrante& mapa) {
    const TAsignatura& a = M().Asignaturas[linea];
    mapa = a.CUAD;
    if (!AlgunaEscribe(a.PREF, false)) return;
    for (int c = 0; c < NumMediasHoras; ++c) mapa[c] = CeldaLinea(a, c);
}

template <TipoRecurso Tipo>
void MapaPrefRecurso(int id, TCuadrante& mapa) {
    const TRecurso& r = M().recursos(Tipo)[id];
    mapa = r.CUAD;
    if (!AlgunaEscribe(r.PREF, true)) return;
    for (int c = 0; c < NumMediasHoras; ++c) mapa[c] = CeldaRecurso(r, c);
}

int32_t PrimeroReal(int32_t a, int32_t b, int32_t c) {
    if (EsRecurso(a)) return a;
    if (EsRecurso(b)) return b;
    return EsRecurso(c) ? c : IdVacio;
}

// The group, teacher and room whose maps and conditions the preference test
// reads; the chosen teacher or room counts whenever the planned one is not real.
struct RecursosLeidos {
    int32_t grupo, prof, aula;
    bool operator==(const RecursosLeidos&) const = default;
};

RecursosLeidos RecursosDePref(const TSesion& s) {
    return {GrupCondicion(s), PrimeroReal(s.profReasig, s.prof, s.profElegido),
            PrimeroReal(s.aulaReasig, s.aula, s.aulaElegida)};
}

// Those resources with their maps and whether their codes can fail.
struct RecursosPref {
    std::array<const TRecurso*, 3> r{};
    std::array<const TCuadrante*, 3> mapa{};  // kept ready, or nullptr
    std::array<bool, 3> activo{};             // its code has an entry that can fail (or may have)
    int n = 0;
    explicit RecursosPref(const RecursosLeidos& leidos) {
        anadir(TipoRecurso::Grup, leidos.grupo, ClaseMapa::PrefGrupo, MapaPrefRecurso<TipoRecurso::Grup>);
        anadir(TipoRecurso::Prof, leidos.prof, ClaseMapa::PrefProf, MapaPrefRecurso<TipoRecurso::Prof>);
        anadir(TipoRecurso::Aula, leidos.aula, ClaseMapa::PrefAula, MapaPrefRecurso<TipoRecurso::Aula>);
    }
    void anadir(TipoRecurso tipo, int32_t id, ClaseMapa clase, ConstruirMapa construir) {
        if (id == IdVacio) return;
        r[n] = &M().recursos(tipo)[id];
        const PrefLista listo = PrefListaDe(clase, id, construir, r[n]->PREF);
        activo[n] = listo.activo.value_or(true);
        mapa[n++] = listo.mapa;
    }
    char celda(int i, int c) const { return mapa[i] ? (*mapa[i])[c] : CeldaRecurso(*r[i], c); }
};

bool TramoEnSemana(int inicio, int largo) { return inicio >= 0 && largo >= 0 && inicio + largo <= MediasUsadas(); }

// Highest map character met over the span, and whether an 'o' was seen.
char MaximoEnTramo(const TAsignatura& a, const TCuadrante* mapaLinea, const RecursosPref& rs, int inicio, int largo,
                   bool& obligatoria) {
    char maximo = 0;
    for (int c = inicio; c < inicio + largo; ++c) {
        auto ver = [&](char x) {
            obligatoria |= x == 'o';
            maximo = std::max(maximo, x);
        };
        ver(mapaLinea ? (*mapaLinea)[c] : CeldaLinea(a, c));
        for (int i = 0; i < rs.n; ++i) ver(rs.celda(i, c));
    }
    return maximo;
}

bool CondicionesFallan(const RecursosPref& rs, int hora, char minima) {
    for (int i = 0; i < rs.n; ++i)
        if (rs.activo[i] && EvaluarCondiciones(rs.r[i]->rejilla, rs.r[i]->PREF, hora, minima) != 0) return true;
    return false;
}

// The conditions of the session's own line, when its code is active, fail
// with it at `hora`.
bool CondicionesDeLineaFallan(int sesion, const TAsignatura& linea, bool activo, int hora, char minima) {
    return activo && EvaluarCondicionesSesion(sesion, linea.PREF, hora, minima) != 0;
}

// Gaps of one part of a teacher's day: last - first + 1 - occupied half-slots.
struct Parte {
    int primera = MaxMediasDia, ultima = -1, ocupadas = 0;
    bool conSesion = false;
    void anotar(int h, bool deSesion) {
        primera = std::min(primera, h);
        ultima = std::max(ultima, h);
        ++ocupadas;
        conSesion |= deSesion;
    }
    int huecos() const { return ultima < 0 ? 0 : ultima - primera + 1 - ocupadas; }
};

struct Huecos {
    int antes = 0, despues = 0, total = 0;
    bool aislada = false;   // a part would hold the session and nothing else
    bool diaVacio = true;   // the teacher has no class on the session's day
};

// Gaps of the teacher's week (layer 0) before and after adding the session
// at (dia, h) for `largo` half-slots.
Huecos ContarHuecosCon(const TRejilla& rejilla, int dia, int h, int largo) {
    Huecos r;
    const int medias = MediasPorDia(), dias = std::clamp(M().nDias, 0, MaxDias);
    for (int d = 0; d < dias; ++d) {
        for (int j = 0; j < NumPartesDia(); ++j) {
            const Tramo t = ParteDelDia(j);
            Parte sin, con;
            int otras = 0;  // classes of the part outside the session's span
            for (int q = t.desde; q < t.hasta; ++q) {
                const bool enSesion = d == dia && q >= h && q < h + largo;
                const bool ocupada = rejilla.celda(0, d * medias + q) != CeldaLibre;
                if (ocupada) sin.anotar(q, false);
                if (ocupada && !enSesion) ++otras;
                if (ocupada || enSesion) con.anotar(q, enSesion);
            }
            if (d == dia && otras > 0) r.diaVacio = false;
            r.antes += sin.huecos();
            r.despues += con.huecos();
            r.total += con.ocupadas;
            r.aislada |= con.conSesion && otras == 0;
        }
    }
    return r;
}

int ContiguidadProfesor(int32_t prof, int dia, int h, int largo, int nivel) {
    const Huecos hu = ContarHuecosCon(M().Profes[prof].rejilla, dia, h, largo);
    if (hu.diaVacio) return 1;
    if (hu.aislada) return 0;
    if (nivel == NivelSinHuecos && hu.despues > 0) return 0;
    const int reserva = (CondicionesGeneracion().NivelIniContig - nivel) * 4 + hu.despues;
    int resultado = TrabajoBusqueda().CargaProf[prof] - hu.total < reserva ? 0 : 1;
    if (nivel == 2 && hu.despues < hu.antes) resultado = 1;
    if (nivel == 1 && hu.despues <= hu.antes) resultado = 1;
    return resultado;
}

// A half-hour session completes an hour of its group's day.
bool CompletaHora(const TRejilla& rejilla, int dia, int h, int largo) {
    const int medias = MediasPorDia(), base = dia * medias;
    auto ocupada = [&](int q) { return q >= 0 && q < medias && rejilla.celda(0, base + q) != CeldaLibre; };
    if (h % 2 == 1 && ocupada(h - 1) && !ocupada(h)) return true;
    const int fin = h + largo;
    return fin % 2 == 1 && ocupada(fin) && !ocupada(fin - 1);
}

int PondDe(int32_t nomAsig) {
    const TModelo& m = M();
    return nomAsig >= 0 && nomAsig < static_cast<int32_t>(m.NomAsigs.size()) ? m.NomAsigs[nomAsig].POND : 0;
}

int PondCelda(const TRejilla& rejilla, int capa, int celda) {
    const int32_t x = rejilla.celda(capa, celda);
    return Ocupante(x) ? PondDe(M().Sesiones[x].nomAsig) : -1;
}

// The position class of the weighting: where the subject may go in the day.
bool ClaseRespetada(const TRejilla& rejilla, int dia, int h, int pond, int figura) {
    if (pond == 3) return true;
    const int medias = MediasPorDia();
    int t = medias * figura / 5;
    if (t == 0) t = medias / 2;
    const bool alta = pond > 3;
    switch (CondicionesGeneracion().ClasePonderacion.load()) {
        case 'P': return alta ? h <= t : h >= t;
        case 'F': return alta ? h >= medias - t : h <= medias - t;
        case 'A':
            for (int q : {h - 1, h + 1}) {
                if (q < 0 || q >= medias) continue;
                const int vecino = PondCelda(rejilla, 0, dia * medias + q);
                if (vecino >= 0 && (alta ? vecino > 3 : vecino < 3)) return false;
            }
            return true;
        default: return true;
    }
}

// Per-teacher counts of one week for the minimum-sessions test.
struct CargaSemana {
    std::array<int, MaxDias> clases{}, carga{};
    int total = 0;
    void anotar(int dia, int largo) {
        ++clases[dia];
        carga[dia] += largo;
        total += largo;
    }
};

CargaSemana CargaDeProfesor(int32_t prof) {
    CargaSemana c;
    const TModelo& m = M();
    const TRejilla& rejilla = m.Profes[prof].rejilla;
    const int medias = MediasPorDia(), u = PasoMedias();
    for (int d = 0; d < std::clamp(m.nDias, 0, MaxDias); ++d)
        for (int q = 0; q < medias; q += u) {
            const int32_t x = rejilla.celda(0, d * medias + q);
            if (Ocupante(x) && m.Sesiones[x].tipo != 'G') c.anotar(d, m.Sesiones[x].duracion);
        }
    return c;
}

int CargaGeneral(int32_t prof) {
    int32_t& cache = Ejecucion().CargaProfGen[prof];
    if (cache < 0) cache = CalcularCargaProf(prof);
    return cache;
}

// Days on which the teacher's own map leaves fewer usable half-slots than
// the daily minimum.
int DiasCortos(int32_t prof, int minimo) {
    int32_t& cache = Ejecucion().DiasCortosProf[prof];
    if (cache >= 0) return cache;
    const TRecurso& r = M().Profes[prof];
    TCuadrante mapa;
    mapa.fill('.');
    FundirNiveles(mapa, r.CUAD);
    MapaDeCondicion(mapa, r.PREF, false);
    const int medias = MediasPorDia();
    int cortos = 0;
    for (int d = 0; d < std::clamp(M().nDias, 0, MaxDias); ++d) {
        int utiles = medias;
        for (int q = 0; q < medias; ++q) utiles -= mapa[d * medias + q] >= 'x' ? 1 : 0;
        cortos += utiles < minimo ? 1 : 0;
    }
    cache = cortos;
    return cache;
}

// The three ways the settings read a member's maps: prohibitions relaxed,
// respected at level 0, respected at level 1.
enum class LecturaPref : uint8_t { Relajada, Respetada, Estricta };

LecturaPref LecturaDe(int nivel) {
    const TCondicionesGeneracion& cg = CondicionesGeneracion();
    if (cg.RespetarProhib == 0 || cg.UsarCombinaciones == 1) return LecturaPref::Relajada;
    return nivel >= 1 ? LecturaPref::Estricta : LecturaPref::Respetada;
}

// The answer, and whether it comes from the maps alone: no code read has an
// entry that can fail (such an entry reads the grids).
struct Respuesta {
    int valor;
    bool deMapas;
};

Respuesta Preferencias(int sesion, const TSesion& s, const RecursosLeidos& leidos, int posicion, LecturaPref lectura) {
    const TAsignatura& linea = M().Asignaturas[s.asignatura];
    const int inicio = InicioMiembro(s, posicion), largo = LargoTramo(s);
    if (!TramoEnSemana(inicio, largo)) return {0, true};
    const RecursosPref rs(leidos);
    const PrefLista propia = PrefListaDe(ClaseMapa::PrefLinea, s.asignatura, MapaPrefLinea, linea.PREF);
    const bool activa = propia.activo.value_or(true);
    const bool deMapas = !activa && std::none_of(rs.activo.begin(), rs.activo.begin() + rs.n, [](bool a) { return a; });
    bool obligatoria = false;
    const char maximo = MaximoEnTramo(linea, propia.mapa, rs, inicio, largo, obligatoria);
    if (lectura == LecturaPref::Relajada) {
        if (maximo > 'x' || CondicionesFallan(rs, inicio, 'z')) return {0, deMapas};
        return {CondicionesDeLineaFallan(sesion, linea, activa, inicio, 'z') ? 0 : 1, deMapas};
    }
    const bool estricto = lectura == LecturaPref::Estricta;
    if (maximo > (estricto ? 'o' : 'p')) return {0, deMapas};
    const char minima = estricto ? 'p' : 'x';
    for (int c = inicio; c < inicio + largo; ++c)
        if (CondicionesFallan(rs, c, minima)) return {0, deMapas};
    if (CondicionesDeLineaFallan(sesion, linea, activa, inicio, minima)) return {0, deMapas};
    return {obligatoria ? 2 : 1, deMapas};
}

// A run changes no map or code, so an answer from the maps alone holds for
// the whole run while the member reads the same group, teacher and room: it
// is kept per member and position, and a member that comes to read another
// chosen teacher or room starts its answers afresh. Outside a run nothing
// is kept.
class PreferenciasGuardadas {
public:
    // Where the answers of the member at the position are kept (two bits
    // per reading: 0 none, else the answer + 1); nullptr outside a run.
    uint8_t* celda(int sesion, const RecursosLeidos& recursos, int posicion) {
        const uint32_t run = RunActual();
        if (run == 0 || posicion < 0 || posicion >= NumMediasHoras) return nullptr;
        if (run != run_) {
            filas_.clear();
            run_ = run;
        }
        const auto i = static_cast<std::size_t>(sesion);
        if (filas_.size() <= i) filas_.resize(static_cast<std::size_t>(UltimaSesionValida()) + 1);
        Fila& f = filas_[i];
        if (!f.usada || f.recursos != recursos) {
            f.usada = true;
            f.recursos = recursos;
            f.valores.fill(0);
        }
        return &f.valores[static_cast<std::size_t>(posicion)];
    }
    static int Leer(uint8_t celda, LecturaPref lectura) { return ((celda >> Bits(lectura)) & 3) - 1; }
    static void Guardar(uint8_t& celda, LecturaPref lectura, int valor) {
        celda = static_cast<uint8_t>(celda | (valor + 1) << Bits(lectura));
    }

private:
    static int Bits(LecturaPref lectura) { return 2 * static_cast<int>(lectura); }
    struct Fila {
        bool usada = false;
        RecursosLeidos recursos{};
        std::array<uint8_t, NumMediasHoras> valores{};
    };
    std::vector<Fila> filas_;
    uint32_t run_ = 0;
};
PreferenciasGuardadas gPreferencias;

}  // namespace

int PreferenciasValidas(int sesion, int posicion, int nivel) {
    if (!SesionValida(sesion)) return 0;
    const TSesion& s = M().Sesiones[sesion];
    if (!EsLinea(s.asignatura)) return 0;
    const LecturaPref lectura = LecturaDe(nivel);
    const RecursosLeidos leidos = RecursosDePref(s);
    uint8_t* const celda = gPreferencias.celda(sesion, leidos, posicion);
    if (celda)
        if (const int guardada = PreferenciasGuardadas::Leer(*celda, lectura); guardada >= 0) return guardada;
    const Respuesta r = Preferencias(sesion, s, leidos, posicion, lectura);
    if (celda && r.deMapas) PreferenciasGuardadas::Guardar(*celda, lectura, r.valor);
    return r.valor;
}

int ContiguidadValida(int sesion, int posicion, int nivel) {
    if (nivel == 0 || !SesionValida(sesion)) return 1;
    const TSesion& s = M().Sesiones[sesion];
    const int inicio = InicioMiembro(s, posicion), largo = LargoTramo(s);
    if (largo == 0) return 1;
    if (!TramoEnSemana(inicio, 1)) return 0;
    const int medias = MediasPorDia();
    const int dia = inicio / medias, h = inicio % medias;
    const int32_t prof = ProfCondicion(s);
    int resultado = prof == IdVacio ? 1 : ContiguidadProfesor(prof, dia, h, largo, nivel);
    const int32_t grupo = GrupCondicion(s);
    if (largo % 2 == 1 && EsRecurso(s.grupo) && grupo != IdVacio &&
        !CompletaHora(M().Grupos[grupo].rejilla, dia, h, largo))
        resultado = 0;
    return resultado;
}

int PonderacionValida(int sesion, int posicion, int nivel) {
    if (nivel == 0 || !SesionValida(sesion)) return 1;
    const TModelo& m = M();
    const TSesion& s = m.Sesiones[sesion];
    const int inicio = InicioMiembro(s, posicion), largo = LargoTramo(s);
    const int32_t g = s.grupo;
    if (!EsRecurso(g) || m.Grupos[g].id == IdVacio || !TramoEnSemana(inicio, 1)) return 1;
    const int figura = TrabajoBusqueda().PonderacionGrupo[g];
    if (figura == 2) return 1;
    const TRecurso& grupo = m.Grupos[g];
    const int medias = MediasPorDia(), dia = inicio / medias;
    int suma = 0, libres = 0;
    for (int q = 0; q < medias; ++q) {
        const int c = dia * medias + q;
        for (int capa = 0; capa < NumBandas; ++capa) suma += std::max(PondCelda(grupo.rejilla, capa, c), 0);
        libres += grupo.CUAD[c] < 'x' ? 1 : 0;
    }
    const int pond = PondDe(s.nomAsig);
    if (figura * 2 * libres < pond * largo + suma) return 0;
    return ClaseRespetada(grupo.rejilla, dia, inicio % medias, pond, figura) ? 1 : 0;
}

int MinimoSesionesProf(int profesor, int sesion, int posicion, int nivel) {
    if (nivel == 0) return 1;
    const TModelo& m = M();
    const TSesion* s = SesionValida(sesion) ? &m.Sesiones[sesion] : nullptr;
    const bool conPosicion = posicion != -1 && s != nullptr;
    int dia = -1;
    if (conPosicion) {
        if (s->parte != 0) return 1;
        const int inicio = InicioMiembro(*s, posicion);
        if (!TramoEnSemana(inicio, 1)) return 1;
        dia = inicio / MediasPorDia();
    }
    int32_t prof = IdVacio;
    if (profesor >= 0 && profesor != IdVacio) prof = EsRecurso(profesor) ? profesor : IdVacio;
    else if (s) prof = ProfCondicion(*s);
    if (prof == IdVacio) return 1;

    CargaSemana c = CargaDeProfesor(prof);
    if (conPosicion && s->tipo != 'G') c.anotar(dia, LargoTramo(*s));
    const TRecurso& r = m.Profes[prof];
    const int maximo = MediasDeHoras(r.MAXHDIA), minimo = MediasDeHoras(r.MINHDIA);
    const int dias = std::clamp(m.nDias, 0, MaxDias);
    for (int d = 0; d < dias; ++d)
        if ((!conPosicion || d == dia) && c.clases[d] > 1 && c.carga[d] > maximo) return 0;
    if (conPosicion && (c.carga[dia] <= minimo || c.clases[dia] == 0)) return 1;
    const int carga = CargaGeneral(prof);
    if (carga < dias * minimo) return 1;
    int quedan = dias - DiasCortos(prof, minimo);
    for (int d = 0; d < dias; ++d) quedan -= c.carga[d] >= minimo ? 1 : 0;
    if (quedan <= 0) return 1;
    return (carga - c.total) / quedan >= minimo ? 1 : 0;
}

void ExpandirCodigoDias(TCuadrante& mapa, const TCodigoPref& codigo, bool marcas) {
    ExpandirPref(mapa, codigo, marcas ? 1 : 0);
}

void FundirNiveles(TCuadrante& destino, const TCuadrante& origen) { CombinarCuads(destino, origen, 0); }

void MapaDeCondicion(TCuadrante& destino, const TCodigoPref& codigo, bool marcas) {
    TCuadrante nuevo;
    nuevo.fill('.');
    ExpandirCodigoDias(nuevo, codigo, marcas);
    FundirNiveles(destino, nuevo);
}

}  // namespace medranto
