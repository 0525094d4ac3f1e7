// Conversions between the model's 8-bit texts and Qt strings.
#pragma once

#include <QString>
#include <string>

#include "model/codificacion.h"

namespace medranto {

inline QString QDesdeAnsi(const char* ansi) { return QString::fromStdString(Utf8DesdeAnsi(ansi ? ansi : "")); }
inline QString QDesdeAnsi(const std::string& ansi) { return QString::fromStdString(Utf8DesdeAnsi(ansi)); }
// The integer at the start of a text (at most five digits read); 0 when it
// does not start with a digit.
inline int EnteroInicial(const QString& t) {
    int v = 0;
    for (qsizetype i = 0; i < t.size() && t[i].isDigit() && v < 10000; ++i) v = v * 10 + t[i].digitValue();
    return v;
}
inline std::string AnsiDesdeQ(const QString& s) { return AnsiDesdeUtf8(s.toStdString()); }

}  // namespace medranto
