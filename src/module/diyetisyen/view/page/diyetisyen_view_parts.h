#pragma once

// Pieces the dietitian's pages share: the thin progress line under a page's bar, the set-up of
// a list view whose cards a delegate paints, a box that answers a tap and closing a page.

#include <QString>
#include <QVariant>
#include <QWidget>
#include <functional>

class QColor;
class QLabel;
class QListView;
class QVBoxLayout;
class QMouseEvent;
class QProgressBar;

namespace diyetisyen {

//! The shared busy bar as the nutrition lists draw it (taking no room while hidden); left for the
//! lists that are moving onto the record-list kit.
QProgressBar *thinProgress(const QString &objectName, QWidget *parent);

//! A borderless, transparent list of painted cards: no selection, pixel scrolling, no sideways
//! scrolling, laid out again when it is resized.
void setUpCardList(QListView *list);

//! A box the whole of which answers a tap (a plan card, a measurement row).
class TapArea final : public QWidget
{
public:
    explicit TapArea(std::function<void()> onTap, QWidget *parent = nullptr);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::function<void()> m_onTap;
};

//! Adds to `column` an icon in a tinted circle and a bold large text under it, both centred
//! (the empty, refusal and error views of the plan pages); the text's label is returned.
QLabel *addCircleNotice(QVBoxLayout *column, const QString &icon, const QColor &iconColor,
                        const QColor &circle, const QString &text, QWidget *parent);

//! Closes the page holding `page` when it is its navigator's top page (a late reply closes
//! nothing else).
void closeIfOnTop(QWidget *page, const QVariant &result = {});

} // namespace diyetisyen
