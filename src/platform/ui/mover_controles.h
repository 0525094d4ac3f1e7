// Moving and resizing registered controls with the mouse and the keyboard.
// A press on a registered control selects it and shows eight handles round
// it; dragging the control moves it, dragging a handle resizes it, both
// snapped to the grid (size 1: no snapping). The arrow keys move the
// selected control one pixel, with Shift they resize it. Each finished
// move or resize is announced with its state.
#pragma once

#include <QColor>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <array>
#include <vector>

namespace medranto {

class MoverControles : public QObject {
    Q_OBJECT
public:
    enum Estado { Movido = 1, Redimensionado = 2 };

    explicit MoverControles(QObject* padre = nullptr);
    ~MoverControles() override;

    void Registrar(QWidget* control);
    void Desregistrar(QWidget* control);
    bool Registrado(const QWidget* control) const;
    // Disabled: nothing moves, the handles turn grey.
    void Habilitar(bool si);
    void FijarRejilla(int tamano) { rejilla_ = tamano < 1 ? 1 : tamano; }
    int rejilla() const { return rejilla_; }
    QWidget* objetivo() const { return objetivo_; }
    // Selects a registered control (nullptr: none).
    void Seleccionar(QWidget* control);
    // Puts the handles back round the selected control (after a change made in code).
    void Recolocar();

signals:
    // A press on a registered control, at a point in its own coordinates.
    void pulsado(QWidget* control, QPoint punto);
    void objetivoCambiado(QWidget* control);
    void finMovimiento(int estado);
    void teclaPulsada(int tecla);

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    class Asa;
    bool PulsarControl(QWidget* control, QMouseEvent* e);
    bool PulsarTecla(QKeyEvent* e);
    void Arrastrar(const QPoint& global);
    void Soltar();
    int Ajustar(int v) const;

    std::vector<QWidget*> controles_;
    std::array<QPointer<Asa>, 8> asas_{};  // children of the selected control's parent
    QWidget* objetivo_ = nullptr;
    bool habilitado_ = true;
    int rejilla_ = 1;
    int asaArrastrada_ = -1;  // -1: the control itself
    bool arrastrando_ = false;
    bool cambiado_ = false;
    QPoint inicio_;
    QRect geometriaInicial_;
};

}  // namespace medranto
