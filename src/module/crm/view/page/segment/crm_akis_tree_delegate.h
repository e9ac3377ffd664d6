#pragma once

// Paints a flow's tree: a question as a card framed in the primary colour ("soru" over its text,
// its description in small italics), an answer as a framed block with a green check. Items that
// take a child carry an add glyph at their end while adding is allowed; a press on it asks for
// the item's add dialog (`addRequested`), as Enter on the current item does.

#include <QStyledItemDelegate>

namespace crm {

class CrmAkisTreeDelegate final : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit CrmAkisTreeDelegate(QObject *parent = nullptr);

    //! Whether the add glyphs are painted and answer presses.
    void setCanAdd(bool canAdd) { m_canAdd = canAdd; }
    bool canAdd() const { return m_canAdd; }

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

    //! Where the add glyph of an item painted in `rect` lies.
    static QRect addGlyphRect(const QRect &rect, Qt::LayoutDirection direction);

signals:
    void addRequested(const QModelIndex &index);

private:
    bool m_canAdd = false;
};

} // namespace crm
