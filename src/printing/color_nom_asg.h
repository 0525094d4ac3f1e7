// The subject-name colour panel, docked beside the subject-names tab: a
// sample of the current subject name's colours and the button "Color",
// which opens the colour dialog and posts the chosen colours and style into
// the current row of the frame's data set.
#pragma once

#include <QFrame>
#include <cstdint>
#include <functional>

namespace medranto {

class PanelMuestras;
class Tabla;

class TFormColorNomAsg : public QFrame {
    Q_OBJECT
public:
    explicit TFormColorNomAsg(QWidget* padre = nullptr);

    // The data set whose current row the button edits: the subject names
    // while the panel shows.
    std::function<Tabla*()> TablaActiva;
    // After the chosen colours were posted (the views repaint).
    std::function<void()> TrasGrabar;

    // The sample from the colours of the table's current row; an empty
    // colour text, or one that is no number, keeps that colour of the sample.
    void MostrarFila(Tabla& t);
    void BColorAsigClick();

    const PanelMuestras& muestras() const { return *muestras_; }

private:
    PanelMuestras* muestras_;
};

}  // namespace medranto
