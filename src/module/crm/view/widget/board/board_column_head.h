#pragma once

// The head of a board's column as the lead board and the work board both draw it: a leading
// icon, the column's name (bold, one line, cut with an ellipsis) and its count in a pill at the
// trailing edge, on a rounded ground; mirrored right to left. `paintBoardColumnHead` paints it
// into any cell (the work board's strip of list heads is a painted list); `BoardColumnHead` is
// the same head as a widget (the lead board's columns).

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

class QPainter;

namespace crm {

struct BoardColumnHeadLook
{
    QBrush ground;
    //! The ground's outline; none when invalid.
    QColor edge;
    int radius = 16;
    //! A Material icon's name.
    QString icon;
    QColor iconColour;
    QString title;
    QColor titleColour;
    //! The title's font, made bold; the pill's text is bold too.
    QFont titleFont;
    QString count;
    QColor pillGround;
    QColor pillText;
};

void paintBoardColumnHead(QPainter &painter, const QRect &cell, const BoardColumnHeadLook &look,
                          Qt::LayoutDirection direction);

class BoardColumnHead final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kHeight = 44;

    explicit BoardColumnHead(BoardColumnHeadLook look, QWidget *parent = nullptr);
    void setCount(const QString &count);
    //! The count the pill shows.
    const QString &count() const { return m_look.count; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    BoardColumnHeadLook m_look;
};

} // namespace crm
