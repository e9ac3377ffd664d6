#pragma once

// The figures both home pages show: today's birthdays and ending memberships, the club's
// warning and its account text, for one branch, loaded once from "home-page". A failed load is
// kept as a failure (the pages offer "tekrar_dene"), never shown as zero counts.

#include "core/async/latest_request.h"
#include "core/model/rest_result.h"
#include "core/model/server_record.h"
#include "core/page/base_notifier.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace stravon {

//! What the dashboard's reply says, read leniently: every value keeps a sound default.
struct HomeFigures
{
    int dogumGunuSayisi = 0;
    int bugunPaketiBitecekler = 0;
    QList<core::ServerRecord> bugunDogumGunleri;
    QList<core::ServerRecord> bugunPaketiBitecekKisiler;
    std::optional<QString> uyari;
    std::optional<QString> hesapBilgileri;
};

//! A count as the dashboard sends it: the decimal integer its text form reads as ("7" and 7
//! give 7); "7.5", "", a flag and an absent value give 0.
int readHomeCount(const QJsonValue &value);
//! The dashboard's result map (anything else reads as the empty map).
HomeFigures readHomeFigures(const QJsonValue &result);

class StravonHomeNotifier : public core::BaseNotifier
{
    Q_OBJECT
public:
    //! GET "home-page" for a branch id (none without a branch) and a version.
    using HomePageCall =
        std::function<QCoro::Task<core::RestResult>(std::optional<QString>, QString)>;

    //! Loads through the module's `Panelapi`.
    explicit StravonHomeNotifier(QObject *parent = nullptr);
    StravonHomeNotifier(HomePageCall call, QObject *parent = nullptr);

    //! The branch selected in the shell and the page's version ("v1" or "v3").
    void init(std::optional<core::ServerRecord> branch, QString version);
    //! Loads the figures; a reply of an earlier load is dropped, and one after the notifier is
    //! gone changes nothing.
    QCoro::Task<> load();
    //! `load` started and not awaited (the pages' first load and their retry).
    void startLoad();

    const QString &version() const { return m_version; }
    const std::optional<core::ServerRecord> &branch() const { return m_branch; }
    const HomeFigures &figures() const { return m_figures; }
    int dogumGunuSayisi() const { return m_figures.dogumGunuSayisi; }
    int bugunPaketiBitecekler() const { return m_figures.bugunPaketiBitecekler; }
    const QList<core::ServerRecord> &bugunDogumGunleri() const
    {
        return m_figures.bugunDogumGunleri;
    }
    const QList<core::ServerRecord> &bugunPaketiBitecekKisiler() const
    {
        return m_figures.bugunPaketiBitecekKisiler;
    }
    const std::optional<QString> &uyari() const { return m_figures.uyari; }
    const std::optional<QString> &hesapBilgileri() const { return m_figures.hesapBilgileri; }
    //! Why the last load failed: the failed reply; none after a successful load.
    const std::optional<core::RestResult> &failure() const { return m_failure; }

private:
    HomePageCall m_call;
    QString m_version = QStringLiteral("v3");
    std::optional<core::ServerRecord> m_branch;
    HomeFigures m_figures;
    std::optional<core::RestResult> m_failure;
    core::LatestRequest m_requests;
};

} // namespace stravon
