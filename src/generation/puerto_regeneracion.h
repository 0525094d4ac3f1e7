// What the regeneration of the session table needs of the program around
// the engine: the version letter of the open timetable, the switch of
// automatic reorganisation, the marks of the shell, and
// the window that lists the sessions taken out. The base class stands for
// a program without windows: version letter 'X', no automatic
// reorganisation, nothing shown.
#pragma once

#include <string>
#include <vector>

#include "model/puerto.h"

namespace medranto {

class PuertoRegeneracion {
public:
    virtual ~PuertoRegeneracion() = default;
    // The character after "QUILDA-V" of the timetable's version.
    virtual char LetraVersion() { return 'X'; }
    virtual void FijarLetraVersion(char /*letra*/) {}
    virtual bool ReorganizacionAutomatica() { return false; }
    // The session table matches the data again (`SesionesAlDia` = 1) and
    // neither the session editing record nor the permutation list holds a
    // session.
    virtual void TablaAlDia() {}
    // The removed-sessions window with one description line per session
    // (8-bit texts), shown modally.
    virtual void MostrarQuitadas(const std::vector<std::string>& /*lineas*/) {}
};

}  // namespace medranto
