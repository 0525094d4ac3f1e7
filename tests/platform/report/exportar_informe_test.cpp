// The save formats of a prepared report, each file read back: a report of
// a header (two column titles, a framed rectangle and a picture) and three
// lines over two pages, with a comma and quotes, a number, a number-like
// code with a leading zero, an accent, a character outside code page 1252
// and a line break.
#include "platform/report/exportar_informe.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <sys/stat.h>
#include <zip.h>

#include "comun/aplicacion_grafica.h"
#include "model/codificacion.h"
#include "platform/report/octetos.h"

using namespace medranto;

namespace {

const QString kAna = QStringLiteral("Pérez, \"Ana\"");
const QString kOmega = QStringLiteral("Ωmega\nsegunda");

struct Fixture {
    InformeBandas r;
    Banda detalle;
    std::vector<QStringList> lineas;
    std::size_t n = 0;

    explicit Fixture(bool fueraDe1252 = true) {
        AplicacionGrafica();
        lineas = {{kAna, QStringLiteral("12")}, {QStringLiteral("Gómez"), QStringLiteral("007")},
                  {fueraDe1252 ? kOmega : QStringLiteral("Ruiz"), QStringLiteral("3.5")}};
        r.titulo = QStringLiteral("Horas & <días>");
        const QFont fuente(QStringLiteral("Arial"), 9);
        r.cabecera.alto = 40;
        r.cabecera.Texto({10, 20, 150, 16}, QStringLiteral("Nombre"), fuente);
        r.cabecera.Texto({200, 20, 60, 16}, QStringLiteral("Horas"), fuente).alineacion = Qt::AlignRight | Qt::AlignVCenter;
        QImage rojo(16, 16, QImage::Format_RGB32);
        rojo.fill(Qt::red);
        r.cabecera.Imagen({400, 0, 16, 16}, rojo);
        r.cabecera.Rectangulo({300, 0, 40, 18}, QBrush(Qt::yellow));
        detalle.alto = 20;
        detalle.lineaAbajo = true;
        Elemento& nombre = detalle.Texto({10, 0, 150, 18}, QString(), fuente);
        Elemento& horas = detalle.Texto({200, 0, 60, 18}, QString(), fuente);
        detalle.AntesDeImprimir = [this, &nombre, &horas] {
            nombre.texto = lineas[n - 1][0];
            horas.texto = lineas[n - 1][1];
            detalle.paginaNueva = n == 3;
            return true;
        };
        r.AntesDeImprimir = [this] { n = 0; };
        r.DetalleMientras(detalle, [this] { return n++ < lineas.size(); });
    }
};

QByteArray Leer(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray Ansi(const QString& s) { return QByteArray::fromStdString(AnsiDesdeUtf8(s.toStdString())); }

class Exportar : public ::testing::Test {
protected:
    QTemporaryDir carpeta;
    QString Ruta(const char* nombre) const { return carpeta.filePath(QString::fromLatin1(nombre)); }
    QByteArray Guardar(FormatoInforme formato, const char* nombre, bool fueraDe1252 = true) {
        Fixture f(fueraDe1252);
        EXPECT_TRUE(GuardarInforme(f.r, formato, Ruta(nombre)));
        return Leer(Ruta(nombre));
    }
};

uint16_t U16(const QByteArray& b, qsizetype i) {
    return static_cast<uint16_t>(static_cast<uchar>(b[i]) | static_cast<uchar>(b[i + 1]) << 8);
}
uint32_t U32(const QByteArray& b, qsizetype i) { return U16(b, i) | static_cast<uint32_t>(U16(b, i + 2)) << 16; }

}  // namespace

// One row per line of texts, the header again at the top of the second
// page; a field with a comma, quotes or a line break is quoted.
TEST_F(Exportar, CsvFilasYComillas) {
    const QByteArray esperado = QStringLiteral("Nombre,Horas\r\n\"Pérez, \"\"Ana\"\"\",12\r\nGómez,007\r\n"
                                               "Nombre,Horas\r\n\"Ωmega\nsegunda\",3.5\r\n").toUtf8();
    EXPECT_EQ(Guardar(FormatoInforme::Csv, "i.csv"), esperado);
}

// Columns padded to their widest text, a line break as a space.
TEST_F(Exportar, TextoEnColumnas) {
    const QStringList lineas = QString::fromUtf8(Guardar(FormatoInforme::Texto, "i.txt")).split(QLatin1Char('\n'));
    ASSERT_EQ(lineas.size(), 6);
    EXPECT_EQ(lineas[0], QStringLiteral("Nombre        Horas"));
    EXPECT_EQ(lineas[1], QStringLiteral("Pérez, \"Ana\"  12"));
    EXPECT_EQ(lineas[4], QStringLiteral("Ωmega segunda 3.5"));
    EXPECT_EQ(lineas[5], QString());
}

// One page, one table, 8-bit text: an accent is its 1252 byte, what 1252
// cannot hold a character reference; markup in the texts is escaped.
TEST_F(Exportar, HtmlUnaPaginaEnOchoBits) {
    const QByteArray h = Guardar(FormatoInforme::Html, "i.html");
    EXPECT_TRUE(h.contains("<meta charset=\"windows-1252\">"));
    EXPECT_TRUE(h.contains("<title>Horas &amp; &lt;d\xED" "as&gt;</title>"));
    EXPECT_TRUE(h.contains("<tr><td>P\xE9rez, &quot;Ana&quot;</td><td>12</td></tr>"));
    EXPECT_TRUE(h.contains("<tr><td>&#937;mega<br>segunda</td><td>3.5</td></tr>"));
    EXPECT_EQ(h.count("<table>"), 1);
    EXPECT_EQ(h.count("<tr>"), 5);
    EXPECT_FALSE(h.contains("\xC3\xA9"));  // no UTF-8
}

// An RTF table: a row per line, cells escaped for code page 1252.
TEST_F(Exportar, RtfTabla) {
    const QByteArray r = Guardar(FormatoInforme::Rtf, "i.rtf");
    EXPECT_TRUE(r.startsWith("{\\rtf1\\ansi\\ansicpg1252"));
    EXPECT_TRUE(r.contains("\\pard\\intbl P\\'e9rez, \"Ana\"\\cell"));
    EXPECT_TRUE(r.contains("\\pard\\intbl \\u937?mega\\line segunda\\cell"));
    EXPECT_EQ(r.count("\\row"), 5);
    EXPECT_EQ(r.count("\\cellx"), 10);
    EXPECT_EQ(r.count('{'), r.count('}'));
}

// The worksheet stream: BOF, code page, dimensions, cells, EOF; a number
// as a NUMBER record, a code with a leading zero and the texts as LABELs.
TEST_F(Exportar, XlsRegistros) {
    const QByteArray x = Guardar(FormatoInforme::Xls, "i.xls", false);
    std::vector<uint16_t> tipos;
    QMap<QPair<int, int>, QVariant> celdas;
    qsizetype i = 0;
    while (i + 4 <= x.size()) {
        const uint16_t tipo = U16(x, i), largo = U16(x, i + 2);
        ASSERT_LE(i + 4 + largo, x.size());
        const QByteArray cuerpo = x.mid(i + 4, largo);
        tipos.push_back(tipo);
        if (tipo == 0x0004) {
            ASSERT_EQ(cuerpo.size(), 8 + static_cast<uchar>(cuerpo[7]));
            celdas[{U16(cuerpo, 0), U16(cuerpo, 2)}] = cuerpo.mid(8);
        } else if (tipo == 0x0003) {
            ASSERT_EQ(cuerpo.size(), 15);
            double v = 0;
            std::memcpy(&v, cuerpo.constData() + 7, 8);
            celdas[{U16(cuerpo, 0), U16(cuerpo, 2)}] = v;
        } else if (tipo == 0x0042) {
            EXPECT_EQ(U16(cuerpo, 0), 1252);
        }
        i += 4 + largo;
    }
    EXPECT_EQ(i, x.size());
    ASSERT_GE(tipos.size(), 3u);
    EXPECT_EQ(tipos.front(), 0x0009);
    EXPECT_EQ(tipos.back(), 0x000A);
    EXPECT_EQ(celdas.size(), 10);
    EXPECT_EQ(celdas.value({0, 0}).toByteArray(), QByteArray("Nombre"));
    EXPECT_EQ(celdas.value({1, 0}).toByteArray(), Ansi(kAna));
    EXPECT_EQ(celdas.value({1, 1}).toDouble(), 12.0);
    EXPECT_EQ(celdas.value({2, 1}).toByteArray(), QByteArray("007"));
    EXPECT_EQ(celdas.value({4, 1}).toDouble(), 3.5);
}

// A text the worksheet cannot hold (outside code page 1252) refuses the
// save: the old file stays as it was, and no temporary file is left.
TEST_F(Exportar, XlsRehusaLoQueNoCabeYConservaElArchivo) {
    QFile viejo(Ruta("i.xls"));
    ASSERT_TRUE(viejo.open(QIODevice::WriteOnly) && viejo.write("viejo") == 5);
    viejo.close();
    Fixture f;
    EXPECT_FALSE(GuardarInforme(f.r, FormatoInforme::Xls, Ruta("i.xls")));
    EXPECT_EQ(Leer(Ruta("i.xls")), QByteArray("viejo"));
    EXPECT_EQ(QDir(carpeta.path()).entryList(QDir::Files), QStringList{QStringLiteral("i.xls")});
}

// The workbook unzipped: its one sheet named "Untitled Sheet", the cells
// in their rows and columns, numbers as values, texts inline.
TEST_F(Exportar, XlsxHojaYCeldas) {
    Guardar(FormatoInforme::Xlsx, "i.xlsx");
    int error = 0;
    zip_t* z = zip_open(QFile::encodeName(Ruta("i.xlsx")).constData(), ZIP_RDONLY, &error);
    ASSERT_NE(z, nullptr);
    auto miembro = [z](const char* nombre) {
        QByteArray r;
        zip_stat_t s;
        if (zip_stat(z, nombre, 0, &s) != 0) return r;
        r.resize(static_cast<qsizetype>(s.size));
        zip_file_t* f = zip_fopen(z, nombre, 0);
        if (!f) return QByteArray();
        zip_fread(f, r.data(), s.size);
        zip_fclose(f);
        return r;
    };
    const QByteArray libro = miembro("xl/workbook.xml"), hoja = miembro("xl/worksheets/sheet1.xml");
    EXPECT_FALSE(miembro("[Content_Types].xml").isEmpty());
    EXPECT_FALSE(miembro("_rels/.rels").isEmpty());
    EXPECT_FALSE(miembro("xl/_rels/workbook.xml.rels").isEmpty());
    zip_close(z);
    EXPECT_TRUE(libro.contains("<sheet name=\"Untitled Sheet\""));
    QMap<QString, QPair<QString, QString>> celdas;  // reference: type, text
    QXmlStreamReader x(hoja);
    QString ref, tipo;
    while (!x.atEnd()) {
        if (!x.readNext() || !x.isStartElement()) continue;
        if (x.name() == QLatin1String("c")) {
            ref = x.attributes().value(QLatin1String("r")).toString();
            tipo = x.attributes().value(QLatin1String("t")).toString();
        } else if (x.name() == QLatin1String("v") || x.name() == QLatin1String("t")) {
            celdas[ref] = {tipo, x.readElementText()};
        }
    }
    ASSERT_FALSE(x.hasError()) << x.errorString().toStdString();
    EXPECT_EQ(celdas.size(), 10);
    EXPECT_EQ(celdas.value(QStringLiteral("A1")), qMakePair(QStringLiteral("inlineStr"), QStringLiteral("Nombre")));
    EXPECT_EQ(celdas.value(QStringLiteral("A2")), qMakePair(QStringLiteral("inlineStr"), kAna));
    EXPECT_EQ(celdas.value(QStringLiteral("B2")), qMakePair(QString(), QStringLiteral("12")));
    EXPECT_EQ(celdas.value(QStringLiteral("B3")), qMakePair(QStringLiteral("inlineStr"), QStringLiteral("007")));
    EXPECT_EQ(celdas.value(QStringLiteral("A5")), qMakePair(QStringLiteral("inlineStr"), kOmega));
}

// One metafile per page: the placeable header with its checksum, the
// metafile header whose size and largest record match, records that end
// exactly at the end-of-file record; the texts, the rectangle, the line
// and the picture are drawn.
TEST_F(Exportar, WmfUnMetarchivoPorPagina) {
    Guardar(FormatoInforme::Wmf, "i.wmf");
    EXPECT_EQ(RutaPaginaMetarchivo(Ruta("i.wmf"), 1), Ruta("i-2.wmf"));
    EXPECT_FALSE(QFile::exists(Ruta("i-3.wmf")));
    for (const QString& ruta : {Ruta("i.wmf"), Ruta("i-2.wmf")}) {
        const QByteArray w = Leer(ruta);
        ASSERT_GT(w.size(), 40);
        EXPECT_EQ(U32(w, 0), 0x9AC6CDD7u);
        uint16_t suma = 0;
        for (int i = 0; i < 20; i += 2) suma ^= U16(w, i);
        EXPECT_EQ(U16(w, 20), suma);
        EXPECT_EQ(U16(w, 14), 96);
        EXPECT_EQ(U16(w, 22), 1);
        EXPECT_EQ(U16(w, 24), 9);
        EXPECT_EQ(qsizetype{U32(w, 28)} * 2 + 22, w.size());
        QMap<uint16_t, int> funciones;
        uint32_t mayor = 0;
        qsizetype i = 22 + 18;
        uint16_t ultima = 0xFFFF;
        QByteArray textos;
        while (i + 6 <= w.size()) {
            const uint32_t palabras = U32(w, i);
            ASSERT_GE(palabras, 3u);
            ultima = U16(w, i + 4);
            ++funciones[ultima];
            if (ultima == 0x0A32) textos += w.mid(i + 6 + 16, U16(w, i + 6 + 4)) + '|';
            mayor = std::max(mayor, palabras);
            i += qsizetype{palabras} * 2;
        }
        EXPECT_EQ(i, w.size());
        EXPECT_EQ(ultima, 0x0000);
        EXPECT_EQ(U32(w, 22 + 12), mayor);
        EXPECT_EQ(funciones.value(0x0F43), 1);  // the picture
        EXPECT_EQ(funciones.value(0x041B), 1);  // the rectangle
        EXPECT_TRUE(textos.startsWith("Nombre|Horas|"));
        EXPECT_EQ(funciones.value(0x012D), funciones.value(0x01F0));  // every object selected is deleted
        if (ruta == Ruta("i-2.wmf")) {
            EXPECT_TRUE(textos.contains("|?mega|segunda|3.5|"));
            EXPECT_EQ(funciones.value(0x0213), 1);  // the line under the detail
        } else {
            EXPECT_TRUE(textos.contains(Ansi(kAna) + "|12|G\xF3mez|007|"));
            EXPECT_EQ(funciones.value(0x0213), 2);
        }
    }
}

// The XML report: UTF-8, pages and their elements with boxes, texts with
// their fonts, the picture as PNG.
TEST_F(Exportar, XmlPaginasYElementos) {
    const QByteArray d = Guardar(FormatoInforme::Xml, "i.xml");
    EXPECT_TRUE(d.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    QXmlStreamReader x(d);
    int paginas = 0;
    QStringList textos;
    QImage imagen;
    QString titulo;
    int izquierdaNombre = -1, izquierdaImagen = -1;
    while (!x.atEnd()) {
        if (!x.readNext() || !x.isStartElement()) continue;
        const auto a = x.attributes();
        if (x.name() == QLatin1String("informe")) titulo = a.value(QLatin1String("titulo")).toString();
        else if (x.name() == QLatin1String("pagina")) ++paginas;
        else if (x.name() == QLatin1String("texto")) {
            EXPECT_EQ(a.value(QLatin1String("fuente")), QLatin1String("Arial"));
            if (izquierdaNombre < 0) izquierdaNombre = a.value(QLatin1String("x")).toInt();
            textos << x.readElementText();
        } else if (x.name() == QLatin1String("imagen") && imagen.isNull()) {
            izquierdaImagen = a.value(QLatin1String("x")).toInt();
            imagen.loadFromData(QByteArray::fromBase64(x.readElementText().toLatin1()), "PNG");
        }
    }
    ASSERT_FALSE(x.hasError()) << x.errorString().toStdString();
    EXPECT_EQ(titulo, QStringLiteral("Horas & <días>"));
    EXPECT_EQ(paginas, 2);
    EXPECT_EQ(textos, (QStringList{QStringLiteral("Nombre"), QStringLiteral("Horas"), kAna, QStringLiteral("12"),
                                   QStringLiteral("Gómez"), QStringLiteral("007"), QStringLiteral("Nombre"),
                                   QStringLiteral("Horas"), kOmega, QStringLiteral("3.5")}));
    EXPECT_EQ(izquierdaImagen - izquierdaNombre, 390);  // as in the band
    EXPECT_EQ(imagen.size(), QSize(16, 16));
    EXPECT_EQ(imagen.pixelColor(3, 3), QColor(Qt::red));
}

// Every format replaces an existing file through a temporary one: the new
// contents are there and nothing else is left in the folder.
TEST_F(Exportar, CadaFormatoReemplazaElArchivoSinRestos) {
    for (const FormatoGuardar& f : FormatosGuardar()) {
        QTemporaryDir otra;
        const QString ruta = otra.filePath(QStringLiteral("informe.") + f.extension);
        QFile viejo(ruta);
        ASSERT_TRUE(viejo.open(QIODevice::WriteOnly) && viejo.write("viejo") == 5);
        viejo.close();
        Fixture fx(f.formato != FormatoInforme::Xls);
        EXPECT_TRUE(GuardarInforme(fx.r, f.formato, ruta)) << f.extension.toStdString();
        const QByteArray nuevo = Leer(ruta);
        EXPECT_GT(nuevo.size(), 20) << f.extension.toStdString();
        EXPECT_NE(nuevo, QByteArray("viejo"));
        QStringList esperados{QStringLiteral("informe.") + f.extension};
        if (f.formato == FormatoInforme::Wmf) esperados.prepend(QStringLiteral("informe-2.wmf"));
        EXPECT_EQ(QDir(otra.path()).entryList(QDir::Files, QDir::Name), esperados) << f.extension.toStdString();
        if (f.formato == FormatoInforme::Pdf) {
            EXPECT_TRUE(nuevo.startsWith("%PDF-"));
        }
    }
}

// A saved report is no private file: a new one takes the mode of a file
// made under the umask (two of them), a replaced one keeps its own; so is
// every page of a metafile.
TEST_F(Exportar, CadaFormatoDaAlArchivoSuModo) {
    const mode_t mascara = ::umask(022);
    for (const auto& [deLaPrueba, modoNuevo] : {std::pair<mode_t, mode_t>{022, 0644}, {027, 0640}}) {
        ::umask(deLaPrueba);
        for (const FormatoGuardar& f : FormatosGuardar()) {
            QTemporaryDir otra;
            const QString nuevo = otra.filePath(QStringLiteral("nuevo.") + f.extension);
            const QString viejo = otra.filePath(QStringLiteral("viejo.") + f.extension);
            QFile(viejo).open(QIODevice::WriteOnly);
            ASSERT_EQ(::chmod(QFile::encodeName(viejo).constData(), 0640), 0);
            for (const QString& ruta : {nuevo, viejo}) {
                Fixture fx(f.formato != FormatoInforme::Xls);
                EXPECT_TRUE(GuardarInforme(fx.r, f.formato, ruta)) << f.extension.toStdString();
            }
            struct stat st {};
            for (const QString& ruta : {nuevo, RutaPaginaMetarchivo(nuevo, f.formato == FormatoInforme::Wmf ? 1 : 0)}) {
                ASSERT_EQ(::stat(QFile::encodeName(ruta).constData(), &st), 0) << ruta.toStdString();
                EXPECT_EQ(st.st_mode & 07777, modoNuevo) << ruta.toStdString();
            }
            ASSERT_EQ(::stat(QFile::encodeName(viejo).constData(), &st), 0);
            EXPECT_EQ(st.st_mode & 07777, 0640u) << f.extension.toStdString();
        }
    }
    ::umask(mascara);
}
