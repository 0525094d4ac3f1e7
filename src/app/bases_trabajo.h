// Renewal of the working databases from their empty templates, and the
// plain file copy used by opening and saving.
#pragma once

#include <string>

namespace medranto {

class TDataMod;

// Copies the source file byte for byte over the destination, through the
// temporary file beside it (`RutaTemporal`) that is synced and renamed over
// the destination, the folder synced after (the destination is never
// removed first). 1 on success, 0 when the
// source cannot be read or the destination cannot be written; the
// destination is then left as it was.
[[nodiscard]] int CopiarArchivo(const std::string& destino, const std::string& origen);

// The same copy without the syncs, for the program's scratch files only: the
// working databases and the copies a guard keeps of them while it lives.
// Those are made anew at every start of the program and never read after a
// crash, so what matters is the rename (never a half-written file), not that
// the bytes reach the disk. A file the user opens or saves never goes here.
[[nodiscard]] int CopiarArchivoTrabajo(const std::string& destino, const std::string& origen);

// Closes the four connections, replaces "quilda.db" and "quildatemp.db" of
// the program folder by fresh copies of "dbrefer/quilda.db" and
// "dbrefer/quildatemp.db", connects the working and work databases and
// opens `TablaErrores`. Returns 1, or 0 (with the connections left closed)
// when a template cannot be copied.
int RenovarBasesTrabajo(TDataMod& dm);

// After a change of the general parameters: the working databases renewed
// as above, then every input table written from the model; the rows the
// model does not hold (saved generation configurations, departments, the
// list of free cell texts) are carried over from the databases replaced.
// 1, or 0 when a template cannot be copied.
int RehacerBasesTrabajo(TDataMod& dm);

}  // namespace medranto
