#pragma once

#include <QColor>
#include <QWidget>

class QVariantAnimation;

namespace widget {

//! The turning arc that every loading face of the client shows: one turn a second while it is
//! shown, still while hidden.
class BusySpinner final : public QWidget
{
    Q_OBJECT
public:
    struct Look
    {
        int penWidth = 0; //!< 0: a tenth of the size, at least 2
        QColor colour{};  //!< invalid: the theme's primary colour
        int sweepDegrees = 270;
        bool track = false; //!< a faint full ring under the arc
    };

    explicit BusySpinner(int size, QWidget *parent = nullptr);
    BusySpinner(int size, Look look, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    Look m_look;
    QVariantAnimation *m_turn;
};

} // namespace widget
