/*
 * Builds the vending home's body, a monthly sales chart above a grid of machine cards, and runs
 * what follows when a member is picked on a card. The machine's vend path chooses the dialog: a
 * balance transfer for `mdb`, a choice of shelf for the rest. A tapped shelf may first ask for a
 * sugar level and then sends one vend command. These flows are coroutines that hold the page by
 * `QPointer`, since it can be destroyed while they wait. Shelves once read stay in `m_cache` until
 * the next `query`, and `m_homeLoads` keeps an answer from before that query out of it.
 */
#include "module/otomat/view/otomat_home_content.h"

#include "core/async/awaited_call.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/otomat/api/otomat_api.h"
#include "module/otomat/view/widgets/otomat_card.h"
#include "module/usersearch/public/user_select_popup.h"
#include "page/manager.h"
#include "page/message_dialog.h"
#include "page/overlay_dialog.h"
#include "template/template.h"
#include "widget/button/s_button.h"
#include "widget/chart/column_chart.h"
#include "widget/container/containers.h"
#include "widget/display/busy_bar.h"
#include "widget/layout/responsive_grid_layout.h"
#include "widget/style/style.h"

#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

namespace otomat {

// The shelf dialog's state, shared by its body builds and its load.
struct ShelfDialogState
{
    // True from the start, so a body built before the load ends shows the busy bar and not the
    // text for an empty list.
    bool loading = true;
    // Empty after the load both for a machine without shelves and for a call that threw; the
    // dialog shows the same text for either.
    QList<core::ServerRecord> shelves;
};

// The cashless session dialog's state.
struct MdbDialogState
{
    // Set when a press is accepted and cleared after a failed call. Success leaves it set, because
    // the dialog is closed then.
    bool busy = false;
    //! One key per opened dialog: a press after an answer lost on the way opens no second one.
    QString key = core::ApiRequest::newIdempotencyKey();
};

namespace {

using core::Lang;

constexpr QLatin1StringView kDeviceIcon{"phone_android"};

// Climbs from `context` through its parents to the nearest overlay dialog and closes it with
// `value`, which whoever awaits `openDialog` receives. Stopping at the first match keeps a dialog
// further up open. A null `context`, or one with no dialog above it, does nothing.
void closeDialog(core::Context context, const QVariant &value)
{
    for (QWidget *widget = context; widget; widget = widget->parentWidget()) {
        if (auto *dialog = qobject_cast<core::OverlayDialog *>(widget)) {
            dialog->closeWith(value);
            return;
        }
    }
}

// The lines stand in a fixed order: motor name, product, price, reason. A shelf without a product
// ends after its name and the reason, with no price, badge or dimming. One blocked for another
// reason keeps product and price, then gets the reason, the "block" badge and the dimmed look. A
// missing price is shown as a default `Money`.
OtomatCard::Face shelfFace(const core::ServerRecord &shelf)
{
    OtomatCard::Face face;
    // Room for four lines: name, product, price and why the shelf cannot vend.
    face.height = 112;
    face.lines.append(shelf.get(QStringLiteral("motorAdi")).toString());
    const ShelfBlock block = shelfBlock(shelf);
    if (block == ShelfBlock::noProduct) {
        face.lines.append(Lang::txt(shelfBlockKey(block)));
        return face;
    }
    const QJsonValue product = shelf.get(QStringLiteral("product"));
    // A `product` that is not an object adds no line, so the price moves up to second place.
    if (product.isObject())
        face.lines.append(product.toObject().value(QStringLiteral("productName")).toString());
    // The price the vend charges, which is the shelf's own one when the shelf sets it.
    const std::optional<core::Money> price = shelfPrice(shelf);
    // Kept left to right, so an Arabic card reads "12,50 ₺" as every other figure does.
    face.lines.append(QChar(0x2066) + tmpl::Template::toMoney(price.value_or(core::Money())) +
                      QStringLiteral(" ₺") + QChar(0x2069));
    if (block != ShelfBlock::none) {
        face.lines.append(Lang::txt(shelfBlockKey(block)));
        face.endBadge = QStringLiteral("block");
        face.dimmed = true;
    }
    return face;
}

// Where a body's grid goes: a widget holding a responsive grid of `cards`.
QWidget *cardGrid(const QList<QWidget *> &cards, widget::GridSpan span, QWidget *parent)
{
    auto *holder = new QWidget(parent);
    auto *grid = new widget::ResponsiveGridLayout(holder);
    grid->setGutters(12, 12);
    for (QWidget *card : cards)
        grid->addWidget(card, span);
    return holder;
}

// The label is made without a parent; the caller has to hand it to a layout, a panel or a dialog,
// which then takes it over.
QWidget *centredText(const QString &text, const QString &name)
{
    auto *label = new QLabel(text);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

// `salesChart` turns the server's entries into months, totals and an axis step. Months and totals
// are matched by position, so the order of either list must not change alone.
QWidget *salesChartPanel(const QJsonArray &entries)
{
    const SalesChart data = salesChart(entries);
    auto *chart = new widget::ColumnChart;
    chart->setObjectName(QStringLiteral("aylikSatisGrafigi"));
    chart->setLegendVisible(false);
    chart->setValueLabelsVisible(false);
    chart->setColumnRadius(4);
    chart->setValueStep(data.interval);
    const QLocale locale;
    QStringList categories;
    // The locale names the month, and `latinFigures` then sets the digits of the year, so a locale
    // with its own digits still matches the rest of the client.
    for (const QDate &month : data.months)
        categories.append(
            tmpl::Template::latinFigures(locale.toString(month, QStringLiteral("MMM yyyy"))));
    chart->setCategories(categories);
    // Whole figures grouped as the language groups them, in the client's one digit style; the
    // tooltip keeps the total.
    chart->setValueText([locale](double value) {
        // Zero decimals round the label: 1234.56 reads "1,235" under an English locale.
        return tmpl::Template::latinFigures(locale.toString(value, 'f', 0));
    });
    chart->setSeries({widget::ChartSeries{
        Lang::txt(QStringLiteral("toplam")), widget::style::scheme().secondary, data.totals, {}}});
    // Both lists are captured by value because the chart calls this long after the function has
    // returned. The series number is ignored, there being one series. Category 2 takes the third
    // month and the third total; `value()` gives an empty or default entry for an index out of
    // range, where `at()` would assert.
    chart->setTooltipText([categories, totals = data.totals](int, int category) {
        return QStringLiteral("%1 : %2 ₺")
            .arg(categories.value(category))
            .arg(tmpl::Template::toMoney(totals.value(category)));
    });
    chart->setMinimumHeight(260);
    auto *panel = new widget::SContentPrimaryContainer(chart, {.margin = QMargins()});
    panel->setObjectName(QStringLiteral("satisGrafigiPaneli"));
    return panel;
}

} // namespace

// `build()` may return null; the page then keeps an empty layout.
OtomatHomePageContent::OtomatHomePageContent(core::BranchSelectorKey key, QWidget *parent)
    : QWidget(parent)
    , m_key(std::move(key))
    , m_api(std::make_shared<OtomatApi>())
{
    setObjectName(QStringLiteral("otomatHomePageContent"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (QWidget *content = build())
        layout->addWidget(content);
}

OtomatHomePageContent::~OtomatHomePageContent() = default;

// Emptying the cache and advancing the counter both come before the request is awaited. A shelf
// call already on its way therefore counts as outdated when it answers, and cannot put old shelves
// back into the emptied cache.
QCoro::Task<core::RestResult> OtomatHomePageContent::query(std::optional<core::ServerRecord>)
{
    // The branch is not sent: the server answers what the user may see.
    m_cache.clear();
    m_homeLoads.next();
    // The local copy keeps the client alive until the reply comes, even if the page is destroyed
    // meanwhile; no member is touched after the wait.
    std::shared_ptr<OtomatApi> api = m_api;
    QCoro::Task<core::RestResult> request = api->homePage();
    core::RestResult result = co_await std::move(request);
    co_return result;
}

// Replaces `m_machines` at each build, so anything that outlives a build must hold its own copy of
// a machine, as the cards do.
QWidget *OtomatHomePageContent::getBody(core::Context, QJsonObject result)
{
    m_machines = homeMachines(result);
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("otomatHomeBody"));
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 10, 0, 0);
    column->setSpacing(16);
    // A missing or mistyped field gives an empty array, so the chart is still built, from no
    // entries.
    column->addWidget(salesChartPanel(result.value(QStringLiteral("aylikSatisOzeti")).toArray()));
    if (m_machines.isEmpty()) {
        QWidget *none = centredText(Lang::txt(QStringLiteral("tanimli_otomat_bulunmuyor")),
                                    QStringLiteral("tanimliOtomatBulunmuyor"));
        auto *panel = new widget::SContentPrimaryContainer(none, {.margin = QMargins()});
        panel->setMinimumHeight(80);
        column->addWidget(panel);
    } else {
        QList<QWidget *> cards;
        cards.reserve(m_machines.size());
        for (const HomeMachine &machine : std::as_const(m_machines))
            cards.append(machineCard(machine));
        QWidget *grid = cardGrid(cards, {.xs = 6, .sm = 4, .md = 3, .lg = 2}, body);
        grid->setObjectName(QStringLiteral("otomatKartlari"));
        column->addWidget(grid);
    }
    column->addSpacing(100);
    // Takes up the spare height, which keeps the chart and the cards at the top of a tall page.
    column->addStretch(1);
    return body;
}

// Returns the popup that wraps the card, not the card itself, so a press on the card leads to the
// choice of a member and from there to `startDeviceSelection`. The start badge tells the vend
// path: "keyboard" for `mdb`, "wifi" otherwise.
QWidget *OtomatHomePageContent::machineCard(const HomeMachine &machine)
{
    OtomatCard::Face face;
    face.icon = kDeviceIcon;
    face.lines = {machine.label};
    face.startBadge = vendPathOf(machine.record) == VendPath::mdb ? QStringLiteral("keyboard")
                                                                  : QStringLiteral("wifi");
    if (machine.isV1)
        face.endBadge = QStringLiteral("warning");
    auto *card = new OtomatCard(face);
    card->setObjectName(QStringLiteral("otomat_") + machine.record.objectId());
    // The callback may come after the page is gone, so it checks this pointer instead of using
    // `this`.
    const QPointer<OtomatHomePageContent> self(this);
    auto *popup =
        new usersearch::UserSelectPopup(card, [self, machine](const core::ServerRecord &member) {
            if (self)
                self->startDeviceSelection(machine, member);
        });
    popup->setObjectName(QStringLiteral("uyeSec_") + machine.record.objectId());
    return popup;
}

// Starts the flow without waiting for it. The coroutines take their arguments by value, since the
// references passed here may end before the first wait is over. The transfer needs the whole
// member, to show the name; the shelves need the id alone.
void OtomatHomePageContent::startDeviceSelection(const HomeMachine &machine,
                                                 const core::ServerRecord &member)
{
    const QPointer<OtomatHomePageContent> self(this);
    if (vendPathOf(machine.record) == VendPath::mdb)
        core::fireAndForget(runMdb(self, machine, member), "vending session");
    else
        core::fireAndForget(runShelves(self, machine, member.objectId()), "vending shelves");
}

// The body, the footer and the running call share one state through a `shared_ptr`, because the
// call can outlast the dialog and this coroutine.
QCoro::Task<> OtomatHomePageContent::runMdb(QPointer<OtomatHomePageContent> self,
                                            HomeMachine machine, core::ServerRecord member)
{
    if (!self)
        co_return;
    auto state = std::make_shared<MdbDialogState>();
    const QString name = member.get(QStringLiteral("uname")).toString();
    core::DialogOptions options;
    options.title = Lang::txt(QStringLiteral("otomata_bakiye_aktar"));
    options.autoSize = true;
    options.constraints = QSize(420, 320);
    // The button is in the mode's colour: a filled footer would hide it.
    options.footerStyle = core::DialogHeaderStyle::minimal;
    // Reads `busy` while building, so a footer built during the call comes with its button
    // disabled.
    options.onBottomWidget = [state, machine, member](core::Context context,
                                                      core::DialogRefresh refresh) -> QWidget * {
        auto *bar = new QWidget;
        auto *row = new QHBoxLayout(bar);
        row->setContentsMargins(12, 8, 12, 8);
        const QPointer<QWidget> dialog(context);
        auto *button = new widget::SButton(
            Lang::txt(QStringLiteral("bakiye_aktar")),
            {.onTab =
                 [state, machine, member, dialog, refresh] {
                     // Tests the state and not the button, so a second press that arrives before
                     // the button is rebuilt is ignored too.
                     if (state->busy || !dialog)
                         return;
                     refresh([state] { state->busy = true; });
                     // This coroutine lambda captures nothing and takes all it needs as
                     // parameters. Parameters are copied into the coroutine's frame, while
                     // captures would die with the temporary lambda at the first wait.
                     core::fireAndForget(
                         [](std::shared_ptr<MdbDialogState> state, HomeMachine machine,
                            core::ServerRecord member, QPointer<QWidget> dialog,
                            core::DialogRefresh refresh) -> QCoro::Task<> {
                             // Its own client: the key goes with this call and no other.
                             auto api = std::make_shared<OtomatApi>();
                             api->setIdempotencyKey(state->key);
                             QCoro::Task<core::CallOutcome> pending =
                                 core::awaitCall(dialog.data(), [api, machine, member] {
                                     return api->mdbOturumBaslat(member.objectId(),
                                                                 machine.record.objectId());
                                 });
                             const core::CallOutcome outcome = co_await std::move(pending);
                             // Once the dialog is closed there is nothing to refresh or close, so
                             // the outcome is dropped without a message.
                             if (!outcome.ownerAlive || !dialog)
                                 co_return;
                             if (outcome.ok()) {
                                 core::MessageDialog::show(
                                     Lang::txt(QStringLiteral("otomattan_urun_secilebilir")),
                                     core::MessageDialogType::success);
                                 closeDialog(dialog, true);
                                 co_return;
                             }
                             core::MessageDialog::show(outcome.failureNotice());
                             // Frees the button of the same dialog. A new press sends the same key
                             // again, as the key lives in `state`; closing and reopening the
                             // dialog makes a new one.
                             refresh([state] { state->busy = false; });
                         }(state, machine, member, dialog, refresh),
                         "vending session start");
                 },
             .width = 200,
             .height = 44});
        button->setObjectName(QStringLiteral("bakiyeAktar"));
        button->setEnabled(!state->busy);
        row->addStretch(1);
        row->addWidget(button);
        row->addStretch(1);
        return bar;
    };
    // Shows the member's name as the thing to confirm, and the busy bar in its place while the
    // call runs.
    core::DialogBodyBuilder body = [state, name](core::Context, core::DialogRefresh) -> QWidget * {
        if (state->busy) {
            auto *holder = new QWidget;
            auto *centre = new QVBoxLayout(holder);
            centre->addWidget(widget::busyBar(QStringLiteral("bakiyeAktariliyor"), holder), 0,
                              Qt::AlignCenter);
            return holder;
        }
        QWidget *label = centredText(name, QStringLiteral("uyeAdi"));
        label->setMinimumSize(320, 80);
        return label;
    };
    QCoro::Task<QVariant> shown =
        core::Manager::openDialog(std::move(body), self.data(), std::move(options));
    co_await std::move(shown);
}

// Answers from the cache where it can, else asks the server. An empty list also stands for a
// destroyed page or a call that threw, so the caller cannot tell these from a machine without
// shelves.
QCoro::Task<QList<core::ServerRecord>>
OtomatHomePageContent::loadShelves(QPointer<OtomatHomePageContent> self, QString machineId)
{
    if (!self)
        co_return {};
    for (const OtomatUrunlerModel &entry : std::as_const(self->m_cache)) {
        // An empty entry is no hit, and none is stored below, so a machine that had no shelves is
        // asked for again at each opening.
        if (entry.otomatId == machineId && !entry.raflar.isEmpty())
            co_return entry.raflar;
    }
    // A home load started meanwhile empties the cache; this answer then belongs to the old one.
    const quint64 load = self->m_homeLoads.current();
    std::shared_ptr<OtomatApi> api = self->m_api;
    QCoro::Task<core::CallOutcome> pending =
        core::awaitLatestCall(self.data(), self->m_homeLoads, load,
                              [api, machineId] { return api->otomatRaflari(machineId); });
    const core::CallOutcome outcome = co_await std::move(pending);
    if (outcome.thrown || !outcome.ownerAlive || !self)
        co_return {};
    // The records of the reply, whatever its success flag.
    QList<core::ServerRecord> shelves = outcome.result.items;
    // An outdated answer is still returned to the dialog that waits for it; it is just not stored.
    // If the counter stood at 3 when the call began and a home load moved it to 4, the shelves are
    // shown and the cache stays as it was.
    if (outcome.latest && !shelves.isEmpty()) {
        // Two dialogs of one machine may have loaded side by side: one entry per machine.
        for (qsizetype i = self->m_cache.size() - 1; i >= 0; --i) {
            if (self->m_cache.at(i).otomatId == machineId)
                self->m_cache.removeAt(i);
        }
        self->m_cache.append({machineId, shelves});
    }
    co_return shelves;
}

// Opens the dialog at once and loads from its `onInit`, so the busy bar covers the wait. The
// dialog stays open after a tap on a shelf, which allows another one to follow.
QCoro::Task<> OtomatHomePageContent::runShelves(QPointer<OtomatHomePageContent> self,
                                                HomeMachine machine, QString userId)
{
    if (!self)
        co_return;
    auto state = std::make_shared<ShelfDialogState>();
    core::DialogOptions options;
    options.title = Lang::txt(QStringLiteral("raf_secimi"));
    options.constraints = QSize(1100, 480);
    options.scrollable = false;
    // `loading` is cleared however the load ended, since a failure comes back as an empty list;
    // the busy bar would stay otherwise.
    options.onInit = [self, state, machineId = machine.record.objectId()]() -> QCoro::Task<> {
        QCoro::Task<QList<core::ServerRecord>> loading = loadShelves(self, machineId);
        state->shelves = co_await std::move(loading);
        state->loading = false;
    };
    core::DialogBodyBuilder body = [self, state, machine, userId](core::Context context,
                                                                  core::DialogRefresh) {
        auto *holder = new QWidget;
        holder->setObjectName(QStringLiteral("rafSecimi"));
        // The whole width the window leaves the dialog, 400 pixels high.
        const QWidget *window = context ? context->parentWidget() : nullptr;
        const int width = window ? window->width() - 64 : 900;
        // A window 1000 wide gives 936, one of 300 gives 236 and is raised to 280, one of 1400
        // gives 1336 and is cut to 1100. Without a window the width is 900.
        holder->setFixedSize(std::clamp(width, 280, 1100), 400);
        auto *column = new QVBoxLayout(holder);
        column->setContentsMargins(12, 12, 12, 12);
        if (state->loading) {
            column->addWidget(widget::busyBar(QStringLiteral("raflarYukleniyor"), holder));
            column->addStretch(1);
            return holder;
        }
        if (state->shelves.isEmpty()) {
            column->addWidget(
                centredText(QStringLiteral("Seçim Bulunmuyor"), QStringLiteral("secimBulunmuyor")),
                1);
            return holder;
        }
        QList<QWidget *> cards;
        const QPointer<QWidget> dialog(context);
        for (const core::ServerRecord &shelf : std::as_const(state->shelves)) {
            // The tap holds its own copy of the shelf, so it does not depend on the list in
            // `state` staying as it is.
            auto *card = new OtomatCard(shelfFace(shelf), [self, machine, shelf, userId, dialog] {
                // The machine refuses these anyway; the card already says why.
                if (shelfBlock(shelf) != ShelfBlock::none)
                    return;
                core::fireAndForget(tapShelf(self, machine, shelf, userId, dialog),
                                    "vending shelf");
            });
            card->setObjectName(QStringLiteral("raf_") + shelf.objectId());
            cards.append(card);
        }
        auto *scroll = new QScrollArea(holder);
        // Lets the inner widget follow the width of the view, so the grid arranges its cards for
        // the room there is.
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        auto *inner = new QWidget;
        auto *innerColumn = new QVBoxLayout(inner);
        innerColumn->setContentsMargins(0, 0, 0, 0);
        innerColumn->addWidget(cardGrid(cards, {.xs = 6, .sm = 4, .md = 3}, inner));
        innerColumn->addStretch(1);
        scroll->setWidget(inner);
        column->addWidget(scroll, 1);
        return holder;
    };
    QCoro::Task<QVariant> shown =
        core::Manager::openDialog(std::move(body), self.data(), std::move(options));
    co_await std::move(shown);
}

// Checks the block again, so that no caller can get a blocked shelf past this point. `over` is the
// shelf dialog, the parent for the dialogs opened next; the page stands in if it has closed.
QCoro::Task<> OtomatHomePageContent::tapShelf(QPointer<OtomatHomePageContent> self,
                                              HomeMachine machine, core::ServerRecord shelf,
                                              QString userId, QPointer<QWidget> over)
{
    if (!self || shelfBlock(shelf) != ShelfBlock::none)
        co_return;
    // Stays unset for a shelf that needs no sugar, which `extraText` is told as such and not as a
    // level of zero.
    std::optional<int> sugar;
    if (needsSugar(shelf)) {
        core::DialogOptions options;
        options.title = Lang::txt(QStringLiteral("seker_orani"));
        options.autoSize = true;
        options.constraints = QSize(460, 360);
        core::DialogBodyBuilder body = [](core::Context context, core::DialogRefresh) {
            QList<QWidget *> tiles;
            const QPointer<QWidget> dialog(context);
            for (const SugarOption &option : kSugarOptions) {
                const int level = option.level;
                auto *tile = new widget::SButton(Lang::txt(QLatin1String(option.key)),
                                                 {.onTab =
                                                      [dialog, level] {
                                                          if (dialog)
                                                              closeDialog(dialog, level);
                                                      },
                                                  .width = widget::SButton::fill,
                                                  .height = 75});
                tile->setObjectName(QLatin1String(option.key));
                tiles.append(tile);
            }
            QWidget *grid = cardGrid(tiles, {.xs = 6}, nullptr);
            grid->setObjectName(QStringLiteral("sekerOrani"));
            grid->setContentsMargins(12, 12, 12, 12);
            return grid;
        };
        QCoro::Task<QVariant> chosen = core::Manager::openDialog(
            std::move(body), over ? over.data() : self.data(), std::move(options));
        const QVariant level = co_await std::move(chosen);
        // Closing the question without a choice gives an invalid value and sends no vend. A level
        // of 0 would still pass, as a `QVariant` holding 0 is valid and not null.
        if (!self || !level.isValid() || level.isNull())
            co_return;
        sugar = level.toInt();
    }
    QCoro::Task<> sending = sendVend(self, machine, shelf, userId, extraText(sugar), over);
    co_await std::move(sending);
}

// Runs the command inside a loader dialog; its true or false answer is not used here.
QCoro::Task<> OtomatHomePageContent::sendVend(QPointer<OtomatHomePageContent> self,
                                              HomeMachine machine, core::ServerRecord shelf,
                                              QString userId, QString extra, QPointer<QWidget> over)
{
    if (!self)
        co_return;
    // One key for this tap, kept by the loader's retry: a resend after a lost answer is the
    // same vend, and the server books it once.
    const QString key = core::ApiRequest::newIdempotencyKey();
    const KomutGonder command{machine.record.objectId(), motorIdOf(shelf), extra, userId,
                              machine.isV1};
    std::shared_ptr<OtomatApi> api = self->m_api;
    core::LoaderDialogOptions options;
    // Captures the key by value, so each run of this call sends the same one. Two taps on one
    // shelf go through `sendVend` twice, get two keys and count as two vends.
    options.onExec = [api, command, key] { return api->komutGonder(command, key); };
    QCoro::Task<bool> shown =
        core::Manager::loaderDialog(over ? over.data() : self.data(), std::move(options));
    co_await std::move(shown);
}

} // namespace otomat
