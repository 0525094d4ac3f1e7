// The About box: product, version and the school centre's name, with a
// picture that a word typed into the window reveals.
#pragma once

#include <QDialog>
#include <array>

class QLabel;

namespace medranto {

class TFormAcercade : public QDialog {
    Q_OBJECT
public:
    explicit TFormAcercade(QWidget* padre);

    QLabel* imagen() const { return image1_; }

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    static constexpr std::size_t TamTeclas = 20;
    std::array<char, TamTeclas> teclas_{};  // typed since the box opened or the last match
    std::size_t numTeclas_ = 0;
    QLabel* image1_ = nullptr;

    void FormCreate(QLabel* nombre);
    void FormKeyPress(char c);
};

}  // namespace medranto
