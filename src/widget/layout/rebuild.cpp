/*
 * Takes widgets out of layouts, stacks and scroll areas while code of theirs may still be running,
 * and restores a scroll position afterwards. The removing functions all end in retireFrom, which
 * detaches a widget at once and defers its deletion. They differ in how they find the widgets and
 * in which object they name as the owner that may go first.
 */
#include "widget/layout/rebuild.h"

#include <QLayout>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QWidget>
#include <array>
#include <memory>

namespace widget {

namespace {

// Takes `widget` off its parent now and frees it on the next turn of the event loop, or with
// `owner` when that goes first: a widget often watches state its page owns, and must not outlive
// it.
void retireFrom(QWidget *widget, QObject *owner)
{
    // A widget without a parent is a top-level window, so it is hidden before it is detached.
    widget->hide();
    widget->setParent(nullptr);
    // The widget is also the connection's context, so the connection ends with it and an owner
    // destroyed later does not delete it again.
    if (owner)
        QObject::connect(owner, &QObject::destroyed, widget, [widget] { delete widget; });
    widget->deleteLater();
}

} // namespace

void retireWidget(QWidget *widget)
{
    if (widget)
        retireFrom(widget, widget->parent());
}

void clearLayout(QLayout *layout, const QList<QWidget *> &keep)
{
    if (!layout)
        return;
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            // A kept widget loses only its layout item, which is deleted below.
            if (!keep.contains(widget))
                retireWidget(widget);
        } else if (QLayout *inner = item->layout()) {
            clearLayout(inner, keep);
        }
        // Deleting a widget's item leaves the widget alone. For a nested layout the item is the
        // layout itself, emptied just above.
        delete item;
    }
}

void clearChildren(QWidget *container)
{
    if (!container)
        return;
    if (QLayout *layout = container->layout()) {
        clearLayout(layout);
        // A widget accepts no new layout while it still has one, so the old one is deleted now and
        // not later.
        delete layout;
    }
    // Catches children that were in no layout. Those retired by clearLayout have no parent any
    // more and are not found a second time.
    retireWidgets(container->findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
}

void clearStack(QStackedWidget *stack)
{
    if (!stack)
        return;
    while (stack->count() > 0) {
        QWidget *page = stack->widget(0);
        stack->removeWidget(page);
        retireFrom(page, stack);
    }
}

QWidget *replaceWidget(QWidget *current, QWidget *next)
{
    if (!current)
        return next;
    QWidget *parent = current->parentWidget();
    QLayout *layout = parent ? parent->layout() : nullptr;
    bool placed = false;
    if (layout && next) {
        // replaceWidget also finds `current` in a layout nested in the parent's.
        QLayoutItem *old = layout->replaceWidget(current, next);
        // The layout gives back the old item when it made the swap, and that item is then ours to
        // delete; null means `current` was not found in it.
        placed = old != nullptr;
        delete old;
        if (!placed)
            layout->addWidget(next);
    }
    retireWidget(current);
    return next;
}

void replaceScrollContent(QScrollArea *area, QWidget *content)
{
    if (!area)
        return;
    // takeWidget has already cleared the parent, so retireWidget would find no owner here; the
    // area is named instead.
    if (QWidget *shown = area->takeWidget())
        retireFrom(shown, area);
    if (content)
        area->setWidget(content);
}

void restoreScroll(QScrollBar *bar, int value)
{
    if (!bar || value <= 0)
        return;
    if (bar->maximum() >= value) {
        bar->setValue(value);
        return;
    }
    // The handles are shared because `stop` is built before the connections exist, and either
    // connection must be able to end both.
    auto connections = std::make_shared<std::array<QMetaObject::Connection, 2>>();
    const auto stop = [connections] {
        QObject::disconnect((*connections)[0]);
        QObject::disconnect((*connections)[1]);
    };
    (*connections)[0] =
        QObject::connect(bar, &QScrollBar::rangeChanged, bar, [bar, value, stop](int, int maximum) {
            // With a value of 500 and maxima arriving as 0, 300 and 620, the first two are passed
            // over and the bar is set at 620.
            if (maximum < value)
                return;
            stop();
            bar->setValue(value);
        });
    (*connections)[1] = QObject::connect(bar, &QScrollBar::actionTriggered, bar, stop);
}

} // namespace widget
