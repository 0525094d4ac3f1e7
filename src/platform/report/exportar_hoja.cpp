/*
 * Saves a grid of report texts as a spreadsheet, in one of two forms: `XlsDe` builds a chain of
 * binary records in memory, while `EscribirXlsx` packs XML members into a zip archive at a path.
 * Both leave out empty cells and let `Numero` decide whether a cell goes as a number or as text.
 * `XlsDe` returns nothing when the grid or one of its texts does not fit the binary format, so its
 * caller must be ready for that.
 */
#include "platform/report/exportar_hoja.h"

#include <QFile>
#include <QLocale>
#include <QXmlStreamWriter>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>
#include <zip.h>

#include "platform/report/octetos.h"

namespace medranto {

namespace {

// Accepts a text only when its value, written back with up to 15 digits, gives the very same text,
// so that no character is lost by storing a number. "12.5" passes; "007", "1.50" and "1e3" stay
// text, since they would come back as "7", "1.5" and "1000". The finite check drops "inf" and
// "nan", which parse as numbers.
std::optional<double> Numero(const QString& t) {
    bool ok = false;
    const double v = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(v) || QLocale::c().toString(v, 'g', 15) != t) return std::nullopt;
    return v;
}

// A record is its type, the length of its body and the body. The length has 16 bits, ample here:
// the longest body, a LABEL, takes 7 + 1 + 255 = 263 bytes.
void Registro(Octetos& o, uint16_t tipo, const Octetos& cuerpo) {
    o.u16(tipo).u16(static_cast<uint16_t>(cuerpo.size())).bytes(cuerpo.datos());
}

// Column letters count in base 26 without a zero, hence the n - 1. Index 25 gives Z; index 26
// starts with n = 27, which yields A and leaves n = 1, which yields another A: AA.
QString Columna(std::size_t i) {
    QString r;
    for (std::size_t n = i + 1; n > 0; n = (n - 1) / 26) r.prepend(QChar(u'A' + static_cast<char16_t>((n - 1) % 26)));
    return r;
}

QByteArray Hoja(const CeldasInforme& c) {
    QByteArray r;
    QXmlStreamWriter x(&r);
    x.writeStartDocument();
    x.writeStartElement(QStringLiteral("worksheet"));
    x.writeDefaultNamespace(QStringLiteral("http://schemas.openxmlformats.org/spreadsheetml/2006/main"));
    x.writeStartElement(QStringLiteral("sheetData"));
    for (std::size_t f = 0; f < c.filas.size(); ++f) {
        x.writeStartElement(QStringLiteral("row"));
        x.writeAttribute(QStringLiteral("r"), QString::number(f + 1));
        const QStringList& fila = c.filas[f];
        for (qsizetype k = 0; k < fila.size(); ++k) {
            // Skipping is possible because each cell written carries its own position: k = 1 in
            // row f = 2 is B3.
            if (fila[k].isEmpty()) continue;
            x.writeStartElement(QStringLiteral("c"));
            x.writeAttribute(QStringLiteral("r"), Columna(static_cast<std::size_t>(k)) + QString::number(f + 1));
            if (Numero(fila[k])) {
                x.writeTextElement(QStringLiteral("v"), fila[k]);
            } else {
                // The text sits inside the cell, so the archive needs no table of shared strings.
                // The attribute has to be written before the child element opens.
                x.writeAttribute(QStringLiteral("t"), QStringLiteral("inlineStr"));
                x.writeStartElement(QStringLiteral("is"));
                x.writeStartElement(QStringLiteral("t"));
                // Keeps leading and trailing spaces, which a reader could otherwise drop.
                x.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
                x.writeCharacters(fila[k]);
                x.writeEndElement();
                x.writeEndElement();
            }
            x.writeEndElement();
        }
        x.writeEndElement();
    }
    x.writeEndDocument();
    return r;
}

// The paths named here and in the relationships below must match the member names in
// `EscribirXlsx`.
const char* const kTipos =
    R"(<?xml version="1.0" encoding="UTF-8"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/><Default Extension="xml" ContentType="application/xml"/><Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/><Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/></Types>)";
const char* const kRelaciones =
    R"(<?xml version="1.0" encoding="UTF-8"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>)";
// The sheet's r:id is looked up in `kRelacionesLibro`, so both must use the same Id.
const char* const kLibro =
    R"(<?xml version="1.0" encoding="UTF-8"?>
<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="Untitled Sheet" sheetId="1" r:id="rId1"/></sheets></workbook>)";
const char* const kRelacionesLibro =
    R"(<?xml version="1.0" encoding="UTF-8"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/></Relationships>)";

// The final 0 in `zip_source_buffer` leaves the bytes with the caller. A source that was added
// belongs to the archive; one that was refused must be freed here.
bool Anadir(zip_t* z, const char* nombre, const QByteArray& datos) {
    zip_source_t* s = zip_source_buffer(z, datos.constData(), static_cast<zip_uint64_t>(datos.size()), 0);
    if (!s) return false;
    if (zip_file_add(z, nombre, s, ZIP_FL_ENC_UTF_8) < 0) {
        zip_source_free(s);
        return false;
    }
    return true;
}

}  // namespace

std::optional<QByteArray> XlsDe(const CeldasInforme& c) {
    // Checked before anything is written, so the row, column and size casts to 16 bits below lose
    // nothing.
    constexpr std::size_t kFilas = 16384, kColumnas = 256;
    if (c.filas.size() > kFilas || c.izquierdas.size() > kColumnas) return std::nullopt;
    Octetos o;
    Registro(o, 0x0009, Octetos().u16(0).u16(0x0010));  // BOF of a worksheet
    Registro(o, 0x0042, Octetos().u16(1252));           // CODEPAGE
    // Each pair is the first index and one past the last: 10 rows give 0 and 10.
    Registro(o, 0x0000, Octetos().u16(0).u16(static_cast<uint16_t>(c.filas.size()))  // DIMENSIONS
                            .u16(0).u16(static_cast<uint16_t>(c.izquierdas.size())));
    for (std::size_t f = 0; f < c.filas.size(); ++f) {
        const QStringList& fila = c.filas[f];
        for (qsizetype k = 0; k < fila.size(); ++k) {
            if (fila[k].isEmpty()) continue;
            Octetos celda;
            // Both kinds of cell begin with row, column and three attribute bytes, left at zero.
            celda.u16(static_cast<uint16_t>(f)).u16(static_cast<uint16_t>(k)).u8(0).u8(0).u8(0);
            if (const auto v = Numero(fila[k])) {
                Registro(o, 0x0003, celda.f64(*v));  // NUMBER
                continue;
            }
            // One character outside Windows-1252 clears the flag, and the whole sheet is given up
            // rather than saved with a character missing.
            bool cabe = true;
            const QByteArray texto = AnsiCon(fila[k], [&cabe](char32_t) {
                cabe = false;
                return QByteArray();
            });
            // The length of a LABEL is a single byte, so 255 bytes fit and 256 do not.
            if (!cabe || texto.size() > 255) return std::nullopt;
            Registro(o, 0x0004, celda.u8(static_cast<uint8_t>(texto.size())).bytes(texto));  // LABEL
        }
    }
    Registro(o, 0x000A, Octetos());  // EOF
    return o.datos();
}

bool EscribirXlsx(const CeldasInforme& c, const QString& ruta) {
    int error = 0;
    // With truncation, members of a file already at that path do not carry over into the new
    // archive.
    zip_t* z = zip_open(QFile::encodeName(ruta).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!z) return false;
    // The archive reads its members when it is closed: they live until then.
    const std::pair<const char*, QByteArray> miembros[] = {
        {"[Content_Types].xml", kTipos}, {"_rels/.rels", kRelaciones}, {"xl/workbook.xml", kLibro},
        {"xl/_rels/workbook.xml.rels", kRelacionesLibro}, {"xl/worksheets/sheet1.xml", Hoja(c)}};
    const bool bien = std::all_of(std::begin(miembros), std::end(miembros),
                                  [z](const auto& m) { return Anadir(z, m.first, m.second); });
    if (!bien) {
        // Drops the pending members without writing the archive.
        zip_discard(z);
        return false;
    }
    return zip_close(z) == 0;
}

}  // namespace medranto
