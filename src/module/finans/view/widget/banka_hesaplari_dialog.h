#pragma once

// `BankaHesaplariDialog`: one bank's accounts with their count and total balance, the add form
// for users who hold "bankaDuzenleme", and an edit action per account.

#include "module/finans/model/bank_rules.h"
#include "page/overlay_dialog.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QPointer>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace widget {
class SCheckbox;
class STextInput;
class TextController;
} // namespace widget

namespace finans {

class BankaNotifier;

//! Small pieces the bank screens share.
namespace bankui {
//! A small coloured badge ("POS", "EFT").
QLabel *badge(const QString &text, const QColor &color, QWidget *parent);
//! The badge row of a bank or an account: POS, EFT, or "ozellik_yok" when neither.
QWidget *flagRow(bool pos, bool eft, QWidget *parent);
//! A capability checkbox of an account form: it shows and toggles `*tick` while the bank offers
//! the capability; otherwise it stays unticked, ignores taps and says " (desteklenmiyor)".
widget::SCheckbox *capabilityBox(const QString &labelKey, bool bankOffers, bool *tick,
                                 QWidget *parent);
//! True when the user may add and edit banks and accounts.
bool canEditBanks();
} // namespace bankui

//! The bank accounts dialog. It shows what the notifier keeps under the bank's id and rebuilds
//! the summary and the list whenever the notifier notifies; the add form keeps its inputs.
class BankaHesaplariDialog : public core::OverlayDialog
{
    Q_OBJECT
public:
    BankaHesaplariDialog(QWidget *window, BankaNotifier *notifier, QJsonObject bank);

    //! Loads the bank's accounts, then opens the dialog over `context`'s window; completes when
    //! it closes. When the accounts cannot be loaded no dialog opens (the error was shown).
    static QCoro::Task<> show(QWidget *context, BankaNotifier *notifier, QJsonObject bank);

    const QJsonObject &bank() const { return m_bank; }
    QLabel *countLabel() const { return m_count; }
    QLabel *totalLabel() const { return m_total; }
    //! The "yeni_hesap_ekle" button; null for read-only users.
    QPushButton *openFormButton() const { return m_openForm; }
    QWidget *form() const { return m_form; }
    widget::TextController *nameInput() const { return m_name; }
    widget::TextController *numberInput() const { return m_number; }
    widget::TextController *ibanInput() const { return m_iban; }
    widget::TextController *keyInput() const { return m_key; }
    widget::SCheckbox *eftBox() const { return m_eftBox; }
    widget::SCheckbox *posBox() const { return m_posBox; }
    QPushButton *addButton() const { return m_add; }
    QPushButton *clearButton() const { return m_clear; }
    //! The account cards, in list order.
    QList<QWidget *> accountCards() const;
    bool eftTicked() const { return m_eft; }
    bool posTicked() const { return m_pos; }

    //! Opens or closes the add form; closing clears it.
    void setFormOpen(bool open);
    //! Empties the inputs and unticks both boxes.
    void clearForm();
    //! What "hesap_ekle" does: refuses a blank name with "hesap_adi_zorunlu", else sends the
    //! account; the dialog closes when the server accepted it and stays as filled otherwise.
    QCoro::Task<> addAccount();
    //! Opens the account editor for one account of this bank.
    QCoro::Task<> editAccount(QJsonObject account);

private:
    void rebuild();
    QWidget *buildHeader();
    QWidget *buildSummary();
    QWidget *buildForm();
    QWidget *buildCard(const QJsonObject &account);

    QPointer<BankaNotifier> m_notifier;
    QJsonObject m_bank;
    bool m_canEdit = false;
    bool m_eft = false;
    bool m_pos = false;
    bool m_busy = false;
    QLabel *m_count = nullptr;
    QLabel *m_total = nullptr;
    QPushButton *m_openForm = nullptr;
    QWidget *m_form = nullptr;
    widget::TextController *m_name = nullptr;
    widget::TextController *m_number = nullptr;
    widget::TextController *m_iban = nullptr;
    widget::TextController *m_key = nullptr;
    widget::SCheckbox *m_eftBox = nullptr;
    widget::SCheckbox *m_posBox = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_clear = nullptr;
    QWidget *m_list = nullptr;
    QVBoxLayout *m_listLayout = nullptr;
};

} // namespace finans
