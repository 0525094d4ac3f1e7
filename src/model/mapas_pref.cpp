#include "model/mapas_pref.h"

#include <cctype>
#include <cstring>

#include "model/codigos.h"

namespace medranto {

namespace {

constexpr char kCiclo[] = ".pxzado";
constexpr char kCicloAula[] = ".pxzado123456789";

const char* Ciclo(MapaPref mapa) { return mapa == MapaPref::Aula ? kCicloAula : kCiclo; }

bool EmpiezaPorAlt(const std::string& t, std::size_t i) {
    return i + 3 <= t.size() && std::tolower(static_cast<unsigned char>(t[i])) == 'a' &&
           std::tolower(static_cast<unsigned char>(t[i + 1])) == 'l' &&
           std::tolower(static_cast<unsigned char>(t[i + 2])) == 't';
}

}  // namespace

bool CodigoDeMapa(char c, MapaPref mapa) { return c != 0 && std::strchr(Ciclo(mapa), c) != nullptr; }

char SiguienteCodigo(char actual, MapaPref mapa) {
    const char* ciclo = Ciclo(mapa);
    const char* p = actual ? std::strchr(ciclo, actual) : nullptr;
    if (!p) return '.';
    return p[1] ? p[1] : ciclo[0];
}

char CodigoTecleado(char tecla, MapaPref mapa) {
    if (std::strchr("PXZADO", tecla) && tecla) tecla = static_cast<char>(std::tolower(static_cast<unsigned char>(tecla)));
    return CodigoDeMapa(tecla, mapa) ? tecla : '.';
}

int IndiceMediaHora(int hora, int columna) { return (columna / 2) * M().nHoras * 2 + hora * 2 + columna % 2; }

std::string NormalizarMacro(const std::string& texto, MapaPref mapa) {
    std::string t = texto;
    if (mapa != MapaPref::Asig)
        for (std::size_t i = 0; i < t.size(); ++i)
            if (EmpiezaPorAlt(t, i)) t.replace(i, 3, "---");
    // A capacity item of a room ("3(1,2)") loses its kind, day and
    // parenthesis, so the parser drops it; never a character before the text.
    if (mapa == MapaPref::Aula)
        for (std::size_t i = 1; i < t.size(); ++i)
            if (t[i] == '(' && t[i - 1] >= '1' && t[i - 1] <= '9') {
                t[i] = t[i - 1] = ' ';
                if (i >= 2) t[i - 2] = ' ';
            }
    TCodigoPref codigo{};
    ConvertirTextoAPref(codigo, t.c_str());
    // Ten items can take more than 80 characters: the text is kept whole,
    // since a cut item would read as another span.
    return ConvertirPrefATexto(codigo);
}

}  // namespace medranto
