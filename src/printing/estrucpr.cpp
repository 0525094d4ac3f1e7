#include "printing/estrucpr.h"

#include <algorithm>

#include "app/modulo.h"
#include "model/traduccion.h"
#include "platform/grid/editores_campo.h"
#include "platform/ui/texto_qt.h"
#include "printing/columnas_fijas.h"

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

// "ASIG" shows the subject, "AULAS" every room of the line.
const DefColumnaFija kColumnas[] = {
    {{3, 27, 27, 16}, {"SNum", "N\xBA"}, {}, "N", 3, 27},
    {{35, 27, 29, 16}, {"SAsig", "Asig."}, {}, "ASIG", 35, 192},
    {{229, 27, 91, 16}, {"SGrupo", "Grupo"}, {}, "GRUP", 229, 90},
    {{326, 27, 56, 16}, {"SProf", "Prof."}, {}, "PROF", 327, 90},
    {{428, 27, 84, 16}, {"SAula", "Aula"}, {}, "AULAS", 429, 180},
    {{614, 27, 22, 16}, {nullptr, "N\xBAH"}, {}, "NHORAS", 616, 20},
    {{639, 27, 75, 16}, {"SSesiones", "Sesiones"}, {}, "SESI", 638, 78},
    {{762, 27, 21, 16}, {nullptr, "NALUM"}, {}, "NALUM", 761, 21},
    {{787, 27, 8, 16}, {nullptr, "TIPO"}, {}, "TIPO", 787, 13},
    {{801, 27, 28, 16}, {nullptr, "NCon"}, {}, "NCON", 802, 31},
    {{834, 27, 41, 16}, {"SCon", "Con"}, {"SFlex", "Flex"}, "NCONFLEX", 835, 31},
    {{879, 27, 41, 16}, {nullptr, "NivCon"}, {}, "NIVELCON", 880, 31},
    {{925, 27, 68, 16}, {"SSesiones", "Sesiones"}, {"SCon", "Con"}, "SESICON", 925, 67},
};

// The right edge of the last column before any widens: a narrower sheet
// draws the entity and line bands smaller, so that no column is lost past
// its edge.
constexpr int kAnchoDiseno = 995;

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

QString TextoDeLinea(const std::string& campo, Tabla& asig, Tabla& nombres) {
    if (campo == "ASIG") return AsignaturaDeLinea(asig, nombres);
    if (campo == "AULAS") return AulasDeLinea(asig);
    return TextoCampo(asig, campo);
}

// The name in an entity's heading: a group's shift, level, course and
// letter, a teacher's or a room's name.
QString NombreEntidad(TipoRecurso tipo, Tabla& t) {
    if (tipo != TipoRecurso::Grup) return TextoCampo(t, "NOMBRE");
    return QStringList{TextoCampo(t, "TURNO"), TextoCampo(t, "NIVEL"), TextoCampo(t, "CURSO"), TextoCampo(t, "GRUPO")}
        .join(QStringLiteral("  "));
}

// The heading's abbreviation and name as wide as the widest of `entidades`
// (the name pushed over by a wider abbreviation); the layout reaches as far
// as the name.
void EnsancharEncabezado(Elemento& abrev, Elemento& nombre, TipoRecurso tipo, Tabla& entidades, int& derecha) {
    int anchoAbrev = 0, anchoNombre = 0;
    for (entidades.Primero(); !entidades.Eof(); entidades.Siguiente()) {
        anchoAbrev = std::max(anchoAbrev, MedirTexto(abrev.fuente, TextoCampo(entidades, "ABREV")).width());
        anchoNombre = std::max(anchoNombre, MedirTexto(nombre.fuente, NombreEntidad(tipo, entidades)).width());
    }
    Ensanchar(abrev, anchoAbrev, nombre);
    nombre.caja.setWidth(std::max(nombre.caja.width(), anchoNombre));
    derecha = std::max(derecha, nombre.caja.right() + 1);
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
    QRSubDetail1.alto = 24;
    Table1.Abrir();
    Table2.Abrir();
    Table3.Abrir();
    int derecha = kAnchoDiseno;
    const auto texto = [this](const std::string& campo) { return TextoDeLinea(campo, Table2, Table3); };
    const std::vector<ColumnaFija> columnas = ColumnasFijas(kColumnas, Table2, fuente, texto, derecha);
    EnsancharEncabezado(abrev, nombre, tipo, Table1, derecha);
    const std::vector<TextoDeCampo> lineas = PonerColumnasFijas(kColumnas, columnas, BandaDetalle, QRSubDetail1, fuente);
    BandaDetalle.escala = QRSubDetail1.escala = std::min(1.0, QR.hoja.AnchoColumna() / static_cast<double>(derecha));
    QR.AntesDeImprimir = nullptr;
    RecorrerMaestroDetalle(
        Table1, BandaDetalle,
        [this, tipo, &abrev, &nombre]() -> Tabla& {
            abrev.texto = TextoCampo(Table1, "ABREV");
            nombre.texto = NombreEntidad(tipo, Table1);
            const Valor clave = Table1.Campo("ABREV").valor();
            Table2.FijarRango({clave}, {clave});
            return Table2;
        },
        QRSubDetail1,
        [this, lineas](Tabla& asig) {
            for (const TextoDeCampo& l : lineas) l.elemento->texto = TextoDeLinea(l.campo, asig, Table3);
        });
    auto recorrer = QR.AntesDeImprimir;
    QR.AntesDeImprimir = [this, recorrer] {
        Centro();
        recorrer();
    };
}

}  // namespace medranto
