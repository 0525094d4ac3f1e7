// The report tabs of a solution frame: "Sin colocar" and "Colocadas" on the
// frame's own page control, and under "Otros informes" the fixed, marked
// and reassigned sessions, the sessions against prohibitions, preferences
// or alternation, the teachers' information and the free periods of
// teachers and rooms. Each report is a table of the work database shared
// by every frame, filled again when its tab is shown or the solution is
// refreshed, and shown read-only; a click on a column title sorts it.
#pragma once

#include <QObject>
#include <QTableView>
#include <array>
#include <string>

#include "solution/almacen/informes_sesiones.h"
#include "platform/grid/modelo_tabla.h"

class QTabWidget;

namespace medranto {

class ModeloInforme;

// The sort key of the report grids, one for all frames: the name of the
// table component last sorted by a title click followed by the field name
// ("TablaSinColocarASIG"); empty until the first sort.
extern std::string ClaveOrdenInforme;

// The name of a report's table component ("TablaSinColocar" ...).
const char* ComponenteInforme(Informe i);

// The columns of a report's grid: field, title as translated ("~" where
// the grid breaks it into two lines), width in characters.
std::vector<ColumnaRejilla> ColumnasDeInforme(Informe i);

// The footer of the teachers' information under HUECOS (a whole number),
// PUESTAS and SINPONER (decimals only when there are any); empty for
// other fields.
QString PieInfoProfesores(const std::string& campo);

class RejillaInforme : public QTableView {
    Q_OBJECT
public:
    RejillaInforme(Informe informe, Tabla& tabla, QWidget* padre);
    Informe informe() const { return informe_; }
    ModeloInforme* modelo() const { return modelo_; }
    // Shows the table's rows again and sets the hidden columns.
    void Recargar();
    // The text of a title as drawn, and whether it is drawn red.
    QString Titulo(const std::string& campo) const;
    bool TituloRojo(const std::string& campo) const;
    int Columna(const std::string& campo) const;

signals:
    void filaElegida();

protected:
    void focusInEvent(QFocusEvent* e) override;

private:
    Informe informe_;
    ModeloInforme* modelo_;
};

class PaginasInformes : public QObject {
    Q_OBJECT
public:
    // Builds the grids on the frame's pages "Sin colocar", "Colocadas" and
    // "Otros informes" (the last gets its own page control of nine tabs).
    PaginasInformes(QWidget* sinColocar, QWidget* colocadas, QWidget* otros);

    enum SubPestana {
        TabFijas, TabMarcadas, TabLibres, TabNoProhib, TabNoPrefer, TabNoAlter, TabInfHorProf, TabProfDisp,
        TabAulasDisp, NumSubPestanas
    };

    QTabWidget* otros() const { return otros_; }
    RejillaInforme* rejilla(Informe i) const { return rejillas_[static_cast<std::size_t>(i)]; }
    QWidget* pie() const { return pie_; }
    Informe informeActual() const { return actual_; }

    // The report shown on a page of the frame, Ninguno on the others.
    Informe Visible(const QWidget* pagina) const;
    // Fills a report and shows it in every frame.
    void Rellenar(Informe i);
    // The refresh of the solution with `pagina` shown: its report is filled
    // again, except "Aulas disp.", which is filled only when its tab is
    // shown (PaginaMostrada).
    void RellenarVisible(const QWidget* pagina);
    void PaginaMostrada(const QWidget* pagina);
    // Entering the frame: the session lists are repainted, the reports
    // computed from the grids filled again.
    void Entrar();
    // The report shown (Ninguno when none is), and the session (POSICION)
    // of this frame's grid's current row (of the table's current record
    // when the grid has none): -1 when it lists no sessions or has no rows.
    Informe Mostrado() const;
    int SesionDeFila() const;

signals:
    // The session of the current row of the visible report.
    void sesionElegida(int sesion);

private:
    void OtrosCambio();
    void MostrarSesionInforme();
    void TituloPulsado(RejillaInforme* r, int columna);

    QWidget* paginaSinColocar_;
    QWidget* paginaColocadas_;
    QTabWidget* otros_ = nullptr;
    std::array<RejillaInforme*, NumInformes> rejillas_{};
    QWidget* pie_ = nullptr;
    Informe actual_ = Informe::Ninguno;
};

}  // namespace medranto
