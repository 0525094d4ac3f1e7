/*
 * Presents a cursor to Qt views as an editable table whose rows are the cursor's records plus,
 * during an insertion, one extra row at filaNueva_. Notices from the cursor reach Aviso, which
 * repaints the current row or has Sincronizar compare the cursor with what is shown. That
 * comparison rests on marcas_, the marker of each shown row, with 0 for the new one. Edits go the
 * other way: setData moves the cursor to the row, puts it in edit and assigns the field. The
 * cursor is held by reference and must outlive the model.
 */
#include "platform/grid/modelo_rejilla.h"

#include <QBrush>
#include <algorithm>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "platform/db/tabla.h"
#include "platform/db/valor_tecleado.h"

namespace medranto {

ModeloRejilla::ModeloRejilla(Tabla& tabla, std::vector<ColumnaDatos> columnas, QObject* padre)
    : QAbstractTableModel(padre), tabla_(tabla), columnas_(std::move(columnas)) {
    aviso_ = tabla_.Suscribir([this](Tabla&, int campo) { Aviso(campo); });
    Sincronizar();
}

// The subscribed function holds `this`, so it must be withdrawn before the model goes.
ModeloRejilla::~ModeloRejilla() { tabla_.Desuscribir(aviso_); }

int ModeloRejilla::ColumnaDeCampo(const std::string& campo) const {
    for (std::size_t c = 0; c < columnas_.size(); ++c)
        if (columnas_[c].campo == campo) return static_cast<int>(c);
    return -1;
}

void ModeloRejilla::FijarTitulo(int c, const QString& titulo) {
    columnas_.at(static_cast<std::size_t>(c)).titulo = titulo;
    emit headerDataChanged(Qt::Horizontal, c, c);
}

void ModeloRejilla::FijarBusqueda(int c, std::shared_ptr<DefBusqueda> def) {
    ColumnaDatos& col = columnas_.at(static_cast<std::size_t>(c));
    // A null definition turns the column back into a plain text one. The test comes before the
    // move, which leaves `def` empty.
    col.editor = def ? EditorColumna::Busqueda : EditorColumna::Texto;
    col.busqueda = std::move(def);
}

void ModeloRejilla::FijarSoloLectura(int c, bool soloLectura) {
    columnas_.at(static_cast<std::size_t>(c)).soloLectura = soloLectura;
    if (filas_ > 0) emit dataChanged(index(0, c), index(filas_ - 1, c));
}

int ModeloRejilla::rowCount(const QModelIndex& padre) const { return padre.isValid() ? 0 : filas_; }

int ModeloRejilla::columnCount(const QModelIndex& padre) const {
    return padre.isValid() ? 0 : static_cast<int>(columnas_.size());
}

// From grid row to cursor position, -1 for the new row. With the new row at 2, grid row 1 is
// position 1, row 2 gives -1 and row 3 is position 2.
int ModeloRejilla::FilaTabla(int fila) const {
    if (filaNueva_ < 0 || fila < filaNueva_) return fila;
    return fila == filaNueva_ ? -1 : fila - 1;
}

// The new row and the row in edit are read from the cursor's current row, so that values not yet
// posted show; the others are read by position. Null means there is nothing to show, also when the
// cursor has fewer records than the grid until the next Sincronizar.
const std::vector<Valor>* ModeloRejilla::Fila(int fila) const {
    if (!tabla_.Activa() || fila < 0 || fila >= filas_) return nullptr;
    const int posicion = FilaTabla(fila);
    const bool editada = tabla_.Estado() == EstadoTabla::Edicion && posicion == tabla_.NumRegistro() - 1;
    if (posicion < 0 || editada) return &tabla_.FilaActual();
    if (posicion >= tabla_.NumeroRegistros()) return nullptr;
    return &tabla_.FilaEn(posicion);
}

QVariant ModeloRejilla::Texto(int fila, int c) const {
    const std::vector<Valor>* valores = Fila(fila);
    // campos_ holds -1 for a column whose field the cursor lacks; its cells stay empty.
    const int campo = campos_[static_cast<std::size_t>(c)];
    if (!valores || campo < 0) return {};
    return QString::fromStdString((*valores)[static_cast<std::size_t>(campo)].ComoTextoUtf8());
}

QVariant ModeloRejilla::Colores(int fila, int c, int rol) const {
    const std::vector<Valor>* valores = Fila(fila);
    if (!valores) return {};
    const int64_t marca = MarcadorDe(fila);
    // The new row has marker 0 and so never counts as selected.
    const bool seleccionada = marca && seleccionada_ && seleccionada_(marca);
    const bool actual = actual_.isValid() && actual_.row() == fila && actual_.column() == c;
    ColoresCelda colores;
    // A colour function replaces the blue and white of selected rows altogether; it is told of the
    // selection and must show it itself. A colour it leaves invalid falls back to the view's own.
    if (colorCelda_)
        colores = colorCelda_({columnas_[static_cast<std::size_t>(c)].campo, *valores, tabla_, seleccionada, actual});
    else if (seleccionada)
        colores = {QColor(Qt::blue), QColor(Qt::white)};
    const QColor& color = rol == Qt::BackgroundRole ? colores.fondo : colores.letra;
    return color.isValid() ? QVariant(QBrush(color)) : QVariant();
}

QVariant ModeloRejilla::data(const QModelIndex& indice, int rol) const {
    if (!indice.isValid()) return {};
    const ColumnaDatos& col = columna(indice.column());
    const bool casilla = col.editor == EditorColumna::Casilla;
    switch (rol) {
        case Qt::DisplayRole: return casilla ? QVariant() : Texto(indice.row(), indice.column());
        case Qt::EditRole: return Texto(indice.row(), indice.column());
        case Qt::CheckStateRole:
            if (!casilla) return {};
            // Only a value that reads as 1 is checked; an empty field or any other number shows
            // unchecked.
            return Texto(indice.row(), indice.column()).toInt() == 1 ? Qt::Checked : Qt::Unchecked;
        case Qt::BackgroundRole:
        case Qt::ForegroundRole: return Colores(indice.row(), indice.column(), rol);
        default: return {};
    }
}

QVariant ModeloRejilla::Indicador(int fila) const {
    if (fila != FilaCursor()) return QString();
    if (tabla_.Estado() == EstadoTabla::Insercion) return QStringLiteral("*");
    return tabla_.Estado() == EstadoTabla::Edicion ? QStringLiteral("I") : QStringLiteral("\u25BA");
}

QVariant ModeloRejilla::headerData(int seccion, Qt::Orientation orientacion, int rol) const {
    if (orientacion == Qt::Vertical) return rol == Qt::DisplayRole ? Indicador(seccion) : QVariant();
    if (seccion < 0 || seccion >= columnCount()) return {};
    const std::string& campo = columnas_[static_cast<std::size_t>(seccion)].campo;
    if (rol == Qt::DisplayRole) {
        QString titulo = columnas_[static_cast<std::size_t>(seccion)].titulo;
        // A tilde in a title is a line break: "Fecha~alta" takes two lines.
        return titulo.replace(QLatin1Char('~'), QLatin1Char('\n'));
    }
    if (rol == Qt::ForegroundRole && colorTitulo_) {
        const QColor color = colorTitulo_(campo);
        return color.isValid() ? QVariant(QBrush(color)) : QVariant();
    }
    return {};
}

Qt::ItemFlags ModeloRejilla::flags(const QModelIndex& indice) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(indice);
    if (!indice.isValid() || columna(indice.column()).soloLectura) return f;
    return f | (columna(indice.column()).editor == EditorColumna::Casilla ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable);
}

// Nothing is emitted here: the views learn of the new value from the cursor's notice, through
// Aviso.
bool ModeloRejilla::setData(const QModelIndex& indice, const QVariant& valor, int rol) {
    if (!indice.isValid() || columna(indice.column()).soloLectura) return false;
    const bool casilla = columna(indice.column()).editor == EditorColumna::Casilla;
    if (rol != (casilla ? Qt::CheckStateRole : Qt::EditRole) || !Situar(indice.row())) return false;
    // Closing a cell editor without a change must not put the row in edit, so this returns before
    // Editar.
    if (!casilla && Texto(indice.row(), indice.column()).toString() == valor.toString()) return true;  // unchanged
    CampoTabla campo = tabla_.Campo(columna(indice.column()).campo);
    // The value is converted before Editar, so a text that is refused leaves the row out of edit.
    const std::optional<Valor> v = casilla ? Valor::Entero(valor.toInt() == Qt::Checked ? 1 : 0)
                                           : ValorTecleado(campo.TipoDeclarado(), valor.toString().toStdString());
    if (!v) return false;  // no number of a numeric field
    tabla_.Editar();
    campo.AsignarValor(*v);
    return true;
}

bool ModeloRejilla::Situar(int fila) {
    if (!tabla_.Activa() || fila < 0 || fila >= filas_) return false;
    // The cursor's own row needs no move, which keeps a row being edited or inserted as it is.
    if (fila == FilaCursor()) return true;
    if (FilaTabla(fila) < 0) return false;
    // The move goes by marker and not by position, since leaving a row in edit may post it and
    // shift the positions.
    const int64_t destino = MarcadorDe(fila);
    return destino && tabla_.IrAMarcador(destino);
}

// The new row comes first while there is one. Otherwise record numbers count from 1: record 3 is
// grid row 2, and 0, no record, gives -1.
int ModeloRejilla::FilaCursor() const {
    if (!tabla_.Activa() || filas_ == 0) return -1;
    if (filaNueva_ >= 0) return filaNueva_;
    const int posicion = tabla_.NumRegistro() - 1;
    return posicion >= 0 && posicion < filas_ ? posicion : -1;
}

int64_t ModeloRejilla::MarcadorDe(int fila) const {
    const int posicion = FilaTabla(fila);
    return tabla_.Activa() && posicion >= 0 ? tabla_.MarcadorEn(posicion) : 0;
}

int ModeloRejilla::FilaDeMarcador(int64_t marcador) const {
    const int posicion = tabla_.Activa() ? tabla_.PosicionDeMarcador(marcador) : -1;
    if (posicion < 0) return -1;
    // The reverse of FilaTabla: with the new row at 2, position 1 stays 1 and position 2 becomes
    // 3.
    return filaNueva_ >= 0 && posicion >= filaNueva_ ? posicion + 1 : posicion;
}

// Takes the new row as an argument because filaNueva_ still holds the previous one when this runs.
// Records 11, 12 and 13 with the new row at 1 give 11, 0, 12, 13.
std::vector<int64_t> ModeloRejilla::Marcas(int filas, int nueva) const {
    std::vector<int64_t> marcas(static_cast<std::size_t>(filas), 0);
    for (int f = 0; f < filas; ++f)
        if (f != nueva) marcas[static_cast<std::size_t>(f)] = tabla_.MarcadorEn(nueva >= 0 && f > nueva ? f - 1 : f);
    return marcas;
}

// The rows are followed in place, never reset while the columns stay: a
// reset would close the cell editor open on one of them, and what is
// being typed would be lost or go to another row.
void ModeloRejilla::Sincronizar() {
    const bool activa = tabla_.Activa();
    const int nueva = activa ? tabla_.FilaInsercion() : -1;
    const int filas = activa ? tabla_.NumeroRegistros() + (nueva >= 0 ? 1 : 0) : 0;
    std::vector<int> campos;
    for (const ColumnaDatos& c : columnas_) campos.push_back(activa ? tabla_.IndiceCampo(c.campo) : -1);
    std::vector<int64_t> marcas = activa ? Marcas(filas, nueva) : std::vector<int64_t>{};
    // Opening or closing the cursor, or a change in its fields, changes these indexes; the old
    // cells then mean nothing and a reset is right.
    if (campos != campos_) {
        beginResetModel();
        filas_ = filas;
        filaNueva_ = nueva;
        campos_ = std::move(campos);
        marcas_ = std::move(marcas);
        endResetModel();
    } else {
        // Set before any row signal, because views answer those by asking for data, which is
        // mapped through filaNueva_.
        filaNueva_ = nueva;
        if (marcas != marcas_) SeguirFilas(std::move(marcas));
        if (filas_ > 0) {
            // Values may have changed though the markers did not, so every cell is repainted.
            emit dataChanged(index(0, 0), index(filas_ - 1, columnCount() - 1));
            emit headerDataChanged(Qt::Vertical, 0, filas_ - 1);
        }
    }
    // Sent last, when the rows are already up to date, and even if the row is the same; -1 means
    // no current row.
    emit filaCursorCambiada(FilaCursor());
}

// A row that came is inserted, and rows that moved take their persistent
// indexes (the current cell, an open editor) along; a new row just posted
// is the same row under its rowid. Deleted rows or many new ones lay the
// grid out again.
void ModeloRejilla::SeguirFilas(std::vector<int64_t> marcas) {
    std::unordered_set<int64_t> antes(marcas_.begin(), marcas_.end());
    const std::unordered_set<int64_t> despues(marcas.begin(), marcas.end());
    std::vector<int64_t> llegadas;
    for (int64_t m : marcas)
        if (!antes.contains(m)) llegadas.push_back(m);
    // Marker 0 gone and one marker arrived: the new row was posted. Shown 11, 0, 12 and now 11,
    // 12, 40, the 0 becomes 40 in place, nothing is inserted, and the reordering below takes an
    // editor on row 1 to row 2.
    if (antes.contains(0) && !despues.contains(0) && llegadas.size() == 1) {
        *std::find(marcas_.begin(), marcas_.end(), 0) = llegadas.front();
        antes.erase(0);
        antes.insert(llegadas.front());
    }
    // A new row that was cancelled counts here too: its 0 is gone and nothing came in its place.
    const auto idas = std::count_if(marcas_.begin(), marcas_.end(), [&despues](int64_t m) { return !despues.contains(m); });
    if (idas > 0 || llegadas.size() > 1) {  // rows deleted or many rows come: laid out again
        beginResetModel();
        marcas_ = std::move(marcas);
        filas_ = static_cast<int>(marcas_.size());
        endResetModel();
        return;
    }
    // At most one row is inserted here, at its place in the new order: 11, 12 becoming 11, 0, 12
    // inserts at 1.
    for (std::size_t f = 0; f < marcas.size(); ++f) {
        if (antes.contains(marcas[f])) continue;
        const int en = static_cast<int>(std::min(f, marcas_.size()));
        beginInsertRows({}, en, en);
        marcas_.insert(marcas_.begin() + en, marcas[f]);
        filas_ = static_cast<int>(marcas_.size());
        endInsertRows();
    }
    // Both lists now hold the same markers, so only the order can differ, and the lookup in
    // `sitio` finds each one.
    if (marcas_ == marcas) return;
    emit layoutAboutToBeChanged();
    std::unordered_map<int64_t, int> sitio;
    for (std::size_t f = 0; f < marcas.size(); ++f) sitio[marcas[f]] = static_cast<int>(f);
    // Read after layoutAboutToBeChanged, since views may create persistent indexes in answer to
    // it. marcas_ must keep the old order until they are translated: going from 11, 12, 13 to 12,
    // 13, 11, an index on row 0 moves to row 2.
    const QModelIndexList viejos = persistentIndexList();
    QModelIndexList nuevos;
    for (const QModelIndex& i : viejos) nuevos << index(sitio.at(marcas_[static_cast<std::size_t>(i.row())]), i.column());
    changePersistentIndexList(viejos, nuevos);
    marcas_ = std::move(marcas);
    emit layoutChanged();
}

void ModeloRejilla::Aviso(int campo) {
    // A negative field stands for a change beyond one field. That, or a new row that appeared or
    // went, needs the full comparison; a plain field change repaints only the cursor's row.
    if (campo < 0 || filas_ == 0 || tabla_.FilaInsercion() != filaNueva_) return Sincronizar();
    const int fila = FilaCursor();
    if (fila < 0) return;
    emit dataChanged(index(fila, 0), index(fila, columnCount() - 1));
    // The row's mark is repainted too, as the first change turns the arrow into "I".
    emit headerDataChanged(Qt::Vertical, fila, fila);
}

}  // namespace medranto
