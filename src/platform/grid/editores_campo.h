// Boxes bound to one field of a cursor's current row: a text box and a
// drop-down box with typing. They show the field of the current row and
// follow every move of the cursor; each change the user makes puts the row
// in edit and assigns the field at once (the row is posted when the cursor
// leaves it). Like every editor of a field, they take no more characters
// than a text field holds and only digits in an integer field. Escape gives
// up the row's edit, as it does in a grid; with nothing in edit it goes on
// to the window (a dialog closes).
#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <string>

namespace medranto {

class Tabla;

class EditorCampo : public QLineEdit {
    Q_OBJECT
public:
    EditorCampo(Tabla& tabla, std::string campo, QWidget* padre = nullptr);
    ~EditorCampo() override;
    const std::string& campo() const { return campo_; }

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void Mostrar();
    void Escrito(const QString& texto);

    Tabla& tabla_;
    std::string campo_;
    int aviso_ = 0;
};

class ComboCampo : public QComboBox {
    Q_OBJECT
public:
    ComboCampo(Tabla& tabla, std::string campo, QWidget* padre = nullptr);
    ~ComboCampo() override;
    const std::string& campo() const { return campo_; }
    void FijarElementos(const QStringList& elementos);

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void Mostrar();
    void Escrito(const QString& texto);

    Tabla& tabla_;
    std::string campo_;
    int aviso_ = 0;
    bool mostrando_ = false;
};

// The text of a field of the cursor's current row (empty when the cursor is
// closed, has no row or no such field), and its assignment from a box.
QString TextoCampo(Tabla& tabla, const std::string& campo);
void AsignarCampo(Tabla& tabla, const std::string& campo, const QString& texto);
// The length and the keys an editor of the field takes (nothing while the
// cursor is closed).
void AjustarEdicionAlCampo(QLineEdit& edicion, Tabla& tabla, const std::string& campo);

}  // namespace medranto
