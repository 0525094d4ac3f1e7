// The regeneration port of the program: the open timetable's answers plus
// the windows (undo buttons, the list of removed sessions).
#pragma once

#include "app/regeneracion_horario.h"
#include "model/puerto_deshacer.h"

namespace medranto {

class TMainForm;

class RegeneracionVentana : public RegeneracionHorario, public PuertoDeshacer {
public:
    explicit RegeneracionVentana(TMainForm& principal) : principal_(principal) {}
    void Desactivar() override;  // the undo and redo buttons
    // Every solution frame paints the rebuilt table, not only the one whose
    // entry rebuilt it.
    void TablaAlDia() override;
    void MostrarQuitadas(const std::vector<std::string>& lineas) override;

private:
    TMainForm& principal_;
};

}  // namespace medranto
