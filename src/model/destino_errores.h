// Where the preparation writes input-fault rows (TABLA, LINEA, ITEM, TEXTO):
// the work database's error table in the program, memory in the tests.
// Without a destination the rows are dropped.
#pragma once

#include "model/puerto.h"

namespace medranto {

class DestinoErrores {
public:
    virtual ~DestinoErrores() = default;
    // Texts are 8-bit (Windows-1252).
    virtual void Anotar(const char* tabla, int linea, int item, const char* texto) = 0;
};

class DestinoErroresNulo : public DestinoErrores {
public:
    void Anotar(const char*, int, int, const char*) override {}
};

template <>
struct PuertoNulo<DestinoErrores> {
    using Tipo = DestinoErroresNulo;
};

void AnotarFilaError(const char* tabla, int linea, int item, const char* texto);

}  // namespace medranto
