// The find window of the data frame: finds a text in the field of the
// current column of the frame's grid, row by row through the grid's table,
// up or down, and replaces the whole field by another text. There is one at
// a time; closing it only hides it.
#pragma once

#include <QDialog>
#include <functional>
#include <optional>

#include "platform/db/sqlite.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace medranto {

class RejillaDatos;
class Tabla;

class TFormBuscar : public QDialog {
    Q_OBJECT
public:
    // `rejilla` tells the grid to search in (none: nothing is searched).
    TFormBuscar(QWidget* padre, std::function<RejillaDatos*()> rejilla);

    QLineEdit* textoBuscar() const { return textoBuscar_; }
    QLineEdit* textoReemplazar() const { return textoReemplazar_; }
    QCheckBox* mayoMin() const { return mayoMin_; }
    QCheckBox* palabraCompleta() const { return palabraCompleta_; }
    QRadioButton* direccion(int i) const { return i == 0 ? haciaFinal_ : haciaInicio_; }

    // The next row, in the direction chosen, whose field matches; the
    // cursor stays on it. False (the cursor where it was) when none does.
    bool BuscarSiguiente();
    bool Coincide(const QString& campo, const QString& buscado) const;

    // The searched field of the row under the cursor becomes the whole
    // replacement text (posted when the cursor leaves the row), read as a
    // value of the field as if typed into it. A column that takes no typing,
    // or a text that is no value of the field, is refused with a message.
    void BReemplazarClick();
    // Every following match replaced, each row once; refused as above.
    void ReemplazaTodo0Click();

private:
    void BBuscaClick();
    RejillaDatos* Rejilla() const;
    // The replacement value for the active column, or none (message shown).
    std::optional<Valor> Reemplazo(RejillaDatos& r) const;
    // Posts the row under the cursor; the row that followed it in the
    // direction `paso` while it was being changed (0 when it was not), and
    // `fin` when the walk has nowhere to go on to.
    static int64_t PosteriorTrasGrabar(Tabla& t, int paso, bool& fin);
    void Reemplazar(RejillaDatos& r, const Valor& v);

    std::function<RejillaDatos*()> rejilla_;
    QLineEdit* textoBuscar_;
    QLineEdit* textoReemplazar_;
    QCheckBox* mayoMin_;
    QCheckBox* palabraCompleta_;
    QRadioButton* haciaFinal_;
    QRadioButton* haciaInicio_;
};

}  // namespace medranto
