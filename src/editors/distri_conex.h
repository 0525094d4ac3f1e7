// The connection distribution panel: the matrix of one connection drawn as
// levels by positions (cells coloured by their subject, placed sessions
// marked), its first arrangement rebuilt, another arrangement of the whole
// connection or of one level, a flexible connection fixed, session runs
// dragged to other positions, and the connection's colours.
#pragma once

#include <QWidget>
#include <functional>

#include "model/panel_conex.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace medranto {

class RejillaConex;

class TFormDistriConex : public QWidget {
    Q_OBJECT
public:
    explicit TFormDistriConex(QWidget* propietario);

    void MostrarConexion(int n);
    int ConexActual() const { return conexActual_; }
    int NivelSel() const { return nivelSel_; }
    RejillaConex* grid() const { return grid_; }
    QLabel* etiquetaDiaHora() const { return lDiaHora_; }

    void BActDistribSesClick();
    void BOtraClick();
    void BOtra2Click();
    void CBFijarConexClick();
    void BColorConexClick();

    // After the first arrangement was rebuilt: the data frame renumbers and checks its tables.
    std::function<void()> TrasActualizar;
    // The colours of the current row of the connections table, written by the colour command;
    // a colour whose text is no number keeps the value handed in.
    std::function<bool(int32_t& fondo, int32_t& estilo, int32_t& fuente)> ColoresDeTabla;
    std::function<void(int32_t fondo, int32_t estilo, int32_t fuente)> GrabarColores;

private:
    friend class RejillaConex;
    void AjustarRejilla();
    void MostrarDiaHora();
    void Pulsado(int fila, int columna);
    void Soltado(int columna);
    void TeclaEn(int fila);
    bool Flexible() const;

    int conexActual_;
    int nivelSel_ = 0;
    TArrastreConex arrastre_;
    QWidget* panel1_ = nullptr;
    QCheckBox* cbFijar_ = nullptr;
    QLabel* lDiaHora_ = nullptr;
    RejillaConex* grid_ = nullptr;
};

// The draw grid of the panel: row 0 the positions, row 1 the block strip,
// then one row per level; column 0 the level headings.
class RejillaConex : public QWidget {
    Q_OBJECT
public:
    RejillaConex(TFormDistriConex& panel, QWidget* padre);

    static constexpr int kAncho = 14;     // default column width and row height
    static constexpr int kLinea = 2;      // grid lines
    static constexpr int kCabecera = 30;  // column 0

    void Dimensionar(int columnas, int filas);
    int columnas() const { return columnas_; }
    int filas() const { return filas_; }
    int filaActual() const { return fila_; }
    int columnaActual() const { return columna_; }
    QRect RectCelda(int fila, int columna) const;
    // The number over a position column (a blank before one digit), up to two past the used columns.
    static QString TextoPosicion(int columna, int usadas);
    // The matrix column under an x coordinate, and the grid row under a y one.
    static int ColumnaEn(int x) { return (x - kCabecera - 2 * kLinea) / (kAncho + kLinea); }
    int FilaEn(int y) const;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    QSize sizeHint() const override;

private:
    void PintarCelda(QPainter& p, int fila, int columna);

    TFormDistriConex& panel_;
    int columnas_ = 0;
    int filas_ = 0;
    int fila_ = 2;
    int columna_ = 1;
};

}  // namespace medranto
