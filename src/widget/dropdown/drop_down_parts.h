#pragma once

// What the drop-downs share: the toolkit's drop-down button, the floating panel layer
// and the text styles the drop-downs take from the theme.

#include "widget/style/style.h"

#include <QComboBox>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace widget {

//! The theme's small and medium body styles in the drop-downs' text colour.
TextStyle dropBodySmall();
TextStyle dropBodyMedium(int weight = 400);

//! The largest pixel size from min(`style` size, 12) down to 2 at which `text` fits `width`.
int fittedDropFontSize(const QString &text, const TextStyle &style, int width);

//! The toolkit's drop-down button: the choice (or the hint " - ") on one line that shrinks to
//! fit, an arrow in the primary colour, an optional bordered box and an optional underline.
class DropDownButton : public QComboBox
{
    Q_OBJECT
public:
    explicit DropDownButton(QWidget *parent = nullptr);

    void setItemStyle(std::optional<TextStyle> itemStyle);
    void setUseBorder(bool useBorder);
    void setUnderline(bool underline);
    void setHorizontalInset(int inset);
    //! The text the button shows now: the current entry's label, or the hint.
    QString shownText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::optional<TextStyle> m_itemStyle;
    bool m_useBorder = false;
    bool m_underline = false;
    int m_inset = 8;
};

//! A transparent layer over the whole window that holds one floating panel below an anchor
//! widget; a click outside the panel dismisses it.
class DropOverlay : public QWidget
{
    Q_OBJECT
public:
    //! Takes `panel` as its child and places it `gap` below `anchor`, as wide as `anchor`.
    DropOverlay(QWidget *anchor, QWidget *panel, int gap);

    QWidget *panel() const { return m_panel; }
    //! The panel's height; it is cut where the window ends.
    void setPanelHeight(int height);
    int panelHeight() const { return m_panelHeight; }
    //! Places the panel again (after the anchor moved).
    void reposition();

signals:
    //! A click outside the panel.
    void dismissed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QPointer<QWidget> m_anchor;
    QWidget *m_panel;
    int m_gap;
    int m_panelHeight = 0;
};

} // namespace widget
