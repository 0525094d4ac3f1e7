// The model ids handed out to rows written into an input table while the
// model is not reloaded: the lowest slot whose model record is free and
// that has not been handed out yet. One mark per slot of the capacity, so
// every id handed out stays distinct however many rows are written.
#pragma once

#include <functional>
#include <vector>

namespace medranto {

class IdsNuevos {
public:
    using LibreEnModelo = std::function<bool(int id)>;
    IdsNuevos(int capacidad, LibreEnModelo libre);

    // The next id, -1 when every slot is taken.
    int Tomar();
    // An id handed out earlier becomes free again.
    void Devolver(int id);
    // Nothing handed out.
    void Vaciar();

private:
    std::vector<bool> dados_;
    LibreEnModelo libre_;
};

}  // namespace medranto
