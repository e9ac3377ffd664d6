#include "media/sheet/sheet_reader.h"

#include "core/app_context.h"
#include "core/i18n/lang.h"
#include "media/sheet/xls_sheet_reader.h"
#include "media/sheet/xlsx_sheet_reader.h"

#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QPromise>
#include <QtConcurrent>

namespace media {

namespace {

Q_LOGGING_CATEGORY(lcSheet, "stravon.media.sheet")

// The catalogue that sheetMessage reads on this thread; none outside a background reading, where
// the live catalogue of core::Lang is read.
thread_local const QHash<QString, QString> *t_catalogue = nullptr;

//! Installs a catalogue copy for the reading on this thread.
class CatalogueScope
{
public:
    explicit CatalogueScope(const QHash<QString, QString> *catalogue) { t_catalogue = catalogue; }
    ~CatalogueScope() { t_catalogue = nullptr; }
    CatalogueScope(const CatalogueScope &) = delete;
    CatalogueScope &operator=(const CatalogueScope &) = delete;
};

// A zip archive (an Office Open XML package) starts with a local file header, or with the end
// record when it holds nothing; a compound document (Excel 97-2003) with its fixed signature.
constexpr char kZipSignature[] = {'P', 'K', '\x03', '\x04'};
constexpr char kEmptyZipSignature[] = {'P', 'K', '\x05', '\x06'};
constexpr char kCompoundSignature[] = {'\xD0', '\xCF', '\x11', '\xE0',
                                       '\xA1', '\xB1', '\x1A', '\xE1'};

bool startsWith(const QByteArray &head, const char *signature, qsizetype size)
{
    return head.size() >= size && std::equal(signature, signature + size, head.constData());
}

SheetReadResult failed(const QString &key, const QHash<QString, QString> &args = {})
{
    return {{}, sheetMessage(key, args)};
}

} // namespace

QString sheetMessage(const QString &key, const QHash<QString, QString> &args)
{
    if (!t_catalogue)
        return core::Lang::txt(key, args);
    QString text = t_catalogue->value(key, key);
    for (auto arg = args.constBegin(); arg != args.constEnd(); ++arg)
        text.replace(u'{' + arg.key() + u'}', arg.value());
    return text;
}

std::unique_ptr<SheetReader> sheetReaderFor(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    const QByteArray head = file.read(sizeof kCompoundSignature);
    if (startsWith(head, kZipSignature, sizeof kZipSignature) ||
        startsWith(head, kEmptyZipSignature, sizeof kEmptyZipSignature))
        return std::make_unique<XlsxSheetReader>();
    if (startsWith(head, kCompoundSignature, sizeof kCompoundSignature))
        return std::make_unique<XlsSheetReader>();
    return nullptr;
}

SheetReadResult readFirstSheet(const QString &path, const SheetLimits &limits,
                               const SheetProgress &progress)
{
    const QFileInfo info(path);
    if (!info.isFile() || !info.isReadable())
        return failed(QStringLiteral("tablo_dosya_acilamadi"));
    if (info.size() > limits.maxFileBytes) {
        qCDebug(lcSheet) << "file over the size cap:" << info.size() << "bytes";
        return failed(
            QStringLiteral("tablo_dosya_cok_buyuk"),
            {{QStringLiteral("mb"), QString::number(limits.maxFileBytes / (1024 * 1024))}});
    }
    const std::unique_ptr<SheetReader> reader = sheetReaderFor(path);
    if (!reader) {
        QFile probe(path);
        return failed(probe.open(QIODevice::ReadOnly) ? QStringLiteral("tablo_bicim_tanimsiz")
                                                      : QStringLiteral("tablo_dosya_acilamadi"));
    }
    SheetReadResult result = reader->readFirstSheet(path, limits, progress);
    if (!result.ok())
        result.rows.clear();
    return result;
}

QFuture<SheetReadResult> readFirstSheetInBackground(const QString &path, const SheetLimits &limits)
{
    // The worker reads its messages from a copy of the catalogue taken here (an implicitly
    // shared hash: no copy of the texts); the first lookup loads the catalogue when nothing has.
    core::Lang::txt(QStringLiteral("tablo_dosya_bozuk"));
    auto catalogue =
        std::make_shared<const QHash<QString, QString>>(core::AppContext::instance().translations);
    return QtConcurrent::run(
        [catalogue](QPromise<SheetReadResult> &promise, const QString &file,
                    const SheetLimits &caps) {
            const CatalogueScope scope(catalogue.get());
            const SheetProgress progress = [&promise](int rowsRead) {
                promise.setProgressValue(rowsRead);
                return !promise.isCanceled();
            };
            SheetReadResult result = readFirstSheet(file, caps, progress);
            if (promise.isCanceled())
                return;
            if (result.ok())
                promise.setProgressValue(int(result.rows.size()));
            promise.addResult(std::move(result));
        },
        path, limits);
}

} // namespace media
