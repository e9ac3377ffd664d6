#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QHash>
#include <QObject>

namespace testsupport {

//! Counts the paint events every widget receives while it lives, for checks that a change
//! paints nothing again that it leaves as it was.
//!
//!     const PaintCounter paints;
//!     ... // show or change something, then deliver what it posted
//!     QCOMPARE(paints.count(sidebar), 0);
class PaintCounter final : public QObject
{
public:
    PaintCounter() { QCoreApplication::instance()->installEventFilter(this); }
    ~PaintCounter() override { QCoreApplication::instance()->removeEventFilter(this); }

    int count(const QObject *widget) const { return m_counts.value(widget); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++m_counts[watched];
        return false;
    }

private:
    QHash<const QObject *, int> m_counts;
};

} // namespace testsupport
