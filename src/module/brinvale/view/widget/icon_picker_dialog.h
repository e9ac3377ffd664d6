#pragma once

#include "module/brinvale/view/widget/icon_catalogue.h"

#include <QDialog>
#include <QScrollArea>
#include <functional>
#include <optional>

class QAbstractButton;
class QGridLayout;
class QLabel;
class QLineEdit;

namespace brinvale {

//! Chooses a home button's icon from the catalogue: category chips, a search over every
//! category, a grid of six icons a row. Closes itself before it calls back; closed any other
//! way it calls nothing.
class IconPickerDialog : public QDialog
{
    Q_OBJECT
public:
    //! `currentCodePoint` is the code point of the icon the button shows: every entry with that
    //! code point is highlighted, whatever its font.
    IconPickerDialog(QWidget *parent, const QString &title, std::optional<int> currentCodePoint,
                     std::function<void(IconEntry)> onChoose, std::function<void()> onReset);

    int selectedCategory() const { return m_category; }
    void selectCategory(int index);
    //! The search text lower-cased and trimmed.
    QString query() const { return m_query; }
    //! The entries shown now, in order.
    const QList<IconEntry> &shownIcons() const { return m_shown; }
    //! The shown entries that are highlighted.
    QList<IconEntry> highlightedIcons() const;
    //! The tile of the shown entry at `index`.
    QAbstractButton *tile(int index) const;

    QLineEdit *searchField() const { return m_search; }
    QWidget *categoryRow() const { return m_chipScroll; }
    QAbstractButton *categoryChip(int index) const;
    QLabel *emptyLabel() const { return m_empty; }
    QAbstractButton *resetButton() const { return m_reset; }
    QAbstractButton *cancelButton() const { return m_cancel; }

private:
    void rebuildGrid();
    void choose(const IconEntry &entry);

    std::optional<int> m_current;
    std::function<void(IconEntry)> m_onChoose;
    std::function<void()> m_onReset;
    int m_category = 0;
    QString m_query;
    QList<IconEntry> m_shown;

    QLineEdit *m_search = nullptr;
    QScrollArea *m_chipScroll = nullptr;
    QList<QAbstractButton *> m_chips;
    QScrollArea *m_gridScroll = nullptr;
    QWidget *m_gridHost = nullptr;
    QList<QAbstractButton *> m_tiles;
    QLabel *m_empty = nullptr;
    QAbstractButton *m_reset = nullptr;
    QAbstractButton *m_cancel = nullptr;
};

} // namespace brinvale
