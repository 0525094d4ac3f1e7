// The order in which the search tries the candidate positions of a ring:
// the least loaded day of the teacher first, every second day, and within a
// day the obligatory cells, the free ones from a random start, the starts
// and ends of intervals, the cells to avoid and last the prohibited ones.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

#include "model/modelo.h"

namespace medranto {

// Slots to try in order, -1 for empty entries.
using TListaCandidatos = std::array<int32_t, NumMediasHoras>;

// The day with the fewest occupied half-slots of the session's teacher (the
// earliest on a tie); day 0 when it has no teacher.
int DiaMenosCargado(int sesion);

// Fills the candidate slots of the ring of `sesion`; the number filled.
int OrdenarCandidatos(int sesion, TListaCandidatos& lista);

// A set of slots, one bit each.
struct PosicionesCandidatas {
    static constexpr int kPalabras = (NumMediasHoras + 63) / 64;
    std::array<uint64_t, kPalabras> bits{};
    void poner(int c) { bits[static_cast<std::size_t>(c / 64)] |= uint64_t{1} << (c % 64); }
    void quitar(int c) { bits[static_cast<std::size_t>(c / 64)] &= ~(uint64_t{1} << (c % 64)); }
    bool tiene(int c) const { return (bits[static_cast<std::size_t>(c / 64)] >> (c % 64)) & 1; }
    // Visits the slots in ascending order while `visitar` answers true.
    template <class Visitar>
    void recorrer(Visitar&& visitar) const {
        for (int w = 0; w < kPalabras; ++w)
            for (uint64_t resto = bits[static_cast<std::size_t>(w)]; resto != 0; resto &= resto - 1)
                if (!visitar(w * 64 + std::countr_zero(resto))) return;
    }
};

// The same slots as a set, drawing no random number (within a run it is
// kept for the ring).
PosicionesCandidatas CandidatasDe(int sesion);
// Draws the random numbers OrdenarCandidatos draws for the ring, and lists nothing.
void SortearComoCandidatos(int sesion);

}  // namespace medranto
