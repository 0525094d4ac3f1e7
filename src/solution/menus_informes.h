// The popup menus of a solution frame's report grids: on the unplaced
// sessions copy, place by a generation run and the generation wizard; on
// the placed, fixed, marked and reassigned sessions, the sessions against
// the time maps or the alternation and the free periods, copy, move by a
// generation run and the wizard. The teachers' information has none. The
// items' keys work in the grid that has the focus.
#pragma once

#include <QObject>

class QAction;
class QMenu;

namespace medranto {

class RejillaInforme;
class TMarcoSoluc;

class MenusInformes : public QObject {
    Q_OBJECT
public:
    explicit MenusInformes(TMarcoSoluc& marco);

    // Enable the items as each menu pops up.
    void PopupMenuSinColocarPopup();
    void PopupMenuOtrosInformesPopup();
    // The session of the report's current row becomes the stored one.
    void MCopiar1Click();
    // The unplaced session of the current row is placed by a generation run.
    void MPonerGenerarClick();

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    QMenu* Menu(const char* nombre);
    void Conectar(RejillaInforme* rejilla, QMenu* menu);
    void AlAbrir(QMenu* menu);

    TMarcoSoluc& marco_;
    QMenu* sinColocar_ = nullptr;
    QMenu* otros_ = nullptr;
};

}  // namespace medranto
