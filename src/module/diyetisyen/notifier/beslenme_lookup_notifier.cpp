/*
 * Runs the list, add, update and remove operations of a lookup editor, with a `BeslenmeLookupKind`
 * row supplying the paths, text keys and the order flag. `load` fetches the records, sorts them
 * and stores either the list or an error. The three changes go through `change`, which sends the
 * request, reports the outcome through the message callback and then calls `load` again. Names and
 * orders are checked before anything is sent, and a refusal goes back to the caller instead of the
 * callback.
 */
#include "module/diyetisyen/notifier/beslenme_lookup_notifier.h"

#include "core/async/awaited_call.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/text/turkish_text.h"
#include "module/diyetisyen/api/beslenme_lookup_api.h"
#include "module/diyetisyen/diyetisyen_constants.h"

#include <QLoggingCategory>
#include <QPointer>
#include <algorithm>
#include <memory>

Q_LOGGING_CATEGORY(lcDiyetisyenLookup, "stravon.diyetisyen.lookup")

namespace diyetisyen {

using core::Lang;

namespace {

// A meal kind without an order comes after every ordered one up to 999.
constexpr int kBlMissingOrder = 999;

// Derives the text keys from the topic: "kategori" gives "kategori_ekle", "kategori_bulunamadi"
// and so on. A new topic therefore needs a translation for each of these suffixes. The title key
// is passed in separately because it is the plural form.
BeslenmeLookupKind blKind(const QString &topic, const QString &path, QLatin1StringView permission,
                          bool hasOrder, const QString &icon, const QString &title)
{
    BeslenmeLookupKind kind;
    kind.topic = topic;
    kind.listPath = path;
    kind.permission = QString(permission);
    kind.hasOrder = hasOrder;
    kind.icon = icon;
    kind.titleKey = title;
    kind.addKey = topic + QStringLiteral("_ekle");
    kind.emptyKey = topic + QStringLiteral("_bulunamadi");
    kind.nameHintKey = topic + QStringLiteral("_adi");
    kind.editTitleKey = topic + QStringLiteral("_guncelle");
    kind.deleteQuestionKey = topic + QStringLiteral("_silinecek_onayliyor_musunuz");
    kind.addedKey = topic + QStringLiteral("_ekleme_basarili");
    kind.addFailedKey = topic + QStringLiteral("_eklenirken_hata");
    kind.updatedKey = topic + QStringLiteral("_guncellendi");
    kind.updateFailedKey = topic + QStringLiteral("_guncellenirken_hata");
    kind.deletedKey = topic + QStringLiteral("_silme_basarili");
    kind.deleteFailedKey = topic + QStringLiteral("_silinirken_hata");
    return kind;
}

// Outside the coroutines: the logging macro's holder must not live in a coroutine frame.
void blLogFailure(const QString &topic, const char *what, const QString &text)
{
    qCWarning(lcDiyetisyenLookup) << topic << what << text;
}

// A missing "row", or one that is not a number, such as the text "3", counts as 999. It then ties
// with a real 999, and the stable sort keeps those two in the order they came.
int blOrderOf(const QJsonObject &record)
{
    const QJsonValue row = record.value(QStringLiteral("row"));
    return row.isDouble() ? row.toInt() : kBlMissingOrder;
}

} // namespace

// The row is a function-local static because notifiers keep a reference to it and their default
// calls a pointer; it must not be a temporary.
const BeslenmeLookupKind &kategoriKind()
{
    static const BeslenmeLookupKind kind =
        blKind(QStringLiteral("kategori"), QStringLiteral("beslenme/kategori"),
               perm::besinKategorileriDuzenle, false, QStringLiteral("category"),
               QStringLiteral("kategoriler"));
    return kind;
}

const BeslenmeLookupKind &ogunKind()
{
    // The one row with the order flag on: it switches sorting to "row", makes the order text
    // subject to a check and lets an order be sent.
    static const BeslenmeLookupKind kind =
        blKind(QStringLiteral("ogun"), QStringLiteral("beslenme/ogun"), perm::besinOgunDuzenle,
               true, QStringLiteral("restaurant_menu"), QStringLiteral("ogunler"));
    return kind;
}

const BeslenmeLookupKind &porsiyonKind()
{
    static const BeslenmeLookupKind kind = blKind(
        QStringLiteral("porsiyon"), QStringLiteral("beslenme/porsiyon"), perm::besinPorsiyonDuzenle,
        false, QStringLiteral("restaurant"), QStringLiteral("porsiyonlar"));
    return kind;
}

QString lookupSortKey(const QString &name)
{
    return core::TurkishText::fold(name);
}

QList<QJsonObject> sortLookupRecords(QList<QJsonObject> records, bool byOrder)
{
    // Rows 2, missing, 1 come out as 1, 2, missing.
    if (byOrder) {
        std::stable_sort(
            records.begin(), records.end(),
            [](const QJsonObject &a, const QJsonObject &b) { return blOrderOf(a) < blOrderOf(b); });
        return records;
    }
    // Each name is folded once here instead of twice in every comparison. The keys are then
    // compared by character code, not by locale, so the alphabetical order rests on what
    // `lookupSortKey` returns.
    QList<QPair<QString, QJsonObject>> keyed;
    keyed.reserve(records.size());
    for (const QJsonObject &record : records)
        keyed.append({lookupSortKey(BeslenmeLookupNotifier::nameOf(record)), record});
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    QList<QJsonObject> sorted;
    sorted.reserve(keyed.size());
    for (const auto &entry : keyed)
        sorted.append(entry.second);
    return sorted;
}

// Surrounding blanks are ignored, so " 3 " is 3, and a negative number is accepted. "2,5" and a
// number too large for an int both give none.
std::optional<int> readLookupOrder(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return 0;
    bool ok = false;
    const int order = trimmed.toInt(&ok);
    return ok ? std::optional<int>(order) : std::nullopt;
}

BeslenmeLookupNotifier::BeslenmeLookupNotifier(const BeslenmeLookupKind &kind, QObject *parent)
    : BeslenmeLookupNotifier(kind, {}, parent)
{}

// Keeps a reference to the kind, not a copy, so the kind must outlive the notifier. Calls already
// set are left alone; the empty ones get a client built for this kind.
BeslenmeLookupNotifier::BeslenmeLookupNotifier(const BeslenmeLookupKind &kind, Calls calls,
                                               QObject *parent)
    : core::BaseNotifier(parent)
    , m_kind(kind)
    , m_calls(std::move(calls))
{
    // Taking the address of a reference gives the address of the kind itself, so the lambdas below
    // point at the row and not into this notifier.
    const BeslenmeLookupKind *row = &m_kind;
    if (!m_calls.list)
        m_calls.list = [row]() -> QCoro::Task<core::RestResult> {
            // Captures belong to the lambda and not to the coroutine frame, so `row` is read
            // before the first await; the client itself lives in the frame until the reply.
            BeslenmeLookupApi api(*row);
            co_return co_await api.loadData();
        };
    if (!m_calls.add)
        m_calls.add = [row](QString name,
                            std::optional<int> order) -> QCoro::Task<core::RestResult> {
            BeslenmeLookupApi api(*row);
            co_return co_await api.add(std::move(name), order);
        };
    if (!m_calls.update)
        m_calls.update = [row](QString id, QString name,
                               std::optional<int> order) -> QCoro::Task<core::RestResult> {
            BeslenmeLookupApi api(*row);
            co_return co_await api.update(std::move(id), std::move(name), order);
        };
    if (!m_calls.remove)
        m_calls.remove = [row](QString id) -> QCoro::Task<core::RestResult> {
            BeslenmeLookupApi api(*row);
            co_return co_await api.remove(std::move(id));
        };
}

QString BeslenmeLookupNotifier::nameOf(const QJsonObject &record)
{
    return record.value(QStringLiteral("name")).toString();
}

QString BeslenmeLookupNotifier::idOf(const QJsonObject &record)
{
    return record.value(QStringLiteral("objectId")).toString();
}

QString BeslenmeLookupNotifier::orderText(const QJsonObject &record)
{
    const QJsonValue row = record.value(QStringLiteral("row"));
    return row.isDouble() ? QString::number(row.toInteger()) : QStringLiteral("-");
}

// A load overtaken by a newer one drops its reply and leaves the loading status to the newer one.
// After a failure the earlier records stay in place next to the error.
QCoro::Task<> BeslenmeLookupNotifier::load()
{
    const quint64 request = m_loads.next();
    setLoadingStatus(true);
    QPointer<BeslenmeLookupNotifier> self(this);
    const auto call = m_calls.list;
    QCoro::Task<core::CallOutcome> waiting =
        core::awaitLatestCall(this, m_loads, request, [call] { return call(); });
    const core::CallOutcome outcome = co_await std::move(waiting);
    // The notifier is tested first, because it may have been destroyed during the wait and nothing
    // below may run then.
    if (!self || !outcome.latest)
        co_return;
    if (outcome.ok()) {
        m_records = sortLookupRecords(core::resultObjects(outcome.result.results), m_kind.hasOrder);
        m_loadError.reset();
    } else {
        blLogFailure(m_kind.topic, "list failed:", outcome.failureText());
        m_loadError = outcome.failureNotice();
    }
    setLoadingStatus(false);
}

// The name is checked before the order, so a form with both wrong reports the name. For kinds
// without an order the order text is ignored.
std::optional<QString> BeslenmeLookupNotifier::refusalFor(const QString &name,
                                                          const QString &orderText) const
{
    if (name.trimmed().isEmpty())
        return Lang::txt(QStringLiteral("ad_bos_birakilamaz"));
    // This tests whether a number was read, not its value, so an order of 0 passes.
    if (m_kind.hasOrder && !readLookupOrder(orderText))
        return Lang::txt(QStringLiteral("sira_tam_sayi_olmali"));
    return std::nullopt;
}

QCoro::Task<std::optional<QString>> BeslenmeLookupNotifier::add(QString name, QString orderText)
{
    if (const auto refusal = refusalFor(name, orderText))
        co_return refusal;
    // A kind without an order sends none at all, while a meal kind with an empty field sends 0.
    const std::optional<int> order =
        m_kind.hasOrder ? readLookupOrder(orderText) : std::optional<int>();
    const auto call = m_calls.add;
    const QString trimmed = name.trimmed();
    QCoro::Task<> changing = change([call, trimmed, order] { return call(trimmed, order); },
                                    m_kind.addedKey, m_kind.addFailedKey);
    co_await std::move(changing);
    // The outcome has already gone to the message callback, so a failed request also returns none
    // here and the caller can treat the input as accepted.
    co_return std::nullopt;
}

// Follows the same steps as `add`, with the record's id passed on as given.
QCoro::Task<std::optional<QString>> BeslenmeLookupNotifier::update(QString id, QString name,
                                                                   QString orderText)
{
    if (const auto refusal = refusalFor(name, orderText))
        co_return refusal;
    const std::optional<int> order =
        m_kind.hasOrder ? readLookupOrder(orderText) : std::optional<int>();
    const auto call = m_calls.update;
    const QString trimmed = name.trimmed();
    QCoro::Task<> changing = change([call, id, trimmed, order] { return call(id, trimmed, order); },
                                    m_kind.updatedKey, m_kind.updateFailedKey);
    co_await std::move(changing);
    co_return std::nullopt;
}

// Sends at once; asking the user for confirmation is left to the caller.
QCoro::Task<> BeslenmeLookupNotifier::remove(QString id)
{
    const auto call = m_calls.remove;
    QCoro::Task<> changing =
        change([call, id] { return call(id); }, m_kind.deletedKey, m_kind.deleteFailedKey);
    co_await std::move(changing);
}

// The common path of the three changes. The loading status is switched on here and off by the
// `load` at the end, so it stays on without a gap across both requests.
QCoro::Task<> BeslenmeLookupNotifier::change(std::function<QCoro::Task<core::RestResult>()> call,
                                             QString successKey, QString failureKey)
{
    setLoadingStatus(true);
    QPointer<BeslenmeLookupNotifier> self(this);
    QCoro::Task<core::CallOutcome> waiting = core::awaitCall(this, std::move(call));
    const core::CallOutcome outcome = co_await std::move(waiting);
    // If the notifier is gone, the request has still been made, but there is no message and no
    // reload.
    if (!self)
        co_return;
    if (outcome.ok()) {
        tell(Lang::txt(successKey), true);
    } else {
        blLogFailure(m_kind.topic, "change failed:", outcome.failureText());
        // The user sees the translated failure text, a colon and the notice of the call; the log
        // line above gets the separate failure text.
        tell(Lang::txt(failureKey) + QStringLiteral(": ") + outcome.failureNotice(), false);
    }
    // The list on screen always comes from the server.
    QCoro::Task<> reloading = load();
    // Reloading also follows a failed change. This code goes on using the notifier after the
    // message, so the callback must not destroy it directly.
    co_await std::move(reloading);
}

void BeslenmeLookupNotifier::tell(const QString &text, bool success)
{
    // Without a callback the text is dropped.
    if (m_message)
        m_message(text, success);
}

} // namespace diyetisyen
