/*
 * Keeps the form and the paged list, and runs the calls that load, add and update notices. Each
 * coroutine holds a QPointer to the notifier across its wait and tests it before touching a member
 * again, because the notifier may be destroyed meanwhile. A successful write goes through
 * reloadAfterWrite, refresh and init, so the list changes by loading, not by local edits. m_page
 * counts the pages loaded and is thus also the index of the next one.
 */
#include "module/kayipesya/notifier/kayip_esya_notifier.h"

#include "core/async/awaited_call.h"
#include "core/i18n/lang.h"
#include "page/message_dialog.h"
#include "widget/style/style.h"

#include <QJsonArray>
#include <QLoggingCategory>
#include <QWidget>

Q_LOGGING_CATEGORY(lcKayipEsyaNotifier, "stravon.kayipesya.notifier")

namespace kayipesya {

using core::Lang;

namespace {

// Apart from the coroutines: their frames must not hold the log category.
void keWarn(const QString &line)
{
    qCWarning(lcKayipEsyaNotifier).noquote() << line;
}

void keLoaded(qsizetype count)
{
    qCDebug(lcKayipEsyaNotifier) << "loaded notices:" << count;
}

} // namespace

KayipEsyaNotifier::KayipEsyaNotifier(QObject *parent)
    : core::BaseNotifier(parent)
{}

void KayipEsyaNotifier::setContext(QWidget *context)
{
    m_context = context;
}

void KayipEsyaNotifier::showMessage(const QString &text, bool success)
{
    // m_context is a QPointer and turns null when its widget is destroyed, so a call that ends
    // after the page has closed shows no toast.
    if (!m_context)
        return;
    const widget::SchemeColors colors = widget::style::scheme();
    core::MessageDialog::show(
        text, success ? core::MessageDialogType::success : core::MessageDialogType::error,
        success ? colors.primary : colors.error);
}

void KayipEsyaNotifier::setDescription(const QString &text)
{
    m_form.description = text;
    notifyListeners();
}

void KayipEsyaNotifier::selectType(std::optional<QString> type)
{
    // An empty type is stored as none, so m_type never holds an empty string from here.
    m_type = type && !type->isEmpty() ? type : std::nullopt;
    notifyListeners();
}

void KayipEsyaNotifier::selectBranch(std::optional<QString> branchId)
{
    m_form.branchId = std::move(branchId);
    notifyListeners();
}

void KayipEsyaNotifier::setDosyaId(std::optional<QString> id)
{
    m_form.dosyaId = std::move(id);
    notifyListeners();
}

std::optional<QString> KayipEsyaNotifier::validateDescription(const QString &text)
{
    const std::optional<QString> key = descriptionError(text);
    return key ? std::optional<QString>(Lang::txt(*key)) : std::nullopt;
}

void KayipEsyaNotifier::fillFormForEdit(const QJsonObject &notice)
{
    m_form = kayipesya::fillFormForEdit(notice);
    // The writes read the type from m_type, not from m_form.type, so it has to be copied after
    // each fill.
    m_type = m_form.type;
    setLoadingStatus(false);
}

void KayipEsyaNotifier::clearForm()
{
    m_form = IlanForm{};
    // The type lives outside m_form and would survive the line above.
    m_type.reset();
    notifyListeners();
}

QCoro::Task<bool> KayipEsyaNotifier::init()
{
    const quint64 request = m_loads.next();
    // Kept in a local because refresh may set m_page to 0 while this load waits; the request and
    // the choice between replacing and appending must use the same page.
    const int page = m_page;
    if (page == 0)
        setLoadingStatus(true);
    QPointer<KayipEsyaNotifier> self(this);
    QCoro::Task<core::CallOutcome> waiting =
        core::awaitLatestCall(this, m_loads, request, [this, page] {
            // Page 0 skips nothing, page 2 skips 20 notices.
            return m_api.getIlanlar(kPageSize, page * kPageSize);
        });
    const core::CallOutcome outcome = co_await std::move(waiting);
    // A load overtaken by a newer one leaves list, page and loading status alone and reports
    // nothing; its false does not mean that the server failed.
    if (!self || !outcome.latest)
        co_return false;
    // m_page is not raised on failure, so the next init asks for the same page again.
    if (!outcome.ok()) {
        const QString failure = outcome.failureNotice();
        keWarn(QStringLiteral("Ilanlar yukleme hatasi: ") + failure);
        showMessage(Lang::txt(QStringLiteral("ilanlar_yuklenirken_hata")) + QStringLiteral(": ") +
                        failure,
                    false);
        setLoadingStatus(false);
        co_return false;
    }
    // A result without "items" gives an empty list and still counts as a loaded page.
    QList<QJsonObject> items = core::resultObjects(
        outcome.result.result.toObject().value(QStringLiteral("items")).toArray());
    if (page == 0)
        m_ilanlar = std::move(items);
    else
        m_ilanlar.append(items);
    ++m_page;
    keLoaded(m_ilanlar.size());
    setLoadingStatus(false);
    co_return true;
}

QCoro::Task<bool> KayipEsyaNotifier::refresh()
{
    // Both resets come before init, which picks its page from m_page as it starts. The list stays
    // empty until the load succeeds, and a load still under way is outdated by init's new request
    // number.
    m_page = 0;
    m_ilanlar.clear();
    QCoro::Task<bool> loading = init();
    co_return co_await std::move(loading);
}

QCoro::Task<> KayipEsyaNotifier::reloadAfterWrite()
{
    // Its failure is told by the load itself, as the list's: the write stands.
    QCoro::Task<bool> reloading = refresh();
    co_await std::move(reloading);
}

QCoro::Task<bool> KayipEsyaNotifier::ilanEkle()
{
    if (!isFormValid()) {
        showMessage(Lang::txt(QStringLiteral("form_eksik_bilgi")), false);
        co_return false;
    }
    setLoadingStatus(true);
    // isFormValid has made sure that a type is set, so it can be dereferenced. The values are
    // copied so that the call does not depend on later edits of the form.
    const QString type = *m_type;
    const QString description = m_form.description.trimmed();
    const std::optional<QString> file = m_form.dosyaId;
    QPointer<KayipEsyaNotifier> self(this);
    QCoro::Task<core::CallOutcome> waiting = core::awaitCall(
        this, [this, description, file, type] { return m_api.ilanEkle(description, file, type); });
    const core::CallOutcome outcome = co_await std::move(waiting);
    // With the notifier gone there is nothing left to update, but the caller still learns whether
    // the notice was stored.
    if (!self)
        co_return outcome.ok();
    if (!outcome.ok()) {
        const QString failure = outcome.failureNotice();
        keWarn(QStringLiteral("Ilan ekleme hatasi: ") + failure);
        showMessage(Lang::txt(QStringLiteral("ilan_eklenirken_hata")) + QStringLiteral(": ") +
                        failure,
                    false);
        // The form is left as it is, so the user can try again without retyping.
        setLoadingStatus(false);
        co_return false;
    }
    QCoro::Task<> reloading = reloadAfterWrite();
    co_await std::move(reloading);
    if (!self)
        co_return true;
    // Cleared only once the notice is stored, and after the reload, whose own failure does not
    // stop this.
    clearForm();
    showMessage(Lang::txt(QStringLiteral("ilan_basariyla_eklendi")), true);
    setLoadingStatus(false);
    co_return true;
}

QCoro::Task<bool> KayipEsyaNotifier::ilanGuncelle(std::optional<QString> branch, QString id,
                                                  QString teslimAlanKisiAdi, QString teslimNotu)
{
    // An empty id and "hepsi" both become none, which the API sends as a null branch.
    if (branch && (branch->isEmpty() || *branch == kAllBranches))
        branch.reset();
    // Receiver and note come from the arguments, not from m_form: " Ali " is sent as "Ali", and a
    // blank text as null.
    const std::optional<QString> receiver = trimmedOrNone(teslimAlanKisiAdi);
    const std::optional<QString> note = trimmedOrNone(teslimNotu);
    // isFormValid is not asked on this path, so m_type may be unset; the update then goes out as
    // "kayip".
    const QString type = m_type.value_or(kTypeKayip);
    const QString description = m_form.description.trimmed();
    const std::optional<QString> file = m_form.dosyaId;
    QPointer<KayipEsyaNotifier> self(this);
    QCoro::Task<core::CallOutcome> waiting =
        core::awaitCall(this, [this, branch, description, file, id, receiver, note, type] {
            return m_api.ilanGuncelle(branch, description, file, id, receiver, note, type);
        });
    const core::CallOutcome outcome = co_await std::move(waiting);
    if (!self)
        co_return outcome.ok();
    if (!outcome.ok()) {
        const QString failure = outcome.failureNotice();
        keWarn(QStringLiteral("Ilan guncelleme hatasi: ") + failure);
        showMessage(Lang::txt(QStringLiteral("ilan_guncellenirken_hata")) + QStringLiteral(": ") +
                        failure,
                    false);
        co_return false;
    }
    QCoro::Task<> reloading = reloadAfterWrite();
    co_await std::move(reloading);
    // The update is already stored here, so the answer is true even if the notifier went away
    // during the reload.
    if (!self)
        co_return true;
    clearForm();
    showMessage(Lang::txt(QStringLiteral("ilan_basariyla_guncellendi")), true);
    co_return true;
}

} // namespace kayipesya
