// Conversions between the model's 8-bit texts and Qt strings.
#pragma once

#include <QString>
#include <string>

#include "model/codificacion.h"

namespace medranto {

inline QString QDesdeAnsi(const char* ansi) { return QString::fromStdString(Utf8DesdeAnsi(ansi ? ansi : "")); }
inline QString QDesdeAnsi(const std::string& ansi) { return QString::fromStdString(Utf8DesdeAnsi(ansi)); }
inline std::string AnsiDesdeQ(const QString& s) { return AnsiDesdeUtf8(s.toStdString()); }

}  // namespace medranto
