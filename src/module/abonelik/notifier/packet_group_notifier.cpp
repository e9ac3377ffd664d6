#include "module/abonelik/notifier/packet_group_notifier.h"

#include "core/i18n/lang.h"
#include "module/abonelik/api/paket_gruplari_api.h"
#include "module/abonelik/model/group_time_limits.h"

#include <QDateTime>
#include <QJsonArray>
#include <QLoggingCategory>
#include <QPointer>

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
QString grpFailureText(const std::optional<QString> &thrown, const RestResult &result)
{
    return thrown ? *thrown : result.messageOr(QStringLiteral("null"));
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
    QPointer<PacketGroupNotifier> self = this;
    setLoadingStatus(true);
    RestResult result;
    std::optional<QString> thrown;
    try {
        const auto list = m_calls.list;
        QCoro::Task<RestResult> call = list();
        result = co_await std::move(call);
    } catch (const std::exception &error) {
        thrown = QString::fromUtf8(error.what());
    }
    if (!self)
        co_return;
    if (!thrown && result.success) {
        QList<QJsonObject> groups;
        for (const QJsonValue &value : std::as_const(result.results)) {
            if (value.isObject())
                groups.append(packetGroupFromServer(value.toObject()));
        }
        m_groups = groups;
        m_loaded = true;
        m_loadError.reset();
        applyFilters();
        qCDebug(lcPacketGroups).noquote()
            << Lang::txt(QStringLiteral("paket_gruplari_basariyla_yuklendi")) + QStringLiteral(": ")
               << m_groups.size() << Lang::txt(QStringLiteral("grup"));
    } else {
        const QString reason = grpFailureText(thrown, result);
        qCWarning(lcPacketGroups).noquote()
            << Lang::txt(thrown ? QStringLiteral("init_hatasi") : QStringLiteral("api_hatasi"))
            << reason;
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
    QPointer<PacketGroupNotifier> self = this;
    const QString id = objectId;
    setLoadingStatus(true);
    RestResult result;
    std::optional<QString> thrown;
    try {
        const auto remove = m_calls.remove;
        QCoro::Task<RestResult> call = remove(id);
        result = co_await std::move(call);
    } catch (const std::exception &error) {
        thrown = QString::fromUtf8(error.what());
    }
    if (!self)
        co_return false;
    const bool removed = !thrown && result.success;
    if (removed) {
        m_groups.removeIf(
            [&id](const QJsonObject &group) { return group.value(kGrpObjectId).toString() == id; });
        applyFilters();
        showSuccessMessage(Lang::txt(QStringLiteral("paket_grubu_basariyla_silindi")));
    } else {
        showErrorMessage(Lang::txt(QStringLiteral("paket_grubu_silinirken_hata")) +
                         QStringLiteral(": ") + grpFailureText(thrown, result));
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
    formData = QJsonObject{
        {kGrpName, group.value(kGrpName).toString()},
        {kGrpGender, group.value(kGrpGender).isUndefined() ? QJsonValue() : group.value(kGrpGender)},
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
    QPointer<PacketGroupNotifier> self = this;
    const std::optional<QString> id = objectId;
    if (formData.value(kGrpName).toString().trimmed().isEmpty()) {
        m_lastSaveError = Lang::txt(QStringLiteral("grup_adi_bos_olamaz"));
        showErrorMessage(m_lastSaveError);
        co_return false;
    }
    m_lastSaveError.clear();
    setLoadingStatus(true);
    const core::OrderedJsonObject body = packetGroupBody(formData, id.has_value());
    RestResult result;
    std::optional<QString> thrown;
    try {
        if (id) {
            const auto update = m_calls.update;
            QCoro::Task<RestResult> call = update(*id, body);
            result = co_await std::move(call);
        } else {
            const auto create = m_calls.create;
            QCoro::Task<RestResult> call = create(body);
            result = co_await std::move(call);
        }
    } catch (const std::exception &error) {
        thrown = QString::fromUtf8(error.what());
    }
    if (!self)
        co_return false;
    const bool saved = !thrown && result.success;
    if (!saved) {
        m_lastSaveError = Lang::txt(id ? QStringLiteral("paket_grubu_guncellenirken_hata")
                                       : QStringLiteral("paket_grubu_eklenirken_hata")) +
                          QStringLiteral(": ") + grpFailureText(thrown, result);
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
        m_groups.append(packetGroupFromServer(result.result.toObject()));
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
