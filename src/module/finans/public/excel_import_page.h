#pragma once

// The spreadsheet import page, one for opening balances and one for virtual-wallet credits
// (ExcelImportKind): the operation id, the file and its preview, the integration-id option and
// the sending with its progress and result.
//
// Reading runs off the interface thread (the sheet and the row rules); the page stays usable and
// shows the rows read so far. A file that cannot be read leaves the rows of the last one. The
// operation id and the option are fixed when the sending starts; sending rows again under an
// operation id that already carried some of their members asks first and names those rows.
// Closing the page stops a reading and a sending.

#include "media/sheet/sheet_reader.h"
#include "module/finans/view/page/excel_import_sending.h"
#include "module/finans/view/page/finans_settings_pages.h"

#include <QCoroTask>
#include <QFuture>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QWidget>
#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QProgressBar;
class QTableView;

namespace widget {
class SButton;
class STextInput;
class TextController;
} // namespace widget

namespace finans {

class ExcelImportPreviewModel;

//! See the top of this file.
class ExcelImportPage : public QWidget
{
    Q_OBJECT
public:
    //! What the page asks the platform and the server; tests replace some of them.
    struct Hooks
    {
        //! The file dialog for one .xlsx or .xls file; none when cancelled.
        std::function<QCoro::Task<std::optional<QString>>(QWidget *)> pickFile;
        //! Asks yes or no with a title and a question; true to go on.
        std::function<QCoro::Task<bool>(QWidget *, QString, QString)> confirm;
        //! Sends one row (default: the kind's FinansApi request).
        ExcelRowSender send;
        //! The pause after an answered row (default: a timer on the event loop).
        ExcelPause pause;
        //! Shows the result of a sending (default: the result dialog).
        std::function<void(QWidget *, const ExcelSendOutcome &)> showResult;
    };

    explicit ExcelImportPage(ExcelImportKind kind, QWidget *parent = nullptr);
    ~ExcelImportPage() override;

    //! Replaces the hooks that `hooks` sets; the others stay.
    void setHooks(Hooks hooks);

    //! The upload button: the file dialog, then readFile.
    QCoro::Task<> pickAndRead();
    //! Reads `path` and previews its rows; a failure shows its message and keeps the rows.
    QCoro::Task<> readFile(QString path);
    //! Shows `rows`, read from the file `fileName`, in place of the last file's.
    void showRows(const QString &fileName, QList<ExcelRowData> rows);
    //! The send button.
    QCoro::Task<> send();

    ExcelImportKind kind() const { return m_kind; }
    bool isBusy() const { return m_reading || m_sending || m_asking; }
    bool isSending() const { return m_sending; }
    const QList<ExcelRowData> &rows() const;
    ExcelImportPreviewModel *previewModel() const { return m_model; }
    QString fileName() const { return m_fileName; }
    //! The last sending's result; none before the first.
    const std::optional<ExcelSendOutcome> &lastOutcome() const { return m_outcome; }
    widget::TextController *islemIdController() const { return m_islemId; }
    QCheckBox *integrationIdOption() const { return m_useIntegrationId; }

    //! The result dialog's lines: "✓ Başarılı: N", then, with failures, "✗ Hatalı: M" and one
    //! line per failed row (at most `shownFailures`, then how many more).
    static QStringList resultLines(const ExcelSendOutcome &outcome, int shownFailures = 50);

signals:
    //! A reading ended, with or without rows.
    void readFinished();
    //! A sending ended (also when stopped).
    void sendFinished();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildUi();
    void refresh();
    void resizeColumns();
    void showResultDialog(const ExcelSendOutcome &outcome);

    ExcelImportKind m_kind;
    Hooks m_hooks;
    ExcelImportPreviewModel *m_model = nullptr;
    widget::TextController *m_islemId = nullptr;
    QString m_fileName;
    bool m_reading = false;
    bool m_sending = false;
    //! The question before sending rows again is open.
    bool m_asking = false;
    int m_rowsRead = 0;
    std::optional<ExcelSendOutcome> m_outcome;
    ExcelSendOutcome m_progress;
    //! Member ids the server accepted, by operation id, while the page is open.
    QHash<QString, QSet<QString>> m_accepted;
    QFuture<media::SheetReadResult> m_sheetReading;

    widget::STextInput *m_islemIdInput = nullptr;
    widget::SButton *m_uploadButton = nullptr;
    QWidget *m_busyPanel = nullptr;
    QLabel *m_busyText = nullptr;
    QWidget *m_filePanel = nullptr;
    QLabel *m_fileTitle = nullptr;
    QLabel *m_fileCount = nullptr;
    QWidget *m_previewPanel = nullptr;
    QTableView *m_preview = nullptr;
    QWidget *m_settingsBox = nullptr;
    QCheckBox *m_useIntegrationId = nullptr;
    QWidget *m_sendBox = nullptr;
    widget::SButton *m_sendButton = nullptr;
    widget::SButton *m_sendingButton = nullptr;
    QProgressBar *m_sendProgress = nullptr;
    QLabel *m_sendCount = nullptr;
};

//! `ExcelBakiyeEkle`: the import of opening balances ("excel_bakiye_ekle").
class ExcelBakiyeEkle : public ExcelImportPage
{
    Q_OBJECT
public:
    explicit ExcelBakiyeEkle(QWidget *parent = nullptr)
        : ExcelImportPage(ExcelImportKind::bakiye, parent)
    {}
};

//! `ExcelKrediEkle`: the import of virtual wallet credits ("excel_sanal_kredi_ekle").
class ExcelKrediEkle : public ExcelImportPage
{
    Q_OBJECT
public:
    explicit ExcelKrediEkle(QWidget *parent = nullptr)
        : ExcelImportPage(ExcelImportKind::sanalKredi, parent)
    {}
};

} // namespace finans
