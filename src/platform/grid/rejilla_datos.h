// The editable data-aware grid: a table view over a cursor of the dataset
// layer. The grid's current row is the cursor's current row in both
// directions and its current column is the active field; typing edits the
// row, which is posted when the current row changes; Esc drops a cell edit
// and then the row's unposted changes. It offers the column layouts
// (width in characters, two-line titles, read-only columns, hidden fields
// that stay hidden whenever the rows are reset, fixed first columns that
// take no typing), a row
// indicator, title-click, title-colour and
// cell-colour callbacks, focus, key and mouse hooks, and a selection of
// rows kept as bookmarks in click order (Ctrl-click toggles a row,
// Shift-click extends the selection by field N).
#pragma once

#include <QTableView>
#include <functional>
#include <string>
#include <vector>

#include "platform/grid/delegado_rejilla.h"
#include "platform/grid/modelo_rejilla.h"
#include "platform/grid/tabla_sin_vuelta.h"

namespace medranto {

class Tabla;

class RejillaDatos : public SinVuelta<QTableView> {
    Q_OBJECT
public:
    RejillaDatos(Tabla& tabla, std::vector<ColumnaDatos> columnas, QWidget* padre = nullptr);
    ~RejillaDatos() override;

    ModeloRejilla& modelo() const { return *modelo_; }
    Tabla& tabla() const { return modelo_->tabla(); }

    // Layout.
    void FijarTitulo(const std::string& campo, const QString& titulo);
    void FijarBusqueda(const std::string& campo, std::shared_ptr<DefBusqueda> def);
    void OcultarCampo(const std::string& campo, bool oculto = true);
    bool CampoOculto(const std::string& campo) const;
    void FijarSoloLectura(const std::string& campo, bool soloLectura);
    // The first `columnas` columns stay in place while the grid scrolls sideways (0: none).
    void FijarColumnasFijas(int columnas);
    QTableView* columnaFija() const { return fija_; }
    // Ins, Down on the last row, Tab from the last cell and Ctrl+Del (after
    // a question) add and delete rows from the keyboard unless switched off.
    void FijarAltasYBajasTeclado(bool si) { altasYBajas_ = si; }
    // Return and Enter move to the next cell and go no further (a dialog's
    // default button never sees them).
    void FijarIntroAvanza(bool si);

    // The active field: the field of the current column.
    std::string CampoActivo() const;
    // Whether the active column takes values (not fixed, not read-only).
    bool CampoActivoEditable() const;
    void FijarCampoActivo(const std::string& campo);

    // Selection of rows (rowids in click order).
    void FijarSeleccionActiva(bool activa);
    const std::vector<int64_t>& Seleccion() const { return seleccion_; }
    bool EstaSeleccionada(int64_t marcador) const;
    void LimpiarSeleccion();

    // Callbacks.
    void FijarColorTitulo(ModeloRejilla::ColorTitulo f) { modelo_->FijarColorTitulo(std::move(f)); }
    void FijarColorCelda(ModeloRejilla::ColorCelda f) { modelo_->FijarColorCelda(std::move(f)); }
    void FijarFiltroTecla(DelegadoRejilla::FiltroTecla f);
    std::function<void(const std::string& campo)> AlPulsarTitulo;
    std::function<void()> AlEntrar, AlSalir;
    // Commits and closes the cell editor that has the focus, if any: what
    // the open cell holds counts as typed.
    void CerrarEditor();
    // Whether a cell editor is open.
    bool EditandoCelda() const { return state() == EditingState; }

    // Runs when the user moved to another cell (after an open editor was committed).
    std::function<void()> AlCambiarCelda;
    // Runs before the grid handles the key; true when it took the key.
    std::function<bool(QKeyEvent* tecla)> AlPulsarTecla;
    std::function<void(QKeyEvent* tecla)> AlSoltarTecla;
    // Runs after the grid moved its row and selection.
    std::function<void(Qt::MouseButton boton, Qt::KeyboardModifiers teclas, QPoint posicion)> AlPulsarRaton;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void currentChanged(const QModelIndex& actual, const QModelIndex& anterior) override;
    void updateGeometries() override;
    void changeEvent(QEvent* e) override;
    void scrollTo(const QModelIndex& indice, ScrollHint pista = EnsureVisible) override;
    int PrimeraColumna() const override { return fijas_; }
    QModelIndex moveCursor(CursorAction accion, Qt::KeyboardModifiers teclas) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint pista) override;

private:
    void AplicarAnchos();
    void SeguirCursor(int fila);
    void Seleccionar(Qt::KeyboardModifiers teclas);
    void SeleccionarRango(int64_t actual);
    int NumeroDe(int fila) const;  // field N of a grid row
    void FocoCambiado(QWidget* antes, QWidget* ahora);
    void ColocarColumnaFija();
    void AjustarAltoFilas();
    int PrimeraColumnaLibre() const;
    int FueraDeLasFijas(int c) const;
    void EmpezarPrimeraFila();
    bool AnadirAlFinal();
    void PasarDeLaUltimaCelda();
    void TrasPulsar(Qt::MouseButton boton, Qt::KeyboardModifiers teclas, QPoint posicion);
    void AplicarOcultos();
    void BorrarFilaActual();

    ModeloRejilla* modelo_;
    DelegadoRejilla* delegado_;
    // The fixed columns' view has a delegate of its own: a view takes every
    // commit and close of its delegate's editors as its own, and would
    // warn of the other view's editors.
    DelegadoRejilla* delegadoFija_ = nullptr;
    DelegadoRejilla::FiltroTecla filtroTecla_;
    QTableView* fija_ = nullptr;
    int fijas_ = 0;
    std::vector<std::string> ocultos_;
    bool altasYBajas_ = true;
    bool introAvanza_ = false;
    std::vector<int64_t> seleccion_;
    bool seleccionActiva_ = true;
    bool siguiendo_ = false;
    int columna_ = 0;      // the current column, kept while the rows are reset
    int64_t anadida_ = 0;  // the row the grid appended, while nothing was typed into it
    int aviso_ = 0;
};

}  // namespace medranto
