/*
 * Turns a board's server JSON into shared card, list and board objects, and works out where a
 * dragged card or list ends up. Reading is all or nothing: the small readers fail on a value of
 * the wrong kind, and that failure travels up through toCard and assemblePano as an empty result.
 * Lists are read before cards, because a card finds its column by list id. The landing functions
 * take positions as they were before the move and return none when there is nothing to move.
 */
#include "module/crm/model/istakip/pano_models.h"

#include <QJsonArray>
#include <cmath>

namespace crm {

namespace {

// Each reader leaves `out` alone for an absent or null key and fails for a value of another
// kind; `required` fails for an absent one too.
bool pmReadText(const QJsonObject &json, const char *key, std::optional<QString> &out,
                bool required = false)
{
    const QJsonValue value = json.value(QLatin1String(key));
    // An optional key that is absent succeeds and leaves `out` empty, so the caller can still tell
    // "not sent" from an empty text and choose its own default.
    if (value.isUndefined() || value.isNull())
        return !required;
    if (!value.isString())
        return false;
    out = value.toString();
    return true;
}

bool pmReadBool(const QJsonObject &json, const char *key, std::optional<bool> &out)
{
    const QJsonValue value = json.value(QLatin1String(key));
    if (value.isUndefined() || value.isNull())
        return true;
    if (!value.isBool())
        return false;
    out = value.toBool();
    return true;
}

bool pmReadInt(const QJsonObject &json, const char *key, std::optional<qint64> &out,
               bool required = false)
{
    const QJsonValue value = json.value(QLatin1String(key));
    if (value.isUndefined() || value.isNull())
        return !required;
    if (!value.isDouble())
        return false;
    const double number = value.toDouble();
    // 9007199254740991 is 2^53 - 1, the limit up to which a double holds every whole number
    // exactly; the bound also keeps the cast to qint64 in range. 12.0 passes as 12, while 12.5
    // fails the whole read instead of being rounded.
    if (std::trunc(number) != number || std::abs(number) > 9007199254740991.0)
        return false;
    out = qint64(number);
    return true;
}

} // namespace

std::optional<PanoCardModel> toCard(const QJsonObject &card)
{
    std::optional<QString> objectId, title, description, createdUserId, takipId, sahipadi,
        sahipavatar, userId, customeradi, customeravatar, bannerimage;
    std::optional<qint64> sira, kontrolSayisi, tamamlananKontrolSayisi;
    std::optional<bool> tamamlandi, sahipcinsiyet, customercinsiyet, archived;
    // The chain stops at the first key that fails. Some keys, such as "sira", "takipId" and
    // "customeradi", are read only to check their kind: their values do not reach the summary, yet
    // a wrong one still rejects the card.
    const bool read =
        pmReadText(card, "objectId", objectId, true) && pmReadText(card, "title", title) &&
        pmReadText(card, "description", description) && pmReadInt(card, "sira", sira, true) &&
        pmReadBool(card, "tamamlandi", tamamlandi) &&
        pmReadText(card, "createdUserId", createdUserId, true) &&
        pmReadText(card, "takipId", takipId) && pmReadText(card, "sahipadi", sahipadi) &&
        pmReadText(card, "sahipavatar", sahipavatar) &&
        pmReadBool(card, "sahipcinsiyet", sahipcinsiyet) && pmReadText(card, "userId", userId) &&
        pmReadText(card, "customeradi", customeradi) &&
        pmReadText(card, "customeravatar", customeravatar) &&
        pmReadBool(card, "customercinsiyet", customercinsiyet) &&
        pmReadText(card, "bannerimage", bannerimage) &&
        pmReadInt(card, "kontrolSayisi", kontrolSayisi) &&
        pmReadInt(card, "tamamlananKontrolSayisi", tamamlananKontrolSayisi) &&
        pmReadBool(card, "archived", archived);
    if (!read)
        return std::nullopt;
    // Both ids are required keys, so they hold a value whenever `read` is true and may be
    // dereferenced. Title, flags and counts fall back to a default, while banner and owner fields
    // stay optional so that "not sent" is kept.
    return PanoCardModel{.createdUserId = *createdUserId,
                         .objectId = *objectId,
                         .title = title.value_or(QString()),
                         .tamamlandi = tamamlandi.value_or(false),
                         .archived = archived.value_or(false),
                         .bannerimage = bannerimage,
                         .sahipadi = sahipadi,
                         .sahipavatar = sahipavatar,
                         .sahipcinsiyet = sahipcinsiyet,
                         .kontrolSayisi = kontrolSayisi.value_or(0),
                         .tamamlananKontrolSayisi = tamamlananKontrolSayisi.value_or(0)};
}

std::optional<AssembledPano> assemblePano(const core::ServerRecord &board,
                                          const QJsonObject &detail)
{
    std::optional<QString> name, background;
    if (!pmReadText(board.fields(), "panoAdi", name, true) ||
        !pmReadText(board.fields(), "bgimage", background))
        return std::nullopt;
    AssembledPano out;
    out.board.name = *name;
    out.board.backgroundImage = background;

    const QJsonValue lists = detail.value(QLatin1String("listeler"));
    const QJsonValue cards = detail.value(QLatin1String("cardlar"));
    const QJsonValue participants = detail.value(QLatin1String("katilimcilar"));
    // "listeler" and "cardlar" may be absent or null and then count as empty. "katilimcilar" must
    // be an array, though an empty one is accepted.
    if ((!lists.isUndefined() && !lists.isNull() && !lists.isArray()) ||
        (!cards.isUndefined() && !cards.isNull() && !cards.isArray()) || !participants.isArray())
        return std::nullopt;

    for (const QJsonValue &value : lists.toArray()) {
        if (!value.isObject())
            return std::nullopt;
        const QJsonObject list = value.toObject();
        std::optional<QString> id, listeAdi;
        std::optional<qint64> sira;
        // "sira" must be a whole number but is not used for sorting: the columns keep the order of
        // the reply's array.
        if (!pmReadText(list, "objectId", id, true) || !pmReadText(list, "listeAdi", listeAdi) ||
            !pmReadInt(list, "sira", sira, true))
            return std::nullopt;
        out.board.lists.append(
            {.objectId = *id, .listeAdi = listeAdi.value_or(QString()), .cards = {}});
    }

    for (const QJsonValue &value : cards.toArray()) {
        if (!value.isObject())
            return std::nullopt;
        const QJsonObject object = value.toObject();
        std::optional<PanoCardModel> card = toCard(object);
        std::optional<QString> listeId;
        if (!card || !pmReadText(object, "listeId", listeId))
            return std::nullopt;
        // From here on the card lives in one heap object, and a column or the archive holds a
        // pointer to it rather than a copy.
        auto shared = std::make_shared<PanoCardModel>(std::move(*card));
        // The archive test comes before the list search, so an archived card that still names a
        // list does not show up in that column.
        if (shared->archived) {
            out.board.archivedCards.append(std::move(shared));
            continue;
        }
        // The loop takes each list by reference so the append reaches the board. The break is
        // needed as well: `shared` is empty after the move, and a second list with the same id
        // would receive a null card. A card that matches no list is dropped here without failing
        // the read.
        for (PanoListeModel &list : out.board.lists) {
            if (listeId && list.objectId == *listeId) {
                list.cards.append(std::move(shared));
                break;
            }
        }
    }

    for (const QJsonValue &value : participants.toArray()) {
        if (!value.isObject())
            return std::nullopt;
        out.participants.append(value.toObject());
    }
    return out;
}

std::optional<CardLanding> cardLanding(int fromList, int fromRow, int toList, int beforeRow,
                                       int toListCount, int listCount)
{
    // `beforeRow` may equal `toListCount`, which means the end of the list. The upper bound of
    // `fromRow` cannot be tested yet, because the count passed in is the receiving list's.
    if (fromList < 0 || fromList >= listCount || toList < 0 || toList >= listCount ||
        beforeRow < 0 || beforeRow > toListCount || fromRow < 0)
        return std::nullopt;
    // In another list no row shifts before the card arrives, so the drop row is already its final
    // index.
    if (fromList != toList)
        return CardLanding{.list = toList, .index = beforeRow, .sameList = false};
    // Within one list the receiving count is also the source count, so the old row can be checked
    // now.
    if (fromRow >= toListCount)
        return std::nullopt;
    // Inside one list the position counts once the card has left its old place.
    const int index = beforeRow > fromRow ? beforeRow - 1 : beforeRow;
    // A card at row 1 dropped before row 4 lands at 3. Dropped before row 1 or row 2 it gets index
    // 1, its old place, and nothing is reported.
    if (index == fromRow)
        return std::nullopt;
    return CardLanding{.list = toList, .index = index, .sameList = true};
}

std::optional<int> listLanding(int from, int before, int listCount)
{
    if (from < 0 || from >= listCount || before < 0)
        return std::nullopt;
    // With four lists, moving list 1 before 3 gives 2, and before 4 or beyond gives 3, the last
    // index. Moving it before 1 or 2 gives 1, which is where it stands, so the next test returns
    // none.
    const int index = before >= listCount ? listCount - 1 : (from < before ? before - 1 : before);
    if (index == from)
        return std::nullopt;
    return index;
}

BadgeTone badgeTone(qint64 done, qint64 total)
{
    // The empty checklist is handled first, since 0 of 0 would otherwise pass the next test and
    // turn green.
    if (total <= 0)
        return BadgeTone::none;
    // Completion is tested before the count of two, so 1 of 1 is green; 1 of 5 is neutral and 2 of
    // 5 is blue.
    if (done >= total)
        return BadgeTone::green;
    return done >= 2 ? BadgeTone::blue : BadgeTone::neutral;
}

const core::ValueKeys &panoRoleKeys()
{
    static const core::ValueKeys keys{QStringLiteral("crm: board role"),
                                      {{panorole::admin, QStringLiteral("admin")},
                                       {panorole::manager, QStringLiteral("yonetici")},
                                       {panorole::staff, QStringLiteral("yetkili")},
                                       {panorole::reader, QStringLiteral("katilimci")}}};
    return keys;
}

// The stored roles are the same as in panoRoleKeys, but staff and reader carry other labels here
// and admin is left out. A label changed in one table does not change in the other.
const core::ValueKeys &panoOfferedRoleKeys()
{
    static const core::ValueKeys keys{QStringLiteral("crm: board role offered"),
                                      {{panorole::manager, QStringLiteral("yonetici")},
                                       {panorole::staff, QStringLiteral("personel")},
                                       {panorole::reader, QStringLiteral("goruntuleyici")}}};
    return keys;
}

} // namespace crm
