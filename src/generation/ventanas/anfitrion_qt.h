// The run host of the program: every request of the worker becomes a call
// queued to the progress dialog and carried out on the interface thread in
// the order asked. Only the changes dialog makes the worker wait, for the
// user's answer.
#pragma once

#include <QPointer>

#include "generation/puertos_motor.h"

namespace medranto {

class TFormGenerar;

class AnfitrionQt : public AnfitrionGeneracion {
public:
    explicit AnfitrionQt(TFormGenerar& dialogo) : dialogo_(&dialogo) {}
    void Mensaje(const std::string& texto, const std::string& titulo, int flags) override;
    void Parar() override;
    void Salir() override;
    void DetenerReloj() override;
    void MostrarAviso(const std::string& texto) override;
    void Finalizar() override;
    int ElegirCambio(int num) override;
    void MemoriaInsuficiente(const std::string& donde) override;

private:
    QPointer<TFormGenerar> dialogo_;
    template <class F>
    void Encolar(F&& f);
};

}  // namespace medranto
