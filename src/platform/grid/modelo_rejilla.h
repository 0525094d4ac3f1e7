// The table model of the editable data-aware grid: one grid row per row of
// a cursor of the dataset layer (rows are read only when shown), one grid
// column per layout entry. A cell edit puts the cursor's row in edit and
// assigns the field; the row is posted when the cursor leaves it. The
// model follows every notice of the cursor (moves, edits, new rows,
// reopening) and tells the view which row is current.
#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace medranto {

class Tabla;
struct DefBusqueda;
struct Valor;

enum class EditorColumna { Texto, Casilla, Lista, Busqueda };

// One column of a grid layout.
struct ColumnaDatos {
    std::string campo;
    QString titulo;  // "~" breaks it into two lines
    int anchoCaracteres = 10;
    bool soloLectura = false;
    EditorColumna editor = EditorColumna::Texto;
    QStringList elementos{};  // the items of a list combo
    bool soloLista = true;  // a list combo accepts only its items
    std::shared_ptr<DefBusqueda> busqueda{};  // the lookup of a lookup combo
};

// What the cell-colour callback is told of the cell being painted.
struct CeldaPintada {
    const std::string& campo;
    const std::vector<Valor>& fila;  // the row's values, in the table's column order
    const Tabla& tabla;
    bool seleccionada;  // the row is one of the selected rows
    bool actual;        // the cell is the grid's current cell
};

struct ColoresCelda {
    QColor fondo, letra;  // invalid: the grid's own
};

class ModeloRejilla : public QAbstractTableModel {
    Q_OBJECT
public:
    using ColorTitulo = std::function<QColor(const std::string& campo)>;
    using ColorCelda = std::function<ColoresCelda(const CeldaPintada& celda)>;

    ModeloRejilla(Tabla& tabla, std::vector<ColumnaDatos> columnas, QObject* padre = nullptr);
    ~ModeloRejilla() override;

    Tabla& tabla() const { return tabla_; }
    const std::vector<ColumnaDatos>& columnas() const { return columnas_; }
    const ColumnaDatos& columna(int c) const { return columnas_.at(static_cast<std::size_t>(c)); }
    int ColumnaDeCampo(const std::string& campo) const;  // -1 when absent
    void FijarTitulo(int c, const QString& titulo);
    // The column is edited with a lookup combo over `def`.
    void FijarBusqueda(int c, std::shared_ptr<DefBusqueda> def);
    void FijarSoloLectura(int c, bool soloLectura);

    int rowCount(const QModelIndex& padre = {}) const override;
    int columnCount(const QModelIndex& padre = {}) const override;
    QVariant data(const QModelIndex& indice, int rol) const override;
    QVariant headerData(int seccion, Qt::Orientation orientacion, int rol) const override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;
    bool setData(const QModelIndex& indice, const QVariant& valor, int rol) override;

    // Moves the cursor to a grid row (posting the row it leaves); false
    // when the cursor could not get there.
    bool Situar(int fila);
    // The grid row of the cursor's current row, -1 when none.
    int FilaCursor() const;
    // The rowid of a grid row, 0 for an unposted new row or none.
    int64_t MarcadorDe(int fila) const;
    int FilaDeMarcador(int64_t marcador) const;  // -1 when it is not shown

    void FijarColorTitulo(ColorTitulo f) { colorTitulo_ = std::move(f); }
    void FijarColorCelda(ColorCelda f) { colorCelda_ = std::move(f); }
    // Told by the view, for painting: which rows are selected (by rowid)
    // and which cell is current. Without a cell-colour callback the
    // selected rows are painted blue with white text.
    void FijarSeleccion(std::function<bool(int64_t)> seleccionada) { seleccionada_ = std::move(seleccionada); }
    void FijarCeldaActual(const QModelIndex& actual) { actual_ = actual; }

    // Takes the cursor's rows and state again.
    void Sincronizar();

signals:
    // The cursor's current row, after the model followed a notice.
    void filaCursorCambiada(int fila);

private:
    void Aviso(int campo);
    // The rowid shown on each grid row (0 for the unposted new row, `nueva`).
    std::vector<int64_t> Marcas(int filas, int nueva) const;
    void SeguirFilas(std::vector<int64_t> marcas);
    int FilaTabla(int fila) const;  // the cursor position of a grid row, -1 for the new row
    const std::vector<Valor>* Fila(int fila) const;
    QVariant Texto(int fila, int c) const;
    QVariant Colores(int fila, int c, int rol) const;
    QVariant Indicador(int fila) const;

    Tabla& tabla_;
    std::vector<ColumnaDatos> columnas_;
    std::vector<int> campos_;  // table column of each grid column, -1 unknown
    int filas_ = 0;
    int filaNueva_ = -1;
    std::vector<int64_t> marcas_;  // the rowid each grid row showed at the last notice
    int aviso_ = 0;
    ColorTitulo colorTitulo_;
    ColorCelda colorCelda_;
    std::function<bool(int64_t)> seleccionada_;
    QModelIndex actual_;
};

}  // namespace medranto
