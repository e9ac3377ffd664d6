#pragma once

// The widgets of a type in every window, for widget and module tests.
//
// A dialog with a parent is a window of its own and a descendant of its parent's window alike:
// a walk through each window's descendants meets the dialog, and everything in it, twice.
// These walks take each widget once.

#include <QApplication>
#include <QList>
#include <QSet>
#include <QString>
#include <QTest>
#include <QWidget>

namespace testsupport {

//! Every widget of type `T` (named `name`, when given) in every window, shown or not, each once,
//! window by window.
template <typename T> QList<T *> everyWidget(const QString &name = {})
{
    QList<T *> found;
    QSet<const QObject *> seen;
    const auto take = [&](T *widget) {
        if (!widget || (!name.isEmpty() && widget->objectName() != name))
            return;
        if (!seen.contains(widget)) {
            seen.insert(widget);
            found.append(widget);
        }
    };
    for (QWidget *window : QApplication::topLevelWidgets()) {
        take(qobject_cast<T *>(window));
        for (T *child : window->findChildren<T *>(name))
            take(child);
    }
    return found;
}

//! The shown ones of `everyWidget`.
template <typename T> QList<T *> visibleWidgets(const QString &name = {})
{
    QList<T *> shown = everyWidget<T>(name);
    shown.removeIf([](const T *widget) { return !widget->isVisible(); });
    return shown;
}

//! The first shown widget of type `T` (named `name`, when given); null when none is shown.
template <typename T> T *visible(const QString &name = {})
{
    const QList<T *> shown = visibleWidgets<T>(name);
    return shown.isEmpty() ? nullptr : shown.first();
}

//! `visible<T>(name)` as soon as there is one, within `limitMs`; null when none came.
template <typename T> T *waitVisible(const QString &name = {}, int limitMs = 10000)
{
    T *found = nullptr;
    const bool came =
        QTest::qWaitFor([&] { return (found = visible<T>(name)) != nullptr; }, limitMs);
    return came ? found : nullptr;
}

} // namespace testsupport
