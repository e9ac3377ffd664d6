#pragma once

// Waits of widget tests that are not sleeps (see event_waits.h for the others).

#include <QCoreApplication>
#include <QTest>
#include <QWidget>
#include <chrono>

namespace testsupport {

//! Before a render of a widget that was just shown or rebuilt: waits until its window is exposed,
//! then delivers what the showing posted (layout requests, polish, updates; a layout runs on a
//! posted event, not at once). False when the window never became exposed.
//!
//!     QVERIFY(laidOut(dialog));
//!     dialog->grab().save(path);
[[nodiscard]] inline bool laidOut(QWidget *widget,
                                  std::chrono::milliseconds limit = std::chrono::seconds(5))
{
    if (!widget || !QTest::qWaitForWindowExposed(widget->window(), int(limit.count())))
        return false;
    // A layout that runs may post further requests for its parents: twice reaches the top.
    for (int pass = 0; pass < 2; ++pass) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    return true;
}

} // namespace testsupport
