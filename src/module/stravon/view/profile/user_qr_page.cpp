/*
 * Lets staff create a login QR code for a member and shows it for a limited time. `load()` fetches
 * the member's rights, price, payment sources and earlier definitions, and `define()` books a new
 * code. Both only change the page's state and then call `rebuild()`, which replaces the whole body
 * with the one `screen()` derives from that state. While a code shows, a one-second timer counts
 * down and a quiet load refreshes the data for the form that follows. Entered values live in the
 * page and not in its widgets, so they outlast a rebuild.
 */
#include "module/stravon/view/profile/user_qr_page.h"

#include "core/api/api_request.h"
#include "core/async/awaited_call.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "shell/api_error_widget.h"
#include "template/icon/material_icon.h"
#include "template/template.h"
#include "template/theme/s_alert.h"
#include "widget/button/icon_view.h"
#include "widget/button/s_button.h"
#include "widget/container/containers.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/display/page_parts.h"
#include "widget/dropdown/kasa_banka_form.h"
#include "widget/input/s_date_input.h"
#include "widget/input/s_text_input.h"
#include "widget/layout/rebuild.h"
#include "widget/model/text_controller.h"
#include "widget/qr/qr_image.h"
#include "widget/style/style.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace stravon {

using core::Lang;

namespace {

// The white tile is larger than the code so that a light margin surrounds it: (250 - 200) / 2
// leaves 25 pixels on each side.
constexpr int kUserQrTile = 250;
constexpr int kUserQrImage = 200;
constexpr int kUserQrPriceWidth = 200;
constexpr int kUserQrRowTile = 45;

// The coroutine owns `api` and the id, so the call can finish after the page is destroyed.
QCoro::Task<core::RestResult> userQrInitOnServer(QString memberId)
{
    StravonApi api;
    auto asked = api.initCreateCustomer(std::move(memberId));
    co_return co_await std::move(asked);
}

QCoro::Task<core::RestResult> userQrDefineOnServer(QrTanimRequest request, QString key)
{
    StravonApi api;
    // The key has to be set before the request is made, so that it goes out with this definition.
    api.setIdempotencyKey(std::move(key));
    auto sent = api.qrTanimla(std::move(request));
    co_return co_await std::move(sent);
}

//! The records of a reply list; an element without a class name is no record and is skipped,
//! as the request layer does with "results".
QList<core::ServerRecord> userQrRecords(const QJsonValue &list)
{
    QList<core::ServerRecord> records;
    // A missing or non-array value gives an empty array, so the result is then an empty list.
    for (const QJsonValue element : list.toArray()) {
        const QJsonObject fields = element.toObject();
        const QJsonValue className = fields.value(QLatin1String("__className"));
        if (!className.isString())
            continue;
        records.append(core::ServerRecord(className.toString(), fields));
    }
    return records;
}

//! A value the server counts as set: an object with fields, a text, true or a number.
bool userQrIsSet(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Object:
        return !value.toObject().isEmpty();
    case QJsonValue::String:
        return !value.toString().isEmpty();
    case QJsonValue::Bool:
        return value.toBool();
    case QJsonValue::Double:
        // Zero counts as set too. Arrays, null and a missing value fall to the default and do not.
        return true;
    default:
        return false;
    }
}

QString userQrText(const char *key)
{
    return Lang::txt(QString::fromLatin1(key));
}

QLabel *userQrLabel(const QString &text, int pixelSize, bool bold, QWidget *parent = nullptr)
{
    QLabel *label =
        widget::textLabel(text, pixelSize, bold, widget::style::scheme().textColor(), parent);
    label->setWordWrap(true);
    label->setAlignment(widget::lineStart() | Qt::AlignVCenter);
    return label;
}

widget::IconView *userQrIcon(const char *name, int size, const QColor &color)
{
    return new widget::IconView(
        widget::IconData{tmpl::MaterialIcon::codePoint(QString::fromLatin1(name))}, size, color);
}

// The translation key is also the object name, so one alert can be found by its key whatever the
// language shows.
tmpl::SAlert *userQrAlert(const char *key, tmpl::AlertType type)
{
    auto *alert = new tmpl::SAlert(userQrText(key), type);
    alert->setObjectName(QString::fromLatin1(key));
    return alert;
}

QWidget *userQrCard(QWidget *content, const char *name)
{
    auto *card =
        new widget::SContentPrimaryContainer(content, {.padding = QMargins(16, 16, 16, 16)});
    card->setObjectName(QString::fromLatin1(name));
    return card;
}

} // namespace

UserQrCalls UserQrCalls::server()
{
    return {.init = &userQrInitOnServer, .define = &userQrDefineOnServer};
}

// A reply without "user" or "isPremium", or with a value that is not a boolean, gives false, so
// the member is treated as charged.
bool userQrIsPremium(const QJsonObject &initReply)
{
    return initReply.value(QLatin1String("user"))
        .toObject()
        .value(QLatin1String("isPremium"))
        .toBool(false);
}

// Chooses between the form and the two refusals, and the order matters: a premium member gets the
// form even without a product or rights. For others the product is checked first, so a branch with
// no product and a count of 0 shows `NoProduct`, not `NoRights`.
UserQrScreen userQrFormScreen(const QJsonObject &initReply)
{
    if (userQrIsPremium(initReply))
        return UserQrScreen::Form;
    const QJsonValue product =
        initReply.value(QLatin1String("branch")).toObject().value(QLatin1String("qrProduct"));
    if (!userQrIsSet(product))
        return UserQrScreen::NoProduct;
    // A missing count, or one sent as text, reads as 0 and so means no rights.
    if (initReply.value(QLatin1String("qrCount")).toDouble(0) <= 0)
        return UserQrScreen::NoRights;
    return UserQrScreen::Form;
}

QString userQrShortCode(const QString &code)
{
    const QString trimmed = code.trimmed();
    // A code one character over the limit stays whole, because the ellipsis would take the place
    // of the one character it hides. With a limit of 8, nine characters are shown as they are, and
    // ten become the first eight and the ellipsis.
    if (trimmed.size() <= UserQrPage::kShownCodeCharacters + 1)
        return trimmed;
    return trimmed.left(UserQrPage::kShownCodeCharacters) + QChar(0x2026);
}

UserQrPage::UserQrPage(core::ServerRecord member, QWidget *parent)
    : UserQrPage(std::move(member), UserQrPageSeams{}, parent)
{}

UserQrPage::UserQrPage(core::ServerRecord member, UserQrPageSeams seams, QWidget *parent)
    : QWidget(parent)
    , m_member(std::move(member))
    , m_calls(std::move(seams.calls))
    , m_scheduler(std::move(seams.scheduler))
    , m_idempotencyKey(core::ApiRequest::newIdempotencyKey())
{
    setObjectName(QStringLiteral("userQrPage"));
    // Each call that the seams leave empty is filled in by itself, so a caller may replace just
    // one of them.
    const UserQrCalls server = UserQrCalls::server();
    if (!m_calls.init)
        m_calls.init = server.init;
    if (!m_calls.define)
        m_calls.define = server.define;
    if (!m_scheduler)
        m_scheduler = std::make_shared<core::QtScheduler>();
    // The price text belongs to the page, while the input over it is made anew by each rebuild. It
    // and the layout have to exist before `reload()`, which builds the first body.
    m_priceField = new widget::TextController(QString(), this);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    reload();
}

UserQrPage::~UserQrPage()
{
    // Stopped first, so that no tick can reach the page while it is being taken down.
    m_timer.reset();
    // The payment-source form holds the model by reference: it goes before the members do.
    delete m_body;
}

void UserQrPage::reload()
{
    core::fireAndForget(load(false), "member QR load");
}

// Derives the screen from the state on each call, the first match winning. Loading hides the rest,
// so a code kept during a reload shows again afterwards. A failure comes before a code, which is
// why only a load that is not quiet may record one.
UserQrScreen UserQrPage::screen() const
{
    if (m_isLoading)
        return UserQrScreen::Loading;
    if (m_loadFailureResult)
        return UserQrScreen::LoadFailed;
    if (m_qrValue)
        return UserQrScreen::Code;
    return userQrFormScreen(m_initReply);
}

// Runs in two ways. A normal load shows the progress and ends in a rebuild whatever the outcome. A
// quiet one leaves the screen as it is, and rebuilds only when the form is already waiting for it.
QCoro::Task<> UserQrPage::load(bool quiet)
{
    const quint64 request = m_loads.next();
    // A normal load clears the flag of a refresh it overtakes, because that refresh returns as
    // outdated and never clears it itself.
    m_refreshPending = quiet;
    if (!quiet) {
        m_isLoading = true;
        m_loadFailureResult.reset();
        rebuild();
    }
    QPointer<UserQrPage> self(this);
    // Copied out of the page, so that the waiting call does not depend on its members.
    const auto init = m_calls.init;
    const QString memberId = m_member.objectId();
    QCoro::Task<core::CallOutcome> waiting =
        core::awaitLatestCall(this, m_loads, request, [init, memberId] { return init(memberId); });
    const core::CallOutcome outcome = co_await std::move(waiting);
    // An outdated reply must not touch the loading flags, which now belong to the newer load.
    if (!self || !outcome.latest)
        co_return;
    if (quiet) {
        // The refresh after a definition, so that the form after the code counts the right
        // used. A failed one keeps what the page had: the form still works, the server counts.
        m_refreshPending = false;
        if (outcome.ok())
            applyInit(outcome.result.result.toObject());
        // While the code still shows, the new data is only stored, and `tick()` builds the form
        // from it later. Rebuilding here is needed only when the countdown has ended first and
        // left the page on the progress panel.
        if (!m_qrValue && m_isLoading) {
            // The code ran out before the refresh came: the form waited for it.
            m_isLoading = false;
            rebuild();
        }
        co_return;
    }
    m_isLoading = false;
    if (!outcome.ok()) {
        // The outcome is constant, so a copy takes the notice that the error view is to show.
        core::RestResult failure = outcome.result;
        failure.message = outcome.failureNotice();
        m_loadFailureResult = failure;
    } else {
        applyInit(outcome.result.result.toObject());
    }
    rebuild();
}

// Takes over a whole reply, and calls no `rebuild()`: the caller decides whether the screen may
// change now.
void UserQrPage::applyInit(const QJsonObject &reply)
{
    m_initReply = reply;
    // Without "product" the field keeps the text it has. With it, the product's price replaces
    // whatever was typed, and a missing or null price becomes "0" before it is formatted.
    if (reply.contains(QLatin1String("product"))) {
        QJsonValue price =
            reply.value(QLatin1String("product")).toObject().value(QLatin1String("productPrice"));
        if (price.isUndefined() || price.isNull())
            price = QStringLiteral("0");
        m_priceField->setText(tmpl::Template::toMoney(price));
    }
    // Cleared first, since the reply carries the full list and appending to the old one would show
    // definitions twice. Elements that are not objects are skipped.
    m_qrTanimlamalari.clear();
    for (const QJsonValue definition : reply.value(QLatin1String("qrTanimlamalari")).toArray()) {
        if (definition.isObject())
            m_qrTanimlamalari.append(definition.toObject());
    }
    // The chooser rebuilds itself after a choice; nothing else on the page depends on it.
    m_kasaBanka.init(userQrRecords(reply.value(QLatin1String("bankalar"))),
                     userQrRecords(reply.value(QLatin1String("hesaplar"))),
                     userQrRecords(reply.value(QLatin1String("kasalar"))));
}

// Call it after changing any state that `screen()` or a builder reads; nothing else moves the page
// to another screen. The builders read that state while they run, so it has to be complete before
// the call.
void UserQrPage::rebuild()
{
    // A rebuild may start inside a callback of a widget being replaced: the old body goes
    // later, not now.
    widget::retireWidget(m_body);
    // Both point into the body just retired. The error and code builders set them again, and on
    // the other screens they stay null, which `tick()` checks for.
    m_retry = nullptr;
    m_secondsLabel = nullptr;

    QWidget *body = nullptr;
    switch (screen()) {
    case UserQrScreen::Loading:
        body = buildLoading();
        break;
    case UserQrScreen::LoadFailed:
        body = buildError();
        break;
    case UserQrScreen::Code:
        body = buildCode();
        break;
    case UserQrScreen::NoProduct:
        body = buildMessage(QStringLiteral("subenin_qr_urunu_tanimli_degil"));
        break;
    case UserQrScreen::NoRights:
        body = buildMessage(QStringLiteral("qr_kod_tanimlama_hakki_bulunmuyor"));
        break;
    case UserQrScreen::Form:
        body = buildForm();
        break;
    }
    m_body = body;
    m_layout->addWidget(body);
    // Shown now, not on the layout's next turn, so that what the page shows is there at once.
    if (isVisible())
        body->show();
}

QWidget *UserQrPage::buildLoading()
{
    QWidget *panel = widget::loadingPanel(QString(), nullptr);
    panel->setObjectName(QStringLiteral("userQrLoading"));
    return panel;
}

// Built only when a load has failed, so `m_loadFailureResult` holds that failure.
QWidget *UserQrPage::buildError()
{
    QPointer<UserQrPage> self(this);
    auto *retry = shell::retryButton([self] {
        if (self)
            self->reload();
    });
    retry->setObjectName(QStringLiteral("userQrRetry"));
    auto *view = new shell::ApiErrorWidget(m_loadFailureResult, retry);
    view->setObjectName(QStringLiteral("userQrError"));
    m_retry = retry;
    return view;
}

// `key` serves both as the text to translate and as the label's object name, so the two refusals
// can be told apart.
QWidget *UserQrPage::buildMessage(const QString &key)
{
    auto *panel = new QWidget;
    panel->setObjectName(QStringLiteral("userQrMessage"));
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(16, 24, 16, 16);
    QLabel *text = userQrLabel(Lang::txt(key), 15, false);
    text->setObjectName(key);
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(text);
    column->addStretch(1);
    return panel;
}

QWidget *UserQrPage::buildCode()
{
    auto *panel = new QWidget;
    panel->setObjectName(QStringLiteral("userQrCode"));
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(16);
    column->addStretch(1);

    // The code is read by a phone's camera: black on white in either theme.
    auto *tile = new QWidget;
    tile->setObjectName(QStringLiteral("userQrTile"));
    tile->setFixedSize(kUserQrTile, kUserQrTile);
    tile->setAttribute(Qt::WA_StyledBackground);
    // The selector limits the white background to the tile itself; without it, the style would
    // also reach the child widgets.
    tile->setStyleSheet(QStringLiteral("#userQrTile{background:white;border-radius:16px;}"));
    auto *tileLayout = new QVBoxLayout(tile);
    tileLayout->setContentsMargins(0, 0, 0, 0);
    auto *image = new widget::QrImage(m_qrValue->value(QLatin1String("qr")).toString(), tile);
    image->setObjectName(QStringLiteral("userQrImage"));
    image->setFixedSize(kUserQrImage, kUserQrImage);
    tileLayout->addWidget(image, 0, Qt::AlignCenter);
    column->addWidget(tile, 0, Qt::AlignHCenter);

    QLabel *hint = userQrLabel(userQrText("mobil_uygulamadan_qr_okutun"), 15, false);
    hint->setAlignment(Qt::AlignCenter);
    column->addWidget(hint);
    // Starts from the current count, so a rebuild in the middle of the countdown continues it.
    // After that `tick()` changes just this label, and the code's image is not made again each
    // second.
    QLabel *seconds = userQrLabel(QString::number(m_secondsLeft), 22, true);
    seconds->setObjectName(QStringLiteral("userQrSeconds"));
    seconds->setAlignment(Qt::AlignCenter);
    m_secondsLabel = seconds;
    column->addWidget(seconds);
    column->addStretch(1);
    return panel;
}

QWidget *UserQrPage::buildForm()
{
    const bool premium = userQrIsPremium(m_initReply);
    // The premium card has no box to untick, so a mark left from an earlier charged form would
    // otherwise go out with the request.
    if (premium)
        m_isCollected = false;

    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("userQrForm"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *inner = new QWidget;
    auto *column = new QVBoxLayout(inner);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);
    column->addWidget(buildCountCard());
    column->addWidget(premium ? buildPremiumCard() : buildChargedCard());
    if (!m_qrTanimlamalari.isEmpty())
        column->addWidget(buildDefinitions());
    column->addStretch(1);
    scroll->setWidget(inner);
    return scroll;
}

QWidget *UserQrPage::buildCountCard()
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    // A whole count prints without decimals: 12.0 gives "12". A missing one shows as 0, which is
    // the value `userQrFormScreen()` assumes too.
    const double count = m_initReply.value(QLatin1String("qrCount")).toDouble(0);
    QLabel *number = userQrLabel(QString::number(count), 22, true);
    number->setObjectName(QStringLiteral("userQrCount"));
    column->addWidget(number);
    column->addWidget(userQrLabel(userQrText("qr_hak_mevcut"), 14, false));
    return userQrCard(content, "userQrCountCard");
}

// `key` is the caption's translation key and the object name. The guarded pointer makes a press
// after the page has gone do nothing.
QWidget *UserQrPage::definitionButton(const char *key)
{
    QPointer<UserQrPage> self(this);
    auto *button = new widget::SButton(
        userQrText(key),
        {.onTab =
             [self] {
                 if (self)
                     self->qrTanimala();
             },
         .width = 200,
         .iconData = widget::IconData{tmpl::MaterialIcon::codePoint(QStringLiteral("qr_code"))}});
    button->setObjectName(QString::fromLatin1(key));
    return button;
}

// Ties a box to one of the page's flags through a pointer to member, so one function serves both.
// A change is stored before the rebuild, which reads the flag to choose the fields and to set the
// new box. The rebuild replaces the very box whose callback is running, which works because
// `rebuild()` retires the old body later.
QWidget *UserQrPage::flagCheckbox(const char *key, bool UserQrPage::*flag)
{
    QPointer<UserQrPage> self(this);
    auto *box = new widget::SCheckbox(
        [self, flag](bool on) {
            if (!self)
                return;
            (*self).*flag = on;
            self->rebuild();
        },
        this->*flag, {.label = userQrText(key), .expandLabel = false});
    box->setObjectName(QString::fromLatin1(key));
    return box;
}

QWidget *UserQrPage::buildPremiumCard()
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(definitionButton("qr_olustur"), 0, Qt::AlignLeading);
    column->addWidget(userQrAlert("bu_islemde_qr_hakki_dusmeyecek", tmpl::AlertType::info));
    column->addWidget(
        userQrAlert("qr_tum_oturumlar_kapanir_sifre_sifirlanir", tmpl::AlertType::danger));
    return userQrCard(content, "userQrPremiumCard");
}

QWidget *UserQrPage::buildChargedCard()
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(flagCheckbox("musteriye_ucretsiz_qr", &UserQrPage::m_isFree), 0,
                      Qt::AlignLeading);

    // Ticking the free box removes the price and the collection fields but does not clear their
    // values: unticking it brings back the same price, mark and payment source.
    if (!m_isFree) {
        column->addWidget(userQrLabel(userQrText("qr_ucreti"), 14, true));
        auto *price = new widget::STextInput(m_priceField, {.moneyInput = true});
        price->setObjectName(QStringLiteral("userQrPrice"));
        price->setMaximumWidth(kUserQrPriceWidth);
        column->addWidget(price, 0, Qt::AlignLeading);

        auto *collection = new QWidget;
        auto *collectionColumn = new QVBoxLayout(collection);
        collectionColumn->setContentsMargins(0, 0, 0, 0);
        collectionColumn->addWidget(flagCheckbox("tahsil_edildi", &UserQrPage::m_isCollected), 0,
                                    Qt::AlignLeading);
        if (m_isCollected) {
            // The form works on the page's own model, so the chosen source is still there after a
            // rebuild, and `request()` reads it from the model and not from this widget.
            auto *source = new widget::KasaBankaForm(m_kasaBanka);
            source->setObjectName(QStringLiteral("userQrSource"));
            collectionColumn->addWidget(source);
        }
        auto *box =
            new widget::SInputContainer(collection, {.title = userQrText("tahsilat_durumu")});
        box->setObjectName(QStringLiteral("tahsilat_durumu"));
        column->addWidget(box);
    }

    column->addWidget(definitionButton("qr_tanimla"), 0, Qt::AlignLeading);
    column->addWidget(userQrAlert("tanimlamada_1_qr_hakki_dusecek", tmpl::AlertType::info));
    return userQrCard(content, "userQrChargedCard");
}

QWidget *UserQrPage::buildDefinitions()
{
    const widget::SchemeColors colors = widget::style::scheme();
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto *header = new QHBoxLayout;
    header->addWidget(userQrIcon("qr_code_scanner", 22, colors.primary));
    header->addWidget(userQrLabel(userQrText("qr_tanimlamalari"), 15, true), 1);
    column->addLayout(header);
    // A line goes above each row, the first included, where it parts the rows from the heading.
    for (const QJsonObject &definition : std::as_const(m_qrTanimlamalari)) {
        auto *line = new QFrame;
        line->setFrameShape(QFrame::HLine);
        line->setStyleSheet(
            QStringLiteral("color:%1;")
                .arg(widget::cssColor(widget::style::withOpacity(colors.outline, 0.3))));
        column->addWidget(line);
        column->addWidget(buildDefinitionRow(definition));
    }
    return userQrCard(content, "userQrDefinitions");
}

QWidget *UserQrPage::buildDefinitionRow(const QJsonObject &definition)
{
    const widget::SchemeColors colors = widget::style::scheme();
    // Marks the row that gets the primary colours and the badge; without the field a row counts as
    // an ordinary one.
    const bool first = definition.value(QLatin1String("isFirst")).toBool(false);
    auto *row = new QWidget;
    row->setObjectName(QStringLiteral("userQrDefinitionRow"));
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 4, 0, 4);
    layout->setSpacing(12);

    const QColor tileColor = first ? colors.primary : colors.secondary;
    const QColor glyphColor = first ? colors.onPrimary : colors.onSecondary;
    auto *tile = new QWidget;
    tile->setObjectName(QStringLiteral("userQrDefinitionTile"));
    tile->setFixedSize(kUserQrRowTile, kUserQrRowTile);
    tile->setAttribute(Qt::WA_StyledBackground);
    tile->setStyleSheet(QStringLiteral("#userQrDefinitionTile{background:%1;border-radius:10px;}")
                            .arg(widget::cssColor(tileColor)));
    auto *tileLayout = new QVBoxLayout(tile);
    tileLayout->setContentsMargins(0, 0, 0, 0);
    tileLayout->addWidget(userQrIcon("qr_code", 24, glyphColor), 0, Qt::AlignCenter);
    layout->addWidget(tile, 0, Qt::AlignTop);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    const QString device = definition.value(QLatin1String("deviceName")).toString();
    // The top line is made only when it has a name or a badge to hold, so that a row without
    // either has no gap above the user's name.
    if (!device.isEmpty() || first) {
        auto *top = new QHBoxLayout;
        top->setSpacing(8);
        if (!device.isEmpty()) {
            QLabel *name = userQrLabel(device, 14, false);
            name->setFont(widget::style::font(14, 600));
            name->setWordWrap(false);
            name->setObjectName(QStringLiteral("userQrDevice"));
            top->addWidget(name);
        }
        if (first) {
            auto *badge = new QWidget;
            badge->setObjectName(QStringLiteral("userQrFirstBadge"));
            badge->setAttribute(Qt::WA_StyledBackground);
            badge->setStyleSheet(
                QStringLiteral("#userQrFirstBadge{background:%1;border-radius:8px;}")
                    .arg(widget::cssColor(colors.primary)));
            auto *badgeLayout = new QHBoxLayout(badge);
            badgeLayout->setContentsMargins(6, 1, 8, 1);
            badgeLayout->setSpacing(3);
            badgeLayout->addWidget(userQrIcon("star", 12, colors.onPrimary));
            badgeLayout->addWidget(
                widget::textLabel(userQrText("ilk"), 11, true, colors.onPrimary, badge));
            top->addWidget(badge);
        }
        top->addStretch(1);
        texts->addLayout(top);
    }
    const QColor muted = widget::style::withOpacity(colors.textColor(), 0.7);
    auto *byRow = new QHBoxLayout;
    byRow->setSpacing(4);
    byRow->addWidget(userQrIcon("person", 14, muted));
    const QString by = definition.value(QLatin1String("createdUser")).toString();
    QLabel *byLabel =
        widget::textLabel(by.isEmpty() ? userQrText("bilinmiyor") : by, 12, false, muted, nullptr);
    byLabel->setObjectName(QStringLiteral("userQrCreatedUser"));
    byLabel->setAlignment(widget::lineStart() | Qt::AlignVCenter);
    byRow->addWidget(byLabel, 1);
    texts->addLayout(byRow);
    // Cut to a short form for the list. An empty code, or one of spaces only, adds no label.
    const QString code = userQrShortCode(definition.value(QLatin1String("qrCode")).toString());
    if (!code.isEmpty()) {
        QLabel *codeLabel = widget::textLabel(code, 11, false, muted, nullptr);
        QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        mono.setPixelSize(11);
        codeLabel->setFont(mono);
        codeLabel->setObjectName(QStringLiteral("userQrDefinitionCode"));
        codeLabel->setAlignment(widget::lineStart());
        texts->addWidget(codeLabel);
    }
    layout->addLayout(texts, 1);

    auto *when = new QHBoxLayout;
    when->setSpacing(4);
    when->addWidget(userQrIcon("calendar_today", 14, muted));
    QString moment;
    // Caught here, so that one unreadable time costs only its own text and the row and the rest of
    // the page are still built.
    try {
        moment = tmpl::Template::getDate(definition.value(QLatin1String("createdAt")),
                                         QStringLiteral("dd-MM-yyyy HH:mm"));
    } catch (const tmpl::DateFormatError &) {
        // A time the server wrote in another form stays empty.
    }
    QLabel *time = widget::textLabel(moment, 12, false, muted, nullptr);
    time->setObjectName(QStringLiteral("userQrDefinitionTime"));
    when->addWidget(time);
    layout->addLayout(when);
    layout->setAlignment(when, Qt::AlignTop);
    return row;
}

// Takes a snapshot of the entered values as they stand. Nothing is left out because of the flags:
// price, source and the collected mark go along even when the code is free. Account and register
// ids are set only when one is selected.
QrTanimRequest UserQrPage::request() const
{
    QrTanimRequest request;
    if (const auto &account = m_kasaBanka.selectedHesap())
        request.hesapId = account->objectId();
    if (const auto &kasa = m_kasaBanka.selectedKasa())
        request.kasaId = kasa->objectId();
    request.price = m_priceField->text().trimmed();
    request.sourceType = m_kasaBanka.source();
    request.tahsilEdildi = m_isCollected;
    request.ucretsiz = m_isFree;
    request.memberId = m_member.objectId();
    return request;
}

void UserQrPage::qrTanimala()
{
    // The buttons are gone while a request runs or a code shows; a late press does nothing.
    if (screen() != UserQrScreen::Form)
        return;
    // Only a price collected now goes into a register or an account: a free code collects
    // nothing, whatever "tahsil_edildi" said before it was ticked.
    if (!userQrIsPremium(m_initReply) && m_isCollected && !m_isFree &&
        !widget::KasaBankaForm::kontrol(this, m_kasaBanka))
        return;
    // Up to its first wait `define()` runs at once and switches to the progress panel, so a second
    // press finds another screen and stops at the check above.
    core::fireAndForget(define(), "member QR definition");
}

// Books one code. It moves the page from the form to the progress panel, and then either back to
// the form with a message or on to the code with its countdown.
QCoro::Task<> UserQrPage::define()
{
    // Request and key are fixed before the wait, so nothing that changes on the page afterwards
    // alters what is sent.
    const QrTanimRequest sent = request();
    // The key is replaced only after a success. A new press after a failure therefore sends the
    // same key, which lets the server recognise a repeat of a booking it may already have made.
    const QString key = m_idempotencyKey;
    m_qrValue.reset();
    m_isLoading = true;
    rebuild();
    QPointer<UserQrPage> self(this);
    const auto defineCall = m_calls.define;
    QCoro::Task<core::CallOutcome> waiting =
        core::awaitCall(this, [defineCall, sent, key] { return defineCall(sent, key); });
    const core::CallOutcome outcome = co_await std::move(waiting);
    // The page may have been closed during the wait, so no member may be touched before this
    // check.
    if (!self)
        co_return;
    m_isLoading = false;
    if (!outcome.ok()) {
        m_qrValue.reset();
        // The form is back before the message appears, with the price and the choices still in it.
        rebuild();
        widget::Template::showSystemError(this, outcome.failureNotice());
        co_return;
    }
    // Another definition is another booking.
    m_idempotencyKey = core::ApiRequest::newIdempotencyKey();
    // A value here is what makes `screen()` choose the code. It and the seconds have to be set
    // before the rebuild, as the code's body is made from both.
    m_qrValue = outcome.result.result.toObject();
    m_secondsLeft = kCodeSeconds;
    startTimer();
    rebuild();
    // Started while the code is on screen, so the new count and the new definition are usually
    // there when the form returns; if not, `m_refreshPending` makes the form wait.
    core::fireAndForget(load(true), "member QR refresh");
}

// Drops a timer that is still running before making a new one, so two countdowns never lower the
// seconds together.
void UserQrPage::startTimer()
{
    m_timer.reset();
    QPointer<UserQrPage> self(this);
    m_timer = m_scheduler->periodic(std::chrono::seconds(1), [self] {
        if (self)
            self->tick();
    });
}

void UserQrPage::tick()
{
    // The check comes before the decrement, so 0 is shown for a full second as well. Starting at
    // 2, the ticks show 1, then 0, and the third one removes the code. The page then goes to the
    // form, or to the progress panel while the refresh is still on its way.
    if (m_secondsLeft < 1) {
        m_timer.reset();
        m_qrValue.reset();
        // The form comes back as the server now has it.
        m_isLoading = m_refreshPending;
        rebuild();
        return;
    }
    --m_secondsLeft;
    if (m_secondsLabel)
        m_secondsLabel->setText(QString::number(m_secondsLeft));
}

} // namespace stravon
