// What the session editor does to the session table and the free cell
// texts: the subject lines it lists for a session, the unplaced session a
// listed line stands for, the reassignment of an unplaced session, the
// automatic teacher choice on closing, the splitting of a multi-period
// session or of a connection into single periods, and the free text of
// the cell it was opened from.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/modelo.h"

namespace medranto {

// The subject lines of the flexible connection of s's line, else of its
// connection, else s's own line, in table order; `conex` gets the
// connection's number (IdVacio for the line alone).
std::vector<int32_t> LineasDeSesion(int s, int32_t& conex);

// The edit record takes the names of line `linea` (subject, teacher, group,
// first room, the first character of its pattern as duration, its type);
// the session searched from the start of the table, unplaced ones first,
// becomes the record's session. -1 when none (the search said so).
int SesionDeLinea(int32_t linea);

// The reassignment typed for the session s when it is unplaced (texts as
// shown: empty for none); then the record's duration text loses a leading
// "." and its type takes `tipo` (its first 4 characters, trimmed).
void ReasignarEnEditor(int s, const std::string& prof, const std::string& grup, const std::string& aula,
                       const std::string& tipo);

// Closing the editor on session s: the session the record's names find
// from s (s itself when none), whose ring members without a chosen teacher
// get one from the teachers' plan when neither a chosen nor a reassigned
// teacher is real. The session found; -1 when s is none.
int CerrarEditorSesion(int s);

// Splits the multi-period session s into single periods. Without a
// connection each part becomes its own ring; in a connection each matrix
// column becomes its own ring, after checking that the table holds each
// column's sessions one after another (a warning and false otherwise). A
// session of a flexible connection alone is not split (false). Slots do not
// change; a split empties the undo history, whose steps name the rings as
// they were.
bool DisgregarEnEditor(int s);

// The free text of the editor's cell (slot `hora`) into entry j (-1: a free
// entry is reserved): five lines, bounded as the panel bounds them, and the
// teacher, group and room abbreviations it belongs to. With all three empty
// the cell's text is removed. The entry used; -1 after the message of no
// free entry or of an unknown abbreviation, with nothing stored.
int GuardarTextoLibre(int j, int hora, const std::array<std::string, 5>& lineas,
                      const std::array<std::string, 3>& recursos);

}  // namespace medranto
