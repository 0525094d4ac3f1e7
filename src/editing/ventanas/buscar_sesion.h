// The find-session dialog: subject name, teacher, group and room
// abbreviations (each offered from the open timetable), the session's
// duration and its type, as the session panel and the session editor look
// a session up by them.
#pragma once

#include <QDialog>

#include "editing/info_sesion.h"

class QComboBox;
class QLineEdit;

namespace medranto {

class TFormBuscarSesion : public QDialog {
    Q_OBJECT
public:
    explicit TFormBuscarSesion(QWidget* padre);
    // The typed names (8-bit, 10 characters each) and duration (4).
    NombresBusqueda Nombres() const;

private:
    QComboBox* Lista(const char* nombre, TipoRecurso tipo);

    QComboBox* asig_;
    QComboBox* prof_;
    QComboBox* grup_;
    QComboBox* aula_;
    QLineEdit* sesion_;
    QComboBox* tipo_;
};

}  // namespace medranto
