// The filter dialog of a grid: a list of criteria, one per field, each a
// value (matched exactly, at the start or anywhere, in any case or not) or
// a range. OK puts them on the table as one filter with bound values
// (switched off when no criterion is left); the criteria stay with their
// owner for the next run.
#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "platform/db/filtro.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;

namespace medranto {

class Tabla;

enum class Coincidencia { Exacta, Comienzo, Cualquiera };

struct CriterioFiltro {
    std::string campo;
    Coincidencia tipo = Coincidencia::Comienzo;
    bool mayusculas = false;  // case sensitive
    bool porRango = false;
    std::string valor, desde, hasta;  // UTF-8
};

struct CampoFiltro {
    std::string campo;
    QString titulo;
};

// The filter of the criteria, their values bound (a quote is a quote).
Filtro FiltroDeCriterios(const std::vector<CriterioFiltro>& criterios);

class DialogoFiltro : public QDialog {
    Q_OBJECT
public:
    DialogoFiltro(std::vector<CampoFiltro> campos, std::vector<CriterioFiltro>& criterios, QWidget* padre = nullptr);
    ~DialogoFiltro() override;

    QListWidget* listaCampos() const { return campos_; }
    QLineEdit* valor() const { return valor_; }
    QLineEdit* desde() const { return desde_; }
    QLineEdit* hasta() const { return hasta_; }
    QRadioButton* coincidencia(Coincidencia c) const;
    QRadioButton* porValor() const { return porValor_; }
    QRadioButton* porRango() const { return porRango_; }
    QCheckBox* mayusculas() const { return mayusculas_; }
    QLabel* resumen() const { return resumen_; }
    void ElegirCampo(const std::string& campo);
    std::string Resumen() const;

    void accept() override;

private:
    void CampoElegido();
    void Editado();
    void MostrarCriterio();
    void OrdenarCampos(bool alfabetico);
    void MostrarCampos();
    CriterioFiltro* Criterio(const std::string& campo);

    std::vector<CampoFiltro> lista_;
    std::vector<CriterioFiltro>& criterios_;
    std::vector<CriterioFiltro> trabajo_;
    std::string campoActual_;
    bool mostrando_ = false;
    bool soloBuscados_ = false;
    QListWidget* campos_;
    QLineEdit *valor_, *desde_, *hasta_;
    QButtonGroup* tipos_;
    QRadioButton *porValor_, *porRango_;
    QCheckBox* mayusculas_;
    QLabel* resumen_;
};

// Runs the filter dialog on `tabla` with the owner's criteria: true when
// OK was pressed (the table then carries the new filter).
bool FiltrarTabla(Tabla& tabla, const QString& titulo, std::vector<CampoFiltro> campos,
                  std::vector<CriterioFiltro>& criterios, QWidget* padre);

}  // namespace medranto
