/*
 * Lets the user load a spreadsheet, look over its rows and send them one run at a time, as balance
 * entries or as virtual credit depending on the page's kind. Reading goes through the thread pool
 * and ends in the preview model, which the preview, the counts and the sending share. Flags for
 * reading, asking and sending hold the state, and refresh() turns them into what is visible and
 * enabled, so it has to run after a change to them. The long steps are coroutines that hold a
 * QPointer to the page and test it after waiting, before they touch a member again. The outside
 * steps (picking, confirming, sending, pausing, showing the result) go through hooks that can be
 * replaced.
 */
#include "module/finans/public/excel_import_page.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/settings/setting_controller.h"
#include "module/finans/api/finans_clients.h"
#include "module/finans/public/excel_import_model.h"
#include "page/manager.h"
#include "page/message_dialog.h"
#include "template/icon/material_icon.h"
#include "template/theme/theme_access.h"
#include "widget/button/s_button.h"
#include "widget/container/containers.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/display/busy_bar.h"
#include "widget/input/s_text_input.h"
#include "widget/model/text_controller.h"
#include "widget/upload/dio_uploader.h"

#include <QCheckBox>
#include <QCoroFuture>
#include <QEvent>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QScrollArea>
#include <QTableView>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <memory>
#include <utility>

namespace finans {

using core::Lang;

// What the reading thread hands back: the rows, or why there are none.
struct ExcelReadOutcome
{
    // Stays empty when the sheet could not be read; the page then keeps the rows it already shows.
    QList<ExcelRowData> rows;
    // Any text here means failure: readFile() decides by it whether to replace the rows on show. A
    // stopped reading gets its text there too, so both cases take the same path.
    QString error;
    //! The reading was stopped and has no result.
    bool stopped = false;
};

// Runs on the thread pool after the sheet was read, so that the row rules of a large file do
// not hold the interface either.
static ExcelReadOutcome excelImportRowsOf(media::SheetReadResult sheet)
{
    // Touches no widget and no page member, since it runs outside the interface thread. A sheet
    // with an error passes on the error and no rows.
    ExcelReadOutcome outcome;
    outcome.error = sheet.error;
    if (sheet.ok())
        outcome.rows = readExcelImportRows(sheet.rows);
    return outcome;
}

// Drops the last hold on a read sheet on the thread pool.
static void excelReleaseOffThread(QFuture<media::SheetReadResult> reading)
{
    // The future shares its result, so the cells are freed where the last copy goes. The lambda
    // takes this copy over and overwrites it with an empty future inside the pool thread; it is
    // mutable because a captured value is otherwise const. Dropping the returned future does not
    // wait for the work.
    QFuture<void> released = QtConcurrent::run(
        [held = std::move(reading)]() mutable { held = QFuture<media::SheetReadResult>(); });
    Q_UNUSED(released)
}

namespace {

// With rows of 32 this leaves room for at most nine whole rows (300 / 32), less what the header
// takes; the rest is scrolled.
constexpr int kExcelPreviewHeight = 300;
constexpr int kExcelPreviewRowHeight = 32;
const QColor kExcelMutedText(0x75, 0x75, 0x75);

// Draws the icon for the screen scale of `parent`, so it stays sharp on dense displays. The label
// is 4 larger than the icon: a 28 icon sits in a 32 box with 2 free on each side.
QLabel *excelIconLabel(const QString &name, const QColor &color, int size, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setPixmap(tmpl::MaterialIcon::pixmap(name, color, size, parent->devicePixelRatioF()));
    label->setFixedSize(size + 4, size + 4);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// The colour and the size share one style sheet, so whoever recolours such a label later has to
// repeat the font size, as refresh() does for the record count.
QLabel *excelSmallLabel(QWidget *parent, const QColor &color = kExcelMutedText)
{
    auto *label = new QLabel(parent);
    label->setStyleSheet(QStringLiteral("color:%1;font-size:12px;").arg(color.name()));
    label->setWordWrap(true);
    return label;
}

QCoro::Task<std::optional<QString>> excelPickSpreadsheet(QWidget *parent)
{
    const QStringList extensions{QStringLiteral("xlsx"), QStringLiteral("xls")};
    QCoro::Task<std::optional<QString>> picking = widget::DioUploader::pickFile(parent, extensions);
    co_return co_await std::move(picking);
}

// Title and question are taken by value: they then live in the coroutine's own frame and outlast
// the caller's strings while the question is open.
QCoro::Task<bool> excelConfirmOnTemplate(QWidget *context, QString title, QString question)
{
    widget::ConfirmOptions options;
    options.title = title;
    options.description = question;
    QCoro::Task<bool> asking = widget::Template::confirmDialog(context, {}, options);
    co_return co_await std::move(asking);
}

// Does nothing when the context is already gone. The dialog's answer is dropped, since the result
// dialog only informs.
QCoro::Task<> excelShowDialog(core::DialogBodyBuilder body, QPointer<QWidget> context,
                              core::DialogOptions options)
{
    if (!context)
        co_return;
    QCoro::Task<QVariant> shown = core::Manager::openDialog(body, context, options);
    co_await std::move(shown);
}

} // namespace

// The model and the id controller are made in the initialiser list because buildUi() hands both to
// widgets, and refresh() comes last because it uses the widgets buildUi() creates. Every kind
// other than bakiye is treated as credit here.
ExcelImportPage::ExcelImportPage(ExcelImportKind kind, QWidget *parent)
    : QWidget(parent)
    , m_kind(kind)
    , m_model(new ExcelImportPreviewModel(this))
    , m_islemId(new widget::TextController(QString(), this))
{
    setObjectName(kind == ExcelImportKind::bakiye ? QStringLiteral("excelBakiyeEkle")
                                                  : QStringLiteral("excelKrediEkle"));
    // Shared by the copies of the send hook, so the client lives as long as any copy of it, even
    // one held by a sending that outlasts the page.
    auto api = std::make_shared<FinansApi>(path::finans);
    m_hooks.send = [api, kind](SpreadsheetRow row) {
        return kind == ExcelImportKind::bakiye ? api->excelBakiyeEkle(std::move(row))
                                               : api->excelSanalKredi(std::move(row));
    };
    m_hooks.pause = &excelPauseOnEventLoop;
    m_hooks.pickFile = &excelPickSpreadsheet;
    m_hooks.confirm = &excelConfirmOnTemplate;
    // The cast relies on the hook being called with an ExcelImportPage; send() passes `this`.
    m_hooks.showResult = [](QWidget *page, const ExcelSendOutcome &outcome) {
        static_cast<ExcelImportPage *>(page)->showResultDialog(outcome);
    };
    buildUi();
    refresh();
}

// The coroutine waiting in readFile() is not owned by the page: it resumes after the cancel, finds
// its QPointer empty and leaves. Cancelling is harmless when no file was ever read.
ExcelImportPage::~ExcelImportPage()
{
    // A reading in progress stops soon; its rows are not wanted any more.
    m_sheetReading.cancel();
}

// Replaces only the hooks that are set; an empty one keeps the current function, so a caller can
// swap a single step and leave the others working.
void ExcelImportPage::setHooks(Hooks hooks)
{
    if (hooks.pickFile)
        m_hooks.pickFile = std::move(hooks.pickFile);
    if (hooks.confirm)
        m_hooks.confirm = std::move(hooks.confirm);
    if (hooks.send)
        m_hooks.send = std::move(hooks.send);
    if (hooks.pause)
        m_hooks.pause = std::move(hooks.pause);
    if (hooks.showResult)
        m_hooks.showResult = std::move(hooks.showResult);
}

// The page keeps no second copy: the list belongs to the model and is replaced by the next
// showRows().
const QList<ExcelRowData> &ExcelImportPage::rows() const
{
    return m_model->rows();
}

// Creates every panel once, including those that are hidden at first; which of them show is left
// to refresh().
void ExcelImportPage::buildUi()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    outer->addWidget(scroll);
    auto *column = new QWidget(scroll);
    scroll->setWidget(column);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(12);

    // The operation id.
    auto *idTitle = new QLabel(Lang::txt(QStringLiteral("islem_id")), column);
    idTitle->setStyleSheet(QStringLiteral("font-weight:600;"));
    m_islemIdInput = new widget::STextInput(m_islemId, {.hintText = QStringLiteral("islem_id")});
    m_islemIdInput->setObjectName(QStringLiteral("excelIslemId"));
    layout->addWidget(new widget::SContentPrimaryContainer(m_islemIdInput, {.title = idTitle}));

    // The file: upload, reading progress, the file panel and the preview.
    auto *fileBox = new QWidget(column);
    auto *fileLayout = new QVBoxLayout(fileBox);
    fileLayout->setContentsMargins(0, 0, 0, 0);
    fileLayout->setSpacing(10);
    m_uploadButton = new widget::SButton(
        Lang::txt(QStringLiteral("excel_yukle")),
        {.onTab = [this] { core::fireAndForget(pickAndRead(), "excel import: pick"); },
         .width = 220,
         .height = 46,
         .iconData = widget::IconData{0xf09b}},
        fileBox);
    m_uploadButton->setObjectName(QStringLiteral("excelYukle"));
    fileLayout->addWidget(m_uploadButton, 0, Qt::AlignLeading);

    m_busyPanel = new QWidget(fileBox);
    auto *busyLayout = new QVBoxLayout(m_busyPanel);
    busyLayout->setContentsMargins(0, 0, 0, 0);
    auto *busyBar = widget::busyBar(QString(), m_busyPanel, widget::kNativeBusyBar);
    busyBar->setFixedHeight(4);
    m_busyText = excelSmallLabel(m_busyPanel);
    m_busyText->setAlignment(Qt::AlignCenter);
    busyLayout->addWidget(busyBar);
    busyLayout->addWidget(m_busyText);
    fileLayout->addWidget(m_busyPanel);

    m_filePanel = new QWidget(fileBox);
    m_filePanel->setObjectName(QStringLiteral("excelDosya"));
    auto *fileRow = new QHBoxLayout(m_filePanel);
    fileRow->setContentsMargins(0, 0, 0, 0);
    fileRow->addWidget(
        excelIconLabel(QStringLiteral("description"), tmpl::getColors().primary, 28, m_filePanel));
    auto *fileText = new QVBoxLayout;
    m_fileTitle = new QLabel(m_filePanel);
    m_fileTitle->setStyleSheet(QStringLiteral("font-weight:600;"));
    m_fileCount = excelSmallLabel(m_filePanel);
    fileText->addWidget(m_fileTitle);
    fileText->addWidget(m_fileCount);
    fileRow->addLayout(fileText, 1);
    fileLayout->addWidget(m_filePanel);

    m_previewPanel = new QWidget(fileBox);
    auto *previewLayout = new QVBoxLayout(m_previewPanel);
    previewLayout->setContentsMargins(0, 0, 0, 0);
    m_preview = new QTableView(m_previewPanel);
    m_preview->setObjectName(QStringLiteral("excelOnizleme"));
    m_preview->setModel(m_model);
    m_preview->setFixedHeight(kExcelPreviewHeight);
    m_preview->setSelectionMode(QAbstractItemView::NoSelection);
    m_preview->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_preview->setShowGrid(false);
    m_preview->setWordWrap(false);
    m_preview->setAlternatingRowColors(true);
    m_preview->verticalHeader()->hide();
    // Fixed sections: a file of many thousand rows costs no measuring.
    m_preview->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_preview->verticalHeader()->setDefaultSectionSize(kExcelPreviewRowHeight);
    QHeaderView *header = m_preview->horizontalHeader();
    // The user cannot drag fixed sections, so the widths come from resizeColumns() alone.
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setHighlightSections(false);
    // The viewport is watched and not the table, because its width already leaves out the vertical
    // scroll bar; it is resized too when that bar appears or goes.
    m_preview->viewport()->installEventFilter(this);
    previewLayout->addWidget(m_preview);
    fileLayout->addWidget(m_previewPanel);
    layout->addWidget(new widget::SContentPrimaryContainer(fileBox));

    // The option.
    auto *settings = new QWidget(column);
    auto *settingsLayout = new QVBoxLayout(settings);
    settingsLayout->setContentsMargins(0, 0, 0, 0);
    m_useIntegrationId =
        new QCheckBox(Lang::txt(QStringLiteral("entegrasyon_id_kullan")), settings);
    m_useIntegrationId->setObjectName(QStringLiteral("excelEntegrasyonId"));
    m_useIntegrationId->setChecked(true);
    auto *optionText = excelSmallLabel(settings);
    optionText->setText(Lang::txt(QStringLiteral("entegrasyon_id_kullan_aciklama")));
    optionText->setContentsMargins(26, 0, 0, 0);
    settingsLayout->addWidget(m_useIntegrationId);
    settingsLayout->addWidget(optionText);
    auto *settingsTitle = new QWidget(column);
    auto *titleRow = new QHBoxLayout(settingsTitle);
    titleRow->setContentsMargins(0, 0, 0, 0);
    titleRow->addWidget(
        excelIconLabel(QStringLiteral("settings"), tmpl::getColors().onSurface, 20, settingsTitle));
    auto *settingsText = new QLabel(Lang::txt(QStringLiteral("ayarlar")), settingsTitle);
    settingsText->setStyleSheet(QStringLiteral("font-weight:600;"));
    titleRow->addWidget(settingsText, 1);
    m_settingsBox = new widget::SContentPrimaryContainer(settings, {.title = settingsTitle});
    layout->addWidget(m_settingsBox);

    // Sending.
    auto *sendColumn = new QWidget(column);
    auto *sendLayout = new QVBoxLayout(sendColumn);
    sendLayout->setContentsMargins(0, 0, 0, 0);
    m_sendButton =
        new widget::SButton(Lang::txt(QStringLiteral("gonder")),
                            {.onTab = [this] { core::fireAndForget(send(), "excel import: send"); },
                             .width = widget::SButton::fill},
                            sendColumn);
    m_sendButton->setObjectName(QStringLiteral("excelGonder"));
    // Takes the place of the send button during a run. It has no action and stays disabled;
    // refresh() shows exactly one of the two.
    m_sendingButton = new widget::SButton(Lang::txt(QStringLiteral("gonderiliyor")),
                                          {.width = widget::SButton::fill}, sendColumn);
    m_sendingButton->setEnabled(false);
    m_sendProgress = new QProgressBar(sendColumn);
    m_sendProgress->setTextVisible(false);
    m_sendProgress->setFixedHeight(6);
    m_sendCount = excelSmallLabel(sendColumn);
    m_sendCount->setObjectName(QStringLiteral("excelGonderimSayac"));
    m_sendCount->setAlignment(Qt::AlignCenter);
    sendLayout->addWidget(m_sendButton);
    sendLayout->addWidget(m_sendingButton);
    sendLayout->addWidget(m_sendProgress);
    sendLayout->addWidget(m_sendCount);
    m_sendBox = new widget::SContentPrimaryContainer(sendColumn);
    layout->addWidget(m_sendBox);
    layout->addStretch(1);
}

// Sets everything from the current state and keeps nothing of its own, so calling it more often
// than needed does no harm.
void ExcelImportPage::refresh()
{
    const bool busy = isBusy();
    const bool hasRows = !rows().isEmpty();
    m_uploadButton->setEnabled(!busy);
    // The id and the option are locked only while sending; during a reading they can still be
    // filled in.
    m_islemIdInput->setEnabled(!m_sending);
    m_useIntegrationId->setEnabled(!m_sending);

    m_busyPanel->setVisible(m_reading);
    if (m_reading) {
        QString text = Lang::txt(QStringLiteral("yukleniyor"));
        // The count appears once the first progress has arrived, grouped the Turkish way: 12500
        // rows give "(12.500)".
        if (m_rowsRead > 0)
            text += QStringLiteral(" (%1)").arg(QLocale(QLocale::Turkish).toString(m_rowsRead));
        m_busyText->setText(text);
    }

    m_filePanel->setVisible(!m_fileName.isEmpty() && !busy);
    // isVisibleTo() tells whether the panel would show along with the page. isVisible() would be
    // false as long as the page itself is not on screen, and the texts would then be skipped.
    if (m_filePanel->isVisibleTo(this)) {
        m_fileTitle->setText(m_fileName);
        // A file name reads left to right, but sits on the page's leading side.
        m_fileTitle->setAlignment(
            (layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft) |
            Qt::AlignAbsolute | Qt::AlignVCenter);
        QString count =
            QStringLiteral("%1 %2").arg(rows().size()).arg(Lang::txt(QStringLiteral("kayit")));
        if (m_model->refusedCount() > 0)
            count +=
                QStringLiteral(" · ") +
                Lang::txt(QStringLiteral("excel_gonderilmeyecek"),
                          {{QStringLiteral("sayi"), QString::number(m_model->refusedCount())}});
        m_fileCount->setText(count);
        m_fileCount->setStyleSheet(
            QStringLiteral("color:%1;font-size:12px;")
                .arg((m_model->refusedCount() > 0 ? tmpl::getColors().error : kExcelMutedText)
                         .name()));
    }

    // The preview disappears while the page is busy, but the send box stays as long as there are
    // rows, because it carries the progress bar and the counter.
    m_previewPanel->setVisible(hasRows && !busy);
    m_settingsBox->setVisible(hasRows);
    m_sendBox->setVisible(hasRows);
    m_sendButton->setVisible(!m_sending);
    // At least one row must be sendable: with 10 rows and 10 refused, 10 < 10 is false and the
    // button stays off; with 9 refused it can be pressed.
    m_sendButton->setEnabled(!busy && m_model->refusedCount() < rows().size());
    m_sendingButton->setVisible(m_sending);
    m_sendProgress->setVisible(m_sending);
    m_sendCount->setVisible(m_sending);
    if (m_sending) {
        // The upper end is kept at 1 or more, since a QProgressBar with the range 0 to 0 turns
        // into an endless busy bar.
        m_sendProgress->setRange(0, std::max(1, m_progress.total));
        m_sendProgress->setValue(m_progress.done());
        m_sendCount->setText(
            QStringLiteral("%1 / %2").arg(m_progress.done()).arg(m_progress.total));
    }
}

void ExcelImportPage::resizeColumns()
{
    const int width = m_preview->viewport()->width();
    // "#", member and amount share the width 1 : 3 : 2.
    m_preview->setColumnWidth(ExcelImportPreviewModel::RowColumn, width / 6);
    m_preview->setColumnWidth(ExcelImportPreviewModel::UserIdColumn, width / 2);
    m_preview->setColumnWidth(ExcelImportPreviewModel::AmountColumn, width - width / 6 - width / 2);
}

bool ExcelImportPage::eventFilter(QObject *watched, QEvent *event)
{
    // The columns follow the preview's own width, whatever the page around it does.
    if (watched == m_preview->viewport() && event->type() == QEvent::Resize)
        resizeColumns();
    // The event is only observed and passed on, so the table still handles its own resize.
    return QWidget::eventFilter(watched, event);
}

// No flag is raised while the picker is open, which is why readFile() tests for a busy page once
// more. A cancelled picker or an empty path ends here without a message.
QCoro::Task<> ExcelImportPage::pickAndRead()
{
    if (isBusy())
        co_return;
    QPointer<ExcelImportPage> page(this);
    QCoro::Task<std::optional<QString>> picking = m_hooks.pickFile(this);
    const std::optional<QString> path = co_await std::move(picking);
    if (!page || !path || path->isEmpty())
        co_return;
    QCoro::Task<> reading = readFile(*path);
    co_await std::move(reading);
}

QCoro::Task<> ExcelImportPage::readFile(QString path)
{
    if (isBusy())
        co_return;
    QPointer<ExcelImportPage> page(this);
    // Raised before the first wait, so the interface is already locked when control returns to the
    // event loop.
    m_reading = true;
    m_rowsRead = 0;
    // The new name is set at once, while the old rows stay in the model until the reading
    // succeeds; the old name is kept to go back to if it fails.
    const QString earlierName = m_fileName;
    m_fileName = QFileInfo(path).fileName();
    // The result of an earlier sending is dropped here, even if this reading fails later.
    m_outcome.reset();
    refresh();

    m_sheetReading = media::readFirstSheetInBackground(path);
    auto *watcher = new QFutureWatcher<media::SheetReadResult>(this);
    // A progress signal can still arrive after the reading ended; it then only updates the number
    // and leaves the widgets alone.
    connect(watcher, &QFutureWatcherBase::progressValueChanged, this, [this](int rowsRead) {
        m_rowsRead = rowsRead;
        if (m_reading)
            refresh();
    });
    // Set after the connection, so that no progress signal is missed.
    watcher->setFuture(m_sheetReading);
    // The continuation runs on the thread pool as well. If the reading is cancelled it does not
    // run, and its future is cancelled too.
    QFuture<ExcelReadOutcome> rowsFuture =
        m_sheetReading.then(QtFuture::Launch::Async, &excelImportRowsOf);
    // Awaited as a plain future: a reading stopped with the page has no result to hand out.
    QFuture<void> finished(rowsFuture);
    co_await std::move(finished);
    if (!page)
        co_return;
    ExcelReadOutcome read;
    // takeResult() needs a result to be there, so a cancelled or empty future is sorted out first.
    // Taking moves the rows out instead of copying them.
    if (!rowsFuture.isCanceled() && rowsFuture.resultCount() > 0)
        read = rowsFuture.takeResult();
    else
        read.stopped = true;
    if (read.stopped)
        read.error = Lang::txt(QStringLiteral("islem_basarisiz_oldu"));
    // The sheet's cells go on the thread pool: freeing a large sheet would hold the interface.
    watcher->setFuture(QFuture<media::SheetReadResult>());
    watcher->deleteLater();
    excelReleaseOffThread(std::exchange(m_sheetReading, {}));
    // Lowered before showRows() and refresh(), which would otherwise draw the page as still
    // reading.
    m_reading = false;
    if (read.error.isEmpty()) {
        showRows(m_fileName, std::move(read.rows));
    } else {
        // The rows on show are still the earlier file's.
        m_fileName = earlierName;
        refresh();
    }
    if (!read.error.isEmpty())
        core::MessageDialog::show(QVariant(
            QString(Lang::txt(QStringLiteral("hata")) + QStringLiteral(": ") + read.error)));
    // Sent after success and failure alike, once the rows and the name are settled; not sent when
    // the page is gone or was busy at the start.
    emit readFinished();
}

// The model is filled first because refresh() takes the row count and the refused count from it.
// The columns are set here as well, so they do not depend on a resize event following.
void ExcelImportPage::showRows(const QString &fileName, QList<ExcelRowData> rows)
{
    m_fileName = fileName;
    m_model->setRows(std::move(rows));
    refresh();
    resizeColumns();
}

QCoro::Task<> ExcelImportPage::send()
{
    if (isBusy() || rows().isEmpty())
        co_return;
    QPointer<ExcelImportPage> page(this);
    // The values are copied before anything is awaited: an id or option changed while the question
    // is open does not affect this run. The pause is read anew for each run.
    ExcelSendSettings settings;
    settings.islemId = m_islemId->text().trimmed();
    settings.useIntegrationId = m_useIntegrationId->isChecked();
    settings.pauseMs = core::SettingController::configuredExcelImportRowPauseMs();
    // The id was trimmed above, so one made of spaces alone counts as missing.
    if (settings.islemId.isEmpty()) {
        core::MessageDialog::show(Lang::txt(QStringLiteral("islem_id_belirleyin")));
        co_return;
    }

    // Compares the rows with the members already accepted under this same id. If a run with id
    // "A1" got member 17 through, sending 17 again under "A1" brings up the question, while
    // another id starts with an empty record.
    const QList<int> again = excelRowsAcceptedBefore(rows(), m_accepted, settings.islemId);
    if (!again.isEmpty()) {
        m_asking = true; // nothing else may start while the question is open
        refresh();
        const QString question = Lang::txt(QStringLiteral("excel_tekrar_gonder_aciklama"),
                                           {{QStringLiteral("islem"), settings.islemId},
                                            {QStringLiteral("satirlar"), excelRowList(again)}});
        QCoro::Task<bool> asking = m_hooks.confirm(
            this, Lang::txt(QStringLiteral("excel_tekrar_gonder_baslik")), question);
        const bool goOn = co_await std::move(asking);
        if (!page)
            co_return;
        // Lowered before the answer is looked at, so a refusal also leaves the page usable.
        m_asking = false;
        refresh();
        if (!goOn)
            co_return;
    }

    m_sending = true;
    m_progress = {};
    // Counts only the rows that can be sent, so the bar has its full length before the first
    // report: 10 rows with 2 refused start with a total of 8.
    for (const ExcelRowData &row : rows())
        m_progress.total += row.sendable() ? 1 : 0;
    refresh();

    // Called during the run with the state so far. It holds the QPointer and not `this`, because
    // the page may be closed meanwhile; false reports that it is gone.
    ExcelSendProgress progress = [page](const ExcelSendOutcome &outcome) {
        if (!page)
            return false;
        page->m_progress = outcome;
        page->refresh();
        return true;
    };
    QCoro::Task<ExcelSendOutcome> sending =
        sendExcelRows(rows(), settings, m_hooks.send, m_hooks.pause, std::move(progress));
    ExcelSendOutcome outcome = co_await std::move(sending);
    if (!page)
        co_return;

    // The record is kept by member and not by row, so it still fits when a corrected file with
    // shifted rows is loaded. The outcome names sheet rows, hence the lookup: accepted row 5
    // holding member 17 adds "17" under this id.
    QSet<QString> &accepted = m_accepted[settings.islemId];
    QHash<int, QString> idBySheetRow;
    for (const ExcelRowData &row : rows())
        idBySheetRow.insert(row.sheetRow, row.userId);
    for (const int sheetRow : std::as_const(outcome.acceptedSheetRows))
        accepted.insert(idBySheetRow.value(sheetRow));

    // The state is settled before the signal and the dialog, so a listener finds the page idle
    // with the final outcome in place.
    m_sending = false;
    m_outcome = outcome;
    m_progress = outcome;
    refresh();
    emit sendFinished();
    m_hooks.showResult(this, outcome);
}

// The order is fixed, since showResultDialog() picks lines by position: successes first, failures
// second, then one line per failed row. Without failures there is just the first line. With 25
// failed rows and 20 shown, the list ends in "… (+5)".
QStringList ExcelImportPage::resultLines(const ExcelSendOutcome &outcome, int shownFailures)
{
    QStringList lines{QStringLiteral("✓ Başarılı: %1").arg(outcome.successes)};
    if (outcome.failures <= 0)
        return lines;
    lines.append(QStringLiteral("✗ Hatalı: %1").arg(outcome.failures));
    for (qsizetype i = 0; i < outcome.failed.size() && i < shownFailures; ++i) {
        const ExcelRowFailure &failure = outcome.failed.at(i);
        lines.append(Lang::txt(QStringLiteral("excel_hatali_satir"),
                               {{QStringLiteral("satir"), QString::number(failure.sheetRow)},
                                {QStringLiteral("uye"), failure.userId},
                                {QStringLiteral("mesaj"), failure.message}}));
    }
    if (outcome.failed.size() > shownFailures)
        lines.append(QStringLiteral("… (+%1)").arg(outcome.failed.size() - shownFailures));
    return lines;
}

void ExcelImportPage::showResultDialog(const ExcelSendOutcome &outcome)
{
    const QStringList lines = resultLines(outcome);
    // The lines are captured by value, so the body does not depend on the page or on the outcome
    // when it is built.
    core::DialogBodyBuilder body = [lines](core::Context context, core::DialogRefresh) {
        auto *box = new QWidget(context);
        box->setObjectName(QStringLiteral("excelSonuc"));
        auto *layout = new QVBoxLayout(box);
        layout->setContentsMargins(20, 20, 20, 20);
        auto *counts = new QHBoxLayout;
        auto *good = new QLabel(lines.at(0), box);
        good->setStyleSheet(QStringLiteral("font-size:16px;"));
        counts->addWidget(good);
        // The second line exists only when something failed, so the size is tested before it is
        // read.
        if (lines.size() > 1) {
            counts->addSpacing(20);
            auto *bad = new QLabel(lines.at(1), box);
            bad->setStyleSheet(QStringLiteral("font-size:16px;font-weight:700;color:%1;")
                                   .arg(tmpl::getColors().error.name()));
            counts->addWidget(bad);
        }
        counts->addStretch(1);
        layout->addLayout(counts);
        for (qsizetype i = 2; i < lines.size(); ++i) {
            auto *line = new QLabel(lines.at(i), box);
            line->setWordWrap(true);
            line->setTextInteractionFlags(Qt::TextSelectableByMouse);
            layout->addWidget(line);
        }
        layout->addStretch(1);
        return box;
    };
    core::DialogOptions options;
    options.title = Lang::txt(QStringLiteral("islem_tamamlandi"));
    options.titleIcon = tmpl::MaterialIcon::icon(QStringLiteral("check_box"), Qt::white, 24);
    options.mode = core::DialogMode::success;
    // More than two lines means there are failed rows to list, which calls for the taller dialog.
    options.constraints = QSize(560, lines.size() > 2 ? 520 : 240);
    core::fireAndForget(
        excelShowDialog(std::move(body), QPointer<QWidget>(this), std::move(options)),
        "excel import: result");
}

// Every kind other than sanalKredi gives the balance page. The page is made without a parent, so
// the caller has to take ownership.
QWidget *createExcelImportPage(ExcelImportKind kind)
{
    if (kind == ExcelImportKind::sanalKredi)
        return new ExcelKrediEkle;
    return new ExcelBakiyeEkle;
}

} // namespace finans
