/*
 * Carries project data between the server, a paged list and an edit form. ProjeApi builds the
 * requests; list answers pass through projeEntry into items, and filteredItems is rebuilt from
 * items whenever a load, search or status choice changes it. List changes run through
 * changeThenReload, which sends the change and then fetches the first page again. The form is
 * filled by init, checked by validationError and sent through submit, with projeLocalTime on the
 * way in and projeWireTime on the way out. Both notifiers share the loading flag of their base
 * class with the save helpers, so the order in which it is set and cleared matters.
 */
#include "module/muhasebe/notifier/proje_notifier.h"

#include "core/async/awaited_call.h"
#include "core/i18n/lang.h"
#include "core/text/turkish_text.h"
#include "page/awaited_save.h"
#include "page/message_dialog.h"

#include <QColor>
#include <QJsonArray>

namespace muhasebe {

namespace {

QString projeTxt(const char *key)
{
    return core::Lang::txt(QString::fromLatin1(key));
}

// Unset and empty text both become JSON null, so the key stays in the request body and the server
// sees an explicit "none" instead of an empty string.
QJsonValue textOrNull(const std::optional<QString> &text)
{
    return text && !text->isEmpty() ? QJsonValue(*text) : QJsonValue(QJsonValue::Null);
}

void projeFailed(const char *key, const core::CallOutcome &outcome)
{
    core::MessageDialog::show(
        QString(projeTxt(key) + QStringLiteral(": ") + outcome.failureNotice()));
}

// A failed change, told as "<what failed>: <why>".
core::SaveFailure projeFailure(const char *key)
{
    // The lambda keeps only the pointer, not the characters, and may run long after this function
    // returned. The key must therefore outlive the save; the callers in this file pass string
    // literals.
    return {.show = [key](const QString &text) {
        core::MessageDialog::show(QString(projeTxt(key) + QStringLiteral(": ") + text));
    }};
}

} // namespace

QCoro::Task<core::RestResult> ProjeApi::getProjeList(int skip, QString status)
{
    // The limit must stay equal to ProjePageNotifier::kPageSize. The notifier computes skip as
    // page * kPageSize and takes a page with fewer rows as the last one, so a different limit here
    // would skip or repeat rows, or end the paging early.
    QJsonObject query{{QStringLiteral("limit"), QStringLiteral("20")},
                      {QStringLiteral("skip"), QString::number(skip)}};
    // An empty status means no status filter, so the parameter is left out instead of being sent
    // empty.
    if (!status.isEmpty())
        query.insert(QStringLiteral("status"), status);
    return get(kModulePath, QStringLiteral("proje/projeler"), query);
}

QCoro::Task<core::RestResult> ProjeApi::getProjeDetay(QString projeId)
{
    // The id is percent-encoded so that a character such as "/" or "?" stays inside this one path
    // segment and can't change the route.
    return get(kModulePath, QStringLiteral("proje/detay/") +
                                QString::fromLatin1(QUrl::toPercentEncoding(projeId)));
}

QCoro::Task<core::RestResult> ProjeApi::projeEkle(QString name, QString start, QString end,
                                                  std::optional<QString> temsilciId, QString userId)
{
    // The user travels in the path here, while projeGuncelle puts the project id in the path and
    // the user in the body.
    return post(kModulePath,
                QStringLiteral("proje/ekle/") +
                    QString::fromLatin1(QUrl::toPercentEncoding(userId)),
                QJsonObject{{QStringLiteral("name"), name},
                            {QStringLiteral("startDate"), start},
                            {QStringLiteral("expiryDate"), end},
                            {QStringLiteral("temsilciId"), textOrNull(temsilciId)}});
}

QCoro::Task<core::RestResult> ProjeApi::projeGuncelle(QString projeId, QString name, QString start,
                                                      QString end, QString status,
                                                      std::optional<QString> temsilciId,
                                                      QString userId)
{
    return put(kModulePath,
               QStringLiteral("proje/guncelle/") +
                   QString::fromLatin1(QUrl::toPercentEncoding(projeId)),
               QJsonObject{{QStringLiteral("name"), name},
                           {QStringLiteral("startDate"), start},
                           {QStringLiteral("expiryDate"), end},
                           {QStringLiteral("userId"), userId},
                           {QStringLiteral("status"), status},
                           {QStringLiteral("temsilciId"), textOrNull(temsilciId)}});
}

QCoro::Task<core::RestResult> ProjeApi::projeDurumGuncelle(QString projeId, QString status)
{
    return patch(kModulePath,
                 QStringLiteral("proje/durum-guncelle/") +
                     QString::fromLatin1(QUrl::toPercentEncoding(projeId)),
                 QJsonObject{{QStringLiteral("status"), status}});
}

QCoro::Task<core::RestResult> ProjeApi::projeSil(QString projeId)
{
    return del(kModulePath, QStringLiteral("proje/sil/") +
                                QString::fromLatin1(QUrl::toPercentEncoding(projeId)));
}

// Copies a fixed set of keys, so whatever else the server sends is dropped. Code that reads an
// entry can call toString() without checking for missing keys, but can no longer tell a missing
// value from an empty one.
QJsonObject projeEntry(const QJsonObject &raw)
{
    // Anything that is not a string, including null, a number or an absent key, becomes an empty
    // string.
    const auto text = [&raw](const char *key) {
        const QJsonValue value = raw.value(QString::fromLatin1(key));
        return value.isString() ? value.toString() : QString();
    };
    QJsonObject entry;
    for (const char *key :
         {"objectId", "projeAdi", "startDate", "expiryDate", "status", "userId", "temsilciId",
          "createdUserId", "updatedUserId", "namesurname", "companyname", "temsilci"})
        entry.insert(QString::fromLatin1(key), text(key));
    entry.insert(QStringLiteral("remove"), raw.value(QStringLiteral("remove")).toBool(false));
    // The choice depends on whether the key is present, not on its value: {"__className": "A"}
    // gives "A", but {"className": null, "__className": "A"} gives an empty string.
    entry.insert(QStringLiteral("className"), raw.contains(QStringLiteral("className"))
                                                  ? text("className")
                                                  : text("__className"));
    entry.insert(QStringLiteral("createdAt"), text("createdAt"));
    entry.insert(QStringLiteral("updatedAt"), text("updatedAt"));
    return entry;
}

std::optional<QDateTime> projeLocalTime(const QString &text)
{
    // Text without a zone is read as local time, so the conversion at the end leaves it unchanged.
    // Text ending in "Z" is read as UTC: on a machine at UTC+3, "T09:00:00.000Z" comes out as
    // 12:00.
    QDateTime moment = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!moment.isValid())
        moment = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm"));
    if (!moment.isValid())
        return std::nullopt;
    // A zoned time is the same moment in local time; never its UTC fields read as local ones.
    return moment.toLocalTime();
}

QString projeWireTime(const QDateTime &local)
{
    // Converting first makes a UTC value passed by mistake come out with local fields, because the
    // format carries no zone to tell them apart. The format cuts the seconds and does not round:
    // 14:05:59 is sent as 14:05.
    return local.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

QString projeStatusLabel(const QString &status)
{
    // The comparison ignores case, but an unknown status is returned as it came: "Active" gets the
    // translated label, "Archived" stays "Archived", and only an empty status gets the "not
    // specified" label. A new status has to be added here, in projeStatusColor and in
    // projeStatuses.
    const QString s = status.toLower();
    if (s == QLatin1String("active"))
        return projeTxt("aktif");
    if (s == QLatin1String("cancel"))
        return projeTxt("iptal");
    if (s == QLatin1String("completed"))
        return projeTxt("tamamlandi");
    if (s == QLatin1String("paused"))
        return projeTxt("durduruldu");
    return status.isEmpty() ? projeTxt("belirtilmemis") : status;
}

QColor projeStatusColor(const QString &status)
{
    const QString s = status.toLower();
    if (s == QLatin1String("active"))
        return QColor(0x2E, 0x7D, 0x32);
    if (s == QLatin1String("cancel"))
        return QColor(0xC6, 0x28, 0x28);
    if (s == QLatin1String("completed"))
        return QColor(0x15, 0x65, 0xC0);
    if (s == QLatin1String("paused"))
        return QColor(0xEF, 0x6C, 0x00);
    // Unknown and empty statuses share this grey.
    return QColor(0x75, 0x75, 0x75);
}

QStringList projeStatuses()
{
    return {QStringLiteral("active"), QStringLiteral("cancel"), QStringLiteral("completed"),
            QStringLiteral("paused")};
}

ProjeToplamlari projeToplamlari(const QJsonObject &detail)
{
    ProjeToplamlari sums;
    // Each amount is turned into Money before it is added, so binary rounding errors don't build
    // up over the list: 0.1 and 0.2 are added as 10 and 20 kuruş. A missing list adds nothing, and
    // an amount that can't be converted counts as zero.
    const auto add = [](core::Money &sum, const QJsonValue &list, const char *key) {
        for (const QJsonValue &item : list.toArray())
            sum +=
                core::Money::fromDouble(item.toObject().value(QString::fromLatin1(key)).toDouble())
                    .value_or(core::Money{});
    };
    add(sums.teklifler, detail.value(QStringLiteral("teklifler")), "teklifTutari");
    add(sums.faturalar, detail.value(QStringLiteral("faturalar")), "orderTotal");
    return sums;
}

ProjePageNotifier::ProjePageNotifier(QObject *parent)
    : core::BaseNotifier(parent)
{}

QCoro::Task<> ProjePageNotifier::init(bool refresh)
{
    // Before the first success the page is 0 whatever the argument. Afterwards a plain call asks
    // for the page after the last one that arrived: with currentPage 2 it asks for page 3, which
    // is skip 60.
    const int page = refresh ? 0 : (isInitialized ? currentPage + 1 : 0);
    // Taking a new number makes any load still under way outdated, so its answer is dropped below.
    const quint64 request = m_loads.next();
    setLoadingStatus(true);
    ProjeApi *api = &m_api;
    // The status is copied now, so the request keeps the filter it started with even if
    // selectedStatus changes while it waits.
    const QString status = selectedStatus;
    QCoro::Task<core::CallOutcome> waiting =
        core::awaitLatestCall(this, m_loads, request, [api, page, status] {
            return api->getProjeList(page * kPageSize, status);
        });
    const core::CallOutcome outcome = co_await std::move(waiting);
    // An outdated load leaves without touching any member, the loading flag included, since that
    // flag now belongs to the newer load.
    if (!outcome.latest)
        co_return;
    if (outcome.ok()) {
        const QJsonObject result = outcome.result.result.toObject();
        const QJsonArray raw = result.value(QStringLiteral("items")).toArray();
        QList<QJsonObject> entries;
        for (const QJsonValue &item : raw)
            entries.append(projeEntry(item.toObject()));
        if (page == 0)
            items = entries;
        else
            items += entries;
        // The page counts once its answer is in: a failed one is asked for again.
        currentPage = page;
        totalCount = result.value(QStringLiteral("totalCount")).toInt();
        // Only a full page suggests that more may follow. With exactly 40 projects, pages 0 and 1
        // are both full, so a third request with skip 40 is made; it returns no rows and ends the
        // paging. The raw row count is used, not totalCount.
        hasMore = raw.size() >= kPageSize;
        isInitialized = true;
        loadError.reset();
        // The rows were already requested for the chosen status, so without a search text the
        // whole list is shown. With one, the filter runs again over all loaded pages, not just the
        // new rows.
        filteredItems = items;
        if (!searchQuery.isEmpty())
            applyFilters();
    } else {
        loadError = projeTxt("proje_listesi_yuklenirken_hata") + QStringLiteral(": ") +
                    outcome.failureNotice();
        // A failed first load has no list behind it, so it only leaves loadError for the page.
        // Later failures also open a dialog, while the rows already loaded stay in place.
        if (isInitialized)
            core::MessageDialog::show(*loadError);
    }
    setLoadingStatus(false);
}

QCoro::Task<> ProjePageNotifier::loadMore()
{
    // The loading check stops a second scroll event from asking for the same page again:
    // currentPage moves only when an answer arrives, so both calls would compute the same next
    // page.
    if (!hasMore || isLoading())
        co_return;
    QCoro::Task<> loading = init(false);
    co_await std::move(loading);
}

void ProjePageNotifier::searchProje(const QString &text)
{
    // The stored query is the folded form, because applyFilters compares it with folded fields; it
    // is not the text as the user typed it. The search covers loaded rows only and sends no
    // request.
    searchQuery = core::TurkishText::foldForSearch(text);
    applyFilters();
}

QCoro::Task<> ProjePageNotifier::filterByStatus(QString status)
{
    // The status is taken by value because a coroutine may outlive its caller's argument. The
    // loaded rows are narrowed at once, so the list reacts before the server answers.
    selectedStatus = std::move(status);
    applyFilters();
    // Later pages come from the server for this status only.
    QCoro::Task<> loading = init(true);
    co_await std::move(loading);
}

void ProjePageNotifier::clearFilters()
{
    searchQuery.clear();
    selectedStatus.clear();
    filteredItems = items;
    notifyListeners();
}

void ProjePageNotifier::applyFilters()
{
    filteredItems.clear();
    // Both lists can share one buffer after a plain assignment, and as_const keeps the loop from
    // making a needless deep copy of it.
    for (const QJsonObject &entry : std::as_const(items)) {
        // One matching field is enough for the search, but the status must match as well: a row
        // found by its company name is still left out if it is "paused" while "active" is
        // selected.
        const bool found =
            searchQuery.isEmpty() ||
            core::TurkishText::foldForSearch(entry.value(QStringLiteral("projeAdi")).toString())
                .contains(searchQuery) ||
            core::TurkishText::foldForSearch(entry.value(QStringLiteral("namesurname")).toString())
                .contains(searchQuery) ||
            core::TurkishText::foldForSearch(entry.value(QStringLiteral("companyname")).toString())
                .contains(searchQuery);
        const bool status = selectedStatus.isEmpty() ||
                            entry.value(QStringLiteral("status")).toString() == selectedStatus;
        if (found && status)
            filteredItems.append(entry);
    }
    notifyListeners();
}

// The result tells whether the change itself succeeded. A reload that fails afterwards reports
// through loadError and its own dialog, and the result is still true.
QCoro::Task<bool>
ProjePageNotifier::changeThenReload(std::function<QCoro::Task<core::RestResult>()> call,
                                    const char *failureKey, const char *successKey)
{
    // Busy on through the reload that follows.
    QCoro::Task<std::optional<core::RestResult>> saving = core::awaitedSave(
        this, {.set = [this](bool on) { setLoadingStatus(on); }, .keepOnSuccess = true},
        std::move(call), projeFailure(failureKey));
    // An empty result means the save failed and projeFailure's callback is responsible for the
    // message, so nothing is reloaded and no second dialog is opened.
    if (!(co_await std::move(saving)))
        co_return false;
    QCoro::Task<> reloading = init(true);
    co_await std::move(reloading);
    core::MessageDialog::show(projeTxt(successKey), core::MessageDialogType::success);
    co_return true;
}

QCoro::Task<bool> ProjePageNotifier::projeDurumDegistir(QString projeId, QString status)
{
    // This function is not a coroutine itself; it hands back the task of changeThenReload. The
    // lambda holds its own copies of the arguments, so they remain valid after this function has
    // returned.
    ProjeApi *api = &m_api;
    return changeThenReload(
        [api, projeId, status] { return api->projeDurumGuncelle(projeId, status); },
        "proje_durumu_guncellenirken_hata", "proje_durumu_guncellendi");
}

QCoro::Task<bool> ProjePageNotifier::projeSil(QString projeId)
{
    ProjeApi *api = &m_api;
    return changeThenReload([api, projeId] { return api->projeSil(projeId); },
                            "proje_silinirken_hata", "proje_basariyla_silindi");
}

QCoro::Task<std::optional<QJsonObject>> ProjePageNotifier::getProjeDetay(QString projeId)
{
    ProjeApi *api = &m_api;
    // This call takes no number from m_loads and leaves the loading flag alone, so opening a
    // detail neither cancels a list load nor is cancelled by one.
    QCoro::Task<core::CallOutcome> waiting =
        core::awaitCall(this, [api, projeId] { return api->getProjeDetay(projeId); });
    const core::CallOutcome outcome = co_await std::move(waiting);
    if (!outcome.latest)
        co_return std::nullopt;
    // A successful answer that is not a JSON object is treated as a failure too, since callers
    // read named lists from it.
    if (!outcome.ok() || !outcome.result.result.isObject()) {
        projeFailed("proje_detayi_yuklenirken_hata", outcome);
        co_return std::nullopt;
    }
    co_return outcome.result.result.toObject();
}

ProjeFormNotifier::ProjeFormNotifier(QObject *parent)
    : core::BaseNotifier(parent)
{}

void ProjeFormNotifier::init(std::optional<QJsonObject> entry)
{
    proje = std::move(entry);
    if (!proje) {
        status = QStringLiteral("active");
        startDate = QDateTime::currentDateTime();
        // One year is taken as 365 days, 31,536,000 seconds, which fits in an int. A span that
        // contains 29 February therefore ends one calendar day earlier than the same date next
        // year.
        expiryDate = startDate->addSecs(365 * 24 * 3600);
    } else {
        name = proje->value(QStringLiteral("projeAdi")).toString();
        const QString representative = proje->value(QStringLiteral("temsilciId")).toString();
        // projeEntry writes an empty string for a missing id, so empty is turned back into "none"
        // here; for the user this is what lets validationError ask for a choice.
        temsilciId =
            representative.isEmpty() ? std::nullopt : std::optional<QString>(representative);
        const QString user = proje->value(QStringLiteral("userId")).toString();
        userId = user.isEmpty() ? std::nullopt : std::optional<QString>(user);
        userName = proje->value(QStringLiteral("namesurname")).toString();
        const QJsonValue stored = proje->value(QStringLiteral("status"));
        status = stored.isString() ? stored.toString() : QStringLiteral("active");
        // An unreadable time leaves the date unset, and validationError then blocks saving until
        // the user picks one.
        startDate = projeLocalTime(proje->value(QStringLiteral("startDate")).toString());
        expiryDate = projeLocalTime(proje->value(QStringLiteral("expiryDate")).toString());
    }
    setLoadingStatus(false);
}

std::optional<QString> ProjeFormNotifier::validationError() const
{
    if (name.trimmed().isEmpty())
        return projeTxt("proje_adi_bos_olamaz");
    if (!userId || userId->isEmpty())
        return projeTxt("kullanici_secilmelidir");
    if (!startDate)
        return projeTxt("baslangic_tarihi_secilmelidir");
    if (!expiryDate)
        return projeTxt("bitis_tarihi_secilmelidir");
    // Both dates are known to be set here because of the two checks above, so this rule has to
    // stay after them.
    if (*expiryDate < *startDate)
        return projeTxt("bitis_tarihi_baslangic_tarihinden_sonra_olmali");
    if (status.isEmpty())
        return projeTxt("proje_durumu_secilmelidir");
    return std::nullopt;
}

std::optional<QString> ProjeFormNotifier::projeId() const
{
    if (!proje)
        return std::nullopt;
    return proje->value(QStringLiteral("objectId")).toString();
}

QCoro::Task<bool> ProjeFormNotifier::submit(std::function<QCoro::Task<core::RestResult>()> call,
                                            const char *failureKey, const char *successKey)
{
    // Unlike changeThenReload, this does not ask to keep the loading flag on after success,
    // because no reload follows that would clear it.
    QCoro::Task<std::optional<core::RestResult>> saving =
        core::awaitedSave(this, {.set = [this](bool on) { setLoadingStatus(on); }}, std::move(call),
                          projeFailure(failureKey));
    if (!(co_await std::move(saving)))
        co_return false;
    core::MessageDialog::show(projeTxt(successKey), core::MessageDialogType::success);
    co_return true;
}

QCoro::Task<bool> ProjeFormNotifier::saveProje()
{
    if (const std::optional<QString> error = validationError()) {
        core::MessageDialog::show(*error);
        // Since this is a plain function that must return a task, a small coroutine without
        // captures supplies one that is already finished with false.
        return []() -> QCoro::Task<bool> { co_return false; }();
    }
    ProjeApi *api = &m_api;
    const QString trimmed = name.trimmed();
    // Reading the optionals directly is valid only because validationError has just found both
    // dates and the user set. The values are copied into locals, so edits made while the request
    // runs don't change what is sent.
    const QString start = projeWireTime(*startDate);
    const QString end = projeWireTime(*expiryDate);
    const std::optional<QString> representative = temsilciId;
    const QString user = *userId;
    return submit([=] { return api->projeEkle(trimmed, start, end, representative, user); },
                  "proje_kaydedilirken_hata", "proje_basariyla_kaydedildi");
}

QCoro::Task<bool> ProjeFormNotifier::updateProje()
{
    const std::optional<QString> id = projeId();
    // Without a project the rules aren't checked and no dialog appears; the call just ends with
    // false.
    const std::optional<QString> error = id ? validationError() : std::nullopt;
    if (error)
        core::MessageDialog::show(*error);
    if (!id || error)
        return []() -> QCoro::Task<bool> { co_return false; }();
    ProjeApi *api = &m_api;
    const QString trimmed = name.trimmed();
    const QString start = projeWireTime(*startDate);
    const QString end = projeWireTime(*expiryDate);
    const std::optional<QString> representative = temsilciId;
    const QString user = *userId;
    const QString chosen = status;
    const QString projectId = *id;
    return submit(
        [=] {
            return api->projeGuncelle(projectId, trimmed, start, end, chosen, representative, user);
        },
        "proje_guncellenirken_hata", "proje_basariyla_guncellendi");
}

QCoro::Task<bool> ProjeFormNotifier::changeProjeDurum(QString newStatus)
{
    const std::optional<QString> id = projeId();
    if (!id)
        co_return false;
    ProjeApi *api = &m_api;
    const QString projectId = *id;
    QCoro::Task<std::optional<core::RestResult>> saving = core::awaitedSave(
        this, {.set = [this](bool on) { setLoadingStatus(on); }},
        [api, projectId, newStatus] { return api->projeDurumGuncelle(projectId, newStatus); },
        projeFailure("proje_durumu_guncellenirken_hata"));
    if (!(co_await std::move(saving)))
        co_return false;
    // The form's status changes only after the server accepted it, so a failure leaves the old one
    // in place. The other fields are neither validated nor sent by this call.
    status = newStatus;
    core::MessageDialog::show(projeTxt("proje_durumu_guncellendi"),
                              core::MessageDialogType::success);
    notifyListeners();
    co_return true;
}

} // namespace muhasebe
