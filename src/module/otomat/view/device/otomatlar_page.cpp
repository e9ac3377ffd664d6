/*
 * Sets up the machine list: a generic record list page receives a descriptor, its own cards, a
 * deletion that asks for a code, a binding action and editor pages. `createOtomatlarPage` makes
 * one `PendingCode` for both the descriptor and the remove handler; the handler writes the typed
 * code there and the descriptor's remove call reads it, since that call receives only an id.
 * `otomatCardParts` works out the rectangles of a card, and painting, sizing and presses go
 * through it, so what is drawn and what is pressed agree. `createOtomatlar` calls `start` last,
 * once everything is attached.
 */
#include "module/otomat/view/device/otomatlar_page.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/otomat/api/otomat_api.h"
#include "module/otomat/otomat_constants.h"
#include "module/otomat/view/device/depo_baglama.h"
#include "module/otomat/view/device/device_calls.h"
#include "module/otomat/view/device/otomat_device_pages.h"
#include "module/otomat/view/device/otomat_form.h"
#include "module/otomat/view/device/otomat_v1_to_v3.h"
#include "page/record_list/card_delegate.h"
#include "page/record_list/record_list_notifier.h"
#include "page/record_list/record_list_page.h"
#include "template/icon/material_icon.h"
#include "template/template.h"
#include "template/theme/theme_access.h"
#include "widget/button/s_button.h"
#include "widget/input/input.h"
#include "widget/style/icons.h"
#include "widget/style/style.h"

#include <QAction>
#include <QEvent>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>

namespace otomat {

using core::Lang;
using recordlist::RecordListPage;

namespace {

// Card measures in logical pixels. `kCardGap` is left both above and below a card. On an editable
// card the two buttons take 35 + 8 + 35 = 78 of the width, and another `kCardCellGap` separates
// them from the cells.
constexpr int kCardOuterX = 16;
constexpr int kCardPadX = 16;
constexpr int kCardPadY = 12;
constexpr int kCardGap = 6;
constexpr int kCardCellGap = 16;
constexpr int kCardLineGap = 10;
constexpr int kCardButton = 35;
constexpr int kCardButtonGap = 8;
constexpr int kCardChangeIcon = 20;
const widget::IconData kCardDeleteIcon{0xe872};

// The columns' headings and widths, in their order; the name takes what a line leaves over.
struct CardColumn
{
    // A translation key, looked up with `Lang::txt` when the cell is laid out, not the heading
    // itself.
    const char *caption;
    // The width before a line's spare room is handed out; the layout cuts it to the inner width if
    // the card is narrower.
    int width;
};
// The order is shared by index with the `shown` list in `otomatCardParts`: a column moved here
// must move there too. Index 0 is treated as the name and index 2 as the cell with the binding
// icon.
constexpr CardColumn kCardColumns[] = {{"ad", 200},          {"sube", 180},  {"depo", 190},
                                       {"publicToken", 170}, {"token", 170}, {"protokol", 90},
                                       {"model", 90}};

// Marks a text that stands in for a missing warehouse or public token.
QColor cardMissingColor()
{
    return tmpl::Template::colorRed();
}

// One machine's card, painted from `otomatCardParts`.
class OtomatCardDelegate final : public recordlist::CardDelegate
{
public:
    explicit OtomatCardDelegate(QListView *list)
        : recordlist::CardDelegate(list)
        , m_list(list)
    {
        // Cards differ in height by how many lines their cells take.
        list->setUniformItemSizes(false);
    }

    // Computed anew on each call from the record, the rectangle and the list's current font, so
    // nothing has to be invalidated when one of them changes. `isEditable` decides whether room
    // for the buttons is set aside, which can also change how the cells wrap.
    OtomatCardParts partsOf(const QJsonObject &record, const QRect &itemRect,
                            Qt::LayoutDirection direction) const
    {
        return otomatCardParts(record, itemRect, direction, isEditable(), m_list->font());
    }

    static QJsonObject recordOf(const QModelIndex &index)
    {
        return index.data(recordlist::RecordListModel::RecordRole).toJsonObject();
    }

    QRect editArea(const QJsonObject &record, const QRect &itemRect,
                   Qt::LayoutDirection direction) const override
    {
        return partsOf(record, itemRect, direction).edit;
    }
    QRect deleteArea(const QJsonObject &record, const QRect &itemRect,
                     Qt::LayoutDirection direction) const override
    {
        return partsOf(record, itemRect, direction).remove;
    }
    QRect actionArea(const QJsonObject &record, const QRect &itemRect,
                     Qt::LayoutDirection direction, const QAction *action) const override
    {
        // The null test comes first because `bindingAction` is itself null while the page has no
        // card action; two nulls must not count as a match.
        return action && action == bindingAction() ? partsOf(record, itemRect, direction).depoChange
                                                   : QRect();
    }

    //! The page's one card action, the warehouse binding (`composeOtomatlarPage`).
    QAction *bindingAction() const { return actions() ? actions()->all().value(0) : nullptr; }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The width decides how many lines the cells take and therefore the height, so the wider
        // of the option's rectangle and the viewport is used. Direction does not matter here:
        // mirroring moves rectangles sideways only.
        const QRect item(0, 0, std::max(option.rect.width(), m_list->viewport()->width()), 0);
        const OtomatCardParts at = partsOf(recordOf(index), item, Qt::LeftToRight);
        // The item starts at 0 and `bottom()` is the last row inside the card, so adding 1 and the
        // gap leaves the same 6 pixels below the card as above it.
        return QSize(item.width(), at.card.bottom() + 1 + kCardGap);
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        const tmpl::ColorScheme &colors = tmpl::getColors();
        const OtomatCardParts at = partsOf(recordOf(index), option.rect, option.direction);
        const QFont font = m_list->font();
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        // The rectangles are already mirrored for right-to-left, so the side is chosen by hand and
        // `AlignAbsolute` keeps Qt from swapping it a second time.
        const int start =
            int(Qt::AlignVCenter | Qt::AlignAbsolute |
                (option.direction == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft));
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        recordlist::paintCardGround(
            *painter, at.card, 10,
            QPen(widget::style::withOpacity(colors.outlineOrFallback(), 0.3), 1));

        const QFont caption = recordlist::cardFont(font, 12, false);
        const QColor muted = widget::style::withOpacity(colors.onSurface, 0.7);
        for (int i = 0; i < at.cells.size(); ++i) {
            const OtomatCardParts::Cell &cell = at.cells.at(i);
            painter->setFont(caption);
            painter->setPen(muted);
            painter->drawText(cell.captionRect, start,
                              QFontMetrics(caption).elidedText(cell.caption, Qt::ElideRight,
                                                               cell.captionRect.width()));
            // The first cell, the name, is larger and bold; the row height was measured with this
            // larger font, so the others fit as well.
            const QFont value = i == 0 ? recordlist::cardFont(font, 15, true)
                                       : recordlist::cardFont(font, 14, false);
            painter->setFont(value);
            painter->setPen(cell.color);
            painter->drawText(
                cell.textRect, start,
                QFontMetrics(value).elidedText(cell.text, Qt::ElideRight, cell.textRect.width()));
        }
        // The three icon rectangles are null on a card that cannot be changed, and nothing is
        // drawn for them.
        if (!at.depoChange.isNull())
            painter->drawPixmap(at.depoChange.topLeft(),
                                tmpl::MaterialIcon::pixmap(depoBaglamaIcon(), colors.primary,
                                                           kCardChangeIcon, ratio));
        if (!at.edit.isNull())
            widget::paintIconButton(*painter, QRectF(at.edit), widget::Icons::edit, colors.primary);
        if (!at.remove.isNull())
            widget::paintIconButton(*painter, QRectF(at.remove), kCardDeleteIcon,
                                    tmpl::Template::colorRed());
        painter->restore();
    }

    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override
    {
        if (event->type() == QEvent::MouseButtonRelease && index.isValid()) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            // Laid out from the same rectangle and direction as in `paint`, so a press is judged
            // against what the operator sees.
            const OtomatCardParts at = partsOf(recordOf(index), option.rect, option.direction);
            const QPoint point = mouse->position().toPoint();
            if (mouse->button() == Qt::LeftButton) {
                using Ask = recordlist::CardPress::Ask;
                // The icons are asked before the cells. A null rectangle contains no point, so an
                // icon that is not shown cannot be hit.
                if (tellPress(index.row(), point,
                              {{at.edit, Ask::edit},
                               {at.remove, Ask::remove},
                               {at.depoChange, Ask::action, bindingAction()}}))
                    return true;
                // A painted token cannot be selected: a press copies it.
                for (const OtomatCardParts::Cell &cell : at.cells) {
                    if (cell.copies && cell.textRect.contains(point)) {
                        // Copies the whole text of the cell, even where the painted one is
                        // shortened with an ellipsis.
                        recordlist::copyCardValue(m_list, cell.text);
                        return true;
                    }
                }
            }
        }
        return recordlist::CardDelegate::editorEvent(event, model, option, index);
    }

private:
    QListView *m_list;
};

// Asks for the security code, leaves it in `pending` and has the notifier remove the record. The
// page is held by `QPointer` because it can be closed while the box is open; `pending` is shared,
// so clearing it at the end works even if the page is gone by then.
QCoro::Task<> removeWithCode(QPointer<RecordListPage> page, std::shared_ptr<PendingCode> pending,
                             QJsonObject record)
{
    if (!page)
        co_return;
    QCoro::Task<std::optional<QString>> asking = widget::Input::changeMaskedValueBox(
        page, QString(), Lang::txt(QStringLiteral("guvenlik_kodu")));
    const std::optional<QString> answer = co_await std::move(asking);
    // No answer, the box's `nonValue` and an answer of blanks alone all end here, before anything
    // is stored or sent.
    if (!page || !answer || *answer == widget::Input::nonValue || answer->trimmed().isEmpty())
        co_return;
    // Must be set before `remove` is called, as the descriptor's remove call picks the code up
    // from here.
    pending->code = answer->trimmed();
    QCoro::Task<core::RestResult> removing = page->notifier().remove(recordlist::idOf(record));
    co_await std::move(removing);
    // The code is kept no longer than its one call.
    pending->code.clear();
}

// Takes `bind` by value, so the coroutine keeps the callable alive for as long as the dialog it
// opened is awaited.
QCoro::Task<> bindThenReload(QPointer<RecordListPage> page,
                             std::function<QCoro::Task<>(QWidget *, QJsonObject)> bind,
                             QJsonObject record)
{
    if (!page)
        co_return;
    QCoro::Task<> binding = bind(page, std::move(record));
    co_await std::move(binding);
    // However the dialog closed, the list shows what the server holds now.
    if (page)
        core::fireAndForget(page->notifier().load(), "machine list after binding");
}

} // namespace

QString depoBaglamaIcon()
{
    return QStringLiteral("sync_alt");
}

OtomatListCalls otomatListCalls()
{
    // The functions below share ownership of these two objects, which therefore outlive this call
    // and last until the final copy of the functions is gone.
    auto api = std::make_shared<OtomatApi>();
    auto provider = std::make_shared<OtomatProvider>();
    OtomatListCalls calls;
    calls.list = [api] { return api->getAllDevice(); };
    calls.remove = [provider](QString id, QString code) {
        return functionResult(provider->otomatSil(std::move(id), std::move(code)));
    };
    return calls;
}

// Describes the list to the generic page: texts, permission, search field, order, server calls and
// card delegate. `pending` has to be the object given to `deletesWithSecurityCode`; with another
// one the typed code would not reach the remove call.
recordlist::Descriptor otomatlarDescriptor(OtomatListCalls calls,
                                           std::shared_ptr<PendingCode> pending)
{
    recordlist::Descriptor d;
    d.topic = QStringLiteral("otomat");
    d.logName = QStringLiteral("otomatlar");
    d.module = QString(kModuleName);
    d.permission = QStringLiteral("otomatlar");
    recordlist::Field name;
    name.key = QStringLiteral("name");
    name.hintKey = QStringLiteral("cihaz_adi");
    d.fields = {name};
    // The frame that opens the page full screen gives it its titled bar: the page adds none.
    d.contentMaxWidth = 1400;
    d.addKey = QStringLiteral("otomat_ekle");
    d.form.editTitleKey = QStringLiteral("otomat_duzenle");
    d.emptyKey = QStringLiteral("otomat_bulunamadi");
    d.notices.removed = QStringLiteral("otomat_silindi");
    d.notices.loadFailed = QStringLiteral("otomatlar_yuklenemedi");
    d.icon = d.emptyIcon = QStringLiteral("storefront");
    // The machines stay in the server's order.
    d.sort = recordlist::asServed;
    d.calls.list = calls.list;
    // Reads `pending->code` when a deletion runs, not when the descriptor is built, at which time
    // no code has been typed.
    d.calls.remove = [remove = calls.remove, pending](QString id) {
        return remove(std::move(id), pending->code);
    };
    d.cards = [](QListView *view) -> recordlist::CardDelegate * {
        return new OtomatCardDelegate(view);
    };
    return d;
}

// Lays out one card left to right: picks the texts, spreads the cells over lines, places the
// buttons, and mirrors everything at the very end. `canChange` adds the edit, remove and binding
// icons. Only the left, right and top of `itemRect` are used; the height results from the lines,
// which is what lets `sizeHint` pass a rectangle of height 0.
OtomatCardParts otomatCardParts(const QJsonObject &record, const QRect &itemRect,
                                Qt::LayoutDirection direction, bool canChange, const QFont &font)
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    const QFontMetrics captionFont(recordlist::cardFont(font, 12, false));
    const QFontMetrics valueFont(recordlist::cardFont(font, 15, true));
    const int captionHeight = captionFont.height();
    // One value height serves all cells: the largest font's, or the change icon's 20 if that is
    // more. Lines therefore stay equally high whatever they hold.
    const int valueHeight = std::max(valueFont.height(), kCardChangeIcon);
    const int cellHeight = captionHeight + 2 + valueHeight;

    OtomatCardParts at;
    const int cardLeft = itemRect.left() + kCardOuterX;
    const int cardRight = itemRect.right() - kCardOuterX;
    const int innerLeft = cardLeft + kCardPadX;
    const int buttonsWidth = canChange ? 2 * kCardButton + kCardButtonGap : 0;
    const int innerRight = cardRight - kCardPadX - (canChange ? buttonsWidth + kCardCellGap : 0);
    // The floor keeps the column widths from reaching zero or less in a very narrow list.
    const int innerWidth = std::max(120, innerRight - innerLeft + 1);
    const int top = itemRect.top() + kCardGap + kCardPadY;

    // The values, as the columns show them.
    const auto text = [&record](const char *key) {
        return recordText(record.value(QLatin1String(key)));
    };
    struct Shown
    {
        QString text;
        QColor color;
        bool copies = false;
    };
    // Filled in the order of `kCardColumns`, because the cells below take their text by the
    // column's index.
    QList<Shown> shown;
    shown.append(Shown{text("name"), colors.primary});
    shown.append(Shown{text("branchName"), colors.onSurface});
    const QString depo = text("depoAdi");
    shown.append(depo.isEmpty()
                     ? Shown{Lang::txt(QStringLiteral("depo_secilmeli")), cardMissingColor()}
                     : Shown{depo, colors.onSurface});
    // Only a real token can be copied. The notice shown for a missing public token keeps `copies`
    // false, and so does an empty token below.
    const QString publicToken = text("publicToken");
    shown.append(publicToken.isEmpty()
                     ? Shown{Lang::txt(QStringLiteral("public_token_yok")), cardMissingColor()}
                     : Shown{publicToken, colors.onSurface, true});
    const QString token = text("token");
    shown.append(Shown{token, colors.onSurface, !token.isEmpty()});
    shown.append(Shown{optionLabel(protocolOptions(), text("connectionType")), colors.onSurface});
    shown.append(Shown{optionLabel(deviceTypeOptions(), text("modelCode")), colors.onSurface});

    // All seven on one line when they fit, the name taking what is left over; otherwise the
    // name has the first line to itself and the others flow under it, each line's room shared
    // among its cells.
    int total = kCardCellGap * (int(std::size(kCardColumns)) - 1);
    for (const CardColumn &column : kCardColumns)
        total += column.width;
    // The widths sum to 1090 and the six gaps to 96, so one line needs 1186. An editable item 1400
    // wide has 1400 - 64 - 94 = 1242 inside and fits, with 56 to spare for the name; one 1000 wide
    // has 842 and wraps.
    const bool oneLine = total <= innerWidth;
    QList<QList<int>> lines{{0}};
    if (!oneLine)
        lines.append(QList<int>());
    // Counts the line being filled. The name is not included: on a single line the fit is already
    // known, and otherwise the count starts on the empty second line.
    int used = 0;
    for (int i = 1; i < int(std::size(kCardColumns)); ++i) {
        const int width = std::min(kCardColumns[i].width, innerWidth);
        const int needed = (lines.last().isEmpty() ? 0 : kCardCellGap) + width;
        // With 842 inside, branch, warehouse and the two tokens use 180 + 190 + 170 + 170 + 48 =
        // 758. The protocol would add 16 + 90 and reach 864, so it opens a third line and the
        // model follows it. An empty line accepts its first cell without this test, so no line
        // stays empty.
        if (!oneLine && !lines.last().isEmpty() && used + needed > innerWidth) {
            lines.append(QList<int>());
            used = 0;
        }
        used += (lines.last().isEmpty() ? 0 : kCardCellGap) + width;
        lines.last().append(i);
    }
    QRect change;
    int y = top;
    for (const QList<int> &line : std::as_const(lines)) {
        int lineWidth = 0;
        for (int i : line)
            lineWidth += std::min(kCardColumns[i].width, innerWidth);
        lineWidth += kCardCellGap * int(line.size() - 1);
        const int spare = std::max(0, innerWidth - lineWidth);
        int x = innerLeft;
        for (int i : line) {
            int width = std::min(kCardColumns[i].width, innerWidth);
            // On a single line the name alone grows. Wrapped, each cell gets an equal part: at 842
            // the second line has 84 left and each of its four cells gains 21, while protocol and
            // model share 646 and grow from 90 to 413. The name, alone on its line, fills it.
            // Whole division can leave a few pixels unused at the end.
            if (oneLine ? i == 0 : true)
                width += oneLine ? spare : spare / int(line.size());
            OtomatCardParts::Cell cell;
            cell.caption = Lang::txt(QLatin1String(kCardColumns[i].caption));
            cell.captionRect = QRect(x, y, width, captionHeight);
            QRect value(x, y + captionHeight + 2, width, valueHeight);
            // The warehouse cell gives up 20 pixels for the icon and 6 for a gap, so its text
            // starts 26 further in. The icon is centred on the value's height, not on the whole
            // cell.
            if (i == 2 && canChange) {
                change = QRect(value.left(), value.top() + (valueHeight - kCardChangeIcon) / 2,
                               kCardChangeIcon, kCardChangeIcon);
                value.setLeft(change.right() + 1 + 6);
            }
            cell.text = shown.at(i).text;
            cell.color = shown.at(i).color;
            cell.copies = shown.at(i).copies;
            cell.textRect = value;
            at.cells.append(cell);
            x += width + kCardCellGap;
        }
        y += cellHeight + kCardLineGap;
    }
    // The loop added a gap after the last line as well; it is taken off again here.
    const int contentBottom = y - kCardLineGap;
    QRect edit, remove;
    if (canChange) {
        // The content is at least one cell high, so this centres the buttons on the first line
        // however many lines follow.
        const int buttonTop = top + (std::min(contentBottom - top, cellHeight) - kCardButton) / 2;
        edit = QRect(cardRight - kCardPadX - buttonsWidth + 1, buttonTop, kCardButton, kCardButton);
        remove = edit.translated(kCardButton + kCardButtonGap, 0);
    }
    // The height runs from the card's top edge to the content's end plus the padding, which gives
    // 12 pixels inside both at the top and at the bottom.
    at.card = QRect(cardLeft, itemRect.top() + kCardGap, cardRight - cardLeft + 1,
                    contentBottom + kCardPadY - (itemRect.top() + kCardGap));
    // Flips a rectangle within the card for right-to-left and leaves it alone otherwise. Null
    // rectangles are passed through, since the callers read null as "not shown".
    const auto mirrored = [&](const QRect &rect) {
        return rect.isNull() ? rect : QStyle::visualRect(direction, at.card, rect);
    };
    for (OtomatCardParts::Cell &cell : at.cells) {
        cell.captionRect = mirrored(cell.captionRect);
        cell.textRect = mirrored(cell.textRect);
    }
    at.depoChange = mirrored(change);
    at.edit = mirrored(edit);
    at.remove = mirrored(remove);
    return at;
}

// Replaces the page's plain removal with `removeWithCode`, run without waiting for it.
void deletesWithSecurityCode(RecordListPage &page, std::shared_ptr<PendingCode> pending)
{
    page.setRemoveHandler([&page, pending](const QJsonObject &record) {
        core::fireAndForget(removeWithCode(&page, pending, record), "machine deletion");
    });
}

// Opens adding and editing as pages. Without an `editor` the module's own forms are used: no
// record means a new machine, otherwise the form gets the record as the list holds it. The two
// lists of further arguments the factory receives are not needed for that.
void editsMachinesOnPages(RecordListPage &page, recordlist::EditorFactory editor)
{
    if (!editor) {
        editor = [](const std::optional<QJsonObject> &record, const QList<QJsonObject> &,
                    const std::optional<QJsonObject> &) {
            if (!record)
                return recordlist::EditorPage{.page = createOtomatEkle(),
                                              .title = Lang::txt(QStringLiteral("otomat_ekle"))};
            return recordlist::EditorPage{.page = createOtomatDuzenle(*record),
                                          .title = Lang::txt(QStringLiteral("otomat_duzenle"))};
        };
    }
    recordlist::editOnPages(page, std::move(editor));
}

void editsMachinesOnPages(RecordListPage &page)
{
    editsMachinesOnPages(page, {});
}

void composeOtomatlarPage(RecordListPage &page, std::shared_ptr<PendingCode> pending,
                          std::function<QCoro::Task<>(QWidget *, QJsonObject)> bind)
{
    // Inside the frame's own bar: the add button across the content, over the cards.
    auto *above = new recordlist::PanelHeader();
    // `makeAddButton` may return null; the header is then added without a button.
    if (QWidget *add = page.makeAddButton({.width = widget::SButton::fill}))
        above->addPanel(add);
    page.addAbove(above);
    deletesWithSecurityCode(page, std::move(pending));
    if (!bind)
        bind = [](QWidget *context, QJsonObject machine) {
            return openDepoBaglama(context, std::move(machine));
        };
    // The binding opens the page's own dialog.
    auto *binding = new QAction(Lang::txt(QStringLiteral("otomat_depo")), &page);
    // This has to stay the first card action: `OtomatCardDelegate::bindingAction` takes the action
    // at position 0 as the one belonging to the warehouse icon.
    page.addCardAction(binding, {.icon = depoBaglamaIcon()});
    // The machine is read from the action at the moment it is triggered, since one action serves
    // all cards. The page is the connection's context, so the lambda is not called once the page
    // is destroyed.
    QObject::connect(binding, &QAction::triggered, &page, [page = &page, bind, binding] {
        core::fireAndForget(bindThenReload(page, bind, recordlist::recordOf(binding)),
                            "machine warehouse binding");
    });
}

void composeOtomatlarPage(RecordListPage &page, std::shared_ptr<PendingCode> pending)
{
    composeOtomatlarPage(page, std::move(pending), {});
}

recordlist::Descriptor otomatlarDescriptor(std::shared_ptr<PendingCode> pending)
{
    return otomatlarDescriptor(otomatListCalls(), std::move(pending));
}

// Builds the page without starting it; the caller does that. One `PendingCode` per page keeps a
// code typed on one list out of reach of another.
RecordListPage *createOtomatlarPage(OtomatlarParts parts)
{
    auto pending = std::make_shared<PendingCode>();
    auto *page = new RecordListPage(otomatlarDescriptor(parts.calls, pending));
    page->setObjectName(QStringLiteral("otomatlarPage"));
    composeOtomatlarPage(*page, std::move(pending), parts.bindDepot);
    editsMachinesOnPages(*page, parts.editor);
    return page;
}

// ---- the module's factories ---------------------------------------------------------------------

QWidget *createOtomatlar()
{
    RecordListPage *page = createOtomatlarPage({});
    // After composing, so the handlers, the action and the editors are in place when the page
    // begins its work.
    page->start();
    return page;
}

QWidget *createOtomatEkle()
{
    return new OtomatEkle();
}

QWidget *createOtomatDuzenle(const QJsonObject &machine)
{
    return new OtomatDuzenle(machine);
}

QWidget *createOtomatV1ToV3()
{
    return new OtomatV1ToV3();
}

} // namespace otomat
