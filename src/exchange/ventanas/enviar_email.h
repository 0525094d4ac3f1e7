// The dialog that e-mails timetables as PDF files: to each marked teacher
// his own (and that of the group he tutors), to the administration all of
// them; straight to the SMTP server or, for a Gmail server, through the
// outside sender "EnviarGmail" that reads the mail file. It edits the
// e-mail settings, stored back into the model however it closes.
#pragma once

#include <QDialog>
#include <QString>
#include <vector>

#include "exchange/correo_horarios.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QTableWidget;
class QTabWidget;

namespace medranto {

class TMainForm;

class TFormEnviarEmail : public QDialog {
    Q_OBJECT
public:
    // `pdf` writes the timetable files the messages carry.
    TFormEnviarEmail(QWidget* padre, HacerPdf pdf);

    void BMarcaTodosClick();
    void BDesmarcaTodosClick();
    void BEnviarProfesClick();
    void BEnviarAdminClick();

    // Starts the outside sender found in the program folder, else on the
    // path; 1 when it started.
    int LanzarEnviarGmail(const QString& programa);

protected:
    void done(int resultado) override;

private:
    HacerPdf pdf_;
    std::vector<FilaProfesor> filas_;
    QTabWidget* paginas_ = nullptr;
    QTableWidget* rejilla_ = nullptr;
    QLineEdit* edTituloProfes_ = nullptr;
    QLineEdit* edTituloAdmin_ = nullptr;
    QLineEdit* edDireccionAdmin_ = nullptr;
    QLineEdit* edDireccionCentro_ = nullptr;
    QLineEdit* edSmtp_ = nullptr;
    QLineEdit* edPuerto_ = nullptr;
    QLineEdit* edUsuario_ = nullptr;
    QLineEdit* edPassword_ = nullptr;
    QPlainTextEdit* memoProfes_ = nullptr;
    QPlainTextEdit* memoAdmin_ = nullptr;
    QCheckBox* cbGmail_ = nullptr;
    QCheckBox* cbAutSegura_ = nullptr;

    QWidget* PaginaProfes();
    QWidget* PaginaAdmin();
    QWidget* PaginaConfig();
    void LeerProfesores();
    void MostrarMarcas();
    void CeldaPulsada(int fila, int columna);
    void CargarAjustes();
    void GuardarAjustes();
    CorreoSaliente Saliente(const QLineEdit* asunto, const QPlainTextEdit* texto) const;
    // Writes the mail file, then starts the outside sender or sends by SMTP.
    void Enviar(DestinoCorreo destino, const CorreoSaliente& correo, const std::vector<DestinatarioCorreo>& destinatarios, const std::string& faltas);
};

// The menu command "Enviar email".
void MEnviarEmailClick(TMainForm& v, const char* argumento);

}  // namespace medranto
