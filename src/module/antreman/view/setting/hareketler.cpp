/*
 * Builds the exercise library page out of the generic record list page. The descriptor supplies
 * the calls, texts and cards, with muscle groups as the scopes and exercises as the records; two
 * further functions add the headers and the editor. createHareketlerPage joins them and starts the
 * page last, once it is fully set up.
 */
#include "module/antreman/public/hareketler.h"

#include "core/i18n/lang.h"
#include "core/model/server_record.h"
#include "module/antreman/api/antreman_api.h"
#include "module/antreman/view/setting/exercise_edit_page.h"
#include "module/antreman/view/setting/hareket_card_delegate.h"
#include "page/record_list/record_list_notifier.h"
#include "page/record_list/record_list_page.h"

#include <QListView>

namespace antreman {

using core::Lang;
using recordlist::Descriptor;

namespace {

// The editor takes groups as ServerRecord, while the list page hands out plain JSON scopes; this
// wraps one in the class name it belongs to.
core::ServerRecord hlGroup(const QJsonObject &group)
{
    return core::ServerRecord(QStringLiteral("AntremanKasGrubu"), group);
}

} // namespace

Descriptor hareketlerDescriptor()
{
    Descriptor d;
    d.topic = QStringLiteral("hareketler");
    d.logName = QStringLiteral("hareketler");
    d.addKey = QStringLiteral("hareket_ekle");
    d.emptyKey = QStringLiteral("grupta_hareket_yok");
    d.emptyIcon = QStringLiteral("fitness_center");
    d.listTopPadding = 0;
    // A group's exercises never stand under another group's button, nor the list from before
    // the editor under the busy bar.
    d.source.clearWhileLoading = true;
    // The exercises stay in the order the server gives them.
    d.sort = recordlist::asServed;
    d.cards = [](QListView *list) -> recordlist::CardDelegate * {
        // The list is passed as parent because the delegate's sizeHint takes the card width from
        // its parent's viewport.
        auto *cards = new HareketCardDelegate(list);
        // The signal does not say which picture arrived, so the whole viewport is repainted, and
        // paint then finds the picture in the cache. Without this a card would keep its
        // placeholder until something else repainted it.
        QObject::connect(cards->thumbs(), &HareketThumbs::arrived, list->viewport(),
                         qOverload<>(&QWidget::update));
        return cards;
    };
    d.calls.scopes = []() -> QCoro::Task<core::RestResult> {
        AntremanApi api;
        co_return co_await api.getKasGruplari();
    };
    // The id is taken by value so that it lives in the coroutine while the call runs.
    d.calls.listIn = [](QString groupId) -> QCoro::Task<core::RestResult> {
        AntremanApi api;
        co_return co_await api.sistemHareketler(std::move(groupId));
    };
    return d;
}

// Headers are added from top to bottom: first the bar with the group buttons, then the add button.
// The bar's own add button is turned off so that there is just one.
void composeHareketlerPage(recordlist::RecordListPage &page)
{
    page.addHeader(
        new recordlist::AppBarHeader({.backLabelKey = QStringLiteral("hareketler"),
                                      .backWidth = 140,
                                      .add = recordlist::AppBarHeader::Add::none,
                                      .scopes = {.namePrefix = QStringLiteral("kasGrubu_"),
                                                 .width = 150,
                                                 .textSize = 10,
                                                 .margin = 8,
                                                 .themedText = true}}));
    // The add button is a text button centred under the bar.
    if (QWidget *add = page.makeTextAddButton(false))
        page.addHeader(add, Qt::AlignHCenter);
    page.setNoScopePanel(recordlist::noticePanel(QStringLiteral("category"),
                                                 Lang::txt(QStringLiteral("kas_grubu_yok"))));
    page.setBusyBarKeepsRoom(false);
}

// Adding and editing share one editor page. Adding from a chosen group passes no exercise and that
// group; editing passes the exercise and no group, even though one is chosen.
void editsExercisesOnPages(recordlist::RecordListPage &page)
{
    recordlist::editOnPages(page, [](const std::optional<QJsonObject> &exercise,
                                     const QList<QJsonObject> &scopes,
                                     const std::optional<QJsonObject> &scope) {
        QList<core::ServerRecord> groups;
        groups.reserve(scopes.size());
        for (const QJsonObject &group : scopes)
            groups.append(hlGroup(group));
        // A new exercise starts in the chosen group; an edited one keeps its own.
        std::optional<core::ServerRecord> group;
        if (!exercise && scope)
            group = hlGroup(*scope);
        // The editor opens without the standard app bar.
        return recordlist::EditorPage{.page = new ExerciseEditPage(groups, exercise, group),
                                      .noAppBar = true};
    });
}

// The page has no parent here, so the caller takes ownership.
QWidget *createHareketlerPage()
{
    auto *page = new recordlist::RecordListPage(hareketlerDescriptor());
    composeHareketlerPage(*page);
    editsExercisesOnPages(*page);
    page->start();
    return page;
}

} // namespace antreman
