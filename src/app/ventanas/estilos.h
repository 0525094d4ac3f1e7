// Visual styles: the style-sheet files "Estilos/*.vsf" of the program folder.
#pragma once

#include <QString>
#include <QStringList>

class QComboBox;

namespace medranto {

class Estilos {
public:
    // Loads every readable style file of the folder, sorted by name. Index 0
    // of the list is the platform's own look; file styles follow from 1.
    explicit Estilos(const QString& carpeta);
    QStringList nombres() const;
    int numArchivos() const { return static_cast<int>(hojas_.size()); }
    // Applies style `indice`; 0 is the platform's look. False when out of range.
    bool Aplicar(int indice) const;

private:
    QStringList nombres_;
    QStringList hojas_;
};

}  // namespace medranto
