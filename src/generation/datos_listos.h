// Data the search reads at every step, kept ready for the length of one run
// of a mode instead of recomputed: the rings of the session table. A run
// never changes what they are built from; the next run builds them again.
#pragma once

namespace medranto {

class DatosListos {
public:
    DatosListos();
    ~DatosListos();
    DatosListos(const DatosListos&) = delete;
    DatosListos& operator=(const DatosListos&) = delete;
};

}  // namespace medranto
