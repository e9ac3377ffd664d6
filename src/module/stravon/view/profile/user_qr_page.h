#pragma once

// `UserQrPage`: staff give a member a login QR code for the member mobile application. The
// server counts the member's QR rights ("qrCount"); a member who is not premium uses one per
// definition and pays the branch's QR product unless it is given free, a price collected now
// going into a cash register or a bank account. After a definition the code shows for 120
// seconds (counted on the page's scheduler), then the form comes back, read afresh from the
// server. Below the form the member's earlier definitions are listed, their login codes
// shortened: a code is a credential, not something to read off a screen.
//
// A failed load shows the error with "tekrar_dene". Opened from the member profile ("user_qr")
// and the web-view page "userqr", each time with the member's "_User" record.

#include "core/async/latest_request.h"
#include "core/model/rest_result.h"
#include "core/model/server_record.h"
#include "core/payment/kasa_banka_model.h"
#include "core/websocket/scheduler.h"
#include "module/stravon/api/stravon_api.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QVBoxLayout;

namespace widget {
class TextController;
}

namespace stravon {

//! The server calls of the page; StravonApi's unless a test replaces them.
struct UserQrCalls
{
    //! GET "init-user-qr/<member id>".
    std::function<QCoro::Task<core::RestResult>(QString memberId)> init;
    //! POST "qr-tanimla/<member id>", carrying `idempotencyKey`.
    std::function<QCoro::Task<core::RestResult>(QrTanimRequest request, QString idempotencyKey)>
        define;

    static UserQrCalls server();
};

//! What the page is built with beside the member; empty parts take the production ones.
struct UserQrPageSeams
{
    UserQrCalls calls = {};
    //! Runs the code's countdown; null: the event loop's timers.
    std::shared_ptr<core::Scheduler> scheduler = {};
};

//! What the page shows, decided in this order.
enum class UserQrScreen {
    Loading,
    LoadFailed,
    Code,      //!< a code just defined, counting down
    NoProduct, //!< "subenin_qr_urunu_tanimli_degil"
    NoRights,  //!< "qr_kod_tanimlama_hakki_bulunmuyor"
    Form,
};

//! The form's screen for an initial reply: a member who is not premium needs a branch that
//! sells QR codes (that text wins) and a right left.
UserQrScreen userQrFormScreen(const QJsonObject &initReply);
//! The reply's member is premium ("isPremium", false when absent).
bool userQrIsPremium(const QJsonObject &initReply);
//! An earlier definition's login code as the list shows it: its first characters and an
//! ellipsis; a code no longer than that stays as it is.
QString userQrShortCode(const QString &code);

class UserQrPage : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kCodeSeconds = 120;
    //! Characters of an earlier login code that the list shows.
    static constexpr int kShownCodeCharacters = 6;

    explicit UserQrPage(core::ServerRecord member, QWidget *parent = nullptr);
    UserQrPage(core::ServerRecord member, UserQrPageSeams seams, QWidget *parent = nullptr);
    ~UserQrPage() override;

    //! Loads the member's QR state again, showing the progress meanwhile.
    void reload();
    //! "qr_olustur" / "qr_tanimla": checks the payment source of a price collected now (its own
    //! toast, nothing sent), then defines a code; a refusal is told in a toast and the form
    //! keeps its values.
    void qrTanimala();

    // What the user sees, for tests.
    UserQrScreen screen() const;
    const core::ServerRecord &member() const { return m_member; }
    bool isFree() const { return m_isFree; }
    bool isCollected() const { return m_isCollected; }
    int secondsLeft() const { return m_secondsLeft; }
    //! The result map of the definition whose code shows; none otherwise.
    const std::optional<QJsonObject> &qrValue() const { return m_qrValue; }
    widget::TextController *priceField() const { return m_priceField; }
    core::KasaBankaModel &kasaBanka() { return m_kasaBanka; }
    //! The body now on screen (a panel of the screen above).
    QWidget *body() const { return m_body; }
    //! The "tekrar_dene" button of the failed load's view; null unless a load failed.
    QWidget *retryButton() const { return m_retry; }

private:
    QCoro::Task<> load(bool quiet);
    QCoro::Task<> define();
    void applyInit(const QJsonObject &reply);
    void rebuild();
    void startTimer();
    void tick();
    QWidget *buildLoading();
    QWidget *buildError();
    QWidget *buildCode();
    QWidget *buildMessage(const QString &key);
    QWidget *buildForm();
    QWidget *buildCountCard();
    QWidget *definitionButton(const char *key);
    //! A check box over one of the form's flags; a change builds the form again.
    QWidget *flagCheckbox(const char *key, bool UserQrPage::*flag);
    QWidget *buildPremiumCard();
    QWidget *buildChargedCard();
    QWidget *buildDefinitions();
    QWidget *buildDefinitionRow(const QJsonObject &definition);
    QrTanimRequest request() const;

    core::ServerRecord m_member;
    UserQrCalls m_calls;
    std::shared_ptr<core::Scheduler> m_scheduler;
    std::unique_ptr<core::Scheduler::Timer> m_timer;
    core::LatestRequest m_loads;
    core::KasaBankaModel m_kasaBanka;
    widget::TextController *m_priceField = nullptr;
    QList<QJsonObject> m_qrTanimlamalari;
    int m_secondsLeft = kCodeSeconds;
    bool m_isFree = false;
    bool m_isCollected = true;
    bool m_isLoading = true;
    //! The refresh after a definition has not come back yet.
    bool m_refreshPending = false;
    //! The failed load that the page shows; none after a successful one.
    std::optional<core::RestResult> m_loadFailureResult;
    std::optional<QJsonObject> m_qrValue;
    QJsonObject m_initReply;
    //! One key from the first attempt of a definition until one succeeds, so that a repeat
    //! books once.
    QString m_idempotencyKey;

    QVBoxLayout *m_layout = nullptr;
    QPointer<QWidget> m_body;
    QPointer<QWidget> m_retry;
    QPointer<QLabel> m_secondsLabel;
};

} // namespace stravon
