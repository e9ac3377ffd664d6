#pragma once

// `BankaEklemePage`: the club's banks, one card each, with the add and edit dialogs.

#include "page/overlay_dialog.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <optional>

class QLabel;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace core {
class PageAppBar;
} // namespace core

namespace widget {
class SCheckbox;
class SDropDown;
class TextController;
} // namespace widget

namespace finans {

class BankaNotifier;

//! The add dialog (no bank) or the edit dialog of one bank: name, branch, EFT and POS. The
//! button sends through the notifier and closes once the server accepted; a blank name does
//! nothing, and a refusal keeps the dialog open with what was filled in.
class BankaFormDialog : public core::OverlayDialog
{
    Q_OBJECT
public:
    BankaFormDialog(QWidget *window, BankaNotifier *notifier, std::optional<QJsonObject> bank);

    widget::TextController *nameInput() const { return m_name; }
    widget::SDropDown *branchDropDown() const { return m_branch; }
    widget::SCheckbox *eftBox() const { return m_eftBox; }
    widget::SCheckbox *posBox() const { return m_posBox; }
    QPushButton *submitButton() const { return m_submit; }
    //! The chosen branch id ("hepsi" for every branch).
    const QString &chosenBranch() const { return m_branchId; }
    bool eft() const { return m_eft; }
    bool pos() const { return m_pos; }
    //! Chooses a branch, as the drop-down would.
    void chooseBranch(const QString &branchId);
    //! What the footer button does.
    QCoro::Task<> submit();

private:
    QPointer<BankaNotifier> m_notifier;
    std::optional<QJsonObject> m_bank;
    QString m_branchId;
    bool m_eft = false;
    bool m_pos = false;
    bool m_busy = false;
    widget::TextController *m_name = nullptr;
    widget::SDropDown *m_branch = nullptr;
    widget::SCheckbox *m_eftBox = nullptr;
    widget::SCheckbox *m_posBox = nullptr;
    QPushButton *m_submit = nullptr;
};

//! The banks page. It owns its notifier, starts its first load at `start`, shows a progress bar
//! while loading, the failure with a retry when the branches or the banks could not be loaded,
//! and otherwise one card per bank; a card opens the bank's accounts.
class BankaEklemePage : public QWidget
{
    Q_OBJECT
public:
    //! Takes over `notifier` (a new one when none is given); nothing loads before `start`.
    explicit BankaEklemePage(BankaNotifier *notifier = nullptr, QWidget *parent = nullptr);
    ~BankaEklemePage() override;

    void start();

    BankaNotifier &notifier() const { return *m_notifier; }
    core::PageAppBar *appBar() const { return m_appBar; }
    //! "yeni_banka_ekle"; null for users without "bankaDuzenleme".
    QWidget *addButton() const { return m_addButton; }
    QProgressBar *progressBar() const { return m_progress; }
    QWidget *errorPanel() const { return m_error; }
    QLabel *errorLabel() const { return m_errorText; }
    QPushButton *retryButton() const { return m_retry; }
    QWidget *emptyPanel() const { return m_empty; }
    //! The panel shown now: the list, the empty panel or the error panel.
    QWidget *shownPanel() const;
    //! The bank cards, in list order.
    QList<QWidget *> bankCards() const;

    //! Opens the add dialog (no bank) or the edit dialog of `bank`; completes when it closes.
    QCoro::Task<> showFormDialog(std::optional<QJsonObject> bank);
    //! Opens the accounts of `bank`.
    QCoro::Task<> showAccounts(QJsonObject bank);

protected:
    //! A click on a card outside its edit button opens the bank's accounts.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void rebuild();
    QWidget *buildCard(const QJsonObject &bank);
    QWidget *buildEmptyPanel();
    QWidget *buildErrorPanel();

    BankaNotifier *m_notifier;
    bool m_canEdit = false;
    core::PageAppBar *m_appBar = nullptr;
    QWidget *m_addButton = nullptr;
    QProgressBar *m_progress = nullptr;
    QStackedWidget *m_stack = nullptr;
    QWidget *m_listPanel = nullptr;
    QVBoxLayout *m_listLayout = nullptr;
    QWidget *m_empty = nullptr;
    QWidget *m_error = nullptr;
    QLabel *m_errorText = nullptr;
    QPushButton *m_retry = nullptr;
    QList<QJsonObject> m_shownBanks;
    QList<QString> m_shownCaptions;
};

} // namespace finans
