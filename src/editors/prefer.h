// The time-preference panel: beside the data grids it shows the time maps
// and macro texts of the current subject line (its map merged with all
// that constrains it), group, teacher and room. A map is painted with the
// keys (a code, or Space to cycle through the codes) and a macro text is
// committed when its box loses the focus; every change goes straight into
// the model records and marks the timetable as changed. Cut, copy and
// paste work on a clipboard of the panel's own.
#pragma once

#include <QWidget>
#include <array>
#include <string>

#include "model/mapas_pref.h"
#include "model/modelo.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace medranto {

class LeyendaPref;

class TFormPref : public QWidget {
    Q_OBJECT
public:
    // The four maps, in the order of their panels.
    enum Mapa { Asig, Prof, Grup, Aula, NumMapas };

    // What the data frame hands over for one entity before a load.
    struct Entrada {
        std::string abrev;  // 8-bit; empty: not shown
        std::string macro;  // text form of its condition code
        TCuadrante cuad{};
    };

    explicit TFormPref(QWidget* padre);

    // Inputs of the next load.
    std::array<Entrada, NumMapas> entrada;
    TAsignatura* AsigPref = nullptr;
    char FocoPref = 0;
    // Every input emptied: no entity, maps all '.'.
    void VaciarEntrada();
    // The entry of the teacher, group or room named `abrev`, with its map and
    // macro as the model holds them; false when no record has that name (the
    // entry then keeps its map and macro).
    bool CargarEntrada(TipoRecurso tipo, std::string abrev);
    static Mapa MapaDe(TipoRecurso tipo);

    void CargarPreferencias();
    void Recuento();

    void BCortarClick();
    void BCopiarClick();
    void BPegarClick();
    // The copied map and macro into every teacher, group or room chosen
    // from a list (as the focused map's kind).
    void BPegarEnClick();
    void BAsistenteClick();
    // Commits the macro box of the focused entity.
    void EditPrefExit();
    // A macro box holding the focus is committed as leaving it would be,
    // and keeps the focus: a save from a menu, a tool button or a shortcut
    // does not move it.
    void EntregarMacro();

    QTableWidget* rejilla(Mapa m) const { return vistas_[m].rejilla; }
    QPlainTextEdit* macro(Mapa m) const { return vistas_[m].edit; }
    QLabel* recuento(Mapa m) const { return vistas_[m].recuento; }
    QWidget* panel(Mapa m) const { return vistas_[m].panel; }
    LeyendaPref* leyenda() const { return leyenda_; }
    // The code a map shows at a half-hour slot.
    char CodigoMostrado(Mapa m, int slot) const { return vistas_[m].vista[static_cast<std::size_t>(slot)]; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    struct Vista {
        QWidget* panel = nullptr;
        QLabel* titulo = nullptr;
        QLabel* recuento = nullptr;
        QPlainTextEdit* edit = nullptr;
        QTableWidget* rejilla = nullptr;
        TCuadrante vista{};
        TCuadrante macroExp{};
    };

    void ConstruirPanel(Mapa m, const char* sufijo);
    void AjustarRejilla(Mapa m);
    void PintarMapa(Mapa m);
    void Enfocar(Mapa m);
    bool TeclaEnMapa(Mapa m, int tecla, const QString& texto);
    void Avanzar(Mapa m);
    void ConfirmarCelda(Mapa m, int slot);
    void GuardarMapa(Mapa m);
    void Combinar();
    void HabilitarEdicion(bool habilitada);
    Mapa MapaEnFoco() const;

    std::array<Vista, NumMapas> vistas_{};
    TCuadrante combinado_{};
    TCuadrante cuadCopiado_{};
    std::string macroCopiada_;
    bool portapapeles_ = false;
    QPushButton* bCortar_ = nullptr;
    QPushButton* bCopiar_ = nullptr;
    QPushButton* bPegar_ = nullptr;
    QPushButton* bPegarEn_ = nullptr;
    QPushButton* bAsistente_ = nullptr;
    LeyendaPref* leyenda_ = nullptr;
};

}  // namespace medranto
