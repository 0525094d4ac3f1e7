/*
 * Maintains the recent files list and the data folder. A path is split, checked against the cloud
 * folder rule and converted to 8-bit text before either is changed. The list is an array with the
 * newest entry last; it may hold gaps, which EntradasHistoria skips while reading it backwards.
 */
#include "app/historia.h"

#include <algorithm>
#include <cctype>
#include <strings.h>

#include "app/estado_horario.h"
#include "app/estado_programa.h"
#include "model/codificacion.h"

namespace medranto {

namespace {

std::string Mayusculas(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// The word may stand anywhere in the folder, in any case: a folder named "MiNube" counts.
bool EnCarpetaNube(const PartesRuta& p) { return Mayusculas(p.carpeta).find("NUBE") != std::string::npos; }

void TomarEnLista(const std::string& ruta) {
    auto& lista = ArchivosRecientes;
    for (int i = 0; i < NumArchivosRecientes; ++i)
        if (strcasecmp(lista[i].str(), ruta.c_str()) == 0) lista[i].limpiar();
    for (int i = 1; i < NumArchivosRecientes; ++i)
        for (int j = 0; j < i; ++j)
            if (!lista[i].vacio() && lista[i] == lista[j]) lista[i].limpiar();
    // Entry 0 moves to the last place and is overwritten there, so A B C D E with a new F becomes
    // B C D E F.
    std::rotate(lista.begin(), lista.begin() + 1, lista.end());
    lista[NumArchivosRecientes - 1].asignar(ruta.c_str());  // kept in its case: it is opened from here
}

}  // namespace

void ActualizarHistoria(const std::string& ruta) {
    if (ruta.empty()) return;
    const PartesRuta p = DividirRuta(ruta);
    if (EnCarpetaNube(p)) return;
    bool exacto = false;
    const std::string ansi = AnsiDesdeUtf8(ruta, exacto);
    // The entry is compared ignoring case but takes the path's own case.
    if (exacto && strcasecmp(p.extension.c_str(), ".DAT") == 0 &&
        ArchivosRecientes[NumArchivosRecientes - 1] != ansi.c_str())
        TomarEnLista(ansi);
    // Reached even when the file did not enter the list, but not for a cloud folder, which
    // returned above.
    TomarCarpetaDatos(ruta);
}

void TomarCarpetaDatos(const std::string& ruta) {
    std::string carpeta = DividirRuta(ruta).carpeta;
    // The length test keeps a root folder "/" whole.
    if (carpeta.size() > 1) carpeta.pop_back();  // without the final separator
    bool exacto = false;
    const std::string ansi = AnsiDesdeUtf8(carpeta, exacto);
    if (exacto) CarpetaDatos.asignar(ansi.c_str());
}

std::vector<std::string> EntradasHistoria() {
    std::vector<std::string> entradas;
    for (int i = NumArchivosRecientes - 1; i >= 0; --i)
        if (!ArchivosRecientes[i].vacio()) entradas.push_back(Utf8DesdeAnsi(ArchivosRecientes[i].str()));
    return entradas;
}

}  // namespace medranto
