// The page control of the data frame: each tab drawn as a rounded block in
// the colour of its page, whatever tabs are hidden.
//
// A tab chosen while the focus is in the page shown moves the focus
// straight to the new page: the tab bar holds it while the pages change.
//
// Events: a tab the user chooses (click or keys) gives `AlCambiarUsuario`
// with the page left and the page chosen; a page made current from code
// (`MostrarDesdeCodigo`) gives no event, and its owner runs that page's
// show handler itself.
#pragma once

#include <QColor>
#include <QTabBar>
#include <QTabWidget>
#include <functional>

namespace medranto {

// The colour of page p (0 to 11) of the data frame.
QColor ColorPestana(int pagina);

class BarraPestanas : public QTabBar {
    Q_OBJECT
public:
    using QTabBar::QTabBar;
    bool dibujoPropio = true;  // false: drawn plainly

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
};

class PestanasDatos : public QTabWidget {
    Q_OBJECT
public:
    explicit PestanasDatos(QWidget* padre);

    void MostrarDesdeCodigo(int pagina);
    // Shows or hides a tab; when the current one goes, the page that takes
    // its place gives no event either.
    void FijarVisibleDesdeCodigo(int pagina, bool visible);
    void DibujoPropio(bool propio);
    std::function<void(int anterior, int nueva)> AlCambiarUsuario;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    int actual_ = 0;
    bool desdeCodigo_ = false;
};

}  // namespace medranto
