/*
 * Builds the column lists of the data grids, the list of subject-line columns that depend on a
 * switch, and the captions of the lookup dialogs. Each builder puts a field name, a width and a
 * title together through Col, ColCasilla or ColLista, and takes its titles from T at the time of
 * the call. The field names tie the parts together: ColumnasOpcionalesAsig names columns that
 * ColumnasAsig creates, so a renamed field has to change in both. TituloDeLista searches the table
 * of TitulosListas, which keeps keys and default texts and leaves the translation to each request.
 */
#include "dataentry/columnas_marco.h"

#include <string>

#include "model/modelo.h"
#include "model/traduccion.h"
#include "platform/ui/texto_qt.h"

namespace medranto {

namespace {

QString T(const char* clave, const char* defecto) { return QDesdeAnsi(Traducir(clave, defecto)); }

// A title of several parts, each translated by itself and joined without blanks.
QString T2(const char* clave1, const char* defecto1, const char* clave2, const char* defecto2) {
    // With the defaults, "Sesiones" and "Conexión" give "Sesiones~Conexión", a title of two lines.
    return T(clave1, defecto1) + QLatin1Char('~') + T(clave2, defecto2);
}

// The loops below pass the c_str() of a temporary string, which dies at the end of their
// statement. ColumnaDatos must therefore hold its own copy of the field name, as a bare pointer
// would dangle.
ColumnaDatos Col(const char* campo, int ancho, QString titulo) { return {campo, std::move(titulo), ancho}; }

// The fourth value is given only because the editor comes after it in the aggregate; the values
// follow the order of the members of ColumnaDatos.
ColumnaDatos ColCasilla(const char* campo, int ancho, QString titulo) {
    return {campo, std::move(titulo), ancho, false, EditorColumna::Casilla};
}

// The member soloLista is not set here and keeps its default; a caller that wants another value
// changes it on the returned column.
ColumnaDatos ColLista(const char* campo, int ancho, QString titulo, QStringList elementos) {
    return {campo, std::move(titulo), ancho, false, EditorColumna::Lista, std::move(elementos)};
}

// The empty text comes first, so the position of an item equals its level: item 0 is no level and
// item 20 is "20".
QStringList NivelesConexion() {
    QStringList niveles{QString()};
    for (int i = 1; i <= 20; ++i) niveles << QString::number(i);
    return niveles;
}

// "N" followed by the translated "Grupos", cut to three characters.
QString TituloNGr() { return (QStringLiteral("N") + T("SGrupos", "Grupos")).left(3); }

// The digits of the largest number of a line: "Nº" shows it whole.
constexpr int CifrasLinea = 5;       // subject lines, up to MaxAsig
// Four digits reach 9999. If either limit grows past that, this width has to grow with it.
constexpr int CifrasLineaPlan = 4;   // plan and department lines, up to MaxAsigProf and MaxAsigDepart

}  // namespace

// ACTIV is a check box here, while the column of the same name and title in ColumnasAsig is a
// plain one.
std::vector<ColumnaDatos> ColumnasNomAsg() {
    return {Col("N", 4, T("SNum", "N\xBA")),
            Col("ABREV", 12, QStringLiteral("Abrev.")),
            Col("ABREV8", 12, T("SAbrevLarga", "Abrev.larga")),
            Col("NOMBRE", 80, T("SNombre", "Nombre")),
            Col("POND", 5, T("SPond", "Pond.")),
            ColCasilla("ACTIV", 5, T("SActiv", "Activ.")),
            Col("DENIVEL", 10, T("SDeNivel", "de Nivel")),
            Col("DECURSO", 10, T("SDeCurso", "de Curso"))};
}

std::vector<ColumnaDatos> ColumnasConcierto() {
    // The language file is consulted for these two titles only with the switch on; otherwise the
    // Spanish literals are used as they stand.
    const bool traducir = M().usarConcierto != 0;
    // The literal "C\xF3" "digo" is split because a hexadecimal escape takes every hex digit that
    // follows: joined, the "d" would become part of the escape. "Descripci\xF3n" needs no split,
    // since "n" is not a hex digit.
    return {Col("N", 5, QStringLiteral("N\u00BA")),
            Col("CODCONC", 20, traducir ? T("SCodigo", "C\xF3" "digo") : QStringLiteral("C\u00F3digo")),
            Col("DESCONC", 60, traducir ? T("SDescripcion", "Descripci\xF3n") : QStringLiteral("Descripci\u00F3n"))};
}

std::vector<ColumnaDatos> ColumnasAsig(bool todas) {
    // Chooses the first width for the whole table and the second for a detail grid: ancho(10, 12)
    // gives 10 and 12. The first is not always the smaller, as SESI and SESICON take 10 and 8.
    auto ancho = [todas](int general, int detalle) { return todas ? general : detalle; };
    std::vector<ColumnaDatos> c = {
        Col("N", CifrasLinea, T("SNum", "N\xBA")),
        ColCasilla("MARCA", 5, T("SMarca", "Marca")),
        Col("ASIG", ancho(10, 12), T("SAsig", "Asig.")),
        Col("NOMASIG", 40, T("SNomAsig", "Nombre de asignatura")),
        Col("GRUP", ancho(10, 12), T("SGrupo", "Grupo")),
        Col("PROF", ancho(10, 12), T("SProf", "Prof.")),
    };
    // The fields count from 0 and the titles from 1, so AULA0 is shown as "Aula1" and AULA4 as
    // "Aula5".
    for (int k = 0; k < 5; ++k)
        c.push_back(Col(("AULA" + std::to_string(k)).c_str(), ancho(10, 12), T("SAula", "Aula") + QString::number(k + 1)));
    // The first item is one blank, not an empty text. BANDAH takes the same item below.
    const QStringList tipos{QStringLiteral(" "), QStringLiteral("G"), QStringLiteral("B")};
    c.push_back(Col("ACTIV", ancho(10, 12), T("SActiv", "Activ.")));
    c.push_back(Col("EDIFICIO", ancho(1, 3), T("SEdif", "Edif")));
    c.push_back(Col("NALUM", 4, T("SNalum", "N\xBA~Alum")));
    c.push_back(Col("NHORAS", ancho(3, 4), T("SNHor", "N\xBA~Hor")));
    c.push_back(Col("SESI", ancho(10, 8), T("SSesiones", "Sesiones")));
    // This is the only list column here with soloLista cleared; NIVELCON, BANDAH and the TIPO of
    // ColumnasAsigDepart keep the default.
    ColumnaDatos tipo = ColLista("TIPO", ancho(1, 4), T("STipo", "Tipo"), tipos);
    tipo.soloLista = false;
    c.push_back(tipo);
    c.push_back(Col("NCON", ancho(3, 5), T("SConex", "Conex")));
    c.push_back(Col("SESICON", ancho(10, 8), T2("SSesiones", "Sesiones", "SConexion", "Conexi\xF3n")));
    c.push_back(Col("NCONFLEX", ancho(3, 4), T2("SConex", "Conex", "SFlex", "Flex")));
    // T2 gives "Nivel~C" and "Flex" is added without a separator, so the defaults read
    // "Nivel~CFlex", with "CFlex" on the second line.
    c.push_back(ColLista("NIVELCON", ancho(2, 4), T2("SNivel", "Nivel", "SCon", "C") + T("SFlex", "Flex"), NivelesConexion()));
    // With the switch on, both layouts share one translated title. With it off the title is fixed,
    // and the whole table's has no dot after "Cod".
    c.push_back(Col("CCONCIERTO", 10,
                      M().usarConcierto ? T("SCodConcierto", "Cod.~Concierto")
                                        : (todas ? QStringLiteral("Cod~Concierto") : QStringLiteral("Cod.~Concierto"))));
    // mid(0, 1) copies just the blank item, so the choices are " ", "0" and "1" and tipos itself
    // stays unchanged.
    c.push_back(ColLista("BANDAH", 1, T("SMarco", "Marco"), tipos.mid(0, 1) << QStringLiteral("0") << QStringLiteral("1")));
    return c;
}

std::vector<ColumnaDatos> ColumnasAsigProf() {
    std::vector<ColumnaDatos> c = {Col("N", CifrasLineaPlan, T("SNum", "N\xBA")), Col("ASIG", 12, T("SAsig", "Asig.")),
                                   Col("NIVEL", 7, T("SNivel", "Nivel")), Col("CURSO", 5, T("SCurso", "Curso"))};
    // Adds ten pairs, PR1 and NGR1 to PR10 and NGR10, which with the four columns above make 24.
    for (int n = 1; n <= 10; ++n) {
        c.push_back(Col(("PR" + std::to_string(n)).c_str(), 12, T("SProf", "Prof.")));
        c.push_back(Col(("NGR" + std::to_string(n)).c_str(), 3, TituloNGr()));
    }
    return c;
}

std::vector<ColumnaDatos> ColumnasAsigDepart() {
    std::vector<ColumnaDatos> c = {
        Col("N", CifrasLineaPlan, T("SNum", "N\xBA")),
        ColCasilla("MARCA", 2, T("SActiva", "Act~iva")),
        Col("ASIG", 12, T("SAsig", "Asig.")),
        Col("NIVEL", 5, T("SNivel", "Nivel")),
        Col("CURSO", 3, T("SCurso", "Curso")),
        Col("NHORAS", 2, T("SNHor", "N\xBA~Hor")),
        Col("SESI", 8, T("SSesiones", "Sesiones")),
        ColLista("TIPO", 4, T("STipo", "Tipo"), {QStringLiteral(" "), QStringLiteral("G"), QStringLiteral("B")}),
        Col("NGRUPOS", 2, T("SNumGrup", "Num~grupos")),
        Col("THORAS", 4, QStringLiteral("Total~horas")),
        Col("GRUPOS", 20, T("SGruposSepComas", "Grupos~(separados por comas)")),
        ColCasilla("PROFINDET", 2, T("SProfIndet", "Prof~indet")),
    };
    // Adds ten groups of three, PRn, NGRn and GRn, to the twelve columns above, 42 in all. GR1 is
    // wider than the other nine, 10 against 8.
    for (int n = 1; n <= 10; ++n) {
        c.push_back(Col(("PR" + std::to_string(n)).c_str(), 12, T("SProf", "Prof.")));
        c.push_back(Col(("NGR" + std::to_string(n)).c_str(), 2, TituloNGr()));
        c.push_back(Col(("GR" + std::to_string(n)).c_str(), n == 1 ? 10 : 8, T("SGrupos", "Grupos")));
    }
    return c;
}

// Hidden columns are listed too, with mostrada false, so a caller can both show and hide. The
// values are read from the model at the call; after a switch changes, the list must be asked for
// again. AULA0 is absent because no switch governs it.
std::vector<ColumnaOpcional> ColumnasOpcionalesAsig() {
    const TModelo& m = M();
    std::vector<ColumnaOpcional> c = {{"NOMASIG", m.usarNombresAsig != 0}, {"NCONFLEX", m.usarConexFlex != 0},
                                      {"NIVELCON", m.usarConexFlex != 0},  {"CCONCIERTO", m.usarConcierto != 0},
                                      {"BANDAH", m.usarBandas != 0}};
    for (const char* aula : {"AULA1", "AULA2", "AULA3", "AULA4"}) c.push_back({aula, m.usarAulasAlter != 0});
    return c;
}

// The table is built on the first call and lives until the program ends, so the reference may be
// kept. A dialog name should stand in one entry only, since TituloDeLista stops at the first
// match.
const std::vector<TituloLista>& TitulosListas() {
    static const std::vector<TituloLista> titulos = {
        {"SListaNomAsig", "Lista de nombres de asignaturas",
         {"wwDBLookupComboDlgNomAsg", "wwDBLookupComboDlgNomAsg1", "wwDBLookupComboDlgAsig2"}},
        {"SListaGrup", "Lista de grupos",
         {"wwDBLookupComboDlgGrupos", "wwSearchDialogGrup", "wwDBLookupComboDlgGrupos1", "wwDBLookupComboDlgGrup2"}},
        {"SListaProf", "Lista de profesores",
         {"wwDBLookupComboDlgProfes", "wwSearchDialogProf", "wwDBLookupComboDlgProfes1", "wwDBLookupComboDlgProfes2",
          "wwDBLookupComboDlgProf2", "wwDBLookupComboDlgProfes3", "wwDBLookupComboDlgProfes4"}},
        {"SListaAulas", "Lista de aulas",
         {"wwDBLookupComboDlgAulas00", "wwDBLookupComboDlgAulas01", "wwDBLookupComboDlgAulas02",
          "wwDBLookupComboDlgAulas03", "wwDBLookupComboDlgAulas04", "wwSearchDialogAula", "wwDBLookupComboDlgAulas1",
          "wwDBLookupComboDlgAulas2"}},
        {"SListaNivCur", "Lista de Niveles y Cursos",
         {"wwDBLookupComboDlgNivCurNiv", "wwDBLookupComboDlgNivCurCur", "wwDBLookupComboDlgNivCurNiv2",
          "wwDBLookupComboDlgNivCurCur2"}},
        {"SConexiones", "Conexiones", {"wwSearchDialogConex"}},
        {"SListaActiv", "Lista de actividades", {"wwDBLookupComboDlgNomActiv", "wwDBLookupComboDlgNomActiv2"}},
        {"SDepartamento", "Departamento", {"wwSearchDialogDepart"}},
    };
    return titulos;
}

// Turning one side into a std::string makes this a comparison of characters, not of pointers; it
// is case-sensitive and dialogo must not be null. For example, "wwSearchDialogGrup" leads to
// SListaGrup, whose default is "Lista de grupos".
QString TituloDeLista(const char* dialogo) {
    for (const TituloLista& l : TitulosListas())
        for (const char* d : l.dialogos)
            if (std::string(d) == dialogo) return T(l.clave, l.defecto);
    return {};
}

}  // namespace medranto
