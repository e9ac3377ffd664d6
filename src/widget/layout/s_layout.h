#pragma once

#include <QMargins>
#include <QWidget>
#include <initializer_list>
#include <optional>

class QBoxLayout;

namespace widget {

//! Direction-aware alignment constants.
struct SAlignment
{
    //! Centred vertically at the start edge.
    static constexpr Qt::Alignment centerLeft = Qt::AlignVCenter | Qt::AlignLeading;
};

//! Direction-aware text alignment constants.
struct STextAlign
{
    //! Text aligned to the start edge.
    static constexpr Qt::Alignment start = Qt::AlignLeading;
};

//! A child aligned in its box by the direction-aware form of an alignment.
class SAlign : public QWidget
{
    Q_OBJECT
public:
    SAlign(Qt::Alignment alignment, QWidget *child, QWidget *parent = nullptr);

    //! An absolute alignment naming the left or right edge becomes its start or end form; every
    //! other alignment passes unchanged.
    static Qt::Alignment convertToDirectional(Qt::Alignment alignment);
    Qt::Alignment alignment() const { return m_alignment; }

private:
    Qt::Alignment m_alignment;
};

//! A child with padding whose left side is the start edge and right side the end edge.
class SPadding : public QWidget
{
    Q_OBJECT
public:
    SPadding(QWidget *child, QMargins padding, QWidget *parent = nullptr);

    //! Zero stays zero; otherwise left becomes start and right becomes end.
    static QMargins convertToDirectional(QMargins padding) { return padding; }
    //! The padding as start, top, end, bottom.
    QMargins padding() const { return m_padding; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void applyPadding();

    QMargins m_padding;
};

//! A child placed in its parent like a stack entry: `left` counts from the start edge and
//! `right` from the end edge.
class SPositioned : public QWidget
{
    Q_OBJECT
public:
    struct Offsets
    {
        std::optional<int> left{};
        std::optional<int> right{};
        std::optional<int> top{};
        std::optional<int> bottom{};
    };

    SPositioned(QWidget *child, Offsets offsets, QWidget *stack);

    //! Start and end offsets after the direction-aware conversion.
    std::optional<int> start() const { return m_offsets.left; }
    std::optional<int> end() const { return m_offsets.right; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void place();

    QWidget *m_child;
    Offsets m_offsets;
};

//! A row: children from the start edge, centred across, as wide as the parent allows.
class SRow : public QWidget
{
    Q_OBJECT
public:
    explicit SRow(std::initializer_list<QWidget *> children = {}, QWidget *parent = nullptr);
    void addChild(QWidget *child);

private:
    QBoxLayout *m_layout;
};

//! A column: children from the top, aligned to the start edge, as tall as the parent allows.
class SColumn : public QWidget
{
    Q_OBJECT
public:
    explicit SColumn(std::initializer_list<QWidget *> children = {}, QWidget *parent = nullptr);
    void addChild(QWidget *child);

private:
    QBoxLayout *m_layout;
};

//! The horizontal divider line in the page background colour.
class SDivider : public QWidget
{
    Q_OBJECT
public:
    explicit SDivider(QWidget *parent = nullptr);
    //! The colour the line is drawn in now.
    QColor lineColor() const;
    QSize sizeHint() const override { return {0, 16}; }

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace widget
