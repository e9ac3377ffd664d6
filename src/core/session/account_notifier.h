#pragma once

#include "core/notifier/change_notifier.h"

namespace core {

//! The two app-bar counters: unread notifications and pending CRM reminders.
class AccountNotifier : public ChangeNotifier
{
    Q_OBJECT
public:
    using ChangeNotifier::ChangeNotifier;

    int unreadCount = 0;
    int hatirlatmaSayisi = 0;

    //! Listeners hear of it only when the value changed.
    void setNewNotify(int count)
    {
        if (count == unreadCount)
            return;
        unreadCount = count;
        notifyListeners();
    }
    void incrementNotifiy()
    {
        ++unreadCount;
        notifyListeners();
    }
    void decreaseNotify()
    {
        --unreadCount;
        notifyListeners();
    }
    //! Listeners hear of it only when the value changed.
    void setHaritlatmaSayisi(int count)
    {
        if (count == hatirlatmaSayisi)
            return;
        hatirlatmaSayisi = count;
        notifyListeners();
    }
    //! The main screen's reset at every session start: both counters to 0, nobody notified.
    void resetSilently()
    {
        unreadCount = 0;
        hatirlatmaSayisi = 0;
    }
};

} // namespace core
