// The data-entry guide: a small window without a title bar, always on top,
// that leads the user through the input of a timetable in ten steps. While
// it is open the data frame shows only the tab of the current step and the
// main window shows only the data, without tool bar or menu bar.
#pragma once

#include <QPoint>
#include <QWidget>
#include <vector>

class QLabel;
class QShortcut;

namespace medranto {

class TMainForm;

class TFormAsistenteEntrarDatos : public QWidget {
    Q_OBJECT
public:
    static constexpr int NumPasos = 10;

    explicit TFormAsistenteEntrarDatos(TMainForm& principal);

    int Paso() const { return paso_; }
    int ContextoAyuda() const { return contextoAyuda_; }

    void OcultarPestanas();
    void RestaurarPestanas();
    void MostrarPaso();
    void BAnteriorClick();
    void BSiguienteClick();
    void BCerrarClick();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    void Draw3D1MouseDown(const QPoint& donde);
    void Draw3D1MouseUp(const QPoint& donde);

    TMainForm& principal_;
    QLabel* lTexto_ = nullptr;
    QLabel* lTitulo_ = nullptr;
    int paso_ = 1;
    int contextoAyuda_ = 0;
    QPoint inicioArrastre_;
    bool restaurado_ = false;
    std::vector<QShortcut*> atajos_;  // the buttons' letters in the main window
};

}  // namespace medranto
