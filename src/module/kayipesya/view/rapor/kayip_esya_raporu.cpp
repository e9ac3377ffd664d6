/*
 * Shows the notices as a report table with branch and status filters, prints them, and lets a
 * permitted user edit a row in a dialog. sOnQuery() requests one page with the current filters,
 * sOnQueryResult() unwraps the rows and cellsOf() turns a row into cells, while ilanPrintRow()
 * makes the separate text version for the printer. A press on the edit column opens
 * showEditDialog(); its body and footer are built by two callbacks that share one KeEditState.
 * keSendUpdate() sends the change and, once it is stored, closes the dialog and refreshes the
 * table.
 */
#include "module/kayipesya/view/rapor/kayip_esya_raporu.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/session/account_model.h"
#include "module/branch/public/branch_state.h"
#include "module/kayipesya/kayipesya_constants.h"
#include "module/kayipesya/model/kayip_esya_rules.h"
#include "module/kayipesya/notifier/kayip_esya_notifier.h"
#include "page/overlay_dialog.h"
#include "report/column/cell_builders.h"
#include "report/model/nested_items.h"
#include "report/model/value_text.h"
#include "template/icon/material_icon.h"
#include "widget/branch/branch_notifier.h"
#include "widget/button/s_button.h"
#include "widget/display/page_parts.h"
#include "widget/dropdown/s_drop_down.h"
#include "widget/input/s_text_input.h"
#include "widget/style/style.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kayipesya {

// What the edit dialog's body and footer share.
struct KeEditState
{
    // The objectId of the edited row, set before the dialog opens and sent with the update.
    QString id;
    // Filled in by keEditBody(). This pointer and the two field pointers are guarded because their
    // targets belong to the dialog's body, while the state itself can outlive the body through a
    // running update.
    QPointer<KayipEsyaNotifier> notifier;
    QPointer<QLineEdit> receiver;
    QPointer<QPlainTextEdit> note;
    // True from the start of an update until its reply.
    bool busy = false;
};

using core::Lang;
using report::CellKind;
using report::CellView;
using report::ReportHeaderCell;
using report::TableSize;

namespace {

const QColor kKeDeliveredColour(0x4c, 0xaf, 0x50);
const QColor kKeAwaitingColour(0xff, 0x98, 0x00);
const QColor kKeGreyText(0x75, 0x75, 0x75);
const QString kKeDateFormat = QStringLiteral("dd-MM-yyyy");

// A missing key and a value that is not a string both give an empty text, so a numeric 5 reads as
// empty.
QString keField(const QJsonObject &row, const char *key)
{
    return row.value(QLatin1String(key)).toString();
}

QString keOrDash(const QString &text)
{
    return text.isEmpty() ? QStringLiteral("-") : text;
}

CellView keBadge(QString text, QString icon, QColor colour)
{
    CellView view = report::badgeCell(std::move(text), colour);
    view.bold = true;
    view.icon = std::move(icon);
    view.iconSize = 16;
    return view;
}

// Used by both the table and the printed row, so the two show the same wording.
QString keDeliveryText(const QJsonObject &notice)
{
    return Lang::txt(isDelivered(notice) ? QStringLiteral("teslim_edildi")
                                         : QStringLiteral("teslim_bekleniyor"));
}

// Closes the dialog `context` is in with `value`.
void keCloseDialog(QWidget *context, const QVariant &value)
{
    // Climbs the parents, starting with the context itself, and closes the nearest dialog only. If
    // there is none above it, nothing happens.
    for (QWidget *widget = context; widget; widget = widget->parentWidget()) {
        if (auto *dialog = qobject_cast<core::OverlayDialog *>(widget)) {
            dialog->closeWith(value);
            return;
        }
    }
}

QWidget *keNoticeBox(const QString &icon, const QString &textKey, const QColor &colour,
                     QWidget *parent)
{
    auto *box = new QFrame(parent);
    box->setObjectName(QStringLiteral("bilgiKutusu"));
    QColor tint = colour;
    // The fill is the given colour at 10 % opacity, the border has it in full, and the text uses a
    // darker shade to stay readable on the pale fill.
    tint.setAlphaF(0.1);
    // Limited to the frame by its object name, so the icon and text labels inside do not get a
    // border of their own.
    box->setStyleSheet(QStringLiteral("QFrame#bilgiKutusu{background:%1;border:1px solid %2;"
                                      "border-radius:8px;}")
                           .arg(widget::cssColor(tint), widget::cssColor(colour)));
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(8, 8, 8, 8);
    row->addWidget(widget::iconLabel(icon, colour, 18, box), 0, Qt::AlignTop);
    auto *text = widget::textLabel(Lang::txt(textKey), 13, false, colour.darker(140), box);
    text->setWordWrap(true);
    row->addWidget(text, 1);
    return box;
}

QLabel *keFieldLabel(const QString &text, bool required, QWidget *parent)
{
    const widget::SchemeColors colors = widget::style::scheme();
    auto *label = widget::textLabel(
        required ? text + QStringLiteral(" <span style='color:#f44336'>*</span>") : text, 13, true,
        colors.onSurface, parent);
    // The red star is HTML, and the format is set for labels without a star too. Text passed in is
    // therefore read as markup: a literal "<" must be escaped.
    label->setTextFormat(Qt::RichText);
    return label;
}

QString keOptionalLabel(const char *key)
{
    return Lang::txt(QString::fromLatin1(key)) + QStringLiteral(" (") +
           Lang::txt(QStringLiteral("opsiyonel")) + QStringLiteral(")");
}

// Builds the form from the row and leaves in the state what the footer needs later. The notifier
// and the fields are children of the body, so they end with the dialog.
QWidget *keEditBody(const std::shared_ptr<KeEditState> &state, const QJsonObject &row,
                    QWidget *context)
{
    const widget::SchemeColors colors = widget::style::scheme();
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("ilanDuzenleGovde"));
    // 40 % of the window, but never narrower than the form reads.
    if (context && context->window()) {
        const int window = context->window()->width();
        // The limit of window width less 80 wins over the minimum of 360. A window of 1200 gives
        // 480, one of 800 gives 360 instead of 320, and one of 400 gives 320.
        body->setMinimumWidth(qMin(qMax(360, window * 2 / 5), window - 80));
    }
    // The dialog has a notifier of its own, so editing does not touch a form held elsewhere.
    auto *notifier = new KayipEsyaNotifier(body);
    notifier->setContext(context);
    if (widget::BranchNotifier *branches = branch::branchNotifier())
        notifier->setBranches(branches->tesisler());
    // Must come before the fields are created: they take their starting values from the notifier
    // and are not updated from it afterwards.
    notifier->fillFormForEdit(row);
    state->notifier = notifier;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(10);
    column->addWidget(keNoticeBox(QStringLiteral("warning"), QStringLiteral("zorunlu_alanlar"),
                                  QColor(0xf4, 0x43, 0x36), body));
    column->addWidget(keFieldLabel(Lang::txt(QStringLiteral("ilan_tipi")), true, body));
    const QPointer<KayipEsyaNotifier> guard(notifier);
    auto *type = new widget::SDropDown(
        notifier->ilanTipleri(),
        [guard](std::optional<widget::SDropDownModel> chosen) {
            // A cleared choice is ignored, so the notifier keeps the type it had.
            if (guard && chosen)
                guard->selectType(chosen->objectId);
        },
        QVariant(notifier->selectedType().value_or(kTypeKayip)), {}, body);
    type->setObjectName(QStringLiteral("duzenleIlanTipi"));
    column->addWidget(type);

    column->addWidget(keFieldLabel(Lang::txt(QStringLiteral("aciklama")), true, body));
    auto *description = new QPlainTextEdit(notifier->description(), body);
    description->setObjectName(QStringLiteral("duzenleAciklama"));
    description->setPlaceholderText(Lang::txt(QStringLiteral("esya_aciklamasi_girin")));
    description->setTabChangesFocus(true);
    description->setFixedHeight(description->fontMetrics().lineSpacing() * 4 + 16);
    column->addWidget(description);
    auto *counter = widget::textLabel(QString(), 12, false, kKeAwaitingColour, body);
    counter->setObjectName(QStringLiteral("aciklamaSayaci"));
    column->addWidget(counter);
    // Shows the length as typed, spaces included: seven characters read "7/10". The 10 is written
    // out in the text while the colour depends on kMinDescription, so both have to change
    // together.
    const auto count = [counter, description] {
        const int length = int(description->toPlainText().size());
        counter->setText(QString::number(length) + QStringLiteral("/10 ") +
                         Lang::txt(QStringLiteral("karakter_minimum")));
        counter->setStyleSheet(
            QStringLiteral("color:%1;")
                .arg(widget::cssColor(length < kMinDescription ? kKeAwaitingColour
                                                               : kKeDeliveredColour)));
    };
    // The text given to the constructor was set before the connection below, so the counter needs
    // this first call.
    count();
    // The body is the context object, so the connection ends with it and the captured widgets are
    // not used after they are gone.
    QObject::connect(description, &QPlainTextEdit::textChanged, body, [guard, description, count] {
        count();
        if (guard)
            guard->setDescription(description->toPlainText());
    });

    column->addWidget(keNoticeBox(QStringLiteral("info"), QStringLiteral("opsiyonel_alanlar"),
                                  QColor(0x21, 0x96, 0xf3), body));
    column->addWidget(keFieldLabel(keOptionalLabel("sube"), false, body));
    auto *branch = new widget::SDropDown(
        notifier->subeler(),
        [guard](std::optional<widget::SDropDownModel> chosen) {
            // As with the type, a cleared choice leaves the earlier branch in place.
            if (guard && chosen)
                guard->selectBranch(chosen->objectId);
        },
        QVariant(notifier->selectedBranch().value_or(kAllBranches)), {}, body);
    branch->setObjectName(QStringLiteral("duzenleSube"));
    column->addWidget(branch);

    column->addWidget(keFieldLabel(keOptionalLabel("teslim_alan_kisi"), false, body));
    auto *receiver = new QLineEdit(notifier->teslimAlanKisiAdi(), body);
    receiver->setObjectName(QStringLiteral("teslimAlanKisi"));
    receiver->setPlaceholderText(Lang::txt(QStringLiteral("teslim_alan_kisi_adi_girin")));
    receiver->addAction(tmpl::MaterialIcon::icon(QStringLiteral("person_outline"), colors.outline),
                        QLineEdit::LeadingPosition);
    column->addWidget(receiver);
    // The receiver and the note are not copied to the notifier while typing. keSendUpdate() reads
    // them from the fields through the state at the moment of sending.
    state->receiver = receiver;

    column->addWidget(keFieldLabel(keOptionalLabel("teslim_notu"), false, body));
    auto *note = new QPlainTextEdit(notifier->teslimNotu(), body);
    note->setObjectName(QStringLiteral("teslimNotu"));
    note->setPlaceholderText(Lang::txt(QStringLiteral("teslim_notu_girin")));
    note->setTabChangesFocus(true);
    note->setFixedHeight(note->fontMetrics().lineSpacing() * 3 + 16);
    column->addWidget(note);
    state->note = note;
    column->addWidget(keNoticeBox(QStringLiteral("lightbulb"),
                                  QStringLiteral("teslim_bilgileri_bos_birakilabilir"),
                                  QColor(0xff, 0xc1, 0x07), body));
    return body;
}

// Everything is taken by value: the frame then keeps the state alive and holds guarded pointers to
// the dialog and the report, either of which may be gone when the reply arrives.
QCoro::Task<> keSendUpdate(std::shared_ptr<KeEditState> state, QPointer<QWidget> dialogContext,
                           QPointer<KayipEsyaRaporu> report)
{
    // A second tap while the change is on its way is ignored.
    if (state->busy || !state->notifier)
        co_return;
    // Set before the first suspension, so a further tap finds it already true.
    state->busy = true;
    const std::optional<QString> branch = state->notifier->selectedBranch();
    // The fields are read before the wait; one that no longer exists is sent as an empty text.
    QCoro::Task<bool> sending = state->notifier->ilanGuncelle(
        branch, state->id, state->receiver ? state->receiver->text() : QString(),
        state->note ? state->note->toPlainText() : QString());
    const bool stored = co_await std::move(sending);
    // Reset before the result is looked at, so that a refused change can be corrected and sent
    // again from the dialog, which stays open.
    state->busy = false;
    if (!stored)
        co_return;
    if (dialogContext)
        keCloseDialog(dialogContext, QVariant(true));
    // Independent of the dialog: the table is reloaded even if the dialog has gone in the
    // meantime.
    if (report)
        report->refresh();
}

} // namespace

// The table shows a dash where there is no date, while the printed row leaves the place blank.
QString ilanTarihi(const QJsonValue &value)
{
    return keOrDash(report::dateOrEmpty(value, kKeDateFormat));
}

// Eight values in the order of the print headers and widths set in the constructor; a new column
// needs a change in all three. The table's ninth column, the edit icon, is not printed.
QStringList ilanPrintRow(const QJsonObject &notice)
{
    const QString type = keField(notice, "type");
    return {type.isEmpty() ? QStringLiteral("-") : raporTipiText(type),
            keOrDash(keField(notice, "description")),
            keOrDash(keField(notice, "branchName")),
            report::dateOrEmpty(notice.value(QStringLiteral("createdAt")), kKeDateFormat),
            report::dateOrEmpty(notice.value(QStringLiteral("updatedAt")), kKeDateFormat),
            keDeliveryText(notice),
            keOrDash(keField(notice, "teslimAlanKisiAdi")),
            keOrDash(keField(notice, "teslimNotu"))};
}

KayipEsyaRaporu::KayipEsyaRaporu(widget::BranchNotifier *branches, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("kayipEsyaRaporu"));
    report::CoreReportModel::Params params;
    params.disableTimeSelect = true;
    params.showBranch = true;
    params.showMultiBranch = true;
    params.gelecekTarihSecimi = false;
    params.reportName = Lang::txt(QStringLiteral("kayip_esya_raporu"));
    m_model = std::make_shared<report::CoreReportModel>(params);
    const QString title = Lang::txt(QStringLiteral("kayip_esya_raporu"));
    QStringList headers;
    for (const char *key : {"tip", "aciklama", "sube", "kayit_tarihi", "guncelleme_tarihi", "durum",
                            "teslim_alan_kisi", "teslim_notu"})
        headers << Lang::txt(QString::fromLatin1(key));
    const QList<TableSize> widths{TableSize(120), TableSize(0, 150), TableSize(80),
                                  TableSize(100), TableSize(120),    TableSize(140),
                                  TableSize(100), TableSize(0, 180)};
    // The callbacks capture the title, widths and headers by value, so the printer data does not
    // depend on this widget still being there.
    m_model->setAutoPrinterData([title] { return title; }, [widths] { return widths; },
                                [headers] { return headers; }, ilanPrintRow);
    // A null argument selects the shared branch notifier; createKayipEsyaRaporu() relies on this.
    setBranchSource(branches ? branches : branch::branchNotifier());
    report::CoreReportPage *page = mount(this);
    const QPointer<KayipEsyaRaporu> self(this);
    // Presses in other columns are ignored. The right is asked for again here, because an empty
    // edit cell can still be pressed.
    page->onCellPressed(this, [self](const QJsonObject &row, int column) {
        if (self && column == kEditColumn && mayEdit())
            core::fireAndForget(self->showEditDialog(row), "edit notice");
    });
}

// The order is tied to the text keys in sExtraFilters(), which are matched by index. The first
// entry stands for no filter.
QStringList KayipEsyaRaporu::statusChoices()
{
    return {kAllBranches, kTypeKayip, kTypeBulundu, QStringLiteral("teslim_edildi"),
            QStringLiteral("iptal")};
}

void KayipEsyaRaporu::setStatusFilter(const QString &status)
{
    // Both the empty text of a cleared choice and kAllBranches remove the filter, so neither
    // reaches the server as a status.
    if (status.isEmpty() || status == kAllBranches)
        m_status.reset();
    else
        m_status = status;
    // sOnQuery() reads m_status when it runs, so the new value has to be stored before this call.
    refresh();
}

// yetkiHatasi() reports a problem, hence the negation: no error means that the user may edit.
bool KayipEsyaRaporu::mayEdit()
{
    return !core::AccountService::yetkiHatasi(QString(kModuleName),
                                              QString(perm::ilanEkleGuncelle));
}

// Nine columns, whose order is shared with both width lists and with cellsOf(). The last one has
// no title and holds the edit icon.
QList<ReportHeaderCell> KayipEsyaRaporu::sTableHeader()
{
    return {report::headerCell("tip", true),
            report::headerCell("aciklama", false),
            report::headerCell("sube", true),
            report::headerCell("kayit_tarihi", true),
            report::headerCell("guncelleme_tarihi", true),
            report::headerCell("durum", true),
            report::headerCell("teslim_alan_kisi", true),
            report::headerCell("teslim_notu", true),
            report::headerCell("", true)};
}

QList<TableSize> KayipEsyaRaporu::sColumnWidths()
{
    return {TableSize(120), TableSize(0, 200), TableSize(100),    TableSize(120), TableSize(140),
            TableSize(160), TableSize(120),    TableSize(0, 150), TableSize(120)};
}

// The description and the note, which have two-argument sizes in the desktop list, get the single
// values 150 and 120 here. The list must keep nine entries like the other one.
QList<TableSize> KayipEsyaRaporu::sMobileColumnWidths()
{
    return {TableSize(120), TableSize(150), TableSize(80),  TableSize(100), TableSize(100),
            TableSize(160), TableSize(100), TableSize(120), TableSize(80)};
}

// Each entry is the module name, a hyphen and a right: one for "full" and one for perm::ilanlar.
QStringList KayipEsyaRaporu::sAuthorities()
{
    return {QString(kModuleName) + QStringLiteral("-full"),
            QString(kModuleName) + QStringLiteral("-") + QString(perm::ilanlar)};
}

QList<QWidget *> KayipEsyaRaporu::sExtraFilters(report::ReportNotifier &)
{
    QList<widget::SDropDownModel> entries;
    const QStringList keys{QStringLiteral("tum_durumlar"), kTypeKayip, kTypeBulundu,
                           QStringLiteral("teslim_edildi"), QStringLiteral("iptal")};
    const QStringList choices = statusChoices();
    // Pairs value and text by index, so the two lists must be equally long. Only the first pair
    // differs in meaning: the value is kAllBranches, while its text speaks of all states.
    for (qsizetype i = 0; i < choices.size(); ++i)
        entries.append({choices.at(i), Lang::txt(keys.at(i))});
    const QPointer<KayipEsyaRaporu> self(this);
    widget::SDropDown::Options options;
    options.emptyLabel = Lang::txt(QStringLiteral("durum_secin"));
    // Starts from m_status, so a filter widget built anew shows the status that is still in force,
    // or no selection when there is none.
    auto *status = new widget::SDropDown(
        entries,
        [self](std::optional<widget::SDropDownModel> chosen) {
            // A cleared choice becomes an empty text, which setStatusFilter() takes as no filter.
            if (self)
                self->setStatusFilter(chosen ? chosen->objectId : QString());
        },
        m_status ? QVariant(*m_status) : QVariant(), options);
    status->setObjectName(QStringLiteral("durumFiltresi"));
    auto *frame = new widget::SInputDecoration(status, Lang::txt(QStringLiteral("durum")), 200, {});
    frame->setObjectName(QStringLiteral("durumFiltresiCercevesi"));
    return {frame};
}

// Paging and branch come from the model, the status from this widget. An unset status is passed on
// as nullopt.
QCoro::Task<core::RestResult> KayipEsyaRaporu::sOnQuery(report::ReportModelPtr model)
{
    return m_api.getIlanlar(int(model->limit), int(model->skip), model->getBranch(), m_status);
}

QList<QJsonObject> KayipEsyaRaporu::sOnQueryResult(report::ReportModelPtr, QList<QJsonObject> rows)
{
    return report::unwrapNestedItems(rows);
}

QList<CellView> KayipEsyaRaporu::cellsOf(const QJsonObject &row) const
{
    const QString type = keField(row, "type");
    const TypeLook look = raporTipiLook(type);
    const bool delivered = isDelivered(row);
    CellView description = report::textCell(keOrDash(keField(row, "description")), false);
    // The full description, for when the column cuts it off. It stays empty when the cell shows
    // only a dash.
    description.toolTip = keField(row, "description");
    CellView branchCell = report::textCell(keOrDash(keField(row, "branchName")), true);
    branchCell.colour = kKeGreyText;
    // The name appears only for a delivered notice. A name stored on one that is still waiting
    // shows as a dash here, although ilanPrintRow() prints it.
    CellView receiver =
        report::textCell(delivered ? keField(row, "teslimAlanKisiAdi") : QStringLiteral("-"), true);
    receiver.icon = delivered ? QStringLiteral("person") : QStringLiteral("person_off");
    receiver.colour = delivered ? kKeDeliveredColour : kKeGreyText;
    const QString noteText = keField(row, "teslimNotu");
    // A note gets a prefix and, below, the look of a bordered badge; without a note the cell is a
    // plain dash.
    CellView note = report::textCell(noteText.isEmpty() ? QStringLiteral("-")
                                                        : Lang::txt(QStringLiteral("not")) +
                                                              QStringLiteral(": ") + noteText,
                                     true);
    note.toolTip = noteText;
    if (!noteText.isEmpty()) {
        note.badge = true;
        note.bordered = true;
        note.icon = QStringLiteral("note");
        note.colour = QColor(0x21, 0x96, 0xf3);
    }
    // Without the right this stays a default cell, but it is still returned, so the row keeps its
    // nine cells and matches the headers.
    CellView edit;
    if (mayEdit()) {
        edit = report::textCell(QString(), true);
        edit.icon = QStringLiteral("edit");
        edit.colour = QColor(0xff, 0x98, 0x00);
        edit.toolTip = Lang::txt(QStringLiteral("duzenle"));
    }
    // The order must follow sTableHeader(). An empty type gives a badge without text, while its
    // icon and colour still come from raporTipiLook().
    return {keBadge(type.isEmpty() ? QString() : raporTipiText(type), look.icon, look.colour),
            description,
            branchCell,
            report::textCell(ilanTarihi(row.value(QStringLiteral("createdAt"))), true),
            report::textCell(ilanTarihi(row.value(QStringLiteral("updatedAt"))), true),
            keBadge(keDeliveryText(row),
                    delivered ? QStringLiteral("check_circle") : QStringLiteral("pending"),
                    delivered ? kKeDeliveredColour : kKeAwaitingColour),
            receiver,
            note,
            edit};
}

QCoro::Task<> KayipEsyaRaporu::showEditDialog(QJsonObject row)
{
    // Shared because the body and the footer are built by separate callbacks and an update may
    // outlast the dialog. The state's pointers are empty until keEditBody() has run, so the footer
    // looks at them only when a button is pressed.
    auto state = std::make_shared<KeEditState>();
    state->id = keField(row, "objectId");
    const QPointer<KayipEsyaRaporu> self(this);
    core::DialogOptions options;
    options.title = Lang::txt(QStringLiteral("ilan_duzenle"));
    options.subTitle = Lang::txt(QStringLiteral("ilan_bilgilerini_duzenleyin"));
    options.titleIcon = tmpl::MaterialIcon::icon(QStringLiteral("edit"), Qt::white);
    options.mode = core::DialogMode::warning;
    options.autoSize = true;
    options.onBottomWidget = [state, self](core::Context context, core::DialogRefresh) {
        auto *footer = new QWidget;
        auto *row = new QHBoxLayout(footer);
        row->setContentsMargins(0, 0, 0, 0);
        // Guarded, because the buttons' callbacks and a running update use the context later.
        const QPointer<QWidget> dialogContext(context);
        auto *cancel = widget::flatButton(Lang::txt(QStringLiteral("iptal")),
                                          QColor(0x9e, 0x9e, 0x9e), Qt::white, footer);
        cancel->setObjectName(QStringLiteral("duzenleIptal"));
        // Cancelling clears the form and closes with an invalid QVariant; a stored update closes
        // with true.
        QObject::connect(cancel, &QPushButton::clicked, footer, [state, dialogContext] {
            if (state->notifier)
                state->notifier->clearForm();
            if (dialogContext)
                keCloseDialog(dialogContext, QVariant());
        });
        widget::SButton::Options face;
        // Each tap starts a new keSendUpdate(); the busy flag in the shared state makes a second
        // one return at once.
        face.onTab = [state, dialogContext, self] {
            core::fireAndForget(keSendUpdate(state, dialogContext, self), "update notice");
        };
        auto *update = new widget::SButton(Lang::txt(QStringLiteral("guncelle")), face, footer);
        update->setObjectName(QStringLiteral("duzenleGuncelle"));
        row->addStretch(1);
        row->addWidget(cancel);
        row->addWidget(update);
        return footer;
    };
    // The builder callback gets its own copy of the notice, independent of the parameter.
    const QJsonObject notice = row;
    QCoro::Task<QVariant> opened = core::Manager::openDialog(
        [state, notice](core::Context context, core::DialogRefresh) {
            return keEditBody(state, notice, context);
        },
        this, options);
    // The dialog's value is not used, as keSendUpdate() has already refreshed the table. Nothing
    // after the wait touches this widget, so it may be gone by then.
    co_await std::move(opened);
}

// Passes no branch notifier, so the constructor falls back to the shared one.
QWidget *createKayipEsyaRaporu(QWidget *parent)
{
    return new KayipEsyaRaporu(nullptr, parent);
}

} // namespace kayipesya
