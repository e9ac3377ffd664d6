/*
 * Shows one bank's accounts and lets a user with the edit right add or change them. `show` first
 * loads the accounts into the notifier, then opens the dialog and waits until it closes. The
 * dialog keeps no account list of its own: `rebuild` reads the notifier's list under the bank's id
 * and runs again on each `changed` signal, so saved edits reach the screen by that route. The add
 * form sits outside the rebuilt part and keeps its text in controllers and its two ticks in
 * `m_eft` and `m_pos`, which `addAccount` turns into a request. The constructor builds summary,
 * form and list before the first `rebuild`, because that call writes into them.
 */
#include "module/finans/view/widget/banka_hesaplari_dialog.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/session/account_model.h"
#include "module/finans/finans_constants.h"
#include "module/finans/notifier/page/banka_notifier.h"
#include "module/finans/view/widget/banka_hesap_duzenleme_dialog.h"
#include "page/awaited_save.h"
#include "template/icon/material_icon.h"
#include "template/template.h"
#include "template/theme/theme_access.h"
#include "widget/dialog/dialog_finished.h"
#include "widget/dialog/toast.h"
#include "widget/display/page_parts.h"
#include "widget/input/s_date_input.h"
#include "widget/input/s_text_input.h"
#include "widget/layout/rebuild.h"
#include "widget/model/text_controller.h"
#include "widget/style/style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

namespace finans {

using core::Lang;

namespace {

// Also the colour of a balance that is not negative in `buildCard`, so a change here shows in both
// places.
const QColor kBankPosGreen(0x2e, 0x7d, 0x32);
const QColor kBankEftBlue(0x15, 0x65, 0xc0);
// How long the blank-name message in `addAccount` stays, in milliseconds.
constexpr int kAccountsToastMs = 3000;

} // namespace

// ---- shared pieces --------------------------------------------------------------------------

namespace bankui {

// The text becomes part of the object name, so "POS" gives "badgePOS" and a changed text also
// changes the name a lookup must use. `color.name()` yields #rrggbb, which means any alpha in
// `color` is dropped.
QLabel *badge(const QString &text, const QColor &color, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("badge") + text);
    label->setStyleSheet(QStringLiteral("background:%1;color:white;border-radius:6px;"
                                        "padding:2px 8px;font-size:11px;font-weight:700;")
                             .arg(color.name()));
    return label;
}

// The trailing stretch keeps the badges packed at the start of the row. The caller decides whose
// flags are shown: `buildCard` passes those of the account, not those of the bank.
QWidget *flagRow(bool pos, bool eft, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (pos)
        layout->addWidget(badge(QStringLiteral("POS"), kBankPosGreen, row));
    // The layout's own spacing is 0, so the gap is added by hand and only between two badges. With
    // POS and EFT the row is badge, 8 px, badge; with EFT alone it starts directly with the badge.
    if (pos && eft)
        layout->addSpacing(8);
    if (eft)
        layout->addWidget(badge(QStringLiteral("EFT"), kBankEftBlue, row));
    if (!pos && !eft) {
        auto *none = new QLabel(Lang::txt(QStringLiteral("ozellik_yok")), row);
        none->setObjectName(QStringLiteral("ozellikYok"));
        none->setStyleSheet(QStringLiteral("color:#9e9e9e;font-size:12px;"));
        layout->addWidget(none);
    }
    layout->addStretch(1);
    return row;
}

// `tick` is kept as a raw pointer and written on later taps, so it must outlive the checkbox; the
// add form passes the addresses of dialog members. When the bank lacks the capability `*tick` is
// never written, so the caller should start it at false, as the dialog does, if the value is to be
// sent as unticked.
widget::SCheckbox *capabilityBox(const QString &labelKey, bool bankOffers, bool *tick,
                                 QWidget *parent)
{
    widget::SCheckbox::Options options;
    QString label = Lang::txt(labelKey);
    if (!bankOffers)
        label += QStringLiteral(" (") + Lang::txt(QStringLiteral("desteklenmiyor")) + u')';
    options.label = label;
    // The callback needs the checkbox, which does not exist until its constructor has taken the
    // callback. The shared holder closes that loop: it is null during construction and filled
    // right after. It holds a plain pointer and does not own the box, which belongs to `parent`.
    auto holder = std::make_shared<widget::SCheckbox *>(nullptr);
    auto *box = new widget::SCheckbox(
        [tick, bankOffers, holder](bool value) {
            if (bankOffers)
                *tick = value;
            // Sets the display back to the stored state after each tap. Example: a tap with value
            // true on a capability the bank lacks leaves `*tick` alone and calls
            // `setValue(false)`, so the tick disappears again.
            if (*holder)
                (*holder)->setValue(bankOffers && *tick);
        },
        bankOffers && *tick, options, parent);
    *holder = box;
    return box;
}

// `yetkiHatasi` reports a missing right, hence the negation. The dialog asks once, in its
// constructor, and keeps the answer in `m_canEdit`; a right that changes while the dialog is open
// has no effect until the next one is built.
bool canEditBanks()
{
    return !core::AccountService::yetkiHatasi(QString(kModuleName),
                                              QStringLiteral("bankaDuzenleme"));
}

} // namespace bankui

// ---- dialog ---------------------------------------------------------------------------------

BankaHesaplariDialog::BankaHesaplariDialog(QWidget *window, BankaNotifier *notifier,
                                           QJsonObject bank)
    : core::OverlayDialog(window, true)
    , m_notifier(notifier)
    , m_bank(std::move(bank))
    , m_canEdit(bankui::canEditBanks())
{
    setObjectName(QStringLiteral("bankaHesaplariDialog"));
    setCardMaximumSize(QSize(800, 700));
    // Leaves 32 px of the window free, within 300 to 800. A 1000 px window gives 968, cut to 800;
    // 500 gives 468; 320 gives 288, raised to 300. Without a window the base is 800, which gives
    // 768.
    const int width = std::clamp((window ? window->width() : 800) - 32, 300, 800);
    card()->setFixedWidth(width);

    // Created before `buildForm`, which hands them to its inputs. They exist for read-only users
    // too, so the input getters and `clearForm` can use them even when there is no form. The
    // dialog owns them as their QObject parent.
    m_name = new widget::TextController(QString(), this);
    m_number = new widget::TextController(QString(), this);
    m_iban = new widget::TextController(QString(), this);
    m_key = new widget::TextController(QString(), this);

    cardLayout()->addWidget(buildHeader());
    auto *scroll = new QScrollArea(card());
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *body = new QWidget(scroll);
    body->setObjectName(QStringLiteral("bankaHesaplariBody"));
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);
    column->addWidget(buildSummary());
    // Without the edit right `m_openForm`, `m_form` and the form's boxes and buttons stay null.
    // `setFormOpen` tests `m_form` and `clearForm` tests the boxes for that reason; new code that
    // touches these members needs the same test.
    if (m_canEdit) {
        m_openForm =
            widget::flatButton(Lang::txt(QStringLiteral("yeni_hesap_ekle")),
                               tmpl::getColors().primary, tmpl::getColors().onPrimary, body);
        m_openForm->setObjectName(QStringLiteral("yeniHesapEkle"));
        m_openForm->setIcon(
            tmpl::MaterialIcon::icon(QStringLiteral("add"), tmpl::getColors().onPrimary, 18));
        connect(m_openForm, &QPushButton::clicked, this, [this] { setFormOpen(true); });
        column->addWidget(m_openForm);
        m_form = buildForm();
        m_form->setParent(body);
        // A child that was not hidden explicitly would appear together with the dialog. The form
        // has to start closed, matching the visible open button above it.
        m_form->hide();
        column->addWidget(m_form);
    }
    m_list = new QWidget(body);
    m_list->setObjectName(QStringLiteral("bankaHesapList"));
    m_listLayout = new QVBoxLayout(m_list);
    m_listLayout->setContentsMargins(0, 0, 0, 0);
    m_listLayout->setSpacing(8);
    column->addWidget(m_list);
    column->addStretch(1);
    scroll->setWidget(body);
    // Keeps 140 px of the window for the header and margins, with 560 as the upper limit. A 600 px
    // high window gives 460; 900 gives 760, cut to 560; no window counts as 700 and gives 560.
    scroll->setMinimumHeight(std::min(560, (window ? window->height() : 700) - 140));
    cardLayout()->addWidget(scroll, 1);

    // Connected with the dialog as receiver, so Qt drops the connection when the dialog is
    // destroyed and a later `changed` cannot reach it.
    if (m_notifier) {
        m_notifier->setContext(this);
        connect(m_notifier, &core::ChangeNotifier::changed, this, &BankaHesaplariDialog::rebuild);
    }
    // The first fill. It needs `m_count`, `m_total` and `m_listLayout`, so it has to stay after
    // `buildSummary` and the creation of the list.
    rebuild();
}

// Built once and not touched by `rebuild`, so the title keeps the name the bank had when the
// dialog was created.
QWidget *BankaHesaplariDialog::buildHeader()
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *header = new QWidget(card());
    header->setObjectName(QStringLiteral("bankaHesaplariHeader"));
    header->setAttribute(Qt::WA_StyledBackground);
    // Selecting by object name limits the background and the rounded corners to this widget; a
    // rule without a selector would pass on to the labels and the button inside. The panel, form
    // and card below do the same.
    header->setStyleSheet(
        QStringLiteral("#bankaHesaplariHeader{background:%1;border-top-left-radius:16px;"
                       "border-top-right-radius:16px;}")
            .arg(colors.primary.name()));
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(16, 12, 8, 12);
    row->setSpacing(12);
    row->addWidget(
        widget::iconLabel(QStringLiteral("account_balance"), colors.onPrimary, 28, header));
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    auto *name = new QLabel(bank::text(m_bank, QStringLiteral("name")), header);
    name->setObjectName(QStringLiteral("bankaHesaplariTitle"));
    // `visualAlignment` turns AlignLeft into AlignRight when the dialog's layout direction is
    // right-to-left. The direction is read while building, so a later change does not move
    // existing labels.
    name->setAlignment(QStyle::visualAlignment(layoutDirection(), Qt::AlignLeft) |
                       Qt::AlignVCenter);
    name->setStyleSheet(
        QStringLiteral("color:%1;font-size:18px;font-weight:700;").arg(colors.onPrimary.name()));
    titles->addWidget(name);
    auto *subtitle = new QLabel(Lang::txt(QStringLiteral("banka_hesaplari")), header);
    subtitle->setStyleSheet(
        QStringLiteral("color:%1;font-size:13px;").arg(colors.onPrimary.name()));
    titles->addWidget(subtitle);
    row->addLayout(titles, 1);
    auto *close = new QPushButton(header);
    close->setObjectName(QStringLiteral("bankaHesaplariClose"));
    close->setFlat(true);
    close->setCursor(Qt::PointingHandCursor);
    close->setIcon(tmpl::MaterialIcon::icon(QStringLiteral("close"), colors.onPrimary, 22));
    close->setStyleSheet(QStringLiteral("QPushButton{border:none;padding:6px;}"));
    // `reject` finishes the dialog, which lets the `show` coroutine waiting on it continue.
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    row->addWidget(close, 0, Qt::AlignTop);
    return header;
}

// Lays out two figures with captions but leaves the figures blank: `rebuild` writes their text
// through `m_count` and `m_total`, so this must run before it.
QWidget *BankaHesaplariDialog::buildSummary()
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *panel = new QWidget(card());
    panel->setObjectName(QStringLiteral("bankaHesapOzet"));
    panel->setAttribute(Qt::WA_StyledBackground);
    QColor fill = colors.primary;
    // An alpha of 0.08 is about 20 of 255, hex 14, so the style sheet receives #14rrggbb. That is
    // why HexArgb is used below: the default `name()` would leave the alpha out and paint the
    // panel in the full primary colour.
    fill.setAlphaF(0.08);
    panel->setStyleSheet(QStringLiteral("#bankaHesapOzet{background:%1;border-radius:12px;}")
                             .arg(fill.name(QColor::HexArgb)));
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(16, 12, 16, 12);
    // The figures in the primary where it reads on the tinted card; lighter in dark mode, where
    // some templates' primaries vanish on it.
    const QColor ink = tmpl::legibleOn(colors.primary, tmpl::flattened(fill, colors.surface));
    // `value` is a reference to the member pointer, so the call itself stores the new label in
    // `m_count` or `m_total`. The object names are set after each call because the label does not
    // exist earlier.
    const auto figure = [&](QLabel *&value, const QString &key) {
        auto *column = new QVBoxLayout;
        column->setSpacing(2);
        value = new QLabel(panel);
        value->setAlignment(Qt::AlignCenter);
        value->setStyleSheet(
            QStringLiteral("color:%1;font-size:20px;font-weight:700;").arg(ink.name()));
        column->addWidget(value);
        auto *caption = new QLabel(Lang::txt(key), panel);
        caption->setAlignment(Qt::AlignCenter);
        caption->setStyleSheet(
            QStringLiteral("color:%1;font-size:12px;").arg(colors.onSurface.name()));
        column->addWidget(caption);
        row->addLayout(column, 1);
    };
    figure(m_count, QStringLiteral("toplam_hesap"));
    m_count->setObjectName(QStringLiteral("toplamHesap"));
    figure(m_total, QStringLiteral("toplam_bakiye"));
    m_total->setObjectName(QStringLiteral("toplamBakiye"));
    return panel;
}

// Returns the form without a parent; the constructor gives it one straight away and thereby passes
// on ownership. It is called for users with the edit right only.
QWidget *BankaHesaplariDialog::buildForm()
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *form = new QWidget;
    form->setObjectName(QStringLiteral("bankaHesapForm"));
    form->setAttribute(Qt::WA_StyledBackground);
    form->setStyleSheet(QStringLiteral("#bankaHesapForm{border:1px solid %1;border-radius:12px;}")
                            .arg(colors.outlineOrFallback().name()));
    auto *column = new QVBoxLayout(form);
    column->setContentsMargins(14, 10, 14, 14);
    column->setSpacing(10);

    auto *title = new QHBoxLayout;
    title->addWidget(widget::iconLabel(QStringLiteral("credit_card"), colors.primary, 20, form));
    auto *heading = new QLabel(Lang::txt(QStringLiteral("yeni_hesap_ekle")), form);
    heading->setStyleSheet(QStringLiteral("font-weight:700;color:%1;").arg(colors.primary.name()));
    title->addWidget(heading, 1);
    auto *close = new QPushButton(form);
    close->setObjectName(QStringLiteral("bankaHesapFormClose"));
    close->setFlat(true);
    close->setIcon(tmpl::MaterialIcon::icon(QStringLiteral("close"), colors.onSurface, 18));
    close->setStyleSheet(QStringLiteral("QPushButton{border:none;padding:4px;}"));
    connect(close, &QPushButton::clicked, this, [this] { setFormOpen(false); });
    title->addWidget(close);
    column->addLayout(title);

    // Binds a controller to a new field, so the text lives in the controller and not in the
    // widget; `addAccount` and `clearForm` work on the controllers alone. Only the account number
    // asks for the digits hint, since an IBAN starts with letters.
    const auto input = [form](widget::TextController *controller, const QString &hint,
                              const QString &objectName, bool numeric) {
        widget::STextInput::Options options;
        options.hintText = hint;
        if (numeric)
            options.keyboardType = Qt::ImhDigitsOnly;
        auto *field = new widget::STextInput(controller, options, form);
        field->setObjectName(objectName);
        return field;
    };
    column->addWidget(
        input(m_name, QStringLiteral("hesap_adi_giriniz"), QStringLiteral("hesapAdi"), false));
    auto *pair = new QHBoxLayout;
    pair->setSpacing(10);
    pair->addWidget(
        input(m_number, QStringLiteral("hesap_numarasi_giriniz"), QStringLiteral("hesapNo"), true));
    pair->addWidget(
        input(m_iban, QStringLiteral("iban_giriniz"), QStringLiteral("hesapIban"), false));
    column->addLayout(pair);
    column->addWidget(input(m_key, QStringLiteral("hesap_anahtari_giriniz"),
                            QStringLiteral("hesapAnahtar"), false));

    auto *boxes = new QHBoxLayout;
    // What the bank offers comes from `m_bank`, while the user's choice goes straight into `m_eft`
    // through the pointer. If the bank's "eft" flag is false, `m_eft` stays false whatever the
    // user taps. The POS box works alike with `m_pos`.
    m_eftBox = bankui::capabilityBox(QStringLiteral("eft_destegi"),
                                     bank::flag(m_bank, QStringLiteral("eft")), &m_eft, form);
    m_eftBox->setObjectName(QStringLiteral("hesapEft"));
    m_posBox = bankui::capabilityBox(QStringLiteral("pos_destegi"),
                                     bank::flag(m_bank, QStringLiteral("pos")), &m_pos, form);
    m_posBox->setObjectName(QStringLiteral("hesapPos"));
    boxes->addWidget(m_eftBox, 1);
    boxes->addWidget(m_posBox, 1);
    column->addLayout(boxes);

    auto *buttons = new QHBoxLayout;
    m_clear =
        widget::flatButton(Lang::txt(QStringLiteral("temizle")), colors.error, Qt::white, form);
    m_clear->setObjectName(QStringLiteral("hesapTemizle"));
    // Clears without closing, so the user can start over in the open form; the cross in the title
    // does both through `setFormOpen(false)`.
    connect(m_clear, &QPushButton::clicked, this, &BankaHesaplariDialog::clearForm);
    buttons->addWidget(m_clear, 1);
    m_add = widget::flatButton(Lang::txt(QStringLiteral("hesap_ekle")), colors.primary,
                               colors.onPrimary, form);
    m_add->setObjectName(QStringLiteral("hesapEkle"));
    // A click handler cannot await, so the coroutine is started detached with a label. Repeated
    // clicks are stopped inside `addAccount` by `m_busy`.
    connect(m_add, &QPushButton::clicked, this,
            [this] { core::fireAndForget(addAccount(), "bank account add"); });
    buttons->addWidget(m_add, 2);
    column->addLayout(buttons);
    return form;
}

// Keeps exactly one of the form and its open button visible. It does nothing for read-only users,
// who have neither, so callers need not check the right first.
void BankaHesaplariDialog::setFormOpen(bool open)
{
    if (!m_form)
        return;
    if (!open)
        clearForm();
    m_form->setVisible(open);
    m_openForm->setVisible(!open);
}

// The flags are reset directly and before the boxes, so the values to be sent do not depend on
// whether `setValue` reports back. A callback that did run would find false already stored.
void BankaHesaplariDialog::clearForm()
{
    m_name->clear();
    m_number->clear();
    m_iban->clear();
    m_key->clear();
    m_eft = false;
    m_pos = false;
    if (m_eftBox)
        m_eftBox->setValue(false);
    if (m_posBox)
        m_posBox->setValue(false);
}

// Checks, sends and then closes, with the form's values copied before the first suspension. What
// the user types while the request is running therefore does not change what is sent.
QCoro::Task<> BankaHesaplariDialog::addAccount()
{
    // `m_busy` is true while a save is waiting, so a second call in that time ends here without
    // sending. The test stands in the coroutine itself because it can be called without the
    // button.
    if (!m_canEdit || m_busy || !m_notifier)
        co_return;
    const bank::AccountForm form{
        m_name->text(), m_number->text(), m_iban->text(), m_key->text(), m_eft, m_pos};
    const std::optional<BankAccountFields> fields = bank::accountRequest(form, m_bank);
    // An empty result means the form is not fit to send. Nothing has been marked busy or cleared
    // yet, so the user can correct the name and press again.
    if (!fields) {
        widget::ToastLayer::of(this)->show(Lang::txt(QStringLiteral("hesap_adi_zorunlu")),
                                           tmpl::getColors().error, kAccountsToastMs);
        co_return;
    }
    m_notifier->setContext(this);
    // The notifier tells a refusal itself.
    const core::SaveBusy busy{.set = [this](bool on) {
        m_busy = on;
        m_add->setEnabled(!on);
    }};
    // The lambda holds its own copies of the fields and the bank id and refers to no dialog
    // member. The notifier is captured as a QPointer copy, not as an owner.
    auto sending = core::awaitedSave(
        this, busy, [notifier = m_notifier, sent = *fields, bankId = bank::idOf(m_bank)] {
            return notifier->bankaHesapEkle(sent.accountKey, sent.accountNo, sent.iban, bankId,
                                            sent.eft, sent.name, sent.pos);
        });
    const std::optional<bool> accepted = co_await std::move(sending);
    // An empty result and a false one are treated alike: the code ends without touching the dialog
    // again, and the entered values stay for another try. Only true clears the form and closes.
    if (accepted.value_or(false)) {
        // Saved: the form is emptied so the same account cannot go out twice.
        setFormOpen(false);
        closeWith(true);
    }
}

// `account` is taken by value because the coroutine outlives the click that started it, and a
// rebuild may remove the card in the meantime. Nothing is refreshed here after the editor closes;
// the list follows the notifier's `changed` signal.
QCoro::Task<> BankaHesaplariDialog::editAccount(QJsonObject account)
{
    if (!m_canEdit || !m_notifier)
        co_return;
    QCoro::Task<> editing = HesapDuzenlemeDialog::show(this, m_notifier, account, m_bank);
    co_await std::move(editing);
}

// Picks the cards out of the layout by object name, so the placeholder shown for a bank without
// accounts is not counted and the result is then empty. The pointers are good until the next
// `rebuild`, which replaces the cards.
QList<QWidget *> BankaHesaplariDialog::accountCards() const
{
    QList<QWidget *> cards;
    // `widget()` is null for layout items such as spacers, hence the test before the name is read.
    for (int i = 0; i < m_listLayout->count(); ++i) {
        if (QWidget *card = m_listLayout->itemAt(i)->widget();
            card && card->objectName() == QLatin1String("bankaHesapCard"))
            cards.append(card);
    }
    return cards;
}

// Builds a card from one account as it is at this moment. Cards are not updated in place: a change
// in the data leads to new cards through `rebuild`.
QWidget *BankaHesaplariDialog::buildCard(const QJsonObject &account)
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *card = new QWidget(m_list);
    card->setObjectName(QStringLiteral("bankaHesapCard"));
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(QStringLiteral("#bankaHesapCard{background:%1;border:1px solid %2;"
                                       "border-radius:12px;}")
                            .arg(colors.surface.name(), colors.outlineOrFallback().name()));
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(12, 10, 12, 10);
    column->setSpacing(6);
    auto *top = new QHBoxLayout;
    top->setSpacing(10);
    top->addWidget(
        widget::iconLabel(QStringLiteral("account_balance_wallet"), colors.primary, 26, card));
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto *name = new QLabel(bank::text(account, QStringLiteral("accountName")), card);
    name->setObjectName(QStringLiteral("hesapAdiText"));
    name->setAlignment(QStyle::visualAlignment(layoutDirection(), Qt::AlignLeft) |
                       Qt::AlignVCenter);
    name->setStyleSheet(
        QStringLiteral("font-weight:700;font-size:14px;color:%1;").arg(colors.onSurface.name()));
    texts->addWidget(name);
    const QString iban = bank::text(account, QStringLiteral("bankIban"));
    // The line is left out when there is no IBAN, so the card shows no bare "IBAN: " prefix. The
    // account number below follows the same rule.
    if (!iban.isEmpty()) {
        auto *line = new QLabel(QStringLiteral("IBAN: ") + iban, card);
        line->setObjectName(QStringLiteral("hesapIbanText"));
        line->setAlignment(QStyle::visualAlignment(layoutDirection(), Qt::AlignLeft) |
                           Qt::AlignVCenter);
        line->setTextInteractionFlags(Qt::TextSelectableByMouse);
        line->setStyleSheet(QStringLiteral("color:#757575;font-size:12px;"));
        texts->addWidget(line);
    }
    const QString number = bank::text(account, QStringLiteral("bankAccountNo"));
    if (!number.isEmpty()) {
        auto *line =
            new QLabel(Lang::txt(QStringLiteral("hesap_no")) + QStringLiteral(": ") + number, card);
        line->setObjectName(QStringLiteral("hesapNoText"));
        line->setAlignment(QStyle::visualAlignment(layoutDirection(), Qt::AlignLeft) |
                           Qt::AlignVCenter);
        line->setStyleSheet(QStringLiteral("color:#757575;font-size:12px;"));
        texts->addWidget(line);
    }
    top->addLayout(texts, 1);
    auto *money = new QVBoxLayout;
    money->setSpacing(0);
    // Strictly less than zero, so a balance of 0 counts as not negative and is drawn green; -0.01
    // is drawn in the error colour. The same result is stored in the "negative" property, so both
    // always agree.
    const bool negative = bank::accountBalance(account) < core::Money();
    auto *balance = new QLabel(bank::plainBalance(account) + QStringLiteral(" ₺"), card);
    balance->setObjectName(QStringLiteral("hesapBakiye"));
    balance->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    balance->setProperty("negative", negative);
    balance->setStyleSheet(QStringLiteral("font-weight:700;font-size:15px;color:%1;")
                               .arg(negative ? colors.error.name() : kBankPosGreen.name()));
    money->addWidget(balance);
    auto *caption = new QLabel(Lang::txt(QStringLiteral("bakiye")), card);
    caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    caption->setStyleSheet(QStringLiteral("color:#9e9e9e;font-size:11px;"));
    money->addWidget(caption);
    top->addLayout(money);
    column->addLayout(top);

    auto *bottom = new QHBoxLayout;
    // The row takes all the spare width, which pushes the edit button, if there is one, to the far
    // end.
    bottom->addWidget(bankui::flagRow(bank::flag(account, QStringLiteral("pos")),
                                      bank::flag(account, QStringLiteral("eft")), card),
                      1);
    if (m_canEdit) {
        auto *edit = new QPushButton(card);
        edit->setObjectName(QStringLiteral("hesapDuzenle"));
        edit->setCursor(Qt::PointingHandCursor);
        edit->setToolTip(Lang::txt(QStringLiteral("hesap_duzenle")));
        edit->setIcon(tmpl::MaterialIcon::icon(QStringLiteral("edit"), colors.primary, 18));
        edit->setStyleSheet(QStringLiteral("QPushButton{border:none;padding:4px;}"));
        // Captures a copy of the account, so the editor opens with the data this card shows and
        // does not depend on the list the card was built from.
        connect(edit, &QPushButton::clicked, this, [this, account] {
            core::fireAndForget(editAccount(account), "bank account edit");
        });
        bottom->addWidget(edit);
    }
    column->addLayout(bottom);
    return card;
}

// Refreshes count, total and cards from one and the same list, so they cannot disagree with each
// other. The add form is left alone, which keeps half-typed input through a notification. If the
// notifier is gone, the last state stays on screen.
void BankaHesaplariDialog::rebuild()
{
    if (!m_notifier)
        return;
    const QList<QJsonObject> accounts = m_notifier->hesaplar(bank::idOf(m_bank));
    m_count->setText(QString::number(accounts.size()));
    m_total->setText(tmpl::Template::toMoney(bank::totalBalance(accounts)) + QStringLiteral(" ₺"));
    // Old cards have to go before new ones are added, otherwise each notification would append
    // another full set below the existing one.
    widget::clearLayout(m_listLayout);
    // Count and total are already written at this point, so an empty bank shows 0 accounts above
    // the placeholder and not the figures from before.
    if (accounts.isEmpty()) {
        auto *empty = new QWidget(m_list);
        empty->setObjectName(QStringLiteral("bankaHesapEmpty"));
        auto *column = new QVBoxLayout(empty);
        column->setContentsMargins(0, 24, 0, 24);
        column->addWidget(
            widget::iconLabel(QStringLiteral("money_off"), QColor(0x9e, 0x9e, 0x9e), 48, empty));
        auto *text = new QLabel(Lang::txt(QStringLiteral("hesap_bulunamadi")), empty);
        text->setAlignment(Qt::AlignCenter);
        text->setWordWrap(true);
        text->setStyleSheet(QStringLiteral("color:#9e9e9e;font-size:14px;"));
        column->addWidget(text);
        m_listLayout->addWidget(empty);
        return;
    }
    for (const QJsonObject &account : accounts)
        m_listLayout->addWidget(buildCard(account));
}

// The parameters are plain pointers and the load may take a while, so both are put into QPointers
// before the first await and tested after it. `bank` is passed by value and so lives in the
// coroutine for its whole run.
QCoro::Task<> BankaHesaplariDialog::show(QWidget *context, BankaNotifier *notifier,
                                         QJsonObject bank)
{
    if (!context || !notifier)
        co_return;
    QPointer<QWidget> where = context;
    QPointer<BankaNotifier> owner = notifier;
    QCoro::Task<bool> loading = notifier->bankaHesaplariniaYukle(bank::idOf(bank));
    const bool loaded = co_await std::move(loading);
    // Closing the page during the load makes `where` null, and opening the dialog would then use a
    // destroyed widget. A failed load ends here too, before any dialog is created.
    if (!loaded || !where || !owner)
        co_return;
    QPointer<BankaHesaplariDialog> dialog =
        new BankaHesaplariDialog(where->window(), owner.data(), bank);
    // `open` returns at once instead of running a nested event loop; the waiting is done by the
    // await below.
    dialog->open();
    QCoro::Task<int> finished = widget::dialogFinished(dialog.data());
    co_await std::move(finished);
    // The pointer is null if the dialog was destroyed while waiting. `deleteLater` leaves the
    // deletion to the event loop, so the dialog is not removed beneath its own code that may still
    // be on the stack.
    if (dialog)
        dialog->deleteLater();
}

} // namespace finans
