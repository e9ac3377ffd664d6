#pragma once

// What paints the cards of a record-list page and tells it where a card was pressed.

#include <QJsonObject>
#include <QRect>
#include <QStyledItemDelegate>

namespace recordlist {

//! What paints the cards of a record-list page: the kit's own card, or a page's own
//! (`Descriptor::cards`), which reads its record from `RecordListModel::RecordRole` and tells
//! the page when a card's edit or delete area is pressed.
class CardDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    //! Where the edit and delete areas of the card of `record` lie inside `itemRect`; null
    //! when the card has none.
    virtual QRect editArea(const QJsonObject &record, const QRect &itemRect,
                           Qt::LayoutDirection direction) const = 0;
    virtual QRect deleteArea(const QJsonObject &record, const QRect &itemRect,
                             Qt::LayoutDirection direction) const = 0;
    //! The descriptor's further card action (`Descriptor::action`); null by default.
    virtual QRect actionArea(const QJsonObject &record, const QRect &itemRect,
                             Qt::LayoutDirection direction) const;

    //! Whether the cards offer their buttons; the page sets it whenever it builds its list
    //! again, so a right granted or taken while the page is open shows on the next build.
    bool isEditable() const { return m_editable; }
    void setEditable(bool editable) { m_editable = editable; }

signals:
    void editRequested(int row);
    void deleteRequested(int row);
    //! The descriptor's further card action (`Descriptor::action`).
    void actionRequested(int row);
    //! A tap on the card outside its buttons, for everybody who sees the list
    //! (`RecordListPage::activated`).
    void openRequested(int row);

private:
    bool m_editable = false;
};

} // namespace recordlist
