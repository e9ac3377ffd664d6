/*
 * Fetches one member package and carries out changes to it for the operation pages built on this
 * base. A change takes an idempotency key, goes out with the saving flag up, and is followed by a
 * new fetch before the owner is told. Loading and saving are separate flags that together drive
 * the busy layer. The coroutines can outlast the page, so a QPointer is checked after an await
 * before members are touched.
 */
#include "module/abonelik/view/profile/sub/package_sub_page.h"

#include "core/api/api_request.h"
#include "core/async/fire_and_forget.h"
#include "core/model/rest_result.h"
#include "module/abonelik/api/abonelik_api.h"
#include "page/awaited_save.h"
#include "page/message_dialog.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/display/busy_layer.h"

#include <QPointer>

namespace abonelik {

PackageSubPage::PackageSubPage(QString userPackId, OnChanged onChanged, QWidget *parent)
    : QWidget(parent)
    , m_userPackId(std::move(userPackId))
    , m_onChanged(std::move(onChanged))
    , m_api(std::make_unique<AbonelikApi>())
    , m_busy(new widget::BusyLayer(this))
{}

// Defined here because the header only forward declares `AbonelikApi`, and the `unique_ptr` needs
// the complete type to delete it.
PackageSubPage::~PackageSubPage() = default;

void PackageSubPage::start()
{
    core::fireAndForget(fetchPacket(), "member package fetch");
}

QCoro::Task<> PackageSubPage::fetchPacket()
{
    QPointer<PackageSubPage> self(this);
    m_loading = true;
    syncBusy();
    emit stateChanged();
    // The call runs on its own; only the page's state is touched after it, and only while the
    // page is still shown.
    auto pending = m_api->getUserPacketInfo(m_userPackId);
    const core::RestResult reply = co_await std::move(pending);
    if (!self)
        co_return;
    m_loading = false;
    ++m_finishedFetches;
    if (reply.success) {
        if (reply.resultObject)
            m_record = readMemberPackage(reply.resultObject->fields());
        syncBusy();
        // A successful reply without an object on the first fetch leaves no record; the hook is
        // skipped then, so overrides may dereference `record()`.
        if (m_record)
            recordFetched();
    } else {
        syncBusy();
        core::MessageDialog::show(QVariant(reply.message.value_or(QString())));
    }
    emit stateChanged();
}

QCoro::Task<bool>
PackageSubPage::runChange(QString sentValues,
                          std::function<QCoro::Task<core::RestResult>(AbonelikApi &)> send,
                          QString successKey, bool successIsKey)
{
    if (m_saving)
        co_return false;
    QPointer<PackageSubPage> self(this);
    // Sending "A", failing and sending "A" again reuses the key; sending "B" next makes a new one.
    if (m_changeKey.isEmpty() || m_changeValues != sentValues) {
        m_changeKey = core::ApiRequest::newIdempotencyKey();
        m_changeValues = sentValues;
    }
    m_api->setIdempotencyKey(m_changeKey);
    // Busy until the package is read again below.
    QCoro::Task<std::optional<core::RestResult>> saving =
        core::awaitedSave(this, {.set = [this](bool on) { setSaving(on); }, .keepOnSuccess = true},
                          [this, send] { return send(*m_api); });
    const std::optional<core::RestResult> reply = co_await std::move(saving);
    if (!self)
        co_return false;
    m_api->setIdempotencyKey(std::nullopt);
    // Key and values stay set here, so a retry with the same values repeats the same booking.
    if (!reply)
        co_return false;
    // Done: the next change is another booking.
    m_changeKey.clear();
    m_changeValues.clear();
    widget::Template::showToastAlert(
        this, successKey, {.type = QStringLiteral("success"), .useTranslate = successIsKey});
    co_await fetchPacket();
    if (!self)
        co_return false;
    // If the fetch above failed, this passes on the record held from before. The callback may
    // destroy the page, hence the check after it.
    if (m_record && m_onChanged)
        m_onChanged(*m_record);
    if (!self)
        co_return false;
    setSaving(false);
    co_return true;
}

void PackageSubPage::setSaving(bool saving)
{
    if (m_saving == saving)
        return;
    m_saving = saving;
    syncBusy();
    emit stateChanged();
}

void PackageSubPage::syncBusy()
{
    // While a change is followed by its fetch, loading ends first; the saving flag keeps the layer
    // up until `runChange` lowers it.
    m_busy->setBusy(m_saving || m_loading);
}

} // namespace abonelik
