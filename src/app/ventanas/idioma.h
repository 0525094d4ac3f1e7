// Dialog of the words printed on timetables and of the day names.
#pragma once

#include <QDialog>
#include <array>

#include "app/estado_programa.h"

class QLineEdit;

namespace medranto {

class TFormCambioIdioma : public QDialog {
    Q_OBJECT
public:
    explicit TFormCambioIdioma(QWidget* padre);
    QLineEdit* edicion(const QString& nombre) const;

protected:
    // Closed without OK: the words the timetable printed before the dialog
    // filled them from the language file come back.
    void reject() override;

private:
    std::array<Texto<21>, NumRotulos> rotulosAntes_ = RotulosImpresos;
    std::array<Texto<21>, MaxDias> diasAntes_ = NombresDias;
    std::array<QLineEdit*, 4> rotulos_{};  // timetable, teacher, group, room
    std::array<QLineEdit*, 7> dias_{};
    void FormCreate();
    void BOKClick();
};

}  // namespace medranto
