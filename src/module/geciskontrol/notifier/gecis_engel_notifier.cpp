#include "module/geciskontrol/notifier/gecis_engel_notifier.h"

#include "core/async/awaited_call.h"
#include "core/i18n/lang.h"
#include "page/awaited_save.h"
#include "page/message_dialog.h"
#include "widget/style/style.h"

#include <QLoggingCategory>
#include <QPointer>

namespace geciskontrol {

using core::Lang;

Q_LOGGING_CATEGORY(lcEngel, "stravon.geciskontrol.engel")

namespace {

// Logged outside the coroutines: the logging macros' holders may not live in a coroutine frame.
void geLogLoadFailure(const QString &text)
{
    qCWarning(lcEngel).noquote() << "Engelleme listesi yükleme hatası:" << text;
}

QList<core::ServerRecord> geRecords(const core::RestResult &result)
{
    QList<core::ServerRecord> records;
    for (const QJsonObject &object : core::resultObjects(result.results))
        records.append(core::ServerRecord(QStringLiteral("GecisEngel"), object));
    return records;
}

} // namespace

ProfilGecisEngelEkleKaldirNotifier::ProfilGecisEngelEkleKaldirNotifier(
    QList<core::ServerRecord> branches, QObject *parent)
    : BaseNotifier(parent)
    , m_branches(std::move(branches))
{}

QCoro::Task<> ProfilGecisEngelEkleKaldirNotifier::init(core::ServerRecord member)
{
    QPointer<ProfilGecisEngelEkleKaldirNotifier> self(this);
    setLoadingStatus(true);
    m_member = std::move(member);
    QCoro::Task<> loading = loadEngellemeler();
    co_await std::move(loading);
    if (!self)
        co_return;
    setLoadingStatus(false);
}

void ProfilGecisEngelEkleKaldirNotifier::setContext(QWidget *context)
{
    m_hasContext = context != nullptr;
}

QList<widget::SDropDownModel> ProfilGecisEngelEkleKaldirNotifier::subeDropdownList() const
{
    QList<widget::SDropDownModel> entries;
    for (const core::ServerRecord &branch : m_branches) {
        if (branch.objectId().isEmpty())
            continue;
        const QJsonValue name = branch.get(QStringLiteral("branchName"));
        entries.append({branch.objectId(),
                        name.isString() ? name.toString() : QStringLiteral("Unknown Branch")});
    }
    return entries;
}

QString ProfilGecisEngelEkleKaldirNotifier::getBranchName(const QString &branchId) const
{
    if (branchId.isEmpty())
        return Lang::txt(QStringLiteral("tum_subeler"));
    for (const core::ServerRecord &branch : m_branches) {
        if (branch.objectId() != branchId)
            continue;
        const QJsonValue name = branch.get(QStringLiteral("branchName"));
        return name.isString() ? name.toString() : Lang::txt(QStringLiteral("bilinmeyen_sube"));
    }
    qCDebug(lcEngel).noquote() << "Şube ismi bulunamadı:" << branchId;
    return Lang::txt(QStringLiteral("bilinmeyen_sube"));
}

void ProfilGecisEngelEkleKaldirNotifier::updateMessage(const QString &text)
{
    m_message = text;
    notifyListeners();
}

void ProfilGecisEngelEkleKaldirNotifier::setBranch(std::optional<QString> branchId)
{
    m_branch = std::move(branchId);
    notifyListeners();
}

QCoro::Task<> ProfilGecisEngelEkleKaldirNotifier::loadEngellemeler()
{
    if (!m_member)
        co_return;
    const QString userId = m_member->objectId();
    const quint64 request = m_loads.next();
    TurnstileApi *api = &m_api;
    QCoro::Task<core::CallOutcome> pending = core::awaitLatestCall(
        this, m_loads, request, [api, userId] { return api->getGecisEngellemeleri(userId); });
    const core::CallOutcome outcome = co_await std::move(pending);
    if (!outcome.latest)
        co_return;
    if (!outcome.ok()) {
        geLogLoadFailure(outcome.failureText());
        showError(Lang::txt(QStringLiteral("engelleme_listesi_yuklenirken_hata")));
        co_return;
    }
    m_blocks = geRecords(outcome.result);
    notifyListeners();
}

QCoro::Task<> ProfilGecisEngelEkleKaldirNotifier::setEngelle()
{
    if (!m_member || isLoading())
        co_return;
    QPointer<ProfilGecisEngelEkleKaldirNotifier> self(this);
    const std::optional<QString> branch = m_branch;
    const QString message = m_message;
    const QString userId = m_member->objectId();
    TurnstileApi *api = &m_api;
    const core::SaveBusy busy{.set = [this](bool on) { setLoadingStatus(on); }};
    QCoro::Task<std::optional<core::RestResult>> saving = core::awaitedSave(
        this, busy,
        [api, branch, message, userId] { return api->profilGecisEngelle(branch, message, userId); },
        [this](const core::RestResult &failure) {
            showError(failure.messageOr(Lang::txt(QStringLiteral("islem_basarisiz_oldu"))));
        });
    const std::optional<core::RestResult> saved = co_await std::move(saving);
    if (!saved || !self)
        co_return;
    showSuccess(Lang::txt(QStringLiteral("islem_basarili")));
    m_messageController.clear();
    m_message.clear();
    setLoadingStatus(true);
    QCoro::Task<> reloading = loadEngellemeler();
    co_await std::move(reloading);
    if (self)
        setLoadingStatus(false);
}

QCoro::Task<> ProfilGecisEngelEkleKaldirNotifier::removeEngelKaldir(QString blockId)
{
    if (isLoading())
        co_return;
    QPointer<ProfilGecisEngelEkleKaldirNotifier> self(this);
    TurnstileApi *api = &m_api;
    const core::SaveBusy busy{.set = [this](bool on) { setLoadingStatus(on); }};
    QCoro::Task<std::optional<core::RestResult>> saving = core::awaitedSave(
        this, busy, [api, blockId] { return api->profilGecisEngelKaldir(blockId); },
        [this](const core::RestResult &failure) {
            showError(failure.messageOr(Lang::txt(QStringLiteral("islem_basarisiz_oldu"))));
        });
    const std::optional<core::RestResult> lifted = co_await std::move(saving);
    if (!lifted || !self)
        co_return;
    showSuccess(Lang::txt(QStringLiteral("islem_basarili")));
    setLoadingStatus(true);
    QCoro::Task<> reloading = loadEngellemeler();
    co_await std::move(reloading);
    if (self)
        setLoadingStatus(false);
}

void ProfilGecisEngelEkleKaldirNotifier::showError(const QString &text)
{
    if (m_hasContext)
        core::MessageDialog::show(text, core::MessageDialogType::error,
                                  widget::style::scheme().error);
}

void ProfilGecisEngelEkleKaldirNotifier::showSuccess(const QString &text)
{
    if (m_hasContext)
        core::MessageDialog::show(text, core::MessageDialogType::success,
                                  widget::style::scheme().primary);
}

} // namespace geciskontrol
