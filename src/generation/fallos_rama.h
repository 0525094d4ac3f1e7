// The displaced rings that found no place within the branch of one
// candidate of the root. A deep search meets the same displaced rings over
// and over, the grids around them changed only by the branch they are in.
// The branch keeps, for each ring, the deepest depth it failed at and how
// many times it failed since it first failed that deep: after two such
// failures the ring is refused at once, for the rest of the branch, at that
// depth and every shallower one. Each candidate of the root starts a new
// branch with nothing refused, unless the search keeps one branch over all
// of them.
#pragma once

#include <cstdint>
#include <vector>

#include "model/modelo.h"

namespace medranto {

class FallosDeRama {
public:
    static constexpr int VecesParaRechazar = 2;

    // A new branch: every failure forgotten.
    void NuevaRama() { ++rama_; }
    // Whether the ring of the node of `sesion` is refused at `profundidad`.
    bool Rechazada(int sesion, int profundidad) const;
    // The node of `sesion` found no place at `profundidad`.
    void Anotar(int sesion, int profundidad);

private:
    struct Fallos {
        uint64_t rama = 0;
        int32_t profundidad = -1;  // the deepest failure of the branch
        int32_t veces = 0;         // failures since it failed that deep, up to VecesParaRechazar
    };
    // Up to the highest session that failed: a small school touches little memory.
    std::vector<Fallos> porSesion_;
    uint64_t rama_ = 1;
};

}  // namespace medranto
