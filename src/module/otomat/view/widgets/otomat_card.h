#pragma once

// The two painted cards of the remote vend: a machine (device icon over its label, the link's
// badge at the start corner, a warning at the end corner for a v1 machine) and a shelf (its
// name, its product and price, or "urun_tanimli_degil"). Painted, not composed of labels, so
// that a club with hundreds of machines opens at once.

#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

namespace otomat {

class OtomatCard final : public QWidget
{
    Q_OBJECT
public:
    struct Face
    {
        //! Material icon over the lines; empty: none.
        QString icon;
        int iconSize = 45;
        QStringList lines;
        //! Badge at the top start corner (brown) and at the top end corner (orange); empty: none.
        QString startBadge;
        QString endBadge;
        int height = 140;
        //! Greyed out, for a card whose tap does nothing (the lines say why).
        bool dimmed = false;
    };

    explicit OtomatCard(Face face, std::function<void()> onTap = {}, QWidget *parent = nullptr);

    const Face &face() const { return m_face; }
    //! Acts as a tap does.
    void tap();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QFont lineFont() const;

    Face m_face;
    std::function<void()> m_onTap;
};

} // namespace otomat
