#pragma once

#include "widget/style/style.h"

#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QUrl>
#include <QVariant>
#include <QWidget>

namespace widget {

class ShrinkLabel;

//! The international form a chat link carries, "+" and digits as typed: blanks removed, a
//! leading "0" dropped, "+" put before "90", and "+90" before a number without a "+"
//! ("0532 123 45 67" gives "+905321234567", "+49 30 1234" stays "+49301234"). Empty for a blank
//! number.
QString chatPhoneNumber(const QString &number);
//! `baseAddress` (the click-to-chat service, ending in a slash) followed by chatPhoneNumber(),
//! percent-encoded as one path segment. Invalid for a blank number or a base that is not an
//! http or https address: nothing else is handed to the URL launcher.
QUrl chatLink(const QString &number, const QString &baseAddress);
//! The click-to-chat base address of this deployment (a setting).
QString chatLinkBase();

//! A tappable phone number: a tap offers copying it and opening a WhatsApp chat with it.
class SPhone : public QWidget
{
    Q_OBJECT
public:
    SPhone(const QVariant &number, const TextStyle &textStyle, QWidget *parent = nullptr);

    //! The number as shown ("+90 532 ..."); empty when nothing is shown.
    QString shownText() const { return m_text; }
    //! The click-to-chat address of the shown number: chatLink() with the configured base.
    static QString whatsAppUrl(const QString &shownText);
    //! The option dialog while it is open, else null.
    QDialog *optionsDialog() const { return m_dialog; }
    QPushButton *copyButton() const { return m_copy; }
    QPushButton *whatsAppButton() const { return m_whatsApp; }
    //! Opens the option dialog (what a tap does); nothing for an empty number.
    void openOptions();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QString m_text;
    ShrinkLabel *m_label = nullptr;
    QPointer<QDialog> m_dialog;
    QPointer<QPushButton> m_copy;
    QPointer<QPushButton> m_whatsApp;
};

} // namespace widget
