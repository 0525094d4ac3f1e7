// The automatic backup's settings: file name and interval.
#pragma once

#include <QDialog>

class QLineEdit;
class QSpinBox;

namespace medranto {

class TFormRespaldo : public QDialog {
    Q_OBJECT
public:
    explicit TFormRespaldo(QWidget* padre);
    QLineEdit* archivo() const { return archivo_; }
    QSpinBox* intervalo() const { return intervalo_; }
    // Closes with OK only when the name is a bare file name; otherwise says
    // so and stays open.
    void accept() override;

private:
    QLineEdit* archivo_;
    QSpinBox* intervalo_;
};

}  // namespace medranto
