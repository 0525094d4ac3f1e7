/*
 * Turns a prepared report into a file of the chosen format. GuardarInforme decides whether the
 * layout must be redone for a table; GuardarPreparado then takes the pages, as rows and columns
 * from Celdas or as placed elements, and hands bytes or a path-taking writer to PorTemporal,
 * through which the formats here reach the disk. A save may lay the report out again, so
 * references into paginas() must not be kept across it. Failure travels up as false.
 */
#include "platform/report/exportar_informe.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QXmlStreamWriter>
#include <cstdio>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/report/celdas_informe.h"
#include "platform/report/exportar_hoja.h"
#include "platform/report/exportar_texto.h"
#include "platform/report/metarchivo.h"

namespace medranto {

namespace {

// The process's umask, read without changing it: setting it to read it
// back would, for that moment, give files other threads make a mode wider
// than the user's. 022 when the system does not tell it.
mode_t Umask() {
    QFile estado(QStringLiteral("/proc/self/status"));
    if (!estado.open(QIODevice::ReadOnly)) return 022;
    for (const QByteArray& linea : estado.readAll().split('\n')) {  // a size of 0: read to its end
        bool bien = false;
        // The name takes six characters, so "Umask:\t0022" leaves "0022", read in base 8. Other
        // lines are cut as well, but their number is ignored without the name.
        const uint mascara = linea.mid(6).trimmed().toUInt(&bien, 8);
        if (linea.startsWith("Umask:") && bien) return static_cast<mode_t>(mascara & 0777);
    }
    return 022;
}

// The mode a saved report takes: that of the file it replaces, else that of
// a new file under the umask (the temporary file is made private).
mode_t ModoFinal(const QString& ruta) {
    // What is kept of an existing mode includes the set-id and sticky bits. A new file under umask
    // 022 gets 0666 & ~022 = 0644.
    struct stat antes {};
    if (::stat(QFile::encodeName(ruta).constData(), &antes) == 0) return antes.st_mode & 07777;
    return 0666 & ~Umask();
}

// Runs `escribir` on a fresh temporary file beside `ruta`, syncs it, gives
// it its mode and renames it over `ruta`; the temporary file never stays
// behind.
bool PorTemporal(const QString& ruta, const std::function<bool(const QString&)>& escribir) {
    // The temporary file sits in the target's directory because rename cannot cross file systems.
    // Up to setAutoRemove(false) below, an early return leaves its deletion to the destructor.
    QTemporaryFile temporal(ruta + QStringLiteral(".XXXXXX"));
    if (!temporal.open()) return false;
    temporal.close();
    const QString nombre = temporal.fileName();
    if (!escribir(nombre)) return false;
    QFile hecho(nombre);
    // The writer got a bare path, so the file is opened again for a descriptor to sync and to set
    // the mode on; ReadWrite keeps the content, which WriteOnly alone would truncate. Syncing
    // before the rename keeps a crash from leaving the final name on data that did not reach the
    // disk. ModoFinal has to see the old file before the rename replaces it.
    if (!hecho.open(QIODevice::ReadWrite) || ::fsync(hecho.handle()) != 0 ||
        ::fchmod(hecho.handle(), ModoFinal(ruta)) != 0)
        return false;
    hecho.close();
    if (std::rename(QFile::encodeName(nombre).constData(), QFile::encodeName(ruta).constData()) != 0) return false;
    // The temporary name is gone after the rename, so the destructor has nothing left to remove.
    temporal.setAutoRemove(false);
    return true;
}

bool EscribirBytes(const QString& ruta, const QByteArray& datos) {
    return PorTemporal(ruta, [&datos](const QString& temporal) {
        QFile f(temporal);
        // QFile buffers, so a full disk may show at flush and not at write; both must succeed
        // before PorTemporal goes on to rename.
        return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(datos) == datos.size() && f.flush();
    });
}

void Caja(QXmlStreamWriter& x, const QRect& r) {
    x.writeAttribute(QStringLiteral("x"), QString::number(r.x()));
    x.writeAttribute(QStringLiteral("y"), QString::number(r.y()));
    x.writeAttribute(QStringLiteral("ancho"), QString::number(r.width()));
    x.writeAttribute(QStringLiteral("alto"), QString::number(r.height()));
}

void ElementoXml(QXmlStreamWriter& x, const ElementoColocado& e) {
    static const QString nombres[] = {QStringLiteral("texto"), QStringLiteral("rectangulo"), QStringLiteral("linea"),
                                      QStringLiteral("imagen")};
    // The array is indexed by the numeric value of e.tipo, so its order must match TipoElemento
    // and a new type needs a name here.
    x.writeStartElement(nombres[static_cast<int>(e.tipo)]);
    Caja(x, e.caja);
    if (e.cabecera) x.writeAttribute(QStringLiteral("cabecera"), QStringLiteral("1"));
    x.writeAttribute(QStringLiteral("tinta"), e.tinta.name());
    if (e.fondo.style() != Qt::NoBrush) x.writeAttribute(QStringLiteral("fondo"), e.fondo.color().name());
    if (e.tipo == TipoElemento::Texto) {
        const QFont f = FuenteEnPixeles(e.fuente);
        x.writeAttribute(QStringLiteral("fuente"), f.family());
        x.writeAttribute(QStringLiteral("pixeles"), QString::number(f.pixelSize()));
        if (f.bold()) x.writeAttribute(QStringLiteral("negrita"), QStringLiteral("1"));
        if (f.italic()) x.writeAttribute(QStringLiteral("cursiva"), QStringLiteral("1"));
        x.writeCharacters(e.texto);
    } else if (e.tipo == TipoElemento::Imagen) {
        QByteArray png;
        QBuffer b(&png);
        b.open(QIODevice::WriteOnly);
        e.imagen.save(&b, "PNG");
        // QXmlStreamWriter takes attributes up to the element's first content, so this one goes
        // before the base64 text.
        x.writeAttribute(QStringLiteral("formato"), QStringLiteral("png"));
        x.writeCharacters(QString::fromLatin1(png.toBase64()));
    }
    x.writeEndElement();
}

// Each page passes through its own temporary file: files are replaced one at a time, and the first
// that cannot be written ends the save.
bool GuardarMetarchivos(const InformeBandas& informe, const QString& ruta) {
    const auto& paginas = informe.paginas();
    for (std::size_t i = 0; i < paginas.size(); ++i)
        if (!EscribirBytes(RutaPaginaMetarchivo(ruta, static_cast<int>(i)),
                           MetarchivoDe(paginas[i], informe.hoja.Ancho(), informe.hoja.Alto())))
            return false;
    return true;
}

bool GuardarPreparado(InformeBandas& informe, FormatoInforme formato, const QString& ruta) {
    const CeldasInforme celdas = Celdas(informe.paginas());
    switch (formato) {
        case FormatoInforme::Csv: return EscribirBytes(ruta, CsvDe(celdas));
        case FormatoInforme::Texto: return EscribirBytes(ruta, TextoDe(celdas));
        case FormatoInforme::Html: return EscribirBytes(ruta, HtmlDe(celdas, informe.titulo));
        case FormatoInforme::Rtf: return EscribirBytes(ruta, RtfDe(celdas, informe.hoja.Ancho()));
        case FormatoInforme::Xml: return EscribirBytes(ruta, XmlDe(informe));
        case FormatoInforme::Xls: {
            // A report that does not fit gives no bytes, and the save fails before a temporary
            // file is made, with the target untouched.
            const auto xls = XlsDe(celdas);
            return xls && EscribirBytes(ruta, *xls);
        }
        case FormatoInforme::Xlsx:
            return PorTemporal(ruta, [&celdas](const QString& t) { return EscribirXlsx(celdas, t); });
        case FormatoInforme::Pdf:
            return PorTemporal(ruta, [&informe](const QString& t) { return informe.ExportarPdf(t); });
        case FormatoInforme::Wmf: return GuardarMetarchivos(informe, ruta);
    }
    return false;
}

}  // namespace

// The order here is that of the filters in the dialog, and GuardarComo uses a filter's position
// there as an index here. The list is built once and lives until the program ends, so references
// to its entries may be kept.
const std::vector<FormatoGuardar>& FormatosGuardar() {
    static const std::vector<FormatoGuardar> formatos = {
        {FormatoInforme::Csv, QStringLiteral("Archivo CSV (*.csv)"), QStringLiteral("csv")},
        {FormatoInforme::Xls, QStringLiteral("Hoja de cálculo XLS (*.xls)"), QStringLiteral("xls")},
        {FormatoInforme::Html, QStringLiteral("Página HTML (*.html *.htm)"), QStringLiteral("html")},
        {FormatoInforme::Pdf, QStringLiteral("Documento PDF (*.pdf)"), QStringLiteral("pdf")},
        {FormatoInforme::Rtf, QStringLiteral("Texto enriquecido RTF (*.rtf)"), QStringLiteral("rtf")},
        {FormatoInforme::Wmf, QStringLiteral("Metarchivo WMF (*.wmf)"), QStringLiteral("wmf")},
        {FormatoInforme::Texto, QStringLiteral("Texto (*.txt)"), QStringLiteral("txt")},
        {FormatoInforme::Xlsx, QStringLiteral("Hoja de cálculo XLSX (*.xlsx)"), QStringLiteral("xlsx")},
        {FormatoInforme::Xml, QStringLiteral("Informe XML (*.xml)"), QStringLiteral("xml")},
    };
    return formatos;
}

QByteArray XmlDe(const InformeBandas& informe) {
    QByteArray r;
    QXmlStreamWriter x(&r);
    x.setAutoFormatting(true);
    x.writeStartDocument();
    x.writeStartElement(QStringLiteral("informe"));
    x.writeAttribute(QStringLiteral("titulo"), informe.titulo);
    x.writeAttribute(QStringLiteral("ancho"), QString::number(informe.hoja.Ancho()));
    x.writeAttribute(QStringLiteral("alto"), QString::number(informe.hoja.Alto()));
    for (std::size_t i = 0; i < informe.paginas().size(); ++i) {
        x.writeStartElement(QStringLiteral("pagina"));
        x.writeAttribute(QStringLiteral("numero"), QString::number(i + 1));
        for (const ElementoColocado& e : informe.paginas()[i]) ElementoXml(x, e);
        x.writeEndElement();
    }
    // Also closes `informe`, still open at this point.
    x.writeEndDocument();
    return r;
}

// The number goes before the last suffix: page 1 of "sub/horarios.v2.wmf" is
// "sub/horarios.v2-2.wmf", and page 1 of "sub/horarios" is "sub/horarios-2".
QString RutaPaginaMetarchivo(const QString& ruta, int pagina) {
    if (pagina == 0) return ruta;
    const QFileInfo i(ruta);
    const QString sufijo = i.suffix().isEmpty() ? QString() : QLatin1Char('.') + i.suffix();
    return i.path() + QLatin1Char('/') + i.completeBaseName() + QLatin1Char('-') + QString::number(pagina + 1) + sufijo;
}

bool GuardarInforme(InformeBandas& informe, FormatoInforme formato, const QString& ruta) {
    // A table keeps each record on one row: columns that go on in further
    // lines on the sheet are laid out in one line for it, and back after.
    const bool tabla = formato != FormatoInforme::Pdf && formato != FormatoInforme::Wmf && formato != FormatoInforme::Xml;
    if (!tabla || !informe.ColumnasEnUnaLinea) {
        // Pages already laid out are reused. An empty list means Preparar has not run, since it
        // leaves at least one page.
        if (informe.paginas().empty()) informe.Preparar();
        return GuardarPreparado(informe, formato, ruta);
    }
    informe.ColumnasEnUnaLinea(true);
    informe.Preparar();
    const bool hecho = GuardarPreparado(informe, formato, ruta);
    // The flag goes back first and Preparar follows, whether or not the save succeeded, so that
    // the pages left in the report are those of the normal layout again.
    informe.ColumnasEnUnaLinea(false);
    informe.Preparar();
    return hecho;
}

}  // namespace medranto
