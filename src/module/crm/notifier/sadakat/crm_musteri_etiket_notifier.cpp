/*
 * Holds one customer's tags in m_set, edits two of its lists in memory and exchanges the whole set
 * with the server. Edits reach the server only through saveEtiketler, which ends by loading again,
 * so the lists then show what is stored. The notifier may be destroyed while a request is pending,
 * so the request coroutines keep a QPointer to it and check that before they touch a member again.
 */
#include "module/crm/notifier/sadakat/crm_musteri_etiket_notifier.h"

#include "core/i18n/lang.h"
#include "page/message_dialog.h"
#include "template/theme/theme_access.h"

#include <QPointer>

namespace crm {

using core::Lang;

namespace {

void etiketToast(const QString &text, bool failure)
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    core::MessageDialog::show(
        text, failure ? core::MessageDialogType::error : core::MessageDialogType::success,
        failure ? colors.error : colors.primary);
}

} // namespace

QCoro::Task<> CrmMusteriEtiketNotifier::setSelectedCustomer(QString userId)
{
    // Stored first because loadEtiketler reads m_userId; an empty id is kept too and ends in that
    // method's toast.
    m_userId = std::move(userId);
    co_await loadEtiketler();
}

QCoro::Task<> CrmMusteriEtiketNotifier::loadEtiketler()
{
    QPointer<CrmMusteriEtiketNotifier> self = this;
    if (m_userId.isEmpty()) {
        etiketToast(Lang::txt(QStringLiteral("once_musteri_secin")), true);
        co_return;
    }
    setLoadingStatus(true);
    try {
        QCoro::Task<core::RestResult> call = m_api.getCustomerEtiketler(m_userId);
        const core::RestResult reply = co_await std::move(call);
        if (!self)
            co_return;
        // Replaces every list at once, so edits not saved before this load are gone.
        m_set = splitEtiketler(reply.results);
        m_loaded = true;
        m_loadFailure.clear();
    } catch (const core::ApiException &error) {
        if (!self)
            co_return;
        m_loadFailure = error.message();
        etiketToast(Lang::txt(QStringLiteral("etiketler_yuklenirken_hata")) + QStringLiteral(": ") +
                        m_loadFailure,
                    true);
        qWarning().noquote() << QStringLiteral("Etiketler yükleme hatası: ") + m_loadFailure;
    }
    // Reached after a success and after a caught ApiException alike; the early returns above skip
    // it only when the notifier is gone.
    setLoadingStatus(false);
}

QCoro::Task<bool> CrmMusteriEtiketNotifier::saveEtiketler()
{
    QPointer<CrmMusteriEtiketNotifier> self = this;
    if (m_userId.isEmpty()) {
        etiketToast(Lang::txt(QStringLiteral("once_musteri_secin")), true);
        co_return false;
    }
    // Without a load the lists are not the stored set, and a save replaces the stored set.
    if (!m_loaded || isLoading())
        co_return false;
    setLoadingStatus(true);
    try {
        // The body is built before the request suspends, so a tag added while it is pending is not
        // in it.
        QCoro::Task<core::RestResult> call =
            m_api.updateCustomerEtiketler(etiketSaveBody(m_set), m_userId);
        // The reply is not read: a refusal counts here only when it arrives as an ApiException.
        co_await std::move(call);
    } catch (const core::ApiException &error) {
        if (!self)
            co_return false;
        etiketToast(Lang::txt(QStringLiteral("etiketler_kaydedilirken_hata")) +
                        QStringLiteral(": ") + error.message(),
                    true);
        qWarning().noquote() << QStringLiteral("Etiketler kaydetme hatası: ") + error.message();
        setLoadingStatus(false);
        co_return false;
    }
    // The server had taken the set before the notifier went away, so the answer is still true.
    if (!self)
        co_return true;
    // This path does not clear the loading flag itself: the loadEtiketler call below sets it again
    // and clears it at its end.
    etiketToast(Lang::txt(QStringLiteral("etiketler_basariyla_kaydedildi")), false);
    // The set is stored: a reload that fails tells its own failure, and the lists still hold
    // what was sent.
    co_await loadEtiketler();
    co_return true;
}

// The refusal check runs before anything changes, so a refused text leaves the list as it was and
// listeners are not told.
std::optional<QString> CrmMusteriEtiketNotifier::addTo(QList<EtiketModel> &list,
                                                       const QString &kind, const QString &text)
{
    if (const std::optional<QString> refusal = etiketRefusal(list, kind, text)) {
        etiketToast(Lang::txt(*refusal), true);
        return refusal;
    }
    EtiketModel tag;
    tag.type = kind;
    // Stored without outer spaces: " chess " joins the list as "chess".
    tag.value = text.trimmed();
    list.append(tag);
    notifyListeners();
    return std::nullopt;
}

std::optional<QString> CrmMusteriEtiketNotifier::addHobi(const QString &text)
{
    return addTo(m_set.hobiler, kEtiketHobi, text);
}

std::optional<QString> CrmMusteriEtiketNotifier::addIlgiAlani(const QString &text)
{
    return addTo(m_set.ilgiAlanlari, kEtiketIlgiAlani, text);
}

void CrmMusteriEtiketNotifier::removeHobi(int position)
{
    // With two hobbies, positions 0 and 1 remove one, while -1 and 2 return without a
    // notification.
    if (position < 0 || position >= m_set.hobiler.size())
        return;
    m_set.hobiler.removeAt(position);
    notifyListeners();
}

void CrmMusteriEtiketNotifier::removeIlgiAlani(int position)
{
    // An empty list refuses every position, since 0 >= 0 already holds.
    if (position < 0 || position >= m_set.ilgiAlanlari.size())
        return;
    m_set.ilgiAlanlari.removeAt(position);
    notifyListeners();
}

void CrmMusteriEtiketNotifier::clearAllEtiketler()
{
    // Only the page's two kinds: the others are not shown, so they are not the user's to clear.
    m_set.hobiler.clear();
    m_set.ilgiAlanlari.clear();
    notifyListeners();
}

} // namespace crm
