// Dialog of the words printed on timetables and of the day names.
#pragma once

#include <QDialog>
#include <array>

class QLineEdit;

namespace medranto {

class TFormCambioIdioma : public QDialog {
    Q_OBJECT
public:
    explicit TFormCambioIdioma(QWidget* padre);
    QLineEdit* edicion(const QString& nombre) const;

private:
    std::array<QLineEdit*, 4> rotulos_{};  // timetable, teacher, group, room
    std::array<QLineEdit*, 7> dias_{};
    void FormCreate();
    void BOKClick();
};

}  // namespace medranto
