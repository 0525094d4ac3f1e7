// The entry point of every generation run and the generation commands of
// the main window's menu.
#pragma once

namespace medranto {

class TMainForm;

// Checks and prepares the input, shows the conditions dialog and then the
// progress dialog with its worker for the mode word; afterwards makes sure a
// solution frame exists and shows the incidences of the run.
void LanzarGeneracion(TMainForm& principal, const char* modo);


}  // namespace medranto
