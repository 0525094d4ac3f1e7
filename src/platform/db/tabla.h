// The dataset layer: a cursor over one table of a database, with its own
// index order, filter, key range, position, edit buffer and tag. Rows are
// addressed by rowid; an open cursor holds a snapshot of the rowids in index
// order and a small cache of rows, and takes a fresh snapshot when another
// cursor or statement has written the table since.
//
// Each post is committed at once (unless a bulk scope of the database is
// open). Record events may refuse silently by calling `Abortar()`.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/db/base_datos.h"
#include "platform/db/filtro.h"
#include "model/enteros.h"

namespace medranto {

// Thrown by `Abortar()` inside a record event: the operation is refused
// without a message.
struct AbortoSilencioso {};
[[noreturn]] void Abortar();

enum class EstadoTabla { Inactiva, Navegando, Edicion, Insercion };

// A text value from 8-bit model text (Windows-1252), stored as UTF-8.
Valor TextoAnsi(std::string_view ansi);

class Tabla;

// Options of Locate: compare ignoring case, match the leading part of a text.
struct OpcionesLocalizar {
    bool sinMayusculas = false;
    bool parcial = false;
};

// One field of the current row (or of the edit buffer).
class CampoTabla {
public:
    CampoTabla(Tabla& t, int i) : t_(&t), i_(i) {}
    const Valor& valor() const;
    const std::string& Nombre() const;
    bool EsNulo() const { return valor().nulo(); }
    int32_t ComoEntero() const { return Acotado<int32_t>(valor().ComoEntero()); }
    double ComoReal() const { return valor().ComoReal(); }
    std::string ComoTexto() const;  // 8-bit text (Windows-1252)
    std::string ComoUtf8() const { return valor().ComoTextoUtf8(); }

    void Asignar(int64_t v);
    void AsignarReal(double v);
    void AsignarTexto(std::string_view ansi);
    void AsignarUtf8(std::string_view utf8);
    void AsignarBlob(std::string_view bytes);
    void AsignarNulo();
    void AsignarValor(const Valor& v);
    const std::string& TipoDeclarado() const;

private:
    Tabla* t_;
    int i_;
};

class Tabla {
public:
    using Evento = std::function<void(Tabla&)>;
    // Data-change notification: campo -1 after a scroll or a change of the
    // whole dataset, AvisoFilaRevertida after an edit of the row was
    // cancelled (its fields show the stored values again), else the index of
    // the field just changed.
    using AvisoCambio = std::function<void(Tabla&, int campo)>;
    static constexpr int AvisoFilaRevertida = -2;

    Tabla(BaseDatos& bd, std::string tabla, std::string camposIndice = "");
    ~Tabla();
    Tabla(const Tabla&) = delete;
    Tabla& operator=(const Tabla&) = delete;

    BaseDatos& base() { return *bd_; }
    const std::string& NombreTabla() const { return tabla_; }
    void FijarNombreTabla(std::string tabla);  // only while closed

    // Index field list "A;B" (a field may carry ":D" descending or ":N"
    // ignoring case; ":A" is ascending). Reorders an open cursor, keeping its row.
    void FijarCamposIndice(const std::string& campos);
    const std::string& CamposIndice() const { return camposIndice_; }

    void FijarFiltro(Filtro f);
    void FijarFiltroTexto(std::string_view ansi);  // parsed at once
    void Filtrar(bool activo);
    bool Filtrado() const { return filtrado_; }
    const Filtro& FiltroActual() const { return filtro_; }

    int Etiqueta = 0;

    void Abrir();
    void Cerrar();
    bool Activa() const { return estado_ != EstadoTabla::Inactiva; }
    EstadoTabla Estado() const { return estado_; }
    // A row in edit or being inserted, not yet posted.
    bool EnEdicion() const { return estado_ == EstadoTabla::Edicion || estado_ == EstadoTabla::Insercion; }
    void Refrescar();  // fresh snapshot, same row when it still shows

    // Fields.
    int NumCampos() const { return static_cast<int>(columnas_.size()); }
    const ColumnaTabla& Columna(int i) const { return columnas_.at(i); }
    const std::vector<ColumnaTabla>& Columnas() const { return columnas_; }
    int IndiceCampo(std::string_view nombre) const;  // -1 when absent
    bool TieneCampo(std::string_view nombre) const { return IndiceCampo(nombre) >= 0; }
    CampoTabla Campo(std::string_view nombre);
    CampoTabla Campo(int i);
    const std::vector<Valor>& FilaActual();
    const std::vector<Valor>& FilaEn(int posicion);  // without moving (grids)
    // Field `campo` of every row shown, in order, with the row's bookmark:
    // one statement, without moving the cursor or filling its cache of rows
    // (a pass that needs one field of a large table). The rows as stored:
    // an edit in progress is not among them.
    std::vector<std::pair<int64_t, Valor>> ValoresCampo(std::string_view campo);
    // The title a list or search over the table shows for a field (UTF-8,
    // kept while the cursor is closed); empty when it was given none.
    void FijarTituloCampo(const std::string& nombre, std::string titulo) { titulos_[nombre] = std::move(titulo); }
    std::string TituloCampo(const std::string& nombre) const;

    // Rows the cache keeps at most, MaxFilasCache unless set: a single pass
    // over a large table needs only the rows read with the one it stands on
    // (FilasPorLectura), and rows that pile up cost fresh memory for nothing.
    void LimitarCache(std::size_t filas) { limiteCache_ = std::max<std::size_t>(filas, 1); }
    static constexpr std::size_t MaxFilasCache = 4096;
    // Rows read at once when a walk or a grid reaches a row not in the cache:
    // that row and those after it, as far as the cache has room.
    static constexpr std::size_t FilasPorLectura = 32;

    // Navigation.
    void Primero();
    void Ultimo();
    void Siguiente();
    void Anterior();
    int MoverPor(int n);  // rows actually moved
    bool Eof() const { return eof_; }
    bool Bof() const { return bof_; }
    int NumeroRegistros();
    int NumRegistro() const;  // 1-based position, 0 when none
    bool Vacia() { return NumeroRegistros() == 0; }
    int64_t IdFila() const;   // rowid of the current row, 0 when none

    // Keyed access on the index fields (the first values.size() of them).
    bool BuscarClave(const std::vector<Valor>& clave);
    void BuscarCercano(const std::vector<Valor>& clave);
    bool Localizar(const std::vector<std::string>& campos, const std::vector<Valor>& valores,
                   OpcionesLocalizar opciones = {});
    void FijarRango(const std::vector<Valor>& desde, const std::vector<Valor>& hasta);
    void CancelarRango();

    // Bookmarks: the rowid of a row, valid while the row exists and passes
    // the filter and range.
    int64_t Marcador() const { return IdFila(); }
    bool MarcadorValido(int64_t marcador);
    int64_t MarcadorEn(int posicion);          // 0 when out of range (grids)
    int PosicionDeMarcador(int64_t marcador);  // -1 when the row is not shown
    bool IrAMarcador(int64_t marcador);

    // Editing.
    void Editar();
    bool Insertar();  // false when the new-row event refused the row
    bool Anadir();
    bool Grabar();    // false when the before-post event refused
    void Cancelar();
    bool Borrar();    // false when the before-delete event refused
    bool Modificado() const { return modificado_; }
    // Whether a notice tells of new values in the current row: a field
    // changed and not yet posted, or an edit cancelled.
    bool ValoresCambiados(int campo) const { return (campo >= 0 && modificado_) || campo == AvisoFilaRevertida; }
    // Where an unposted new row stands among the rows (0-based; the row
    // count when appended), -1 when no new row is being set up.
    int FilaInsercion() const;

    Evento AlNuevoRegistro, AntesDeGrabar, AntesDeBorrar, DespuesDeBorrar;

    int Suscribir(AvisoCambio aviso);
    void Desuscribir(int id);
    void DesactivarControles() { ++controlesDesactivados_; }
    void ActivarControles();
    bool ControlesDesactivados() const { return controlesDesactivados_ > 0; }

private:
    friend class CampoTabla;
    struct CampoIndice {
        int columna;
        bool descendente;
        bool sinMayusculas;
    };

    void ComprobarActiva() const;
    void AnalizarIndice();
    std::string ColumnaSql(const std::string& nombre) const;
    std::string CondicionSql(std::vector<Valor>& parametros) const;
    std::string OrdenSql() const;
    void TomarInstantanea(int64_t mantener);
    void AsegurarVigente();
    const std::vector<Valor>& FilaDe(int64_t rowid);
    const std::vector<Valor>& FilaEnPosicion(int posicion);
    void LeerDesde(int desde);
    std::vector<Valor> ClaveConAfinidad(const std::vector<Valor>& clave) const;
    int CotaInferior(const std::vector<Valor>& k);
    int CompararClave(const std::vector<Valor>& fila, const std::vector<Valor>& clave, std::size_t n) const;
    int PosicionOrdenada(const std::vector<Valor>& fila, int64_t rowid);
    bool PasaFiltroYRango(int64_t rowid);
    bool SalirDeEdicion();
    bool ComenzarNuevo(bool alFinal);
    void Colocar(int posicion);
    void AsignarCampo(int i, Valor v);
    int64_t GrabarInsercion();
    bool GrabarEdicion(int64_t rowid);
    void RecolocarTrasGrabar(int64_t rowid, bool mover);
    void Avisar(int campo);
    Sentencia& SentenciaCache(const std::string& sql);

    BaseDatos* bd_;
    std::string tabla_;
    std::string camposIndice_;
    std::map<std::string, std::string> titulos_;
    std::vector<CampoIndice> indice_;
    Filtro filtro_;
    bool filtrado_ = false;
    bool hayRango_ = false;
    std::vector<Valor> rangoDesde_, rangoHasta_;

    EstadoTabla estado_ = EstadoTabla::Inactiva;
    std::vector<ColumnaTabla> columnas_;
    std::vector<int64_t> filas_;
    int pos_ = -1;
    bool eof_ = true, bof_ = true;
    uint64_t generacion_ = 0;
    std::unordered_map<int64_t, std::vector<Valor>> cache_;
    std::size_t limiteCache_ = MaxFilasCache;
    std::unordered_map<std::string, Sentencia> sentencias_;

    std::vector<Valor> buffer_;
    std::vector<bool> asignados_;
    bool modificado_ = false;
    int posAntesDeNuevo_ = -1;
    bool nuevoAlFinal_ = false;
    uint64_t insercionesGrabadas_ = 0;

    std::map<int, AvisoCambio> avisos_;
    int siguienteAviso_ = 1;
    int controlesDesactivados_ = 0;
};

}  // namespace medranto
