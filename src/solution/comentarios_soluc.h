// The comments tab of a solution frame: the general comment of the
// solution and the individual comment of the shown teacher, group or room,
// which leaving the tab gives to every entity whose abbreviation matches
// the pattern in "Aplicar a:".
#pragma once

#include <QObject>

#include "model/modelo.h"

class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace medranto {

class ComentariosSoluc : public QObject {
    Q_OBJECT
public:
    explicit ComentariosSoluc(QWidget* pagina);

    // Fills the boxes from the model for entry e of a kind (-1: none).
    void Mostrar(TipoRecurso tipo, int e);
    // Stores the boxes into the model (run when the focus leaves the tab).
    void Guardar();
    // Stores them while the tab is shown: a command from a menu, a tool
    // button or a shortcut leaves the focus in a box, and the save, or the
    // question whether to save, must see what was typed there.
    void Entregar();

    QPlainTextEdit* MemoComent;
    QPlainTextEdit* MemoComentIndiv;
    QLineEdit* EdAplicar;

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    void FocoCambiado(QWidget* antes, QWidget* ahora);

    QWidget* pagina_;
    TipoRecurso tipo_ = TipoRecurso::Prof;
    bool mostrado_ = false;
};

}  // namespace medranto
