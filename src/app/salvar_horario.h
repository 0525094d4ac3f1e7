// Saving the timetable: the model written into the working copy, which is
// then copied over the target file (through a temporary file beside it,
// checked, synced and renamed over the target). Paths are UTF-8 file names.
#pragma once

#include <string>

namespace medranto {

class TDataMod;

// Saves to `destino`, or to the current file when empty (never to an
// old-format current file: 0 with nothing written). A target named
// "anonimo.dat" (any case) first asks whether to save under that name.
// On success the changed marks are cleared, the recent files refreshed and
// the current timetable's own settings file written; 1. Declined: 0 with
// nothing written. Failed: a message names the target, the old file and the
// marks are as they were; 0. A working copy that lacks the row of a subject
// name, teacher, group, room or subject line of the model is refused so
// (the message names the table): the save would lose it.
[[nodiscard]] int SalvarHorario(TDataMod& dm, const std::string& destino = {});

// A copy of the open timetable (a saved state, the automatic backup): saved
// like the timetable, but the changed marks stay, since the timetable's own
// file was not written.
int SalvarCopia(TDataMod& dm, const std::string& destino);

// The Save command: a current file named "ANONIMO" (any case) or of the
// old format needs a name first (the caller then runs Save as, proposing
// `ArchivoPropio()`); any other is saved.
enum class ResultadoSalvar { Salvado, NoSalvado, PedirNombre };
ResultadoSalvar SalvarHorarioActual(TDataMod& dm);

// The Save as command once the user chose `elegido`: the current file
// becomes it with the extension ".DAT", the data folder becomes its folder
// (also written to "medranto.ini" of the current folder), the timetable is
// saved there, and the comments companion (".QOM") of the old name moves
// to the new one (an old-format file's companion stays where it is). 1
// saved; 0 when the save did not happen (the old-format current file
// chosen again is refused), the current file, the data folder and
// "medranto.ini" then as before.
[[nodiscard]] int SalvarHorarioComo(TDataMod& dm, const std::string& elegido);

}  // namespace medranto
