#pragma once

// `HesapDuzenlemeDialog`: the editor of one bank account.

#include "page/overlay_dialog.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QPointer>

class QPushButton;

namespace widget {
class SCheckbox;
class TextController;
} // namespace widget

namespace finans {

class BankaNotifier;

//! The account editor: name, number, IBAN and key filled from the account, and its EFT and POS
//! ticks, each available only where the bank offers it. "kaydet" with a blank name does
//! nothing; otherwise it sends the update and closes once the server accepted it. A refusal
//! keeps the editor open with what was typed, so nothing has to be typed again.
class HesapDuzenlemeDialog : public core::OverlayDialog
{
    Q_OBJECT
public:
    HesapDuzenlemeDialog(QWidget *window, BankaNotifier *notifier, QJsonObject account,
                         QJsonObject bank);

    //! Opens the editor over `context`'s window; completes when it closes.
    static QCoro::Task<> show(QWidget *context, BankaNotifier *notifier, QJsonObject account,
                              QJsonObject bank);

    widget::TextController *nameInput() const { return m_name; }
    widget::TextController *numberInput() const { return m_number; }
    widget::TextController *ibanInput() const { return m_iban; }
    widget::TextController *keyInput() const { return m_key; }
    widget::SCheckbox *eftBox() const { return m_eftBox; }
    widget::SCheckbox *posBox() const { return m_posBox; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *cancelButton() const { return m_cancel; }
    bool eftTicked() const { return m_eft; }
    bool posTicked() const { return m_pos; }

    //! What "kaydet" does.
    QCoro::Task<> save();

private:
    QPointer<BankaNotifier> m_notifier;
    QJsonObject m_account;
    QJsonObject m_bank;
    bool m_eft = false;
    bool m_pos = false;
    bool m_busy = false;
    widget::TextController *m_name = nullptr;
    widget::TextController *m_number = nullptr;
    widget::TextController *m_iban = nullptr;
    widget::TextController *m_key = nullptr;
    widget::SCheckbox *m_eftBox = nullptr;
    widget::SCheckbox *m_posBox = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_cancel = nullptr;
};

} // namespace finans
