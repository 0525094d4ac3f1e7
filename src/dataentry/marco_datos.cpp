#include "dataentry/marco_datos.h"

#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace medranto {

TMarcoDatos::TMarcoDatos(QWidget* padre) : QWidget(padre) {
    setObjectName(QStringLiteral("MarcoDatos"));
    paginas_ = new QTabWidget(this);
    paginas_->setObjectName(QStringLiteral("PageControl"));
    const std::pair<const char*, const char*> pestanas[] = {
        {"TabNomAsg", "Nombres de asignaturas"}, {"TabProfes", "Profesores"}, {"TabGrupos", "Grupos"},
        {"TabAulas", "Aulas"}, {"TabAsig", "Asignaturas"}, {"TabConex", "Conexiones"}};
    for (const auto& [nombre, titulo] : pestanas) {
        auto* tabla = new QTableWidget(paginas_);
        tabla->setObjectName(QString::fromLatin1(nombre));
        paginas_->addTab(tabla, QString::fromUtf8(titulo));
    }
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->addWidget(paginas_);
}

}  // namespace medranto
