/*
 * Turns a text file of family keys into an ordered list without repeats, or a built-in list when
 * no key is recognised. Building the path and reading it are separate steps.
 */
#include "app/arbol_condiciones.h"

#include <fstream>

#include "model/utilidades.h"

namespace medranto {

FamiliasPresentes ArbolCondiciones::Presentes() const {
    FamiliasPresentes p;
    for (Familia f : familias) p.set(static_cast<std::size_t>(f));
    return p;
}

ArbolCondiciones ArbolPorDefecto() {
    return {{Familia::Prohibiciones, Familia::Preferencias, Familia::Contiguidad, Familia::Alternancia,
             Familia::Ponderacion, Familia::AsigPonderacionAlta, Familia::CambioEdifCortes, Familia::MinSesProf,
             Familia::SesionesMitadHora}};
}

ArbolCondiciones LeerArbolCondiciones(const std::string& ruta) {
    std::ifstream archivo(ruta, std::ios::binary);
    ArbolCondiciones arbol;
    std::string linea;
    // A file that did not open fails this test at once, so the list stays empty and the default is
    // returned.
    while (archivo && std::getline(archivo, linea)) {
        const std::string clave = SinBlancos(linea, " \t\r");
        Familia f;
        if (clave.empty() || clave[0] == ';' || !FamiliaDeClave(clave.c_str(), f)) continue;
        // The set is rebuilt from the list each time, so the first mention fixes the position:
        // keys A, B, A give A, B.
        if (!arbol.Presentes()[static_cast<std::size_t>(f)]) arbol.familias.push_back(f);
    }
    return arbol.familias.empty() ? ArbolPorDefecto() : arbol;
}

std::string RutaArbolCondiciones(const std::string& carpeta, int tipo) {
    return carpeta + "/" + (tipo == GenAvanzada ? ArchivoArbolAvanzado : ArchivoArbolBasico);
}

}  // namespace medranto
