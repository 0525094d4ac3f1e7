// A navigator bound to a cursor: buttons for the first row, ten rows back,
// the prior row, the next row, ten rows forward, the last row, and to
// insert, delete, post and cancel a row, and to search (which runs
// `AlBuscar`). The move buttons repeat while held. Buttons are enabled by the cursor's position and state; after each
// button has done its work the navigator tells `AlPulsar`.
#pragma once

#include <QWidget>
#include <array>
#include <functional>
#include <initializer_list>

class QToolButton;

namespace medranto {

class Tabla;

enum class BotonNavegador { Primero, Menos10, Anterior, Siguiente, Mas10, Ultimo, Insertar, Borrar, Grabar, Cancelar, Buscar };
constexpr int NumBotonesNavegador = 11;

class NavegadorDatos : public QWidget {
    Q_OBJECT
public:
    NavegadorDatos(Tabla& tabla, std::initializer_list<BotonNavegador> botones, QWidget* padre = nullptr);
    ~NavegadorDatos() override;

    QToolButton* boton(BotonNavegador b) const { return botones_[static_cast<std::size_t>(b)]; }
    void Pulsar(BotonNavegador b);  // what a click does
    std::function<void(BotonNavegador)> AlPulsar;
    std::function<void()> AlBuscar;
    // The insert button appends the new row after the last one instead of
    // putting it before the current row.
    bool AnadirAlFinal = false;

protected:
    // Rows another cursor added or took away while the navigator was out
    // of sight count once it shows again.
    void showEvent(QShowEvent* evento) override;

private:
    void Actualizar();

    Tabla& tabla_;
    std::array<QToolButton*, NumBotonesNavegador> botones_{};
    int aviso_ = 0;
};

}  // namespace medranto
