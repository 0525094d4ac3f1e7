// Check of the teachers' subject plan (the plan lines of the subject lines
// with an undetermined teacher "*"), with its cross-check against the
// subject lines.
#pragma once

namespace medranto {

// Runs only while usarProfIndet is set.
void ComprobarAsigProf();

}  // namespace medranto
