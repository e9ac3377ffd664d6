#pragma once

// Pieces the dietitian's pages share: a box that answers a tap, the circled notice and closing a
// page.

#include <QString>
#include <QVariant>
#include <QWidget>
#include <functional>

class QColor;
class QLabel;
class QVBoxLayout;
class QMouseEvent;

namespace diyetisyen {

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
