#pragma once

// The wallet transfer to a cash register (`SanalCuzdanKasayaAktar`): money out of a member's
// virtual wallet into a register of a branch. The server works out what may be transferred
// ("aktarilabilecek": cash loads less spending, gifts excluded); the screen shows the totals
// behind it, takes a branch, a register and an amount within the limit, and books the transfer,
// which cannot be taken back. It is the wallet operations page's "kasaya_aktar" view and closes
// the dialog it stands in with true after a transfer.
//
// The amount is read with Money::parse ("12,5" is twelve and a half, never 0). Branch loads are
// latest-wins and a branch change clears the register, so a late reply of the branch left and a
// register of another branch can never meet the transfer. A failed load is shown with a retry
// and offers no transfer. One idempotency key belongs to the form until a transfer succeeds.

#include "core/async/latest_request.h"
#include "core/model/rest_result.h"
#include "core/model/server_record.h"
#include "core/money/money.h"
#include "module/finans/model/wallet_rules.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QProgressBar;
class QStackedWidget;
class QVBoxLayout;

namespace widget {
class SButton;
class SParseDropDown;
class TextController;
} // namespace widget

namespace finans {

//! `SanalCuzdanKasayaAktar`: see the top of this file.
class SanalCuzdanKasayaAktar : public QWidget
{
    Q_OBJECT
public:
    //! The server calls; one `SanalCuzdanApi` of this screen unless a test replaces them.
    struct Calls
    {
        //! GET "cuzdan-kasaya-aktar-hazirla/<userId>" for the branch.
        std::function<QCoro::Task<core::RestResult>(QString branchId, QString userId)> prepare{};
        //! POST "cuzdan-kasaya-aktar/<userId>" with the form's idempotency key.
        std::function<QCoro::Task<core::RestResult>(QString userId, core::Money amount,
                                                    QString branchId, QString kasaId, QString key)>
            transfer{};
    };
    static Calls serverCalls();

    explicit SanalCuzdanKasayaAktar(core::ServerRecord member, QWidget *parent = nullptr);
    ~SanalCuzdanKasayaAktar() override;

    void setCalls(Calls calls) { m_calls = std::move(calls); }

    //! Start: `branches` become the branch choices and `current` the selected branch, which is
    //! loaded; without one only the branch choice shows and nothing is loaded.
    QCoro::Task<> start(QList<core::ServerRecord> branches,
                        std::optional<core::ServerRecord> current);
    //! start() with the application's branch state, read once.
    QCoro::Task<> startWithBranchState();
    //! `_load` for a chosen branch: the register is cleared at once, the totals stay until the
    //! reply. False when a later load started meanwhile and this reply was dropped.
    QCoro::Task<bool> subeSec(core::ServerRecord branch);
    //! Loads the selected branch again (the retry of a failed load).
    QCoro::Task<bool> reload();
    void kasaSec(std::optional<core::ServerRecord> kasa);
    //! `_aktar`: nothing unless the form is valid and no transfer runs; then the transfer, and
    //! on success the notice and the enclosing dialog closed with true.
    QCoro::Task<> aktar();

    //! `_girilenTutar`: the typed amount measured against the limit.
    wallet::TransferAmount girilenTutar() const;
    //! `_tutarHatasi`: the translated warning; empty when none.
    QString tutarHatasi() const;
    //! `_formGecerli`.
    bool formGecerli() const;

    // State, for the view and tests.
    core::Money toplamHediyeYukleme() const { return m_gift; }
    core::Money toplamNakitYukleme() const { return m_cash; }
    core::Money toplamHarcama() const { return m_spent; }
    core::Money aktarilabilecek() const { return m_transferable; }
    const QList<core::ServerRecord> &kasalar() const { return m_kasalar; }
    const std::optional<core::ServerRecord> &selectedKasa() const { return m_selectedKasa; }
    const std::optional<core::ServerRecord> &selectedBranch() const { return m_selectedBranch; }
    widget::TextController *amountText() const { return m_amountText; }
    bool isLoading() const { return m_loading; }
    bool isSaving() const { return m_saving; }
    const std::optional<core::RestResult> &loadFailure() const { return m_loadFailure; }
    const QString &idempotencyKey() const { return m_key; }

    // What the user sees, for tests.
    //! The "aktar" button; null while it is not offered.
    widget::SButton *transferButton() const;
    //! The amount warning's text as shown; empty when none is shown.
    QString shownAmountWarning() const;
    //! The gift notice's text as shown; empty when the notice is hidden.
    QString shownGiftNotice() const;
    //! The limit bar; null while it is hidden.
    QProgressBar *limitBar() const;
    QLabel *limitText() const { return m_limitText; }
    QLabel *transferableLabel() const { return m_transferableLabel; }
    widget::SParseDropDown *kasaDropDown() const { return m_kasaDrop; }
    widget::SParseDropDown *branchDropDown() const { return m_branchDrop; }
    //! The failed-load view; null unless the last load failed.
    QWidget *errorView() const { return m_errorView; }
    widget::SButton *retryButton() const;
    bool showsSpinner() const;
    //! The part below the branch choice (summary, register, amount); hidden without a branch.
    QWidget *body() const { return m_body; }

signals:
    //! A transfer was booked (the enclosing dialog is closing).
    void transferred();

private:
    void build();
    void refresh();
    void refreshRegisters();
    void refreshWarning(const QString &text);
    void showFailure();

    core::ServerRecord m_member;
    Calls m_calls;
    core::LatestRequest m_loads;
    QString m_key;

    QList<core::ServerRecord> m_branches;
    std::optional<core::ServerRecord> m_selectedBranch;
    QList<core::ServerRecord> m_kasalar;
    std::optional<core::ServerRecord> m_selectedKasa;
    core::Money m_gift;
    core::Money m_cash;
    core::Money m_spent;
    core::Money m_transferable;
    bool m_loading = true;
    bool m_saving = false;
    std::optional<core::RestResult> m_loadFailure;
    widget::TextController *m_amountText = nullptr;

    QStackedWidget *m_stack = nullptr;
    QWidget *m_spinnerPage = nullptr;
    QWidget *m_content = nullptr;
    QVBoxLayout *m_contentLayout = nullptr;
    widget::SParseDropDown *m_branchDrop = nullptr;
    QWidget *m_errorHolder = nullptr;
    QPointer<QWidget> m_errorView;
    QPointer<widget::SButton> m_retry;
    QWidget *m_body = nullptr;
    QLabel *m_cashLabel = nullptr;
    QLabel *m_giftLabel = nullptr;
    QLabel *m_spentLabel = nullptr;
    QLabel *m_transferableLabel = nullptr;
    QWidget *m_giftNotice = nullptr;
    QLabel *m_giftNoticeText = nullptr;
    widget::SParseDropDown *m_kasaDrop = nullptr;
    QWidget *m_limitBox = nullptr;
    QProgressBar *m_limitBar = nullptr;
    QLabel *m_limitText = nullptr;
    QWidget *m_warningHolder = nullptr;
    QString m_shownWarning;
    QWidget *m_actionBlock = nullptr;
    widget::SButton *m_transferButton = nullptr;
};

} // namespace finans
