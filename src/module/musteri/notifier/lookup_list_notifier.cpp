/*
 * Runs the list screens for customer groups and professions: it loads and sorts the records, adds,
 * renames and deletes entries, and reports the outcome. A LookupListKind supplies the text keys
 * and small differences in behaviour, and the constructor binds the matching server calls, so the
 * remaining code is shared. The add, update and remove methods wrap their call and pass it to
 * change, which sends it, shows a message and reloads through loadData. Reloads are numbered, and
 * only the latest one may replace the lists or clear the loading flag in loadData.
 */
#include "module/musteri/notifier/lookup_list_notifier.h"

#include "core/async/awaited_call.h"
#include "core/i18n/lang.h"
#include "core/text/turkish_text.h"
#include "module/musteri/api/musteri_provider.h"
#include "module/musteri/musteri_constants.h"
#include "template/template.h"

#include <QLoggingCategory>
#include <QPointer>
#include <algorithm>

Q_LOGGING_CATEGORY(lcMusteriLookup, "stravon.module.musteri.lookup")

namespace musteri {

using core::Lang;
using core::RestResult;

namespace {

LookupListKind makeLookupGruplarKind()
{
    LookupListKind kind;
    kind.which = LookupListKind::Which::gruplar;
    kind.topic = QStringLiteral("grup");
    kind.permission = QString(kPermGrup);
    kind.backLabelKey = QStringLiteral("gruplar");
    kind.icon = QStringLiteral("group");
    kind.emptyIcon = QStringLiteral("people_outline");
    kind.addKey = QStringLiteral("grup_ekle");
    kind.countKey = QStringLiteral("toplam_grup");
    kind.emptyKey = QStringLiteral("grup_bulunamadi");
    kind.editTitleKey = QStringLiteral("grup_duzenle");
    kind.nameHintKey = QStringLiteral("grup_adi_giriniz");
    kind.deleteTitleKey = QStringLiteral("grup_silinecek");
    kind.addedKey = QStringLiteral("grup_eklendi");
    kind.updatedKey = QStringLiteral("grup_guncellendi");
    kind.deletedKey = QStringLiteral("grup_silindi");
    kind.addFailedKey = QStringLiteral("grup_ekleme_hata");
    kind.updateFailedKey = QStringLiteral("grup_guncelleme_hata");
    kind.deleteFailedKey = QStringLiteral("grup_silme_hata");
    return kind;
}

// Differs from the groups in more than its texts: backLabelKey is not assigned, the rename failure
// has its own separator, and an add follows the other reload order in change.
LookupListKind makeLookupMesleklerKind()
{
    LookupListKind kind;
    kind.which = LookupListKind::Which::meslekler;
    kind.topic = QStringLiteral("meslek");
    kind.permission = QString(kPermMeslek);
    kind.icon = QStringLiteral("work");
    kind.emptyIcon = QStringLiteral("work_outline");
    kind.addKey = QStringLiteral("meslek_ekle");
    kind.countKey = QStringLiteral("toplam_meslek");
    kind.emptyKey = QStringLiteral("meslek_bulunamadi");
    kind.editTitleKey = QStringLiteral("meslek_duzenle");
    kind.nameHintKey = QStringLiteral("meslek_adi_giriniz");
    kind.deleteTitleKey = QStringLiteral("meslek_silinecek");
    kind.addedKey = QStringLiteral("meslek_eklendi");
    kind.updatedKey = QStringLiteral("meslek_guncellendi");
    kind.deletedKey = QStringLiteral("meslek_silindi");
    kind.addFailedKey = QStringLiteral("meslek_ekleme_hata");
    kind.updateFailedKey = QStringLiteral("meslek_guncelleme_hata");
    kind.deleteFailedKey = QStringLiteral("meslek_silme_hata");
    // The professions' rename failure has always carried two blanks before the message.
    kind.updateFailedSeparator = QStringLiteral("  ");
    // Makes change lower the loading flag after an add before it starts the reload, instead of
    // holding it until the reload ends.
    kind.addReloadsAfterClearing = true;
    return kind;
}

void lookupWarn(const QString &text)
{
    qCWarning(lcMusteriLookup).noquote() << text;
}

} // namespace

// The kind is built on the first call and lives until the program ends, so the returned reference
// stays valid for its callers.
const LookupListKind &gruplarKind()
{
    static const LookupListKind kind = makeLookupGruplarKind();
    return kind;
}

const LookupListKind &mesleklerKind()
{
    static const LookupListKind kind = makeLookupMesleklerKind();
    return kind;
}

// Binds the four calls to one provider. Everything after this works through m_calls and does not
// need to know which provider stands behind it.
LookupListNotifier::LookupListNotifier(const LookupListKind &kind, QObject *parent)
    : core::BaseNotifier(parent)
    , m_kind(kind)
{
    if (kind.which == LookupListKind::Which::gruplar) {
        auto client = std::make_unique<GruplarProvider>();
        // The lambdas hold this raw pointer while m_client takes over ownership below. Moving the
        // unique_ptr does not move the provider itself, so the pointer stays good as long as
        // m_client keeps it.
        GruplarProvider *api = client.get();
        m_calls.list = [api] { return api->getGruplarList(); };
        m_calls.add = [api](QString name) { return api->addGrup(std::move(name)); };
        m_calls.update = [api](QString id, QString name) {
            return api->updateGrup(std::move(id), std::move(name));
        };
        m_calls.remove = [api](QString id) { return api->deleteGrup(std::move(id)); };
        m_client = std::move(client);
    } else {
        auto client = std::make_unique<MesleklerProvider>();
        MesleklerProvider *api = client.get();
        m_calls.list = [api] { return api->getMesleklerList(); };
        m_calls.add = [api](QString name) { return api->addMeslek(std::move(name)); };
        // updateMeslek takes the name first and the id second, the reverse of updateGrup. Both are
        // strings, so a swap would compile; the lambda keeps the common order of id, then name.
        m_calls.update = [api](QString id, QString name) {
            return api->updateMeslek(std::move(name), std::move(id));
        };
        m_calls.remove = [api](QString id) { return api->deleteMeslek(std::move(id)); };
        m_client = std::move(client);
    }
}

LookupListNotifier::~LookupListNotifier() = default;

QString LookupListNotifier::nameOf(const QJsonObject &record)
{
    return record.value(QLatin1String("name")).toString();
}

// Accepts numeric and text ids: 12 and "12" both give "12". A missing id gives an empty string.
QString LookupListNotifier::idOf(const QJsonObject &record)
{
    const QJsonValue id = record.value(QLatin1String("objectId"));
    if (id.isDouble())
        return QString::number(qint64(id.toDouble()));
    return id.toString();
}

QString LookupListNotifier::sortKey(const QString &name)
{
    // Turkish folding lower-cases I to ı and İ to i and then reduces ç ğ ı ö ş ü to ASCII, which
    // is the neutral lower case followed by the same reduction.
    return core::TurkishText::fold(name);
}

// Sorts in place by folded name. Each key is computed once up front rather than in every
// comparison.
void LookupListNotifier::sortRecords(QList<QJsonObject> &records)
{
    QList<std::pair<QString, QJsonObject>> keyed;
    keyed.reserve(records.size());
    for (const QJsonObject &record : std::as_const(records))
        keyed.append({sortKey(nameOf(record)), record});
    // Folding puts "Çay" (cay) before "Dans" (dans), while raw character codes would put Ç after
    // Z. Names with equal keys keep the order of the reply, because the sort is stable.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    records.clear();
    for (auto &entry : keyed)
        records.append(std::move(entry.second));
}

QCoro::Task<> LookupListNotifier::init()
{
    setLoadingStatus(true);
    QCoro::Task<> load = loadData();
    co_await std::move(load);
}

QCoro::Task<> LookupListNotifier::loadData()
{
    // Starting a load makes earlier ones outdated, so when two overlap only the later reply
    // reaches the lists.
    const quint64 generation = m_loads.next();
    QCoro::Task<core::CallOutcome> waiting =
        core::awaitLatestCall(this, m_loads, generation, m_calls.list);
    const core::CallOutcome reply = co_await std::move(waiting);
    // Gone, or a later reload started meanwhile: its reply decides what is shown.
    if (!reply.latest)
        co_return;
    if (reply.ok()) {
        QList<QJsonObject> records = core::resultObjects(reply.result.results);
        sortRecords(records);
        m_all = records;
        // A reload shows the full list again, whatever part of it m_shown held before.
        m_shown = m_all;
        m_loadError.reset();
    } else {
        const QString message = reply.failureNotice();
        lookupWarn(m_kind.topic + QStringLiteral(" list: ") + message);
        // A failed load empties both lists, so old records do not stand beside the error message.
        m_all.clear();
        m_shown.clear();
        m_loadError = message;
    }
    setLoadingStatus(false);
}

// Passes `true` as the last argument, which lets the kind's addReloadsAfterClearing take effect;
// update and remove pass false.
QCoro::Task<> LookupListNotifier::add(QString name)
{
    // The closure gets its own copies of the call and its arguments, so it does not reach back
    // into the notifier when it runs.
    const auto call = m_calls.add;
    std::function<QCoro::Task<RestResult>()> send = [call, name] { return call(name); };
    QCoro::Task<> running =
        change(std::move(send), m_kind.addedKey, Lang::txt(m_kind.addFailedKey) + u' ', true);
    co_await std::move(running);
}

QCoro::Task<> LookupListNotifier::update(QString objectId, QString name)
{
    const auto call = m_calls.update;
    std::function<QCoro::Task<RestResult>()> send = [call, objectId, name] {
        return call(objectId, name);
    };
    // The failure label and its separator are joined before sending; change only appends the
    // server's reason. The success text is passed as a key and translated when the reply arrives.
    QCoro::Task<> running =
        change(std::move(send), m_kind.updatedKey,
               Lang::txt(m_kind.updateFailedKey) + m_kind.updateFailedSeparator, false);
    co_await std::move(running);
}

QCoro::Task<> LookupListNotifier::remove(QString objectId)
{
    const auto call = m_calls.remove;
    std::function<QCoro::Task<RestResult>()> send = [call, objectId] { return call(objectId); };
    QCoro::Task<> running =
        change(std::move(send), m_kind.deletedKey, Lang::txt(m_kind.deleteFailedKey) + u' ', false);
    co_await std::move(running);
}

// Common path of all three edits. The parameters are taken by value so that they live in the
// coroutine while it waits; references to a caller's temporaries could dangle by then.
QCoro::Task<> LookupListNotifier::change(std::function<QCoro::Task<RestResult>()> call,
                                         QString successKey, QString failureText, bool isAdd)
{
    // Covers the second wait: the notifier may go away during the reload, after the ownerAlive
    // check has already passed.
    QPointer<LookupListNotifier> self = this;
    const bool clearBeforeReload = isAdd && m_kind.addReloadsAfterClearing;
    setLoadingStatus(true);
    if (clearBeforeReload)
        notifyListeners();
    // The professions' delete reports a refusal by throwing the server's message.
    QCoro::Task<core::CallOutcome> waiting = core::awaitCall(this, call);
    const core::CallOutcome reply = co_await std::move(waiting);
    // Without an owner there is nobody to show a message to and no list to reload.
    if (!reply.ownerAlive)
        co_return;
    if (reply.ok())
        showSuccessMessage(Lang::txt(successKey));
    else
        showErrorMessage(failureText + reply.failureText());
    // Here the flag goes down before the reload, so the old list can be shown while the new one is
    // fetched. Nothing of the notifier is used after the wait, so no further check is needed.
    if (clearBeforeReload) {
        setLoadingStatus(false);
        QCoro::Task<> reload = loadData();
        co_await std::move(reload);
        co_return;
    }
    // The list is reloaded after a refusal too, so the screen shows what the server holds whether
    // or not the change went through.
    QCoro::Task<> reload = loadData();
    co_await std::move(reload);
    if (self)
        setLoadingStatus(false);
}

// Reports through up to three channels: the log, the message callback if one is set, and the
// signal. The callback gets no colour for a success.
void LookupListNotifier::showSuccessMessage(const QString &text)
{
    qCInfo(lcMusteriLookup).noquote() << text;
    if (m_message)
        m_message(text, std::nullopt);
    emit messageShown(text, false);
}

// As for a success, but logged as a warning, given red in the callback and flagged `true` in the
// signal, which lets a listener tell the two apart.
void LookupListNotifier::showErrorMessage(const QString &text)
{
    qCWarning(lcMusteriLookup).noquote() << text;
    if (m_message)
        m_message(text, tmpl::Template::colorRed());
    emit messageShown(text, true);
}

} // namespace musteri
