/*
 * Runs a page whose load, add and delete requests share one loading flag, one row list and one
 * message line. The constructor builds the widgets, shows the first state and starts `reload()`;
 * `save()` and `askDelete()` send their write and, once it is accepted, hand over to `reload()`,
 * so the rows shown come from the server's list and are not patched locally. `reload()` stores the
 * rows first and then derives the rest from them: the table's items, the branches offered, the
 * error panel and, through `setLoading()`, what is visible and open to input. Code after a
 * `co_await` touches members only once the page is known to be alive.
 */
#include "module/stock/view/page/stok_sube_page.h"

#include "core/async/awaited_call.h"
#include "core/async/coroutine_log.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/model/json_value_text.h"
#include "core/money/money.h"
#include "core/session/account_model.h"
#include "module/stock/api/stock_api.h"
#include "module/stock/stock_constants.h"
#include "module/stock/view/page/stock_pages.h"
#include "page/message_dialog.h"
#include "shell/api_error_widget.h"
#include "template/template.h"
#include "template/theme/theme_access.h"
#include "widget/branch/branch_notifier.h"
#include "widget/button/s_button.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/display/busy_bar.h"
#include "widget/display/page_parts.h"
#include "widget/dropdown/s_parse_drop_down.h"
#include "widget/input/input_formatters.h"
#include "widget/input/s_text_input.h"
#include "widget/layout/rebuild.h"
#include "widget/layout/responsive_grid_layout.h"
#include "widget/model/text_controller.h"
#include "widget/style/icons.h"
#include "widget/style/style.h"
#include "widget/table/responsive_table.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QProgressBar>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

namespace stock {

namespace {

Q_LOGGING_CATEGORY(ssfLog, "stravon.stock.subefiyat")

using core::Lang;
using core::RestResult;

// A caption of 18, a gap of 4 and a control of 44 take 66 of these 80 pixels; the two stretches in
// `ssfCell` share the other 14, which centres the pair.
constexpr int ssfCellHeight = 80;
constexpr int ssfControlHeight = 44;

// A missing key reaches `jsonValueText` as an undefined value. Code that matches branch
// identifiers therefore tests the text for being empty before it compares.
QString ssfText(const QJsonObject &row, const char *key)
{
    return core::jsonValueText(row.value(QLatin1String(key)));
}

// One call of the page over a client of its own; whatever it throws comes back as a failed
// reply with its text, so that every failure reaches the user the same way.
QCoro::Task<core::CallOutcome> ssfCall(QObject *owner,
                                       std::function<QCoro::Task<RestResult>(StockApi &api)> call)
{
    // The callable owns both the client and `call`. The task that `call` starts works on a
    // reference to the client, which has to stay valid after this function has returned and its
    // own pointer is gone.
    auto api = std::make_shared<StockApi>();
    return core::awaitCall(owner, [api, call = std::move(call)] { return call(*api); });
}

// Fills a page-owned branch state from the server when the window has none.
QCoro::Task<> ssfLoadBranches(QPointer<widget::BranchNotifier> branches, QPointer<StokSube> page)
{
    // Both pointers are taken by value, so the coroutine keeps copies of its own; they turn null
    // if the state or the page is destroyed while the request runs.
    if (!branches)
        co_return;
    try {
        co_await branches->loadBranches();
    } catch (const std::exception &e) {
        // The failure ends here: the price list loads on its own, and the page goes on with
        // whatever branches the state holds.
        core::logWarning(ssfLog).noquote() << "[SubeFiyat] branch list failed:" << e.what();
    }
    // Reached after a failure as well. The constructor ties the state's `changed` signal to
    // `refreshOptions()`, which reads the branch list again.
    if (page && branches)
        branches->notifyListeners();
}

// A grid cell of the add form, as high as the form's row: the field's caption (none for the
// button, which keeps the caption's room so that the controls line up) over the control.
QWidget *ssfCell(const QString &caption, QWidget *control, QWidget *parent)
{
    auto *cell = new QWidget(parent);
    cell->setFixedHeight(ssfCellHeight);
    auto *column = new QVBoxLayout(cell);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addStretch(1);
    auto *label = widget::textLabel(
        caption, 13, true, widget::style::withOpacity(tmpl::getColors().onSurface, 0.75), cell);
    label->setAlignment(widget::lineStart() | Qt::AlignVCenter);
    label->setFixedHeight(18);
    column->addWidget(label);
    control->setParent(cell);
    control->setFixedHeight(ssfControlHeight);
    column->addWidget(control);
    column->addStretch(1);
    return cell;
}

} // namespace

// The order of the steps matters. `m_canEdit` decides whether the form exists, the form and the
// table need `m_content` as parent, and `refresh()` uses the progress bar, the content, the table
// and the empty label without null checks, so it comes after all of them. Of the product record
// only the identifier is kept.
StokSube::StokSube(QJsonObject product, QWidget *parent)
    : QWidget(parent)
    , m_productId(ssfText(product, "objectId"))
{
    setObjectName(QStringLiteral("stokSubePage"));
    // Read here for the form, by the table for its delete buttons, and once more by `save()` and
    // `askDelete()`, which are public and can be called without any button.
    m_canEdit = !core::AccountService::yetkiHatasi(QString(kModuleName),
                                                   QString(perm::stokSubeOzelFiyatDuzenle));

    // The window's branch state is only read; without one (a page shown on its own) the page
    // loads the club's branch list into a state of its own.
    m_branches = branchState();
    if (!m_branches) {
        // Being a child of the page, this state is destroyed with it; a state taken from the
        // window is merely pointed to.
        auto *own = new widget::BranchNotifier(this);
        m_branches = own;
        core::fireAndForget(ssfLoadBranches(own, this), "branch price branches");
    }
    // A branch list that arrives after the price rows gets into the drop-down this way. The signal
    // also comes on pages without a form, which is why `refreshOptions()` tests `m_branchDrop`.
    connect(m_branches, &core::ChangeNotifier::changed, this, &StokSube::refreshOptions);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 8, 0, 8);
    column->setSpacing(0);

    m_progress = widget::busyBar(QStringLiteral("stokSubeProgress"), this, widget::kNativeBusyBar);
    m_progress->setFixedHeight(4);
    column->addWidget(m_progress);

    m_content = new QWidget(this);
    m_content->setObjectName(QStringLiteral("stokSubeContent"));
    auto *contentColumn = new QVBoxLayout(m_content);
    contentColumn->setContentsMargins(0, 6, 0, 0);
    contentColumn->setSpacing(10);
    if (m_canEdit)
        buildForm(contentColumn);

    // Built for viewers too, outside the form: `reload()` clears this line whether or not the user
    // may edit.
    m_message = widget::textLabel(QString(), 14, false, tmpl::Template::colorRed(), m_content);
    m_message->setObjectName(QStringLiteral("stokSubeMessage"));
    m_message->setAlignment(widget::lineStart() | Qt::AlignVCenter);
    m_message->setWordWrap(true);
    m_message->hide();
    contentColumn->addWidget(m_message);

    // A lasting, empty holder. `refreshLoadError()` puts a new view into its column after a failed
    // load and takes the old one out.
    m_loadError = new QWidget(m_content);
    m_loadError->setObjectName(QStringLiteral("stokSubeLoadError"));
    m_loadErrorColumn = new QVBoxLayout(m_loadError);
    m_loadErrorColumn->setContentsMargins(0, 0, 0, 0);
    m_loadError->hide();
    contentColumn->addWidget(m_loadError);

    buildTable(contentColumn);
    column->addWidget(m_content);
    column->addStretch(1);

    // `m_loading` starts as true, so this call already shows the busy bar and hides the content
    // before the first request is made.
    refresh();
    core::fireAndForget(reload(), "branch price list");
}

StokSube::~StokSube() = default;

// Skipped for users without the permission, so the form, both inputs, the price controller and the
// save button stay null for them. Code that uses one of these has to check `m_canEdit` or the
// pointer first, as `save()` and `refreshOptions()` do.
void StokSube::buildForm(QVBoxLayout *column)
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    m_form = new QWidget(m_content);
    m_form->setObjectName(QStringLiteral("stokSubeForm"));
    auto *grid = new widget::ResponsiveGridLayout(m_form);
    grid->setGutters(16, 0);
    const widget::GridSpan span{.xs = 12, .md = 4, .lg = 3};
    // The callbacks below hold this guarded pointer, not `this`, so one that runs after the page
    // is gone does nothing.
    QPointer<StokSube> self = this;

    widget::SParseDropDown::Options dropOptions;
    dropOptions.hepsiEkle = true;
    dropOptions.emptyLabel = QStringLiteral("sube_secimi_yapin");
    dropOptions.useBorder = true;
    m_branchDrop = new widget::SParseDropDown(
        allBranches(), QStringLiteral("branchName"),
        [self](std::optional<core::ServerRecord> branch) {
            if (!self)
                return;
            // The identifier is kept, not the record: the offered records are replaced on each
            // refresh, and `refreshOptions()` finds the choice again by its identifier.
            self->m_selected =
                branch ? std::optional<QString>(widget::parseRecordId(*branch)) : std::nullopt;
            self->showFormError(QString());
        },
        dropOptions, m_form);
    m_branchDrop->setObjectName(QStringLiteral("stokSubeBranch"));
    grid->addWidget(ssfCell(Lang::txt(QStringLiteral("sube")), m_branchDrop, m_form), span);

    m_price = new widget::TextController(QString(), this);
    widget::STextInput::Options priceOptions;
    // Grouped amounts ("1.234,50") are typed as well as plain ones; `Money::parse` decides.
    priceOptions.inputFormatters = {new widget::AllowListFilter(QStringLiteral("[0-9.,]"))};
    priceOptions.keyboardType = Qt::ImhFormattedNumbersOnly;
    // A refusal spoke of the old text, so it is withdrawn as soon as the text changes.
    priceOptions.onChange = [self](const QString &) {
        if (self)
            self->showFormError(QString());
    };
    // Submitting the field takes the same path as the button; the checks for a running request, a
    // missing branch and an unreadable price all sit in `save()`, not in its callers.
    priceOptions.onSubmit = [self](const QString &) {
        if (self)
            core::fireAndForget(self->save(), "branch price save");
    };
    m_priceInput = new widget::STextInput(m_price, priceOptions, m_form);
    m_priceInput->setObjectName(QStringLiteral("stokSubePrice"));
    grid->addWidget(
        ssfCell(Lang::txt(QStringLiteral("vergi_dahil_satis_fiyat")), m_priceInput, m_form), span);

    auto *save =
        new widget::SButton(Lang::txt(QStringLiteral("kaydet")),
                            {.onTab =
                                 [self] {
                                     if (self)
                                         core::fireAndForget(self->save(), "branch price save");
                                 },
                             .bgColor = colors.primary,
                             .width = widget::SButton::fill,
                             .height = ssfControlHeight,
                             .iconData = widget::IconData{0xe161}},
                            m_form);
    save->setObjectName(QStringLiteral("stokSubeSave"));
    m_save = save;
    grid->addWidget(ssfCell(QString(), save, m_form), span);
    column->addWidget(m_form);
}

// The table's items are positions in `m_rows`, not the rows themselves, and the cell builder looks
// each row up when it runs. `reload()` therefore has to store the new rows before it hands the
// table its new items.
void StokSube::buildTable(QVBoxLayout *column)
{
    const auto header = [](const QString &key) {
        return widget::TableCell{key.isEmpty() ? QString() : Lang::txt(key),
                                 widget::TextStyle{13, 700, QColor()},
                                 widget::lineStart() | Qt::AlignVCenter,
                                 {}};
    };
    QPointer<StokSube> self = this;
    m_table = new widget::ResponsiveTable(
        {widget::TableSize(0, 150), widget::TableSize(140), widget::TableSize(100)},
        {header(QStringLiteral("sube")), header(QStringLiteral("vergi_dahil_satis_fiyat")),
         header(QString())},
        {}, {widget::TableSize(150), widget::TableSize(140), widget::TableSize(100)},
        [self](QWidget *, const QVariant &item, int) -> QList<widget::TableCell> {
            const int index = item.toInt();
            // A position left over from a longer list gives no cells: with 2 rows, positions 0 and
            // 1 are built and 2 is refused.
            if (!self || index < 0 || index >= self->m_rows.size())
                return {};
            // A copy, because the delete callback keeps it and may run after `m_rows` has been
            // replaced; a position could by then mean another price.
            const QJsonObject row = self->m_rows.at(index);
            QList<widget::TableCell> cells;
            cells.append({self->branchNameOf(row), {}, widget::lineStart() | Qt::AlignVCenter, {}});
            cells.append({tmpl::Template::toMoney(row.value(QLatin1String("branchPrice"))),
                          widget::TextStyle{14, 700, QColor()},
                          widget::lineStart() | Qt::AlignVCenter,
                          {}});
            // Added for viewers as well, but empty, so that each row has the three cells its three
            // headers and widths call for.
            widget::TableCell action{QString(), {}, Qt::AlignCenter, {}};
            if (self->m_canEdit) {
                action.widget = [self, row]() -> QWidget * {
                    widget::SIconButton::Options look;
                    look.iconColor = tmpl::Template::colorRed();
                    auto *button = new widget::SIconButton(
                        widget::IconData{0xe872},
                        [self, row](bool, const QString &) {
                            if (self)
                                core::fireAndForget(self->askDelete(row), "branch price delete");
                        },
                        look);
                    button->setObjectName(QStringLiteral("stokSubeDelete"));
                    // The delete buttons share one object name; this property is what
                    // `deleteButton()` tells them apart by.
                    button->setProperty("priceId", ssfText(row, "objectId"));
                    button->setToolTip(Lang::txt(QStringLiteral("sil")));
                    return button;
                };
            }
            cells.append(action);
            return cells;
        },
        {}, m_content);
    m_table->setObjectName(QStringLiteral("stokSubeTable"));
    column->addWidget(m_table);

    auto *empty =
        widget::textLabel(Lang::txt(QStringLiteral("sube_ozel_fiyat_tanimli_degil")), 14, false,
                          widget::style::withOpacity(tmpl::getColors().onSurface, 0.6), m_content);
    empty->setObjectName(QStringLiteral("stokSubeEmpty"));
    empty->setAlignment(Qt::AlignCenter);
    empty->setWordWrap(true);
    empty->setMinimumHeight(60);
    m_empty = empty;
    column->addWidget(m_empty);
}

// Searches the buttons that exist in the table at this moment. The result is null for an unknown
// identifier, for a row without a built button and for users who may not edit.
QWidget *StokSube::deleteButton(const QString &priceId) const
{
    for (QWidget *button : m_table->findChildren<QWidget *>(QStringLiteral("stokSubeDelete"))) {
        if (button->property("priceId").toString() == priceId)
            return button;
    }
    return nullptr;
}

QList<core::ServerRecord> StokSube::allBranches() const
{
    // Read from the state on each call and not cached, so a changed list is seen at once; a
    // destroyed state gives an empty list.
    return m_branches ? m_branches->tesisler() : QList<core::ServerRecord>();
}

QString StokSube::branchNameOf(const QJsonObject &row) const
{
    // The record sent along with the row wins. The branch list is searched only when `branch` is
    // not an object, and then by identifier.
    const QJsonValue branch = row.value(QLatin1String("branch"));
    if (branch.isObject())
        return ssfText(branch.toObject(), "branchName");
    // A row without its branch record: the branch's name from the branch list, if it is there.
    const QString branchId = ssfText(row, "branchId");
    for (const core::ServerRecord &known : allBranches()) {
        // Without the test for an empty text, a row lacking an identifier could match a listed
        // branch that lacks one too.
        if (!branchId.isEmpty() && widget::parseRecordId(known) == branchId)
            return core::jsonValueText(known.get(QStringLiteral("branchName")));
    }
    return QString();
}

void StokSube::selectBranch(const std::optional<QString> &branchId)
{
    m_selected.reset();
    if (branchId) {
        // Checked against the branches offered at the last refresh; `refreshOptions()` then builds
        // the offer anew, checks the choice again and shows it in the drop-down.
        for (const core::ServerRecord &option : std::as_const(m_options)) {
            if (widget::parseRecordId(option) == *branchId)
                m_selected = branchId;
        }
    }
    refreshOptions();
}

// Works out the offer from the branch list, the rows and the outcome of the last load, then keeps
// the choice if it is still offered. With branches A, B and C and a price row for B, the offer is
// A and C, and an earlier choice of B is dropped.
void StokSube::refreshOptions()
{
    QList<core::ServerRecord> options = allBranches();
    // After a successful load, the branches that already have a price are not offered; after
    // a failed one (or before the first answer) every branch is, and the server decides.
    if (m_loadedOnce && !m_loadFailure) {
        QSet<QString> priced;
        for (const QJsonObject &row : std::as_const(m_rows)) {
            const QString branchId = ssfText(row, "branchId");
            // A row without a branch identifier takes no branch out of the offer.
            if (!branchId.isEmpty())
                priced.insert(branchId);
        }
        options.removeIf([&priced](const core::ServerRecord &branch) {
            return priced.contains(widget::parseRecordId(branch));
        });
    }
    m_options = std::move(options);
    std::optional<core::ServerRecord> chosen;
    for (const core::ServerRecord &option : std::as_const(m_options)) {
        if (m_selected && widget::parseRecordId(option) == *m_selected)
            chosen = option;
    }
    // Dropped together with the offer, so that `save()` cannot send a branch the drop-down no
    // longer shows.
    if (!chosen)
        m_selected.reset();
    if (m_branchDrop)
        m_branchDrop->rebuild(m_options, chosen);
}

// The flag and the display change together here; code that set `m_loading` directly would leave
// the content open or the bar showing.
void StokSube::setLoading(bool loading)
{
    m_loading = loading;
    refresh();
}

// Derives the visibility from the current state alone, so it can be called at any time after
// construction and any number of times.
void StokSube::refresh()
{
    m_progress->setVisible(m_loading);
    // The first load shows only the progress bar; later requests leave the page in place but
    // closed to input, so that no second save or delete can start.
    m_content->setVisible(!m_loading || m_loadedOnce || m_loadFailure);
    m_content->setEnabled(!m_loading);
    const bool hasRows = !m_rows.isEmpty();
    m_table->setVisible(hasRows);
    // "No price" is claimed only after a successful load. With no rows after a failed one, this
    // place is left to the error view.
    m_empty->setVisible(!hasRows && !m_loadFailure && m_loadedOnce);
}

// Depends on both `m_loadFailure` and `m_rows`, so `reload()` calls it once the two are settled.
// The view is built anew each time, because its form changes with the presence of rows.
void StokSube::refreshLoadError()
{
    widget::retireWidget(m_loadErrorView);
    // Cleared by hand, so that `retryButton()` is null at once and does not depend on when the old
    // button is destroyed.
    m_retry = nullptr;
    if (!m_loadFailure) {
        m_loadError->hide();
        return;
    }
    QPointer<StokSube> self = this;
    const auto retry = [self] {
        // A press that arrives while any request of the page runs starts no second load.
        if (self && !self->m_loading)
            core::fireAndForget(self->reload(), "branch price list");
    };
    QWidget *view = nullptr;
    if (m_rows.isEmpty()) {
        // Nothing to show: the error in the page's place, with its retry.
        auto *button = shell::retryButton(retry);
        view = new shell::ApiErrorWidget(*m_loadFailure, button, m_loadError);
        m_retry = button;
    } else {
        // The rows shown before stay; the error is a line above them.
        auto *line = new QWidget(m_loadError);
        auto *row = new QHBoxLayout(line);
        row->setContentsMargins(12, 8, 12, 8);
        row->setSpacing(10);
        const QColor red = tmpl::Template::colorRed();
        line->setAttribute(Qt::WA_StyledBackground);
        // Has to match the name in the style sheet's selector. Selecting by name keeps the frame
        // off the label and the button inside the line.
        line->setObjectName(QStringLiteral("stokSubeLoadErrorLine"));
        line->setStyleSheet(QStringLiteral("#stokSubeLoadErrorLine{background:%1;border:1px solid "
                                           "%2;border-radius:8px;}")
                                .arg(widget::cssColor(widget::style::withOpacity(red, 0.08)),
                                     widget::cssColor(widget::style::withOpacity(red, 0.4))));
        row->addWidget(widget::iconLabel(QStringLiteral("error_outline"), red, 20, line));
        auto *text = widget::textLabel(
            m_loadFailure->messageOr(Lang::txt(QStringLiteral("islem_basarisiz_oldu"))), 14, false,
            red, line);
        text->setAlignment(widget::lineStart() | Qt::AlignVCenter);
        text->setWordWrap(true);
        row->addWidget(text, 1);
        QPushButton *button = widget::flatButton(Lang::txt(QStringLiteral("tekrar_dene")), red,
                                                 Qt::white, line, QStringLiteral("refresh"));
        connect(button, &QPushButton::clicked, this, retry);
        row->addWidget(button);
        view = line;
        m_retry = button;
    }
    m_retry->setObjectName(QStringLiteral("stokSubeRetry"));
    m_loadErrorColumn->addWidget(view);
    m_loadErrorView = view;
    m_loadError->show();
}

// The one way to set or clear the message: an empty text hides the line, so no blank row stays in
// the layout.
void StokSube::showFormError(const QString &text)
{
    m_message->setText(text);
    m_message->setVisible(!text.isEmpty());
}

// Sends one text to the log, the message line and the dialog, with a general one in its place when
// the result has none. It leaves `m_loading` alone; the caller lowers it.
void StokSube::showWriteFailure(const RestResult &result)
{
    const QString text = result.messageOr(Lang::txt(QStringLiteral("islem_basarisiz_oldu")));
    qCWarning(ssfLog).noquote() << "[SubeFiyat] write failed:" << text;
    showFormError(text);
    core::MessageDialog::show(QVariant(text), core::MessageDialogType::error);
}

// Has no check of `m_loading`, because `save()` and `askDelete()` call it with the flag still
// raised. The number taken first settles overlaps: if load 5 starts while load 4 runs, the reply
// to 4 changes nothing, not even the flag, and load 5 finishes the job.
QCoro::Task<> StokSube::reload()
{
    const quint64 generation = m_loads.next();
    QPointer<StokSube> self = this;
    setLoading(true);
    QCoro::Task<core::CallOutcome> loading =
        ssfCall(this, [productId = m_productId](StockApi &api) {
            return api.stokSubeFiyatlari(productId);
        });
    const core::CallOutcome reply = co_await std::move(loading);
    // A closed page, or a load that a later one replaced, changes nothing.
    if (!reply.ownerAlive || !self || !m_loads.isCurrent(generation))
        co_return;
    const RestResult result = reply.reply();
    if (result.success) {
        QList<QJsonObject> rows;
        for (const QJsonValue &entry : result.results) {
            // Entries that are not objects are left out, so the rest of the class can read each
            // row as a record.
            if (entry.isObject())
                rows.append(entry.toObject());
        }
        m_rows = std::move(rows);
        m_loadFailure.reset();
        // Stays true from here on, so later loads keep the content in view and a later failure
        // does not look like a first load.
        m_loadedOnce = true;
    } else {
        // The rows shown before stay.
        core::logWarning(ssfLog).noquote()
            << "[SubeFiyat] list failed:" << result.messageOr(QString());
        m_loadFailure = result;
    }
    // A new list: the choice and the reason of an earlier refusal no longer apply.
    m_selected.reset();
    showFormError(QString());
    QList<QVariant> items;
    // Three rows give the items 0, 1 and 2, which the cell builder turns back into rows.
    for (int i = 0; i < m_rows.size(); ++i)
        items.append(i);
    m_table->setItems(items);
    refreshOptions();
    refreshLoadError();
    // Comes last: it opens the page to input, and by now rows, offer and error panel agree with
    // each other.
    setLoading(false);
}

// Checks the branch first and then the price, and raises the loading flag only when both are
// usable, so a refusal leaves the form open and sends nothing.
QCoro::Task<> StokSube::save()
{
    if (m_loading || !m_canEdit)
        co_return;
    if (!m_selected) {
        showFormError(Lang::txt(QStringLiteral("sube_secimi_yapin")));
        co_return;
    }
    // The one strict reader of typed amounts: "12,5" and "12.5" are 12.50, "1.234,50" is
    // 1234.50; an empty text is refused (a price of 0 is typed as 0).
    const core::MoneyParse parsed = core::Money::parse(m_price->text());
    if (!parsed.ok() || !parsed.value) {
        showFormError(Lang::txt(QStringLiteral("vergi_dahil_satis_fiyat")) + QStringLiteral(": ") +
                      parsed.message());
        co_return;
    }
    QPointer<StokSube> self = this;
    // Taken out of the optional before the request, so the call keeps the branch that was chosen
    // when saving began.
    const QString branchId = *m_selected;
    showFormError(QString());
    setLoading(true);
    QCoro::Task<core::CallOutcome> adding =
        ssfCall(this, [branchId, productId = m_productId, price = *parsed.value](StockApi &api) {
            return api.subeFiyatEkle(branchId, productId, price);
        });
    const core::CallOutcome reply = co_await std::move(adding);
    if (!reply.ownerAlive || !self)
        co_return;
    const RestResult result = reply.reply();
    if (!result.success) {
        // The chosen branch and the typed price stay for another try.
        showWriteFailure(result);
        setLoading(false);
        co_return;
    }
    // The flag is still raised here. `reload()` lowers it when the new rows are in, so the form
    // does not open between the write and the fresh list.
    co_await self->reload();
}

// Takes the row by value: the coroutine outlives the button's callback, and even the row itself,
// while the question is open.
QCoro::Task<> StokSube::askDelete(QJsonObject row)
{
    if (m_loading || !m_canEdit)
        co_return;
    QPointer<StokSube> self = this;
    widget::ConfirmOptions question;
    question.title = Lang::txt(QStringLiteral("silmek_istediginize_emin_misiniz"));
    question.description = branchNameOf(row) + QStringLiteral(" \u2022 ") +
                           tmpl::Template::toMoney(row.value(QLatin1String("branchPrice")));
    question.destructive = true;
    QCoro::Task<bool> asked = widget::Template::confirmDialog(this, {}, question);
    const bool confirmed = co_await std::move(asked);
    // Checked again, since the page may have closed or another request may have begun while the
    // user was deciding.
    if (!self || !confirmed || self->m_loading)
        co_return;
    showFormError(QString());
    setLoading(true);
    QCoro::Task<core::CallOutcome> removing =
        ssfCall(this, [priceId = ssfText(row, "objectId")](StockApi &api) {
            return api.subeOzelFiyatSil(priceId);
        });
    const core::CallOutcome reply = co_await std::move(removing);
    if (!reply.ownerAlive || !self)
        co_return;
    const RestResult result = reply.reply();
    if (!result.success) {
        showWriteFailure(result);
        setLoading(false);
        co_return;
    }
    co_await self->reload();
}

} // namespace stock
