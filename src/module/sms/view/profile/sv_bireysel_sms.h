#pragma once

// One SMS to the member whose profile is open: the recipient, four ready texts, the message
// under its counter, and the send behind a confirmation with the club's remaining credit.

#include "core/model/server_record.h"

#include <QStringList>
#include <QWidget>

class QLabel;
class QProgressBar;

namespace widget {
class SButton;
} // namespace widget

namespace sms {

class SmsCounterPanel;
class SvBireyselSmsNotifier;

//! The single-SMS page (`SvBireyselSms`) over its own notifier, which it creates and starts
//! with the member and which goes with the page. It draws the notifier's state in place on
//! every change. Object names: the recipient's "smsAliciAdi" and "smsAliciTelefon", the
//! template tiles "smsSablon0" to "smsSablon3", the send button "bireyselSmsGonder", the
//! progress bar "bireyselSmsYukleniyor".
class SvBireyselSms final : public QWidget
{
    Q_OBJECT
public:
    explicit SvBireyselSms(core::ServerRecord member, QWidget *parent = nullptr);
    ~SvBireyselSms() override;

    SvBireyselSmsNotifier *notifier() const { return m_notifier; }
    SmsCounterPanel *counterPanel() const { return m_panel; }

private:
    void refresh();
    void rebuildTemplates();

    SvBireyselSmsNotifier *m_notifier;
    QLabel *m_name = nullptr;
    QLabel *m_phone = nullptr;
    QWidget *m_templates = nullptr;
    QStringList m_templatesShown;
    SmsCounterPanel *m_panel = nullptr;
    QProgressBar *m_progress = nullptr;
    widget::SButton *m_send = nullptr;
};

} // namespace sms
