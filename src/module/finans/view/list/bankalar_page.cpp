/*
 * Sets up the bank list page: a descriptor with the form, texts and server calls, a delegate that
 * paints and hit-tests each bank's card, and the dialog a tapped card opens. One shared
 * BankPageState ties them together. The list call stores the branches there before it asks for the
 * banks, and the cards and the form's branch field read them from there. Server calls can be
 * passed in; whichever are left empty go to the finance client. The accounts dialog works with a
 * notifier kept as a child of the page.
 */
#include "core/async/awaited_call.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/finans/api/finans_clients.h"
#include "module/finans/finans_constants.h"
#include "module/finans/model/bank_rules.h"
#include "module/finans/notifier/page/banka_notifier.h"
#include "module/finans/public/bankalar.h"
#include "module/finans/view/page/finans_settings_pages.h"
#include "module/finans/view/widget/banka_hesaplari_dialog.h"
#include "page/record_list/card_delegate.h"
#include "page/record_list/record_list_fields.h"
#include "page/record_list/record_list_notifier.h"
#include "page/record_list/record_list_page.h"
#include "template/icon/material_icon.h"
#include "template/theme/theme_access.h"
#include "widget/layout/responsive_grid_layout.h"
#include "widget/style/style.h"

#include <QEvent>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <memory>

namespace finans {

using core::Lang;
using core::RestResult;
using recordlist::Descriptor;
using recordlist::Field;

// What the page's calls and cards share: the branches of the latest load. Outside the unnamed
// namespace: the list coroutine's frame holds it.
struct BankPageState
{
    // Replaced whole by each load whose branch call succeeds. Readers must look here each time
    // they need a branch and not keep a copy, or a refresh would leave them with old names.
    QList<QJsonObject> branches;
};

namespace {

const QColor kPosGreen(0x2e, 0x7d, 0x32);
const QColor kEftBlue(0x15, 0x65, 0xc0);
// kOuter is the margin left and right of a card, kGap the one above and below it, so two items
// that touch show cards 10 apart. kPadX and kPadY are the padding inside the card.
constexpr int kOuter = 16;
constexpr int kGap = 5;
constexpr int kPadX = 14;
constexpr int kPadY = 12;
constexpr int kTile = 60;
constexpr int kTileGap = 14;
constexpr int kButton = 40;

// A name's branch, EFT and POS as the form typed them.
bank::BankRequest requestOf(const QJsonObject &values)
{
    // The braces follow the order name, branch, eft, pos, which is not the order the client's
    // calls take. When bankRequest gives no value, a default BankRequest is returned and the
    // caller still passes it on, so holding back a blank name is up to the form, not this
    // function.
    return bank::bankRequest({values.value(QLatin1String("name")).toString(),
                              values.value(QLatin1String("branch")).toString(),
                              values.value(QLatin1String("eft")).toBool(),
                              values.value(QLatin1String("pos")).toBool()})
        .value_or(bank::BankRequest{});
}

// The branches first: without them a card cannot name its branch, and the banks are not asked
// for. Either failure is the whole text the page shows and tells.
QCoro::Task<RestResult> loadBanks(std::shared_ptr<BankPageState> state,
                                  std::function<QCoro::Task<RestResult>()> branchList,
                                  std::function<QCoro::Task<RestResult>()> bankList)
{
    // The calls are parameters taken by value, so they live in the coroutine's frame across both
    // waits and can be moved from here.
    QCoro::Task<core::CallOutcome> branches = core::awaitCall(nullptr, std::move(branchList));
    const core::CallOutcome branchReply = co_await std::move(branches);
    if (!branchReply.ok())
        co_return RestResult::failure(Lang::txt(QStringLiteral("subeler_yuklenirken_hata")) +
                                      QStringLiteral(": ") + branchReply.failureNotice());
    // Stored before the banks are asked for, so cards built from the reply find their branches. If
    // the bank call then fails, the new branches stay; if the branch call failed, the earlier ones
    // do.
    state->branches = bank::recordsOf(branchReply.result.results);
    QCoro::Task<core::CallOutcome> banks = core::awaitCall(nullptr, std::move(bankList));
    const core::CallOutcome bankReply = co_await std::move(banks);
    if (!bankReply.ok())
        co_return RestResult::failure(Lang::txt(QStringLiteral("bankalar_yuklenirken_hata")) +
                                      QStringLiteral(": ") + bankReply.failureNotice());
    co_return bankReply.result;
}

// A bank's card: the round tile, the name, the hint that a tap opens the accounts, the branch
// with the POS and EFT badges, and the edit button at the far end.
class BankCardDelegate final : public recordlist::CardDelegate
{
public:
    // The list is kept as a plain pointer, needed later for its window's width, so the delegate
    // must not outlive it. The state is shared, and a later load therefore shows in cards painted
    // after it.
    BankCardDelegate(std::shared_ptr<BankPageState> state, QListView *list)
        : recordlist::CardDelegate(list)
        , m_list(list)
        , m_state(std::move(state))
    {
        // The cursor is set on the whole list, so it also shows in the gaps between cards.
        list->setCursor(Qt::PointingHandCursor);
    }

    static QRect cardRect(const QRect &itemRect)
    {
        // Painting, the edit button and the press test all start from this rectangle, which keeps
        // what is drawn and what reacts together. An item of 400 by 94 at 0,0 gives a card of 368
        // by 84 at 16,5.
        return itemRect.adjusted(kOuter, kGap, -kOuter, -kGap);
    }

    // Below the md width the edit button wraps under the texts, at the card's far end.
    bool stacked() const
    {
        // The width that counts is the window's, not the list's. Without edit rights there is no
        // button to wrap, so the answer is false at every width. sizeHint, editArea and paint all
        // ask here and must get the same answer, or the button would land outside the room
        // reserved for it.
        const QWidget *window = m_list->window();
        return isEditable() &&
               widget::widthClassOf(window ? window->width() : 0) < widget::WidthClass::md;
    }

    int textHeight(const QFont &font) const
    {
        // The text column is the name, the hint and a badge row of 20, with 3 and 2 between them.
        // The tile's 60 is the lower bound, so small fonts cannot make the card shorter than its
        // tile.
        return std::max(kTile, QFontMetrics(recordlist::cardFont(font, 16, true)).height() + 3 +
                                   QFontMetrics(recordlist::cardFont(font, 12, false)).height() +
                                   2 + 20);
    }

    QRect editArea(const QJsonObject &, const QRect &itemRect,
                   Qt::LayoutDirection direction) const override
    {
        if (!isEditable())
            return {};
        const QRect card = cardRect(itemRect);
        // QRect's right() and bottom() name the last pixel inside, hence the + 1. With
        // card.right() at 383 the button starts at 383 - 14 - 40 + 1 = 330 and ends at 369,
        // leaving 14 pixels of padding.
        const int top = stacked() ? card.bottom() - kPadY - kButton + 1
                                  : card.top() + (card.height() - kButton) / 2;
        const QRect edit(card.right() - kPadX - kButton + 1, top, kButton, kButton);
        // The place is worked out for left to right and then mirrored within the card, so a
        // right-to-left layout puts the button at the left.
        return QStyle::visualRect(direction, card, edit);
    }

    QRect deleteArea(const QJsonObject &, const QRect &, Qt::LayoutDirection) const override
    {
        // An empty rectangle leaves the card without a delete button.
        return {};
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const override
    {
        // With text no taller than the tile, an item is 60 + 24 + 10 = 94 high. Stacked, it gains
        // 8 of space and the button's 40, which makes 142. Changing the paddings or the button
        // here means changing editArea as well.
        const int height = textHeight(option.font) + (stacked() ? 8 + kButton : 0);
        return QSize(option.rect.width(), height + 2 * kPadY + 2 * kGap);
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        const QJsonObject record =
            index.data(recordlist::RecordListModel::RecordRole).toJsonObject();
        const tmpl::ColorScheme &colors = tmpl::getColors();
        const Qt::LayoutDirection direction = option.direction;
        const QRect card = cardRect(option.rect);
        // Every position below is computed left to right and passes through this once. Mirroring a
        // rectangle twice would put it back on the wrong side.
        const auto mirrored = [&](const QRect &rect) {
            return QStyle::visualRect(direction, card, rect);
        };
        // Icons are requested at the device's pixel ratio so that they stay sharp on scaled
        // screens.
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        const bool hovered = option.state & QStyle::State_MouseOver;
        recordlist::paintCardGround(*painter, card, 12,
                                    QPen(hovered ? colors.primary : colors.outlineOrFallback(), 1));

        // A theme without a primaryContainer gets the primary colour at 15 percent opacity, since
        // the full primary would hide the icon drawn in that same colour.
        QColor tileFill =
            colors.primaryContainer.isValid() ? colors.primaryContainer : colors.primary;
        if (!colors.primaryContainer.isValid())
            tileFill.setAlphaF(0.15);
        const QRect tile = mirrored(QRect(card.left() + kPadX, card.top() + kPadY, kTile, kTile));
        painter->setPen(Qt::NoPen);
        painter->setBrush(tileFill);
        painter->drawEllipse(tile);
        // The centre of a 60 wide QRect lies 29 from its left edge, so taking off 13 starts the 28
        // wide icon at 16 and leaves 16 on the other side too.
        painter->drawPixmap(tile.center() - QPoint(13, 13),
                            tmpl::MaterialIcon::pixmap(QStringLiteral("account_balance"),
                                                       colors.primary, 28, ratio));

        const int textLeft = card.left() + kPadX + kTile + kTileGap;
        // Room for the button, 40 and a gap of 8, is taken from the texts only when it stands
        // beside them. The next line keeps at least 40 for the text on very narrow cards.
        const int textRight = card.right() - kPadX - (isEditable() && !stacked() ? kButton + 8 : 0);
        const int width = std::max(40, textRight - textLeft);
        // The rectangles are already mirrored, so AlignAbsolute stops Qt from swapping left and
        // right a second time.
        const int start = int(Qt::AlignVCenter | Qt::AlignAbsolute |
                              (direction == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft));
        int y = card.top() + kPadY;
        // Draws one elided line and moves y down by its height and 3, so the order of the calls is
        // the order on the card.
        const auto line = [&](const QString &text, const QFont &font, const QColor &colour) {
            const int height = QFontMetrics(font).height();
            painter->setFont(font);
            painter->setPen(colour);
            painter->drawText(mirrored(QRect(textLeft, y, width, height)), start,
                              QFontMetrics(font).elidedText(text, Qt::ElideRight, width));
            y += height + 3;
        };
        line(bank::text(record, QStringLiteral("name")),
             recordlist::cardFont(option.font, 16, true), colors.primary);
        line(Lang::txt(QStringLiteral("hesaplari_gormek_icin_tiklayin")),
             recordlist::cardFont(option.font, 12, false),
             widget::style::withOpacity(colors.onSurface, 0.55));

        // The branch, then the badges (or that the bank offers neither).
        const QFont small = recordlist::cardFont(option.font, 12, false);
        const QFontMetrics smallMetrics(small);
        int x = textLeft;
        // The record holds only the branch's id; the name is looked up in the branches of the
        // latest load at each paint.
        const QString branch = bank::shortBranchName(
            m_state->branches, bank::text(record, QStringLiteral("branchId")));
        const int rowHeight = 20;
        painter->setFont(small);
        painter->setPen(QColor(0x75, 0x75, 0x75));
        // The badges start 12 after the branch's real text width, so x has to be advanced before
        // the first of them is drawn.
        const int branchWidth = smallMetrics.horizontalAdvance(branch);
        painter->drawText(mirrored(QRect(x, y, branchWidth + 1, rowHeight)), start, branch);
        x += branchWidth + 12;
        const bool pos = bank::flag(record, QStringLiteral("pos"));
        const bool eft = bank::flag(record, QStringLiteral("eft"));
        const QFont badgeFont = recordlist::cardFont(option.font, 11, true);
        const QFontMetrics badgeMetrics(badgeFont);
        // The pill is 11 wider than its text on either side. Its rectangle is mirrored already and
        // is used as it is for the text, while x keeps counting left to right: a text 30 wide
        // moves x on by 52 + 8 = 60.
        const auto badge = [&](const QString &text, const QColor &colour) {
            const QRect pill =
                mirrored(QRect(x, y, badgeMetrics.horizontalAdvance(text) + 22, rowHeight));
            painter->setPen(Qt::NoPen);
            painter->setBrush(colour);
            painter->drawRoundedRect(pill, 6, 6);
            painter->setFont(badgeFont);
            painter->setPen(Qt::white);
            painter->drawText(pill, Qt::AlignCenter, text);
            x += pill.width() + 8;
        };
        if (pos)
            badge(QStringLiteral("POS"), kPosGreen);
        if (eft)
            badge(QStringLiteral("EFT"), kEftBlue);
        if (!pos && !eft) {
            const QString none = Lang::txt(QStringLiteral("ozellik_yok"));
            painter->setFont(small);
            painter->setPen(QColor(0x9e, 0x9e, 0x9e));
            painter->drawText(
                mirrored(QRect(x, y, smallMetrics.horizontalAdvance(none) + 1, rowHeight)), start,
                none);
        }

        if (isEditable()) {
            // Taken from editArea, not worked out again, so the painted button and the one that
            // reacts to a press cannot drift apart.
            const QRect edit = editArea(record, option.rect, direction);
            painter->setPen(Qt::NoPen);
            painter->setBrush(colors.primary);
            painter->drawRoundedRect(edit, 8, 8);
            painter->drawPixmap(
                edit.center() - QPoint(9, 9),
                tmpl::MaterialIcon::pixmap(QStringLiteral("edit"), colors.onPrimary, 20, ratio));
        }
        painter->restore();
    }

    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override
    {
        // Acts on the release, and the cast to QMouseEvent relies on this type test. Other events,
        // other buttons and presses that tellPress does not take go on to the base class.
        if (event->type() == QEvent::MouseButtonRelease && index.isValid()) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            const QJsonObject record =
                index.data(recordlist::RecordListModel::RecordRole).toJsonObject();
            const QPoint at = mouse->position().toPoint();
            using Ask = recordlist::CardPress::Ask;
            // The edit area lies inside the card's, so a point on the button is in both; that is
            // why it is listed first. Without edit rights it is an empty rectangle, which contains
            // no point.
            if (mouse->button() == Qt::LeftButton &&
                tellPress(index.row(), at,
                          {{editArea(record, option.rect, option.direction), Ask::edit},
                           {cardRect(option.rect), Ask::open}}))
                return true;
        }
        return recordlist::CardDelegate::editorEvent(event, model, option, index);
    }

private:
    QListView *m_list;
    std::shared_ptr<BankPageState> m_state;
};

QList<recordlist::Choice> choicesOf(const QList<widget::SDropDownModel> &entries)
{
    QList<recordlist::Choice> choices;
    for (const widget::SDropDownModel &entry : entries)
        choices.append({entry.objectId, entry.label});
    return choices;
}

} // namespace

BankaNotifier *bankAccountsOf(recordlist::RecordListPage &page)
{
    // Creates the notifier on first use and finds it again afterwards, so a page has one at most
    // and it is deleted with the page. Only direct children are searched, which passes over a
    // BankaNotifier owned by some widget deeper in the page.
    auto *accounts = page.findChild<BankaNotifier *>(QString(), Qt::FindDirectChildrenOnly);
    if (!accounts) {
        accounts = new BankaNotifier(&page);
        accounts->setPageContext(&page);
    }
    return accounts;
}

namespace {

// The finance client's calls where `calls` leaves one empty.
BankCalls withFinanceClient(BankCalls calls)
{
    // The lambdas share this one client and keep it alive for as long as one of them exists.
    auto api = std::make_shared<FinansApi>(path::finans);
    if (!calls.subeler)
        calls.subeler = [api] { return api->getSubeler(); };
    if (!calls.bankalar)
        calls.bankalar = [api] { return api->getBankalar(); };
    // Branch and name are both strings, and eft and pos both bools, so arguments in the wrong
    // order would still compile. The order is branch, eft, name, pos, with the id in front for an
    // update.
    if (!calls.bankaEkle)
        calls.bankaEkle = [api](QString branch, bool eft, QString name, bool pos) {
            return api->bankaEkle(std::move(branch), eft, std::move(name), pos);
        };
    if (!calls.bankaGuncelle)
        calls.bankaGuncelle = [api](QString id, QString branch, bool eft, QString name, bool pos) {
            return api->bankaGuncelle(std::move(id), std::move(branch), eft, std::move(name), pos);
        };
    return calls;
}

} // namespace

Descriptor bankalarDescriptor(BankCalls calls)
{
    // Has to run before the calls are copied into the closures below, or an empty one would be
    // captured.
    calls = withFinanceClient(std::move(calls));
    // Made anew for each descriptor, so two pages do not share their branches. The closures hold
    // it by shared_ptr, which keeps it alive after this function returns.
    auto state = std::make_shared<BankPageState>();
    Descriptor d;
    d.topic = QStringLiteral("banka");
    d.logName = QStringLiteral("bankalar");
    d.module = QString(kModuleName);
    d.permission = QStringLiteral("bankaDuzenleme");
    d.fields = {
        // A blank name sends nothing; the form stays as it is.
        recordlist::requiredText(QStringLiteral("name"), QStringLiteral("banka_adi_giriniz")),
        // "hepsi" first; a branch the list does not hold is still the bank's, offered and kept,
        // so that saving never widens the bank to every branch.
        {.key = QStringLiteral("branch"),
         .type = Field::Type::choice,
         .read =
             [state](const QJsonObject &record) {
                 // The selection and the choices of an edited bank come from the same
                 // editSelection, so the selected value matches the entries offered. Both read the
                 // state when called and so see the latest load.
                 return bank::editSelection(state->branches, record).selected;
             },
         .choices =
             [state](const std::optional<QJsonObject> &record) {
                 // A new bank has no record and gets the plain branch choices.
                 return choicesOf(record ? bank::editSelection(state->branches, *record).choices
                                         : bank::branchChoices(state->branches));
             },
         .initial = bank::kAllBranches},
        recordlist::checkbox(QStringLiteral("eft"), QStringLiteral("eft_destegi")),
        recordlist::checkbox(QStringLiteral("pos"), QStringLiteral("pos_destegi")),
    };
    d.addKey = QStringLiteral("yeni_banka_ekle");
    d.form.editTitleKey = QStringLiteral("banka_duzenle");
    d.form.saveKey = QStringLiteral("ekle");
    d.form.updateKey = QStringLiteral("kaydet");
    d.emptyKey = QStringLiteral("banka_bulunamadi");
    d.notices.added = QStringLiteral("banka_basariyla_eklendi");
    d.notices.updated = QStringLiteral("banka_basariyla_guncellendi");
    d.notices.addFailed = QStringLiteral("banka_eklenirken_hata");
    d.notices.updateFailed = QStringLiteral("banka_guncellenirken_hata");
    // A failed load's message (already the whole text) is told as a notice too.
    d.notices.formats.insert(recordlist::Notices::Join::loadFailure, QStringLiteral("%1%2"));
    d.listTopPadding = 3;
    d.icon = QStringLiteral("account_balance");
    d.emptyIcon = QStringLiteral("account_balance");
    d.form.dialogName = QStringLiteral("bankaForm");
    d.form.framed = true;
    d.form.cancel = false;
    d.form.maxWidth = 480;
    // The banks stay in the order the server gives them.
    d.sort = recordlist::asServed;
    // The finance client throws the server's refusal: nothing changed, nothing to reload.
    d.source.reloadAfterThrow = false;
    d.cards = [state](QListView *list) -> recordlist::CardDelegate * {
        return new BankCardDelegate(state, list);
    };
    // loadBanks receives copies of the two calls and moves from those, so the captured ones are
    // still there for the next refresh.
    d.calls.list = [state, branches = calls.subeler, banks = calls.bankalar] {
        return loadBanks(state, branches, banks);
    };
    // The form's values become a request first, then go out in the client's own order of
    // arguments.
    d.calls.create = [add = calls.bankaEkle](QJsonObject values) {
        const bank::BankRequest request = requestOf(values);
        return add(request.branch, request.eft, request.name, request.pos);
    };
    d.calls.update = [update = calls.bankaGuncelle](QString id, QJsonObject values) {
        const bank::BankRequest request = requestOf(values);
        return update(std::move(id), request.branch, request.eft, request.name, request.pos);
    };
    return d;
}

Descriptor bankalarDescriptor()
{
    // With every call empty, all of them are filled from the finance client.
    return bankalarDescriptor(BankCalls{});
}

void composeBankalarPage(recordlist::RecordListPage &page)
{
    // Adds the header only. The tap that opens a bank's accounts is connected by opensAccounts, so
    // a page that needs both must run both.
    page.addHeader(new recordlist::AppBarHeader(
        {.backWidth = 100, .titleKey = QStringLiteral("banka_duzenleme"), .addWidth = 170}));
}

void opensAccounts(recordlist::RecordListPage &page)
{
    QObject::connect(&page, &recordlist::RecordListPage::activated, &page,
                     [&page](const QJsonObject &record) {
                         // The notifier is shared by all taps on this page, so it is handed the
                         // banks as they are listed now before the dialog opens; otherwise it
                         // could work with those of an earlier tap.
                         BankaNotifier *accounts = bankAccountsOf(page);
                         accounts->setBanks(page.notifier().records());
                         // The dialog is a coroutine that nobody waits for here, so the slot
                         // returns at once and the list stays responsive.
                         core::fireAndForget(BankaHesaplariDialog::show(&page, accounts, record),
                                             "bank accounts");
                     });
}

recordlist::RecordListPage *createBankalarPage(recordlist::Calls calls, BankCalls bankCalls)
{
    // bankCalls are built into the descriptor, while calls go to startedPage as they are.
    return recordlist::startedPage(
        bankalarDescriptor(std::move(bankCalls)),
        [](recordlist::RecordListPage &page) {
            composeBankalarPage(page);
            opensAccounts(page);
        },
        QString(), std::move(calls));
}

} // namespace finans
