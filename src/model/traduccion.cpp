#include "model/traduccion.h"

#include <cstring>
#include <iterator>
#include <vector>

#include "model/texto.h"

namespace medranto {

thread_local std::array<char, TamBufMensaje> BufMensaje{};
thread_local std::array<char, TamBufMensaje> BufFormato{};
std::array<char, TamTitulo> TituloAtencion{};
std::array<char, TamTitulo> TituloAdvertencia{};
std::array<char, TamTitulo> TituloInformacion{};
std::unique_ptr<ArchivoIni> ArchivoIdioma;

const ClaveTexto ClavesDias[7] = {
    {"SLunes", "Lunes"}, {"SMartes", "Martes"}, {"SMiercoles", "Mi\xE9rcoles"}, {"SJueves", "Jueves"},
    {"SViernes", "Viernes"}, {"SSabado", "S\xE1" "bado"}, {"SDomingo", "Domingo"}};

std::string NombreDia(int dia) {
    if (dia < 0 || dia >= static_cast<int>(std::size(ClavesDias))) return {};
    return Traducir(ClavesDias[dia].clave, ClavesDias[dia].defecto);
}

namespace {

bool Digito(char c) { return c >= '0' && c <= '9'; }

// Whether c is one of `letras`; a NUL byte never is (strchr would find the
// terminator), so a conversion cut by one does not match.
bool EsUna(const char* letras, char c) { return c != '\0' && std::strchr(letras, c) != nullptr; }

// What one conversion of a printf format takes from the arguments, from
// just after its '%': "*" for a width given as an argument, ".*" for such
// a precision, then the length modifiers and the conversion letter.
// Flags and written widths and precisions take nothing and are left out.
std::string Conversion(const std::string& f, std::size_t& j) {
    std::string conv;
    while (j < f.size() && EsUna("-+ #0", f[j])) ++j;
    if (j < f.size() && f[j] == '*') {
        conv += '*';
        ++j;
    }
    while (j < f.size() && Digito(f[j])) ++j;
    if (j < f.size() && f[j] == '.') {
        ++j;
        if (j < f.size() && f[j] == '*') {
            conv += ".*";
            ++j;
        }
        while (j < f.size() && Digito(f[j])) ++j;
    }
    while (j < f.size() && EsUna("hlLqjzt", f[j])) conv += f[j++];
    if (j < f.size()) conv += f[j];
    return conv;
}

// The conversions of a printf format in order, "%%" left out.
std::vector<std::string> Conversiones(const std::string& f) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < f.size(); ++i) {
        if (f[i] != '%') continue;
        std::size_t j = i + 1;
        if (j < f.size() && f[j] == '%') {
            i = j;
            continue;
        }
        out.push_back(Conversion(f, j));
        i = j;
    }
    return out;
}

void CopiarConSaltos(const std::string& texto, char* destino, std::size_t capacidad) {
    if (!destino || capacidad == 0) return;
    CopiarAcotado(destino, capacidad, texto.c_str());
    for (char* p = destino; p[0] && p[1]; ++p) {
        if (p[0] == '\\' && p[1] == 'n') {
            p[0] = ' ';
            p[1] = '\n';
        }
    }
}

}  // namespace

bool MismosFormatos(const std::string& a, const std::string& b) { return Conversiones(a) == Conversiones(b); }

std::string TraducirEnSeccion(const char* seccion, const char* clave, const char* defecto, char* destino,
                              std::size_t capacidad) {
    std::string resultado = defecto;
    if (ArchivoIdioma) {
        std::string valor = ArchivoIdioma->Leer(seccion, clave, "");
        // A translation that would change the placeholders of a format is not
        // used, nor one whose part that fits in the destination would.
        const bool cabe = !destino || valor.size() < capacidad;
        if (!valor.empty() && MismosFormatos(valor, defecto) &&
            (cabe || MismosFormatos(valor.substr(0, capacidad - 1), defecto)))
            resultado = valor;
    }
    CopiarConSaltos(resultado, destino, capacidad);
    return resultado;
}

std::string Traducir(const char* clave, const char* defecto, char* destino, std::size_t capacidad) {
    return TraducirEnSeccion("Otros", clave, defecto, destino, capacidad);
}

std::string Traducir(const char* clave, const char* defecto) {
    return Traducir(clave, defecto, BufMensaje.data(), BufMensaje.size());
}

void TraducirTitulos() {
    Traducir("SAtencion", "Atenci\xF3n", TituloAtencion.data(), TituloAtencion.size());
    Traducir("SAdvertencia", "Advertencia", TituloAdvertencia.data(), TituloAdvertencia.size());
    Traducir("SInformacion", "Informaci\xF3n", TituloInformacion.data(), TituloInformacion.size());
}

}  // namespace medranto
