#pragma once

// Excel 97-2003 workbooks written byte by byte, so that tests and fuzz corpora need no office
// program: a BIFF8 "Workbook" stream inside a Compound File Binary container (version 3,
// 512-byte sectors, one FAT, no mini stream: the stream is padded to the 4096-byte cut-off).
//
// The globals hold BOF, an optional FILEPASS, CODEPAGE (UTF-16), DATEMODE, the FONT/FORMAT-free
// XF table below, one BOUNDSHEET per sheet in the order the sheets were added, the shared
// string table (SST, continued in CONTINUE records when it grows past one record) and EOF. Each
// sheet is BOF, DIMENSIONS, its cell records in the order they were added, EOF.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace testsupport {

class XlsBuilder;

//! One worksheet of an XlsBuilder; rows and columns count from 0 (A1 is 0, 0).
class XlsSheet
{
public:
    //! Cell formats of the XF table every built workbook carries.
    enum class Format : quint16 {
        general = 15,
        date = 16,     //!< built-in number format 14 (m/d/yy)
        dateTime = 17, //!< built-in number format 22 (m/d/yy h:mm)
        time = 18,     //!< built-in number format 21 (h:mm:ss)
    };

    //! A shared text (LABELSST); equal texts share one SST entry.
    XlsSheet &text(int row, int column, const QString &value);
    //! An in-cell text (the older LABEL record, which some writers still emit).
    XlsSheet &label(int row, int column, const QString &value);
    //! A 64-bit floating-point number (NUMBER).
    XlsSheet &number(int row, int column, double value, Format format = Format::general);
    //! An RK number given as its raw 32-bit form.
    XlsSheet &rk(int row, int column, quint32 rkValue, Format format = Format::general);
    //! Several RK numbers side by side from `firstColumn` on (MULRK).
    XlsSheet &mulRk(int row, int firstColumn, const QList<quint32> &rkValues);
    //! A boolean or error cell (BOOLERR); `error` true makes `value` an error code.
    XlsSheet &boolErr(int row, int column, quint8 value, bool error);
    //! Any record, written as given among the cell records.
    XlsSheet &rawRecord(quint16 type, const QByteArray &data);
    //! Writes this DIMENSIONS range instead of the one the cells span (last row and column
    //! exclusive, as the record stores them).
    XlsSheet &dimensions(quint32 firstRow, quint32 lastRowPlusOne, quint16 firstColumn,
                         quint16 lastColumnPlusOne);

    //! RK forms: an integer of 30 bits, and an integer of 30 bits divided by 100.
    static quint32 rkInteger(qint32 value);
    static quint32 rkHundredths(qint32 hundredths);
    //! The RK form keeping the top 30 bits of a double (exact only when the rest are zero).
    static quint32 rkDouble(double value);

private:
    friend class XlsBuilder;
    XlsSheet(XlsBuilder *book, const QString &name);
    XlsSheet &cell(quint16 type, int row, int column, const QByteArray &body);

    XlsBuilder *m_book;
    QString m_name;
    QByteArray m_records;
    bool m_anyCell = false;
    quint32 m_firstRow = 0, m_lastRow = 0;
    quint16 m_firstColumn = 0, m_lastColumn = 0;
    bool m_dimensionsSet = false;
    quint32 m_dimFirstRow = 0, m_dimLastRow = 0;
    quint16 m_dimFirstColumn = 0, m_dimLastColumn = 0;
};

//! A whole workbook; `build()` gives the bytes of the .xls file.
class XlsBuilder
{
public:
    XlsBuilder();
    ~XlsBuilder();
    XlsBuilder(const XlsBuilder &) = delete;
    XlsBuilder &operator=(const XlsBuilder &) = delete;

    //! A new sheet, listed after the ones added before (the workbook's own sheet order).
    XlsSheet &addSheet(const QString &name);
    //! Writes the sheets' substreams in the opposite order of their BOUNDSHEET records, as a
    //! workbook whose tabs were moved does: the list order must still decide which is first.
    void setSubstreamsReversed(bool reversed) { m_reversed = reversed; }
    //! Adds a FILEPASS record (RC4 encryption header) after the globals' BOF.
    void setPasswordProtected(bool protectedFile) { m_password = protectedFile; }
    //! Stores the Workbook stream, unpadded, in the container's mini stream (64-byte sectors),
    //! as some writers do with small workbooks.
    void setMiniStream(bool mini) { m_miniStream = mini; }
    //! Dates count from 1904-01-01 instead of 1900.
    void setDateMode1904(bool mode1904) { m_dateMode1904 = mode1904; }

    //! The BIFF8 Workbook stream alone (unpadded).
    QByteArray workbookStream() const;
    //! The complete .xls file.
    QByteArray build() const;
    //! Writes build() to `path`; false when the file cannot be written.
    bool save(const QString &path) const;

    //! The Compound File container around any stream named "Workbook": padded to 4096 bytes
    //! and chained in the FAT, or (`miniStream`, for streams under 4096 bytes) in the mini stream.
    static QByteArray compoundFile(const QByteArray &workbookStream, bool miniStream = false);
    //! One BIFF record: type, length, data.
    static QByteArray record(quint16 type, const QByteArray &data);

private:
    friend class XlsSheet;
    quint32 sharedStringIndex(const QString &text);

    QList<XlsSheet *> m_sheets;
    QStringList m_sharedStrings;
    QHash<QString, quint32> m_sharedIndex;
    quint32 m_sharedReferences = 0;
    bool m_reversed = false;
    bool m_password = false;
    bool m_dateMode1904 = false;
    bool m_miniStream = false;
};

} // namespace testsupport
