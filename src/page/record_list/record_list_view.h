#pragma once

// The list that holds a record-list page's cards, for the keyboard as for the mouse.

#include <QListView>
#include <functional>

namespace recordlist {

//! The cards' list: Tab reaches it, the arrow keys (Home, End, page up and down) move the
//! current card, Enter asks to open it, Delete to remove it, the menu key (or Shift+F10) and a
//! right click ask for its menu. The current card is ringed while the keyboard leads (reached by
//! Tab, or a key pressed in the list; a press of the mouse hides the ring again), in the
//! theme's primary made legible on the page; in extended selection the chosen cards are tinted
//! and outlined. Whatever a page's delegate paints, the ring and the tint are the list's.
class RecordListView : public QListView
{
    Q_OBJECT
public:
    //! Where the card of a row lies inside its item rectangle.
    using CardArea = std::function<QRect(const QModelIndex &index, const QRect &itemRect)>;

    explicit RecordListView(QWidget *parent = nullptr);

    //! Where the cards lie in their rows (unset: the row inside the cards' side margins).
    void setCardArea(CardArea area);
    //! The ring of the card at `index` (viewport coordinates).
    QRect ringRect(const QModelIndex &index) const;
    //! True while the current card is drawn focused.
    bool showsFocus() const;

signals:
    //! Enter or Return on the current card.
    void openRequested(const QModelIndex &index);
    //! Delete on the current card.
    void removeRequested(const QModelIndex &index);
    //! The menu key or a right click on a card: its index and where the menu opens.
    void menuRequested(const QModelIndex &index, const QPoint &globalPos);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    //! Whether `index` is a card (not a heading, not disabled).
    bool isCard(const QModelIndex &index) const;
    QRect cardRect(const QModelIndex &index) const;
    void setKeysLead(bool lead);

    CardArea m_cardArea;
    bool m_keysLead = false;
};

} // namespace recordlist
