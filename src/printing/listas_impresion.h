// The print command of the main window: it chooses the list report by what
// is shown (the removed-sessions list, the incidences window, the data
// frame's error list or tab, the solution frame's report page), builds it,
// previews it when the print set-up was confirmed and frees it. On the tab
// of one teacher, group or room it prints their individual timetables; on
// a collective timetable tab it says that this printing is not available
// yet.
#pragma once

#include "app/puerto_impresion.h"

namespace medranto {

class TMainForm;

class ImpresionListas : public PuertoImpresion {
public:
    explicit ImpresionListas(TMainForm& principal) : principal_(principal) {}
    void ImprimirListas() override;

private:
    TMainForm& principal_;
    void ImprimirDatos();
    void ImprimirSoluc();
};

}  // namespace medranto
