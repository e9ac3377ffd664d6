#include "module/antreman/public/hareketler.h"

#include "core/model/server_record.h"
#include "module/antreman/api/antreman_api.h"
#include "module/antreman/view/setting/exercise_edit_page.h"
#include "module/antreman/view/setting/hareket_card_delegate.h"
#include "page/record_list/record_list_notifier.h"
#include "page/record_list/record_list_page.h"

#include <QListView>

namespace antreman {

using recordlist::Descriptor;

namespace {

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
    d.backLabelKey = QStringLiteral("hareketler");
    d.backWidth = 140;
    d.addKey = QStringLiteral("hareket_ekle");
    d.textAdd = true;
    d.addBelowBar = true;
    d.emptyKey = QStringLiteral("grupta_hareket_yok");
    d.emptyIcon = QStringLiteral("fitness_center");
    d.noScopeKey = QStringLiteral("kas_grubu_yok");
    d.noScopeIcon = QStringLiteral("category");
    d.scopeButtons = {.namePrefix = QStringLiteral("kasGrubu_"),
                      .width = 150,
                      .textSize = 10,
                      .margin = 8,
                      .themedText = true};
    d.busyBarKeepsRoom = false;
    d.listTopPadding = 0;
    // A group's exercises never stand under another group's button, nor the list from before
    // the editor under the busy bar.
    d.source.clearWhileLoading = true;
    // The exercises stay in the order the server gives them.
    d.sort = [](QList<QJsonObject> &) {};
    d.cards = [](QListView *list, const recordlist::Descriptor &) -> recordlist::CardDelegate * {
        auto *cards = new HareketCardDelegate(list);
        QObject::connect(cards->thumbs(), &HareketThumbs::arrived, list->viewport(),
                         qOverload<>(&QWidget::update));
        return cards;
    };
    d.calls.scopes = []() -> QCoro::Task<core::RestResult> {
        AntremanApi api;
        co_return co_await api.getKasGruplari();
    };
    d.calls.listIn = [](QString groupId) -> QCoro::Task<core::RestResult> {
        AntremanApi api;
        co_return co_await api.sistemHareketler(std::move(groupId));
    };
    return d;
}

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
        return recordlist::EditorPage{.page = new ExerciseEditPage(groups, exercise, group),
                                      .noAppBar = true};
    });
}

QWidget *createHareketlerPage()
{
    auto *page =
        new recordlist::RecordListPage(new recordlist::RecordListNotifier(hareketlerDescriptor()));
    editsExercisesOnPages(*page);
    page->start();
    return page;
}

} // namespace antreman
