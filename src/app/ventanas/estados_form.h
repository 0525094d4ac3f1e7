// The saved states of the timetable: recover or delete them.
#pragma once

#include <QDialog>

class QListWidget;
class QListWidgetItem;

namespace medranto {

class TMainForm;

class TFormEstados : public QDialog {
    Q_OBJECT
public:
    explicit TFormEstados(TMainForm* principal);
    QListWidget* lista() const { return lista_; }
    void BRecuperarClick();
    void BBorrarClick();
    void BBorrartodosClick();

private:
    TMainForm* principal_;
    QListWidget* lista_;
    void FormCreate();
    QListWidgetItem* LineaElegida() const;  // none with no line selected
    int NumeroElegido() const;              // 0 with no line selected
};

}  // namespace medranto
