// The progress dialog of a generation run: banners, counters and elapsed
// times refreshed every 100 ms from the run state, and the buttons that
// start, stop, skip, resume and leave the run. The worker never touches it:
// its requests arrive as queued calls through the run host. While the
// worker runs the dialog reads the run state only, never the model.
#pragma once

#include <QDialog>

#include "generation/estado_generacion.h"

class QLabel;
class QPushButton;
class QTimer;

namespace medranto {

class HiloColoca;
class TMainForm;

class TFormGenerar : public QDialog {
    Q_OBJECT
public:
    TFormGenerar(TMainForm& principal, HiloColoca& hilo);
    ~TFormGenerar() override;

    void BGenerarClick();
    void BPararClick();
    void BSigSesClick();
    void BSalirClick();
    void BCondiGenClick();
    void Timer1Timer();

    // The labels from the run state; the session at `posicion` in the banner.
    void PintarProgreso(int posicion);
    // The time of the run and of the session in course, at `ahora`.
    void PintarTiempos(Reloj::time_point ahora);
    // The interface steps of the end of a run.
    void FinalizarGeneracion();
    void ActualizarEtiquetasCondiciones();
    // A failure text shown at once, with only "&Salir" left.
    void MostrarAviso(const QString& texto);
    void DetenerReloj();
    // The changes dialog over `num` combinations, this dialog hidden meanwhile.
    int ElegirCambio(int num);

    // Waits for the worker, carrying out meanwhile what it still hands over;
    // the wait ends on the worker's own notice, queued to this dialog.
    void EsperarHilo();

    QLabel* etiqueta(const char* nombre) const;
    QPushButton* boton(const char* nombre) const;
    bool relojActivo() const;

signals:
    void HiloTerminado();

protected:
    void showEvent(QShowEvent* e) override;
    void done(int resultado) override;

private:
    TMainForm& principal_;
    HiloColoca& hilo_;
    QTimer* timer1_ = nullptr;
    bool activado_ = false;
    bool terminada_ = false;
    bool cerrado_ = false;

    void Construir();
    QWidget* ConstruirSesiones(QWidget* padre);
    QWidget* ConstruirTiempos(QWidget* padre);
    QWidget* ConstruirNiveles(QWidget* padre);
    void FormCreate();
    void IniciarPonerTodas();
    void AvisarPreparacionDetenida();
    int RegenerarSolucionPrevia();
    void ArrancarReloj();
    void MostrarBotones(bool generar, bool parar, bool sigSes, bool salir);
};

// The progress dialog while it exists.
extern TFormGenerar* FormGenerar;

}  // namespace medranto
