// The tab of the teacher/group/subject cross table: the matrix of subject
// lines, the buttons that choose the kinds of rows and columns, and the
// panel under it that edits the line of the current cell. Edits go straight
// into the model's subject lines; the frame writes them into table Asig
// when the tab is left.
#pragma once

#include <QAbstractTableModel>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

#include "model/cuadro_pga.h"

class QAbstractButton;
class QButtonGroup;
class QComboBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableView;

namespace medranto {

class ComboBusqueda;
struct DefBusqueda;
struct TDataMod;

class ModeloPGA : public QAbstractTableModel {
    Q_OBJECT
public:
    ModeloPGA(const CuadroPGA& cuadro, QObject* padre);
    int rowCount(const QModelIndex& padre = {}) const override;
    int columnCount(const QModelIndex& padre = {}) const override;
    QVariant data(const QModelIndex& indice, int rol) const override;
    QVariant headerData(int seccion, Qt::Orientation orientacion, int rol) const override;
    // The layout changed; the active cell (1-based) for the colours.
    void Recargar();
    void FijarActiva(int fila, int columna);
    void Repintar();

private:
    const CuadroPGA& cuadro_;
    int fila_ = 0, columna_ = 0;
};

class PaginaPGA : public QWidget {
    Q_OBJECT
public:
    PaginaPGA(TDataMod& dm, QWidget* padre);
    ~PaginaPGA() override;

    // The tab shown: key lists from the tables, teachers by groups, laid out.
    void Mostrar();
    const CuadroPGA& cuadro() const { return cuadro_; }
    // The current cell, 1-based (row 0 or column 0: a heading).
    int FilaActual() const { return fila_; }
    int ColumnaActual() const { return columna_; }
    void IrACelda(int fila, int columna);
    // The line of a cell; IdVacio for an empty cell or a heading.
    int32_t LeerCelda(int fila, int columna) const { return cuadro_.Leer(fila, columna); }

    // The edit commands on the current cell.
    void Cortar();
    void Copiar();
    void Pegar();
    void Borrar();

    // Buttons and events.
    void BFilasClick(int tag);
    void BColumClick(int tag);
    void BOtraAsigClick();
    void BNuevaAsigClick();
    // The panel committed into the line of the current cell.
    void ConfirmarPanel();
    // A box of the panel holding the focus hands in its edit as leaving it
    // would: a save from a menu or a tool button takes no focus.
    void EntregarPanel();

    QTableView* tabla() const { return tabla_; }
    QMenu* menu() const { return menu_; }

    // The input changed; the current cell changed (the side panel and the
    // edit commands follow; `conLinea` tells whether it holds a line);
    // Paste becomes available; "Conexiones Usadas".
    std::function<void()> Cambiado;
    std::function<void(bool conLinea)> CeldaCambiada;
    std::function<void()> PegarDisponible;
    std::function<void()> ConexUsadas;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void ConstruirPanel();
    void ConstruirMenu();
    void ListasDeTablas();
    void Disponer();
    void ActivarBusquedas();
    void LlenarPanel();
    PanelPGA LeerPanel() const;
    void CeldaActivaCambiada();
    void PulsarTabla(QPoint punto);
    void SoltarEnTabla(QPoint punto);
    std::pair<int, int> CeldaEn(QPoint punto) const;  // 1-based; -1 off the cells
    void CambioHecho();

    TDataMod& dm_;
    CuadroPGA cuadro_;
    ModeloPGA* modelo_ = nullptr;
    QTableView* tabla_ = nullptr;
    QMenu* menu_ = nullptr;
    QButtonGroup* filas_ = nullptr;
    QButtonGroup* columnas_ = nullptr;
    enum { BusProf, BusGrup, BusAsig, BusAula, BusActiv, NumBusquedas };
    std::array<std::shared_ptr<DefBusqueda>, NumBusquedas> defs_{};
    std::array<ComboBusqueda*, NumBusquedas> busquedas_{};
    QLineEdit *nalum_ = nullptr, *nhoras_ = nullptr, *sesion_ = nullptr, *edificio_ = nullptr, *ncon_ = nullptr,
              *nconflex_ = nullptr, *sesicon_ = nullptr;
    QComboBox *tipo_ = nullptr, *nivelcon_ = nullptr;
    int fila_ = 1, columna_ = 1;
    int filaOrigen_ = 0, columnaOrigen_ = 0;
    bool arrastrando_ = false;
    bool editando_ = false;
    bool llenando_ = false;
};

}  // namespace medranto
