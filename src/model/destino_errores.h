// Where the preparation writes input-fault rows (TABLA, LINEA, ITEM, TEXTO):
// the work database's error table in the program, memory in the tests.
// Without a destination the rows are dropped.
#pragma once

#include <string>
#include <vector>

namespace medranto {

class DestinoErrores {
public:
    virtual ~DestinoErrores() = default;
    // Texts are 8-bit (Windows-1252).
    virtual void Anotar(const char* tabla, int linea, int item, const char* texto) = 0;
};

void InstalarDestinoErrores(DestinoErrores* destino);
DestinoErrores* DestinoErroresActual();

void AnotarFilaError(const char* tabla, int linea, int item, const char* texto);

// Keeps the rows in order, for tests.
class DestinoErroresMemoria : public DestinoErrores {
public:
    struct Fila {
        std::string tabla;
        int linea;
        int item;
        std::string texto;
    };
    std::vector<Fila> filas;
    void Anotar(const char* tabla, int linea, int item, const char* texto) override;
};

}  // namespace medranto
