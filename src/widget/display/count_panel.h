#pragma once

// The figures over a list: a few counts, each a glyph, a number and a caption in its colour,
// and for those who may add, the add button above them. Side by side while the panel is wide;
// below `Look::narrowBelow` the first figure takes a row and the others share the next.

#include <QColor>
#include <QFrame>
#include <QList>
#include <QMargins>
#include <QString>
#include <optional>

class QGridLayout;
class QLabel;
class QPushButton;

namespace widget {

//! One figure of a `CountPanel`.
struct CountFigure
{
    QString icon;
    QColor color;
    //! The caption's key.
    QString captionKey;
    //! The number's object name.
    QString objectName;
};
//! How a `CountPanel` is drawn; the default is the outlined card of the settings pages.
struct CountPanelLook
{
    //! The outlined card of the settings pages; false: no frame (the page frames it).
    bool outlined = true;
    QMargins margins{16, 12, 16, 12};
    //! Between the figures, across and down.
    int gap = 12;
    int rowGap = 12;
    //! The number's size in pixels, and the room between glyph, number and caption.
    int numberSize = 22;
    int figureSpacing = 2;
    //! The captions' colour; unset: the scheme's onSurfaceVariant.
    std::optional<QColor> captionColor{};
    //! Below this width the figures take two rows.
    int narrowBelow = 560;
};

class CountPanel final : public QFrame
{
    Q_OBJECT
public:
    using Figure = CountFigure;
    using Look = CountPanelLook;

    //! `addKey` is the add button's key; empty: none.
    CountPanel(const QString &objectName, const QList<Figure> &figures,
               const QString &addKey = QString(), const Look &look = Look(),
               QWidget *parent = nullptr);

    //! The add button; null without one.
    QPushButton *addButton() const { return m_add; }
    //! The numbers, in the figures' order.
    void setCounts(const QList<qsizetype> &counts);
    //! Every number as "–": a failed load with nothing to count has no figures, never a zero.
    void setUnknown();
    QString figureText(int index) const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *figure(const Figure &figure, const Look &look);
    void place(bool narrow);

    QGridLayout *m_grid = nullptr;
    QList<QWidget *> m_figures;
    QList<QLabel *> m_numbers;
    QPushButton *m_add = nullptr;
    int m_narrowBelow = 0;
    bool m_narrow = false;
};

} // namespace widget
