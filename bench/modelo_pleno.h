// Start of the full-capacity benchmarks: an empty model of 7 days x 20
// periods with one subject name "MAT" and, when asked, 1000 teachers,
// groups and rooms named P0.., G0.., A0...
#pragma once

#include <cstdlib>
#include <string>

#include "model/modelo.h"

namespace medranto::bench {

inline void Recursos(TipoRecurso tipo, char letra) {
    TModelo& m = M();
    auto& recursos = m.recursos(tipo);
    for (int i = 0; i < 1000; ++i) {
        recursos[i].id = i;
        recursos[i].N = i + 1;
        recursos[i].ABREV.asignar((std::string(1, letra) + std::to_string(i)).c_str());
    }
    (tipo == TipoRecurso::Prof ? m.NumProfes : tipo == TipoRecurso::Grup ? m.NumGrupos : m.NumAulas) = 1000;
}

inline void ModeloPleno(bool conRecursos) {
    if (!ModeloCreado() && !CrearModelo()) std::abort();
    VaciarModelo();
    BorrarSolucion(1);
    TModelo& m = M();
    m.nDias = MaxDias;
    m.nHoras = MaxHoras;
    m.NomAsigs[0].id = 0;
    m.NomAsigs[0].ABREV.asignar("MAT");
    m.NomAsigs[0].POND = 3;
    m.NumNomAsig = 1;
    if (!conRecursos) return;
    Recursos(TipoRecurso::Prof, 'P');
    Recursos(TipoRecurso::Grup, 'G');
    Recursos(TipoRecurso::Aula, 'A');
}

}  // namespace medranto::bench
