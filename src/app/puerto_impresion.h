// What the shell asks of the printing windows. The printing windows install
// the port; until then (the base class) a print request does nothing.
#pragma once

#include "model/puerto.h"

namespace medranto {

class PuertoImpresion {
public:
    virtual ~PuertoImpresion() = default;
    // The list report, which decides by itself what it lists: with the
    // incidences window active, the incidences (column TEXTO of table
    // Inciden); with the removed-sessions list open, its lines; else the
    // error grid or the active data tab. It prepares the report and shows
    // its preview when there is something to show.
    virtual void ImprimirListas() {}
};

}  // namespace medranto
