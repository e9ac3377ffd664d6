#pragma once

// The state of the SMS-from-a-spreadsheet page: the sheet of the last file read, its column
// names, the numbers of the chosen column and the opt-out keyword and number of the credit
// query.
//
// The file is read and its column's numbers are worked out on the thread pool, so that a sheet
// of many thousand rows never holds the interface; the sheet itself is freed there too. A file
// that cannot be read keeps what the page had and says why. A newer column choice makes an
// earlier one's numbers stale; reading another file does the same.

#include "core/async/latest_request.h"
#include "core/page/base_notifier.h"
#include "media/sheet/sheet_reader.h"

#include <QCoroTask>
#include <QFuture>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <memory>

class QWidget;

namespace sms {

class SvSmsApi;

//! See the top of this file.
class SvExceldenSmsNotifier : public core::BaseNotifier
{
    Q_OBJECT
public:
    using Sheet = std::shared_ptr<const QList<media::SheetRow>>;

    explicit SvExceldenSmsNotifier(QObject *parent = nullptr);
    ~SvExceldenSmsNotifier() override;

    //! Empties the numbers and starts the credit query for the opt-out values, not waiting.
    void init();
    //! The file dialog for one .xlsx or .xls file, then `readFile`; a cancel changes nothing.
    QCoro::Task<> excelDosyasiSec(QWidget *parent);
    //! Reads the first sheet of `path`: its first row gives the column names. An unreadable
    //! file is told in a toast and changes nothing; a sheet without rows changes nothing.
    QCoro::Task<> readFile(QString path);
    //! The numbers of the first column named `name`, worked out off the interface thread;
    //! nothing without a sheet or for a name that is no column.
    QCoro::Task<> kolonVerileriniSec(QString name);

    const QStringList &kolonlar() const { return m_kolonlar; }
    const QStringList &telefonNumaralari() const { return m_telefonNumaralari; }
    //! The chosen column's non-blank cells that gave no mobile number (landlines among them).
    int gecersizNumara() const { return m_gecersizNumara; }
    const QString &redSmsKod() const { return m_redSmsKod; }
    const QString &redSmsNumara() const { return m_redSmsNumara; }
    //! A file is being read or a column's numbers worked out.
    bool isBusy() const { return m_reading || m_normalising; }
    bool isReading() const { return m_reading; }
    //! Rows read so far by the running reading.
    int rowsRead() const { return m_rowsRead; }
    //! The name of the last file read.
    const QString &fileName() const { return m_fileName; }

signals:
    //! A reading ended, with or without a sheet.
    void readFinished();
    //! A column's numbers are in place.
    void numbersReady();

private:
    static QCoro::Task<> loadCredit(QPointer<SvExceldenSmsNotifier> self,
                                    std::shared_ptr<SvSmsApi> api);
    void replaceSheet(Sheet sheet);

    std::shared_ptr<SvSmsApi> m_api;
    Sheet m_sheet;
    QStringList m_kolonlar;
    QStringList m_telefonNumaralari;
    int m_gecersizNumara = 0;
    QString m_redSmsKod;
    QString m_redSmsNumara;
    QString m_fileName;
    bool m_reading = false;
    bool m_normalising = false;
    int m_rowsRead = 0;
    QFuture<media::SheetReadResult> m_sheetReading;
    core::LatestRequest m_columnRequests;
};

} // namespace sms
