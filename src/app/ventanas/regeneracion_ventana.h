// The regeneration port of the program: the open timetable's answers plus
// the windows (undo buttons, the list of removed sessions).
#pragma once

#include "app/regeneracion_horario.h"

namespace medranto {

class TMainForm;

class RegeneracionVentana : public RegeneracionHorario {
public:
    explicit RegeneracionVentana(TMainForm& principal) : principal_(principal) {}
    void DesactivarDeshacer() override;
    void MostrarQuitadas(const std::vector<std::string>& lineas) override;

private:
    TMainForm& principal_;
};

}  // namespace medranto
