// Renewal of the working databases from their empty templates, and the
// plain file copy used by opening and saving.
#pragma once

#include <string>

namespace medranto {

class TDataMod;

// Copies the source file byte for byte over the destination, through a
// temporary file beside it that is synced and renamed over the destination
// (the destination is never removed first). 1 on success, 0 when the
// source cannot be read or the destination cannot be written; the
// destination is then left as it was.
[[nodiscard]] int CopiarArchivo(const std::string& destino, const std::string& origen);

// Closes the four connections, replaces "quilda.db" and "quildatemp.db" of
// the program folder by fresh copies of "dbrefer/quilda.db" and
// "dbrefer/quildatemp.db", connects the working and work databases and
// opens `TablaErrores`. Returns 1, or 0 (with the connections left closed)
// when a template cannot be copied.
int RenovarBasesTrabajo(TDataMod& dm);

}  // namespace medranto
