// A font as stored data describes it (family, size, style) and as a Qt
// font. The stored record, its colour and its defaults belong to the
// caller, which fills the traits from its record and takes them back.
#pragma once

#include <QFont>
#include <string>

namespace medranto {

struct RasgosFuente {
    std::string Nombre;  // family, 8-bit Windows-1252
    int Tamano = 0;      // points; zero or less when not given in points
    bool Negrita = false;
    bool Cursiva = false;
    bool Subrayado = false;
    bool Tachado = false;
};

// `base` with the family, size and style of `r`; an empty family or a size
// of zero or less keeps the base's.
QFont FuenteQtDeRasgos(const RasgosFuente& r, const QFont& base);
// The family, size in points and style of `f`.
RasgosFuente RasgosDeFuenteQt(const QFont& f);

}  // namespace medranto
