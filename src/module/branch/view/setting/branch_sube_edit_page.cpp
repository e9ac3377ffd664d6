/*
 * Builds the branch management page and runs its dialogs. The notifier owns the data: each change
 * signal makes rebuild discard the card list and create it anew from the notifier's branches. A
 * card's buttons start coroutines that open a dialog or a product choice, send the change through
 * the notifier and report the result to the user. As the page, the notifier or a dialog can go
 * away during any wait, guarded pointers are tested again before they are used afterwards.
 */
#include "module/branch/view/setting/branch_sube_edit_page.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/module/module_manager.h"
#include "core/session/account_model.h"
#include "module/branch/branch_constants.h"
#include "module/branch/notifier/branch_sube_notifier.h"
#include "module/branch/view/widget/branch_sube_dialogs.h"
#include "page/awaited_save.h"
#include "page/message_dialog.h"
#include "page/page_shell.h"
#include "template/icon/material_icon.h"
#include "template/template.h"
#include "template/theme/theme_access.h"
#include "widget/dialog/toast.h"
#include "widget/display/busy_bar.h"
#include "widget/layout/rebuild.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace branch {

using core::Lang;

namespace {

// Used for both the requested image size and the square's fixed size, so the banner and the
// placeholder take up the same space.
constexpr int kImageSize = 80;

// Gives display text for a JSON value that may be a number or a string: 120 becomes "120" without
// decimals, 12.5 stays "12.5". A missing key, null or any other type gives an empty text.
QString text(const QJsonObject &map, const QString &key)
{
    const QJsonValue value = map.value(key);
    if (value.isDouble()) {
        const double number = value.toDouble();
        return number == qint64(number) ? QString::number(qint64(number)) : QString::number(number);
    }
    return value.toString();
}

// Tests for a value rather than for text, so a capacity of 0 still counts as present and is shown;
// an empty string counts as present too.
bool present(const QJsonObject &map, const QString &key)
{
    const QJsonValue value = map.value(key);
    return !value.isUndefined() && !value.isNull();
}

// The pixmap is drawn for the parent's pixel ratio to stay sharp on scaled screens, so `parent`
// must not be null.
QLabel *iconLabel(const QString &name, const QColor &color, int size, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setPixmap(tmpl::MaterialIcon::pixmap(name, color, size, parent->devicePixelRatioF()));
    return label;
}

// `tipKey` is a translation key, not finished text. The button does nothing until the caller
// connects its click.
QToolButton *actionButton(const QString &objectName, const QString &icon, const QString &tipKey,
                          const QColor &color, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setAutoRaise(true);
    button->setIconSize(QSize(22, 22));
    button->setIcon(tmpl::MaterialIcon::icon(icon, color, 22));
    button->setToolTip(Lang::txt(tipKey));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QLabel *badge(const QString &key, const QColor &color, QWidget *parent)
{
    auto *label = new QLabel(Lang::txt(key), parent);
    label->setObjectName(QStringLiteral("stateBadge"));
    label->setAlignment(Qt::AlignCenter);
    QColor fill = color;
    fill.setAlphaF(0.15);
    // The fill needs the HexArgb form because a plain name() drops the alpha value and would paint
    // the badge in the full colour, hiding text of the same colour.
    label->setStyleSheet(QStringLiteral("color: %1; background: %2; border: 1px solid %1; "
                                        "border-radius: 8px; padding: 2px 10px; font-weight: 600;")
                             .arg(color.name(), fill.name(QColor::HexArgb)));
    return label;
}

// The notifier's changes answer whether they were made (it logs why not): as a result for
// core::awaitedSave, whose failure the caller names.
QCoro::Task<core::RestResult> changeResult(QCoro::Task<bool> change)
{
    // The failure carries no message because the notifier gives back only a bool; the text the
    // user sees comes from the caller's failure setting.
    const bool done = co_await std::move(change);
    co_return done ? core::RestResult::ok() : core::RestResult::failure(QString());
}

} // namespace

// The notifier is a child of the page and is destroyed with it, which is why coroutines hold it
// through a QPointer.
BranchSubeEdit::BranchSubeEdit(QWidget *parent)
    : QWidget(parent)
    , m_notifier(new BranchSubeNotifier(this))
{
    setObjectName(QStringLiteral("branchSubeEdit"));
    const auto &colors = tmpl::getColors();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_appBar = new core::PageAppBar(Lang::txt(QStringLiteral("subeler")), QVariant(), this);
    // The cast is unchecked, so this relies on the page app bar using a QHBoxLayout.
    auto *barRow = static_cast<QHBoxLayout *>(m_appBar->layout());
    // Beside the close button: a reload (the desktop's pull-to-refresh) and, for users who may
    // manage branches, the create button.
    auto *reload = new QToolButton(m_appBar);
    reload->setObjectName(QStringLiteral("reloadButton"));
    reload->setIcon(tmpl::MaterialIcon::icon(QStringLiteral("refresh"), colors.onSecondary));
    reload->setToolTip(Lang::txt(QStringLiteral("yenile")));
    connect(reload, &QToolButton::clicked, this, &BranchSubeEdit::refresh);
    // The reload button goes in at index 2 and the create button later at 3, directly after it. A
    // change in the app bar's own items shifts what these positions mean.
    barRow->insertWidget(2, reload);
    // yetkiHatasi answers whether the permission is missing, hence the negation. Without the right
    // the button is not created at all, rather than shown disabled.
    if (!core::AccountService::yetkiHatasi(kModuleName, QString(kBranchEditPermission))) {
        m_create =
            new QPushButton(tmpl::MaterialIcon::icon(QStringLiteral("add"), colors.onPrimary),
                            Lang::txt(QStringLiteral("yeni_sube_olustur")), m_appBar);
        m_create->setObjectName(QStringLiteral("createButton"));
        m_create->setCursor(Qt::PointingHandCursor);
        m_create->setStyleSheet(
            QStringLiteral("QPushButton { background: %1; color: %2; border: none; "
                           "border-radius: 8px; padding: 6px 12px; }")
                .arg(colors.primary.name(), colors.onPrimary.name()));
        connect(m_create, &QPushButton::clicked, this,
                [this] { core::fireAndForget(showOlusturDialog(), "branch create dialog"); });
        barRow->insertWidget(3, m_create);
    }
    column->addWidget(m_appBar);

    m_progress = widget::busyBar(QStringLiteral("loadingBar"), this, widget::kNativeBusyBar);
    m_progress->setFixedHeight(4);
    column->addWidget(m_progress);

    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("subeScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *holder = new QWidget(scroll);
    // This layout takes the list widget that rebuild swaps; the cards themselves sit in that
    // widget's own column.
    m_cards = new QVBoxLayout(holder);
    m_cards->setContentsMargins(16, 16, 16, 16);
    m_cards->setSpacing(12);
    scroll->setWidget(holder);
    column->addWidget(scroll, 1);

    // The signal is connected before the first load starts, so no change is missed. The direct
    // rebuild gives the page its content before any data has arrived.
    connect(m_notifier, &core::ChangeNotifier::changed, this, &BranchSubeEdit::rebuild);
    rebuild();
    refresh();
}

BranchSubeEdit::~BranchSubeEdit() = default;

void BranchSubeEdit::refresh()
{
    QPointer<BranchSubeNotifier> notifier = m_notifier;
    // The lambda captures nothing and takes the pointer as a parameter: a coroutine's parameters
    // live in its own frame, while captures would end with the temporary lambda at the first wait.
    core::fireAndForget(
        [](QPointer<BranchSubeNotifier> notifier) -> QCoro::Task<> {
            if (!notifier)
                co_return;
            try {
                QCoro::Task<> load = notifier->init();
                co_await std::move(load);
            } catch (const std::exception &) {
                // Logged by the notifier; the page keeps what it shows and the user can reload.
            }
        }(notifier),
        "branch list");
}

// Finds a card by the "subeId" property that buildSubeCard sets. The pointer is good only until
// the next rebuild, which replaces all cards, so it should not be kept.
QWidget *BranchSubeEdit::card(const QString &id) const
{
    if (!m_list)
        return nullptr;
    for (QWidget *child : m_list->findChildren<QWidget *>(QStringLiteral("subeCard"))) {
        if (child->property("subeId").toString() == id)
            return child;
    }
    return nullptr;
}

// Runs on every notifier change, including changes of the loading flag alone, so it must work at
// any moment of a load. All cards are made anew, and nothing stored in a card widget survives.
void BranchSubeEdit::rebuild()
{
    m_progress->setVisible(m_notifier->isLoading());
    widget::retireWidget(m_list);
    auto *list = new QWidget;
    list->setObjectName(QStringLiteral("subeList"));
    auto *column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    const QList<QJsonObject> &subeler = m_notifier->subeler();
    // This also appears during the first load, since the list is empty until the first answer is
    // stored.
    if (subeler.isEmpty()) {
        auto *empty = new QWidget(list);
        empty->setObjectName(QStringLiteral("subeEmpty"));
        auto *emptyColumn = new QVBoxLayout(empty);
        emptyColumn->setContentsMargins(0, 48, 0, 48);
        auto *emptyIcon = iconLabel(QStringLiteral("business_center"),
                                    tmpl::getColors().outlineOrFallback(), 48, empty);
        emptyIcon->setAlignment(Qt::AlignCenter);
        emptyColumn->addWidget(emptyIcon);
        auto *emptyText = new QLabel(Lang::txt(QStringLiteral("sube_bulunamadi")), empty);
        emptyText->setAlignment(Qt::AlignCenter);
        emptyColumn->addWidget(emptyText);
        column->addWidget(empty);
    }
    for (const QJsonObject &sube : subeler)
        column->addWidget(buildSubeCard(sube));
    // Takes up the spare height, so that a few cards stay at the top instead of being stretched
    // over the page.
    column->addStretch(1);
    m_cards->addWidget(list);
    // Added to a page already on screen: shown explicitly.
    list->show();
    m_list = list;
}

// The card is created without a parent; rebuild's layout takes it over when it is added. A passive
// branch is drawn with grey accents and gets fewer actions.
QWidget *BranchSubeEdit::buildSubeCard(const QJsonObject &sube)
{
    const auto &colors = tmpl::getColors();
    const bool active = isActiveSube(sube);
    const QColor grey(0x9e, 0x9e, 0x9e);
    const QColor accent = active ? colors.primary : grey;
    const QString id = text(sube, QStringLiteral("objectId"));

    auto *card = new QFrame;
    card->setObjectName(QStringLiteral("subeCard"));
    card->setProperty("subeId", id);
    card->setProperty("active", active);
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(QStringLiteral("#subeCard { background: %1; border: 1px solid %2; "
                                       "border-radius: 14px; } #subeCard QLabel { border: none; "
                                       "background: transparent; }")
                            .arg(colors.surface.name(), colors.outlineOrFallback().name()));
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(16, 14, 16, 14);
    row->setSpacing(16);

    // The picture square: the banner, else a business icon.
    QWidget *placeholder =
        iconLabel(QStringLiteral("business"), active ? colors.onPrimary : Qt::white, 40, card);
    static_cast<QLabel *>(placeholder)->setAlignment(Qt::AlignCenter);
    placeholder->setStyleSheet(
        QStringLiteral("background: %1; border-radius: 12px;").arg(accent.name()));
    const QString banner = text(sube, QStringLiteral("bannerUrl"));
    QWidget *square = placeholder;
    // A missing, null or empty "bannerUrl" gives an empty text and leaves the placeholder as the
    // picture.
    if (!banner.isEmpty()) {
        tmpl::UrlImageOptions options;
        options.fit = tmpl::ImageFit::Cover;
        options.width = kImageSize;
        options.height = kImageSize;
        square = tmpl::Template::urlImageWidget(placeholder, banner, options);
    }
    // Name and size are set after the choice above, so they land on whichever widget is really
    // placed in the card.
    square->setObjectName(QStringLiteral("subeImage"));
    square->setFixedSize(kImageSize, kImageSize);
    row->addWidget(square, 0, Qt::AlignTop);

    auto *details = new QVBoxLayout;
    details->setSpacing(4);
    auto *name = new QLabel(text(sube, QStringLiteral("branchName")), card);
    name->setObjectName(QStringLiteral("subeName"));
    name->setStyleSheet(QStringLiteral("font-size: 16px; font-weight: 700; color: %1;")
                            .arg(active ? colors.onSurface.name() : grey.name()));
    details->addWidget(name);

    QString codeLine = Lang::txt(QStringLiteral("kod")) + QStringLiteral(": ") +
                       text(sube, QStringLiteral("branchCode"));
    // With code "S1" and prefix "AB" the line reads S1, three spaces, then AB, each after its
    // translated label; without a prefix it ends after the code.
    if (present(sube, QStringLiteral("prefixCode")))
        codeLine += QStringLiteral("   ") + Lang::txt(QStringLiteral("prefix")) +
                    QStringLiteral(": ") + text(sube, QStringLiteral("prefixCode"));
    auto *code = new QLabel(codeLine, card);
    code->setObjectName(QStringLiteral("subeCode"));
    details->addWidget(code);

    const bool hasPhone = present(sube, QStringLiteral("iletisimNo"));
    const bool hasCapacity = present(sube, QStringLiteral("salonKapasitesi"));
    // The row is left out when both values are missing, so it takes no empty space in the card.
    if (hasPhone || hasCapacity) {
        auto *contact = new QWidget(card);
        contact->setObjectName(QStringLiteral("subeContact"));
        auto *contactRow = new QHBoxLayout(contact);
        contactRow->setContentsMargins(0, 0, 0, 0);
        if (hasPhone) {
            contactRow->addWidget(iconLabel(QStringLiteral("phone"), accent, 16, contact));
            auto *phone = new QLabel(text(sube, QStringLiteral("iletisimNo")), contact);
            phone->setObjectName(QStringLiteral("subePhone"));
            contactRow->addWidget(phone);
            contactRow->addSpacing(12);
        }
        if (hasCapacity) {
            contactRow->addWidget(iconLabel(QStringLiteral("people"), accent, 16, contact));
            auto *capacity = new QLabel(text(sube, QStringLiteral("salonKapasitesi")) + u' ' +
                                            Lang::txt(QStringLiteral("kapasite")),
                                        contact);
            capacity->setObjectName(QStringLiteral("subeCapacity"));
            contactRow->addWidget(capacity);
        }
        contactRow->addStretch(1);
        details->addWidget(contact);
    }

    // Without a readable creation time the whole row is skipped. The age text comes from elapsed
    // time, but the date in brackets is the local calendar date, so "Bugün açıldı" can stand
    // beside yesterday's date shortly after midnight.
    if (const std::optional<QDateTime> created = subeCreatedAt(sube)) {
        auto *ageRow = new QHBoxLayout;
        ageRow->addWidget(iconLabel(QStringLiteral("calendar_today"), accent, 16, card));
        auto *age = new QLabel(
            getTimeAgo(*created, ageClockNow()) + QStringLiteral(" (") +
                tmpl::Template::local(*created).toString(QStringLiteral("dd-MM-yyyy")) + u')',
            card);
        age->setObjectName(QStringLiteral("subeAge"));
        ageRow->addWidget(age);
        ageRow->addStretch(1);
        details->addLayout(ageRow);
    }

    auto *divider = new QFrame(card);
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(QStringLiteral("color: %1;").arg(colors.outlineOrFallback().name()));
    details->addWidget(divider);
    auto *idLine = new QLabel(Lang::txt(QStringLiteral("id")) + QStringLiteral(": ") + id, card);
    idLine->setObjectName(QStringLiteral("subeId"));
    // Lets the user mark the id with the mouse and copy it.
    idLine->setTextInteractionFlags(Qt::TextSelectableByMouse);
    idLine->setStyleSheet(QStringLiteral("color: %1; font-size: 11px;").arg(grey.name()));
    details->addWidget(idLine);
    // Stretch 2 here against 1 for the actions gives the details two thirds of the width that is
    // left.
    row->addLayout(details, 2);

    // State and actions: the right-aligned last third.
    auto *actions = new QHBoxLayout;
    actions->setSpacing(4);
    actions->addStretch(1);
    actions->addWidget(active ? badge(QStringLiteral("aktif"), tmpl::Template::colorGreen(), card)
                              : badge(QStringLiteral("pasif"), tmpl::Template::colorRed(), card));
    // The badge shows the present state, but this button shows the action: an active branch has an
    // "aktif" badge and a pause button with the "pasif_yap" tip.
    auto *state =
        actionButton(QStringLiteral("stateButton"),
                     active ? QStringLiteral("pause") : QStringLiteral("play_arrow"),
                     active ? QStringLiteral("pasif_yap") : QStringLiteral("aktif_yap"),
                     active ? tmpl::Template::colorOrange() : tmpl::Template::colorGreen(), card);
    // The branch map is captured by value: `sube` refers to an entry of the notifier's list, which
    // the next load replaces while this button or its dialog may still be in use.
    connect(state, &QToolButton::clicked, this, [this, sube] {
        core::fireAndForget(showDurumDegistirDialog(sube), "branch state dialog");
    });
    actions->addWidget(state);
    // A passive branch can only be switched back on; editing and product binding come back once it
    // is active and the list has been rebuilt.
    if (active) {
        auto *edit = actionButton(QStringLiteral("editButton"), QStringLiteral("edit"),
                                  QStringLiteral("duzenle"), colors.primary, card);
        connect(edit, &QToolButton::clicked, this, [this, sube] {
            core::fireAndForget(showDuzenleDialog(sube), "branch edit dialog");
        });
        actions->addWidget(edit);
        auto *qr = actionButton(QStringLiteral("qrButton"), QStringLiteral("qr_code"),
                                QStringLiteral("qr_urun_guncelle"), colors.primary, card);
        connect(qr, &QToolButton::clicked, this, [this, sube] {
            core::fireAndForget(showQrUrunGuncelleDialog(sube), "branch QR product");
        });
        actions->addWidget(qr);
        auto *cardProduct =
            actionButton(QStringLiteral("cardButton"), QStringLiteral("credit_card"),
                         QStringLiteral("kart_urun_guncelle"), colors.primary, card);
        connect(cardProduct, &QToolButton::clicked, this, [this, sube] {
            core::fireAndForget(showKartUrunGuncelleDialog(sube), "branch card product");
        });
        actions->addWidget(cardProduct);
    }
    auto *actionsBox = new QVBoxLayout;
    actionsBox->addLayout(actions);
    actionsBox->addStretch(1);
    row->addLayout(actionsBox, 1);
    return card;
}

// Dialogs receive this function instead of the page itself. It can be called after the page has
// closed and then does nothing.
SnackbarFunction BranchSubeEdit::snackbarFunction()
{
    return
        [self = QPointer<BranchSubeEdit>(this)](const QString &key, std::optional<QColor> color) {
            if (self)
                self->showSnackbar(key, color);
        };
}

// Takes a translation key, not finished text; without a colour the theme's primary one is used.
void BranchSubeEdit::showSnackbar(const QString &key, std::optional<QColor> color)
{
    widget::ToastLayer::of(this)->show(Lang::txt(key), color.value_or(tmpl::getColors().primary),
                                       3000);
}

QCoro::Task<> BranchSubeEdit::showOlusturDialog()
{
    QCoro::Task<> shown = BranchSubeOlusturDialog::show(this, *m_notifier, snackbarFunction());
    co_await std::move(shown);
}

QCoro::Task<> BranchSubeEdit::showDuzenleDialog(QJsonObject sube)
{
    QCoro::Task<> shown =
        BranchSubeDuzenleDialog::show(this, *m_notifier, std::move(sube), snackbarFunction());
    co_await std::move(shown);
}

// Asks for confirmation and then flips the branch's state. The state is read from the map given at
// the click, so the title, the button and the request all refer to what the card showed then.
QCoro::Task<> BranchSubeEdit::showDurumDegistirDialog(QJsonObject sube)
{
    const bool active = isActiveSube(sube);
    const QString id = text(sube, QStringLiteral("objectId"));
    QPointer<BranchSubeNotifier> notifier = m_notifier;
    // Shared by the footer, the body and the running save. It lives on the heap because the
    // dialog's builders and the save coroutine can each outlast the others.
    auto busy = std::make_shared<bool>(false);
    core::DialogOptions options;
    options.title =
        text(sube, QStringLiteral("branchName")) + u' ' +
        Lang::txt(active ? QStringLiteral("pasif_yapma_onay") : QStringLiteral("aktif_yapma_onay"));
    options.constraints = QSize(600, 260);
    options.onBottomWidget = [notifier, id, active, busy](
                                 core::Context context, core::DialogRefresh refresh) -> QWidget * {
        auto *footer = new QWidget;
        auto *row = new QHBoxLayout(footer);
        row->addStretch(1);
        auto *button = new QPushButton(Lang::txt(QStringLiteral("guncele")), footer);
        button->setObjectName(QStringLiteral("durumGuncelle"));
        // The flag is read when the footer is built, so changing it has no visible effect without
        // a refresh of the dialog.
        button->setEnabled(!*busy);
        QPointer<QWidget> dialogContext = context;
        QObject::connect(
            button, &QPushButton::clicked, footer,
            [notifier, id, active, busy, refresh, dialogContext] {
                // Stops a second click from sending the change twice while the first is running,
                // and does nothing once the notifier is gone.
                if (*busy || !notifier)
                    return;
                refresh([busy] { *busy = true; });
                // Everything the save needs is passed as a parameter and so copied into the
                // coroutine's frame; the button and its click handler may be gone before the
                // answer arrives.
                core::fireAndForget(
                    [](QPointer<BranchSubeNotifier> notifier, QString id, bool remove,
                       std::shared_ptr<bool> busy, core::DialogRefresh refresh,
                       QPointer<QWidget> dialogContext) -> QCoro::Task<> {
                        // The button was disabled before; a failure gives it back.
                        const core::SaveBusy mark{.set =
                                                      [busy, refresh, dialogContext](bool on) {
                                                          // Only the release is handled, as the click has
                                                          // already raised the flag. The dialog is refreshed
                                                          // only while it still exists.
                                                          if (!on && dialogContext)
                                                              refresh([busy] { *busy = false; });
                                                      },
                                                  .keepOnSuccess = true};
                        QCoro::Task<std::optional<core::RestResult>> saving = core::awaitedSave(
                            notifier, mark,
                            [notifier, id, remove] {
                                // `remove` receives the `active` value: an active branch sends
                                // true and becomes passive, a passive one sends false and becomes
                                // active again.
                                return changeResult(notifier->subeDurumDegistir(id, remove));
                            },
                            {.text = Lang::txt(QStringLiteral("guncelleme_hatasi"))});
                        // An empty result means the change was not made, so the dialog stays open
                        // for another try.
                        if (!(co_await std::move(saving)))
                            co_return;
                        core::MessageDialog::show(Lang::txt(QStringLiteral("guncellendi")),
                                                  core::MessageDialogType::success);
                        // If the user has closed the dialog meanwhile, the pointer is null, the
                        // cast gives null and there is nothing left to close.
                        if (auto *dialog = qobject_cast<core::OverlayDialog *>(
                                dialogContext ? dialogContext->window() : nullptr))
                            dialog->closeWith(true);
                    }(notifier, id, active, busy, refresh, dialogContext),
                    "branch state change");
            });
        row->addWidget(button);
        row->addStretch(1);
        return footer;
    };
    // The question itself stands in the title, so the body is empty until a save runs and then
    // shows a small busy bar.
    core::DialogBodyBuilder body = [busy](core::Context, core::DialogRefresh) -> QWidget * {
        auto *body = new QWidget;
        body->setObjectName(QStringLiteral("durumBody"));
        auto *column = new QVBoxLayout(body);
        if (*busy) {
            auto *spinner =
                widget::busyBar(QStringLiteral("durumBusy"), body, widget::kNativeBusyBar);
            spinner->setFixedSize(48, 6);
            column->addWidget(spinner, 0, Qt::AlignCenter);
        }
        return body;
    };
    QCoro::Task<QVariant> shown = openDialog(std::move(body), this, std::move(options));
    co_await std::move(shown);
}

QCoro::Task<> BranchSubeEdit::showKartUrunGuncelleDialog(QJsonObject sube)
{
    return bindProduct(std::move(sube), true);
}

QCoro::Task<> BranchSubeEdit::showQrUrunGuncelleDialog(QJsonObject sube)
{
    return bindProduct(std::move(sube), false);
}

// Shared path of both bindings; `cardProduct` chooses the field, the texts and the notifier call.
// Products are loaded if needed, the user picks one, the binding is saved and the branch list is
// read again. Each wait is followed by a new test of the page and the notifier.
QCoro::Task<> BranchSubeEdit::bindProduct(QJsonObject sube, bool cardProduct)
{
    QPointer<BranchSubeEdit> self = this;
    QPointer<BranchSubeNotifier> notifier = m_notifier;
    // Products are fetched once and then reused for both kinds of binding as long as the page is
    // open. An empty list, also one left by a failed load, is fetched again.
    if (notifier->urunler().isEmpty()) {
        QCoro::Task<> load = notifier->urunleriYukle();
        co_await std::move(load);
    }
    if (!self || !notifier)
        co_return;
    const QString boundKey =
        cardProduct ? QStringLiteral("rfidProductId") : QStringLiteral("qrProductId");
    std::optional<QString> bound;
    // A null or missing id leaves `bound` unset, so the "productId" argument is left out below
    // instead of being sent as an empty text.
    if (sube.value(boundKey).isString())
        bound = sube.value(boundKey).toString();
    const QString title =
        Lang::txt(cardProduct ? QStringLiteral("kart_urun_sec") : QStringLiteral("qr_urun_sec"));
    // The stock module offers the product choice; without it there is nothing to choose from.
    QJsonArray urunler;
    // The product maps are copied into one JSON array because the arguments of execFunction travel
    // as variants.
    for (const QJsonObject &urun : notifier->urunler())
        urunler.append(urun);
    QVariantMap arguments{{QStringLiteral("title"), title}, {QStringLiteral("urunler"), urunler}};
    if (bound)
        arguments.insert(QStringLiteral("productId"), *bound);
    QCoro::Task<QVariant> shown = core::ModuleManager::execFunction(
        this, QStringLiteral("choose-product"), std::move(arguments));
    const QVariant picked = co_await std::move(shown);
    // An invalid variant means that nothing was picked; the binding then ends without a request or
    // a message.
    const std::optional<QJsonObject> result =
        picked.isValid() ? std::optional<QJsonObject>(picked.toJsonObject()) : std::nullopt;
    if (!result || !self || !notifier)
        co_return;
    const QString id = text(sube, QStringLiteral("objectId"));
    const QString productId = result->value(QStringLiteral("productId")).toString();
    // The notifier shows its own busy mark; a failure is named here, in the page's snack bar.
    const core::SaveFailure failure{.show = [self, cardProduct](const QString &) {
        self->showSnackbar(cardProduct ? QStringLiteral("kart_urun_guncelleme_hatasi")
                                       : QStringLiteral("qr_urun_guncelleme_hatasi"),
                           tmpl::Template::colorRed());
    }};
    // The busy setting is left at its default because kartUrunGuncelle and qrUrunGuncelle already
    // raise and lower the notifier's loading flag.
    QCoro::Task<std::optional<core::RestResult>> binding = core::awaitedSave(
        this, {},
        [notifier, id, productId, cardProduct] {
            return changeResult(cardProduct ? notifier->kartUrunGuncelle(id, productId)
                                            : notifier->qrUrunGuncelle(id, productId));
        },
        failure);
    // On failure the snack bar has already been shown through `failure`, so there is no success
    // text and no reload.
    if (!(co_await std::move(binding)) || !self || !notifier)
        co_return;
    showSnackbar(cardProduct ? QStringLiteral("kart_urun_guncellendi")
                             : QStringLiteral("qr_urun_guncellendi"));
    try {
        // The binding calls do not reload the branches. Without this, the cards would keep the old
        // product id and the next choice would open with the wrong product marked as bound.
        QCoro::Task<> reload = notifier->init();
        co_await std::move(reload);
    } catch (const std::exception &) {
        // Logged by the notifier.
    }
}

} // namespace branch
