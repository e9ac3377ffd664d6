/*
 * Turns calls for customer records, customer lists, groups and occupations into REST requests and
 * hands back the server's reply as a task. A method picks an endpoint, builds a query or body with
 * the shared helpers and passes both to the inherited request functions; most are plain functions
 * that return the resulting task directly. Ids that become part of a path go through
 * providerPathWithId first, and an empty one ends in providerRefused without any network traffic.
 * Failures normally come back inside the RestResult, but deleteMeslek throws them. The few
 * coroutines await the reply because they log it, dump it or take a count from it.
 */
#include "module/musteri/api/musteri_provider.h"

#include "core/model/json_value_text.h"
#include "module/musteri/musteri_constants.h"

#include <QJsonDocument>
#include <QLoggingCategory>
#include <QUrl>
#include <cmath>

// The category under which providerDebug writes, so Qt logging rules can switch this debug output
// on or off separately from the rest of the program.
Q_LOGGING_CATEGORY(lcMusteriProvider, "stravon.musteri.api")

namespace musteri {

namespace {

QString providerMusteriPath()
{
    return QString(kPathMusteri);
}

QString providerCrmPath()
{
    return QString(kPathCrmPotansiyel);
}

// Tells the user that no request was sent because the record number is empty. It becomes the
// message of the failed result, and deleteMeslek passes it on as the exception text.
const QString kProviderEmptyId =
    QStringLiteral("Kayıt numarası boş olduğu için istek gönderilmedi.");

// The endpoint with the id appended percent-encoded; nothing for an empty id.
std::optional<QString> providerPathWithId(const QString &endpoint, const QString &id)
{
    // Trimming serves only this test, so an id of blanks counts as empty, while an accepted id is
    // appended with its blanks intact: " 12" becomes "%2012". Without the refusal the request
    // would go to the bare prefix, for example "remove/".
    if (id.trimmed().isEmpty())
        return std::nullopt;
    // Encoding keeps the id within one path segment: "a/b" after "user/" gives "user/a%2Fb", so a
    // slash or question mark in an id cannot change the route. The encoded bytes are plain ASCII,
    // which makes the Latin-1 conversion lossless.
    return endpoint + QString::fromLatin1(QUrl::toPercentEncoding(id));
}

// Wraps a refusal in a task so that methods which are not coroutines can return it in place of a
// real request. The caller awaits it and checks the result just as for a server failure. The
// message is taken by value because the coroutine must own its text.
QCoro::Task<core::RestResult> providerRefused(QString message)
{
    co_return core::RestResult::failure(std::move(message));
}

// Keeps "not given" apart from "given but empty": nullopt is sent as null, an empty text as "". It
// has to be Null and not Undefined, because QJsonObject drops a key whose value is Undefined and
// the parameter would vanish from the request.
QJsonValue providerOptional(const std::optional<QString> &text)
{
    return text ? QJsonValue(*text) : QJsonValue(QJsonValue::Null);
}

QString providerOrder(const ListPaging &paging)
{
    return paging.ascending ? QStringLiteral("ASC") : QStringLiteral("DESC");
}

// Paging sent as decimal texts.
void providerPagingAsText(QJsonObject &query, const ListPaging &paging)
{
    // A limit of 20 and a skip of 40 go out as "20" and "40". providerNumbersQuery sends the same
    // two keys as JSON numbers, so the two helpers are not interchangeable.
    query.insert(QStringLiteral("limit"), QString::number(paging.limit));
    query.insert(QStringLiteral("skip"), QString::number(paging.skip));
    // Only the direction is sent, "ASC" or "DESC"; no sort column goes with it.
    query.insert(QStringLiteral("orderBy"), providerOrder(paging));
}

// The shared parameters of "tumu" and its siblings; the four keys that differ come from the
// caller.
QJsonObject providerListQuery(const CustomerListFilter &filter, const QJsonValue &startDate,
                              const QJsonValue &endDate, const QString &meslekId,
                              const QString &grupId)
{
    QJsonObject query;
    providerPagingAsText(query, filter.paging);
    // Fixed for every list built here; the filter has no say in it.
    query.insert(QStringLiteral("personeliDahilEt"), QStringLiteral("no"));
    // The dates arrive as JSON values and not as texts because the callers differ in how they send
    // a missing date: tumMusterileriAl passes an empty text, dogumTarihiSorgula passes null.
    query.insert(QStringLiteral("startDate"), startDate);
    query.insert(QStringLiteral("endDate"), endDate);
    query.insert(QStringLiteral("sadeceGsmNoIle"), filter.sadeceGsmNoIle);
    // A missing gender is sent as null, while a missing createdUserId just below is sent as an
    // empty text.
    query.insert(QStringLiteral("gender"), providerOptional(filter.gender));
    query.insert(QStringLiteral("createdUserId"), filter.createdUserId.value_or(QString()));
    query.insert(QStringLiteral("branch"), filter.branch);
    query.insert(QStringLiteral("meslekId"), meslekId);
    query.insert(QStringLiteral("grupId"), grupId);
    return query;
}

// Query for the lists that take their paging as numbers. It carries no orderBy, and branch and
// gender pass through exactly as the caller built them. Skip comes before limit; both are int, so
// swapped arguments compile without a warning.
QJsonObject providerNumbersQuery(int skip, int limit, const QJsonValue &branch,
                                 const QJsonValue &gender)
{
    return QJsonObject{{QStringLiteral("limit"), limit},
                       {QStringLiteral("skip"), skip},
                       {QStringLiteral("branch"), branch},
                       {QStringLiteral("gender"), gender}};
}

// Outside the coroutines: a logging category's statement object in a coroutine frame makes the
// frame's type depend on this file's anonymous namespace.
void providerDebug(const QString &text)
{
    // Without noquote, QDebug would wrap the text in quotes and escape its special characters,
    // which would make logged JSON hard to read.
    qCDebug(lcMusteriProvider).noquote() << text;
}

// The one-key body shared by adding and renaming groups and occupations. The name is sent as
// given, even when it is empty.
QJsonObject providerName(const QString &name)
{
    return QJsonObject{{QStringLiteral("name"), name}};
}

} // namespace

// --- MusteriProvider: records and forms --------------------------------------------------------

QCoro::Task<core::RestResult> MusteriProvider::getUserProfileHome(QString userId)
{
    const std::optional<QString> path = providerPathWithId(QStringLiteral("user/"), userId);
    if (!path)
        return providerRefused(kProviderEmptyId);
    // The custom fields are shown in the order the server writes them.
    core::ApiRequest request;
    request.setKeepsReplyText(true);
    return request.get(providerMusteriPath(), *path);
}

// The branch key is present even without a branch; it then holds null.
QCoro::Task<core::RestResult> MusteriProvider::initCreateCustomer(std::optional<QString> branchId)
{
    return get(providerMusteriPath(), QStringLiteral("init-create-customer"),
               QJsonObject{{QStringLiteral("branch"), providerOptional(branchId)}});
}

QCoro::Task<core::RestResult>
MusteriProvider::crmInitCreateCustomer(std::optional<QString> branchId)
{
    return get(providerCrmPath(), QStringLiteral("yeni-potansiyel-musteri-hazirla"),
               QJsonObject{{QStringLiteral("branch"), providerOptional(branchId)}});
}

QCoro::Task<core::RestResult> MusteriProvider::initEditCustomer(std::optional<QString> branchId,
                                                                QString userId)
{
    const std::optional<QString> path =
        providerPathWithId(QStringLiteral("init-edit-customer/"), userId);
    if (!path)
        return providerRefused(kProviderEmptyId);
    return get(providerMusteriPath(), *path,
               QJsonObject{{QStringLiteral("branch"), providerOptional(branchId)}});
}

// The body is an ordered object because QJsonObject sorts its keys and would lose the order in
// which the form's fields were inserted. It is moved along, so the provider keeps no copy.
QCoro::Task<core::RestResult> MusteriProvider::createUser(core::OrderedJsonObject body)
{
    return postOrdered(providerMusteriPath(), QStringLiteral("create-customer"), std::move(body));
}

QCoro::Task<core::RestResult> MusteriProvider::crmCreateUser(core::OrderedJsonObject body)
{
    return postOrdered(providerCrmPath(), QStringLiteral("yeni-potansiyel-musteri"),
                       std::move(body));
}

QCoro::Task<core::RestResult> MusteriProvider::editUser(QString userId,
                                                        core::OrderedJsonObject body)
{
    // The id travels in the path and the changed fields in the body, so a body that also holds an
    // id does not affect which record is addressed.
    const std::optional<QString> path =
        providerPathWithId(QStringLiteral("edit-customer/"), userId);
    if (!path)
        return providerRefused(kProviderEmptyId);
    return postOrdered(providerMusteriPath(), *path, std::move(body));
}

QCoro::Task<core::RestResult> MusteriProvider::musteriSil(QString userId)
{
    const std::optional<QString> path = providerPathWithId(QStringLiteral("remove/"), userId);
    if (!path)
        return providerRefused(kProviderEmptyId);
    return del(providerMusteriPath(), *path);
}

QCoro::Task<core::RestResult> MusteriProvider::pageMusteriler(std::optional<QString> branchId)
{
    QCoro::Task<core::RestResult> request =
        get(providerMusteriPath(), QStringLiteral("home-page"),
            QJsonObject{{QStringLiteral("branch"), providerOptional(branchId)}});
    core::RestResult result = co_await std::move(request);
    // Only a successful reply is dumped. The result is returned unchanged either way, so callers
    // still have to check success.
    if (result.success)
        result.dumpResult();
    co_return result;
}

// --- MusteriProvider: custom fields and rules -------------------------------------------------

QCoro::Task<core::RestResult> MusteriProvider::saveCustomField(core::OrderedJsonObject body)
{
    return postOrdered(providerMusteriPath(), QStringLiteral("save-custom-field"), std::move(body));
}

QCoro::Task<core::RestResult> MusteriProvider::deleteCustomField(QString fieldId)
{
    const std::optional<QString> path =
        providerPathWithId(QStringLiteral("delete-custom-field/"), fieldId);
    if (!path)
        return providerRefused(kProviderEmptyId);
    return del(providerMusteriPath(), *path);
}

// Sends the complete rule for one field: all three flags go out on each call, so a caller changing
// one must also pass the current values of the other two.
QCoro::Task<core::RestResult>
MusteriProvider::updateRequiredFieldConfig(std::optional<QString> branchId, QString fieldKey,
                                           bool isRequired, bool requiredForIndividual,
                                           bool requiredForCompany)
{
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("fieldKey"), fieldKey);
    body.insert(QStringLiteral("isRequired"), isRequired);
    body.insert(QStringLiteral("requiredForIndividual"), requiredForIndividual);
    body.insert(QStringLiteral("requiredForCompany"), requiredForCompany);
    // The key is "branchId" here, whereas the queries in this class use "branch". Without a branch
    // it is sent as null.
    body.insert(QStringLiteral("branchId"), providerOptional(branchId));
    return patchOrdered(providerMusteriPath(), QStringLiteral("update-required-field"),
                        std::move(body));
}

// --- MusteriProvider: customer lists ----------------------------------------------------------

QCoro::Task<core::RestResult> MusteriProvider::tumMusterileriAl(CustomerListFilter filter)
{
    // Missing dates and a missing meslekId become empty texts. The group is left blank; filtering
    // by group goes through gruplardanMusteriler.
    return get(providerMusteriPath(), QStringLiteral("tumu"),
               providerListQuery(filter, filter.startDate.value_or(QString()),
                                 filter.endDate.value_or(QString()),
                                 filter.meslekId.value_or(QString()), QString()));
}

QCoro::Task<core::RestResult> MusteriProvider::dogumTarihiSorgula(CustomerListFilter filter)
{
    // Unlike tumMusterileriAl, missing dates are sent as null: with no startDate this query holds
    // null where that one holds "". A meslekId set in the filter is not sent.
    return get(providerMusteriPath(), QStringLiteral("dogumtarihinden"),
               providerListQuery(filter, providerOptional(filter.startDate),
                                 providerOptional(filter.endDate), QString(), QString()));
}

QCoro::Task<core::RestResult> MusteriProvider::gruplardanMusteriler(CustomerListFilter filter,
                                                                    QString grupId)
{
    // The group comes from the separate argument. Dates and meslekId in the filter are ignored and
    // sent as empty texts. The id is a query value and not part of the path, so an empty one is
    // not refused here.
    return get(providerMusteriPath(), QStringLiteral("gruplardan-musteriler"),
               providerListQuery(filter, QString(), QString(), QString(), grupId));
}

QCoro::Task<core::RestResult> MusteriProvider::potansiyelMusteriAl(CustomerListFilter filter)
{
    // All four varying keys are blank, so from the filter only paging, phone, gender, creator and
    // branch settings take effect.
    return get(providerMusteriPath(), QStringLiteral("potansiyel"),
               providerListQuery(filter, QString(), QString(), QString(), QString()));
}

QCoro::Task<report::CompactReply> MusteriProvider::azMusterileriAl(QString branch, QString str)
{
    report::ReportApi reports;
    QCoro::Task<report::CompactReply> request = reports.streamReport(
        providerMusteriPath(), QStringLiteral("a-z"),
        QJsonObject{{QStringLiteral("branch"), branch}, {QStringLiteral("str"), str}},
        report::RowForm::text);
    report::CompactReply reply = co_await std::move(request);
    // Set before the reply is handed back, so a caller that has awaited this method can read the
    // count belonging to it. The value outlives the call: when two searches overlap, the one that
    // finishes last decides it. If the result is not an object, toObject gives an empty one and
    // the lookup yields Undefined, which jsonValueText still has to turn into text.
    totalCount = core::jsonValueText(
        reply.result.result.toObject().value(QStringLiteral("totalCount")), QStringLiteral("null"));
    co_return reply;
}

// Takes limit before skip, the reverse of getRfidKullanicilari and getMobilTanimliKullanicilar.
// Both are int, so the compiler will not notice arguments copied from one of those calls.
QCoro::Task<core::RestResult>
MusteriProvider::getSilinenMusteriler(int limit, int skip, QJsonValue branch, QJsonValue gender)
{
    // The arguments are swapped back into the helper's order, skip first.
    return get(providerMusteriPath(), QStringLiteral("silinen-musteriler"),
               providerNumbersQuery(skip, limit, branch, gender));
}

QCoro::Task<core::RestResult>
MusteriProvider::getRfidKullanicilari(int skip, int limit, QJsonValue branch, QJsonValue gender)
{
    return get(providerMusteriPath(), QStringLiteral("rfid-kart-kullanicilari"),
               providerNumbersQuery(skip, limit, branch, gender));
}

QCoro::Task<core::RestResult> MusteriProvider::getMobilTanimliKullanicilar(int skip, int limit,
                                                                           QJsonValue branch,
                                                                           QJsonValue gender)
{
    return get(providerMusteriPath(), QStringLiteral("mobil-tanimli-kullanicilari"),
               providerNumbersQuery(skip, limit, branch, gender));
}

QCoro::Task<core::RestResult> MusteriProvider::musteriGruplari()
{
    return get(providerMusteriPath(), QStringLiteral("gruplar"));
}

QCoro::Task<core::RestResult> MusteriProvider::meslekler()
{
    return get(providerMusteriPath(), QStringLiteral("meslekler"));
}

// Searches by all criteria at once and builds its own query, because it has no date keys and adds
// channel, representative, trainer and custom fields. Criteria that are not set go out as empty
// texts, except gender, which goes as null.
QCoro::Task<core::RestResult> MusteriProvider::tumMusterileriSorgula(CustomerQueryCriteria criteria)
{
    QJsonObject query;
    providerPagingAsText(query, criteria.paging);
    // A constant here, whereas providerListQuery takes this value from its filter.
    query.insert(QStringLiteral("sadeceGsmNoIle"), QStringLiteral("non"));
    query.insert(QStringLiteral("gender"), providerOptional(criteria.gender));
    query.insert(QStringLiteral("branch"), criteria.branch);
    query.insert(QStringLiteral("meslekId"), criteria.meslekId.value_or(QString()));
    query.insert(QStringLiteral("grupId"), criteria.grupId.value_or(QString()));
    query.insert(QStringLiteral("kanalId"), criteria.kanalId.value_or(QString()));
    query.insert(QStringLiteral("temsilciId"), criteria.temsilciId.value_or(QString()));
    query.insert(QStringLiteral("antrenorId"), criteria.antrenorId.value_or(QString()));
    // The custom fields travel as compact JSON text inside a single query value, so a nested
    // structure fits into one parameter. With no custom fields the value is an empty text and not
    // the text of an empty JSON container.
    query.insert(QStringLiteral("customFields"),
                 criteria.customFields.isEmpty()
                     ? QString()
                     : QString::fromUtf8(
                           QJsonDocument(criteria.customFields).toJson(QJsonDocument::Compact)));
    return get(providerMusteriPath(), QStringLiteral("tumu-sorgula"), query);
}

QCoro::Task<core::RestResult> MusteriProvider::getUserQuesyListItems()
{
    return get(providerMusteriPath(), QStringLiteral("get-user-list-query"));
}

// --- CustomerApi ------------------------------------------------------------------------------

QCoro::Task<core::RestResult> CustomerApi::getUserUyari(QString userId)
{
    const std::optional<QString> path = providerPathWithId(QStringLiteral("get-warning/"), userId);
    if (!path)
        return providerRefused(kProviderEmptyId);
    return get(providerMusteriPath(), *path);
}

QCoro::Task<core::RestResult> CustomerApi::updateUserUyari(QString userId, QString message)
{
    const std::optional<QString> path =
        providerPathWithId(QStringLiteral("update-warning/"), userId);
    if (!path)
        return providerRefused(kProviderEmptyId);
    // The message is not checked, so an empty text is sent like any other.
    return patch(providerMusteriPath(), *path, QJsonObject{{QStringLiteral("message"), message}});
}

QCoro::Task<core::RestResult>
CustomerApi::getKanGrubundanMusteriler(ListPaging paging, std::optional<QString> kanGrubu,
                                       QJsonValue gender, std::optional<QString> branch)
{
    // Built by hand because this endpoint gets no orderBy: limit and skip go as texts, and the
    // direction in paging has no effect. A missing branch becomes an empty text here, not null as
    // in the form calls.
    return get(providerMusteriPath(), QStringLiteral("kan-grubundan-musteriler"),
               QJsonObject{{QStringLiteral("limit"), QString::number(paging.limit)},
                           {QStringLiteral("skip"), QString::number(paging.skip)},
                           {QStringLiteral("kanGrubu"), kanGrubu.value_or(QString())},
                           {QStringLiteral("gender"), gender},
                           {QStringLiteral("branch"), branch.value_or(QString())}});
}

QCoro::Task<core::RestResult> CustomerApi::getKanGrubuList()
{
    return get(providerMusteriPath(), QStringLiteral("kan-gruplari"));
}

// --- GruplarProvider --------------------------------------------------------------------------

QCoro::Task<core::RestResult> GruplarProvider::getGruplarList()
{
    return get(providerMusteriPath(), QStringLiteral("gruplar/list"));
}

QCoro::Task<core::RestResult> GruplarProvider::addGrup(QString name)
{
    return post(providerMusteriPath(), QStringLiteral("gruplar/ekle"), providerName(name));
}

QCoro::Task<core::RestResult> GruplarProvider::updateGrup(QString grupId, QString name)
{
    const std::optional<QString> path =
        providerPathWithId(QStringLiteral("gruplar/guncelle/"), grupId);
    // Checked before the dereference below, since path holds no value for an empty id.
    if (!path)
        return providerRefused(kProviderEmptyId);
    return patch(providerMusteriPath(), *path, providerName(name));
}

QCoro::Task<core::RestResult> GruplarProvider::deleteGrup(QString grupId)
{
    const std::optional<QString> path = providerPathWithId(QStringLiteral("gruplar/sil/"), grupId);
    if (!path)
        return providerRefused(kProviderEmptyId);
    return del(providerMusteriPath(), *path);
}

// --- MesleklerProvider ------------------------------------------------------------------------

QCoro::Task<core::RestResult> MesleklerProvider::getMesleklerList()
{
    return get(providerMusteriPath(), QStringLiteral("meslek/list"));
}

QCoro::Task<core::RestResult> MesleklerProvider::addMeslek(QString name)
{
    // Awaited here, and not simply returned, so that the reply can be logged first.
    QCoro::Task<core::RestResult> request =
        post(providerMusteriPath(), QStringLiteral("meslek/ekle"), providerName(name));
    core::RestResult result = co_await std::move(request);
    // Logs failed replies as well as successful ones. If rawData is not a JSON object, toObject
    // yields an empty one and the log shows "{}", whatever the server sent.
    providerDebug(
        QStringLiteral("yanıt burda : ") +
        QString::fromUtf8(QJsonDocument(result.rawData.toObject()).toJson(QJsonDocument::Compact)));
    co_return result;
}

// The name comes first and the id second, the opposite of updateGrup. Both are QString, so swapped
// arguments compile and would put the name into the path.
QCoro::Task<core::RestResult> MesleklerProvider::updateMeslek(QString name, QString meslekId)
{
    const std::optional<QString> path =
        providerPathWithId(QStringLiteral("meslek/guncelle/"), meslekId);
    if (!path)
        return providerRefused(kProviderEmptyId);
    return patch(providerMusteriPath(), *path, providerName(name));
}

// Reports failure by throwing, unlike the other delete methods: a result that reaches the caller
// is always a successful one. Callers therefore need a catch around the await, and testing success
// alone is not enough. An empty id takes the same way, as its refused result is turned into an
// ApiException below.
QCoro::Task<core::RestResult> MesleklerProvider::deleteMeslek(QString meslekId)
{
    const std::optional<QString> path = providerPathWithId(QStringLiteral("meslek/sil/"), meslekId);
    core::RestResult result;
    try {
        QCoro::Task<core::RestResult> request =
            path ? del(providerMusteriPath(), *path) : providerRefused(kProviderEmptyId);
        result = co_await std::move(request);
    } catch (const std::exception &error) {
        providerDebug(QStringLiteral("Meslek Silme API hatası: ") +
                      QString::fromUtf8(error.what()));
        // A bare throw passes on the original exception with its type intact; throwing error again
        // would slice it to std::exception.
        throw;
    }
    // This stands outside the try block, so the exception thrown here is not caught and logged a
    // second time as an API error. A failure without a message gives an exception with an empty
    // text.
    if (!result.success) {
        const QString message = result.message.value_or(QString());
        providerDebug(QStringLiteral("Meslek Silme Hatası: ") + message);
        throw core::ApiException(message);
    }
    providerDebug(QStringLiteral("Meslek Silme Başarılı"));
    co_return result;
}

} // namespace musteri
