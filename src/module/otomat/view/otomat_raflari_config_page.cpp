/*
 * Shows the vending machines as a strip of buttons, the chosen machine's shelves as a table, and a
 * dialog that adds or edits a shelf. Choosing a machine starts a shelf load, and one display
 * method derives what is visible from the chosen machine, the loading flag and the shelf list.
 * Switching or deleting a shelf, or closing the dialog, leads back to that load instead of
 * patching the list in place. The server calls are coroutines, so after each wait the code checks
 * that the page still exists before it touches a member.
 */
#include "module/otomat/view/otomat_raflari_config_page.h"

#include "core/async/awaited_call.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/otomat/view/otomat_raf_rules.h"
#include "module/otomat/view/otomat_shelf_pages.h"
#include "report/model/value_text.h"
#include "shell/api_error_widget.h"
#include "template/icon/material_icon.h"
#include "template/template.h"
#include "widget/button/s_button.h"
#include "widget/display/busy_bar.h"
#include "widget/display/divider.h"
#include "widget/display/page_parts.h"
#include "widget/input/input.h"
#include "widget/input/s_date_input.h"
#include "widget/input/s_text_input.h"
#include "widget/layout/rebuild.h"
#include "widget/model/text_controller.h"
#include "widget/style/style.h"
#include "widget/table/responsive_table.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedLayout>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace otomat {

namespace {

using core::Lang;
using widget::TableCell;
using widget::TableSize;

//! A provider list as a load's reply: the records in "results".
QCoro::Task<core::RestResult> asReply(QCoro::Task<QJsonArray> list)
{
    // Failures are not caught here: an exception from the list passes on to whoever awaits this
    // task, so a reply that is returned is an ok one. The task is taken by value and so lives in
    // the coroutine's own frame while it waits.
    core::RestResult reply = core::RestResult::ok();
    reply.results = co_await std::move(list);
    co_return reply;
}

//! A server function's completion as a save's reply.
QCoro::Task<core::RestResult> asDone(QCoro::Task<QJsonValue> call)
{
    // The value lands in `result`, not `results`. The shelf changes on this page do not read it;
    // they look at success or failure and then load the list again.
    core::RestResult reply = core::RestResult::ok();
    reply.result = co_await std::move(call);
    co_return reply;
}

// Makes a borderless icon button and drops the two arguments its tap handler receives. The name
// tells the kind of button, not the row: each table row has its own "rafDurum", "rafDuzenle" and
// "rafSil".
widget::SIconButton *iconButton(const QString &name, const QString &icon, const QColor &colour,
                                std::function<void()> tap, QWidget *parent)
{
    widget::SIconButton::Options look;
    look.iconColor = colour;
    look.hideBorder = true;
    auto *button = new widget::SIconButton(
        widget::IconData{tmpl::MaterialIcon::codePoint(icon)},
        [tap = std::move(tap)](bool, const QString &) { tap(); }, look, parent);
    button->setObjectName(name);
    return button;
}

// Puts a caption above an input. The input is moved into the new box whatever parent it was made
// with, so it is deleted together with that box.
QWidget *labelled(const QString &key, QWidget *input, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    QLabel *label =
        widget::textLabel(Lang::txt(key), 13, true, widget::style::scheme().textColor(), box);
    label->setAlignment(widget::lineStart());
    column->addWidget(label);
    input->setParent(box);
    column->addWidget(input);
    return box;
}

} // namespace

OtomatRaflariConfigPage::OtomatRaflariConfigPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("otomatRaflariConfigPage"));
    // The controllers belong to the page and not to the dialog, so their texts outlive each dialog
    // form. That is what lets the security code carry over to the next save.
    m_rafAdi = new widget::TextController(QString(), this);
    m_rafKodu = new widget::TextController(QString(), this);
    m_raf = new widget::TextController(QString(), this);
    m_motor = new widget::TextController(QString(), this);
    m_guvenlikKodu = new widget::TextController(QString(), this);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // Administrators and managers only: an empty key list passes no one else.
    if (!yetkili({})) {
        // On this path the constructor ends early: the page stack, strip and table are not built
        // and no request is sent. Methods that use those widgets must not be called on such a
        // page.
        outer->addWidget(yetkisizIslemWidget(this, std::nullopt));
        return;
    }
    auto *host = new QWidget(this);
    m_pageStack = new QStackedLayout(host);
    m_spinner = widget::loadingPanel(QString(), host);
    m_pageStack->addWidget(m_spinner);
    outer->addWidget(host);
    // The order matters: `buildContent` adds its result to `m_pageStack`, and `loadDeviceList`
    // starts running at once, up to its first wait, and switches that stack to the spinner.
    buildContent();
    core::fireAndForget(loadDeviceList(), "vending machines");
}

// Builds the widgets once; later changes work by showing, hiding and refilling them. The closing
// `showShelves` call needs the hint, divider, busy bar, shelf area, table and add button, so it
// has to stay last.
void OtomatRaflariConfigPage::buildContent()
{
    m_content = new QWidget;
    auto *column = new QVBoxLayout(m_content);
    column->setContentsMargins(15, 10, 15, 10);
    column->setSpacing(8);

    auto *strip = new QScrollArea(m_content);
    strip->setObjectName(QStringLiteral("otomatSeridi"));
    strip->setFrameShape(QFrame::NoFrame);
    strip->setFixedHeight(60);
    strip->setWidgetResizable(true);
    strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *buttons = new QWidget;
    m_strip = new QHBoxLayout(buttons);
    m_strip->setContentsMargins(0, 0, 0, 0);
    m_strip->setSpacing(6);
    strip->setWidget(buttons);
    column->addWidget(strip);

    m_otomatSecin = widget::textLabel(Lang::txt(QStringLiteral("otomat_secin")), 14, false,
                                      widget::style::scheme().onSurfaceVariant, m_content);
    m_otomatSecin->setObjectName(QStringLiteral("otomat_secin"));
    m_otomatSecin->setAlignment(Qt::AlignCenter);
    column->addWidget(m_otomatSecin);
    m_divider = widget::divider(m_content);
    column->addWidget(m_divider);
    m_busy = widget::busyBar(QStringLiteral("raflarYukleniyor"), m_content);
    column->addWidget(m_busy);

    m_shelfArea = new QStackedWidget(m_content);
    // The wide sizes, the narrow sizes, the headers and the cells of a row each list six columns
    // in the same order. A new column has to be added to all four.
    const QList<TableSize> wide{TableSize(150), TableSize(0, 150), TableSize(150),
                                TableSize(150), TableSize(150),    TableSize(200)};
    const QList<TableSize> narrow{TableSize(150), TableSize(150), TableSize(150),
                                  TableSize(150), TableSize(150), TableSize(200)};
    const auto header = [](const char *key, bool centred) {
        TableCell cell{Lang::txt(QLatin1String(key))};
        if (centred)
            cell.alignment = Qt::AlignCenter;
        return cell;
    };
    // The row builder and the button handlers are kept by widgets and run later, so they hold a
    // guarded pointer and test it before they call the page.
    const QPointer<OtomatRaflariConfigPage> self(this);
    widget::TableRowBuilder rows = [self](QWidget *, const QVariant &item, int) {
        const QJsonObject shelf = item.toJsonObject();
        // Capturing `shelf` by reference is fine here because `text` is called before the row
        // builder returns. The action cell below needs a copy instead.
        const auto text = [&shelf](const char *key, bool centred) {
            TableCell cell{report::valueText(shelf.value(QLatin1String(key)))};
            if (centred)
                cell.alignment = Qt::AlignCenter;
            return cell;
        };
        TableCell extra{QString(), std::nullopt, Qt::AlignCenter};
        // A shelf without the flag leaves this cell with neither text nor icon.
        if (rafFlag(shelf, QStringLiteral("needExtra"))) {
            extra.text = QStringLiteral("1");
            extra.widget = [] {
                auto *icon = new QLabel;
                icon->setObjectName(QStringLiteral("sekerSecimVar"));
                icon->setAlignment(Qt::AlignCenter);
                icon->setPixmap(tmpl::MaterialIcon::pixmap(QStringLiteral("check"),
                                                           tmpl::Template::colorGreen(), 22,
                                                           icon->devicePixelRatioF()));
                return icon;
            };
        }
        TableCell actions{QString(), std::nullopt, Qt::AlignCenter};
        // This function is stored in the cell and can run after the row builder has returned, so
        // it takes the shelf by value. The button handlers copy it once more for the same reason.
        actions.widget = [self, shelf] {
            auto *box = new QWidget;
            auto *line = new QHBoxLayout(box);
            line->setContentsMargins(0, 0, 0, 0);
            line->setSpacing(4);
            line->addStretch(1);
            // The icon shows the present state, not what a tap will do: a running shelf has a
            // green play sign, a switched off one a red pause sign.
            const bool off = rafFlag(shelf, QStringLiteral("disable"));
            line->addWidget(iconButton(
                QStringLiteral("rafDurum"),
                off ? QStringLiteral("pause") : QStringLiteral("play_arrow"),
                off ? tmpl::Template::colorRed() : tmpl::Template::colorGreen(),
                [self, shelf] {
                    if (self)
                        core::fireAndForget(self->rafDurumDegistir(shelf), "shelf switch");
                },
                box));
            line->addWidget(iconButton(
                QStringLiteral("rafDuzenle"), QStringLiteral("edit"),
                widget::style::scheme().textColor(),
                [self, shelf] {
                    if (self)
                        core::fireAndForget(self->rafEkleDuzenle(shelf), "shelf edit");
                },
                box));
            line->addWidget(iconButton(
                QStringLiteral("rafSil"), QStringLiteral("delete"), tmpl::Template::colorRed(),
                [self, shelf] {
                    if (self)
                        core::fireAndForget(self->rafSil(shelf), "shelf delete");
                },
                box));
            line->addStretch(1);
            return box;
        };
        return QList<TableCell>{text("motorKod", false),
                                text("motorAdi", false),
                                text("raf", true),
                                text("motor", true),
                                extra,
                                actions};
    };
    m_table = new widget::ResponsiveTable(wide,
                                          {header("raf_kod", false), header("raf_adi", false),
                                           header("raf", true), header("motor", true),
                                           header("seker_secim", true), header("islem", true)},
                                          {}, narrow, std::move(rows), {}, m_shelfArea);
    m_table->setObjectName(QStringLiteral("raflarTablosu"));
    m_shelfArea->addWidget(m_table);
    column->addWidget(m_shelfArea);

    widget::SButton::Options look;
    look.iconData = widget::IconData{tmpl::MaterialIcon::codePoint(QStringLiteral("add"))};
    // Called without a shelf, the dialog starts with empty fields and its save carries no shelf
    // id.
    look.onTab = [self] {
        if (self)
            core::fireAndForget(self->rafEkleDuzenle(), "shelf add");
    };
    look.width = 220;
    auto *add = new widget::SButton(Lang::txt(QStringLiteral("secenek_ekle")), look, m_content);
    add->setObjectName(QStringLiteral("secenek_ekle"));
    auto *addRow = new QHBoxLayout;
    addRow->addStretch(1);
    addRow->addWidget(add);
    addRow->addStretch(1);
    m_add = add;
    column->addLayout(addRow);
    column->addStretch(1);
    m_pageStack->addWidget(m_content);
    // No machine is chosen yet, so this first call leaves the "otomat_secin" hint visible and
    // hides the shelf area, the busy bar and the add button.
    showShelves();
}

// Loads the machines and moves the page from the spinner to the content or to an error panel. The
// retry button runs this same method again, which brings the spinner back first.
QCoro::Task<> OtomatRaflariConfigPage::loadDeviceList()
{
    const QPointer<OtomatRaflariConfigPage> self(this);
    const quint64 request = m_deviceRequests.next();
    m_pageLoading = true;
    m_pageStack->setCurrentWidget(m_spinner);
    // The pointer leads into the page itself, so it is valid only as long as the page lives.
    OtomatProvider *provider = &m_provider;
    QCoro::Task<core::CallOutcome> waiting = core::awaitLatestCall(
        this, m_deviceRequests, request, [provider] { return asReply(provider->getAllDevice()); });
    const core::CallOutcome outcome = co_await std::move(waiting);
    // A reply that a newer load has overtaken, or that arrives after the page is gone, must change
    // nothing.
    if (!outcome.latest || !self)
        co_return;
    if (!outcome.ok()) {
        // The panel of an earlier failure is retired first, so repeated retries do not pile up
        // panels in the stack.
        if (m_pageError)
            widget::retireWidget(m_pageError);
        m_pageError = new shell::ApiErrorWidget(outcome.reply(), shell::retryButton([self] {
                                                    if (self)
                                                        core::fireAndForget(self->loadDeviceList(),
                                                                            "vending machines");
                                                }));
        m_pageError->setObjectName(QStringLiteral("otomatlarHata"));
        m_pageStack->addWidget(m_pageError);
        m_pageStack->setCurrentWidget(m_pageError);
        co_return;
    }
    m_machines = outcome.result.results;
    m_pageLoading = false;
    showMachines();
    m_pageStack->setCurrentWidget(m_content);
}

void OtomatRaflariConfigPage::showMachines()
{
    // The strip is rebuilt as a whole, because the mark of the chosen machine is part of each
    // button's style. Clearing must also take away the stretch at the end, or the new buttons
    // would land behind it.
    widget::clearLayout(m_strip);
    const QPointer<OtomatRaflariConfigPage> self(this);
    const QString chosen = m_chosen ? recordId(*m_chosen) : QString();
    for (const QJsonValue &value : std::as_const(m_machines)) {
        const QJsonObject machine = value.toObject();
        auto *button = new QPushButton(report::valueText(machine.value(QStringLiteral("name"))));
        button->setObjectName(QStringLiteral("otomat_") + recordId(machine));
        button->setFlat(true);
        button->setCursor(Qt::PointingHandCursor);
        // The second test matters while nothing is chosen: a machine without an id would otherwise
        // equal the empty `chosen` and be painted red.
        const QColor colour = recordId(machine) == chosen && !chosen.isEmpty()
                                  ? tmpl::Template::colorRed()
                                  : widget::style::scheme().textColor();
        button->setStyleSheet(QStringLiteral("QPushButton { color: %1; font-weight: 600; "
                                             "padding: 6px 12px; border: none; }")
                                  .arg(colour.name()));
        connect(button, &QPushButton::clicked, this, [self, machine] {
            if (self)
                self->chooseMachine(machine);
        });
        m_strip->addWidget(button);
    }
    m_strip->addStretch(1);
}

void OtomatRaflariConfigPage::chooseMachine(const QJsonObject &machine)
{
    // The record is copied before anything else: on a click, `machine` refers to the copy held by
    // the button's handler, and `showMachines` clears that button from the strip. Do not read
    // `machine` after that call. Choosing the same machine again simply reloads its shelves.
    m_chosen = machine;
    m_shelvesLoading = true;
    showMachines();
    core::fireAndForget(loadItems(), "vending shelves");
}

QCoro::Task<> OtomatRaflariConfigPage::loadItems()
{
    const QPointer<OtomatRaflariConfigPage> self(this);
    // A new number is taken before the check for a chosen machine, so a load still under way is
    // outdated in either case. If A and then B are chosen and A's reply comes last, it is dropped
    // and B's shelves stay.
    const quint64 request = m_shelfRequests.next();
    // Emptied before the wait, so the rows of the previous machine do not stand under the newly
    // chosen one.
    m_shelves = QJsonArray();
    if (!m_chosen) {
        m_shelvesLoading = false;
        showShelves();
        co_return;
    }
    m_shelvesLoading = true;
    showShelves();
    OtomatProvider *provider = &m_provider;
    // Read before the wait, since `m_chosen` can change while the request runs.
    const QString machineId = recordId(*m_chosen);
    QCoro::Task<core::CallOutcome> waiting =
        core::awaitLatestCall(this, m_shelfRequests, request, [provider, machineId] {
            return asReply(provider->getOtomatRaflari(machineId));
        });
    const core::CallOutcome outcome = co_await std::move(waiting);
    // An overtaken load leaves the loading flag alone, because the newer load is the one that will
    // clear it.
    if (!outcome.latest || !self)
        co_return;
    if (!outcome.ok()) {
        showShelfFailure(outcome.reply(), [self] {
            if (self)
                core::fireAndForget(self->loadItems(), "vending shelves");
        });
        co_return;
    }
    m_shelves = outcome.result.results;
    m_shelvesLoading = false;
    showShelves();
}

// Brings the widgets in line with the state. Without a machine the hint shows; while loading, the
// divider, busy bar and table; afterwards the add button takes the busy bar's place. Rows still in
// `m_shelves` stay visible under the busy bar, as they do during a switch or delete.
void OtomatRaflariConfigPage::showShelves()
{
    const bool chosen = m_chosen.has_value();
    m_otomatSecin->setVisible(!chosen);
    m_divider->setVisible(chosen);
    m_busy->setVisible(chosen && m_shelvesLoading);
    m_shelfArea->setVisible(chosen);
    m_add->setVisible(chosen && !m_shelvesLoading);
    QList<QVariant> items;
    for (const QJsonValue &shelf : std::as_const(m_shelves))
        items.append(QVariant(shelf.toObject()));
    m_table->setItems(items);
    // This also brings the table back in front of an error panel left by an earlier failure.
    m_shelfArea->setCurrentWidget(m_table);
}

void OtomatRaflariConfigPage::showShelfFailure(const core::RestResult &failure,
                                               std::function<void()> retry)
{
    m_shelvesLoading = false;
    // Must come first: `showShelves` puts the table in front and shows the add button, and the
    // lines below then undo both for the failure.
    showShelves();
    m_add->setVisible(false);
    if (m_shelfError)
        widget::retireWidget(m_shelfError);
    m_shelfError = new shell::ApiErrorWidget(failure, shell::retryButton(std::move(retry)));
    m_shelfError->setObjectName(QStringLiteral("raflarHata"));
    m_shelfArea->addWidget(m_shelfError);
    m_shelfArea->setCurrentWidget(m_shelfError);
}

// Shared course of the switch and the delete: busy bar on, call, then either the error panel with
// the caller's `retry` or a fresh load. It uses no request number, so a later load does not make
// the outcome of a change count as outdated.
QCoro::Task<>
OtomatRaflariConfigPage::runShelfChange(std::function<QCoro::Task<core::RestResult>()> call,
                                        std::function<void()> retry)
{
    const QPointer<OtomatRaflariConfigPage> self(this);
    m_shelvesLoading = true;
    showShelves();
    QCoro::Task<core::CallOutcome> waiting = core::awaitCall(this, std::move(call));
    const core::CallOutcome outcome = co_await std::move(waiting);
    if (!outcome.ownerAlive || !self)
        co_return;
    if (!outcome.ok()) {
        showShelfFailure(outcome.reply(), std::move(retry));
        co_return;
    }
    // The loading flag is still set here and `loadItems` clears it. It loads the machine that is
    // chosen by now, which may differ from the one chosen when the change began.
    co_await loadItems();
}

QCoro::Task<> OtomatRaflariConfigPage::rafDurumDegistir(QJsonObject shelf)
{
    // The switch sends the state the shelf goes to, not the one it has.
    const bool disable = rafSwitchedDisable(shelf);
    const QString id = recordId(shelf);
    OtomatProvider *provider = &m_provider;
    const QPointer<OtomatRaflariConfigPage> self(this);
    std::function<QCoro::Task<core::RestResult>()> call = [provider, id, disable] {
        return asDone(provider->rafDurumGuncelle(id, disable));
    };
    // The retry starts from the same record, so it sends the same target and does not toggle back:
    // a shelf with `disable` false sends true the first time and true again on each retry.
    std::function<void()> retry = [self, shelf] {
        if (self)
            core::fireAndForget(self->rafDurumDegistir(shelf), "shelf switch");
    };
    QCoro::Task<> change = runShelfChange(std::move(call), std::move(retry));
    co_await std::move(change);
}

QCoro::Task<> OtomatRaflariConfigPage::rafSil(QJsonObject shelf)
{
    const QPointer<OtomatRaflariConfigPage> self(this);
    QCoro::Task<std::optional<QString>> asked = widget::Input::changeMaskedValueBox(
        this, QString(), Lang::txt(QStringLiteral("guvenlik_kodu")));
    const std::optional<QString> code = co_await std::move(asked);
    // A closed dialog, the "no value" marker and an empty code all end here, with no request sent
    // and the table left as it is.
    if (!self || !code || *code == widget::Input::nonValue || code->isEmpty())
        co_return;
    const QString id = recordId(shelf);
    const QString updateKod = *code;
    OtomatProvider *provider = &m_provider;
    std::function<QCoro::Task<core::RestResult>()> call = [provider, id, updateKod] {
        return asDone(provider->rafSil(id, updateKod));
    };
    // Retrying starts the method over, so the code is asked for again; a mistyped one is not sent
    // a second time by itself.
    std::function<void()> retry = [self, shelf] {
        if (self)
            core::fireAndForget(self->rafSil(shelf), "shelf delete");
    };
    QCoro::Task<> change = runShelfChange(std::move(call), std::move(retry));
    co_await std::move(change);
}

QWidget *OtomatRaflariConfigPage::shelfForm(QStackedWidget *stack)
{
    auto *form = new QWidget(stack);
    auto *column = new QVBoxLayout(form);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);
    // The fields follow the chosen machine, but the save reads all the controllers. On an "mdb"
    // machine `raf` and `motor` have no input, so an edited shelf sends back the values it was
    // opened with.
    const QStringList fields = rafDialogFields(m_chosen.value_or(QJsonObject()));
    const auto field = [form](widget::TextController *text, const char *name, bool number,
                              bool secret) {
        widget::STextInput::Options options;
        options.numberInput = number;
        options.obscureText = secret;
        auto *input = new widget::STextInput(text, options, form);
        input->setObjectName(QLatin1String(name));
        return input;
    };
    for (const QString &key : fields) {
        QWidget *input = nullptr;
        if (key == u"raf_adi") {
            input = field(m_rafAdi, "rafAdiInput", false, false);
        } else if (key == u"raf_kodu") {
            input = field(m_rafKodu, "rafKoduInput", false, false);
        } else if (key == u"raf") {
            input = field(m_raf, "rafInput", true, false);
        } else if (key == u"motor") {
            input = field(m_motor, "motorInput", true, false);
        } else if (key == u"seker_secimi") {
            const QPointer<OtomatRaflariConfigPage> self(this);
            widget::SCheckbox::Options options;
            options.label = Lang::txt(QStringLiteral("urun_alirken_seker_secim_alani_acilsin"));
            // The checkbox has no controller like the text inputs, so it writes each change
            // straight to the member that the save reads.
            auto *box = new widget::SCheckbox(
                [self](bool on) {
                    if (self)
                        self->m_sekerSecimi = on;
                },
                m_sekerSecimi, options, form);
            box->setObjectName(QStringLiteral("sekerSecimiInput"));
            input = box;
        } else {
            // Every key not named above ends up as the hidden security code input. A new key in
            // `rafDialogFields` therefore needs its own branch here, or it would edit the code.
            input = field(m_guvenlikKodu, "guvenlikKoduInput", false, true);
        }
        column->addWidget(labelled(key, input, form));
    }
    const QPointer<OtomatRaflariConfigPage> self(this);
    const QPointer<QStackedWidget> guard(stack);
    auto *save = widget::Input::ButtonGrandient(QStringLiteral("kaydet_guncelle"), [self, guard] {
        // `m_saving` turns away a second click while a save is running; the other two tests cover
        // a page or dialog that is already gone.
        if (!self || !guard || self->m_saving)
            return;
        RafForm typed{self->m_rafAdi->text(), self->m_rafKodu->text(), self->m_raf->text(),
                      self->m_motor->text(), self->m_sekerSecimi};
        // The form is copied into `shelf` at the click, so typing during the save does not change
        // what is sent.
        const RafTanim shelf = rafTanim(typed, recordId(self->m_chosen.value_or(QJsonObject())),
                                        self->m_guvenlikKodu->text());
        // Without an id the call stands for a new shelf, with one for the shelf being edited. The
        // definition itself has no place for the shelf's id, so it travels beside it.
        std::optional<QString> id;
        if (self->m_editing)
            id = recordId(*self->m_editing);
        OtomatProvider *provider = &self->m_provider;
        // The helper gets the address of the same flag that is tested at the top of this handler,
        // and the stack whose second page is the busy bar.
        saveFromShelfDialog(
            self, &self->m_saving, guard,
            [provider, shelf, id] { return asDone(provider->rafKaydetGuncelle(shelf, id)); }, {},
            "shelf save");
    });
    save->setObjectName(QStringLiteral("kaydet_guncelle"));
    column->addWidget(save, 0, Qt::AlignHCenter);
    column->addStretch(1);
    return form;
}

QCoro::Task<> OtomatRaflariConfigPage::rafEkleDuzenle(std::optional<QJsonObject> item)
{
    const QPointer<OtomatRaflariConfigPage> self(this);
    // Every field starts again but the security code, which stays for the page's next save.
    const RafForm start = rafFormFrom(item);
    // The members are filled before the dialog opens because `shelfForm` reads them while it
    // builds, the checkbox state above all.
    m_rafAdi->setText(start.motorAdi);
    m_rafKodu->setText(start.motorKod);
    m_raf->setText(start.raf);
    m_motor->setText(start.motor);
    m_sekerSecimi = start.needExtra;
    // A flag left set by an earlier dialog would make the save button of this one ignore clicks.
    m_saving = false;
    // Has to stay set until the dialog has closed, since the save handler reads it at the click to
    // tell an edit from an addition.
    m_editing = item;
    core::DialogOptions options;
    options.title = Lang::txt(QStringLiteral("ekle_duzenle"));
    options.titleIcon = tmpl::MaterialIcon::icon(QStringLiteral("view_module"), Qt::white);
    // Seven tenths of the window but at least 360: a window 1000 wide gives 700, one 400 wide
    // gives 360 instead of 280.
    const int width = qMax(360, int(window()->width() * 0.7));
    options.constraints = QSize(width, 700);
    core::DialogBodyBuilder body = [self](core::Context, core::DialogRefresh) -> QWidget * {
        auto *stack = new QStackedWidget;
        stack->setObjectName(QStringLiteral("rafDialog"));
        stack->setMinimumWidth(460);
        if (!self)
            return stack;
        // The form is added first because a stacked widget starts on its first page; the busy bar
        // waits as the second.
        stack->addWidget(self->shelfForm(stack));
        stack->addWidget(widget::busyBar(QStringLiteral("rafKaydediliyor"), stack));
        return stack;
    };
    QCoro::Task<QVariant> dialog = core::Manager::openDialog(std::move(body), this, options);
    co_await std::move(dialog);
    if (!self)
        co_return;
    // However it closed, the shelves are asked for again.
    m_editing.reset();
    m_shelvesLoading = true;
    co_await loadItems();
}

} // namespace otomat
