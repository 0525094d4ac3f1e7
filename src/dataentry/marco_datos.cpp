#include "dataentry/marco_datos.h"

#include <QHeaderView>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "app/modulo.h"
#include "model/errores_entrada.h"
#include "model/traduccion.h"
#include "platform/grid/modelo_tabla.h"
#include "platform/ui/texto_qt.h"

namespace medranto {

namespace {

struct Columna {
    const char* campo;
    const char* clave;
    const char* titulo;
    int ancho;
};

struct Pestana {
    const char* nombre;
    const char* titulo;
    Tabla TDataMod::*tabla;
    std::vector<Columna> columnas;
};

const std::vector<Pestana>& Pestanas() {
    static const std::vector<Pestana> pestanas = {
        {"TabNomAsg", "Nombres de asignaturas", &TDataMod::TablaNomAsg,
         {{"ABREV", "SAbrev", "Abrev.", 8}, {"NOMBRE", "SNombre", "Nombre", 40}, {"POND", "SPond", "Pond.", 5}}},
        {"TabProfes", "Profesores", &TDataMod::TablaProf,
         {{"ABREV", "SAbrev", "Abrev.", 8}, {"NOMBRE", "SNombre", "Nombre", 36}, {"DEPART", "SDepart", "Departamento", 20},
          {"MAXHDIA", "SMaxHDia", "M\xE1x. h/d\xED" "a", 8}, {"MINHDIA", "SMinHDia", "M\xEDn. h/d\xED" "a", 8}}},
        {"TabGrupos", "Grupos", &TDataMod::TablaGrup,
         {{"ABREV", "SAbrev", "Abrev.", 8}, {"NIVEL", "SNivel", "Nivel", 8}, {"CURSO", "SCurso", "Curso", 6},
          {"GRUPO", "SGrupo", "Grupo", 6}, {"TUTOR", "STutor", "Tutor", 12}, {"MAXALUM", "SAlumnos", "Alumnos", 8}}},
        {"TabAulas", "Aulas", &TDataMod::TablaAula,
         {{"ABREV", "SAbrev", "Abrev.", 8}, {"NOMBRE", "SNombre", "Nombre", 36}, {"MAXALUM", "SPlazas", "Plazas", 8},
          {"EDIFICIO", "SEdificio", "Edificio", 12}}},
        {"TabAsig", "Asignaturas", &TDataMod::TablaAsig,
         {{"ASIG", "SAsig", "Asig.", 8}, {"GRUP", "SGrupo", "Grupo", 8}, {"PROF", "SProf", "Prof.", 8},
          {"AULA0", "SAula", "Aula", 8}, {"NHORAS", "SHoras", "Horas", 6}, {"SESI", "SSesiones", "Sesiones", 10},
          {"NCON", "SConex", "Conex", 6}}},
    };
    return pestanas;
}

}  // namespace

TMarcoDatos::TMarcoDatos(QWidget* padre) : QWidget(padre) {
    setObjectName(QStringLiteral("MarcoDatos"));
    splitErrores_ = new QSplitter(Qt::Vertical, this);
    splitErrores_->setObjectName(QStringLiteral("SplitErrores"));
    paginas_ = new QTabWidget(splitErrores_);
    paginas_->setObjectName(QStringLiteral("PageControl"));
    gridErrores_ = new QTableView(splitErrores_);
    gridErrores_->setObjectName(QStringLiteral("gridErrores"));
    splitErrores_->addWidget(paginas_);
    splitErrores_->addWidget(gridErrores_);
    if (DataMod) {
        errores_ = new ModeloTabla(DataMod->TablaErrores,
                                   {{"TEXTO", QDesdeAnsi(Traducir("SErrores", "Errores", nullptr, 0)), 70, true},
                                    {"TABLA", QDesdeAnsi(Traducir("STabla", "Tabla", nullptr, 0)), 12, true}},
                                   gridErrores_);
        errores_->Mostrar(gridErrores_);
        gridErrores_->horizontalHeader()->setStretchLastSection(true);
    }
    for (const Pestana& p : Pestanas()) {
        auto* vista = new QTableView(paginas_);
        vista->setObjectName(QString::fromLatin1(p.nombre));
        vista->setAlternatingRowColors(true);
        paginas_->addTab(vista, QString::fromUtf8(Utf8DesdeAnsi(p.titulo).c_str()));
        if (!DataMod) continue;
        Tabla& tabla = DataMod->*p.tabla;
        std::vector<ColumnaRejilla> columnas;
        for (const Columna& c : p.columnas)
            columnas.push_back({c.campo, QDesdeAnsi(Traducir(c.clave, c.titulo, nullptr, 0)), c.ancho, true});
        auto* modelo = new ModeloTabla(tabla, columnas, vista);
        modelo->Mostrar(vista);
        vista->horizontalHeader()->setStretchLastSection(true);
        modelos_.push_back(modelo);
    }
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->addWidget(splitErrores_);
    Refrescar();
}

void TMarcoDatos::Refrescar() {
    if (!DataMod) {
        gridErrores_->hide();
        return;
    }
    Tabla& errores = DataMod->TablaErrores;
    if (!errores.Activa() && DataMod->FDConnectionTemp.Conectada()) errores.Abrir();
    if (errores.Activa()) errores.Refrescar();
    errores_->Recargar();
    gridErrores_->setVisible(ErroresEncontrados != 0);  // the checks' header rows alone are no fault
    for (std::size_t i = 0; i < modelos_.size(); ++i) {
        Tabla& tabla = DataMod->*Pestanas()[i].tabla;
        if (!tabla.Activa() && DataMod->FDConnection.Conectada()) tabla.Abrir();
        modelos_[i]->Recargar();
    }
}

}  // namespace medranto
