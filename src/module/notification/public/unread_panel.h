#pragma once

// The unread-notifications panel, for the program's bell and for benchmarks that feed it pages
// of their own.

#include "core/model/rest_result.h"

#include <QCoroTask>
#include <QDateTime>
#include <QStringList>
#include <functional>

class QWidget;

namespace notification {

//! Where the panel reads its pages and marks records read, and the clock of its relative times.
//! An empty member uses the server (`NotificationApi`) or the system clock. A page source throws
//! the refusal's message like the server client does.
struct UnreadSources
{
    std::function<QCoro::Task<core::RestResult>(int skip)> page = {};
    std::function<QCoro::Task<core::RestResult>(QStringList ids)> markRead = {};
    std::function<QDateTime()> now = {};
};

//! The panel (`OkunmamisBildirimler`): it starts its first load at once. Its list is the
//! `QListView` named "okunmamisBildirimList".
QWidget *createOkunmamisBildirimler(QWidget *parent, UnreadSources sources = {});

} // namespace notification
