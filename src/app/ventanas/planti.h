// The templates window: choose, create and edit the curriculum templates
// (subject names, courses and the subjects of each course) on the template
// tables of the data module. Modal; the connection to the chosen template is
// closed when the window goes.
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>
#include <string>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSplitter;
class QTabWidget;
class QTableView;

namespace medranto {

class MuestraColor;
class ModeloPlanti;
class Tabla;
class TDataMod;
class TMainForm;

class TMarcoPlanti : public QDialog {
    Q_OBJECT
public:
    using Traductor = std::function<void(QWidget*)>;
    TMarcoPlanti(QWidget* padre, TDataMod& dm, Traductor traducir = {});
    ~TMarcoPlanti() override;

    // The input box asking the name of a new template; an empty answer
    // means Cancel.
    std::function<QString(QWidget*, const QString& titulo)> PedirNombre;
    // The course search of the navigator: one of the rows, empty for Cancel.
    std::function<QString(QWidget*, const QString& titulo, const QStringList& filas)> ElegirCurso;

    void cbPlantillasChange();
    void BCrearPlantillaClick();
    void TabNomAsgEnter();
    void TabCursosEnter();
    void DatSourceNivCurPlDataChange();
    void DataSourceNomAsgPlDataChange();
    void BColorAsigClick();
    void DBGridPlTitleButtonClick(QTableView* rejilla, int columna);
    void MInsertarClick();
    void MSuprimirLineaClick();

    Tabla* TablaActualPlanti() const { return actual_; }
    const std::string& OrdenPlanti() const { return orden_; }

    // Salir, Escape and the window's close button store the course typed
    // into the boxes first.
    void done(int resultado) override;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Construir();
    QWidget* ConstruirCabecera();
    QWidget* ConstruirTabNomAsg();
    QWidget* ConstruirTabCursos();
    QWidget* ConstruirPanelCurso();
    void ConstruirMenuRejillas();
    void FormCreate();
    void FormDestroy();
    void ListarEnCaja();
    void AbrirElegida(const QString& nombre);
    void MostrarTabNomAsg();
    void PonerTitulos();
    void RenumerarActual();
    void Navegar(int boton);
    void EscribirCurso(const char* campo, const QString& texto);
    void BuscarCurso();
    void DBGridAsigCurPlEnter();
    void GrabarCursoPendiente();
    bool ConfirmarReemplazo(const QString& nombre);
    void Avisar(const char* clave, const char* defecto);

    TDataMod& dm_;
    Traductor traducir_;
    Tabla* actual_ = nullptr;
    std::string orden_;

    QComboBox* cbPlantillas_ = nullptr;
    QTabWidget* pageControl_ = nullptr;
    QSplitter* splitNomAsg_ = nullptr;
    QSplitter* splitCursos_ = nullptr;
    QTableView* gridNomAsg_ = nullptr;
    QTableView* gridAsigCur_ = nullptr;
    ModeloPlanti* modeloNomAsg_ = nullptr;
    ModeloPlanti* modeloAsigCur_ = nullptr;
    MuestraColor* shapeMuestra_ = nullptr;
    MuestraColor* shapeMuestraSolido_ = nullptr;
    QLineEdit* editNivel_ = nullptr;
    QLineEdit* editCurso_ = nullptr;
};

// Opens the window modally, from its menu item of the main window.
void MConfigurarplantillas0Click(TMainForm& v);

}  // namespace medranto
