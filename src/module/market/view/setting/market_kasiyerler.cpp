/*
 * Shows the cashier definitions as a record list whose records are staff users, with a title bar
 * above it. The flat answer of the list call is regrouped into one JSON record per user, and each
 * card unpacks its record into branch blocks again. A block's button climbs from the card to the
 * list page and emits a request with that one definition; the handlers set on the page then run
 * the dialog as a detached coroutine. A save ends in a reload through the page's notifier. Pages
 * and widgets are held in a QPointer across waits, since they can be deleted while a dialog is
 * open.
 */
#include "module/market/view/setting/market_kasiyerler.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/market/api/market_kasiyer_api.h"
#include "module/market/view/widget/widget_card_delegate.h"
#include "module/usersearch/public/user_select_popup.h"
#include "page/page_shell.h"
#include "page/record_list/record_list_notifier.h"
#include "page/record_list/record_list_page.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/display/page_parts.h"
#include "widget/style/style.h"

#include <QJsonArray>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace market {

namespace {

using core::Lang;

// Fills the list and delete calls that are empty and keeps those given, so a second pass changes
// nothing. That matters because the widget's constructor runs it and `kasiyerlerDescriptor` runs
// it again on the same set. The editor's calls stay as they came.
MarketKasiyerler::Calls mkServerCalls(MarketKasiyerler::Calls calls)
{
    if (!calls.list) {
        calls.list = []() -> QCoro::Task<core::RestResult> {
            // A local of the coroutine, so it lives in the frame until the awaited call has
            // finished.
            MarketKasiyerApi api;
            QCoro::Task<core::RestResult> call = api.kasiyerListesi();
            core::RestResult result = co_await std::move(call);
            co_return result;
        };
    }
    if (!calls.remove)
        calls.remove = kasiyerSilCall();
    return calls;
}

// The page's records are the staff users: the definitions grouped under their user, each group
// one record ("objectId" the user's, "definitions" in the server's order).
std::function<QCoro::Task<core::RestResult>()>
mkGroupedList(std::function<QCoro::Task<core::RestResult>()> list)
{
    // The captured `list` is used before the first co_await and not after it: captures belong to
    // the lambda object, not to the coroutine frame, and a QCoro task starts running at once.
    return [list]() -> QCoro::Task<core::RestResult> {
        QCoro::Task<core::RestResult> call = list();
        core::RestResult result = co_await std::move(call);
        // A failure is passed on as it came, so the page sees the failed result and not an empty
        // list.
        if (!result.success)
            co_return result;
        // With two definitions of user u1 and one of u2, the page gets two records: u1 with an
        // array of two and u2 with an array of one.
        QJsonArray groups;
        for (const KasiyerGroup &group : groupKasiyerler(result.items)) {
            QJsonArray definitions;
            for (const core::ServerRecord &definition : group.definitions)
                definitions.append(definition.toJson());
            groups.append(QJsonObject{{QStringLiteral("objectId"), group.userId},
                                      {QStringLiteral("definitions"), definitions}});
        }
        result.results = groups;
        co_return result;
    };
}

// Reverses the packing done in `mkGroupedList`. A record that lacks a key gives an empty user id
// or no definitions, since a missing JSON value reads as an empty string or an empty array.
KasiyerGroup mkGroupOf(const QJsonObject &record)
{
    KasiyerGroup group;
    group.userId = record.value(QStringLiteral("objectId")).toString();
    for (const QJsonValue &definition : record.value(QStringLiteral("definitions")).toArray())
        group.definitions.append(core::ServerRecord::fromJson(definition.toObject()));
    return group;
}

// The list page a card sits in, found when one of its buttons is pressed.
recordlist::RecordListPage *mkPageOf(QWidget *widget)
{
    for (QWidget *at = widget; at; at = at->parentWidget()) {
        if (auto *page = qobject_cast<recordlist::RecordListPage *>(at))
            return page;
    }
    return nullptr;
}

// The arguments are taken by value because the button press that starts this coroutine ends long
// before the dialog does.
QCoro::Task<> mkEdit(QPointer<recordlist::RecordListPage> page, core::ServerRecord definition,
                     KasiyerEkleForm::Calls calls)
{
    const QList<core::ServerRecord> branches = kasiyerBranches();
    QCoro::Task<bool> editing = openKasiyerEditor(
        page,
        [definition, branches, calls] {
            return KasiyerEkleForm::editing(definition, branches, calls);
        },
        definition.get(QStringLiteral("uname")).toString(), QStringLiteral("kasiyer_duzenle"));
    const bool saved = co_await std::move(editing);
    // The page may be gone by the time the dialog closes, so the pointer is tested after the wait.
    // A cancelled edit causes no reload.
    if (page && saved)
        co_await page->notifier().load();
}

QCoro::Task<> mkRemove(QPointer<recordlist::RecordListPage> page, core::ServerRecord definition)
{
    QCoro::Task<bool> asking = widget::Template::confirmDialog(page, {});
    const bool confirmed = co_await std::move(asking);
    if (!page || !confirmed)
        co_return;
    // The kit's delete: busy, the call, its notice ("kasiyer_silindi" or the server's message)
    // and the reload.
    QCoro::Task<core::RestResult> removing = page->notifier().remove(definition.objectId());
    co_await std::move(removing);
}

} // namespace

recordlist::Descriptor kasiyerlerDescriptor(MarketKasiyerler::Calls calls)
{
    calls = mkServerCalls(std::move(calls));
    // The cards are the page's own; the kit adds nothing to them, the user search adds.
    recordlist::Descriptor d;
    d.topic = QStringLiteral("kasiyer");
    d.logName = QStringLiteral("market");
    d.readOnly = true;
    d.icon = QStringLiteral("point_of_sale");
    d.emptyKey = QStringLiteral("kasiyer_bulunamadi");
    d.notices.style = recordlist::NoticeStyle::dialog;
    d.notices.removed = QStringLiteral("kasiyer_silindi");
    d.calls.list = mkGroupedList(calls.list);
    // Receives the id of a single definition from `mkRemove`, although the page's own records
    // carry user ids. Deleting one branch block therefore leaves the user's other blocks alone.
    d.calls.remove = calls.remove;
    d.cards = [](QListView *list) -> recordlist::CardDelegate * {
        return new WidgetCardDelegate(
            list,
            [](const QJsonObject &group) -> QWidget * {
                // The buttons reach the page the card sits in once the card is on its row.
                auto card = std::make_shared<QPointer<QWidget>>();
                // The handlers are constructor arguments of the card, so they are made before it
                // exists. They share a pointer holder that is filled right after the card is built
                // and read at the press.
                const auto onEdit = [card](const core::ServerRecord &definition) {
                    if (recordlist::RecordListPage *page = mkPageOf(*card))
                        emit page->editRequested(definition.toJson());
                };
                const auto onDelete = [card](const core::ServerRecord &definition) {
                    if (recordlist::RecordListPage *page = mkPageOf(*card))
                        emit page->removeRequested(definition.toJson());
                };
                *card = new KasiyerCard(mkGroupOf(group), true, onEdit, onDelete);
                return card->data();
            },
            16, 14);
    };
    return d;
}

recordlist::Descriptor kasiyerlerDescriptor()
{
    return kasiyerlerDescriptor(MarketKasiyerler::Calls{});
}

// Expects a page made from `kasiyerlerDescriptor`: the handlers read the JSON they receive as one
// definition, which is what the card buttons emit, and not as a user's group.
void composeKasiyerlerPage(recordlist::RecordListPage &page, KasiyerEkleForm::Calls editor)
{
    page.progressBar()->setObjectName(QStringLiteral("kasiyerlerBusy"));
    page.listView()->setObjectName(QStringLiteral("kasiyerList"));
    const QPointer<recordlist::RecordListPage> self(&page);
    page.setEditHandler([self, editor](const QJsonObject &definition) {
        core::fireAndForget(mkEdit(self, core::ServerRecord::fromJson(definition), editor),
                            "cashier edit");
    });
    page.setRemoveHandler([self](const QJsonObject &definition) {
        core::fireAndForget(mkRemove(self, core::ServerRecord::fromJson(definition)),
                            "cashier delete");
    });
    // The page's name for the kit's retry, after each build of the list.
    QObject::connect(&page.notifier(), &core::ChangeNotifier::changed, &page, [self] {
        if (!self)
            return;
        // There may be no retry button at the moment, hence the null test.
        if (QWidget *retry = self->retryButton())
            retry->setObjectName(QStringLiteral("kasiyerlerRetry"));
    });
    page.emptyText()->setObjectName(QStringLiteral("kasiyerBulunamadi"));
}

void composeKasiyerlerPage(recordlist::RecordListPage &page)
{
    composeKasiyerlerPage(page, KasiyerEkleForm::Calls{});
}

MarketKasiyerler::MarketKasiyerler(Calls calls, QWidget *parent)
    : QWidget(parent)
    , m_calls(mkServerCalls(std::move(calls)))
{
    setObjectName(QStringLiteral("marketKasiyerler"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    const QPointer<MarketKasiyerler> self(this);
    const QColor primary = widget::style::scheme().primary;
    QPushButton *trigger =
        widget::flatButton(Lang::txt(QStringLiteral("yeni_kasiyer")), primary,
                           widget::style::scheme().onPrimary, nullptr, QStringLiteral("add"));
    trigger->setObjectName(QStringLiteral("yeniKasiyer"));
    // The popup wraps the trigger button, and it is the popup that goes into the title bar and is
    // kept as `m_newButton`. Choosing a user starts `create` for that user.
    auto *popup = new usersearch::UserSelectPopup(trigger, [self](const core::ServerRecord &user) {
        if (self)
            core::fireAndForget(self->create(user), "cashier create");
    });
    m_newButton = popup;
    core::PageAppBarOptions bar;
    bar.showBack = true;
    bar.title = Lang::txt(QStringLiteral("kasiyerler"));
    bar.rightWidget = popup;
    column->addWidget(new core::PageAppBar(bar, this));

    m_page = new recordlist::RecordListPage(kasiyerlerDescriptor(m_calls), this);
    composeKasiyerlerPage(*m_page, m_calls.editor);
    m_empty = m_page->emptyText();
    column->addWidget(m_page, 1);
    // Comes last, so that the handlers and object names are in place before the page begins its
    // work.
    m_page->start();
}

bool MarketKasiyerler::isLoading() const
{
    return m_page->notifier().isLoading();
}

// Flattens the groups back into single definitions, so the order is user by user and can differ
// from the order of the server's answer.
QList<core::ServerRecord> MarketKasiyerler::definitions() const
{
    QList<core::ServerRecord> shown;
    for (const QJsonObject &group : m_page->notifier().records())
        shown.append(mkGroupOf(group).definitions);
    return shown;
}

// Rows whose widget is missing or is not a `KasiyerCard` are skipped, so the result can be shorter
// than the number of rows.
QList<KasiyerCard *> MarketKasiyerler::cards() const
{
    QList<KasiyerCard *> shown;
    auto *cards = qobject_cast<WidgetCardDelegate *>(m_page->cards());
    for (int row = 0; cards && row < m_page->model()->rowCount(); ++row) {
        if (auto *card = qobject_cast<KasiyerCard *>(cards->cardAt(row)))
            shown.append(card);
    }
    return shown;
}

QWidget *MarketKasiyerler::errorView() const
{
    return m_page->errorView();
}

QCoro::Task<> MarketKasiyerler::load()
{
    QCoro::Task<> loading = m_page->notifier().load();
    co_await std::move(loading);
}

// `user` is a copy and the editor calls are copied to a local, so the dialog's builder does not
// depend on this widget staying alive. The reload needs it, which is why `self` is tested after
// the wait.
QCoro::Task<> MarketKasiyerler::create(core::ServerRecord user)
{
    const QPointer<MarketKasiyerler> self(this);
    const QList<core::ServerRecord> branches = kasiyerBranches();
    const KasiyerEkleForm::Calls calls = m_calls.editor;
    QCoro::Task<bool> editing = openKasiyerEditor(
        this, [user, branches, calls] { return new KasiyerEkleForm(user, branches, calls); },
        user.get(QStringLiteral("uname")).toString(), QStringLiteral("yeni_kasiyer"));
    const bool saved = co_await std::move(editing);
    if (self && saved)
        co_await load();
}

} // namespace market
