#pragma once

// The state of the single-SMS page of a member's profile: the recipient, the message with its
// measurement, the club's remaining credit with the opt-out values, and the send.

#include "core/model/server_record.h"
#include "core/page/base_notifier.h"
#include "core/text/sms_text.h"
#include "page/manager.h"

#include <QCoroTask>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <optional>

namespace widget {
class TextController;
} // namespace widget

namespace sms {

//! The state and the server calls of `SvBireyselSms` (`SvBireyselSmsNotifier`). `isLoading`
//! is true while `init` and while a send run. The member's number is checked here but never
//! sent: the send names the member, and the server picks the number.
class SvBireyselSmsNotifier final : public core::BaseNotifier, public core::Manager
{
    Q_OBJECT
public:
    explicit SvBireyselSmsNotifier(QObject *parent = nullptr);
    ~SvBireyselSmsNotifier() override;

    //! The page's widget: toasts and the confirmation dialog go there; none while it is unset.
    void setContext(QWidget *context);
    //! Takes the member, then queries the credit; `isLoading` until the query has ended.
    QCoro::Task<> init(core::ServerRecord member);
    //! Queries the credit and the opt-out values; a failure keeps the previous ones.
    QCoro::Task<> smsKrediSorgula();
    //! The four ready texts with the member's name and number in place of "{userName}" and
    //! "{phoneNumber}".
    QStringList getMessageTemplates() const;
    void setMessageFromTemplate(const QString &text);
    //! The confirmation dialog with the credit; a confirmed dialog, with credit, sends.
    QCoro::Task<> showSendConfirmationDialog(QWidget *context);
    //! The checks (message, member, number, credit), then the send.
    QCoro::Task<> sendSms();

    //! The number check: white space, "-", "(" and ")" removed, then one leading "+"; valid
    //! when 7 to 15 ASCII digits remain and nothing else.
    static bool validatePhoneNumber(const QString &text);

    widget::TextController *messageController() const { return m_message; }
    const core::SmsMeasure &measure() const { return m_measure; }
    const std::optional<core::ServerRecord> &user() const { return m_user; }
    const QString &phoneNumber() const { return m_phoneNumber; }
    const QString &userName() const { return m_userName; }
    qint64 kredi() const { return m_kredi; }
    bool isKrediLoading() const { return m_krediLoading; }
    const QString &redSmsKod() const { return m_redSmsKod; }
    const QString &redSmsNumara() const { return m_redSmsNumara; }
    //! The key the next send carries: kept for one message until it is sent, so that a send
    //! whose answer was lost is answered, not sent again, when it is repeated.
    QString sendKey();

private:
    void updateSmsInfo();
    void showSuccessMessage(const QString &text);
    void showErrorMessage(const QString &text);
    QWidget *confirmationBody();
    QWidget *confirmationButtons(QWidget *dialog, core::DialogRefresh refresh);

    widget::TextController *m_message;
    core::SmsMeasure m_measure;
    std::optional<core::ServerRecord> m_user;
    QString m_phoneNumber;
    QString m_userName;
    qint64 m_kredi = 0;
    bool m_krediLoading = false;
    QPointer<QWidget> m_context;
    QString m_redSmsKod;
    QString m_redSmsNumara;
    QString m_sendKey;
    QString m_sendKeyMessage;
};

} // namespace sms
