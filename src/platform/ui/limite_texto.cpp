#include "platform/ui/limite_texto.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

namespace medranto {

LimiteTexto::LimiteTexto(QPlainTextEdit* caja, std::size_t limite, Medida medida)
    : QObject(caja), caja_(caja), limite_(limite), medida_(std::move(medida)),
      tope_(std::max(limite, medida_(caja->toPlainText()))) {
    connect(caja->document(), &QTextDocument::contentsChange, this,
            [this](int posicion, int, int puestos) { Cambio(posicion, puestos); });
}

void LimiteTexto::Cambio(int posicion, int puestos) {
    QTextDocument* documento = caja_->document();
    const QString texto = documento->toPlainText();
    // setPlainText fills the document with its undo history off: a text the
    // program shows is taken whole, and sets how long edits may make it.
    if (!documento->isUndoRedoEnabled()) {
        tope_ = std::max(limite_, medida_(texto));
        return;
    }
    posicion = std::clamp(posicion, 0, static_cast<int>(texto.size()));
    puestos = std::clamp(puestos, 0, static_cast<int>(texto.size()) - posicion);
    if (medida_(texto) <= tope_) return;
    const int quedan = QueCabe(texto, posicion, puestos);
    QTextCursor cursor(documento);
    cursor.joinPreviousEditBlock();
    cursor.setPosition(posicion + quedan);
    cursor.setPosition(posicion + puestos, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    cursor.endEditBlock();
    QApplication::beep();
}

// How many of the `puestos` characters put at `posicion` fit within the
// limit (a surrogate pair is kept or cut whole).
int LimiteTexto::QueCabe(const QString& texto, int posicion, int puestos) const {
    const QString antes = texto.left(posicion);
    const QString despues = texto.mid(posicion + puestos);
    int cabe = 0;
    int sobra = puestos + 1;
    while (sobra - cabe > 1) {
        const int medio = (cabe + sobra) / 2;
        if (medida_(antes + texto.mid(posicion, medio) + despues) <= tope_)
            cabe = medio;
        else
            sobra = medio;
    }
    if (cabe > 0 && texto[posicion + cabe - 1].isHighSurrogate()) --cabe;
    return cabe;
}

}  // namespace medranto
