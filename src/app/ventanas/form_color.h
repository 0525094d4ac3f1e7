// The subject colour dialog: background colour, text colour and brush style
// (the style shows in print only). The caller sets the three values and the
// caption, shows it modally and reads the values back when it returns 1.
#pragma once

#include <QColor>
#include <QDialog>
#include <cstdint>

class QComboBox;
class QLabel;
class QPushButton;

namespace medranto {

constexpr int NumEstilosPincel = 8;

// Colour values as stored in the tables: 0x00BBGGRR.
QColor QColorDeValor(int32_t valor);
int32_t ValorDeQColor(const QColor& c);
// Brush of styles 0 to 7 ("Sólido" ... "Cruz diagonal"); solid when out of range.
Qt::BrushStyle EstiloPincel(int estilo);

class TFormColor : public QDialog {
    Q_OBJECT
public:
    explicit TFormColor(QWidget* propietario);

    int32_t ColorFondo = 0xFFFFFF;
    int32_t ColorFuente = 0;
    int32_t Estilo = 0;

    int exec() override;  // 1 accepted, 2 cancelled

private:
    void ElegirColor(int32_t& valor);
    void MostrarMuestra();

    QPushButton* bFondo_;
    QPushButton* bFuente_;
    QComboBox* cbEstilo_;
    QLabel* muestra_;
};

}  // namespace medranto
