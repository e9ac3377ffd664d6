#pragma once

// The order editor's state over the one document core: the sales or purchase direction, the
// header (department, document type, project, status, representative, currency and rate, stock
// status, stopaj, record name), the save and, for `SiparisDuzenleNotifier`, the stored order's
// load and update. A save without a currency, or in a foreign currency without a rate above 0,
// is refused before anything is sent; the main currency always goes out at 1.0000. The edit
// reads back the stored rate, its side, the stock status, the stopaj rate and the record name,
// and an update leaves out each of them that the stored order did not hold, so the server keeps
// its value.

#include "core/async/latest_request.h"
#include "module/muhasebe/api/siparis_api.h"
#include "module/muhasebe/notifier/fis_fatura_notifier.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace muhasebe {

//! How a save or an update ended: the order's identifier, or the text to show.
struct SiparisSonucu
{
    std::optional<QString> objectId;
    QString message;
    bool ok() const { return objectId.has_value(); }
};

class SiparisNotifier : public FisFaturaParentNotifier
{
    Q_OBJECT
public:
    explicit SiparisNotifier(QObject *parent = nullptr);

    static const QStringList &departmanKeys();

    std::optional<QString> siparisId;
    std::optional<QJsonObject> siparis;
    QList<QJsonObject> orderItems;
    QList<SDropDownModel> documentTypes;
    std::optional<SDropDownModel> selectedDocumentType;
    QList<SDropDownModel> departmanlar;
    std::optional<SDropDownModel> departman;
    QList<SDropDownModel> odemeKaynaklari;
    QList<QJsonObject> projeler;
    std::optional<QJsonObject> secilenProje;
    QList<QJsonObject> satisTemsilcileri;
    std::optional<QJsonObject> secilenTemsilci;
    QList<QJsonObject> siparisDurumlari;
    std::optional<QJsonObject> secilenSiparisDurumu;
    QList<QJsonObject> subeler;
    QString kayitAdi;
    QString tarihText;
    QString faturaNo;
    QString kurAlisSatis = QStringLiteral("alis");
    QString usedCreditText = QStringLiteral("0");
    bool sabitKur = true;
    bool musteriSabit = false;

    //! Direction, first department, document types, today's date; a given customer is fixed.
    void init(std::optional<QJsonObject> customer, FaturaType direction);
    //! Prepares the selected branch, or ends loading when there is none.
    QCoro::Task<> fetch();
    //! Loads the branch's lists; the latest selection wins, a failure is kept for a retry.
    QCoro::Task<> setSelectedBranch(QJsonObject branch);
    const std::optional<QString> &preparationError() const { return m_preparationError; }
    QCoro::Task<> retryPreparation();

    bool isMasraf() const { return evrakTipi == FaturaType::alis; }
    //! A stored line invoiced beyond what its total now says.
    bool hasFaturaError() const;
    void setStokDurumu(const QString &status);
    //! The rate from the chosen currency's buying ("alis") or selling ("satis") rate.
    void kurSec(const QString &side);
    //! Chooses a currency; the main one sets the rate "1".
    void dovizSec(const QJsonObject &currency);
    void setStopajOrani(const QString &rateText);
    void setKurText(const QString &text);
    void setKayitAdi(const QString &name);

    //! The first check a save fails, as a translation key; none when it may be sent.
    std::optional<QString> saveRefusal() const;
    //! What a save of the state sends.
    SiparisKaydi kayit() const;
    //! Saves a new order (sales or purchase by the direction).
    QCoro::Task<SiparisSonucu> kaydet();
    //! The request a save of the state sends, over its own client (it outlives the editor):
    //! what `kaydet` and the form's awaited save run after `saveRefusal`.
    std::function<QCoro::Task<core::RestResult>()> kayitCagrisi() const;

protected:
    //! The rate sent: 1 for the main currency, else the typed rate (none when unreadable).
    std::optional<Fixed4> kurDegeri() const;
    void takeBranchLists(const QJsonObject &result);
    //! The kept keys the user set in this editor.
    QSet<QString> m_setKeys;
    SiparisApi m_api;
    core::LatestRequest m_preparations;
    std::optional<QString> m_preparationError;
};

class SiparisDuzenleNotifier final : public SiparisNotifier
{
    Q_OBJECT
public:
    explicit SiparisDuzenleNotifier(QObject *parent = nullptr);

    //! Loads the stored order into the state.
    QCoro::Task<> loadOrderData();
    //! Takes a successful edit preparation's result into the state (what the load does once
    //! the server has answered); it leaves the loading flag to the caller.
    void applyOrderData(const QJsonObject &result);
    //! Why the load failed, shown with a retry; none after a success.
    const std::optional<QString> &loadError() const { return m_loadError; }
    //! The update: the sale's body without payments, instalments or credit; the stored keys the
    //! order never held are left out.
    SiparisKaydi guncellemeKaydi() const;
    std::optional<QString> updateRefusal() const;
    QCoro::Task<SiparisSonucu> guncelle();
    //! The update's request, as `kayitCagrisi` is the save's.
    std::function<QCoro::Task<core::RestResult>()> guncellemeCagrisi() const;

private:
    void loadLines(const QList<QJsonObject> &items);
    std::optional<QString> m_loadError;
    //! The kept keys ("kur", "kurAlisSatis", "stokDurumu", "stopajOrani", "kayitAdi") the stored
    //! order held.
    QSet<QString> m_loadedKeys;
};

} // namespace muhasebe
