// The twin dialogs that add rooms ("Añadir aulas") and teachers ("Añadir
// profesores"): the existing rows and the new ones in one editable grid
// over a scratch table, numbered blocks generated from a scheme, and "&OK"
// writing everything into the input table. The data frame reloads the
// model from the table once the dialog is closed.
#pragma once

#include <QDialog>
#include <memory>

#include "model/modelo.h"

class QComboBox;
class QLineEdit;
class QSpinBox;

namespace medranto {

class AltasRecursos;
class Tabla;
class NavegadorDatos;
class RejillaDatos;
class TDataMod;

class TFormAnadirRecursos : public QDialog {
    Q_OBJECT
public:
    ~TFormAnadirRecursos() override;

    void BAnadirBloqueClick();
    void BOKClick();
    // Teachers: a department chosen for the block sets both prefixes.
    void wwDBLookupDepartProfChange();

    RejillaDatos* rejilla() const { return rejilla_; }
    NavegadorDatos* navegador() const { return navegador_; }

protected:
    TFormAnadirRecursos(QWidget* padre, TDataMod& dm, TipoRecurso tipo);

private:
    void Construir();
    QWidget* ConstruirEsquema();
    void TraducirTitulos();

    TDataMod& dm_;
    TipoRecurso tipo_;
    std::unique_ptr<AltasRecursos> altas_;
    QSpinBox* edNum_ = nullptr;
    QLineEdit* edAbrev_ = nullptr;
    QLineEdit* edNombre_ = nullptr;
    QLineEdit* edEdificio_ = nullptr;
    QSpinBox* edMaxAlum_ = nullptr;
    QComboBox* depart_ = nullptr;
    RejillaDatos* rejilla_ = nullptr;
    NavegadorDatos* navegador_ = nullptr;
};

class TFormAnadirAulas : public TFormAnadirRecursos {
    Q_OBJECT
public:
    TFormAnadirAulas(QWidget* padre, TDataMod& dm) : TFormAnadirRecursos(padre, dm, TipoRecurso::Aula) {}
};

class TFormAnadirProfes : public TFormAnadirRecursos {
    Q_OBJECT
public:
    TFormAnadirProfes(QWidget* padre, TDataMod& dm) : TFormAnadirRecursos(padre, dm, TipoRecurso::Prof) {}
};

// Asks before a row of a dialog's grid is deleted (refused on any answer but Yes).
void ConfirmarBorrado(Tabla& t);

}  // namespace medranto
