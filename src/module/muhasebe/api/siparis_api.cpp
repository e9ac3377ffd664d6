/*
 * Builds the addresses, queries and bodies of the order calls and passes them to the request
 * layer. The three body builders share insertDocument for the middle block of keys and differ in
 * what they put around it. Two helpers decide how a missing value travels: textOrNull keeps the
 * key with null, insertIf drops the key. Calls that take an order or line id test it first and
 * answer a blank one with refusedWithoutId, before any request is made. The detail and the
 * cancellation also run through checkedCall, which gets the log texts.
 */
#include "module/muhasebe/api/siparis_api.h"

#include "core/api/checked_call.h"
#include "core/api/wire_query.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcSiparisApi, "stravon.muhasebe.siparis")

namespace muhasebe {

namespace {

// An absent value becomes JSON null under a key that is still sent. A present but empty text stays
// an empty text, so the two remain distinct on the wire.
QJsonValue textOrNull(const std::optional<QString> &text)
{
    return text ? QJsonValue(*text) : QJsonValue(QJsonValue::Null);
}

// Unlike textOrNull, an absent value leaves no trace in the body. An update relies on this to
// leave the stored value alone.
void insertIf(core::OrderedJsonObject &body, const QString &key, const std::optional<QString> &text)
{
    if (text)
        body.insert(key, *text);
}

// The keys from the currency to "kalemler", which every save and the update share.
void insertDocument(core::OrderedJsonObject &body, const SiparisKaydi &kayit)
{
    // The insert calls run in wire order, so moving a line here changes the key order of both
    // saves and of the update.
    body.insert(QStringLiteral("doviz"), kayit.doviz);
    insertIf(body, QStringLiteral("kurAlisSatis"), kayit.kurAlisSatis);
    if (kayit.kur)
        body.insert(QStringLiteral("kur"), kayit.kur->toPlainText(4));
    // The test is for presence, not for a value other than zero: the default 0.0 is still sent.
    // The rate travels as text, so 20 goes out as "20.0".
    if (kayit.stopajOrani)
        body.insert(QStringLiteral("stopajOrani"), wireFloatText(*kayit.stopajOrani));
    insertIf(body, QStringLiteral("stokDurumu"), kayit.stokDurumu);
    body.insert(QStringLiteral("tarih"), kayit.tarih);
    body.insert(QStringLiteral("faturaNo"), kayit.faturaNo.trimmed());
    // This and the invoice type are fixed texts, the same for sales, purchases and updates; the
    // category below is likewise fixed to null.
    body.insert(QStringLiteral("odemeDurum"), QStringLiteral("odenecek"));
    body.insert(QStringLiteral("faturaTipi"), QStringLiteral("detayli"));
    body.insert(QStringLiteral("branch"), kayit.branch);
    // A name of blanks only is trimmed to an empty text and still sent; only an absent name drops
    // the key.
    if (kayit.kayitAdi)
        body.insert(QStringLiteral("kayitAdi"), kayit.kayitAdi->trimmed());
    body.insert(QStringLiteral("kategori"), QJsonValue(QJsonValue::Null));
    // The customer key is not among the droppable ones: without a customer, an update sends null
    // here too.
    body.insert(QStringLiteral("cariId"), textOrNull(kayit.cariId));
    body.insert(QStringLiteral("kalemler"), kayit.kalemler);
}

// The branch key is present even without a branch, then with null.
QJsonObject branchQuery(const std::optional<QString> &branchId)
{
    return {{QStringLiteral("branch"), textOrNull(branchId)}};
}

// An invalid date counts as no date, so no empty text reaches the server. Milliseconds are
// written, as in 2024-03-01T09:30:00.000; Qt adds a "Z" for a UTC moment but no offset for one in
// local time, so the caller's choice of time zone shows in the text.
QJsonValue momentOrNull(const std::optional<QDateTime> &moment)
{
    if (!moment || !moment->isValid())
        return QJsonValue(QJsonValue::Null);
    return moment->toString(Qt::ISODateWithMs);
}

// A failed reply is logged with its failure line and thrown as its message (empty when the
// server gave none); whatever is thrown on the way is logged with the error line and thrown on.
const core::CallChecks kSiparisChecks{.category = lcSiparisApi, .fallback = QString()};

} // namespace

// The end date travels under the key "expiryDate". All six keys are present in each query, with
// null for an unset filter. QJsonObject sorts its keys, so the order written here does not matter,
// unlike in the save bodies.
QJsonObject SiparisApi::listeQuery(const std::optional<QString> &branch,
                                   const std::optional<QString> &departman,
                                   const std::optional<QDateTime> &endDate, int limit, int skip,
                                   const std::optional<QDateTime> &startDate)
{
    return {{QStringLiteral("limit"), limit},
            {QStringLiteral("skip"), skip},
            {QStringLiteral("branch"), textOrNull(branch)},
            {QStringLiteral("departman"), textOrNull(departman)},
            {QStringLiteral("startDate"), momentOrNull(startDate)},
            {QStringLiteral("expiryDate"), momentOrNull(endDate)}};
}

QCoro::Task<core::RestResult> SiparisApi::getSiparisListe(std::optional<QString> branch,
                                                          std::optional<QString> departman,
                                                          std::optional<QDateTime> endDate,
                                                          int limit, int skip,
                                                          std::optional<QDateTime> startDate)
{
    return get(kModulePath, QStringLiteral("liste"),
               listeQuery(branch, departman, endDate, limit, skip, startDate));
}

QCoro::Task<core::RestResult> SiparisApi::getSiparisDetay(QString siparisId)
{
    // A blank id comes back as a failed result, not as an exception, because it returns before
    // checkedCall. Callers therefore have to handle both forms of failure. The trimmed copy serves
    // the test only; the path gets the id as passed.
    if (siparisId.trimmed().isEmpty())
        return refusedWithoutId();
    return core::checkedCall(kSiparisChecks,
                             get(kModulePath, core::withId(QStringLiteral("detay/"), siparisId)),
                             {QStringLiteral("Sipariş detayı getirme hatası: "),
                              QStringLiteral("Sipariş detayı API hatası: ")});
}

QCoro::Task<core::RestResult> SiparisApi::siparisIptal(QString siparisId)
{
    if (siparisId.trimmed().isEmpty())
        return refusedWithoutId();
    // The third text, which the detail call does not give, is the success line. It is put together
    // with the id before the reply is known.
    return core::checkedCall(
        kSiparisChecks, del(kModulePath, core::withId(QStringLiteral("iptal/"), siparisId)),
        {QStringLiteral("Sipariş iptal hatası: "), QStringLiteral("Sipariş iptal API hatası: "),
         QStringLiteral("Sipariş başarıyla iptal edildi: ") + siparisId});
}

QCoro::Task<core::RestResult> SiparisApi::sanalKrediKullanimGuncelle(QString creditCount,
                                                                     QString siparisId)
{
    if (siparisId.trimmed().isEmpty())
        return refusedWithoutId();
    // The id goes into the body here, not into the path, yet a blank one is refused all the same.
    // The count is sent as trimmed text and is not checked to be a number.
    return patch(kModulePath, QStringLiteral("sanal-kredi-kullanim-guncelle"),
                 QJsonObject{{QStringLiteral("orderId"), siparisId},
                             {QStringLiteral("creditCount"), creditCount.trimmed()}});
}

QCoro::Task<core::RestResult> SiparisApi::faturalandirmaDurumGuncelle(QString kalemId, bool status)
{
    if (kalemId.trimmed().isEmpty())
        return refusedWithoutId();
    return patch(kModulePath,
                 core::withId(QStringLiteral("kalem-faturalandirma-durum-guncelle/"), kalemId),
                 QJsonObject{{QStringLiteral("status"), status}});
}

QCoro::Task<core::RestResult> SiparisApi::satisHazirla(std::optional<QString> branchId)
{
    return get(kModulePath, QStringLiteral("satis-hazirla"), branchQuery(branchId));
}

QCoro::Task<core::RestResult> SiparisApi::alimHazirla(std::optional<QString> branchId)
{
    return get(kModulePath, QStringLiteral("alis-hazirla"), branchQuery(branchId));
}

QCoro::Task<core::RestResult> SiparisApi::siparisDuzenlemeHazirla(QString siparisId)
{
    if (siparisId.trimmed().isEmpty())
        return refusedWithoutId();
    return get(kModulePath, QStringLiteral("siparis-guncelle-hazirla/") + siparisId);
}

// Builds the fullest of the three bodies: the shared block sits between the instalments and the
// used credit. A missing document type becomes an empty text, while the other optional texts set
// here become null.
core::OrderedJsonObject SiparisApi::satisKaydetBody(const SiparisKaydi &kayit)
{
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("temsilciId"), textOrNull(kayit.temsilciId));
    body.insert(QStringLiteral("projeId"), textOrNull(kayit.projeId));
    body.insert(QStringLiteral("documentType"), kayit.documentType.value_or(QString()));
    body.insert(QStringLiteral("payments"), paymentsToWire(kayit.payments));
    body.insert(QStringLiteral("installments"), installmentsToWire(kayit.installments));
    insertDocument(body, kayit);
    // The credit goes out as a JSON number, whereas the two rates in the shared block go as text.
    body.insert(QStringLiteral("usedCredit"), kayit.usedCredit.toDouble());
    body.insert(QStringLiteral("departman"), textOrNull(kayit.departman));
    body.insert(QStringLiteral("siparisDurumu"), textOrNull(kayit.siparisDurumu));
    return body;
}

// A purchase has no keys for representative, department, order status, instalments or used credit.
// Whatever the record holds in those fields is ignored without a message.
core::OrderedJsonObject SiparisApi::alisKaydetBody(const SiparisKaydi &kayit)
{
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("projeId"), textOrNull(kayit.projeId));
    body.insert(QStringLiteral("documentType"), kayit.documentType.value_or(QString()));
    body.insert(QStringLiteral("payments"), paymentsToWire(kayit.payments));
    insertDocument(body, kayit);
    return body;
}

// Payments, instalments and used credit are not part of an update, so changes to them in the
// record do not reach the server. Only the five optional values of insertDocument can be left out.
// The representative, department, status, project and customer go as null when unset, so the
// caller must fill them in to send their values.
core::OrderedJsonObject SiparisApi::duzenleBody(const SiparisKaydi &kayit)
{
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("temsilciId"), textOrNull(kayit.temsilciId));
    body.insert(QStringLiteral("departman"), textOrNull(kayit.departman));
    body.insert(QStringLiteral("siparisDurumu"), textOrNull(kayit.siparisDurumu));
    body.insert(QStringLiteral("projeId"), textOrNull(kayit.projeId));
    body.insert(QStringLiteral("documentType"), kayit.documentType.value_or(QString()));
    insertDocument(body, kayit);
    return body;
}

QCoro::Task<core::RestResult> SiparisApi::satisKaydet(SiparisKaydi kayit)
{
    // The ordered variant of the post is needed because a plain QJsonObject would sort the keys by
    // name and lose the order the builder sets.
    return postOrdered(kModulePath, QStringLiteral("satis-kaydet"), satisKaydetBody(kayit));
}

QCoro::Task<core::RestResult> SiparisApi::alisKaydet(SiparisKaydi kayit)
{
    return postOrdered(kModulePath, QStringLiteral("alis-kaydet"), alisKaydetBody(kayit));
}

QCoro::Task<core::RestResult> SiparisApi::siparisDuzenle(QString siparisId, SiparisKaydi kayit)
{
    if (siparisId.trimmed().isEmpty())
        return refusedWithoutId();
    // The id travels in the path alone; the body from duzenleBody does not repeat it.
    return patchOrdered(kModulePath, QStringLiteral("siparis-guncelle/") + siparisId,
                        duzenleBody(kayit));
}

} // namespace muhasebe
