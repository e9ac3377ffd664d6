/*
 * Carries out the edits of one card dialog and merges the answers into the state it shows. An edit
 * method copies what it needs, updates the dialog and passes its request to `edit`, which lets one
 * request run at a time and shows failures. Most successful answers go through `takeCard`, which
 * replaces the detail; the summary shared with the board is adjusted beside it, and the board is
 * told so that the tile redraws. Loading the detail doesn't wait in that queue. After each wait
 * the notifier may be gone, so its members are used only after a check.
 */
#include "module/crm/notifier/istakip/istakip_card_notifier.h"

#include "core/async/awaited_call.h"
#include "core/session/account_model.h"
#include "module/crm/notifier/istakip/istakip_pano_notifier.h"
#include "page/message_dialog.h"

#include <QJsonArray>

namespace crm {

namespace {

// One seam for all card notifiers, made on first use. While it is empty, requests go to the real
// API.
IsTakipCardNotifier::Seam &icSeam()
{
    static IsTakipCardNotifier::Seam seam;
    return seam;
}

} // namespace

// `m_card` is looked up with `m_cardId`, because `cardId` has been moved from by then; this relies
// on `m_cardId` being declared first. The reference is shared, so writing to `m_card` changes the
// very summary the board's tile uses.
IsTakipCardNotifier::IsTakipCardNotifier(QString cardId, IstakipPanoNotifier *board,
                                         QObject *parent)
    : core::BaseNotifier(parent)
    , m_cardId(std::move(cardId))
    , m_board(board)
    , m_card(board ? board->getCardWithId(m_cardId) : PanoCardRef())
{}

IsTakipCardNotifier::~IsTakipCardNotifier() = default;

void IsTakipCardNotifier::setSeam(Seam seam)
{
    icSeam() = std::move(seam);
}

bool IsTakipCardNotifier::isSelfCreator() const
{
    // The empty check keeps a card without a creator from matching an empty user identifier.
    return m_card && !m_card->createdUserId.isEmpty() &&
           m_card->createdUserId == core::AccountService::getId();
}

bool IsTakipCardNotifier::shownCompletion() const
{
    // The detail wins over the summary, because a toggle writes to the detail first. A detail
    // without the key reads as not completed.
    if (m_detail)
        return m_detail->value(QStringLiteral("tamamlandi")).toBool();
    return m_card && m_card->tamamlandi;
}

void IsTakipCardNotifier::tellBoard()
{
    // The board may close before the dialog; the edit then stays with the dialog.
    if (m_board)
        m_board->cardSummaryChanged(m_cardId);
}

void IsTakipCardNotifier::takeCard(const core::RestResult &result, bool counters)
{
    // An answer without a "card" object changes nothing, so the detail shown so far survives it.
    const QJsonValue card = result.result.toObject().value(QStringLiteral("card"));
    if (!card.isObject())
        return;
    m_detail = card.toObject();
    if (counters && m_card) {
        // Copied only when the caller asks, which the checklist edits do. A counter missing from
        // the answer becomes 0.
        m_card->kontrolSayisi = m_detail->value(QStringLiteral("kontrolSayisi")).toInteger();
        m_card->tamamlananKontrolSayisi =
            m_detail->value(QStringLiteral("tamamlananKontrolSayisi")).toInteger();
    }
}

QCoro::Task<> IsTakipCardNotifier::load()
{
    if (!m_card) {
        setLoadingStatus(false);
        co_return;
    }
    const QPointer<IsTakipCardNotifier> self(this);
    setLoadingStatus(true);
    // The request shares ownership of the API object, so that object outlives the notifier if the
    // dialog closes first.
    const auto api = m_api;
    const QString id = m_cardId;
    auto task = core::awaitCall(this, [api, id] {
        // The seam gets the operation's name and the real call, so it can answer by itself or pass
        // the call on.
        if (const Seam &seam = icSeam())
            return seam(QStringLiteral("cardDetay"), [api, id] { return api->cardDetay(id); });
        return api->cardDetay(id);
    });
    const core::CallOutcome outcome = co_await std::move(task);
    if (!outcome.ownerAlive || !self)
        co_return;
    // A failed load keeps the detail there was. The summary's counters aren't touched here.
    if (outcome.ok())
        takeCard(outcome.result, false);
    setLoadingStatus(false);
}

QCoro::Task<std::optional<core::RestResult>>
IsTakipCardNotifier::edit(QString operation, std::function<QCoro::Task<core::RestResult>()> request)
{
    const QPointer<IsTakipCardNotifier> self(this);
    // A copy of the shared pointer keeps the mutex alive for an edit that is still waiting when
    // the notifier goes away.
    const std::shared_ptr<core::AsyncMutex> edits = m_edits;
    // Counted before the wait, so queued edits show in `pendingEdits` as well as the running one.
    ++m_pendingEdits;
    // `turn` is held until this coroutine ends, so the next edit is sent only after this one was
    // answered.
    core::AsyncMutex::Lock turn = co_await edits->lock();
    if (!self)
        co_return std::nullopt;
    auto task = core::awaitCall(this, [operation, request] {
        if (const Seam &seam = icSeam())
            return seam(operation, request);
        return request();
    });
    const core::CallOutcome outcome = co_await std::move(task);
    if (!outcome.ownerAlive || !self)
        co_return std::nullopt;
    --m_pendingEdits;
    // Shown here once for all edits; the callers only have to restore their own state.
    if (!outcome.ok())
        core::MessageDialog::show(outcome.failureNotice());
    co_return outcome.reply();
}

QCoro::Task<> IsTakipCardNotifier::titleGuncelle()
{
    const QPointer<IsTakipCardNotifier> self(this);
    // The field can change while the request runs, so this copy is what gets sent, stored and, on
    // a refusal, put back.
    const QString title = titleText.trimmed();
    editingTitle = false;
    notifyListeners();
    const auto api = m_api;
    const QString id = m_cardId;
    auto task = edit(QStringLiteral("cardTitleGuncelle"),
                     [api, id, title] { return api->cardTitleGuncelle(id, title); });
    const std::optional<core::RestResult> result = co_await std::move(task);
    if (!result || !self)
        co_return;
    if (result->success) {
        takeCard(*result, false);
        titleText.clear();
        // The summary takes the title that was sent, whatever the answer's card holds.
        if (m_card)
            m_card->title = title;
        tellBoard();
    } else {
        titleText = title;
        editingTitle = true;
    }
    notifyListeners();
}

QCoro::Task<> IsTakipCardNotifier::tamamlanmaDurumGuncelle()
{
    const QPointer<IsTakipCardNotifier> self(this);
    const bool before = shownCompletion();
    const bool wanted = !before;
    // Shown at once; the next toggle flips what is shown, not what the server said last.
    if (!m_detail)
        m_detail = QJsonObject();
    // Goes into the detail because `shownCompletion` looks there first; an empty detail is made
    // above if none was loaded yet. From "open", one tap sends true; a second tap before the
    // answer sees true and sends false.
    m_detail->insert(QStringLiteral("tamamlandi"), wanted);
    notifyListeners();
    const auto api = m_api;
    const QString id = m_cardId;
    auto task = edit(QStringLiteral("cardTamamlanmaDurumGuncelle"),
                     [api, id, wanted] { return api->cardTamamlanmaDurumGuncelle(id, wanted); });
    const std::optional<core::RestResult> result = co_await std::move(task);
    if (!result || !self)
        co_return;
    if (result->success) {
        // A later toggle already shown stays shown.
        const bool shown = shownCompletion();
        // `takeCard` brings in the server's value, so the shown one is written back after it. If
        // the user has tapped twice, the first answer says true while false is shown, and false
        // stays.
        takeCard(*result, false);
        m_detail->insert(QStringLiteral("tamamlandi"), shown);
        if (m_card)
            m_card->tamamlandi = wanted;
    } else if (shownCompletion() == wanted) {
        // Undone only while the dialog still shows what this request set; after a later toggle,
        // the value belongs to that one.
        m_detail->insert(QStringLiteral("tamamlandi"), before);
    }
    // Told after a refusal as well as after a success.
    tellBoard();
    notifyListeners();
}

QCoro::Task<> IsTakipCardNotifier::contentGuncelle()
{
    const QPointer<IsTakipCardNotifier> self(this);
    const QString content = contentText.trimmed();
    editingContent = false;
    notifyListeners();
    const auto api = m_api;
    const QString id = m_cardId;
    auto task = edit(QStringLiteral("cardContentGuncelle"),
                     [api, id, content] { return api->cardContentGuncelle(id, content); });
    const std::optional<core::RestResult> result = co_await std::move(task);
    if (!result || !self)
        co_return;
    if (result->success) {
        takeCard(*result, false);
        contentText.clear();
        // No field of the summary is set for a new description; the board is only asked to redraw
        // the tile.
        tellBoard();
    } else {
        contentText = content;
        editingContent = true;
    }
    notifyListeners();
}

QCoro::Task<> IsTakipCardNotifier::kapakResmiGuncelle(QString storageId, QString fileName)
{
    const QPointer<IsTakipCardNotifier> self(this);
    const auto api = m_api;
    const QString id = m_cardId;
    // The server is given the storage identifier, while the summary below takes the file name.
    auto task = edit(QStringLiteral("kapakResmiGuncelle"),
                     [api, id, storageId] { return api->kapakResmiGuncelle(id, storageId); });
    const std::optional<core::RestResult> result = co_await std::move(task);
    if (!result || !self)
        co_return;
    if (result->success) {
        takeCard(*result, false);
        if (m_card)
            m_card->bannerimage = fileName;
        tellBoard();
    }
    notifyListeners();
}

QCoro::Task<> IsTakipCardNotifier::kontrolKaydet()
{
    const QPointer<IsTakipCardNotifier> self(this);
    const QString title = checklistText.trimmed();
    // Cleared at once so that the next item can be typed; a refusal puts the text back.
    checklistText.clear();
    notifyListeners();
    const auto api = m_api;
    const QString id = m_cardId;
    auto task = edit(QStringLiteral("kontrolEkle"),
                     [api, id, title] { return api->kontrolEkle(id, title); });
    const std::optional<core::RestResult> result = co_await std::move(task);
    if (!result || !self)
        co_return;
    if (result->success) {
        // The new item changes the totals, so the counters are copied to the summary before the
        // tile redraws.
        takeCard(*result, true);
        tellBoard();
    } else {
        checklistText = title;
    }
    notifyListeners();
}

QCoro::Task<bool>
IsTakipCardNotifier::checklistChange(QString operation,
                                     std::function<QCoro::Task<core::RestResult>()> request)
{
    const QPointer<IsTakipCardNotifier> self(this);
    auto task = edit(std::move(operation), std::move(request));
    const std::optional<core::RestResult> result = co_await std::move(task);
    // False stands for a refusal and for a notifier that went away, so callers test `self` before
    // they use a member.
    if (!result || !self)
        co_return false;
    if (result->success) {
        takeCard(*result, true);
        tellBoard();
    }
    co_return result->success;
}

QCoro::Task<> IsTakipCardNotifier::kontrolGuncelle(QString itemId, QString title)
{
    const QPointer<IsTakipCardNotifier> self(this);
    const auto api = m_api;
    const QString id = m_cardId;
    auto task = checklistChange(QStringLiteral("kontrolGuncelle"), [api, id, itemId, title] {
        return api->kontrolGuncelle(id, itemId, title);
    });
    const bool changed = co_await std::move(task);
    if (!self)
        co_return;
    // After a refusal the editor stays open on the same item.
    if (changed) {
        editingChecklistItem = false;
        editingChecklistItemId.reset();
    }
    notifyListeners();
}

QCoro::Task<> IsTakipCardNotifier::kontrolDurumGuncelle(QString itemId, bool status)
{
    const QPointer<IsTakipCardNotifier> self(this);
    const auto api = m_api;
    const QString id = m_cardId;
    auto task = checklistChange(QStringLiteral("kontrolDurumDegistir"), [api, id, itemId, status] {
        return api->kontrolDurumDegistir(id, itemId, status);
    });
    // The new status isn't shown ahead of time; it arrives with the answer's card. The result
    // isn't needed, as listeners are told after a refusal too.
    co_await std::move(task);
    if (self)
        notifyListeners();
}

QCoro::Task<> IsTakipCardNotifier::kontrolSil(QString itemId)
{
    const QPointer<IsTakipCardNotifier> self(this);
    const auto api = m_api;
    const QString id = m_cardId;
    auto task = checklistChange(QStringLiteral("kontrolSil"),
                                [api, id, itemId] { return api->kontrolSil(id, itemId); });
    // The item is not taken out locally; the list changes when the answer's card replaces the
    // detail.
    co_await std::move(task);
    if (self)
        notifyListeners();
}

QCoro::Task<> IsTakipCardNotifier::yeniYorumEkle()
{
    const QPointer<IsTakipCardNotifier> self(this);
    const QString text = commentText.trimmed();
    commentText.clear();
    notifyListeners();
    const auto api = m_api;
    const QString id = m_cardId;
    auto task =
        edit(QStringLiteral("yorumEkle"), [api, id, text] { return api->yorumEkle(id, text); });
    const std::optional<core::RestResult> result = co_await std::move(task);
    if (!result || !self)
        co_return;
    // Only the typed text is handled here: the answer's card isn't taken and the board isn't told.
    if (!result->success)
        commentText = text;
    notifyListeners();
}

QCoro::Task<> IsTakipCardNotifier::kartArsivle()
{
    const QPointer<IsTakipCardNotifier> self(this);
    setLoadingStatus(true);
    const auto api = m_api;
    const QString id = m_cardId;
    auto task = edit(QStringLiteral("arsivle"), [api, id] { return api->arsivle(id); });
    const std::optional<core::RestResult> result = co_await std::move(task);
    if (!result || !self)
        co_return;
    if (result->success) {
        takeCard(*result, false);
        if (m_card) {
            // The board sets the flag itself and also moves the card from its list to the archive.
            // Without a board only the flag is left to set.
            if (m_board)
                m_board->cardArchived(m_card);
            else
                m_card->archived = true;
        }
    }
    setLoadingStatus(false);
}

} // namespace crm
