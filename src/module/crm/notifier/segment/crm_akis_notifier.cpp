/*
 * Loads a flow's details and adds items to it, telling outcomes through dialogs, the loading flag
 * and loadFailed. Exceptions from a request are turned into an error text or a failed result, so
 * both operations handle them like a refusal. After a stored item akisKalemEkle starts
 * akisDetayYukle without waiting for it.
 */
#include "module/crm/notifier/segment/crm_akis_notifier.h"

#include "core/api/api_request.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/crm/api/segment/crm_strict_call.h"
#include "page/message_dialog.h"

#include <QPointer>

namespace crm {

using core::Lang;

namespace {

void showError(const QString &key, const QString &text)
{
    core::MessageDialog::show(QString(Lang::txt(key) + QStringLiteral(": ") + text));
}

} // namespace

CrmAkisNotifier::CrmAkisNotifier(QObject *parent)
    : core::BaseNotifier(parent)
{
    // The lambda may capture this because it is held by a member and goes away with the notifier.
    m_load = [this](QString akisId) { return m_api.getAkisDetay(std::move(akisId)); };
}

QCoro::Task<bool> CrmAkisNotifier::akisDetayYukle(QString akisId)
{
    QPointer<CrmAkisNotifier> self(this);
    // If load A is followed by load B, isCurrent is false for A from then on, so a late reply to A
    // cannot overwrite B's flow.
    const quint64 generation = m_latest.next();
    setLoadingStatus(true);
    core::RestResult reply;
    QString error;
    try {
        reply = co_await m_load(akisId);
        // An empty error means success further down, so a refusal needs some text here.
        if (!reply.success)
            error = reply.messageOr(QStringLiteral("null"));
    } catch (const std::exception &thrown) {
        error = QString::fromUtf8(thrown.what());
    }
    // The newer load owns the loading flag by now, so an outdated one leaves without clearing it
    // and returns false even for a good reply.
    if (!self || !m_latest.isCurrent(generation))
        co_return false;
    std::optional<CrmAkisDetayModel> read;
    if (error.isEmpty()) {
        read = CrmAkisDetayModel::fromJson(reply.result.toObject());
        if (!read)
            error = Lang::txt(QStringLiteral("akis_detay_okunamadi"));
    }
    if (!read) {
        warnSegmentLine(QStringLiteral("Akış detay yükleme hatası: ") + error);
        core::RestResult failure = core::RestResult::failure(error);
        // The failure is built from the text alone, so the status is copied over; after an
        // exception it is the default of an unfilled reply.
        failure.httpStatus = reply.httpStatus;
        m_failure = failure;
        showError(QStringLiteral("akis_detay_yuklenirken_hata"), error);
        setLoadingStatus(false);
        // Emitted last, when loadFailure() and the loading flag already describe the finished
        // load.
        emit loadFailed();
        co_return false;
    }
    m_failure.reset();
    // Built before read is moved into m_detay; in the other order the items would come from a
    // moved-from model.
    m_controller.emplace(read->kalemler);
    m_detay = std::move(read);
    setLoadingStatus(false);
    co_return true;
}

QCoro::Task<core::RestResult> CrmAkisNotifier::akisKalemEkle(QString akisId, AkisKalemFields kalem)
{
    QPointer<CrmAkisNotifier> self(this);
    setLoadingStatus(true);
    core::RestResult result;
    try {
        result = co_await m_api.akisKalemEkle(akisId, kalem);
    } catch (const std::exception &thrown) {
        result = core::RestResult::failure(QString::fromUtf8(thrown.what()));
    }
    if (!self)
        co_return result;
    if (!result.success) {
        // No dialog here: the refusal is logged and its text goes back to the caller in the
        // result.
        warnSegmentLine(QStringLiteral("Kalem ekleme hatası: ") +
                        result.messageOr(QStringLiteral("null")));
        setLoadingStatus(false);
        co_return result;
    }
    core::MessageDialog::show(Lang::txt(QStringLiteral("kalem_basariyla_eklendi")),
                              core::MessageDialogType::success);
    // The lambda takes the pointer and the id as parameters because those are copied into the
    // coroutine's frame, while captures would die with the temporary lambda. The loading flag is
    // still on and is cleared by the reload.
    core::fireAndForget(
        [](QPointer<CrmAkisNotifier> notifier, QString id) -> QCoro::Task<> {
            if (notifier)
                co_await notifier->akisDetayYukle(std::move(id));
        }(self, akisId),
        "flow reload after an item");
    co_return result;
}

} // namespace crm
