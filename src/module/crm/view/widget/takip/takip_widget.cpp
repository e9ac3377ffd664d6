/*
 * Shows a customer's follow button and runs the dialog that follows or releases the customer.
 * `openFollowDialog` makes one `TakipDialogState` per dialog and shares it between the body and
 * footer builders, which choose from it what to show. The first body build starts `twLoad`, whose
 * answer or failure goes into the state through `refresh`. The footer button starts `twChange`,
 * which closes the dialog with true on success, and `tap` then runs the host's callback.
 */
#include "module/crm/view/widget/takip/takip_widget.h"

#include "core/api/api_request.h"
#include "core/async/awaited_call.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/session/account_model.h"
#include "module/crm/api/takip/takip_api.h"
#include "module/crm/crm_constants.h"
#include "module/crm/model/takip/takip_rules.h"
#include "module/crm/view/page/lead/lead_widgets.h"
#include "page/awaited_save.h"
#include "page/manager.h"
#include "page/message_dialog.h"
#include "report/column/cell_builders.h"
#include "shell/api_error_widget.h"
#include "template/theme/theme_access.h"
#include "widget/button/s_button.h"
#include "widget/display/page_parts.h"
#include "widget/dropdown/s_parse_drop_down.h"

#include <QJsonArray>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace crm {

namespace {

using core::Lang;

const QColor kTwRed(0xF4, 0x43, 0x36);

bool twMay(QLatin1StringView key)
{
    return !core::AccountService::yetkiHatasi(kModuleName, QString(key));
}

// Reads the detail into the dialog's state; a failed or unreadable answer is kept as the
// failure the body shows with its retry button.
QCoro::Task<> twLoad(QPointer<QWidget> dialog, std::shared_ptr<TakipDialogState> state,
                     std::shared_ptr<TakipSistemiApi> api, QString customerId,
                     core::DialogRefresh refresh)
{
    QCoro::Task<core::CallOutcome> loading =
        core::awaitCall(dialog, [api, customerId] { return api->takipDetayAl(customerId); });
    const core::CallOutcome outcome = co_await std::move(loading);
    // The dialog may have closed during the request; `refresh` must not be called for it then.
    if (!outcome.ownerAlive || !dialog)
        co_return;
    std::optional<core::RestResult> failure;
    QJsonObject takip;
    QList<core::ServerRecord> temsilciler;
    if (!outcome.ok()) {
        failure = outcome.reply();
    } else {
        const QJsonObject result = outcome.result.result.toObject();
        // An answer without `takip` gives an empty object, which the dialog reads as not followed.
        takip = result.value(QStringLiteral("takip")).toObject();
        try {
            temsilciler = core::ProviderController::toParseItemsList(
                result.value(QStringLiteral("temsilciler")).toArray());
        } catch (const core::ApiException &error) {
            failure = core::RestResult::failure(error.message());
        }
    }
    // The results are gathered in locals and handed over in one step, so a rebuild cannot see
    // `loading` off beside an old failure or record. A choice made before a reload is dropped, as
    // the new list may not hold that representative.
    refresh([state, failure, takip, temsilciler] {
        state->loading = false;
        state->failure = failure;
        state->takip = takip;
        state->temsilciler = temsilciler;
        state->follower.reset();
    });
}

QWidget *twBody(QWidget *where, std::shared_ptr<TakipDialogState> state,
                std::shared_ptr<TakipSistemiApi> api, const QString &customerId,
                const QString &name, const core::DialogRefresh &refresh)
{
    // The body can be built many times, so `requested` lets just the first build start the load.
    // Both flags are set before the coroutine starts, so that a result that comes at once is not
    // overwritten by `loading = true`.
    if (!state->requested) {
        state->requested = true;
        state->loading = true;
        core::fireAndForget(twLoad(QPointer<QWidget>(where), state, api, customerId, refresh),
                            "crm follow detail");
    }
    if (state->loading)
        return widget::loadingPanel(QString(), nullptr);
    if (state->failure) {
        auto *retry = shell::retryButton([state, refresh] {
            refresh([state] {
                // With `requested` cleared, the next run of `twBody` starts a new load and sets
                // `loading` itself.
                state->requested = false;
                state->failure.reset();
            });
        });
        retry->setObjectName(QStringLiteral("takipDetayTekrar"));
        auto *error = new shell::ApiErrorWidget(*state->failure, retry);
        error->setObjectName(QStringLiteral("takipDetayHata"));
        return error;
    }
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("takipDialogBody"));
    auto *column = new QVBoxLayout(box);
    column->setSpacing(12);
    auto *title = widget::textLabel(name, 22, true, tmpl::getColors().onSurface, box);
    title->setAlignment(Qt::AlignCenter);
    title->setWordWrap(true);
    column->addWidget(title);
    // The footer makes the same test, so the notice, the selector and the button agree on the
    // direction of the change.
    const bool followed = !state->takip.isEmpty();
    auto *notice =
        widget::textLabel(Lang::txt(followed ? QStringLiteral("kullanici_takibi_iptal_edilecek")
                                             : QStringLiteral("kullanici_takibe_alinacak")),
                          14, false, tmpl::getColors().onSurface, box);
    notice->setObjectName(QStringLiteral("takipDialogNotice"));
    notice->setAlignment(Qt::AlignCenter);
    notice->setWordWrap(true);
    column->addWidget(notice);
    if (!followed) {
        column->addWidget(widget::textLabel(Lang::txt(QStringLiteral("temsilci_secin")), 13, true,
                                            tmpl::getColors().onSurface, box));
        widget::SParseDropDown::Options options;
        options.hepsiEkle = false;
        options.selectedItem = state->follower;
        options.useBorder = true;
        // The pick goes into the state without a refresh, because the footer reads `follower` only
        // when its button is pressed. `selectedItem` brings the pick back when the body is built
        // again.
        auto *drop = new widget::SParseDropDown(
            state->temsilciler, QStringLiteral("nameSurname"),
            [state](std::optional<core::ServerRecord> chosen) { state->follower = chosen; },
            options, box);
        drop->setObjectName(QStringLiteral("takipTemsilciSecimi"));
        column->addWidget(drop);
    }
    column->addStretch(1);
    return box;
}

QCoro::Task<> twChange(QPointer<QWidget> dialog, std::shared_ptr<TakipDialogState> state,
                       std::shared_ptr<TakipSistemiApi> api, QString customerId,
                       std::optional<QString> followerId, core::DialogRefresh refresh)
{
    // The footer has already set `loading` before this runs, so turning busy on needs no work.
    // Turning it off clears the flag, and the form returns with its record and chosen follower
    // intact for another try.
    const core::SaveBusy busy{.set =
                                  [state, refresh](bool on) {
                                      if (!on)
                                          refresh([state] { state->loading = false; });
                                  },
                              .keepOnSuccess = true};
    QCoro::Task<std::optional<core::RestResult>> saving =
        core::awaitedSave(dialog, busy, [api, customerId, followerId] {
            return followerId ? api->follow(*followerId, customerId) : api->unfollow(customerId);
        });
    const std::optional<core::RestResult> saved = co_await std::move(saving);
    if (!saved || !dialog)
        co_return;
    core::MessageDialog::show(Lang::txt(followerId ? QStringLiteral("takibe_alindi")
                                                   : QStringLiteral("takip_iptal_edildi")),
                              core::MessageDialogType::success);
    // This true becomes the result of `openFollowDialog` and so decides whether the host's
    // callback runs.
    closeLeadDialog(dialog, true);
}

QWidget *twFooter(QWidget *where, std::shared_ptr<TakipDialogState> state,
                  std::shared_ptr<TakipSistemiApi> api, const QString &customerId,
                  const core::DialogRefresh &refresh)
{
    // `loading` is true in a fresh state, so there is no button even if the footer is built before
    // the body.
    if (state->loading || state->failure)
        return new QWidget;
    const bool followed = !state->takip.isEmpty();
    widget::SButton::Options options;
    options.width = 180;
    if (followed)
        options.bgColor = kTwRed;
    const QPointer<QWidget> dialog(where);
    options.onTab = [dialog, state, api, customerId, refresh, followed] {
        // A second press while a change is running is dropped: the first one sets `loading` below
        // before it starts the request.
        if (state->loading)
            return;
        std::optional<QString> followerId;
        if (!followed) {
            if (!state->follower)
                return;
            followerId = state->follower->objectId();
        }
        refresh([state] { state->loading = true; });
        core::fireAndForget(twChange(dialog, state, api, customerId, followerId, refresh),
                            "crm follow change");
    };
    auto *box = new QWidget;
    auto *row = new QHBoxLayout(box);
    auto *button = new widget::SButton(
        Lang::txt(followed ? QStringLiteral("takibi_birak") : QStringLiteral("takibe_al")), options,
        box);
    button->setObjectName(QStringLiteral("takipDialogButton"));
    row->addStretch(1);
    row->addWidget(button);
    row->addStretch(1);
    return box;
}

} // namespace

TakipWidget::TakipWidget(QString customerId, QString displayName, QJsonValue takipData,
                         ContentBuilder notFollowed, ContentBuilder followed,
                         std::function<void()> onChange, QWidget *parent)
    : QWidget(parent)
    , m_customerId(std::move(customerId))
    , m_name(std::move(displayName))
    , m_followed(followedBy(takipData))
    , m_onChange(std::move(onChange))
{
    setObjectName(QStringLiteral("takipWidget"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // A user without the right gets an empty widget; `mouseReleaseEvent` makes the same test, so a
    // click on it opens nothing.
    if (!visibleFor(m_followed))
        return;
    const ContentBuilder &face = m_followed ? followed : notFollowed;
    if (QWidget *content = face ? face() : nullptr) {
        // Mouse events pass through the face to this widget, whose own release handler opens the
        // dialog; a face containing a button would otherwise keep the click.
        content->setAttribute(Qt::WA_TransparentForMouseEvents);
        layout->addWidget(content, 0, Qt::AlignCenter);
        setCursor(Qt::PointingHandCursor);
    }
}

bool TakipWidget::followedBy(const QJsonValue &takipData)
{
    if (takipData.isUndefined() || takipData.isNull())
        return false;
    // An empty object counts as not followed, while a filled object or a value of another type,
    // such as a string or even `false`, counts as followed.
    return !takipData.isObject() || !takipData.toObject().isEmpty();
}

bool TakipWidget::visibleFor(bool followed)
{
    return takipButtonVisible(followed, twMay(takipperm::takipEkleme),
                              twMay(takipperm::takipIptal));
}

report::CellView TakipWidget::cellView(bool followed)
{
    report::CellView view;
    if (!visibleFor(followed))
        return view;
    view = report::badgeCell(
        Lang::txt(followed ? QStringLiteral("takibi_iptal") : QStringLiteral("takibe_al")),
        followed ? kTwRed : tmpl::getColors().primary);
    view.icon = followed ? QStringLiteral("person_remove") : QStringLiteral("person_add");
    view.bordered = true;
    return view;
}

QCoro::Task<bool> TakipWidget::openFollowDialog(QWidget *context, QString customerId,
                                                QString displayName)
{
    // The builders and the running coroutines hold the state and the client jointly, so both last
    // until the latest of them ends, even when the dialog closes during a request.
    auto state = std::make_shared<TakipDialogState>();
    auto api = std::make_shared<TakipSistemiApi>();
    core::DialogOptions options;
    options.title = Lang::txt(QStringLiteral("takip_islem"));
    options.constraints = QSize(400, 400);
    options.onBottomWidget = [state, api, customerId](core::Context where,
                                                      core::DialogRefresh refresh) {
        return twFooter(where, state, api, customerId, refresh);
    };
    QCoro::Task<QVariant> dialog = core::Manager::openDialog(
        [state, api, customerId, displayName](core::Context where, core::DialogRefresh refresh) {
            return twBody(where, state, api, customerId, displayName, refresh);
        },
        context, std::move(options));
    const QVariant closed = co_await std::move(dialog);
    // An invalid `QVariant` converts to false, so closing without a value counts as no change.
    co_return closed.toBool();
}

QCoro::Task<bool> TakipWidget::tap()
{
    // One dialog per widget: a further tap while it is open returns false at once.
    if (m_open)
        co_return false;
    m_open = true;
    const QPointer<TakipWidget> self(this);
    QCoro::Task<bool> dialog = openFollowDialog(this, m_customerId, m_name);
    const bool changed = co_await std::move(dialog);
    // The host may have deleted this widget while the dialog was open, so no member is touched
    // before this test. The caller still learns of the change, but the callback does not run.
    if (!self)
        co_return changed;
    m_open = false;
    // `m_followed` is set in the constructor alone, so the new face appears only when the host
    // makes a new widget.
    if (changed && m_onChange)
        m_onChange();
    co_return changed;
}

void TakipWidget::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    // Dragging off the widget before the release cancels the tap, and the rights are checked anew
    // at this moment.
    if (event->button() != Qt::LeftButton || !visibleFor(m_followed) ||
        !rect().contains(event->pos()))
        return;
    // The pointer is a parameter and not a capture: parameters are copied into the coroutine's
    // frame, while captures live in the lambda object, which is gone at the end of this statement.
    core::fireAndForget(
        [](QPointer<TakipWidget> self) -> QCoro::Task<> {
            if (!self)
                co_return;
            QCoro::Task<bool> tapped = self->tap();
            co_await std::move(tapped);
        }(QPointer<TakipWidget>(this)),
        "crm follow button");
}

} // namespace crm
