// A watch on the popup menu a step brings up (a right click, the menu key):
// once the menu is up, its items' states are noted and `item` is chosen
// with a click; the menu is closed when `item` is null or disabled.
#pragma once

#include <QAction>
#include <QApplication>
#include <QMap>
#include <QMenu>
#include <QTimer>
#include <QtTest>

using EstadoMenu = QMap<QString, bool>;

class VigiaMenu {
public:
    explicit VigiaMenu(const char* item, EstadoMenu* estado = nullptr) {
        reloj_.setInterval(5);
        QObject::connect(&reloj_, &QTimer::timeout, [this, item, estado] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu || visto_) return;
            visto_ = true;
            if (estado)
                for (QAction* a : menu->actions()) (*estado)[a->objectName()] = a->isEnabled();
            QAction* a = item ? menu->findChild<QAction*>(QString::fromLatin1(item)) : nullptr;
            if (a && a->isEnabled()) QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
            else menu->close();
        });
        reloj_.start();
    }
    bool Visto() const { return visto_; }

private:
    QTimer reloj_;
    bool visto_ = false;
};
