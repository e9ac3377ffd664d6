#include "widget/display/busy_bar.h"

#include "template/theme/theme_access.h"
#include "widget/display/page_parts.h"

#include <QEvent>
#include <QPointer>
#include <QProgressBar>
#include <QWidget>

namespace widget {

namespace {

//! Keeps an overlaid bar under its widget and above the siblings made after it. The bar sits
//! in a holder of its own that has no layout and stays shown: a child shown or hidden lays its
//! parent's page out again (hiding one invalidates the parent's layout, showing one activates
//! every layout up to the window), which on a page of wrapped texts costs more than the bar, and
//! the bar comes and goes with every query.
class BusyBarUnderOverlay final : public QObject
{
public:
    BusyBarUnderOverlay(QProgressBar *bar, QWidget *above)
        : QObject(bar)
        , m_holder(new QWidget(bar->parentWidget()))
        , m_bar(bar)
        , m_above(above)
    {
        m_holder->setObjectName(bar->objectName() + QStringLiteral("Holder"));
        m_holder->setAttribute(Qt::WA_TransparentForMouseEvents);
        const bool hidden = bar->isHidden();
        bar->setParent(m_holder);
        bar->setVisible(!hidden);
        m_holder->show();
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
        m_holder->setGeometry(above.left(), above.bottom() + 1, above.width(), m_bar->height());
        m_bar->setGeometry(0, 0, above.width(), m_bar->height());
        m_holder->raise();
    }

    QWidget *m_holder;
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
