// What every manual edit must leave true of the timetable: the occupancy
// grids of groups, teachers and rooms hold exactly the placed sessions of
// the session table over their spans, and every session is either placed
// or unplaced as a whole ring. Each fault comes back as one line of text.
#pragma once

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "model/anillos.h"
#include "model/codigos.h"
#include "model/modelo.h"

namespace medranto {

namespace coherencia {

// A ring's name: the lowest index of its members.
inline int IdAnillo(int s) {
    int menor = s;
    RecorrerAnillo(s, [&](int x) {
        menor = std::min(menor, x);
        return true;
    });
    return menor;
}

inline int Capas(TipoRecurso tipo, const TRejilla& r) {
    return std::min<int>(r.capas, tipo == TipoRecurso::Aula ? NumCapasAula : NumBandas);
}

inline bool Cubre(const TSesion& x, int c) {
    const int medias = MediasPorDia();
    return x.colocada() && c >= x.hora && c < x.hora + x.duracion && c / medias == x.hora / medias;
}

// The room layers a member may use at its ring's start: none when the room
// is closed there (nothing is then written).
inline bool AulaEscrita(const TSesion& x, int32_t a) {
    const int inicio = x.hora - (x.desplazamiento + x.parte) * PasoMedias();
    if (inicio < 0 || inicio >= MediasUsadas()) return false;
    const TCuadrante& cuad = M().Aulas[static_cast<std::size_t>(a)].CUAD;
    return cuad[static_cast<std::size_t>(inicio)] == 'z' || CapacidadAula(cuad, inicio, x.duracion) > 0;
}

class Faltas {
public:
    template <class... Partes>
    void operator()(const Partes&... partes) {
        std::ostringstream o;
        (o << ... << partes);
        lineas.push_back(o.str());
    }
    std::vector<std::string> lineas;
};

// Each placed real session in the cells of its effective resources.
inline void SesionesEnRejillas(Faltas& falta) {
    TModelo& m = M();
    for (int s = 0; s <= UltimaSesionValida(); ++s) {
        const TSesion& x = m.Sesiones[static_cast<std::size_t>(s)];
        if (!EsSesionReal(x) || !x.colocada()) continue;
        if (x.hora < 0 || x.hora >= MediasUsadas()) {
            falta("session ", s, " at slot ", x.hora, " outside the week");
            continue;
        }
        const int banda = x.banda < NumBandas ? x.banda : 0;
        for (int c = x.hora; Cubre(x, c); ++c) {
            for (TipoRecurso tipo : {TipoRecurso::Grup, TipoRecurso::Prof}) {
                const int32_t id = RecursoEfectivo(x, tipo);
                if (id == IdVacio) continue;
                const int32_t v = m.recursos(tipo)[static_cast<std::size_t>(id)].rejilla.celda(banda, c);
                if (!EstaEnAnillo(v, s)) falta("session ", s, " placed at ", x.hora, ": cell ", c, " of ", static_cast<int>(tipo), "/", id, " holds ", v);
            }
            const int32_t a = AulaEfectiva(x);
            if (a == IdVacio || !AulaEscrita(x, a)) continue;
            const TRejilla& r = m.Aulas[static_cast<std::size_t>(a)].rejilla;
            bool esta = false;
            for (int k = 0; k < Capas(TipoRecurso::Aula, r) && !esta; ++k) esta = EstaEnAnillo(r.celda(k, c), s);
            if (!esta) falta("session ", s, " placed at ", x.hora, ": no layer of room ", a, " holds it at ", c);
        }
    }
}

// Each occupied cell held by a placed session of that resource (and band) over its span.
inline void RejillasDeSesiones(Faltas& falta) {
    TModelo& m = M();
    for (TipoRecurso tipo : {TipoRecurso::Grup, TipoRecurso::Prof, TipoRecurso::Aula}) {
        const auto& recursos = m.recursos(tipo);
        for (int id = 0; id < std::min<int>(m.numRecursos(tipo), static_cast<int>(recursos.size())); ++id) {
            const TRejilla& r = recursos[static_cast<std::size_t>(id)].rejilla;
            if (!r.celdas) continue;
            for (int k = 0; k < Capas(tipo, r); ++k)
                for (int c = 0; c < MediasUsadas(); ++c) {
                    const int32_t v = r.celda(k, c);
                    if (v < 0) continue;
                    const TSesion* x = SesionValida(v) ? &m.Sesiones[static_cast<std::size_t>(v)] : nullptr;
                    const bool bien = x && EsSesionReal(*x) && Cubre(*x, c) && RecursoEfectivo(*x, tipo) == id &&
                                      (tipo == TipoRecurso::Aula || (x->banda < NumBandas ? x->banda : 0) == k);
                    if (!bien) falta("cell ", c, " layer ", k, " of ", static_cast<int>(tipo), "/", id, " holds ", v, x ? " (slot " : "", x ? x->hora : 0, x ? ")" : "");
                }
        }
    }
}

// Every ring placed or unplaced as a whole.
inline void AnillosEnteros(Faltas& falta) {
    TModelo& m = M();
    for (int s = 0; s <= UltimaSesionValida(); ++s) {
        const TSesion& x = m.Sesiones[static_cast<std::size_t>(s)];
        if (!EsSesionReal(x) || IdAnillo(s) != s) continue;
        RecorrerReales(s, [&](int y) {
            if (m.Sesiones[static_cast<std::size_t>(y)].colocada() != x.colocada())
                falta("ring of ", s, " half placed: ", y, " at ", m.Sesiones[static_cast<std::size_t>(y)].hora, ", ", s, " at ", x.hora);
            return true;
        });
    }
}

}  // namespace coherencia

// The faults of the timetable in memory; empty when grids and table agree.
inline std::vector<std::string> FaltasDeOcupacion() {
    coherencia::Faltas f;
    coherencia::SesionesEnRejillas(f);
    coherencia::RejillasDeSesiones(f);
    coherencia::AnillosEnteros(f);
    return f.lineas;
}

// Where each ring stands, by its name: the lowest slot of its placed real
// members, -1 when none is placed.
inline std::map<int, int> PosicionesDeAnillos() {
    std::map<int, int> pos;
    const auto& ses = M().Sesiones;
    for (int s = 0; s <= UltimaSesionValida(); ++s) {
        if (!EsSesionReal(ses[static_cast<std::size_t>(s)])) continue;
        int& p = pos.try_emplace(coherencia::IdAnillo(s), -1).first->second;
        const int h = ses[static_cast<std::size_t>(s)].hora;
        if (h >= 0 && (p < 0 || h < p)) p = h;
    }
    return pos;
}

// The rings whose place differs from `antes` other than the moves of
// ListaActual say (the last move of a ring holds), one line each.
inline std::vector<std::string> FaltasFrenteALista(const std::map<int, int>& antes) {
    std::map<int, int> esperado = antes;
    const TListaCambios& l = M().listaActual();
    for (int k = 0; k < std::min(l.numCambios, MaxCambios); ++k) {
        const TCambio& c = l.cambios[static_cast<std::size_t>(k)];
        if (SesionValida(c.anillo)) esperado[coherencia::IdAnillo(c.anillo)] = c.horaNueva;
    }
    coherencia::Faltas falta;
    for (const auto& [anillo, hora] : PosicionesDeAnillos())
        if (esperado[anillo] != hora) falta("ring ", anillo, " at ", hora, ", the moves shown put it at ", esperado[anillo]);
    return falta.lineas;
}

}  // namespace medranto
