#include "report/export/xlsx_writer.h"

#include "core/app/plugin_library.h"
#include "report/export/xlsxwriter_entry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

namespace report {

namespace {

// The sheet's rows in order; constant-memory mode accepts rows only in ascending order, which
// this keeps.
QString writeRows(const XlsxWriterEntry &lxw, lxw_worksheet *sheet, const QStringList &header,
                  const ReportRows &rows)
{
    lxw_row_t row = 0;
    auto cellError = [&lxw, &row](qsizetype column, lxw_error error) {
        return QStringLiteral("row %1, column %2: %3")
            .arg(row + 1)
            .arg(column + 1)
            .arg(QString::fromUtf8(lxw.lxw_strerror(error)));
    };
    for (qsizetype column = 0; column < header.size(); ++column) {
        const QByteArray utf8 = header.at(column).toUtf8();
        const lxw_error error =
            lxw.worksheet_write_string(sheet, row, lxw_col_t(column), utf8.constData(), nullptr);
        if (error != LXW_NO_ERROR)
            return cellError(column, error);
    }
    if (!header.isEmpty())
        ++row;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const qsizetype cells = rows.cellCount(i);
        if (cells == 0)
            continue;
        for (qsizetype column = 0; column < cells; ++column) {
            const lxw_error error = lxw.worksheet_write_string(sheet, row, lxw_col_t(column),
                                                               rows.cellUtf8(i, column), nullptr);
            if (error != LXW_NO_ERROR)
                return cellError(column, error);
        }
        ++row;
    }
    return {};
}

// "report.xlsx" → "report-2.xlsx"
QString numberedName(const QString &fileName, int number)
{
    if (number <= 1)
        return fileName;
    const QFileInfo info(fileName);
    const QString suffix = info.completeSuffix();
    const QString base =
        suffix.isEmpty() ? fileName : fileName.left(fileName.size() - suffix.size() - 1);
    return base + u'-' + QString::number(number) + (suffix.isEmpty() ? QString() : u'.' + suffix);
}

} // namespace

XlsxWriteResult writeXlsxFile(const QString &folder, const QString &fileName,
                              const QStringList &header, const ReportRows &rows)
{
    XlsxWriteResult result;
    const XlsxWriterEntry *lxw =
        core::pluginTable<XlsxWriterEntry>(kXlsxWriterLibrary, &result.error);
    if (!lxw)
        return result;
    const QDir dir(folder);
    if (!dir.mkpath(QStringLiteral("."))) {
        result.error = QStringLiteral("cannot create the folder ") + folder;
        return result;
    }

    // A partial file never carries the final name: the workbook goes to a hidden temporary name
    // beside the target and is renamed once complete.
    QTemporaryFile reserved(dir.filePath(u'.' + fileName + QStringLiteral(".XXXXXX")));
    if (!reserved.open()) {
        result.error = QStringLiteral("cannot create a file in ") + folder + QStringLiteral(": ") +
                       reserved.errorString();
        return result;
    }
    const QString temporaryPath = reserved.fileName();
    reserved.close();

    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    options.use_zip64 = LXW_TRUE;
    const QByteArray nativePath = QFile::encodeName(temporaryPath);
    lxw_workbook *workbook = lxw->workbook_new_opt(nativePath.constData(), &options);
    if (!workbook) {
        result.error = QStringLiteral("cannot start the workbook");
        return result;
    }
    lxw_worksheet *sheet = lxw->workbook_add_worksheet(workbook, nullptr);
    QString error =
        sheet ? writeRows(*lxw, sheet, header, rows) : QStringLiteral("cannot add a sheet");
    const lxw_error closeError = lxw->workbook_close(workbook); // frees it in every case
    if (error.isEmpty() && closeError != LXW_NO_ERROR)
        error = QString::fromUtf8(lxw->lxw_strerror(closeError));
    if (!error.isEmpty()) {
        QFile::remove(temporaryPath);
        result.error = error;
        return result;
    }

    // QFile::rename never replaces an existing file, so a name taken meanwhile (another export
    // in the same second) moves on to the next number instead of overwriting it.
    for (int number = 1; number < 1000; ++number) {
        const QString target = dir.filePath(numberedName(fileName, number));
        if (QFileInfo::exists(target))
            continue;
        QFile file(temporaryPath);
        if (file.rename(target)) {
            result.ok = true;
            result.path = target;
            return result;
        }
        if (!QFileInfo::exists(target)) {
            QFile::remove(temporaryPath);
            result.error = QStringLiteral("cannot rename to ") + target + QStringLiteral(": ") +
                           file.errorString();
            return result;
        }
    }
    QFile::remove(temporaryPath);
    result.error = QStringLiteral("no free name for ") + fileName;
    return result;
}

} // namespace report
