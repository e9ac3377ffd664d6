/*
 * Implements four follow-up reports: followed customers, follow-up outcomes, the customer pool and
 * wishes. Each constructor builds the model with its print layout, mounts the page and routes cell
 * presses to `press`. `sOnQuery` fetches a page of rows, and `sItemCells` turns a row into cells
 * whose positions must agree with the header, both width lists and the column numbers in `press`.
 * Actions that change data run as background coroutines over dialogs; they hold the page weakly
 * and refresh the list when needed.
 */
#include "module/crm/view/report/takip/takip_reports.h"

#include "core/async/awaited_call.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/session/account_model.h"
#include "module/crm/crm_constants.h"
#include "module/crm/model/takip/takip_rules.h"
#include "module/crm/view/page/lead/lead_widgets.h"
#include "module/crm/view/report/takip/takip_report_cells.h"
#include "module/crm/view/widget/crm_history_widget.h"
#include "module/crm/view/widget/takip/takip_widget.h"
#include "page/awaited_save.h"
#include "page/message_dialog.h"
#include "report/model/core_report_model.h"
#include "report/model/value_text.h"
#include "shell/api_error_widget.h"
#include "template/icon/material_icon.h"
#include "template/theme/theme_access.h"
#include "widget/button/s_button.h"
#include "widget/display/display_components.h"
#include "widget/display/page_parts.h"
#include "widget/dropdown/s_parse_drop_down.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace crm {

namespace {

using core::Lang;
using report::TableSize;

const QString kTrDash = QStringLiteral("-");
const QColor kTrRed(0xF4, 0x43, 0x36);

// True when the account service reports no authority error for `key` within the CRM module. The
// reports ask it when they draw an action cell and again when that cell is pressed, so both places
// must use the same key.
bool trMay(QLatin1StringView key)
{
    return !core::AccountService::yetkiHatasi(kModuleName, QString(key));
}

QString trUnknown()
{
    return Lang::txt(QStringLiteral("bilinmiyor"));
}

// Callers that need a placeholder test the result for emptiness themselves, because this returns
// no dash for a missing date.
QString trPrintDate(const QJsonValue &value, const char *pattern = "dd-MM-yyyy")
{
    return report::dateOrEmpty(value, QString::fromLatin1(pattern));
}

// Common model settings for the four reports, with branch selection on and future dates off.
// `timeSelect` is stored inverted, as `disableTimeSelect`. Only the outcome report passes true,
// and it is also the only one whose query sends a start and end date.
std::shared_ptr<report::CoreReportModel> trModel(const char *nameKey, bool timeSelect,
                                                 bool standardDate = true)
{
    report::CoreReportModel::Params params;
    // The name is translated once, here, while the print callbacks translate their texts each time
    // they are called.
    params.reportName = Lang::txt(QString::fromLatin1(nameKey));
    params.showBranch = true;
    params.showMultiBranch = true;
    params.disableTimeSelect = !timeSelect;
    params.gelecekTarihSecimi = false;
    params.useStandartDate = standardDate;
    return std::make_shared<report::CoreReportModel>(params);
}

QList<TableSize> trSizes(std::initializer_list<TableSize> sizes)
{
    return QList<TableSize>(sizes);
}

//! The representative chosen in the filter as the query's staff id: none for no choice or an
//! empty id.
std::optional<QString> trStaffId(const std::optional<core::ServerRecord> &selected)
{
    if (!selected || selected->objectId().isEmpty())
        return std::nullopt;
    return selected->objectId();
}

// Finds the loaded state whose id equals the row's `takipDurumId`. A row without an id, or with an
// id that is not in `states`, gives no selection; the state dialog then opens with nothing chosen
// and its update button does nothing until a state is picked.
std::optional<core::ServerRecord> trPreselect(const QList<core::ServerRecord> &states,
                                              const QJsonObject &row)
{
    const QString current = report::valueText(row.value(QStringLiteral("takipDurumId")));
    if (current.isEmpty())
        return std::nullopt;
    for (const core::ServerRecord &state : states) {
        if (state.objectId() == current)
            return state;
    }
    return std::nullopt;
}

} // namespace

//! What the state dialog shows while it is open (outside the unnamed namespace: the page's
//! coroutines hold it).
struct TakipStateDialog
{
    // Set while the states load and again while the choice is saved. Both dialog builders read it:
    // the content shows a loading panel and the bottom area drops the button.
    bool loading = false;
    // Marks that the states were asked for, so a rebuild of the content does not start a second
    // request. It stays set after a successful but empty reply, which would otherwise load again
    // on every rebuild.
    bool requested = false;
    // The reply of a failed load. While it is set the dialog shows the error with a retry button
    // and no update button. A failed save does not set it.
    std::optional<core::RestResult> failure;
    // Written by the dropdown and read by the update button at the moment it is pressed.
    std::optional<core::ServerRecord> selected;
};

// ---- followed customers -------------------------------------------------------------------------

TakipEdilenlerRapor::TakipEdilenlerRapor(widget::BranchNotifier *branches, QWidget *parent)
    : CrmAnalysisBase(parent)
{
    setObjectName(QStringLiteral("takipEdilenlerRapor"));
    m_model = trModel("takip_edilenler_raporu", false);
    // The printed table has four columns, not the eight on screen: the picture, deadline, customer
    // state and action columns are left out. The widths, headings and row values are three
    // separate lists matched by position, so a new printed column has to be added to all three at
    // the same place.
    m_model->setAutoPrinterData(
        [] { return Lang::txt(QStringLiteral("takip_edilenler_raporu")); },
        [] {
            return trSizes({TableSize(130), TableSize(250), TableSize(250), TableSize(250)});
        },
        [] {
            return QStringList{Lang::txt(QStringLiteral("takip_tarihi")),
                               Lang::txt(QStringLiteral("takip_personeli")),
                               Lang::txt(QStringLiteral("musteri_adi")),
                               Lang::txt(QStringLiteral("takipDurumu"))};
        },
        [](const QJsonObject &row) {
            // The state's name: the record's own "takipDurumu" stays the empty text it was
            // created with.
            return QStringList{trPrintDate(row.value(QStringLiteral("createdAt"))),
                               rowText(row, "takippersoneli", kTrDash),
                               rowText(row, "customername", kTrDash),
                               rowText(row, "takipdurumadi", kTrDash)};
        });
    trMount(this, *this, branches);
    reportPage()->onCellPressed(this,
                                [this](const QJsonObject &row, int column) { press(row, column); });
}

QStringList TakipEdilenlerRapor::sAuthorities()
{
    return {QStringLiteral("crm-full"), QStringLiteral("crm-takiptekiMusteriler")};
}

// Sends the branch, the paging values and the representative chosen in the filter, but no date
// range, in keeping with the model's disabled time selection.
QCoro::Task<core::RestResult> TakipEdilenlerRapor::sOnQuery(report::ReportModelPtr model)
{
    return m_api->loadData(model->getBranch(), int(model->limit), int(model->skip),
                           trStaffId(m_selected));
}

// These eight positions are what `press` counts by: 1 and 2 are the customer, 3 the state, 4 the
// staff member, 6 release and 7 history. The last heading is a single space, which `trHeader`
// leaves untranslated. Only column 2, the customer's name, is not centred.
QList<report::ReportHeaderCell> TakipEdilenlerRapor::sTableHeader()
{
    return trHeader({QStringLiteral("takip_tarihi"), QStringLiteral("musteri_fotograf"),
                     QStringLiteral("musteri_adi"), QStringLiteral("takip_durumu"),
                     QStringLiteral("takip_personeli"), QStringLiteral("son_tarih"),
                     QStringLiteral("musteri_durumu"), QStringLiteral(" ")},
                    {2});
}

// One size per heading, in the same order. The mobile list below differs in two places: the state
// column goes from 350 to 250 and the staff column from 250 to 200.
QList<TableSize> TakipEdilenlerRapor::sColumnWidths()
{
    return trSizes({TableSize(130), TableSize(100), TableSize(0, 130), TableSize(350),
                    TableSize(250), TableSize(180), TableSize(250), TableSize(180)});
}

QList<TableSize> TakipEdilenlerRapor::sMobileColumnWidths()
{
    return trSizes({TableSize(130), TableSize(100), TableSize(0, 130), TableSize(250),
                    TableSize(200), TableSize(180), TableSize(250), TableSize(180)});
}

// Returns eight cells for any account. Without the matching permission the release and history
// cells stay blank but keep their places, because leaving them out would shift the later columns
// away from the numbers in `press`. The state cell keeps its text and loses only its icon, colour
// and tooltip.
QList<report::CellView> TakipEdilenlerRapor::sItemCells(const QJsonObject &row)
{
    const QString name = rowText(row, "customername", trUnknown());
    report::CellView avatar;
    avatar.kind = report::CellKind::Avatar;
    // The picture column is too narrow for the name, which the next column shows.
    avatar.avatar = {.url = rowText(row, "avatarUrl"),
                     .nameSurname = QString(),
                     .isWoman = row.value(QStringLiteral("isWoman")).toBool()};
    // The initials are taken from the name separately, since the avatar itself is given an empty
    // name. For a row without a customer name they come from the translated "unknown" text.
    avatar.initials = widget::SAvatar::initialsOf(name);
    avatar.centred = true;

    report::CellView state = report::textCell(rowText(row, "takipdurumadi"), true);
    if (trMay(takipperm::takibinDurumunuGuncelle)) {
        state.icon = QStringLiteral("swap_vert");
        state.colour = tmpl::getColors().primary;
        state.toolTip = Lang::txt(QStringLiteral("takip_durumu_degistir"));
    }
    const QString deadline = trPrintDate(row.value(QStringLiteral("takipHedefSonTarih")));
    report::CellView release;
    if (trMay(takipperm::takipIptal)) {
        release = report::textCell(Lang::txt(QStringLiteral("takipten_cikar")), true);
        release.icon = QStringLiteral("person_remove");
        release.colour = kTrRed;
    }
    report::CellView history;
    if (trMay(takipperm::crmHistory)) {
        history = report::textCell(QString(), true);
        history.icon = QStringLiteral("history");
        history.colour = tmpl::getColors().primary;
        history.toolTip = Lang::txt(QStringLiteral("crm_gecmisi"));
    }
    return {trDateCell(row.value(QStringLiteral("createdAt"))),
            avatar,
            report::linkCell(name),
            state,
            report::linkCell(rowText(row, "takippersoneli", trUnknown())),
            report::textCell(deadline.isEmpty() ? QStringLiteral(" - ") : deadline, true),
            release,
            history};
}

// Columns 0 and 5 have no action. Columns 3, 6 and 7 check the permission again, because a press
// can arrive from a cell that was drawn without its action. The profile columns need no check for
// a missing id, as `trOpenProfile` ignores an empty one.
void TakipEdilenlerRapor::press(const QJsonObject &row, int column)
{
    switch (column) {
    case 1:
    case 2:
        trOpenProfile(this, rowText(row, "userId"));
        return;
    case 4:
        trOpenProfile(this, rowText(row, "takipPersonelId"));
        return;
    default:
        break;
    }
    const QPointer<TakipEdilenlerRapor> self(this);
    if (column == 3 && trMay(takipperm::takibinDurumunuGuncelle)) {
        // The page and row are passed as parameters, not captured. A coroutine keeps copies of its
        // parameters in its frame, but the lambda object holding the captures is a temporary and
        // may be gone after the first suspension. The other background calls here follow the same
        // pattern.
        core::fireAndForget(
            [](QPointer<TakipEdilenlerRapor> page, QJsonObject row) -> QCoro::Task<> {
                if (!page)
                    co_return;
                QCoro::Task<bool> dialog = page->openStateDialog(row);
                const bool changed = co_await std::move(dialog);
                // The page may have been destroyed while the dialog was open, so the pointer is
                // tested again after the wait. A dialog closed without saving returns false and
                // the list is not reloaded.
                if (changed && page)
                    page->refresh();
            }(self, row),
            "crm follow-up state");
    } else if (column == 6 && trMay(takipperm::takipIptal)) {
        core::fireAndForget(
            [](QPointer<TakipEdilenlerRapor> page, QJsonObject row) -> QCoro::Task<> {
                if (!page)
                    co_return;
                // The result is ignored here because the release dialog refreshes the page itself,
                // after a refusal as well as after a success.
                QCoro::Task<bool> dialog = page->openReleaseDialog(row);
                co_await std::move(dialog);
            }(self, row),
            "crm follow-up release");
    } else if (column == 7 && trMay(takipperm::crmHistory)) {
        const QString userId = rowText(row, "userId");
        core::DialogOptions options;
        options.title = Lang::txt(QStringLiteral("crm_gecmisi"));
        options.titleIcon = tmpl::MaterialIcon::icon(QStringLiteral("history"), Qt::white);
        options.scrollable = false;
        core::fireAndForget(
            [](QPointer<TakipEdilenlerRapor> page, QString userId,
               core::DialogOptions options) -> QCoro::Task<> {
                if (!page)
                    co_return;
                // The history is opened for viewing: its result is dropped and the list is not
                // reloaded afterwards. The builder captures the id by value, since it is called by
                // the dialog and not by this coroutine directly.
                QCoro::Task<QVariant> dialog = core::Manager::openDialog(
                    [userId](core::Context, core::DialogRefresh) {
                        return new CrmHistoryWidget(userId);
                    },
                    page, std::move(options));
                co_await std::move(dialog);
            }(self, userId, std::move(options)),
            "crm follow-up history");
    }
}

// Lets the user pick a new follow-up state for the row and saves it. The content builder, the
// bottom builder and the background calls share one `TakipStateDialog`; they change it through
// `refresh`, and both builders draw from it. The result is true only when a save closed the
// dialog.
QCoro::Task<bool> TakipEdilenlerRapor::openStateDialog(QJsonObject row)
{
    auto state = std::make_shared<TakipStateDialog>();
    const QPointer<TakipEdilenlerRapor> self(this);
    // The states are kept on the page after the first successful load, so later openings can
    // preselect at once. On the first opening the list is still empty and the preselection happens
    // when the reply arrives.
    if (!m_states.isEmpty())
        state->selected = trPreselect(m_states, row);
    // A shared copy of the API pointer keeps the API object alive for a request that is still
    // running after the page has gone.
    const std::shared_ptr<TakipSistemiApi> api = m_api;
    const QString takipId = rowText(row, "objectId");

    core::DialogOptions options;
    options.title = Lang::txt(QStringLiteral("takip_durumu_degistir"));
    options.constraints = QSize(400, 250);
    options.onBottomWidget = [self, state, api, takipId](core::Context where,
                                                         core::DialogRefresh refresh) -> QWidget * {
        // No update button while something is loading or after the states failed to load; an empty
        // widget fills its place.
        if (state->loading || state->failure)
            return new QWidget;
        const QPointer<QWidget> dialog(where);
        widget::SButton::Options buttonOptions;
        buttonOptions.onTab = [dialog, state, api, takipId, refresh] {
            // Stops a second press during a save, and a press with no state chosen, for example
            // when the row's state id was not found in the list.
            if (state->loading || !state->selected)
                return;
            // The id is copied before the wait, so the request sends the state that was chosen at
            // the time of the press.
            const QString durumId = state->selected->objectId();
            refresh([state] { state->loading = true; });
            core::fireAndForget(
                [](QPointer<QWidget> dialog, std::shared_ptr<TakipStateDialog> state,
                   std::shared_ptr<TakipSistemiApi> api, QString takipId, QString durumId,
                   core::DialogRefresh refresh) -> QCoro::Task<> {
                    // Only the switch to "off" is handled, because `loading` was already set by
                    // the refresh before this coroutine started. Switching off brings the dropdown
                    // and button back, so the user can try again. `keepOnSuccess` goes with the
                    // close that follows a good save, where the form is not needed again.
                    const core::SaveBusy busy{.set =
                                                  [state, refresh](bool on) {
                                                      if (!on)
                                                          refresh(
                                                              [state] { state->loading = false; });
                                                  },
                                              .keepOnSuccess = true};
                    QCoro::Task<std::optional<core::RestResult>> saving =
                        core::awaitedSave(dialog, busy, [api, takipId, durumId] {
                            return api->takibinDurumunuGuncelle(takipId, durumId);
                        });
                    // An empty result means there is no successful save to act on, and the dialog
                    // stays open. Otherwise it closes with true, which travels back through
                    // `openStateDialog` to `press` and makes the list reload.
                    const std::optional<core::RestResult> saved = co_await std::move(saving);
                    if (saved && dialog)
                        closeLeadDialog(dialog, true);
                }(dialog, state, api, takipId, durumId, refresh),
                "crm follow-up state save");
        };
        auto *box = new QWidget;
        auto *line = new QHBoxLayout(box);
        auto *button =
            new widget::SButton(Lang::txt(QStringLiteral("guncelle")), buttonOptions, box);
        button->setObjectName(QStringLiteral("takipDurumGuncelle"));
        line->addStretch(1);
        line->addWidget(button);
        line->addStretch(1);
        return box;
    };

    QCoro::Task<QVariant> dialog = core::Manager::openDialog(
        [self, state, api, row](core::Context where, core::DialogRefresh refresh) -> QWidget * {
            // The builder can be called after the page has gone, and it reads `m_states` from the
            // page, so it returns an empty widget in that case.
            if (!self)
                return new QWidget;
            // Starts the load from inside the builder, at most once per attempt. All three
            // conditions matter: states already held need no request, `requested` covers a request
            // in flight or an empty reply, and `failure` keeps the error on view until the user
            // retries. The flags are set before the call so that a rebuild during the request
            // finds them.
            if (self->m_states.isEmpty() && !state->requested && !state->failure) {
                state->requested = true;
                state->loading = true;
                core::fireAndForget(
                    [](QPointer<TakipEdilenlerRapor> page, QPointer<QWidget> where,
                       std::shared_ptr<TakipStateDialog> state,
                       std::shared_ptr<TakipSistemiApi> api, QJsonObject row,
                       core::DialogRefresh refresh) -> QCoro::Task<> {
                        // The dialog's widget is the owner of this call, not the page, so closing
                        // the dialog ends the interest in the reply.
                        QCoro::Task<core::CallOutcome> loading =
                            core::awaitCall(where, [api] { return api->takipDurumlari(); });
                        const core::CallOutcome outcome = co_await std::move(loading);
                        // If the dialog was closed early, the reply is dropped before it is
                        // stored, and the next opening loads the states again.
                        if (!outcome.ownerAlive || !page)
                            co_return;
                        if (outcome.ok()) {
                            page->m_states = outcome.result.items;
                        }
                        // The changes are made inside `refresh` so that the redraw sees them
                        // together: `loading` off, and either the failure or the preselected
                        // state. The page pointer is checked once more because this function runs
                        // separately from the check above.
                        refresh([state, outcome, page, row] {
                            state->loading = false;
                            if (!outcome.ok()) {
                                state->failure = outcome.reply();
                                return;
                            }
                            if (page)
                                state->selected = trPreselect(page->m_states, row);
                        });
                    }(self, QPointer<QWidget>(where), state, api, row, refresh),
                    "crm follow-up states");
            }
            // The order of the checks decides the view: loading first, then the error, then the
            // form. The same `loading` flag serves the save, so the form is also replaced by the
            // panel while a choice is being sent.
            if (state->loading)
                return widget::loadingPanel(QString(), nullptr);
            if (state->failure) {
                // Both fields have to be cleared. With `failure` left set the error would stay,
                // and with `requested` left set the rebuilt content would show an empty dropdown
                // without asking the server again.
                auto *retry = shell::retryButton([state, refresh] {
                    refresh([state] {
                        state->failure.reset();
                        state->requested = false;
                    });
                });
                retry->setObjectName(QStringLiteral("takipDurumlariTekrar"));
                auto *error = new shell::ApiErrorWidget(*state->failure, retry);
                error->setObjectName(QStringLiteral("takipDurumlariHata"));
                return error;
            }
            auto *box = new QWidget;
            auto *column = new QVBoxLayout(box);
            column->addWidget(widget::textLabel(Lang::txt(QStringLiteral("durum")), 13, true,
                                                tmpl::getColors().onSurface, box));
            widget::SParseDropDown::Options dropOptions;
            dropOptions.hepsiEkle = false;
            dropOptions.selectedItem = state->selected;
            dropOptions.useBorder = true;
            // The callback stores the choice without a refresh, so the content is not rebuilt
            // under the open dropdown. The button needs no redraw either, as it reads the choice
            // when pressed.
            auto *drop = new widget::SParseDropDown(
                self->m_states, QStringLiteral("name"),
                [state](std::optional<core::ServerRecord> chosen) { state->selected = chosen; },
                dropOptions, box);
            drop->setObjectName(QStringLiteral("takipDurumSecimi"));
            column->addWidget(drop);
            column->addStretch(1);
            return box;
        },
        this, std::move(options));
    // A dialog closed without a result gives an invalid QVariant, which converts to false.
    const QVariant closed = co_await std::move(dialog);
    co_return closed.toBool();
}

// Asks for confirmation and then ends the follow-up by the customer's user id, unlike the state
// dialog, which works with the follow-up record's own id. The result is true when the server
// accepted the release.
QCoro::Task<bool> TakipEdilenlerRapor::openReleaseDialog(QJsonObject row)
{
    const QPointer<TakipEdilenlerRapor> self(this);
    const std::shared_ptr<TakipSistemiApi> api = m_api;
    const QString userId = rowText(row, "userId");
    // Shared by the two builders and the button handler, which run after the line that created
    // them. It is not set back to false, because the dialog closes after either outcome.
    auto sending = std::make_shared<bool>(false);

    core::DialogOptions options;
    options.title = Lang::txt(QStringLiteral("takipten_cikar"));
    options.titleIcon = tmpl::MaterialIcon::icon(QStringLiteral("warning"), Qt::white);
    options.constraints = QSize(320, 320);
    options.onBottomWidget = [self, api, userId, sending](
                                 core::Context where, core::DialogRefresh refresh) -> QWidget * {
        // While the request runs, the button gives way to an empty widget and the content below
        // shows the loading panel in place of the question.
        if (*sending)
            return new QWidget;
        const QPointer<QWidget> dialog(where);
        widget::SButton::Options buttonOptions;
        buttonOptions.bgColor = tmpl::getColors().secondary;
        buttonOptions.onTab = [self, dialog, api, userId, sending, refresh] {
            // A second press before the dialog is redrawn must not send the release twice.
            if (*sending)
                return;
            refresh([sending] { *sending = true; });
            core::fireAndForget(
                [](QPointer<TakipEdilenlerRapor> page, QPointer<QWidget> dialog,
                   std::shared_ptr<TakipSistemiApi> api, QString userId) -> QCoro::Task<> {
                    QCoro::Task<core::CallOutcome> releasing =
                        core::awaitCall(dialog, [api, userId] { return api->unfollow(userId); });
                    const core::CallOutcome outcome = co_await std::move(releasing);
                    // A refusal is said; the list reloads and shows what the server holds.
                    if (!outcome.ok())
                        core::MessageDialog::show(outcome.reply());
                    // The page and the dialog are tested separately, since either may have gone
                    // during the request. The list reloads even after a refusal, and the dialog
                    // then closes with true or false according to the outcome.
                    if (page)
                        page->refresh();
                    if (dialog)
                        closeLeadDialog(dialog, outcome.ok());
                }(self, dialog, api, userId),
                "crm follow-up release send");
        };
        auto *box = new QWidget;
        auto *line = new QHBoxLayout(box);
        auto *button = new widget::SButton(Lang::txt(QStringLiteral("evet")), buttonOptions, box);
        button->setObjectName(QStringLiteral("takiptenCikarEvet"));
        line->addStretch(1);
        line->addWidget(button);
        return box;
    };
    const QString name = rowText(row, "customername");
    QCoro::Task<QVariant> dialog = core::Manager::openDialog(
        [name, sending](core::Context, core::DialogRefresh) -> QWidget * {
            if (*sending)
                return widget::loadingPanel(QString(), nullptr);
            auto *text = new QLabel(name + QStringLiteral("\n\n") +
                                    Lang::txt(QStringLiteral("takip_listesinden_cikarilacak")));
            text->setObjectName(QStringLiteral("takiptenCikarMetin"));
            text->setWordWrap(true);
            QFont font = text->font();
            font.setPixelSize(15);
            text->setFont(font);
            return text;
        },
        this, std::move(options));
    const QVariant closed = co_await std::move(dialog);
    co_return closed.toBool();
}

// ---- won, lost and cancelled --------------------------------------------------------------------

namespace {

// The texts and sizes in which the three outcome reports differ. `dateKey` and `lastKey` are
// headings only: whatever the outcome, the date is read from `createdAt` and the last column from
// `message`.
struct OutcomeLookup
{
    const char *titleKey;
    const char *permission;
    const char *dateKey;
    const char *lastKey;
    // Used for the normal layout only; the mobile list has a fixed 300 for all three outcomes.
    int lastWidth;
};

// For `kaybedilen` this gives the heading "kayit_tarihi" for the date, "kayip_nedeni" for the last
// column and a width of 400. `iptal` leaves the switch and takes the final return, which also
// covers a value outside the enum, so the function has a result on every path.
OutcomeLookup trOutcome(TakipOutcome outcome)
{
    switch (outcome) {
    case TakipOutcome::kazanilan:
        return {"kazanilan_musteriler", "crm-kazanilanMusteriler", "kazanilma_tarihi", "mesaj",
                400};
    case TakipOutcome::kaybedilen:
        return {"kaybedilen_musteriler", "crm-kaybedilenMusteriler", "kayit_tarihi", "kayip_nedeni",
                400};
    case TakipOutcome::iptal:
        break;
    }
    return {"iptal_edilen_takipler", "crm-birakilanTakipler", "iptal_tarihi", "mesaj", 300};
}

} // namespace

// One class serves three reports. The outcome is kept in `m_outcome`, and the header, widths,
// cells, authorities and query each consult it again, so a new outcome needs its entry in
// `trOutcome` and a look at the places that treat `iptal` separately.
TakipSonucRapor::TakipSonucRapor(TakipOutcome outcome, widget::BranchNotifier *branches,
                                 QWidget *parent)
    : CrmAnalysisBase(parent)
    , m_outcome(outcome)
{
    const OutcomeLookup look = trOutcome(outcome);
    setObjectName(QStringLiteral("takipSonucRapor"));
    m_model = trModel(look.titleKey, true);
    // The title and heading keys are copied into strings that the print callbacks capture by
    // value, because `look` is local to the constructor and the callbacks are called later.
    const QString title = QString::fromLatin1(look.titleKey);
    const QStringList headerKeys{QString::fromLatin1(look.dateKey), QStringLiteral("musteri_adi"),
                                 QStringLiteral("takip_personeli"),
                                 QString::fromLatin1(look.lastKey)};
    m_model->setAutoPrinterData(
        [title] { return Lang::txt(title); },
        [] {
            return trSizes({TableSize(130), TableSize(200), TableSize(200), TableSize(350)});
        },
        [headerKeys] {
            QStringList texts;
            for (const QString &key : headerKeys)
                texts.append(Lang::txt(key));
            return texts;
        },
        [](const QJsonObject &row) {
            // The staff name sits in the nested `staff` object. If that object or its name is
            // missing the text is empty, and the printout shows a dash where the screen shows the
            // translated "unknown".
            const QString staff = trNested(row, "staff", "nameSurname");
            return QStringList{trPrintDate(row.value(QStringLiteral("createdAt"))),
                               rowText(row, "uname", kTrDash), staff.isEmpty() ? kTrDash : staff,
                               rowText(row, "message", kTrDash)};
        });
    trMount(this, *this, branches);
    reportPage()->onCellPressed(this,
                                [this](const QJsonObject &row, int column) { press(row, column); });
}

QStringList TakipSonucRapor::sAuthorities()
{
    return {QStringLiteral("crm-full"), QString::fromLatin1(trOutcome(m_outcome).permission)};
}

QCoro::Task<core::RestResult> TakipSonucRapor::sOnQuery(report::ReportModelPtr model)
{
    // The end date comes before the paging values and the start date after them. Keep this order
    // when editing the call, as it is not the usual start-then-end.
    return m_api->loadOutcome(m_outcome, model->getBranch(), model->endDate, int(model->limit),
                              int(model->skip), model->startDate, trStaffId(m_selected));
}

QList<report::ReportHeaderCell> TakipSonucRapor::sTableHeader()
{
    // For `iptal` the last heading, column 3, is start-aligned to match its message cell, which
    // `sItemCells` leaves uncentred. The other two outcomes centre both.
    const OutcomeLookup look = trOutcome(m_outcome);
    return trHeader({QString::fromLatin1(look.dateKey), QStringLiteral("musteri_adi"),
                     QStringLiteral("takip_personeli"), QString::fromLatin1(look.lastKey)},
                    m_outcome == TakipOutcome::iptal ? QList<int>{3} : QList<int>{});
}

QList<TableSize> TakipSonucRapor::sColumnWidths()
{
    // The last column's second number comes from the lookup: 400 for won and lost follow-ups, 300
    // for cancelled ones.
    return trSizes({TableSize(130), TableSize(250), TableSize(250),
                    TableSize(0, trOutcome(m_outcome).lastWidth)});
}

QList<TableSize> TakipSonucRapor::sMobileColumnWidths()
{
    return trSizes({TableSize(130), TableSize(200), TableSize(200), TableSize(0, 300)});
}

QList<report::CellView> TakipSonucRapor::sItemCells(const QJsonObject &row)
{
    const QJsonValue at = row.value(QStringLiteral("createdAt"));
    report::CellView date = trDateCell(at);
    // Cancelled follow-ups replace the cell's main text with the combined date and time; the rest
    // of the cell stays as `trDateCell` built it.
    if (m_outcome == TakipOutcome::iptal)
        date.text = report::dateTimeOrEmpty(at);
    const QString staff = trNested(row, "staff", "nameSurname");
    report::CellView message =
        report::textCell(rowText(row, "message", kTrDash), m_outcome != TakipOutcome::iptal);
    // The tooltip takes the message without the dash, so a row with no message shows "-" in the
    // cell and has an empty tooltip.
    message.toolTip = rowText(row, "message");
    return {date, report::linkCell(rowText(row, "uname", trUnknown())),
            report::linkCell(staff.isEmpty() ? trUnknown() : staff), message};
}

// The staff member's id is a plain field of the row, although the name shown in that column comes
// from the nested `staff` object. A row without the id does nothing when pressed.
void TakipSonucRapor::press(const QJsonObject &row, int column)
{
    if (column == 1)
        trOpenProfile(this, rowText(row, "userId"));
    else if (column == 2)
        trOpenProfile(this, rowText(row, "staffId"));
}

// ---- target pool --------------------------------------------------------------------------------

MusteriHavuzuRapor::MusteriHavuzuRapor(widget::BranchNotifier *branches, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("musteriHavuzuRapor"));
    m_model = trModel("musteri_havuzu", false);
    // The printout has seven columns and the screen eight: the representative is left out, so the
    // customer's name is column 0 on paper and column 1 on screen. The two sets of positions must
    // not be mixed.
    m_model->setAutoPrinterData(
        [] { return Lang::txt(QStringLiteral("musteri_havuzu")); },
        [] {
            return trSizes({TableSize(200), TableSize(120), TableSize(150), TableSize(120),
                            TableSize(150), TableSize(100), TableSize(120)});
        },
        [] {
            QStringList texts;
            for (const char *key :
                 {"musteri_adi", "telefon", "paket", "bitis_tarihi", "sube", "durum", "islemler"})
                texts.append(Lang::txt(QString::fromLatin1(key)));
            return texts;
        },
        [](const QJsonObject &row) {
            const QString expiry = trPrintDate(row.value(QStringLiteral("expiryDate")));
            // The last value is empty on purpose: "islemler" has a heading and a width in print,
            // and the empty text keeps the row at seven values. The segment is printed as the raw
            // `segmentTipi`, while the screen shows the text from `segmentText`.
            return QStringList{rowText(row, "nameSurname", kTrDash),
                               rowText(row, "gsmNo", kTrDash),
                               rowText(row, "paketAdi", kTrDash),
                               expiry.isEmpty() ? kTrDash : expiry,
                               rowText(row, "branchName", kTrDash),
                               rowText(row, "segmentTipi", kTrDash),
                               QString()};
        });
    trMount(this, *this, branches);
    reportPage()->onCellPressed(this,
                                [this](const QJsonObject &row, int column) { press(row, column); });
}

QStringList MusteriHavuzuRapor::sAuthorities()
{
    return {QStringLiteral("crm-full"), QStringLiteral("crm-musteriHavuzu")};
}

QCoro::Task<core::RestResult> MusteriHavuzuRapor::sOnQuery(report::ReportModelPtr model)
{
    // Only the branch and paging are sent; this report has no representative filter and no date
    // range.
    return m_api->loadMusteriHavuzu(model->getBranch(), int(model->limit), int(model->skip));
}

// `press` depends on three of these positions: 0 opens the representative, 1 the customer and 7
// the follow dialog.
QList<report::ReportHeaderCell> MusteriHavuzuRapor::sTableHeader()
{
    return trHeader({QStringLiteral("temsilci"), QStringLiteral("musteri_adi"),
                     QStringLiteral("telefon"), QStringLiteral("paket"),
                     QStringLiteral("bitis_tarihi"), QStringLiteral("sube"),
                     QStringLiteral("durum"), QStringLiteral("islemler")});
}

QList<TableSize> MusteriHavuzuRapor::sColumnWidths()
{
    return trSizes({TableSize(200), TableSize(0, 200), TableSize(140), TableSize(180),
                    TableSize(140), TableSize(180), TableSize(120), TableSize(150)});
}

QList<TableSize> MusteriHavuzuRapor::sMobileColumnWidths()
{
    return trSizes({TableSize(200), TableSize(200), TableSize(120), TableSize(150), TableSize(120),
                    TableSize(150), TableSize(100), TableSize(130)});
}

QList<report::CellView> MusteriHavuzuRapor::sItemCells(const QJsonObject &row)
{
    const QString name = rowText(row, "nameSurname", trUnknown());
    report::CellView customer;
    customer.kind = report::CellKind::Avatar;
    // Unlike the followed customers report, the name goes into the avatar cell itself, because
    // picture and name share one column here. No picture address is passed, and the initials are
    // computed from the same name.
    customer.avatar = {.url = QString(), .nameSurname = name, .isWoman = false};
    customer.initials = widget::SAvatar::initialsOf(name);
    customer.colour = tmpl::getColors().primary;
    report::CellView phone = report::textCell(rowText(row, "gsmNo", kTrDash), true);
    // Keeps the digits and any leading plus sign of the number in order when the interface runs
    // right to left.
    phone.leftToRight = true;
    const QString expiry = trPrintDate(row.value(QStringLiteral("expiryDate")));
    const QJsonValue segment = row.value(QStringLiteral("segmentTipi"));
    // Text and colour are both derived from the same segment value, so the badge cannot show one
    // segment in the colour of another.
    report::CellView badge = report::textCell(segmentText(segment), true);
    badge.badge = true;
    badge.colour = segmentColor(segment);
    // Stays a blank cell without the permission to add follow-ups. Otherwise `TakipWidget` decides
    // its look from the row's `takipData`, the same data `press` consults.
    report::CellView operations;
    if (trMay(takipperm::takipEkleme))
        operations =
            TakipWidget::cellView(TakipWidget::followedBy(row.value(QStringLiteral("takipData"))));
    // The name is read from `temcilsiadi` and the id from `temsilciId`; the spellings differ, so
    // copy each key exactly. The name is drawn as a link only when the id is present, which
    // matches `press`, where an empty id opens nothing. A customer without a representative gets a
    // single space.
    const QString representative = rowText(row, "temcilsiadi", QStringLiteral(" "));
    return {rowText(row, "temsilciId").isEmpty() ? report::textCell(representative, true)
                                                 : report::linkCell(representative),
            customer,
            phone,
            report::textCell(rowText(row, "paketAdi", kTrDash), true),
            report::textCell(expiry.isEmpty() ? kTrDash : expiry, true),
            report::textCell(rowText(row, "branchName", kTrDash), true),
            badge,
            operations};
}

void MusteriHavuzuRapor::press(const QJsonObject &row, int column)
{
    if (column == 0) {
        trOpenProfile(this, rowText(row, "temsilciId"));
        return;
    }
    if (column == 1) {
        trOpenProfile(this, rowText(row, "userId"));
        return;
    }
    // A press on the last column counts only if the account may add follow-ups and `TakipWidget`
    // says the action is visible for this row. These are the conditions the cell was drawn from,
    // so a blank cell does not open the dialog.
    if (column != 7 || !trMay(takipperm::takipEkleme) ||
        !TakipWidget::visibleFor(TakipWidget::followedBy(row.value(QStringLiteral("takipData")))))
        return;
    core::fireAndForget(
        [](QPointer<MusteriHavuzuRapor> page, QString userId,
           QString name) -> QCoro::Task<> {
            if (!page)
                co_return;
            QCoro::Task<bool> dialog = TakipWidget::openFollowDialog(page, userId, name);
            const bool changed = co_await std::move(dialog);
            // The list is reloaded only if the dialog reports a change and the page still exists.
            if (changed && page)
                page->refresh();
        }(QPointer<MusteriHavuzuRapor>(this), rowText(row, "userId"),
                         rowText(row, "nameSurname", trUnknown())),
        "crm pool follow");
}

// ---- wishes -------------------------------------------------------------------------------------

DilekOnerilerRapor::DilekOnerilerRapor(widget::BranchNotifier *branches, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("dilekOnerilerRapor"));
    m_model = trModel("dilek_oneri_kayitlari_raporu", false);
    // Here the printed columns are the same three as on screen, in the same order. Empty names and
    // messages print as a dash, whereas the screen shows "unknown" for the name and leaves the
    // message blank.
    m_model->setAutoPrinterData(
        [] { return Lang::txt(QStringLiteral("dilek_oneri_kayitlari_raporu")); },
        [] {
            return trSizes({TableSize(130), TableSize(150), TableSize(200)});
        },
        [] {
            return QStringList{Lang::txt(QStringLiteral("tarih")),
                               Lang::txt(QStringLiteral("musteri_adi")),
                               Lang::txt(QStringLiteral("message"))};
        },
        [](const QJsonObject &row) {
            return QStringList{trPrintDate(row.value(QStringLiteral("createdAt"))),
                               rowText(row, "customername", kTrDash),
                               rowText(row, "message", kTrDash)};
        });
    trMount(this, *this, branches);
    reportPage()->onCellPressed(this,
                                [this](const QJsonObject &row, int column) { press(row, column); });
}

QStringList DilekOnerilerRapor::sAuthorities()
{
    return {QStringLiteral("crm-dilekOneriler"), QStringLiteral("crm-full")};
}

QCoro::Task<core::RestResult> DilekOnerilerRapor::sOnQuery(report::ReportModelPtr model)
{
    // Branch and paging are the whole query; the model was created with time selection disabled.
    return m_api->loadData(model->getBranch(), int(model->limit), int(model->skip));
}

QList<report::ReportHeaderCell> DilekOnerilerRapor::sTableHeader()
{
    return trHeader(
        {QStringLiteral("tarih"), QStringLiteral("musteri_adi"), QStringLiteral("message")});
}

QList<TableSize> DilekOnerilerRapor::sColumnWidths()
{
    // The message column has 600 here and 200 in the mobile list; the other two columns are the
    // same in both.
    return trSizes({TableSize(130), TableSize(0, 150), TableSize(600)});
}

QList<TableSize> DilekOnerilerRapor::sMobileColumnWidths()
{
    return trSizes({TableSize(130), TableSize(0, 150), TableSize(200)});
}

QList<report::CellView> DilekOnerilerRapor::sItemCells(const QJsonObject &row)
{
    // The full message is repeated as the tooltip, so a text too long for the column can be read
    // without opening the dialog.
    report::CellView message = report::textCell(rowText(row, "message"), true);
    message.toolTip = rowText(row, "message");
    return {trDateCell(row.value(QStringLiteral("createdAt"))),
            report::linkCell(rowText(row, "customername", trUnknown())), message};
}

// Column 1 opens the customer's profile and column 2 shows the whole message in a popup, where it
// can be selected with the mouse. The date column has no action.
void DilekOnerilerRapor::press(const QJsonObject &row, int column)
{
    if (column == 1)
        trOpenProfile(this, rowText(row, "userId"));
    else if (column == 2)
        trShowText(this, rowText(row, "message"));
}

} // namespace crm
