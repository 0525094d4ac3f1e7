#include "platform/ui/limite_texto.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

#include "platform/ui/validador_ansi.h"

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
    const QString puesto = texto.mid(posicion, puestos);
    QString queda;
    for (const QChar c : puesto)
        if (CabeEnAnsi(c)) queda += c;
    const QString resultado = texto.left(posicion) + queda + texto.mid(posicion + puestos);
    const int cabe = medida_(resultado) <= tope_ ? static_cast<int>(queda.size())
                                                  : QueCabe(resultado, posicion, static_cast<int>(queda.size()));
    if (cabe == puesto.size()) return;
    Reemplazar(posicion, posicion + puestos, queda.left(cabe));
    QApplication::beep();
}

// How many of the `puestos` characters put at `posicion` fit within the
// limit.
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
    return cabe;
}

// Replaces characters `desde` to `hasta` within the undo step of the edit
// being checked.
void LimiteTexto::Reemplazar(int desde, int hasta, const QString& por) {
    QTextCursor cursor(caja_->document());
    cursor.joinPreviousEditBlock();
    cursor.setPosition(desde);
    cursor.setPosition(hasta, QTextCursor::KeepAnchor);
    cursor.insertText(por);
    cursor.endEditBlock();
}

}  // namespace medranto
