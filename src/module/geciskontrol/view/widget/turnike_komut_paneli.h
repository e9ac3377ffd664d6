#pragma once

// The two turnstile command panels. Both ask the server which turnstiles may be commanded
// ("komut-verilebilir-turnikeler": a "v1" and a "v3" list) once, when they are made, and list the
// v3 devices before the v1 devices.
//
// `TurnikeKomutPaneli` is the desk's panel: a card per turnstile with three quick commands and a
// gear that opens the full command set. Several turnstiles may have a command in flight at once;
// each card is busy (and ignores every tap) only while its own command is out.
//
// `TurnikeKullaniciKomutPaneli` lets one member through a chosen turnstile: a button per device.
// An accepted pass closes the dialog the panel sits in with true.
//
// A failed list load shows what went wrong with "tekrar_dene", never an empty panel; a reply
// with both lists empty shows nothing at all. A reply that arrives after its panel has gone
// changes nothing.

#include "core/async/latest_request.h"
#include "core/model/rest_result.h"
#include "module/geciskontrol/model/turnike_record.h"

#include <QColor>
#include <QCoroTask>
#include <QLatin1StringView>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

class QLabel;
class QVBoxLayout;

namespace geciskontrol {

//! What the command panels send. `overApi()` puts a fresh `TurnstileApi` behind them; a test may
//! stage or hold the answers.
struct TurnikeKomutCalls
{
    //! GET "komut-verilebilir-turnikeler".
    std::function<QCoro::Task<core::RestResult>()> komutVerilebilirTurnikeler{};
    //! POST "turnstile/add-v1-command" {"turnstileId", "command"}.
    std::function<QCoro::Task<core::RestResult>(QString command, QString turnstileId)>
        turnstileCommandV1{};
    //! POST "turnstile/add-command" {"turnstileId", "command"}.
    std::function<QCoro::Task<core::RestResult>(QString command, QString turnstileId)>
        turnstileCommandV3{};
    //! POST "turnstile/add-v1-command-user" {"userId", "deviceId"}.
    std::function<QCoro::Task<core::RestResult>(QString deviceId, QString userId)>
        turnstileUserCommandV1{};
    //! POST "turnstile/add-command-user" {"userId", "deviceId"}.
    std::function<QCoro::Task<core::RestResult>(QString deviceId, QString userId)>
        turnstileUserCommandV3{};

    //! Every call through one `TurnstileApi` of the panel's own.
    static TurnikeKomutCalls overApi();
};

//! One command of the command dialog.
struct TurnikeKomutu
{
    //! What the server receives.
    QLatin1StringView key;
    //! The label's translation key.
    QLatin1StringView labelKey;
    //! The Material icon's name.
    QLatin1StringView icon;
    QColor color;
    //! The dialog's row, 1 to 5; a row holds one or two commands.
    int row = 1;
};

//! The eight commands in the order shown: open both ways; entry, exit; entry free, exit free;
//! lock both, both free; restart.
const QList<TurnikeKomutu> &turnikeKomutlari();

//! A turnstile of a command panel.
struct KomutTurnikesi
{
    TurnikeRecord record;
    //! A command to this turnstile is in flight (the desk's panel only; never sent).
    bool commandSending = false;
};

//! What a command panel shows as a whole.
enum class KomutPaneliPhase {
    loading, //!< the list is being fetched (or, in the member panel, a pass is in flight)
    failed,  //!< the list could not be fetched: the reason and "tekrar_dene"
    empty,   //!< no turnstile may be commanded: nothing at all
    shown    //!< the turnstiles
};

//! What both command panels share: the one load of the commandable turnstiles (latest wins),
//! the loading view, the failure view with "tekrar_dene", and the phase that picks what shows.
class KomutPaneliFrame : public QWidget
{
    Q_OBJECT
public:
    KomutPaneliPhase phase() const { return m_phase; }
    //! Fetches the turnstiles again (the failure view's retry).
    void reload();
    //! The failure view's text; empty unless the load failed.
    QString failureText() const;
    QWidget *retryButton() const { return m_retry; }

signals:
    //! The turnstile list was fetched or failed; `phase()` tells which.
    void loadFinished();

protected:
    //! The frame's views in a column; the panel adds its own content after them and then starts
    //! the first load.
    KomutPaneliFrame(TurnikeKomutCalls calls, const QString &objectName, QWidget *parent);

    //! A load starts (the frame shows its loading view next).
    virtual void onLoadStarted() {}
    //! The load failed (the frame shows its failure view).
    virtual void onLoadFailed() {}
    //! The load brought these turnstiles, in reply order, v1 and v3 apart.
    virtual void showTurnstiles(QList<TurnikeRecord> v1, QList<TurnikeRecord> v3) = 0;
    //! The panel's own content, shown in the phase `shown`; null before it is built.
    virtual QWidget *contentView() const = 0;

    void setPhase(KomutPaneliPhase phase);

    TurnikeKomutCalls m_calls;
    QVBoxLayout *m_column = nullptr;

private:
    QCoro::Task<> load();

    core::LatestRequest m_requests;
    KomutPaneliPhase m_phase = KomutPaneliPhase::loading;
    QWidget *m_loading = nullptr;
    QWidget *m_failure = nullptr;
    QLabel *m_failureText = nullptr;
    QWidget *m_retry = nullptr;
};

//! The desk's turnstile command panel.
class TurnikeKomutPaneli : public KomutPaneliFrame
{
    Q_OBJECT
public:
    explicit TurnikeKomutPaneli(QWidget *parent = nullptr);
    explicit TurnikeKomutPaneli(TurnikeKomutCalls calls, QWidget *parent = nullptr);

    const QList<KomutTurnikesi> &v1() const { return m_v1; }
    const QList<KomutTurnikesi> &v3() const { return m_v3; }
    //! True while a command to the first turnstile with this identifier is in flight.
    bool isCommandSending(const QString &turnstileId) const;

    //! Sends `command` to the v1 device `turnstileId` and reports the outcome as a toast; true
    //! when the server accepted it. The device's card is busy meanwhile.
    QCoro::Task<bool> turnstileCommandV1(QString command, QString turnstileId);
    //! The same for a v3 device.
    QCoro::Task<bool> turnstileCommandV3(QString command, QString turnstileId);
    //! Sets the in-flight flag of the first turnstile (v1 list, then v3 list) whose identifier is
    //! `turnstileId`, and shows its card accordingly; nothing changes when none matches.
    void setTurnstileCommandStatus(const QString &turnstileId, bool flag);

    //! The card of a turnstile, in the order shown (v3 first); null when there is none.
    QWidget *card(TurnikeGeneration generation, const QString &turnstileId) const;
    //! The cards in the order shown.
    QList<QWidget *> cards() const;

signals:
    //! A command's reply was handled (accepted or not).
    void commandFinished(const QString &turnstileId, const QString &command, bool accepted);

private:
    struct Card
    {
        TurnikeGeneration generation;
        QString turnstileId;
        QPointer<QWidget> card;
        QPointer<QWidget> nameButton;
        QPointer<QWidget> progress;
        QList<QPointer<QWidget>> actions;
    };

    void showTurnstiles(QList<TurnikeRecord> v1, QList<TurnikeRecord> v3) override;
    QWidget *contentView() const override { return m_content; }
    void buildCards();
    QWidget *buildCard(const KomutTurnikesi &turnstile);
    void showCardState(TurnikeGeneration generation, const QString &turnstileId);
    //! A card action: ignored while the turnstile is busy.
    void onCardAction(TurnikeGeneration generation, const QString &turnstileId,
                      const QString &command);
    void onGear(TurnikeGeneration generation, const QString &turnstileId);
    QCoro::Task<> runGear(TurnikeGeneration generation, QString turnstileId);
    QCoro::Task<bool> sendCommand(TurnikeGeneration generation, QString command,
                                  QString turnstileId);
    const KomutTurnikesi *find(TurnikeGeneration generation, const QString &turnstileId) const;

    QList<KomutTurnikesi> m_v1;
    QList<KomutTurnikesi> m_v3;
    QList<Card> m_cards;
    QPointer<QWidget> m_content;
};

//! The member's pass through a chosen turnstile: the body of the member profile's facility
//! dialog.
class TurnikeKullaniciKomutPaneli : public KomutPaneliFrame
{
    Q_OBJECT
public:
    explicit TurnikeKullaniciKomutPaneli(QString objectId, QWidget *parent = nullptr);
    TurnikeKullaniciKomutPaneli(QString objectId, TurnikeKomutCalls calls,
                                QWidget *parent = nullptr);

    //! The member's identifier.
    const QString &objectId() const { return m_objectId; }
    //! The phase is `loading` also while a pass is in flight.
    bool isBusy() const { return m_busy; }
    const QList<TurnikeRecord> &v1() const { return m_v1; }
    const QList<TurnikeRecord> &v3() const { return m_v3; }

    //! Lets the member through the v1 device whose identifier is `deviceId`; true when the server
    //! accepted it. An accepted pass closes the surrounding dialog with true.
    QCoro::Task<bool> turnstileCommandV1(QString deviceId);
    //! Lets the member through the v3 device whose token is `deviceId`. True when the server
    //! answered; the pass went through only when the answer's "status" is the number 1, which
    //! closes the surrounding dialog with true. Any other status shows the answer's "error" and
    //! the list again.
    QCoro::Task<bool> turnstileCommandV3(QString deviceId);

    //! The turnstile buttons in the order shown (v3 first).
    QList<QWidget *> entries() const;

signals:
    //! The member's pass was accepted; the surrounding dialog is being closed with true.
    void passAccepted();
    //! A pass attempt ended without the member passing; the list is usable again.
    void passRefused();

private:
    void onLoadStarted() override { m_busy = true; }
    void onLoadFailed() override { m_busy = false; }
    void showTurnstiles(QList<TurnikeRecord> v1, QList<TurnikeRecord> v3) override;
    QWidget *contentView() const override { return m_list; }
    void setBusy(bool busy);
    void buildEntries();
    QCoro::Task<bool> sendPass(TurnikeGeneration generation, QString deviceId);
    void closeSurroundingDialog();

    QString m_objectId;
    bool m_listLoaded = false;
    bool m_busy = true;
    QList<TurnikeRecord> m_v1;
    QList<TurnikeRecord> m_v3;
    QPointer<QWidget> m_list;
    QList<QPointer<QWidget>> m_entries;
};

//! The desk's command panel, as the main module's home screens place it.
QWidget *createTurnikeKomutPaneli();
//! The member command panel for the member `userId`.
QWidget *createTurnikeKullaniciKomutPaneli(const QString &userId);

} // namespace geciskontrol
