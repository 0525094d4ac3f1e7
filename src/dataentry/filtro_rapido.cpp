/*
 * Builds a panel of five editable boxes, fills them from the list tables and the model, and turns
 * their texts into a filter on the subject lines. ConstruirPanelFiltroAsig has to run first, as
 * RellenarPanelFiltroAsig and TextosDePanel work on the boxes it returns. FiltroDeCajas needs no
 * widgets: it takes the texts alone, and reads the model to choose the connection's column. Boxes,
 * texts and the entries of kCajas correspond by position.
 */
#include "dataentry/filtro_rapido.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <charconv>
#include <cstdio>

#include "app/modulo.h"
#include "model/modelo.h"
#include "platform/ui/texto_qt.h"

namespace medranto {

namespace {

struct DefCaja {
    const char* nombre;
    // The object name of the label; the text it shows is rotulo.
    const char* etiqueta;
    const char* rotulo;
    const char* campo;  // the column compared (the connection's is chosen by the connection)
};

// The connection must stay last: FiltroDeCajas handles the entries before it in a loop that relies
// on campo, which is null here.
constexpr std::array<DefCaja, 5> kCajas = {{
    {"CBAsigFiltro", "LAsigFiltro", "Asig:", "ASIG"},
    {"CBProfFiltro", "LProfFiltro", "Prof:", "PROF"},
    {"CBGrupFiltro", "LGrupFiltro", "Grupo:", "GRUP"},
    {"CBAulaFiltro", "LAulaFiltro", "Aula:", "AULA0"},
    {"CBConexFiltro", "LConexFiltro", "Conex:", nullptr},
}};

// Only spaces are removed, and only at the ends: "  A B " gives "A B", from position 2 to 4. A
// text of spaces alone gives an empty one.
std::string SinBlancos(const std::string& s) {
    const auto inicio = s.find_first_not_of(' ');
    if (inicio == std::string::npos) return {};
    return s.substr(inicio, s.find_last_not_of(' ') - inicio + 1);
}

// The connection of a text that is a whole number from 1 to 999, else 0.
int ConexionDeTexto(const std::string& texto) {
    const std::string limpio = SinBlancos(texto);
    int n = 0;
    // The number must use up the whole text: "007" gives 7, but "12a" stops early and counts as no
    // connection.
    const auto [fin, error] = std::from_chars(limpio.data(), limpio.data() + limpio.size(), n);
    if (limpio.empty() || error != std::errc() || fin != limpio.data() + limpio.size()) return 0;
    // The result is used as an index into Conexiones, hence the check against MaxConex as well.
    return n >= 1 && n <= 999 && n < MaxConex ? n : 0;
}

// A connection number as the subject lines hold it.
std::string NumeroConexion(int n) {
    char texto[8];
    std::snprintf(texto, sizeof texto, "%03d", n);
    return texto;
}

// The empty item offers a choice that adds no term to the filter. Signals are blocked during the
// refill, and the text is saved before clear() wipes it.
void Rellenar(QComboBox* caja, const QStringList& elementos) {
    const QSignalBlocker bloqueo(caja);
    const QString texto = caja->currentText();
    caja->clear();
    caja->addItem(QString());
    caja->addItems(elementos);
    caja->setCurrentText(texto);
}

}  // namespace

QStringList AbreviaturasDeLista(Tabla& lista) {
    QStringList abreviaturas;
    if (!lista.Activa()) lista.Abrir();
    // Rows are read by number, with no cursor to save and restore. Without an ABREV column the
    // index is negative, the loop does not run and the list comes back empty.
    const int campo = lista.IndiceCampo("ABREV");
    const int filas = lista.NumeroRegistros();
    for (int f = 0; campo >= 0 && f < filas; ++f)
        abreviaturas << QString::fromStdString(lista.FilaEn(f)[static_cast<std::size_t>(campo)].ComoTextoUtf8());
    return abreviaturas;
}

namespace {

QStringList ConexionesConMiembros() {
    QStringList numeros;
    // 999 keeps the numbers to three digits and MaxConex keeps the index inside the array; the
    // lower of the two decides.
    for (int n = 1; n <= 999 && n < MaxConex; ++n)
        if (!M().Conexiones[static_cast<std::size_t>(n)].Miembros.empty())
            numeros << QString::fromStdString(NumeroConexion(n));
    return numeros;
}

}  // namespace

// The widgets belong to padre through Qt's parent chain, so the pointers returned are valid only
// while the panel exists.
PanelFiltroAsig ConstruirPanelFiltroAsig(QWidget* padre) {
    PanelFiltroAsig p;
    p.panel = new QWidget(padre);
    p.panel->setObjectName(QStringLiteral("Panel6"));
    auto* capa = new QHBoxLayout(p.panel);
    capa->setContentsMargins(2, 0, 2, 0);
    auto* titulo = new QLabel(QStringLiteral("Filtro-->"), p.panel);
    titulo->setObjectName(QStringLiteral("LFiltro"));
    capa->addWidget(titulo);
    for (std::size_t i = 0; i < kCajas.size(); ++i) {
        auto* etiqueta = new QLabel(QString::fromLatin1(kCajas[i].rotulo), p.panel);
        etiqueta->setObjectName(QString::fromLatin1(kCajas[i].etiqueta));
        auto* caja = new QComboBox(p.panel);
        caja->setObjectName(QString::fromLatin1(kCajas[i].nombre));
        caja->setEditable(true);
        caja->setInsertPolicy(QComboBox::NoInsert);
        caja->setMinimumWidth(80);
        capa->addWidget(etiqueta);
        capa->addWidget(caja);
        p.cajas[i] = caja;
    }
    capa->addStretch(1);
    return p;
}

Filtro FiltroDeCajas(const TextosFiltroAsig& textos) {
    std::vector<Filtro> terminos;
    for (std::size_t i = 0; i + 1 < kCajas.size(); ++i)
        if (!SinBlancos(textos[i]).empty()) terminos.push_back(Filtro::Igual(kCajas[i].campo, TextoAnsi(textos[i])));
    const std::string& conex = textos[static_cast<std::size_t>(FiltroAsig::Conex)];
    if (const int n = ConexionDeTexto(conex)) {
        // A flexible connection is looked for in NCONFLEX, any other in NCON. Typing "7" for one
        // that is not flexible gives NCON equal to "007", since the number is padded again before
        // the comparison.
        const bool flexible = M().Conexiones[static_cast<std::size_t>(n)].Flex != 0;
        terminos.push_back(Filtro::Igual(flexible ? "NCONFLEX" : "NCON", TextoAnsi(NumeroConexion(n))));
    }
    // With no term the default filter is returned, and a single term goes back as it is; Y joins
    // two or more, so a line must meet them all.
    if (terminos.empty()) return {};
    if (terminos.size() == 1) return terminos.front();
    return Filtro::Y(std::move(terminos));
}

void RellenarPanelFiltroAsig(const PanelFiltroAsig& p, TDataMod& dm) {
    // The order is that of the first four boxes; the connection box is filled apart, from the
    // model.
    const std::array<Tabla*, 4> listas = {&dm.TablaNomAsgList, &dm.TablaProfList, &dm.TablaGrupList, &dm.TablaAulaList};
    for (std::size_t i = 0; i < listas.size(); ++i) Rellenar(p.cajas[i], AbreviaturasDeLista(*listas[i]));
    Rellenar(p.caja(FiltroAsig::Conex), ConexionesConMiembros());
}

// Converts to 8-bit text, the form in which FiltroDeCajas expects the texts.
TextosFiltroAsig TextosDePanel(const PanelFiltroAsig& p) {
    TextosFiltroAsig textos;
    for (std::size_t i = 0; i < p.cajas.size(); ++i) textos[i] = AnsiDesdeQ(p.cajas[i]->currentText());
    return textos;
}

}  // namespace medranto
