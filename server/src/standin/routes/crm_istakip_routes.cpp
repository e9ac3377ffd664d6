// Work-tracking boards ("crm/istakip/pano", "pano-liste", "pano-card"): boards with their
// participants, lists and cards with checklists, progress entries and the archive.
//
// Records: "Pano" (panoAdi, bgimage, backgroundColor, createdUserId), "PanoKatilimci" (panoId,
// userId, role), "PanoListe" (panoId, listeAdi, sira), "PanoCard" (panoId, listeId, title,
// content, sira, tamamlandi, archived, createdUserId, bannerimage, kontroller, the member's
// userId and name) and "PanoCardYorum" (cardId, comment, parentId, createdUserId).
//
// Every route needs "panolar"; then the caller's role on the board decides, in the handler:
// a non-participant finds no board (404), a "reader" changes nothing (403), renaming, the
// background and the participants need "admin" or "manager", a card's title and description
// only its creator. A board's creator is its "admin", who cannot be removed. An archived card
// changes no more until it is restored. Positions ("sira") are renumbered 0.. in one write
// transaction with each move, so that the board detail answers lists and cards in order.

#include "standin/body_readers.h"
#include "standin/record_store.h"
#include "standin/route_registry.h"
#include "standin/router.h"
#include "standin/write_transaction.h"

#include <QJsonArray>
#include <algorithm>
#include <limits>

namespace standin {
namespace {

// Serves the work boards: it checks the caller's place on a board, then reads or changes boards,
// participants, lists, cards, comments and checklists. A request names a board, list or card by
// id; the helpers climb from card or list to its board and the caller's participant row, and
// refuse before any write. Each change runs inside a WriteTransaction and takes effect through
// commit(), so a Refusal thrown earlier leaves it uncommitted. Order within a list rests on
// "sira", which is closed up to 0, 1, 2 and so on whenever a list or card is added, moved,
// archived or restored.
const QString kBoardClass = QStringLiteral("Pano");
const QString kParticipantClass = QStringLiteral("PanoKatilimci");
const QString kListClass = QStringLiteral("PanoListe");
const QString kCardClass = QStringLiteral("PanoCard");
const QString kCommentClass = QStringLiteral("PanoCardYorum");
const QString kUserClass = QStringLiteral("_User");
const QString kStorageClass = QStringLiteral("Storage");

const QString kAdmin = QStringLiteral("admin");
const QString kManager = QStringLiteral("manager");
const QString kReader = QStringLiteral("reader");
// The roles that can be handed out. "admin" is missing on purpose of the check in addParticipant:
// createBoard is the one place here that writes it.
const QStringList kGivenRoles{kManager, QStringLiteral("staff"), kReader};

Guard boardsRight()
{
    return Guard::permission(QStringLiteral("crm"), QStringLiteral("panolar"));
}

// Reads all matching records without a page limit. Positions and counts are worked out from the
// size of these lists, so a cut-off result would give wrong places.
QList<Record> istakipList(const RequestContext &context, const QString &className,
                          const QJsonObject &equals)
{
    return context.store->list(context.accountNo, className,
                               {.equals = equals, .limit = std::numeric_limits<int>::max()});
}

// The sort is stable, so records that share a position keep their stored order; a record without
// "sira" sorts as 0.
void bySira(QList<Record> &records)
{
    std::stable_sort(records.begin(), records.end(), [](const Record &a, const Record &b) {
        return a.fields.value(QStringLiteral("sira")).toInteger() <
               b.fields.value(QStringLiteral("sira")).toInteger();
    });
}

// Writes "sira" 0.. in the order of `records` where it differs.
void renumber(const RequestContext &context, const QString &className, const QList<Record> &records)
{
    for (int i = 0; i < records.size(); ++i) {
        // A missing "sira" reads as -1, which equals no index, so it is written even at place 0.
        // Positions 0, 2, 3 cost two writes and become 0, 1, 2.
        if (records.at(i).fields.value(QStringLiteral("sira")).toInteger(-1) != i)
            context.store->update(context.accountNo, className, records.at(i).objectId,
                                  {{QStringLiteral("sira"), i}});
    }
}

// Gives the user's role on the board, or nullopt when there is no participant row. It takes the
// first row, relying on addParticipant to refuse a second one for the same user.
std::optional<QString> roleOn(const RequestContext &context, const QString &boardId,
                              const QString &userId)
{
    const QList<Record> rows =
        istakipList(context, kParticipantClass,
                    {{QStringLiteral("panoId"), boardId}, {QStringLiteral("userId"), userId}});
    if (rows.isEmpty())
        return std::nullopt;
    return rows.first().fields.value(QStringLiteral("role")).toString();
}

// A board together with the caller's role on it. boardFor is what fills it, so holding one means
// the caller takes part in the board; what the role allows is still to be checked.
struct BoardAccess
{
    Record board;
    QString role;
};

// The board and the caller's role on it; a board the caller does not take part in is not
// there for them.
BoardAccess boardFor(const RequestContext &context, const QString &boardId)
{
    const auto board = context.store->get(context.accountNo, kBoardClass, boardId);
    // The role is looked up just for a board that exists. A missing board and a missing role then
    // share one 404, so the answer does not tell them apart.
    const auto role = board ? roleOn(context, boardId, context.caller.objectId) : std::nullopt;
    if (!board || !role)
        throw Refusal(404, QStringLiteral("Pano bulunamadı."));
    return {*board, *role};
}

// Refuses "reader" alone; "staff", "manager" and "admin" pass.
void requireWriter(const BoardAccess &access)
{
    if (access.role == kReader)
        throw Refusal(403, QStringLiteral("Bu panoda değişiklik yapma yetkiniz yok."));
}

// Works the other way round from requireWriter: it names the two roles that pass, so "staff" may
// change cards but not the board itself.
void requireBoardManager(const BoardAccess &access)
{
    if (access.role != kAdmin && access.role != kManager)
        throw Refusal(403, QStringLiteral("Bu işlem için panonun yöneticisi olmalısınız."));
}

// Checks that the list exists and nothing more. Callers must go on to listBoardFor, or compare its
// board with one already checked, before they use it.
Record listOf(const RequestContext &context, const QString &listId)
{
    const auto list = context.store->get(context.accountNo, kListClass, listId);
    if (!list)
        throw Refusal(404, QStringLiteral("Liste bulunamadı."));
    return *list;
}

// Serves lists, cards and participant rows alike, since all three keep their board under "panoId".
QString boardIdOf(const Record &record)
{
    return record.fields.value(QStringLiteral("panoId")).toString();
}

// The board of `list` and the caller's role on it; a list of a board the caller does not take
// part in is not there for them.
BoardAccess listBoardFor(const RequestContext &context, const Record &list)
{
    try {
        // boardFor would answer that the board is missing. The refusal is replaced so that a list
        // on a foreign board reads the same as a list that does not exist.
        return boardFor(context, boardIdOf(list));
    } catch (const Refusal &) {
        throw Refusal(404, QStringLiteral("Liste bulunamadı."));
    }
}

// A card with its board and the caller's role, so that handlers can check the role and the board
// id without reading them again.
struct CardAccess
{
    Record card;
    BoardAccess access;
};

// Finds a card for reading: it must exist and the caller must take part in its board. Archived
// cards are found too, which cardDetail and restoreCard depend on.
CardAccess cardFor(const RequestContext &context, const QString &cardId)
{
    const auto card = context.store->get(context.accountNo, kCardClass, cardId);
    if (!card)
        throw Refusal(404, QStringLiteral("Kart bulunamadı."));
    // The lambda lets `access` be initialised straight from the try block while a refusal is
    // turned into the card's own 404.
    BoardAccess access = [&] {
        try {
            return boardFor(context, boardIdOf(*card));
        } catch (const Refusal &) {
            throw Refusal(404, QStringLiteral("Kart bulunamadı."));
        }
    }();
    return {*card, std::move(access)};
}

// A card without the field counts as not archived.
bool isArchived(const Record &card)
{
    return card.fields.value(QStringLiteral("archived")).toBool();
}

// A card that a writer may change: not archived.
CardAccess changeableCard(const RequestContext &context)
{
    // The checks run from visibility (404) to role (403) to archive state (409), so a reader who
    // tries to change an archived card is told about the role.
    CardAccess found = cardFor(context, context.param(QStringLiteral("card")));
    requireWriter(found.access);
    if (isArchived(found.card))
        throw Refusal(409, QStringLiteral("Arşivlenmiş kart değiştirilemez."));
    return found;
}

// The board role does not help here: an admin who did not create the card is refused as well.
void requireCreator(const RequestContext &context, const Record &card)
{
    if (card.fields.value(QStringLiteral("createdUserId")).toString() != context.caller.objectId)
        throw Refusal(403, QStringLiteral("Bunu yalnızca kartı oluşturan değiştirebilir."));
}

// The cards of a list in their order, archived ones left out.
QList<Record> cardsOfList(const RequestContext &context, const QString &listId)
{
    // Leaving out archived cards means that places and sizes taken from this list count the cards
    // on view alone. With five cards of which two are archived, the places are 0 to 2.
    QList<Record> cards = istakipList(context, kCardClass, {{QStringLiteral("listeId"), listId}});
    cards.removeIf(isArchived);
    bySira(cards);
    return cards;
}

// Like cardsOfList, this returns the order that renumber then makes gapless.
QList<Record> listsOfBoard(const RequestContext &context, const QString &boardId)
{
    QList<Record> lists = istakipList(context, kListClass, {{QStringLiteral("panoId"), boardId}});
    bySira(lists);
    return lists;
}

// A zero-based place of the path, from 0 to `last`.
int placeOf(const RequestContext &context, qint64 last)
{
    // The path gives the place as text, so it is wrapped in a one-key object to go through the
    // same reader as body values.
    const QJsonObject value{{QStringLiteral("index"), context.param(QStringLiteral("index"))}};
    // A negative `last` is raised to 0, which keeps the upper limit from falling below the lower
    // one.
    return int(requireInt(value, QStringLiteral("index"),
                          {.min = 0,
                           .max = std::max<qint64>(last, 0),
                           .refusal = QStringLiteral("Geçersiz sıra numarası.")}));
}

// What the replies show of a user; the defaults stand for a user who could not be found.
struct PersonFields
{
    QString name;
    QString avatar;
    bool woman = false;
};

// Gives nullopt both for an empty id and for a user no longer stored, and leaves it to the caller
// whether to drop the keys or send empty ones.
std::optional<PersonFields> personOf(const RequestContext &context, const QString &userId)
{
    if (userId.isEmpty())
        return std::nullopt;
    const auto user = context.store->get(context.accountNo, kUserClass, userId);
    if (!user)
        return std::nullopt;
    // `woman` is true for a stored gender of exactly "K"; any other value, or none, gives false.
    return PersonFields{user->fields.value(QStringLiteral("nameSurname")).toString(),
                        user->fields.value(QStringLiteral("avatarUrl")).toString(),
                        user->fields.value(QStringLiteral("gender")).toString() == u"K"};
}

// Sends the stored card plus values worked out for display. The counts come from the checklist at
// each call and are not stored: three items with two ticked give 3 and 2.
QJsonObject cardJson(const RequestContext &context, const Record &card)
{
    QJsonObject json = card.toJson();
    const QJsonArray items = card.fields.value(QStringLiteral("kontroller")).toArray();
    const auto done = std::count_if(items.begin(), items.end(), [](const QJsonValue &item) {
        return item.toObject().value(QStringLiteral("status")).toBool();
    });
    json.insert(QStringLiteral("kontrolSayisi"), items.size());
    json.insert(QStringLiteral("tamamlananKontrolSayisi"), qint64(done));
    // Without a creator record the three owner keys are left out, unlike participantsJson, which
    // sends empty names.
    if (const auto owner =
            personOf(context, card.fields.value(QStringLiteral("createdUserId")).toString())) {
        json.insert(QStringLiteral("sahipadi"), owner->name);
        json.insert(QStringLiteral("sahipavatar"), owner->avatar);
        json.insert(QStringLiteral("sahipcinsiyet"), owner->woman);
    }
    return json;
}

Reply cardReply(const RequestContext &context, const Record &card)
{
    return ok({{QStringLiteral("card"), cardJson(context, card)}});
}

// Resolves the body's "storageId" to a stored file, for the board background and the card cover.
// Both call it after their role checks, so a caller without the right is refused before the file
// is looked at.
Record storedFile(const RequestContext &context)
{
    const QString id =
        requireText(context.body, QStringLiteral("storageId"),
                    {.maxLength = textlimit::kName, .refusal = QStringLiteral("Dosya seçilmedi.")});
    const auto file = context.store->get(context.accountNo, kStorageClass, id);
    if (!file)
        throw Refusal(404, QStringLiteral("Dosya bulunamadı."));
    return *file;
}

QString fileNameOf(const Record &file)
{
    return file.fields.value(QStringLiteral("fileName")).toString();
}

// ---- boards -------------------------------------------------------------------------------

Reply boardList(const RequestContext &context)
{
    // Starts from the caller's participant rows and not from the boards, so boards without such a
    // row do not come up.
    QList<Record> mine = istakipList(context, kParticipantClass,
                                     {{QStringLiteral("userId"), context.caller.objectId}});
    QList<std::pair<Record, QString>> boards;
    for (const Record &row : mine) {
        // A participant row whose board is gone is skipped. The role is kept beside the board
        // because it belongs to the row, not to the board.
        if (const auto board = context.store->get(context.accountNo, kBoardClass, boardIdOf(row)))
            boards.append({*board, row.fields.value(QStringLiteral("role")).toString()});
    }
    // Oldest board first, by when the board was made and not by when the caller joined it.
    std::stable_sort(boards.begin(), boards.end(), [](const auto &a, const auto &b) {
        return a.first.createdAt < b.first.createdAt;
    });
    QJsonArray results;
    for (const auto &[board, role] : boards) {
        QJsonObject json = board.toJson();
        json.insert(QStringLiteral("role"), role);
        results.append(json);
    }
    return okList(results);
}

// Lists the board's participants in the order they joined.
QJsonArray participantsJson(const RequestContext &context, const QString &boardId)
{
    QList<Record> rows =
        istakipList(context, kParticipantClass, {{QStringLiteral("panoId"), boardId}});
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Record &a, const Record &b) { return a.createdAt < b.createdAt; });
    QJsonArray out;
    for (const Record &row : rows) {
        const QString userId = row.fields.value(QStringLiteral("userId")).toString();
        // A participant whose user record is gone still gets a row, with an empty name and avatar,
        // so the row can be seen and removed.
        const PersonFields person = personOf(context, userId).value_or(PersonFields{});
        out.append(QJsonObject{
            {QStringLiteral("objectId"), row.objectId},
            {QStringLiteral("userId"), userId},
            {QStringLiteral("role"), row.fields.value(QStringLiteral("role"))},
            {QStringLiteral("katilimci"), person.name},
            {QStringLiteral("katilimciavatar"), person.avatar},
            {QStringLiteral("katilimciiswoman"), person.woman},
            {QStringLiteral("createdAt"), row.toJson().value(QStringLiteral("createdAt"))}});
    }
    return out;
}

// Answers a whole board in one reply. Lists come in order, then the cards on view grouped by list,
// then the board's archived cards. Any participant may read it, a reader included.
Reply boardDetail(const RequestContext &context)
{
    const BoardAccess access = boardFor(context, context.param(QStringLiteral("board")));
    QJsonArray lists;
    QJsonArray cards;
    const QList<Record> listRecords = listsOfBoard(context, access.board.objectId);
    for (const Record &list : listRecords) {
        lists.append(list.toJson());
        for (const Record &card : cardsOfList(context, list.objectId))
            cards.append(cardJson(context, card));
    }
    // cardsOfList drops archived cards, so they are fetched on their own, by board and whatever
    // list they were in.
    QList<Record> archived = istakipList(
        context, kCardClass,
        {{QStringLiteral("panoId"), access.board.objectId}, {QStringLiteral("archived"), true}});
    // The times are compared as texts. That gives time order because archiveCard writes them all
    // in one UTC format of fixed width. The card archived first comes first.
    std::stable_sort(archived.begin(), archived.end(), [](const Record &a, const Record &b) {
        return a.fields.value(QStringLiteral("archivedAt")).toString() <
               b.fields.value(QStringLiteral("archivedAt")).toString();
    });
    for (const Record &card : archived)
        cards.append(cardJson(context, card));
    return ok({{QStringLiteral("listeler"), lists},
               {QStringLiteral("cardlar"), cards},
               {QStringLiteral("katilimcilar"), participantsJson(context, access.board.objectId)}});
}

// The key is a parameter because creating sends the name as "panoAdi" and renaming sends it as
// "name".
QString boardName(const QJsonObject &body, const QString &key)
{
    return requireText(
        body, key,
        {.maxLength = textlimit::kName, .refusal = QStringLiteral("Pano adı boş olamaz.")});
}

Reply createBoard(const RequestContext &context)
{
    const QString name = boardName(context.body, QStringLiteral("panoAdi"));
    // Board and participant row are written in one transaction. A board without the row would be
    // out of reach for everyone, its creator included, since boardFor asks for a role.
    WriteTransaction tx(*context.store);
    const Record board =
        context.store->create(context.accountNo, kBoardClass,
                              {{QStringLiteral("panoAdi"), name},
                               {QStringLiteral("createdUserId"), context.caller.objectId}});
    context.store->create(context.accountNo, kParticipantClass,
                          {{QStringLiteral("panoId"), board.objectId},
                           {QStringLiteral("userId"), context.caller.objectId},
                           {QStringLiteral("role"), kAdmin}});
    tx.commit();
    // The role is not stored on the board, so it is added to give the reply the same shape as an
    // entry of boardList.
    QJsonObject json = board.toJson();
    json.insert(QStringLiteral("role"), kAdmin);
    return ok(json);
}

Reply renameBoard(const RequestContext &context)
{
    // The name is checked before the transaction opens, so a bad one is refused whatever the
    // caller's role.
    const QString name = boardName(context.body, QStringLiteral("name"));
    WriteTransaction tx(*context.store);
    const BoardAccess access = boardFor(context, context.param(QStringLiteral("board")));
    requireBoardManager(access);
    context.store->update(context.accountNo, kBoardClass, access.board.objectId,
                          {{QStringLiteral("panoAdi"), name}});
    tx.commit();
    return ok();
}

Reply changeBackground(const RequestContext &context)
{
    // Reads of the board, the role and the file happen inside the transaction, together with the
    // write that depends on them.
    WriteTransaction tx(*context.store);
    const BoardAccess access = boardFor(context, context.param(QStringLiteral("board")));
    requireBoardManager(access);
    const Record file = storedFile(context);
    // The board keeps the file's name, not its storage id.
    context.store->update(context.accountNo, kBoardClass, access.board.objectId,
                          {{QStringLiteral("bgimage"), fileNameOf(file)}});
    tx.commit();
    return ok();
}

Reply addParticipant(const RequestContext &context)
{
    // Any role outside kGivenRoles is refused, "admin" among them.
    const QString role = requireOneOf(context.body, QStringLiteral("role"), kGivenRoles,
                                      QStringLiteral("Geçersiz rol."));
    WriteTransaction tx(*context.store);
    const BoardAccess access = boardFor(context, context.param(QStringLiteral("board")));
    requireBoardManager(access);
    const QString userId = context.param(QStringLiteral("user"));
    const auto user = context.store->get(context.accountNo, kUserClass, userId);
    // Members share the user class with staff, so the flag is tested; a member gets the same 404
    // as an unknown id.
    if (!user || !user->fields.value(QStringLiteral("isStaff")).toBool())
        throw Refusal(404, QStringLiteral("Kullanıcı bulunamadı."));
    // Keeps one row per user and board. A second row would leave the user with whichever role
    // roleOn reads first.
    if (roleOn(context, access.board.objectId, userId))
        throw Refusal(409, QStringLiteral("Bu kullanıcı zaten panonun katılımcısı."));
    context.store->create(context.accountNo, kParticipantClass,
                          {{QStringLiteral("panoId"), access.board.objectId},
                           {QStringLiteral("userId"), userId},
                           {QStringLiteral("role"), role}});
    tx.commit();
    return ok();
}

Reply removeParticipant(const RequestContext &context)
{
    WriteTransaction tx(*context.store);
    const BoardAccess access = boardFor(context, context.param(QStringLiteral("board")));
    requireBoardManager(access);
    const QList<Record> rows =
        istakipList(context, kParticipantClass,
                    {{QStringLiteral("panoId"), access.board.objectId},
                     {QStringLiteral("userId"), context.param(QStringLiteral("user"))}});
    // The row is looked up afresh with the user's id from the path, so a repeated removal ends in
    // 404.
    if (rows.isEmpty())
        throw Refusal(404, QStringLiteral("Katılımcı bulunamadı."));
    // Protects the creator's row, without which the board would have no admin. A manager may still
    // remove another manager or themselves.
    if (rows.first().fields.value(QStringLiteral("role")).toString() == kAdmin)
        throw Refusal(409, QStringLiteral("Panonun yöneticisi çıkarılamaz."));
    context.store->remove(context.accountNo, kParticipantClass, rows.first().objectId);
    tx.commit();
    return ok();
}

// ---- lists --------------------------------------------------------------------------------

Reply createList(const RequestContext &context)
{
    const QString name = requireText(
        context.body, QStringLiteral("listeAdi"),
        {.maxLength = textlimit::kName, .refusal = QStringLiteral("Liste adı boş olamaz.")});
    WriteTransaction tx(*context.store);
    const BoardAccess access = boardFor(context, context.param(QStringLiteral("board")));
    requireWriter(access);
    // Gaps are closed before the new list takes the next place. Lists at 0 and 2 become 0 and 1,
    // and the new one gets 2; without this step it would share place 2.
    const QList<Record> lists = listsOfBoard(context, access.board.objectId);
    renumber(context, kListClass, lists);
    const Record list = context.store->create(context.accountNo, kListClass,
                                              {{QStringLiteral("panoId"), access.board.objectId},
                                               {QStringLiteral("listeAdi"), name},
                                               {QStringLiteral("sira"), lists.size()}});
    tx.commit();
    return ok(list.toJson());
}

// Moves a list within its board: the list is taken out of the ordered set, put in at the asked
// place, and the positions are rewritten.
Reply moveList(const RequestContext &context)
{
    WriteTransaction tx(*context.store);
    const Record list = listOf(context, context.param(QStringLiteral("list")));
    const BoardAccess access = listBoardFor(context, list);
    requireWriter(access);
    QList<Record> lists = listsOfBoard(context, access.board.objectId);
    // The limit is worked out before the list is taken out, so four lists allow places 0 to 3, and
    // 3 puts the list at the end.
    const int place = placeOf(context, lists.size() - 1);
    // Taking the list out first makes the place count among the others. With A, B, C, D, moving A
    // to 2 gives B, C, A, D.
    lists.removeIf([&list](const Record &held) { return held.objectId == list.objectId; });
    lists.insert(place, list);
    // `list` still holds its old "sira", which is what renumber compares with, so lists whose
    // place did not change cost no write.
    renumber(context, kListClass, lists);
    tx.commit();
    return ok();
}

// ---- cards --------------------------------------------------------------------------------

Reply createCard(const RequestContext &context)
{
    // Title, content and member id are read before the transaction opens; the member itself is
    // looked up later, once the caller's role is known.
    const QString title = requireText(
        context.body, QStringLiteral("title"),
        {.maxLength = textlimit::kName, .refusal = QStringLiteral("Kart başlığı boş olamaz.")});
    const QString content = optionalText(context.body, QStringLiteral("content"),
                                         {.minLength = 0, .maxLength = textlimit::kNote})
                                .value_or(QString());
    const std::optional<QString> memberId = optionalText(
        context.body, QStringLiteral("userId"), {.minLength = 0, .maxLength = textlimit::kName});
    WriteTransaction tx(*context.store);
    const Record list = listOf(context, context.param(QStringLiteral("list")));
    const BoardAccess access = listBoardFor(context, list);
    requireWriter(access);
    // The board id is copied from the list's board, so that the card can be checked against its
    // board without reading the list.
    QJsonObject fields{{QStringLiteral("panoId"), access.board.objectId},
                       {QStringLiteral("listeId"), list.objectId},
                       {QStringLiteral("title"), title},
                       {QStringLiteral("content"), content},
                       {QStringLiteral("tamamlandi"), false},
                       {QStringLiteral("archived"), false},
                       {QStringLiteral("kontroller"), QJsonArray()},
                       {QStringLiteral("createdUserId"), context.caller.objectId}};
    // A card need not concern a member: an absent or empty id leaves the member fields out
    // altogether.
    if (memberId && !memberId->isEmpty()) {
        const auto member = context.store->get(context.accountNo, kUserClass, *memberId);
        if (!member)
            throw Refusal(404, QStringLiteral("Üye bulunamadı."));
        // Name, avatar and gender are copied onto the card as they are now; cardJson sends these
        // copies and does not look the member up again.
        fields.insert(QStringLiteral("userId"), member->objectId);
        fields.insert(QStringLiteral("customeradi"),
                      member->fields.value(QStringLiteral("nameSurname")).toString());
        fields.insert(QStringLiteral("customeravatar"),
                      member->fields.value(QStringLiteral("avatarUrl")).toString());
        fields.insert(QStringLiteral("customercinsiyet"),
                      member->fields.value(QStringLiteral("gender")).toString() == u"K");
    }
    // Closes gaps among the cards on view, so that their count is the next free place. In a list
    // with three such cards the new one gets 3.
    const QList<Record> cards = cardsOfList(context, list.objectId);
    renumber(context, kCardClass, cards);
    fields.insert(QStringLiteral("sira"), cards.size());
    const Record card = context.store->create(context.accountNo, kCardClass, fields);
    tx.commit();
    return ok(cardJson(context, card));
}

// Puts `card` at `place` of `listId` (its cards renumbered), and renumbers the list it left.
void placeCard(const RequestContext &context, const Record &card, const QString &listId, int place)
{
    // Read from the record as it was before the move; the caller's `card` is not refreshed by the
    // update below.
    const QString fromList = card.fields.value(QStringLiteral("listeId")).toString();
    QList<Record> target = cardsOfList(context, listId);
    // Matters for a move within one list, where the card is already among the targets; without it
    // the card would be in the list twice. For a move from another list it removes nothing.
    target.removeIf([&card](const Record &held) { return held.objectId == card.objectId; });
    target.insert(place, card);
    if (fromList != listId) {
        // The card changes list before the old one is read again. Moving c out of a, b, c, d to
        // place 1 of p, q leaves a, b, d at 0 to 2 and gives p, c, q at 0 to 2.
        context.store->update(context.accountNo, kCardClass, card.objectId,
                              {{QStringLiteral("listeId"), listId}});
        QList<Record> left = cardsOfList(context, fromList);
        left.removeIf([&card](const Record &held) { return held.objectId == card.objectId; });
        renumber(context, kCardClass, left);
    }
    // Runs for both kinds of move. The card is written if its old position differs from its new
    // index; if they are equal, the stored value is already right.
    renumber(context, kCardClass, target);
}

// Moves a card within its own list; the list comes from the card and not from the request.
Reply reorderCard(const RequestContext &context)
{
    WriteTransaction tx(*context.store);
    const CardAccess found = changeableCard(context);
    const QString listId = found.card.fields.value(QStringLiteral("listeId")).toString();
    // The card is still counted here, so the last allowed place is one less than the size: 0 to 3
    // in a list of four.
    const int place = placeOf(context, cardsOfList(context, listId).size() - 1);
    placeCard(context, found.card, listId, place);
    tx.commit();
    return ok();
}

Reply moveCardToList(const RequestContext &context)
{
    WriteTransaction tx(*context.store);
    const CardAccess found = changeableCard(context);
    const Record list = listOf(context, context.param(QStringLiteral("list")));
    // Cards stay on their board. This check also covers access to the target list, since the
    // caller's role was checked on the card's board alone.
    if (boardIdOf(list) != found.access.board.objectId)
        throw Refusal(400, QStringLiteral("Liste bu panoya ait değil."));
    qint64 count = cardsOfList(context, list.objectId).size();
    // The card takes no extra place in a list it is already in. Three other cards allow 0 to 3 in
    // both cases, 3 being the end.
    if (found.card.fields.value(QStringLiteral("listeId")).toString() == list.objectId)
        --count;
    const int place = placeOf(context, count);
    placeCard(context, found.card, list.objectId, place);
    tx.commit();
    return ok();
}

// Hides a card from its list and keeps the record, with its comments and checklist. Archiving a
// second time is refused with 409 by changeableCard.
Reply archiveCard(const RequestContext &context)
{
    WriteTransaction tx(*context.store);
    const CardAccess found = changeableCard(context);
    const QString listId = found.card.fields.value(QStringLiteral("listeId")).toString();
    const auto card =
        context.store->update(context.accountNo, kCardClass, found.card.objectId,
                              {{QStringLiteral("archived"), true},
                               {QStringLiteral("archivedAt"),
                                QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs)}});
    // Read after the update, so the archived card is left out and the cards behind it move up by
    // one.
    renumber(context, kCardClass, cardsOfList(context, listId));
    tx.commit();
    return cardReply(context, *card);
}

// Brings a card back to the end of a list the caller names, which may be another than the one it
// was archived from.
Reply restoreCard(const RequestContext &context)
{
    const QString listId =
        requireText(context.body, QStringLiteral("listeId"),
                    {.maxLength = textlimit::kName, .refusal = QStringLiteral("Liste seçilmedi.")});
    WriteTransaction tx(*context.store);
    // Uses cardFor, because changeableCard refuses archived cards. The writer check it would have
    // made therefore follows by hand.
    const CardAccess found = cardFor(context, context.param(QStringLiteral("card")));
    requireWriter(found.access);
    if (!isArchived(found.card))
        throw Refusal(409, QStringLiteral("Kart arşivde değil."));
    const Record list = listOf(context, listId);
    if (boardIdOf(list) != found.access.board.objectId)
        throw Refusal(400, QStringLiteral("Liste bu panoya ait değil."));
    // The card is still archived here and so not among these; their count is the place behind the
    // last one.
    const QList<Record> cards = cardsOfList(context, list.objectId);
    renumber(context, kCardClass, cards);
    // Flag, time, list and position change in one write, so that the card is not seen in the list
    // with its old position.
    context.store->update(context.accountNo, kCardClass, found.card.objectId,
                          {{QStringLiteral("archived"), false},
                           {QStringLiteral("archivedAt"), QJsonValue()},
                           {QStringLiteral("listeId"), list.objectId},
                           {QStringLiteral("sira"), cards.size()}});
    tx.commit();
    return ok();
}

// Adds a progress entry, or a reply to one when "parentId" is given. Readers cannot comment, and
// archived cards take no new entries.
Reply addComment(const RequestContext &context)
{
    const QString text = requireText(
        context.body, QStringLiteral("comment"),
        {.maxLength = textlimit::kNote, .refusal = QStringLiteral("Gelişme metni boş olamaz.")});
    const std::optional<QString> parentId = optionalText(
        context.body, QStringLiteral("parentId"), {.minLength = 0, .maxLength = textlimit::kName});
    WriteTransaction tx(*context.store);
    const CardAccess found = changeableCard(context);
    QJsonObject fields{{QStringLiteral("cardId"), found.card.objectId},
                       {QStringLiteral("comment"), text},
                       {QStringLiteral("createdUserId"), context.caller.objectId}};
    // The key is written in both cases: an absent or empty parent is stored as null, which marks
    // an entry of the top level.
    fields.insert(QStringLiteral("parentId"),
                  parentId && !parentId->isEmpty() ? QJsonValue(*parentId) : QJsonValue());
    context.store->create(context.accountNo, kCommentClass, fields);
    tx.commit();
    return ok();
}

QString itemTitle(const QJsonObject &body)
{
    return requireText(
        body, QStringLiteral("title"),
        {.maxLength = textlimit::kName, .refusal = QStringLiteral("Kontrol maddesi boş olamaz.")});
}

// The checklist with the item of `itemId` changed by `change`; 404 for an unknown item.
template <typename Change>
QJsonArray changedItems(const Record &card, const QString &itemId, Change change)
{
    // Works on a copy of the array; nothing is stored until the caller passes the result to
    // saveItems.
    QJsonArray items = card.fields.value(QStringLiteral("kontroller")).toArray();
    for (qsizetype i = 0; i < items.size(); ++i) {
        QJsonObject item = items.at(i).toObject();
        if (item.value(QStringLiteral("id")).toString() != itemId)
            continue;
        // `change` edits the item in place and says what becomes of it: true keeps it in its place
        // with the edits, false takes it out.
        if (!change(item))
            items.removeAt(i);
        else
            items.replace(i, item);
        // Returning at the first match keeps the loop from going on with an index that removeAt
        // has shifted.
        return items;
    }
    throw Refusal(404, QStringLiteral("Kontrol maddesi bulunamadı."));
}

// Stores the whole checklist and commits the caller's transaction, so it has to be the last step
// of a handler.
Reply saveItems(const RequestContext &context, WriteTransaction &tx, const Record &card,
                const QJsonArray &items)
{
    const auto saved = context.store->update(context.accountNo, kCardClass, card.objectId,
                                             {{QStringLiteral("kontroller"), items}});
    tx.commit();
    return cardReply(context, *saved);
}

Reply addItem(const RequestContext &context)
{
    const QString title = itemTitle(context.body);
    WriteTransaction tx(*context.store);
    const CardAccess found = changeableCard(context);
    // The checklist is part of the card record, so it is read inside the transaction that writes
    // it back; otherwise an item added in between could be lost.
    QJsonArray items = found.card.fields.value(QStringLiteral("kontroller")).toArray();
    // Items have no record of their own, so they get an id here, by which the later routes find
    // them.
    items.append(QJsonObject{{QStringLiteral("id"), RecordStore::newObjectId()},
                             {QStringLiteral("title"), title},
                             {QStringLiteral("status"), false}});
    return saveItems(context, tx, found.card, items);
}

// Reads the item's id from any JSON object, so that the body and a query value go through one
// check.
QString itemIdOf(const QJsonObject &values)
{
    return requireText(
        values, QStringLiteral("kontrolId"),
        {.maxLength = textlimit::kName, .refusal = QStringLiteral("Kontrol maddesi seçilmedi.")});
}

Reply removeItem(const RequestContext &context)
{
    // This DELETE route takes the id from the query and not from the body. It is wrapped in an
    // object, and a missing parameter becomes an empty text.
    const QString itemId = itemIdOf(
        {{QStringLiteral("kontrolId"), context.query.queryItemValue(QStringLiteral("kontrolId"))}});
    WriteTransaction tx(*context.store);
    const CardAccess found = changeableCard(context);
    // The item is not edited; answering false is what removes it.
    return saveItems(context, tx, found.card,
                     changedItems(found.card, itemId, [](QJsonObject &) { return false; }));
}

// Sets `key` of the checklist item the body's "kontrolId" names to `value`.
Reply setItemField(const RequestContext &context, const QString &key, const QJsonValue &value)
{
    // Both callers read the new value before the call, so a bad title or status is refused before
    // the item's id is looked at.
    const QString itemId = itemIdOf(context.body);
    WriteTransaction tx(*context.store);
    const CardAccess found = changeableCard(context);
    return saveItems(context, tx, found.card,
                     changedItems(found.card, itemId, [&key, &value](QJsonObject &item) {
                         // insert() replaces the value under an existing key, so the item's id and
                         // its other field stay as they are.
                         item.insert(key, value);
                         return true;
                     }));
}

Reply renameItem(const RequestContext &context)
{
    return setItemField(context, QStringLiteral("title"), itemTitle(context.body));
}

Reply tickItem(const RequestContext &context)
{
    return setItemField(context, QStringLiteral("status"),
                        requireBool(context.body, QStringLiteral("status")));
}

// Common path of the simple card edits: find a card that may be changed, check the creator if
// asked, write `changes`, and answer the saved card. Callers check the values first, since
// `changes` is written as given.
Reply changeCard(const RequestContext &context, const QJsonObject &changes, bool creatorOnly)
{
    WriteTransaction tx(*context.store);
    const CardAccess found = changeableCard(context);
    // Comes after changeableCard, so the creator too must still have a writing role and an
    // unarchived card.
    if (creatorOnly)
        requireCreator(context, found.card);
    const auto saved =
        context.store->update(context.accountNo, kCardClass, found.card.objectId, changes);
    tx.commit();
    return cardReply(context, *saved);
}

Reply changeContent(const RequestContext &context)
{
    // An absent "content" is taken as empty text, so such a request clears the description.
    const QString content = optionalText(context.body, QStringLiteral("content"),
                                         {.minLength = 0, .maxLength = textlimit::kNote})
                                .value_or(QString());
    return changeCard(context, {{QStringLiteral("content"), content}}, true);
}

Reply changeTitle(const RequestContext &context)
{
    const QString title = requireText(
        context.body, QStringLiteral("title"),
        {.maxLength = textlimit::kName, .refusal = QStringLiteral("Kart başlığı boş olamaz.")});
    // Creator only, like the description; completion and cover are open to any writer.
    return changeCard(context, {{QStringLiteral("title"), title}}, true);
}

Reply changeCompletion(const RequestContext &context)
{
    const bool status = requireBool(context.body, QStringLiteral("status"));
    return changeCard(context, {{QStringLiteral("tamamlandi"), status}}, false);
}

// Has its own transaction instead of using changeCard, because the file must be looked up after
// the card check and before the write.
Reply changeCover(const RequestContext &context)
{
    WriteTransaction tx(*context.store);
    const CardAccess found = changeableCard(context);
    const Record file = storedFile(context);
    const auto saved = context.store->update(context.accountNo, kCardClass, found.card.objectId,
                                             {{QStringLiteral("bannerimage"), fileNameOf(file)}});
    tx.commit();
    return cardReply(context, *saved);
}

// Answers one card with its comments, for any participant and for archived cards too.
Reply cardDetail(const RequestContext &context)
{
    const CardAccess found = cardFor(context, context.param(QStringLiteral("card")));
    QList<Record> comments =
        istakipList(context, kCommentClass, {{QStringLiteral("cardId"), found.card.objectId}});
    // Comments go out as one flat list, oldest first; a reply is known by its "parentId" and is
    // not nested.
    std::stable_sort(comments.begin(), comments.end(),
                     [](const Record &a, const Record &b) { return a.createdAt < b.createdAt; });
    QJsonArray commentList;
    for (const Record &comment : comments)
        commentList.append(comment.toJson());
    // "logs" is an empty array in every answer, so the key is present although nothing fills it.
    return ok({{QStringLiteral("card"), cardJson(context, found.card)},
               {QStringLiteral("comments"), commentList},
               {QStringLiteral("logs"), QJsonArray()}});
}

void registerCrmIstakipRoutes(RouteSetup &setup)
{
    // All routes take the same guard, which knows nothing of boards. A new handler must therefore
    // call boardFor, listBoardFor or cardFor itself.
    Router &routes = setup.routes;
    const QString board = QStringLiteral("crm/istakip/pano/");
    routes.add("GET", board + QStringLiteral("liste"), boardList, boardsRight());
    routes.add("GET", board + QStringLiteral("show/:board"), boardDetail, boardsRight());
    routes.add("POST", board + QStringLiteral("olustur"), createBoard, boardsRight());
    routes.add("POST", board + QStringLiteral("ad-degistir/:board"), renameBoard, boardsRight());
    routes.add("POST", board + QStringLiteral("arkaplan-degistir/:board"), changeBackground,
               boardsRight());
    routes.add("POST", board + QStringLiteral("katilimci-ekle/:board/:user"), addParticipant,
               boardsRight());
    routes.add("DELETE", board + QStringLiteral("katilimci-sil/:board/:user"), removeParticipant,
               boardsRight());

    const QString list = QStringLiteral("crm/istakip/pano-liste/");
    routes.add("POST", list + QStringLiteral("olustur/:board"), createList, boardsRight());
    routes.add("PATCH", list + QStringLiteral("liste-sira-degistir/:list/:index"), moveList,
               boardsRight());

    const QString card = QStringLiteral("crm/istakip/pano-card/");
    routes.add("POST", card + QStringLiteral("olustur/:list"), createCard, boardsRight());
    routes.add("PATCH", card + QStringLiteral("card-sira-degistir/:card/:index"), reorderCard,
               boardsRight());
    // The path names the place before the target list; handlers read both by name, so the order
    // matters to the client alone.
    routes.add("PATCH", card + QStringLiteral("card-liste-degistir/:card/:index/:list"),
               moveCardToList, boardsRight());
    // The method is DELETE, yet the handler marks the card as archived and the next route undoes
    // it.
    routes.add("DELETE", card + QStringLiteral("arsivle/:card"), archiveCard, boardsRight());
    routes.add("POST", card + QStringLiteral("arsivden-geri-al/:card"), restoreCard, boardsRight());
    routes.add("POST", card + QStringLiteral("yorum-ekle/:card"), addComment, boardsRight());
    routes.add("POST", card + QStringLiteral("kontrol-ekle/:card"), addItem, boardsRight());
    routes.add("DELETE", card + QStringLiteral("kontrol-sil/:card"), removeItem, boardsRight());
    routes.add("PATCH", card + QStringLiteral("kontrol-guncelle/:card"), renameItem, boardsRight());
    routes.add("PATCH", card + QStringLiteral("kontrol-durum-guncelle/:card"), tickItem,
               boardsRight());
    routes.add("PATCH", card + QStringLiteral("content-guncelle/:card"), changeContent,
               boardsRight());
    routes.add("PATCH", card + QStringLiteral("kapak-resmi-guncelle/:card"), changeCover,
               boardsRight());
    routes.add("PATCH", card + QStringLiteral("title-guncelle/:card"), changeTitle, boardsRight());
    routes.add("PATCH", card + QStringLiteral("tamamlanma-durum-guncelle/:card"), changeCompletion,
               boardsRight());
    routes.add("GET", card + QStringLiteral("detay/:card"), cardDetail, boardsRight());
}

// The object hands the registering function on by address; it is the sole use of that function
// here.
const RouteFile registered{"crm_istakip", &registerCrmIstakipRoutes};

} // namespace
} // namespace standin
