#pragma once

// Rebuilding a part of a page from its state: the widgets it showed go, new ones take their
// place. The widget whose signal asked for the rebuild (a button whose click reloads its list, a
// drop-down whose choice rebuilds the form around it) is often among those that go, and its own
// code is still running: freeing it there crashes. Everything here removes widgets the same safe
// way: each leaves its parent at once, so nothing finds, lays out or paints it, and is freed once
// control is back in the event loop, after the sender's code has finished with it (or with its
// former parent, should that go first: what it watches may belong to that parent).

#include <QList>

class QLayout;
class QScrollArea;
class QScrollBar;
class QStackedWidget;
class QWidget;

namespace widget {

//! Removes one widget (nothing when null) the safe way.
void retireWidget(QWidget *widget);
//! Removes each of `widgets` the safe way.
template <typename W> void retireWidgets(const QList<W *> &widgets)
{
    for (W *widget : widgets)
        retireWidget(widget);
}
//! Empties `layout` for a rebuild: its widgets, and those of the layouts inside it, go the safe
//! way; the inner layouts and the spacers are freed at once. The layout itself stays. The widgets
//! in `keep` only leave the layout: they stay children of their parent, to be placed again.
void clearLayout(QLayout *layout, const QList<QWidget *> &keep = {});
//! Empties `container` for a rebuild: its layout is freed and every direct child widget goes the
//! safe way, so a new layout can be set on it.
void clearChildren(QWidget *container);
//! Empties `stack` for a rebuild: every page in it goes the safe way.
void clearStack(QStackedWidget *stack);
//! Puts `next` in `current`'s place in the layout that holds it (added to `current`'s parent
//! layout's end when it had none) and removes `current` the safe way. Gives `next`.
QWidget *replaceWidget(QWidget *current, QWidget *next);
//! Shows `content` in `area` in place of what it showed, which goes the safe way.
void replaceScrollContent(QScrollArea *area, QWidget *content);
//! Brings a rebuilt view back to where the user had scrolled it: `bar` takes `value` as soon as
//! its range reaches it, which may be several layout passes after the rebuild. A scroll by the
//! user before that cancels it.
void restoreScroll(QScrollBar *bar, int value);

} // namespace widget
