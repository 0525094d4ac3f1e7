/*
 * Reads session patterns character by character, either to total and count them or to turn them
 * into lengths in half-hours. ConexEncajaEnSesiones builds on LeerSesiones to match one pattern
 * against another. A null pattern is treated as empty.
 */
#include "model/patron_sesiones.h"

#include <algorithm>
#include <cstring>
#include <numeric>

#include "model/codigos.h"

namespace medranto {

namespace {

// The cast compares the byte as 0..255 whether or not char is signed.
bool EsMedia(char c) { return static_cast<unsigned char>(c) == MediaHora; }
bool EsCifra(char c) { return c >= '1' && c <= '9'; }
bool EsMarcaConexion(char c) { return c == '.' || c == '(' || c == ')'; }

}  // namespace

int TotalMediasPatron(const char* patron, ClasePatron clase) {
    int total = 0;
    for (const char* p = patron; p && *p; ++p) {
        // A "½" counts wherever it stands, whereas LeerSesiones accepts it only right after a
        // digit. "2½.1" totals 4 + 1 + 0 + 2 = 7 as a connection pattern and -1 as a session
        // pattern.
        if (EsMedia(*p)) {
            total += 1;
        } else if (EsCifra(*p)) {
            total += 2 * (*p - '0');
        } else if (clase != ClasePatron::Conexion || !EsMarcaConexion(*p)) {
            return -1;
        }
    }
    return total;
}

int ContarElementos(const char* patron) {
    int n = 0;
    for (const char* p = patron; p && *p; ++n) {
        ++p;
        if (EsMedia(*p)) ++p;
    }
    return n;
}

SesionesPatron LeerSesiones(const char* patron, ClasePatron clase) {
    SesionesPatron r;
    for (const char* p = patron; p && *p; ++p) {
        if (EsCifra(*p)) {
            // Looking one ahead is within bounds, since p[1] is at worst the terminator. "2½1"
            // gives lengths 5 and 2.
            const bool media = EsMedia(p[1]);
            r.largos.push_back(2 * (*p - '0') + (media ? 1 : 0));
            if (media) ++p;
        } else if (clase != ClasePatron::Conexion || !EsMarcaConexion(*p)) {
            // Reading goes on after a bad character, so largos still holds the other sessions.
            r.valido = false;
        }
    }
    return r;
}

int SumaLargos(const SesionesPatron& sesiones) {
    return std::accumulate(sesiones.largos.begin(), sesiones.largos.end(), 0);
}

bool ConexEncajaEnSesiones(const char* sesicon, const char* sesi) {
    const SesionesPatron conex = LeerSesiones(sesicon, ClasePatron::Conexion);
    if (!conex.valido) return false;
    std::vector<int> libres = LeerSesiones(sesi, ClasePatron::Sesiones).largos;
    for (int largo : conex.largos) {
        auto it = std::find(libres.begin(), libres.end(), largo);
        if (it == libres.end()) return false;
        // Each match is used up: "22" does not fit "23", because the second 4 finds only a 6.
        libres.erase(it);
    }
    return true;
}

}  // namespace medranto
