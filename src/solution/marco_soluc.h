// A solution frame: ten tabs over the timetable of the open school. Six
// timetable views (one teacher, group or room; all teachers, groups or
// rooms) laid out by clock time and painted from the model, two session
// lists, further reports and comments. Up to ten frames at once; each keeps
// its own tab, view, shown entity, entity list, grid layouts and current
// cell.
#pragma once

#include <QTabBar>
#include <QWidget>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "solution/almacen/disposicion_rejilla.h"
#include "model/modelo.h"

class QCheckBox;
class QLabel;
class QTabWidget;
class QToolButton;

namespace medranto {

class EdicionSoluc;
class NavegadorDatos;
class ComentariosSoluc;
class PaginasInformes;
class RejillaSoluc;
class Tabla;

// The tab strip: each tab painted as a rounded box in its colour.
class PestanasColor : public QTabBar {
    Q_OBJECT
public:
    using QTabBar::QTabBar;
    static QColor Color(int pestana);

protected:
    void paintEvent(QPaintEvent*) override;
};

class TMarcoSoluc : public QWidget {
    Q_OBJECT
public:
    enum Pestana {
        TabProfe, TabGrupo, TabAula, TabProfes, TabGrupos, TabAulas, TabSinColocar, TabColocadas, TabOtros, TabComent,
        NumPestanas
    };

    TMarcoSoluc(int ranura, QWidget* padre);
    ~TMarcoSoluc() override;
    int ranura() const { return ranura_; }

    // Repaints the timetable shown, counts the hours of its entity, has the
    // session panel show them with its selection again, and refills the
    // report shown.
    void RefrescaSoluc();
    // Repaints the timetables alone (a free text's line typed in the panel).
    void RepintarRejillas();
    // The session panel belongs beside the tab shown: not on the comments,
    // nor on the reports of the teachers' free periods and information.
    bool PanelDeseado() const;
    // Shows a session or free cell text (-1 none) as the frame's shown one.
    void MostrarInfoSesion(int sesion, int texto);
    PaginasInformes* informes() const { return informes_; }
    ComentariosSoluc* comentarios() const { return comentarios_; }

    // Runs when the frame is activated or its tabs are entered.
    void FormActivate();
    void PageControlEnter();

    QTabWidget* paginas() const { return paginas_; }
    Pestana PestanaActiva() const;
    RejillaSoluc* rejilla(int vista) const { return rejillas_[static_cast<std::size_t>(vista - 1)]; }
    NavegadorDatos* navegador(TipoRecurso tipo) const { return nav(tipo).navegador; }
    QToolButton* botonNavegador(TipoRecurso tipo, int extra) const { return nav(tipo).extras[static_cast<std::size_t>(extra)]; }
    Tabla* tablaNavegacion(TipoRecurso tipo) const { return nav(tipo).tabla.get(); }
    QCheckBox* cajaBanda(TipoRecurso tipo, int banda) const { return nav(tipo).bandas[static_cast<std::size_t>(banda)]; }

    // The text of a cell of a view's grid (heads are column and row 0):
    // one line per session there, as painted.
    QString TextoCelda(int vista, int col, int fila) const;

    // The view state of the frame.
    int tipoVista() const { return tipoVista_; }
    TipoRecurso recursos() const { return recursos_; }
    int recursoActual() const { return recursoActual_; }
    const std::vector<int32_t>& listaEntidades() const { return listaEntidades_; }
    const std::string& textoHoras() const { return textoHoras_; }  // 8-bit text
    // The cell layout of the view shown, which keeps its current cell.
    TModeloCelda& modeloActual() const { return *modeloActual_; }
    void FijarModeloActual(TModeloCelda& modelo) { modeloActual_ = &modelo; }
    // The cell layout editor of the view shown; every frame showing that
    // kind of timetable lays its grid out again after it.
    void ConfigurarCelda();
    // The view shown laid out again from its kind's current layout.
    void RedisponerVista();
    // The entity shown by the all-entity views: the row of the current cell.
    void FijarRecursoActual(int e) { recursoActual_ = e; }
    EdicionSoluc* edicion() const { return edicion_; }

    // Extra navigator buttons: set mark, go to mark, search.
    enum { BotonMarcar, BotonIrAMarca, BotonBuscar, NumBotonesExtra };

signals:
    void cerrado(int ranura);
    void activado(int ranura);
    // The last input checks found faults: the data frame takes the focus.
    void erroresDeDatos();
    // Entering the frame rebuilt the session table from changed data.
    void regenerado();
    // A tab was chosen: whether it is a timetable tab, and the comments tab.
    void pestanaElegida(bool horario, bool comentarios);
    // The solution was changed by hand (an undo step may have been recorded).
    void editado();
    // A generation run of that mode is asked for ("Asistente": the wizard).
    void generar(const QString& modo);
    // A session (or free cell text) became the shown one, for the session panel.
    void sesionMostrada(int sesion, int texto);
    // The frame was refreshed: its counts text and selection are new.
    void refrescado();

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    struct Navegacion {
        std::unique_ptr<Tabla> tabla;
        NavegadorDatos* navegador = nullptr;
        QLabel* abrev = nullptr;
        QLabel* nombre = nullptr;
        std::array<QToolButton*, NumBotonesExtra> extras{};
        QLabel* verMarcos = nullptr;
        std::array<QCheckBox*, NumBandas> bandas{};
        int64_t marca = 0;
        int aviso = 0;
        int entidadVista = -1;  // the navigator's entity an all-entity view last took
    };

    const Navegacion& nav(TipoRecurso t) const { return nav_[static_cast<std::size_t>(t)]; }
    Navegacion& nav(TipoRecurso t) { return nav_[static_cast<std::size_t>(t)]; }
    QWidget* ConstruirPaginaUnica(int vista);
    void ConstruirNavegacion(TipoRecurso tipo, QWidget* cabecera);
    void PageControlChange();
    void EmitirPestana();
    void EscribirTextoHoras();
    // Rebuilds the session table when automatic reorganisation is on and
    // the data changed since the last rebuild; true when it ran.
    bool RegenerarSiHaceFalta();
    void PrepararRejilla(int vista);
    void ConstruirListaEntidades(TipoRecurso tipo);
    void FilaCambiada(TipoRecurso tipo);
    void AcordarFilaActual(Navegacion& n);
    enum { CeldaNinguna, CeldaDelDiseno, CeldaPrimera };
    int CeldaDelModelo(int vista);
    void CBVerMarcosClick(TipoRecurso tipo);
    void MostrarBandas();
    void Buscar(TipoRecurso tipo);
    void PintarCelda(int vista, QPainter& p, const QRect& r, int col, int fila) const;
    std::vector<int32_t> SesionesCelda(int vista, int col, int fila) const;
    std::vector<int32_t> SesionesEn(TipoRecurso tipo, int entidad, int dia, int media, int paso) const;
    void FocoCambiado(QWidget* antes, QWidget* ahora);

    int ranura_;
    QTabWidget* paginas_ = nullptr;
    std::array<RejillaSoluc*, 6> rejillas_{};
    std::array<Navegacion, 3> nav_;
    PaginasInformes* informes_ = nullptr;
    ComentariosSoluc* comentarios_ = nullptr;
    int tipoVista_ = VistaProfe;
    TipoRecurso recursos_ = TipoRecurso::Prof;
    int recursoActual_ = 0;
    TModeloCelda* modeloActual_ = nullptr;
    RejillaSoluc* drawGridActual_ = nullptr;
    std::vector<int32_t> listaEntidades_;
    std::array<bool, NumBandas> bandasVisibles_{true, true};
    std::string textoHoras_;
    bool entrando_ = false;
    bool volviendo_ = false;  // the window is coming back to the front
    bool dentroAntesDelMenu_ = false;  // the menu bar took the focus from this frame
    bool creado_ = false;
    EdicionSoluc* edicion_ = nullptr;
};

}  // namespace medranto
