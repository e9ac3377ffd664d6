#pragma once

// The parts of the home button grid: one shortcut button, the normal view (pages of nine, or
// rows of three while searching) and the edit list with its drag handles.

#include "module/brinvale/view/widget/home_button_model.h"

#include <QAbstractButton>
#include <QPointer>
#include <QWidget>
#include <optional>

class QScrollArea;
class QVariantAnimation;
class QVBoxLayout;

namespace brinvale {

//! One shortcut button: its colour, its icon and its label, which shrinks to fit two lines.
class HomeGridButtonView : public QAbstractButton
{
    Q_OBJECT
public:
    HomeGridButtonView(const HomeGridButton &button, bool wide, QWidget *parent = nullptr);

    const HomeGridButton &button() const { return m_button; }
    bool isWide() const { return m_wide; }
    QColor background() const;
    QColor foreground() const;
    //! The icon's pixel size for the current height: 0.35 h within 16 to 28.
    int iconSize() const;
    //! The label's pixel size and lines for the current size.
    int labelFontSize() const;
    QStringList labelLines() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    struct LabelFit
    {
        int size = 0;
        QStringList lines;
        int lineHeight = 0;
    };
    LabelFit fitLabel() const;
    LabelFit measureLabel() const;

    HomeGridButton m_button;
    bool m_wide;
    //! The last fit, for the size and interface font it was made for.
    mutable std::optional<LabelFit> m_fit;
    mutable QSize m_fitSize;
    mutable QString m_fitFont;
};

//! The normal view: the shown buttons in pages of nine that scroll sideways and snap page by
//! page (mouse wheel, arrow keys, the page dots), or, while searching, rows of three in a
//! vertical list.
class HomeButtonPager : public QWidget
{
    Q_OBJECT
public:
    explicit HomeButtonPager(QWidget *parent = nullptr);

    void setButtons(const HomeGridButtons &buttons, bool searching);
    bool isSearching() const { return m_searching; }
    int pageCount() const;
    int currentPage() const { return m_page; }
    void setCurrentPage(int page, bool animated = true);
    //! The button views in order (all pages, or all rows while searching).
    QList<HomeGridButtonView *> buttonViews();
    //! The height of the dots under the pages; zero with a single page.
    int indicatorHeight() const;

signals:
    void buttonTapped(const QString &code);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void rebuild();
    void addViews(int count);
    //! Makes the views of the pages not shown yet (kept for after the first paint: a start
    //! shows one page of nine, and the grid may hold a dozen pages).
    void addRemainingViews();
    void relayout();
    void placeViews();
    void placeStrip();
    QRectF dotRect(int page) const;

    HomeGridButtons m_buttons;
    bool m_searching = false;
    int m_page = 0;
    qreal m_offset = 0;
    QWidget *m_viewport = nullptr;
    QWidget *m_strip = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_rows = nullptr;
    QList<HomeGridButtonView *> m_views;
    QVariantAnimation *m_animation = nullptr;
};

//! Edit mode's list: one tile per button with its badge, label, code, the two picker buttons,
//! the visibility switch and, while reordering is allowed, a drag handle.
class HomeButtonEditList : public QWidget
{
    Q_OBJECT
public:
    explicit HomeButtonEditList(QWidget *parent = nullptr);

    void setButtons(const HomeGridButtons &buttons, bool reorderable);
    bool isReorderable() const { return m_reorderable; }
    int tileCount() const { return int(m_tiles.size()); }
    QWidget *tile(int index) const { return m_tiles.value(index); }
    //! The control of tile `index` by its role: "icon", "color", "visibility" or "drag".
    QAbstractButton *control(int index, const QString &role) const;

    //! The drag of the handle of tile `index`: started, moved to a point of this widget, ended.
    void beginDrag(int index);
    void dragTo(const QPoint &position);
    void endDrag();
    //! The slot (0..tile count) a drop at `y` lands in.
    int slotAt(int y) const;

signals:
    void iconRequested(const QString &code);
    void colorRequested(const QString &code);
    void visibilityToggled(const QString &code);
    void reorderRequested(int oldIndex, int newIndex);

private:
    QWidget *makeTile(const HomeGridButton &button, int index);

    bool m_reorderable = true;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_host = nullptr;
    QVBoxLayout *m_column = nullptr;
    QList<QWidget *> m_tiles;
    QWidget *m_dropLine = nullptr;
    int m_dragIndex = -1;
    int m_dropSlot = -1;
};

} // namespace brinvale
