#pragma once

#include "core/model/server_record.h"

#include <QPointer>
#include <QWidget>

class QStackedLayout;

namespace brinvale {

class ProfileYetkiNotifier;
class RoleWidget;

//! Follows the tab's notifier: a centred spinner while the user is being read, otherwise the
//! permission editor. A full read (`fetch`) replaces the editor, so it comes back with a fresh
//! group and search; a re-read after a single change keeps it.
class YetkiTabContent : public QWidget
{
    Q_OBJECT
public:
    explicit YetkiTabContent(ProfileYetkiNotifier *notifier, QWidget *parent = nullptr);

    bool showsSpinner() const;
    //! The editor on screen; null while the spinner shows.
    RoleWidget *editor() const { return m_editor; }

private:
    void follow();

    QPointer<ProfileYetkiNotifier> m_notifier;
    QStackedLayout *m_stack;
    QWidget *m_spinner;
    QPointer<RoleWidget> m_editor;
};

//! The permission tab of a staff user: owns one `ProfileYetkiNotifier` for the record (created,
//! initialised, then read from the server) and shows `YetkiTabContent` under it.
class UserYetkiTab : public QWidget
{
    Q_OBJECT
public:
    UserYetkiTab(const core::ServerRecord &user, bool v1Mode, QWidget *parent = nullptr);

    ProfileYetkiNotifier *notifier() const { return m_notifier; }
    YetkiTabContent *content() const { return m_content; }

private:
    ProfileYetkiNotifier *m_notifier;
    YetkiTabContent *m_content;
};

//! The permission tab for the member profile's "yetki" button (`v1Mode` false) and the web-view
//! pages "useryetki" (false) and "useryetkiv1" (true). It scrolls vertically by itself.
QWidget *createUserYetkiTab(QWidget *parent, const core::ServerRecord &user, bool v1Mode);

} // namespace brinvale
