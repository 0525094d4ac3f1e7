// Builders of small timetables in the model for the grid tests and
// benchmarks: resources, subject lines and rings of sessions laid out as the
// session table lays them out (a block of consecutive indexes, the first
// member linking to the last and every later member to the one before).
#pragma once

#include <algorithm>
#include <cstring>
#include <string>

#include "model/modelo.h"

namespace medranto {

inline int32_t& ContadorRecursos(TipoRecurso tipo) {
    TModelo& m = M();
    return tipo == TipoRecurso::Prof ? m.NumProfes : tipo == TipoRecurso::Grup ? m.NumGrupos : m.NumAulas;
}

// A teacher, group or room in use at index i.
inline TRecurso& CrearRecurso(TipoRecurso tipo, int i, const char* abrev = "") {
    TRecurso& r = M().recursos(tipo)[i];
    r.id = i;
    r.ABREV.asignar(abrev);
    ContadorRecursos(tipo) = std::max(ContadorRecursos(tipo), i + 1);
    return r;
}

// A subject line in use at index i with those resource ids.
inline TAsignatura& CrearLinea(int i, int32_t grupo, int32_t prof, int32_t aula) {
    TModelo& m = M();
    TAsignatura& a = m.Asignaturas[i];
    a.id = i;
    a.IdGrupo = grupo;
    a.IdProf = prof;
    a.IdAula = aula;
    a.IdNomAsig = i;
    m.NumAsig = std::max(m.NumAsig, i + 1);
    return a;
}

// Index the next session gets: 0 on an empty table.
inline int SiguienteSesion() {
    const TModelo& m = M();
    return (m.UltimaSesion == 0 && m.Sesiones[0].asignatura == IdVacio) ? 0 : m.UltimaSesion + 1;
}

// An unplaced session of line `linea` (IdVacio: a filler), alone in its ring.
inline int CrearSesion(int32_t linea, int largo, int desplazamiento = 0, int parte = 0) {
    TModelo& m = M();
    const int i = SiguienteSesion();
    TSesion s;
    s.asignatura = linea;
    if (linea >= 0 && linea < MaxAsig) {
        const TAsignatura& a = m.Asignaturas[linea];
        s.nomAsig = a.IdNomAsig;
        s.grupo = a.IdGrupo;
        s.prof = a.IdProf;
        s.aula = a.IdAula;
        s.tipo = a.TIPO;
    }
    s.hora = SinColocar;
    s.duracion = static_cast<uint8_t>(largo);
    s.desplazamiento = static_cast<int16_t>(desplazamiento);
    s.parte = static_cast<int16_t>(parte);
    s.siguiente = i;
    m.Sesiones[i] = s;
    m.UltimaSesion = i;
    return i;
}

// Links the sessions desde..hasta into one ring.
inline void Enlazar(int desde, int hasta) {
    auto& ses = M().Sesiones;
    ses[desde].siguiente = hasta;
    for (int i = desde + 1; i <= hasta; ++i) ses[i].siguiente = i - 1;
}

// A session of `partes` parts of `largo` half-slots each; returns its first index.
inline int CrearAnillo(int32_t linea, int partes, int largo) {
    const int primera = SiguienteSesion();
    for (int k = 0; k < partes; ++k) {
        const int i = CrearSesion(linea, largo, 0, k);
        M().Sesiones[i].numPartes = static_cast<int16_t>(partes);
    }
    Enlazar(primera, primera + partes - 1);
    return primera;
}

// Condition code from its raw entries (4 characters each).
inline TCodigoPref CodigoPref(const std::string& entradas) {
    TCodigoPref c{};
    std::copy_n(entradas.begin(), std::min<std::size_t>(entradas.size(), 40), c.begin());
    return c;
}

}  // namespace medranto
