/*
 * Turns board, list and card operations into single HTTP calls: `paPath` builds the route,
 * `paBody` the JSON, and the verb helpers inherited from `ApiRequest` send both under the class's
 * own `m_module`. No method is a coroutine itself; each prepares its arguments during the call and
 * returns the request layer's task as it is. Nothing is kept between calls, so the order of calls
 * matters only to the server. The JSON key names differ from route to route and are part of the
 * contract.
 */
#include "module/crm/api/istakip/pano_api.h"

#include "core/api/wire_query.h"

namespace crm {

namespace {

// The endpoint has to end in a slash, because the first id is joined to it directly and only later
// ids get a separator. With "katilimci-ekle/" and the ids "7" and "42" the path grows to
// "katilimci-ekle/7" and then "katilimci-ekle/7/42". The ids land in the order given, so that
// order must match the route.
QString paPath(const char *endpoint, std::initializer_list<QString> ids)
{
    QString path = QString::fromLatin1(endpoint);
    bool first = true;
    for (const QString &id : ids) {
        path = core::withId(first ? path : path + u'/', id);
        first = false;
    }
    return path;
}

// Fields are inserted in the order they are written at the call, which sets their order in the
// body. Keys are read as Latin-1, so they must stay plain literals.
core::OrderedJsonObject paBody(std::initializer_list<std::pair<const char *, QJsonValue>> fields)
{
    core::OrderedJsonObject body;
    for (const auto &[key, value] : fields)
        body.insert(QString::fromLatin1(key), value);
    return body;
}

} // namespace

QCoro::Task<core::RestResult> PanoApi::getPanolar()
{
    return get(m_module, QStringLiteral("liste"));
}

QCoro::Task<core::RestResult> PanoApi::getPano(QString boardId)
{
    return get(m_module, paPath("show/", {boardId}));
}

// Creating a board sends the name as "panoAdi", while renaming it sends "name"; the two keys are
// not interchangeable.
QCoro::Task<core::RestResult> PanoApi::yeniPano(QString name)
{
    return postOrdered(m_module, QStringLiteral("olustur"), paBody({{"panoAdi", name}}));
}

QCoro::Task<core::RestResult> PanoApi::panoAdDegistir(QString boardId, QString name)
{
    return postOrdered(m_module, paPath("ad-degistir/", {boardId}), paBody({{"name", name}}));
}

QCoro::Task<core::RestResult> PanoApi::panoArkaplanDegistir(QString boardId, QString storageId)
{
    return postOrdered(m_module, paPath("arkaplan-degistir/", {boardId}),
                       paBody({{"storageId", storageId}}));
}

// The parameter order differs from the path order: board and user go into the path, the role into
// the body. All three are QStrings, so swapped arguments still compile.
QCoro::Task<core::RestResult> PanoApi::katilimciEkle(QString boardId, QString role, QString userId)
{
    return postOrdered(m_module, paPath("katilimci-ekle/", {boardId, userId}),
                       paBody({{"role", role}}));
}

QCoro::Task<core::RestResult> PanoApi::katilimciSil(QString boardId, QString userId)
{
    return del(m_module, paPath("katilimci-sil/", {boardId, userId}));
}

QCoro::Task<core::RestResult> PanoListeApi::yeniListe(QString boardId, QString name)
{
    return postOrdered(m_module, paPath("olustur/", {boardId}), paBody({{"listeAdi", name}}));
}

// The position travels as a path segment after the list's id, for example
// "liste-sira-degistir/l1/0", which is why `index` is a text.
QCoro::Task<core::RestResult> PanoListeApi::listeSiralandi(QString listId, QString index)
{
    return patchOrdered(m_module, paPath("liste-sira-degistir/", {listId, index}), {});
}

QCoro::Task<core::RestResult> PanoListeCardApi::yeniCard(QString listId, QString title,
                                                         QString content,
                                                         std::optional<QString> userId)
{
    core::OrderedJsonObject body = paBody({{"title", title}, {"content", content}});
    // Without a user the "userId" key is left out altogether, not sent as null. "content" is
    // always present, as an empty text when the caller gives none.
    if (userId)
        body.insert(QStringLiteral("userId"), *userId);
    return postOrdered(m_module, paPath("olustur/", {listId}), std::move(body));
}

QCoro::Task<core::RestResult> PanoListeCardApi::cardSiralandi(QString cardId, QString index)
{
    return patchOrdered(m_module, paPath("card-sira-degistir/", {cardId, index}), {});
}

// Path order is card, index, target list: "card-liste-degistir/c1/0/l2". For a move within the
// same list `cardSiralandi` uses a route without the list.
QCoro::Task<core::RestResult> PanoListeCardApi::cardTasindi(QString cardId, QString index,
                                                            QString listId)
{
    return patchOrdered(m_module, paPath("card-liste-degistir/", {cardId, index, listId}), {});
}

QCoro::Task<core::RestResult> PanoListeCardApi::arsivle(QString cardId)
{
    return del(m_module, paPath("arsivle/", {cardId}));
}

// Restoring names the list that is to receive the card, in the body under "listeId"; the path
// holds the card alone.
QCoro::Task<core::RestResult> PanoListeCardApi::arsivdenGeriAl(QString cardId, QString listId)
{
    return postOrdered(m_module, paPath("arsivden-geri-al/", {cardId}),
                       paBody({{"listeId", listId}}));
}

// "parentId" is always an explicit JSON null, so an entry added here never refers to another one.
QCoro::Task<core::RestResult> PanoListeCardApi::yorumEkle(QString cardId, QString text)
{
    return postOrdered(m_module, paPath("yorum-ekle/", {cardId}),
                       paBody({{"comment", text}, {"parentId", QJsonValue::Null}}));
}

QCoro::Task<core::RestResult> PanoListeCardApi::kontrolEkle(QString cardId, QString title)
{
    return postOrdered(m_module, paPath("kontrol-ekle/", {cardId}), paBody({{"title", title}}));
}

// The path identifies the card only; the checklist item goes beside it as "kontrolId". A plain
// QJsonObject is enough, since a single key has no order to keep.
QCoro::Task<core::RestResult> PanoListeCardApi::kontrolSil(QString cardId, QString itemId)
{
    return del(m_module, paPath("kontrol-sil/", {cardId}),
               QJsonObject{{QStringLiteral("kontrolId"), itemId}});
}

QCoro::Task<core::RestResult> PanoListeCardApi::kontrolGuncelle(QString cardId, QString itemId,
                                                                QString title)
{
    return patchOrdered(m_module, paPath("kontrol-guncelle/", {cardId}),
                        paBody({{"kontrolId", itemId}, {"title", title}}));
}

// Title and status of a checklist item have separate routes, so changing one here does not resend
// the other. `status` is the wanted state as a JSON boolean, not a toggle.
QCoro::Task<core::RestResult> PanoListeCardApi::kontrolDurumDegistir(QString cardId, QString itemId,
                                                                     bool status)
{
    return patchOrdered(m_module, paPath("kontrol-durum-guncelle/", {cardId}),
                        paBody({{"kontrolId", itemId}, {"status", status}}));
}

QCoro::Task<core::RestResult> PanoListeCardApi::cardContentGuncelle(QString cardId, QString text)
{
    return patchOrdered(m_module, paPath("content-guncelle/", {cardId}),
                        paBody({{"content", text}}));
}

QCoro::Task<core::RestResult> PanoListeCardApi::kapakResmiGuncelle(QString cardId,
                                                                   QString storageId)
{
    return patchOrdered(m_module, paPath("kapak-resmi-guncelle/", {cardId}),
                        paBody({{"storageId", storageId}}));
}

QCoro::Task<core::RestResult> PanoListeCardApi::cardTitleGuncelle(QString cardId, QString title)
{
    return patchOrdered(m_module, paPath("title-guncelle/", {cardId}), paBody({{"title", title}}));
}

// Sends the wanted completion state outright, so the caller has to work out the new value before
// calling.
QCoro::Task<core::RestResult> PanoListeCardApi::cardTamamlanmaDurumGuncelle(QString cardId,
                                                                            bool status)
{
    return patchOrdered(m_module, paPath("tamamlanma-durum-guncelle/", {cardId}),
                        paBody({{"status", status}}));
}

QCoro::Task<core::RestResult> PanoListeCardApi::cardDetay(QString cardId)
{
    return get(m_module, paPath("detay/", {cardId}));
}

} // namespace crm
