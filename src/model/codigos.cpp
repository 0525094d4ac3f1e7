/*
 * Translates availability rules between typed text, ten-entry condition codes and week maps that
 * hold one character per half-slot, and merges and measures those maps. Text is parsed into a
 * code, and the code is spread over a blank map, which is then merged into a destination cell by
 * cell. Day and hour counts come from the shared model at the moment of each call, so the same
 * code can cover different cells once those counts change. Maps are laid out day after day, with
 * the half-slots of a day side by side.
 */
#include "model/codigos.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

namespace medranto {

namespace {

constexpr int kEntradas = 10;
// The position of a letter gives the stored day: L is 0 and becomes 'A', X is 2 and becomes 'C'.
constexpr char kDiasTexto[] = "LMXJVSD";

bool EsDigito(char c) { return c >= '0' && c <= '9'; }
// The cast matters where char is signed: the byte would be negative there and never equal
// MediaHora.
bool EsMedia(char c) { return static_cast<unsigned char>(c) == MediaHora; }

// At least one hour is assumed even if the model has none, so a day length used as a clamp limit
// or row width is never zero.
int LimiteDia() { return 2 * std::clamp(M().nHoras, 1, MaxHoras); }
int CeldasUsadas() {
    const TModelo& m = M();
    return std::clamp(m.nDias * m.nHoras * 2, 0, NumMediasHoras);
}

// An entry takes four characters: prefix, kind, start and end. Start and end are normally '0' plus
// a half-slot, so ':' (ten past '0') means half-slot 10, the start of the sixth hour.
char Prefijo(const TCodigoPref& c, int i) { return c[4 * i]; }
char Clase(const TCodigoPref& c, int i) { return c[4 * i + 1]; }

// Hours value as written in the text form: "½", "N½" or "N".
std::string TextoHoras(int v) {
    char buf[16];
    // A lone half needs its own case, because 1 / 2 is 0 and the general form would print a zero
    // before the sign.
    if (v == 1) return std::string(1, static_cast<char>(MediaHora));
    if (v % 2) {
        std::snprintf(buf, sizeof buf, "%d%c", v / 2, static_cast<char>(MediaHora));
    } else {
        std::snprintf(buf, sizeof buf, "%d", v / 2);
    }
    return buf;
}

bool ClaseValida(char k) {
    return std::strchr(".pxzoad", k) != nullptr || (k >= '1' && k <= '9') || k == 'B' || k == 'I';
}

// Prefix of an item from the character before its kind; 0 when there is none.
char LeerPrefijo(char c, bool admiteCuenta) {
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (admiteCuenta && c >= '1' && c <= '0' + std::clamp(M().nDias, 1, MaxDias)) return c;
    // The zero must be caught before strchr, which would match it with the end of the string and
    // give a day past 'G'.
    if (c == 0) return '@';
    const char* d = std::strchr(kDiasTexto, c);
    return d ? static_cast<char>('A' + (d - kDiasTexto)) : '@';
}

// Reads the span that follows the '(' at `abre`: from after it, to after the
// next ',' (or from the third character after '(' when no ',' comes first).
Tramo LeerTramo(const std::string& t, std::size_t abre) {
    auto leer = [&](std::size_t p) { return p < t.size() ? LeerMediasHoras(t.c_str() + p) : 0; };
    int desde = leer(abre + 1);
    std::size_t coma = t.find(',', abre + 1);
    std::size_t otro = t.find('(', abre + 1);
    int hasta = (coma != std::string::npos && (otro == std::string::npos || coma < otro)) ? leer(coma + 1)
                                                                                             : leer(abre + 3);
    desde = std::min(desde, LimiteDia());
    hasta = std::min(hasta, LimiteDia());
    // Reversed limits are accepted: "(5,3)" reads as 10 and 6 and becomes the span 6 to 10.
    if (hasta < desde) std::swap(desde, hasta);
    return {desde, hasta};
}

void PonerEntrada(TCodigoPref& c, int i, char prefijo, char clase, char desde, char hasta) {
    c[4 * i] = prefijo;
    c[4 * i + 1] = clase;
    c[4 * i + 2] = desde;
    c[4 * i + 3] = hasta;
}

std::size_t BuscarAlt(const std::string& t, std::size_t desde) {
    // npos is the largest size_t, so std::min keeps the earliest spelling found and still gives
    // npos when none is.
    std::size_t r = std::string::npos;
    for (const char* forma : {"Alt", "alt", "ALT"}) r = std::min(r, t.find(forma, desde));
    return r;
}

}  // namespace

// Returns half-slots from at most three characters, ignoring blanks around the number and stopping
// at the first other character. "8½" gives 1 + 8 * 2 = 17 and "10" gives 20; null or text without
// digits gives 0.
int LeerMediasHoras(const char* texto) {
    char buf[4] = {0, 0, 0, 0};
    for (int i = 0; i < 3 && texto && texto[i]; ++i) buf[i] = texto[i];
    std::string t(buf);
    std::size_t ini = t.find_first_not_of(' ');
    t = ini == std::string::npos ? "" : t.substr(ini);
    while (!t.empty() && t.back() == ' ') t.pop_back();
    std::size_t fin = 0;
    while (fin < t.size() && (EsDigito(t[fin]) || EsMedia(t[fin]))) ++fin;
    t.resize(fin);
    std::size_t media = t.find(static_cast<char>(MediaHora));
    // A half sign counts only at the end; with more digits behind it, the text is cut before the
    // sign, so "1½2" reads as 1 hour.
    if (media != std::string::npos && media + 1 < t.size()) t.resize(media);
    int total = 0;
    if (!t.empty() && EsMedia(t.back())) {
        total = 1;
        t.pop_back();
    }
    // Digits are added from the right, with weights 2, 20 and 200 because the result is in
    // half-slots.
    int peso = 2;
    for (auto it = t.rbegin(); it != t.rend(); ++it, peso *= 10) total += (*it - '0') * peso;
    return total;
}

// Walks the pattern to element n, counting from 0. A digit and the half sign after it are one
// element, and brackets and dots are elements too, returned as themselves. In "2½(1" element 0 is
// 5, element 1 is '(' and element 2 is 2. Past the end, or for null, the result is 0.
char ObtenerDuracionSesion(const char* patron, int n) {
    for (int elem = 0; patron && *patron; ++elem) {
        char c = *patron++;
        char valor;
        if (c == '(' || c == ')' || c == '.') {
            valor = c;
        } else if (EsMedia(*patron)) {
            ++patron;
            valor = static_cast<char>((c - '0') * 2 + 1);
        } else {
            valor = static_cast<char>((c - '0') * 2);
        }
        if (elem == n) return valor;
    }
    return 0;
}

std::string ConvertirPrefATexto(const TCodigoPref& codigo) {
    std::string out;
    auto separar = [&](int i) {
        // Breaks the line before every third entry, counted by position in the code and not by
        // items written.
        if (i > 0) out += (i % 3 == 0) ? "\r\n" : ",";
    };
    for (int i = 0; i < kEntradas; ++i) {
        char p = Prefijo(codigo, i), k = Clase(codigo, i);
        std::string pk;
        if (p >= '1' && p <= '9') {
            pk = {p, k};
        } else if (p >= 'A' && p <= 'G') {
            pk = std::string(1, kDiasTexto[p - 'A']) + (k == 'i' ? "" : std::string(1, k));
        } else if (p == '@') {
            pk = k == 'i' ? "" : std::string(1, k);
        } else if (p == 'T') {
            separar(i);
            out += "Alt";
            continue;
        } else {
            continue;
        }
        if (k == 'B') {
            if (i > 0) out += "\r\n";
            out += pk + "(" + std::to_string(codigo[4 * i + 2] - '0') + ")";
            continue;
        }
        // An 'i' entry is the second span of the interval before it, so it follows with no
        // separator, as in "LI(8,10)M(9,11)".
        if (k != 'i') separar(i);
        Tramo t = TramoEntrada(codigo, i);
        out += pk + "(" + TextoHoras(t.desde) + "," + TextoHoras(t.hasta) + ")";
    }
    return out;
}

bool ConvertirTextoAPref(TCodigoPref& codigo, const char* texto) {
    // Zeroed entries have no valid prefix, so both the text writer and the map writer pass over
    // whatever is not filled here.
    codigo.fill(0);
    const std::string t = texto ? texto : "";
    std::size_t cursor = 0;
    int n = 0;
    while (n < kEntradas) {
        std::size_t alt = BuscarAlt(t, cursor);
        std::size_t abre = t.find('(', cursor);
        if (alt == std::string::npos && abre == std::string::npos) break;
        if (alt != std::string::npos && (abre == std::string::npos || alt < abre)) {
            PonerEntrada(codigo, n++, 'T', '@', '@', '@');
            // Moves to the next '(' so that the item there is read with its own kind and prefix;
            // several Alt words before one '(' make a single entry.
            cursor = abre == std::string::npos ? alt + 3 : abre;
            if (abre == std::string::npos) break;
            continue;
        }
        if (abre == 0) break;  // a '(' with no kind before it
        char clase = static_cast<char>(std::tolower(static_cast<unsigned char>(t[abre - 1])));
        // Upper case is restored for these two because 'i' in a code is reserved for the second
        // span of an interval.
        if (clase == 'b' || clase == 'i') clase = static_cast<char>(std::toupper(clase));
        if (!ClaseValida(clase)) break;
        char prefijo = LeerPrefijo(abre >= 2 ? t[abre - 2] : 0, true);
        if (clase == 'B') {
            char num = abre + 1 < t.size() ? t[abre + 1] : '1';
            // The number is kept as a digit, not as a half-slot, and limited to 1 to 7.
            num = std::clamp(num, '1', '7');
            PonerEntrada(codigo, n++, prefijo, 'B', num, '@');
            cursor = abre + 1;
            continue;
        }
        Tramo tramo = LeerTramo(t, abre);
        if (clase != 'I') {
            PonerEntrada(codigo, n++, prefijo, clase, char('0' + tramo.desde), char('0' + tramo.hasta));
            cursor = abre + 1;
            continue;
        }
        std::size_t segundo = t.find('(', abre + 1);
        if (segundo == std::string::npos) break;  // an interval needs its second span
        if (prefijo >= '1' && prefijo <= '9') prefijo = '@';
        char prefijo2 = LeerPrefijo(t[segundo - 1], false);
        // Either both spans name a day or neither does; one missing day drops the other.
        if (prefijo == '@' || prefijo2 == '@') prefijo = prefijo2 = '@';
        Tramo tramo2 = LeerTramo(t, segundo);
        PonerEntrada(codigo, n++, prefijo, 'I', char('0' + tramo.desde), char('0' + tramo.hasta));
        if (n == kEntradas) return false;  // its second span has no entry left
        PonerEntrada(codigo, n++, prefijo2, 'i', char('0' + tramo2.desde), char('0' + tramo2.hasta));
        cursor = segundo + 1;
    }
    // False reports only items beyond the tenth entry. A text whose reading stops at an unknown
    // kind still gives true, with the entries read up to there.
    return n < kEntradas || (BuscarAlt(t, cursor) == std::string::npos && t.find('(', cursor) == std::string::npos);
}

Tramo TramoEntrada(const TCodigoPref& codigo, int i) {
    int limite = LimiteDia();
    int desde = std::clamp(codigo[4 * i + 2] - '0', 0, limite);
    int hasta = std::clamp(codigo[4 * i + 3] - '0', 0, limite);
    // The end is never below the start, so callers can subtract and loop without a negative
    // length. A zeroed entry clamps to the empty span 0 to 0.
    return {desde, std::max(desde, hasta)};
}

namespace {

// ExpandirPref answering how many cells it wrote.
int EscribirEntradas(TCuadrante& cuad, const TCodigoPref& codigo, int flag) {
    int escritas = 0;
    const TModelo& m = M();
    const int dias = std::clamp(m.nDias, 1, MaxDias), medias = LimiteDia();
    for (int i = 0; i < kEntradas; ++i) {
        char p = Prefijo(codigo, i), k = Clase(codigo, i);
        if (k == 'B' || k == 'I' || k == 'i') continue;
        // Flag 0 writes levels and leaves out the marks 'a', 'd' and 'o'.
        if (flag == 0 && (k == 'a' || k == 'd' || k == 'o')) continue;
        int primero, ultimo;
        if (p == '@') {
            primero = 0, ultimo = dias - 1;
        } else if (p >= 'A' && p < 'A' + dias) {
            primero = ultimo = p - 'A';
        } else {
            // Entries with a day count name no particular day, so they cannot be drawn on a map;
            // ContarHorasUtiles deals with them.
            continue;
        }
        Tramo t = TramoEntrada(codigo, i);
        // Later entries overwrite earlier ones where they overlap, so entry order matters.
        for (int d = primero; d <= ultimo; ++d)
            for (int h = t.desde; h < t.hasta; ++h) cuad[d * medias + h] = k;
        escritas += (ultimo - primero + 1) * (t.hasta - t.desde);
    }
    return escritas;
}

}  // namespace

void ExpandirPref(TCuadrante& cuad, const TCodigoPref& codigo, int flag) { EscribirEntradas(cuad, codigo, flag); }

void CombinarCuads(TCuadrante& destino, const TCuadrante& origen, int modo) {
    if (modo < 0 || modo > 2) return;
    const int n = CeldasUsadas();
    for (int i = 0; i < n; ++i) {
        const char s = origen[i];
        char& d = destino[i];
        if (s == '.' || s == 'p' || s == 'x' || s == 'z') {
            // Levels rise in character order, '.' < 'p' < 'x' < 'z', and the stricter one stays.
            // Digits and marks sort between '.' and 'p', so 'p' replaces them but '.' does not.
            // Mode 1 skips levels.
            if (modo != 1 && s > d) d = s;
        } else if (modo == 0) {
            continue;
        } else if (s == 'a' && (d == '.' || d == 'd')) {
            d = s;
        } else if (s == 'd' && (modo == 1 ? d == 'a' : d == '.')) {
            // In mode 2 'a' wins over 'd' whichever comes first; in mode 1 the last one merged
            // wins, and 'd' is not written on a free cell.
            d = s;
        } else if (s == 'o' && (d == '.' || d == 'p' || d == 'a' || d == 'd')) {
            // This mark never covers 'x', 'z' or a digit.
            d = s;
        }
    }
}

void CombinarPrefEnCuad(TCuadrante& destino, const TCodigoPref& codigo, int modo) {
    TCuadrante expandido;
    // The blank map must be '.', the lowest level, so cells the code does not mention cannot raise
    // the destination.
    expandido.fill('.');
    if (EscribirEntradas(expandido, codigo, modo) > 0) {
        CombinarCuads(destino, expandido, modo);
        return;
    }
    // A code that writes no cell merges a map all '.': it only raises a
    // cell below the free level, and marks are left as they are.
    if (modo != 0 && modo != 2) return;
    for (int i = 0; i < CeldasUsadas(); ++i) destino[i] = std::max(destino[i], '.');
}

// Merges the maps and codes of a line and of its teacher, group and room. With NCON from 1 to 999,
// every line sharing that number is merged too. An unknown line leaves the destination as it was.
void CombinarCuadAsig(int asig, TCuadrante& destino, int modo) {
    TModelo& m = M();
    const TAsignatura* linea = ObtenerAsig(asig);
    if (!linea) return;
    auto combinarRecurso = [&](TipoRecurso tipo, int32_t id) {
        if (id < 0 || id >= 1000) return;  // IdVacio, IdIndeterminado or out of range
        const TRecurso& r = m.recursos(tipo)[id];
        CombinarCuads(destino, r.CUAD, modo);
        CombinarPrefEnCuad(destino, r.PREF, modo);
    };
    auto combinarLinea = [&](const TAsignatura& a) {
        CombinarCuads(destino, a.CUAD, modo);
        CombinarPrefEnCuad(destino, a.PREF, modo);
        combinarRecurso(TipoRecurso::Prof, a.IdProf);
        combinarRecurso(TipoRecurso::Grup, a.IdGrupo);
        combinarRecurso(TipoRecurso::Aula, a.IdAula);
        // The line's own code goes in again because the resources may have covered its marks: in
        // mode 2 a teacher's 'p' replaces the line's 'o', and this pass puts it back.
        CombinarPrefEnCuad(destino, a.PREF, modo);
    };
    const int ncon = linea->NCON;
    if (ncon < 1 || ncon > 999) {
        combinarLinea(*linea);
        return;
    }
    for (int i = 0; i < m.NumAsig && i < MaxAsig; ++i)
        if (m.Asignaturas[i].NCON == ncon) combinarLinea(m.Asignaturas[i]);
}

TCuadrante MapaConCodigo(const TCuadrante& cuad, const TCodigoPref& codigo) {
    TCuadrante mapa = cuad;
    CombinarPrefEnCuad(mapa, codigo, 0);
    return mapa;
}

int ContarHorasUtiles(const TCuadrante& cuad, const TCodigoPref* codigo) {
    const TCuadrante copia = codigo ? MapaConCodigo(cuad, *codigo) : cuad;
    const int n = CeldasUsadas();
    // The total is in half-slots, and a digit cell adds its value, so '3' counts as three.
    int total = 0;
    for (int i = 0; i < n; ++i) {
        char c = copia[i];
        if (c == '.' || c == 'p' || c == 'o' || c == 'a' || c == 'd') {
            total += 1;
        } else if (c >= '1' && c <= '9') {
            total += c - '0';
        }
    }
    if (!codigo) return total;
    const TModelo& m = M();
    const int dias = std::clamp(m.nDias, 1, MaxDias), medias = LimiteDia();
    for (int i = 0; i < kEntradas; ++i) {
        char p = Prefijo(*codigo, i);
        if (p < '1' || p > '9' || Clase(*codigo, i) == 'B') continue;
        Tramo t = TramoEntrada(*codigo, i);
        // A count entry takes its span away on that many days: prefix '2' over 6 to 10 removes 4 *
        // 2 = 8. The days are capped at those of the week.
        int e = (t.hasta - t.desde) * std::min(p - '0', dias);
        total -= e;
        int devueltas = 0;
        for (int d = 0; d < dias; ++d)
            for (int h = t.desde; h < t.hasta && devueltas < e; ++h)
                if (CeldaProhibida(copia[d * medias + h])) ++devueltas;
        // Cells already barred were not counted above, so they are given back, up to the amount
        // removed. With 3 barred cells in the span, the 8 becomes a net loss of 5.
        total += devueltas;
    }
    return total;
}

// The tightest cell of the span decides: '3' beside '5' gives 3, and '3' beside '.' gives 1. An
// empty span, or one outside the week, gives the starting 9.
int CapacidadAula(const TCuadrante& cuad, int primera, int n) {
    int capacidad = 9;
    const int desde = std::max(primera, 0);
    const int hasta = std::min(primera + std::max(n, 0), NumMediasHoras);
    for (int i = desde; i < hasta; ++i) {
        char c = cuad[i];
        if (c == 'z') {
            // Zero survives the rest of the loop, since later cells can only lower the value.
            capacidad = 0;
        } else if (std::strchr(".pxado1", c) && c != 0) {
            capacidad = std::min(capacidad, 1);
        } else if (c >= '2' && c <= '8') {
            capacidad = std::min(capacidad, c - '0');
        }
    }
    return capacidad;
}

}  // namespace medranto
