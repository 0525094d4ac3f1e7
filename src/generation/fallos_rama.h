// The displaced rings that found no place within a branch of the search. A
// deep search meets the same displaced rings over and over, the grids
// around them changed only by the branch they are in. The branch keeps, for
// each ring, the deepest depth it failed at and how many times it failed
// since it first failed that deep: after two such failures the ring is
// refused at once, for the rest of the branch, at that depth and every
// shallower one.
// A branch is either one shared by whoever works in it (a new one forgets
// everything), or the branch of one candidate of the root within a pass of
// the placement driver: the candidate takes up again what it learnt in
// that pass whenever the root comes back to it, at the next depth or with
// a larger allowance. The candidates of one day may share the branch of
// the day's first slot.
#pragma once

#include <cstdint>
#include <vector>

#include "model/modelo.h"

namespace medranto {

class FallosDeRama {
public:
    static constexpr int VecesParaRechazar = 2;

    // A new shared branch: every failure forgotten.
    void NuevaRama();
    // A new pass, whose candidates of the root start with nothing refused.
    uint64_t NuevaPasada() { return ++contador_; }
    // The branch of the candidate of the root at `posicion` in `pasada`
    // (from NuevaPasada), with the failures it noted in that pass.
    void RamaDeCandidato(int posicion, uint64_t pasada);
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
    // Table 0 for the shared branches, 1 + the slot for a candidate's, each
    // up to the highest session that failed in it: a small school touches
    // little memory. An entry of another branch than its table's current one
    // is empty.
    std::vector<std::vector<Fallos>> tablas_ = std::vector<std::vector<Fallos>>(1);
    std::size_t tabla_ = 0;
    uint64_t rama_ = 1;
    uint64_t contador_ = 1;  // the last branch or pass numbered
};

}  // namespace medranto
