/*
 * Reads a spreadsheet picked by the user and gathers the phone numbers of one of its columns, with
 * the heavy work on the thread pool. excelDosyasiSec picks the file and readFile turns it into
 * m_sheet and m_kolonlar; kolonVerileriniSec then needs both to fill m_telefonNumaralari. The
 * sheet is shared and constant, so a pool job can read it while the notifier moves on. Large data
 * is also given up through the pool, and results are stored only once the notifier is known to be
 * alive.
 */
#include "module/sms/notifier/sv_excelden_sms_notifier.h"

#include "core/async/awaited_call.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/sms/api/sv_sms_api.h"
#include "module/sms/model/excel_phone_rules.h"
#include "page/message_dialog.h"
#include "widget/upload/dio_uploader.h"

#include <QCoroFuture>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QtConcurrent/QtConcurrentRun>
#include <utility>

Q_LOGGING_CATEGORY(lcSmsExcel, "stravon.sms.excel")

namespace sms {

// What the reading thread hands back: the sheet and its column names, or why there is none.
struct ExcelSheetOutcome
{
    SvExceldenSmsNotifier::Sheet sheet;
    QStringList columns;
    QString error;
};

// Runs on the thread pool once the sheet is read.
static ExcelSheetOutcome sheetOutcomeOf(media::SheetReadResult read)
{
    ExcelSheetOutcome outcome;
    outcome.error = read.error;
    // A sheet that was read but has no rows leaves both `error` and `sheet` empty, which readFile
    // treats as a case of its own.
    if (read.ok() && !read.rows.isEmpty()) {
        outcome.columns = excelColumnNames(read.rows);
        // The names must be taken before this line, which moves the rows away.
        outcome.sheet = std::make_shared<const QList<media::SheetRow>>(std::move(read.rows));
    }
    return outcome;
}

// Freeing the cells of a large sheet would hold the interface: the last hold goes on the pool.
template <typename T> static void releaseOffThread(T held)
{
    // The job empties its own capture, hence `mutable`, so the data is freed inside the job and
    // not whenever the job object itself is destroyed.
    QFuture<void> released = QtConcurrent::run([held = std::move(held)]() mutable { held = T(); });
    Q_UNUSED(released)
}

// Outside the coroutines: a logging macro's locals would become members of their frames.
static void excelLog(const QString &line)
{
    qCInfo(lcSmsExcel).noquote() << line;
}

SvExceldenSmsNotifier::SvExceldenSmsNotifier(QObject *parent)
    : core::BaseNotifier(parent)
    , m_api(std::make_shared<SvSmsApi>())
{}

SvExceldenSmsNotifier::~SvExceldenSmsNotifier()
{
    // Cancelled first, so that a reading still under way can stop; then the holds on the reading
    // and on the sheet go to the pool.
    m_sheetReading.cancel();
    releaseOffThread(std::exchange(m_sheetReading, {}));
    releaseOffThread(std::exchange(m_sheet, {}));
}

void SvExceldenSmsNotifier::init()
{
    m_telefonNumaralari.clear();
    m_gecersizNumara = 0;
    // The query gets a weak pointer and its own share of the api, so it can outlast the notifier.
    core::fireAndForget(loadCredit(QPointer<SvExceldenSmsNotifier>(this), m_api),
                        "sms excel: credit query");
}

QCoro::Task<> SvExceldenSmsNotifier::loadCredit(QPointer<SvExceldenSmsNotifier> self,
                                                std::shared_ptr<SvSmsApi> api)
{
    QCoro::Task<core::CallOutcome> call =
        core::awaitCall(self.data(), [api] { return api->smsKrediSorgula(); });
    const core::CallOutcome outcome = co_await std::move(call);
    if (!outcome.ownerAlive || !self)
        co_return;
    if (outcome.ok()) {
        const QJsonObject result = outcome.result.result.toObject();
        self->m_redSmsKod = result.value(QLatin1String("redSmsKod")).toString();
        self->m_redSmsNumara = result.value(QLatin1String("redSmsNumara")).toString();
    } else {
        core::MessageDialog::show(QVariant(outcome.failureNotice()));
    }
    // Reached after a failed query too, so an error does not leave the page loading.
    self->setLoadingStatus(false);
}

QCoro::Task<> SvExceldenSmsNotifier::excelDosyasiSec(QWidget *parent)
{
    if (isBusy())
        co_return;
    QPointer<SvExceldenSmsNotifier> self(this);
    QCoro::Task<std::optional<QString>> picking =
        widget::DioUploader::pickFile(parent, {QStringLiteral("xlsx"), QStringLiteral("xls")});
    const std::optional<QString> path = co_await std::move(picking);
    if (!self || !path || path->isEmpty())
        co_return;
    // Time has passed in the file picker, so readFile asks isBusy() once more before it starts.
    QCoro::Task<> reading = readFile(*path);
    co_await std::move(reading);
}

QCoro::Task<> SvExceldenSmsNotifier::readFile(QString path)
{
    if (isBusy())
        co_return;
    QPointer<SvExceldenSmsNotifier> self(this);
    m_reading = true;
    m_rowsRead = 0;
    notifyListeners();

    m_sheetReading = media::readFirstSheetInBackground(path);
    auto *watcher = new QFutureWatcher<media::SheetReadResult>(this);
    // Connected before the future is set, so no early progress is missed. The progress value is
    // taken as the number of rows read.
    connect(watcher, &QFutureWatcherBase::progressValueChanged, this, [this](int rowsRead) {
        m_rowsRead = rowsRead;
        if (m_reading)
            notifyListeners();
    });
    watcher->setFuture(m_sheetReading);
    QFuture<ExcelSheetOutcome> outcomeFuture =
        m_sheetReading.then(QtFuture::Launch::Async, &sheetOutcomeOf);
    // Awaited as a plain future: a reading stopped with the page has no result to hand out.
    QFuture<void> finished(outcomeFuture);
    co_await std::move(finished);
    if (!self)
        co_return;
    ExcelSheetOutcome outcome;
    // A cancelled reading cancels its continuation as well, and taking a result that does not
    // exist is not allowed; the general error text stands in for it.
    if (!outcomeFuture.isCanceled() && outcomeFuture.resultCount() > 0)
        outcome = outcomeFuture.takeResult();
    else
        outcome.error = core::Lang::txt(QStringLiteral("islem_basarisiz_oldu"));
    // The watcher shares the reading and its cells. It lets go here, since deleteLater() runs
    // later on this thread and could otherwise be the one to free them.
    watcher->setFuture(QFuture<media::SheetReadResult>());
    watcher->deleteLater();
    releaseOffThread(std::exchange(m_sheetReading, {}));
    m_reading = false;

    if (!outcome.error.isEmpty()) {
        excelLog(QStringLiteral("[SMS EXCEL] the file could not be read"));
        notifyListeners();
        core::MessageDialog::show(QVariant(QString(core::Lang::txt(QStringLiteral("hata")) +
                                                   QStringLiteral(": ") + outcome.error)));
    } else if (outcome.sheet) {
        // File name, rows and column names change together and before listeners are told, so they
        // always belong to one file; after an error the previous ones stay.
        m_fileName = QFileInfo(path).fileName();
        replaceSheet(std::move(outcome.sheet));
        m_kolonlar = std::move(outcome.columns);
        excelLog(QStringLiteral("[SMS EXCEL] KOLONLAR %1").arg(m_kolonlar.size()));
        notifyListeners();
    } else {
        // A first sheet without rows: the page keeps the file it had.
        notifyListeners();
    }
    // Sent after success, after an error and for a sheet without rows, but not when the notifier
    // has gone or the reading was refused at the start.
    emit readFinished();
}

void SvExceldenSmsNotifier::replaceSheet(Sheet sheet)
{
    releaseOffThread(std::exchange(m_sheet, std::move(sheet)));
}

QCoro::Task<> SvExceldenSmsNotifier::kolonVerileriniSec(QString name)
{
    if (!m_sheet || m_reading)
        co_return;
    // The first column of that name counts: among "Ad", "Tel", "Tel" the name "Tel" gives 1. An
    // unknown name changes nothing.
    const int column = int(m_kolonlar.indexOf(name));
    if (column < 0)
        co_return;
    QPointer<SvExceldenSmsNotifier> self(this);
    const quint64 request = m_columnRequests.next();
    m_normalising = true;
    notifyListeners();
    // The job holds its own share of the rows, so they stay in place even if m_sheet is replaced
    // or the notifier is destroyed.
    QFuture<ExcelPhoneReading> numbers =
        QtConcurrent::run([rows = m_sheet, column] { return excelPhoneReading(*rows, column); });
    QFuture<void> finished(numbers);
    co_await std::move(finished);
    // When another column was chosen meanwhile, this older result is dropped, and m_normalising
    // stays set for the newer request to clear.
    if (!self || !m_columnRequests.isCurrent(request))
        co_return;
    m_normalising = false;
    ExcelPhoneReading reading = numbers.takeResult();
    m_gecersizNumara = reading.unusable;
    releaseOffThread(std::exchange(m_telefonNumaralari, std::move(reading.numbers)));
    excelLog(
        QStringLiteral("[SMS EXCEL] Toplam geçerli numara: %1").arg(m_telefonNumaralari.size()));
    notifyListeners();
    emit numbersReady();
}

} // namespace sms
