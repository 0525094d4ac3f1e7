// A preview port for the report tests: it keeps the laid-out pages and the
// sheet of every report previewed, writes it to a PDF file when asked, and
// opens the real preview (its window "VistaPrevia") when asked.
#pragma once

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <algorithm>
#include <vector>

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

}  // namespace medranto
