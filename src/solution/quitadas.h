// The list of the sessions that a regeneration of the session table took
// out, one description line each.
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
    void Anadir(const std::vector<std::string>& lineas);
    QListWidget* lista() const { return lista_; }

private:
    QListWidget* lista_;
};

}  // namespace medranto
