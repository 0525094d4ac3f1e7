// The dialog that adds class groups from a curriculum template ("Añadir
// grupo"): template and level/course, shift, group letter and abbreviation;
// the optional subjects on the left, the group's subjects on the right,
// the arrows between them; "3 - Crear grupo" writes the group with its
// subject lines, and the groups of the timetable are listed (a deletion
// there deletes the group with its lines).
#pragma once

#include <QDialog>
#include <memory>
#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;

namespace medranto {

class AltaGrupo;
class NavegadorDatos;
class RejillaDatos;
class Tabla;
class TDataMod;

class TFormAnadirGrupo : public QDialog {
    Q_OBJECT
public:
    TFormAnadirGrupo(QWidget* padre, TDataMod& dm);
    ~TFormAnadirGrupo() override;

    void cbPlantillasChange();
    void wwDBLookupComboNivCurChange();
    void EdGrupoChange();
    void EdAbrevChange();
    void wwDBGridGruposRowChanged();
    void SBDerClick();
    void SBDerTodoClick();
    void SBIzqClick();
    void SIzqTodoClick();
    void BCrearGrupoClick();

    QTableWidget* optativas() const { return sgOptativas_; }
    RejillaDatos* rejillaGrupo() const { return gridAsig_; }
    RejillaDatos* rejillaGrupos() const { return gridGrupos_; }
    NavegadorDatos* navegadorGrupos() const { return navGrupos_; }

private:
    void Construir();
    QWidget* ConstruirCabecera();
    QWidget* ConstruirListas();
    QWidget* ConstruirGrupos();
    void TraducirTitulos();
    void CargarListas();
    void MostrarOptativas();
    std::string Nivel() const;
    std::string Curso() const;
    std::string NivelCursoElegido() const;

    TDataMod& dm_;
    std::unique_ptr<AltaGrupo> alta_;
    std::unique_ptr<Tabla> grupos_;
    std::string grupoDestino_, nivelCursoDestino_;
    int64_t filaGrupos_ = 0;
    bool listando_ = false;

    QComboBox* cbPlantillas_ = nullptr;
    QComboBox* nivCur_ = nullptr;
    QLabel* lnivelcur_ = nullptr;
    QLineEdit* edTurno_ = nullptr;
    QLineEdit* edGrupo_ = nullptr;
    QLineEdit* edAbrev_ = nullptr;
    QTableWidget* sgOptativas_ = nullptr;
    RejillaDatos* gridAsig_ = nullptr;
    RejillaDatos* gridGrupos_ = nullptr;
    NavegadorDatos* navGrupos_ = nullptr;
};

}  // namespace medranto
