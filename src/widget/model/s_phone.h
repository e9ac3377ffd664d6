#pragma once

#include "widget/style/style.h"

#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QVariant>
#include <QWidget>




namespace widget {

class ShrinkLabel;

//! A tappable phone number: a tap offers copying it and opening a WhatsApp chat with it.
class SPhone : public QWidget
{
    Q_OBJECT
public:
    SPhone(const QVariant &number, const TextStyle &textStyle, QWidget *parent = nullptr);

    //! The number as shown ("+90 532 ..."); empty when nothing is shown.
    QString shownText() const { return m_text; }
    //! WhatsApp's click-to-chat address of the shown number.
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
