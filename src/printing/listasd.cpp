#include "printing/listasd.h"

#include "app/modulo.h"
#include "model/traduccion.h"
#include "platform/ui/texto_qt.h"

namespace medranto {

namespace {

struct TituloInforme {
    const char* clave;
    const char* defecto;
};

TituloInforme TituloDe(Informe i) {
    switch (i) {
        case Informe::NoColocadas: return {"SSesSinColoc", "Sesiones sin colocar"};
        case Informe::Colocadas: return {"SSesColocadas", "Sesiones colocadas"};
        case Informe::Reasignadas: return {"SSesReasig", "Sesiones reasignadas"};
        case Informe::Marcadas: return {"SSesMarcadas", "Sesiones marcadas"};
        case Informe::Fijas: return {"SSesFijadas", "Sesiones fijadas"};
        case Informe::NoPrefer: return {"SSesNoPref", "Sesiones que no cumplen preferencias"};
        case Informe::NoProhib: return {"SSesNoProhib", "Sesiones que no cumplen prohibiciones"};
        case Informe::NoAlter: return {"SSesNoAlter", "Sesiones que no cumplen alternancia"};
        default: return {"", ""};
    }
}

// A title of translated parts and literal pieces (no key), joined.
struct Pieza {
    const char* clave;
    const char* texto;
};

struct ColumnaFija {
    QRect titulo;  // left, top, width, height; 0 height: one line of the report font
    std::vector<Pieza> piezas;
    const char* campo;
    int x;
    int ancho;
};

// The three titles of reassigned resources stand on two lines.
const Pieza kReasig[] = {{nullptr, "\n"}, {"SReasig", "Reasig"}};

std::vector<ColumnaFija> Columnas() {
    auto reasig = [](Pieza p) { return std::vector<Pieza>{p, kReasig[0], kReasig[1]}; };
    return {
        {{0, 94, 40, 0}, {{"SNum", "N\xBA"}}, "NUM", 2, 41},
        {{44, 94, 50, 0}, {{"SAsig", "Asig."}}, "ASIG", 43, 55},
        {{97, 94, 54, 0}, {{"SProf", "Prof."}}, "PROF", 97, 55},
        {{153, 79, 51, 31}, reasig({"SProf", "Prof."}), "PROFR", 152, 55},
        {{207, 94, 54, 0}, {{"SGrup", "Grup."}}, "GRUP", 207, 55},
        {{262, 79, 51, 31}, reasig({"SGrup", "Grup."}), "GRUPR", 262, 55},
        {{317, 94, 54, 0}, {{"SAula", "Aula"}}, "AULA", 317, 55},
        {{372, 78, 50, 35}, reasig({"SAula", "Aula"}), "AULAR", 372, 55},
        {{427, 94, 47, 0}, {{"SSesiones", "Sesiones"}}, "SESION", 426, 41},
        {{475, 94, 47, 0}, {{"STipo", "Tipo"}}, "TIPO", 474, 41},
        {{523, 94, 47, 0}, {{"SConexion", "Conexi\xF3n"}}, "CON", 522, 41},
        {{571, 94, 47, 0}, {{"SCon", "Con"}, {"SFlex", "Flex"}}, "CONFLEX", 573, 41},
        {{619, 94, 37, 0}, {{"SNivel", "Nivel"}}, "NIVELCON", 618, 28},
        {{657, 94, 70, 0}, {{"SDia", "Dia"}, {nullptr, " ("}, {"SHora", "Hora"}, {nullptr, ")"}}, "DIAHORA", 654, 71},
    };
}

QString Unir(const std::vector<Pieza>& piezas) {
    std::string r;
    for (const Pieza& p : piezas) r += p.clave ? Traducir(p.clave, p.texto) : std::string(p.texto);
    return QDesdeAnsi(r);
}

}  // namespace

TFormListasd::TFormListasd(QWidget* duenio, Informe informe)
    : MarcoLista(duenio, {114, {0, 0, 51, 55}}), tabla_(*TablaInforme(*DataMod, informe), false) {
    Logo();
    PreparacionImpresion();
    FuenteInforme();
    Centro();
    const TituloInforme titulo = TituloDe(informe);
    Titulo(titulo.clave, titulo.defecto);
    BandaDetalle.alto = 20;
    const QFont datos = FuenteArial(9);
    std::vector<Enlace> enlaces;
    for (const ColumnaFija& c : Columnas()) {
        QRect caja = c.titulo;
        if (caja.height() == 0) caja.setHeight(AltoTexto + 1);
        BandaTitulo.Texto(caja, Unir(c.piezas), fuente);
        enlaces.push_back({&BandaDetalle.Texto(QRect(c.x, 0, c.ancho, 17), QString(), datos), c.campo});
    }
    RecorrerTabla(tabla_.tabla(), std::move(enlaces));
}

}  // namespace medranto
