// A text box whose text is stored with a limit on its stored form (8-bit
// bytes, line ends as the store writes them) keeps, of an edit (typing, a
// paste, a drop) that would pass the limit, only what fits, with a beep, as
// a line box's maximum length cuts a paste: the box never shows more than
// the store keeps. Of what an edit puts in, the characters 8-bit
// (Windows-1252) text cannot hold are left out, with a beep, as a line box
// of such a field refuses them: the store would keep them as '?'. What is
// cut goes into the edit's own undo step. A text put into the box by the
// program (setPlainText) is never cut: when it is longer than the limit
// already, edits may bring it back up to its own length, not beyond.
#pragma once

#include <QObject>
#include <cstddef>
#include <functional>

class QPlainTextEdit;
class QString;

namespace medranto {

class LimiteTexto : public QObject {
public:
    // The size of the stored form of a text as the box holds it.
    using Medida = std::function<std::size_t(const QString&)>;

    LimiteTexto(QPlainTextEdit* caja, std::size_t limite, Medida medida);

private:
    void Cambio(int posicion, int puestos);
    void Reemplazar(int desde, int hasta, const QString& por);
    int QueCabe(const QString& texto, int posicion, int puestos) const;

    QPlainTextEdit* caja_;
    std::size_t limite_;
    Medida medida_;
    std::size_t tope_;  // the limit, or the length of a longer text the program put in
};

}  // namespace medranto
