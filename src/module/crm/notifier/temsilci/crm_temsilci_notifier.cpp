/*
 * Fetches the representatives, the branches and the selected representative's customers, and sends
 * definitions and removals through one shared routine, change. A failed load is rethrown after it
 * is told, so the callers in this class catch it. Customer loads are numbered by m_customerLoads
 * and continue from m_paging, which a refresh or an emptied selection resets.
 */
#include "module/crm/notifier/temsilci/crm_temsilci_notifier.h"

#include "core/async/coroutine_log.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/crm/crm_constants.h"
#include "page/message_dialog.h"
#include "widget/style/style.h"

namespace crm {

using core::Lang;

namespace {

// Lets callers catch std::exception alone and still get the server's message when the exception is
// an ApiException.
QString ctError(const std::exception &error)
{
    if (const auto *api = dynamic_cast<const core::ApiException *>(&error))
        return api->message();
    return QString::fromUtf8(error.what());
}

void ctLog(const char *text, const QString &error)
{
    core::logWarning(lcCrm).noquote() << QString::fromUtf8(text) + error;
}

} // namespace

CrmTemsilciNotifier::CrmTemsilciNotifier(QObject *parent)
    : core::BaseNotifier(parent)
{}

void CrmTemsilciNotifier::errorToast(const QString &key, const QString &error)
{
    // m_context is a QPointer, so toasts also stop once the page's widget is destroyed.
    if (!m_context)
        return;
    // A null error, such as QString(), gives the key's text alone; an empty string that is not
    // null would still add the ": ".
    const QString text =
        error.isNull() ? Lang::txt(key) : Lang::txt(key) + QStringLiteral(": ") + error;
    core::MessageDialog::show(text, core::MessageDialogType::error, widget::style::scheme().error);
}

void CrmTemsilciNotifier::successToast(const QString &key)
{
    if (!m_context)
        return;
    core::MessageDialog::show(Lang::txt(key), core::MessageDialogType::error,
                              widget::style::scheme().primary);
}

QCoro::Task<> CrmTemsilciNotifier::init()
{
    const QPointer<CrmTemsilciNotifier> self(this);
    setLoadingStatus(true);
    // A QCoro task starts when it is called, so both requests are under way before the first
    // co_await: 300 ms and 200 ms take about 300 together, not 500. Each lambda catches its own
    // exception, so a failure of one does not skip the wait for the other. The notifier is passed
    // as a parameter because captures would die with the temporary lambda.
    auto representatives = [](CrmTemsilciNotifier *n) -> QCoro::Task<> {
        try {
            co_await n->temsilcileriYukle();
        } catch (const std::exception &error) {
            ctLog("Init hatası: ", ctError(error));
        }
    }(this);
    auto branches = [](CrmTemsilciNotifier *n) -> QCoro::Task<> {
        try {
            co_await n->subeleriYukle();
        } catch (const std::exception &error) {
            ctLog("Init hatası: ", ctError(error));
        }
    }(this);
    co_await std::move(representatives);
    co_await std::move(branches);
    if (self)
        setLoadingStatus(false);
}

QCoro::Task<> CrmTemsilciNotifier::temsilcileriYukle()
{
    const QPointer<CrmTemsilciNotifier> self(this);
    try {
        auto call = m_api->getSatisTemsilcileri();
        const core::RestResult result = co_await std::move(call);
        if (!self)
            co_return;
        m_representatives = result.results;
        notifyListeners();
    } catch (const std::exception &error) {
        // Copied into a local first: the log line and the rethrow need no member and run even when
        // the notifier is gone.
        const QString text = ctError(error);
        if (self)
            errorToast(QStringLiteral("temsilciler_yuklenirken_hata"), text);
        ctLog("Temsilciler yükleme hatası: ", text);
        throw;
    }
}

QCoro::Task<> CrmTemsilciNotifier::subeleriYukle()
{
    const QPointer<CrmTemsilciNotifier> self(this);
    auto call = m_api->get(QStringLiteral("branch"), QString());
    const core::RestResult result = co_await std::move(call);
    if (!self)
        co_return;
    // This call reports a refusal in its result, so it is turned into an exception here and
    // callers get the same failure path as from temsilcileriYukle.
    if (!result.success) {
        const QString message = result.messageOr(QStringLiteral("null"));
        errorToast(QStringLiteral("subeler_yuklenirken_hata"), message);
        ctLog("Şubeler yükleme hatası: ", message);
        throw core::ApiException(message);
    }
    m_branches = result.results;
    notifyListeners();
}

QList<PortfoyOption> CrmTemsilciNotifier::subeDropdownList() const
{
    // Qualified because the member of the same name hides the free function; without crm:: the
    // call would not find it.
    return crm::subeDropdownList(m_branches);
}

// The request comes as a function, not a started task, so the loading flag is on before anything
// is sent. Both parameters are taken by value and live in the coroutine's frame, since callers
// build them from temporaries.
QCoro::Task<bool> CrmTemsilciNotifier::change(std::function<QCoro::Task<core::RestResult>()> call,
                                              Change texts)
{
    const QPointer<CrmTemsilciNotifier> self(this);
    setLoadingStatus(true);
    try {
        auto sending = call();
        co_await std::move(sending);
        // Runs inside the try, so an exception from it would be told as a failed change. It also
        // runs before self is checked, so it must carry its own data, as the copy of branchIds in
        // temsilciTanimla does.
        if (texts.after)
            texts.after();
    } catch (const std::exception &error) {
        const QString text = ctError(error);
        if (self) {
            errorToast(texts.failedKey, text);
            setLoadingStatus(false);
        }
        ctLog(texts.failureLog, text);
        co_return false;
    }
    // The change is stored although the notifier is gone, so the caller still gets true.
    if (!self)
        co_return true;
    // The server took it: a failed reload has its own toast and does not undo the change.
    try {
        co_await temsilcileriYukle();
    } catch (const std::exception &) {
    }
    // Checked again because the reload suspended too.
    if (self) {
        successToast(texts.doneKey);
        setLoadingStatus(false);
    }
    co_return true;
}

QCoro::Task<bool> CrmTemsilciNotifier::temsilciTanimla(QStringList branchIds, QString userId)
{
    // The lambda holds its own share of the client, which therefore stays alive if the notifier is
    // destroyed while the request is pending.
    auto api = m_api;
    return change([api, branchIds, userId] { return api->temsilciTanimla(branchIds, userId); },
                  {QStringLiteral("temsilci_basariyla_tanimlandi"),
                   QStringLiteral("temsilci_tanimlanirken_hata"),
                   "Temsilci tanımlama hatası: ", [branchIds] {
                       core::logInfo(lcCrm).noquote() << "eklenecek  branşlar";
                       core::logInfo(lcCrm).noquote() << branchIds.join(QStringLiteral(", "));
                   }});
}

QCoro::Task<bool> CrmTemsilciNotifier::temsilciKaldir(QString temsilciId)
{
    auto api = m_api;
    // The empty braces at the end leave the after step unset, and change then skips it.
    return change([api, temsilciId] { return api->temsilciKaldir(temsilciId); },
                  {QStringLiteral("temsilci_basariyla_kaldirildi"),
                   QStringLiteral("temsilci_kaldirilirken_hata"),
                   "Temsilci kaldırma hatası: ",
                   {}});
}

void CrmTemsilciNotifier::setSelectedTemsilci(QString temsilciId)
{
    m_selected = std::move(temsilciId);
    if (!m_selected.isEmpty()) {
        // The load runs up to its first suspension right here, so the former representative's
        // customers are already gone when notifyListeners is reached below.
        core::fireAndForget(
            [](QPointer<CrmTemsilciNotifier> self) -> QCoro::Task<> {
                try {
                    if (self)
                        co_await self->temsilciMusterileriniYukle(true);
                } catch (const std::exception &) {
                    // Told by its toast.
                }
            }(QPointer<CrmTemsilciNotifier>(this)),
            "representative customers");
    } else {
        // A reply still on its way now fails isCurrent and cannot refill the list emptied here.
        m_customerLoads.invalidate();
        m_customers = QJsonArray();
        m_paging = {};
        m_customersLoading = false;
    }
    notifyListeners();
}

QCoro::Task<> CrmTemsilciNotifier::temsilciMusterileriniYukle(bool refresh)
{
    if (m_selected.isEmpty()) {
        errorToast(QStringLiteral("once_temsilci_secin"), QString());
        co_return;
    }
    // A refresh starts even while another load runs, and next() below outdates that one; a request
    // for a further page gives way instead.
    if (refresh) {
        m_customers = QJsonArray();
        m_paging = {};
    } else if (m_customersLoading || !m_paging.hasMore()) {
        co_return;
    }
    const QPointer<CrmTemsilciNotifier> self(this);
    const quint64 load = m_customerLoads.next();
    const int skip = m_paging.nextSkip();
    m_customersLoading = true;
    setLoadingStatus(true);
    try {
        auto call = m_api->getTemsilciMusterileri(m_selected, kPageSize, skip);
        const core::RestResult result = co_await std::move(call);
        // A dropped reply leaves the list and m_customersLoading alone: they belong to a newer
        // load or were reset with the selection.
        if (!self || !m_customerLoads.isCurrent(load))
            co_return;
        const QJsonObject map = result.result.toObject();
        const QJsonArray items = map.value(QStringLiteral("items")).toArray();
        for (const QJsonValue &item : items)
            m_customers.append(item);
        // Counts everything listed so far, not just this page. With a totalCount of 120 and pages
        // of 50 it goes 50, 100, 120, and the last value ends the paging.
        m_paging.listed = int(m_customers.size());
        m_paging.lastEmpty = items.isEmpty();
        const QJsonValue total = map.value(QStringLiteral("totalCount"));
        // A missing or non-numeric total becomes none rather than the 0 that toInt would give,
        // which would read as a list already complete. The empty-page mark then ends the paging.
        m_paging.total = total.isDouble() ? std::optional<int>(total.toInt()) : std::nullopt;
        m_customersLoading = false;
        setLoadingStatus(false);
    } catch (const std::exception &error) {
        const QString text = ctError(error);
        // The failure of an outdated load shows no toast, but it is still logged and rethrown.
        if (self && m_customerLoads.isCurrent(load)) {
            errorToast(QStringLiteral("musteriler_yuklenirken_hata"), text);
            m_customersLoading = false;
            setLoadingStatus(false);
        }
        ctLog("Müşteriler yükleme hatası: ", text);
        throw;
    }
}

QCoro::Task<> CrmTemsilciNotifier::loadMoreMusteriler()
{
    if (m_customersLoading || !m_paging.hasMore())
        co_return;
    try {
        // A failed page leaves m_paging as it was, so the next call asks for the same page again.
        co_await temsilciMusterileriniYukle(false);
    } catch (const std::exception &) {
        // Told by its toast.
    }
}

} // namespace crm
