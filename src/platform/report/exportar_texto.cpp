/*
 * Writes the rows and columns of a report as CSV, padded text, an HTML page or an RTF table,
 * returned whole as bytes. The first two are built as QString and turned into UTF-8; the other two
 * pass their cells through an escaping helper and AnsiCon, whose callback supplies what replaces a
 * character the code page lacks. A report without rows gives no bytes in the first two and an
 * empty table frame in the others.
 */
#include "platform/report/exportar_texto.h"

#include <algorithm>

namespace medranto {

namespace {

// Inner quotes are doubled before the field is wrapped in quotes: 5" x 3, A becomes "5"" x 3, A".
QString CampoCsv(const QString& t) {
    if (!t.contains(QLatin1Char(',')) && !t.contains(QLatin1Char('"')) && !t.contains(QLatin1Char('\n'))) return t;
    QString r = t;
    r.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return QLatin1Char('"') + r + QLatin1Char('"');
}

QByteArray HtmlEscapado(const QString& t) {
    // Escaping goes first; done after the replacement, it would turn the added <br> into visible
    // text.
    QString r = t.toHtmlEscaped();
    r.replace(QStringLiteral("\n"), QStringLiteral("<br>"));
    return AnsiCon(r, [](char32_t c) { return "&#" + QByteArray::number(static_cast<uint>(c)) + ';'; });
}

QByteArray RtfEscapado(QString t) {
    t.replace(QLatin1Char('\x01'), QLatin1Char(' '));  // the mark of an escape below
    QByteArray r;
    for (const char ch : AnsiCon(t, [](char32_t c) {
             QByteArray u;
             // A character beyond U+FFFF is two UTF-16 units and so two escapes. RTF wants a
             // signed 16-bit number: U+FF21, 65313, is written as -223. The "?" is for readers
             // without Unicode.
             for (const QChar unidad : QString::fromUcs4(&c, 1))
                 u += "\x01u" + QByteArray::number(static_cast<short>(unidad.unicode())) + "?";
             return u;
         })) {
        const auto b = static_cast<unsigned char>(ch);
        // A real backslash put in by the callback would be doubled by the next branch as if it
        // were text.
        if (ch == '\x01') r += '\\';  // the start of a Unicode escape
        else if (ch == '\\' || ch == '{' || ch == '}') r += '\\' + QByteArray(1, ch);
        else if (ch == '\n') r += "\\line ";
        else if (b >= 0x80) r += "\\'" + QByteArray::number(b, 16).rightJustified(2, '0');
        else r += ch;
    }
    return r;
}

}  // namespace

QByteArray CsvDe(const CeldasInforme& c) {
    QByteArray r;
    for (const QStringList& fila : c.filas) {
        QStringList campos;
        for (const QString& t : fila) campos << CampoCsv(t);
        r += campos.join(QLatin1Char(',')).toUtf8() + "\r\n";
    }
    return r;
}

QByteArray TextoDe(const CeldasInforme& c) {
    // Widths are taken over the whole report before a row is written. A row must not have more
    // cells than `izquierdas` has entries.
    std::vector<qsizetype> ancho(c.izquierdas.size(), 0);
    auto plano = [](QString t) { return t.replace(QLatin1Char('\n'), QLatin1Char(' ')); };
    for (const QStringList& fila : c.filas)
        for (qsizetype i = 0; i < fila.size(); ++i) ancho[static_cast<std::size_t>(i)] = std::max(ancho[static_cast<std::size_t>(i)], plano(fila[i]).size());
    QByteArray r;
    for (const QStringList& fila : c.filas) {
        QString linea;
        for (qsizetype i = 0; i < fila.size(); ++i)
            linea += plano(fila[i]).leftJustified(ancho[static_cast<std::size_t>(i)] + 1);
        while (linea.endsWith(QLatin1Char(' '))) linea.chop(1);
        r += linea.toUtf8() + '\n';
    }
    return r;
}

QByteArray HtmlDe(const CeldasInforme& c, const QString& titulo) {
    QByteArray r = "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"windows-1252\">\n<title>" + HtmlEscapado(titulo) +
                   "</title>\n</head>\n<body>\n<table>\n";
    for (const QStringList& fila : c.filas) {
        r += "<tr>";
        for (const QString& t : fila) r += "<td>" + HtmlEscapado(t) + "</td>";
        r += "</tr>\n";
    }
    return r + "</table>\n</body>\n</html>\n";
}

QByteArray RtfDe(const CeldasInforme& c, int anchoHoja) {
    constexpr int kTwipsPorPixel = 15;  // 1440 per inch, 96 pixels per inch
    QByteArray bordes;
    for (std::size_t i = 0; i < c.izquierdas.size(); ++i) {
        // A cell ends where the next column starts, the last one at the sheet's edge or, if it
        // starts there or beyond, one pixel past its own left. Lefts 40 and 200 on a sheet 794
        // wide give (200 - 40) * 15 = 2400 and (794 - 40) * 15 = 11310.
        const int derecha = i + 1 < c.izquierdas.size() ? c.izquierdas[i + 1] : std::max(anchoHoja, c.izquierdas[i] + 1);
        bordes += "\\cellx" + QByteArray::number((derecha - c.izquierdas.front()) * kTwipsPorPixel);
    }
    QByteArray r = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs20\n";
    for (const QStringList& fila : c.filas) {
        r += "\\trowd" + bordes + "\n";
        for (const QString& t : fila) r += "\\pard\\intbl " + RtfEscapado(t) + "\\cell\n";
        r += "\\row\n";
    }
    return r + "\\pard\n}\n";
}

}  // namespace medranto
