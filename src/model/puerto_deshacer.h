// The undo and redo buttons of the main window, through a port: emptying
// the undo log (VaciarModelo) and rebuilding the session table (Regenerar)
// disable them. The base class stands for a program without buttons.
#pragma once

#include "model/puerto.h"

namespace medranto {

class PuertoDeshacer {
public:
    virtual ~PuertoDeshacer() = default;
    virtual void Desactivar() {}
};

}  // namespace medranto
