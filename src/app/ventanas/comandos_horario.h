// Commands of the main window that start a timetable or replace what is in
// memory: New, New solution and General parameters; and the About box.
#pragma once

#include <string>

namespace medranto {

class TMainForm;

// The question asked before the open timetable's changes are left:
// "Archivo actual (NAME) ha sido modificado. ¿Salvar?", as 8-bit text.
std::string PreguntaArchivoModificado();

// A new empty timetable named ANONIMO, then the general parameters dialog.
void FileNew(TMainForm& v);
// The solution thrown away and a fresh session table built.
void NuevaSolucClick(TMainForm& v);
// The general parameters dialog; after OK the working databases are rebuilt
// from the model.
void MParametrosGeneralesClick(TMainForm& v);

// The About box, modal.
void HelpAbout(TMainForm& v);

}  // namespace medranto
