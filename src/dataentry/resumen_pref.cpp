/*
 * Shows, for the kind chosen by one of four buttons, how many items can be used in each half hour
 * and how many are prohibited, over the set that four text patterns select.
 * ConstruirPaginaResumenPref creates the widgets and hands back pointers to them. TabResPrefShow
 * then refills the boxes at each visit, and BResPrefClick reads them, has the counts calculated
 * and passes them to PintarResumenPref. The boxes are known only by their index, so all these
 * steps depend on the same order: subject, teacher, group, room.
 */
#include "dataentry/resumen_pref.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <memory>

#include "app/estado_programa.h"
#include "app/modulo.h"
#include "dataentry/marco_datos.h"
#include "model/traduccion.h"
#include "model/utilidades.h"
#include "platform/ui/texto_qt.h"

namespace medranto {

namespace {

struct DefBoton {
    const char* nombre;
    const char* texto;
};

// In the order of their Tag, 1 to 4.
constexpr std::array<DefBoton, 4> kBotones = {{
    {"BPrefAsig", "Asignaturas"},
    {"BPrefGrup", "Grupos"},
    {"BPrefProf", "Profesores"},
    {"BPrefAula", "Aulas"},
}};

struct DefCaja {
    const char* nombre;
    const char* etiqueta;
    const char* texto;
};

// This order differs from that of kBotones, where groups come before teachers. The index here is
// also the index into `cajas`, the lists of TabResPrefShow and the patterns of BResPrefClick, so a
// change of order must be made in all of them.
constexpr std::array<DefCaja, 4> kCajas = {{
    {"wwDBLookupComboDlgNomAsg1", "LPrefAsig", "Asig:"},
    {"wwDBLookupComboDlgProfes1", "LPrefProf", "Profesor:"},
    {"wwDBLookupComboDlgGrupos1", "LPrefGrup", "Grupo:"},
    {"wwDBLookupComboDlgAulas1", "LPrefAula", "Aula:"},
}};

// Row 0 holds the day names, row 1 the halves and row 2 the legend, so period p (from 0) is drawn
// in row p + 3.
constexpr int kFilasCabecera = 3;
constexpr std::size_t kLargoPatron = 10;

// The table takes ownership of the item and deletes the one that was in the cell. With
// ItemIsEnabled alone the cell can be neither selected nor edited.
void Poner(QTableWidget& r, int fila, int columna, const QString& texto) {
    auto* celda = new QTableWidgetItem(texto);
    celda->setFlags(Qt::ItemIsEnabled);
    if (fila < kFilasCabecera || columna == 0) celda->setBackground(QColor(224, 224, 224));
    r.setItem(fila, columna, celda);
}

// The 8-bit pattern of a box: at most ten characters, without surrounding blanks.
std::string Patron(const QComboBox* caja) {
    // The cut comes before the trimming, so leading blanks use up part of the ten characters: two
    // blanks and "ABCDEFGHIJ" leave "ABCDEFGH".
    std::string texto = AnsiDesdeQ(caja->currentText()).substr(0, kLargoPatron);
    RecortarIzquierda(texto.data());
    RecortarDerecha(texto.data());
    // The trimming works on the raw buffer and cannot change the string's size; going through
    // c_str() drops whatever lies after the new terminator.
    return texto.c_str();
}

}  // namespace

// Row 0 of the layout has the buttons, row 1 the label and box pairs in columns 2i and 2i + 1, row
// 2 the grid. Each widget has a parent under `pagina`, so the pointers returned own nothing and
// end with the page.
PaginaResumenPref ConstruirPaginaResumenPref(QWidget* padre) {
    PaginaResumenPref p;
    p.pagina = new QWidget(padre);
    auto* capa = new QGridLayout(p.pagina);
    capa->setContentsMargins(2, 2, 2, 2);
    auto* prefDe = new QLabel(QStringLiteral("Preferencias de:"), p.pagina);
    prefDe->setObjectName(QStringLiteral("LPreferde"));
    capa->addWidget(prefDe, 0, 0);
    auto* grupo = new QWidget(p.pagina);
    grupo->setObjectName(QStringLiteral("fcButtonGroup6"));
    auto* capaGrupo = new QHBoxLayout(grupo);
    capaGrupo->setContentsMargins(0, 0, 0, 0);
    p.botones = new QButtonGroup(grupo);
    p.botones->setExclusive(true);
    for (std::size_t i = 0; i < kBotones.size(); ++i) {
        auto* b = new QPushButton(QString::fromLatin1(kBotones[i].texto), grupo);
        b->setObjectName(QString::fromLatin1(kBotones[i].nombre));
        b->setCheckable(true);
        // Ids start at 1 to match the tags; BResPrefClick takes the 1 off again.
        p.botones->addButton(b, static_cast<int>(i) + 1);
        capaGrupo->addWidget(b);
    }
    capa->addWidget(grupo, 0, 1, 1, 8);
    for (std::size_t i = 0; i < kCajas.size(); ++i) {
        auto* etiqueta = new QLabel(QString::fromLatin1(kCajas[i].texto), p.pagina);
        etiqueta->setObjectName(QString::fromLatin1(kCajas[i].etiqueta));
        p.cajas[i] = new QComboBox(p.pagina);
        p.cajas[i]->setObjectName(QString::fromLatin1(kCajas[i].nombre));
        p.cajas[i]->setEditable(true);
        // Text typed as a pattern stays out of the drop-down list, which keeps only the
        // abbreviations.
        p.cajas[i]->setInsertPolicy(QComboBox::NoInsert);
        capa->addWidget(etiqueta, 1, 2 * static_cast<int>(i));
        capa->addWidget(p.cajas[i], 1, 2 * static_cast<int>(i) + 1);
    }
    p.rejilla = new QTableWidget(p.pagina);
    p.rejilla->setObjectName(QStringLiteral("SGResPref"));
    p.rejilla->horizontalHeader()->hide();
    p.rejilla->verticalHeader()->hide();
    p.rejilla->setEditTriggers(QAbstractItemView::NoEditTriggers);
    capa->addWidget(p.rejilla, 2, 0, 1, 9);
    capa->setRowStretch(2, 1);
    // Column 8 lies to the right of the last box (column 7) and takes the spare width, so the
    // boxes are not stretched.
    capa->setColumnStretch(8, 1);
    return p;
}

// Day d takes columns 2d + 1 and 2d + 2. With 6 periods a day, the second day's fourth period (d =
// 1, p = 3) is entry 1 * 6 + 3 = 9 of the table and goes to row 6, columns 3 and 4.
void PintarResumenPref(QTableWidget& r, const TTablaHoras& tabla) {
    const TModelo& m = M();
    const int dias = std::clamp(m.nDias, 0, MaxDias), horas = std::clamp(m.nHoras, 0, MaxHoras);
    r.clear();
    r.setColumnCount(2 * dias + 1);
    r.setRowCount(horas + kFilasCabecera);
    const int ancho = QFontMetrics(r.font()).horizontalAdvance(QStringLiteral("O0000000"));
    for (int c = 0; c < r.columnCount(); ++c) {
        r.setColumnWidth(c, ancho);
        // Set for each column in both directions, so second halves hidden by an earlier painting
        // come back once half hours are in use.
        r.setColumnHidden(c, c > 0 && c % 2 == 0 && !m.usarMediasHoras);
    }
    Poner(r, 1, 0, QDesdeAnsi(Traducir("SHora", "Hora")));
    for (int d = 0; d < dias; ++d) {
        Poner(r, 0, 2 * d + 1, QDesdeAnsi(NombresDias[static_cast<std::size_t>(d)].str()));
        Poner(r, 0, 2 * d + 2, QString());
        Poner(r, 1, 2 * d + 1, m.usarMediasHoras ? QString::fromUtf8("1ª/2") : QString());
        Poner(r, 1, 2 * d + 2, m.usarMediasHoras ? QString::fromUtf8("2ª/2") : QString());
        for (int c : {2 * d + 1, 2 * d + 2}) Poner(r, 2, c, QStringLiteral(".p/xz"));
    }
    Poner(r, 0, 0, QString());
    Poner(r, 2, 0, QString());
    for (int p = 0; p < horas; ++p) {
        Poner(r, p + kFilasCabecera, 0, QString::asprintf("%2d", p + 1));
        for (int d = 0; d < dias; ++d) {
            // Days follow each other with `horas` entries each, not MaxHoras; the code that fills
            // the table must use the same stride.
            const auto& e = tabla[static_cast<std::size_t>(d * horas + p)];
            Poner(r, p + kFilasCabecera, 2 * d + 1, QString::asprintf("%d/%d", e[UtilPrimera], e[InutilPrimera]));
            Poner(r, p + kFilasCabecera, 2 * d + 2, QString::asprintf("%d/%d", e[UtilSegunda], e[InutilSegunda]));
        }
    }
}

// ---- The tab in the data frame ----

void TMarcoDatos::TabResPrefShow() {
    // This tab edits no table. Clearing these keeps AsigCambiada and CeldaAsigCambiada, which
    // compare against them, from taking a grid of another tab for the current one.
    TablaActual = nullptr;
    TablaMaestra = nullptr;
    GridActual = nullptr;
    TDataMod& dm = *DataMod;
    const std::array<Tabla*, 4> listas = {&dm.TablaNomAsgList, &dm.TablaProfList, &dm.TablaGrupList, &dm.TablaAulaList};
    for (std::size_t i = 0; i < listas.size(); ++i) {
        QComboBox* caja = resumenPref_.cajas[i];
        // Without this each visit would add the abbreviations again. It also means that patterns
        // typed earlier are lost and go back to "*".
        caja->clear();
        caja->addItems(AbreviaturasDeLista(*listas[i]));
        caja->setCurrentText(QStringLiteral("*"));
    }
}

// The calculation takes the group before the teacher, unlike the boxes, and a kind counted from 0,
// so tag 3 (teachers) is passed as 2.
void TMarcoDatos::BResPrefClick(int tag) {
    const std::string asig = Patron(resumenPref_.cajas[0]), prof = Patron(resumenPref_.cajas[1]),
                      grupo = Patron(resumenPref_.cajas[2]), aula = Patron(resumenPref_.cajas[3]);
    auto tabla = std::make_unique<TTablaHoras>();
    CalcularTablaHoras(asig.c_str(), grupo.c_str(), prof.c_str(), aula.c_str(), tag - 1, *tabla);
    PintarResumenPref(*resumenPref_.rejilla, *tabla);
}

}  // namespace medranto
