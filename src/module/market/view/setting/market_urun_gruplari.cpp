/*
 * Shows the product groups as a record list in which one group at a time can be open to list its
 * products. `UrunGrupParts` hangs on the list page as a child object and holds the state the cards
 * are drawn from: the open group, the groups being loaded and the products by group. A change to
 * that state is followed by a rebuild of the affected card, so the state has to be set first.
 * Adding and renaming go through the page's notifier, while products are loaded, added and removed
 * by direct calls that finish with a fresh load of the group.
 */
#include "module/market/view/setting/market_urun_gruplari.h"

#include "core/async/awaited_call.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/market/api/market_api.h"
#include "module/market/view/widget/widget_card_delegate.h"
#include "page/awaited_save.h"
#include "page/manager.h"
#include "page/message_dialog.h"
#include "page/overlay_dialog.h"
#include "page/page_shell.h"
#include "page/record_list/record_list_notifier.h"
#include "page/record_list/record_list_page.h"
#include "template/icon/material_icon.h"
#include "template/template.h"
#include "widget/button/s_button.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/display/divider.h"
#include "widget/display/page_parts.h"
#include "widget/input/s_text_input.h"
#include "widget/model/text_controller.h"
#include "widget/style/style.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace market {

namespace {

using core::Lang;

// Finds the nearest dialog around a widget by climbing its parents, so the content of a dialog can
// close it without being handed a pointer. Gives null when the widget sits in no dialog.
core::OverlayDialog *mugDialogOf(QWidget *widget)
{
    for (QWidget *at = widget; at; at = at->parentWidget()) {
        if (auto *dialog = qobject_cast<core::OverlayDialog *>(at))
            return dialog;
    }
    return nullptr;
}

// A price as its plain text form ("12.5"); none when the entry has none.
std::optional<QString> mugPrice(const QJsonObject &entry)
{
    // "price" goes before "salePrice", and an empty string or a null counts as absent: {"price":
    // "", "salePrice": 7} gives "7". A numeric zero is a price and gives "0".
    for (const char *key : {"price", "salePrice"}) {
        const QJsonValue value = entry.value(QLatin1String(key));
        if (value.isDouble())
            return QString::number(value.toDouble());
        if (value.isString() && !value.toString().isEmpty())
            return value.toString();
    }
    return std::nullopt;
}

} // namespace

// ----- Server calls ----------------------------------------------------------------------------

UrunGrupCalls UrunGrupCalls::server(UrunGrupCalls calls)
{
    // Replaces the calls that are empty and leaves the others, so a caller can swap a single call
    // and keep the server's for the rest. Running it on a filled set changes nothing.
    if (!calls.groups)
        calls.groups = [] { return MarketApi().urunGruplari(); };
    if (!calls.add)
        calls.add = [](std::optional<QString> branch, QString name) {
            return MarketApi().urunGrubuEkle(std::move(branch), std::move(name));
        };
    if (!calls.update)
        calls.update = [](std::optional<QString> branch, QString name, QString id) {
            return MarketApi().urunGrubuGuncelle(std::move(branch), std::move(name), std::move(id));
        };
    if (!calls.products)
        calls.products = [](QString id) { return MarketApi().grupUrunleri(std::move(id)); };
    if (!calls.addProduct)
        calls.addProduct = [](QString id, QString productId) {
            return MarketApi().grupUrunEkle(std::move(id), std::move(productId));
        };
    if (!calls.removeProduct)
        calls.removeProduct = [](QString id, QString entryId) {
            return MarketApi().grupUrunCikar(std::move(id), std::move(entryId));
        };
    if (!calls.search)
        calls.search = [](QString text) { return MarketApi().tumUrunler(std::move(text)); };
    return calls;
}

// ----- The page --------------------------------------------------------------------------------

// The page a card sits in.
static recordlist::RecordListPage *mugPageOf(QWidget *widget)
{
    for (QWidget *at = widget; at; at = at->parentWidget()) {
        if (auto *page = qobject_cast<recordlist::RecordListPage *>(at))
            return page;
    }
    return nullptr;
}

// The calls are filled here as well as in `composeUrunGruplariPage`, because the two functions are
// called separately and either may receive an empty set.
recordlist::Descriptor urunGruplariDescriptor(UrunGrupCalls calls)
{
    calls = UrunGrupCalls::server(std::move(calls));
    // The groups are a record-list page; its cards, the group popup and the products of the
    // expanded group are the page's own (`composeUrunGruplariPage`).
    recordlist::Descriptor d;
    d.topic = QStringLiteral("urunGrup");
    d.logName = QStringLiteral("market");
    // The create and update calls below are still needed on this read-only page: `saveGroup`
    // reaches them through the notifier.
    d.readOnly = true;
    d.icon = QStringLiteral("category");
    d.emptyKey = QStringLiteral("grup_bulunamadi");
    d.notices.added = QStringLiteral("grup_eklendi");
    d.notices.updated = QStringLiteral("grup_guncellendi");
    d.calls.list = calls.groups;
    // No group is being added to, so an add sends no branch.
    d.calls.create = [add = calls.add](QJsonObject values) {
        return add(std::nullopt, values.value(QStringLiteral("groupName")).toString());
    };
    // A rename sends the group's branch, which the rename puts beside the name.
    d.calls.update = [update = calls.update](QString id, QJsonObject values) {
        // Here the branch is a plain id string, as `saveGroup` writes it, unlike the object found
        // in a stored group. When the key is absent the value is undefined, `isString` is false
        // and no branch is sent.
        const QJsonValue branch = values.value(QStringLiteral("branch"));
        return update(branch.isString() ? std::optional<QString>(branch.toString()) : std::nullopt,
                      values.value(QStringLiteral("groupName")).toString(), id);
    };
    d.cards = [](QListView *list) -> recordlist::CardDelegate * {
        const QPointer<QListView> shown(list);
        return new WidgetCardDelegate(
            list,
            [shown](const QJsonObject &group) -> QWidget * {
                // The page and its parts are looked up when a card is built, since the descriptor
                // is made before either exists. The search covers direct children because the
                // parts object has the page as its parent. Before `composeUrunGruplariPage` has
                // run there are no parts, and a row gets an empty widget.
                recordlist::RecordListPage *page = mugPageOf(shown);
                auto *parts =
                    page ? page->findChild<UrunGrupParts *>(QString(), Qt::FindDirectChildrenOnly)
                         : nullptr;
                return parts ? parts->buildCard(core::ServerRecord::fromJson(group)) : new QWidget;
            },
            16, 12);
    };
    return d;
}

recordlist::Descriptor urunGruplariDescriptor()
{
    return urunGruplariDescriptor(UrunGrupCalls{});
}

// The page owns the returned object and deletes it with itself, so the caller may ignore the
// pointer, as the overload below does.
UrunGrupParts *composeUrunGruplariPage(recordlist::RecordListPage &page, UrunGrupCalls calls)
{
    return new UrunGrupParts(page, UrunGrupCalls::server(std::move(calls)));
}

void composeUrunGruplariPage(recordlist::RecordListPage &page)
{
    composeUrunGruplariPage(page, UrunGrupCalls{});
}

// Takes the calls as already filled; `composeUrunGruplariPage` sees to that, and the methods below
// invoke them without testing for an empty one.
UrunGrupParts::UrunGrupParts(recordlist::RecordListPage &page, UrunGrupCalls calls)
    : QObject(&page)
    , m_calls(std::move(calls))
    , m_page(&page)
{
    const QPointer<UrunGrupParts> self(this);
    m_page->progressBar()->setObjectName(QStringLiteral("urunGruplariBusy"));
    m_page->listView()->setObjectName(QStringLiteral("urunGrupList"));
    m_page->setAddHandler([self] {
        if (self)
            core::fireAndForget(self->addGroup(), "product group add");
    });
    // The edit button of a card emits the whole group record, so the rename gets the name and the
    // branch without another request.
    m_page->setEditHandler([self](const QJsonObject &group) {
        if (self)
            core::fireAndForget(self->renameGroup(core::ServerRecord::fromJson(group)),
                                "product group rename");
    });
    connect(&m_page->notifier(), &core::ChangeNotifier::changed, this, [self] {
        if (!self)
            return;
        // The page's name for the kit's retry.
        if (QWidget *retry = self->m_page->retryButton())
            retry->setObjectName(QStringLiteral("urunGruplariRetry"));
        // The first group opens once the groups are there.
        const recordlist::RecordListNotifier &groups = self->m_page->notifier();
        // `loadGroupItems` sets `m_expanded` before its first wait, so further change signals
        // during that load do not start it again. Closing the open group empties `m_expanded`, and
        // the next change of a loaded list then opens the first group anew.
        if (!groups.isLoading() && !self->m_expanded && !groups.records().isEmpty())
            core::fireAndForget(
                self->loadGroupItems(recordlist::idOf(groups.records().constFirst())),
                "group products");
    });
}

MarketUrunGruplari::MarketUrunGruplari(UrunGrupCalls calls, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("marketUrunGruplari"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const QPointer<MarketUrunGruplari> self(this);
    widget::SButton::Options addOptions;
    // `m_page` is created further down in this constructor. The handler reads it through `self` at
    // the press, when it is set.
    addOptions.onTab = [self] {
        if (self)
            emit self->m_page->addRequested();
    };
    addOptions.iconData = widget::IconData{tmpl::MaterialIcon::codePoint(QStringLiteral("add"))};
    auto *add = new widget::SButton(Lang::txt(QStringLiteral("grup_ekle")), addOptions);
    add->setObjectName(QStringLiteral("grupEkle"));
    core::PageAppBarOptions bar;
    bar.showBack = true;
    bar.title = Lang::txt(QStringLiteral("urun_gruplari"));
    bar.rightWidget = add;
    bar.framedRight = true;
    column->addWidget(new core::PageAppBar(bar, this));

    // The descriptor takes a copy of the calls and the next line moves them away, so these two
    // lines must keep their order.
    m_page = new recordlist::RecordListPage(urunGruplariDescriptor(calls), this);
    m_parts = composeUrunGruplariPage(*m_page, std::move(calls));
    column->addWidget(m_page, 1);
    // The parts have to be attached before the page starts, because the card builder looks for
    // them and the first change signal opens the first group.
    m_page->start();
}

QCoro::Task<> MarketUrunGruplari::load()
{
    QCoro::Task<> loading = m_page->notifier().load();
    co_await std::move(loading);
}

bool UrunGrupParts::isLoading() const
{
    return m_page->notifier().isLoading();
}

// Converts the notifier's current records at every call, in their order; the result is a copy that
// does not follow later reloads.
QList<core::ServerRecord> UrunGrupParts::groups() const
{
    QList<core::ServerRecord> shown;
    for (const QJsonObject &group : m_page->notifier().records())
        shown.append(core::ServerRecord::fromJson(group));
    return shown;
}

QWidget *UrunGrupParts::errorView() const
{
    return m_page->errorView();
}

// Searches the model's records and not the notifier's, since the row is used to address a card of
// the list. Gives -1 for a group that is not in the list, for instance after a reload without it.
int UrunGrupParts::rowOf(const QString &groupId) const
{
    const QList<QJsonObject> &shown = m_page->model()->records();
    for (int row = 0; row < shown.size(); ++row) {
        if (recordlist::idOf(shown.at(row)) == groupId)
            return row;
    }
    return -1;
}

QWidget *UrunGrupParts::cardOf(const QString &groupId) const
{
    auto *cards = qobject_cast<WidgetCardDelegate *>(m_page->cards());
    return cards ? cards->cardAt(rowOf(groupId)) : nullptr;
}

// Draws a group from the current state: the product panel is added when its id equals
// `m_expanded`. An empty `m_expanded` equals no id, so then the card is just its head line. The
// card is made without a parent and handed to the delegate.
QWidget *UrunGrupParts::buildCard(const core::ServerRecord &group)
{
    const widget::SchemeColors scheme = widget::style::scheme();
    const QPointer<UrunGrupParts> self(this);
    const QString id = group.objectId();
    auto *card = new QFrame;
    card->setObjectName(QStringLiteral("urunGrup_") + id);
    // The rule is bound to the card's own object name, for example #urunGrup_a1 for the group a1,
    // so that the border and background do not spread to the labels and buttons inside.
    card->setStyleSheet(QStringLiteral("#%1{background:%2;border:1px solid %3;border-radius:12px;}")
                            .arg(card->objectName(), widget::cssColor(scheme.surface),
                                 widget::cssColor(scheme.outline.lighter(130))));
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(16, 10, 12, 10);
    column->setSpacing(8);
    auto *head = new QHBoxLayout;
    QLabel *name = widget::textLabel(group.get(QStringLiteral("groupName")).toString(), 15, true,
                                     scheme.textColor(), card);
    name->setObjectName(QStringLiteral("grupAdi"));
    name->setAlignment(widget::lineStart());
    head->addWidget(name, 1);
    widget::SIconButton::Options look;
    look.iconColor = scheme.primary;
    // The record is copied into the button's handler, so the press does not depend on the `group`
    // reference, which is valid during this call alone.
    const QJsonObject record = group.toJson();
    auto *edit = new widget::SIconButton(
        widget::IconData{tmpl::MaterialIcon::codePoint(QStringLiteral("edit"))},
        [self, record](bool, const QString &) {
            if (self)
                emit self->m_page->editRequested(record);
        },
        look, card);
    edit->setObjectName(QStringLiteral("grupDuzenle"));
    head->addWidget(edit);
    auto *eye = new widget::SIconButton(
        widget::IconData{tmpl::MaterialIcon::codePoint(
            m_expanded == id ? QStringLiteral("visibility_off") : QStringLiteral("visibility"))},
        [self, id](bool, const QString &) {
            if (self)
                self->toggle(id);
        },
        look, card);
    eye->setObjectName(QStringLiteral("grupGoster"));
    head->addWidget(eye);
    column->addLayout(head);
    if (m_expanded == id) {
        column->addWidget(widget::divider(card));
        column->addWidget(buildPanel(id, card));
    }
    return card;
}

// Has the delegate make the card again, so callers update `m_expanded`, `m_groupLoading` or
// `m_products` beforehand; a change made afterwards would stay invisible until the next rebuild. A
// group no longer in the list is passed over.
void UrunGrupParts::refreshCard(const QString &groupId)
{
    if (auto *cards = qobject_cast<WidgetCardDelegate *>(m_page->cards())) {
        if (const int row = rowOf(groupId); row >= 0)
            cards->remake(row);
    }
}

// Draws one of three bodies under the same header: the loading panel, the text for an empty group,
// or a row per product. It reads the stored products and starts no request itself.
QWidget *UrunGrupParts::buildPanel(const QString &groupId, QWidget *parent)
{
    const widget::SchemeColors scheme = widget::style::scheme();
    // During a reload these are still the entries of the previous load. A group with three known
    // products shows "(3)" in the title above the loading panel, and a group loaded for the first
    // time shows "(0)".
    const QJsonArray entries = m_products.value(groupId);
    auto *panel = new QWidget(parent);
    panel->setObjectName(QStringLiteral("grupPaneli"));
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto *header = new QHBoxLayout;
    QLabel *title = widget::textLabel(
        QStringLiteral("%1 (%2)").arg(Lang::txt(QStringLiteral("urunler"))).arg(entries.size()), 13,
        true, scheme.textColor(), panel);
    title->setObjectName(QStringLiteral("grupUrunSayisi"));
    title->setAlignment(widget::lineStart());
    header->addWidget(title, 1);
    const QPointer<UrunGrupParts> self(this);
    QPushButton *add =
        widget::flatButton(Lang::txt(QStringLiteral("gruba_urun_ekle")), Qt::transparent,
                           scheme.primary, panel, QStringLiteral("add"));
    add->setObjectName(QStringLiteral("grubaUrunEkle"));
    connect(add, &QPushButton::clicked, panel, [self, groupId] {
        if (self)
            core::fireAndForget(self->showUrunEkleDialog(groupId), "add product dialog");
    });
    header->addWidget(add);
    column->addLayout(header);
    // Tested before the empty case, as otherwise a first load would claim that the group has no
    // products. The header with its add button is already in place, so a product can be added
    // while the list loads.
    if (m_groupLoading.contains(groupId)) {
        column->addWidget(widget::loadingPanel(QString(), panel));
        return panel;
    }
    if (entries.isEmpty()) {
        QLabel *none = widget::textLabel(Lang::txt(QStringLiteral("bu_grupta_urun_yok")), 13, false,
                                         QColor(Qt::gray), panel);
        none->setObjectName(QStringLiteral("grupUrunYok"));
        none->setAlignment(widget::lineStart());
        column->addWidget(none);
        return panel;
    }
    for (const QJsonValue &value : entries) {
        const QJsonObject entry = value.toObject();
        auto *row = new QWidget(panel);
        row->setObjectName(QStringLiteral("grupUrun"));
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(0, 2, 0, 2);
        line->setSpacing(10);
        line->addWidget(widget::iconLabel(QStringLiteral("inventory_2"), scheme.primary, 20, row));
        line->addWidget(widget::urunNameColumn(entry, row), 1);
        // A product without a usable price gets no label at all, and so no lone currency sign.
        if (const std::optional<QString> price = mugPrice(entry)) {
            QLabel *shown = widget::textLabel(*price + QStringLiteral(" TL"), 12, true,
                                              QColor(0x2e, 0x7d, 0x32), row);
            shown->setObjectName(QStringLiteral("urunFiyat"));
            line->addWidget(shown);
        }
        // This is the id of the entry as listed in the group, and it is what the remove call
        // takes. Adding works with the product id chosen in the search panel.
        const QString entryId = entry.value(QStringLiteral("objectId")).toString();
        widget::SIconButton::Options look;
        look.iconColor = tmpl::Template::colorRed();
        auto *remove = new widget::SIconButton(
            widget::IconData{0xe872},
            [self, groupId, entryId](bool, const QString &) {
                if (self)
                    core::fireAndForget(self->urunCikar(groupId, entryId), "product remove");
            },
            look, row);
        remove->setObjectName(QStringLiteral("grupUrunCikar"));
        line->addWidget(remove);
        column->addWidget(row);
    }
    return panel;
}

// Closing is local: the stored products stay and no request is made. Opening goes to the server
// every time, even when products from an earlier opening are stored, so the list shown is a fresh
// one.
void UrunGrupParts::toggle(const QString &groupId)
{
    if (m_expanded == groupId) {
        m_expanded.reset();
        refreshCard(groupId);
        return;
    }
    core::fireAndForget(loadGroupItems(groupId), "group products");
}

// Opens a group and loads its products. Besides `toggle`, the first change signal and a successful
// add or removal end up here, so after those the group concerned is the open one.
QCoro::Task<> UrunGrupParts::loadGroupItems(QString groupId)
{
    const QPointer<UrunGrupParts> self(this);
    // One group is open at a time: the one open before closes.
    const std::optional<QString> closed = m_expanded;
    // The state is set before the cards are remade. With A open and B requested, A is redrawn
    // without its panel and B with the loading panel.
    m_expanded = groupId;
    m_groupLoading.insert(groupId);
    if (closed && *closed != groupId)
        refreshCard(*closed);
    refreshCard(groupId);
    // Requests are numbered per group, so opening B does not discard an answer still on its way
    // for A; that answer is stored under A and A's card is redrawn closed.
    core::LatestRequest &requests = m_groupLoads[groupId];
    const quint64 request = requests.next();
    const auto products = m_calls.products;
    QCoro::Task<core::CallOutcome> waiting = core::awaitLatestCall(
        this, requests, request, [products, groupId] { return products(groupId); });
    const core::CallOutcome outcome = co_await std::move(waiting);
    // If a group is closed and opened again quickly, two requests run for it. The first answer is
    // no longer the latest and leaves here without touching the loading mark, which stays until
    // the second answer removes it. The test of `self` comes before any use of a member, as the
    // object may have been deleted during the wait.
    if (!outcome.latest || !self)
        co_return;
    m_groupLoading.remove(groupId);
    // A failure shows the reply and keeps the products of an earlier load, which the rebuilt card
    // then lists again.
    if (outcome.ok())
        m_products.insert(groupId, outcome.result.results);
    else
        core::MessageDialog::show(outcome.reply());
    refreshCard(groupId);
}

// Runs the name popup for both adding and renaming; the callers differ in the texts, the name
// filled in at the start and the `save` callback. `title` and `buttonKey` are translation keys.
// The result is true when the popup was closed by a successful save.
QCoro::Task<bool> UrunGrupParts::groupPopup(QString title, QString buttonKey, QString name,
                                            std::function<QCoro::Task<bool>(QString)> save)
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("urunGrupPopup"));
    // Form and loading panel share the same space, and a save switches between them. The text
    // field is hidden and not rebuilt, so it still holds the typed name when a save is refused.
    auto *stack = new QStackedLayout(content);
    auto *form = new QWidget(content);
    auto *column = new QVBoxLayout(form);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(12);
    QLabel *caption = widget::textLabel(Lang::txt(QStringLiteral("grup_adi")), 13, true,
                                        widget::style::scheme().textColor(), form);
    caption->setAlignment(widget::lineStart());
    column->addWidget(caption);
    auto *text = new widget::TextController(name, form);
    widget::STextInput::Options options;
    options.hintText = QStringLiteral("grup_adi_yazin");
    options.autoFocus = true;
    auto *input = new widget::STextInput(text, options, form);
    input->setObjectName(QStringLiteral("grupAdiText"));
    input->setFixedWidth(250);
    column->addWidget(input);
    QWidget *busy = widget::loadingPanel(QString(), content);
    const QPointer<QWidget> guard(content);
    const QPointer<widget::TextController> textGuard(text);
    auto *button = new widget::SButtonGrandient(
        Lang::txt(buttonKey),
        [guard, textGuard, stack, form, busy, save] {
            if (!guard || !textGuard)
                return;
            // The trimmed name is both tested and sent: "  Tea " is saved as "Tea", and a name of
            // blanks brings the toast and no request.
            const QString trimmed = textGuard->text().trimmed();
            if (trimmed.isEmpty()) {
                widget::Template::showToastAlert(guard, QStringLiteral("grup_adi_yazin"));
                return;
            }
            // The inner coroutine gets its values as parameters, not as captures. Parameters are
            // copied into the coroutine frame, whereas the captures of this temporary lambda would
            // be gone after the statement, while the save is still waiting.
            core::fireAndForget(
                [](QPointer<QWidget> guard, QStackedLayout *stack, QWidget *form, QWidget *busy,
                   std::function<QCoro::Task<bool>(QString)> save, QString name) -> QCoro::Task<> {
                    const core::SaveBusy saving{.set = [stack, form, busy](bool on) {
                        stack->setCurrentWidget(on ? busy : form);
                    }};
                    // The list's change tells its outcome and reloads; a refusal keeps the
                    // popup open with what was typed.
                    QCoro::Task<std::optional<bool>> call =
                        core::awaitedSave(guard, saving, [save, name] { return save(name); });
                    const std::optional<bool> saved = co_await std::move(call);
                    // An empty optional, which carries no answer, is treated like a refusal. The
                    // popup itself may also have been closed during the save, and then there is no
                    // dialog left to close.
                    if (!guard || !saved || !*saved)
                        co_return;
                    if (core::OverlayDialog *dialog = mugDialogOf(guard))
                        dialog->closeWith(true);
                }(guard, stack, form, busy, save, trimmed),
                "product group save");
        },
        {}, form);
    button->setObjectName(QStringLiteral("grupKaydet"));
    column->addWidget(button, 0, Qt::AlignLeft);
    stack->addWidget(form);
    stack->addWidget(busy);
    QCoro::Task<QVariant> shown = core::Manager::openPopupPage(content, m_page, Lang::txt(title));
    const QVariant result = co_await std::move(shown);
    // The type is tested as well as the value, because a popup closed in another way may return a
    // QVariant that holds no bool. That counts as not saved.
    co_return result.typeId() == QMetaType::Bool &&result.toBool();
}

// An id means rename, no id means add. The "branch" key is written when a branch is given and left
// out otherwise, and the create and update calls of the descriptor unpack the same keys. No member
// is used after the wait, so no guard is needed here.
QCoro::Task<bool> UrunGrupParts::saveGroup(std::optional<QString> id, QString name,
                                           std::optional<QString> branch)
{
    QJsonObject values{{QStringLiteral("groupName"), name}};
    if (branch)
        values.insert(QStringLiteral("branch"), *branch);
    QCoro::Task<core::RestResult> saving =
        id ? m_page->notifier().update(*id, values) : m_page->notifier().create(values);
    const core::RestResult result = co_await std::move(saving);
    co_return result.success;
}

QCoro::Task<> UrunGrupParts::addGroup()
{
    const QPointer<UrunGrupParts> self(this);
    QCoro::Task<bool> popup = groupPopup(QStringLiteral("urun_grup_ekle"), QStringLiteral("kaydet"),
                                         QString(), [self](QString name) -> QCoro::Task<bool> {
                                             // The popup can still be open when the parts are
                                             // deleted with their page; reporting false then keeps
                                             // the popup from closing as saved.
                                             if (!self)
                                                 co_return false;
                                             co_return co_await self->saveGroup(
                                                 std::nullopt, std::move(name), std::nullopt);
                                         });
    co_await std::move(popup);
}

QCoro::Task<> UrunGrupParts::renameGroup(core::ServerRecord group)
{
    const QPointer<UrunGrupParts> self(this);
    // The rename sends the group's branch beside its name (`Calls::update` reads it).
    std::optional<QString> branch;
    const QJsonValue stored = group.get(QStringLiteral("branch"));
    // A stored branch is an object: {"branch": {"objectId": "b7"}} gives "b7", which `saveGroup`
    // puts into the values as a string. Any other form, or an empty id, leaves the branch out of
    // the update.
    if (stored.isObject() &&
        !stored.toObject().value(QStringLiteral("objectId")).toString().isEmpty())
        branch = stored.toObject().value(QStringLiteral("objectId")).toString();
    const QString id = group.objectId();
    QCoro::Task<bool> popup =
        groupPopup(QStringLiteral("urun_grup_duzenle"), QStringLiteral("guncelle"),
                   group.get(QStringLiteral("groupName")).toString(),
                   [self, id, branch](QString name) -> QCoro::Task<bool> {
                       if (!self)
                           co_return false;
                       co_return co_await self->saveGroup(id, std::move(name), branch);
                   });
    co_await std::move(popup);
}

// Opens the product search for one group and adds the product chosen there. The dialog's own
// result is not used; the work is done from the panel's signal while the dialog is still open.
QCoro::Task<> UrunGrupParts::showUrunEkleDialog(QString groupId)
{
    const QPointer<UrunGrupParts> self(this);
    // Copied out of the member, so the dialog's body can build the search panel without reaching
    // back into this object.
    const auto search = m_calls.search;
    auto chosenId = std::make_shared<std::optional<QString>>();
    core::DialogOptions options;
    options.title = Lang::txt(QStringLiteral("urun_ekle"));
    options.constraints = QSize(500, 500);
    options.scrollable = false;
    options.onBottomWidget = [](core::Context context, core::DialogRefresh) -> QWidget * {
        auto *footer = new QWidget;
        auto *row = new QHBoxLayout(footer);
        row->setContentsMargins(12, 8, 12, 8);
        const QPointer<QWidget> from(context);
        widget::SButton::Options look;
        look.onTab = [footer] {
            if (core::OverlayDialog *dialog = mugDialogOf(footer))
                dialog->closeWith(QVariant());
        };
        auto *close = new widget::SButton(Lang::txt(QStringLiteral("kapat")), look, footer);
        close->setObjectName(QStringLiteral("urunEkleKapat"));
        row->addStretch(1);
        row->addWidget(close);
        return footer;
    };
    core::DialogBodyBuilder body = [search, chosenId, self, groupId](core::Context,
                                                                     core::DialogRefresh) {
        auto *panel = new widget::UrunAraPanel(search);
        const QPointer<widget::UrunAraPanel> guard(panel);
        QObject::connect(
            panel, &widget::UrunAraPanel::chosen, panel, [guard, self, groupId](QString id) {
                // The panel and the parts have different owners, the dialog and the page, so
                // either can be gone without the other.
                if (!guard || !self)
                    return;
                // One product per opening; the dialog closes once the add has answered.
                core::fireAndForget(
                    [](QPointer<widget::UrunAraPanel> guard, QPointer<UrunGrupParts> self,
                       QString groupId, QString id) -> QCoro::Task<> {
                        // `urunEkle` returns after its reload of the group as well, so the dialog
                        // stays open until the new list is in. It reports no outcome, which means
                        // the dialog also closes after a refused add, with the server's reply
                        // shown in a message of its own.
                        QCoro::Task<> adding = self->urunEkle(groupId, id);
                        co_await std::move(adding);
                        // Tested again because the user can close the dialog by its footer button
                        // while the add is running.
                        if (guard) {
                            if (core::OverlayDialog *dialog = mugDialogOf(guard))
                                dialog->closeWith(true);
                        }
                    }(guard, self, groupId, id),
                    "product add");
            });
        return static_cast<QWidget *>(panel);
    };
    QCoro::Task<QVariant> dialog = core::Manager::openDialog(std::move(body), m_page, options);
    co_await std::move(dialog);
}

// Adds a product and then reloads the group, so the new entry arrives with the id that a later
// removal needs; `productId` alone would not do for that.
QCoro::Task<> UrunGrupParts::urunEkle(QString groupId, QString productId)
{
    const QPointer<UrunGrupParts> self(this);
    const auto addProduct = m_calls.addProduct;
    QCoro::Task<core::CallOutcome> waiting = core::awaitCall(
        this, [addProduct, groupId, productId] { return addProduct(groupId, productId); });
    const core::CallOutcome outcome = co_await std::move(waiting);
    // Both tests come before the first use of a member, here `m_page` for the toast. If the owner
    // is gone the answer is dropped silently.
    if (!outcome.ownerAlive || !self)
        co_return;
    // After a refusal nothing on the server is known to have changed, so the stored products stay
    // and there is no reload.
    if (!outcome.ok()) {
        core::MessageDialog::show(outcome.reply());
        co_return;
    }
    widget::Template::showToastAlert(m_page, QStringLiteral("urun_gruba_basariyla_eklendi"),
                                     {.type = QStringLiteral("success")});
    co_await loadGroupItems(groupId);
}

// Asks first, then removes the entry and reloads the group. The ids are taken by value because the
// reload rebuilds the card, and with it the row whose button started this.
QCoro::Task<> UrunGrupParts::urunCikar(QString groupId, QString entryId)
{
    const QPointer<UrunGrupParts> self(this);
    widget::ConfirmOptions ask;
    ask.title = Lang::txt(QStringLiteral("emin_misiniz"));
    ask.description = Lang::txt(QStringLiteral("urun_gruptan_cikarilacak"));
    QCoro::Task<bool> asking = widget::Template::confirmDialog(m_page, {}, ask);
    const bool confirmed = co_await std::move(asking);
    // There are two waits here, the question and the call, and the object can be deleted during
    // either one, so `self` is tested after both.
    if (!self || !confirmed)
        co_return;
    const auto removeProduct = m_calls.removeProduct;
    QCoro::Task<core::CallOutcome> waiting = core::awaitCall(
        this, [removeProduct, groupId, entryId] { return removeProduct(groupId, entryId); });
    const core::CallOutcome outcome = co_await std::move(waiting);
    if (!outcome.ownerAlive || !self)
        co_return;
    if (!outcome.ok()) {
        core::MessageDialog::show(outcome.reply());
        co_return;
    }
    widget::Template::showToastAlert(m_page, QStringLiteral("urun_gruptan_basariyla_cikarildi"),
                                     {.type = QStringLiteral("success")});
    // The entry is not cut out of `m_products` by hand: the rows and the count in the title both
    // come from the server's new answer.
    co_await loadGroupItems(groupId);
}

} // namespace market
