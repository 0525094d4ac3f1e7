// The comments of the open timetable as the solution frame's comments tab
// edits them: the general comment of the solution and the individual
// comment of a teacher, group or room, applied to every entity of the kind
// whose abbreviation matches a pattern. Texts are 8-bit; a change marks the
// timetable as changed.
#pragma once

#include <string>

#include "model/modelo.h"

namespace medranto {

constexpr std::size_t LargoComentarioGeneral = 1189;
constexpr std::size_t LargoComentarioIndividual = 299;
constexpr std::size_t LargoPatronComentario = 10;

// Frees the empty records of the comment table and every further record
// of an entity after its first one.
void NormalizarComentarios();

// The individual comment of entry e of a kind; empty when it has none.
std::string ComentarioDe(TipoRecurso tipo, int e);

// Stores the general comment (at most 1199 bytes kept: the comments tab
// takes 1189, but a longer one read from a file is kept as it came). True
// when it changed.
bool GuardarComentarioGeneral(const std::string& texto);

// Gives `texto` (at most 299 characters kept) to every entity of the kind
// whose abbreviation matches `patron` (cut to 10 characters; "*" alone,
// "X*" beginning with X, "*X" containing X, else equal; case counts; an
// empty pattern matches nothing). An empty text removes their comments.
// True when a comment changed.
bool AplicarComentario(TipoRecurso tipo, const std::string& texto, const std::string& patron);

}  // namespace medranto
