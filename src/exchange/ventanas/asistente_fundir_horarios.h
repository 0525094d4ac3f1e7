// The merge wizard: step 1 chooses the two timetable files, step 2 copies
// each into the program folder ("quilda1.dat", "quilda2.dat"), checks it as
// the opening does and shows the period of the combined day at which each
// starts, step 3 merges the second copy into the first. The chosen files
// are never written. `Tag()` is 1 when "quilda1.dat" holds the combined
// timetable.
#pragma once

#include <QDialog>
#include <memory>
#include <string>

#include "exchange/fundir_horarios.h"

class QLabel;
class QLineEdit;

namespace medranto {

class BaseDatos;
class TMainForm;

class TFormAsistenteFundirHorarios : public QDialog {
    Q_OBJECT
public:
    explicit TFormAsistenteFundirHorarios(QWidget* padre);
    ~TFormAsistenteFundirHorarios() override;

    int Tag() const { return tag_; }
    int Paso() const { return paso_; }

    // Shows the panel of the current step and runs the work of steps 2 and 3.
    void MostrarPaso();

    // Copies the chosen file (a UTF-8 path) over the program folder's copy n
    // (1 or 2), opens and checks it. 1 when open, its periods per day in
    // `horasLeidas_`; 0 after a message.
    int AbrirHorario(const std::string& ruta, int n);

    // Merges copy 2 into copy 1; 1 when done, 0 after a message.
    int FundirHorarios();

protected:
    void done(int resultado) override;

private:
    int paso_ = 1, tag_ = 0;
    int horasLeidas_ = 0;
    TiemposFusion tiempos_;
    int comienzoCombinado_ = 0;
    std::unique_ptr<BaseDatos> conexion1_, conexion2_;
    QWidget* panel1_ = nullptr;
    QWidget* panel2_ = nullptr;
    QWidget* panel3_ = nullptr;
    QLabel* lHorario11_ = nullptr;
    QLabel* lHorario12_ = nullptr;
    QLabel* lHorario21_ = nullptr;
    QLabel* lHorario22_ = nullptr;
    QLabel* lnHoras1_ = nullptr;
    QLabel* lnHoras2_ = nullptr;
    QLabel* lComHor_ = nullptr;
    QLabel* lFinHor_ = nullptr;
    QLabel* lTexto3_ = nullptr;
    QLineEdit* edCom1_ = nullptr;
    QLineEdit* edCom2_ = nullptr;

    void ConstruirPanel1();
    void ConstruirPanel2();
    void ConstruirPanel3();
    QWidget* ConstruirPanel4();

    void BHorarioClick(QLabel* destino);
    void BAnteriorClick();
    void BSiguienteClick();
    void EdComChange();
    void EntrarPaso2();
    void EntrarPaso3();
    void MostrarCombinado();
    void CerrarConexiones();
};

// The merge command of the menu: asks to save a changed timetable, shows
// the wizard over renewed working databases and opens the combined
// timetable as a new unnamed one, then the general parameters. When the
// wizard closes without a merge, or the combined file cannot be opened, the
// timetable that was open comes back as it was.
void MAsistenteCombinarHorariosClick(TMainForm& v, const char* argumento);

}  // namespace medranto
