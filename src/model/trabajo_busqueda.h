// Work arrays that the preparation of a run fills for the placement search:
// the per-room state of the room choice, the pupils per teacher of the ring
// being evaluated, the class loads and the groups' weighted hours. They are
// sized to the capacities, so preparing a run never fails for want of memory.
#pragma once

#include <array>
#include <cstdint>

#include "model/modelo.h"

namespace medranto {

// Marks of the room choice.
constexpr int32_t NoCandidata = 30000;    // PlazasLibres: not a candidate; Ocupacion: not counted
constexpr int32_t PlazasSinLimite = 29999;

struct TEstadoAula {
    int32_t Profesor = IdVacio;   // teacher a member of the ring in hand ties to the room
    int32_t PlazasLibres = 0;     // seats left for the ring's pupils
    int32_t Ocupacion = 0;        // occupied half-slots of the room in the week
};

struct TTrabajoBusqueda {
    std::array<TEstadoAula, MaxAulas + 5> EstadosAula{};
    std::array<int32_t, MaxAulas> AulasAtadas{};  // the rooms whose Profesor may be set
    int NumAulasAtadas = 0;                       // above MaxAulas: any room's may be
    std::array<int32_t, MaxProfes> AlumnosProf{};   // NALUM of the ring's members per teacher
    std::array<int32_t, MaxProfes> ProfesConAlumnos{};  // the teachers whose AlumnosProf may be non-zero
    int NumProfesConAlumnos = 0;                        // above MaxProfes: any entry may be non-zero
    std::array<int32_t, MaxProfes> CargaProf{};     // class load in half-slots
    std::array<int32_t, MaxGrupos> CargaGrupo{};
    std::array<int32_t, MaxAulas> CargaAula{};
    std::array<uint8_t, MaxGrupos> PonderacionGrupo{};  // weighted-hours figure; 2 = exempt

    // Room `aula` (a valid index) tied to teacher `prof` for the ring in hand,
    // noted for the next release.
    void AtarAula(int32_t aula, int32_t prof) {
        if (EstadosAula[aula].Profesor == IdVacio) {
            if (NumAulasAtadas < MaxAulas) AulasAtadas[NumAulasAtadas] = aula;
            ++NumAulasAtadas;
        }
        EstadosAula[aula].Profesor = prof;
    }
    // Every room tied to no teacher, going through only the rooms tied since the last time.
    void SoltarAulas() {
        if (NumAulasAtadas > MaxAulas) {
            for (TEstadoAula& e : EstadosAula) e.Profesor = IdVacio;
        } else {
            for (int i = 0; i < NumAulasAtadas; ++i) EstadosAula[AulasAtadas[i]].Profesor = IdVacio;
        }
        NumAulasAtadas = 0;
    }
    // AlumnosProf back to zero, clearing only the entries written since the last time.
    void BorrarAlumnosProf() {
        if (NumProfesConAlumnos > MaxProfes) {
            AlumnosProf.fill(0);
        } else {
            for (int i = 0; i < NumProfesConAlumnos; ++i) AlumnosProf[ProfesConAlumnos[i]] = 0;
        }
        NumProfesConAlumnos = 0;
    }
    // Adds n pupils to teacher prof (a valid index), noting the entry for the next clearing.
    void SumarAlumnosProf(int32_t prof, int32_t n) {
        int32_t& alumnos = AlumnosProf[prof];
        if (alumnos == 0 && n != 0) {
            if (NumProfesConAlumnos < MaxProfes) ProfesConAlumnos[NumProfesConAlumnos] = prof;
            ++NumProfesConAlumnos;
        }
        alumnos += n;
    }
};

// The one set of work arrays of the process.
TTrabajoBusqueda& TrabajoBusqueda();

// Every array back to zero (as a fresh preparation leaves them).
void ReiniciarTrabajoBusqueda();

}  // namespace medranto
