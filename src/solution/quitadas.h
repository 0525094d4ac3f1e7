// The list of the sessions that a regeneration of the session table took
// out, one description line each (subject, group, teacher, room, length,
// type and connection in fixed columns). "Imprimir" hands the list to the
// list report and closes the dialog; "Cerrar" closes it.
#pragma once

#include <QDialog>
#include <string>
#include <vector>

class QListWidget;

namespace medranto {

class TFormQuitadas : public QDialog {
    Q_OBJECT
public:
    explicit TFormQuitadas(QWidget* padre);
    ~TFormQuitadas() override;
    void Anadir(const std::vector<std::string>& lineas);
    QListWidget* lista() const { return lista_; }
    // The listed lines as 8-bit text, for the list report.
    std::vector<std::string> Lineas() const;

private:
    QListWidget* lista_;
};

// The dialog while it is open (the list report prints its lines), else none.
extern TFormQuitadas* FormQuitadas;

}  // namespace medranto
