// A box whose text is kept as 8-bit (Windows-1252) text refuses, as it is
// typed or pasted, a character that text cannot hold: it would have been
// stored as '?' with no word to the user. A text that holds such
// characters already can still be edited: only an edit that adds one is
// refused.
#pragma once

#include <QValidator>

class QLineEdit;

namespace medranto {

class ValidadorAnsi : public QValidator {
public:
    explicit ValidadorAnsi(QLineEdit* edicion);
    State validate(QString& texto, int& pos) const override;

private:
    int antes_;  // characters of the text as it last changed that 8-bit text cannot hold
};

// Whether 8-bit (Windows-1252) text holds the character (half of a
// surrogate pair: never).
bool CabeEnAnsi(QChar c);

// A box of an 8-bit text field `largo` characters long (0: no limit): it
// stops at the field's length and refuses what that text cannot hold.
void AcotarEdicionAnsi(QLineEdit& edicion, int largo);

}  // namespace medranto
