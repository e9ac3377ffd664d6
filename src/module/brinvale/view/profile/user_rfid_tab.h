#pragma once

#include "core/model/server_record.h"
#include "widget/input/s_text_input.h"

#include <QPointer>
#include <QVariantMap>
#include <QWidget>

class QVBoxLayout;

namespace brinvale {

class ProfileRfidNotifier;

//! The content of the member RFID card tab: the card form while the member has no card, the
//! cancel panel while they have one, and the card's movements under either. It is drawn anew
//! from the notifier on every change.
class RfidTabContent : public QWidget
{
    Q_OBJECT
public:
    explicit RfidTabContent(ProfileRfidNotifier *notifier, QWidget *parent = nullptr);

    //! What a card reader's Enter does: checks the fee and the payment source, then defines the
    //! card typed in the number field. Nothing is sent for an empty number.
    void submit();
    //! The number field of the card form; null while it is not shown.
    widget::STextInput *cardNumberInput() const { return m_cardNumber; }

private:
    void rebuild();
    QWidget *buildLoaded();
    QWidget *buildForm();
    QWidget *buildCancelPanel();
    QWidget *buildMovements();
    void confirmCancel();

    ProfileRfidNotifier *m_notifier;
    QVBoxLayout *m_layout;
    QPointer<QWidget> m_body;
    QPointer<widget::STextInput> m_cardNumber;
};

//! The member RFID card tab of the profile (button "rfid") and of the web-view page "userrfid":
//! holds the tab's state for the member and starts its load.
class UserRfidTab : public QWidget
{
    Q_OBJECT
public:
    UserRfidTab(const core::ServerRecord &user, QWidget *parent = nullptr);

    ProfileRfidNotifier *notifier() const { return m_notifier; }
    RfidTabContent *content() const { return m_content; }

private:
    ProfileRfidNotifier *m_notifier;
    RfidTabContent *m_content;
};

//! The RFID card tab for `user` (a "_User" record).
QWidget *createUserRfidTab(QWidget *parent, const core::ServerRecord &user);

//! The member a web-view page ("userrfid", "usersifre") is opened for: the JSON map under the
//! argument "user" as a "_User" record; an empty record when the argument is missing or not a
//! map (the tab then shows the server's refusal).
core::ServerRecord webViewUser(const QVariantMap &args);

} // namespace brinvale
