// The regeneration port as the open timetable answers it: the version
// letter of the file last read, the switch of automatic reorganisation and
// the mark that the session table matches the data. The windows derive
// from it for the undo buttons, the session editing record and the list
// of removed sessions.
#pragma once

#include "generation/puerto_regeneracion.h"

namespace medranto {

class RegeneracionHorario : public PuertoRegeneracion {
public:
    // The ninth character of the version read; 'X' (the current format)
    // when no version with one was read.
    char LetraVersion() override;
    void FijarLetraVersion(char letra) override;
    bool ReorganizacionAutomatica() override;
    void TablaAlDia() override;
};

}  // namespace medranto
