// The cloud store dialog: lists the timetables stored on the maker's
// server, saves the open timetable there (`Tag()` 1), opens a stored one
// (`Tag()` 2) and deletes one. Each stored timetable travels as a zip
// archive by FTP; local copies live in the folder "nube" of the program
// folder. Every failure is said in a message box; the dialog closes only
// after a command that was done.
#pragma once

#include <QDialog>
#include <functional>
#include <string>

#include "exchange/servidor.h"

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace medranto {

class TMainForm;

class TFormNube : public QDialog {
    Q_OBJECT
public:
    // `salvar` writes the open timetable, with its settings file, to the
    // UTF-8 path given; false when it was not written.
    using Salvar = std::function<bool(const std::string&)>;
    TFormNube(QWidget* padre, int tag, Salvar salvar);

    int Tag() const { return tag_; }
    // Connects and lists the stored timetables; the name box gets the name
    // of `archivoActual` (8-bit path of the open timetable).
    void Iniciar(const std::string& archivoActual);
    // Fills the grid from a listing reply and keeps the listing count.
    void MostrarListaNube(std::string_view respuesta);
    // After an open: the timetable file taken out of the archive (UTF-8).
    const std::string& HorarioBajado() const { return bajado_; }
    // Once the caller tried to open it: the local files it replaced are put
    // back when it could not be opened, else their copies are dropped.
    void TerminarApertura(bool abierto);

    void SGClick();
    void BOKClick();
    void BBorrarClick();

private:
    int tag_;
    Salvar salvar_;
    ConexionServidor conexion_;
    std::string idCentro_, bajado_, nombreBajado_;
    QTableWidget* sg_ = nullptr;
    QLineEdit* edNombre_ = nullptr;
    QPushButton* bBorrar_ = nullptr;
    QPushButton* bOK_ = nullptr;

    bool Fallo(const std::string& texto);  // error box; false
    bool Pedir(const char* script, const std::string& archivo = {});
    bool SalvarEnNube();
    bool AbrirDeNube();
    void Construir();
};

// The main window's commands "Salvar horario en la nube..." and "Abrir
// horario desde la nube..." (which first offers to save a changed timetable).
void MSalvarhorarioenlanubeClick(TMainForm& v, const char*);
void MAbrirhorariodesdelanubeClick(TMainForm& v, const char*);

}  // namespace medranto
