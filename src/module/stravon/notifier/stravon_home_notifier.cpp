/*
 * Loads the dashboard figures of one branch and keeps either them or the reason they could not be
 * had. `init` stores the branch and version, `load` sends them through the injected call, and the
 * reply goes through the lenient readers into `m_figures` or, when it failed, into `m_failure`. A
 * failed load empties the figures, so their counts then read 0 and a page has to look at `failure`
 * first. Overlapping loads are told apart by a number from `m_requests`, and just the latest may
 * write.
 */
#include "module/stravon/notifier/stravon_home_notifier.h"

#include "core/async/awaited_call.h"
#include "core/async/fire_and_forget.h"
#include "core/model/json_value_text.h"
#include "module/stravon/api/panel_api.h"

#include <QJsonArray>
#include <memory>

namespace stravon {

namespace {

// A value that is no array gives an empty list, and entries that are no objects are left out, so
// the list can be shorter than the count sent beside it.
QList<core::ServerRecord> homeRecords(const QJsonValue &value)
{
    QList<core::ServerRecord> records;
    const QJsonArray list = value.toArray();
    records.reserve(list.size());
    for (const QJsonValue &entry : list) {
        if (entry.isObject())
            records.append(core::ServerRecord::fromJson(entry.toObject()));
    }
    return records;
}

// The call of one load, made outside the coroutine so that no lambda type lives in its frame.
std::function<QCoro::Task<core::RestResult>()>
homeCall(const StravonHomeNotifier::HomePageCall &call, std::optional<QString> branchId,
         QString version)
{
    // The closure owns copies of all three, so an `init` during the wait cannot change the request
    // under way.
    return [call, branchId = std::move(branchId), version = std::move(version)] {
        return call(branchId, version);
    };
}

std::optional<QString> homeText(const QJsonValue &value)
{
    if (!value.isString() || value.toString().isEmpty())
        return std::nullopt;
    return value.toString();
}

} // namespace

int readHomeCount(const QJsonValue &value)
{
    bool ok = false;
    // Text beyond the range of int also fails and gives 0; a negative number such as "-3" passes
    // through.
    const int count = core::jsonValueText(value, QStringLiteral("0")).toInt(&ok, 10);
    return ok ? count : 0;
}

HomeFigures readHomeFigures(const QJsonValue &result)
{
    const QJsonObject map = result.toObject();
    HomeFigures figures;
    figures.dogumGunuSayisi = readHomeCount(map.value(QLatin1String("dogumGunuSayisi")));
    figures.bugunPaketiBitecekler =
        readHomeCount(map.value(QLatin1String("bugunPaketiBitecekler")));
    figures.bugunDogumGunleri = homeRecords(map.value(QLatin1String("bugunDogumGunleri")));
    figures.bugunPaketiBitecekKisiler =
        homeRecords(map.value(QLatin1String("bugunPaketiBitecekKisiler")));
    figures.uyari = homeText(map.value(QLatin1String("uyari")));
    figures.hesapBilgileri = homeText(map.value(QLatin1String("hesapBilgileri")));
    return figures;
}

StravonHomeNotifier::StravonHomeNotifier(QObject *parent)
    : StravonHomeNotifier(
          [api = std::make_shared<Panelapi>()](std::optional<QString> branch, QString version) {
              return api->getHomePage(std::move(branch), std::move(version));
          },
          parent)
{}

StravonHomeNotifier::StravonHomeNotifier(HomePageCall call, QObject *parent)
    : core::BaseNotifier(parent)
    , m_call(std::move(call))
{}

void StravonHomeNotifier::init(std::optional<core::ServerRecord> branch, QString version)
{
    m_branch = std::move(branch);
    m_version = std::move(version);
}

QCoro::Task<> StravonHomeNotifier::load()
{
    const quint64 request = m_requests.next();
    setLoadingStatus(true);
    std::optional<QString> branchId;
    if (m_branch)
        branchId = m_branch->objectId();
    QCoro::Task<core::CallOutcome> waiting = core::awaitLatestCall(
        this, m_requests, request, homeCall(m_call, std::move(branchId), m_version));
    const core::CallOutcome outcome = co_await std::move(waiting);
    // No member may be touched before this test: an outcome that is not the latest can mean the
    // notifier is gone. The loading status stays on, as the newer load ends it.
    if (!outcome.latest)
        co_return;
    if (outcome.ok()) {
        m_figures = readHomeFigures(outcome.result.result);
        m_failure.reset();
    } else {
        m_figures = {};
        core::RestResult failed = outcome.result;
        failed.message = outcome.failureNotice();
        m_failure = std::move(failed);
    }
    // Last, so that whoever reacts to the end of loading finds figures and failure already
    // settled.
    setLoadingStatus(false);
}

void StravonHomeNotifier::startLoad()
{
    core::fireAndForget(load(), "home figures");
}

} // namespace stravon
