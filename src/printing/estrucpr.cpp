#include "printing/estrucpr.h"

#include <algorithm>

#include "app/modulo.h"
#include "model/traduccion.h"
#include "platform/grid/editores_campo.h"
#include "platform/ui/texto_qt.h"

namespace medranto {

namespace {

struct Entidad {
    const char* tabla;
    const char* clave;  // the field of Asig that names the entity
    ClaveTexto titulo;
};

Entidad EntidadDe(TipoRecurso t) {
    switch (t) {
        case TipoRecurso::Grup: return {"Grup", "GRUP", {"SListaGrup", "Lista de grupos"}};
        case TipoRecurso::Aula: return {"Aula", "AULA0", {"SListaAulas", "Lista de aulas"}};
        default: return {"Prof", "PROF", {"SListaProf", "Lista de profesores"}};
    }
}

// A column title: its box, and its text from one or two keys or a fixed text.
struct TituloColumna {
    QRect caja;
    ClaveTexto primera;
    ClaveTexto segunda;
};

const TituloColumna kTitulos[] = {
    {{3, 27, 27, 16}, {"SNum", "N\xBA"}, {}},
    {{35, 27, 29, 16}, {"SAsig", "Asig."}, {}},
    {{229, 27, 91, 16}, {"SGrupo", "Grupo"}, {}},
    {{326, 27, 56, 16}, {"SProf", "Prof."}, {}},
    {{428, 27, 84, 16}, {"SAula", "Aula"}, {}},
    {{614, 27, 22, 16}, {nullptr, "N\xBAH"}, {}},
    {{639, 27, 75, 16}, {"SSesiones", "Sesiones"}, {}},
    {{762, 27, 21, 16}, {nullptr, "NALUM"}, {}},
    {{787, 27, 8, 16}, {nullptr, "TIPO"}, {}},
    {{801, 27, 28, 16}, {nullptr, "NCon"}, {}},
    {{834, 27, 41, 16}, {"SCon", "Con"}, {"SFlex", "Flex"}},
    {{879, 27, 41, 16}, {nullptr, "NivCon"}, {}},
    {{925, 27, 68, 16}, {"SSesiones", "Sesiones"}, {"SCon", "Con"}},
};

struct ColumnaDetalle {
    const char* campo;
    int x;
    int ancho;
};

const ColumnaDetalle kDetalle[] = {{"GRUP", 229, 90}, {"PROF", 327, 90},    {"NHORAS", 616, 20}, {"SESI", 638, 78},
                                   {"NALUM", 761, 21}, {"TIPO", 787, 13},   {"NCON", 802, 31},   {"NCONFLEX", 835, 31},
                                   {"NIVELCON", 880, 31}, {"SESICON", 925, 67}};

// The right edge of the last column: a narrower sheet draws the entity and
// line bands smaller, so that no column is lost past its edge.
constexpr double kAnchoDiseno = 995;

QString AulasDeLinea(Tabla& asig) {
    QStringList aulas;
    for (int k = 0; k < 5; ++k) aulas << TextoCampo(asig, "AULA" + std::to_string(k));
    return aulas.join(QLatin1Char(' '));
}

// The subject of a line: its abbreviation, then its name when the subject
// names give one.
QString AsignaturaDeLinea(Tabla& asig, Tabla& nombres) {
    const QString abrev = TextoCampo(asig, "ASIG");
    const QString nombre = nombres.BuscarClave({asig.Campo("ASIG").valor()}) ? TextoCampo(nombres, "NOMBRE") : QString();
    return nombre.isEmpty() ? abrev : abrev + QStringLiteral("  ") + nombre;
}

}  // namespace

TFormEstructPr::TFormEstructPr(QWidget* duenio, TipoRecurso tipo, const std::string& orden)
    : MarcoLista(duenio, {59, {0, 2, 54, 55}, {76, 3}, {77, 29}, {341, 3}, {418, 3}, {606, 4}}),
      Table1(DataMod->FDConnection, EntidadDe(tipo).tabla, orden),
      Table2(DataMod->FDConnection, "Asig", EntidadDe(tipo).clave),
      Table3(DataMod->FDConnection, "NomAsg", "ABREV") {
    const Entidad entidad = EntidadDe(tipo);
    BandaTitulo.lineaAbajo = false;
    Logo();
    PreparacionImpresion();
    Titulo(entidad.titulo.clave, entidad.titulo.defecto);
    fuente = FuenteArial(8);
    QFont grande = FuenteArial(8, true);
    grande.setPixelSize(12);
    BandaDetalle.alto = 45;
    BandaDetalle.lineaArriba = BandaDetalle.lineaAbajo = true;
    BandaDetalle.paginaNueva = true;
    Elemento& abrev = BandaDetalle.Texto({8, 8, 110, 16}, {}, grande);
    Elemento& nombre = BandaDetalle.Texto({128, 6, 600, 16}, {}, grande);
    for (const TituloColumna& t : kTitulos) {
        const QString texto = TextoDeClaves(t.primera, t.segunda);
        Elemento& e = BandaDetalle.Texto(t.caja, texto, fuente);
        if (t.primera.clave && std::string(t.primera.clave) == "SNum") e.alineacion = Qt::AlignRight | Qt::AlignTop;
    }
    QRSubDetail1.alto = 24;
    BandaDetalle.escala = QRSubDetail1.escala = std::min(1.0, QR.hoja.AnchoColumna() / kAnchoDiseno);
    Elemento& numero = QRSubDetail1.Texto({3, 4, 27, 16}, {}, fuente);
    numero.alineacion = Qt::AlignRight | Qt::AlignTop;
    Elemento& asignatura = QRSubDetail1.Texto({35, 4, 192, 16}, {}, fuente);
    Elemento& aulas = QRSubDetail1.Texto({429, 4, 180, 16}, {}, fuente);
    std::vector<Enlace> enlaces{{&numero, "N"}};
    for (const ColumnaDetalle& c : kDetalle) enlaces.push_back({&QRSubDetail1.Texto({c.x, 4, c.ancho, 16}, {}, fuente), c.campo});
    Table1.Abrir();
    Table2.Abrir();
    Table3.Abrir();
    QR.AntesDeImprimir = nullptr;
    RecorrerMaestroDetalle(
        Table1, BandaDetalle,
        [this, tipo, &abrev, &nombre]() -> Tabla& {
            abrev.texto = TextoCampo(Table1, "ABREV");
            nombre.texto = tipo == TipoRecurso::Grup
                               ? QStringList{TextoCampo(Table1, "TURNO"), TextoCampo(Table1, "NIVEL"),
                                             TextoCampo(Table1, "CURSO"), TextoCampo(Table1, "GRUPO")}
                                     .join(QStringLiteral("  "))
                               : TextoCampo(Table1, "NOMBRE");
            const Valor clave = Table1.Campo("ABREV").valor();
            Table2.FijarRango({clave}, {clave});
            return Table2;
        },
        QRSubDetail1,
        [this, &asignatura, &aulas, enlaces](Tabla& asig) {
            Llenar(asig, enlaces);
            aulas.texto = AulasDeLinea(asig);
            asignatura.texto = AsignaturaDeLinea(asig, Table3);
        });
    auto recorrer = QR.AntesDeImprimir;
    QR.AntesDeImprimir = [this, recorrer] {
        Centro();
        recorrer();
    };
}

}  // namespace medranto
