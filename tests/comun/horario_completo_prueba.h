// Test tool: a timetable at full capacity in the model, 7 days of 20
// periods, 4000 subject names, 1000 teachers, groups and rooms with their
// own abbreviations, 10000 subject lines and 20000 sessions in two-part
// rings, every ring placed (lines of one thousand share no resource, and
// block k of them starts at half-slot 28 k).
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

#include "comun/rejillas_prueba.h"
#include "model/asignaclav.h"
#include "model/colocacion.h"
#include "model/horas_banda.h"

namespace medranto {

inline std::string NombreNumerado(const char* prefijo, int i) {
    char b[16];
    std::snprintf(b, sizeof b, "%s%d", prefijo, i);
    return b;
}

inline void ConstruirHorarioCompleto() {
    if (!ModeloCreado() && !CrearModelo()) std::abort();
    TModelo& m = M();
    m.nDias = MaxDias;
    m.nHoras = MaxHoras;
    BandasPorDefecto();
    for (int i = 0; i < MaxNomAsig; ++i) {
        m.NomAsigs[i].id = i;
        m.NomAsigs[i].ABREV.asignar(NombreNumerado("S", i).c_str());
    }
    m.NumNomAsig = MaxNomAsig;
    for (int i = 0; i < 1000; ++i) {
        CrearRecurso(TipoRecurso::Prof, i, NombreNumerado("P", i).c_str()).PREF = CodigoPref("@p04@x46");
        CrearRecurso(TipoRecurso::Grup, i, NombreNumerado("G", i).c_str());
        CrearRecurso(TipoRecurso::Aula, i, NombreNumerado("A", i).c_str()).CUAD.fill('.');
    }
    for (int i = 0; i < MaxAsig; ++i) {
        TAsignatura& a = CrearLinea(i, i % 1000, (i * 7) % 1000, (i * 13) % 1000);
        a.IdNomAsig = i % MaxNomAsig;
        a.ASIG.asignar(m.NomAsigs[a.IdNomAsig].ABREV);
        a.GRUP.asignar(m.Grupos[a.IdGrupo].ABREV);
        a.PROF.asignar(m.Profes[a.IdProf].ABREV);
        a.AULA[0].asignar(m.Aulas[a.IdAula].ABREV);
        a.SESI.asignar("22");
        a.CUAD.fill('.');
    }
    ClavesPendientes = 1;
    if (!AsignaClav()) std::abort();
    for (int i = 0; i < MaxAsig; ++i) PonerAnillo(CrearAnillo(i, 2, 2), (i / 1000) * 28);
}

}  // namespace medranto
