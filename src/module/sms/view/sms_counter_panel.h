#pragma once

// The message part of every page that writes an SMS (bulk, spreadsheet, one member): the
// five-line message field and, under it, the information box about the header code, the
// opt-out button, the live counter (characters, Turkish or not, SMS) and the button that turns
// the text into plain English letters. The counter follows the length rule the stand-in counts
// a send with (core/text/sms_text.h), so the operator sees what the send will take.

#include "core/text/sms_text.h"

#include <QWidget>

class QLabel;
class QAbstractButton;
class QPushButton;

namespace widget {
class STextInput;
class TextController;
} // namespace widget

namespace sms {

//! The message field with its information box, opt-out button, counter and conversion button.
//! Everything is built once and updated in place on every change of the message. Object names:
//! the field "smsMesaj", the information box "smsBilgi", the opt-out button
//! "smsRedMesajiEkle", the counter "smsSayac" (its lines "smsSayacKarakter", "smsSayacDil",
//! "smsSayacBoyut", "smsSayacIpucu", "smsSayacUyari", "smsSayacNot") and the conversion button
//! "smsTemizle".
class SmsCounterPanel final : public QWidget
{
    Q_OBJECT
public:
    //! `message` stays the caller's; the field edits it and the counter measures it.
    explicit SmsCounterPanel(widget::TextController *message, QWidget *parent = nullptr);

    widget::STextInput *field() const { return m_field; }
    //! The measurement of the message as it stands, untrimmed.
    const core::SmsMeasure &measure() const { return m_measure; }

    //! The opt-out keyword and number: the opt-out button shows while both are non-empty.
    void setOptOut(const QString &kod, const QString &numara);
    //! What the opt-out button does: appends the opt-out sentence to the message.
    void appendOptOut();
    //! What the conversion button does: the message in plain English letters, the cursor at
    //! its end, and the success toast.
    void convertToEnglish();

    QAbstractButton *optOutButton() const { return m_optOut; }
    QWidget *counter() const { return m_counter; }
    QPushButton *convertButton() const { return m_convert; }

signals:
    //! After every change of the message, with its new measurement.
    void measured(const core::SmsMeasure &measure);

private:
    void refresh();

    widget::TextController *m_message;
    widget::STextInput *m_field;
    QAbstractButton *m_optOut;
    QWidget *m_counter;
    QLabel *m_chars;
    QLabel *m_badge;
    QLabel *m_smsSize;
    QLabel *m_hint;
    QWidget *m_warning;
    QLabel *m_note;
    QPushButton *m_convert;
    QString m_kod;
    QString m_numara;
    core::SmsMeasure m_measure;
    bool m_painted = false; //!< whether the counter has been coloured once
    bool m_paintedTurkish = false;
};

} // namespace sms
