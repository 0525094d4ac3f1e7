// A solution frame: the week timetable of one teacher, group or room, as
// the placed sessions of the model give it.
#pragma once

#include <QWidget>
#include <array>

class QComboBox;
class QTabWidget;
class QTableWidget;

namespace medranto {

enum class TipoRecurso;

class TMarcoSoluc : public QWidget {
    Q_OBJECT
public:
    TMarcoSoluc(int ranura, QWidget* padre);
    int ranura() const { return ranura_; }
    // Lists the resources again and redraws the timetable shown.
    void RefrescaSoluc();
    QTableWidget* rejilla(int vista) const { return vistas_[static_cast<std::size_t>(vista)].rejilla; }
    QComboBox* selector(int vista) const { return vistas_[static_cast<std::size_t>(vista)].selector; }

signals:
    void cerrado(int ranura);

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    struct Vista {
        QComboBox* selector = nullptr;
        QTableWidget* rejilla = nullptr;
    };
    int ranura_;
    QTabWidget* paginas_;
    std::array<Vista, 3> vistas_{};  // teacher, group, room

    void Dibujar(int vista);
};

}  // namespace medranto
