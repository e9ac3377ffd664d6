/*
 * Turns a list kind into a working record-list page: one switch picks the API call, another the
 * topic, and the compose step adds the bar, the name action and the signal handlers that suit the
 * kind. `tekrarliCardParts` works out where a plan card's parts lie, and the delegate asks it
 * again for sizing, painting and presses, so the three agree. The coroutines hold the page through
 * a `QPointer`, since it may close while they wait, and load the list again once the detail page
 * closes or the check ends.
 */
#include "module/sanalPos/view/tekrarli/tekrarli_listeleri.h"

#include "core/async/awaited_call.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/session/account_model.h"
#include "module/sanalPos/api/sanal_pos_tekrarli_api.h"
#include "module/sanalPos/model/tekrarli_rules.h"
#include "module/sanalPos/public/sanal_pos_lists.h"
#include "module/sanalPos/sanalPos_constants.h"
#include "module/sanalPos/sanalPos_permissions.h"
#include "module/sanalPos/view/card_parts.h"
#include "module/sanalPos/view/tekrarli/tekrarli_odeme_detay.h"
#include "module/sanalPos/view/tekrarli/tekrarli_odeme_olustur.h"
#include "page/manager.h"
#include "page/record_list/app_bar_header.h"
#include "page/record_list/card_delegate.h"
#include "page/record_list/record_list_model.h"
#include "page/record_list/record_list_notifier.h"
#include "page/record_list/record_list_page.h"
#include "template/theme/theme_access.h"
#include "widget/style/style.h"

#include <QAction>
#include <QEvent>
#include <QListView>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyle>

namespace sanalPos {

using core::Lang;
using recordlist::RecordListPage;

namespace {

// Draws a plan card and says what a press on it means. It stores no geometry; the parts are worked
// out from the record on request. The edit and delete areas are empty rectangles because these
// cards offer neither. `nameLinks` decides whether the name is painted as a link and answers
// presses.
class TekrarliCardDelegate final : public recordlist::CardDelegate
{
public:
    TekrarliCardDelegate(QListView *list, bool nameLinks)
        : recordlist::CardDelegate(list)
        , m_list(list)
        , m_nameLinks(nameLinks)
    {
        // Lets the view measure one item and reuse the size for the rest. This holds because the
        // card's height does not depend on the record: `tekrarliCardParts` reserves the bottom row
        // even when it has neither card digits nor a start date.
        list->setUniformItemSizes(true);
    }

    QRect editArea(const QJsonObject &, const QRect &, Qt::LayoutDirection) const override
    {
        return {};
    }
    QRect deleteArea(const QJsonObject &, const QRect &, Qt::LayoutDirection) const override
    {
        return {};
    }
    QRect actionArea(const QJsonObject &record, const QRect &itemRect,
                     Qt::LayoutDirection direction, const QAction *action) const override
    {
        // `action` is tested on its own because `memberAction()` is null when the page has no
        // actions, and a null argument would then compare equal to it.
        return m_nameLinks && action && action == memberAction()
                   ? tekrarliCardParts(record, itemRect, direction, m_list->font()).name
                   : QRect();
    }

    //! The page's one card action, the member's name (`composeTekrarliListePage`).
    QAction *memberAction() const { return actions() ? actions()->all().value(0) : nullptr; }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The option's rectangle may be narrower than the list when a size is asked for, so the
        // wider of the two counts. The height goes in as 0 because it is the answer sought: the
        // parts are placed downwards from the top.
        const QRect item(0, 0, std::max(option.rect.width(), m_list->viewport()->width()), 0);
        const TekrarliCardParts at =
            tekrarliCardParts(cardRecord(index), item, Qt::LeftToRight, m_list->font());
        // `bottom()` is the last row inside the rectangle, hence the 1: a card at top 0 and 200
        // tall has its bottom at 199. The direction passed above makes no difference, as mirroring
        // moves parts sideways only.
        return QSize(item.width(), at.card.bottom() + 1 + kCardGap);
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        const tmpl::ColorScheme &colors = tmpl::getColors();
        const QJsonObject plan = cardRecord(index);
        const TekrarliCardParts at =
            tekrarliCardParts(plan, option.rect, option.direction, m_list->font());
        const QFont font = m_list->font();
        const bool rtl = option.direction == Qt::RightToLeft;
        const int start = lineStartIn(option.direction);
        // The view paints its items with one painter, so whatever the helpers change is put back
        // by `restore()` before the next card.
        painter->save();
        paintCardFrame(*painter, at.card);
        drawCardText(*painter, at.name, recordText(plan, "customerName"),
                     recordlist::cardFont(font, 15, true),
                     m_nameLinks ? colors.primary : colors.onSurface, start);
        drawCardText(*painter, at.email, recordText(plan, "customerEmail"),
                     recordlist::cardFont(font, 12, false), mutedCardText(), start);
        paintStatusBadge(*painter, at.badge, at.badgeText, at.badgeColor, at.badgeColor, font);
        drawCardText(*painter, at.code,
                     Lang::txt(QStringLiteral("plan_kodu")) + QStringLiteral(": ") +
                         recordText(plan, "recurringPlanCode"),
                     recordlist::cardFont(font, 13, false), colors.onSurface, start);
        paintAmountRow(*painter, at.amounts, font);
        if (!at.cardDigits.isNull())
            // The masked digits read left to right in every language.
            drawCardText(*painter, at.cardDigits, at.cardText,
                         recordlist::cardFont(font, 12, false), mutedCardText(),
                         start | Qt::TextForceLeftToRight);
        // The date sits at the card's far edge, on the right for left-to-right and on the left for
        // right-to-left. `AlignAbsolute` stops Qt from swapping the sides a second time by layout
        // direction.
        if (!at.start.isNull())
            drawCardText(
                *painter, at.start, at.startText, recordlist::cardFont(font, 12, false),
                mutedCardText(),
                int(Qt::AlignVCenter | Qt::AlignAbsolute | (rtl ? Qt::AlignLeft : Qt::AlignRight)));
        painter->restore();
    }

    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override
    {
        // A press counts on release of the left button. The name's rectangle lies inside the
        // card's, so a press there falls in both; the name is listed ahead of the card. Other
        // events, and a release that `tellPress` does not take, go on to the base class.
        if (event->type() == QEvent::MouseButtonRelease && index.isValid()) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() == Qt::LeftButton) {
                const TekrarliCardParts at = tekrarliCardParts(cardRecord(index), option.rect,
                                                               option.direction, m_list->font());
                using Ask = recordlist::CardPress::Ask;
                QList<recordlist::CardPress> parts;
                if (m_nameLinks)
                    parts.append({at.name, Ask::action, memberAction()});
                parts.append({at.card, Ask::open});
                if (tellPress(index.row(), mouse->position().toPoint(), parts))
                    return true;
            }
        }
        return recordlist::CardDelegate::editorEvent(event, model, option, index);
    }

private:
    QListView *m_list;
    bool m_nameLinks;
};

// Both parameters are taken by value so that they live in the coroutine's frame; the record
// arrives from the signal as a reference that may be gone after the first wait. What the detail
// page returns is not looked at: the list loads again however it was closed, since the plan may
// have been changed or cancelled there.
QCoro::Task<> openDetail(QPointer<RecordListPage> page, QJsonObject plan)
{
    if (!page)
        co_return;
    core::PageOptions options;
    options.title = Lang::txt(QStringLiteral("tekrarli_odeme_duzenle"));
    QCoro::Task<QVariant> opened =
        core::Manager::openExtrenalPage(new TekrarliOdemeDetay(std::move(plan)), page, options);
    co_await std::move(opened);
    if (page)
        co_await page->notifier().reload();
}

QCoro::Task<> checkAll(QPointer<RecordListPage> page, TekrarliListCalls calls)
{
    if (!page)
        co_return;
    // The lambda holds its own copy of the call, so the request does not lean on `calls`. The
    // outcome is not read, and the reload below follows a failed check as well as a good one.
    QCoro::Task<core::CallOutcome> pending =
        core::awaitCall(page, [call = calls.hepsiniSorgula] { return call(); });
    co_await std::move(pending);
    if (page)
        co_await page->notifier().reload();
}

} // namespace

TekrarliListCalls tekrarliListCalls(TekrarliListe liste, const QString &memberId)
{
    // The lambdas share ownership of the API object, which therefore lives as long as some copy of
    // the returned calls does. `memberId` matters to the `profil` list alone.
    auto api = std::make_shared<SanalPosTekrarliOdemeApi>();
    TekrarliListCalls calls;
    switch (liste) {
    case TekrarliListe::aktif:
        calls.list = [api] { return api->aktifTekrarliOdemeler(); };
        break;
    case TekrarliListe::tamamlanan:
        calls.list = [api] { return api->tamamlananTekrarliOdemeler(); };
        break;
    case TekrarliListe::basarisiz:
        calls.list = [api] { return api->hataliTekrarliOdemeler(); };
        break;
    case TekrarliListe::iptal:
        calls.list = [api] { return api->iptalTekrarliOdemeler(); };
        break;
    case TekrarliListe::profil:
        calls.list = [api, memberId] { return api->profilTekrarliOdemeler(memberId); };
        break;
    }
    calls.hepsiniSorgula = [api] { return api->hepsiniSorgula(); };
    return calls;
}

// Places everything left to right first and mirrors the finished parts at the end, so the
// arithmetic in between has one direction to think about. `y` walks down the card, and its steps
// are the same for every record.
TekrarliCardParts tekrarliCardParts(const QJsonObject &plan, const QRect &itemRect,
                                    Qt::LayoutDirection direction, const QFont &font)
{
    TekrarliCardParts at;
    const CardFrame frame = cardFrame(itemRect, 200);
    const int inLeft = frame.inLeft;
    const int inRight = frame.inRight;
    const int inWidth = frame.inWidth;
    int y = frame.top;

    const tekrarli::DurumGorunumu status = tekrarli::listeDurumu(recordText(plan, "status"));
    at.badgeText = status.text;
    at.badgeColor = status.color;
    const int badgeWidth =
        QFontMetrics(recordlist::cardFont(font, 12, true)).horizontalAdvance(at.badgeText) + 24;
    // `inRight` is the last pixel inside, hence the 1. With `inRight` 499 and a text 60 wide, the
    // badge is 84 wide, starts at 416 and ends at 499.
    at.badge = QRect(inRight - badgeWidth + 1, y + 6, badgeWidth, 24);
    // Keeps 12 pixels free before the badge. With the badge at 416 and `inLeft` 20, the name may
    // take 384; on a very narrow card it still gets 40.
    const int nameWidth = std::max(40, at.badge.left() - 12 - inLeft);
    const int nameText = QFontMetrics(recordlist::cardFont(font, 15, true))
                             .horizontalAdvance(recordText(plan, "customerName"));
    // The name's rectangle is cut to its text because it is also the link's press area: a text 100
    // wide gives 108, and a press in the empty space beside it counts as one on the card. The
    // e-mail is no link and takes the full width.
    at.name = QRect(inLeft, y, std::min(nameWidth, nameText + 8), 22);
    at.email = QRect(inLeft, y + 22, nameWidth, 18);
    y += 48;
    at.code = QRect(inLeft, y, inWidth, 22);
    y += 30;
    const QJsonValue amount = plan.value(QStringLiteral("recurringAmount"));
    const tmpl::ColorScheme &colors = tmpl::getColors();
    at.amounts.figures[0] = {
        Lang::txt(QStringLiteral("tutar")),
        tekrarli::tutarMetni(amount, plan.value(QStringLiteral("currency")).toString()),
        colors.primary, true};
    // `toInteger()` gives 0 for a missing or non-numeric count, so the figure is never blank.
    at.amounts.figures[1] = {
        Lang::txt(QStringLiteral("tekrar_sayisi")),
        QString::number(plan.value(QStringLiteral("recurrenceCount")).toInteger()),
        colors.secondary};
    at.amounts.figures[2] = {Lang::txt(QStringLiteral("siklik")),
                             tekrarli::siklikMetni(recordText(plan, "frequency")),
                             colors.secondary};
    placeAmountRow(at.amounts, inLeft, y, inWidth);
    y += kAmountRowHeight + 8;
    // The kind is shown only next to the digits. Digits "1234" with the kind "X" read "****1234  ·
    // X"; without digits the rectangle stays null and paint() skips the part.
    const QString last4 = recordText(plan, "cardLast4");
    if (!last4.isEmpty()) {
        at.cardText = QStringLiteral("****") + last4;
        const QString kind = recordText(plan, "paymentType");
        if (!kind.isEmpty())
            at.cardText += QStringLiteral("  ·  ") + kind;
        at.cardDigits = QRect(inLeft, y, inWidth / 2, 20);
    }
    const QDateTime startDate =
        QDateTime::fromString(recordText(plan, "startDate"), Qt::ISODateWithMs);
    // A missing or unreadable date leaves the part null. A time with an offset is turned into
    // local time first, which can move the day: 22:30 UTC on the 31st shows as the 1st in UTC+3.
    if (startDate.isValid()) {
        at.startText = startDate.toLocalTime().toString(QStringLiteral("dd.MM.yyyy"));
        // Takes what the left half leaves over, so an odd width loses no pixel: 301 splits into
        // 150 and 151.
        at.start = QRect(inLeft + inWidth / 2, y, inWidth - inWidth / 2, 20);
    }
    y += 20 + kCardPad;
    at.card = cardRect(frame, itemRect, y);
    // Reflects a part about the card, which is why the card's rectangle must be final by now. In a
    // card from 0 to 499, a part from 20 to 119 moves to 380 to 479 for right-to-left. A null
    // rectangle stands for a missing part and passes through as it is.
    const auto mirrored = [&](const QRect &rect) {
        return rect.isNull() ? rect : QStyle::visualRect(direction, at.card, rect);
    };
    for (QRect *rect : {&at.name, &at.email, &at.badge, &at.code, &at.cardDigits, &at.start})
        *rect = mirrored(*rect);
    mirrorAmountRow(at.amounts, direction, at.card);
    return at;
}

recordlist::Descriptor tekrarliListeDescriptor(TekrarliListe liste, TekrarliListCalls calls)
{
    recordlist::Descriptor d;
    switch (liste) {
    case TekrarliListe::aktif:
        d.topic = QStringLiteral("tekrarliOdeme");
        break;
    case TekrarliListe::tamamlanan:
        d.topic = QStringLiteral("tamamlananTekrarliOdeme");
        break;
    case TekrarliListe::basarisiz:
        d.topic = QStringLiteral("basarisizTekrarliOdeme");
        break;
    case TekrarliListe::iptal:
        d.topic = QStringLiteral("iptalTekrarliOdeme");
        break;
    case TekrarliListe::profil:
        d.topic = QStringLiteral("profilTekrarliOdeme");
        break;
    }
    d.logName = QStringLiteral("tekrarliOdemeler");
    d.module = QString(kModuleName);
    d.permission = QString(perm::sanalPosTekrarliOdemeDuzenle);
    recordlist::Field name;
    name.key = QStringLiteral("customerName");
    d.fields = {name};
    // Only the active list starts a new plan; a plan is never edited on the lists.
    d.readOnly = liste != TekrarliListe::aktif;
    if (liste == TekrarliListe::aktif)
        d.addKey = QStringLiteral("yeni_tekrarli_odeme");
    d.emptyKey = QStringLiteral("tekrarli_odeme_bulunamadi");
    d.notices.loadFailed = QStringLiteral("tekrarli_odemeler_yuklenemedi");
    d.icon = d.emptyIcon = QStringLiteral("receipt_long");
    d.sort = recordlist::asServed;
    d.calls.list = std::move(calls.list);
    // Has to match the condition under which `composeTekrarliListePage` adds the member action.
    // The delegate takes the page's action at index 0 for the member's name, so a further card
    // action must not come before it.
    const bool nameLinks = liste != TekrarliListe::profil;
    d.cards = [nameLinks](QListView *view) -> recordlist::CardDelegate * {
        return new TekrarliCardDelegate(view, nameLinks);
    };
    return d;
}

void composeTekrarliListePage(RecordListPage &page, TekrarliListe liste, TekrarliListCalls calls)
{
    // A plan is never edited or removed on the lists.
    page.setRecordRights(recordlist::RecordRights::withoutChanges());
    if (liste == TekrarliListe::aktif) {
        // "hepsini_kontrol_et" stands in the middle of the bar.
        auto *check = new QPushButton(Lang::txt(QStringLiteral("hepsini_kontrol_et")));
        check->setObjectName(QStringLiteral("tekrarliHepsiniKontrolEt"));
        // The handler keeps its own copy of the calls, and with it the API object, for as long as
        // the connection lasts.
        QObject::connect(check, &QPushButton::clicked, &page,
                         [page = QPointer<RecordListPage>(&page), calls] {
                             core::fireAndForget(checkAll(page, calls), "recurring check all");
                         });
        page.addHeader(new recordlist::AppBarHeader(
            {.backLabelKey = QStringLiteral("sanal_pos_aktif_odemeler"),
             .backWidth = 220,
             .items = {check}}));
        // Given as a function, so the right is looked up when the rule is asked, not when the page
        // is composed.
        page.setAddRule([] {
            return !core::AccountService::yetkiHatasi(QString(kModuleName),
                                                      QString(perm::sanalPosTekrarliOdemeDuzenle));
        });
    }
    if (liste != TekrarliListe::profil) {
        // The member's name opens the profile for whoever sees the list, the read-only lists'
        // readers too.
        auto *member = new QAction(Lang::txt(QStringLiteral("uye_profili")), &page);
        page.addCardAction(member,
                           {.icon = QStringLiteral("person"), .right = recordlist::anyone()});
        // One action serves all the cards, so the plan it was triggered for is read from it at
        // that moment. The page is also the connection's context, which ends the connection before
        // the captured pointer could go stale.
        QObject::connect(member, &QAction::triggered, &page, [page = &page, member] {
            const QJsonObject plan = recordlist::recordOf(member);
            core::fireAndForget(openMemberProfile(page, recordText(plan, "userId"),
                                                  recordText(plan, "customerName")),
                                "recurring payment member");
        });
    }
    QObject::connect(&page, &RecordListPage::activated, &page,
                     [page = QPointer<RecordListPage>(&page)](const QJsonObject &plan) {
                         core::fireAndForget(openDetail(page, plan), "recurring payment detail");
                     });
}

void editsTekrarliOdemelerOnPages(RecordListPage &page)
{
    // The records handed over are ignored: the editor is a new, empty plan form each time.
    recordlist::editOnPages(page, [](const std::optional<QJsonObject> &, const QList<QJsonObject> &,
                                     const std::optional<QJsonObject> &) {
        return recordlist::EditorPage{.page = new TekrarliOdemeOlustur,
                                      .title = Lang::txt(QStringLiteral("yeni_tekrarli_odeme"))};
    });
}

recordlist::Descriptor tekrarliOdemelerDescriptor(TekrarliListe liste)
{
    // No member id is passed on; only the `profil` list uses one. This function and
    // `composeTekrarliOdemelerPage` build separate calls, each set with its own API object.
    return tekrarliListeDescriptor(liste, tekrarliListCalls(liste));
}

void composeTekrarliOdemelerPage(RecordListPage &page, TekrarliListe liste)
{
    composeTekrarliListePage(page, liste, tekrarliListCalls(liste));
}

// Makes the calls once and gives copies to both the descriptor and the compose step, so loading
// and "hepsini_kontrol_et" go through the same API object. The plan form is attached to the active
// list alone, the one list whose descriptor is not read-only.
QWidget *createTekrarliOdemeler(TekrarliListe liste, const QString &memberId)
{
    const TekrarliListCalls calls = tekrarliListCalls(liste, memberId);
    return recordlist::startedPage(
        tekrarliListeDescriptor(liste, calls),
        [liste, calls](RecordListPage &page) {
            composeTekrarliListePage(page, liste, calls);
            if (liste == TekrarliListe::aktif)
                editsTekrarliOdemelerOnPages(page);
        },
        QStringLiteral("tekrarliOdemelerPage"));
}

QWidget *createTekrarliOdemeOlustur()
{
    return new TekrarliOdemeOlustur;
}

} // namespace sanalPos
