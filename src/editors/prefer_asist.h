// The preference wizard: composes items of a macro text (code, hours and
// days) without typing their syntax. The sample box holds the macro text
// being built, always in its normal form.
#pragma once

#include <QDialog>
#include <QString>
#include <array>

#include "model/modelo.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

namespace medranto {

class TFormPrefAsist : public QDialog {
    Q_OBJECT
public:
    explicit TFormPrefAsist(QWidget* padre);

    // The macro text of the sample box (8-bit text on the model's side).
    void FijarMuestra(const QString& texto);
    QString Muestra() const;

    void BAnadirClick();
    void BBorrarClick();
    void BOKClick();

private:
    void FormCreate();
    void CBTodosDiasClick();
    void CBNumDiasClick();
    void CBLunesClick();  // a day box was ticked
    QString Codigo() const;
    bool NumDiasValido() const;
    static QString TextoNormal(const TCodigoPref& codigo);
    void AvisarDemasiados();

    std::array<QRadioButton*, 6> tipos_{};
    QLineEdit* edDesde_ = nullptr;
    QLineEdit* edHasta_ = nullptr;
    QCheckBox* cbTodosDias_ = nullptr;
    std::array<QCheckBox*, 7> dias_{};
    QCheckBox* cbNumDias_ = nullptr;
    QLineEdit* edNumDias_ = nullptr;
    QPlainTextEdit* edMuestra_ = nullptr;
};

}  // namespace medranto
