/*
 * Lists the banks as clickable cards and lets permitted users add or edit one in a dialog. One
 * notifier, owned by the page, holds the banks, loading state and error; each change it signals
 * runs `rebuild`, which redraws the cards if needed and picks the list, empty or error panel.
 * `start` begins a load and also serves the retry button. A click on a card opens that bank's
 * accounts, while its edit button opens the form, whose `submit` sends the request through the
 * same notifier.
 */
#include "module/finans/view/page/banka_ekleme_page.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/finans/model/bank_rules.h"
#include "module/finans/notifier/page/banka_notifier.h"
#include "module/finans/view/page/finans_settings_pages.h"
#include "module/finans/view/widget/banka_hesaplari_dialog.h"
#include "page/page_shell.h"
#include "template/icon/material_icon.h"
#include "template/theme/theme_access.h"
#include "widget/button/s_button.h"
#include "widget/dialog/dialog_finished.h"
#include "widget/display/page_parts.h"
#include "widget/dropdown/s_drop_down.h"
#include "widget/input/s_date_input.h"
#include "widget/input/s_text_input.h"
#include "widget/layout/responsive_grid_layout.h"
#include "widget/model/text_controller.h"
#include "widget/style/icons.h"
#include "widget/style/style.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

Q_LOGGING_CATEGORY(lcFinansBankPage, "stravon.finans.banks.page")

namespace finans {

using core::Lang;

namespace {

// Holds a card's position in `m_shownBanks`. The event filter uses it twice: its presence marks a
// widget as a bank card, its value finds the record.
const char *const kBankIndexProperty = "bankIndex";

// The guarded pointer is held by value because the load is started without being awaited. The
// load's bool result is dropped: the page takes the outcome from `loadError()` when the notifier
// signals a change.
QCoro::Task<> bankPageLoad(QPointer<BankaNotifier> notifier)
{
    if (!notifier)
        co_return;
    QCoro::Task<bool> loading = notifier->init();
    co_await std::move(loading);
}

} // namespace

// ---- add and edit dialog --------------------------------------------------------------------

BankaFormDialog::BankaFormDialog(QWidget *window, BankaNotifier *notifier,
                                 std::optional<QJsonObject> bank)
    : core::OverlayDialog(window, true)
    , m_notifier(notifier)
    , m_bank(std::move(bank))
{
    // Whether a record was passed decides the mode throughout the dialog: with one it edits,
    // without one it adds. The object name, title, icon, starting values and button text all
    // follow from this.
    setObjectName(m_bank ? QStringLiteral("bankaDuzenleDialog")
                         : QStringLiteral("bankaEkleDialog"));
    const tmpl::ColorScheme &colors = tmpl::getColors();
    QList<widget::SDropDownModel> choices;
    // For an edit, the choices and the selected id come from one call, so they belong together,
    // and the two flags start from the record. A new bank starts on `kAllBranches` and leaves the
    // flags at their member defaults.
    if (m_bank) {
        const bank::BranchSelection selection =
            bank::editSelection(m_notifier->subeListesi(), *m_bank);
        choices = selection.choices;
        m_branchId = selection.selected;
        m_eft = bank::flag(*m_bank, QStringLiteral("eft"));
        m_pos = bank::flag(*m_bank, QStringLiteral("pos"));
    } else {
        choices = m_notifier->subeler();
        m_branchId = bank::kAllBranches;
    }
    qCDebug(lcFinansBankPage).noquote()
        << (m_bank ? "BankaDuzenlemeDialog" : "BankaEklemeDialog")
        << "- Şube sayısı:" << choices.size() << "İlk şube:" << choices.first().label << "-"
        << choices.first().objectId;

    // The card leaves 40 pixels of the window free but stays between 300 and 480 wide. A window of
    // 400 gives 360, one of 1000 gives 480, one of 320 gives 300, and no window at all gives 440.
    const int width = std::clamp((window ? window->width() : 480) - 40, 300, 480);
    card()->setFixedWidth(width);
    auto *column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 16);
    column->setSpacing(12);

    // Title bar in the primary colour, as the framed dialogs have it.
    auto *header = new QWidget(card());
    header->setObjectName(QStringLiteral("bankaFormHeader"));
    header->setAttribute(Qt::WA_StyledBackground);
    // The rule is tied to the header's object name, so the background and rounded corners do not
    // spread to the icon and title inside it.
    header->setStyleSheet(QStringLiteral("#bankaFormHeader{background:%1;border-top-left-radius:"
                                         "16px;border-top-right-radius:16px;}")
                              .arg(colors.primary.name()));
    auto *headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(16, 12, 16, 12);
    headerRow->addWidget(widget::iconLabel(m_bank ? QStringLiteral("edit") : QStringLiteral("add"),
                                           colors.onPrimary, 22, header));
    auto *title = new QLabel(
        Lang::txt(m_bank ? QStringLiteral("banka_duzenle") : QStringLiteral("yeni_banka_ekle")),
        header);
    title->setObjectName(QStringLiteral("bankaFormTitle"));
    title->setStyleSheet(
        QStringLiteral("color:%1;font-size:17px;font-weight:700;").arg(colors.onPrimary.name()));
    headerRow->addWidget(title, 1);
    column->addWidget(header);

    auto *body = new QVBoxLayout;
    body->setContentsMargins(20, 4, 20, 0);
    body->setSpacing(12);
    // The controller belongs to the dialog, and `submit` reads the name from it rather than from
    // the input field.
    m_name = new widget::TextController(
        m_bank ? bank::text(*m_bank, QStringLiteral("name")) : QString(), this);
    widget::STextInput::Options nameOptions;
    nameOptions.hintText = QStringLiteral("banka_adi_giriniz");
    nameOptions.autoFocus = true;
    auto *nameField = new widget::STextInput(m_name, nameOptions, card());
    nameField->setObjectName(QStringLiteral("bankaAdi"));
    body->addWidget(nameField);

    widget::SDropDown::Options dropOptions;
    dropOptions.underline = false;
    dropOptions.isExpanded = true;
    // The drop-down's callback goes through a guarded pointer. An empty pick is ignored, so the
    // previous branch stays chosen.
    QPointer<BankaFormDialog> self = this;
    m_branch = new widget::SDropDown(
        choices,
        [self](std::optional<widget::SDropDownModel> entry) {
            if (self && entry)
                self->chooseBranch(entry->objectId);
        },
        m_branchId, dropOptions, card());
    m_branch->setObjectName(QStringLiteral("bankaSube"));
    body->addWidget(m_branch);

    // Builds a checkbox bound to one of the dialog's flags: a tick is written through `value`, so
    // `submit` reads `m_eft` and `m_pos` without asking the widgets. The pointer must therefore
    // refer to a member, not to a local variable.
    const auto box = [this](const QString &key, bool *value, const QString &objectName) {
        widget::SCheckbox::Options options;
        options.label = Lang::txt(key);
        // The callback needs the checkbox, which does not exist until its constructor returns. The
        // shared holder is captured empty and filled right after; the null test covers a call made
        // before that.
        auto holder = std::make_shared<widget::SCheckbox *>(nullptr);
        auto *check = new widget::SCheckbox(
            [value, holder](bool ticked) {
                *value = ticked;
                if (*holder)
                    (*holder)->setValue(ticked);
            },
            *value, options, card());
        *holder = check;
        check->setObjectName(objectName);
        return check;
    };
    m_eftBox = box(QStringLiteral("eft_destegi"), &m_eft, QStringLiteral("bankaEft"));
    m_posBox = box(QStringLiteral("pos_destegi"), &m_pos, QStringLiteral("bankaPos"));
    body->addWidget(m_eftBox);
    body->addWidget(m_posBox);

    auto *footer = new QHBoxLayout;
    footer->addStretch(1);
    // A theme without a valid secondary colour falls back to the primary one.
    m_submit = widget::flatButton(
        Lang::txt(m_bank ? QStringLiteral("kaydet") : QStringLiteral("ekle")),
        colors.secondary.isValid() ? colors.secondary : colors.primary, Qt::white, card());
    m_submit->setObjectName(QStringLiteral("bankaFormSubmit"));
    m_submit->setMinimumWidth(120);
    connect(m_submit, &QPushButton::clicked, this,
            [this] { core::fireAndForget(submit(), "bank form"); });
    footer->addWidget(m_submit);
    // A second stretch centres the button when editing; with only the first one it sits at the end
    // of the row when adding.
    if (m_bank)
        footer->addStretch(1);
    body->addLayout(footer);
    column->addLayout(body);
    cardLayout()->addLayout(column);
}

void BankaFormDialog::chooseBranch(const QString &branchId)
{
    // The stored id is what will be sent and the drop-down is what is shown; both are set here so
    // that they cannot drift apart.
    m_branchId = branchId;
    m_branch->setSelected(branchId);
}

QCoro::Task<> BankaFormDialog::submit()
{
    // A second click while a request is under way ends here, so one press of the button cannot
    // send the bank twice.
    if (m_busy || !m_notifier)
        co_return;
    const std::optional<bank::BankRequest> request =
        bank::bankRequest({m_name->text(), m_branchId, m_eft, m_pos});
    // A blank name sends nothing; the dialog stays as it is.
    if (!request)
        co_return;
    // Taken before the first wait, since the dialog can be deleted while the request runs.
    QPointer<BankaFormDialog> self = this;
    m_notifier->setContext(this);
    // Set before anything is awaited, so no other click can get in between the check above and
    // this mark.
    m_busy = true;
    m_submit->setEnabled(false);
    bool accepted = false;
    // The presence of the record selects the update call, which also needs the bank's id; the
    // other values are the same in both calls.
    if (m_bank) {
        QCoro::Task<bool> sent = m_notifier->bankaGuncelle(
            bank::idOf(*m_bank), request->branch, request->eft, request->name, request->pos);
        accepted = co_await std::move(sent);
    } else {
        QCoro::Task<bool> sent =
            m_notifier->bankaEkle(request->branch, request->eft, request->name, request->pos);
        accepted = co_await std::move(sent);
    }
    // Must come before any member is touched: after the wait, `this` is valid only if the guarded
    // pointer still is.
    if (!self)
        co_return;
    m_busy = false;
    m_submit->setEnabled(true);
    // A request that was not accepted leaves the dialog open with its values and the button
    // enabled again, so the user can retry.
    if (accepted)
        closeWith(true);
}

// ---- page -----------------------------------------------------------------------------------

BankaEklemePage::BankaEklemePage(BankaNotifier *notifier, QWidget *parent)
    : QWidget(parent)
    , m_notifier(notifier ? notifier : new BankaNotifier)
{
    // The page takes ownership even of a notifier that was passed in, so the caller must not
    // delete it or expect it to outlive the page.
    m_notifier->setParent(this);
    m_notifier->setPageContext(this);
    setObjectName(QStringLiteral("bankaEklemePage"));
    // Read once per page. It decides on the add button here, on the edit button of each card and
    // on whether `showFormDialog` opens, so a changed right shows only on a newly made page.
    m_canEdit = bankui::canEditBanks();
    const tmpl::ColorScheme &colors = tmpl::getColors();

    core::PageAppBarOptions bar;
    bar.showBack = true;
    bar.title = Lang::txt(QStringLiteral("banka_duzenleme"));
    bar.position = core::AppBarPosition::center;
    if (m_canEdit) {
        widget::SButton::Options add;
        add.iconData = widget::Icons::add;
        add.height = 40;
        add.width = 170;
        QPointer<BankaEklemePage> self = this;
        add.onTab = [self] {
            if (self)
                core::fireAndForget(self->showFormDialog(std::nullopt), "bank add dialog");
        };
        auto *button = new widget::SButton(Lang::txt(QStringLiteral("yeni_banka_ekle")), add);
        button->setObjectName(QStringLiteral("yeniBankaEkle"));
        m_addButton = button;
        bar.rightWidget = button;
    }
    m_appBar = new core::PageAppBar(std::move(bar), this);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_appBar);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("bankaProgress"));
    // A range of 0 to 0 makes Qt draw a moving busy bar instead of a percentage.
    m_progress->setRange(0, 0);
    m_progress->setTextVisible(false);
    m_progress->setFixedHeight(4);
    m_progress->setStyleSheet(QStringLiteral("QProgressBar{border:none;background:transparent;}"
                                             "QProgressBar::chunk{background:%1;}")
                                  .arg(colors.primary.name()));
    column->addWidget(m_progress);

    // The scroll area must be added first: `rebuild` and `shownPanel` address the list as index 0,
    // whereas the other two panels are reached by pointer.
    m_stack = new QStackedWidget(this);
    auto *scroll = new QScrollArea(m_stack);
    scroll->setObjectName(QStringLiteral("bankaScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_listPanel = new QWidget(scroll);
    m_listPanel->setObjectName(QStringLiteral("bankaList"));
    auto *listColumn = new QVBoxLayout(m_listPanel);
    listColumn->setContentsMargins(16, 12, 16, 24);
    listColumn->setSpacing(10);
    // The cards get a layout of their own, apart from the stretch below them. `rebuild` can then
    // empty it completely, and its being empty means that there are no cards.
    m_listLayout = new QVBoxLayout;
    m_listLayout->setSpacing(10);
    listColumn->addLayout(m_listLayout);
    listColumn->addStretch(1);
    scroll->setWidget(m_listPanel);
    m_stack->addWidget(scroll);
    m_empty = buildEmptyPanel();
    m_stack->addWidget(m_empty);
    m_error = buildErrorPanel();
    m_stack->addWidget(m_error);
    column->addWidget(m_stack, 1);

    // Connected and run last, because `rebuild` uses the progress bar, the retry button, the card
    // layout and all three panels.
    connect(m_notifier, &core::ChangeNotifier::changed, this, &BankaEklemePage::rebuild);
    rebuild();
}

BankaEklemePage::~BankaEklemePage()
{
    // Operations still under way finish without a screen to report on.
    m_notifier->setPageContext(nullptr);
}

void BankaEklemePage::start()
{
    // Returns at once; progress and outcome arrive through the notifier's change signal.
    core::fireAndForget(bankPageLoad(m_notifier), "bank page load");
}

QWidget *BankaEklemePage::buildEmptyPanel()
{
    auto *panel = new QWidget(m_stack);
    panel->setObjectName(QStringLiteral("bankaEmpty"));
    auto *column = new QVBoxLayout(panel);
    column->addStretch(1);
    QColor faded = tmpl::getColors().onSurface;
    faded.setAlphaF(0.4);
    column->addWidget(widget::iconLabel(QStringLiteral("account_balance"), faded, 64, panel));
    auto *text = new QLabel(Lang::txt(QStringLiteral("banka_bulunamadi")), panel);
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    // The colour is written with its alpha part; the plain `name()` would drop it and the text
    // would come out at full strength.
    text->setStyleSheet(
        QStringLiteral("color:%1;font-size:16px;").arg(faded.name(QColor::HexArgb)));
    column->addWidget(text);
    // One part of stretch above and two below place the content above the middle: of 300 spare
    // pixels, 100 go above and 200 below.
    column->addStretch(2);
    return panel;
}

QWidget *BankaEklemePage::buildErrorPanel()
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *panel = new QWidget(m_stack);
    panel->setObjectName(QStringLiteral("bankaError"));
    auto *column = new QVBoxLayout(panel);
    column->addStretch(1);
    column->addWidget(widget::iconLabel(QStringLiteral("error_outline"), colors.error, 56, panel));
    // Left without text here; `rebuild` fills in the notifier's message before it shows this
    // panel.
    m_errorText = new QLabel(panel);
    m_errorText->setObjectName(QStringLiteral("bankaErrorText"));
    m_errorText->setAlignment(Qt::AlignCenter);
    m_errorText->setWordWrap(true);
    m_errorText->setStyleSheet(
        QStringLiteral("color:%1;font-size:14px;").arg(colors.onSurface.name()));
    column->addWidget(m_errorText);
    column->addSpacing(8);
    m_retry = widget::flatButton(Lang::txt(QStringLiteral("tekrar_dene")), colors.primary,
                                 colors.onPrimary, panel);
    m_retry->setObjectName(QStringLiteral("bankaRetry"));
    m_retry->setIcon(tmpl::MaterialIcon::icon(QStringLiteral("refresh"), colors.onPrimary, 18));
    connect(m_retry, &QPushButton::clicked, this, &BankaEklemePage::start);
    column->addWidget(m_retry, 0, Qt::AlignHCenter);
    column->addStretch(2);
    return panel;
}

QWidget *BankaEklemePage::shownPanel() const
{
    QWidget *current = m_stack->currentWidget();
    // The stack's first page is the scroll area, so the list panel inside it is returned in its
    // place; the empty and error panels are returned as they are.
    return current == m_stack->widget(0) ? m_listPanel : current;
}

QList<QWidget *> BankaEklemePage::bankCards() const
{
    // The order is that of the shown banks. Cards that `rebuild` has discarded are already out of
    // the layout, so they do not appear here even while they await deletion.
    QList<QWidget *> cards;
    for (int i = 0; i < m_listLayout->count(); ++i) {
        if (QWidget *card = m_listLayout->itemAt(i)->widget())
            cards.append(card);
    }
    return cards;
}

// Makes the card without its index; `rebuild` sets that property afterwards, and until then the
// event filter takes no click on it.
QWidget *BankaEklemePage::buildCard(const QJsonObject &record)
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *card = new QWidget(m_listPanel);
    card->setObjectName(QStringLiteral("bankaCard"));
    card->setAttribute(Qt::WA_StyledBackground);
    // Has Qt repaint the card when the pointer enters or leaves, which the `:hover` border below
    // depends on.
    card->setAttribute(Qt::WA_Hover);
    card->setCursor(Qt::PointingHandCursor);
    card->setStyleSheet(
        QStringLiteral("#bankaCard{background:%1;border:1px solid %2;"
                       "border-radius:12px;}"
                       "#bankaCard:hover{border-color:%3;}")
            .arg(colors.surface.name(), colors.outlineOrFallback().name(), colors.primary.name()));
    auto *grid = new widget::ResponsiveGridLayout(card);
    grid->setContentsMargins(14, 12, 14, 12);
    grid->setGutters(8, 8);

    auto *content = new QWidget(card);
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(14);
    auto *tile = new QLabel(content);
    tile->setFixedSize(60, 60);
    tile->setAlignment(Qt::AlignCenter);
    // The icon is drawn in the primary colour too, so a fallback tile in solid primary would hide
    // it. The fallback is therefore thinned to 15 percent.
    QColor tileFill = colors.primaryContainer.isValid() ? colors.primaryContainer : colors.primary;
    if (!colors.primaryContainer.isValid())
        tileFill.setAlphaF(0.15);
    // The radius is half of the 60 pixel side, which makes the tile a circle; change both
    // together.
    tile->setStyleSheet(
        QStringLiteral("background:%1;border-radius:30px;").arg(tileFill.name(QColor::HexArgb)));
    // The pixmap is made for the screen's pixel ratio so that it stays sharp on dense displays.
    tile->setPixmap(tmpl::MaterialIcon::pixmap(QStringLiteral("account_balance"), colors.primary,
                                               28, devicePixelRatioF()));
    row->addWidget(tile, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(3);
    auto *name = new QLabel(bank::text(record, QStringLiteral("name")), content);
    name->setObjectName(QStringLiteral("bankaName"));
    // Latin names keep to the reading side of an Arabic layout too.
    name->setAlignment(QStyle::visualAlignment(layoutDirection(), Qt::AlignLeft) |
                       Qt::AlignVCenter);
    name->setStyleSheet(
        QStringLiteral("font-weight:700;font-size:16px;color:%1;").arg(colors.primary.name()));
    texts->addWidget(name);
    QColor faded = colors.onSurface;
    faded.setAlphaF(0.55);
    auto *hint = new QLabel(Lang::txt(QStringLiteral("hesaplari_gormek_icin_tiklayin")), content);
    hint->setStyleSheet(
        QStringLiteral("font-size:12px;color:%1;").arg(faded.name(QColor::HexArgb)));
    texts->addWidget(hint);
    auto *flags = new QHBoxLayout;
    flags->setSpacing(0);
    // `rebuild` compares these same short names, so a changed branch name makes the cards anew
    // even if the bank records are equal.
    auto *branch = new QLabel(
        m_notifier->getShortBranchName(bank::text(record, QStringLiteral("branchId"))), content);
    branch->setObjectName(QStringLiteral("bankaSubeText"));
    branch->setStyleSheet(QStringLiteral("font-size:12px;color:#757575;"));
    flags->addWidget(branch);
    flags->addSpacing(12);
    flags->addWidget(bankui::flagRow(bank::flag(record, QStringLiteral("pos")),
                                     bank::flag(record, QStringLiteral("eft")), content),
                     1);
    texts->addLayout(flags);
    row->addLayout(texts, 1);
    // The grid has 12 columns. On narrow widths the content takes all 12 and the edit button goes
    // to a row of its own; from `md` on they share one row as 10 and 2.
    grid->addWidget(content, widget::GridSpan{.xs = 12, .md = 10});

    if (m_canEdit) {
        auto *holder = new QWidget(card);
        auto *holderRow = new QHBoxLayout(holder);
        holderRow->setContentsMargins(0, 0, 0, 0);
        holderRow->addStretch(1);
        auto *edit = new QPushButton(holder);
        edit->setObjectName(QStringLiteral("bankaDuzenle"));
        edit->setCursor(Qt::PointingHandCursor);
        edit->setToolTip(Lang::txt(QStringLiteral("banka_duzenle")));
        edit->setFixedSize(40, 40);
        edit->setIcon(tmpl::MaterialIcon::icon(QStringLiteral("edit"), colors.onPrimary, 20));
        edit->setStyleSheet(QStringLiteral("QPushButton{background:%1;border:none;"
                                           "border-radius:8px;}")
                                .arg(colors.primary.name()));
        // The record is captured as a copy, so the dialog gets the bank this card shows even if
        // the notifier's list has changed since.
        connect(edit, &QPushButton::clicked, this, [this, record] {
            core::fireAndForget(showFormDialog(record), "bank edit dialog");
        });
        holderRow->addWidget(edit, 0, Qt::AlignVCenter);
        grid->addWidget(holder, widget::GridSpan{.xs = 12, .md = 2});
    }
    // The filter sits on the card alone. Labels leave mouse events unaccepted, so clicks on them
    // travel up to the card, while the edit button keeps its own clicks and does not open the
    // accounts.
    card->installEventFilter(this);
    return card;
}

bool BankaEklemePage::eventFilter(QObject *watched, QEvent *event)
{
    // A press on a card is consumed and does nothing by itself; the action waits for the release.
    if (event->type() == QEvent::MouseButtonPress &&
        watched->property(kBankIndexProperty).isValid())
        return true;
    if (event->type() == QEvent::MouseButtonRelease) {
        auto *card = qobject_cast<QWidget *>(watched);
        auto *mouse = static_cast<QMouseEvent *>(event);
        const QVariant index = card ? card->property(kBankIndexProperty) : QVariant();
        // Only the left button counts, and the release must still be inside the card, so dragging
        // off it cancels the click. The index is also held against the current list: with three
        // banks, 2 passes and 3 does not.
        if (mouse->button() == Qt::LeftButton && index.isValid() &&
            index.toInt() < m_shownBanks.size() &&
            card->rect().contains(mouse->position().toPoint())) {
            // The record is passed by value, so a reload that replaces `m_shownBanks` does not
            // disturb the open dialog.
            core::fireAndForget(showAccounts(m_shownBanks.at(index.toInt())), "bank accounts");
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void BankaEklemePage::rebuild()
{
    const bool loading = m_notifier->isLoading();
    m_progress->setVisible(loading);
    m_retry->setEnabled(!loading);
    const QList<QJsonObject> &banks = m_notifier->bankalar();
    // The short branch names are gathered first because they are part of the comparison below:
    // they come from the notifier, not from the bank records.
    QList<QString> captions;
    for (const QJsonObject &record : banks)
        captions.append(
            m_notifier->getShortBranchName(bank::text(record, QStringLiteral("branchId"))));
    // The cards are made again only when what they show changed (every load notifies).
    if (banks != m_shownBanks || captions != m_shownCaptions || m_listLayout->isEmpty()) {
        // `takeAt` hands over the layout item but not the widget, so both are released here. The
        // widget goes through `deleteLater`, since a rebuild may run while one of its own events
        // is still being handled.
        while (QLayoutItem *item = m_listLayout->takeAt(0)) {
            if (QWidget *old = item->widget())
                old->deleteLater();
            delete item;
        }
        // The stored list and the index properties below must change together, as a click looks up
        // its record by that index.
        m_shownBanks = banks;
        m_shownCaptions = captions;
        for (int i = 0; i < banks.size(); ++i) {
            QWidget *card = buildCard(banks.at(i));
            card->setProperty(kBankIndexProperty, i);
            m_listLayout->addWidget(card);
        }
    }
    // An error wins over an empty list and over banks already held. During a load neither panel is
    // chosen: a first load shows the bare list under the progress bar, and only its end brings up
    // the empty or error panel.
    if (m_notifier->loadError() && !loading) {
        m_errorText->setText(*m_notifier->loadError());
        m_stack->setCurrentWidget(m_error);
    } else if (banks.isEmpty() && !loading) {
        m_stack->setCurrentWidget(m_empty);
    } else {
        m_stack->setCurrentIndex(0);
    }
}

// Adds a bank when `record` is empty and edits that bank otherwise.
QCoro::Task<> BankaEklemePage::showFormDialog(std::optional<QJsonObject> record)
{
    // Checked again here, so the dialog stays closed without the right whichever way this is
    // called.
    if (!m_canEdit)
        co_return;
    // The dialog can be destroyed during the wait below, for instance along with its window, so it
    // is held by a guarded pointer and tested before it is deleted.
    QPointer<BankaFormDialog> dialog = new BankaFormDialog(window(), m_notifier, std::move(record));
    dialog->open();
    QCoro::Task<int> finished = widget::dialogFinished(dialog.data());
    // The finishing code is not used. After the wait only the local pointer is touched, never a
    // page member, as the page may be gone by then.
    co_await std::move(finished);
    if (dialog)
        dialog->deleteLater();
}

QCoro::Task<> BankaEklemePage::showAccounts(QJsonObject record)
{
    QPointer<BankaEklemePage> self = this;
    // The accounts dialog receives the page's own notifier, so both work on the same bank data.
    QCoro::Task<> showing = BankaHesaplariDialog::show(this, m_notifier, std::move(record));
    co_await std::move(showing);
}

// Passes no notifier, so the page makes its own. The load has already been started when the page
// is returned, and since it has no parent, the caller must give it one or delete it.
QWidget *createBankaEklemePage()
{
    auto *page = new BankaEklemePage;
    page->start();
    return page;
}

} // namespace finans
