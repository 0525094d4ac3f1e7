// The main window of the program.
#pragma once

#include <QMainWindow>

namespace medranto {

// The application title, with its trailing blank.
extern const QString TituloAplicacion;

class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainForm(QWidget* padre = nullptr);
    ~TMainForm() override;

    // False when the model could not be allocated; nothing else was set up then.
    bool modeloCreado() const { return modeloCreado_; }

private:
    bool modeloCreado_ = false;
    void FormCreate();
    void FormDestroy();
};

}  // namespace medranto
