// The find-session dialog: the characteristics of a lesson session (subject
// name, teacher, group, room, session text, type) that the session editor
// and the session information panel look for in the session table. Each
// lookup offers the list table of its kind. Modal; its callers read the
// texts once it closes with OK.
#pragma once

#include <QDialog>
#include <array>
#include <memory>

#include "editing/info_sesion.h"

class QComboBox;
class QLineEdit;

namespace medranto {

class ComboBusqueda;
struct DefBusqueda;

class TFormBuscarSesion : public QDialog {
    Q_OBJECT
public:
    enum Busqueda { NomAsg, Profes, Grupos, Aulas, NumBusquedas };

    // The lookups list the list tables of the data module.
    explicit TFormBuscarSesion(QWidget* padre);
    ~TFormBuscarSesion() override;

    ComboBusqueda* busqueda(Busqueda b) const { return combos_[static_cast<std::size_t>(b)]; }
    QLineEdit* sesion() const { return sesion_; }
    QComboBox* tipo() const { return tipo_; }
    // The abbreviation chosen or typed in a lookup.
    QString Abrev(Busqueda b) const;
    // The four names (8-bit, 10 characters each) and the session text as the
    // callers compare it: its first four characters.
    NombresBusqueda Nombres() const;

private:
    void TitulosColumnas(Busqueda b);

    std::array<std::shared_ptr<DefBusqueda>, NumBusquedas> defs_;
    std::array<ComboBusqueda*, NumBusquedas> combos_{};
    QLineEdit* sesion_ = nullptr;
    QComboBox* tipo_ = nullptr;
};

}  // namespace medranto
