#include "platform/ui/validador_ansi.h"

#include <QLineEdit>

#include "model/codificacion.h"

namespace medranto {

bool CabeEnAnsi(QChar c) {
    if (c.unicode() > 0 && c.unicode() < 0x80) return true;
    if (c.isSurrogate()) return false;  // alone, it would be converted to a '?'
    bool exacto = true;
    AnsiDesdeUtf8(QString(c).toStdString(), exacto);
    return exacto;
}

namespace {

int Extranos(const QString& texto) {
    int n = 0;
    for (const QChar c : texto) n += CabeEnAnsi(c) ? 0 : 1;
    return n;
}

}  // namespace

ValidadorAnsi::ValidadorAnsi(QLineEdit* edicion) : QValidator(edicion), antes_(Extranos(edicion->text())) {
    // The box holds the edit already while it is validated: the count of
    // the text it held is kept from its last change.
    connect(edicion, &QLineEdit::textChanged, this, [this](const QString& t) { antes_ = Extranos(t); });
}

void AcotarEdicionAnsi(QLineEdit& edicion, int largo) {
    if (largo > 0) edicion.setMaxLength(largo);
    edicion.setValidator(new ValidadorAnsi(&edicion));
}

QValidator::State ValidadorAnsi::validate(QString& texto, int&) const {
    return Extranos(texto) > antes_ ? Invalid : Acceptable;
}

}  // namespace medranto
