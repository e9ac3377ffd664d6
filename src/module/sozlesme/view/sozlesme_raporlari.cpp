/*
 * Shows approved and unapproved contracts as report tables, opens a contract's text or PDF, and
 * lists one member's approvals in the profile. The report page takes its kind once, and that kind
 * decides the columns, the permission keys and the server query. Cell presses are turned into
 * column names, which select what opens. The table opens the text in a dialog, the profile opens
 * it as a page, and both reach the PDF through openSozlesmePdf(). Work that waits for the server
 * runs in coroutines that check, before touching a widget afterwards, that it still exists.
 */
#include "module/sozlesme/view/sozlesme_raporlari.h"

#include "core/async/awaited_call.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "media/media_entry.h"
#include "media/pdf/pdf_download.h"
#include "module/sozlesme/model/sozlesme_rules.h"
#include "module/sozlesme/sozlesme_constants.h"
#include "module/sozlesme/sozlesme_permissions.h"
#include "page/message_dialog.h"
#include "page/page_shell.h"
#include "report/column/cell_builders.h"
#include "report/model/core_report_model.h"
#include "report/model/value_text.h"
#include "shell/api_error_widget.h"
#include "template/icon/material_icon.h"
#include "template/theme/theme_access.h"
#include "widget/button/retry_button.h"
#include "widget/button/s_button.h"
#include "widget/viewer/viewers.h"

#include <QDialog>
#include <QFrame>
#include <QJsonArray>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace sozlesme {

using core::Lang;
using report::AutoReportColumn;
using report::CellKind;
using report::CellView;
using report::TableSize;

namespace {

// The key serves as the language key of the report's name and as the end of the page's object
// name.
const char *keyOf(SozlesmeRaporu kind)
{
    switch (kind) {
    case SozlesmeRaporu::onaylanan:
        return "onaylanan_sozlesmeler";
    case SozlesmeRaporu::onaylanmamis:
        return "onaylanmamis_sozlesmeler";
    case SozlesmeRaporu::onaylanmamisPaket:
        break;
    }
    return "onaylanmamis_paket_sozlesmeler";
}

// Makes a column whose table text and cell view come from the same function, so the two cannot
// drift apart. The name must be the very row key that text reads, because the value builder offers
// it no other key.
AutoReportColumn textColumn(const char *name, std::function<QString(const QJsonObject &)> text,
                            TableSize width, bool centred = false)
{
    AutoReportColumn column = AutoReportColumn::named(QString::fromLatin1(name));
    column.width = width;
    column.mobileWidth = width;
    if (centred)
        column.align = Qt::AlignCenter;
    // Each text reads its own column's key only: the table asks a cell's text as it paints it.
    column.valueBuilder = [text, key = column.name](const report::RowReader &row,
                                                    const QJsonValue &) {
        // A row with just this one key is rebuilt for text, which expects an object.
        QJsonObject read;
        const QJsonValue value = row(key);
        // An absent key stays absent in the rebuilt row, so text can tell it from a stored value.
        // The smsCode column depends on this to print " - ".
        if (!value.isUndefined())
            read.insert(key, value);
        return text(read);
    };
    // Here text gets the whole row, but it should still read only its own key, or the painted cell
    // and the value would differ.
    column.viewBuilder = [text](const QJsonObject &row, const QJsonValue &) {
        return report::textCell(text(row));
    };
    return column;
}

AutoReportColumn avatarColumn()
{
    AutoReportColumn column = AutoReportColumn::named(QStringLiteral("avatar"));
    column.title = QString();
    column.width = TableSize(50);
    column.mobileWidth = TableSize(50);
    column.viewBuilder = [](const QJsonObject &row, const QJsonValue &value) {
        CellView view;
        view.kind = CellKind::Avatar;
        // The picture arrives either as a map holding avatarUrl or as the address itself. For
        // anything else toString() yields an empty address.
        view.avatar.url = value.isObject()
                              ? value.toObject().value(QStringLiteral("avatarUrl")).toString()
                              : value.toString();
        view.avatar.nameSurname = row.value(QStringLiteral("uname")).toString();
        // The member's flag beside the picture, or inside a picture map where a server sends one.
        view.avatar.isWoman = row.value(QStringLiteral("isWoman")).toBool() ||
                              value.toObject().value(QStringLiteral("isWoman")).toBool();
        return view;
    };
    // A picture has no text form, so places that ask for the cell's value get an empty string.
    column.valueBuilder = [](const report::RowReader &, const QJsonValue &) { return QString(); };
    return column;
}

// Opens the PDF in a window that deletes itself on closing, so callers need not keep the pointer.
// show() returns at once and does not block. Without a context the dialog has no parent.
QDialog *pdfDialog(QWidget *context, const QByteArray &pdf)
{
    auto *dialog = new QDialog(context ? context->window() : nullptr);
    dialog->setObjectName(QStringLiteral("sozlesmePdf"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(Lang::txt(QStringLiteral("sozlesme")));
    auto *layout = new QVBoxLayout(dialog);
    layout->addWidget(media::createPdfPages(pdf, dialog), 1);
    dialog->resize(800, 900);
    dialog->show();
    return dialog;
}

//! What a fetch of the contract's PDF brought, for a context still there: its failure as an
//! error toast, else the PDF's window. `Fetched` holds an optional `error` and the `bytes`.
template <typename Fetched>
void showFetchedPdf(const QPointer<QWidget> &guard, const Fetched &fetched)
{
    // The fetch was awaited before this call, and the widget that asked for it may have been
    // closed meanwhile. In that case neither the error nor the document is shown.
    if (!guard)
        return;
    if (fetched.error) {
        core::MessageDialog::show(QVariant(*fetched.error), core::MessageDialogType::error);
        return;
    }
    pdfDialog(guard, fetched.bytes);
}

} // namespace

// Gives the module-wide key and the list's own key. For the approved list that is "sozlesme-full"
// and "sozlesme-onaylananSozlesmeler"; both unapproved lists give the same pair.
QStringList raporAnahtarlari(SozlesmeRaporu kind)
{
    const QString code = kind == SozlesmeRaporu::onaylanan ? QString(perm::onaylananSozlesmeler)
                                                           : QString(perm::onaylanmamisSozlesmeler);
    return {QString(kModuleName) + QStringLiteral("-full"), QString(kModuleName) + u'-' + code};
}

// Joins the names of what a member has yet to approve, one to a line. Two entries named A and B
// give "A\nB"; an absent or non-array value gives an empty string, and an entry without a name
// leaves a blank line.
QString eksikSatirlari(const QJsonObject &row, SozlesmeRaporu kind)
{
    const bool paket = kind == SozlesmeRaporu::onaylanmamisPaket;
    const QJsonArray entries = row.value(paket ? QStringLiteral("missingPackContracts")
                                               : QStringLiteral("missingContracts"))
                                   .toArray();
    QStringList lines;
    for (const QJsonValue entry : entries)
        lines.append(entry.toObject()
                         .value(paket ? QStringLiteral("packetName") : QStringLiteral("name"))
                         .toString());
    return lines.join(u'\n');
}

SozlesmeRaporPage::SozlesmeRaporPage(SozlesmeRaporu kind, QWidget *parent)
    : QWidget(parent)
    , m_kind(kind)
{
    setObjectName(QStringLiteral("sozlesmeRapor_") + QString::fromLatin1(keyOf(kind)));
    report::CoreReportModel::Params params;
    params.reportName = Lang::txt(QString::fromLatin1(keyOf(kind)));
    params.gelecekTarihSecimi = false;
    // No list of this page is asked by date: the approved list holds every approval, the others
    // who owes one today, so no date filter claims otherwise.
    params.disableTimeSelect =
        kind == SozlesmeRaporu::onaylanmamisPaket || kind == SozlesmeRaporu::onaylanan;
    // The model is shared and built before mount(), with its printer callbacks already set.
    m_model = std::make_shared<report::CoreReportModel>(params);
    // Widths, headers and cell texts are each gathered by walking sColumns() anew. They line up by
    // position only, so sColumns() has to give the same columns in the same order on every call.
    m_model->setAutoPrinterData(
        [kind] { return Lang::txt(QString::fromLatin1(keyOf(kind))); },
        [this] {
            QList<TableSize> widths;
            for (const AutoReportColumn &column : sColumns())
                widths.append(column.wideWidth());
            return widths;
        },
        [this] {
            QStringList headers;
            for (const AutoReportColumn &column : sColumns())
                headers.append(column.headerText());
            return headers;
        },
        [this](const QJsonObject &row) {
            QStringList texts;
            for (const AutoReportColumn &column : sColumns())
                texts.append(column.itemValue(column.name, row, row.value(column.name)));
            return texts;
        });
    report::CoreAutoReportPage *page = mount(this);
    page->onCellPressed(this, [this](const QJsonObject &row, int column) {
        // The table reports a column by its position, and columnNames() turns that into the name
        // press() works with. Position 1, for example, is "uname" in all three reports. A position
        // past the last column is ignored.
        const QStringList names = columnNames();
        if (column < names.size())
            press(row, names.at(column));
    });
}

QStringList SozlesmeRaporPage::columnNames()
{
    QStringList names;
    for (const AutoReportColumn &column : sColumns())
        names.append(column.name);
    return names;
}

// All kinds begin with the picture and the member's name. The unapproved lists add one column of
// missing contracts, three in all; the approved list adds date, type, SMS code and a view cell,
// six in all.
QList<AutoReportColumn> SozlesmeRaporPage::sColumns()
{
    QList<AutoReportColumn> columns{
        avatarColumn(),
        textColumn(
            "uname",
            [](const QJsonObject &row) { return row.value(QStringLiteral("uname")).toString(); },
            TableSize(0, 200))};
    if (m_kind != SozlesmeRaporu::onaylanan) {
        // A local copy lets the column's closure work without holding the page. The column name
        // chosen below must match the key eksikSatirlari() reads for the same kind, or the cell's
        // value would be empty.
        const SozlesmeRaporu kind = m_kind;
        columns.append(textColumn(
            kind == SozlesmeRaporu::onaylanmamisPaket ? "missingPackContracts" : "missingContracts",
            [kind](const QJsonObject &row) { return eksikSatirlari(row, kind); }, TableSize(200)));
        return columns;
    }
    columns.append(textColumn(
        "createdAt",
        [](const QJsonObject &row) {
            return report::dateOrEmpty(row.value(QStringLiteral("createdAt")),
                                       QStringLiteral("dd-MM-yyyy HH:mm"));
        },
        // Wide enough for the whole time in the report's font.
        TableSize(160), true));
    columns.append(textColumn(
        "type",
        [](const QJsonObject &row) {
            return tipMetni(row.value(QStringLiteral("type")).toString());
        },
        TableSize(100), true));
    columns.append(textColumn(
        "smsCode",
        [](const QJsonObject &row) {
            // Absent and null codes are shown as a dash; any other value, an empty string
            // included, goes through valueText().
            const QJsonValue code = row.value(QStringLiteral("smsCode"));
            return code.isUndefined() || code.isNull() ? QStringLiteral(" - ")
                                                       : report::valueText(code);
        },
        TableSize(100), true));
    // The cell shows a fixed label and not the contract's text. The name still matters, since
    // press() opens the text for the column called "content".
    columns.append(textColumn(
        "content", [](const QJsonObject &) { return Lang::txt(QStringLiteral("goruntule")); },
        TableSize(120), true));
    return columns;
}

QStringList SozlesmeRaporPage::sAuthorities()
{
    return raporAnahtarlari(m_kind);
}

QCoro::Task<core::RestResult> SozlesmeRaporPage::sOnQuery(report::ReportModelPtr model)
{
    // Counted before the request is made, so failed queries count too.
    ++m_sent;
    const qint64 limit = model->limit;
    const qint64 skip = model->skip;
    // Paging comes from the model and the kind picks the endpoint. As in keyOf(), the package list
    // is handled after the switch so that every path returns.
    switch (m_kind) {
    case SozlesmeRaporu::onaylanan:
        return m_api.onaylananSozlesmeler(limit, skip);
    case SozlesmeRaporu::onaylanmamis:
        return m_api.onaylanmamisSozlesmeler(limit, skip);
    case SozlesmeRaporu::onaylanmamisPaket:
        break;
    }
    return m_api.onaylanmamisPaketSozlesmeler(limit, skip);
}

// Two columns respond: the name opens the member's profile in every report, and the content cell
// opens the text in the approved list. Presses elsewhere do nothing.
void SozlesmeRaporPage::press(const QJsonObject &row, const QString &column)
{
    if (column == u"uname") {
        // The coroutine takes all it needs as parameters, because the lambda object is gone once
        // this statement ends. Passing this as a QPointer lets it notice a closed page.
        core::fireAndForget(
            [](QPointer<QWidget> context, QString id,
               QString title) -> QCoro::Task<> {
                if (!context)
                    co_return;
                QCoro::Task<QVariant> opened = core::Manager::openProfilePage(context, id, title);
                co_await std::move(opened);
            }(this, row.value(QStringLiteral("userId")).toString(),
                              row.value(QStringLiteral("uname")).toString()),
            "contract member profile");
        return;
    }
    // The unapproved lists have no content column; the test on the kind keeps this branch tied to
    // rows that are approvals, whose objectId is what the PDF request needs.
    if (column == u"content" && m_kind == SozlesmeRaporu::onaylanan)
        core::fireAndForget(openSozlesmeMetni(this,
                                              row.value(QStringLiteral("objectId")).toString(),
                                              onayMetni(row, true)),
                            "contract text");
}

// Shows the text in a dialog with a PDF button below it. The strings are taken by value because
// the coroutine lives on until the dialog is finished with.
QCoro::Task<> openSozlesmeMetni(QWidget *context, QString approvalId, QString html)
{
    core::DialogOptions options;
    options.title = Lang::txt(QStringLiteral("sozlesme_icerigi"));
    options.onBottomWidget = [approvalId](core::Context dialog, core::DialogRefresh) -> QWidget * {
        auto *button = new QPushButton(Lang::txt(QStringLiteral("pdf_indir")));
        button->setObjectName(QStringLiteral("pdf_indir"));
        // The dialog is passed on as the context, so the PDF window is parented to the dialog's
        // window, and a reply that arrives after the dialog has been destroyed is dropped.
        QObject::connect(button, &QPushButton::clicked, button, [dialog, approvalId] {
            core::fireAndForget(openSozlesmePdf(dialog, approvalId), "contract pdf");
        });
        return button;
    };
    QCoro::Task<QVariant> opened = core::Manager::openDialog(
        [html](core::Context, core::DialogRefresh) -> QWidget * {
            auto *text = new widget::HtmlWidget(html);
            text->setObjectName(QStringLiteral("sozlesmeMetni"));
            return text;
        },
        context, options);
    co_await std::move(opened);
}

QCoro::Task<> openSozlesmePdf(QWidget *context, QString approvalId)
{
    // Taken before the wait, since context itself is a bare pointer and must not be used after it.
    QPointer<QWidget> guard(context);
    // A local in a coroutine lives in its frame, so the api object lasts until the fetch has
    // ended.
    SozlesmeApi api;
    QCoro::Task<media::PdfBytes> fetching = api.sozlesmePdf(approvalId);
    showFetchedPdf(guard, co_await std::move(fetching));
}

// The counterpart of openSozlesmePdf() for approvals that come with a document address: the file
// is downloaded from there, and no approval id is involved.
QCoro::Task<> openPdfAddress(QWidget *context, QString url)
{
    QPointer<QWidget> guard(context);
    QCoro::Task<media::PdfDownload> downloading = media::downloadPdf(QUrl(url));
    showFetchedPdf(guard, co_await std::move(downloading));
}

// ---- one approved text on its own page
// ------------------------------------------------------------

SozlesmeMetin::SozlesmeMetin(QString approvalId, QString html, QWidget *parent)
    : QWidget(parent)
    , m_approvalId(std::move(approvalId))
{
    // Only the approval id is kept as a member, because the PDF is fetched on each click; the text
    // goes straight into the widget.
    setObjectName(QStringLiteral("sozlesmeMetinSayfasi"));
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *pdf = new QToolButton;
    pdf->setObjectName(QStringLiteral("sozlesmeMetinPdf"));
    pdf->setAutoRaise(true);
    pdf->setCursor(Qt::PointingHandCursor);
    // The bar frames its right element in the primary colour.
    pdf->setIcon(tmpl::MaterialIcon::icon(QStringLiteral("picture_as_pdf"), colors.onPrimary));
    pdf->setToolTip(Lang::txt(QStringLiteral("pdf_indir")));
    pdf->setAccessibleName(Lang::txt(QStringLiteral("pdf_indir")));
    connect(pdf, &QToolButton::clicked, this,
            [this] { core::fireAndForget(openSozlesmePdf(this, m_approvalId), "contract pdf"); });
    m_pdf = pdf;
    core::PageAppBarOptions bar;
    bar.showBack = true;
    // The page carries its own bar with the back button and the PDF button, which is why open()
    // asks for it to be shown without the framework's.
    bar.rightWidget = pdf;
    bar.framedRight = true;
    layout->addWidget(new core::PageAppBar(std::move(bar), this));

    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("sozlesmeMetinKaydirma"));
    // The text widget follows the viewport's width, and with the horizontal bar switched off the
    // page scrolls vertically only.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *text = new widget::HtmlWidget(html);
    text->setObjectName(QStringLiteral("sozlesmeMetni"));
    text->setContentsMargins(16, 12, 16, 24);
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    scroll->setWidget(text);
    // The page shell paints the template's page background behind the text.
    scroll->viewport()->setAutoFillBackground(false);
    text->setAutoFillBackground(false);
    layout->addWidget(scroll, 1);
}

// ---- the member's approved contracts
// -------------------------------------------------------------

ProfileOnaylananSozlesmeler::ProfileOnaylananSozlesmeler(QJsonObject member, QWidget *parent)
    : QWidget(parent)
    , m_memberId(member.value(QStringLiteral("objectId")).toString())
{
    setObjectName(QStringLiteral("profileOnaylananSozlesmeler"));
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    // Comes last because load() runs at once up to its first wait, and by then it has already
    // added the progress bar to m_column.
    core::fireAndForget(load(), "member contracts");
}

// Replaces whatever is shown with a progress bar, asks for the member's approvals, and hands the
// reply to show(). It serves both the first load and the retry button.
QCoro::Task<> ProfileOnaylananSozlesmeler::load()
{
    QPointer<ProfileOnaylananSozlesmeler> self(this);
    // Deletion is deferred because on a retry m_body is the error widget containing the button
    // whose click is still being handled.
    if (m_body)
        m_body->deleteLater();
    auto *bar = new QProgressBar(this);
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    bar->setMaximumHeight(6);
    // m_body refers to whatever is on display, so show() removes the progress bar in the same way
    // that this method removes an old result.
    m_body = bar;
    m_column->addWidget(bar);
    QCoro::Task<core::CallOutcome> calling =
        core::awaitCall(this, [this] { return m_api.profileOnaylananSozlesmeler(m_memberId); });
    const core::CallOutcome outcome = co_await std::move(calling);
    // If the widget went away during the request, nothing after this point may touch its members.
    if (!outcome.ownerAlive || !self)
        co_return;
    show(outcome.reply());
    // Emitted after a failed reply too, as show() deals with both; it reports that loading ended,
    // not that approvals arrived.
    emit loaded();
}

void ProfileOnaylananSozlesmeler::show(const core::RestResult &result)
{
    if (m_body)
        m_body->deleteLater();
    // Cleared before the result is examined, so a failed reload does not leave the previous
    // approvals behind.
    m_approvals.clear();
    if (!result.success) {
        // A failed load is an error with its retry, never an empty list.
        m_body = new shell::ApiErrorWidget(
            result,
            widget::retryButton([this] { core::fireAndForget(load(), "member contracts"); }), this);
        m_column->addWidget(m_body);
        return;
    }
    // The list is kept in a member and the cards are built from it, in the server's order.
    m_approvals = core::resultObjects(result.results);
    auto *body = new QWidget(this);
    auto *cards = new QVBoxLayout(body);
    cards->setContentsMargins(0, 0, 0, 0);
    // An accepted but empty reply gets a label of its own, which sets it apart from the error
    // shown above.
    if (m_approvals.isEmpty()) {
        auto *none = new QLabel(Lang::txt(QStringLiteral("onayli_sozlesme_bulunmuyor")), body);
        none->setObjectName(QStringLiteral("onayliSozlesmeYok"));
        none->setAlignment(Qt::AlignCenter);
        cards->addWidget(none);
    }
    // Iterating through a const view keeps the range loop from detaching the implicitly shared
    // list.
    for (const QJsonObject &approval : std::as_const(m_approvals)) {
        auto *card = new QPushButton(body);
        card->setObjectName(QStringLiteral("sozlesmeKarti"));
        card->setMinimumHeight(50);
        card->setText(Lang::txt(QStringLiteral("sozlesme")) + u'\n' +
                      report::dateOrEmpty(approval.value(QStringLiteral("createdAt")),
                                          QStringLiteral("dd-MM-yyyy HH:mm")));
        // The approval is captured by value, so the card does not depend on m_approvals, which the
        // next load clears.
        connect(card, &QPushButton::clicked, this, [this, approval] { open(approval); });
        cards->addWidget(card);
    }
    // The stretch takes up the spare height and keeps the cards together at the top.
    cards->addStretch();
    m_body = body;
    m_column->addWidget(body);
}

void ProfileOnaylananSozlesmeler::open(const QJsonObject &approval)
{
    // pdfSecimi() decides from the record: an approval with a document address opens that document
    // directly, any other opens its text on a page that offers the PDF.
    const PdfSecimi choice = pdfSecimi(approval);
    if (choice.kind == PdfSecimi::Kind::address) {
        core::fireAndForget(openPdfAddress(this, choice.url), "member contract document");
        return;
    }
    // A full page from the profile, where the club-wide list opens a dialog.
    auto *page = new SozlesmeMetin(approval.value(QStringLiteral("objectId")).toString(),
                                   onayMetni(approval, false));
    core::fireAndForget(
        [](QWidget *page, QPointer<QWidget> context) -> QCoro::Task<> {
            // Until it is opened the new page has no parent, so if the context is already gone
            // nobody else would free it and it is deleted here.
            if (!context) {
                delete page;
                co_return;
            }
            core::PageOptions options;
            options.noAppBar = true;
            QCoro::Task<QVariant> opened =
                core::Manager::openExtrenalPage(page, context, std::move(options));
            co_await std::move(opened);
        }(page, this),
        "member contract text");
}

} // namespace sozlesme
