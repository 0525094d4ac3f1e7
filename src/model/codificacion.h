// Text conversions at the edges of the model: the model keeps Windows-1252
// bytes; Qt, SQLite TEXT columns and file names use UTF-8 or UTF-16.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace medranto {

std::string Utf8DesdeAnsi(std::string_view ansi);
// '?' for what 1252 cannot hold, for an invalid byte and for a zero byte
// (which would end a model text early).
std::string AnsiDesdeUtf8(std::string_view utf8);
// The same, telling whether every character was kept.
std::string AnsiDesdeUtf8(std::string_view utf8, bool& exacto);

// Interface text (UTF-16) to 8-bit model text, one byte per UTF-16 unit:
// below 256 the byte itself (Latin-1), else '?'. Always terminated.
char* ConvertirAAnsi(char* destino, const char16_t* origen);
char* ConvertirAAnsiN(char* destino, const char16_t* origen, std::size_t tamano);

// A name made safe as a file name: accents dropped, symbols turned into '-'.
std::string QuitarAcentos(std::string_view texto);

}  // namespace medranto
