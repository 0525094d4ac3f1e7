// A preview port for the report tests: it keeps the laid-out pages and the
// sheet of every report previewed, writes it to a PDF file when asked, and
// opens the real preview (its window "VistaPrevia") when asked.
#pragma once

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <map>
#include <vector>

#include "model/horas_banda.h"
#include "model/modelo.h"
#include "platform/report/informe.h"

namespace medranto {

struct VistaPreviaGrabada : PuertoVistaPrevia {
    struct Vista {
        QString titulo;
        informe::Hoja hoja;
        std::vector<PaginaColocada> paginas;
        bool pdfEscrito = false;
        QImage primera;  // the first page painted at 96 pixels per inch
    };
    std::vector<Vista> vistas;
    QString pdf;           // when not empty, each report is written there too
    bool abrir = false;    // open the real preview too

    void Mostrar(InformeBandas& informe, QWidget* padre) override {
        informe.Preparar();
        Vista v{informe.titulo, informe.hoja, informe.paginas(), false, QImage(informe.hoja.Ancho(), informe.hoja.Alto(), QImage::Format_RGB32)};
        v.primera.fill(Qt::white);
        QPainter pintor(&v.primera);
        informe.PintarPagina(pintor, 0);
        pintor.end();
        if (!pdf.isEmpty()) v.pdfEscrito = informe.ExportarPdf(pdf);
        vistas.push_back(std::move(v));
        if (abrir) informe.VistaPrevia(padre);
    }
    const Vista& ultima() const { return vistas.back(); }
};

// The texts of a page's header or of its lines (top to bottom, left to right).
inline std::vector<const ElementoColocado*> Elementos(const PaginaColocada& p, bool cabecera) {
    std::vector<const ElementoColocado*> r;
    for (const ElementoColocado& e : p)
        if (e.tipo == TipoElemento::Texto && e.cabecera == cabecera) r.push_back(&e);
    std::stable_sort(r.begin(), r.end(), [](auto* a, auto* b) {
        return a->caja.top() != b->caja.top() ? a->caja.top() < b->caja.top() : a->caja.left() < b->caja.left();
    });
    return r;
}

// The header's texts whose top is at `arriba` or below (the column titles at its foot).
inline QStringList TitulosDeColumna(const PaginaColocada& p, int arriba) {
    QStringList r;
    for (const ElementoColocado* e : Elementos(p, true))
        if (e->caja.top() >= arriba) r << e->texto;
    return r;
}

// The detail texts of a page as rows of texts, by their top.
inline std::vector<QStringList> Lineas(const PaginaColocada& p) {
    std::vector<QStringList> r;
    int y = -1;
    for (const ElementoColocado* e : Elementos(p, false)) {
        if (e->caja.top() > y + 3 || r.empty()) {
            r.emplace_back();
            y = e->caja.top();
        }
        r.back() << e->texto;
    }
    return r;
}

inline bool PdfValido(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) && f.size() > 1000 && f.read(5) == "%PDF-";
}

// The text of a PDF file as a reader finds it, read back by poppler's
// pdftotext (Debian poppler-utils), each page's words in their lines; empty
// when the file cannot be read.
inline QString TextoPdf(const QString& ruta) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), ruta,
                                          QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The abbreviations of the subject names of the placed sessions of a
// group or teacher (as the session names it; every session with IdVacio).
inline QStringList AsignaturasColocadas(TipoRecurso tipo, int32_t id) {
    const TModelo& m = M();
    QStringList r;
    for (int i = 0; i <= m.UltimaSesion; ++i) {
        const TSesion& s = m.Sesiones[static_cast<std::size_t>(i)];
        const int32_t propio = tipo == TipoRecurso::Grup ? s.grupo : s.prof;
        if (!s.colocada() || s.nomAsig < 0 || s.nomAsig >= m.NumNomAsig || (id != IdVacio && propio != id)) continue;
        const QString abrev = QString::fromLatin1(m.NomAsigs[static_cast<std::size_t>(s.nomAsig)].ABREV.str());
        if (!r.contains(abrev)) r << abrev;
    }
    return r;
}

// What a timetable's PDF text lacks: the words of `palabras` it does not
// hold, and the start of each period of the day ("HH:MM-", first bell
// schedule) it holds fewer than `veces` times.
inline QStringList FaltanEnTextoPdf(const QString& texto, const QStringList& palabras, int veces) {
    QStringList faltan;
    for (const QString& p : palabras)
        if (!texto.contains(p)) faltan << p;
    for (std::size_t r = 0; r < static_cast<std::size_t>(2 * M().nHoras); r += 2) {
        const QString inicio = QString::fromLatin1(HorasBanda[0][r].HORA.str()) + QLatin1Char('-');
        if (texto.count(inicio) < veces) faltan << inicio;
    }
    return faltan;
}

// The words of the texts laid out on the pages that the PDF file's text
// holds fewer times than the pages do: empty when the file shows every
// text of the report.
inline QStringList FaltanEnPdf(const std::vector<PaginaColocada>& paginas, const QString& ruta) {
    const QString pdf = TextoPdf(ruta);
    std::map<QString, qsizetype> veces;
    for (const PaginaColocada& p : paginas)
        for (const ElementoColocado& e : p)
            if (e.tipo == TipoElemento::Texto)
                for (const QString& w : e.texto.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
                    ++veces[w];
    QStringList faltan;
    for (const auto& [palabra, n] : veces)
        if (pdf.count(palabra) < n) faltan << palabra;
    return faltan;
}

}  // namespace medranto
