// The changes dialog of one manual placement behind the engine's port.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

#include "editing/edicion_manual.h"

namespace medranto {

class CambiosManualVentana : public PuertoCambiosManual {
public:
    CambiosManualVentana(QWidget* principal, std::function<void(QWidget*)> traducir, std::function<void()> salvarEstado)
        : principal_(principal), traducir_(std::move(traducir)), salvarEstado_(std::move(salvarEstado)) {}
    int MuestraCambios(const TInformeCambios& informe) override;

private:
    QPointer<QWidget> principal_;
    std::function<void(QWidget*)> traducir_;
    std::function<void()> salvarEstado_;
};

}  // namespace medranto
