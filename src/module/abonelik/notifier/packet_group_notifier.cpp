#include "module/abonelik/notifier/packet_group_notifier.h"

#include "core/async/awaited_call.h"
#include "core/i18n/lang.h"
#include "module/abonelik/api/paket_gruplari_api.h"
#include "module/abonelik/model/group_time_limits.h"

#include <QDateTime>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcPacketGroups, "stravon.abonelik.groups.page")

namespace abonelik {

using core::Lang;
using core::RestResult;

namespace {

const QString kGrpName = QStringLiteral("name");
const QString kGrpGender = QStringLiteral("gender");
const QString kGrpUseTimeLimit = QStringLiteral("useTimeLimit");
const QString kGrpData = QStringLiteral("data");
const QString kGrpPasslimit = QStringLiteral("passlimit");
const QString kGrpObjectId = QStringLiteral("objectId");

QJsonObject grpNewGroupForm()
{
    return QJsonObject{{kGrpName, QString()},
                       {kGrpGender, QJsonValue()},
                       {kGrpUseTimeLimit, false},
                       {kGrpData, QJsonValue()},
                       {kGrpPasslimit, QJsonValue()}};
}

// What went wrong, as the client threw it or the result carries it.
QString grpFailureText(const core::CallOutcome &reply)
{
    return reply.failureText(QStringLiteral("null"));
}

// The console lines of a load, outside the coroutine: a logging statement inside one puts a type
// of this file into its frame.
void grpLogLoaded(qsizetype count)
{
    qCDebug(lcPacketGroups).noquote()
        << Lang::txt(QStringLiteral("paket_gruplari_basariyla_yuklendi")) + QStringLiteral(": ")
        << count << Lang::txt(QStringLiteral("grup"));
}

void grpLogLoadFailed(bool thrown, const QString &reason)
{
    qCWarning(lcPacketGroups).noquote()
        << Lang::txt(thrown ? QStringLiteral("init_hatasi") : QStringLiteral("api_hatasi"))
        << reason;
}

} // namespace

PacketGroupNotifier::PacketGroupNotifier(QObject *parent)
    : core::BaseNotifier(parent)
    , formData(grpNewGroupForm())
    , m_client(std::make_unique<PacketGroupApi>())
{
    PacketGroupApi *api = m_client.get();
    m_calls.list = [api] { return api->getPacketGroupList(); };
    m_calls.create = [api](core::OrderedJsonObject body) {
        return api->createPacketGroup(std::move(body));
    };
    m_calls.update = [api](QString id, core::OrderedJsonObject body) {
        return api->updatePacketGroup(std::move(id), std::move(body));
    };
    m_calls.remove = [api](QString id) { return api->deletePacketGroup(std::move(id)); };
}

PacketGroupNotifier::~PacketGroupNotifier() = default;

QCoro::Task<> PacketGroupNotifier::init()
{
    setLoadingStatus(true);
    QCoro::Task<core::CallOutcome> waiting = core::awaitCall(this, m_calls.list);
    const core::CallOutcome reply = co_await std::move(waiting);
    if (!reply.ownerAlive)
        co_return;
    if (reply.ok()) {
        m_groups = packetGroupsFromServer(reply.result.results);
        m_loaded = true;
        m_loadError.reset();
        applyFilters();
        grpLogLoaded(m_groups.size());
    } else {
        const QString reason = grpFailureText(reply);
        grpLogLoadFailed(reply.thrown.has_value(), reason);
        if (!m_loaded)
            m_loadError = reason.trimmed().isEmpty() || reason == QStringLiteral("null")
                              ? Lang::txt(QStringLiteral("islem_basarisiz_oldu"))
                              : reason;
        showErrorMessage(Lang::txt(QStringLiteral("paket_gruplari_yuklenirken_hata")) +
                         QStringLiteral(": ") + reason);
    }
    setLoadingStatus(false);
}

void PacketGroupNotifier::applyFilters()
{
    m_filtered = filterPacketGroups(m_groups, m_filters);
    notifyListeners();
}

void PacketGroupNotifier::searchPacketGroup(const QString &text)
{
    m_filters.searchQuery = text.toLower();
    applyFilters();
}

void PacketGroupNotifier::filterByGender(std::optional<QString> gender)
{
    m_filters.gender = std::move(gender);
    applyFilters();
}

void PacketGroupNotifier::filterByTimeLimit(std::optional<bool> timeLimit)
{
    m_filters.timeLimit = timeLimit;
    applyFilters();
}

void PacketGroupNotifier::clearFilters()
{
    m_filters = PacketGroupFilters{};
    m_filtered = m_groups;
    notifyListeners();
}

QCoro::Task<bool> PacketGroupNotifier::deletePacketGroup(QString objectId)
{
    const QString id = objectId;
    setLoadingStatus(true);
    QCoro::Task<core::CallOutcome> waiting =
        core::awaitCall(this, [remove = m_calls.remove, id] { return remove(id); });
    const core::CallOutcome reply = co_await std::move(waiting);
    if (!reply.ownerAlive)
        co_return false;
    const bool removed = reply.ok();
    if (removed) {
        m_groups.removeIf(
            [&id](const QJsonObject &group) { return group.value(kGrpObjectId).toString() == id; });
        applyFilters();
        showSuccessMessage(Lang::txt(QStringLiteral("paket_grubu_basariyla_silindi")));
    } else {
        showErrorMessage(Lang::txt(QStringLiteral("paket_grubu_silinirken_hata")) +
                         QStringLiteral(": ") + grpFailureText(reply));
    }
    setLoadingStatus(false);
    co_return removed;
}

void PacketGroupNotifier::clearFormData()
{
    formData = grpNewGroupForm();
    notifyListeners();
}

void PacketGroupNotifier::loadFormDataFromGroup(const QJsonObject &group)
{
    // QJsonObject copies on write: the form's objects are the record's own only until edited.
    const std::optional<QJsonObject> passlimit = packetGroupPasslimit(group);
    const QJsonValue data = group.value(kGrpData);
    formData =
        QJsonObject{{kGrpName, group.value(kGrpName).toString()},
                    {kGrpGender, group.value(kGrpGender).isUndefined() ? QJsonValue()
                                                                       : group.value(kGrpGender)},
                    {kGrpUseTimeLimit, group.value(kGrpUseTimeLimit).toBool(false)},
                    {kGrpData, data.isObject() ? data : QJsonValue()},
                    {kGrpPasslimit, passlimit ? QJsonValue(*passlimit) : QJsonValue()}};
    notifyListeners();
}

void PacketGroupNotifier::updateFormData(const QString &key, const QJsonValue &value)
{
    formData.insert(key, value);
    notifyListeners();
}

void PacketGroupNotifier::enableTimeLimit(bool on)
{
    formData.insert(kGrpUseTimeLimit, on);
    if (!on)
        formData.insert(kGrpPasslimit, QJsonValue());
    else if (!formData.value(kGrpPasslimit).isObject())
        formData.insert(kGrpPasslimit, createDefaultPasslimit());
    notifyListeners();
}

QCoro::Task<bool> PacketGroupNotifier::createPacketGroup()
{
    QCoro::Task<bool> running = save(std::nullopt);
    co_return co_await std::move(running);
}

QCoro::Task<bool> PacketGroupNotifier::updatePacketGroup(QString objectId)
{
    QCoro::Task<bool> running = save(std::optional<QString>(objectId));
    co_return co_await std::move(running);
}

QCoro::Task<bool> PacketGroupNotifier::save(std::optional<QString> objectId)
{
    const std::optional<QString> id = objectId;
    if (formData.value(kGrpName).toString().trimmed().isEmpty()) {
        m_lastSaveError = Lang::txt(QStringLiteral("grup_adi_bos_olamaz"));
        showErrorMessage(m_lastSaveError);
        co_return false;
    }
    m_lastSaveError.clear();
    setLoadingStatus(true);
    const core::OrderedJsonObject body = packetGroupBody(formData, id.has_value());
    std::function<QCoro::Task<RestResult>()> send;
    if (id)
        send = [update = m_calls.update, id, body] { return update(*id, body); };
    else
        send = [create = m_calls.create, body] { return create(body); };
    QCoro::Task<core::CallOutcome> waiting = core::awaitCall(this, send);
    const core::CallOutcome reply = co_await std::move(waiting);
    if (!reply.ownerAlive)
        co_return false;
    const bool saved = reply.ok();
    if (!saved) {
        m_lastSaveError = Lang::txt(id ? QStringLiteral("paket_grubu_guncellenirken_hata")
                                       : QStringLiteral("paket_grubu_eklenirken_hata")) +
                          QStringLiteral(": ") + grpFailureText(reply);
        showErrorMessage(m_lastSaveError);
        setLoadingStatus(false);
        co_return false;
    }
    if (id) {
        const auto listed =
            std::find_if(m_groups.begin(), m_groups.end(), [&id](const QJsonObject &group) {
                return group.value(kGrpObjectId).toString() == *id;
            });
        if (listed != m_groups.end()) {
            QJsonObject changed = *listed;
            for (const QString &key : {kGrpName, kGrpGender, kGrpUseTimeLimit}) {
                changed.insert(key, body.value(key));
            }
            changed.insert(kGrpData, body.contains(kGrpData) ? body.value(kGrpData) : QJsonValue());
            changed.insert(QStringLiteral("updatedAt"),
                           QDateTime::currentDateTime().toString(Qt::ISODateWithMs));
            *listed = changed;
        }
    } else {
        m_groups.append(packetGroupFromServer(reply.result.result.toObject()));
    }
    applyFilters();
    formData = grpNewGroupForm();
    showSuccessMessage(Lang::txt(id ? QStringLiteral("paket_grubu_basariyla_guncellendi")
                                    : QStringLiteral("paket_grubu_basariyla_eklendi")));
    setLoadingStatus(false);
    co_return true;
}

QString PacketGroupNotifier::getGenderText(const QJsonValue &gender)
{
    return Lang::txt(genderTextKey(gender));
}

QString PacketGroupNotifier::getGenderIcon(const QJsonValue &gender)
{
    return genderIconName(gender);
}

QString PacketGroupNotifier::getTimeLimitText(const QJsonValue &useTimeLimit)
{
    return Lang::txt(timeLimitTextKey(useTimeLimit));
}

void PacketGroupNotifier::showSuccessMessage(const QString &text)
{
    qCInfo(lcPacketGroups).noquote() << text;
    if (m_message)
        m_message(text, false);
    emit messageShown(text, false);
}

void PacketGroupNotifier::showErrorMessage(const QString &text)
{
    qCWarning(lcPacketGroups).noquote() << text;
    if (m_message)
        m_message(text, true);
    emit messageShown(text, true);
}

} // namespace abonelik
