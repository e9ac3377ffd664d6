#pragma once

#include <QLayout>
#include <QList>
#include <QStyle>

namespace widget {

//! Lays its items out in reading order, one line after another, wrapping to a new line when the
//! next item does not fit the width (chips, tags, badges). Mirrored under right-to-left. The
//! height follows the width (`hasHeightForWidth`), so a flow inside a vertical layout takes
//! exactly the lines it needs.
class FlowLayout final : public QLayout
{
public:
    explicit FlowLayout(QWidget *parent = nullptr, int horizontalSpacing = 8,
                        int verticalSpacing = 8);
    ~FlowLayout() override;

    void addItem(QLayoutItem *item) override;
    int count() const override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect &rect) override;
    void invalidate() override;

    int horizontalSpacing() const { return m_hSpacing; }
    int verticalSpacing() const { return m_vSpacing; }

private:
    //! Places the items in `rect` (only measures when `apply` is false); the height used.
    int doLayout(const QRect &rect, bool apply) const;

    QList<QLayoutItem *> m_items;
    int m_hSpacing;
    int m_vSpacing;
    // The last width asked for and its height: a chip group of hundreds of chips is measured
    // many times per layout pass with the same width.
    mutable int m_cachedWidth = -1;
    mutable int m_cachedHeight = 0;
};

} // namespace widget
