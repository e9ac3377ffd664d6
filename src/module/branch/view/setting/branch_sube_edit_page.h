#pragma once

#include "page/manager.h"

#include <QColor>
#include <QJsonObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QProgressBar;
class QPushButton;
class QVBoxLayout;

namespace core {
class PageAppBar;
} // namespace core

namespace branch {

class BranchSubeNotifier;
using SnackbarFunction = std::function<void(const QString &key, std::optional<QColor> color)>;

//! The branch management page: every branch of the club (the server's system list, passive ones
//! included) as a card with its codes, contact data, capacity, age and state, and the actions of
//! users who may manage branches: create, edit, make passive or active, bind the card and QR
//! products. It draws its own title bar and starts loading when created.
class BranchSubeEdit final : public QWidget, public core::Manager
{
    Q_OBJECT
public:
    explicit BranchSubeEdit(QWidget *parent = nullptr);
    ~BranchSubeEdit() override;

    BranchSubeNotifier &notifier() const { return *m_notifier; }
    //! The create button of the title bar; null for users who may not manage branches.
    QPushButton *createButton() const { return m_create; }
    //! The card of a branch by its id; null when none is shown.
    QWidget *card(const QString &id) const;

    //! The card's actions, as its buttons run them (tests drive them directly).
    QCoro::Task<> showDurumDegistirDialog(QJsonObject sube);
    QCoro::Task<> showDuzenleDialog(QJsonObject sube);
    QCoro::Task<> showKartUrunGuncelleDialog(QJsonObject sube);
    QCoro::Task<> showQrUrunGuncelleDialog(QJsonObject sube);
    QCoro::Task<> showOlusturDialog();
    //! Runs `init` as a pull would; a failure is logged by the notifier.
    void refresh();

private:
    void rebuild();
    QWidget *buildSubeCard(const QJsonObject &sube);
    void showSnackbar(const QString &key, std::optional<QColor> color = std::nullopt);
    //! `showSnackbar` for the dialogs, harmless once the page went.
    SnackbarFunction snackbarFunction();
    QCoro::Task<> bindProduct(QJsonObject sube, bool card);

    BranchSubeNotifier *m_notifier = nullptr;
    core::PageAppBar *m_appBar = nullptr;
    QPushButton *m_create = nullptr;
    QProgressBar *m_progress = nullptr;
    QVBoxLayout *m_cards = nullptr;
    QPointer<QWidget> m_list;
};

} // namespace branch
