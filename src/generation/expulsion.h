// The last resort of a placing run for a ring that no depth of the search
// could place: a chain of displacements longer than the depth allows. The
// ring takes the candidate position that displaces the fewest rings, those
// rings are taken out, and each is placed again as the run places a ring
// (the search, and when that fails a chain of its own), while the rings
// above it in the chain stay where they were put. Either every ring of the
// chain ends placed, or every session goes back to where it stood, with its
// chosen teacher and room and its flags: the chain never leaves a ring
// unplaced that was placed.
#pragma once

namespace medranto {

// Links of a chain: rings placed by displacing others, the first included.
constexpr int MaxEslabones = 8;

// Places the ring of `sesion` by a chain, judging positions at the four
// condition levels: true when it and every ring it displaced are placed.
bool ColocarExpulsando(int sesion, int ponderacion, int alternancia, int contiguidad, int preferencias);

// A chain is in progress: a ring placed now is one it displaced.
bool EnCadena();

}  // namespace medranto
