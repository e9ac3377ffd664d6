/*
 * Draws the registers held by the page's notifier as cards and runs the dialogs that add one, edit
 * its name and branch, or make it the main one. Data flows one way: the notifier signals a change,
 * and rebuild drops the old cards and makes new ones, so no card is updated in place. Each dialog
 * shares a KasaDialogState with its button and with finishKasaDialog, which waits for the
 * notifier's call. The constructor connects to the notifier before start asks for the list, so the
 * first answer already reaches rebuild. Tap and message callbacks hold guarded page pointers,
 * because they can run after the page is gone.
 */
#include "module/finans/view/page/kasalar_page.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/session/account_model.h"
#include "module/branch/public/branch_state.h"
#include "module/finans/finans_constants.h"
#include "module/finans/model/kasa_rules.h"
#include "module/finans/notifier/page/kasalar_page_notifier.h"
#include "module/finans/view/page/finans_settings_pages.h"
#include "module/finans/view/page/status_list_page.h"
#include "page/manager.h"
#include "page/overlay_dialog.h"
#include "page/page_shell.h"
#include "template/icon/material_icon.h"
#include "template/template.h"
#include "template/theme/theme_access.h"
#include "widget/branch/branch_notifier.h"
#include "widget/button/s_button.h"
#include "widget/container/containers.h"
#include "widget/display/page_parts.h"
#include "widget/dropdown/s_drop_down.h"
#include "widget/input/s_text_input.h"
#include "widget/layout/responsive_grid_layout.h"
#include "widget/model/text_controller.h"
#include "widget/style/style.h"

#include <QHBoxLayout>
#include <QJsonDocument>
#include <QLabel>
#include <QLoggingCategory>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

Q_LOGGING_CATEGORY(lcKasalarPage, "stravon.finans.kasalar.page")

namespace finans {

using core::Lang;

namespace kasa_page {

const QString kKasaEditPermission = QStringLiteral("kasaDuzenleme");

widget::IconData kasaGlyph(const QString &name)
{
    return widget::IconData{tmpl::MaterialIcon::codePoint(name)};
}

// What an open register dialog holds between rebuilds and while its call runs.
struct KasaDialogState
{
    // Lives here and not in the input, so the typed text survives when the dialog builds its body
    // again. The make-main dialog has no input and leaves this null.
    std::unique_ptr<widget::TextController> name;
    //! The chosen branch id; "" for every branch.
    QString chosen;
    // Guarded because the dialog owns the button and may delete it while a call is still running.
    // Building the bottom widget again points this at the new button.
    QPointer<QWidget> save;
    bool busy = false;
};

// Climbs the parent chain from `widget` itself up to the first overlay dialog. A null `widget`
// skips the loop and gives null, as does a chain without such a dialog; finishKasaDialog accepts
// null and then closes nothing.
core::OverlayDialog *kasaDialogOf(QWidget *widget)
{
    for (QObject *object = widget; object; object = object->parent()) {
        if (auto *dialog = qobject_cast<core::OverlayDialog *>(object))
            return dialog;
    }
    return nullptr;
}

// Waits for the server; the dialog closes only when it accepted the change, so a refusal
// leaves it open with the values (the notice tells why).
QCoro::Task<> finishKasaDialog(QCoro::Task<bool> pending, QPointer<core::OverlayDialog> dialog,
                               std::shared_ptr<KasaDialogState> state)
{
    // The parameters are taken by value because the coroutine's frame has to own them after the
    // caller has returned. A QCoro::Task starts running at once, so `busy` is already set when the
    // tap handler ends and a second tap finds it true.
    state->busy = true;
    if (state->save)
        state->save->setEnabled(false);
    // The user may close the dialog during this wait, which can delete both the dialog and its
    // button. That is why `save` and `dialog` are tested again afterwards.
    const bool accepted = co_await std::move(pending);
    state->busy = false;
    if (state->save)
        state->save->setEnabled(true);
    if (accepted && dialog)
        dialog->closeWith(true);
}

void kasaLogRecord(const QJsonObject &record)
{
    // The logging macro evaluates what is streamed into it only when debug output is on for this
    // category, so the JSON text is not built otherwise. Without noquote the record would be
    // printed in quotes with its own quotes escaped.
    qCDebug(lcKasalarPage).noquote()
        << QString::fromUtf8(QJsonDocument(record).toJson(QJsonDocument::Compact));
}

} // namespace kasa_page

using namespace kasa_page;

KasalarPage::KasalarPage(KasalarPageNotifier *notifier, QWidget *parent)
    : QWidget(parent)
    , m_notifier(notifier ? notifier : new KasalarPageNotifier)
{
    setObjectName(QStringLiteral("kasalarPage"));
    // Makes the notifier a child of the page, so it is deleted with the page whether it was passed
    // in or created here. A notifier that was passed in keeps the branches its caller gave it.
    m_notifier->setParent(this);
    if (!notifier) {
        // The branch list is read once: a later change does not reach an open page.
        if (widget::BranchNotifier *branches = branch::branchNotifier())
            m_notifier->setBranches(branches->tesisler());
    }
    // The answer is inverted: a result that tests true means the right is missing. It is read
    // once, so a change of rights does not reach an open page. The dialog methods test the same
    // flag again because they are public.
    m_canEdit = !core::AccountService::yetkiHatasi(QString(kModuleName), kKasaEditPermission);

    core::PageAppBarOptions bar;
    bar.showBack = true;
    bar.backTitle = Lang::txt(QStringLiteral("kasa_duzenleme"));
    bar.backWidth = 140;
    bar.position = core::AppBarPosition::center;
    if (m_canEdit) {
        widget::SButton::Options add;
        add.iconData = widget::Icons::add;
        add.height = 40;
        add.width = 160;
        // The handler is stored in the button's options, outside any connection that Qt would cut
        // when the page goes, so it checks a guarded pointer itself.
        QPointer<KasalarPage> self = this;
        add.onTab = [self] {
            if (self)
                core::fireAndForget(self->showAddDialog(), "register add dialog");
        };
        auto *button = new widget::SButton(Lang::txt(QStringLiteral("yeni_kasa_ekle")), add);
        button->setObjectName(QStringLiteral("kasaAdd"));
        m_addButton = button;
        bar.rightWidget = button;
        bar.framedRight = true;
    }
    m_appBar = new core::PageAppBar(std::move(bar), this);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_appBar);
    m_progress = finansBusyBar(QStringLiteral("kasaProgress"), this);
    column->addWidget(m_progress);

    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget;
    content->setStyleSheet(QStringLiteral("background:transparent;"));
    auto *inner = new QVBoxLayout(content);
    inner->setContentsMargins(8, 8, 8, 8);
    inner->setSpacing(0);
    m_empty =
        finansEmptyPanel(QStringLiteral("kasaEmpty"), QStringLiteral("account_balance_wallet"),
                         QStringLiteral("kasa_bulunamadi"), content);
    inner->addWidget(m_empty);
    const FinansErrorPanel error = finansErrorPanel(QStringLiteral("kasaError"), content);
    m_errorPanel = error.panel;
    m_errorText = error.message;
    m_retry = error.retry;
    connect(m_retry, &QPushButton::clicked, this,
            [this] { core::fireAndForget(m_notifier->init(), "register list retry"); });
    inner->addWidget(m_errorPanel);
    m_cardsHolder = new QWidget(content);
    m_cardsColumn = new QVBoxLayout(m_cardsHolder);
    m_cardsColumn->setContentsMargins(0, 0, 0, 0);
    m_cardsColumn->setSpacing(0);
    inner->addWidget(m_cardsHolder);
    inner->addSpacing(24);
    inner->addStretch(1);
    scroll->setWidget(content);
    scroll->viewport()->setAutoFillBackground(false);
    column->addWidget(scroll, 1);

    QPointer<KasalarPage> self = this;
    // Set before the first load, so a notice from that load already has somewhere to go. The
    // destructor takes the callback away again.
    m_notifier->setMessageCallback([self](const QString &text, bool isError) {
        if (self)
            finansNotice(self, text, isError);
    });
    connect(m_notifier, &core::ChangeNotifier::changed, this, &KasalarPage::rebuild);
    // Nothing has been loaded yet, but the panels need a first state: without this call the empty
    // panel, the error panel and the progress bar would keep whatever visibility they were built
    // with.
    rebuild();
}

KasalarPage::~KasalarPage()
{
    // Calls still under way finish without a notice on a closed page.
    m_notifier->setMessageCallback({});
}

// Call this after construction, and use it for the first load; the retry button repeats the same
// init call. It returns without waiting, and the result arrives through the notifier's change
// signal.
void KasalarPage::start()
{
    core::fireAndForget(m_notifier->init(), "register list load");
}

// Brings the page in line with the notifier's present state and can be called at any time. While
// an empty list is loading, just the progress bar shows. A first load that fails shows the error
// panel. A reload that fails with three registers still held keeps their three cards and shows
// neither panel.
void KasalarPage::rebuild()
{
    const bool loading = m_notifier->isLoading();
    m_progress->setVisible(loading);
    // The old cards are deleted later, not at once, because a change may be signalled while a
    // handler of one of their buttons is still on the stack. Hiding them first keeps them from
    // showing over the new cards until the event loop deletes them.
    for (QWidget *card : std::as_const(m_cards)) {
        m_cardsColumn->removeWidget(card);
        card->hide();
        card->deleteLater();
    }
    m_cards.clear();
    const QList<QJsonObject> &kasalar = m_notifier->kasalar();
    // The error and empty panels exclude each other: `failed` requires an empty list and a stored
    // error, and the empty panel requires that `failed` is false. The stored error is read only
    // after this test, since it may hold no value.
    const bool failed = !loading && m_notifier->loadError() && kasalar.isEmpty();
    m_errorPanel->setVisible(failed);
    if (failed)
        m_errorText->setText(*m_notifier->loadError());
    m_retry->setEnabled(!loading);
    m_empty->setVisible(!loading && !failed && kasalar.isEmpty());
    for (const QJsonObject &record : kasalar) {
        QWidget *card = buildKasaCard(record);
        m_cardsColumn->addWidget(card);
        m_cards.append(card);
    }
}

// Builds one card from a copy of the record's values. It reads `m_canEdit` and does not follow
// later changes; rebuild replaces the whole card instead. The caller puts it into the column and
// into `m_cards`.
QWidget *KasalarPage::buildKasaCard(const QJsonObject &record)
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    const bool primary = kasa::isPrimary(record);
    auto *content = new QWidget;
    auto *grid = new widget::ResponsiveGridLayout(content);
    grid->setGutters(8, 8);

    // Left part: icon box, name with the main register's badge, branch line.
    auto *left = new QWidget(content);
    auto *leftRow = new QHBoxLayout(left);
    leftRow->setContentsMargins(0, 0, 0, 0);
    leftRow->setSpacing(16);
    auto *iconBox = new QLabel(left);
    iconBox->setObjectName(QStringLiteral("kasaIcon"));
    iconBox->setFixedSize(60, 60);
    iconBox->setAlignment(Qt::AlignCenter);
    QColor tile = colors.primary;
    // The main register gets a tinted tile without a border, and the others get a clear tile with
    // a 2px outline in the same colour. The two arguments must switch together, or a tile would
    // have both looks or neither.
    tile.setAlphaF(primary ? 0.15 : 0.0);
    iconBox->setStyleSheet(QStringLiteral("background:%1;border:%2px solid %3;border-radius:12px;")
                               .arg(widget::cssColor(tile),
                                    primary ? QStringLiteral("0") : QStringLiteral("2"),
                                    widget::cssColor(colors.primary)));
    // The pixel ratio is the page's, since the new label has not been placed in a window yet. On a
    // screen with ratio 2 it lets the 30px icon be drawn sharp.
    iconBox->setPixmap(tmpl::MaterialIcon::pixmap(QStringLiteral("account_balance_wallet"),
                                                  colors.primary, 30, devicePixelRatioF()));
    leftRow->addWidget(iconBox, 0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    auto *nameRow = new QHBoxLayout;
    nameRow->setSpacing(8);
    auto *name = new QLabel(record.value(QStringLiteral("name")).toString(), left);
    name->setObjectName(QStringLiteral("kasaName"));
    name->setStyleSheet(QStringLiteral("font-size:18px;font-weight:700;color:%1;")
                            .arg(widget::cssColor(colors.primary)));
    nameRow->addWidget(name);
    if (primary) {
        auto *badge = new QLabel(Lang::txt(QStringLiteral("ana_kasa")), left);
        badge->setObjectName(QStringLiteral("kasaBadge"));
        badge->setStyleSheet(QStringLiteral("background:%1;color:white;font-size:11px;"
                                            "font-weight:700;border-radius:12px;padding:3px 10px;")
                                 .arg(widget::cssColor(colors.primary)));
        nameRow->addWidget(badge, 0, Qt::AlignVCenter);
    }
    nameRow->addStretch(1);
    texts->addLayout(nameRow);
    // A register without a branch name shows the "tum_subeler" text, the same one the dialog uses
    // for its empty choice.
    const std::optional<QString> branchName = kasa::branchNameOf(record);
    auto *branch =
        new QLabel(branchName ? *branchName : Lang::txt(QStringLiteral("tum_subeler")), left);
    branch->setObjectName(QStringLiteral("kasaBranch"));
    QColor faded = colors.onSurface;
    faded.setAlphaF(0.7);
    branch->setStyleSheet(QStringLiteral("font-size:13px;color:%1;").arg(widget::cssColor(faded)));
    // Aligned in the layout: a Latin branch name stays at the start under right-to-left.
    texts->addWidget(branch, 0, Qt::AlignLeft);
    leftRow->addLayout(texts, 1);
    // The spans are parts of a 12 column row. At the md size the 8 here and the 4 of the buttons
    // fill one row; at the xs size both take 12 and the buttons go below the name.
    grid->addWidget(left, widget::GridSpan{.xs = 12, .md = 8});

    // Right part: edit, and for a register that is not the main one, make main.
    if (m_canEdit) {
        auto *right = new QWidget(content);
        auto *rightRow = new QHBoxLayout(right);
        rightRow->setContentsMargins(0, 0, 0, 0);
        rightRow->setSpacing(0);
        rightRow->addStretch(1);
        QPointer<KasalarPage> self = this;
        // `record` is captured by value, because the notifier's list may be replaced while the
        // card is still on screen. The dialog therefore opens with the values this card shows.
        auto *edit = new widget::SIconButton(
            kasaGlyph(QStringLiteral("edit")), [self, record](bool, const QString &) {
                if (self)
                    core::fireAndForget(self->showEditDialog(record), "register edit dialog");
            });
        edit->setObjectName(QStringLiteral("kasaEdit"));
        rightRow->addWidget(edit);
        rightRow->addSpacing(8);
        if (!primary) {
            auto *star = new widget::SIconButton(
                kasaGlyph(QStringLiteral("star_border")), [self, record](bool, const QString &) {
                    if (self)
                        core::fireAndForget(self->showAnaKasaDialog(record),
                                            "register make-main dialog");
                });
            star->setObjectName(QStringLiteral("kasaMakeMain"));
            rightRow->addWidget(star);
            rightRow->addSpacing(8);
        }
        grid->addWidget(right, widget::GridSpan{.xs = 12, .md = 4});
    }

    auto *card = new widget::SPrimaryContainer(content, {}, m_cardsHolder);
    card->setObjectName(QStringLiteral("kasaCard"));
    card->setProperty("kasaId", kasa::idOf(record));
    return card;
}

QCoro::Task<> KasalarPage::showAddDialog()
{
    QCoro::Task<> shown = showKasaDialog(std::nullopt);
    co_await std::move(shown);
}

// Takes the record by value: a coroutine outlives the expression that called it, so a reference
// could dangle once it is suspended.
QCoro::Task<> KasalarPage::showEditDialog(QJsonObject record)
{
    // The register map names branches and staff: debug output only.
    kasaLogRecord(record);
    QCoro::Task<> shown = showKasaDialog(record);
    co_await std::move(shown);
}

// Serves both dialogs: no record means add, a record means edit. The values are copied into a
// shared state that the body, the button and the running save use, and the task ends when the
// dialog closes.
QCoro::Task<> KasalarPage::showKasaDialog(std::optional<QJsonObject> record)
{
    if (!m_canEdit)
        co_return;
    const bool adding = !record.has_value();
    auto state = std::make_shared<KasaDialogState>();
    state->name = std::make_unique<widget::TextController>(
        adding ? QString() : record->value(QStringLiteral("name")).toString());
    state->chosen = adding ? QString() : kasa::branchIdOf(*record);

    // The first entry has an empty id and stands for every branch, which is also the starting
    // choice when adding.
    QList<widget::SDropDownModel> entries{{QString(), Lang::txt(QStringLiteral("tum_subeler"))}};
    entries.append(m_notifier->subeDropdownList());
    // A branch the page does not list (passive, or not the user's) is still the register's: it
    // is offered so that saving keeps it rather than showing no choice.
    if (!state->chosen.isEmpty()) {
        // Example: the entries have the ids "", "3" and "5", and the register belongs to "7".
        // Nothing matches, so "7" is appended under its branch name, or under the id itself when
        // the record has no name for it.
        const bool listed = std::any_of(entries.begin(), entries.end(), [&](const auto &entry) {
            return entry.objectId == state->chosen;
        });
        if (!listed)
            entries.append({state->chosen, kasa::branchNameOf(*record).value_or(state->chosen)});
    }
    // Decides which call the save button makes: without a value it adds a register, with one it
    // changes that register.
    const std::optional<QString> kasaId =
        adding ? std::nullopt : std::optional<QString>(kasa::idOf(*record));

    core::DialogOptions options;
    options.title =
        Lang::txt(adding ? QStringLiteral("yeni_kasa_ekle") : QStringLiteral("kasa_duzenle"));
    options.titleIcon = tmpl::MaterialIcon::icon(
        adding ? QStringLiteral("add") : QStringLiteral("edit"), Qt::white, 24);
    options.mode = core::DialogMode::standard;
    options.autoSize = true;
    // Two short rows: no scroll area, so the dialog takes the body's width.
    options.scrollable = false;
    options.constraints = QSize(480, 420);
    // The builder captures by value because it is moved into the dialog and may run again there.
    // Each run starts from `state`, so a rebuilt body shows the branch and name last entered.
    core::DialogBodyBuilder body = [state, entries](core::Context,
                                                    core::DialogRefresh) -> QWidget * {
        auto *box = new QWidget;
        box->setMinimumWidth(360);
        auto *column = new QVBoxLayout(box);
        column->setContentsMargins(16, 16, 16, 16);
        column->setSpacing(12);
        widget::SDropDown::Options dropOptions;
        dropOptions.bosEkle = false;
        dropOptions.underline = false;
        dropOptions.emptyLabel = Lang::txt(QStringLiteral("tum_subeler"));
        auto *drop = new widget::SDropDown(
            entries,
            [state](std::optional<widget::SDropDownModel> entry) {
                state->chosen = entry ? entry->objectId : QString();
            },
            QVariant(state->chosen), dropOptions, box);
        drop->setObjectName(QStringLiteral("kasaDialogBranch"));
        drop->setFixedSize(200, 60);
        column->addWidget(drop);
        widget::STextInput::Options nameOptions;
        nameOptions.hintText = QStringLiteral("kasa_adini_girin");
        nameOptions.autoFocus = true;
        // The input gets a plain pointer to the controller. The controller lives as long as
        // someone holds `state`, which this builder and the tap handler both do.
        auto *input = new widget::STextInput(state->name.get(), nameOptions, box);
        input->setObjectName(QStringLiteral("kasaDialogName"));
        column->addWidget(input);
        return box;
    };
    QPointer<KasalarPage> self = this;
    options.onBottomWidget = [self, state, kasaId, adding](core::Context,
                                                           core::DialogRefresh) -> QWidget * {
        widget::SButton::Options buttonOptions;
        buttonOptions.bgColor = tmpl::getColors().secondary;
        buttonOptions.height = 44;
        buttonOptions.onTab = [self, state, kasaId] {
            // Spaces at the ends are not part of the name: "  Bar " is sent as "Bar", and a name
            // of spaces becomes empty and is refused.
            const QString name = state->name->text().trimmed();
            // A blank name is refused without a word; a second tap while sending is ignored.
            if (!self || !state->save || name.isEmpty() || state->busy)
                return;
            const std::optional<QString> branch = kasa::branchForWire(state->chosen);
            // The call is already running when this line is done, and finishKasaDialog takes it
            // over. The dialog is looked up from the button, since no pointer to it exists when
            // the button is built.
            QCoro::Task<bool> pending = kasaId
                                            ? self->notifier().kasaAdDegistir(branch, *kasaId, name)
                                            : self->notifier().kasaEkle(branch, name);
            core::fireAndForget(
                finishKasaDialog(std::move(pending), kasaDialogOf(state->save), state),
                "register dialog save");
        };
        auto *button = new widget::SButton(
            Lang::txt(adding ? QStringLiteral("ekle") : QStringLiteral("kaydet")), buttonOptions);
        button->setObjectName(QStringLiteral("kasaDialogSave"));
        state->save = button;
        return button;
    };
    QCoro::Task<QVariant> shown =
        core::Manager::openDialog(std::move(body), this, std::move(options));
    co_await std::move(shown);
}

QCoro::Task<> KasalarPage::showAnaKasaDialog(QJsonObject record)
{
    if (!m_canEdit)
        co_return;
    const tmpl::ColorScheme &colors = tmpl::getColors();
    const QString kasaId = kasa::idOf(record);
    const QString name = record.value(QStringLiteral("name")).toString();
    core::DialogOptions options;
    options.title = Lang::txt(QStringLiteral("ana_kasa_yap"));
    options.titleIcon = tmpl::MaterialIcon::icon(QStringLiteral("star"), Qt::white, 24);
    options.mode = core::DialogMode::warning;
    options.autoSize = true;
    options.constraints = QSize(480, 320);
    // Name and question are escaped because the label renders rich text: a name like "A<b>" must
    // show as typed. All three values go into one arg call, which fills the places in a single
    // pass, so a name containing "%3" is left as it is.
    const QString text = QStringLiteral("<span style=\"font-size:18pt\">&ldquo;</span>"
                                        "<b style=\"color:%1\">%2</b>"
                                        "<span style=\"font-size:18pt\">&rdquo; </span>%3")
                             .arg(widget::cssColor(colors.primary), name.toHtmlEscaped(),
                                  Lang::txt(QStringLiteral("ana_kasa_yapma_onay")).toHtmlEscaped());
    core::DialogBodyBuilder body = [text](core::Context, core::DialogRefresh) -> QWidget * {
        auto *label = new QLabel(text);
        label->setObjectName(QStringLiteral("anaKasaText"));
        label->setTextFormat(Qt::RichText);
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
        label->setContentsMargins(16, 16, 16, 16);
        return label;
    };
    QPointer<KasalarPage> self = this;
    // Here just `save` and `busy` are used, so that finishKasaDialog can serve this dialog too.
    auto state = std::make_shared<KasaDialogState>();
    options.onBottomWidget = [self, state, kasaId](core::Context,
                                                   core::DialogRefresh) -> QWidget * {
        widget::SButton::Options buttonOptions;
        buttonOptions.bgColor = tmpl::getColors().primary;
        buttonOptions.height = 44;
        buttonOptions.width = 180;
        buttonOptions.onTab = [self, state, kasaId] {
            // Same guards as in the register dialog: the page must still exist, the button must
            // still exist, and no earlier call may be running.
            if (!self || !state->save || state->busy)
                return;
            QCoro::Task<bool> pending = self->notifier().anaKasaYap(kasaId);
            core::fireAndForget(
                finishKasaDialog(std::move(pending), kasaDialogOf(state->save), state),
                "register make-main");
        };
        auto *button =
            new widget::SButton(Lang::txt(QStringLiteral("ana_kasa_yap")), buttonOptions);
        button->setObjectName(QStringLiteral("anaKasaConfirm"));
        state->save = button;
        return button;
    };
    QCoro::Task<QVariant> shown =
        core::Manager::openDialog(std::move(body), this, std::move(options));
    co_await std::move(shown);
}

// The page is returned without a parent, so the caller has to place or delete it.
QWidget *createKasalarPage()
{
    auto *page = new KasalarPage;
    page->start();
    return page;
}

} // namespace finans
