// Texts of the oldest files are in the DOS code page 850; the model keeps
// Windows-1252. Letters and signs map to their own character; the line and
// block drawing characters, which Windows-1252 lacks, to the nearest ASCII
// sign ('|', '-', '+', '#').
#pragma once

#include <cstddef>

namespace medranto {

char OemAAnsi(char c);
// Converts a zero-terminated text in place, at most `capacidad` bytes.
void OemAAnsi(char* texto, std::size_t capacidad);

}  // namespace medranto
