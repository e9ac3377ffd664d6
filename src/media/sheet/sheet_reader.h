#pragma once

// Reading the first sheet of a spreadsheet file (.xlsx or .xls) into typed cells.
//
// The file's content decides the format, not its name: a zip archive is read as an Office Open
// XML workbook, a compound document as an Excel 97-2003 workbook; anything else is refused with
// a message. Only the first sheet in the workbook's own order is read. Numbers keep the decimal
// text that the file stores (never a binary double on the way), so an amount reads exactly.
//
// Reading is bounded (`SheetLimits`) and runs off the interface thread through
// `readFirstSheetInBackground`; `readFirstSheet` is the same work on the calling thread (tests,
// fuzzing, benchmarks).

#include <QFuture>
#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

namespace media {

//! One cell as the file stores it.
struct SheetCell
{
    enum class Type {
        empty,   //!< no cell, or a cell without a value
        text,    //!< a shared, inline or formula text
        number,  //!< a number (dates included, as their serial number)
        boolean, //!< `value` is "1" or "0"
        error,   //!< a formula error; `value` holds its code ("#DIV/0!")
    };

    Type type = Type::empty;
    //! text: the text exactly as stored (not trimmed). number: plain decimal notation of the
    //! stored value with a point and without exponent or grouping: "12.5", "12345", "-0.25",
    //! "1.2345E4" as "12345". Empty for an empty cell.
    QString value;

    bool isEmpty() const { return type == Type::empty; }
    friend bool operator==(const SheetCell &, const SheetCell &) = default;
};

//! One row: its cells by column, A first. A missing cell inside the row is an empty cell; cells
//! after the last stored one are absent.
using SheetRow = QList<SheetCell>;

//! Caps on what one file may make the reader do; past a cap the reading stops with a message.
struct SheetLimits
{
    qint64 maxFileBytes = 32LL * 1024 * 1024;
    //! The unpacked size of the parts read from an .xlsx archive (sheet and shared strings).
    qint64 maxUnpackedBytes = 256LL * 1024 * 1024;
    int maxRows = 200000;
    int maxColumns = 1024;
};

//! What was read. With an `error`, `rows` holds nothing usable: the caller keeps what it had.
struct SheetReadResult
{
    //! The rows of the first sheet from the first one on, in sheet order; a row the file skips
    //! (no cells) is an empty row, so `rows[i]` is the sheet's row i + 1.
    QList<SheetRow> rows;
    //! Empty when the whole sheet was read; otherwise the translated reason, for the user.
    QString error;

    bool ok() const { return error.isEmpty(); }
};

//! Told the number of rows read so far; answers false to stop the reading (which then ends
//! with an error). Called from the reading thread.
using SheetProgress = std::function<bool(int rowsRead)>;

//! How many rows a reader reads between two calls of its `SheetProgress`.
inline constexpr int kSheetProgressEveryRows = 1000;

//! The translated text of a reader's message (the "tablo_*" keys) with its "{name}" arguments
//! filled in. Readers take every message through it: on the thread of
//! `readFirstSheetInBackground` it reads the catalogue as it stood when the reading started, so
//! no worker touches the application's live catalogue.
QString sheetMessage(const QString &key, const QHash<QString, QString> &args = {});

//! The reader of one file format.
class SheetReader
{
public:
    virtual ~SheetReader() = default;
    //! Reads the first sheet of the file at `path`.
    virtual SheetReadResult readFirstSheet(const QString &path, const SheetLimits &limits,
                                           const SheetProgress &progress) const = 0;
};

//! The reader for the file at `path`, chosen by its first bytes; none when the file cannot be
//! opened or is neither format.
std::unique_ptr<SheetReader> sheetReaderFor(const QString &path);

//! Reads the first sheet of `path` on the calling thread, whichever format it is.
SheetReadResult readFirstSheet(const QString &path, const SheetLimits &limits = {},
                               const SheetProgress &progress = {});

//! The same on a worker thread. The future reports the rows read so far as its progress value
//! and stops reading soon after it is cancelled; a cancelled future holds no result (check
//! `isCanceled()` before `result()`).
QFuture<SheetReadResult> readFirstSheetInBackground(const QString &path,
                                                    const SheetLimits &limits = {});

} // namespace media
