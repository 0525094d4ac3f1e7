// Lookups over a list cursor: a modal list dialog from which the user picks
// a row (its key field is the value taken), and the lookup combo, an edit
// box with a button that opens that dialog. The combo serves as a cell
// editor of the data-aware grid and as a box of its own.
#pragma once

#include <QDialog>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;

namespace medranto {

class ModeloTabla;
class Tabla;

struct ColumnaLista {
    std::string campo;
    QString titulo;
    int anchoCaracteres = 10;
};

// A button of the dialog besides OK and Cancel; hidden while its text is
// empty. After its action the list is shown again.
struct BotonLista {
    QString texto;
    std::function<void()> accion;
};

// What a lookup shows and takes. The owner may change any of it, the list
// cursor included, in `alEntrar`, which runs each time the lookup is
// entered (before its list opens).
struct DefBusqueda {
    QString nombre;  // object name of the dialog
    QString titulo;  // caption of the dialog
    Tabla* lista = nullptr;
    std::string campoClave;
    std::vector<ColumnaLista> columnas;
    std::vector<BotonLista> botones;
    std::function<void()> alEntrar;
    // Runs after OK chose a row, with the list cursor on that row.
    std::function<void(Tabla& lista)> alElegir;
};

class DialogoLista : public QDialog {
    Q_OBJECT
public:
    DialogoLista(DefBusqueda& def, const QString& actual, QWidget* padre = nullptr);
    ~DialogoLista() override;

    QTableView* vista() const { return vista_; }
    QLineEdit* buscador() const { return buscador_; }
    QPushButton* botonUsuario(std::size_t i) const { return usuario_.at(i); }
    // The key of the list's current row (empty when none).
    QString Clave() const;
    // Several rows may be chosen (with Ctrl and Shift); their keys in the
    // order they were chosen, as 8-bit texts.
    void PermitirVarias();
    std::vector<std::string> ClavesElegidas() const;
    void Recargar();

private:
    void Localizar(const QString& texto);
    void SituarCursor();

    DefBusqueda& def_;
    ModeloTabla* modelo_ = nullptr;
    QTableView* vista_ = nullptr;
    QLineEdit* buscador_ = nullptr;
    std::vector<QPushButton*> usuario_;
};

// Opens the list of `def` on `valor`; with OK and a row, `valor` becomes
// that row's key and the result is true (the value was written); Cancel
// leaves `valor` and gives false.
bool ElegirDeLista(DefBusqueda& def, QString& valor, QWidget* padre);

class ComboBusqueda : public QWidget {
    Q_OBJECT
public:
    ComboBusqueda(std::shared_ptr<DefBusqueda> def, QWidget* padre = nullptr);
    ~ComboBusqueda() override;

    QLineEdit* editor() const { return editor_; }
    QToolButton* boton() const { return boton_; }
    QString texto() const;
    void FijarTexto(const QString& texto);
    DefBusqueda& definicion() const { return *def_; }
    // Opens the list (the button, Alt+Down or F4); true when a key was taken.
    bool AbrirLista();

signals:
    void elegido();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    std::shared_ptr<DefBusqueda> def_;
    QLineEdit* editor_;
    QToolButton* boton_;
};

}  // namespace medranto
