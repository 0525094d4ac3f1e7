// Builders of whole school problems in the model, for the generation tests
// and the generation runner: resources with free maps, subject lines with
// their weekly sessions, split two-hour blocks, connections (one ring per
// weekly hour, one member per line of the connection), a room of capacity
// 2 and lines with an undetermined room that choose among the labs. The
// session table is laid out as the preparation lays it out, the hardest
// rings last so that the loops, walking down from the top, take them first.
#pragma once

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "comun/rejillas_prueba.h"
#include "generation/combinaciones.h"
#include "generation/evaluacion_posicion.h"
#include "model/cargas.h"
#include "model/trabajo_busqueda.h"

namespace medranto {

struct TLineaCentro {
    int grupo, prof, aula;  // aula IdIndeterminado: chosen among the rooms named by `aulas`
    int horas;              // one-hour sessions a week
    int bloques = 0;        // two-hour blocks a week (rings of two parts)
    const char* aulas = "";   // the two rooms of an undetermined room
    const char* aulas2 = "";
};

struct TConexionCentro {
    std::vector<std::array<int, 3>> miembros;  // group, teacher, room of each member line
    int horas;
};

struct TCentro {
    int dias = 5, horas = 6;
    std::vector<const char*> aulas;  // room abbreviations; "2:" in front: capacity 2
    int grupos = 0, profes = 0;
    std::vector<TLineaCentro> lineas;
    std::vector<TConexionCentro> conexiones;
};

namespace centro {

inline bool EsRecursoDe(int num, int32_t id) { return id >= 0 && id < num; }

inline TRecurso& Libre(TipoRecurso tipo, int i, const char* abrev) {
    TRecurso& r = CrearRecurso(tipo, i, abrev);
    r.CUAD.fill('.');
    return r;
}

// Abbreviation with its index: "G3", "P11".
inline TRecurso& Numerado(TipoRecurso tipo, int i, const char* prefijo) {
    char abrev[12];
    std::snprintf(abrev, sizeof abrev, "%s%d", prefijo, i);
    return Libre(tipo, i, abrev);
}

// The key texts of a line (as the input tables hold them): its resources'
// abbreviations and its weekly pattern of `horas` one-hour sessions and
// `bloques` two-hour ones, all in the connection when it has one.
inline void Claves(TAsignatura& a, int horas, int bloques) {
    TModelo& m = M();
    if (EsRecursoDe(m.NumGrupos, a.IdGrupo)) a.GRUP.asignar(m.Grupos[a.IdGrupo].ABREV);
    if (EsRecursoDe(m.NumProfes, a.IdProf)) a.PROF.asignar(m.Profes[a.IdProf].ABREV);
    if (EsRecursoDe(m.NumAulas, a.IdAula)) a.AULA[0].asignar(m.Aulas[a.IdAula].ABREV);
    std::string sesi(static_cast<std::size_t>(bloques), '2');
    sesi.append(static_cast<std::size_t>(horas), '1');
    a.SESI.asignar(sesi.c_str());
    a.NHORAS.asignar(std::to_string(horas + 2 * bloques).c_str());
    if (a.NCON != IdVacio) a.SESICON.asignar(sesi.c_str());
}

inline int NuevaLinea(int grupo, int prof, int aula, int semana) {
    TModelo& m = M();
    const int l = m.NumAsig;
    TAsignatura& a = CrearLinea(l, grupo, prof, aula);
    a.CUAD.fill('.');
    a.IdNomAsig = std::min(l, MaxNomAsig - 1);
    TNomAsig& n = m.NomAsigs[a.IdNomAsig];
    n.id = a.IdNomAsig;
    char abrev[12];
    std::snprintf(abrev, sizeof abrev, "AS%d", l);
    n.ABREV.asignar(abrev);
    a.ASIG.asignar(abrev);
    m.NumNomAsig = std::max(m.NumNomAsig, a.IdNomAsig + 1);
    (*m.TrabajosAsig)[l].SesionesSemana = semana;
    return l;
}

inline void Bloque(int linea) {
    const int s = CrearAnillo(linea, 2, 2);
    const int16_t id = static_cast<int16_t>(M().ContadorBloques++);
    M().Sesiones[s].bloque = id;
    M().Sesiones[s + 1].bloque = id;
}

}  // namespace centro

// Builds the problem into an emptied model (every session unplaced).
inline void ConstruirCentro(const TCentro& c) {
    TModelo& m = M();
    m.nDias = c.dias;
    m.nHoras = c.horas;
    m.Corte.fill(0);
    m.maxPrDia = c.horas;
    m.minPrDia = 0;
    m.ContadorBloques = 0;
    CalcularIntervalosDia();
    AsegurarTrabajoAsig();
    ReiniciarTrabajoBusqueda();
    LimpiaCambios(0);
    NivelMinimoActual = 0;
    for (int g = 0; g < c.grupos; ++g) centro::Numerado(TipoRecurso::Grup, g, "G");
    for (int p = 0; p < c.profes; ++p) centro::Numerado(TipoRecurso::Prof, p, "P").MAXHDIA = c.horas;
    for (int a = 0; a < static_cast<int>(c.aulas.size()); ++a) {
        const char* nombre = c.aulas[a];
        const bool doble = nombre[0] == '2' && nombre[1] == ':';
        TRecurso& r = centro::Libre(TipoRecurso::Aula, a, doble ? nombre + 2 : nombre);
        if (doble) r.CUAD.fill('2');
    }
    // The connections' rings on top, then the blocks, then the other hours.
    std::vector<int> lineas;
    for (const TLineaCentro& l : c.lineas) {
        const int i = centro::NuevaLinea(l.grupo, l.prof, l.aula, l.horas + l.bloques);
        centro::Claves(m.Asignaturas[i], l.horas, l.bloques);
        if (l.aula == IdIndeterminado) {
            m.Asignaturas[i].AULA[0].asignar(l.aulas);
            m.Asignaturas[i].AULA[1].asignar(l.aulas2);
        }
        lineas.push_back(i);
    }
    for (std::size_t k = 0; k < c.lineas.size(); ++k)
        for (int h = 0; h < c.lineas[k].horas; ++h) CrearSesion(lineas[k], 2);
    for (std::size_t k = 0; k < c.lineas.size(); ++k)
        for (int b = 0; b < c.lineas[k].bloques; ++b) centro::Bloque(lineas[k]);
    for (std::size_t n = 0; n < c.conexiones.size(); ++n) {
        const TConexionCentro& con = c.conexiones[n];
        std::vector<int> miembros;
        for (const auto& x : con.miembros) {
            const int l = centro::NuevaLinea(x[0], x[1], x[2], con.horas);
            m.Asignaturas[l].NCON = static_cast<int16_t>(n + 1);
            centro::Claves(m.Asignaturas[l], con.horas, 0);
            miembros.push_back(l);
        }
        for (int h = 0; h < con.horas; ++h) {
            const int primera = SiguienteSesion();
            for (int l : miembros) M().Sesiones[CrearSesion(l, 2)].ncon = static_cast<int16_t>(n + 1);
            Enlazar(primera, primera + static_cast<int>(miembros.size()) - 1);
        }
    }
    // Records complete enough for the input checks of a run from the menu.
    for (int i = 0; i < m.NumNomAsig; ++i) m.NomAsigs[i].POND = 3;
    for (int g = 0; g < m.NumGrupos; ++g) {
        m.Grupos[g].NIVEL.asignar("ESO");
        m.Grupos[g].CURSO.asignar(std::to_string(1 + g / 26).c_str());
        m.Grupos[g].GRUPO.asignar(std::string(1, static_cast<char>('A' + g % 26)).c_str());
    }
}

// A school: 5 days x 6 periods, 6 groups, 12 teachers, 8 rooms (a lab of
// capacity 2 and a second lab), 40 lines with a two-hour block, a line of
// undetermined room that takes either lab, and 2 connections.
inline TCentro CentroEscolar() {
    TCentro c;
    c.grupos = 6;
    c.profes = 12;
    c.aulas = {"A0", "A1", "A2", "A3", "A4", "A5", "2:LAB1", "LAB2"};
    const std::array<int, 6> horas{5, 4, 4, 3, 3, 2};
    for (int g = 0; g < 6; ++g)
        for (int k = 0; k < 6; ++k) {
            TLineaCentro l{g, (g * 6 + k) % 12, g, horas[k]};
            if (k == 5 && g < 3) l.aula = 6;
            if (k == 5 && g == 3) {
                l.aula = IdIndeterminado;
                l.aulas = "LAB1";
                l.aulas2 = "LAB2";
            }
            if (k == 0 && g == 0) {
                l.horas = 3;
                l.bloques = 1;
            }
            c.lineas.push_back(l);
        }
    c.conexiones.push_back({{{0, 10, 0}, {1, 11, 1}}, 2});
    c.conexiones.push_back({{{2, 8, 2}, {3, 9, 3}}, 2});
    return c;
}

// A large school: 5 days x 7 periods, 36 groups with 33 or 34 of their 35
// hours taught (one or two of them in connections), 100 teachers, 60 rooms (home rooms, 24 labs, 4 of them of
// capacity 2), 396 lines with a two-hour block each and 32 connections of
// two groups: about 1200 sessions.
inline TCentro CentroGrande() {
    TCentro c;
    c.horas = 7;
    c.grupos = 36;
    c.profes = 100;
    static std::vector<std::array<char, 8>> nombres(60);
    for (int a = 0; a < 60; ++a) {
        if (a < 36) std::snprintf(nombres[a].data(), 8, "H%02d", a);
        else std::snprintf(nombres[a].data(), 8, "%sL%02d", a < 40 ? "2:" : "", a - 36);
        c.aulas.push_back(nombres[a].data());
    }
    auto laboratorio = [](int k) { return nombres[36 + k % 24].data() + (k % 24 < 4 ? 2 : 0); };
    const std::array<int, 11> horas{4, 4, 4, 3, 3, 3, 3, 2, 2, 2, 0};
    for (int g = 0; g < 36; ++g)
        for (int k = 0; k < 11; ++k) {
            TLineaCentro l{g, (g * 11 + k) % 90, g, horas[k]};
            if (k >= 8) l.aula = 36 + (g * 3 + k - 8) % 24;
            if (k == 9 && g % 4 == 0) {
                l.aula = IdIndeterminado;
                l.aulas = laboratorio(g * 3 + 1);
                l.aulas2 = laboratorio(g * 3 + 13);
            }
            if (k == 10) l.bloques = 1;
            c.lineas.push_back(l);
        }
    for (int n = 0; n < 32; ++n) {
        const int g = n < 18 ? 2 * n : 2 * (n - 18) + 1;
        c.conexiones.push_back({{{g, 90 + (2 * n) % 10, g}, {g + 1, 91 + (2 * n) % 10, g + 1}}, 1});
    }
    return c;
}

}  // namespace medranto
