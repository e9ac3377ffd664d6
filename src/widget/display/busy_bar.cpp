#include "widget/display/busy_bar.h"

#include "template/theme/theme_access.h"
#include "widget/display/page_parts.h"

#include <QEvent>
#include <QPointer>
#include <QProgressBar>

namespace widget {

namespace {

//! Keeps an overlaid bar under its widget and above the siblings made after it.
class BusyBarUnderOverlay final : public QObject
{
public:
    BusyBarUnderOverlay(QProgressBar *bar, QWidget *above)
        : QObject(bar)
        , m_bar(bar)
        , m_above(above)
    {
        above->installEventFilter(this);
        bar->installEventFilter(this);
        place();
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if ((watched == m_above && (type == QEvent::Move || type == QEvent::Resize)) ||
            (watched == m_bar && type == QEvent::Show))
            place();
        return false;
    }

private:
    void place()
    {
        if (!m_above)
            return;
        const QRect above = m_above->geometry();
        m_bar->setGeometry(above.left(), above.bottom() + 1, above.width(), m_bar->height());
        m_bar->raise();
    }

    QProgressBar *m_bar;
    QPointer<QWidget> m_above;
};

} // namespace

QProgressBar *busyBar(const QString &objectName, QWidget *parent, const BusyBarLook &look)
{
    auto *bar = new QProgressBar(parent);
    if (!objectName.isEmpty())
        bar->setObjectName(objectName);
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    if (look.height > 0)
        bar->setFixedHeight(look.height);
    if (!look.native) {
        const QColor chunk = look.colour.isValid() ? look.colour : tmpl::getColors().primary;
        bar->setStyleSheet(QStringLiteral("QProgressBar{border:none;background:transparent;}"
                                          "QProgressBar::chunk{background:%1;}")
                               .arg(cssColor(chunk)));
    }
    if (look.keepSpace) {
        QSizePolicy keep = bar->sizePolicy();
        keep.setRetainSizeWhenHidden(true);
        bar->setSizePolicy(keep);
    }
    if (look.hidden)
        bar->hide();
    return bar;
}

void overlayUnder(QProgressBar *bar, QWidget *above)
{
    new BusyBarUnderOverlay(bar, above);
}

} // namespace widget
