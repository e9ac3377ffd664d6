/*
 * Shows a member's card in a chosen print design and prints it. openMemberCardDialog makes one
 * shared state, puts the member's fields in it and hands it to the loader, the body builder and
 * the footer builder, so all three work on the same selection. A pick in the drop-down goes
 * through select(), which rebuilds the model that the preview and the print job read. The
 * parameters have to be in the state before a design is selected, because select() binds them into
 * the model.
 */
#include "module/musteri/view/profile/member_card_dialog.h"

#include "core/app_context.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/musteri/model/member_card.h"
#include "page/manager.h"
#include "shell/sistem_api.h"
#include "widget/button/s_button.h"
#include "widget/dropdown/s_parse_drop_down.h"
#include "widget/print/bilet_exporter.h"
#include "widget/print/tasarim_preview.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSettings>
#include <QVBoxLayout>
#include <memory>

namespace musteri {

using core::Lang;
using core::RestResult;
using core::ServerRecord;

namespace {

constexpr widget::IconData kCardPrintIcon{0xe8ad};
const QSize kCardDialogSize(640, 560);
constexpr int kCardPromptWidth = 480;

using CardState = std::shared_ptr<MemberCardDialogState>;

// Both arguments are taken by value, so the coroutine's frame keeps the state and the API object
// alive even if the dialog closes while the request is under way. An exception becomes a failed
// result, so both kinds of failure leave through the same test.
QCoro::Task<> loadCardDesigns(CardState state, std::shared_ptr<shell::SistemApi> api)
{
    RestResult result;
    try {
        auto loading = api->baskiTasarim();
        result = co_await std::move(loading);
    } catch (const std::exception &error) {
        result = RestResult::failure(QString::fromUtf8(error.what()));
    }
    // A list that cannot be loaded stays empty; the body keeps asking for a design.
    if (!result.success)
        co_return;
    // The list has to be stored first, because restoreRemembered() searches it.
    state->designs = result.items;
    state->restoreRemembered();
}

// Turns the exporter's yes or no into the RestResult that the loader dialog's job returns, with a
// translated message for a failed print.
QCoro::Task<RestResult> printCardJob(QPointer<QWidget> context,
                                     std::optional<widget::TasarimModel> model,
                                     widget::TasarimParameters parameters)
{
    auto printing =
        widget::BiletExporter::autoPrint(context, std::move(model), std::move(parameters));
    const bool printed = co_await std::move(printing);
    if (printed)
        co_return RestResult::ok();
    co_return RestResult::failure(Lang::txt(QStringLiteral("cikti_basarisiz_oldu")));
}

QCoro::Task<> printCard(QPointer<QWidget> dialog, CardState state)
{
    core::LoaderDialogOptions options;
    // The design and parameters as they are when the job (or its retry) starts.
    options.onExecWithContext = [state](core::Context loader) {
        // The job gets copies of the model and the parameters, so a design picked later does not
        // change a print that is already running.
        return printCardJob(QPointer<QWidget>(loader), state->model, state->parameters);
    };
    auto showing = core::Manager::loaderDialog(dialog.data(), std::move(options));
    co_await std::move(showing);
}

// Chooses between three bodies. A selected design with a model gives the preview, a selected
// design with an error text gives that text, and everything else gives the request to pick a
// design. The widget is returned without a parent, so whoever called the builder has to take
// ownership.
QWidget *cardDialogBody(const CardState &state)
{
    if (state->selected && state->model) {
        auto *preview = new widget::PreviewDialog(*state->model, true, state->parameters);
        preview->setObjectName(QStringLiteral("memberCardPreview"));
        return preview;
    }
    auto *holder = new QWidget;
    // As wide as a preview, so that the footer's drop-down does not shrink.
    holder->setMinimumWidth(kCardPromptWidth);
    auto *column = new QVBoxLayout(holder);
    column->setContentsMargins(24, 48, 24, 48);
    // A design that cannot be read says why, in place of the preview.
    const bool unreadable = state->selected && !state->designError.isEmpty();
    auto *prompt = new QLabel(unreadable ? Lang::txt(QStringLiteral("tasarim_okunamadi")) +
                                               QStringLiteral("\n") + state->designError
                                         : Lang::txt(QStringLiteral("bir_tasarim_secin")));
    prompt->setObjectName(unreadable ? QStringLiteral("memberCardDesignError")
                                     : QStringLiteral("memberCardPrompt"));
    prompt->setAlignment(Qt::AlignCenter);
    prompt->setWordWrap(true);
    QFont font = prompt->font();
    font.setPixelSize(16);
    prompt->setFont(font);
    column->addWidget(prompt);
    return holder;
}

QWidget *cardDialogFooter(const CardState &state, core::Context dialog,
                          const core::DialogRefresh &refresh)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    widget::SParseDropDown::Options options;
    options.emptyLabel = QStringLiteral("tasarim_secin");
    options.hepsiEkle = false;
    options.useBorder = true;
    // Read from the state each time a footer is built, so a new drop-down opens on the current
    // choice, including one restored from the preferences.
    options.selectedItem = state->selected;
    // The callback copies `refresh`, since the parameter is only a reference and a pick comes long
    // after this function has returned. Clearing the choice stores an empty identifier, which
    // restoreRemembered() takes as nothing remembered.
    auto *designs = new widget::SParseDropDown(
        state->designs, QStringLiteral("name"),
        [state, refresh](std::optional<ServerRecord> chosen) {
            // Kept before the preview changes, so that the next card opens on it.
            rememberCardDesign(chosen ? widget::parseRecordId(*chosen) : QString());
            refresh([state, chosen] { state->select(chosen); });
        },
        options);
    designs->setObjectName(QStringLiteral("memberCardDesigns"));
    layout->addWidget(designs, 1);
    layout->addSpacing(12);
    // A weak pointer, which turns null if the dialog is destroyed. The state is captured as a
    // shared pointer instead, so a print under way still has its model.
    QPointer<QWidget> owner = dialog;
    auto *print = new widget::SButton(
        Lang::txt(QStringLiteral("yazdir")),
        {.onTab = [owner, state] { core::fireAndForget(printCard(owner, state), "card print"); },
         .iconData = kCardPrintIcon});
    print->setObjectName(QStringLiteral("memberCardPrint"));
    layout->addWidget(print);
    return row;
}

} // namespace

QString rememberedCardDesign()
{
    // A preference that was never written gives an invalid variant, which toString() turns into an
    // empty string.
    return core::AppContext::instance()
        .preferences()
        .value(QLatin1String(kCardDesignPreference))
        .toString();
}

void rememberCardDesign(const QString &designId)
{
    QSettings &preferences = core::AppContext::instance().preferences();
    preferences.setValue(QLatin1String(kCardDesignPreference), designId);
    // Writes the value out at once instead of leaving it to a later pass of the event loop.
    preferences.sync();
}

void MemberCardDialogState::select(std::optional<ServerRecord> design)
{
    selected = std::move(design);
    // The old model and error go before the new design is read. If design A was readable and B is
    // not, the body then shows B's error and not A's preview.
    model.reset();
    designError.clear();
    if (!selected)
        return;
    try {
        // A "templateData" that is not an object reaches the reader as an empty object.
        const widget::TasarimModel read = widget::TasarimModel::fromJson(
            selected->get(QStringLiteral("templateData")).toObject());
        // Assigned only after both steps succeeded, so a format error leaves the model empty.
        // Other exception types pass on to the caller.
        model = read.withRuntimeParameters(parameters);
    } catch (const widget::TasarimFormatError &error) {
        designError = error.message();
    }
}

void MemberCardDialogState::restoreRemembered()
{
    // Without this test, a design whose identifier is empty would match an empty remembered one.
    if (rememberedId.isEmpty())
        return;
    for (const ServerRecord &design : std::as_const(designs)) {
        if (widget::parseRecordId(design) == rememberedId) {
            select(design);
            return;
        }
    }
}

QCoro::Task<> openMemberCardDialog(QPointer<QWidget> context, QJsonObject bilgiler)
{
    auto state = std::make_shared<MemberCardDialogState>();
    // Read before the dialog opens, because the load started by onInit compares the designs with
    // it. Later picks change the preference but not this field.
    state->rememberedId = rememberedCardDesign();
    const QHash<QString, QString> fields = memberCardParameterMap(bilgiler);
    for (auto it = fields.begin(); it != fields.end(); ++it)
        state->parameters.insert(it.key(), it.value());
    auto api = std::make_shared<shell::SistemApi>();

    core::DialogOptions options;
    options.scrollable = false;
    options.constraints = kCardDialogSize;
    options.onInit = [state, api] { return loadCardDesigns(state, api); };
    options.onBottomWidget = [state](core::Context dialog, core::DialogRefresh refresh) {
        return cardDialogFooter(state, dialog, refresh);
    };
    auto showing = core::Manager::openDialog(
        [state](core::Context, core::DialogRefresh) { return cardDialogBody(state); },
        context.data(), std::move(options));
    co_await std::move(showing);
}

} // namespace musteri
