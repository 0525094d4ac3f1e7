// What the user types into a field, read as a field of its declared type
// keeps it. A text field declared "TEXT(N)" holds N characters; an integer
// field holds a whole number of the model's 32 bits; a real field a decimal
// number with a point or a comma. An empty number is null. A text that is
// no number of a numeric field is no value of it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/db/sqlite.h"

namespace medranto {

// The N of a text type "TEXT(N)" or "VARCHAR(N)"; 0 when it has none.
int LargoDeclarado(std::string_view tipoDeclarado);

// The first `caracteres` characters of a UTF-8 text.
std::string CortarUtf8(std::string_view utf8, int caracteres);

std::optional<Valor> ValorTecleado(std::string_view tipoDeclarado, std::string_view utf8);

}  // namespace medranto
