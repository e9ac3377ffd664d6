/*
 * Sets up the generic record list page for foods, grouped by category. A descriptor gives the page
 * its texts, its cards and its server calls, and the compose functions then add the bar and the
 * food form. The page calls back into the lambdas set here to make the card delegate, to ask the
 * server and to build the form. The view toggle keeps no state of its own: it reads and changes
 * the state of the page's card delegate.
 */
#include "module/diyetisyen/public/besinler.h"

#include "core/i18n/lang.h"
#include "core/model/server_record.h"
#include "module/diyetisyen/api/diyetisyen_api.h"
#include "module/diyetisyen/view/page/besin_card_delegate.h"
#include "module/diyetisyen/view/page/besin_ekle_page.h"
#include "page/record_list/record_list_notifier.h"
#include "page/record_list/record_list_page.h"
#include "template/icon/material_icon.h"
#include "template/theme/theme_access.h"

#include <QListView>
#include <QPointer>
#include <QToolButton>

namespace diyetisyen {

using core::Lang;
using recordlist::Descriptor;
using recordlist::RecordListPage;

namespace {

// The toggle names the view a press switches to.
void bsShowToggle(QToolButton *toggle, bool detailed)
{
    // With detailed cards the icon is view_list and the tip basit_gorunum; with simple ones they
    // are grid_view and detayli_gorunum.
    toggle->setIcon(tmpl::MaterialIcon::icon(detailed ? QStringLiteral("view_list")
                                                      : QStringLiteral("grid_view"),
                                             tmpl::getColors().onPrimary, 22));
    toggle->setToolTip(
        Lang::txt(detailed ? QStringLiteral("basit_gorunum") : QStringLiteral("detayli_gorunum")));
}

// The first icon is drawn for simple cards. After each effective press it is drawn again from the
// delegate's own state, so the two stay in step.
QToolButton *bsViewToggle(RecordListPage &page)
{
    auto *toggle = new QToolButton;
    toggle->setObjectName(QStringLiteral("besinlerViewToggle"));
    toggle->setAutoRaise(true);
    bsShowToggle(toggle, false);
    // The page may be gone before the toggle, so it is held weakly. The toggle is the context of
    // the connection, which ends with it, so a raw pointer does for the toggle.
    QPointer<RecordListPage> guarded(&page);
    QObject::connect(toggle, &QToolButton::clicked, toggle, [guarded, toggle] {
        // Null when the page is gone or its delegate is of another kind; the press then changes
        // nothing.
        auto *cards = guarded ? qobject_cast<BesinCardDelegate *>(guarded->cards()) : nullptr;
        if (!cards)
            return;
        // The same records in the other card: nothing is asked of the server.
        cards->setDetailed(!cards->detailed());
        guarded->remeasureCards();
        bsShowToggle(toggle, cards->detailed());
    });
    return toggle;
}

} // namespace

Descriptor besinlerDescriptor()
{
    Descriptor d;
    d.topic = QStringLiteral("besinler");
    d.logName = QStringLiteral("besinler");
    d.addKey = QStringLiteral("yeni_besin");
    d.emptyKey = QStringLiteral("henuz_besin_eklenmemis");
    d.emptyIcon = QStringLiteral("restaurant");
    d.notices.removed = QStringLiteral("besin_silindi");
    // A refused delete is the server's own message.
    d.notices.style = recordlist::NoticeStyle::dialog;
    d.deletion.confirmKey = QStringLiteral("onayla");
    // The record is ignored, so each food gets the same default question.
    d.deletion.question = [](const QJsonObject &) { return recordlist::DeleteQuestion{}; };
    d.listTopPadding = 6;
    // The foods stay in the order the server gives them.
    d.sort = recordlist::asServed;
    // The list must already have its model here, because the cache is tied to the signals of that
    // model. The delegate is a child of the list and goes with it.
    d.cards = [](QListView *list) -> recordlist::CardDelegate * {
        auto *cards = new BesinCardDelegate(list);
        // The heights are kept by row: a new list, rows that come, go, move or change, or the
        // other card kind, measure again.
        QAbstractItemModel *foods = list->model();
        // Resets and layout changes clear the cache before they happen, the row and data signals
        // below after the change.
        QObject::connect(foods, &QAbstractItemModel::modelAboutToBeReset, cards,
                         &BesinCardDelegate::clearCache);
        QObject::connect(foods, &QAbstractItemModel::layoutAboutToBeChanged, cards,
                         &BesinCardDelegate::clearCache);
        QObject::connect(foods, &QAbstractItemModel::rowsInserted, cards,
                         &BesinCardDelegate::clearCache);
        QObject::connect(foods, &QAbstractItemModel::rowsRemoved, cards,
                         &BesinCardDelegate::clearCache);
        QObject::connect(foods, &QAbstractItemModel::rowsMoved, cards,
                         &BesinCardDelegate::clearCache);
        QObject::connect(foods, &QAbstractItemModel::dataChanged, cards,
                         &BesinCardDelegate::clearCache);
        // Cards are measured a batch at a time: a category of thousands shows at once.
        list->setUniformItemSizes(false);
        list->setLayoutMode(QListView::Batched);
        // With 1000 foods the layout is done in 20 passes, with events handled in between.
        list->setBatchSize(50);
        list->setSpacing(0);
        list->setMouseTracking(false);
        return cards;
    };
    // The API object is a local of the coroutine, so it lives until the answer is in. Returning
    // the inner task without co_await would destroy the object while the call is still running.
    d.calls.scopes = []() -> QCoro::Task<core::RestResult> {
        DiyetisyenKategoriApi api;
        co_return co_await api.kategoriler();
    };
    // The id is taken by value: a coroutine keeps its parameters in its own frame, while a
    // reference could dangle after the first suspension.
    d.calls.listIn = [](QString categoryId) -> QCoro::Task<core::RestResult> {
        DiyetisyenBesinApi api;
        co_return co_await api.kategoridenBesinler(std::move(categoryId));
    };
    d.calls.remove = [](QString foodId) -> QCoro::Task<core::RestResult> {
        DiyetisyenBesinApi api;
        co_return co_await api.removeBesin(std::move(foodId));
    };
    return d;
}

// Bar and toggle without the food form, for a page that gets its editing in another way;
// composeFoodList() adds both.
void composeFoodListLook(RecordListPage &page)
{
    page.addHeader(new recordlist::AppBarHeader(
        {.backLabelKey = QStringLiteral("besinler"),
         .backWidth = 130,
         .itemsCentred = false,
         .add = recordlist::AppBarHeader::Add::tools,
         .framedAdd = true,
         .scopes = {.namePrefix = QStringLiteral("besinKategori_"), .width = 140}}));
    page.setBusyBarKeepsRoom(false);
    page.addBarTool(bsViewToggle(page));
}

void composeFoodList(RecordListPage &page)
{
    composeFoodListLook(page);
    editsFoodsOnPages(page);
}

// One callback serves both cases: a given food opens that food, no food opens an empty form. The
// list of records in the second parameter is not needed.
void editsFoodsOnPages(RecordListPage &page)
{
    recordlist::editOnPages(page, [](const std::optional<QJsonObject> &food,
                                     const QList<QJsonObject> &,
                                     const std::optional<QJsonObject> &category) {
        if (food) {
            const QString name = food->value(QStringLiteral("name")).toString();
            return recordlist::EditorPage{
                .page = new BesinEklePage(core::ServerRecord::fromJson(*food), std::nullopt),
                .title = name.isEmpty() ? Lang::txt(QStringLiteral("isimsiz_besin")) : name};
        }
        // Without a category the form gets nullopt and preselects nothing, which differs from
        // passing an empty id.
        const std::optional<QString> categoryId =
            category ? std::optional<QString>(recordlist::idOf(*category)) : std::nullopt;
        return recordlist::EditorPage{.page = new BesinEklePage(std::nullopt, categoryId),
                                      .title = Lang::txt(QStringLiteral("yeni_besin"))};
    });
}

// The page has no parent, so the caller takes it over. start() comes last, when the bar and the
// editor are in place.
QWidget *createBesinlerPage()
{
    auto *page = new RecordListPage(besinlerDescriptor());
    composeFoodList(*page);
    page->start();
    return page;
}

} // namespace diyetisyen
