// A solution frame: the timetable views of the generated solution.
#pragma once

#include <QWidget>

namespace medranto {

class TMarcoSoluc : public QWidget {
    Q_OBJECT
public:
    TMarcoSoluc(int ranura, QWidget* padre);
    int ranura() const { return ranura_; }
    void RefrescaSoluc();

signals:
    void cerrado(int ranura);

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    int ranura_;
};

}  // namespace medranto
